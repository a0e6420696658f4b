/*
 * Searches outwards from the start surface for all that simulated runs and jumps can reach.
 * Explore takes reached surfaces from a queue, TasksFrom lists run-ups from their standing spots,
 * and RunTask plays each one in a TrialWorld, first without a jump and then with several. A
 * surface that a trial ends on for the first time joins the queue, so the graph grows breadth
 * first. FindWays and WaysOfRunUp use the same trials for one pair of surfaces, and RoomOrder
 * hands such ways out by how well they bear small changes. Surfaces are named throughout by their
 * index in the world's list.
 */
#include "Reach.h"

#include "Level.h"
#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <iomanip>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

namespace {

// The margin over the jump keeps borderline targets in the search. It limits only what is aimed
// at: a trial that happens to end on some other surface still counts.
constexpr float MaxRise = 3.8;        // a jump rises 3.5 m
constexpr float MaxGap = 10.0f;       // horizontal gap between two tops worth trying
// Bounds what the graph stores, not what is tried: later ways of a full pair still count as trials
// and for packages.
constexpr int WaysKept = 400;         // per pair of surfaces
constexpr size_t SpotsPerPoint = 12;  // run-ups tried towards each point aimed at

// The horizontal gap between two tops (0 where they overlap).
float Gap(const Surface& a, const Surface& b)
{
    // On each axis at most one difference is positive, and 0 wins when the ranges overlap. With x
    // ranges 0..2 and 5..6, dx is 3; with a dz of 4 the gap is 5.
    const float dx = std::max({0.0f, a.Min.x - b.Max.x, b.Min.x - a.Max.x});
    const float dz = std::max({0.0f, a.Min.z - b.Max.z, b.Min.z - a.Max.z});
    return std::sqrt(dx * dx + dz * dz);
}

// The horizontal distance from a point to the edge of a top, 0 inside it. The point's y holds the
// world's z, as in all the 2D spots here.
float DistanceToTop(const Surface& surface, const glm::vec2& point)
{
    const float dx = std::max({0.0f, surface.Min.x - point.x, point.x - surface.Max.x});
    const float dz = std::max({0.0f, surface.Min.z - point.y, point.y - surface.Max.z});
    return std::sqrt(dx * dx + dz * dz);
}

// The heading whose facing points from `from` to `to` (heading 0 faces -Z).
float HeadingTowards(const glm::vec2& from, const glm::vec2& to)
{
    const glm::vec2 d = to - from;
    // Both signs are flipped so that 0 looks along -Z and angles grow to the left: d = (0, -1)
    // gives 0 degrees and d = (-1, 0) gives 90.
    return glm::degrees(std::atan2(-d.x, -d.y));
}

// Where to aim at on a target: its standing spot nearest to the surface the
// run starts from, and the one nearest to its own middle.
std::vector<glm::vec2> TargetPoints(const std::vector<Surface>& surfaces, int from, int target, float spacing)
{
    std::vector<glm::vec2> spots = StandingSpots(surfaces, target, spacing);
    // A target without a standing spot yields no points and so no run-ups towards it.
    if (spots.empty())
        return {};
    const Surface& top = surfaces[target];
    const glm::vec2 middle(0.5f * (top.Min.x + top.Max.x), 0.5f * (top.Min.z + top.Max.z));
    const auto nearest = [&](auto distance) {
        return *std::min_element(spots.begin(), spots.end(),
                                 [&](const glm::vec2& a, const glm::vec2& b) { return distance(a) < distance(b); });
    };
    const glm::vec2 nearFrom = nearest([&](const glm::vec2& p) { return DistanceToTop(surfaces[from], p); });
    const glm::vec2 nearMiddle = nearest([&](const glm::vec2& p) { return glm::length(p - middle); });
    std::vector<glm::vec2> points = {nearFrom};
    // Both points are copies out of the same list, so an exact comparison is enough to avoid
    // trying the same point twice.
    if (nearMiddle != nearFrom)
        points.push_back(nearMiddle);
    return points;
}

// One run-up from a spot towards a point on a target, straight or diagonal:
// first run off without jumping, then jump at a few steps before that point,
// holding the run in the air or braking above the target.
struct Task {
    int From;
    // Only what the run is aimed at and where it may brake; the trial can end on any surface, so
    // callers look at the outcome.
    int Target;
    glm::vec2 Spot;
    float Travel;
    bool Diagonal;
};

// `closest`, when given, gathers how near the trials came to every surface.
std::vector<Way> RunTask(TrialWorld& world, const Task& task, Approaches* closest)
{
    std::vector<Way> ways;
    Trial trial{task.From, task.Spot, task.Travel, task.Diagonal};
    // The run without a jump comes first because its outcome tells when the robot leaves the
    // ground, which the jump steps are counted back from. It is also kept as a way of its own, a
    // plain drop.
    const Outcome walk = world.Run(trial, closest);
    ways.push_back({trial, walk});

    std::vector<int> jumpSteps;
    // Leaving the ground at step 10 gives jumps at 9, 8, 6 and 2; at step 3 only 2 and 1, as the
    // others would fall before the start.
    if (walk.LeftGround > 0) {
        for (int before : {1, 2, 4, 8})
            if (walk.LeftGround - before >= 0)
                jumpSteps.push_back(walk.LeftGround - before);
    } else {
        jumpSteps = {0, 4, 12, 24}; // blocked, or already at an edge: a standing or short jump
    }
    for (int jumpStep : jumpSteps) {
        // Each jump step is tried twice, so a task makes at most 9 trials: the run and 4 jumps,
        // each with and without braking. A BrakeOver of -1 means no braking.
        for (bool brake : {false, true}) {
            Trial jump = trial;
            jump.JumpStep = jumpStep;
            jump.BrakeOver = brake ? task.Target : -1;
            ways.push_back({jump, world.Run(jump, closest)});
        }
    }
    return ways;
}

// Run-ups from every standing spot of `from` towards every surface in range, or only towards `onlyTo`.
std::vector<Task> TasksFrom(const std::vector<Surface>& surfaces, int from, int onlyTo, float spacing)
{
    std::vector<Task> tasks;
    const Surface& top = surfaces[from];
    const std::vector<glm::vec2> spots = StandingSpots(surfaces, from, spacing);
    for (int target = 0; target < static_cast<int>(surfaces.size()); ++target) {
        const Surface& other = surfaces[target];
        // Only the rise is limited, not the drop: a surface far below stays a target if its gap is
        // small enough.
        if (target == from || (onlyTo >= 0 && target != onlyTo) || other.Top() > top.Top() + MaxRise ||
            Gap(top, other) > MaxGap)
            continue;
        for (const glm::vec2& point : TargetPoints(surfaces, from, target, spacing)) {
            // The spots nearest the point: short and long run-ups, all aimed at it.
            std::vector<glm::vec2> nearest = spots;
            const auto closer = [&](const glm::vec2& a, const glm::vec2& b) {
                return glm::length(a - point) < glm::length(b - point);
            };
            const size_t count = std::min(nearest.size(), SpotsPerPoint);
            // Only the nearest spots need to be in order, so the rest is left unsorted and cut
            // off. With 12 spots, 2 points and both run styles, a target gets at most 48 tasks.
            std::partial_sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(count), nearest.end(),
                              closer);
            nearest.resize(count);
            for (const glm::vec2& spot : nearest) {
                for (bool diagonal : {false, true})
                    tasks.push_back({from, target, spot, HeadingTowards(spot, point), diagonal});
            }
        }
    }
    return tasks;
}

} // namespace

// The share of slightly changed trials that still end on `to`, from 0 to 1. A jump is tried 19
// times (5 presses by 3 turns, and 4 nudges of the spot), a run without a jump 7 times. The
// unchanged trial is among them.
float Room(TrialWorld& world, const Trial& trial, int to)
{
    int held = 0;
    int tried = 0;
    const auto score = [&](const Trial& varied) {
        held += world.Run(varied).Surface == to;
        ++tried;
    };
    for (int press = -2; press <= 2; ++press) {
        for (const float turn : {-1.5f, 0.0f, 1.5f}) {
            Trial varied = trial;
            varied.JumpStep += press;
            varied.Travel += turn;
            // A trial without a jump has a negative JumpStep; shifting it could turn it into a
            // jump, so only its turns are varied.
            if (trial.JumpStep >= 0 || press == 0)
                score(varied);
        }
    }
    for (const glm::vec2 nudge : {glm::vec2(0.15f, 0.0f), glm::vec2(-0.15f, 0.0f), glm::vec2(0.0f, 0.15f),
                                  glm::vec2(0.0f, -0.15f)}) {
        Trial varied = trial;
        varied.Spot += nudge;
        score(varied);
    }
    return static_cast<float>(held) / static_cast<float>(tried);
}

RoomOrder::RoomOrder(TrialWorld& world, std::vector<Way> ways, int to, const std::atomic<bool>* cancel)
    : World(world), Ways(std::move(ways)), To(to), Cancel(cancel)
{
}

// Gives the ways with the most room first, measuring no more than it has to. With scores 947, 1000
// and 736, the first call measures two ways and returns the second; the next call measures the
// third and returns the first. The pointers lead into Ways, so they last no longer than this
// object.
const Way* RoomOrder::Next()
{
    constexpr int AllTheRoom = 1000;
    // Measured in order, a way with all the room has none before it that is not given already.
    while (Measured < Ways.size()) {
        // A cancel gives the same null as running out of ways; a caller that must tell them apart
        // has to look at the flag. The way is not counted as measured yet.
        if (IsRaised(Cancel))
            return nullptr;
        const size_t way = Measured++;
        // Full room is exactly 1000. The next best is 18 of 19, which is cut to 947, so rounding
        // can't pass for full room.
        const int score = static_cast<int>(1000.0f * Room(World, Ways[way].How, To));
        if (score == AllTheRoom)
            return &Ways[way];
        // The negated score makes an ascending sort put the most room first, and equal scores fall
        // back to the order the ways were given in.
        Held.emplace_back(-score, way);
    }
    if (!Sorted) {
        std::sort(Held.begin(), Held.end());
        Sorted = true;
    }
    return NextHeld < Held.size() ? &Ways[Held[NextHeld++].second] : nullptr;
}

std::vector<Way> FindWays(TrialWorld& world, int from, int to, float spacing, const std::atomic<bool>* cancel)
{
    std::vector<Way> found;
    for (const Task& task : TasksFrom(world.GetSurfaces(), from, to, spacing)) {
        // Checked between run-ups, so a cancel returns the ways found so far, after the current
        // run-up is finished.
        if (IsRaised(cancel))
            break;
        for (Way& way : WaysOfRunUp(world, from, to, task.Spot, task.Travel, task.Diagonal))
            found.push_back(std::move(way));
    }
    return found;
}

std::vector<Way> WaysOfRunUp(TrialWorld& world, int from, int to, const glm::vec2& spot, float travel, bool diagonal)
{
    std::vector<Way> found;
    for (Way& way : RunTask(world, {from, to, spot, travel, diagonal}, nullptr)) {
        if (way.Result.Surface == to)
            found.push_back(std::move(way));
    }
    return found;
}

// The packages may come from different trials: no single climb is shown to collect them all.
bool AllPackages(const ReachGraph& graph)
{
    return std::all_of(graph.PackagesReached.begin(), graph.PackagesReached.end(), [](bool reached) { return reached; });
}

std::string Summary(const ReachGraph& graph, const std::vector<Surface>& surfaces)
{
    int highest = graph.Start;
    // Among equally high surfaces, the one reached first stays.
    for (int surface : graph.Order)
        highest = surfaces[surface].Top() > surfaces[highest].Top() ? surface : highest;
    const auto packages = std::count(graph.PackagesReached.begin(), graph.PackagesReached.end(), true);
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << graph.Order.size() << " surfaces, highest " << surfaces[highest].Name
         << " at " << surfaces[highest].Top() << " m, " << packages << " of 4 packages";
    return text.str();
}

std::string Describe(const Trial& trial)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "run from (" << trial.Spot.x << ", " << trial.Spot.y
         << ") heading " << std::setprecision(1) << trial.Travel << (trial.Diagonal ? " diagonally" : "");
    if (trial.JumpStep >= 0)
        text << ", jump after " << trial.JumpStep << " steps" << (trial.BrakeOver >= 0 ? ", brake above" : "");
    else
        text << ", no jump";
    return text.str();
}

// The highest top strictly below the start point and around it, or -1 if there is none. With tops
// at 0 and 2 under a start at height 3, it is the one at 2. Explore uses the result as an index,
// so its level needs a surface under the player's start.
int StartSurface(const std::vector<Surface>& surfaces, const glm::vec3& start)
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(surfaces.size()); ++i) {
        const Surface& top = surfaces[i];
        const bool under =
            start.x > top.Min.x && start.x < top.Max.x && start.z > top.Min.z && start.z < top.Max.z && top.Top() < start.y;
        if (under && (found < 0 || top.Top() > surfaces[found].Top()))
            found = i;
    }
    return found;
}

// Needs at least one world, and all must number their surfaces alike, since the indices are shared
// between them. With `before`, it carries on from that graph after the surface `moved` has changed
// place.
ReachGraph Explore(const std::vector<TrialWorld*>& worlds, const SearchOptions& options, std::ostream& progress,
                   const ReachGraph* before, int moved)
{
    const std::vector<Surface>& surfaces = worlds.front()->GetSurfaces();
    ReachGraph graph;
    // Surfaces to try run-ups from, each with the one surface to aim at (-1: all in range).
    std::deque<std::pair<int, int>> queue;
    if (before) {
        // Only the moved surface is new to the surfaces reached before.
        graph = *before;
        // Ways to or from the moved surface were found at its old place. Erasing gives the next
        // iterator, so the loop must not step on after it.
        for (auto way = graph.Ways.begin(); way != graph.Ways.end();)
            way = way->first.first == moved || way->first.second == moved ? graph.Ways.erase(way) : std::next(way);
        graph.Reached[moved] = false;
        graph.Parent[moved] = -1;
        graph.Order.erase(std::remove(graph.Order.begin(), graph.Order.end(), moved), graph.Order.end());
        // The surfaces reached before aim only at the moved one. If one of them reaches it, it is
        // queued below with -1 and tried towards everything in range.
        for (int from : graph.Order)
            queue.emplace_back(from, moved);
    } else {
        graph.Start = StartSurface(surfaces, worlds.front()->GetLevel().PlayerStart);
        graph.Parent.assign(surfaces.size(), -1);
        graph.Reached.assign(surfaces.size(), false);
        graph.BestApproach.assign(surfaces.size(), -1e9f);
        graph.Reached[graph.Start] = true;
        graph.Order.push_back(graph.Start);
        queue.emplace_back(graph.Start, -1);
    }

    while (!queue.empty()) {
        const auto [from, onlyTo] = queue.front();
        queue.pop_front();
        const std::vector<Task> tasks = TasksFrom(surfaces, from, onlyTo, options.Spacing);
        if (tasks.empty())
            continue;

        // Tasks run on every world at once; results are gathered in task order, so the graph does
        // not depend on the number of worlds.
        std::vector<std::vector<Way>> results(tasks.size());
        // Every task has its own slot, made before the threads start, so they write without a
        // lock. The low starting value gives way to any real approach.
        std::vector<Approaches> approaches(tasks.size(), Approaches(surfaces.size(), -1e9f));
        std::atomic<size_t> next{0};
        const auto work = [&](TrialWorld* world) {
            for (size_t i = next++; i < tasks.size(); i = next++)
                results[i] = RunTask(*world, tasks[i], &approaches[i]);
        };
        std::vector<std::thread> threads;
        for (size_t w = 1; w < worlds.size(); ++w)
            threads.emplace_back(work, worlds[w]);
        // The calling thread works with the first world, so each world is used by one thread only.
        work(worlds.front());
        for (std::thread& thread : threads)
            thread.join();

        int found = 0;
        for (size_t i = 0; i < tasks.size(); ++i) {
            for (size_t s = 0; s < surfaces.size(); ++s)
                graph.BestApproach[s] = std::max(graph.BestApproach[s], approaches[i][s]);
            for (const Way& way : results[i]) {
                ++graph.Trials;
                // Packages count from every trial, even one that fell or came back to where it
                // started.
                for (size_t p = 0; p < way.Result.Packages.size(); ++p)
                    graph.PackagesReached[p] = graph.PackagesReached[p] || way.Result.Packages[p];
                const int to = way.Result.Surface;
                if (to < 0 || to == from)
                    continue;
                std::vector<Way>& ways = graph.Ways[{from, to}];
                if (ways.size() < WaysKept)
                    ways.push_back(way);
                // A surface is queued for a full search only the first time it is reached, which
                // is what ends the loop. Its parent is the surface that reached it first.
                if (!graph.Reached[to]) {
                    graph.Reached[to] = true;
                    graph.Parent[to] = from;
                    graph.Order.push_back(to);
                    queue.emplace_back(to, -1);
                    ++found;
                }
            }
        }
        progress << surfaces[from].Name << ": " << tasks.size() << " run-ups, " << found << " new surfaces\n"
                 << std::flush;
    }
    return graph;
}

void PrintReach(const ReachGraph& graph, const std::vector<Surface>& surfaces, std::ostream& out)
{
    out << std::fixed << std::setprecision(2);
    out << "Reached " << graph.Order.size() << " of " << surfaces.size() << " surfaces in " << graph.Trials
        << " trials, from " << surfaces[graph.Start].Name << ":\n";
    int highest = graph.Start;
    for (int surface : graph.Order) {
        out << "  " << std::left << std::setw(14) << surfaces[surface].Name << std::right << " top "
            << std::setw(6) << surfaces[surface].Top();
        if (graph.Parent[surface] >= 0) {
            // Explore sets a parent right after storing a way for that pair, so the front one is
            // the first way found between them.
            const Trial& how = graph.Ways.at({graph.Parent[surface], surface}).front().How;
            out << "  from " << surfaces[graph.Parent[surface]].Name << " (" << Describe(how) << "); also from";
            int others = 0;
            for (const auto& [pair, ways] : graph.Ways) {
                if (pair.second == surface && pair.first != graph.Parent[surface]) {
                    out << ' ' << surfaces[pair.first].Name << ',';
                    ++others;
                }
            }
            if (others == 0)
                out << " nowhere else";
        }
        out << '\n';
        if (surfaces[surface].Top() > surfaces[highest].Top())
            highest = surface;
    }
    out << "Highest point reached: the top of " << surfaces[highest].Name << " at " << surfaces[highest].Top()
        << " m\n";
    for (size_t p = 0; p < graph.PackagesReached.size(); ++p)
        out << "Package " << p + 1 << ": " << (graph.PackagesReached[p] ? "collected" : "out of reach") << '\n';

    out << "Nearest misses: how high the feet came above a top not reached, at best:\n";
    for (int surface = 0; surface < static_cast<int>(surfaces.size()); ++surface) {
        const float best = graph.BestApproach[surface];
        // Leaves out surfaces that no trial came near, including those still at the starting value
        // of -1e9.
        if (!graph.Reached[surface] && best > -5.0f)
            out << "  " << std::left << std::setw(14) << surfaces[surface].Name << std::right << " top "
                << std::setw(6) << surfaces[surface].Top() << "  " << std::showpos << best << std::noshowpos
                << " m" << (best >= 0.0f ? " (above it, but blocked or carried past)" : "") << '\n';
    }
}
