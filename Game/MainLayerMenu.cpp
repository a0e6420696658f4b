#include "MainLayer.h"

#include "Container.h"
#include "DynamicCubes.h"
#include "GameSounds.h"
#include "Ghost.h"
#include "PlayerSettings.h"

#include "Core/Application.h"
#include "Core/Input.h"
#include "Core/Log.h"
#include "Core/Window.h"
#include "Renderer/MenuView.h"
#include "World/ThirdPersonCamera.h"

#include <glad/gl.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

// The pitch the follow camera starts at, which the camera-behind key returns it to.
constexpr float FollowCameraPitch = 30.0f;

} // namespace

void MainLayer::WatchReplay(bool demo)
{
    Card.Hide();
    if (demo) {
        PlayerControls.SetLook(LookSettings{});
        PlayerControls.SetKeys(KeyBindings{});
    }
}

Settings MainLayer::GetSettings() const
{
    // The HUD key and the wheel change these outside the menu.
    Settings settings = Prefs->Get();
    settings.ShowHUD = ShowHUD;
    settings.CameraDistance = CameraDistance;
    return settings;
}

glm::vec2 MainLayer::ScreenSize() const
{
    return {static_cast<float>(WindowWidth), static_cast<float>(WindowHeight)};
}

void MainLayer::OpenMenu()
{
    Menu.Open(GetSettings(), App.GetWindow().GetScreenModes());
}

void MainLayer::ActOnMenu(PauseMenu::Outcome outcome, const Settings& changed)
{
    switch (outcome) {
    case PauseMenu::Outcome::None: break;
    case PauseMenu::Outcome::Resume: SetPaused(false); break;
    case PauseMenu::Outcome::Restart: PlayAgain(); break;
    case PauseMenu::Outcome::NewTower: StartNewTower(); break;
    case PauseMenu::Outcome::Quit: App.Quit(); break;
    case PauseMenu::Outcome::SettingsChanged:
        ApplySettings(changed);
        Prefs->Save(changed);
        break;
    }
}

// Everything takes effect at once; the window changes only when its mode or size did.
void MainLayer::ApplySettings(const Settings& settings)
{
    const Settings before = GetSettings();
    ShowHUD = settings.ShowHUD;
    ShowFPS = settings.ShowFPS;
    Exposure = settings.Exposure;
    Volume = settings.Volume;
    Mute = settings.Mute;
    App.GetAudio().SetVolume(Mute ? 0.0f : Volume);
    CameraDistance = settings.CameraDistance;
    // Turned off, the ghost goes at once; turned on, it races from the next run.
    ShowGhost = settings.ShowGhost;
    if (!ShowGhost)
        BestGhost.reset();
    Keys = settings.Keys;
    PlayerControls.SetKeys(Keys);
    PlayerControls.SetLook({settings.MouseSensitivity, settings.InvertY});

    Vantor::Window& window = App.GetWindow();
    const glm::uvec2 fullscreenSize(settings.FullscreenWidth, settings.FullscreenHeight);
    const glm::uvec2 windowSize(settings.WindowWidth, settings.WindowHeight);
    if (settings.Fullscreen) {
        if (!before.Fullscreen || fullscreenSize != glm::uvec2(before.FullscreenWidth, before.FullscreenHeight)) {
            // Leaving fullscreen first makes a new mode take effect.
            window.SetFullscreen(false);
            window.SelectFullscreenMode(fullscreenSize.x, fullscreenSize.y);
            window.SetFullscreen(true);
        }
    } else if (before.Fullscreen || windowSize != glm::uvec2(before.WindowWidth, before.WindowHeight)) {
        window.SetFullscreen(false);
        window.SetSize(static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));
    }
}

// A tower never climbed before, from a seed drawn now. Its name on the HUD holds the seed, so the
// player can climb it again with --tower.
void MainLayer::StartNewTower()
{
    std::random_device device;
    const uint64_t seed =
        (device() ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) % 1000000000u;
    ProveAndPlay(seed);
}

void MainLayer::PlayTower(const Level& level)
{
    Vantor::Log::GetClientLogger()->trace("Climbing {0}: {1} containers", level.Name, level.Containers.size());
    // The robot stays the world's first body; the containers and then the crates follow it, as
    // when the game is built.
    Containers.clear();
    Cubes->RemoveAll();
    Tower = level;
    BuildPackages();
    BuildContainers();
    SetCubeSpawns();
    SetLightUniforms();
    MeasureTowerName();
    Bests = std::make_unique<PersonalBests>(PersonalBests::DefaultDirectory(), Tower.Seed);
    PlayAgain();
}

void MainLayer::Zoom(float metres)
{
    CameraDistance = std::clamp(CameraDistance + metres, MinCameraDistance, MaxCameraDistance);
}

// The follow camera always stands behind the robot's heading; this brings its height back too.
void MainLayer::TurnCameraBehind()
{
    FollowCamera->AddPitch(FollowCameraPitch - FollowCamera->GetPitch());
}

// Straight onto the window after the composite, so the dimming leaves it bright; shown with or
// without the HUD.
void MainLayer::RenderMenu()
{
    if (!Paused || Proving)
        return;
    glDisable(GL_DEPTH_TEST);
    Menu.Draw(*MenuDrawer, ScreenSize(), PadInUse);
    glEnable(GL_DEPTH_TEST);
}

// Over the live game, after the composite like the menu; the menu takes its place while paused.
void MainLayer::RenderControlsCard()
{
    if (Paused || Proving || !Card.IsShown())
        return;
    glDisable(GL_DEPTH_TEST);
    Card.Draw(*HudText, ScreenSize(), Keys, Vantor::Input::GetGamepad().Connected);
    glEnable(GL_DEPTH_TEST);
}
