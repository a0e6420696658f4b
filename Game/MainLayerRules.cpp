#include "MainLayer.h"

#include "DynamicCubes.h"
#include "GameSounds.h"
#include "Ghost.h"

#include "Core/Application.h"
#include "Core/FrameClock.h"
#include "Core/Log.h"
#include "Core/Window.h"
#include "Renderer/ParticleSystem.h"
#include "World/Camera.h"
#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"
#include "World/TriggerBox.h"

#include <GLFW/glfw3.h> // Required for: key, mouse button and gamepad codes

#include <algorithm>
#include <cmath>

namespace {

constexpr float FollowCameraMargin = 0.1f; // kept between the follow camera and an obstacle
// A footstep each stride walked on the ground, when walking faster than a shuffle.
constexpr float StrideLength = 1.6f;  // metres
constexpr float SlowestStep = 0.5f;   // metres per second
// Changes of input a run is expected to hold; a longer one still records, allocating as it goes.
constexpr size_t RunInputReserve = 4096;

} // namespace

// One simulation step of `dt` seconds.
void MainLayer::UpdateRules(float dt)
{
    StepEvents.clear();
    // The run's input is kept up to its finish, in case it makes the best climb.
    if (!Timer.IsFinished())
        RunInput.AddStep(PlayerControls.CaptureStepInput());
    const Vantor::CharacterCommand command = PlayerControls.TakeStepCommand(dt);
    if (command.Move != glm::vec2(0.0f) || command.Jump || command.TurnDegrees != 0.0f)
        Card.OnPlayed();
    // A lost game has no time to race.
    if (!GameLost)
        Timer.Step(AsksToMove(command));
    Player->Update(dt, command);
    if (BestGhost && Timer.IsRunning())
        BestGhost->Step(dt);
    if (Player->HasJumped())
        StepEvents.push_back({GameEventType::Jumped});
    if (const float speed = Player->GetLandingSpeed(); speed > 0.0f)
        StepEvents.push_back({.Type = GameEventType::Landed, .Speed = speed});
    CountFootsteps(dt);

    // The character's position is the one cached by its update, from before this step's physics.
    if (DeathZone->Contains(*Player) && !GameLost)
        LoseLife();
    Vantor::StepPhysics(*World, dt);
    CollectPackages();
    KeepFollowCameraInSight();
    // Ageing by game time keeps a fountain the same at every frame rate.
    PackageParticles->Update(dt, FollowCamera->GetPosition());

    LogStepEvents();
    Sounds->Play(StepEvents);
}

void MainLayer::CountFootsteps(float dt)
{
    const btVector3 velocity = Player->GetBody()->getLinearVelocity();
    const float speed = std::sqrt(velocity.x() * velocity.x() + velocity.z() * velocity.z());
    if (!Player->IsOnGround() || speed < SlowestStep) {
        // The first foot comes down half a stride after setting off.
        StrideLeft = StrideLength * 0.5f;
        return;
    }
    StrideLeft -= speed * dt;
    if (StrideLeft <= 0.0f) {
        StrideLeft += StrideLength;
        StepEvents.push_back({GameEventType::Footstep});
    }
}

// Looking around and flying the free camera follow the mouse, the right stick and the keys once
// per frame.
void MainLayer::UpdateCameras(float frameTime)
{
    FollowCamera->AddPitch(PlayerControls.TakeFollowCameraPitch(frameTime));
    const FreeCameraCommand flight = PlayerControls.TakeFreeCameraCommand();
    if (FreeCameraMode) {
        // A stall moves the camera no further than it moves the game.
        FreeCamera->Fly(flight.Axes, std::min(frameTime, static_cast<float>(Vantor::FrameClock::MaxFrameTime)));
        FreeCamera->Turn(flight.YawDegrees, flight.PitchDegrees);
    }
    // Aimed where the character is drawn, turned as far as the mouse has moved it.
    const float heading = Player->GetHeading() + PlayerControls.GetPendingTurn();
    FollowCamera->Follow(Player->GetDrawnPosition(App.GetFrameClock().GetTimeSinceStep()),
                         Vantor::Character::FacingOf(heading));
}

// The sound is heard from the camera that shows the scene.
void MainLayer::UpdateSounds(const Eye& eye)
{
    // The view matrix's rows hold the camera's axes in world space; it looks down its -z.
    const glm::mat4& view = eye.View;
    const glm::vec3 forward = -glm::vec3(view[0][2], view[1][2], view[2][2]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    std::array<glm::vec3, 4> markers;
    for (size_t i = 0; i < markers.size(); ++i)
        markers[i] = glm::vec3(PackageMarkers[i][3]);
    Sounds->Update(eye.Position, forward, up, Player->GetPosition().y, markers, PackageCollected);
}

void MainLayer::LoseLife()
{
    --Lives;
    if (Lives == 0) {
        // The character is left falling: there is nothing left to respawn for.
        GameLost = true;
        StepEvents.push_back({GameEventType::Lost});
        return;
    }
    StepEvents.push_back({.Type = GameEventType::LifeLost, .LivesLeft = Lives});

    // A new life starts at rest: the fall's speed would drive the robot into the container top.
    Player->Reset(Tower.RespawnPointAfter(PackageCollected));
    Cubes->RemoveAll();
    SpawnDynamicCubes();
}

void MainLayer::CollectPackages()
{
    for (size_t i = 0; i < PackageZones.size(); ++i) {
        if (PackageCollected[i] || !PackageZones[i]->Contains(*Player))
            continue;
        PackageCollected[i] = true;
        ++PackagesCollected;
        StepEvents.push_back({.Type = GameEventType::PackageCollected, .Package = static_cast<int>(i)});
        if (GameLost)
            continue;
        Timer.Collect(static_cast<int>(i));
        if (PackagesCollected == PackagesTotal)
            StepEvents.push_back({GameEventType::Won});
        // A climb is timed only when the clock saw it all, from the first move.
        if (Timer.IsFinished() && !Result)
            FinishRun();
    }
}

void MainLayer::KeepFollowCameraInSight()
{
    FollowCamera->Follow(Player->GetPosition(), Player->GetDirection());
    FollowCamera->SetDistance(CameraDistance);

    // Pull the camera in front of anything between it and the character. The ray starts inside
    // the character's own box, which must not count as an obstacle.
    const btVector3 from = Vantor::ToBullet(Player->GetPosition());
    const btVector3 to = Vantor::ToBullet(FollowCamera->GetPosition());
    Vantor::ClosestRayIgnoring ray(from, to, Player->GetBody());
    ray.m_collisionFilterGroup = 1;
    ray.m_collisionFilterMask = -1;
    World->rayTest(from, to, ray);
    if (ray.hasHit())
        FollowCamera->SetDistance(from.distance(ray.m_hitPointWorld) - FollowCameraMargin);
}

void MainLayer::SpawnDynamicCubes()
{
    Cubes->Spawn(DynamicCubePositions, DynamicCubeSizes);
}

void MainLayer::LogStepEvents() const
{
    const auto& log = Vantor::Log::GetClientLogger();
    for (const GameEvent& event : StepEvents) {
        switch (event.Type) {
        case GameEventType::PackageCollected: log->trace("You have collected Package {0}", event.Package); break;
        case GameEventType::LifeLost: log->trace("{0} lives left!", event.LivesLeft); break;
        case GameEventType::Lost: log->trace("You lost the game!"); break;
        default: break;
        }
    }
}

// Pausing stops the clock at once. Resuming waits for the start of the next frame, so that the
// cursor's motion while the game stood still is let go before a step could take it as a turn.
void MainLayer::SetPaused(bool paused)
{
    if (paused && !Paused)
        OpenMenu();
    Paused = paused;
    if (paused && !App.IsPaused()) {
        App.SetPaused(true);
        App.GetWindow().SetCursorCaptured(false);
    }
}

void MainLayer::ResumeIfAsked()
{
    if (Paused || Proving || !App.IsPaused())
        return;
    App.SetPaused(false);
    App.GetWindow().SetCursorCaptured(true);
}

// Everything a fresh start sets: lives, packages, the character at the start at rest, the cubes
// at their spawn places at rest. The view (camera mode, pitch, HUD) stays as the player left it.
void MainLayer::PlayAgain()
{
    Lives = StartingLives;
    GameLost = false;
    PackagesCollected = 0;
    PackageCollected.fill(false);
    Player->Reset(Tower.PlayerStart);
    Cubes->RemoveAll();
    SpawnDynamicCubes();
    StepEvents.clear();
    StrideLeft = 0.0f;
    PlayerControls.RequireJumpRelease();
    BeginRun();
    SetPaused(false);
    Vantor::Log::GetClientLogger()->trace("A new game begins");
}

// A run begins with the game: a clock that waits for the first move, its input recorded from
// here, and the ghost of the best climb so far at the start.
void MainLayer::BeginRun()
{
    Timer.Reset();
    Result.reset();
    RunBests = Bests->GetTimes();
    PlayerControls.BeginRun();
    RunInput = Vantor::InputRecording{PlayerControls.CaptureStepInput(), {}};
    // Room for a long climb's changes of input, so recording it allocates nothing while playing.
    RunInput.Runs.reserve(RunInputReserve);
    BestGhost.reset();
    if (ShowGhost && Bests->GetBestRun())
        BestGhost = std::make_unique<Ghost>(Tower, *Bests->GetBestRun(), PlayerControls.GetLook(),
                                            PlayerControls.GetKeys());
}

void MainLayer::FinishRun()
{
    Result = SavesBests ? Bests->AddWonRun(Timer, RunInput) : RunResult{Timer.GetSteps(), false, RunBests.Run};
    std::array<char, 32> time;
    Vantor::Log::GetClientLogger()->trace("The climb took {0}{1}", FormatRunTime(time, Result->Time),
                                          Result->NewBest ? ", a new best" : "");
}

// While paused every key goes to the menu. Playing, the keys act through their bindings.
bool MainLayer::OnKeyPressed(Vantor::KeyPressedEvent& event)
{
    const int key = event.GetKeyCode();
    const bool repeat = event.GetRepeatCount() > 0;
    PadInUse = false;
    if (Proving)
        return OnProvingKey(key);
    if (Paused) {
        Settings changed = GetSettings();
        ActOnMenu(Menu.OnKey(key, repeat, changed), changed);
        return true;
    }
    // Auto-repeats toggle these too: a held key keeps toggling. A held pause or R acts once.
    if (key == Keys[KeyAction::FreeCamera])
        FreeCameraMode = !FreeCameraMode;
    else if (key == Keys[KeyAction::Hud])
        ShowHUD = !ShowHUD;
    else if (key == Keys[KeyAction::Pause] && !repeat)
        SetPaused(true);
    else if (key == Keys[KeyAction::CameraBehind])
        TurnCameraBehind();
    else if (key == GLFW_KEY_F1)
        Card.Show();
    else if (key == GLFW_KEY_R && !repeat && IsGameOver())
        PlayAgain();
    return true;
}

bool MainLayer::OnGamepadButtonPressed(Vantor::GamepadButtonPressedEvent& event)
{
    PadInUse = true;
    if (Proving)
        return OnProvingPadButton(event.GetButton());
    if (Paused) {
        Settings changed = GetSettings();
        ActOnMenu(Menu.OnPadButton(event.GetButton(), changed), changed);
        return true;
    }
    switch (event.GetButton()) {
    case GLFW_GAMEPAD_BUTTON_START: SetPaused(true); break;
    case GLFW_GAMEPAD_BUTTON_BACK: Card.OnBackPressed(); break;
    case GLFW_GAMEPAD_BUTTON_LEFT_BUMPER: Zoom(-CameraZoomStep); break;
    case GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER: Zoom(CameraZoomStep); break;
    case GLFW_GAMEPAD_BUTTON_RIGHT_THUMB: TurnCameraBehind(); break;
    case GLFW_GAMEPAD_BUTTON_A:
        if (IsGameOver())
            PlayAgain();
        break;
    default: break;
    }
    return true;
}

// A short press of Back shows or hides the HUD; a long one shows the controls card instead.
bool MainLayer::OnGamepadButtonReleased(Vantor::GamepadButtonReleasedEvent& event)
{
    if (event.GetButton() == GLFW_GAMEPAD_BUTTON_BACK && Card.OnBackReleased() && !Paused)
        ShowHUD = !ShowHUD;
    return false;
}

// Paused, a click works the menu, or resumes the game outside it. Playing, a click does nothing.
bool MainLayer::OnMouseButtonPressed(Vantor::MouseButtonPressedEvent& event)
{
    if (Proving)
        return true;
    if (!Paused)
        return false;
    PadInUse = false;
    if (event.GetMouseButton() != GLFW_MOUSE_BUTTON_LEFT)
        return true;
    Settings changed = GetSettings();
    ActOnMenu(Menu.OnClick(App.GetWindow().GetPointerPosition(), ScreenSize(), changed), changed);
    return true;
}

// The event's position counts the cursor's motion alone; the menu needs where the pointer is.
bool MainLayer::OnMouseMoved(Vantor::MouseMovedEvent&)
{
    if (Paused && !Proving)
        Menu.OnCursorMoved(App.GetWindow().GetPointerPosition(), ScreenSize());
    return false;
}

// The wheel away from the player brings the camera closer.
bool MainLayer::OnMouseScrolled(Vantor::MouseScrolledEvent& event)
{
    if (!Paused && !Proving)
        Zoom(-event.GetYOffset() * CameraZoomStep);
    return true;
}

bool MainLayer::OnWindowLostFocus(Vantor::WindowLostFocusEvent&)
{
    // The proving screen holds the game still already.
    if (!Proving)
        SetPaused(true);
    return false;
}
