// One simulation step of the game's physics over the full level: 43 static
// containers, the 8 dynamic cubes and the character. Per step: the
// character's controller (with its ground ray), one 1/60 s physics step, and
// the follow camera's distance and occlusion ray, as the game rules run them.
// Its floor, in the same run: the same step with the first container alone.
#include "Level.h"
#include "LevelBodies.h"
#include "World/Character.h"
#include "World/Physics.h"
#include "World/ThirdPersonCamera.h"
#include "World/TriggerBox.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float StepTime = 1.0f / 60.0f;

void StepPhysicsOf(benchmark::State& state, const Level& design)
{
    // The cubes are bare bodies: the frame measured here draws nothing, so they need no meshes.
    const std::shared_ptr<btDiscreteDynamicsWorld> world = Vantor::CreatePhysicsWorld();
    const LevelBodies level(*world, design);
    Vantor::Character player(PlayerHeight, PlayerMass, design.PlayerStart, world.get());
    Vantor::ThirdPersonCamera camera(player.GetPosition(), Vantor::Character::FacingOf(player.GetHeading()));
    const Vantor::TriggerBox deathZone(design.FallZoneCentre, design.FallZoneSize.x, design.FallZoneSize.y,
                                       design.FallZoneSize.z);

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
            player.SetPosition(design.PlayerStart);
            ++falls;
        }
        Vantor::StepPhysics(*world, StepTime);

        camera.Follow(player.GetPosition(), player.GetDirection());
        camera.SetDistance(10.0f);
        const btVector3 from = Vantor::ToBullet(player.GetPosition());
        const btVector3 to = Vantor::ToBullet(camera.GetPosition());
        Vantor::ClosestRayIgnoring occlusion(from, to, player.GetBody());
        world->rayTest(from, to, occlusion);
        if (occlusion.hasHit())
            camera.SetDistance(from.distance(occlusion.m_hitPointWorld) - 0.1f);

        benchmark::DoNotOptimize(camera.GetPosition());
    }
    // How much of the run the robot spent standing on the level, and how often it fell off.
    state.counters["OnGround"] = benchmark::Counter(static_cast<double>(stepsOnGround), benchmark::Counter::kAvgIterations);
    state.counters["Falls"] = static_cast<double>(falls);
}

void BM_GamePhysicsStep(benchmark::State& state)
{
    StepPhysicsOf(state, DesignTower());
}
BENCHMARK(BM_GamePhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BarePhysicsStep(benchmark::State& state)
{
    Level bare = DesignTower();
    bare.Containers.resize(1);
    bare.Cubes.clear();
    StepPhysicsOf(state, bare);
}
BENCHMARK(BM_BarePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
