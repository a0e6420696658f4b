#include "World/Physics.h"

#include "Core/FrameClock.h"

#include <LinearMath/btTransformUtil.h>

namespace Vantor {

namespace {

// The parts of a world, declared so that they are destroyed in the right
// order: the world first, then dispatcher, broadphase, solver, configuration.
struct PhysicsWorldParts {
    std::unique_ptr<btDefaultCollisionConfiguration> Configuration;
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
    std::unique_ptr<btDbvtBroadphase> Broadphase;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<btDiscreteDynamicsWorld> World;
};

} // namespace

std::shared_ptr<btDiscreteDynamicsWorld> CreatePhysicsWorld()
{
    auto parts = std::make_shared<PhysicsWorldParts>();
    parts->Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    parts->Dispatcher = std::make_unique<btCollisionDispatcher>(parts->Configuration.get());
    parts->Broadphase = std::make_unique<btDbvtBroadphase>();
    parts->Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    parts->World = std::make_unique<btDiscreteDynamicsWorld>(parts->Dispatcher.get(), parts->Broadphase.get(),
                                                             parts->Solver.get(), parts->Configuration.get());
    parts->World->setGravity(btVector3(0.0f, -20.0f, 0.0f));
    // Only bodies that move have their bounds refreshed each step. Bullet's default refreshes the
    // static ones too, which bounces each of them out of the broadphase's tree of resting bodies
    // and back every step: with a tower of containers, more than a third of a step.
    parts->World->setForceUpdateAllAabbs(false);

    // The handle points at the world but keeps all parts alive.
    btDiscreteDynamicsWorld* world = parts->World.get();
    return std::shared_ptr<btDiscreteDynamicsWorld>(std::move(parts), world);
}

glm::mat4 PoseToMatrix(const btTransform& pose)
{
    const btMatrix3x3& basis = pose.getBasis();
    glm::mat4 matrix(1.0f);
    for (int column = 0; column < 3; ++column)
        matrix[column] = glm::vec4(ToGlm(basis.getColumn(column)), 0.0f);
    matrix[3] = glm::vec4(ToGlm(pose.getOrigin()), 1.0f);
    return matrix;
}

void StepPhysics(btDiscreteDynamicsWorld& world, float step)
{
    // With the step as both the time and the fixed step, Bullet's own
    // accumulator always comes back to exactly 0: one step, never two or none.
    world.stepSimulation(step, 1, step);
}

btTransform DrawnPose(const btRigidBody& body, float sinceStep)
{
    btTransform pose;
    body.getMotionState()->getWorldTransform(pose);
    if (sinceStep <= 0.0f || body.isStaticOrKinematicObject() || !body.isActive())
        return pose;
    // Bullet's motion states trail the body: they are the body's last pose
    // carried back by one step. Carrying it back by less draws it in between.
    btTransform drawn;
    btTransformUtil::integrateTransform(body.getInterpolationWorldTransform(), body.getInterpolationLinearVelocity(),
                                        body.getInterpolationAngularVelocity(), sinceStep - FrameClock::Step, drawn);
    return drawn;
}

btRigidBody* CreateBoxBody(btDiscreteDynamicsWorld& world, const glm::vec3& halfExtents, float mass,
                           const btTransform& start, float friction)
{
    auto* shape = new btBoxShape(ToBullet(halfExtents));
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    shape->calculateLocalInertia(mass, inertia);
    auto* motionState = new btDefaultMotionState(start);

    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState, shape, inertia);
    info.m_friction = friction;
    auto* body = new btRigidBody(info);
    world.addRigidBody(body);
    return body;
}

void DestroyRigidBody(btDiscreteDynamicsWorld& world, btRigidBody* body)
{
    if (!body)
        return;
    world.removeRigidBody(body);
    delete body->getMotionState();
    delete body->getCollisionShape();
    delete body;
}

} // namespace Vantor
