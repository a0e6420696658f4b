/*
 * Draws a mesh with up to two textures, placed by a matrix that Update refreshes from the physics
 * body. Update must run before Draw for a moving body to appear at its current pose.
 */
#include "World/MeshObject.h"

#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "World/Physics.h"

#include <glad/gl.h>

namespace Vantor {

MeshObject::MeshObject(std::unique_ptr<PrimitiveMesh> mesh, const uint32_t* firstTexture, btRigidBody* body,
                       const uint32_t* secondTexture)
    : Mesh(std::move(mesh)), Body(body), FirstTexture(firstTexture), SecondTexture(secondTexture)
{
}

MeshObject::~MeshObject() = default;

void MeshObject::Update(float sinceStep)
{
    // Without a body, the matrix from SetModelMatrix stays; with one, it is overwritten here.
    if (Body)
        ModelMatrix = PoseToMatrix(DrawnPose(*Body, sinceStep));
}

void MeshObject::Draw(const Shader& shader) const
{
    glActiveTexture(GL_TEXTURE0);
    // A null pointer binds texture 0, so no earlier object's texture is left on the unit.
    glBindTexture(GL_TEXTURE_2D, FirstTexture ? *FirstTexture : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, SecondTexture ? *SecondTexture : 0);

    shader.SetMat4("model", ModelMatrix);
    Mesh->Draw();

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Vantor
