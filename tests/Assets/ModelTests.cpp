// The container models match their physics boxes; the robot fits its box and,
// drawn with the character's model matrix, stands upright facing its walk.
#include "GameAssets.h"
#include "TestApplication.h"

#include "RobotAtlas.h"
#include "Renderer/Model.h"

#include <glm/glm.hpp>

#include <limits>

namespace {

struct Bounds {
    glm::vec3 Min{std::numeric_limits<float>::max()};
    glm::vec3 Max{std::numeric_limits<float>::lowest()};
};

Bounds BoundsOf(const Vantor::Model& model)
{
    Bounds b;
    for (const Vantor::Mesh& mesh : model.GetMeshes()) {
        for (const Vantor::Vertex& v : mesh.GetVertices()) {
            b.Min = glm::min(b.Min, v.Position);
            b.Max = glm::max(b.Max, v.Position);
        }
    }
    return b;
}

// Texture coordinates as imported are flipped; the atlas is laid out top-down.
bool InRegion(const glm::vec2& imported, const AssetGen::UvRect& region)
{
    const glm::vec2 uv(imported.x, 1.0f - imported.y);
    return glm::all(glm::greaterThanEqual(uv, region.Min)) && glm::all(glm::lessThanEqual(uv, region.Max));
}

// Every model file: the containers near and far, and the robot.
std::vector<const char*> EveryModel()
{
    std::vector<const char*> paths(GameAssets::Containers.begin(), GameAssets::Containers.end());
    paths.insert(paths.end(), GameAssets::FarContainers.begin(), GameAssets::FarContainers.end());
    paths.push_back(GameAssets::Character);
    return paths;
}

class Models : public ApplicationTest {};

TEST_F(Models, ContainersSpanExactlyTheirBoxesAroundTheOrigin)
{
    const glm::vec3 sizes[] = {{12.2f, 3.45f, 5.0f}, {12.2f, 5.3f, 5.0f}, {16.3f, 5.3f, 5.0f}, {12.2f, 7.4f, 5.0f}};
    for (const auto& models : {GameAssets::Containers, GameAssets::FarContainers}) {
        for (size_t i = 0; i < models.size(); ++i) {
            SCOPED_TRACE(models[i]);
            const Bounds b = BoundsOf(Vantor::Model(models[i]));
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(b.Max[axis] - b.Min[axis], sizes[i][axis], 0.001f) << "axis " << axis;
                EXPECT_NEAR(b.Max[axis] + b.Min[axis], 0.0f, 0.001f) << "axis " << axis;
            }
        }
    }
}

TEST_F(Models, EveryModelHasTangentsFromItsTextureCoordinates)
{
    for (const char* path : EveryModel()) {
        const Vantor::Model model(path);
        size_t usable = 0;
        size_t total = 0;
        for (const Vantor::Mesh& mesh : model.GetMeshes()) {
            for (const Vantor::Vertex& v : mesh.GetVertices()) {
                ++total;
                usable += glm::length(v.Tangent) > 0.5f && std::abs(glm::dot(v.Tangent, v.Normal)) < 0.1f;
            }
        }
        EXPECT_GT(usable, total * 95 / 100) << path;
    }
}

// The game culls back faces, which is sound only when every face is wound counter-clockwise seen
// from the side its normal points to (the outside).
TEST_F(Models, EveryTriangleIsWoundCounterClockwiseSeenFromItsNormalsSide)
{
    for (const char* path : EveryModel()) {
        const Vantor::Model model(path);
        size_t triangles = 0;
        size_t inward = 0;
        for (const Vantor::Mesh& mesh : model.GetMeshes()) {
            const auto& vertices = mesh.GetVertices();
            const auto& indices = mesh.GetIndices();
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const Vantor::Vertex& a = vertices[indices[i]];
                const Vantor::Vertex& b = vertices[indices[i + 1]];
                const Vantor::Vertex& c = vertices[indices[i + 2]];
                const glm::vec3 winding = glm::cross(b.Position - a.Position, c.Position - a.Position);
                ++triangles;
                inward += glm::dot(winding, a.Normal + b.Normal + c.Normal) < 0.0f;
            }
        }
        EXPECT_GT(triangles, 500u) << path;
        EXPECT_EQ(inward, 0u) << path;
    }
}

TEST_F(Models, RobotFitsItsBoxAndStandsUprightFacingMinusZAtHeadingZero)
{
    const Vantor::Model robot(GameAssets::Character);
    const Bounds b = BoundsOf(robot);
    const glm::vec3 half(0.42f, 0.85f, 0.32f);
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(b.Min, -half - 0.001f)));
    EXPECT_TRUE(glm::all(glm::lessThanEqual(b.Max, half + 0.001f)));
    EXPECT_GT(b.Max.y - b.Min.y, 1.65f);   // uses the height it is given

    // The character's model matrix at heading 0 turns it half about x.
    const glm::mat3 heading0(glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, -1));
    glm::vec3 faceCentre(0.0f);
    glm::vec3 faceNormal(0.0f);
    int faceVertices = 0;
    float lowest = std::numeric_limits<float>::max();
    for (const Vantor::Mesh& mesh : robot.GetMeshes()) {
        for (const Vantor::Vertex& v : mesh.GetVertices()) {
            if (InRegion(v.TexCoords, AssetGen::RobotAtlas::Visor)) {
                faceCentre += heading0 * v.Position;
                faceNormal += heading0 * v.Normal;
                ++faceVertices;
            }
            lowest = std::min(lowest, (heading0 * v.Position).y);
        }
    }
    ASSERT_GT(faceVertices, 0);
    faceCentre /= static_cast<float>(faceVertices);
    // The face is at the top of the figure and looks along -z.
    EXPECT_GT(faceCentre.y, 0.6f);
    EXPECT_LT(faceCentre.z, -0.1f);
    EXPECT_LT(glm::normalize(faceNormal).z, -0.9f);
    EXPECT_LT(lowest, -0.84f);   // feet on the bottom of the box
}

} // namespace
