#include "GameFixture.h"
#include "XKeyboard.h"

#include "World/Character.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>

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

// The cursor is released for a pause and captured again when play resumes. However the pointer
// roams the window in between, neither the changes of cursor mode nor that motion turn the robot
// or the camera; after the resume the mouse turns the robot as before.
class PauseView : public StartView {};

TEST_F(PauseView, ReleasingAndCapturingTheCursorMoveNoView)
{
    StartGame(SmallWindowSettings);
    RunFrames(5);
    XKeyboard mouse(TheGame->GetWindow());
    ASSERT_TRUE(mouse.IsReady());
    RunFrames(5);
    const float heading = Layer().GetPlayer().GetHeading();
    const float pitch = Layer().GetFollowCamera().GetPitch();

    ASSERT_TRUE(PressKey(GLFW_KEY_P));
    for (int frame = 0; frame < 10; ++frame) {
        mouse.MovePointerTo(20 + frame * 25, 10 + frame * 15);
        RunFrames(1);
    }
    ASSERT_TRUE(PressKey(GLFW_KEY_P));
    RunFrames(10);
    EXPECT_FALSE(Layer().IsPaused());
    EXPECT_EQ(Layer().GetPlayer().GetHeading(), heading);
    EXPECT_EQ(Layer().GetFollowCamera().GetPitch(), pitch);

    // The mouse turns the robot again. A window another test opens takes the focus, and with it
    // the pointer, from this one: take it back (the window lets a few polls pass, taking any
    // cursor jump of the change for none of the player's doing) and try again if it was lost.
    bool turned = false;
    for (int attempt = 0; attempt < 5 && !turned; ++attempt) {
        mouse.Focus();
        RunFrames(5);
        mouse.MovePointer(30, 0);
        turned = RunFramesUntil([&] { return Layer().GetPlayer().GetHeading() != heading; }, 10);
    }
    ASSERT_TRUE(turned);
    RunFrames(2);
    EXPECT_NEAR(Layer().GetPlayer().GetHeading(), heading - 10.0f, 1e-3f);
}

} // namespace
