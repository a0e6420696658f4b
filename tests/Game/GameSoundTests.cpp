// The real game with a real (if silent to the ear) sound output: what happens starts its sound once.
#include "GameFixture.h"

#include "GameSounds.h"
#include "Level.h"

#include "Audio/AudioDevice.h"
#include "World/Character.h"

#include <AL/al.h>
#include <GLFW/glfw3.h>

#include <functional>

namespace {

class GameSoundTest : public GameTest {
protected:
    int Starts(GameSound sound)
    {
        return TheGame->GetAudio().GetStartCount(Layer().GetSounds().GetSoundId(sound));
    }

    // Runs until the robot has come down on something.
    bool RunUntilLanded(int limit)
    {
        return RunFramesUntil([&] { return Layer().GetPlayer().GetLandingSpeed() > 0.0f; }, limit);
    }
};

TEST_F(GameSoundTest, AJumpALandingAPickUpAndALostLifeEachStartTheirSoundOnce)
{
    StartGame();
    ASSERT_FALSE(TheGame->GetAudio().IsSilent());
    for (GameSound sound : {GameSound::Footstep, GameSound::Jump, GameSound::Land, GameSound::Package,
                            GameSound::LifeLost, GameSound::Won, GameSound::Lost})
        ASSERT_NE(Layer().GetSounds().GetSoundId(sound), 0u);

    // The robot starts a little above the first container and drops onto it.
    ASSERT_TRUE(RunUntilLanded(60));
    RunFrames(30);
    EXPECT_EQ(Starts(GameSound::Land), 1);
    EXPECT_EQ(Starts(GameSound::Jump), 0);

    // Space held for a few frames is one jump; coming down again is one more landing.
    Input.Press(GLFW_KEY_SPACE);
    RunFrames(3);
    Input.Release(GLFW_KEY_SPACE);
    EXPECT_EQ(Starts(GameSound::Jump), 1);
    ASSERT_TRUE(RunUntilLanded(120));
    RunFrames(30);
    EXPECT_EQ(Starts(GameSound::Jump), 1);
    EXPECT_EQ(Starts(GameSound::Land), 2);

    // Standing in a package's zone collects it once.
    PlacePlayer(DesignTower().Packages[0].ZoneCentre);
    ASSERT_TRUE(RunFramesUntil([&] { return Layer().IsPackageCollected(0); }, 3));
    RunFrames(3);
    EXPECT_EQ(Starts(GameSound::Package), 1);

    LoseLifeByFalling();
    RunFrames(3);
    EXPECT_EQ(Starts(GameSound::LifeLost), 1);
    EXPECT_EQ(Starts(GameSound::Lost), 0);
    EXPECT_EQ(Starts(GameSound::Won), 0);
}

// The OpenAL sources of the game's device in each state: playing, and held by a pause.
struct SourceStates {
    int Playing = 0;
    int Paused = 0;
};

SourceStates CountSources()
{
    SourceStates states;
    // The device's sources are among the first names; a name that is no source is skipped.
    for (ALuint source = 1; source < 1024; ++source) {
        if (!alIsSource(source))
            continue;
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        states.Playing += state == AL_PLAYING;
        states.Paused += state == AL_PAUSED;
    }
    return states;
}

Vantor::GamepadState PadHoldingStart()
{
    Vantor::GamepadState pad = PadWithSticks();
    pad.Buttons[GLFW_GAMEPAD_BUTTON_START] = true;
    return pad;
}

// Each way a player pauses the game holds every sound it is playing, and resuming lets them go
// on: P, the pad's Start button and the window losing the focus.
TEST_F(GameSoundTest, EveryPauseOfTheGameHoldsItsSounds)
{
    StartGame();
    RunFrames(3);
    const SourceStates playing = CountSources();
    ASSERT_GT(playing.Playing, 0); // the wind at least
    ASSERT_EQ(playing.Paused, 0);

    const struct {
        const char* Way;
        std::function<void()> Pause;
        std::function<void()> Resume;
    } ways[] = {
        {"P", [&] { PressKey(GLFW_KEY_P); }, [&] { PressKey(GLFW_KEY_P); }},
        {"Start",
         [&] {
             Input.SetGamepad(PadHoldingStart());
             RunFrames(1);
             Input.SetGamepad(PadWithSticks());
         },
         [&] {
             Input.SetGamepad(PadHoldingStart());
             RunFrames(1);
             Input.SetGamepad(PadWithSticks());
         }},
        // The fixture keeps the shared X server's focus events away; this one goes to the game's layer.
        // (A click resumes only beside the menu, where the shared pointer may not be: P resumes.)
        {"focus loss",
         [&] {
             Vantor::WindowLostFocusEvent lost;
             Layer().OnEvent(lost);
         },
         [&] { PressKey(GLFW_KEY_P); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        way.Pause();
        RunFrames(2);
        ASSERT_TRUE(Layer().IsPaused());
        const SourceStates held = CountSources();
        EXPECT_EQ(held.Playing, 0);
        EXPECT_GT(held.Paused, 0);

        way.Resume();
        RunFrames(2);
        ASSERT_FALSE(Layer().IsPaused());
        const SourceStates resumed = CountSources();
        EXPECT_GT(resumed.Playing, 0);
        EXPECT_EQ(resumed.Paused, 0);
    }
}

TEST_F(GameSoundTest, WinningAndLosingEachPlayTheirEndOnce)
{
    StartGame();
    RunFrames(2);
    CollectAllPackages();
    ASSERT_EQ(Layer().GetPackagesCollected(), 4);
    EXPECT_EQ(Starts(GameSound::Package), 4);
    EXPECT_EQ(Starts(GameSound::Won), 1);

    for (int fall = 0; fall < 3; ++fall)
        LoseLifeByFalling();
    RunFrames(3);
    EXPECT_EQ(Starts(GameSound::LifeLost), 2);
    EXPECT_EQ(Starts(GameSound::Lost), 1);
    EXPECT_EQ(Starts(GameSound::Won), 1);
}

// Footsteps come while the robot walks on something, one each 1.6 m, and stop when it stands.
TEST_F(GameSoundTest, FootstepsFollowTheWalk)
{
    StartGame();
    ASSERT_TRUE(RunUntilLanded(60));
    RunFrames(30);
    EXPECT_EQ(Starts(GameSound::Footstep), 0);

    // Turned to face +X, along the container's length.
    Input.MoveCursor(270.0f, 0.0f);
    RunFrames(2);
    const glm::vec3 from = Layer().GetPlayer().GetPosition();
    Input.Press(GLFW_KEY_W);
    RunFrames(45);
    Input.Release(GLFW_KEY_W);
    RunFrames(30);
    const glm::vec3 to = Layer().GetPlayer().GetPosition();
    ASSERT_TRUE(Layer().GetPlayer().IsOnGround());
    const float walked = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    const int steps = Starts(GameSound::Footstep);
    EXPECT_NEAR(steps, (walked - 0.8f) / 1.6f + 1.0f, 1.0f) << walked << " m";

    RunFrames(60);
    EXPECT_EQ(Starts(GameSound::Footstep), steps);
}

} // namespace
