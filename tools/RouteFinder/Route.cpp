#include "Route.h"

#include "Level.h"

#include "World/Physics.h"

#include <GLFW/glfw3.h> // Required for: key codes

#include <algorithm>
#include <cmath>
#include <ostream>
#include <queue>

namespace {

constexpr float StepTime = 1.0f / 60.0f;
constexpr float MaxTurnPerStep = 6.0f;       // degrees: a brisk turn, not a snap
constexpr float PixelsPerDegree = 3.0f;      // the game turns a third of a degree per pixel
constexpr int WaysTried = 20;                // per leg, best ranked first
constexpr int WaysRanked = 60;
constexpr int MaxWalkSteps = 900;
constexpr int MaxLegSteps = 600;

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

// The input of the next step: the keys of `command`, and the cursor moved so
// the game turns the robot by `turn` degrees (the command's own turn is
// ignored).
Vantor::InputState InputFor(const Vantor::InputState& last, const Vantor::CharacterCommand& command, float turn)
{
    Vantor::InputState input;
    SetMoveKeys(input, command.Move);
    input.Keys.set(GLFW_KEY_SPACE, command.Jump);
    input.CursorX = last.CursorX - turn * PixelsPerDegree;
    input.CursorY = last.CursorY;
    return input;
}

glm::vec2 Horizontal(const glm::vec3& v)
{
    return {v.x, v.z};
}

} // namespace

// ---- DrivenInput ----

DrivenInput::DrivenInput() : Previous(SetInstance(this)) {}

DrivenInput::~DrivenInput()
{
    SetInstance(Previous);
}

bool DrivenInput::IsKeyPressedImpl(int keyCode)
{
    return keyCode >= 0 && keyCode < Vantor::InputState::KeyCount && State.Keys[static_cast<size_t>(keyCode)];
}

bool DrivenInput::IsMouseButtonPressedImpl(int button)
{
    return button >= 0 && button < Vantor::InputState::ButtonCount && State.Buttons[static_cast<size_t>(button)];
}

std::pair<float, float> DrivenInput::GetMousePositionImpl()
{
    return {State.CursorX, State.CursorY};
}

Vantor::GamepadState DrivenInput::GetGamepadImpl()
{
    return State.Pad;
}

// ---- LevelRun ----

LevelRun::LevelRun(const std::optional<std::filesystem::path>& recordTo)
    : Recorder(recordTo ? std::make_unique<Vantor::InputRecorder>(*recordTo) : nullptr),
      World(Vantor::CreatePhysicsWorld()),
      Robot(std::make_unique<Vantor::Character>(PlayerHeight, PlayerMass, PlayerStart, World.get())),
      Level(std::make_unique<LevelBodies>(*World))
{
}

LevelRun::~LevelRun()
{
    // Every body leaves the world before it goes.
    Level.reset();
    Robot.reset();
}

// One step as the game's frame and rules run it.
void LevelRun::Step(const Vantor::InputState& input)
{
    Driven.State = input;
    Vantor::Input::BeginStep();
    Robot->Update(StepTime, PlayerControls.TakeStepCommand(StepTime));
    Vantor::StepPhysics(*World, StepTime);
    const std::array<bool, 4> zones = PackageZonesAt(Robot->GetPosition());
    for (int package = 0; package < static_cast<int>(zones.size()); ++package) {
        if (zones[package] && std::find(Collected.begin(), Collected.end(), package) == Collected.end())
            Collected.push_back(package);
    }
    ++Steps;
}

int LevelRun::SurfaceUnderRobot() const
{
    return SurfaceUnder(*World, *Robot, GetSurfaces());
}

// ---- RouteBuilder ----

RouteBuilder::RouteBuilder(TrialWorld& trials, const ReachGraph& graph, std::optional<Push> push,
                           std::ostream& progress)
    : Trials(trials), Graph(graph), PushOnTheWay(std::move(push)), Progress(progress)
{
}

std::unique_ptr<LevelRun> RouteBuilder::Replay() const
{
    auto run = std::make_unique<LevelRun>();
    for (const Vantor::InputState& input : Inputs)
        run->Step(input);
    return run;
}

// The surfaces from `from` to `to`, preferring legs that many trials made.
std::vector<int> RouteBuilder::PathTo(int from, int to) const
{
    const size_t count = Graph.Reached.size();
    std::vector<float> cost(count, 1e30f);
    std::vector<int> previous(count, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[from] = 0.0f;
    open.emplace(0.0f, from);
    while (!open.empty()) {
        const auto [reachedCost, surface] = open.top();
        open.pop();
        if (reachedCost > cost[surface])
            continue;
        for (const auto& [pair, ways] : Graph.Ways) {
            if (pair.first != surface || Unmade.count(pair))
                continue;
            const float next = reachedCost + 1.0f + 4.0f / std::sqrt(static_cast<float>(ways.size()));
            if (next < cost[pair.second]) {
                cost[pair.second] = next;
                previous[pair.second] = surface;
                open.emplace(next, pair.second);
            }
        }
    }
    std::vector<int> path;
    for (int surface = to; surface >= 0; surface = previous[surface])
        path.insert(path.begin(), surface);
    if (path.front() != from)
        return {};
    return path;
}

// The trials that crossed from `from` to `to`, the ones that still make it
// from a slightly different spot or heading first.
std::vector<Way> RouteBuilder::RankedWays(int from, int to)
{
    // Cubes the run has moved (pushed, or nudged by a landing) are moved in the
    // trial world too; legs from or to a moved cube are searched afresh.
    const std::unique_ptr<LevelRun> run = Replay();
    bool moved = false;
    for (int cube = 0; cube < Trials.CubeCount(); ++cube) {
        const btTransform now = run->GetCubePose(cube);
        if (now.getOrigin().distance(Trials.GetCubeAtRest(cube).getOrigin()) < 0.01f)
            continue;
        Trials.MoveCube(cube, now);
        const int surface = Trials.CubeSurface(cube);
        moved = moved || surface == from || surface == to;
    }
    std::vector<Way> ways = moved ? FindWays(Trials, from, to, 1.0f) : Graph.Ways.at({from, to});
    if (moved)
        Progress << "  searched again from where the cubes are: " << ways.size() << " ways\n";
    if (ways.size() > WaysRanked)
        ways.resize(WaysRanked);
    std::vector<std::pair<int, size_t>> scores;
    for (size_t i = 0; i < ways.size(); ++i) {
        int score = 0;
        for (const glm::vec3 nudge : {glm::vec3(0.15f, 0.0f, 0.0f), glm::vec3(-0.15f, 0.0f, 0.0f),
                                      glm::vec3(0.0f, 0.15f, 0.0f), glm::vec3(0.0f, -0.15f, 0.0f),
                                      glm::vec3(0.0f, 0.0f, 1.5f), glm::vec3(0.0f, 0.0f, -1.5f)}) {
            Trial trial = ways[i].How;
            trial.Spot += glm::vec2(nudge.x, nudge.y);
            trial.Travel += nudge.z;
            score += Trials.Run(trial).Surface == to;
        }
        scores.emplace_back(-score, i);
    }
    std::stable_sort(scores.begin(), scores.end());
    std::vector<Way> ranked;
    for (const auto& [score, i] : scores)
        ranked.push_back(ways[i]);
    return ranked;
}

namespace {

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

// Steers `run` to stand still at `point` on the top it stands on, facing
// `facing` (or any way, when not given), appending each step's input to `inputs`.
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
            command.Move[axis] = speed < wantedSpeed - 0.5f ? 1.0f : speed > wantedSpeed + 0.5f ? -1.0f : 0.0f;
        }
        inputs.push_back(InputFor(inputs.empty() ? Vantor::InputState() : inputs.back(), command, turn));
        run.Step(inputs.back());
    }
    return false;
}

// Holds still until the robot has stopped.
void Rest(LevelRun& run, std::vector<Vantor::InputState>& inputs, int atLeast)
{
    for (int step = 0; step < 300; ++step) {
        const bool still = run.GetRobot().GetBody()->getLinearVelocity().length() < 0.05f;
        if (step >= atLeast && still)
            return;
        inputs.push_back(InputFor(inputs.empty() ? Vantor::InputState() : inputs.back(), {}, 0.0f));
        run.Step(inputs.back());
    }
}

} // namespace

bool RouteBuilder::CrossTo(int from, int to)
{
    if (TryWays(to, RankedWays(from, to)))
        return true;
    // None of the search's ways: search this leg again, more finely, from the world as it is now.
    std::vector<Way> ways = FindWays(Trials, from, to, 0.75f);
    Progress << "  searched again more finely: " << ways.size() << " ways\n";
    return TryWays(to, ways);
}

// Each way as the search found it, then nudged: the continuous run reaches its
// spot only to a tenth of a metre or so.
bool RouteBuilder::TryWays(int to, const std::vector<Way>& ways)
{
    constexpr glm::vec2 Nudges[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}, {2.0f, 0.0f},
                                    {-2.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, -2.0f}};
    for (size_t i = 0; i < ways.size() && i < WaysTried; ++i) {
        for (const glm::vec2& nudge : Nudges) {
            Trial trial = ways[i].How;
            trial.Travel += nudge.x;
            if (nudge.y != 0.0f && (trial.JumpStep < 0 || trial.JumpStep + nudge.y < 0))
                continue;
            if (trial.JumpStep >= 0)
                trial.JumpStep += static_cast<int>(nudge.y);

            std::unique_ptr<LevelRun> run = Replay();
            std::vector<Vantor::InputState> inputs = Inputs;
            if (!WalkTo(*run, inputs, trial.Spot, FacingFor(trial.Travel, trial.Diagonal))) {
                Progress << "  " << Describe(trial) << ": could not walk to its spot\n";
                break;
            }
            TrialPilot pilot(trial, run->GetSurfaces());
            for (int step = 0; step < MaxLegSteps && !pilot.IsAtRest() && !pilot.IsBlocked(); ++step) {
                inputs.push_back(InputFor(inputs.back(), pilot.Next(run->GetRobot()), 0.0f));
                run->Step(inputs.back());
            }
            const int landed = pilot.IsAtRest() ? run->SurfaceUnderRobot() : -1;
            if (landed == to) {
                Inputs = std::move(inputs);
                return true;
            }
            Progress << "  " << Describe(trial) << ": came to rest on "
                     << (landed >= 0 ? Trials.GetSurfaces()[landed].Name : std::string("nothing")) << '\n';
        }
    }
    return false;
}

// Crosses from surface to surface along the graph to `target`, going round a
// leg that cannot be made.
bool RouteBuilder::ClimbTo(int& here, int target)
{
    while (here != target) {
        const std::vector<int> path = PathTo(here, target);
        if (path.size() < 2) {
            Progress << "route: no way left from " << Trials.GetSurfaces()[here].Name << " to "
                     << Trials.GetSurfaces()[target].Name << '\n';
            return false;
        }
        if (!CrossTo(here, path[1])) {
            Progress << "route: no way from " << Trials.GetSurfaces()[here].Name << " to "
                     << Trials.GetSurfaces()[path[1]].Name << ", looking for another\n";
            Unmade.insert({here, path[1]});
            continue;
        }
        here = path[1];
        Progress << "route: on " << Trials.GetSurfaces()[here].Name << " at step " << Inputs.size() << '\n'
                 << std::flush;
    }
    return true;
}

bool RouteBuilder::WalkInto(int surface, const glm::vec2& point, int package)
{
    const auto collectedLast = [&](const LevelRun& run) {
        return run.GetCollected().size() == static_cast<size_t>(package + 1) && run.GetCollected().back() == package;
    };
    // Landing may have carried it into the zone already; otherwise its middle, or near it.
    if (collectedLast(*Replay()))
        return true;
    for (const glm::vec2 offset : {glm::vec2(0.0f), glm::vec2(0.6f, 0.0f), glm::vec2(-0.6f, 0.0f),
                                   glm::vec2(0.0f, 0.6f), glm::vec2(0.0f, -0.6f)}) {
        std::unique_ptr<LevelRun> run = Replay();
        std::vector<Vantor::InputState> inputs = Inputs;
        if (WalkTo(*run, inputs, point + offset, std::nullopt) && run->SurfaceUnderRobot() == surface &&
            collectedLast(*run)) {
            Inputs = std::move(inputs);
            return true;
        }
    }
    return false;
}

bool RouteBuilder::MakePush()
{
    std::unique_ptr<LevelRun> run = Replay();
    std::vector<Vantor::InputState> inputs = Inputs;
    if (!WalkTo(*run, inputs, PushOnTheWay->Spot, PushOnTheWay->Travel))
        return false;
    Vantor::CharacterCommand push;
    push.Move = glm::vec2(0.0f, 1.0f);
    for (int step = 0; step < PushOnTheWay->Steps; ++step) {
        inputs.push_back(InputFor(inputs.back(), push, 0.0f));
        run->Step(inputs.back());
    }
    Rest(*run, inputs, 60);
    Inputs = std::move(inputs);
    Trials.MoveCube(PushOnTheWay->Cube, PushOnTheWay->Rest);
    return true;
}

std::optional<std::vector<Vantor::InputState>> RouteBuilder::Build()
{
    // Drop onto the first container and come to rest.
    Inputs.clear();
    {
        LevelRun run;
        Rest(run, Inputs, 30);
    }
    int here = Graph.Start;

    for (int package = 0; package < static_cast<int>(Packages.size()); ++package) {
        if (package == 1 && PushOnTheWay) {
            if (!ClimbTo(here, PushOnTheWay->From))
                return std::nullopt;
            if (!MakePush()) {
                Progress << "route: the push could not be made\n";
                return std::nullopt;
            }
            Progress << "route: pushed at step " << Inputs.size() << '\n';
        }

        // The surface that holds the package's zone.
        const glm::vec2 zone(Packages[package].ZoneCentre.x, Packages[package].ZoneCentre.z);
        int holder = -1;
        for (int surface : Graph.Order) {
            const Surface& top = Trials.GetSurfaces()[surface];
            const float feet = Packages[package].ZoneCentre.y - RobotHalfExtents.y;
            if (zone.x > top.Min.x && zone.x < top.Max.x && zone.y > top.Min.z && zone.y < top.Max.z &&
                std::abs(top.Top() - feet) < 2.0f)
                holder = surface;
        }
        if (holder < 0) {
            Progress << "route: no reached top holds package " << package + 1 << '\n';
            return std::nullopt;
        }
        if (!ClimbTo(here, holder))
            return std::nullopt;
        if (!WalkInto(holder, zone, package)) {
            Progress << "route: could not walk into the zone of package " << package + 1 << '\n';
            return std::nullopt;
        }
        Progress << "route: package " << package + 1 << " at step " << Inputs.size() << '\n' << std::flush;
    }
    return Inputs;
}
