#include "Container.h"
#include "ScriptedInput.h"
#include "WorldTestSupport.h"
#include "World/TriggerBox.h"

#include <GLFW/glfw3.h>

using namespace Vantor;

namespace {

// A type 0 container at the origin turned so its 12.2 long side runs along z;
// its top is at y 1.725.
constexpr float ContainerTop = 3.45f * 0.5f;

} // namespace

class CharacterTest : public ::testing::Test {
protected:
    // A character standing still on the container's top near its +z end.
    std::unique_ptr<Character> OnContainer()
    {
        auto character = std::make_unique<Character>(1.7f, 60.0f, glm::vec3(0.0f, ContainerTop + 0.9f, 5.0f),
                                                      world.get());
        RunFrames(*character, *world, 30);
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

    ScriptedInput input;
    std::shared_ptr<btDiscreteDynamicsWorld> world = CreatePhysicsWorld();
    Container container{nullptr, world.get(), 0, nullptr, glm::vec3(0.0f), glm::vec3(0.0f, 90.0f, 0.0f), 0, 0, 0, 0, 0};
};

TEST_F(CharacterTest, FirstUpdateIgnoresMovementKeys)
{
    auto character = InTheAir();
    input.Press(GLFW_KEY_W);
    input.Press(GLFW_KEY_D);
    character->Update(FrameTime);
    EXPECT_EQ(character->GetVelocity().x, 0.0f);
    EXPECT_EQ(character->GetVelocity().z, 0.0f);
    EXPECT_EQ(HorizontalSpeed(*character), 0.0f);

    StepWorld(*world);
    character->Update(FrameTime);
    EXPECT_GT(HorizontalSpeed(*character), 0.0f);
}

TEST_F(CharacterTest, HoldingWOnAContainerApproaches60Over7)
{
    auto character = OnContainer();
    ASSERT_TRUE(character->IsOnGround());
    input.Press(GLFW_KEY_W);
    for (int i = 0; i < 60; ++i) {
        RunFrames(*character, *world, 1);
        ASSERT_TRUE(character->IsOnGround()) << "frame " << i;
    }
    character->Update(FrameTime);
    EXPECT_NEAR(HorizontalSpeed(*character), 60.0f / 7.0f, 0.01f);
    EXPECT_LT(BodyVelocity(*character).z, -8.0f); // heading 0.1 faces -Z
}

TEST_F(CharacterTest, HoldingWInTheAirApproaches30Over4Point9)
{
    auto character = InTheAir();
    input.Press(GLFW_KEY_W);
    RunFrames(*character, *world, 120);
    character->Update(FrameTime);
    EXPECT_FALSE(character->IsOnGround());
    EXPECT_NEAR(HorizontalSpeed(*character), 30.0f / 4.9f, 0.01f);
}

// Two keys together would reach about 12.1 on the ground; the controller
// keeps the horizontal speed at 10.
TEST_F(CharacterTest, TwoKeysTogetherStayAtTheSpeedLimit)
{
    auto character = OnContainer();
    input.Press(GLFW_KEY_W);
    input.Press(GLFW_KEY_A);
    float fastest = 0.0f;
    for (int i = 0; i < 45; ++i) {
        character->Update(FrameTime);
        fastest = std::max(fastest, HorizontalSpeed(*character));
        StepWorld(*world);
    }
    EXPECT_LE(fastest, 10.0f + 1e-4f);
    EXPECT_GT(fastest, 60.0f / 7.0f); // faster than one key alone
}

TEST_F(CharacterTest, SpaceOnTheGroundAdds12UpwardInOneUpdate)
{
    auto character = OnContainer();
    const float before = BodyVelocity(*character).y;
    input.Press(GLFW_KEY_SPACE);
    character->Update(FrameTime);
    ASSERT_TRUE(character->IsOnGround());
    EXPECT_NEAR(BodyVelocity(*character).y - before, 12.0f, 1e-3f);

    // Once it has left the ground, holding Space does nothing.
    StepWorld(*world);
    RunFrames(*character, *world, 10);
    ASSERT_FALSE(character->IsOnGround());
    const float rising = BodyVelocity(*character).y;
    character->Update(FrameTime);
    EXPECT_FALSE(character->IsOnGround());
    EXPECT_EQ(BodyVelocity(*character).y, rising);
}

TEST_F(CharacterTest, SpaceInTheAirDoesNothing)
{
    auto character = InTheAir();
    input.Press(GLFW_KEY_SPACE);
    RunFrames(*character, *world, 5);
    const float falling = BodyVelocity(*character).y;
    character->Update(FrameTime);
    EXPECT_EQ(BodyVelocity(*character).y, falling);
}

// The ray starts inside the character's own box; only what lies below counts.
TEST_F(CharacterTest, GroundRayFindsTheContainerTopNotItsOwnBox)
{
    auto standing = OnContainer();
    EXPECT_TRUE(standing->IsOnGround());
    EXPECT_NEAR(standing->GetPosition().y, ContainerTop + 0.85f, 0.05f);

    auto falling = InTheAir();
    falling->Update(FrameTime);
    EXPECT_FALSE(falling->IsOnGround());

    // The ray reaches 0.01 below the feet, not further.
    Character hovering(1.7f, 60.0f, glm::vec3(0.0f, ContainerTop + 0.85f + 0.05f, -4.0f), world.get());
    hovering.Update(FrameTime);
    EXPECT_FALSE(hovering.IsOnGround());
}

struct HeadingCase {
    const char* Name;
    float CursorMove; // pixels, in one 1/60 s update
    float Heading;
};

void PrintTo(const HeadingCase& heading, std::ostream* out)
{
    *out << heading.Name;
}

class CharacterHeading : public CharacterTest, public ::testing::WithParamInterface<HeadingCase> {};

// At 1/60 s a pixel turns the character by a third of a degree; it starts at 0.1.
TEST_P(CharacterHeading, WrapsTo0Point001PastPlusMinus360)
{
    auto character = InTheAir();
    character->Update(FrameTime);
    input.MoveCursor(GetParam().CursorMove, 0.0f);
    character->Update(FrameTime);
    EXPECT_NEAR(character->GetHeading(), GetParam().Heading, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterHeading,
    ::testing::Values(
        HeadingCase{"LeftPast360", -1080.3f, 0.001f},      // 360.2
        HeadingCase{"RightPastMinus360", 1080.9f, 0.001f}, // -360.2
        HeadingCase{"LeftJustBelow360", -1079.4f, 359.9f},
        HeadingCase{"RightJustAboveMinus360", 1080.0f, -359.9f},
        HeadingCase{"RightTurnsNegative", 3.0f, -0.9f}),
    [](const ::testing::TestParamInfo<HeadingCase>& info) { return info.param.Name; });

TEST_F(CharacterTest, ModelMatrixAtHeading0IsTheHalfTurnAboutX)
{
    auto character = InTheAir();
    character->Update(FrameTime);
    input.MoveCursor(0.3f, 0.0f);
    character->Update(FrameTime);
    ASSERT_NEAR(character->GetHeading(), 0.0f, 1e-5f);

    const glm::mat4 model = character->GetModelMatrix();
    ExpectUpper3x3Near(model, glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, -1, 0, 0), glm::vec4(0, 0, -1, 0),
                                         glm::vec4(0, 0, 0, 1)),
                       1e-5f);
    ExpectNear(glm::vec3(model[3]), glm::vec3(50.0f, 200.0f, 0.0f), 1e-4f);
}

TEST_F(CharacterTest, ModelMatrixTurnsWithTheHeading)
{
    auto character = InTheAir();
    character->Update(FrameTime);
    input.MoveCursor(-269.7f, 0.0f); // heading 90: facing -X
    character->Update(FrameTime);
    ASSERT_NEAR(character->GetHeading(), 90.0f, 1e-3f);
    ASSERT_NEAR(character->GetDirection().x, -1.0f, 1e-5f);

    // The model's forward axis (its local +Z after the half turn about X) follows the facing.
    const glm::vec3 forward = glm::vec3(character->GetModelMatrix() * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    ExpectNear(forward, glm::vec3(character->GetDirection().x, 0.0f, character->GetDirection().y), 1e-5f);
}

// A falling character moved elsewhere arrives still falling.
TEST_F(CharacterTest, SetPositionKeepsTheVelocity)
{
    auto character = InTheAir();
    RunFrames(*character, *world, 30);
    const glm::vec3 falling = BodyVelocity(*character);
    ASSERT_LT(falling.y, -9.0f);

    character->SetPosition(glm::vec3(-40.0f, 300.0f, 7.0f));
    ExpectNear(BodyVelocity(*character), falling, 0.0f);

    // The drawn pose trails the body by one step, so the new place shows after
    // the next step and update.
    StepWorld(*world);
    character->Update(FrameTime);
    ExpectNear(character->GetPosition(), glm::vec3(-40.0f, 300.0f, 7.0f), 0.2f);
    RunFrames(*character, *world, 1);
    character->Update(FrameTime);
    EXPECT_LT(character->GetPosition().y, 300.0f);
    EXPECT_LT(BodyVelocity(*character).y, falling.y);
}

// Trigger zones see where the character stood at the start of its last
// update, not where the physics has moved it since.
TEST_F(CharacterTest, TriggerBoxTestsThePositionOfTheLastUpdate)
{
    auto character = InTheAir();
    RunFrames(*character, *world, 30);
    character->Update(FrameTime);
    const glm::vec3 cached = character->GetPosition();
    for (int i = 0; i < 10; ++i)
        StepWorld(*world);

    const glm::vec3 now = ToGlm(character->GetBody()->getWorldTransform().getOrigin());
    ASSERT_LT(now.y, cached.y - 1.0f);
    EXPECT_TRUE(TriggerBox(cached, 0.5f, 0.5f, 0.5f).Contains(*character));
    EXPECT_FALSE(TriggerBox(now, 0.5f, 0.5f, 0.5f).Contains(*character));
}
