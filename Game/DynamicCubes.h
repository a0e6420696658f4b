#pragma once

#include "World/MeshObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btRigidBody;

// The loose cubes of the level: dynamic boxes of mass 1000 that fall and
// collide, each drawn as a textured box. They can all be removed and spawned
// again at their start places.
class DynamicCubes {
public:
    // The texture names are read through the pointers at every draw.
    DynamicCubes(btDiscreteDynamicsWorld* world, const uint32_t* albedo, const uint32_t* metallic);
    ~DynamicCubes();

    DynamicCubes(const DynamicCubes&) = delete;
    DynamicCubes& operator=(const DynamicCubes&) = delete;

    // One cube per entry, at rest and unrotated, centred on positions[i] with
    // edge lengths sizes[i]. Needs a current GL context for the meshes.
    void Spawn(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& sizes);
    // Takes every cube out of the world and destroys it with its mesh, whose GL
    // names are released with it.
    void RemoveAll();

    const std::vector<btRigidBody*>& GetBodies() const { return Bodies; }
    const std::vector<std::unique_ptr<Vantor::MeshObject>>& GetObjects() const { return Objects; }

private:
    btDiscreteDynamicsWorld* World;
    const uint32_t* Albedo;
    const uint32_t* Metallic;
    std::vector<btRigidBody*> Bodies;
    std::vector<std::unique_ptr<Vantor::MeshObject>> Objects;
};
