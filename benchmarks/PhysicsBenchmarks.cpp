// One simulation step of the game's physics over the full level: 43 static
// containers, the 8 dynamic cubes and the character. Per step: the
// character's controller (with its ground ray), one 1/60 s physics step, and
// the follow camera's distance and occlusion ray, as the game rules run them.
#include "Container.h"
#include "Level.h"
#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"
#include "World/TriggerBox.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float StepTime = 1.0f / 60.0f;
const glm::vec3 StartPosition(-2.28f, 8.0f, -5.04f);

// The level's bodies in one world. The cubes are bare bodies: the frame
// measured here draws nothing, so they need no meshes.
class PhysicsLevel {
public:
    PhysicsLevel()
    {
        for (const ContainerPlacement& placement : ContainerPlacements)
            Containers.push_back(std::make_unique<Container>(nullptr, World.get(), placement.Model - 1, nullptr,
                                                             placement.Position, placement.Rotation, 0, 0, 0, 0, 0));
        for (const CubeSpawn& spawn : CubeSpawns) {
            const btTransform start(btQuaternion::getIdentity(), Vantor::ToBullet(spawn.Position));
            Cubes.push_back(Vantor::CreateBoxBody(*World, spawn.Size * 0.5f, 1000.0f, start));
        }
    }

    ~PhysicsLevel()
    {
        for (btRigidBody* cube : Cubes)
            Vantor::DestroyRigidBody(*World, cube);
    }

    std::shared_ptr<btDiscreteDynamicsWorld> World = Vantor::CreatePhysicsWorld();
    std::vector<std::unique_ptr<Container>> Containers;
    std::vector<btRigidBody*> Cubes;
};

void BM_GamePhysicsStep(benchmark::State& state)
{
    PhysicsLevel level;
    Vantor::Character player(1.7f, 60.0f, StartPosition, level.World.get());
    Vantor::ThirdPersonCamera camera(player.GetPosition(), Vantor::Character::FacingOf(player.GetHeading()));
    const Vantor::TriggerBox deathZone(glm::vec3(10.0f, -15.0f, 9.0f), 100.0f, 14.6f, 100.0f);

    // The robot walks forward while turning slowly, so it crosses containers,
    // falls off them and is put back at the start, as in play.
    Vantor::CharacterCommand walk;
    walk.Move = glm::vec2(0.0f, 1.0f);
    walk.TurnDegrees = -2.0f / 3.0f;
    int64_t stepsOnGround = 0;
    int64_t falls = 0;

    for (auto _ : state) {
        player.Update(StepTime, walk);
        stepsOnGround += player.IsOnGround();
        if (deathZone.Contains(player)) {
            player.SetPosition(StartPosition);
            ++falls;
        }
        Vantor::StepPhysics(*level.World, StepTime);

        camera.Follow(player.GetPosition(), player.GetDirection());
        camera.SetDistance(10.0f);
        const btVector3 from = Vantor::ToBullet(player.GetPosition());
        const btVector3 to = Vantor::ToBullet(camera.GetPosition());
        Vantor::ClosestRayIgnoring occlusion(from, to, player.GetBody());
        level.World->rayTest(from, to, occlusion);
        if (occlusion.hasHit())
            camera.SetDistance(from.distance(occlusion.m_hitPointWorld) - 0.1f);

        benchmark::DoNotOptimize(camera.GetPosition());
    }
    // How much of the run the robot spent standing on the level, and how often it fell off.
    state.counters["OnGround"] = benchmark::Counter(static_cast<double>(stepsOnGround), benchmark::Counter::kAvgIterations);
    state.counters["Falls"] = static_cast<double>(falls);
}
BENCHMARK(BM_GamePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
