/*
 * Tests AssetPreload, which reads a list of image and model files ahead of use and hands each over
 * by path. Each test writes small files to its own directory, builds a preload and takes the
 * results back. Taking a file uses up its preloaded copy, and a failed read stays silent until a
 * texture or model is made from the data.
 */
#include "RendererTestSupport.h"
#include "StdoutCapture.h"

#include "Renderer/AssetPreload.h"

#include <chrono>
#include <thread>

using namespace Vantor;

namespace {

// One OBJ triangle: three positions, three texture coordinates and a face pairing them by indices
// that count from 1. It imports as one mesh with 3 indices.
const char* const Triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";

class AssetPreloadTest : public RendererTest {
protected:
    // Fills all four texels of a 2 by 2, one-channel image with the same value, so the first texel
    // tells which file was read.
    std::string Image(const std::string& name, uint8_t value) const
    {
        return Files.WritePng(name, 2, 2, 1, std::vector<uint8_t>(4, value));
    }

    // As a fixture member it outlives the preloads, which are local to the test bodies.
    TempDir Files;
};

TEST_F(AssetPreloadTest, ListedFilesComeBackAsTheLoadersWouldReadThem)
{
    const std::string first = Image("first.png", 10);
    const std::string second = Image("second.png", 20);
    const std::string model = Files.WriteText("triangle.obj", Triangle);
    AssetPreload preload({{PreloadFile::Kind::Image, first},
                          {PreloadFile::Kind::Model, model},
                          {PreloadFile::Kind::Image, second}});

    // Taken in any order.
    EXPECT_EQ(preload.TakeImage(second).Texels, DecodeTexture(second.c_str(), MaxTextureSize()).Texels);
    EXPECT_EQ(preload.TakeImage(first).Texels, DecodeTexture(first.c_str(), MaxTextureSize()).Texels);
    const ModelData imported = preload.TakeModel(model);
    // Must hold before Meshes[0] is touched below.
    ASSERT_TRUE(imported.Imported);
    ASSERT_EQ(imported.Meshes.size(), 1u);
    EXPECT_EQ(imported.Meshes[0].Indices.size(), 3u);
}

TEST_F(AssetPreloadTest, AFileNotListedOrTakenTwiceIsReadOnTheSpot)
{
    const std::string listed = Image("listed.png", 30);
    const std::string other = Image("other.png", 40);
    AssetPreload preload({{PreloadFile::Kind::Image, listed}});

    EXPECT_EQ(preload.TakeImage(other).Texels[0], 40);
    EXPECT_EQ(preload.TakeImage(listed).Texels[0], 30);
    // The preloaded copy went with the take above, yet the same texel must come back.
    EXPECT_EQ(preload.TakeImage(listed).Texels[0], 30);
    // An image path asked for as a model is not handed the image.
    EXPECT_FALSE(preload.TakeModel(listed).Imported);
}

// What a caller that must not wait asks first.
TEST_F(AssetPreloadTest, HasReadAListedFileOnceItsReadingIsDoneAndUntilItIsTaken)
{
    const std::string model = Files.WriteText("triangle.obj", Triangle);
    const std::string other = Files.WriteText("other.obj", Triangle);
    AssetPreload preload({{PreloadFile::Kind::Model, model}});
    // Bounds the wait: if the read never finishes, the loop ends after 10 seconds and the check
    // after it fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!preload.HasRead(model) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_TRUE(preload.HasRead(model));
    // The file exists on disk, but only listed files count as read.
    EXPECT_FALSE(preload.HasRead(other));
    EXPECT_TRUE(preload.TakeModel(model).Imported);
    EXPECT_FALSE(preload.HasRead(model));
}

TEST_F(AssetPreloadTest, FailuresArePrintedWhenTheMainThreadMakesTheObjects)
{
    const std::string missingImage = (Files.Path() / "missing.png").string();
    const std::string missingModel = (Files.Path() / "missing.obj").string();
    // Capturing before the preload is built also catches anything printed during the reading
    // itself.
    StdoutCapture capture;
    AssetPreload preload({{PreloadFile::Kind::Image, missingImage}, {PreloadFile::Kind::Model, missingModel}});
    TextureImage image = preload.TakeImage(missingImage);
    ModelData model = preload.TakeModel(missingModel);
    EXPECT_EQ(capture.Finish(), ""); // read, but nothing reported yet

    StdoutCapture reported;
    // Even a failed image gives a texture name other than 0.
    EXPECT_NE(CreateTexture(image, missingImage.c_str()), 0u);
    const Model empty(std::move(model));
    const std::string out = reported.Finish();
    // rfind from position 0 matches only at the start, so the importer's own reason after the
    // prefix is left open. The texture line comes first because CreateTexture runs before the
    // Model is built.
    EXPECT_EQ(out.rfind("Texture failed to load at path: " + missingImage + "\nERROR::ASSIMP:: ", 0), 0u) << out;
    EXPECT_TRUE(empty.GetMeshes().empty());
}

} // namespace
