#include "TowerGenerator.h"

#include "LevelChecks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>

namespace {

// ---- The seed's own numbers: SplitMix64, the same on every machine and library. ----

class Random {
public:
    explicit Random(uint64_t seed) : State(seed) {}

    uint64_t Next()
    {
        uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // low..high, both included.
    int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
    // low, low + step, ... up to high.
    int Stepped(int low, int high, int step) { return low + step * Between(0, (high - low) / step); }
    bool Chance(int percent) { return Between(0, 99) < percent; }

private:
    uint64_t State;
};

// ---- Plan geometry, in whole millimetres. ----

constexpr int Floor = -250;         // the floor slab's top
constexpr int Band = 12200;         // a route top across the run: a container's length
constexpr int Depth = TowerJumps::Landing; // a route top along the run: a container's width
constexpr int Clearance = 200;      // at least between two stacks
constexpr int SpiralSpan = 50000;   // the spiral's room in x and z
constexpr int FloorHalf = 29000;    // stacks stay within this of the floor's middle in x and z (it is 60 m square)
constexpr int FloorMiddle = 10000;
constexpr int TakeOffBack = TowerJumps::TakeOffBack;
constexpr int RobotHalf = 450;      // the robot's half length, rounded up
constexpr int SmallTower = 55;      // containers

struct Rect {
    int X0 = 0, Z0 = 0, X1 = 0, Z1 = 0;

    bool Apart(const Rect& other, int clearance) const
    {
        return X1 + clearance <= other.X0 || other.X1 + clearance <= X0 || Z1 + clearance <= other.Z0 ||
               other.Z1 + clearance <= Z0;
    }
    bool Within(const Rect& room) const { return X0 >= room.X0 && X1 <= room.X1 && Z0 >= room.Z0 && Z1 <= room.Z1; }
    // Millimetres between the two across the floor, 0 where they meet.
    float Distance(const Rect& other) const
    {
        const float dx = static_cast<float>(std::max({0, other.X0 - X1, X0 - other.X1}));
        const float dz = static_cast<float>(std::max({0, other.Z0 - Z1, Z0 - other.Z1}));
        return std::sqrt(dx * dx + dz * dz);
    }
    bool LongAlongX() const { return X1 - X0 >= Z1 - Z0; }
};

// A direction of the plan, along x or z.
struct Dir {
    int X = 0, Z = 0;

    Dir Left() const { return {-Z, X}; } // a quarter turn: +x to +z to -x to -z
    Dir Back() const { return {-X, -Z}; }
    // As the robot's heading: 0 faces -z, 90 faces -x.
    float Heading() const { return X > 0 ? 270.0f : X < 0 ? 90.0f : Z > 0 ? 180.0f : 0.0f; }
};

// A run of the spiral: points are u along its heading plus v along its inward side.
struct Frame {
    Dir H;
    Dir N;

    glm::ivec2 At(int u, int v) const { return {u * H.X + v * N.X, u * H.Z + v * N.Z}; }
    Rect Span(int u0, int u1, int v0, int v1) const
    {
        const glm::ivec2 a = At(u0, v0);
        const glm::ivec2 b = At(u1, v1);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

// ---- Stacks: a column of containers from the floor, its top a container lying flat. ----

enum class Piece { Flat345, Flat530, Flat740, FlatLong530, OnSide500, Standing1220, Standing1630 };

// What a stack's top can be: a container 12.2 m long, or, for the push, the 16.3 m one.
constexpr Piece ShortTops[] = {Piece::Flat345, Piece::Flat530, Piece::Flat740};
constexpr Piece LongTop[] = {Piece::FlatLong530};

int HeightOf(Piece piece)
{
    switch (piece) {
    case Piece::Flat345: return 3450;
    case Piece::Flat530: return 5300;
    case Piece::Flat740: return 7400;
    case Piece::FlatLong530: return 5300;
    case Piece::OnSide500: return 5000;
    case Piece::Standing1220: return 12200;
    case Piece::Standing1630: return 16300;
    }
    return 0;
}

// The container model and its turn for a piece in a stack whose top is long along x or z.
void Orient(Piece piece, bool alongX, Random& random, int& model, glm::vec3& rotation)
{
    switch (piece) {
    case Piece::Flat345: model = 1; break;
    case Piece::Flat530: model = 2; break;
    case Piece::Flat740: model = 4; break;
    case Piece::FlatLong530: model = 3; break;
    case Piece::OnSide500: model = 1; break;
    case Piece::Standing1220: model = std::array{1, 2, 4}[static_cast<size_t>(random.Between(0, 2))]; break;
    case Piece::Standing1630: model = 3; break;
    }
    const float y = alongX ? 0.0f : 90.0f;
    switch (piece) {
    case Piece::OnSide500: rotation = {90.0f, y, 0.0f}; break;
    case Piece::Standing1220:
    case Piece::Standing1630: rotation = {0.0f, y, 90.0f}; break;
    default:
        // Flat, and as often the other way up: the same box, another face of the paint.
        rotation = random.Chance(50) ? glm::vec3(0.0f, y, 0.0f) : glm::vec3(180.0f, y, 180.0f);
        break;
    }
}

// The pieces of a stack whose height lies in [low, high], with one of `tops` on top and as few
// containers as can be, from the top down; nothing when no stack of up to ten has such a height.
std::optional<std::vector<Piece>> StackOfHeight(int low, int high, Random& random,
                                                std::span<const Piece> tops = ShortTops)
{
    struct Choice {
        int Top, Tall, Pillars, F345, F530, F740, Side;
    };
    std::vector<Choice> best;
    int fewest = 11;
    for (int top = 0; top < static_cast<int>(tops.size()); ++top) {
        for (int tall = 0; tall <= 4; ++tall) {
            for (int pillars = 0; pillars <= 5; ++pillars) {
                for (int f345 = 0; f345 <= 2; ++f345) {
                    for (int f530 = 0; f530 <= 2; ++f530) {
                        for (int f740 = 0; f740 <= 2; ++f740) {
                            for (int side = 0; side <= 1; ++side) {
                                const int height = HeightOf(tops[top]) + tall * 16300 + pillars * 12200 +
                                                   f345 * 3450 + f530 * 5300 + f740 * 7400 + side * 5000;
                                const int count = 1 + tall + pillars + f345 + f530 + f740 + side;
                                if (height < low || height > high || count > fewest)
                                    continue;
                                if (count < fewest)
                                    best.clear();
                                fewest = count;
                                best.push_back({top, tall, pillars, f345, f530, f740, side});
                            }
                        }
                    }
                }
            }
        }
    }
    if (best.empty())
        return std::nullopt;
    const Choice& choice = best[static_cast<size_t>(random.Between(0, static_cast<int>(best.size()) - 1))];
    std::vector<Piece> below;
    below.insert(below.end(), static_cast<size_t>(choice.Tall), Piece::Standing1630);
    below.insert(below.end(), static_cast<size_t>(choice.Pillars), Piece::Standing1220);
    below.insert(below.end(), static_cast<size_t>(choice.F345), Piece::Flat345);
    below.insert(below.end(), static_cast<size_t>(choice.F530), Piece::Flat530);
    below.insert(below.end(), static_cast<size_t>(choice.F740), Piece::Flat740);
    below.insert(below.end(), static_cast<size_t>(choice.Side), Piece::OnSide500);
    for (size_t i = below.size(); i > 1; --i)
        std::swap(below[i - 1], below[static_cast<size_t>(random.Between(0, static_cast<int>(i) - 1))]);
    std::vector<Piece> pieces{tops[static_cast<size_t>(choice.Top)]};
    pieces.insert(pieces.end(), below.begin(), below.end());
    return pieces;
}

int HeightOf(const std::vector<Piece>& pieces)
{
    int height = 0;
    for (Piece piece : pieces)
        height += HeightOf(piece);
    return height;
}

float Metres(int millimetres)
{
    return static_cast<float>(millimetres) / 1000.0f;
}

glm::vec2 Metres(const glm::ivec2& point)
{
    return {Metres(point.x), Metres(point.y)};
}

// A stack standing in the plan.
struct Stack {
    Rect Plan;
    std::vector<Piece> Pieces; // from the top down
    int Top = 0;               // height of its top, millimetres
    int Container = -1;        // the index of its top container once built
};

// What a top of the route is to be: an ordinary one, the long top a push runs along, or the top
// after that, against its end and out of a jump's reach from it.
enum class TopKind { Plain, Long, OutOfReach };

// A top of the route: its stack and where it lies in its run of the spiral.
struct Step {
    int Stack = -1;
    Frame Run;
    int U = 0;      // where the top begins along the run
    int V = 0;      // where the run's band begins across it
};

class Builder {
public:
    Builder(uint64_t seed, int candidate, const TowerOptions& options)
        : Draw(seed ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(candidate + 1))), Options(options)
    {
        Draw.Next();
        Result.Candidate = candidate;
        Result.Tower.Seed = seed;
        Result.Tower.Name = TowerName(seed);
    }

    std::optional<GeneratedTower> Build()
    {
        if (!PlanSpiral() || !PushStep || !Centre())
            return std::nullopt;
        AddSideTops();
        const int target = Options.Containers ? *Options.Containers
                                              : std::clamp(CountPieces() + Draw.Between(10, 30), 43, 150);
        if (CountPieces() > target || !AddSkirts(target))
            return std::nullopt;
        BuildContainers();
        PlacePush();
        PlaceRoute();
        PlacePackagesLightsAndStart();
        PlaceCrates();
        return Result;
    }

private:
    // Clear of every stack by `clearance`; stack `touching` may stand against it.
    bool Free(const Rect& plan, int clearance, int touching = -1) const
    {
        for (size_t s = 0; s < Stacks.size(); ++s) {
            if (!Stacks[s].Plan.Apart(plan, touching == static_cast<int>(s) ? 0 : clearance))
                return false;
        }
        return true;
    }

    // A stack on `plan` with one of `tops` on top, its top in [low, high] above the floor.
    std::optional<Stack> StackOn(const Rect& plan, int low, int high, std::span<const Piece> tops = ShortTops)
    {
        const std::optional<std::vector<Piece>> pieces = StackOfHeight(low - Floor, high - Floor, Draw, tops);
        if (!pieces)
            return std::nullopt;
        return Stack{plan, *pieces, Floor + HeightOf(*pieces)};
    }

    // The route: runs of the spiral, each turning inward from the end of the one before, until the
    // route has its legs or no run finds room. The first run after a turn with room for it starts
    // with the push: a long top, and against its far end a top out of reach.
    bool PlanSpiral()
    {
        // A small tower has room for a short route only: the stacks of a long one are more containers.
        const bool small = Options.Containers && *Options.Containers < SmallTower;
        const int legs = small ? Draw.Between(12, 14) : Draw.Between(18, 30);
        Rect room{0, 0, SpiralSpan, SpiralSpan};
        Frame run{{1, 0}, {0, 1}};
        int v = 0;
        int u = 0;
        for (int arm = 0; static_cast<int>(Steps.size()) <= legs; ++arm) {
            const int wanted = arm == 0 ? Draw.Between(5, 8) : Draw.Between(3, 7);
            int placed = 0;
            if (arm > 0 && !PushStep && static_cast<int>(Steps.size()) < legs &&
                PlaceTop(run, u, v, room, placed, TopKind::Long)) {
                ++placed;
                // Without room for the top out of reach, the long top is an ordinary one.
                if (PlaceTop(run, u, v, room, placed, TopKind::OutOfReach)) {
                    PushStep = Steps.size() - 2;
                    ++placed;
                }
            }
            while (placed < wanted && static_cast<int>(Steps.size()) <= legs &&
                   PlaceTop(run, u, v, room, placed, TopKind::Plain))
                ++placed;
            if (placed == 0)
                break;
            // The catching stack at the run's end, well above its last top.
            const Step& last = Steps.back();
            const Rect stop = run.Span(u + Clearance, u + Clearance + Depth, v, v + Band);
            const int top = Stacks[static_cast<size_t>(last.Stack)].Top;
            std::optional<Stack> catcher = StackOn(stop, top + 3000, top + 6000);
            if (!catcher)
                return false;
            Stacks.push_back(*catcher);
            // The next run's band lies across this run's last band's length: a shorter run would
            // put it over the run before.
            if (placed < 3)
                break;
            // The next run turns inward: it leaves this run's band behind and heads along its inside.
            const int inner = v + Band + Clearance;
            ShrinkRoom(room, run, inner);
            const Frame next{run.N, run.H.Back()};
            const int nextV = -u;
            u = v + Band + Draw.Stepped(TowerJumps::MinGap, TowerJumps::MaxGap, 50);
            v = nextV;
            run = next;
        }
        return static_cast<int>(Steps.size()) >= 13; // twelve legs at least
    }

    bool IsPushStep(size_t step) const { return PushStep && (step == *PushStep || step == *PushStep + 1); }

    // Whether a stack beside the route on `plan`, its top at `top`, leaves the push needed: within
    // a jump of the top out of reach, only one well below it, which is no step up to it.
    bool LeavesThePush(const Rect& plan, int top) const
    {
        const Stack& beyond = Stacks[static_cast<size_t>(Steps[*PushStep + 1].Stack)];
        return top <= beyond.Top - TowerJumps::OutOfReach || plan.Distance(beyond.Plan) >= 1000.0f * JumpLength;
    }

    // One more top along the run, `placed` tops into it, from `u` on: it must fit in the room with
    // the stack that will catch an overlong jump onto it, should the run end there, and have a
    // height a comfortable jump above the top before it, or, out of reach, a comfortable jump
    // above a crate on that one. A long top lies along the run, as wide as the top the turn onto
    // it leaves; the top out of reach stands against its far end.
    bool PlaceTop(const Frame& run, int& u, int v, const Rect& room, int placed, TopKind kind)
    {
        const int length = kind == TopKind::Long ? TowerPushes::Top : Depth;
        const int width = kind == TopKind::Long ? Depth : Band;
        for (int attempt = 0; attempt < 6; ++attempt) {
            // Within a run; the gap of a turn was drawn when the run before it ended.
            const bool wide = kind == TopKind::Plain && placed > 0 && attempt < 3 && Draw.Chance(25);
            const int gap = placed == 0 || kind == TopKind::OutOfReach ? 0
                            : wide ? Draw.Stepped(900, TowerJumps::MaxLongGap, 50)
                                   : Draw.Stepped(TowerJumps::MinGap, TowerJumps::MaxGap, 50);
            const int at = u + gap;
            const Rect plan = run.Span(at, at + length, v, v + width);
            const Rect stop = run.Span(at + length + Clearance, at + length + Depth + Clearance, v, v + Band);
            const int against = kind == TopKind::OutOfReach ? Steps.back().Stack : -1;
            if (!plan.Within(room) || !stop.Within(room) || !Free(plan, Clearance, against) || !Free(stop, Clearance))
                continue;
            std::optional<Stack> stack;
            if (Steps.empty()) {
                stack = Stack{plan, {Piece::Flat530}, Floor + 5300};
            } else if (kind == TopKind::OutOfReach) {
                const int below = Stacks[static_cast<size_t>(Steps.back().Stack)].Top;
                stack = StackOn(plan, below + TowerJumps::OutOfReach, below + TowerPushes::Crate + TowerJumps::MaxRise);
            } else {
                const int below = Stacks[static_cast<size_t>(Steps.back().Stack)].Top;
                const int rise = wide ? TowerJumps::MaxLongRise : TowerJumps::MaxRise;
                stack = StackOn(plan, below + TowerJumps::MinRise, below + rise,
                                kind == TopKind::Long ? std::span<const Piece>(LongTop) : ShortTops);
            }
            if (!stack)
                continue;
            Stacks.push_back(*stack);
            Steps.push_back({static_cast<int>(Stacks.size()) - 1, run, at, v});
            u = at + length;
            return true;
        }
        return false;
    }

    // After a run whose band ends at `inner` across it, the room left is on the inside of it.
    static void ShrinkRoom(Rect& room, const Frame& run, int inner)
    {
        if (run.N.Z > 0)
            room.Z0 = std::max(room.Z0, inner);
        else if (run.N.Z < 0)
            room.Z1 = std::min(room.Z1, -inner);
        else if (run.N.X > 0)
            room.X0 = std::max(room.X0, inner);
        else
            room.X1 = std::min(room.X1, -inner);
    }

    // Moves the spiral to the middle of the floor.
    bool Centre()
    {
        Rect bounds{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
        for (const Stack& stack : Stacks) {
            bounds.X0 = std::min(bounds.X0, stack.Plan.X0);
            bounds.Z0 = std::min(bounds.Z0, stack.Plan.Z0);
            bounds.X1 = std::max(bounds.X1, stack.Plan.X1);
            bounds.Z1 = std::max(bounds.Z1, stack.Plan.Z1);
        }
        const int dx = (FloorMiddle - (bounds.X0 + bounds.X1) / 2) / 50 * 50;
        const int dz = (FloorMiddle - (bounds.Z0 + bounds.Z1) / 2) / 50 * 50;
        Shift = {dx, dz};
        for (Stack& stack : Stacks)
            stack.Plan = Moved(stack.Plan);
        return std::all_of(Stacks.begin(), Stacks.end(), [](const Stack& s) { return s.Plan.Within(FloorRoom()); });
    }

    static Rect FloorRoom()
    {
        return {FloorMiddle - FloorHalf, FloorMiddle - FloorHalf, FloorMiddle + FloorHalf, FloorMiddle + FloorHalf};
    }

    Rect Moved(const Rect& plan) const
    {
        return {plan.X0 + Shift.x, plan.Z0 + Shift.y, plan.X1 + Shift.x, plan.Z1 + Shift.y};
    }

    glm::ivec2 WorldAt(const Step& step, int u, int v) const { return step.Run.At(u, v) + Shift; }

    bool Middle(size_t step) const
    {
        // A top inside a run: neither where a run starts nor where it turns.
        if (step == 0 || step + 1 >= Steps.size())
            return false;
        const Step& here = Steps[step];
        return Steps[step - 1].Run.H.X == here.Run.H.X && Steps[step - 1].Run.H.Z == here.Run.H.Z &&
               Steps[step + 1].Run.H.X == here.Run.H.X && Steps[step + 1].Run.H.Z == here.Run.H.Z;
    }

    // Tops beside the route that lead nowhere: on the outside of a run, a jump across from a top
    // in its middle; none beside the push's top out of reach, which one would be a way up to.
    void AddSideTops()
    {
        for (size_t i = 0; i < Steps.size(); ++i) {
            if (!Middle(i) || IsPackageStep(i) || IsPushStep(i) || !Draw.Chance(35))
                continue;
            const Step& step = Steps[i];
            const int gap = Draw.Stepped(300, TowerJumps::MaxGap, 50);
            const int centre = step.U + Depth / 2;
            const Rect plan = Moved(step.Run.Span(centre - Band / 2, centre + Band / 2, step.V - gap - Depth, step.V - gap));
            if (!plan.Within(FloorRoom()) || !Free(plan, Clearance))
                continue;
            const int top = Stacks[static_cast<size_t>(step.Stack)].Top + Draw.Stepped(-3000, 1500, 100);
            const std::optional<Stack> side = StackOn(plan, top - 600, top + 600);
            if (side && LeavesThePush(plan, side->Top)) {
                Stacks.push_back(*side);
                SideSteps.push_back(i);
                SideStacks.push_back(Stacks.size() - 1);
            }
        }
    }

    int CountPieces() const
    {
        int count = 0;
        for (const Stack& stack : Stacks)
            count += static_cast<int>(stack.Pieces.size());
        return count;
    }

    // Lower stacks around the spiral, until the tower has `target` containers.
    bool AddSkirts(int target)
    {
        const Rect room = FloorRoom();
        const size_t first = Stacks.size();
        for (int attempt = 0; attempt < 4000 && CountPieces() < target; ++attempt) {
            const bool alongX = Draw.Chance(50);
            const int width = alongX ? Band : Depth;
            const int depth = alongX ? Depth : Band;
            const int x = Draw.Stepped(room.X0, room.X1 - width, 50);
            const int z = Draw.Stepped(room.Z0, room.Z1 - depth, 50);
            const Rect plan{x, z, x + width, z + depth};
            if (!Free(plan, 300))
                continue;
            // A big tower stacks its skirts higher, for there is only so much floor.
            const int count = std::min(target - CountPieces(), target >= 110 ? Draw.Between(3, 7) : Draw.Between(1, 4));
            std::vector<Piece> pieces{ShortTops[static_cast<size_t>(Draw.Between(0, 2))]};
            for (int i = 1; i < count; ++i) {
                constexpr Piece Below[] = {Piece::Flat345, Piece::Flat530, Piece::Flat740, Piece::OnSide500,
                                           Piece::Standing1220};
                pieces.push_back(Below[Draw.Between(0, 4)]);
            }
            if (LeavesThePush(plan, Floor + HeightOf(pieces)))
                Stacks.push_back({plan, pieces, Floor + HeightOf(pieces)});
        }
        // Out of floor: the skirts grow higher, one container at a time round them all.
        const size_t skirts = Stacks.size() - first;
        for (size_t round = 0; CountPieces() < target && skirts > 0 && round < 8 * skirts; ++round) {
            Stack& skirt = Stacks[first + round % skirts];
            if (skirt.Pieces.size() >= 9)
                continue;
            constexpr Piece Below[] = {Piece::Flat345, Piece::Flat530, Piece::Flat740};
            const Piece piece = Below[Draw.Between(0, 2)];
            if (!LeavesThePush(skirt.Plan, skirt.Top + HeightOf(piece)))
                continue;
            skirt.Pieces.push_back(piece);
            skirt.Top = Floor + HeightOf(skirt.Pieces);
        }
        return CountPieces() == target;
    }

    // Every stack's containers, from the floor up; the top last, so its index is known.
    void BuildContainers()
    {
        for (Stack& stack : Stacks) {
            const bool alongX = stack.Plan.LongAlongX();
            const int x = (stack.Plan.X0 + stack.Plan.X1) / 2;
            const int z = (stack.Plan.Z0 + stack.Plan.Z1) / 2;
            int bottom = Floor;
            for (auto piece = stack.Pieces.rbegin(); piece != stack.Pieces.rend(); ++piece) {
                ContainerPlacement placement{};
                Orient(*piece, alongX, Draw, placement.Model, placement.Rotation);
                placement.Colour = static_cast<Paint>(Draw.Between(0, 6));
                const int height = HeightOf(*piece);
                // Its middle, in half millimetres: one rounding to a float.
                placement.Position = {Metres(x), static_cast<float>(2 * bottom + height) / 2000.0f, Metres(z)};
                bottom += height;
                Result.Tower.Containers.push_back(placement);
            }
            stack.Container = static_cast<int>(Result.Tower.Containers.size()) - 1;
        }
    }

    int TopOf(size_t step) const { return Stacks[static_cast<size_t>(Steps[step].Stack)].Top; }
    int ContainerOf(size_t step) const { return Stacks[static_cast<size_t>(Steps[step].Stack)].Container; }

    // The push's crate (cube 1), where it belongs and how the robot pushes it there, on the long
    // top: along the run, from just past where the robot lands to the wall of the next top.
    void PlacePush()
    {
        const size_t step = *PushStep;
        const Step& top = Steps[step];
        const int across = top.V + Depth / 2; // the long top's middle
        const int start = top.U + TowerPushes::CrateStart;
        const int edge = TowerPushes::Crate;
        AddCrate(WorldAt(top, start, across), TopOf(step), {edge, edge, edge});
        const glm::vec2 goal = Metres(WorldAt(top, top.U + TowerPushes::Top - edge / 2, across));
        Result.Tower.CrateGoal = CrateGoalData{0, {goal.x, Metres(TopOf(step)), goal.y}};
        TowerPush push;
        push.Cube = 0;
        push.Spot = Metres(WorldAt(top, start - TowerPushes::Behind, across));
        push.Heading = top.Run.H.Heading();
        push.Steps = TowerPushes::Steps;
        Result.Push = push;
    }

    // The two legs over the pushed crate: onto it at a run along the long top, and off it, from
    // against the wall, onto the next top.
    void PlaceLegsOverTheCrate(size_t step)
    {
        const Step& from = Steps[step];
        const Step& to = Steps[step + 1];
        const int across = from.V + Depth / 2;
        const int wall = from.U + TowerPushes::Top;
        const int edge = TowerPushes::Crate;
        const int crate = Result.CubeTop(Result.Push->Cube);
        const float heading = from.Run.H.Heading();
        const glm::vec2 onCrate = Metres(WorldAt(from, wall - edge / 2, across));

        TowerLeg onto;
        onto.From = ContainerOf(step);
        onto.To = crate;
        onto.TakeOff = Metres(WorldAt(from, wall - edge - TowerPushes::TakeOff, across));
        onto.Landing = onCrate;
        onto.Heading = heading;
        onto.Rise = Metres(edge);
        onto.RunUp = Metres(TowerPushes::Top - edge - TowerPushes::TakeOff - RobotHalf);
        Result.Push->Leg = static_cast<int>(Result.Route.size());
        Result.Route.push_back(onto);

        TowerLeg off;
        off.From = crate;
        off.To = ContainerOf(step + 1);
        off.TakeOff = onCrate;
        off.Landing = Metres(WorldAt(to, to.U + Depth / 2, across));
        off.Heading = heading;
        off.Rise = Metres(TopOf(step + 1) - TopOf(step) - edge);
        off.RunUp = Metres(edge / 2 - RobotHalf);
        Result.Route.push_back(off);
    }

    void PlaceRoute()
    {
        for (size_t i = 1; i < Steps.size(); ++i) {
            if (i - 1 == *PushStep) {
                PlaceLegsOverTheCrate(i - 1);
                continue;
            }
            const Step& from = Steps[i - 1];
            const Step& to = Steps[i];
            TowerLeg leg;
            leg.From = ContainerOf(i - 1);
            leg.To = ContainerOf(i);
            leg.Rise = Metres(TopOf(i) - TopOf(i - 1));
            if (to.Run.H.X == from.Run.H.X && to.Run.H.Z == from.Run.H.Z) {
                // Along the run, across the tops, in the middle of the band.
                const int across = from.V + Band / 2;
                leg.TakeOff = Metres(WorldAt(from, from.U + Depth - TakeOffBack, across));
                leg.Landing = Metres(WorldAt(to, to.U + Depth / 2, across));
                leg.Heading = from.Run.H.Heading();
                leg.Gap = Metres(to.U - from.U - Depth);
                leg.RunUp = Metres(Depth - TakeOffBack - RobotHalf);
            } else {
                // A turn: along the band of the run's last top, onto the first top of the next run.
                const int along = from.U + Depth / 2;
                leg.TakeOff = Metres(WorldAt(from, along, from.V + Band - TakeOffBack));
                leg.Landing = Metres(WorldAt(from, along, to.U + Depth / 2));
                leg.Heading = from.Run.N.Heading();
                leg.Gap = Metres(to.U - from.V - Band);
                leg.RunUp = Metres(Band - TakeOffBack - RobotHalf);
            }
            Result.Route.push_back(leg);
        }
    }

    // Package p waits on this step of the route: the last at the top, the others spread below it,
    // none on the long top, where the crate is pushed through the middle.
    size_t PackageStep(int package) const
    {
        const size_t last = Steps.size() - 1;
        const size_t step = package == 3 ? last : (static_cast<size_t>(package + 1) * last + 2) / 4;
        return step == *PushStep ? step + 1 : step;
    }

    bool IsPackageStep(size_t step) const
    {
        for (int p = 0; p < 4; ++p) {
            if (PackageStep(p) == step)
                return true;
        }
        return false;
    }

    // The middle of a top of the route, where the route crosses it.
    glm::ivec2 MiddleOf(size_t step) const
    {
        const Step& s = Steps[step];
        return WorldAt(s, s.U + Depth / 2, s.V + Band / 2);
    }

    void PlacePackagesLightsAndStart()
    {
        Level& level = Result.Tower;
        for (int p = 0; p < 4; ++p) {
            const size_t step = PackageStep(p);
            const glm::vec2 at = Metres(MiddleOf(step));
            const float top = Metres(TopOf(step));
            PackageData& package = level.Packages[static_cast<size_t>(p)];
            package.Marker = {at.x, top, at.y};
            package.ZoneCentre = {at.x, Metres(TopOf(step) + 1800), at.y};
            package.RespawnPoint = {at.x, Metres(TopOf(step) + 2700), at.y};
            Result.PackageTops[static_cast<size_t>(p)] = ContainerOf(step);
        }
        // Lights over the route, from its foot to its top, high above each top's outer end.
        const size_t last = Steps.size() - 1;
        for (size_t i = 0; i < level.Lights.size(); ++i) {
            const size_t step = i * last / (level.Lights.size() - 1);
            const Step& s = Steps[step];
            const glm::vec2 at = Metres(WorldAt(s, s.U + Depth / 2, s.V + Band / 4));
            level.Lights[i] = {at.x, Metres(TopOf(step) + 5000), at.y};
        }
        const glm::vec2 start = Metres(MiddleOf(0));
        level.PlayerStart = {start.x, Metres(TopOf(0) + 3000), start.y};
    }

    // Crates of the design's sizes on tops inside the runs, at the outer end of the band, clear
    // of the route across the middle.
    void PlaceCrates()
    {
        constexpr glm::ivec3 Sizes[] = {{2000, 2000, 2000}, {2000, 2000, 2000}, {4000, 4000, 4000}, {3000, 6000, 3000}};
        const int wanted = Draw.Between(3, 8);
        for (size_t i = 0; i < Steps.size() && static_cast<int>(Result.Tower.Cubes.size()) < wanted; ++i) {
            if (!Middle(i) || IsPackageStep(i) || IsPushStep(i) ||
                std::find(SideSteps.begin(), SideSteps.end(), i) != SideSteps.end() || !Draw.Chance(60))
                continue;
            const glm::ivec3 size = Sizes[Draw.Between(0, 3)];
            const Step& s = Steps[i];
            AddCrate(WorldAt(s, s.U + Depth / 2, s.V + 300 + size.x / 2), TopOf(i), size);
        }
        // The rest in the middle of side tops, where a crate is something to climb on.
        for (size_t side : SideStacks) {
            if (static_cast<int>(Result.Tower.Cubes.size()) >= wanted)
                break;
            const Stack& stack = Stacks[side];
            AddCrate({(stack.Plan.X0 + stack.Plan.X1) / 2, (stack.Plan.Z0 + stack.Plan.Z1) / 2}, stack.Top,
                     Sizes[Draw.Between(0, 2)]);
        }
    }

    // A crate on a top at height `top`, just above it, so it settles where it is.
    void AddCrate(const glm::ivec2& at, int top, const glm::ivec3& size)
    {
        const glm::vec2 middle = Metres(at);
        const float y = static_cast<float>(2 * (top + 20) + size.y) / 2000.0f;
        Result.Tower.Cubes.push_back({{middle.x, y, middle.y}, {Metres(size.x), Metres(size.y), Metres(size.z)}});
    }

    Random Draw;
    TowerOptions Options;
    GeneratedTower Result;
    std::vector<Stack> Stacks;
    std::vector<Step> Steps;
    std::optional<size_t> PushStep; // the route's long top, the push made on it; the top out of reach next
    std::vector<size_t> SideSteps;  // the route's tops with a side top beside them
    std::vector<size_t> SideStacks; // and those side tops' stacks
    glm::ivec2 Shift{0};
};

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Vector(const glm::vec3& v)
{
    return Number(v.x) + ' ' + Number(v.y) + ' ' + Number(v.z);
}

// A top of the route as the tables number it: a container by its number, a cube as "cube N".
std::string TopName(const GeneratedTower& tower, int top)
{
    const int containers = static_cast<int>(tower.Tower.Containers.size());
    return top < containers ? std::to_string(top + 1) : "cube " + std::to_string(top - containers + 1);
}

} // namespace

std::vector<int> GeneratedTower::RouteTops() const
{
    std::vector<int> tops;
    if (Route.empty())
        return tops;
    tops.push_back(Route.front().From);
    for (const TowerLeg& leg : Route)
        tops.push_back(leg.To);
    return tops;
}

std::optional<GeneratedTower> BuildTowerCandidate(uint64_t seed, int candidate, const TowerOptions& options)
{
    return Builder(seed, candidate, options).Build();
}

std::optional<GeneratedTower> GenerateTower(uint64_t seed, const TowerOptions& options, const TowerGate& accept)
{
    for (int candidate = 0; candidate < MaxTowerCandidates; ++candidate) {
        std::optional<GeneratedTower> tower = BuildTowerCandidate(seed, candidate, options);
        if (!tower)
            continue;
        const std::vector<int> tops = tower->RouteTops();
        if (!CheckLevel(tower->Tower, &tops).empty())
            continue;
        // The seam for the proof: a candidate is offered only when the gate accepts it; otherwise
        // the next candidate of the same seed is tried, unless the gate stops the search.
        const TowerGateAnswer answer = accept ? accept(*tower) : TowerGateAnswer(true);
        if (answer.StopTrying)
            return std::nullopt;
        if (answer.Offer)
            return tower;
    }
    return std::nullopt;
}

std::string FormatTower(const GeneratedTower& tower)
{
    const Level& level = tower.Tower;
    std::string text = "tower " + std::to_string(level.Seed.value_or(0)) + " candidate " +
                       std::to_string(tower.Candidate) + '\n';
    text += "start " + Vector(level.PlayerStart) + '\n';
    for (const PackageData& package : level.Packages)
        text += "package " + Vector(package.Marker) + " zone " + Vector(package.ZoneCentre) + " respawn " +
                Vector(package.RespawnPoint) + '\n';
    for (const glm::vec3& light : level.Lights)
        text += "light " + Vector(light) + '\n';
    for (const CubeSpawn& cube : level.Cubes)
        text += "cube " + Vector(cube.Position) + " size " + Vector(cube.Size) + '\n';
    if (level.CrateGoal)
        text += "goal cube " + std::to_string(level.CrateGoal->Cube + 1) + ' ' +
                Vector(level.CrateGoal->FootprintCentre) + '\n';
    for (const ContainerPlacement& c : level.Containers)
        text += "container " + std::to_string(c.Model) + ' ' + std::to_string(static_cast<int>(c.Colour)) + ' ' +
                Vector(c.Position) + " turned " + Vector(c.Rotation) + '\n';
    if (const std::optional<TowerPush>& push = tower.Push)
        text += "push cube " + std::to_string(push->Cube + 1) + " before leg " + std::to_string(push->Leg + 1) +
                " from " + Number(push->Spot.x) + ' ' + Number(push->Spot.y) + " heading " + Number(push->Heading) +
                " steps " + std::to_string(push->Steps) + '\n';
    for (const TowerLeg& leg : tower.Route)
        text += "leg " + TopName(tower, leg.From) + " -> " + TopName(tower, leg.To) + " take-off " +
                Number(leg.TakeOff.x) + ' ' + Number(leg.TakeOff.y) + " landing " + Number(leg.Landing.x) + ' ' +
                Number(leg.Landing.y) + " heading " + Number(leg.Heading) + " rise " + Number(leg.Rise) + " gap " +
                Number(leg.Gap) + " run-up " + Number(leg.RunUp) + '\n';
    return text;
}

uint64_t DailySeed(int year, unsigned month, unsigned day)
{
    return static_cast<uint64_t>(year) * 10000u + month * 100u + day;
}

uint64_t TodaysSeed()
{
    using namespace std::chrono;
    const year_month_day date{floor<days>(system_clock::now())};
    return DailySeed(static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

std::string TowerName(uint64_t seed)
{
    return "Tower " + std::to_string(seed);
}
