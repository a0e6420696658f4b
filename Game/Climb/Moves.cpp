/*
 * Splits a recorded climb into moves and measures how far each can be varied and still end on the
 * same surface. TakeApart replays the inputs, traces every step and finds the legs and pushes in
 * that trace. MakeMove plays one move again with a variation, and Holds does so after replaying
 * everything before it. The measures of room, the grid shares and LegTrials are all built on
 * Holds; LegTrials remembers its results, so overlapping windows and grids don't play the same
 * trial twice.
 */
#include "Moves.h"

#include "Level.h"
#include "Parallel.h"
#include "Steering.h"

#include "World/Physics.h"

#include <GLFW/glfw3.h> // Required for: key codes

#include <algorithm>
#include <map>
#include <mutex>

namespace {

constexpr float FallenBelow = 1.0f;   // lower than every top: the robot is falling to the floor
constexpr float StillBelow = 0.05f;   // metres per second
constexpr int StillSteps = 5;         // at rest: on the ground and this still for this many steps
// The longest wait for rest after a move's own steps, 10 seconds at 60 steps a second.
constexpr int MaxSettleSteps = 600;
constexpr int AirborneSteps = 15;     // running off an edge: this long in the air at least
// Keys held for fewer steps than this are not looked at as a push.
constexpr int MinPushSteps = 8;
constexpr int PushSettleSteps = 60;
constexpr float CubeMoved = 0.25f;    // metres: a push moves a cube this far at least

// The keys held at a step, the jump left out.
std::bitset<Vantor::InputState::KeyCount> MoveKeys(const Vantor::InputState& input)
{
    // Without the jump key, a press in the middle of a run does not split the run in two.
    std::bitset<Vantor::InputState::KeyCount> keys = input.Keys;
    keys.reset(GLFW_KEY_SPACE);
    return keys;
}

glm::vec2 Horizontal(const glm::vec3& v)
{
    return {v.x, v.z};
}

// What the replay of a recording saw after each step.
struct StepTrace {
    // Entry t holds the state after input t was played, so the state a move starts from is the
    // entry before its first step.
    bool Jumped = false;
    bool OnGround = false;
    float Speed = 0.0f;
    glm::vec3 Position{0.0f};
    float Heading = 0.0f;
    int Surface = -1;
    std::vector<glm::vec3> Cubes;
};

// The first step of the run of the same keys, turned at most at its first step, that ends at `last`.
int HeldSince(const std::vector<Vantor::InputState>& inputs, int last, int notBefore)
{
    const auto keys = MoveKeys(inputs[static_cast<size_t>(last)]);
    if (keys.none())
        return last;
    // With the same keys and cursor from step 25 to a take-off at 40, this gives 25; with an
    // earlier move ending at 30, it gives 31, so moves don't overlap. Where no keys are held the
    // take-off itself is returned, which makes a standing jump a run of 0 steps.
    int first = last;
    while (first - 1 > notBefore && MoveKeys(inputs[static_cast<size_t>(first - 1)]) == keys &&
           inputs[static_cast<size_t>(first)].CursorX == inputs[static_cast<size_t>(first - 1)].CursorX)
        --first;
    return first;
}

// The step at which the robot has been at rest for a while after `from`, or -1 when it fell first.
int RestAfter(const std::vector<StepTrace>& trace, int from)
{
    int still = 0;
    for (int t = from; t < static_cast<int>(trace.size()); ++t) {
        const StepTrace& now = trace[static_cast<size_t>(t)];
        if (now.Position.y < FallenBelow)
            return -1;
        // A single step in the air or too fast starts the count again.
        still = now.OnGround && now.Speed < StillBelow ? still + 1 : 0;
        // The end is one past the last still step: still from step 100 on, the fifth is 104 and
        // the end is 105. A recording that stops before that gives -1, just as a fall does.
        if (still >= StillSteps)
            return t + 1;
    }
    return -1;
}

// Start must be at least 1, as the spot, facing and height come from the step before it. The way
// is measured from that spot to where the robot is after step `last`.
Move MoveFrom(const std::vector<StepTrace>& trace, Move::Kind what, int start, int end, int held, int last)
{
    const StepTrace& before = trace[static_cast<size_t>(start - 1)];
    Move move;
    move.What = what;
    move.Start = start;
    move.End = end;
    move.Held = held;
    move.Spot = Horizontal(before.Position);
    move.Facing = before.Heading;
    const glm::vec2 way = Horizontal(trace[static_cast<size_t>(last)].Position) - move.Spot;
    // Within a centimetre of the spot there is no direction worth normalising, as in a jump from
    // standing, so the robot's facing is used.
    move.Way = glm::length(way) > 0.01f ? glm::normalize(way) : Vantor::Character::FacingOf(move.Facing);
    move.From = before.Surface;
    move.To = trace[static_cast<size_t>(end - 1)].Surface;
    // The traced position is the body's centre; taking off half its height gives the height of the
    // feet.
    move.FromHeight = before.Position.y - RobotHalfExtents.y;
    move.ToHeight = trace[static_cast<size_t>(end - 1)].Position.y - RobotHalfExtents.y;
    return move;
}

} // namespace

std::vector<Vantor::InputState> StepInputs(const Vantor::InputRecording& recording)
{
    std::vector<Vantor::InputState> inputs;
    // A run of equal states becomes one entry per step: 3 steps of one state and 2 of another give
    // 5 entries.
    for (const Vantor::InputRun& run : recording.Runs)
        inputs.insert(inputs.end(), run.Steps, run.State);
    return inputs;
}

std::optional<std::vector<int>> RecordClimb(const std::vector<Vantor::InputState>& inputs,
                                            const std::filesystem::path& path, std::string& error,
                                            const Level& level)
{
    std::vector<int> collected;
    {
        // The inner scope ends the run, and its recorder with it, before the file is read back.
        LevelRun run(level, path);
        for (const Vantor::InputState& input : inputs)
            run.Step(input);
        collected = run.GetCollected();
    }
    const std::optional<Vantor::InputRecording> recording = Vantor::ReadInputRecording(path, error);
    if (!recording)
        return std::nullopt;
    // A recording that differs in even one step would not replay the same climb, so it is refused.
    if (StepInputs(*recording) != inputs) {
        error = path.string() + ": does not read back as the input that was played";
        return std::nullopt;
    }
    return collected;
}

// Takes two passes: one replay fills the trace, then a scan over the trace finds the moves in
// order. Take-offs are looked for before pushes, and a move that never comes to rest is left out.
RecordedClimb TakeApart(std::vector<Vantor::InputState> inputs, const Level& level)
{
    RecordedClimb climb;
    climb.Tower = level;
    climb.Inputs = std::move(inputs);
    std::vector<StepTrace> trace;
    {
        LevelRun run(level);
        for (const Surface& surface : run.GetSurfaces())
            climb.SurfaceNames.push_back(surface.Name);
        size_t collected = 0;
        for (const Vantor::InputState& input : climb.Inputs) {
            run.Step(input);
            const Vantor::Character& robot = run.GetRobot();
            StepTrace now;
            now.Jumped = robot.HasJumped();
            now.OnGround = robot.IsOnGround();
            now.Speed = robot.GetBody()->getLinearVelocity().length();
            now.Position = Vantor::ToGlm(robot.GetBody()->getWorldTransform().getOrigin());
            now.Heading = robot.GetHeading();
            now.Surface = run.SurfaceUnderRobot();
            for (int cube = 0; cube < static_cast<int>(run.GetLevel().Cubes.size()); ++cube)
                now.Cubes.push_back(Vantor::ToGlm(run.GetCubePose(cube).getOrigin()));
            trace.push_back(std::move(now));
            for (; collected < run.GetCollected().size(); ++collected) {
                const int package = run.GetCollected()[collected];
                const glm::vec3& zone = run.GetLevel().Packages[static_cast<size_t>(package)].ZoneCentre;
                // The step counter has already moved on, so one less is the index of the input
                // that reached the zone: a package reached by the very first input gets step 0.
                // This index can be compared with a move's Start.
                climb.Packages.push_back({package, run.GetSteps() - 1, glm::vec2(zone.x, zone.z)});
            }
        }
    }

    const int steps = static_cast<int>(trace.size());
    int lastEnd = 0; // the end of the last move found
    for (int t = 1; t < steps; ++t) {
        const StepTrace& now = trace[static_cast<size_t>(t)];
        // A take-off: a jump, or running off an edge into a long fall. A jump
        // pressed just after the feet left the edge is a jump, taken off late.
        bool drop = !now.Jumped && trace[static_cast<size_t>(t - 1)].OnGround && !now.OnGround;
        // The feet must stay off the ground for all 15 steps from t on, or as many as the
        // recording still has, so a short hop over a gap is no drop.
        for (int u = t; drop && u < std::min(steps, t + AirborneSteps); ++u)
            drop = !trace[static_cast<size_t>(u)].OnGround;
        // A jump in these steps cancels the drop, and the scan then meets the jump at its own
        // step.
        for (int u = t; drop && u < std::min(steps, t + Vantor::Character::CoyoteSteps + 1); ++u)
            drop = !trace[static_cast<size_t>(u)].Jumped;
        if (now.Jumped || drop) {
            // Keys held from step 100 and a jump at 130 give a start of 100 and 30 held steps; the
            // take-off is then step 130.
            const int start = HeldSince(climb.Inputs, t, lastEnd);
            const int end = RestAfter(trace, t + 1);
            if (start < 1 || end < 0)
                continue;
            Move leg = MoveFrom(trace, Move::Kind::Leg, start, end, t - start, t);
            leg.Jumps = now.Jumped;
            climb.Moves.push_back(leg);
            lastEnd = end;
            // The loop's increment brings the scan to the move's end, so nothing within a move is
            // taken for another.
            t = end - 1;
            continue;
        }

        // A push: the same keys held on the ground for a while, after which a cube has moved.
        const auto keys = MoveKeys(climb.Inputs[static_cast<size_t>(t)]);
        // Only the step where the keys change can begin a push; later steps of the same hold are
        // passed over.
        if (keys.none() || t < lastEnd || MoveKeys(climb.Inputs[static_cast<size_t>(t - 1)]) == keys)
            continue;
        // This becomes the first step after the hold. Other keys, a turn, a jump or leaving the
        // ground ends it, and a hold still going when the recording stops is not counted.
        int held = t;
        while (held < steps && MoveKeys(climb.Inputs[static_cast<size_t>(held)]) == keys &&
               climb.Inputs[static_cast<size_t>(held)].CursorX == climb.Inputs[static_cast<size_t>(t)].CursorX &&
               trace[static_cast<size_t>(held)].OnGround && !trace[static_cast<size_t>(held)].Jumped)
            ++held;
        if (held - t < MinPushSteps || held >= steps)
            continue;
        const int end = RestAfter(trace, held);
        if (end < 0)
            continue;
        // A run that ends in a jump is a leg's run-up, whatever it nudged on the way.
        bool jumps = false;
        for (int u = held; u < end; ++u)
            jumps = jumps || trace[static_cast<size_t>(u)].Jumped;
        int pushed = -1;
        // Starting at the threshold, the search needs a cube that moved further than 0.25 m, and
        // keeps the one that moved most: of 0.3 m and 0.6 m, the second.
        float furthest = CubeMoved;
        for (size_t cube = 0; cube < trace[static_cast<size_t>(t - 1)].Cubes.size() && !jumps; ++cube) {
            const float moved = glm::length(trace[static_cast<size_t>(end - 1)].Cubes[cube] -
                                            trace[static_cast<size_t>(t - 1)].Cubes[cube]);
            if (moved > furthest) {
                furthest = moved;
                pushed = static_cast<int>(cube);
            }
        }
        if (pushed < 0)
            continue;
        // Held from step 200 up to 230, the push has 30 held steps and its way ends at step 229,
        // the last with the keys down.
        climb.Moves.push_back(MoveFrom(trace, Move::Kind::Push, t, end, held - t, held - 1));
        climb.Moves.back().Cube = pushed;
        climb.Moves.back().CubeRest = trace[static_cast<size_t>(end - 1)].Cubes[static_cast<size_t>(pushed)];
        lastEnd = end;
        t = end - 1;
    }
    return climb;
}

// Expects the robot to stand where the move begins already. Appends every input it plays to
// `inputs` and returns the surface the robot comes to rest on, or -1 when it falls or does not
// settle.
int MakeMove(LevelRun& run, std::vector<Vantor::InputState>& inputs, const RecordedClimb& climb, const Move& move,
             const Variation& variation)
{
    const Vantor::InputState last = inputs.empty() ? Vantor::InputState() : inputs.back();
    const Vantor::InputState& before = climb.Inputs[static_cast<size_t>(move.Start - 1)];
    // The recorded cursor, moved to where this one is and turned.
    const float offset = last.CursorX - before.CursorX + CursorForTurn(variation.Turn);
    const auto recorded = [&](int i) { return climb.Inputs[static_cast<size_t>(move.Start + i)]; };

    // The recorded steps, the held keys lengthened or shortened (the press moving with them).
    std::vector<Vantor::InputState> steps;
    const int length = move.End - move.Start;
    // Press varies a jump and Push varies a push; a leg that runs off an edge keeps its recorded
    // length.
    const int held = move.Held + (move.What == Move::Kind::Push ? variation.Push : move.Jumps ? variation.Press : 0);
    if (held >= 0) {
        // With 30 held steps, a press 2 later plays all 30, adds 2 more and then goes on from the
        // jump at 30. A press 2 earlier plays 28 and goes on from the same jump, leaving out the
        // last 2 steps of the run.
        for (int i = 0; i < std::min(held, move.Held); ++i)
            steps.push_back(recorded(i));
        Vantor::InputState more = recorded(std::max(0, move.Held - 1));
        // With no run before it, the step being repeated is the jump itself, and its key must not
        // go down early.
        more.Keys.reset(GLFW_KEY_SPACE);
        for (int i = move.Held; i < held; ++i)
            steps.push_back(more);
        for (int i = move.Held; i < length; ++i)
            steps.push_back(recorded(i));
    } else {
        // Pressed before the run starts: a jump from standing, then the run as recorded.
        Vantor::InputState standing = before;
        standing.Keys.reset();
        // With 1 held step and a press 3 earlier, `held` is -2: two standing steps come first, and
        // the jump key is down only on the first of them.
        for (int i = held; i < 0; ++i) {
            steps.push_back(standing);
            steps.back().Keys.set(GLFW_KEY_SPACE, i == held);
        }
        for (int i = 0; i < length; ++i) {
            steps.push_back(recorded(i));
            // The jump was already pressed above, so the recorded press is taken out of the run.
            if (i == move.Held)
                steps.back().Keys.reset(GLFW_KEY_SPACE);
        }
    }

    int still = 0;
    int played = 0;
    const auto play = [&](Vantor::InputState input) {
        ++played;
        input.CursorX += offset;
        // The vertical cursor stays where the last input left it, so only the horizontal one
        // follows the recording.
        input.CursorY = last.CursorY;
        inputs.push_back(input);
        run.Step(input);
        const Vantor::Character& robot = run.GetRobot();
        still = robot.IsOnGround() && robot.GetBody()->getLinearVelocity().length() < StillBelow ? still + 1 : 0;
        return robot.GetBody()->getWorldTransform().getOrigin().y() >= FallenBelow;
    };
    for (const Vantor::InputState& input : steps) {
        if (!play(input))
            return -1;
    }
    // The cursor here is still the recorded one, as play adds the offset itself.
    Vantor::InputState hold = steps.back();
    hold.Keys.reset();
    // A pushed cube slides on for a while: the recorded climb waited for it.
    const int atLeast = move.What == Move::Kind::Push ? held + PushSettleSteps : 0;
    // The recorded steps usually contain the rest already, and then nothing is added for a leg. A
    // push goes on until its held steps and 60 more are played, even if the robot is still sooner.
    for (int step = 0; step < MaxSettleSteps && (played < atLeast || still < StillSteps); ++step) {
        if (!play(hold))
            return -1;
    }
    return still >= StillSteps ? run.SurfaceUnderRobot() : -1;
}

glm::vec2 ShiftedSpot(const Move& move, const SpotShift& shift)
{
    // The second component is the world's z. For a way of (1, 0) the right is (0, 1), so from a
    // spot of (5, 2), 0.5 back and 0.2 right lead to (4.5, 2.2). A negative Back shortens the
    // run-up.
    const glm::vec2 right(-move.Way.y, move.Way.x);
    return move.Spot - move.Way * shift.Back + right * shift.Right;
}

bool Holds(const RecordedClimb& climb, const Move& move, const Variation& variation, const SpotShift& shift)
{
    LevelRun run(climb.Tower);
    // Everything before the move is replayed, so the cubes and the robot's speed are as they were
    // in the climb. A late move therefore costs more to try than an early one.
    std::vector<Vantor::InputState> inputs(climb.Inputs.begin(), climb.Inputs.begin() + move.Start);
    for (const Vantor::InputState& input : inputs)
        run.Step(input);
    if (shift.Back != 0.0f || shift.Right != 0.0f)
        run.MoveRobotTo(ShiftedSpot(move, shift));
    return MakeMove(run, inputs, climb, move, variation) == move.To;
}

namespace {

constexpr int GridPress = 2;          // steps either way
constexpr int GridTurns = 3;          // half degrees either way
constexpr float TurnStep = 0.5f;      // degrees
constexpr float RunUpStep = 0.1f;     // metres
constexpr int MaxPress = 20;          // steps, the widest press window looked for
constexpr int MaxTurns = 20;          // half degrees
constexpr int MaxRunUps = 15;         // tenths of a metre
constexpr int MaxAsides = 10;

// The last of 1, 2, ... `most` for which `holds` holds, each after the one before; 0 when 1 does not.
template <typename F> int HoldsUpTo(int most, F holds)
{
    // The search stops at the first failure: if 1, 2 and 3 hold, 4 does not and 5 would, the
    // result is 3. A result equal to `most` means the window may be wider still.
    int last = 0;
    while (last < most && holds(last + 1))
        ++last;
    return last;
}

LegRoom MeasureLeg(const RecordedClimb& climb, const Move& move)
{
    // The windows and the grid share their trials.
    LegTrials trials(climb, move);
    const auto holds = [&](int press, int halfDegrees) { return trials.Holds(press, halfDegrees); };
    LegRoom room;
    room.Holds = holds(0, 0);
    // When even the recorded leg does not hold, the other measures keep their defaults.
    if (!room.Holds)
        return room;
    room.PressLate = HoldsUpTo(MaxPress, [&](int k) { return holds(k, 0); });
    room.PressEarly = HoldsUpTo(MaxPress, [&](int k) { return holds(-k, 0); });
    // Positive turns are to the left; 7 half degrees that hold give 3.5 degrees.
    room.TurnLeft = TurnStep * static_cast<float>(HoldsUpTo(MaxTurns, [&](int k) { return holds(0, k); }));
    room.TurnRight = TurnStep * static_cast<float>(HoldsUpTo(MaxTurns, [&](int k) { return holds(0, -k); }));
    // Run-up trials go straight to Holds, because the remembered results are keyed by press and
    // turn alone.
    const auto runUp = [&](int tenths) { return Holds(climb, move, {}, {.Back = RunUpStep * static_cast<float>(tenths)}); };
    room.Longer = RunUpStep * static_cast<float>(HoldsUpTo(MaxRunUps, runUp));
    room.Shorter = RunUpStep * static_cast<float>(HoldsUpTo(MaxRunUps, [&](int k) { return runUp(-k); }));
    room.ToRight = RoomAside(climb, move, {}, 1);
    room.ToLeft = RoomAside(climb, move, {}, -1);
    room.GridShare = trials.GridShare();
    return room;
}

} // namespace

std::vector<LegRoom> MeasureLegs(const RecordedClimb& climb, const std::vector<size_t>& legs, int threads)
{
    std::vector<LegRoom> rooms(legs.size());
    // A result's place is that of its leg in `legs`, not the move's index in the climb.
    ForEachIndex(legs.size(), threads, [&](size_t i) { rooms[i] = MeasureLeg(climb, climb.Moves[legs[i]]); });
    return rooms;
}

bool LegTrials::Holds(int press, int halfDegrees)
{
    const auto [at, added] = Tried.try_emplace({press, halfDegrees}, false);
    // A pair is played only the first time it is asked for. Once the cancel flag is raised, new
    // pairs count as not holding without being played, so results from then on say nothing about
    // the leg.
    if (added && !IsRaised(Cancel))
        at->second = ::Holds(Climb, Leg, {.Press = press, .Turn = TurnStep * static_cast<float>(halfDegrees)});
    return at->second;
}

int LegTrials::HeldAbout(int press, int halfDegrees, int presses, int halves)
{
    // Counts the trials that hold in a rectangle around the given press and turn; 2 presses and 3
    // halves either way make 5 x 7, so at most 35.
    int held = 0;
    for (int p = press - presses; p <= press + presses; ++p) {
        for (int h = halfDegrees - halves; h <= halfDegrees + halves; ++h)
            held += Holds(p, h);
    }
    return held;
}

float LegTrials::GridShare()
{
    // If 28 of the 35 trials hold, the share is 0.8.
    return static_cast<float>(HeldAbout(0, 0, GridPress, GridTurns)) /
           static_cast<float>((2 * GridPress + 1) * (2 * GridTurns + 1));
}

float GridShare(const RecordedClimb& climb, const Move& move)
{
    return LegTrials(climb, move).GridShare();
}

std::vector<LegTrials> TrialsOfLegs(const RecordedClimb& climb, const std::vector<size_t>& legs,
                                    const std::atomic<bool>* cancel)
{
    std::vector<LegTrials> trials;
    trials.reserve(legs.size());
    // The trials keep the order of `legs`, which callers rely on to match the two by index.
    for (size_t leg : legs)
        trials.emplace_back(climb, climb.Moves[leg], cancel);
    return trials;
}

std::vector<LegTrials*> Each(std::vector<LegTrials>& trials)
{
    std::vector<LegTrials*> each;
    // The pointers lead into the given vector, which must neither grow nor go away while they are
    // used.
    for (LegTrials& leg : trials)
        each.push_back(&leg);
    return each;
}

void MeasureAbout(const std::vector<LegTrials*>& legs, int presses, int halves, int threads,
                  const std::function<void(size_t done, size_t count)>& measured)
{
    // Every trial not made yet, of every leg, in one queue: the threads stay busy to the end.
    struct Cell {
        // An index into the `legs` given here, not into the climb's moves.
        size_t Leg;
        int Press, Halves;
        bool Held = false;
    };
    std::vector<Cell> cells;
    for (size_t leg = 0; leg < legs.size(); ++leg) {
        for (int p = -presses; p <= presses; ++p) {
            for (int h = -halves; h <= halves; ++h) {
                // Results already known are left out, so a wider grid after a narrower one plays
                // only its outer cells.
                if (!legs[leg]->Tried.count({p, h}))
                    cells.push_back({leg, p, h});
            }
        }
    }
    std::mutex reporting;
    size_t done = 0;
    ForEachIndex(cells.size(), threads, [&](size_t i) {
        Cell& cell = cells[i];
        const LegTrials& leg = *legs[cell.Leg];
        if (IsRaised(leg.Cancel))
            return;
        cell.Held = ::Holds(leg.Climb, leg.Leg, {.Press = cell.Press, .Turn = TurnStep * static_cast<float>(cell.Halves)});
        if (measured) {
            // The lock lets one report through at a time, with the count rising by one. Cancelled
            // cells are not reported, so the count may stop short of the total.
            const std::lock_guard lock(reporting);
            measured(++done, cells.size());
        }
    });
    // The results go into the legs' maps only after the loop; while it runs, each call writes just
    // its own cell.
    for (const Cell& cell : cells)
        legs[cell.Leg]->Tried.emplace(std::make_pair(cell.Press, cell.Halves), cell.Held);
}

std::vector<float> GridShares(const RecordedClimb& climb, const std::vector<size_t>& legs, int threads,
                              const std::atomic<bool>* cancel,
                              const std::function<void(size_t done, size_t count)>& measured)
{
    std::vector<LegTrials> trials = TrialsOfLegs(climb, legs, cancel);
    MeasureAbout(Each(trials), GridPress, GridTurns, threads, measured);
    std::vector<float> shares;
    // Every cell of the grid is known by now, so this only counts and plays nothing.
    for (LegTrials& leg : trials)
        shares.push_back(leg.GridShare());
    return shares;
}

float RoomAside(const RecordedClimb& climb, const Move& move, const Variation& variation, int side)
{
    // A side of 1 looks to the right and -1 to the left; the distance returned is positive for
    // both, in whole multiples of AsideStep.
    const auto aside = [&](int k) {
        return Holds(climb, move, variation, {.Right = static_cast<float>(side) * AsideStep * static_cast<float>(k)});
    };
    return AsideStep * static_cast<float>(HoldsUpTo(MaxAsides, aside));
}

std::vector<size_t> JumpLegs(const RecordedClimb& climb)
{
    // These are indices into the climb's moves; pushes and legs that run off an edge are left out,
    // having no press to vary.
    std::vector<size_t> legs;
    for (size_t i = 0; i < climb.Moves.size(); ++i) {
        if (climb.Moves[i].What == Move::Kind::Leg && climb.Moves[i].Jumps)
            legs.push_back(i);
    }
    return legs;
}
