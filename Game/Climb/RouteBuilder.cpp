#include "RouteBuilder.h"

#include "Level.h"
#include "Steering.h"

#include <cmath>
#include <ostream>
#include <queue>

namespace {

constexpr int WaysTried = 20; // per leg, best ranked first
constexpr int WaysRanked = 60;

} // namespace

// ---- RouteBuilder ----

RouteBuilder::RouteBuilder(TrialWorld& trials, const ReachGraph& graph, std::optional<RoutePush> push,
                           std::ostream& progress)
    : Trials(trials), Graph(graph), PushOnTheWay(std::move(push)), Progress(progress)
{
}

std::unique_ptr<LevelRun> RouteBuilder::Replay() const
{
    auto run = std::make_unique<LevelRun>(Trials.GetLevel());
    for (const Vantor::InputState& input : Inputs)
        run->Step(input);
    return run;
}

// A run is only ever kept or taken whole, so no two answer the thread's input at once.
std::unique_ptr<LevelRun> RouteBuilder::TakeRun()
{
    return Run ? std::move(Run) : Replay();
}

const LevelRun& RouteBuilder::CurrentRun()
{
    if (!Run)
        Run = Replay();
    return *Run;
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

// The trials that crossed from `from` to `to`, as the search found them or,
// when a cube on either end has moved, searched afresh.
std::vector<Way> RouteBuilder::WaysOfLeg(int from, int to)
{
    // Cubes the run has moved (pushed, or nudged by a landing) are moved in the
    // trial world too; legs from or to a moved cube are searched afresh.
    const LevelRun& run = CurrentRun();
    bool moved = false;
    for (int cube = 0; cube < Trials.CubeCount(); ++cube) {
        const btTransform now = run.GetCubePose(cube);
        if (now.getOrigin().distance(Trials.GetCubeAtRest(cube).getOrigin()) < 0.01f)
            continue;
        Trials.MoveCube(cube, now);
        const int surface = Trials.CubeSurface(cube);
        moved = moved || surface == from || surface == to;
    }
    std::vector<Way> ways = !moved ? Graph.Ways.at({from, to})
                            : Search ? Search(from, to)
                                     : FindWays(Trials, from, to, 1.0f, Cancel);
    if (moved)
        Progress << "  searched again from where the cubes are: " << ways.size() << " ways\n";
    if (ways.size() > WaysRanked)
        ways.resize(WaysRanked);
    return ways;
}

bool RouteBuilder::CrossTo(int from, int to)
{
    // The ways that still make it when made a little off, as a player makes them, first.
    RoomOrder ranked(Trials, WaysOfLeg(from, to), to, Cancel);
    if (TryWays(to, [&] { return ranked.Next(); }))
        return true;
    if (IsCancelled())
        return false;
    // None of the search's ways: search this leg again, more finely, from the world as it is now.
    const std::vector<Way> ways = FindWays(Trials, from, to, 0.75f, Cancel);
    Progress << "  searched again more finely: " << ways.size() << " ways\n";
    size_t next = 0;
    return TryWays(to, [&] { return next < ways.size() ? &ways[next++] : nullptr; });
}

// Each way as the search found it, then nudged: the continuous run reaches its
// spot only to a tenth of a metre or so.
bool RouteBuilder::TryWays(int to, const std::function<const Way*()>& next)
{
    constexpr glm::vec2 Nudges[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}, {2.0f, 0.0f},
                                    {-2.0f, 0.0f}, {0.0f, 2.0f}, {0.0f, -2.0f}};
    const size_t made = Inputs.size();
    for (int tried = 0; tried < WaysTried && !IsCancelled(); ++tried) {
        const Way* way = next();
        if (!way)
            break;
        for (const glm::vec2& nudge : Nudges) {
            Trial trial = way->How;
            trial.Travel += nudge.x;
            if (nudge.y != 0.0f && (trial.JumpStep < 0 || trial.JumpStep + nudge.y < 0))
                continue;
            if (trial.JumpStep >= 0)
                trial.JumpStep += static_cast<int>(nudge.y);

            std::unique_ptr<LevelRun> run = TakeRun();
            const bool walked = WalkTo(*run, Inputs, trial.Spot, FacingFor(trial.Travel, trial.Diagonal));
            const int landed = walked ? RunTrial(*run, Inputs, trial) : -1;
            if (landed == to) {
                Run = std::move(run);
                return true;
            }
            Inputs.resize(made);
            if (!walked) {
                Progress << "  " << Describe(trial) << ": could not walk to its spot\n";
                break;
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
        if (IsCancelled())
            return false;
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
        if (Reached)
            Reached(here);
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
    if (collectedLast(CurrentRun()))
        return true;
    const size_t made = Inputs.size();
    for (const glm::vec2 offset : {glm::vec2(0.0f), glm::vec2(0.6f, 0.0f), glm::vec2(-0.6f, 0.0f),
                                   glm::vec2(0.0f, 0.6f), glm::vec2(0.0f, -0.6f)}) {
        std::unique_ptr<LevelRun> run = TakeRun();
        if (WalkTo(*run, Inputs, point + offset, std::nullopt) && run->SurfaceUnderRobot() == surface &&
            collectedLast(*run)) {
            Run = std::move(run);
            return true;
        }
        Inputs.resize(made);
    }
    return false;
}

bool RouteBuilder::MakePush()
{
    const Push& made = PushOnTheWay->Made;
    std::unique_ptr<LevelRun> run = TakeRun();
    const size_t before = Inputs.size();
    if (!WalkTo(*run, Inputs, made.Spot, made.Travel)) {
        Inputs.resize(before);
        return false;
    }
    Vantor::CharacterCommand push;
    push.Move = glm::vec2(0.0f, 1.0f);
    for (int step = 0; step < made.Steps; ++step) {
        Inputs.push_back(InputFor(Inputs.back(), push, 0.0f));
        run->Step(Inputs.back());
    }
    Rest(*run, Inputs, 60);
    Run = std::move(run);
    Trials.MoveCube(made.Cube, made.Rest);
    return true;
}

// Drops onto the first container and comes to rest.
void RouteBuilder::Begin()
{
    Inputs.clear();
    Run = std::make_unique<LevelRun>(Trials.GetLevel());
    Rest(*Run, Inputs, 30);
}

std::optional<std::vector<Vantor::InputState>> RouteBuilder::BuildTo(int surface)
{
    Begin();
    int here = Graph.Start;
    const bool built = ClimbTo(here, surface);
    Run.reset();
    if (!built)
        return std::nullopt;
    return Inputs;
}

std::optional<std::vector<Vantor::InputState>> RouteBuilder::Build()
{
    Begin();
    const bool built = ClimbThroughPackages();
    Run.reset();
    if (!built)
        return std::nullopt;
    return Inputs;
}

bool RouteBuilder::ClimbThroughPackages()
{
    int here = Graph.Start;
    const auto& packages = Trials.GetLevel().Packages;
    for (int package = 0; package < static_cast<int>(packages.size()); ++package) {
        if (PushOnTheWay && package == PushOnTheWay->BeforePackage) {
            if (!ClimbTo(here, PushOnTheWay->Made.From))
                return false;
            if (!MakePush()) {
                Progress << "route: the push could not be made\n";
                return false;
            }
            const btVector3 rest = CurrentRun().GetCubePose(PushOnTheWay->Made.Cube).getOrigin();
            Progress << "route: pushed at step " << Inputs.size() << ", cube " << PushOnTheWay->Made.Cube + 1
                     << " at rest at (" << rest.x() << ", " << rest.y() << ", " << rest.z() << ")\n";
        }

        // The surface that holds the package's zone.
        const glm::vec2 zone(packages[package].ZoneCentre.x, packages[package].ZoneCentre.z);
        int holder = -1;
        for (int surface : Graph.Order) {
            const Surface& top = Trials.GetSurfaces()[surface];
            const float feet = packages[package].ZoneCentre.y - RobotHalfExtents.y;
            if (zone.x > top.Min.x && zone.x < top.Max.x && zone.y > top.Min.z && zone.y < top.Max.z &&
                std::abs(top.Top() - feet) < 2.0f)
                holder = surface;
        }
        if (holder < 0) {
            Progress << "route: no reached top holds package " << package + 1 << '\n';
            return false;
        }
        if (!ClimbTo(here, holder))
            return false;
        if (!WalkInto(holder, zone, package)) {
            Progress << "route: could not walk into the zone of package " << package + 1 << '\n';
            return false;
        }
        Progress << "route: package " << package + 1 << " at step " << Inputs.size() << '\n' << std::flush;
    }
    return true;
}
