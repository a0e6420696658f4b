#pragma once

#include <glm/glm.hpp>

#include <cstdint>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace Vantor {
class Model;
class Shader;
} // namespace Vantor

// Which of a container's two models to draw: the near one, or the far one that leaves out what
// cannot be seen from far away.
enum class ContainerDetail { Near, Far };

// One static box of the tower, drawn with an imported model and five
// physically based textures. It owns its body, shape and motion state.
class Container {
public:
    // Nearer than this a bevel of the near model would show, however small: only once every part of
    // a container is farther from the eye may it be drawn with its far model. The far model leaves
    // out bevels of up to 1.2 cm (tools/ContainerModel.cpp), which this puts at half a pixel or
    // less in a view where a metre one metre from the eye spans `pixelsPerMetre` pixels.
    static float FarModelDistance(float pixelsPerMetre) { return pixelsPerMetre * 0.012f / 0.5f; }

    // `type` 0..3 picks the box size; `rotationDegrees` (x, y, z) turns it as
    // R_Y(y) R_X(x) R_Z(z). Any other type is logged as an error and leaves a
    // container with no body that draws nothing.
    Container(const Vantor::Shader* shader, btDiscreteDynamicsWorld* world, int type, const Vantor::Model* model,
              const glm::vec3& position, const glm::vec3& rotationDegrees, uint32_t albedo, uint32_t normal,
              uint32_t metallic, uint32_t roughness, uint32_t ao);
    ~Container();

    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // What stands in for the model far away from now on; without one (null) the model is drawn at
    // every distance, as it is until a far model is given.
    void SetFarModel(const Vantor::Model* farModel) { FarModel = farModel ? farModel : ContainerModel; }
    // Draws with its own shader at the pose its motion state holds. A container
    // built without shader or model is a physics body only and draws nothing.
    void Draw(ContainerDetail detail = ContainerDetail::Near) const;
    glm::mat4 GetModelMatrix() const;
    // The radius of the sphere around the box's centre (the model matrix's origin) that holds it.
    float GetBoundingRadius() const { return glm::length(Size) * 0.5f; }
    glm::vec3 GetHalfExtents() const { return Size * 0.5f; }
    // The box the model encloses wholly, seen from anywhere outside the container's own box: the
    // model's walls are corrugated up to 9.5 cm and its doors 12 cm deep inside that box, its roof
    // 6 cm and its floor 10 cm (tools/ContainerModel.cpp).
    glm::vec3 GetSolidHalfExtents() const { return Size * 0.5f - glm::vec3(SolidInset); }
    // How far `point` is from the box; 0 inside it.
    float DistanceTo(const glm::vec3& point) const;
    btRigidBody* GetBody() const { return Body; }

    // The box size (x, y, z) of a type, or zero for a type outside 0..3.
    static glm::vec3 SizeOf(int type);

private:
    static constexpr float SolidInset = 0.15f;

    btDiscreteDynamicsWorld* World;
    btRigidBody* Body = nullptr;
    const Vantor::Model* ContainerModel;
    const Vantor::Model* FarModel;
    const Vantor::Shader* ContainerShader;
    glm::vec3 Size;
    uint32_t Albedo;
    uint32_t Normal;
    uint32_t Metallic;
    uint32_t Roughness;
    uint32_t AO;
};
