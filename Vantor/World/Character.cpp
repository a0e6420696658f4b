#include "World/Character.h"

#include "World/Physics.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Vantor {

namespace {

constexpr float MaxSpeed = 10.0f;       // horizontal
constexpr float Damping = 7.0f;         // per second, on the ground
constexpr float AirDampingFactor = 0.7f;
constexpr float GroundGain = 60.0f;     // acceleration per second
constexpr float AirGainFactor = 0.5f;
constexpr float JumpImpulse = 720.0f;   // N·s
constexpr float GroundRayReach = 0.01f; // below the feet
// The ground rays at the corners run this far inside the footprint, clear of a
// wall the body leans on.
constexpr float CornerRayInset = 0.05f;
// A body already rising faster than this has taken off: no second impulse
// until it comes down again. A jump adds 12.
constexpr float TakeOffRise = 1.0f;
constexpr float StartHeading = 0.1f;    // degrees


} // namespace

Character::Character(float height, float mass, const glm::vec3& startPosition, btDiscreteDynamicsWorld* world)
    : World(world), Height(height), Heading(StartHeading)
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

void Character::Update(float dt, const CharacterCommand& command)
{
    Body->getMotionState()->getWorldTransform(CachedTransform);
    const bool wasOnGround = OnGround;
    OnGround = TestGround();
    // The step that lands has already stopped the fall: the speed it came
    // down at is the one the update before it saw.
    LandingSpeed = OnGround && !wasOnGround ? FallingSpeed : 0.0f;
    FallingSpeed = std::max(0.0f, -Body->getLinearVelocity().y());

    Accelerate(dt * (OnGround ? GroundGain : GroundGain * AirGainFactor), command.Move);

    CountJumpSteps(command.Jump);
    Jumped = StepsSinceJumpPressed <= JumpBufferSteps && CanJump();
    if (Jumped)
        TakeOff();

    Turn(command.TurnDegrees);

    Velocity.y = Body->getLinearVelocity().y();
    Body->setLinearVelocity(ToBullet(Velocity));

    // Damping acts on what the controller carries into the next update.
    const float k = OnGround ? Damping : Damping * AirDampingFactor;
    Velocity -= Velocity * k * dt;

    Direction = FacingOf(Heading);
}

// Ground under any part of the footprint counts, so a body that stands on an
// edge with its centre past it, or over the gap between two containers, can
// jump. Rays go down from the centre and from near the four corners; one that
// starts inside a wall the body presses into finds nothing there.
bool Character::TestGround() const
{
    const btVector3 centre = Body->getWorldTransform().getOrigin();
    const btVector3 down(0.0f, Height * 0.5f + GroundRayReach, 0.0f);
    const float x = HalfWidth - CornerRayInset;
    const float z = HalfDepth - CornerRayInset;
    for (const btVector3& offset : {btVector3(0.0f, 0.0f, 0.0f), btVector3(-x, 0.0f, -z), btVector3(-x, 0.0f, z),
                                    btVector3(x, 0.0f, -z), btVector3(x, 0.0f, z)}) {
        const btVector3 from = centre + offset;
        const btVector3 to = from - down;
        ClosestRayIgnoring ray(from, to, Body);
        World->rayTest(from, to, ray);
        if (ray.hasHit())
            return true;
    }
    return false;
}

// Steps are counted rather than seconds, so the windows are the same at any frame rate and in
// a replay.
void Character::CountJumpSteps(bool jumpHeld)
{
    const float rise = Body->getLinearVelocity().y();
    if (OnGround && rise <= TakeOffRise) {
        StepsSinceGround = 0;
        TookOff = false;
    } else if (StepsSinceGround <= CoyoteSteps) {
        ++StepsSinceGround;
    }
    if (jumpHeld)
        StepsSinceJumpPressed = 0;
    else if (StepsSinceJumpPressed <= JumpBufferSteps)
        ++StepsSinceJumpPressed;
}

// One impulse per take-off: however the steps fall, a body that is already on its way up cannot
// be pushed up again, and one that has taken off cannot take off again before it stands again.
// Standing, or within the coyote steps of having stood.
bool Character::CanJump() const
{
    return !TookOff && StepsSinceGround <= CoyoteSteps && Body->getLinearVelocity().y() <= TakeOffRise;
}

// A late jump starts from the fall it has begun: the impulse also takes back the speed gained
// falling, so it rises as high from where it is as a jump from the ground does.
void Character::TakeOff()
{
    const float falling = std::max(0.0f, -Body->getLinearVelocity().y());
    Body->applyCentralImpulse(btVector3(0.0f, JumpImpulse + falling / Body->getInvMass(), 0.0f));
    TookOff = true;
    // The press is spent: it does not also jump on the next landing.
    StepsSinceJumpPressed = JumpBufferSteps + 1;
}

// Movement uses the facing left by the previous update, so the very first
// update, which has no facing yet, does not move.
void Character::Accelerate(float gain, const glm::vec2& move)
{
    const float dx = Direction.x;
    const float dz = Direction.y;
    const float forward = gain * move.y;
    const float right = gain * move.x;
    Velocity.x += forward * dx;
    Velocity.z += forward * dz;
    Velocity.x -= right * dz;
    Velocity.z += right * dx;

    // One key alone never reaches the limit; two together could.
    const float speed = std::sqrt(Velocity.x * Velocity.x + Velocity.z * Velocity.z);
    if (speed > MaxSpeed) {
        Velocity.x *= MaxSpeed / speed;
        Velocity.z *= MaxSpeed / speed;
    }
}

void Character::Turn(float degrees)
{
    Heading += degrees;
    if (Heading > 360.0f || Heading < -360.0f)
        Heading = 0.001f;
}

glm::vec2 Character::FacingOf(float headingDegrees)
{
    const float heading = glm::radians(headingDegrees);
    return {-std::sin(heading), -std::cos(heading)};
}

glm::mat4 Character::GetModelMatrix(float sinceStep, float extraHeading) const
{
    const btTransform pose = DrawnPose(*Body, sinceStep);
    return glm::rotate(PoseToMatrix(pose), glm::radians(Heading + extraHeading), glm::vec3(0.0f, -1.0f, 0.0f));
}

glm::vec3 Character::GetPosition() const
{
    return ToGlm(CachedTransform.getOrigin());
}

glm::vec3 Character::GetDrawnPosition(float sinceStep) const
{
    return ToGlm(DrawnPose(*Body, sinceStep).getOrigin());
}

void Character::SetPosition(const glm::vec3& position)
{
    btTransform moved = Body->getWorldTransform();
    moved.setOrigin(ToBullet(position));
    Body->setWorldTransform(moved);
    Body->setInterpolationWorldTransform(moved);
    Body->getMotionState()->setWorldTransform(moved);
    CachedTransform = moved;
}

void Character::Reset(const glm::vec3& position)
{
    SetPosition(position);
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    Body->setLinearVelocity(zero);
    Body->setAngularVelocity(zero);
    Body->setInterpolationLinearVelocity(zero);
    Body->setInterpolationAngularVelocity(zero);
    Body->clearForces();
    Velocity = glm::vec3(0.0f);
    OnGround = false;
    Jumped = false;
    TookOff = false;
    StepsSinceGround = CoyoteSteps + 1;
    StepsSinceJumpPressed = JumpBufferSteps + 1;
    LandingSpeed = 0.0f;
    FallingSpeed = 0.0f;
    Heading = StartHeading;
    Direction = glm::vec2(0.0f);
}

} // namespace Vantor
