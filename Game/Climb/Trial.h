#pragma once

#include "LevelBodies.h"
#include "Surfaces.h"

#include "World/Character.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// What the robot does in one trial, after standing still at its spot: face the
// run's direction, run, jump (or just run off the edge), keep steering in the
// air for a while, and brake as soon as it lands.
struct Trial {
    int From = -1;          // the surface it starts on
    glm::vec2 Spot{0.0f};   // where it starts, at rest
    float Travel = 0.0f;    // the run's direction, as a heading in degrees
    bool Diagonal = false;  // forward and a side key together: 10 m/s instead of 8.6
    int JumpStep = -1;      // steps of running before the jump; -1: no jump
    int AirSteps = 100000;  // steps of steering after leaving the ground
    int BrakeOver = -1;     // a surface: brake in the air once above it; -1: never
};

// Steers the robot through a trial, one step at a time, from the moment it
// stands at its spot facing the way to run: the run, the jump, the flight and
// the landing.
class TrialPilot {
public:
    // Keeps what it needs of `surfaces` (the one to brake above), so the list may go.
    TrialPilot(const Trial& trial, const std::vector<Surface>& surfaces);

    // The next step's command, for the robot as it stands now; it never turns.
    Vantor::CharacterCommand Next(const Vantor::Character& robot);
    // The run went on too long without leaving the ground: something is in the way.
    bool IsBlocked() const;
    // Landed and still.
    bool IsAtRest() const;
    // The run step at which it left the ground, or -1.
    int GetLeftGround() const { return AirborneAt; }

private:
    enum class Phase { Run, Air, Landed };

    Trial Plan;
    std::optional<Surface> BrakeOver;
    glm::vec2 Move;
    Phase Current = Phase::Run;
    int RunStep = 0;
    int AirborneAt = -1;
    int StillSteps = 0;
    int LevelSteps = 0; // steps in a row without vertical motion
    bool Braking = false;
};

// What one trial came to.
struct Outcome {
    int Surface = -1;        // where the robot came to rest; -1: it fell or never settled
    glm::vec3 Rest{0.0f};
    int LeftGround = -1;     // the run step at which it left the ground, or -1
    std::array<bool, 4> Packages{}; // the package zones it passed through
    float Highest = 0.0f;    // the highest its centre rose
};

// By surface: how high the robot's feet came above its top while above it,
// at best (negative: short of it).
using Approaches = std::vector<float>;

// The level in a physics world of its own, with its cubes fallen to rest,
// where trials start from standing spots. Each trial gets a new robot, and
// cubes it pushed go back to where they rested, so trials do not depend on
// each other.
class TrialWorld {
public:
    explicit TrialWorld(const Level& level = DesignTower());
    ~TrialWorld();

    TrialWorld(const TrialWorld&) = delete;
    TrialWorld& operator=(const TrialWorld&) = delete;

    const Level& GetLevel() const { return Tower; }
    const std::vector<Surface>& GetSurfaces() const { return Surfaces; }
    Outcome Run(const Trial& trial, Approaches* approaches = nullptr);

    // Where the cube rests after the robot, standing at `spot` on surface
    // `from`, pushes it along `travel` (a heading in degrees) for `steps`
    // steps; nothing when the robot cannot stand there. The world is left as
    // it was.
    std::optional<btTransform> Push(int cube, int from, const glm::vec2& spot, float travel, int steps);
    // Makes the cube rest at `pose` from now on.
    void MoveCube(int cube, const btTransform& pose);
    const btTransform& GetCubeAtRest(int cube) const { return CubesAtRest[cube]; }
    int CubeCount() const { return static_cast<int>(CubesAtRest.size()); }
    // The index of cube `cube` among the surfaces.
    int CubeSurface(int cube) const { return static_cast<int>(Surfaces.size() - CubesAtRest.size()) + cube; }

private:
    void ResetCubes();

    Level Tower;
    std::shared_ptr<btDiscreteDynamicsWorld> World;
    std::unique_ptr<LevelBodies> Bodies;
    std::vector<btTransform> CubesAtRest;
    std::vector<Surface> Surfaces;
};

// The surface the robot stands on or rests against from above, or -1: the
// nearest top under its centre or a corner of its footprint.
int SurfaceUnder(const btCollisionWorld& world, const Vantor::Character& robot, const std::vector<Surface>& surfaces);

// The package zones of `level` that `position` lies in.
std::array<bool, 4> PackageZonesAt(const Level& level, const glm::vec3& position);

// The heading the robot faces to run along `travel` (diagonal runs face 45
// degrees to the left of their way) and the movement it asks for.
float FacingFor(float travel, bool diagonal);
glm::vec2 RunMove(bool diagonal);
