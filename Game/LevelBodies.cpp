/*
 * Fills a physics world with a level's containers and cubes. Containers are made once, while cubes
 * can be removed and made afresh at their starting places, which undoes all pushing. The world is
 * only referenced, so it must outlive this object.
 */
#include "LevelBodies.h"

#include "World/Physics.h"

namespace {
constexpr float CubeMass = 1000.0f;
} // namespace

btRigidBody* CreateCubeBody(btDiscreteDynamicsWorld& world, const glm::vec3& position, const glm::vec3& size)
{
    const btTransform start(btQuaternion::getIdentity(), Vantor::ToBullet(position));
    // Takes half edge lengths: a 4 m cube passes 2.
    return Vantor::CreateBoxBody(world, size * 0.5f, CubeMass, start);
}

LevelBodies::LevelBodies(btDiscreteDynamicsWorld& world, const Level& level) : World(world), Spawns(level.Cubes)
{
    Containers.reserve(level.Containers.size());
    for (const ContainerPlacement& placement : level.Containers)
        Containers.push_back(std::make_unique<Container>(nullptr, &World, placement.Model - 1, nullptr,
                                                         placement.Position, placement.Rotation, 0, 0, 0, 0, 0));
    SpawnCubes();
}

LevelBodies::~LevelBodies()
{
    RemoveCubes();
}

void LevelBodies::RespawnCubes()
{
    RemoveCubes();
    SpawnCubes();
}

void LevelBodies::SpawnCubes()
{
    for (const CubeSpawn& spawn : Spawns)
        Cubes.push_back(CreateCubeBody(World, spawn.Position, spawn.Size));
}

void LevelBodies::RemoveCubes()
{
    for (btRigidBody* cube : Cubes)
        Vantor::DestroyRigidBody(World, cube);
    // Drops the destroyed pointers, so a later removal cannot destroy them twice.
    Cubes.clear();
}
