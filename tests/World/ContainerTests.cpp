/*
 * Checks how a container's type, position and rotation become an immovable box in a Bullet world,
 * with no shader or model involved. Each test makes its own physics world, builds containers in it
 * through MakeContainer, and compares the body, the model matrix or the measured distances with
 * expected values or with each other. The world is declared before the containers so that it is
 * destroyed after them, since they are given only a raw pointer to it.
 */
#include "Container.h"
#include "StdoutCapture.h"
#include "WorldTestSupport.h"

#include "Core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace Vantor;

namespace {

// Shader and model are null, so the result can be measured but has nothing to draw. Rotation is in
// degrees about x, y and z.
std::unique_ptr<Container> MakeContainer(btDiscreteDynamicsWorld& world, int type, const glm::vec3& position,
                                         const glm::vec3& rotation)
{
    return std::make_unique<Container>(nullptr, &world, type, nullptr, position, rotation, 0, 0, 0, 0, 0);
}

// The world-space extent of a container's box.
glm::vec3 ExtentOf(const Container& container)
{
    btTransform pose;
    container.GetBody()->getMotionState()->getWorldTransform(pose);
    btVector3 min;
    btVector3 max;
    // These bounds lie along the world axes, so they match the container's own sides only after
    // quarter or half turns. Yawed by 30 degrees, a 12.2 by 5.0 footprint would span 12.2 * 0.866
    // + 5.0 * 0.5, about 13.07, along x.
    container.GetBody()->getCollisionShape()->getAabb(pose, min, max);
    return ToGlm(max - min);
}

glm::mat4 RotationAbout(const glm::vec3& axis, float degrees)
{
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
}

} // namespace

struct TurnCase {
    int Type;
    glm::vec3 Rotation;
    glm::vec3 Extent;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case with it; otherwise
// it would fall back to dumping the struct's bytes.
void PrintTo(const TurnCase& turn, std::ostream* out)
{
    *out << "type " << turn.Type << " rotated (" << turn.Rotation.x << ", " << turn.Rotation.y << ", "
         << turn.Rotation.z << ")";
}

class ContainerTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ContainerTurn, BoxExtentFollowsTheRotation)
{
    auto world = CreatePhysicsWorld();
    auto container = MakeContainer(*world, GetParam().Type, glm::vec3(3.0f, 4.0f, 5.0f), GetParam().Rotation);
    ExpectNear(ExtentOf(*container), GetParam().Extent, 1e-3f);
}

// Quarter turns only swap sides: yaw exchanges x and z, roll exchanges x and y, and half turns
// change nothing. Type 2, 16.3 by 5.3 by 5.0, rolled by -90 degrees therefore spans 5.3 by 16.3 by
// 5.0.
INSTANTIATE_TEST_SUITE_P(Cases, ContainerTurn,
    ::testing::Values(
        TurnCase{0, {0.0f, 0.0f, 0.0f}, {12.2f, 3.45f, 5.0f}},
        TurnCase{1, {0.0f, 0.0f, 0.0f}, {12.2f, 5.3f, 5.0f}},
        TurnCase{3, {0.0f, 0.0f, 0.0f}, {12.2f, 7.4f, 5.0f}},
        TurnCase{0, {0.0f, 90.0f, 0.0f}, {5.0f, 3.45f, 12.2f}},   // long side along z
        TurnCase{2, {0.0f, 90.0f, 0.0f}, {5.0f, 5.3f, 16.3f}},
        TurnCase{2, {0.0f, 0.0f, -90.0f}, {5.3f, 16.3f, 5.0f}},   // stood on end
        TurnCase{1, {180.0f, 0.0f, 180.0f}, {12.2f, 5.3f, 5.0f}}));

TEST(Container, EulerAnglesComposeAsYawThenPitchThenRoll)
{
    auto world = CreatePhysicsWorld();
    const glm::vec3 position(1.4744f, 9.715f, 6.6981f);
    auto container = MakeContainer(*world, 1, position, glm::vec3(90.0f, -90.0f, 0.0f));

    // The rightmost matrix acts first on a point, so pitch is applied before yaw. Swapping the
    // factors gives a different orientation.
    const glm::mat4 expected = RotationAbout({0, 1, 0}, -90.0f) * RotationAbout({1, 0, 0}, 90.0f);
    const glm::mat4 model = container->GetModelMatrix();
    ExpectUpper3x3Near(model, expected, 1e-6f);
    ExpectNear(glm::vec3(model[3]), position, 0.0f);

    // With a zero roll the case above cannot tell where roll belongs in the product; three
    // non-zero angles fix the whole order.
    auto rolled = MakeContainer(*world, 2, position, glm::vec3(30.0f, 60.0f, -45.0f));
    ExpectUpper3x3Near(rolled->GetModelMatrix(),
                       RotationAbout({0, 1, 0}, 60.0f) * RotationAbout({1, 0, 0}, 30.0f) *
                           RotationAbout({0, 0, 1}, -45.0f),
                       1e-6f);
}

TEST(Container, MotionStateAndBodyHoldTheSamePose)
{
    auto world = CreatePhysicsWorld();
    auto container = MakeContainer(*world, 3, glm::vec3(-1.2851f, 18.155f, 1.9854f), glm::vec3(-180.0f, 0.0f, 270.0f));
    btTransform drawn;
    container->GetBody()->getMotionState()->getWorldTransform(drawn);
    // Compared exactly, since drawing reads the motion state while collisions use the body's
    // transform; any difference would show the container away from where things hit it.
    EXPECT_EQ(container->GetModelMatrix(), PoseToMatrix(drawn));
    EXPECT_EQ(PoseToMatrix(container->GetBody()->getCenterOfMassTransform()), PoseToMatrix(drawn));
}

TEST(Container, NeverMovesWhenACubeLandsOnIt)
{
    auto world = CreatePhysicsWorld();
    auto container = MakeContainer(*world, 0, glm::vec3(2.0f, 1.0f, -3.0f), glm::vec3(0.0f, 30.0f, 0.0f));
    const glm::mat4 before = container->GetModelMatrix();
    // The size given is half extents: a 2 m cube whose centre starts at y 8 and settles 1 m above
    // the container's top, at 3.725. The yaw of 30 degrees leaves that top level.
    btRigidBody* cube = CreateBoxBody(*world, glm::vec3(1.0f), 1000.0f,
                                      btTransform(btQuaternion::getIdentity(), btVector3(2.0f, 8.0f, -3.0f)));
    for (int i = 0; i < 120; ++i)
        StepWorld(*world);

    // The cube has landed and rests on the top at y 1 + 3.45 / 2.
    EXPECT_NEAR(cube->getWorldTransform().getOrigin().y(), 1.0f + 1.725f + 1.0f, 0.05f);
    EXPECT_EQ(container->GetModelMatrix(), before);
    EXPECT_EQ(container->GetBody()->getLinearVelocity(), btVector3(0.0f, 0.0f, 0.0f));
    // The cube is a raw pointer no container owns, so the test must remove it before the world
    // goes.
    DestroyRigidBody(*world, cube);
}

// Measured to the nearest point of the turned box: a quarter turn about y lays its 16.3 m along z.
TEST(Container, DistanceIsToTheNearestPointOfItsTurnedBox)
{
    auto world = CreatePhysicsWorld();
    auto container = MakeContainer(*world, 2, glm::vec3(3.0f, 4.0f, 5.0f), glm::vec3(0.0f, 90.0f, 0.0f));
    struct Case {
        const char* Where;
        glm::vec3 Point;
        float Distance;
    };
    // Half extents after the turn are 2.5, 2.65 and 8.15 along x, y and z. The points at z 10 and
    // z 0 are 5 m from the centre, so they count as alongside the box only if the turn is
    // respected. The last point is 3 m out in x and 4 m up in y, giving 5.
    const Case cases[] = {
        {"inside", {3.0f, 4.0f, 5.0f}, 0.0f},
        {"on its top", {3.0f, 6.65f, 10.0f}, 0.0f},
        {"2 m beyond its end", {3.0f, 4.0f, 5.0f + 8.15f + 2.0f}, 2.0f},
        {"3 m beside its long side", {3.0f + 2.5f + 3.0f, 4.0f, 0.0f}, 3.0f},
        {"off a corner", {3.0f + 2.5f + 3.0f, 4.0f + 2.65f + 4.0f, 5.0f}, 5.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(container->DistanceTo(c.Point), c.Distance, 1e-4f) << c.Where;
}

TEST(Container, TeardownLeavesTheWorldEmpty)
{
    auto world = CreatePhysicsWorld();
    {
        // The inner scope destroys both containers while the world still lives, so the count
        // afterwards shows what their destructors removed.
        auto first = MakeContainer(*world, 0, glm::vec3(0.0f), glm::vec3(0.0f));
        auto second = MakeContainer(*world, 2, glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f));
        EXPECT_EQ(world->getNumCollisionObjects(), 2);
    }
    EXPECT_EQ(world->getNumCollisionObjects(), 0);
}

class ContainerUnknownType : public ::testing::TestWithParam<int> {};

TEST_P(ContainerUnknownType, IsLoggedAndBuildsNoBody)
{
    Log::Init();
    auto world = CreatePhysicsWorld();
    StdoutCapture capture;
    auto container = MakeContainer(*world, GetParam(), glm::vec3(0.0f), glm::vec3(0.0f));
    // Capture ends before the expectations run, so it holds just what construction printed.
    const std::string output = capture.Finish();

    EXPECT_EQ(CountOccurrences(output, "Container type " + std::to_string(GetParam()) + " is not 0 to 3"), 1);
    EXPECT_EQ(container->GetBody(), nullptr);
    EXPECT_EQ(world->getNumCollisionObjects(), 0);
    EXPECT_EQ(Container::SizeOf(GetParam()), glm::vec3(0.0f));
    container->Draw(); // draws nothing and touches no GL
}

// -1 and 4 are the nearest values on either side of the valid range 0 to 3.
INSTANTIATE_TEST_SUITE_P(Cases, ContainerUnknownType, ::testing::Values(-1, 4, 100));
