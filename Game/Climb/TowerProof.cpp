#include "TowerProof.h"

#include "Parallel.h"
#include "Reach.h"
#include "RouteBuilder.h"

#include <chrono>
#include <sstream>

namespace {

constexpr float WaySpacing = 1.0f; // metres between the spots a leg's ways are looked for from

// The planned route as a reachability graph: each leg's ways, found by trials
// in `world`, and each top reached from the one before it.
ReachGraph GraphOfRoute(TrialWorld& world, const GeneratedTower& tower)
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
    for (const TowerLeg& leg : tower.Route) {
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
std::vector<float> GridShares(const RecordedClimb& climb, const std::vector<size_t>& legs, int threads)
{
    std::vector<float> shares(legs.size());
    ForEachIndex(legs.size(), threads, [&](size_t i) { shares[i] = GridShare(climb, climb.Moves[legs[i]]); });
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
    auto started = std::chrono::steady_clock::now();
    TrialWorld world(tower.Tower);
    const ReachGraph graph = GraphOfRoute(world, tower);
    std::ostringstream progress;
    RouteBuilder builder(world, graph, std::nullopt, progress);
    std::optional<std::vector<Vantor::InputState>> demo = builder.Build();
    proof.DriveSeconds = SecondsSince(started);
    if (!demo) {
        proof.Verdict = "the route could not be driven";
        return proof;
    }

    // Every jump measured; those short of room made their roomiest way and all measured again.
    started = std::chrono::steady_clock::now();
    RecordedClimb climb = TakeApart(*demo, tower.Tower);
    std::vector<size_t> legs = JumpLegs(climb);
    proof.LegShares = GridShares(climb, legs, rules.Threads);
    const std::vector<size_t> weak = ShortOfRoom(legs, proof.LegShares, rules.LegShare);
    if (!weak.empty()) {
        if (std::optional<std::vector<Vantor::InputState>> roomier = CentreClimb(climb, weak, rules.Threads)) {
            demo = std::move(roomier);
            climb = TakeApart(*demo, tower.Tower);
            legs = JumpLegs(climb);
            proof.LegShares = GridShares(climb, legs, rules.Threads);
        }
    }
    proof.Demo = std::move(*demo);
    proof.LegSeconds = SecondsSince(started);
    for (size_t i = 0; i < legs.size(); ++i) {
        if (proof.LegShares[i] < rules.LegShare) {
            proof.Verdict = "jump " + std::to_string(i + 1) + " holds in " +
                            std::to_string(static_cast<int>(100.0f * proof.LegShares[i] + 0.5f)) + "% of its grid";
            return proof;
        }
    }

    started = std::chrono::steady_clock::now();
    proof.Climbs = ClimbMany(climb, PlayerModel{}, rules.Climbs, tower.Tower.Seed.value_or(0), rules.Threads);
    proof.ClimbSeconds = SecondsSince(started);
    proof.Proven = proof.Climbs.Won >= static_cast<int>(rules.WinShare * static_cast<float>(rules.Climbs) + 0.5f);
    std::ostringstream verdict;
    verdict << legs.size() << " jumps, each holding in at least " << static_cast<int>(100.0f * rules.LegShare + 0.5f)
            << "% of its grid; the model won " << proof.Climbs.Won << " of " << proof.Climbs.Climbs << " climbs";
    proof.Verdict = verdict.str();
    return proof;
}

TowerGate ProvenTowers(const TowerProofRules& rules)
{
    return [rules](const GeneratedTower& tower) { return ProveTower(tower, rules).Proven; };
}
