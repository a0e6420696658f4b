#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <memory>

namespace Vantor {

// A dynamics world with the default collision configuration, a dispatcher, a
// dynamic-AABB-tree broadphase, a sequential-impulse solver and gravity
// (0, -20, 0). It refreshes the bounds of active bodies only: a body moved by
// hand while static or asleep needs updateSingleAabb. Dropping the last handle
// destroys the world, then its dispatcher, broadphase, solver and
// configuration. Every body must have left the world before that.
std::shared_ptr<btDiscreteDynamicsWorld> CreatePhysicsWorld();

// A physics pose as a column-major matrix: the three rotation columns with 0
// in the last row, then the origin with 1.
glm::mat4 PoseToMatrix(const btTransform& pose);

// One fixed simulation step of the world: exactly one Bullet step of `step`
// seconds, after which every moving body's motion state holds Bullet's drawn
// pose, which trails the body by one step.
void StepPhysics(btDiscreteDynamicsWorld& world, float step);

// Where to draw a body `sinceStep` seconds after the last fixed step: its motion state's pose carried forward by that time along the
// body's motion, the way Bullet itself interpolates. With 0 it is the motion
// state's pose; resting, static and kinematic bodies are drawn where their
// motion state holds them.
btTransform DrawnPose(const btRigidBody& body, float sinceStep);

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Builds a box body (box shape with the given half extents, default motion
// state at `start`, inertia from the shape) and adds it to the world. The
// caller owns the body, its shape and its motion state and releases them with
// DestroyRigidBody.
btRigidBody* CreateBoxBody(btDiscreteDynamicsWorld& world, const glm::vec3& halfExtents, float mass,
                           const btTransform& start, float friction = 0.5f);

// Removes the body from the world, then deletes its motion state, its shape
// and the body itself. A null body is ignored.
void DestroyRigidBody(btDiscreteDynamicsWorld& world, btRigidBody* body);

// The closest hit along a ray, never counting one given body. A ray cast from
// inside a body (the character's ground and camera rays start inside its box)
// would otherwise report that body at the start of the ray.
class ClosestRayIgnoring : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRayIgnoring(const btVector3& from, const btVector3& to, const btCollisionObject* ignored)
        : ClosestRayResultCallback(from, to), Ignored(ignored)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return proxy->m_clientObject != Ignored && ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* Ignored;
};

} // namespace Vantor
