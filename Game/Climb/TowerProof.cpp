#include "TowerProof.h"

#include "Parallel.h"
#include "Reach.h"
#include "RouteBuilder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <sstream>

namespace {

constexpr float WaySpacing = 1.0f; // metres between the spots a leg's ways are looked for from

// Where each stage of a proof begins in its progress, by the share of the time it took in the
// proofs of towers 1, 2 and 42: finding each leg's ways, driving the route, measuring its jumps,
// making those short of room roomier and measuring again, the model's climbs.
constexpr float WaysFrom = 0.0f;
constexpr float DriveFrom = 0.2f;
constexpr float JumpsFrom = 0.45f;
constexpr float RoomierFrom = 0.55f;
constexpr float ClimbsFrom = 0.65f;

// Reports the progress of one stage, from `from` to `to` of the whole, and says whether the
// proof was cancelled.
class Stage {
public:
    Stage(const TowerProofRules& rules, float from, float to) : Rules(rules), From(from), To(to) { Report(0.0f); }

    bool Cancelled() const { return Rules.Cancel && *Rules.Cancel; }
    // `done` of the stage, 0 to 1.
    void Report(float done) const
    {
        if (Rules.Progress)
            Rules.Progress(From + (To - From) * std::clamp(done, 0.0f, 1.0f));
    }
    void Report(size_t done, size_t count) const
    {
        Report(count == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(count));
    }

private:
    const TowerProofRules& Rules;
    float From;
    float To;
};

// The planned route as a reachability graph: each leg's ways, found by trials
// in `world`, and each top reached from the one before it.
ReachGraph GraphOfRoute(TrialWorld& world, const GeneratedTower& tower, const Stage& stage)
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
    for (size_t i = 0; i < tower.Route.size() && !stage.Cancelled(); ++i) {
        stage.Report(i, tower.Route.size());
        const TowerLeg& leg = tower.Route[i];
        std::vector<Way> ways = FindWays(world, leg.From, leg.To, WaySpacing);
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

// Each jump leg's share of its grid that holds, by jump leg.
std::vector<float> GridShares(const RecordedClimb& climb, const std::vector<size_t>& legs,
                              const TowerProofRules& rules, const Stage& stage)
{
    std::vector<float> shares(legs.size());
    std::atomic<size_t> done{0};
    ForEachIndex(legs.size(), rules.Threads, [&](size_t i) {
        shares[i] = GridShare(climb, climb.Moves[legs[i]], rules.Cancel);
        stage.Report(++done, legs.size());
    }, rules.Cancel);
    return shares;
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

} // namespace

TowerProof ProveTower(const GeneratedTower& tower, const TowerProofRules& rules)
{
    TowerProof proof;
    const auto cancelled = [&] {
        proof.Proven = false;
        proof.Verdict = CancelledVerdict;
        return proof;
    };
    auto started = std::chrono::steady_clock::now();
    TrialWorld world(tower.Tower);
    const ReachGraph graph = GraphOfRoute(world, tower, Stage(rules, WaysFrom, DriveFrom));
    const Stage drive(rules, DriveFrom, JumpsFrom);
    if (drive.Cancelled())
        return cancelled();
    std::ostringstream progress;
    RouteBuilder builder(world, graph, std::nullopt, progress);
    builder.SetGoOn([&](int crossed) {
        drive.Report(static_cast<size_t>(crossed), tower.Route.size());
        return !drive.Cancelled();
    });
    std::optional<std::vector<Vantor::InputState>> demo = builder.Build();
    proof.DriveSeconds = SecondsSince(started);
    if (drive.Cancelled())
        return cancelled();
    if (!demo) {
        proof.Verdict = "the route could not be driven";
        return proof;
    }

    // Every jump measured; those short of room made their roomiest way and all measured again.
    started = std::chrono::steady_clock::now();
    const Stage jumps(rules, JumpsFrom, RoomierFrom);
    RecordedClimb climb = TakeApart(*demo, tower.Tower);
    std::vector<size_t> legs = JumpLegs(climb);
    proof.LegShares = GridShares(climb, legs, rules, jumps);
    const std::vector<size_t> weak = ShortOfRoom(legs, proof.LegShares, rules.LegShare);
    if (!weak.empty() && !jumps.Cancelled()) {
        const Stage roomier(rules, RoomierFrom, ClimbsFrom);
        if (std::optional<std::vector<Vantor::InputState>> made =
                CentreClimb(climb, weak, rules.Threads, rules.Cancel)) {
            demo = std::move(made);
            climb = TakeApart(*demo, tower.Tower);
            legs = JumpLegs(climb);
            proof.LegShares = GridShares(climb, legs, rules, roomier);
        }
    }
    proof.LegSeconds = SecondsSince(started);
    if (jumps.Cancelled())
        return cancelled();
    proof.Demo = std::move(*demo);
    for (size_t i = 0; i < legs.size(); ++i) {
        if (proof.LegShares[i] < rules.LegShare) {
            proof.Verdict = "jump " + std::to_string(i + 1) + " holds in " +
                            std::to_string(static_cast<int>(100.0f * proof.LegShares[i] + 0.5f)) + "% of its grid";
            return proof;
        }
    }

    started = std::chrono::steady_clock::now();
    const Stage climbs(rules, ClimbsFrom, 1.0f);
    proof.Climbs = ClimbMany(
        climb, PlayerModel{}, rules.Climbs, tower.Tower.Seed.value_or(0), rules.Threads,
        [&](int done) { climbs.Report(static_cast<size_t>(done), static_cast<size_t>(rules.Climbs)); }, rules.Cancel);
    proof.ClimbSeconds = SecondsSince(started);
    if (climbs.Cancelled())
        return cancelled();
    proof.Proven = proof.Climbs.Won >= static_cast<int>(rules.WinShare * static_cast<float>(rules.Climbs) + 0.5f);
    std::ostringstream verdict;
    verdict << legs.size() << " jumps, each holding in at least " << static_cast<int>(100.0f * rules.LegShare + 0.5f)
            << "% of its grid; the model won " << proof.Climbs.Won << " of " << proof.Climbs.Climbs << " climbs";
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
        if (!proven && rules.Cancel && *rules.Cancel)
            return TowerGateAnswer::Stop();
        return proven;
    };
}
