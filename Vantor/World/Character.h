#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace Vantor {

// The figure the player steers: a dynamic box body that never rotates, driven
// by setting its velocity from W, A, S, D, Space and horizontal mouse motion.
// The physics step then moves it, so it collides with everything in the world.
class Character {
public:
    // The body is a box 0.84 wide, `height` tall and 0.64 deep, added to `world`.
    Character(float height, float mass, const glm::vec3& startPosition, btDiscreteDynamicsWorld* world);
    ~Character();

    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // The controller step; call once per frame before the physics step.
    void Update(float dt);

    glm::mat4 GetModelMatrix() const;
    // Where the body stood at the start of the last Update.
    glm::vec3 GetPosition() const;
    // The horizontal facing (x, z); (0, 0) until the first Update.
    glm::vec2 GetDirection() const { return Direction; }
    // Moves the body; its velocity is kept. GetPosition reports the new place
    // after the next physics step and Update.
    void SetPosition(const glm::vec3& position);

    btRigidBody* GetBody() const { return Body; }
    bool IsOnGround() const { return OnGround; }
    float GetHeading() const { return Heading; }
    // The controller's velocity after its damping: x and z carry over to the
    // next Update, y mirrors the body.
    glm::vec3 GetVelocity() const { return Velocity; }

private:
    bool TestGround() const;
    void Accelerate(float gain);
    void Turn(float dt);

    btDiscreteDynamicsWorld* World;
    btRigidBody* Body;
    btTransform CachedTransform;
    glm::vec3 Velocity{0.0f};
    float Height;
    bool OnGround = false;
    float LastCursorX = 0.0f;
    bool FirstMouse = true;
    float Heading = 0.1f;
    glm::vec2 Direction{0.0f};
};

} // namespace Vantor
