#include "Steering.h"

#include "World/Physics.h"

#include <GLFW/glfw3.h> // Required for: key codes

#include <algorithm>
#include <cmath>

namespace {

constexpr float MaxTurnPerStep = 6.0f;  // degrees: a brisk turn, not a snap
constexpr float PixelsPerDegree = 3.0f; // the game turns a third of a degree per pixel
constexpr int MaxWalkSteps = 900;
constexpr int MaxTrialSteps = 600;

float Wrap180(float degrees)
{
    return degrees - 360.0f * std::round(degrees / 360.0f);
}

// The keys for a movement relative to the facing.
void SetMoveKeys(Vantor::InputState& input, const glm::vec2& move)
{
    input.Keys.set(GLFW_KEY_W, move.y > 0.0f);
    input.Keys.set(GLFW_KEY_S, move.y < 0.0f);
    input.Keys.set(GLFW_KEY_D, move.x > 0.0f);
    input.Keys.set(GLFW_KEY_A, move.x < 0.0f);
}

glm::vec2 Horizontal(const glm::vec3& v)
{
    return {v.x, v.z};
}

const Vantor::InputState& Last(const std::vector<Vantor::InputState>& inputs)
{
    static const Vantor::InputState None;
    return inputs.empty() ? None : inputs.back();
}

// The way across the top the robot stands on to `point`: through standing
// spots half a metre apart, around whatever stands on the top, ending at the
// point itself. Empty when there is none.
std::vector<glm::vec2> WayAcrossTop(const LevelRun& run, const glm::vec2& point)
{
    const std::vector<Surface> surfaces = run.GetSurfaces();
    const int top = run.SurfaceUnderRobot();
    if (top < 0)
        return {};
    const std::vector<glm::vec2> spots = StandingSpots(surfaces, top, 0.5f);
    const auto nearest = [&](const glm::vec2& to) {
        size_t best = 0;
        for (size_t i = 1; i < spots.size(); ++i)
            best = glm::length(spots[i] - to) < glm::length(spots[best] - to) ? i : best;
        return best;
    };
    const size_t from = nearest(Horizontal(run.GetRobot().GetPosition()));
    const size_t goal = nearest(point);

    // Breadth first over neighbouring spots, back from the goal.
    std::vector<int> next(spots.size(), -1);
    std::vector<size_t> open = {goal};
    next[goal] = static_cast<int>(goal);
    for (size_t at = 0; at < open.size() && next[from] < 0; ++at) {
        for (size_t i = 0; i < spots.size(); ++i) {
            if (next[i] < 0 && glm::length(spots[i] - spots[open[at]]) < 0.75f) {
                next[i] = static_cast<int>(open[at]);
                open.push_back(i);
            }
        }
    }
    if (next[from] < 0)
        return {};
    std::vector<glm::vec2> way;
    for (size_t i = from; i != goal; i = static_cast<size_t>(next[i]))
        way.push_back(spots[i]);
    way.push_back(point);
    return way;
}

} // namespace

Vantor::InputState InputFor(const Vantor::InputState& last, const Vantor::CharacterCommand& command, float turn)
{
    Vantor::InputState input;
    SetMoveKeys(input, command.Move);
    input.Keys.set(GLFW_KEY_SPACE, command.Jump);
    input.CursorX = last.CursorX + CursorForTurn(turn);
    input.CursorY = last.CursorY;
    return input;
}

float CursorForTurn(float degrees)
{
    return -degrees * PixelsPerDegree;
}

bool WalkTo(LevelRun& run, std::vector<Vantor::InputState>& inputs, const glm::vec2& point,
            std::optional<float> facing)
{
    const std::vector<glm::vec2> way = WayAcrossTop(run, point);
    if (way.empty())
        return false;
    size_t waypoint = 0;
    for (int step = 0; step < MaxWalkSteps; ++step) {
        const Vantor::Character& robot = run.GetRobot();
        const glm::vec2 position = Horizontal(robot.GetPosition());
        const glm::vec2 velocity = Horizontal(Vantor::ToGlm(robot.GetBody()->getLinearVelocity()));
        // Passing spots on the way are reached roughly; the last one exactly.
        while (waypoint + 1 < way.size() && glm::length(way[waypoint] - position) < 0.6f)
            ++waypoint;
        const bool last = waypoint + 1 == way.size();
        const glm::vec2 error = way[waypoint] - position;
        const float distance = glm::length(error);

        // Turn towards where it goes while far from the end, then to the facing asked for.
        float wanted = robot.GetHeading();
        if (!last || distance > 1.0f)
            wanted = glm::degrees(std::atan2(-error.x, -error.y));
        else if (facing)
            wanted = *facing;
        const float turn = std::clamp(Wrap180(wanted - robot.GetHeading()), -MaxTurnPerStep, MaxTurnPerStep);

        const bool turned = !facing || std::abs(Wrap180(*facing - robot.GetHeading())) < 0.01f;
        if (last && distance < 0.15f && glm::length(velocity) < 0.3f && turned)
            return true;

        // Walk along and across the facing towards it, slowing down near the end.
        const glm::vec2 forward = robot.GetDirection();
        const glm::vec2 right(-forward.y, forward.x);
        const glm::vec2 aim = last ? error : glm::normalize(error) * 2.0f;
        Vantor::CharacterCommand command;
        for (int axis = 0; axis < 2; ++axis) {
            const glm::vec2 along = axis == 0 ? right : forward;
            const float wantedSpeed = std::clamp(4.0f * glm::dot(aim, along), -5.0f, 5.0f);
            const float speed = glm::dot(velocity, along);
            command.Move[axis] = speed < wantedSpeed - 0.6f ? 1.0f : speed > wantedSpeed + 0.6f ? -1.0f : 0.0f;
        }
        // Standing just short of the spot, too close for the speed to ask for a key: a tap
        // of the key along the larger miss, which carries the robot about 0.15 m.
        if (last && command.Move == glm::vec2(0.0f) && glm::length(velocity) < 0.3f && distance >= 0.15f) {
            const glm::vec2 miss(glm::dot(error, right), glm::dot(error, forward));
            const int axis = std::abs(miss.x) > std::abs(miss.y) ? 0 : 1;
            command.Move[axis] = miss[axis] > 0.0f ? 1.0f : -1.0f;
        }
        inputs.push_back(InputFor(Last(inputs), command, turn));
        run.Step(inputs.back());
    }
    return false;
}

void Rest(LevelRun& run, std::vector<Vantor::InputState>& inputs, int atLeast)
{
    for (int step = 0; step < 300; ++step) {
        const bool still = run.GetRobot().GetBody()->getLinearVelocity().length() < 0.05f;
        if (step >= atLeast && still)
            return;
        inputs.push_back(InputFor(Last(inputs), {}, 0.0f));
        run.Step(inputs.back());
    }
}

int RunTrial(LevelRun& run, std::vector<Vantor::InputState>& inputs, const Trial& trial)
{
    TrialPilot pilot(trial, run.GetSurfaces());
    for (int step = 0; step < MaxTrialSteps && !pilot.IsAtRest() && !pilot.IsBlocked(); ++step) {
        inputs.push_back(InputFor(Last(inputs), pilot.Next(run.GetRobot()), 0.0f));
        run.Step(inputs.back());
    }
    return pilot.IsAtRest() ? run.SurfaceUnderRobot() : -1;
}
