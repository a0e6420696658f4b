/*
 * Finds the surface below a body with one ray and lays a fading quad on it. Place computes the
 * matrix and strength that Draw later hands to the shader, so it has to run again whenever the
 * body or the ground moves.
 */
#include "World/DropShadow.h"

#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "World/Physics.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>

namespace Vantor {

namespace {

// Raised off the surface along its normal, so the disc never fights it for depth.
constexpr float Lift = 0.02f;

} // namespace

DropShadow::DropShadow()
{
    CreateScreenQuad(VAO, VBO);
}

DropShadow::~DropShadow()
{
    glDeleteVertexArrays(1, &VAO);
    glDeleteBuffers(1, &VBO);
}

void DropShadow::Place(const btCollisionWorld& world, const glm::vec3& centre, float halfHeight,
                       const btCollisionObject* body)
{
    // Cleared first, so a miss leaves the shadow invisible and Draw returns early.
    Strength = 0.0f;
    const btVector3 from = ToBullet(centre);
    const btVector3 to = ToBullet(centre - glm::vec3(0.0f, halfHeight + FadeHeight, 0.0f));
    ClosestRayIgnoring ray(from, to, body);
    world.rayTest(from, to, ray);
    if (!ray.hasHit())
        return;

    const glm::vec3 hit = ToGlm(ray.m_hitPointWorld);
    const glm::vec3 normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    // The ray starts at the body's centre and can hit something above the feet, which counts as
    // height 0.
    const float height = std::max(0.0f, centre.y - halfHeight - hit.y);
    // Fades linearly: 6 metres up gives 0.7 * (1 - 6 / 12) = 0.35, with a radius of 0.7 + 0.04 * 6
    // = 0.94.
    Strength = Darkness * std::clamp(1.0f - height / FadeHeight, 0.0f, 1.0f);

    // The disc lies in the surface: its y axis is the surface normal.
    const glm::vec3 across = std::fabs(normal.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
    // The helper axis is never nearly parallel to the normal, so this product cannot vanish.
    const glm::vec3 tangent = glm::normalize(glm::cross(normal, across));
    const glm::vec3 bitangent = glm::cross(tangent, normal);
    const float radius = Radius + Spread * height;
    Model = glm::mat4(glm::vec4(tangent * radius, 0.0f), glm::vec4(normal, 0.0f), glm::vec4(bitangent * radius, 0.0f),
                      glm::vec4(hit + normal * Lift, 1.0f));
}

void DropShadow::Draw(const Shader& shader) const
{
    if (!IsVisible())
        return;
    shader.SetMat4("model", Model);
    shader.SetFloat("strength", Strength);
    glDepthMask(GL_FALSE);
    glBindVertexArray(VAO);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace Vantor
