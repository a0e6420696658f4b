/*
 * Runs a seeded ParticleSystem beside a predictor that repeats its random draws, so that spawns
 * can be checked against exact numbers. An Update spawns one particle, ages and moves the live
 * ones and sorts the pool by distance, so tests find particles by sorted place or by value, not by
 * the slot they were spawned in. A test that relies on the predictor must advance it once per
 * Update to stay in step. The drawing fixture builds on this one and reads back pixels, depth, GL
 * state and allocation counts.
 */
#include "AllocationCounter.h"
#include "RendererTestSupport.h"

#include "Renderer/ParticleSystem.h"
#include "Renderer/Shader.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>

using namespace Vantor;

namespace {

// What the spawns of a system seeded with `seed` draw, in the order the
// system draws it: life, angle, upward speed, size.
struct Spawn {
    float Life, Angle, Speed, Size;
};

// Holds its own engine with the same seed and repeats the system's arithmetic. A draw added,
// dropped or reordered in the system shifts the values predicted from there on.
class SpawnPredictor {
public:
    explicit SpawnPredictor(ParticleSystem::RandomEngine::result_type seed) : Random(seed) {}

    Spawn Next()
    {
        Spawn spawn{};
        // A draw runs from 0 to 32767, so life spans 0 to about 3.5, speed 0.2 to 0.8 and size 0.2
        // to 0.4. The four statements must keep this order, as each takes the next number from the
        // engine.
        spawn.Life = Draw() / 9362.0f;
        spawn.Angle = Draw() / 91.0f;
        // The constant 0.2 is a double, so the sum is made in double and then narrowed. Tests
        // compare speeds exactly, and float arithmetic could differ in the last bit.
        spawn.Speed = static_cast<float>(Draw() / 54611.668f + 0.2);
        spawn.Size = static_cast<float>(Draw() / 163835.0f + 0.2);
        return spawn;
    }

private:
    // Keeps the low 15 bits, whatever the width of the engine's result.
    float Draw() { return static_cast<float>(Random() & 0x7FFF); }

    ParticleSystem::RandomEngine Random;
};

class ParticleSystemTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        Particles = std::make_unique<ParticleSystem>(Seed);
    }

    static constexpr ParticleSystem::RandomEngine::result_type Seed = 2;
    SpawnPredictor Predictor{Seed};

    std::unique_ptr<ParticleSystem> Particles;
    const glm::vec3 Camera{0.0f, 2.0f, 6.0f};
};

TEST_F(ParticleSystemTest, FirstUpdateSpawnsOneParticleAlreadyAdvanced)
{
    EXPECT_EQ(Particles->GetActiveCount(), 0);
    const float dt = 0.1f;
    const Spawn spawn = Predictor.Next();
    // Guards the count of 2 at the end: the first particle must outlive both updates, 0.2 in all.
    ASSERT_GT(spawn.Life, 1.0f + dt);
    Particles->Update(dt, Camera);

    ASSERT_EQ(Particles->GetActiveCount(), 1);
    const Particle& p = Particles->GetParticles()[0]; // the only live one sorts first
    EXPECT_FLOAT_EQ(p.Life, spawn.Life - dt);
    EXPECT_FLOAT_EQ(p.Speed.y, spawn.Speed + dt * 0.981f);
    EXPECT_EQ(p.Speed.x, 0.0f);
    EXPECT_EQ(p.Speed.z, 0.0f);
    // The spawn point lies on the unit circle at height 0. The height after the step uses the
    // speed already raised by dt * 0.981, so speed is updated before position.
    const glm::vec3 expected(std::cos(spawn.Angle), p.Speed.y * dt, std::sin(spawn.Angle));
    EXPECT_NEAR(glm::distance(p.Position, expected), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.Size, spawn.Size);
    const glm::vec3 offset = p.Position - Camera;
    // The distance is kept squared, which sorts the same as the true one. It cannot be negative,
    // so the -1 of dead particles puts them behind the live ones.
    EXPECT_FLOAT_EQ(p.CameraDistance, glm::dot(offset, offset));
    for (size_t i = 1; i < Particles->GetParticles().size(); ++i)
        ASSERT_EQ(Particles->GetParticles()[i].CameraDistance, -1.0f) << i;

    Particles->Update(dt, Camera);
    EXPECT_EQ(Particles->GetActiveCount(), 2);
}

TEST_F(ParticleSystemTest, ZeroTimeStepKeepsTheSpawnWhereItAppeared)
{
    const Spawn spawn = Predictor.Next();
    // A life drawn as 0 would make the particle dead at once and the count below 0.
    ASSERT_GT(spawn.Life, 0.0f);
    Particles->Update(0.0f, Camera);
    ASSERT_EQ(Particles->GetActiveCount(), 1);
    const Particle& p = Particles->GetParticles()[0];
    EXPECT_EQ(p.Position, glm::vec3(std::cos(spawn.Angle), 0.0f, std::sin(spawn.Angle)));
    EXPECT_EQ(p.Speed, glm::vec3(0.0f, spawn.Speed, 0.0f));
    EXPECT_EQ(p.Life, spawn.Life);
}

// A replayed game shows the same fountains: nothing outside the system draws from its generator.
TEST_F(ParticleSystemTest, SameSeedAndUpdatesMakeTheSameFountain)
{
    ParticleSystem twin(Seed);
    for (int step = 0; step < 200; ++step) {
        // Advances the C library's shared generator between the two updates. If the system drew
        // from it, the twins would get different numbers and drift apart.
        std::rand();
        Particles->Update(1.0f / 60.0f, Camera);
        twin.Update(1.0f / 60.0f, Camera);
    }
    for (int i = 0; i < ParticleSystem::MaxParticles; ++i) {
        ASSERT_EQ(Particles->GetParticles()[i].Position, twin.GetParticles()[i].Position) << i;
        ASSERT_EQ(Particles->GetParticles()[i].Life, twin.GetParticles()[i].Life) << i;
    }
}

TEST_F(ParticleSystemTest, SortPutsFartherParticlesFirstAndDeadOnesLast)
{
    // Five seconds at 60 Hz: every particle lives at most 3.5 s, so many have died.
    for (int frame = 0; frame < 300; ++frame)
        Particles->Update(1.0f / 60.0f, Camera);
    const auto& pool = Particles->GetParticles();
    const int live = static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const Particle& p) { return p.Life > 0.0f; }));
    // A slot not yet used has a life of exactly -1, while a particle that ran out stops at some
    // other value of 0 or less. The difference between used and live is thus the dead whose slots
    // have not been refilled.
    const int used = static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const Particle& p) { return p.Life != -1.0f; }));
    EXPECT_EQ(Particles->GetActiveCount(), live);
    EXPECT_GT(live, 100);
    // One spawn per update and a life of at most 3.5 s give no more than 3.5 * 60 = 210 live
    // particles.
    EXPECT_LT(live, 211);
    EXPECT_GT(used, live); // some particles died on the way
    for (int i = 0; i < live; ++i)
        ASSERT_GT(pool[i].Life, 0.0f) << i;
    for (size_t i = static_cast<size_t>(live); i < pool.size(); ++i) {
        ASSERT_LE(pool[i].Life, 0.0f) << i;
        ASSERT_EQ(pool[i].CameraDistance, -1.0f) << i;
    }
    for (size_t i = 1; i < pool.size(); ++i)
        ASSERT_GE(pool[i - 1].CameraDistance, pool[i].CameraDistance) << i;
}

TEST_F(ParticleSystemTest, FullPoolOverwritesParticleZero)
{
    // A zero step ages nothing, so each update adds one particle until the pool is full. The
    // predictor is moved along with it, so that its next result is the spawn that finds no free
    // slot.
    for (int frame = 0; frame < ParticleSystem::MaxParticles; ++frame) {
        Particles->Update(0.0f, Camera);
        Predictor.Next();
    }
    ASSERT_EQ(Particles->GetActiveCount(), ParticleSystem::MaxParticles);
    // This has to be a copy, since the next update changes and re-sorts the pool in place.
    const auto before = Particles->GetParticles();

    const Spawn spawn = Predictor.Next();
    Particles->Update(0.0f, Camera);
    EXPECT_EQ(Particles->GetActiveCount(), ParticleSystem::MaxParticles);

    const auto& after = Particles->GetParticles();
    // The sort may move a particle to another slot, so it is looked up by position and life. Exact
    // comparison works because a zero step leaves both unchanged.
    auto holds = [&after](const glm::vec3& position, float life) {
        return std::any_of(after.begin(), after.end(),
                           [&](const Particle& p) { return p.Position == position && p.Life == life; });
    };
    EXPECT_TRUE(holds(glm::vec3(std::cos(spawn.Angle), 0.0f, std::sin(spawn.Angle)), spawn.Life));
    EXPECT_FALSE(holds(before[0].Position, before[0].Life)); // the farthest one was replaced
    for (size_t i = 1; i < before.size(); ++i)
        ASSERT_TRUE(holds(before[i].Position, before[i].Life)) << i;
}

class ParticleDrawTest : public ParticleSystemTest {
protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        Target = std::make_unique<OffscreenTarget>(Size, Size, 2);
        Program = std::make_unique<Shader>("assets/shader/particle.vert", "assets/shader/particle.frag");
        // Stops the set-up here if the shader files did not load, before uniforms are set on a
        // missing program.
        ASSERT_NE(Program->GetProgramID(), 0u);
        // An opaque white sprite.
        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &Sprite);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Sprite);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

        // World x and y from -2 to 2 fill the target, seen from +z.
        Program->Use();
        // Four world units across 64 pixels make 16 pixels per unit, so sprites of size 0.2 to 0.4
        // come out about 3 to 6 pixels wide.
        Program->SetMat4("projection", glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 20.0f));
        Program->SetMat4("view", glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0)));
        Program->SetMat4("model", glm::mat4(1.0f));
        Program->SetInt("myTextureSampler", 0);
    }

    int LitPixels(int output = 0) const
    {
        const auto image = Target->ReadAll(output);
        int lit = 0;
        // The image has four bytes per pixel; a pixel counts as lit if its red byte is not zero.
        for (size_t i = 0; i < image.size(); i += 4)
            lit += image[i] != 0;
        return lit;
    }

    static constexpr int Size = 64;
    std::unique_ptr<OffscreenTarget> Target;
    std::unique_ptr<Shader> Program;
    uint32_t Sprite = 0;
};

TEST_F(ParticleDrawTest, NothingIsDrawnBeforeTheFirstUpdate)
{
    Particles->Draw();
    EXPECT_EQ(LitPixels(), 0);

    const Spawn spawn = Predictor.Next();
    Particles->Update(0.0f, Camera);
    Target->Clear();
    Particles->Draw();
    // The sprite is centred on the spawn point, seen from the front.
    const int column = static_cast<int>((std::cos(spawn.Angle) + 2.0f) / 4.0f * Size);
    EXPECT_EQ(Target->PixelFromTop(column, Size / 2), glm::u8vec4(255, 255, 255, 255));
    const float side = spawn.Size / 4.0f * Size;
    // Rasterising can add or lose about a pixel along each direction, and (side + 1) squared
    // exceeds side squared by 2 * side + 1. A 6.4 pixel sprite may thus cover 41 pixels, give or
    // take 15.
    EXPECT_NEAR(LitPixels(), side * side, 2.0f * side + 2.0f);
    EXPECT_EQ(LitPixels(1), 0); // white is not brighter than white
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint vertexArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    EXPECT_EQ(vertexArray, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ParticleDrawTest, SpritesLeaveTheDepthBufferAsTheyFoundIt)
{
    // GL writes no depth while the depth test is off, so without this the check below would pass
    // whatever Draw did.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    Target->Clear();
    for (int i = 0; i < 30; ++i)
        Particles->Update(0.02f, Camera);
    Particles->Draw();
    ASSERT_GT(LitPixels(), 0);

    std::vector<float> depth(Size * Size);
    glReadPixels(0, 0, Size, Size, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    EXPECT_TRUE(std::all_of(depth.begin(), depth.end(), [](float d) { return d == 1.0f; }));
    GLboolean depthWrites = GL_FALSE;
    // A depth mask left off would also keep later clears from resetting the depth buffer.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(ParticleDrawTest, UpdateAndDrawAllocateNothing)
{
    // Ten warm-up frames let first-use allocations happen before counting starts, and glFinish
    // then waits for the queued GL work.
    for (int frame = 0; frame < 10; ++frame) {
        Particles->Update(1.0f / 60.0f, Camera);
        Particles->Draw();
    }
    glFinish();
    const long updateBefore = AllocationsSoFar();
    for (int frame = 0; frame < 100; ++frame)
        Particles->Update(1.0f / 60.0f, Camera);
    EXPECT_EQ(AllocationsSoFar() - updateBefore, 0);

    // Draw is counted apart from Update, so a failure shows which of them allocates.
    const long drawBefore = AllocationsSoFar();
    for (int frame = 0; frame < 100; ++frame)
        Particles->Draw();
    EXPECT_EQ(AllocationsSoFar() - drawBefore, 0);
    glFinish();
}

} // namespace
