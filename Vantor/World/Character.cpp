#include "World/Character.h"

#include "Core/Input.h"
#include "World/Physics.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Vantor {

namespace {

constexpr float HalfWidth = 0.42f;
constexpr float HalfDepth = 0.32f;
constexpr float MaxSpeed = 10.0f;       // horizontal
constexpr float Damping = 7.0f;         // per second, on the ground
constexpr float AirDampingFactor = 0.7f;
constexpr float GroundGain = 60.0f;     // acceleration per second
constexpr float AirGainFactor = 0.5f;
constexpr float JumpImpulse = 720.0f;   // N·s
constexpr float TurnSensitivity = 20.0f; // degrees per pixel per second
constexpr float GroundRayReach = 0.01f;  // below the feet

} // namespace

Character::Character(float height, float mass, const glm::vec3& startPosition, btDiscreteDynamicsWorld* world)
    : World(world), Height(height)
{
    // The body stands turned a half turn about X; the model is built for that pose.
    const btTransform start(btQuaternion(1.0f, 0.0f, 0.0f, 0.0f), ToBullet(startPosition));
    Body = CreateBoxBody(*World, glm::vec3(HalfWidth, height * 0.5f, HalfDepth), mass, start, 0.0f);
    Body->setAngularFactor(btVector3(0.0f, 0.0f, 0.0f));
    Body->setActivationState(DISABLE_DEACTIVATION);
    CachedTransform = start;
}

Character::~Character()
{
    DestroyRigidBody(*World, Body);
}

void Character::Update(float dt)
{
    Body->getMotionState()->getWorldTransform(CachedTransform);
    OnGround = TestGround();

    Accelerate(dt * (OnGround ? GroundGain : GroundGain * AirGainFactor));

    if (OnGround && Input::IsKeyPressed(GLFW_KEY_SPACE))
        Body->applyCentralImpulse(btVector3(0.0f, JumpImpulse, 0.0f));

    Turn(dt);

    Velocity.y = Body->getLinearVelocity().y();
    Body->setLinearVelocity(ToBullet(Velocity));

    // Damping acts on what the controller carries into the next update.
    const float k = OnGround ? Damping : Damping * AirDampingFactor;
    Velocity -= Velocity * k * dt;

    const float heading = glm::radians(Heading);
    Direction = glm::vec2(-std::sin(heading), -std::cos(heading));
}

bool Character::TestGround() const
{
    const btVector3 from = Body->getWorldTransform().getOrigin();
    const btVector3 to = from - btVector3(0.0f, Height * 0.5f + GroundRayReach, 0.0f);
    ClosestRayIgnoring ray(from, to, Body);
    World->rayTest(from, to, ray);
    return ray.hasHit();
}

// Movement uses the facing left by the previous update, so the very first
// update, which has no facing yet, does not move.
void Character::Accelerate(float gain)
{
    const float dx = Direction.x;
    const float dz = Direction.y;
    if (Input::IsKeyPressed(GLFW_KEY_W)) {
        Velocity.x += gain * dx;
        Velocity.z += gain * dz;
    }
    if (Input::IsKeyPressed(GLFW_KEY_S)) {
        Velocity.x -= gain * dx;
        Velocity.z -= gain * dz;
    }
    if (Input::IsKeyPressed(GLFW_KEY_A)) {
        Velocity.x += gain * dz;
        Velocity.z -= gain * dx;
    }
    if (Input::IsKeyPressed(GLFW_KEY_D)) {
        Velocity.x -= gain * dz;
        Velocity.z += gain * dx;
    }

    // One key alone never reaches the limit; two together could.
    const float speed = std::sqrt(Velocity.x * Velocity.x + Velocity.z * Velocity.z);
    if (speed > MaxSpeed) {
        Velocity.x *= MaxSpeed / speed;
        Velocity.z *= MaxSpeed / speed;
    }
}

void Character::Turn(float dt)
{
    const float cursorX = Input::GetMouseX();
    if (FirstMouse) {
        LastCursorX = cursorX;
        FirstMouse = false;
    }
    // Moving the cursor right turns the character to its right.
    Heading += (LastCursorX - cursorX) * dt * TurnSensitivity;
    if (Heading > 360.0f || Heading < -360.0f)
        Heading = 0.001f;
    LastCursorX = cursorX;
}

glm::mat4 Character::GetModelMatrix() const
{
    btTransform pose;
    Body->getMotionState()->getWorldTransform(pose);
    return glm::rotate(PoseToMatrix(pose), glm::radians(Heading), glm::vec3(0.0f, -1.0f, 0.0f));
}

glm::vec3 Character::GetPosition() const
{
    return ToGlm(CachedTransform.getOrigin());
}

void Character::SetPosition(const glm::vec3& position)
{
    Body->getWorldTransform().setOrigin(ToBullet(position));
}

} // namespace Vantor
