/*
 * Checks CreateBox against a written-out vertex table and index order, then draws the resulting
 * PrimitiveMesh to test its winding. The drawing fixture colours a face by its normal, so one
 * centre pixel tells which face is seen, if any. Looking at the box from outside and from its
 * centre, with culling on and then off, ties the index order to the normals in the table.
 */
#include "RendererTestSupport.h"

#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"

#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>

using namespace Vantor;

namespace {

struct BoxVertex {
    glm::vec3 Signs;
    glm::vec3 Normal;
    glm::vec2 UV;
};

// The box's vertex table: position signs, face normal and texture coordinates.
const std::array<BoxVertex, 24> BoxTable = {{
    {{-1, -1, 1}, {0, 0, 1}, {0, 0}},   {{1, -1, 1}, {0, 0, 1}, {1, 0}},
    {{1, 1, 1}, {0, 0, 1}, {1, 1}},     {{-1, 1, 1}, {0, 0, 1}, {0, 1}},
    {{1, -1, -1}, {0, 0, -1}, {1, 1}},  {{-1, -1, -1}, {0, 0, -1}, {0, 1}},
    {{-1, 1, -1}, {0, 0, -1}, {0, 0}},  {{1, 1, -1}, {0, 0, -1}, {1, 0}},
    {{1, -1, 1}, {1, 0, 0}, {0, 0}},    {{1, -1, -1}, {1, 0, 0}, {1, 0}},
    {{1, 1, -1}, {1, 0, 0}, {1, 1}},    {{1, 1, 1}, {1, 0, 0}, {0, 1}},
    {{-1, -1, -1}, {-1, 0, 0}, {0, 0}}, {{-1, -1, 1}, {-1, 0, 0}, {1, 0}},
    {{-1, 1, 1}, {-1, 0, 0}, {1, 1}},   {{-1, 1, -1}, {-1, 0, 0}, {0, 1}},
    {{-1, 1, -1}, {0, 1, 0}, {0, 1}},   {{-1, 1, 1}, {0, 1, 0}, {0, 0}},
    {{1, 1, 1}, {0, 1, 0}, {1, 0}},     {{1, 1, -1}, {0, 1, 0}, {1, 1}},
    {{-1, -1, -1}, {0, -1, 0}, {0, 0}}, {{1, -1, -1}, {0, -1, 0}, {1, 0}},
    {{1, -1, 1}, {0, -1, 0}, {1, 1}},   {{-1, -1, 1}, {0, -1, 0}, {0, 1}},
}};

TEST(CreateBox, BuildsTheVertexTableAndIndexOrder)
{
    const GeometryData unit = CreateBox(1.0f, 1.0f, 1.0f);
    ASSERT_EQ(unit.Positions.size(), 24u);
    ASSERT_EQ(unit.Normals.size(), 24u);
    ASSERT_EQ(unit.UVs.size(), 24u);
    for (size_t i = 0; i < BoxTable.size(); ++i) {
        SCOPED_TRACE(i);
        // The arguments are full edge lengths, so a side of 1 puts the corners at plus and minus
        // 0.5.
        EXPECT_EQ(unit.Positions[i], BoxTable[i].Signs * 0.5f);
        EXPECT_EQ(unit.Normals[i], BoxTable[i].Normal);
        EXPECT_EQ(unit.UVs[i], BoxTable[i].UV);
    }
    std::vector<uint32_t> expected;
    // A face owns four vertices in a row and is split into two triangles along its diagonal: the
    // second face, with b = 4, gives 4, 5, 6 and 6, 7, 4.
    for (uint32_t b = 0; b < 24; b += 4)
        expected.insert(expected.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    EXPECT_EQ(unit.Indices, expected);
}

TEST(CreateBox, SizesPutTheFacesAtTheHalfExtents)
{
    const GeometryData box = CreateBox(2.0f, 0.5f, 4.0f);
    // Three different sizes, 2, 0.5 and 4, give half extents 1, 0.25 and 2, so a swapped axis
    // cannot go unnoticed.
    for (size_t i = 0; i < BoxTable.size(); ++i)
        EXPECT_EQ(box.Positions[i], BoxTable[i].Signs * glm::vec3(1.0f, 0.25f, 2.0f)) << i;
    // Faces follow in groups of four: front, back, right, left, top, bottom. Vertex 16 therefore
    // opens the fifth group.
    EXPECT_EQ(box.Positions[16].y, 0.25f); // top face
    EXPECT_EQ(box.Positions[0].z, 2.0f);   // front face
}

class PrimitiveMeshTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        const std::string vertex = Files.WriteText("normal.vert", R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 viewProjection;
out vec3 Normal;
void main() { Normal = normal + vec3(uv, 0.0) * 0.0; gl_Position = viewProjection * vec4(position, 1.0); }
)");
        // A negative colour would be clamped to zero in the target, so the axis is written as an
        // absolute value and its sign goes to alpha. A face pointing down an axis has alpha 0 but
        // still a colour, which keeps it apart from the cleared background.
        const std::string fragment = Files.WriteText("normal.frag", R"(#version 430 core
in vec3 Normal;
out vec4 FragColor;
// The axis in rgb, its sign in alpha.
void main() { FragColor = vec4(abs(Normal), Normal.x + Normal.y + Normal.z > 0.0 ? 1.0 : 0.0); }
)");
        Program = std::make_unique<Shader>(vertex.c_str(), fragment.c_str());
        Target = std::make_unique<OffscreenTarget>(32, 32);
    }

    // Draws the box seen from `eye` towards `eye + direction` and returns the centre pixel.
    glm::u8vec4 CentreSeenFrom(const PrimitiveMesh& box, const glm::vec3& eye, const glm::vec3& direction)
    {
        // lookAt needs an up vector that is not parallel to the view direction, or its cross
        // product vanishes. For views along y the z axis takes that part.
        const glm::vec3 up = std::abs(direction.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // The near plane at 0.01 leaves the faces visible from the box's centre, where they are
        // 0.5 away.
        const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 1.0f, 0.01f, 20.0f) *
                                         glm::lookAt(eye, eye + direction, up);
        Target->Clear();
        Program->Use();
        Program->SetMat4("viewProjection", viewProjection);
        box.Draw();
        return Target->PixelFromTop(Target->Width / 2, Target->Height / 2);
    }

    // Repeats the fragment shader's encoding on the CPU: the normal (-1, 0, 0) becomes (255, 0, 0,
    // 0), and (1, 0, 0) becomes (255, 0, 0, 255).
    static glm::u8vec4 NormalColour(const glm::vec3& normal)
    {
        const float sign = normal.x + normal.y + normal.z > 0.0f ? 1.0f : 0.0f;
        return glm::u8vec4(glm::vec4(glm::abs(normal), sign) * 255.0f);
    }

    TempDir Files;
    std::unique_ptr<Shader> Program;
    std::unique_ptr<OffscreenTarget> Target;
};

const glm::vec3 Axes[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

TEST_F(PrimitiveMeshTest, CullingShowsEveryFaceFromOutsideAndNoneFromInside)
{
    const PrimitiveMesh box(CreateBox(1.0f, 1.0f, 1.0f));
    // Six faces of two triangles with three corners each.
    EXPECT_EQ(box.GetIndexCount(), 36u);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    for (const glm::vec3& axis : Axes) {
        SCOPED_TRACE(testing::PrintToString(std::array<float, 3>{axis.x, axis.y, axis.z}));
        // From three units out along an axis, looking back, the nearest face is the one whose
        // normal is that axis. From the centre looking along the axis the same face shows its
        // back, which culling removes.
        EXPECT_EQ(CentreSeenFrom(box, axis * 3.0f, -axis), NormalColour(axis));
        EXPECT_EQ(CentreSeenFrom(box, glm::vec3(0.0f), axis), glm::u8vec4(0, 0, 0, 0));
    }
    // Without culling the inside is visible, so the check above is not vacuous.
    glDisable(GL_CULL_FACE);
    // The vertex normal does not depend on the side it is seen from, so the inner view gives the
    // same colour as the outer one.
    for (const glm::vec3& axis : Axes)
        EXPECT_EQ(CentreSeenFrom(box, glm::vec3(0.0f), axis), NormalColour(axis));

    GLint vertexArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    EXPECT_EQ(vertexArray, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
