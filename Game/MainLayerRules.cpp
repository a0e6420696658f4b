#include "MainLayer.h"

#include "DynamicCubes.h"

#include "Core/Log.h"
#include "World/Camera.h"
#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"
#include "World/TriggerBox.h"

#include <GLFW/glfw3.h>

namespace {

constexpr float PhysicsStep = 1.0f / 60.0f;
constexpr int MaxPhysicsSubSteps = 1;
constexpr float FollowCameraDistance = 10.0f;
constexpr float FollowCameraMargin = 0.1f; // kept between the follow camera and an obstacle

} // namespace

void MainLayer::UpdateRules(float dt)
{
    Player->Update(dt);
    // The character's position is the one cached by its update, from before this frame's physics step.
    if (DeathZone->Contains(*Player) && !GameLost)
        LoseLife();
    World->stepSimulation(dt, MaxPhysicsSubSteps, PhysicsStep);
    CollectPackages();
    KeepFollowCameraInSight();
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
