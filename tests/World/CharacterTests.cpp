#include "Container.h"
#include "WorldTestSupport.h"
#include "World/TriggerBox.h"

#include <algorithm>
#include <vector>

using namespace Vantor;

namespace {

// A type 0 container at the origin turned so its 12.2 long side runs along z;
// its top is at y 1.725.
constexpr float ContainerTop = 3.45f * 0.5f;

CharacterCommand Walk(float right, float forward)
{
    CharacterCommand command;
    command.Move = glm::vec2(right, forward);
    return command;
}

CharacterCommand Jump()
{
    CharacterCommand command;
    command.Jump = true;
    return command;
}

CharacterCommand Turn(float degrees)
{
    CharacterCommand command;
    command.TurnDegrees = degrees;
    return command;
}

} // namespace

class CharacterTest : public ::testing::Test {
protected:
    // A character standing still on the container's top near its +z end.
    std::unique_ptr<Character> OnContainer()
    {
        auto character = std::make_unique<Character>(1.7f, 60.0f, glm::vec3(0.0f, ContainerTop + 0.9f, 5.0f),
                                                      world.get());
        RunSteps(*character, *world, 30);
        return character;
    }

    // A character high above empty space.
    std::unique_ptr<Character> InTheAir()
    {
        return std::make_unique<Character>(1.7f, 60.0f, glm::vec3(50.0f, 200.0f, 0.0f), world.get());
    }

    static float HorizontalSpeed(const Character& character)
    {
        const glm::vec3 velocity = BodyVelocity(character);
        return glm::length(glm::vec2(velocity.x, velocity.z));
    }

    std::shared_ptr<btDiscreteDynamicsWorld> world = CreatePhysicsWorld();
    Container container{nullptr, world.get(), 0, nullptr, glm::vec3(0.0f), glm::vec3(0.0f, 90.0f, 0.0f), 0, 0, 0, 0, 0};
};

TEST_F(CharacterTest, FirstUpdateIgnoresMovement)
{
    auto character = InTheAir();
    character->Update(StepTime, Walk(1.0f, 1.0f));
    EXPECT_EQ(character->GetVelocity().x, 0.0f);
    EXPECT_EQ(character->GetVelocity().z, 0.0f);
    EXPECT_EQ(HorizontalSpeed(*character), 0.0f);

    StepWorld(*world);
    character->Update(StepTime, Walk(1.0f, 1.0f));
    EXPECT_GT(HorizontalSpeed(*character), 0.0f);
}

TEST_F(CharacterTest, WalkingForwardOnAContainerApproaches60Over7)
{
    auto character = OnContainer();
    ASSERT_TRUE(character->IsOnGround());
    for (int i = 0; i < 60; ++i) {
        RunSteps(*character, *world, 1, Walk(0.0f, 1.0f));
        ASSERT_TRUE(character->IsOnGround()) << "step " << i;
    }
    character->Update(StepTime, Walk(0.0f, 1.0f));
    EXPECT_NEAR(HorizontalSpeed(*character), 60.0f / 7.0f, 0.01f);
    EXPECT_LT(BodyVelocity(*character).z, -8.0f); // heading 0.1 faces -Z
}

TEST_F(CharacterTest, WalkingForwardInTheAirApproaches30Over4Point9)
{
    auto character = InTheAir();
    RunSteps(*character, *world, 120, Walk(0.0f, 1.0f));
    character->Update(StepTime, Walk(0.0f, 1.0f));
    EXPECT_FALSE(character->IsOnGround());
    EXPECT_NEAR(HorizontalSpeed(*character), 30.0f / 4.9f, 0.01f);
}

// A stick pushed halfway walks at half the speed of a key.
TEST_F(CharacterTest, WalkingSpeedFollowsTheAmountOfMovement)
{
    auto character = InTheAir();
    RunSteps(*character, *world, 120, Walk(0.0f, 0.5f));
    character->Update(StepTime, Walk(0.0f, 0.5f));
    EXPECT_NEAR(HorizontalSpeed(*character), 0.5f * 30.0f / 4.9f, 0.01f);
}

// Forward and left together would reach about 12.1 on the ground; the
// controller keeps the horizontal speed at 10.
TEST_F(CharacterTest, TwoDirectionsTogetherStayAtTheSpeedLimit)
{
    auto character = OnContainer();
    float fastest = 0.0f;
    for (int i = 0; i < 45; ++i) {
        character->Update(StepTime, Walk(-1.0f, 1.0f));
        fastest = std::max(fastest, HorizontalSpeed(*character));
        StepWorld(*world);
    }
    EXPECT_LE(fastest, 10.0f + 1e-4f);
    EXPECT_GT(fastest, 60.0f / 7.0f); // faster than one direction alone
}

TEST_F(CharacterTest, JumpOnTheGroundAdds12UpwardInOneUpdate)
{
    auto character = OnContainer();
    const float before = BodyVelocity(*character).y;
    character->Update(StepTime, Jump());
    ASSERT_TRUE(character->IsOnGround());
    EXPECT_NEAR(BodyVelocity(*character).y - before, 12.0f, 1e-3f);

    // Once it has left the ground, holding jump does nothing.
    StepWorld(*world);
    RunSteps(*character, *world, 10, Jump());
    ASSERT_FALSE(character->IsOnGround());
    const float rising = BodyVelocity(*character).y;
    character->Update(StepTime, Jump());
    EXPECT_FALSE(character->IsOnGround());
    EXPECT_EQ(BodyVelocity(*character).y, rising);
}

// Updates that come faster than the physics steps once stacked a jump impulse
// each while the body still stood on the ground.
TEST_F(CharacterTest, OneImpulsePerTakeOffHoweverTheUpdatesFall)
{
    auto character = OnContainer();
    const float before = BodyVelocity(*character).y;
    for (int i = 0; i < 3; ++i)
        character->Update(StepTime, Jump());
    EXPECT_NEAR(BodyVelocity(*character).y - before, 12.0f, 1e-3f);

    // Landed and at rest again, a held jump takes off again.
    for (int i = 0; i < 120 && !(character->IsOnGround() && std::abs(BodyVelocity(*character).y) < 0.01f); ++i)
        RunSteps(*character, *world, 1);
    ASSERT_TRUE(character->IsOnGround());
    character->Update(StepTime, Jump());
    EXPECT_NEAR(BodyVelocity(*character).y, 12.0f, 0.1f);
}

TEST_F(CharacterTest, JumpInTheAirDoesNothing)
{
    auto character = InTheAir();
    RunSteps(*character, *world, 5, Jump());
    const float falling = BodyVelocity(*character).y;
    character->Update(StepTime, Jump());
    EXPECT_EQ(BodyVelocity(*character).y, falling);
}

// The ray starts inside the character's own box; only what lies below counts.
TEST_F(CharacterTest, GroundRayFindsTheContainerTopNotItsOwnBox)
{
    auto standing = OnContainer();
    EXPECT_TRUE(standing->IsOnGround());
    EXPECT_NEAR(standing->GetPosition().y, ContainerTop + 0.85f, 0.05f);

    auto falling = InTheAir();
    falling->Update(StepTime, {});
    EXPECT_FALSE(falling->IsOnGround());

    // The ray reaches 0.01 below the feet, not further.
    Character hovering(1.7f, 60.0f, glm::vec3(0.0f, ContainerTop + 0.85f + 0.05f, -4.0f), world.get());
    hovering.Update(StepTime, {});
    EXPECT_FALSE(hovering.IsOnGround());
}

struct HeadingCase {
    const char* Name;
    float Turn; // degrees, in one update
    float Heading;
};

void PrintTo(const HeadingCase& heading, std::ostream* out)
{
    *out << heading.Name;
}

class CharacterHeading : public CharacterTest, public ::testing::WithParamInterface<HeadingCase> {};

// The heading starts at 0.1.
TEST_P(CharacterHeading, WrapsTo0Point001PastPlusMinus360)
{
    auto character = InTheAir();
    character->Update(StepTime, Turn(GetParam().Turn));
    EXPECT_NEAR(character->GetHeading(), GetParam().Heading, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterHeading,
    ::testing::Values(
        HeadingCase{"LeftPast360", 360.1f, 0.001f},
        HeadingCase{"RightPastMinus360", -360.3f, 0.001f},
        HeadingCase{"LeftJustBelow360", 359.8f, 359.9f},
        HeadingCase{"RightJustAboveMinus360", -360.0f, -359.9f},
        HeadingCase{"RightTurnsNegative", -1.0f, -0.9f}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return info.param.Name; });

TEST_F(CharacterTest, ModelMatrixAtHeading0IsTheHalfTurnAboutX)
{
    auto character = InTheAir();
    character->Update(StepTime, Turn(-0.1f));
    ASSERT_NEAR(character->GetHeading(), 0.0f, 1e-5f);

    const glm::mat4 model = character->GetModelMatrix();
    ExpectUpper3x3Near(model, glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, -1, 0, 0), glm::vec4(0, 0, -1, 0),
                                         glm::vec4(0, 0, 0, 1)),
                       1e-5f);
    ExpectNear(glm::vec3(model[3]), glm::vec3(50.0f, 200.0f, 0.0f), 1e-4f);
}

TEST_F(CharacterTest, ModelMatrixTurnsWithTheHeadingAndTheTurnStillToCome)
{
    auto character = InTheAir();
    character->Update(StepTime, Turn(89.9f)); // heading 90: facing -X
    ASSERT_NEAR(character->GetHeading(), 90.0f, 1e-3f);
    ASSERT_NEAR(character->GetDirection().x, -1.0f, 1e-5f);

    // The model's forward axis (its local +Z after the half turn about X) follows the facing.
    const auto forwardAxis = [&](float extraHeading) {
        return glm::vec3(character->GetModelMatrix(0.0f, extraHeading) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    };
    ExpectNear(forwardAxis(0.0f), glm::vec3(character->GetDirection().x, 0.0f, character->GetDirection().y), 1e-5f);
    const glm::vec2 further = Character::FacingOf(180.0f);
    ExpectNear(forwardAxis(90.0f), glm::vec3(further.x, 0.0f, further.y), 1e-5f);
}

// A falling character moved elsewhere arrives still falling, and nothing of
// it stays behind: the rules and the drawing both see the new place at once.
TEST_F(CharacterTest, SetPositionMovesEverythingAndKeepsTheVelocity)
{
    auto character = InTheAir();
    RunSteps(*character, *world, 30);
    const glm::vec3 falling = BodyVelocity(*character);
    ASSERT_LT(falling.y, -9.0f);

    const glm::vec3 place(-40.0f, 300.0f, 7.0f);
    character->SetPosition(place);
    ExpectNear(BodyVelocity(*character), falling, 0.0f);
    ExpectNear(character->GetPosition(), place, 0.0f);
    ExpectNear(character->GetDrawnPosition(), place, 0.0f);

    character->Update(StepTime, {});
    ExpectNear(character->GetPosition(), place, 0.0f);
    StepWorld(*world);
    character->Update(StepTime, {});
    ExpectNear(character->GetPosition(), place, 0.5f);
    RunSteps(*character, *world, 2);
    character->Update(StepTime, {});
    EXPECT_LT(character->GetPosition().y, place.y);
    EXPECT_LT(BodyVelocity(*character).y, falling.y);
}

// Trigger zones see where the character stood at the start of its last
// update, not where the physics has moved it since.
TEST_F(CharacterTest, TriggerBoxTestsThePositionOfTheLastUpdate)
{
    auto character = InTheAir();
    RunSteps(*character, *world, 30);
    character->Update(StepTime, {});
    const glm::vec3 cached = character->GetPosition();
    for (int i = 0; i < 10; ++i)
        StepWorld(*world);

    const glm::vec3 now = ToGlm(character->GetBody()->getWorldTransform().getOrigin());
    ASSERT_LT(now.y, cached.y - 1.0f);
    EXPECT_TRUE(TriggerBox(cached, 0.5f, 0.5f, 0.5f).Contains(*character));
    EXPECT_FALSE(TriggerBox(now, 0.5f, 0.5f, 0.5f).Contains(*character));
}

// Between two steps a moving body is drawn part of the way along its motion;
// right after a step it is drawn where its motion state holds it.
TEST_F(CharacterTest, DrawnPositionMovesOnBetweenSteps)
{
    auto character = InTheAir();
    RunSteps(*character, *world, 30);
    const glm::vec3 atStep = character->GetDrawnPosition(0.0f);
    btTransform motionState;
    character->GetBody()->getMotionState()->getWorldTransform(motionState);
    ExpectNear(atStep, ToGlm(motionState.getOrigin()), 0.0f);

    const float fall = -BodyVelocity(*character).y * StepTime; // one step's drop
    EXPECT_NEAR(character->GetDrawnPosition(StepTime * 0.5f).y, atStep.y - fall * 0.5f, 1e-3f);
    StepWorld(*world);
    EXPECT_NEAR(character->GetDrawnPosition(0.0f).y, atStep.y - fall, 0.02f);
}

// A take-off and a landing each show in exactly one update; the landing carries the speed the
// character came down at, which grows with the height of the fall.
TEST_F(CharacterTest, ReportsEachTakeOffAndLandingOnceWithTheSpeedOfTheFall)
{
    const auto landingAfterDropOf = [&](float height) {
        Character character(1.7f, 60.0f, glm::vec3(0.0f, ContainerTop + 0.85f + height, 4.0f), world.get());
        float landing = 0.0f;
        int landings = 0;
        for (int i = 0; i < 120; ++i) {
            RunSteps(character, *world, 1);
            EXPECT_FALSE(character.HasJumped());
            if (character.GetLandingSpeed() > 0.0f) {
                landing = character.GetLandingSpeed();
                ++landings;
            }
        }
        EXPECT_EQ(landings, 1) << height;
        return landing;
    };
    // v = sqrt(2 g h) with g = 20, less the last step's share.
    EXPECT_NEAR(landingAfterDropOf(1.0f), std::sqrt(2.0f * 20.0f * 1.0f), 0.5f);
    EXPECT_NEAR(landingAfterDropOf(5.0f), std::sqrt(2.0f * 20.0f * 5.0f), 0.5f);

    auto character = OnContainer();
    int takeOffs = 0;
    int landings = 0;
    for (int i = 0; i < 90; ++i) {
        RunSteps(*character, *world, 1, i < 3 ? Jump() : CharacterCommand{});
        takeOffs += character->HasJumped();
        landings += character->GetLandingSpeed() > 0.0f;
    }
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(landings, 1);
}

// Reset leaves the character as a new one at that place: at rest, start heading, no facing.
TEST_F(CharacterTest, ResetPutsItAtRestAsANewOne)
{
    const glm::vec3 start(0.0f, ContainerTop + 3.0f, 4.0f);
    Character fresh(1.7f, 60.0f, start, world.get());
    RunSteps(fresh, *world, 40);
    const glm::vec3 freshRest = fresh.GetPosition();

    auto character = InTheAir();
    RunSteps(*character, *world, 30, Walk(0.5f, 1.0f));
    character->Update(StepTime, Turn(45.0f));
    character->Reset(start);
    EXPECT_EQ(BodyVelocity(*character), glm::vec3(0.0f));
    EXPECT_EQ(character->GetVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(character->GetHeading(), 0.1f, 1e-6f);
    EXPECT_EQ(character->GetDirection(), glm::vec2(0.0f));
    ExpectNear(character->GetDrawnPosition(), start, 0.0f);

    // From there it falls and comes to rest exactly as a character built there.
    fresh.SetPosition(glm::vec3(30.0f, 100.0f, 30.0f)); // out of the way
    RunSteps(*character, *world, 40);
    ExpectNear(character->GetPosition(), freshRest, 1e-4f);
}

struct FootprintCase {
    const char* Name;
    glm::vec3 Position; // of the body's centre
    bool OnGround;
};

void PrintTo(const FootprintCase& footprint, std::ostream* out)
{
    *out << footprint.Name;
}

// The container's top spans x -2.5..2.5 and z -6.1..6.1; a second one beside
// it leaves a gap of 0.38 between x 2.5 and 2.88. The body is 0.84 wide in x
// and 0.64 deep in z.
class CharacterFootprint : public CharacterTest, public ::testing::WithParamInterface<FootprintCase> {
protected:
    Container neighbour{nullptr, world.get(), 0, nullptr, glm::vec3(5.38f, 0.0f, 0.0f), glm::vec3(0.0f, 90.0f, 0.0f),
                        0, 0, 0, 0, 0};
};

// A body that stands on any part of its footprint is on the ground, so it can
// jump; one beside a wall in the air is not, even pressed into it.
TEST_P(CharacterFootprint, IsOnTheGroundWhereAnyPartOfItStands)
{
    Character character(1.7f, 60.0f, GetParam().Position, world.get());
    character.Update(StepTime, {});
    EXPECT_EQ(character.IsOnGround(), GetParam().OnGround);
}

constexpr float StandingY = ContainerTop + 0.85f + 0.005f;

INSTANTIATE_TEST_SUITE_P(Cases, CharacterFootprint,
    ::testing::Values(
        FootprintCase{"CentreOnTheTop", {-2.0f, StandingY, 0.0f}, true},
        FootprintCase{"CentrePastTheSideEdge", {-2.7f, StandingY, 0.0f}, true},
        FootprintCase{"OnlyAStripOfTheWidthOnTheTop", {-2.85f, StandingY, 0.0f}, true},
        FootprintCase{"WidthClearOfTheSideEdge", {-2.95f, StandingY, 0.0f}, false},
        FootprintCase{"CentrePastTheEndEdge", {0.0f, StandingY, 6.35f}, true},
        FootprintCase{"DepthClearOfTheEndEdge", {0.0f, StandingY, 6.45f}, false},
        FootprintCase{"CentreOverTheGapBetweenTwoContainers", {2.69f, StandingY, 0.0f}, true},
        FootprintCase{"TouchingAWallInTheAir", {-2.5f - 0.42f + 0.03f, ContainerTop - 1.0f, 0.0f}, false},
        FootprintCase{"PressedIntoAWallInTheAir", {-2.5f - 0.42f + 0.1f, ContainerTop - 1.0f, 0.0f}, false}),
    [](const ::testing::TestParamInfo<FootprintCase>& info) { return info.param.Name; });

namespace {

// What one run of a character did, step by step.
struct StepLog {
    std::vector<bool> OnGround;
    std::vector<bool> Jumped;
    float TakeOffY = 0.0f; // where the body was as it took off
    float Highest = -1e9f; // the highest it rose after taking off

    int FirstStep(bool onGround, int from = 0) const
    {
        for (int i = from; i < static_cast<int>(OnGround.size()); ++i)
            if (OnGround[i] == onGround)
                return i;
        return -1;
    }
    bool JumpedFrom(int from) const
    {
        return std::find(Jumped.begin() + from, Jumped.end(), true) != Jumped.end();
    }
};

} // namespace

class JumpForgivenessTest : public CharacterTest {
protected:
    // `steps` steps from `start`, walking with `move` and holding jump at step `jumpAt` alone.
    StepLog Run(const glm::vec3& start, glm::vec2 move, int jumpAt, int steps)
    {
        Character character(1.7f, 60.0f, start, world.get());
        StepLog log;
        for (int i = 0; i < steps; ++i) {
            CharacterCommand command = Walk(move.x, move.y);
            command.Jump = i == jumpAt;
            character.Update(StepTime, command);
            if (character.HasJumped())
                log.TakeOffY = character.GetPosition().y;
            StepWorld(*world);
            log.OnGround.push_back(character.IsOnGround());
            log.Jumped.push_back(character.HasJumped());
            if (i >= jumpAt)
                log.Highest = std::max(log.Highest, character.GetPosition().y);
        }
        return log;
    }

    // Standing near the container's +z end, facing -z: held forward, it walks off the far end.
    static constexpr glm::vec3 NearEnd{0.0f, ContainerTop + 0.9f, -4.0f};
    static constexpr glm::vec2 Forward{0.0f, 1.0f};
    // High above the container's top, to drop onto it.
    static constexpr glm::vec3 Above{0.0f, ContainerTop + 6.0f, 0.0f};
};

// A jump pressed up to CoyoteSteps after the last step that stood still takes off; one step
// later it falls.
TEST_F(JumpForgivenessTest, AJumpJustAfterTheEdgeStillTakesOff)
{
    const StepLog walkOff = Run(NearEnd, Forward, -1, 120);
    const int standing = walkOff.FirstStep(true);
    ASSERT_GE(standing, 0);
    const int leftAt = walkOff.FirstStep(false, standing);
    ASSERT_GT(leftAt, standing);
    const int lastStanding = leftAt - 1;

    const StepLog atLimit = Run(NearEnd, Forward, lastStanding + Character::CoyoteSteps, 120);
    EXPECT_TRUE(atLimit.Jumped[lastStanding + Character::CoyoteSteps]);
    const StepLog pastLimit = Run(NearEnd, Forward, lastStanding + Character::CoyoteSteps + 1, 120);
    EXPECT_FALSE(pastLimit.JumpedFrom(lastStanding));
}

// A jump pressed up to JumpBufferSteps before the landing step takes off as the feet come down.
TEST_F(JumpForgivenessTest, AJumpJustBeforeLandingTakesOffOnLanding)
{
    const StepLog drop = Run(Above, glm::vec2(0.0f), -1, 90);
    const int landing = drop.FirstStep(true);
    ASSERT_GT(landing, Character::JumpBufferSteps + 1);

    const StepLog atLimit = Run(Above, glm::vec2(0.0f), landing - Character::JumpBufferSteps, 90);
    EXPECT_EQ(atLimit.FirstStep(true), landing);
    EXPECT_TRUE(atLimit.Jumped[landing]);
    const StepLog pastLimit = Run(Above, glm::vec2(0.0f), landing - Character::JumpBufferSteps - 1, 90);
    EXPECT_FALSE(pastLimit.JumpedFrom(0));
}

// A late jump starts from the fall it has begun and still rises as far as a jump from standing;
// once it has taken off, no press gives a second impulse before it stands again.
TEST_F(JumpForgivenessTest, ALateJumpRisesAsHighAndTakesOffOnce)
{
    const StepLog walkOff = Run(NearEnd, Forward, -1, 120);
    const int lastStanding = walkOff.FirstStep(false, walkOff.FirstStep(true)) - 1;

    const StepLog standingJump = Run(NearEnd, glm::vec2(0.0f), lastStanding, 60);
    Character late(1.7f, 60.0f, NearEnd, world.get());
    float takeOffHeight = 0.0f;
    float highest = -1e9f;
    int takeOffs = 0;
    for (int i = 0; i < 120; ++i) {
        CharacterCommand command = Walk(0.0f, 1.0f);
        // Pressed at the coyote limit, then again on every later step in the air.
        command.Jump = i >= lastStanding + Character::CoyoteSteps;
        late.Update(StepTime, command);
        if (late.HasJumped()) {
            ++takeOffs;
            takeOffHeight = late.GetPosition().y;
        }
        StepWorld(*world);
        if (takeOffs > 0)
            highest = std::max(highest, late.GetPosition().y);
    }
    EXPECT_EQ(takeOffs, 1);
    const float standingRise = standingJump.Highest - standingJump.TakeOffY;
    EXPECT_NEAR(highest - takeOffHeight, standingRise, 0.1f);
    EXPECT_GT(standingRise, 3.4f);
}
