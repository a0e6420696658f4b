#pragma once

#include "Game.h"
#include "MainLayer.h"
#include "ScriptedInput.h"
#include "TempDir.h"
#include "WindowImage.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Settings of a tiny window, which keeps software rendering quick where no pixel is looked at.
extern const char* const TinyWindowSettings;
// Settings of a window just large enough for the HUD lines.
extern const char* const SmallWindowSettings;

// The scene framebuffer's two floating-point outputs, rows from the bottom as GL keeps them.
struct HdrImage {
    int Width = 0;
    int Height = 0;
    std::vector<glm::vec4> Texels;
};

// Reads the finished frame from the back buffer just before the window presents it and, if asked,
// the scene's colour and bright parts as the bloom finds them (after the HUD).
class FrameGrabber final : public FramePhaseTimer {
public:
    void Begin(FramePhase) override {}
    void End(FramePhase phase) override;

    bool Enabled = false;
    uint32_t SceneFramebuffer = 0; // read at the end of the HUD when nonzero
    WindowImage Last;
    HdrImage SceneColour;
    HdrImage BrightParts;
};

// The real game with the real assets, run in-process from a working directory of its own that
// holds assets/ (links to the build's asset files plus a settings.ini), with scripted input.
class GameTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    void TearDown() override;

    // Lays out the game's working directory: assets/ with a link to each of the build's asset
    // files, and the settings. Done by StartGame when the test has not done it first.
    void PrepareRun(const std::string& settings = TinyWindowSettings);
    // Puts these bytes in the place of one file of the prepared run (a path below it, such as
    // "assets/shader/main.vert"); the build's own file stays as it is. Returns the full path.
    std::string ReplaceAsset(const std::string& path, const std::string& bytes);
    void RemoveAsset(const std::string& path);
    // Where the game keeps the player's bests: below a data directory of the test's own, which
    // lasts through restarts of the game within the test.
    std::filesystem::path BestsDirectory() const;
    // Where the game keeps the towers it has proven: below a cache directory of the test's own,
    // which lasts as the bests' does.
    std::filesystem::path ProvenTowersDirectory() const;
    // The player's settings file of the prepared run (below its own XDG_CONFIG_HOME).
    std::filesystem::path PlayerSettingsPath() const
    {
        return RunPath("config/vantor-container-climb/settings.ini");
    }
    // The full path of a file of the prepared run.
    std::filesystem::path RunPath(const std::string& path) const { return RunDirectory->Path() / path; }
    // The bytes of one of the build's asset files, by the same path.
    static std::string ReadBuildAsset(const std::string& path);
    // Starts the game; a game that runs already is ended first, so a test can compare two runs.
    void StartGame(const std::string& settings = TinyWindowSettings);
    // Ends the game and starts it again in the same working directory, with the same player's files.
    void RestartGame();
    // Ends the game and leaves its working directory, so another can start.
    void StopGame();
    // Runs frames as the application's loop does, at a fixed step.
    void RunFrames(int count, float frameTime = FrameTime);
    // Runs frames until `done` holds or `limit` frames have run; returns whether it held.
    bool RunFramesUntil(const std::function<bool()>& done, int limit);
    // Sends a key press through the application, as the window does.
    bool PressKey(int key);
    // Moves the desktop's pointer to (x, y) of the window's client area, as the player's mouse
    // would, and tells the game it moved.
    void PointAt(float x, float y);
    // Puts the character at `position`; the rules see it there from the frame after next.
    void PlacePlayer(const glm::vec3& position);
    void LoseLifeByFalling();
    // Puts the robot in each package's zone in turn, two frames each, so it collects all four.
    void CollectAllPackages();
    // Takes a first step, so the clock runs, then collects the four packages.
    void WinTheTower();
    // The robot rests on the top of the level's first container, under its start.
    void ExpectRestingOnTheFirstTop();
    // Runs one frame and returns it as the window shows it.
    WindowImage GrabFrame(float frameTime = FrameTime);

    MainLayer& Layer() const { return TheGame->GetMainLayer(); }

    ScriptedInput Input;
    FrameGrabber Grabber;
    bool ShowControlsCard = false; // as the player's game starts, with the card; set before StartGame
    std::optional<Level> Tower;    // the level the game plays, the design's tower when none; set before StartGame
    std::unique_ptr<Game> TheGame;

private:
    std::filesystem::path PreviousDirectory;
    std::unique_ptr<TempDir> PlayerData; // $XDG_DATA_HOME while the test runs
    std::unique_ptr<TempDir> RunDirectory; // the game's working directory
};

// Records, after every simulation step, where the character's body is and what it faces.
class StepProbe final : public Vantor::Layer {
public:
    explicit StepProbe(const MainLayer& game) : Layer("probe"), Game(game) {}

    void OnFixedUpdate(Vantor::Timestep) override;

    const MainLayer& Game;
    std::vector<glm::vec3> Positions;
    std::vector<float> Headings;
};

// A point inside the region below the level where a fall ends.
inline const glm::vec3 InsideDeathZone(10.0f, -15.0f, 9.0f);
