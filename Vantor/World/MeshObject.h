#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class btRigidBody;

namespace Vantor {

class PrimitiveMesh;
class Shader;

// A procedural mesh drawn with one or two textures. With a body it follows the
// body's pose; without one it keeps the matrix it is given. The body and the
// texture names belong to the caller; the texture names are read at every draw,
// so a texture replaced in its owner shows at once.
class MeshObject {
public:
    MeshObject(std::unique_ptr<PrimitiveMesh> mesh, const uint32_t* firstTexture, btRigidBody* body = nullptr,
               const uint32_t* secondTexture = nullptr);
    ~MeshObject();

    MeshObject(const MeshObject&) = delete;
    MeshObject& operator=(const MeshObject&) = delete;

    // Copies the body's drawn pose `sinceStep` seconds after the last physics
    // step (see DrawnPose) into the model matrix.
    void Update(float sinceStep = 0.0f);
    // Draws with `shader`, which the caller has made current. Leaves texture
    // unit 1 active with no texture bound on units 0 and 1.
    void Draw(const Shader& shader) const;

    void SetModelMatrix(const glm::mat4& model) { ModelMatrix = model; }
    const glm::mat4& GetModelMatrix() const { return ModelMatrix; }
    btRigidBody* GetBody() const { return Body; }

private:
    std::unique_ptr<PrimitiveMesh> Mesh;
    btRigidBody* Body;
    const uint32_t* FirstTexture;
    const uint32_t* SecondTexture;
    glm::mat4 ModelMatrix{1.0f};
};

} // namespace Vantor
