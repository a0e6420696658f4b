// The real game on a machine with no sound output at all.
#include "GameFixture.h"

#include "Level.h"
#include "StdoutCapture.h"

#include "Audio/AudioDevice.h"

#include <GLFW/glfw3.h>

namespace {

TEST_F(GameTest, WithoutSoundOutputSaysSoOnceAndPlaysOn)
{
    // Capturing starts before the game does, so a message printed during start-up is in the log.
    StdoutCapture capture;
    StartGame();
    Input.Press(GLFW_KEY_SPACE);
    RunFrames(60);
    Input.Release(GLFW_KEY_SPACE);
    PlacePlayer(DesignTower().Packages[0].ZoneCentre);
    RunFrames(3);
    LoseLifeByFalling();
    PressKey(GLFW_KEY_P);
    RunFrames(3);
    // The second press ends the pause, so the game must be running at the end.
    PressKey(GLFW_KEY_P);
    RunFrames(3);
    const std::string log = capture.Finish();

    EXPECT_TRUE(TheGame->GetAudio().IsSilent());
    EXPECT_EQ(CountOccurrences(log, "Vantor: No sound output could be opened; the game runs silent"), 1) << log;
    // The expected message holds the word once, so any further line about sound fails here.
    EXPECT_EQ(CountOccurrences(log, "sound"), 1) << log;
    EXPECT_TRUE(Layer().IsPackageCollected(0));
    EXPECT_EQ(Layer().GetLives(), 2);
    EXPECT_FALSE(Layer().IsPaused());
}

} // namespace
