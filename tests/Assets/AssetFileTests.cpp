// After a build every file the game names exists and loads through the
// engine's toolkit without an error line.
#include "GameAssets.h"
#include "StdoutCapture.h"
#include "TestApplication.h"

#include "Renderer/Model.h"
#include "Renderer/Shader.h"
#include "Renderer/TextRenderer.h"
#include "Renderer/Texture.h"

#include <stb_image.h>

#include <filesystem>

namespace {

class AssetFiles : public ApplicationTest {};

TEST_F(AssetFiles, EveryNamedFileExists)
{
    // A directory at the path fails as a missing file does, and the loop goes on, so one run lists
    // every bad path.
    for (const std::string& path : GameAssets::AllFiles())
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

TEST_F(AssetFiles, ProgramsBuildWithoutErrors)
{
    for (const auto& program : GameAssets::Programs) {
        // Opened before the shader is built and anew for each program, so an error line is
        // reported under the program that printed it.
        StdoutCapture capture;
        const Vantor::Shader shader(program.Vertex, program.Fragment);
        EXPECT_NE(shader.GetProgramID(), 0u) << program.Name;
        EXPECT_EQ(capture.Finish(), "") << program.Name;
    }
}

TEST_F(AssetFiles, TexturesLoadWithoutErrors)
{
    // The flag is process-wide state in stb_image, so it is set here rather than left to whichever
    // test ran before.
    stbi_set_flip_vertically_on_load(true);
    StdoutCapture capture;
    for (const auto& texture : GameAssets::Textures)
        EXPECT_NE(Vantor::LoadTexture(texture.Path), 0u) << texture.Path;
    // One capture spans all the loads: a printed line fails here without a path, while a zero
    // texture is named in the loop.
    EXPECT_EQ(capture.Finish(), "");
}

TEST_F(AssetFiles, ModelsImportWithoutErrors)
{
    stbi_set_flip_vertically_on_load(true);
    std::vector<std::string> models(GameAssets::Containers.begin(), GameAssets::Containers.end());
    models.insert(models.end(), GameAssets::FarContainers.begin(), GameAssets::FarContainers.end());
    models.emplace_back(GameAssets::Character);
    for (const std::string& path : models) {
        StdoutCapture capture;
        const Vantor::Model model(path);
        EXPECT_EQ(capture.Finish(), "") << path;
        // Stops the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(model.GetMeshes().empty()) << path;
        EXPECT_GT(model.GetMeshes().front().GetIndices().size(), 300u) << path;
    }
}

TEST_F(AssetFiles, FontLoadsWithEveryPrintableGlyph)
{
    StdoutCapture capture;
    Vantor::TextRenderer text(320, 200);
    text.LoadFont(GameAssets::Font, 72);
    EXPECT_EQ(capture.Finish(), "");
    // From 32 to 126, 95 characters; c ends at 127, which still fits a signed char.
    for (char c = ' '; c <= '~'; ++c)
        EXPECT_EQ(text.GetGlyphs().count(c), 1u) << c;
    EXPECT_GT(text.GetGlyphs().at('H').Size.y, 40);
}

} // namespace
