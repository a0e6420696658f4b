#include "TowerProof.h"

#include "CrateGoal.h"
#include "Parallel.h"
#include "Reach.h"
#include "RouteBuilder.h"

#include "World/Physics.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <sstream>

namespace {

constexpr float WaySpacing = 1.0f; // metres between the spots a leg's ways are searched for from
// How far behind the planned take-off spot the planned run-ups start, metres: from nearly full
// speed to a short run.
constexpr float PlannedRunUps[] = {3.0f, 2.0f, 1.0f};

// The share of the proof each part takes, roughly (the model's climbs the rest), as the proof
// reports how far it is.
constexpr float DriveShare = 0.1f;
constexpr float FirstGridShare = 0.2f;
constexpr float SecondGridShare = 0.05f;

bool IsCancelled(const TowerProofRules& rules)
{
    return IsRaised(rules.Cancel);
}

// Tells the rules' Progress how much of the proof is done: never less than it told before, never
// from two threads at once, and only when it has grown by a hundredth.
class ProgressReport {
public:
    explicit ProgressReport(const std::function<void(float done)>& report) : Report(report) {}

    // `done` of the part of the proof that starts at `start` and takes `share` of it.
    void Tell(float start, float share, float done)
    {
        if (!Report)
            return;
        const float whole = std::min(1.0f, start + share * done);
        const std::lock_guard lock(Reporting);
        if (whole < Told + 0.01f && whole < 1.0f)
            return;
        Told = whole;
        Report(whole);
    }

private:
    const std::function<void(float done)>& Report;
    std::mutex Reporting;
    float Told = 0.0f;
};

// The generator's own plan of a leg: run-ups straight along its heading to its take-off spot,
// from a few lengths back, jumping a few steps before the edge; from the spot itself when the
// top has no room for them behind it (a crate).
std::vector<Way> PlannedWays(TrialWorld& world, const TowerLeg& leg)
{
    if (leg.RunUp < PlannedRunUps[std::size(PlannedRunUps) - 1])
        return WaysOfRunUp(world, leg.From, leg.To, leg.TakeOff, leg.Heading, false);
    const glm::vec2 ahead = Vantor::Character::FacingOf(leg.Heading);
    std::vector<Way> ways;
    for (const float back : PlannedRunUps) {
        if (back > leg.RunUp)
            continue;
        for (Way& way : WaysOfRunUp(world, leg.From, leg.To, leg.TakeOff - ahead * back, leg.Heading, false))
            ways.push_back(std::move(way));
    }
    return ways;
}

// A planned leg's ways: its planned run-ups tried in `world` or, when none of them lands, found by
// a search from the whole top.
std::vector<Way> WaysOfPlannedLeg(TrialWorld& world, const TowerLeg& leg, const TowerProofRules& rules,
                                  std::ostream& progress)
{
    std::vector<Way> ways = PlannedWays(world, leg);
    if (ways.empty()) {
        ways = FindWays(world, leg.From, leg.To, WaySpacing, rules.Cancel);
        progress << "route: no planned run-up from " << world.GetSurfaces()[leg.From].Name << " lands on "
                 << world.GetSurfaces()[leg.To].Name << "; the search found " << ways.size() << " ways\n";
    }
    return ways;
}

// Where the tower's crate comes to rest once pushed into its goal, unturned.
btTransform PushedCrate(const Level& level)
{
    const CrateGoalData& goal = *level.CrateGoal;
    const glm::vec3 middle = CrateInGoal(goal, level.Cubes[goal.Cube].Size);
    return btTransform(btQuaternion::getIdentity(), Vantor::ToBullet(middle));
}

// The push as the route builder makes it: before the first package the route reaches after the
// crate.
std::optional<RoutePush> PushOfRoute(const GeneratedTower& tower)
{
    if (!tower.Push)
        return std::nullopt;
    const TowerPush& planned = *tower.Push;
    const TowerLeg& onto = tower.Route[static_cast<size_t>(planned.Leg)];
    RoutePush push;
    push.Made.Cube = planned.Cube;
    push.Made.From = onto.From;
    push.Made.Spot = planned.Spot;
    push.Made.Travel = planned.Heading;
    push.Made.Steps = planned.Steps;
    push.Made.Rest = PushedCrate(tower.Tower);
    const std::vector<int> tops = tower.RouteTops();
    const auto crate = tops.begin() + planned.Leg + 1;
    while (std::find(crate, tops.end(), tower.PackageTops[static_cast<size_t>(push.BeforePackage)]) == tops.end())
        ++push.BeforePackage;
    return push;
}

// The planned route as a reachability graph: each leg's ways, each top reached from the one before
// it. The legs from the push on are tried with the crate in its goal.
ReachGraph GraphOfRoute(TrialWorld& world, const GeneratedTower& tower, const TowerProofRules& rules,
                        std::ostream& progress)
{
    const std::vector<Surface>& surfaces = world.GetSurfaces();
    ReachGraph graph;
    graph.Start = StartSurface(surfaces, tower.Tower.PlayerStart);
    graph.Parent.assign(surfaces.size(), -1);
    graph.Reached.assign(surfaces.size(), false);
    graph.BestApproach.assign(surfaces.size(), 0.0f);
    graph.Order.push_back(graph.Start);
    if (graph.Start >= 0)
        graph.Reached[static_cast<size_t>(graph.Start)] = true;
    for (size_t i = 0; i < tower.Route.size(); ++i) {
        if (IsCancelled(rules))
            break;
        const TowerLeg& leg = tower.Route[i];
        if (tower.Push && static_cast<int>(i) == tower.Push->Leg)
            world.MoveCube(tower.Push->Cube, PushedCrate(tower.Tower));
        std::vector<Way> ways = WaysOfPlannedLeg(world, leg, rules, progress);
        if (ways.empty() || graph.Reached[static_cast<size_t>(leg.To)])
            continue;
        graph.Ways[{leg.From, leg.To}] = std::move(ways);
        graph.Parent[static_cast<size_t>(leg.To)] = leg.From;
        graph.Reached[static_cast<size_t>(leg.To)] = true;
        graph.Order.push_back(leg.To);
    }
    graph.PackagesReached.fill(true);
    return graph;
}

// The jump legs holding in less than `share` of their grid, as indices among the moves.
std::vector<size_t> ShortOfRoom(const std::vector<size_t>& legs, const std::vector<float>& shares, float share)
{
    std::vector<size_t> short_;
    for (size_t i = 0; i < legs.size(); ++i) {
        if (shares[i] < share)
            short_.push_back(legs[i]);
    }
    return short_;
}

double SecondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Percent(float share)
{
    return static_cast<int>(100.0f * share + 0.5f);
}

// "the model won 849 of 1000 climbs", or of the first climbs that settled it.
std::string DescribeClimbs(const WinRate& climbs, int all, int wins)
{
    std::ostringstream text;
    if (climbs.Climbs == all)
        text << "the model won " << climbs.Won << " of " << all << " climbs";
    else if (climbs.Won >= wins)
        text << "the model won " << climbs.Won << " of the first " << climbs.Climbs << " climbs, enough of " << all;
    else
        text << "the model lost " << climbs.Climbs - climbs.Won << " of the first " << climbs.Climbs
             << " climbs, too many of " << all;
    return text.str();
}

TowerProof Cancelled(TowerProof proof)
{
    proof.Proven = false;
    proof.Verdict = CancelledVerdict;
    return proof;
}

} // namespace

TowerProof ProveTower(const GeneratedTower& tower, const TowerProofRules& rules)
{
    TowerProof proof;
    ProgressReport progress(rules.Progress);
    const auto measured = [&](float start, float share) {
        return [&progress, start, share](size_t done, size_t count) {
            progress.Tell(start, share, static_cast<float>(done) / static_cast<float>(count));
        };
    };

    // The route driven, leg by leg.
    auto started = std::chrono::steady_clock::now();
    std::optional<std::vector<Vantor::InputState>> demo;
    {
        TrialWorld world(tower.Tower);
        std::ostringstream log;
        const ReachGraph graph = GraphOfRoute(world, tower, rules, log);
        RouteBuilder builder(world, graph, PushOfRoute(tower), log);
        builder.StopWhen(rules.Cancel);
        // A leg from or to the crate once it is pushed (or nudged) is planned again from where it is.
        builder.SearchLegsWith([&](int from, int to) {
            const auto leg = std::find_if(tower.Route.begin(), tower.Route.end(),
                                          [&](const TowerLeg& l) { return l.From == from && l.To == to; });
            return leg != tower.Route.end() ? WaysOfPlannedLeg(world, *leg, rules, log)
                                            : FindWays(world, from, to, WaySpacing, rules.Cancel);
        });
        size_t reached = 0;
        builder.OnReached([&](int) {
            progress.Tell(0.0f, DriveShare, static_cast<float>(++reached) / static_cast<float>(tower.Route.size()));
        });
        demo = builder.Build();
    }
    proof.DriveSeconds = SecondsSince(started);
    if (IsCancelled(rules))
        return Cancelled(std::move(proof));
    if (!demo) {
        proof.Verdict = "the route could not be driven";
        return proof;
    }

    // Every jump measured; those short of room made their roomiest way and all measured again.
    started = std::chrono::steady_clock::now();
    RecordedClimb climb = TakeApart(*demo, tower.Tower);
    std::vector<size_t> legs = JumpLegs(climb);
    proof.LegShares = GridShares(climb, legs, rules.Threads, rules.Cancel, measured(DriveShare, FirstGridShare));
    const std::vector<size_t> weak = ShortOfRoom(legs, proof.LegShares, rules.LegShare);
    if (!weak.empty() && !IsCancelled(rules)) {
        if (std::optional<std::vector<Vantor::InputState>> roomier =
                CentreClimb(climb, weak, rules.Threads, rules.Cancel)) {
            demo = std::move(roomier);
            climb = TakeApart(*demo, tower.Tower);
            legs = JumpLegs(climb);
            proof.LegShares = GridShares(climb, legs, rules.Threads, rules.Cancel,
                                         measured(DriveShare + FirstGridShare, SecondGridShare));
        }
    }
    proof.Demo = std::move(*demo);
    proof.LegSeconds = SecondsSince(started);
    if (IsCancelled(rules))
        return Cancelled(std::move(proof));
    for (size_t i = 0; i < legs.size(); ++i) {
        if (proof.LegShares[i] < rules.LegShare) {
            proof.Verdict = "jump " + std::to_string(i + 1) + " holds in " + std::to_string(Percent(proof.LegShares[i])) +
                            "% of its grid";
            return proof;
        }
    }

    // The model's climbs, until they settle the verdict.
    started = std::chrono::steady_clock::now();
    const int wins = static_cast<int>(rules.WinShare * static_cast<float>(rules.Climbs) + 0.5f);
    const float climbsStart = DriveShare + FirstGridShare + SecondGridShare;
    ClimbsUntil until;
    until.Cancel = rules.Cancel;
    if (!rules.EveryClimb)
        until.Wins = wins;
    proof.Climbs = ClimbMany(
        climb, PlayerModel{}, rules.Climbs, tower.Tower.Seed.value_or(0), rules.Threads,
        [&](int done) {
            progress.Tell(climbsStart, 1.0f - climbsStart, static_cast<float>(done) / static_cast<float>(rules.Climbs));
        },
        until);
    proof.ClimbSeconds = SecondsSince(started);
    if (IsCancelled(rules))
        return Cancelled(std::move(proof));
    proof.Proven = proof.Climbs.Won >= wins;
    progress.Tell(1.0f, 0.0f, 0.0f);
    std::ostringstream verdict;
    verdict << legs.size() << " jumps, each holding in at least " << Percent(rules.LegShare) << "% of its grid; "
            << DescribeClimbs(proof.Climbs, rules.Climbs, wins);
    proof.Verdict = verdict.str();
    return proof;
}

TowerGate ProvenTowers(const TowerProofRules& rules, TowerProof* last)
{
    return [rules, last](const GeneratedTower& tower) -> TowerGateAnswer {
        TowerProof proof = ProveTower(tower, rules);
        const bool proven = proof.Proven;
        if (last)
            *last = std::move(proof);
        if (!proven && IsCancelled(rules))
            return TowerGateAnswer::Stop();
        return proven;
    };
}
