// The game leaves out what a container hides, taking as solid the box its model encloses. That is
// sound only if, seen from anywhere outside the container's box, every model covers that box
// wholly: no gap between its parts lets the eye through to what lies behind.
#include "Container.h"
#include "GameAssets.h"
#include "TempDir.h"
#include "TestApplication.h"
#include "WorldTestSupport.h"

#include "Renderer/Model.h"
#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "World/Physics.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr int ViewSize = 256;

// Evenly spread directions on the sphere (a Fibonacci spiral), with the six axes among them.
std::vector<glm::vec3> Directions(int count)
{
    std::vector<glm::vec3> directions = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < count; ++i) {
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float radius = std::sqrt(1.0f - y * y);
        const float angle = 2.39996323f * static_cast<float>(i);
        directions.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
    }
    return directions;
}

class ContainerHull : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        Program = std::make_unique<Vantor::Shader>(Scratch.WriteText("plain.vert", PlainVertexSource).c_str(),
                                                   Scratch.WriteText("plain.frag", PlainFragmentSource).c_str());
        ASSERT_NE(Program->GetProgramID(), 0u);
    }

    // Draws the model seen from `eye`, then the solid box behind it, and counts the pixels where the
    // box comes nearer than the model, or shows where the model does not.
    int SolidPixelsInSight(const Vantor::Model& model, const Vantor::PrimitiveMesh& solid, const glm::vec3& eye)
    {
        const glm::vec3 up = std::abs(glm::normalize(eye).y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const float distance = glm::length(eye);
        const glm::mat4 projectionView =
            glm::perspective(glm::radians(45.0f), 1.0f, distance * 0.01f, distance * 4.0f) *
            glm::lookAt(eye, glm::vec3(0.0f), up);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Program->Use();
        Program->SetMat4("model", projectionView);
        model.Draw(*Program);
        glReadPixels(0, 0, ViewSize, ViewSize, GL_DEPTH_COMPONENT, GL_FLOAT, ModelDepth.data());
        solid.Draw();
        glReadPixels(0, 0, ViewSize, ViewSize, GL_DEPTH_COMPONENT, GL_FLOAT, BothDepth.data());
        int changed = 0;
        for (size_t i = 0; i < ModelDepth.size(); ++i)
            changed += BothDepth[i] != ModelDepth[i];
        return changed;
    }

    TempDir Scratch;
    std::vector<float> ModelDepth = std::vector<float>(ViewSize * ViewSize);
    std::vector<float> BothDepth = std::vector<float>(ViewSize * ViewSize);
    std::shared_ptr<btDiscreteDynamicsWorld> World = Vantor::CreatePhysicsWorld();
    std::unique_ptr<Vantor::Shader> Program;
};

// From 64 directions, close to the box and 30 m away, near and far models alike.
TEST_F(ContainerHull, EveryModelCoversItsSolidBoxFromEverySide)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, ViewSize, ViewSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const std::vector<glm::vec3> directions = Directions(58);
    for (int type = 0; type < 4; ++type) {
        const glm::vec3 half = Container::SizeOf(type) * 0.5f;
        const Container shape(nullptr, World.get(), type, nullptr, glm::vec3(0.0f), glm::vec3(0.0f), 0, 0, 0, 0, 0);
        const glm::vec3 solid = shape.GetSolidHalfExtents();
        const Vantor::PrimitiveMesh solidBox(Vantor::CreateBox(solid.x * 2.0f, solid.y * 2.0f, solid.z * 2.0f));
        for (const char* path : {GameAssets::Containers[type], GameAssets::FarContainers[type]}) {
            SCOPED_TRACE(path);
            const Vantor::Model model(path);
            ASSERT_FALSE(model.GetMeshes().empty());
            for (const glm::vec3& direction : directions) {
                for (const float beyond : {1.0f, 30.0f}) {
                    // Along `direction`, `beyond` metres past the box's bounding sphere.
                    const glm::vec3 eye = direction * (glm::length(half) + beyond);
                    EXPECT_EQ(SolidPixelsInSight(model, solidBox, eye), 0)
                        << "seen from (" << eye.x << ", " << eye.y << ", " << eye.z << ")";
                }
            }
        }
    }
    glDisable(GL_CULL_FACE);
}

} // namespace
