#pragma once

#include "Container.h"
#include "Level.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btRigidBody;

// A dynamic cube's body: a box of mass 1000 with edge lengths `size`, at rest
// and unrotated at `position`, added to `world`. The caller releases it with
// Vantor::DestroyRigidBody.
btRigidBody* CreateCubeBody(btDiscreteDynamicsWorld& world, const glm::vec3& position, const glm::vec3& size);

// A level as bodies alone, with nothing to draw: the containers of the tower,
// then the dynamic cubes at their spawn points, added to a world in the order
// the game adds them. Tools and benchmarks simulate the level with it, without
// a window.
class LevelBodies {
public:
    LevelBodies(btDiscreteDynamicsWorld& world, const Level& level);
    ~LevelBodies();

    LevelBodies(const LevelBodies&) = delete;
    LevelBodies& operator=(const LevelBodies&) = delete;

    // Takes the cubes out of the world and adds them again at their spawn points at rest, as a
    // fall does in the game.
    void RespawnCubes();

    const std::vector<std::unique_ptr<Container>>& GetContainers() const { return Containers; }
    const std::vector<btRigidBody*>& GetCubes() const { return Cubes; }

private:
    void SpawnCubes();
    void RemoveCubes();

    btDiscreteDynamicsWorld& World;
    std::vector<CubeSpawn> Spawns;
    std::vector<std::unique_ptr<Container>> Containers;
    std::vector<btRigidBody*> Cubes;
};
