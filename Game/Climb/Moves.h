#pragma once

#include "LevelRun.h"

#include <glm/glm.hpp>

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include <string>
#include <vector>

// What a player does in one go from standing, in a recorded climb: a run-up
// and a jump or a drop to another surface (a leg), or a push of a cube.
struct Move {
    enum class Kind { Leg, Push };
    Kind What = Kind::Leg;
    int Start = 0;         // the recording's step it starts at
    int End = 0;           // the step at which the robot is at rest again
    int Held = 0;          // steps of the same keys from the start: the run-up before the press, or the push
    bool Jumps = false;    // a leg with a jump press after its run-up; without, it runs off an edge
    glm::vec2 Spot{0.0f};  // where the robot stands at the start
    float Facing = 0.0f;   // its heading there
    glm::vec2 Way{0.0f};   // the direction it runs or pushes in
    int From = -1;         // the surfaces it stands on before and after
    int To = -1;
    float FromHeight = 0.0f; // the height of the robot's feet there
    float ToHeight = 0.0f;
    int Cube = -1;           // a push: the cube it moved furthest, and where that came to rest
    glm::vec3 CubeRest{0.0f};
};

// A package collected in a recorded climb: when, and where its zone is.
struct PackageStop {
    int Package = -1;
    int Step = 0;
    glm::vec2 Zone{0.0f};
};

// A recorded climb taken apart into what a player does.
struct RecordedClimb {
    Level Tower; // the level it was climbed in
    std::vector<Vantor::InputState> Inputs;
    std::vector<Move> Moves;
    std::vector<PackageStop> Packages; // in the order collected
    std::vector<std::string> SurfaceNames; // by surface, as the level run numbers them
};

// The input of every step of a recording.
std::vector<Vantor::InputState> StepInputs(const Vantor::InputRecording& recording);

// Plays `inputs` in the level, recording them to `path`, and checks that the
// file reads back as exactly those inputs. Returns the packages collected in
// order, or nothing (the reason put in `error`) when the file is not right.
std::optional<std::vector<int>> RecordClimb(const std::vector<Vantor::InputState>& inputs,
                                            const std::filesystem::path& path, std::string& error,
                                            const Level& level = DesignTower());

// Replays `inputs` in `level` and finds the moves and the packages in them.
RecordedClimb TakeApart(std::vector<Vantor::InputState> inputs, const Level& level = DesignTower());

// A move made differently from the recorded one.
struct Variation {
    int Press = 0;       // the jump pressed this many steps later (earlier when negative)
    float Turn = 0.0f;   // the run turned this many degrees to the left at its first step
    int Push = 0;        // a push held this many steps longer

    bool operator==(const Variation&) const = default;
};

// Makes `move` from where the robot stands, varied, and holds still until the
// robot is at rest. Returns the surface it rests on, or -1 when it fell or
// never settled.
int MakeMove(LevelRun& run, std::vector<Vantor::InputState>& inputs, const RecordedClimb& climb, const Move& move,
             const Variation& variation);

// Where a move starts, moved from the recorded spot: `Back` metres further
// back along its way (a longer run-up) and `Right` metres to its right.
struct SpotShift {
    float Back = 0.0f;
    float Right = 0.0f;

    bool operator==(const SpotShift&) const = default;
};

// The spot `shift` moves the move's start to.
glm::vec2 ShiftedSpot(const Move& move, const SpotShift& shift);

// Whether `move`, varied and started from its spot shifted, still ends on its
// surface when made from the exact state the recording had at its start.
bool Holds(const RecordedClimb& climb, const Move& move, const Variation& variation, const SpotShift& shift = {});

// How much room a jump leg leaves, each window the range around the recorded
// move that holds with the rest as recorded (empty when the move itself does
// not hold).
struct LegRoom {
    bool Holds = false;
    int PressEarly = 0, PressLate = 0;        // steps
    float TurnRight = 0.0f, TurnLeft = 0.0f;  // degrees
    float Shorter = 0.0f, Longer = 0.0f;      // metres of run-up
    float ToLeft = 0.0f, ToRight = 0.0f;      // metres aside from the spot
    float GridShare = 0.0f;                   // of the press +-2 steps x turn +-1.5 degree grid, in 0.5 degrees
};

// The room of every jump leg, measured on `threads` threads.
std::vector<LegRoom> MeasureLegs(const RecordedClimb& climb, const std::vector<size_t>& legs, int threads);

// A move made again from its recorded state with its press and turn varied,
// each press and turn (in half degrees) made once however often it is asked for.
// Once `stop` is set no more trials are made: each answers that it does not
// hold, so a measure ends soon, its figures of no use.
class LegTrials {
public:
    LegTrials(const RecordedClimb& climb, const Move& move, const std::atomic<bool>* stop = nullptr)
        : Climb(climb), Leg(move), Stop(stop)
    {
    }

    bool Holds(int press, int halfDegrees);
    // How many of the presses press-presses..press+presses, each with the turns
    // halfDegrees-halves..halfDegrees+halves, hold.
    int HeldAbout(int press, int halfDegrees, int presses, int halves);
    // The share of the press +-2 x turn +-1.5 degree grid about the recorded move that holds.
    float GridShare();

private:
    const RecordedClimb& Climb;
    const Move& Leg;
    const std::atomic<bool>* Stop;
    std::map<std::pair<int, int>, bool> Tried;
};

// The share of the press +-2 x turn +-1.5 degree grid in which `move` holds;
// of no use once `stop` is set, which ends it soon.
float GridShare(const RecordedClimb& climb, const Move& move, const std::atomic<bool>* stop = nullptr);

// How far `move`, varied, may start from its spot to its right (`side` 1) or
// left (-1) and still hold: the room aside, in metres, in steps of AsideStep
// up to half a metre.
inline constexpr float AsideStep = 0.05f;
float RoomAside(const RecordedClimb& climb, const Move& move, const Variation& variation, int side);

// The indices of the jump legs among the climb's moves.
std::vector<size_t> JumpLegs(const RecordedClimb& climb);
