/*
 * Tests the physics helpers directly, without any game object: gravity, the conversion of a Bullet
 * pose to a matrix, and a ray that skips one body. Bodies are made by the tests themselves, which
 * hand them back with DestroyRigidBody before the world goes.
 */
#include "WorldTestSupport.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace Vantor;

TEST(PhysicsWorld, PullsBodiesDownAtTwentyMetresPerSecondSquared)
{
    auto world = CreatePhysicsWorld();
    ExpectNear(ToGlm(world->getGravity()), glm::vec3(0.0f, -20.0f, 0.0f), 0.0f);

    const btTransform start(btQuaternion::getIdentity(), btVector3(0.0f, 100.0f, 0.0f));
    btRigidBody* body = CreateBoxBody(*world, glm::vec3(0.5f), 1.0f, start);
    // Sixty steps of 1/60 s make one second, so the speed is 20 x 1. The body falls only about 10
    // from its height of 100 and meets nothing.
    for (int i = 0; i < 60; ++i)
        StepWorld(*world);
    EXPECT_NEAR(body->getLinearVelocity().y(), -20.0f, 1e-3f);

    DestroyRigidBody(*world, body);
    EXPECT_EQ(world->getNumCollisionObjects(), 0);
}

TEST(PhysicsWorld, PoseBecomesRotationColumnsAndOrigin)
{
    // A quarter turn about z sends x to y, so the first column is (0, 1, 0) and the second (-1, 0,
    // 0). A transposed matrix would swap their signs.
    const btTransform pose(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), SIMD_HALF_PI), btVector3(1.0f, 2.0f, 3.0f));
    const glm::mat4 matrix = PoseToMatrix(pose);

    const glm::mat4 expected = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f)),
                                           glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(matrix[column][row], expected[column][row], 1e-6f);
}

// A ray through two boxes: the plain closest hit is the first, and leaving
// the first out finds the second.
TEST(PhysicsWorld, RayIgnoringABodyFindsTheNextOne)
{
    auto world = CreatePhysicsWorld();
    btRigidBody* near = CreateBoxBody(*world, glm::vec3(1.0f), 0.0f,
                                      btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.0f, 0.0f)));
    // The size argument is a half extent: this box spans y -6 to -4 and the one above it -1 to 1.
    btRigidBody* far = CreateBoxBody(*world, glm::vec3(1.0f), 0.0f,
                                     btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -5.0f, 0.0f)));
    const btVector3 from(0.0f, 5.0f, 0.0f);
    const btVector3 to(0.0f, -10.0f, 0.0f);

    btCollisionWorld::ClosestRayResultCallback plain(from, to);
    world->rayTest(from, to, plain);
    EXPECT_EQ(plain.m_collisionObject, near);

    ClosestRayIgnoring ray(from, to, near);
    world->rayTest(from, to, ray);
    // Fatal, since the hit object and point mean nothing without a hit.
    ASSERT_TRUE(ray.hasHit());
    EXPECT_EQ(ray.m_collisionObject, far);
    EXPECT_NEAR(ray.m_hitPointWorld.y(), -4.0f, 1e-3f);

    // Ends 0.1 above the second box's top at -4, so once the first box is ignored nothing is left
    // to hit.
    const btVector3 shortOfFar(0.0f, -3.9f, 0.0f);
    ClosestRayIgnoring shortRay(from, shortOfFar, near);
    world->rayTest(from, shortOfFar, shortRay);
    EXPECT_FALSE(shortRay.hasHit());

    DestroyRigidBody(*world, near);
    DestroyRigidBody(*world, far);
}
