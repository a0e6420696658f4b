#include "RouteBuilder.h"

#include "Level.h"
#include "Steering.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <queue>

namespace {

constexpr int WaysTried = 20; // per leg, best ranked first
constexpr int WaysRanked = 60;

} // namespace

// ---- RouteBuilder ----

RouteBuilder::RouteBuilder(TrialWorld& trials, const ReachGraph& graph, std::optional<Push> push,
                           std::ostream& progress)
    : Trials(trials), Graph(graph), PushOnTheWay(std::move(push)), Progress(progress)
{
}

bool RouteBuilder::Stopped()
{
    Stop = Stop || (GoOn && !GoOn(Crossed));
    return Stop;
}

std::unique_ptr<LevelRun> RouteBuilder::Replay() const
{
    auto run = std::make_unique<LevelRun>(Trials.GetLevel());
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
    // The ways that still make it when made a little off, as a player makes them, come first.
    std::vector<std::pair<int, size_t>> scores;
    for (size_t i = 0; i < ways.size() && !Stopped(); ++i)
        scores.emplace_back(-static_cast<int>(1000.0f * Room(Trials, ways[i].How, to)), i);
    std::stable_sort(scores.begin(), scores.end());
    std::vector<Way> ranked;
    for (const auto& [score, i] : scores)
        ranked.push_back(ways[i]);
    return ranked;
}

bool RouteBuilder::CrossTo(int from, int to)
{
    if (TryWays(to, RankedWays(from, to)))
        return true;
    if (Stopped())
        return false;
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
            if (Stopped())
                return false;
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
            const int landed = RunTrial(*run, inputs, trial);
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
        if (Stopped())
            return false;
        const std::vector<int> path = PathTo(here, target);
        if (path.size() < 2) {
            Progress << "route: no way left from " << Trials.GetSurfaces()[here].Name << " to "
                     << Trials.GetSurfaces()[target].Name << '\n';
            return false;
        }
        if (!CrossTo(here, path[1])) {
            if (Stop)
                return false;
            Progress << "route: no way from " << Trials.GetSurfaces()[here].Name << " to "
                     << Trials.GetSurfaces()[path[1]].Name << ", looking for another\n";
            Unmade.insert({here, path[1]});
            continue;
        }
        here = path[1];
        ++Crossed;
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

// Drops onto the first container and comes to rest.
void RouteBuilder::Begin()
{
    Inputs.clear();
    LevelRun run(Trials.GetLevel());
    Rest(run, Inputs, 30);
}

std::optional<std::vector<Vantor::InputState>> RouteBuilder::BuildTo(int surface)
{
    Begin();
    int here = Graph.Start;
    if (!ClimbTo(here, surface))
        return std::nullopt;
    return Inputs;
}

std::optional<std::vector<Vantor::InputState>> RouteBuilder::Build()
{
    Begin();
    int here = Graph.Start;

    const auto& packages = Trials.GetLevel().Packages;
    for (int package = 0; package < static_cast<int>(packages.size()); ++package) {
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
