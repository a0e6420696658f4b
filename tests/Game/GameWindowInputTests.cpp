#include "GameFixture.h"

#include "World/Character.h"
#include "World/ThirdPersonCamera.h"

namespace {

struct StartCase {
    const char* Name;
    const char* Settings;
    uint32_t ResizeWidth = 0; // resized to this width (and 0.6 of it in height) after starting, if set
};

void PrintTo(const StartCase& start, std::ostream* out)
{
    *out << start.Name;
}

// The game with the window's own input, which reads the cursor the window system reports.
class StartView : public GameTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override { Vantor::Input::SetInstance(Input.GetReplaced()); }
};

// Creating the window, sizing it to the settings and resizing it move the captured cursor; none of
// that is the player's mouse, so the follow camera stays at its start pitch behind the robot.
TEST_P(StartView, IsTheSameAtEveryWindowSize)
{
    StartGame(GetParam().Settings);
    RunFrames(3);
    if (const uint32_t width = GetParam().ResizeWidth) {
        TheGame->GetWindow().SetSize(static_cast<int>(width), static_cast<int>(width * 0.6f));
        ASSERT_TRUE(RunFramesUntil([&] { return Layer().GetWindowWidth() == width; }, 120));
        RunFrames(3);
    }
    EXPECT_EQ(Layer().GetFollowCamera().GetPitch(), 30.0f);
    EXPECT_NEAR(Layer().GetPlayer().GetHeading(), 0.1f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartView,
    ::testing::Values(
        StartCase{"Small", SmallWindowSettings},
        StartCase{"Default", "[window]\n"},
        StartCase{"SmallThenResized", SmallWindowSettings, 640}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.Name; });

} // namespace
