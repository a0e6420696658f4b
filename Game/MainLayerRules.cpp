#include "MainLayer.h"

#include "DynamicCubes.h"

#include "Core/FrameClock.h"
#include "Core/Log.h"
#include "Renderer/ParticleSystem.h"
#include "World/Camera.h"
#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"
#include "World/TriggerBox.h"

#include <GLFW/glfw3.h> // Required for: key codes

#include <algorithm>

namespace {

constexpr float FollowCameraDistance = 10.0f;
constexpr float FollowCameraMargin = 0.1f; // kept between the follow camera and an obstacle

} // namespace

// One simulation step of `dt` seconds.
void MainLayer::UpdateRules(float dt)
{
    Player->Update(dt, PlayerControls.TakeStepCommand());
    // The character's position is the one cached by its update, from before this step's physics.
    if (DeathZone->Contains(*Player) && !GameLost)
        LoseLife();
    Vantor::StepPhysics(*World, dt);
    CollectPackages();
    KeepFollowCameraInSight();
    // Ageing by game time keeps a fountain the same at every frame rate.
    PackageParticles->Update(dt, FollowCamera->GetPosition());
}

// Looking around and flying the free camera follow the mouse and keys once per frame.
void MainLayer::UpdateCameras(float frameTime)
{
    FollowCamera->AddPitch(PlayerControls.TakeFollowCameraPitch());
    const FreeCameraCommand flight = PlayerControls.TakeFreeCameraCommand();
    if (FreeCameraMode) {
        // A stall moves the camera no further than it moves the game.
        FreeCamera->Fly(flight.Axes, std::min(frameTime, static_cast<float>(Vantor::FrameClock::MaxFrameTime)));
        FreeCamera->Turn(flight.YawDegrees, flight.PitchDegrees);
    }
    // Aimed where the character is drawn, turned as far as the mouse has moved it.
    const float heading = Player->GetHeading() + PlayerControls.GetPendingTurn();
    FollowCamera->Follow(Player->GetDrawnPosition(Clock.GetTimeSinceStep()), Vantor::Character::FacingOf(heading));
}

void MainLayer::LoseLife()
{
    --Lives;
    if (Lives == 0) {
        // The character is left falling: there is nothing left to respawn for.
        GameLost = true;
        Vantor::Log::GetClientLogger()->trace("You lost the game!");
        return;
    }
    Vantor::Log::GetClientLogger()->trace("{0} lives left!", Lives);

    // Respawn at the highest package collected so far, or at the start.
    glm::vec3 respawn = StartPosition;
    for (int i = static_cast<int>(RespawnPoints.size()) - 1; i >= 0; --i) {
        if (PackageCollected[i]) {
            respawn = RespawnPoints[i];
            break;
        }
    }
    Player->SetPosition(respawn);
    Cubes->RemoveAll();
    SpawnDynamicCubes();
}

void MainLayer::CollectPackages()
{
    for (size_t i = 0; i < PackageZones.size(); ++i) {
        if (PackageCollected[i] || !PackageZones[i]->Contains(*Player))
            continue;
        PackageCollected[i] = true;
        Vantor::Log::GetClientLogger()->trace("You have collected Package {0}", i);
        ++PackagesCollected;
    }
}

void MainLayer::KeepFollowCameraInSight()
{
    FollowCamera->Follow(Player->GetPosition(), Player->GetDirection());
    FollowCamera->SetDistance(FollowCameraDistance);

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

bool MainLayer::OnKeyPressed(Vantor::KeyPressedEvent& event)
{
    // Auto-repeats are presses too: a held key keeps toggling.
    switch (event.GetKeyCode()) {
    case GLFW_KEY_F2: FreeCameraMode = !FreeCameraMode; break;
    case GLFW_KEY_F3: ShowHUD = !ShowHUD; break;
    default: break;
    }
    return true;
}
