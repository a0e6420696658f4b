/*
 * Gives each requested cube a rigid body in the physics world and a mesh object built on that
 * body. Spawn adds to the cubes already there, and RemoveAll, which the destructor also calls,
 * empties both lists. The world has to outlive this object, since the bodies are destroyed through
 * it.
 */
#include "DynamicCubes.h"

#include "LevelBodies.h"

#include "Core/Log.h"
#include "Renderer/PrimitiveMesh.h"
#include "World/Physics.h"

#include <algorithm>

DynamicCubes::DynamicCubes(btDiscreteDynamicsWorld* world, const uint32_t* albedo, const uint32_t* metallic)
    : World(world), Albedo(albedo), Metallic(metallic)
{
}

DynamicCubes::~DynamicCubes()
{
    RemoveAll();
}

void DynamicCubes::Spawn(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& sizes)
{
    if (positions.size() != sizes.size()) {
        if (const auto& logger = Vantor::Log::GetClientLogger())
            logger->error("{0} cube positions but {1} cube sizes; only matching pairs are spawned",
                          positions.size(), sizes.size());
    }
    const size_t count = std::min(positions.size(), sizes.size());
    for (size_t i = 0; i < count; ++i) {
        btRigidBody* body = CreateCubeBody(*World, positions[i], sizes[i]);
        Bodies.push_back(body);

        auto mesh = std::make_unique<Vantor::PrimitiveMesh>(Vantor::CreateBox(sizes[i].x, sizes[i].y, sizes[i].z));
        Objects.push_back(std::make_unique<Vantor::MeshObject>(std::move(mesh), Albedo, body, Metallic));
    }
}

void DynamicCubes::RemoveAll()
{
    for (btRigidBody* body : Bodies)
        Vantor::DestroyRigidBody(*World, body);
    // These pointers are stale now; dropping them keeps a later call, such as the destructor's,
    // from destroying the bodies twice.
    Bodies.clear();
    Objects.clear();
}
