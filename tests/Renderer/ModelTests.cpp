/*
 * Writes small OBJ, MTL and PNG files, loads them through Model or ImportModel, and checks the
 * meshes, textures, pixels and messages that result. ImportModel only returns data, with any
 * failure held in its Error text, so its tests run without the renderer fixture; constructing a
 * Model also creates the GL objects and prints the failure. A rejected or unreadable file leaves a
 * Model with no meshes and an empty directory, which can still be drawn.
 */
#include "GLDebugLog.h"
#include "RendererTestSupport.h"
#include "StdoutCapture.h"
#include "TempDir.h"

#include "Renderer/Model.h"
#include "Renderer/Shader.h"

#include <glad/gl.h>

using namespace Vantor;

namespace {

// Two objects: a triangle near x = 0 and a quad near x = 10, with texture
// coordinates but no normals. Both materials name shared.png; the second
// names specular.png again, as its ambient map.
const char* TwoObjects = R"(mtllib two.mtl
v 0 0 0
v 1 0 0
v 0 1 0
v 10 0 0
v 11 0 0
v 11 1 0
v 10 1 0
vt 0.25 0.75
vt 1 0
vt 0 1
o First
usemtl Painted
f 1/1 2/2 3/3
o Second
usemtl Plain
f 4/1 5/2 6/3 7/3
)";

const char* TwoMaterials = R"(newmtl Painted
map_Kd shared.png
map_Ks specular.png
map_bump normal.png
newmtl Plain
map_Kd shared.png
map_Ka specular.png
)";

// The edges from the first corner are (0, 0, -1) and (0, 1, 0), whose cross product is (1, 0, 0).
// That is the generated normal the test expects.
const char* NoTexCoords = R"(v 0 0 0
v 0 0 -1
v 0 1 0
o Bare
f 1 2 3
)";

class ModelTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        const std::vector<uint8_t> pixel = {200, 100, 50};
        // The images go beside the OBJ in models/ because the materials name them without a
        // directory, and the model looks for them in its own.
        for (const char* name : {"shared.png", "specular.png", "normal.png"})
            Files.WritePng(std::string("models/") + name, 1, 1, 3, pixel);
        Files.WriteText("models/two.mtl", TwoMaterials);
        TwoObjectsPath = Files.WriteText("models/two.obj", TwoObjects);
    }

    TempDir Files;
    std::string TwoObjectsPath;
};

TEST_F(ModelTest, ObjectsBecomeMeshesInNodeOrderWithSharedTexturesLoadedOnce)
{
    StdoutCapture capture;
    const Model model(TwoObjectsPath);
    EXPECT_EQ(capture.Finish(), "");

    EXPECT_EQ(model.GetDirectory(), (Files.Path() / "models").string());
    const auto& meshes = model.GetMeshes();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].GetIndices().size(), 3u);
    EXPECT_EQ(meshes[1].GetIndices().size(), 6u); // the quad, triangulated
    // The objects are ten units apart, so the x range alone shows which mesh came from which
    // object and that node order was kept.
    for (const Vertex& vertex : meshes[0].GetVertices())
        EXPECT_LT(vertex.Position.x, 2.0f);
    for (const Vertex& vertex : meshes[1].GetVertices())
        EXPECT_GE(vertex.Position.x, 10.0f);

    // The file has no normals: the importer's smooth normals face +z.
    for (const Mesh& mesh : meshes)
        for (const Vertex& vertex : mesh.GetVertices())
            EXPECT_NEAR(glm::distance(vertex.Normal, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    // Texture coordinates are flipped vertically on import.
    EXPECT_EQ(meshes[0].GetVertices()[0].TexCoords, glm::vec2(0.25f, 0.25f));

    const auto& loaded = model.GetLoadedTextures();
    // The two materials make five texture references, three from Painted and two from Plain, but
    // name three different files. Three entries therefore mean that each file was loaded once, in
    // order of first use.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].Path, "shared.png");
    EXPECT_EQ(loaded[1].Path, "specular.png");
    EXPECT_EQ(loaded[2].Path, "normal.png");
    EXPECT_NE(loaded[0].ID, loaded[1].ID);
    EXPECT_NE(loaded[1].ID, loaded[2].ID);

    const auto& first = meshes[0].GetTextures();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].Type, "texture_diffuse");
    EXPECT_EQ(first[1].Type, "texture_specular");
    EXPECT_EQ(first[2].Type, "texture_normal");
    EXPECT_EQ(first[2].Path, "normal.png");

    // The second material reuses both files; the ambient slot keeps the
    // cached entry's first type.
    const auto& second = meshes[1].GetTextures();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].ID, loaded[0].ID);
    EXPECT_EQ(second[0].Type, "texture_diffuse");
    EXPECT_EQ(second[1].ID, loaded[1].ID);
    EXPECT_EQ(second[1].Type, "texture_specular");

    // Another model has its own cache and loads the files again.
    const Model again(TwoObjectsPath);
    ASSERT_EQ(again.GetLoadedTextures().size(), 3u);
    // The first model is still alive here, so its texture names are in use and a different ID
    // proves a second upload.
    EXPECT_NE(again.GetLoadedTextures()[0].ID, loaded[0].ID);
}

TEST_F(ModelTest, MeshWithoutTexCoordsGetsZeroCoordinatesAndZeroTangents)
{
    const Model model(Files.WriteText("bare.obj", NoTexCoords));
    ASSERT_EQ(model.GetMeshes().size(), 1u);
    EXPECT_TRUE(model.GetMeshes()[0].GetTextures().empty());
    for (const Vertex& vertex : model.GetMeshes()[0].GetVertices()) {
        // Tangents are derived from texture coordinates, so a mesh without them has none to offer.
        // The vertex fields must then hold zeros rather than uninitialised values.
        EXPECT_EQ(vertex.TexCoords, glm::vec2(0.0f));
        EXPECT_EQ(vertex.Tangent, glm::vec3(0.0f));
        EXPECT_EQ(vertex.Bitangent, glm::vec3(0.0f));
        EXPECT_NEAR(glm::distance(vertex.Normal, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    }
}

TEST_F(ModelTest, ModelDrawsItsMeshesWithTheCallersProgram)
{
    // The shader squeezes both objects into view: x from 0 to 1 lands on -0.5 to -0.4, x from 10
    // to 11 on 0.5 to 0.6, and y from 0 to 1 on -0.5 to 0.5.
    const std::string vertex = Files.WriteText("flat.vert", R"(#version 430 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position.x * 0.1 - 0.5, position.y - 0.5, 0.0, 1.0); }
)");
    const std::string fragment = Files.WriteText("flat.frag", R"(#version 430 core
out vec4 FragColor;
void main() { FragColor = vec4(0.0, 1.0, 0.0, 1.0); }
)");
    const Shader shader(vertex.c_str(), fragment.c_str());
    const Model model(TwoObjectsPath);
    OffscreenTarget target(64, 64);
    shader.Use();
    model.Draw(shader);
    // The first triangle covers the lower left of x = 0..0.1, the quad x = 1..1.1 (NDC 0.5..0.6).
    EXPECT_EQ(target.PixelFromTop(17, 40), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(target.PixelFromTop(50, 40), glm::u8vec4(0, 255, 0, 255));
    // Column 40 is at NDC 0.27, in the gap between the objects, so it keeps the cleared colour.
    // This rules out a draw that simply fills the target.
    EXPECT_EQ(target.PixelFromTop(40, 40), glm::u8vec4(0, 0, 0, 0));
    GLint vertexArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    // Draw unbinds its vertex array, so buffer bindings made afterwards by other code cannot alter
    // the mesh's own.
    EXPECT_EQ(vertexArray, 0);
}

TEST_F(ModelTest, NonFiniteVertexRejectsTheWholeModel)
{
    // The second object is sound; the first one's bad vertex still keeps the model from drawing.
    const std::string path = Files.WriteText("torn.obj", "v 0 0 0\nv 1e999 0 0\nv 0 1 0\no Torn\nf 1 2 3\n"
                                                         "v 5 0 0\nv 6 0 0\nv 5 1 0\no Sound\nf 4 5 6\n");
    StdoutCapture capture;
    const Model model(path);
    // 1e999 is too large for a float and is read as a non-finite value. It is the second corner of
    // the first object, hence vertex 1 of mesh 0, both counted from zero.
    EXPECT_EQ(capture.Finish(), "ERROR::MODEL:: Model rejected [" + path +
                                    ": vertex 1 of mesh 0 has a position that is not a finite number]\n");
    EXPECT_TRUE(model.GetMeshes().empty());
    EXPECT_TRUE(model.GetDirectory().empty());
}

// Points and lines mixed into an object's faces are dropped; its triangles keep their corners.
TEST(ModelImport, KeepsOnlyTheTriangles)
{
    const TempDir files;
    const ModelData model = ImportModel(files.WriteText(
        "mixed.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 0\nv 6 5 0\nv 5 6 0\nv 9 9 9\n"
                     "f 1 2 3\np 7\nl 1 7\nf 4 5 6\nl 2 3 4\n"));
    ASSERT_TRUE(model.Imported) << model.Error;
    std::vector<glm::vec3> corners;
    for (const ModelData::MeshData& mesh : model.Meshes) {
        // Corners are followed through the indices and joined across meshes, so the result does
        // not depend on how the importer splits meshes or numbers vertices. An index out of range
        // makes at() throw instead of reading past the end.
        for (uint32_t index : mesh.Indices)
            corners.push_back(mesh.Vertices.at(index).Position);
    }
    EXPECT_EQ(corners, (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}}));
}

// A file that ImportModel must refuse, with the pieces from which the expected error text is put
// together.
struct RejectedModel {
    const char* Name;
    const char* Obj;
    const char* Line;    // the failure line before the file's tag
    const char* Problem; // in the tag after the file, or null
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const RejectedModel& c, std::ostream* out)
{
    *out << c.Name;
}

class RejectedModelTest : public ::testing::TestWithParam<RejectedModel> {};

TEST_P(RejectedModelTest, IsNotImportedAndItsErrorNamesTheFile)
{
    const TempDir files;
    const std::string path = files.WriteText("bad.obj", GetParam().Obj);
    const ModelData model = ImportModel(path);
    EXPECT_FALSE(model.Imported);
    EXPECT_TRUE(model.Meshes.empty());
    const std::string problem = GetParam().Problem ? std::string(": ") + GetParam().Problem : "";
    // With a null Problem the text is "Line [path]", otherwise "Line [path: problem]". The
    // parentheses matter: they build a std::string first, since adding the two character pointers
    // would not compile.
    EXPECT_EQ(model.Error, GetParam().Line + (" [" + path + problem + "]"));
}

// In the second case a product of an edge and a texture coordinate, 1e30 times 1e10, gives 1e40,
// past the largest float of about 3.4e38, although the inputs themselves are finite. The lambda
// turns Name into part of the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, RejectedModelTest,
    ::testing::Values(
        RejectedModel{"OnlyPointsAndLines", "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1\nl 2 3\n",
                      "ERROR::ASSIMP:: No meshes remaining", nullptr},
        // Finite positions, normals and texture coordinates whose tangent overflows the float range.
        RejectedModel{"TangentBeyondTheFloatRange",
                      "v 0 0 0\nv 1e30 0 0\nv 0 1e30 0\nvt 0 0\nvt 1e10 0\nvt 0 1e10\nvn 0 0 1\n"
                      "f 1/1/1 2/2/1 3/3/1\n",
                      "ERROR::MODEL:: Model rejected", "vertex 0 of mesh 0 has a tangent that is not a finite number"}),
    [](const ::testing::TestParamInfo<RejectedModel>& info) { return info.param.Name; });

TEST_F(ModelTest, UnreadableFilePrintsTheImporterLineAndDrawsNothing)
{
    const std::string vertex = Files.WriteText("flat.vert", "#version 430 core\nvoid main() { gl_Position = vec4(0.0); }\n");
    // The shader paints opaque white, so a single stray fragment from the empty model would show
    // against the cleared target.
    const std::string fragment = Files.WriteText("flat.frag", "#version 430 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    const Shader shader(vertex.c_str(), fragment.c_str());
    GLDebugLog errors;

    StdoutCapture capture;
    const Model model((Files.Path() / "missing.obj").string());
    const std::string out = capture.Finish();
    EXPECT_EQ(out.rfind("ERROR::ASSIMP:: ", 0), 0u) << out;
    // One newline in the whole output means one line: the failure is reported once and nothing
    // follows it.
    EXPECT_EQ(CountOccurrences(out, "\n"), 1) << out;
    EXPECT_TRUE(model.GetMeshes().empty());
    EXPECT_TRUE(model.GetDirectory().empty());

    OffscreenTarget target(8, 8);
    shader.Use();
    model.Draw(shader);
    EXPECT_EQ(target.PixelFromTop(4, 4), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(errors.Errors().empty());
}

} // namespace
