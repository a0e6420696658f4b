/*
 * Checks the path from an image file to a GL texture: decoding, the mipmap chain, the upload and
 * the messages printed on failure. Tests write small PNG files with known bytes to a temporary
 * directory, load them and read the texture back. Most read-backs go through helpers that query
 * whatever texture is bound, so they rely on the load leaving its texture bound. A failed load
 * must still return a usable name and raise no GL error.
 */
#include "RendererTestSupport.h"
#include "StdoutCapture.h"

#include "Renderer/Texture.h"

#include <glad/gl.h>
#include <stb_image.h>

using namespace Vantor;

namespace {

class TextureTest : public RendererTest {
protected:
    void TearDown() override
    {
        // The flip switch is global to stb_image, so a test that turned it on would otherwise turn
        // images upside down for later tests in the same process.
        stbi_set_flip_vertically_on_load(false);
        RendererTest::TearDown();
    }

    // Asks about the texture bound to the active unit; a level that was never given storage
    // reports a width of 0.
    static GLint LevelParameter(int level, GLenum parameter)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
        return value;
    }

    // Level 0 of the bound texture, rows from t = 0 up, tightly packed.
    static std::vector<uint8_t> ReadLevel0(GLenum format, int channels)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(LevelParameter(0, GL_TEXTURE_WIDTH) *
                                                        LevelParameter(0, GL_TEXTURE_HEIGHT) * channels));
        // The default alignment of 4 would pad each row: five one-byte pixels would take 8 bytes,
        // more than the buffer allows for.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    TempDir Files;
};

TEST_F(TextureTest, ChannelCountChoosesTheFormatAndBuildsMipmaps)
{
    struct Case {
        int Channels;
        GLenum Format;
    };
    // Width 5 makes rows that are not a multiple of four bytes long.
    const int width = 5;
    const int height = 4;
    for (const Case& c : {Case{1, GL_RED}, Case{2, GL_RG}, Case{3, GL_RGB}, Case{4, GL_RGBA}}) {
        SCOPED_TRACE(c.Channels);
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height * c.Channels));
        // Seven is odd and there are at most 5 * 4 * 4 = 80 bytes, so no value repeats and a
        // swapped row or channel shows up.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7 + 1);
        const std::string path = Files.WritePng("image" + std::to_string(c.Channels) + ".png", width, height,
                                                c.Channels, pixels);

        StdoutCapture capture;
        const uint32_t texture = LoadTexture(path.c_str());
        EXPECT_EQ(capture.Finish(), "");

        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        // Stops the test on a mismatch, because all the queries below read the bound texture.
        ASSERT_EQ(static_cast<uint32_t>(bound), texture);
        EXPECT_EQ(LevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(c.Format));
        EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(LevelParameter(0, GL_TEXTURE_HEIGHT), height);
        // The full chain down to 1 x 1: 5 x 4, 2 x 2, 1 x 1.
        EXPECT_EQ(LevelParameter(2, GL_TEXTURE_WIDTH), 1);
        EXPECT_EQ(LevelParameter(2, GL_TEXTURE_HEIGHT), 1);

        // Without flipping, the file's top row is at t = 0, byte for byte.
        EXPECT_EQ(ReadLevel0(c.Format, c.Channels), pixels);

        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(value, GL_REPEAT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(value, GL_REPEAT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        EXPECT_EQ(value, GL_LINEAR);
    }
    // Nothing in this test sets the unpack alignment, so it should still have the GL default of 4
    // after four loads.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4); // the caller's pixel-store state is left as it was
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, EachMipLevelIsTheRoundedAverageOfTheTwoByTwoBlocksAbove)
{
    // 4 x 2 grey: level 1 is 2 x 1, level 2 is 1 x 1.
    const std::vector<uint8_t> pixels = {0, 10, 100, 101, //
                                         20, 31, 200, 203};
    // The temporary path string lives until the end of this statement, so the pointer from c_str()
    // stays valid throughout the decoding.
    const TextureImage image = DecodeTexture(Files.WritePng("levels.png", 4, 2, 1, pixels).c_str(), MaxTextureSize());
    ASSERT_TRUE(image.IsDecoded());
    EXPECT_EQ(image.Width, 4);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.Channels, 1);
    // The levels follow each other without gaps, 8 + 2 + 1 bytes. The first block sums to 61, and
    // 61 / 4 = 15.25 becomes 15; the second sums to 604, which gives 151 exactly.
    const std::vector<uint8_t> levels = {0, 10, 100, 101, 20, 31, 200, 203, // level 0
                                         15, 151,                            // (0+10+20+31)/4, (100+101+200+203)/4
                                         83};                                // (15+151)/2, rounded
    EXPECT_EQ(image.Texels, levels);

    CreateTexture(image, "levels.png");
    std::vector<uint8_t> level1(2);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads level 1 back from GL to show that the decoded averages arrive there unchanged.
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RED, GL_UNSIGNED_BYTE, level1.data());
    EXPECT_EQ(level1, std::vector<uint8_t>({15, 151}));
    EXPECT_EQ(LevelParameter(2, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, WithTheFlipSwitchOnTheBottomRowIsAtTZero)
{
    // Two rows: red on top, blue at the bottom.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    const std::string path = Files.WritePng("rows.png", 2, 2, 3, pixels);
    // Must be set before the load, because stb_image applies it while decoding; TearDown switches
    // it off again.
    stbi_set_flip_vertically_on_load(true);
    LoadTexture(path.c_str());

    const std::vector<uint8_t> level0 = ReadLevel0(GL_RGB, 3);
    const std::vector<uint8_t> blue = {0, 0, 255};
    const std::vector<uint8_t> red = {255, 0, 0};
    // Level 0 is 12 bytes, two rows of two pixels: the first three bytes belong to the row at t =
    // 0 and the last three to the row above it.
    EXPECT_EQ(std::vector<uint8_t>(level0.begin(), level0.begin() + 3), blue);
    EXPECT_EQ(std::vector<uint8_t>(level0.end() - 3, level0.end()), red);
}

TEST_F(TextureTest, MissingFilePrintsOneLineAndStillReturnsAName)
{
    const std::string path = (Files.Path() / "nothing.png").string();
    StdoutCapture capture;
    const uint32_t texture = LoadTexture(path.c_str());
    EXPECT_EQ(capture.Finish(), "Texture failed to load at path: " + path + "\n");
    // Callers get a real texture name even when the file is missing, so 0 does not signal a failed
    // load.
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, ImageWiderThanTheDriverAllowsIsRefusedWithoutAnUpload)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // One pixel over the limit in a single row keeps the file small: a limit of 16384 gives an
    // image of 16385 x 1.
    const std::vector<uint8_t> row(static_cast<size_t>(maxSize) + 1, 128);
    const std::string path = Files.WritePng("wide.png", maxSize + 1, 1, 1, row);

    StdoutCapture capture;
    const uint32_t texture = LoadTexture(path.c_str());
    EXPECT_EQ(capture.Finish(), "Texture failed to load at path: " + path + " [" + std::to_string(maxSize + 1) +
                                    " x 1 pixels, larger than the " + std::to_string(maxSize) +
                                    " the graphics driver allows]\n");
    EXPECT_NE(texture, 0u);
    // Binds the returned name explicitly, so the size query does not depend on what a refused load
    // leaves bound.
    glBindTexture(GL_TEXTURE_2D, texture);
    // Width 0 shows that level 0 never received storage.
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, TextureFromFileJoinsDirectoryAndFileNameWithOneSlash)
{
    const std::vector<uint8_t> grey = {10, 20, 30, 40};
    // One file lies directly in the directory and the other in a folder below it, so the file name
    // itself may contain a slash.
    Files.WritePng("models/a.png", 2, 2, 1, grey);
    Files.WritePng("models/maps/b.png", 2, 2, 1, grey);
    const std::string directory = (Files.Path() / "models").string();

    StdoutCapture capture;
    TextureFromFile("a.png", directory);
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 2);
    TextureFromFile("maps/b.png", directory);
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), 2);
    // The failure line names the file as given, not the joined path.
    const uint32_t missing = TextureFromFile("c.png", directory);
    // The capture spans all three calls, so this also shows that the two successful loads printed
    // nothing.
    EXPECT_EQ(capture.Finish(), "Texture failed to load at path: c.png\n");
    EXPECT_NE(missing, 0u);
}

} // namespace
