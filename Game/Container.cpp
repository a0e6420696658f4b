/*
 * Places a container in the physics world as a fixed box and draws its model at that box's pose.
 * The constructor derives the size from the type and builds the body; from then on the body's
 * motion state is the one source of the pose, which drawing and distance queries share through the
 * model matrix. A null body marks a container whose type was refused.
 */
#include "Container.h"

#include "Level.h"

#include "Core/Log.h"
#include "Renderer/Model.h"
#include "Renderer/Shader.h"
#include "World/Physics.h"

#include <glad/gl.h>

#include <array>

namespace {

bool IsKnownType(int type)
{
    // Models are numbered from 1 and types from 0, so type 3 asks for model 4. A size of exactly
    // zero means there is no such model.
    return ContainerModelSize(type + 1) != glm::vec3(0.0f);
}

} // namespace

glm::vec3 Container::SizeOf(int type)
{
    return ContainerModelSize(type + 1);
}

Container::Container(const Vantor::Shader* shader, btDiscreteDynamicsWorld* world, int type,
                     const Vantor::Model* model, const glm::vec3& position, const glm::vec3& rotationDegrees,
                     uint32_t albedo, uint32_t normal, uint32_t metallic, uint32_t roughness, uint32_t ao)
    : World(world), ContainerModel(model), FarModel(model), ContainerShader(shader), Size(SizeOf(type)),
      Albedo(albedo), Normal(normal), Metallic(metallic), Roughness(roughness), AO(ao)
{
    if (!IsKnownType(type)) {
        if (const auto& logger = Vantor::Log::GetClientLogger())
            logger->error("Container type {0} is not 0 to 3; the container is left out", type);
        return;
    }

    // Bullet's yaw, pitch, roll are about Y, X, Z and compose as R_Y R_X R_Z.
    const glm::vec3 radians = glm::radians(rotationDegrees);
    const btQuaternion rotation(radians.y, radians.x, radians.z);
    const btTransform pose(rotation, Vantor::ToBullet(position));
    // Bullet takes half extents, and a mass of 0 makes the body static.
    Body = Vantor::CreateBoxBody(*World, Size * 0.5f, 0.0f, pose);
}

Container::~Container()
{
    if (Body)
        Vantor::DestroyRigidBody(*World, Body);
}

glm::mat4 Container::GetModelMatrix() const
{
    if (!Body)
        return glm::mat4(1.0f);
    btTransform pose;
    Body->getMotionState()->getWorldTransform(pose);
    return Vantor::PoseToMatrix(pose);
}

float Container::DistanceTo(const glm::vec3& point) const
{
    // In the box's own frame the box is axis-aligned about the origin.
    const glm::mat4 model = GetModelMatrix();
    // The pose only rotates and translates, so the transpose of its 3x3 part is its inverse. With
    // half extents of 1, a local point (4, 0.5, 0) leaves (3, 0, 0) after the clamp: distance 3.
    const glm::vec3 local = glm::transpose(glm::mat3(model)) * (point - glm::vec3(model[3]));
    return glm::length(glm::max(glm::abs(local) - Size * 0.5f, glm::vec3(0.0f)));
}

void Container::Draw(ContainerDetail detail) const
{
    const Vantor::Model* model = detail == ContainerDetail::Far ? FarModel : ContainerModel;
    if (!Body || !ContainerShader || !model)
        return;
    ContainerShader->Use();
    // The order here fixes the texture units, albedo on 0 through ambient occlusion on 4.
    const std::array<uint32_t, 5> textures = {Albedo, Normal, Metallic, Roughness, AO};
    for (size_t unit = 0; unit < textures.size(); ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, textures[unit]);
    }
    ContainerShader->SetMat4("model", GetModelMatrix());
    model->Draw(*ContainerShader);
}
