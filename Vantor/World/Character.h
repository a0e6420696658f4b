#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace Vantor {

// What the player asks of the character for one simulation step.
struct CharacterCommand {
    // Walking, relative to the facing: x to the right, y forward, each within
    // [-1, 1]. A key gives a full 1; a stick may give less.
    glm::vec2 Move{0.0f};
    // Jump if standing on something (or just off an edge, or about to land: see
    // Character::CoyoteSteps and JumpBufferSteps).
    bool Jump = false;
    // Degrees to turn by before the step's facing is taken; positive turns left.
    float TurnDegrees = 0.0f;
};

// The figure the player steers: a dynamic box body that never rotates, driven
// by setting its velocity from the step's command. The physics step then moves
// it, so it collides with everything in the world.
class Character {
public:
    // Half the body's width (x) and depth (z); its half height is half its height.
    static constexpr float HalfWidth = 0.42f;
    static constexpr float HalfDepth = 0.32f;
    // Forgiving jumps, counted in simulation steps so they are the same at any frame rate. A
    // player presses at an edge as they see it, a little late: a jump pressed up to CoyoteSteps
    // after the feet left the ground (0.13 s) still takes off. They press as they see a top
    // coming, a little early: a jump pressed up to JumpBufferSteps before the feet come down
    // (0.13 s) takes off as they land. Either way, one impulse per take-off.
    static constexpr int CoyoteSteps = 8;
    static constexpr int JumpBufferSteps = 8;

    // The body is a box 0.84 wide, `height` tall and 0.64 deep, added to `world`.
    Character(float height, float mass, const glm::vec3& startPosition, btDiscreteDynamicsWorld* world);
    ~Character();

    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // The controller step of `dt` seconds; call once per step, before the physics step.
    void Update(float dt, const CharacterCommand& command);

    // The pose to draw `sinceStep` seconds after the last step (see
    // DrawnPose), turned `extraHeading` degrees further than the heading: mouse
    // motion the next step will take, shown at once.
    glm::mat4 GetModelMatrix(float sinceStep = 0.0f, float extraHeading = 0.0f) const;
    // Where the body stood at the start of the last Update (or where the last
    // SetPosition put it).
    glm::vec3 GetPosition() const;
    // Where the body is drawn `sinceStep` seconds after the last step.
    glm::vec3 GetDrawnPosition(float sinceStep = 0.0f) const;
    // The horizontal facing (x, z); (0, 0) until the first Update.
    glm::vec2 GetDirection() const { return Direction; }
    // Moves the body, its drawn pose and the position the rules see, all at
    // once; its velocity is kept.
    void SetPosition(const glm::vec3& position);
    // Puts the character at `position` at rest, steering as a new one does:
    // no speed, the start heading, no facing until the next Update.
    void Reset(const glm::vec3& position);

    // What the last Update did: whether it took off, and the speed (metres per
    // second, downwards) at which the character came down on something after
    // being in the air, 0 when it did not land.
    bool HasJumped() const { return Jumped; }
    float GetLandingSpeed() const { return LandingSpeed; }

    btRigidBody* GetBody() const { return Body; }
    float GetHeight() const { return Height; }
    bool IsOnGround() const { return OnGround; }
    float GetHeading() const { return Heading; }
    // The controller's velocity after its damping: x and z carry over to the
    // next Update, y mirrors the body.
    glm::vec3 GetVelocity() const { return Velocity; }

    // The horizontal facing (x, z) at a heading in degrees; heading 0 faces -Z.
    static glm::vec2 FacingOf(float headingDegrees);

private:
    bool TestGround() const;
    void CountJumpSteps(bool jumpHeld);
    bool CanJump() const;
    void TakeOff();
    void Accelerate(float gain, const glm::vec2& move);
    void Turn(float degrees);

    btDiscreteDynamicsWorld* World;
    btRigidBody* Body;
    btTransform CachedTransform;
    glm::vec3 Velocity{0.0f};
    float Height;
    bool OnGround = false;
    bool Jumped = false;
    bool TookOff = false;       // jumped, and not yet standing again
    int StepsSinceGround = CoyoteSteps + 1;           // since it last stood; counted to just past the limit
    int StepsSinceJumpPressed = JumpBufferSteps + 1; // since jump was last held; likewise
    float LandingSpeed = 0.0f;
    float FallingSpeed = 0.0f; // downwards, at the start of the last Update
    float Heading;
    glm::vec2 Direction{0.0f};
};

} // namespace Vantor
