// Measures how much room a recorded climb leaves a player. Per jump leg, made
// from the exact state the recording had at its start with only that leg's
// input changed: how early or late the jump may be pressed, how far the run may
// be turned, how much longer or shorter the run-up may be, and the share of
// the press +-2 steps x turn +-1.5 degree grid that still lands on the same
// surface. Then whole climbs by a model of a player, from the start, walking
// between the moves through the game's controls: the share won.
#include "Climbs.h"

#include "CommandLine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Goes to standard error, so that standard output carries nothing but the report. Both callers in
// main follow it with exit status 2, while a recording that cannot be read or a centred climb that
// fails ends with status 1.
void PrintUsage()
{
    std::cerr << "usage: ClimbRobustness [RECORDING] [--climbs N] [--seed N] [--threads N] [--centre FILE]\n"
                 "  RECORDING    a recorded climb (default: " << DemoRecording.string() << ")\n"
                 "  --climbs N   whole climbs by the player model (default 1000; 0: legs only)\n"
                 "  --seed N     the first climb's seed (default 1)\n"
                 "  --threads N  climbs and legs measured side by side (default 1)\n"
                 "  --centre FILE  climb again with every leg made the way with the most room\n"
                 "               about it, walking between legs as the player model does, and\n"
                 "               record it to FILE\n";
}

// The negative surface has to be dealt with before the lookup: cast to size_t, -1 would become a
// huge index far beyond SurfaceNames.
std::string Named(const RecordedClimb& climb, int surface, float height)
{
    if (surface < 0)
        return "nothing";
    std::ostringstream text;
    text << climb.SurfaceNames[static_cast<size_t>(surface)] << " (" << std::fixed << std::setprecision(1) << height
         << " m)";
    return text.str();
}

// "container 22 (27.6 m) -> cube 3 (29.6 m)"
std::string FromTo(const RecordedClimb& climb, const Move& move)
{
    return Named(climb, move.From, move.FromHeight) + " -> " + Named(climb, move.To, move.ToHeight);
}

// "-2..+5": `early` below the recorded input, `late` above it.
std::string Window(float early, float late, int precision)
{
    std::ostringstream text;
    // Both arguments are distances from the recorded input, so the minus sign is written as text
    // and left out at zero: 2 and 5 give "-2..+5", 0 and 5 give "0..+5".
    text << std::fixed << std::setprecision(precision) << (early > 0.0f ? "-" : "") << early << "..+" << late;
    return text.str();
}

// The steady clock never runs backwards, so setting the system time during a long run does not
// distort the result.
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path path = DemoRecording;
    int climbs = 1000;
    uint64_t seed = 1;
    int threads = 1;
    std::optional<std::filesystem::path> centreTo;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option that needs a value but comes last matches none of the named branches. It still
        // starts with "--", so it is not taken for a path either and ends in the usage text. Of
        // several paths, the last one counts.
        const bool hasValue = i + 1 < argc;
        if (option == "--climbs" && hasValue)
            climbs = std::atoi(argv[++i]);
        else if (option == "--seed" && hasValue)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (option == "--threads" && hasValue)
            threads = std::atoi(argv[++i]);
        else if (option == "--centre" && hasValue)
            centreTo = argv[++i];
        else if (!option.starts_with("--"))
            path = option;
        else {
            PrintUsage();
            return 2;
        }
    }
    // atoi turns text that is not a number into 0, which is refused here as a thread count. Zero
    // climbs is a valid request and means legs only.
    if (climbs < 0 || threads < 1) {
        PrintUsage();
        return 2;
    }

    std::string error;
    const std::optional<Vantor::InputRecording> recording = Vantor::ReadInputRecording(path, error);
    if (!recording) {
        std::cerr << error << '\n';
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const RecordedClimb climb = TakeApart(StepInputs(*recording));
    // Holds indices into climb.Moves, not the moves themselves. rooms runs parallel to it:
    // rooms[i] is the measurement of climb.Moves[legs[i]].
    const std::vector<size_t> legs = JumpLegs(climb);
    const std::vector<LegRoom> rooms = MeasureLegs(climb, legs, threads);

    std::cout << path.string() << ": " << climb.Inputs.size() << " steps, " << climb.Moves.size() << " moves, "
              << legs.size() << " of them jumps\n\n"
              << "| Leg | From -> to | Press window (steps) | Heading window (degrees) | Run-up window (m) | "
                 "Aside window (m) | Holds in the +-2 steps x +-1.5 degree grid |\n"
              << "|---|---|---|---|---|---|---|\n";
    int below = 0;
    for (size_t i = 0; i < legs.size(); ++i) {
        const Move& leg = climb.Moves[legs[i]];
        const LegRoom& room = rooms[i];
        std::cout << "| " << i + 1 << " | " << FromTo(climb, leg) << " | ";
        // Both branches fill the same four cells, the second with one message and three blanks, so
        // the share stays in the seventh column.
        if (room.Holds)
            std::cout << Window(static_cast<float>(room.PressEarly), static_cast<float>(room.PressLate), 0) << " | "
                      << Window(room.TurnRight, room.TurnLeft, 1) << " | " << Window(room.Shorter, room.Longer, 1)
                      << " | " << Window(room.ToLeft, room.ToRight, 2) << " | ";
        else
            std::cout << "the recorded leg does not land there | | | | ";
        std::cout << std::fixed << std::setprecision(0) << 100.0f * room.GridShare << "% |\n";
        // The comparison adds 0 or 1 and uses the unrounded share: a leg at 0.948 is printed as
        // 95% and still counts as below.
        below += room.GridShare < 0.95f;
    }
    // Jumps already have their rows in the table, so only pushes and drops are listed here. Cube
    // numbers are stored from 0 and printed from 1.
    for (const Move& move : climb.Moves) {
        if (move.What == Move::Kind::Push)
            std::cout << std::fixed << std::setprecision(2) << "\nThe push: cube " << move.Cube + 1 << " from "
                      << Named(climb, move.From, move.FromHeight) << ", " << move.Held << " steps, to rest at ("
                      << move.CubeRest.x << ", " << move.CubeRest.y << ", " << move.CubeRest.z << ")";
        else if (!move.Jumps)
            std::cout << "\nA drop: " << FromTo(climb, move);
    }
    std::cout << "\n\n" << below << " of " << legs.size() << " legs hold in less than 95% of their grid ("
              << std::fixed << std::setprecision(0) << Seconds(started) << " s)\n";
    if (centreTo) {
        const std::optional<std::vector<Vantor::InputState>> centred = CentreClimb(climb, legs, threads);
        // Stays empty if either step fails. RecordClimb runs only when there is a centred climb,
        // so error holds its message only in that case, and the output below chooses its text
        // accordingly.
        const std::optional<std::vector<int>> collected =
            centred ? RecordClimb(*centred, *centreTo, error) : std::nullopt;
        if (!collected) {
            std::cerr << (centred ? error : "The climb with every leg made its roomiest way does not win") << '\n';
            return 1;
        }
        std::cout << "\nRecorded the climb with every leg made its roomiest way to " << centreTo->string() << ": "
                  << centred->size() << " steps\n";
    }
    // Comes after the centring, so --centre also works together with --climbs 0.
    if (climbs == 0)
        return 0;

    const auto climbing = std::chrono::steady_clock::now();
    // The player model climbs from the recording as it was read, even when a centred climb has
    // just been written.
    const WinRate rate = ClimbMany(climb, PlayerModel{}, climbs, seed, threads, [&](int done) {
        if (done % 100 == 0)
            std::cerr << done << " climbs\n";
    });
    std::cout << "\nWhole climbs by the player model (seed " << seed << "): won " << DescribeWinRate(rate) << " in "
              << std::setprecision(0) << Seconds(climbing) << " s\n";
    // FailedAt is indexed by move, with the slot one past the last move kept for package zones.
    // That slot must be handled before climb.Moves[move] is read, because no such move exists.
    for (size_t move = 0; move < rate.FailedAt.size(); ++move) {
        if (rate.FailedAt[move] == 0)
            continue;
        std::cout << "  " << rate.FailedAt[move] << " went astray ";
        if (move == climb.Moves.size()) {
            std::cout << "walking into a package's zone\n";
            continue;
        }
        const Move& at = climb.Moves[move];
        // Translates the move index into the leg number used in the table: with legs {0, 2, 3},
        // move 3 is found at position 2 and reported as leg 3. A move that is not found is a push
        // or a drop.
        const auto leg = std::find(legs.begin(), legs.end(), move);
        if (leg != legs.end())
            std::cout << "at leg " << leg - legs.begin() + 1;
        else
            std::cout << (at.What == Move::Kind::Push ? "at the push" : "at a drop");
        std::cout << ", " << FromTo(climb, at) << '\n';
    }
    return 0;
}
