// The jumps the tower generator plans (TowerJumps) against what the real character does in a
// physics world: a standing jump's rise, and how far a jump from the planned run-up carries
// before it comes down to the height of the next top.

#include "Level.h"
#include "TowerGenerator.h"

#include "World/Character.h"
#include "World/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr float Step = 1.0f / 60.0f;

float Metres(int millimetres)
{
    return static_cast<float>(millimetres) / 1000.0f;
}

// A robot on a wide flat top at height 0.
class Flat {
public:
    Flat() : World(Vantor::CreatePhysicsWorld())
    {
        const btTransform under(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f));
        Ground = Vantor::CreateBoxBody(*World, glm::vec3(200.0f, 0.5f, 200.0f), 0.0f, under);
        Robot = std::make_unique<Vantor::Character>(PlayerHeight, PlayerMass, glm::vec3(0.0f, 0.86f, 0.0f), World.get());
        for (int i = 0; i < 30; ++i)
            Take({});
        Standing = Robot->GetPosition().y;
    }
    ~Flat()
    {
        Robot.reset();
        Vantor::DestroyRigidBody(*World, Ground);
    }

    void Take(const Vantor::CharacterCommand& command)
    {
        Robot->Update(Step, command);
        Vantor::StepPhysics(*World, Step);
    }
    glm::vec3 Where() const { return Vantor::ToGlm(Robot->GetBody()->getWorldTransform().getOrigin()); }

    std::shared_ptr<btDiscreteDynamicsWorld> World;
    btRigidBody* Ground = nullptr;
    std::unique_ptr<Vantor::Character> Robot;
    float Standing = 0.0f;
};

float StandingJumpRise()
{
    Flat flat;
    Vantor::CharacterCommand jump;
    jump.Jump = true;
    flat.Take(jump);
    float highest = flat.Where().y;
    for (int i = 0; i < 120; ++i) {
        flat.Take({});
        highest = std::max(highest, flat.Where().y);
    }
    return highest - flat.Standing;
}

// Runs from rest over `runUp` metres, jumps `early` steps before its end, and keeps running in
// the air: how far past the end of the run-up the robot is when it comes down to `rise` above
// where it took off.
float ReachAt(float runUp, float rise, int early = 0)
{
    Flat flat;
    Vantor::CharacterCommand run;
    run.Move = glm::vec2(0.0f, 1.0f);
    const glm::vec3 start = flat.Where();
    // Steps of running that cover the run-up.
    int steps = 0;
    {
        Flat trial;
        while (glm::length(glm::vec2(trial.Where().x - start.x, trial.Where().z - start.z)) < runUp && steps < 600) {
            trial.Take(run);
            ++steps;
        }
    }
    for (int i = 0; i < steps - early; ++i)
        flat.Take(run);
    Vantor::CharacterCommand jump = run;
    jump.Jump = true;
    flat.Take(jump);
    bool rising = true;
    for (int i = 0; i < 240; ++i) {
        flat.Take(run);
        const glm::vec3 now = flat.Where();
        rising = rising && flat.Robot->GetBody()->getLinearVelocity().y() > 0.0f;
        if (!rising && now.y <= flat.Standing + rise)
            return glm::length(glm::vec2(now.x - start.x, now.z - start.z)) - runUp;
    }
    return 0.0f;
}

TEST(TowerEnvelope, TheRouteRisesLittleMoreThanHalfWhatTheRobotCanJump)
{
    const float rise = StandingJumpRise();
    std::printf("a standing jump rises %.2f m; the route rises %.2f m at most\n", rise, Metres(TowerJumps::MaxRise));
    EXPECT_GT(rise, 3.4f);
    EXPECT_LT(rise, 3.8f);
    EXPECT_LE(Metres(TowerJumps::MaxRise), 0.6f * rise);
}

// From the planned run-up, a jump onto a top at the highest rise clears the widest gap more than
// twice over, with the robot's whole length past the edge; pressed two steps early, it still
// clears it with room to spare. Run 1.5 degrees off, it lands a few centimetres aside, on a top
// 12.2 m across.
TEST(TowerEnvelope, AJumpFromThePlannedRunUpClearsTheGapsTwiceOver)
{
    const float runUp = Metres(TowerJumps::Landing - TowerJumps::TakeOffBack) - 0.45f;
    ASSERT_GE(runUp, Metres(TowerJumps::MinRunUp));
    const float robotLength = 2.0f * Vantor::Character::HalfWidth;

    const struct {
        int Rise;
        int Gap;
    } jumps[] = {{TowerJumps::MaxRise, TowerJumps::MaxGap}, {TowerJumps::MaxLongRise, TowerJumps::MaxLongGap}};
    for (const auto& jump : jumps) {
        SCOPED_TRACE("rise " + std::to_string(jump.Rise) + " gap " + std::to_string(jump.Gap));
        // From the take-off spot to the far side of the gap, with the robot past its edge.
        const float needed = Metres(TowerJumps::TakeOffBack + jump.Gap) + robotLength;
        const float reach = ReachAt(runUp, Metres(jump.Rise)) + Metres(TowerJumps::TakeOffBack);
        EXPECT_GT(reach, 2.0f * needed) << "reach " << reach;
        const float early = ReachAt(runUp, Metres(jump.Rise), 2) + Metres(TowerJumps::TakeOffBack);
        std::printf("at %.1f m up, a jump from a %.2f m run-up carries %.2f m from the take-off spot (%.2f m pressed "
                    "two steps early); the gap needs %.2f m\n",
                    Metres(jump.Rise), runUp, reach, early, needed);
        EXPECT_GT(early, 1.5f * needed) << "reach pressed early " << early;
        EXPECT_LT(reach * std::sin(glm::radians(1.5f)), 0.25f);
    }
}

} // namespace
