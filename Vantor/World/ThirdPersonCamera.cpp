#include "World/ThirdPersonCamera.h"

#include "Core/Input.h"
#include "World/Character.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Vantor {

namespace {

constexpr float PitchLimit = 89.0f;
constexpr float SetDistanceTimeFactor = 0.016f;

// The facing a heading gives; a character has no direction of its own before
// its first update.
glm::vec2 FacingOf(const Character& character)
{
    const glm::vec2 direction = character.GetDirection();
    if (direction != glm::vec2(0.0f))
        return direction;
    const float heading = glm::radians(character.GetHeading());
    return {-std::sin(heading), -std::cos(heading)};
}

} // namespace

ThirdPersonCamera::ThirdPersonCamera(const Character& character)
    : Followed(character), Target(character.GetPosition()), Direction(FacingOf(character))
{
}

glm::mat4 ThirdPersonCamera::GetViewMatrix() const
{
    return glm::lookAt(Position, Target, Up);
}

void ThirdPersonCamera::Update(float dt)
{
    Direction = FacingOf(Followed);
    Target = Followed.GetPosition();
    UpdatePosition(dt);
}

void ThirdPersonCamera::SetDistance(float distance)
{
    Distance = distance;
    UpdatePosition(SetDistanceTimeFactor);
}

void ThirdPersonCamera::UpdatePosition(float dt)
{
    // The first reading only sets the reference, whichever call comes first.
    const float cursorY = Input::GetMouseY();
    if (FirstMouse) {
        LastY = cursorY;
        FirstMouse = false;
    }
    Pitch += (cursorY - LastY) * Sensitivity * dt; // moving the cursor down raises the eye
    LastY = cursorY;
    Pitch = std::clamp(Pitch, -PitchLimit, PitchLimit);

    const glm::vec2 facing = Direction / std::sqrt(Direction.x * Direction.x + Direction.y * Direction.y);
    const float pitch = glm::radians(Pitch);
    const float horizontal = std::cos(pitch) * Distance;
    Position = glm::vec3(Target.x - facing.x * horizontal, Target.y + std::sin(pitch) * Distance,
                         Target.z - facing.y * horizontal);
}

} // namespace Vantor
