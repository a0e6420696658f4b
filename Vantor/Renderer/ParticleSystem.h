#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <random>

namespace Vantor {

struct Particle {
    glm::vec3 Position{0.0f};      // in the system's local space
    glm::vec3 Speed{0.0f};         // units per second
    std::array<uint8_t, 4> Color{}; // RGBA, not used by the simulation
    float Size = 0.0f;
    float Life = -1.0f;            // seconds left; not positive means a free slot
    float CameraDistance = -1.0f;  // squared distance to the camera, -1 when dead

    // Back-to-front: farther particles first, dead ones last.
    bool operator<(const Particle& other) const { return CameraDistance > other.CameraDistance; }
};

// A fountain of camera-facing sprites drawn with one instanced call. Spawns
// one particle per update from a fixed pool; nothing is allocated per frame.
// Updated once per simulation step, it spawns at a fixed rate of game time.
// Its random numbers come from its own generator, seeded at construction, so
// the same updates always make the same fountain.
// The caller's program builds the sprites from the per-instance centre and
// size (location 1) and colour (location 2) around the quad corner (location 0).
class ParticleSystem {
public:
    static constexpr int MaxParticles = 500;
    using RandomEngine = std::minstd_rand;

    explicit ParticleSystem(RandomEngine::result_type seed = RandomEngine::default_seed);

    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void Update(float dt, const glm::vec3& cameraPosition);

    // Draws what the last Update left; enables alpha blending.
    void Draw() const;

    int GetActiveCount() const { return ActiveCount; }
    const std::array<Particle, MaxParticles>& GetParticles() const { return Particles; }

private:
    int FindFreeParticle();
    void SpawnParticle();
    float Random15();

    int ActiveCount = 0;
    std::array<Particle, MaxParticles> Particles;
    uint32_t VAO = 0;
    uint32_t BillboardVBO = 0;
    uint32_t PositionSizeVBO = 0;
    uint32_t ColorVBO = 0;
    int LastUsedParticle = 0;
    RandomEngine Random;

    // What Draw uploads: centre and size, and colour, of each live particle.
    std::array<glm::vec4, MaxParticles> PositionSizeData;
    std::array<std::array<uint8_t, 4>, MaxParticles> ColorData;
};

} // namespace Vantor
