// While the game proves a tower: Backspace cancels and the game goes on as it was, quitting stops
// the proof, and a kept tower whose entry is damaged is reported and proven again. None of these
// waits for a whole proof.
#include "GameFixture.h"
#include "StdoutCapture.h"

#include "TowerProving.h"

#include "Core/Application.h"

#include <GLFW/glfw3.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t Seed = 42;

class ProvingGame : public GameTest {
protected:
    const Vantor::Menu& Menu() const { return Layer().GetMenu().GetMenu(); }

    // Cancels the proof under way and runs frames until it has stopped.
    void CancelTheProof()
    {
        ASSERT_NE(Layer().GetProving(), nullptr);
        PressKey(GLFW_KEY_BACKSPACE);
        ASSERT_TRUE(RunFramesUntil([&] { return Layer().GetProving() == nullptr; }, 400));
    }

    bool KeptAnything() const { return fs::exists(ProvenTowersDirectory()) && !fs::is_empty(ProvenTowersDirectory()); }
};

TEST_F(ProvingGame, CancelledFromTheMenuTheMenuComesBack)
{
    StartGame();
    PressKey(GLFW_KEY_P);
    for (int i = 0; i < 4; ++i)
        PressKey(GLFW_KEY_DOWN);
    ASSERT_EQ(Menu().GetFocusedItem().Label, "New tower");
    PressKey(GLFW_KEY_ENTER);
    ASSERT_NE(Layer().GetProving(), nullptr);
    RunFrames(3);
    CancelTheProof();

    EXPECT_TRUE(Layer().IsPaused());
    EXPECT_EQ(Menu().GetFocusedItem().Label, "New tower");
    EXPECT_FALSE(Layer().GetLevel().Seed);
    EXPECT_FALSE(KeptAnything());
}

TEST_F(ProvingGame, CancelledAtTheStartTheDesignsTowerPlays)
{
    StartGame();
    Layer().ProveAndPlay(Seed);
    RunFrames(3);
    CancelTheProof();
    RunFrames(2);

    EXPECT_FALSE(TheGame->IsPaused());
    EXPECT_FALSE(Layer().IsPaused());
    EXPECT_FALSE(Layer().GetLevel().Seed);
}

TEST_F(ProvingGame, QuittingStopsTheProof)
{
    StartGame();
    Layer().ProveAndPlay(Seed);
    RunFrames(3);
    ASSERT_EQ(Layer().GetProving()->GetState(), ProvingState::Proving);
    StopGame(); // waits for the proof's thread
    EXPECT_FALSE(KeptAnything());
}

TEST_F(ProvingGame, ADamagedEntryIsReportedSetAsideAndTheTowerProvenAgain)
{
    PrepareRun();
    const fs::path entry = ProvenTowerCache(ProvenTowersDirectory()).EntryPath(Seed);
    fs::create_directories(entry.parent_path());
    std::ofstream(entry) << "vantor-proven-tower 1\ncandidate=zero\n";

    StdoutCapture capture;
    StartGame();
    Layer().ProveAndPlay(Seed);
    const std::string said = capture.Finish();
    EXPECT_NE(said.find(entry.string()), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(entry.string() + ".damaged"));
    EXPECT_NE(Layer().GetProving(), nullptr);
    CancelTheProof();
}

} // namespace
