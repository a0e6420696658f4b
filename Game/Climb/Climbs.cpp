#include "Climbs.h"

#include "Steering.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <random>
#include <thread>

namespace {

// Walks into the package's zone: already there, or there once it has walked to its middle,
// however close it came to the middle itself.
bool WalkInto(LevelRun& run, std::vector<Vantor::InputState>& inputs, const PackageStop& stop)
{
    const auto collected = [&] {
        const std::vector<int>& so = run.GetCollected();
        return std::find(so.begin(), so.end(), stop.Package) != so.end();
    };
    if (!collected())
        WalkTo(run, inputs, stop.Zone, std::nullopt);
    return collected();
}

} // namespace

ClimbOutcome ClimbAsPlayer(const RecordedClimb& climb, const PlayerModel& model, uint64_t seed)
{
    std::mt19937_64 draws(seed);
    std::uniform_int_distribution<int> press(-model.PressOff, model.PressOff);
    std::uniform_real_distribution<float> turn(-model.TurnOff, model.TurnOff);
    std::uniform_int_distribution<int> push(-model.PushOff, model.PushOff);

    LevelRun run;
    std::vector<Vantor::InputState> inputs;
    Rest(run, inputs, 30); // the drop onto the first container
    size_t package = 0;
    const int moves = static_cast<int>(climb.Moves.size());
    for (int i = 0; i < moves; ++i) {
        const Move& move = climb.Moves[static_cast<size_t>(i)];
        // The packages the recorded climb collected before this move.
        for (; package < climb.Packages.size() && climb.Packages[package].Step < move.Start; ++package) {
            if (!WalkInto(run, inputs, climb.Packages[package]))
                return {false, i};
        }
        if (!WalkTo(run, inputs, move.Spot, move.Facing))
            return {false, i};
        Variation variation;
        variation.Press = press(draws);
        variation.Turn = turn(draws);
        variation.Push = push(draws);
        if (move.What == Move::Kind::Push)
            variation.Turn = 0.0f;
        if (MakeMove(run, inputs, climb, move, variation) != move.To)
            return {false, i};
    }
    for (; package < climb.Packages.size(); ++package) {
        if (!WalkInto(run, inputs, climb.Packages[package]))
            return {false, moves};
    }
    return {run.GetCollected() == std::vector<int>{0, 1, 2, 3}, moves};
}

WinRate ClimbMany(const RecordedClimb& climb, const PlayerModel& model, int climbs, uint64_t seed, int threads,
                  const std::function<void(int done)>& progress)
{
    WinRate rate;
    rate.Climbs = climbs;
    rate.FailedAt.assign(climb.Moves.size() + 1, 0);
    std::mutex results;
    std::atomic<int> next{0};
    int done = 0;
    const auto work = [&] {
        for (int i = next++; i < climbs; i = next++) {
            const ClimbOutcome outcome = ClimbAsPlayer(climb, model, seed * 1000003u + static_cast<uint64_t>(i));
            const std::lock_guard lock(results);
            rate.Won += outcome.Won;
            if (!outcome.Won)
                ++rate.FailedAt[static_cast<size_t>(outcome.Failed)];
            if (progress)
                progress(++done);
        }
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    // Wilson's score interval, which stays inside [0, 1] near the ends.
    const double n = climbs;
    const double p = rate.Won / n;
    const double z = 1.959964;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    rate.Low = std::max(0.0, centre - half);
    rate.High = std::min(1.0, centre + half);
    return rate;
}
