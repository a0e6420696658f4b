#include "Renderer/ParticleSystem.h"

#include <glad/gl.h>

#include <algorithm>

namespace Vantor {

// The four corners of a unit quad around its centre, as a triangle strip.
static constexpr float BillboardCorners[] = {
    -0.5f, -0.5f, 0.0f, 0.5f, -0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f,
};
static constexpr GLsizeiptr PositionSizeBytes = ParticleSystem::MaxParticles * 4 * sizeof(float);
static constexpr GLsizeiptr ColorBytes = ParticleSystem::MaxParticles * 4 * sizeof(uint8_t);


ParticleSystem::ParticleSystem(RandomEngine::result_type seed) : Random(seed)
{
    // Opaque white: the particle's look comes from its sprite texture.
    ColorData.fill({255, 255, 255, 255});
    PositionSizeData.fill(glm::vec4(0.0f));

    glGenVertexArrays(1, &VAO);
    glBindVertexArray(VAO);

    glGenBuffers(1, &BillboardVBO);
    glBindBuffer(GL_ARRAY_BUFFER, BillboardVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(BillboardCorners), BillboardCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenBuffers(1, &PositionSizeVBO);
    glBindBuffer(GL_ARRAY_BUFFER, PositionSizeVBO);
    glBufferData(GL_ARRAY_BUFFER, PositionSizeBytes, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenBuffers(1, &ColorVBO);
    glBindBuffer(GL_ARRAY_BUFFER, ColorVBO);
    glBufferData(GL_ARRAY_BUFFER, ColorBytes, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);

    glVertexAttribDivisor(0, 0);
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

// The next free slot after the last one used, wrapping once; with a full
// pool particle 0 is overwritten.
int ParticleSystem::FindFreeParticle()
{
    for (int i = LastUsedParticle; i < MaxParticles; ++i) {
        if (Particles[i].Life <= 0.0f) {
            LastUsedParticle = i;
            return i;
        }
    }
    for (int i = 0; i < LastUsedParticle; ++i) {
        if (Particles[i].Life <= 0.0f) {
            LastUsedParticle = i;
            return i;
        }
    }
    return 0;
}

// A 15-bit random value, 0 to 32767: the range the fountain's constants are made for.
float ParticleSystem::Random15()
{
    return static_cast<float>(Random() & 0x7FFF);
}

void ParticleSystem::SpawnParticle()
{
    Particle& particle = Particles[FindFreeParticle()];
    particle.Life = Random15() / 9362.0f;
    const float angle = Random15() / 91.0f; // radians, 0 to about 360
    particle.Position = glm::vec3(glm::cos(angle), 0.0f, glm::sin(angle));
    particle.Speed = glm::vec3(0.0f, static_cast<float>(Random15() / 54611.668f + 0.2), 0.0f);
    particle.Size = static_cast<float>(Random15() / 163835.0f + 0.2);
    particle.CameraDistance = -1.0f; // until the advance below finds it alive
}

void ParticleSystem::Update(float dt, const glm::vec3& cameraPosition)
{
    SpawnParticle();

    ActiveCount = 0;
    for (Particle& particle : Particles) {
        if (particle.Life <= 0.0f)
            continue;
        particle.Life -= dt;
        if (particle.Life > 0.0f) {
            particle.Speed.y += dt * 1.962f * 0.5f;
            particle.Position += particle.Speed * dt;
            const glm::vec3 offset = particle.Position - cameraPosition;
            particle.CameraDistance = glm::dot(offset, offset);
            if (particle.Life < 1.0f)
                particle.Size *= particle.Life; // shrinks over its last second
            PositionSizeData[ActiveCount] = glm::vec4(particle.Position, particle.Size);
            ++ActiveCount;
        } else {
            particle.CameraDistance = -1.0f;
        }
    }
    // Orders the pool for the next update's writes: farthest first, dead last.
    std::sort(Particles.begin(), Particles.end());
}

void ParticleSystem::Draw() const
{
    glBindVertexArray(VAO);
    // Re-specifying the store lets the driver hand out fresh memory instead of
    // waiting for the GPU to finish with last frame's instances.
    glBindBuffer(GL_ARRAY_BUFFER, PositionSizeVBO);
    glBufferData(GL_ARRAY_BUFFER, PositionSizeBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, ActiveCount * 4 * static_cast<GLsizeiptr>(sizeof(float)),
                    PositionSizeData.data());
    glBindBuffer(GL_ARRAY_BUFFER, ColorVBO);
    glBufferData(GL_ARRAY_BUFFER, ColorBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, ActiveCount * 4 * static_cast<GLsizeiptr>(sizeof(uint8_t)), ColorData.data());

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Sprites are tested against the depth buffer but never written to it: the
    // see-through corners of a sprite would otherwise cut square holes into the
    // sprites and the scene drawn behind it afterwards.
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, ActiveCount);
    glDepthMask(depthWrites);
    glBindVertexArray(0);
}

} // namespace Vantor
