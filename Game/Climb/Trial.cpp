/*
 * Plays single jumps and pushes in a private physics world and reports where the robot or the cube
 * ended up. Each trial builds a new robot, lets it settle for a few steps, then repeats one cycle:
 * ask the pilot for a command, update the robot, step the physics. The pilot reads the robot's
 * state before each step and moves from running to flight to landing, never back. Trials share the
 * world, the cubes' rest poses and the surface list; MoveCube is the call that changes the poses
 * and the list for later trials.
 */
#include "Trial.h"

#include "World/Physics.h"
#include "World/TriggerBox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Step = 1.0f / 60.0f;
constexpr int SettleSteps = 6;     // standing still at the spot before the run
constexpr int MaxRunSteps = 100;   // a run that has not left the ground by then is blocked
// Seven seconds at 60 steps a second. A trial still going by then ends with no surface.
constexpr int MaxSteps = 420;
constexpr float FallenBelow = 1.0f; // lower than every top: the robot is falling to the floor
constexpr float BrakeAbove = 1.0f;  // horizontal speed at which braking stops

// Looks at the plan view only, not at height. A positive inset shrinks the top: with 0.3, a top
// from x = 0 to 2.4 counts from 0.3 to 2.1.
bool IsAbove(const Surface& surface, const glm::vec3& position, float inset)
{
    return position.x > surface.Min.x + inset && position.x < surface.Max.x - inset &&
           position.z > surface.Min.z + inset && position.z < surface.Max.z - inset;
}

// Over the top or touching a side.
bool IsBeside(const Surface& surface, const glm::vec3& position)
{
    // The centre of a robot pressed against a side lies half its box outside the surface, so the
    // bounds grow by that much, plus 5 cm of slack for contact.
    return position.x > surface.Min.x - RobotHalfExtents.x - 0.05f &&
           position.x < surface.Max.x + RobotHalfExtents.x + 0.05f &&
           position.z > surface.Min.z - RobotHalfExtents.z - 0.05f &&
           position.z < surface.Max.z + RobotHalfExtents.z + 0.05f;
}

float HorizontalSpeed(const Vantor::Character& robot)
{
    const btVector3 velocity = robot.GetBody()->getLinearVelocity();
    return glm::length(glm::vec2(velocity.x(), velocity.z()));
}

} // namespace

// Goes together with RunMove and must get the same `diagonal`: the 45 degree turn cancels the
// sideways half of the movement. A diagonal run along 90 faces 135.
float FacingFor(float travel, bool diagonal)
{
    return diagonal ? travel + 45.0f : travel;
}

glm::vec2 RunMove(bool diagonal)
{
    return diagonal ? glm::vec2(1.0f, 1.0f) : glm::vec2(0.0f, 1.0f);
}

std::array<bool, 4> PackageZonesAt(const Level& level, const glm::vec3& position)
{
    // There is room for four packages; slots beyond the level's last one stay false.
    std::array<bool, 4> inside{};
    for (size_t i = 0; i < level.Packages.size(); ++i) {
        inside[i] = Vantor::TriggerBox(level.Packages[i].ZoneCentre, PackageZoneSize.x, PackageZoneSize.y,
                                       PackageZoneSize.z)
                        .Contains(position);
    }
    return inside;
}

int SurfaceUnder(const btCollisionWorld& world, const Vantor::Character& robot, const std::vector<Surface>& surfaces)
{
    const btVector3 centre = robot.GetBody()->getWorldTransform().getOrigin();
    // Rays start at the height of the robot's centre, so this reaches 15 cm below its feet.
    const float reach = RobotHalfExtents.y + 0.15f;
    int found = -1;
    float nearest = 1e9f;
    for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(-1.0f, -1.0f), glm::vec2(-1.0f, 1.0f),
                                   glm::vec2(1.0f, -1.0f), glm::vec2(1.0f, 1.0f)}) {
        // The corners are drawn in by 1 cm, so that a ray does not run down the face of a box the
        // robot leans against. They follow the world's axes, whatever the robot's heading.
        const btVector3 from =
            centre + btVector3(corner.x * (RobotHalfExtents.x - 0.01f), 0.0f, corner.y * (RobotHalfExtents.z - 0.01f));
        const btVector3 to = from - btVector3(0.0f, reach, 0.0f);
        Vantor::ClosestRayIgnoring ray(from, to, robot.GetBody());
        world.rayTest(from, to, ray);
        // All five rays are equally long, so their fractions compare as distances. When the
        // nearest hit is a body outside the list, the answer is -1, even if another ray met a
        // surface farther down.
        if (ray.hasHit() && ray.m_closestHitFraction < nearest) {
            nearest = ray.m_closestHitFraction;
            found = FindSurface(surfaces, ray.m_collisionObject);
        }
    }
    return found;
}

TrialWorld::TrialWorld(const Level& level)
    : Tower(level), World(Vantor::CreatePhysicsWorld()), Bodies(std::make_unique<LevelBodies>(*World, level))
{
    // The cubes fall onto the containers and come to rest.
    for (int i = 0; i < 600; ++i)
        Vantor::StepPhysics(*World, Step);
    for (const btRigidBody* cube : Bodies->GetCubes())
        CubesAtRest.push_back(cube->getWorldTransform());
    // Read only after the ten seconds of settling, since the list holds the cubes' places as they
    // are at this moment.
    Surfaces = LevelSurfaces(*Bodies);
}

TrialWorld::~TrialWorld() = default;

void TrialWorld::ResetCubes()
{
    const auto& cubes = Bodies->GetCubes();
    for (size_t i = 0; i < cubes.size(); ++i) {
        btRigidBody* cube = cubes[i];
        if (!cube->isActive())
            continue;
        cube->setWorldTransform(CubesAtRest[i]);
        // Bullet keeps the pose in the interpolation transform and the motion state as well; left
        // alone, these would still tell the old place.
        cube->setInterpolationWorldTransform(CubesAtRest[i]);
        cube->getMotionState()->setWorldTransform(CubesAtRest[i]);
        cube->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        cube->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        cube->setInterpolationLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        cube->setInterpolationAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        cube->clearForces();
        cube->setActivationState(ISLAND_SLEEPING);
        // Ray tests find bodies through their broadphase boxes, so the box is brought to the
        // restored pose now instead of at some later step.
        World->updateSingleAabb(cube);
    }
}

TrialPilot::TrialPilot(const Trial& trial, const std::vector<Surface>& surfaces)
    : Plan(trial), Move(RunMove(trial.Diagonal))
{
    if (trial.BrakeOver >= 0)
        BrakeOver = surfaces[static_cast<size_t>(trial.BrakeOver)];
}

Vantor::CharacterCommand TrialPilot::Next(const Vantor::Character& robot)
{
    const btVector3 velocity = robot.GetBody()->getLinearVelocity();
    StillSteps = velocity.length() < 0.05f ? StillSteps + 1 : 0;

    Vantor::CharacterCommand command;
    switch (Current) {
    case Phase::Run:
        command.Move = Move;
        // RunStep counts from 0, so a JumpStep of -1 never matches and the robot just runs off the
        // edge.
        command.Jump = RunStep == Plan.JumpStep;
        if (command.Jump || (!robot.IsOnGround() && RunStep > 0)) {
            Current = Phase::Air;
            AirborneAt = RunStep;
        }
        break;
    case Phase::Air:
        // Once set, braking lasts for the rest of the flight, even if the robot drifts past the
        // top again.
        if (BrakeOver && IsAbove(*BrakeOver, robot.GetPosition(), 0.3f))
            Braking = true;
        if (Braking)
            command.Move = HorizontalSpeed(robot) > BrakeAbove ? -Move : glm::vec2(0.0f);
        else if (RunStep - AirborneAt <= Plan.AirSteps)
            command.Move = Move;
        // Landed: standing again, or held up by something.
        if (RunStep - AirborneAt > 2 && (robot.IsOnGround() || LevelSteps >= 2))
            Current = Phase::Landed;
        break;
    case Phase::Landed:
        command.Move = HorizontalSpeed(robot) > BrakeAbove ? -Move : glm::vec2(0.0f);
        break;
    }
    LevelSteps = std::abs(velocity.y()) < 0.02f ? LevelSteps + 1 : 0;
    ++RunStep;
    return command;
}

bool TrialPilot::IsBlocked() const
{
    // A JumpStep above 100 is therefore never reached: the run is given up first.
    return Current == Phase::Run && RunStep > MaxRunSteps;
}

bool TrialPilot::IsAtRest() const
{
    return Current == Phase::Landed && StillSteps >= 5;
}

Outcome TrialWorld::Run(const Trial& trial, Approaches* approaches)
{
    const Surface& from = Surfaces[trial.From];
    const glm::vec3 start(trial.Spot.x, from.Top() + RobotHalfExtents.y + 0.01f, trial.Spot.y);
    Vantor::Character robot(PlayerHeight, PlayerMass, start, World.get());

    // Stand still at the spot, facing the way to run.
    Vantor::CharacterCommand turn;
    // TurnDegrees is a change of heading, not a heading, so it is given on the first step alone;
    // repeated, it would turn the robot further.
    turn.TurnDegrees = FacingFor(trial.Travel, trial.Diagonal) - robot.GetHeading();
    for (int step = 0; step < SettleSteps; ++step) {
        robot.Update(Step, step == 0 ? turn : Vantor::CharacterCommand());
        Vantor::StepPhysics(*World, Step);
    }

    Outcome outcome;
    outcome.Highest = start.y;
    TrialPilot pilot(trial, Surfaces);
    for (int step = 0; step < MaxSteps && !pilot.IsBlocked(); ++step) {
        robot.Update(Step, pilot.Next(robot));
        Vantor::StepPhysics(*World, Step);

        const glm::vec3 now = robot.GetPosition();
        outcome.Highest = std::max(outcome.Highest, now.y);
        const std::array<bool, 4> zones = PackageZonesAt(Tower, now);
        for (size_t i = 0; i < zones.size(); ++i)
            outcome.Packages[i] = outcome.Packages[i] || zones[i];
        // The caller sizes the list to the surfaces. Its values are only raised, so one list can
        // gather the best of many trials. Feet 2 m or more above a top do not count for it.
        for (size_t i = 0; approaches && i < Surfaces.size(); ++i) {
            const float feetAbove = now.y - RobotHalfExtents.y - Surfaces[i].Top();
            if (feetAbove < 2.0f && IsBeside(Surfaces[i], now))
                (*approaches)[i] = std::max((*approaches)[i], feetAbove);
        }
        if (now.y < FallenBelow)
            break;
        if (pilot.IsAtRest()) {
            // This may be the surface it started on, when the robot came down where it took off.
            outcome.Surface = SurfaceUnder(*World, robot, Surfaces);
            outcome.Rest = now;
            break;
        }
    }
    outcome.LeftGround = pilot.GetLeftGround();
    ResetCubes();
    return outcome;
}

std::optional<btTransform> TrialWorld::Push(int cube, int from, const glm::vec2& spot, float travel, int steps)
{
    const Surface& top = Surfaces[from];
    const glm::vec3 start(spot.x, top.Top() + RobotHalfExtents.y + 0.01f, spot.y);
    btRigidBody* body = Bodies->GetCubes()[cube];
    std::optional<btTransform> pose;
    {
        Vantor::Character robot(PlayerHeight, PlayerMass, start, World.get());
        int still = 0;
        // With 40 steps of pushing, the robot pushes in steps 6 to 45, and the loop gives up after
        // 646. It ends early once the cube has slept for 30 steps in a row after the push.
        for (int step = 0; step < SettleSteps + steps + 600 && still < 30; ++step) {
            Vantor::CharacterCommand command;
            command.TurnDegrees = step == 0 ? travel - robot.GetHeading() : 0.0f;
            const int pushStep = step - SettleSteps;
            if (pushStep == 0 && !robot.IsOnGround())
                break;
            if (pushStep >= 0 && pushStep < steps)
                command.Move = glm::vec2(0.0f, 1.0f);
            robot.Update(Step, command);
            Vantor::StepPhysics(*World, Step);
            still = pushStep >= steps && !body->isActive() ? still + 1 : 0;
        }
        // A cube that the push never touched and that slept throughout also passes, and gives its
        // unchanged pose.
        if (still >= 30)
            pose = body->getWorldTransform();
    }
    ResetCubes();
    return pose;
}

void TrialWorld::MoveCube(int cube, const btTransform& pose)
{
    // Stored before the reset, which copies from this list. The surfaces are then rebuilt, so
    // references to single entries from before must not be kept, while indices still hold.
    CubesAtRest[cube] = pose;
    btRigidBody* body = Bodies->GetCubes()[cube];
    body->activate(true); // so that ResetCubes puts it there
    ResetCubes();
    Surfaces = LevelSurfaces(*Bodies);
}
