// What the proving screen tells the player, as the proof goes.
#include "ProvingScreen.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the first three fields go into DescribeProving, the other four are the
// texts expected back.
struct ScreenCase {
    ProvingStatus Proof;
    // Replaces the percentage with "Cancelling..." while the state is still Proving.
    bool Cancelling;
    // Chooses pad buttons instead of keyboard keys in the hint.
    bool Pad;
    const char* Status;
    const char* Done;
    const char* Detail;
    const char* Hint;
};

TEST(ProvingScreen, SaysWhatIsBeingDoneAndWhatTheKeysDo)
{
    // A share of 0.456 shows as 45%, cut off and not rounded up. The fourth number of a proof
    // counts the designs that fell short: 0 leaves the detail empty, 1 gives "Design 1 fell short;
    // now design 2", and 3 gives "Designs 1 to 3" and design 4.
    const ScreenCase cases[] = {
        {{42, ProvingState::Proving, 0, 0, 0.456f}, false, false, "Making sure a person can climb it", "Proving... 45%",
         "", "Backspace: cancel    Escape: quit"},
        {{42, ProvingState::Proving, 3, 1, 0.1f}, false, true, "Making sure a person can climb it", "Proving... 10%",
         "Design 1 fell short; now design 2", "B: cancel"},
        {{42, ProvingState::Proving, 8, 3, 0.9f}, true, false, "Making sure a person can climb it", "Cancelling...",
         "Designs 1 to 3 fell short; now design 4", "Backspace: cancel    Escape: quit"},
        {{42, ProvingState::Unproven, 63, 20, 1.0f}, false, false,
         "It could not be proven climbable", "", "No design passed; the game goes on as it was", "Enter: back"},
        {{42, ProvingState::Unproven, 63, 20, 1.0f}, false, true,
         "It could not be proven climbable", "", "No design passed; the game goes on as it was", "A: back"},
    };
    for (const ScreenCase& c : cases) {
        const ProvingScreen screen = DescribeProving(c.Proof, c.Cancelling, c.Pad);
        EXPECT_EQ(screen.Title, "Tower 42");
        EXPECT_EQ(screen.Status, c.Status);
        EXPECT_EQ(screen.Done, c.Done);
        EXPECT_EQ(screen.Detail, c.Detail);
        EXPECT_EQ(screen.Hint, c.Hint);
        // The bar shows only while proving.
        EXPECT_EQ(screen.Share.has_value(), c.Proof.State == ProvingState::Proving);
    }
}

} // namespace
