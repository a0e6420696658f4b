/*
 * Runs containers, mesh objects and dynamic cubes against a real GL context and a Bullet world,
 * and reads back what they left in each. Drawing is judged by GL state, the shader's model uniform
 * and the texture bindings, not by pixels. The cube tests spawn, remove and spawn again, checking
 * that bodies, poses and GL objects return to what they were. The fixture owns the shader and
 * world, which outlive the objects each test makes from them.
 */
#include "Container.h"
#include "DynamicCubes.h"
#include "Level.h"
#include "TempDir.h"
#include "TestApplication.h"
#include "WorldTestSupport.h"

#include "Renderer/GLObjects.h"
#include "Renderer/Model.h"
#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "World/MeshObject.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

using namespace Vantor;

namespace {

glm::mat4 ModelUniform(const Shader& shader)
{
    // Starts as all zeros, so if the query fails, for instance because the uniform is absent, the
    // comparison fails rather than reading garbage. The value is stored in the program and can be
    // read whether or not that program is in use.
    glm::mat4 model(0.0f);
    glGetUniformfv(shader.GetProgramID(), glGetUniformLocation(shader.GetProgramID(), "model"),
                   glm::value_ptr(model));
    return model;
}

GLint BoundTexture(GLenum unit)
{
    GLint active = 0;
    // The binding query answers for the active unit only, so the unit is switched for the query
    // and then put back; tests can check the active unit without this helper disturbing it.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(unit);
    // -1 is no texture name, so a failed query cannot pass for 0, which means nothing is bound.
    GLint texture = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glActiveTexture(static_cast<GLenum>(active));
    return texture;
}

} // namespace

class WorldDrawTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because compiling the shader needs a current GL context. If
        // the program fails to build, the fatal assertion keeps the test body from running.
        ApplicationTest::SetUp();
        program = std::make_unique<Shader>(scratch.WriteText("plain.vert", PlainVertexSource).c_str(),
                                           scratch.WriteText("plain.frag", PlainFragmentSource).c_str());
        ASSERT_NE(program->GetProgramID(), 0u);
    }

    TempDir scratch;
    std::unique_ptr<Shader> program;
    std::shared_ptr<btDiscreteDynamicsWorld> world = CreatePhysicsWorld();
};

// What the shader receives is the pose the motion state holds.
TEST_F(WorldDrawTest, ContainerDrawsAtItsMotionStatePose)
{
    // The container gets only the model's address, so the model is declared first and destroyed
    // last.
    const Model triangle(scratch.WriteText("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    const Container container(program.get(), world.get(), 1, &triangle, glm::vec3(1.4744f, 9.715f, 6.6981f),
                              glm::vec3(90.0f, -90.0f, 0.0f), 0, 0, 0, 0, 0);
    container.Draw();

    btTransform pose;
    container.GetBody()->getMotionState()->getWorldTransform(pose);
    EXPECT_EQ(ModelUniform(*program), PoseToMatrix(pose));
}

TEST_F(WorldDrawTest, MeshObjectWithoutBodyKeepsItsMatrixAndBindsNoSecondTexture)
{
    uint32_t texture = 0;
    glGenTextures(1, &texture);
    MeshObject floor(std::make_unique<PrimitiveMesh>(CreateBox(2.0f, 0.1f, 2.0f)), &texture);
    // Scale applies before translation, so the offset stays at -1 rather than becoming -4, while
    // the 2 by 0.1 by 2 box grows to 8 by 0.4 by 8.
    const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -1.0f, 0.0f)),
                                        glm::vec3(4.0f));
    floor.SetModelMatrix(placed);
    // Repeated updates would expose a matrix that is reset or compounded when there is no body to
    // read a pose from.
    for (int i = 0; i < 3; ++i)
        floor.Update();
    EXPECT_EQ(floor.GetModelMatrix(), placed);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture); // a stale binding the draw must replace
    program->Use();
    floor.Draw(*program);
    EXPECT_EQ(ModelUniform(*program), placed);

    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE1);
    // Neither unit may keep a texture after the draw: unit 0 must not hold the object's own, and
    // unit 1 must have lost the one bound above. Unit 1 is also left active.
    EXPECT_EQ(BoundTexture(GL_TEXTURE0), 0);
    EXPECT_EQ(BoundTexture(GL_TEXTURE1), 0);
    glDeleteTextures(1, &texture);
}

// The whole level's containers stand in the world; the level's eight cubes
// fall, hit containers and each other, and are then removed and spawned again.
TEST_F(WorldDrawTest, RespawnedCubesAreBackAtTheirStartAtRest)
{
    std::vector<std::unique_ptr<Container>> containers;
    // Placements number their models from 1 and container types run from 0, hence the subtraction.
    // The model is null because these containers only serve as obstacles.
    for (const ContainerPlacement& placement : DesignTower().Containers)
        containers.push_back(std::make_unique<Container>(program.get(), world.get(), placement.Model - 1, nullptr,
                                                         placement.Position, placement.Rotation, 0, 0, 0, 0, 0));
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> sizes;
    for (const CubeSpawn& spawn : DesignTower().Cubes) {
        positions.push_back(spawn.Position);
        sizes.push_back(spawn.Size);
    }

    uint32_t albedo = 0;
    uint32_t metallic = 0;
    DynamicCubes cubes(world.get(), &albedo, &metallic);
    cubes.Spawn(positions, sizes);
    for (btRigidBody* body : cubes.GetBodies())
        body->setAngularVelocity(btVector3(2.0f, 1.0f, 3.0f)); // tumble, so the reset has a rotation to undo
    for (int i = 0; i < 120; ++i)
        StepWorld(*world);

    // Every cube has moved; some have come to rest on something and some have
    // been turned by the knocks.
    int resting = 0;
    int turned = 0;
    for (size_t i = 0; i < cubes.GetBodies().size(); ++i) {
        const btRigidBody* body = cubes.GetBodies()[i];
        // Guards the test itself: had a cube stayed at its start, finding it there after the
        // respawn would prove nothing.
        EXPECT_GT(glm::distance(ToGlm(body->getWorldTransform().getOrigin()), positions[i]), 0.1f) << "cube " << i;
        if (body->getLinearVelocity().length() < 0.5f)
            ++resting;
        if (body->getWorldTransform().getRotation().getAngle() > 0.01f)
            ++turned;
    }
    EXPECT_GT(resting, 0);
    EXPECT_GT(turned, 0);

    cubes.RemoveAll();
    EXPECT_TRUE(cubes.GetBodies().empty());
    EXPECT_TRUE(cubes.GetObjects().empty());
    // The 43 objects left are the level's containers, so removal took out the cubes' bodies and
    // nothing else.
    EXPECT_EQ(world->getNumCollisionObjects(), 43);

    cubes.Spawn(positions, sizes);
    // Fatal, because the loop below indexes both lists up to 7.
    ASSERT_EQ(cubes.GetBodies().size(), 8u);
    ASSERT_EQ(cubes.GetObjects().size(), 8u);
    EXPECT_EQ(world->getNumCollisionObjects(), 43 + 8);
    for (size_t i = 0; i < 8; ++i) {
        const btRigidBody* body = cubes.GetBodies()[i];
        btTransform pose;
        body->getMotionState()->getWorldTransform(pose);
        ExpectNear(ToGlm(pose.getOrigin()), positions[i], 0.0f);
        EXPECT_EQ(pose.getRotation(), btQuaternion::getIdentity()) << "cube " << i;
        EXPECT_EQ(body->getLinearVelocity(), btVector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(body->getAngularVelocity(), btVector3(0.0f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(body->getMass(), 1000.0f);
        // The cast is unchecked and relies on cubes being given box shapes. Half extents are read
        // with the margin included, so doubling them gives the full size asked for.
        const auto* box = static_cast<const btBoxShape*>(body->getCollisionShape());
        ExpectNear(ToGlm(box->getHalfExtentsWithMargin()) * 2.0f, sizes[i], 1e-6f);

        const MeshObject& object = *cubes.GetObjects()[i];
        EXPECT_EQ(object.GetBody(), body);
        // Update copies the body's pose into the matrix, and the list hands out read-only objects,
        // hence the cast. The result is a pure translation: the cube's size lives in its mesh, not
        // in a scale.
        const_cast<MeshObject&>(object).Update();
        EXPECT_EQ(object.GetModelMatrix(), glm::translate(glm::mat4(1.0f), positions[i]));
    }
}

// A crate reset makes new meshes and releases the old ones' GL names with them: however many
// resets a long game has, the context holds the same objects.
TEST_F(WorldDrawTest, ResettingTheCubesKeepsTheCountOfGLObjects)
{
    uint32_t albedo = 0;
    uint32_t metallic = 0;
    // Counted after set-up, so the shader's own objects do not enter the differences.
    const GLObjectCounts before = CountGLObjects();
    {
        DynamicCubes cubes(world.get(), &albedo, &metallic);
        const std::vector<glm::vec3> positions = {{0, 5, 0}, {3, 5, 0}};
        const std::vector<glm::vec3> sizes = {{1, 1, 1}, {2, 1, 1}};
        cubes.Spawn(positions, sizes);
        const GLObjectCounts spawned = CountGLObjects();
        // Each cube's mesh holds four buffers and one vertex array, so two cubes add 8 and 2. If
        // removal leaked them, five resets would leave 40 buffers and 10 vertex arrays too many.
        EXPECT_EQ(spawned.Buffers, before.Buffers + 2 * 4);
        EXPECT_EQ(spawned.VertexArrays, before.VertexArrays + 2);
        for (int reset = 0; reset < 5; ++reset) {
            cubes.RemoveAll();
            cubes.Spawn(positions, sizes);
        }
        EXPECT_EQ(CountGLObjects(), spawned);
    }
    // Here the cubes were still spawned when their scope ended, so this covers release by the
    // destructor rather than by RemoveAll.
    EXPECT_EQ(CountGLObjects(), before);
}
