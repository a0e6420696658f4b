#include "Climbs.h"

#include "Parallel.h"
#include "Steering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <mutex>
#include <random>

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

ClimbOutcome ClimbAlong(const RecordedClimb& climb, const std::function<MoveAim(size_t move)>& aim,
                        std::vector<Vantor::InputState>& inputs)
{
    LevelRun run(climb.Tower);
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
        const MoveAim made = aim(static_cast<size_t>(i));
        if (!WalkTo(run, inputs, ShiftedSpot(move, made.Shift), move.Facing))
            return {false, i};
        if (MakeMove(run, inputs, climb, move, made.Off) != move.To)
            return {false, i};
    }
    for (; package < climb.Packages.size(); ++package) {
        if (!WalkInto(run, inputs, climb.Packages[package]))
            return {false, moves};
    }
    return {run.GetCollected() == std::vector<int>{0, 1, 2, 3}, moves};
}

namespace {

constexpr int AimPresses = 4; // steps either way of the recorded press
constexpr int AimHalves = 6;  // half degrees either way of the recorded turn
constexpr int WidePresses = 3, WideHalves = 4; // the wider grid that breaks ties

// Whether the wider grid about the recorded move holds whole, so no other aim can do better.
bool HoldsWhole(LegTrials& trials)
{
    return trials.HeldAbout(0, 0, WidePresses, WideHalves) == (2 * WidePresses + 1) * (2 * WideHalves + 1);
}

MoveAim RoomiestAimOf(LegTrials& trials)
{
    // The player's grid first, a wider one to break ties, then the least change.
    const auto rank = [&](int press, int halfDegrees) {
        return std::make_tuple(trials.HeldAbout(press, halfDegrees, 2, 3),
                               trials.HeldAbout(press, halfDegrees, WidePresses, WideHalves),
                               -std::abs(press) - std::abs(halfDegrees));
    };
    int bestPress = 0;
    int bestHalves = 0;
    auto best = rank(0, 0);
    const bool whole = HoldsWhole(trials);
    for (int press = -AimPresses; press <= AimPresses && !whole; ++press) {
        for (int halves = -AimHalves; halves <= AimHalves; ++halves) {
            const auto candidate = rank(press, halves);
            if (candidate > best) {
                best = candidate;
                bestPress = press;
                bestHalves = halves;
            }
        }
    }
    MoveAim aim;
    aim.Off = {.Press = bestPress, .Turn = 0.5f * static_cast<float>(bestHalves)};

    // Then the spot, to the middle of the room it has aside. Along the way the press already
    // moves the take-off: moving the spot as well would count that room twice.
    const RecordedClimb& climb = trials.GetClimb();
    const Move& move = trials.GetMove();
    const float room = RoomAside(climb, move, aim.Off, 1) - RoomAside(climb, move, aim.Off, -1);
    const long steps = std::lround(room / AsideStep);
    aim.Shift.Right = AsideStep * std::round(static_cast<float>(steps) / 2.0f);
    return aim;
}

} // namespace

MoveAim RoomiestAim(const RecordedClimb& climb, const Move& move)
{
    LegTrials trials(climb, move);
    return RoomiestAimOf(trials);
}

std::optional<std::vector<Vantor::InputState>> CentreClimb(const RecordedClimb& climb, const std::vector<size_t>& legs,
                                                           int threads, const std::atomic<bool>* cancel)
{
    // Every press and turn the aims are chosen from, of every leg at once, so the threads stay
    // busy however few legs there are: the wide grid first, and all the rest where it is not whole.
    std::vector<LegTrials> trials = TrialsOfLegs(climb, legs, cancel);
    MeasureAbout(Each(trials), WidePresses, WideHalves, threads);
    std::vector<LegTrials*> searched;
    for (LegTrials& leg : trials) {
        if (!HoldsWhole(leg))
            searched.push_back(&leg);
    }
    MeasureAbout(searched, AimPresses + WidePresses, AimHalves + WideHalves, threads);

    std::vector<MoveAim> aims(climb.Moves.size());
    ForEachIndex(legs.size(), threads, [&](size_t i) { aims[legs[i]] = RoomiestAimOf(trials[i]); }, cancel);
    for (;;) {
        if (IsRaised(cancel))
            return std::nullopt;
        std::vector<Vantor::InputState> inputs;
        const ClimbOutcome outcome = ClimbAlong(climb, [&](size_t move) { return aims[move]; }, inputs);
        if (outcome.Won)
            return inputs;
        const size_t failed = static_cast<size_t>(outcome.Failed);
        if (failed >= aims.size() || aims[failed] == MoveAim())
            return std::nullopt;
        aims[failed] = MoveAim();
    }
}

ClimbOutcome ClimbAsPlayer(const RecordedClimb& climb, const PlayerModel& model, uint64_t seed)
{
    std::mt19937_64 draws(seed);
    std::uniform_int_distribution<int> press(-model.PressOff, model.PressOff);
    std::uniform_real_distribution<float> turn(-model.TurnOff, model.TurnOff);
    std::uniform_int_distribution<int> push(-model.PushOff, model.PushOff);
    std::vector<Vantor::InputState> inputs;
    return ClimbAlong(climb, [&](size_t i) {
        MoveAim made;
        made.Off.Press = press(draws);
        made.Off.Turn = turn(draws);
        made.Off.Push = push(draws);
        if (climb.Moves[i].What == Move::Kind::Push)
            made.Off.Turn = 0.0f;
        return made;
    }, inputs);
}

std::string DescribeWinRate(const WinRate& rate)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%d of %d (%.1f%%, 95%% interval %.1f-%.1f%%)", rate.Won, rate.Climbs,
                  100.0 * rate.Won / rate.Climbs, 100.0 * rate.Low, 100.0 * rate.High);
    return text;
}

WinRate ClimbMany(const RecordedClimb& climb, const PlayerModel& model, int climbs, uint64_t seed, int threads,
                  const std::function<void(int done)>& progress, const ClimbsUntil& until)
{
    WinRate rate;
    rate.FailedAt.assign(climb.Moves.size() + 1, 0);
    // Outcomes arrive in any order; they are counted in the climbs' order, up to where the
    // verdict is settled.
    std::vector<std::optional<ClimbOutcome>> outcomes(static_cast<size_t>(climbs));
    std::mutex results;
    std::atomic<bool> stop{false};
    int done = 0;
    const auto settled = [&] {
        const int lost = rate.Climbs - rate.Won;
        return until.Wins && (rate.Won >= *until.Wins || lost > climbs - *until.Wins);
    };
    ForEachIndex(static_cast<size_t>(climbs), threads, [&](size_t i) {
        if (IsRaised(until.Cancel)) {
            stop = true;
            return;
        }
        const ClimbOutcome outcome = ClimbAsPlayer(climb, model, seed * 1000003u + i);
        const std::lock_guard lock(results);
        outcomes[i] = outcome;
        while (rate.Climbs < climbs && !settled() && outcomes[static_cast<size_t>(rate.Climbs)]) {
            const ClimbOutcome& next = *outcomes[static_cast<size_t>(rate.Climbs++)];
            rate.Won += next.Won;
            if (!next.Won)
                ++rate.FailedAt[static_cast<size_t>(next.Failed)];
        }
        if (settled())
            stop = true;
        if (progress)
            progress(++done);
    }, &stop);

    // Wilson's score interval, which stays inside [0, 1] near the ends.
    const double n = std::max(rate.Climbs, 1);
    const double p = rate.Won / n;
    const double z = 1.959964;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    rate.Low = std::max(0.0, centre - half);
    rate.High = std::min(1.0, centre + half);
    return rate;
}
