/*
 * Checks text layout and drawing by comparing whole images read back from an off-screen target.
 * The fixture creates the target, turns on alpha blending and loads one font at size 40; Image
 * then clears the target, runs a drawing function and returns the pixels, so two ways of drawing
 * the same text can be compared byte for byte. Other tests look at the glyph table, the quads or
 * the GL state left behind.
 */
#include "RendererTestSupport.h"
#include "StdoutCapture.h"

#include "Renderer/TextRenderer.h"

#include <glad/gl.h>

using namespace Vantor;

namespace {

// A relative path, so the tests must run from a directory that contains assets.
const char* FontPath = "assets/fonts/Montserrat-Regular.ttf";
const glm::vec3 White(1.0f);

class TextRendererTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        Target = std::make_unique<OffscreenTarget>(Width, Height);
        // On a target cleared to zero, this blending leaves the drawn colour multiplied by its
        // alpha.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        Text = std::make_unique<TextRenderer>(Width, Height);
        StdoutCapture quiet;
        Text->LoadFont(FontPath, 40);
        // A fatal failure during set-up keeps the test body from running, so no test goes on after
        // a font message.
        ASSERT_EQ(quiet.Finish(), "");
    }

    // The image of `draw`, drawn on a cleared target.
    std::vector<uint8_t> Image(const std::function<void()>& draw)
    {
        Target->Clear();
        draw();
        return Target->ReadAll();
    }

    // The red channel of the pixel at column x, row y from the top.
    static uint8_t Coverage(const std::vector<uint8_t>& image, int x, int y)
    {
        // Four bytes per pixel with red first: x = 10, y = 2 gives (2 * 160 + 10) * 4 = 1320.
        return image[static_cast<size_t>((y * Width + x) * 4)];
    }

    // Only red is examined, so this suits text whose colour has a red part, as White has.
    static bool RowIsEmpty(const std::vector<uint8_t>& image, int y)
    {
        for (int x = 0; x < Width; ++x)
            if (Coverage(image, x, y) != 0)
                return false;
        return true;
    }

    static constexpr int Width = 160;
    static constexpr int Height = 64;
    std::unique_ptr<OffscreenTarget> Target;
    std::unique_ptr<TextRenderer> Text;
};

TEST_F(TextRendererTest, LoadsTheFirst128CodesOfTheFont)
{
    const auto& glyphs = Text->GetGlyphs();
    EXPECT_EQ(glyphs.size(), 128u);
    const Glyph& h = glyphs.at('H');
    EXPECT_GT(h.Size.x, 0);
    EXPECT_GT(h.Bearing.y, 0);
    EXPECT_EQ(h.Bearing.y, h.Size.y); // a capital H sits on the baseline
    // A space has no picture but still moves the pen.
    const Glyph& space = glyphs.at(' ');
    EXPECT_EQ(space.Size, glm::ivec2(0));
    EXPECT_GT(space.Advance, 0u);
}

TEST_F(TextRendererTest, LowerCaseQuadStartsBelowTheCapitalsTop)
{
    const Glyph& h = Text->GetGlyphs().at('H');
    const Glyph& x = Text->GetGlyphs().at('x');
    std::vector<GlyphQuad> quads;
    Text->LayoutText("Hx", 10.0f, 8.0f, 2.0f, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1].TextureID, x.TextureID);
    // Vertex 2 is the quad's top-left corner.
    EXPECT_EQ(quads[0].Vertices[2], glm::vec4(10.0f + 2.0f * h.Bearing.x, 8.0f, 0.0f, 0.0f));
    // Advance counts 1/64 pixels and loses its fraction before scaling: 1900 >> 6 is 29, so 58
    // pixels at scale 2, where scaling first would give 59.375.
    const float left = 10.0f + 2.0f * static_cast<float>(h.Advance >> 6) + 2.0f * x.Bearing.x;
    // The y passed in is the top of a capital H, so a glyph whose bearing is 10 pixels smaller
    // starts 20 pixels lower at scale 2.
    const float top = 8.0f + 2.0f * static_cast<float>(h.Bearing.y - x.Bearing.y);
    EXPECT_EQ(quads[1].Vertices[2], glm::vec4(left, top, 0.0f, 0.0f));
    // Vertex 4 is the opposite corner, bottom right, where both texture coordinates are 1.
    EXPECT_EQ(quads[1].Vertices[4], glm::vec4(left + 2.0f * x.Size.x, top + 2.0f * x.Size.y, 1.0f, 1.0f));
    EXPECT_GT(top, 8.0f);
}

TEST_F(TextRendererTest, PenAdvancesByTheWholePixelAdvance)
{
    const float advance = static_cast<float>(Text->GetGlyphs().at('H').Advance >> 6);
    const auto together = Image([&] { Text->RenderText("HH", 10.0f, 8.0f, 1.0f, White); });
    const auto apart = Image([&] {
        Text->RenderText("H", 10.0f, 8.0f, 1.0f, White);
        Text->RenderText("H", 10.0f + advance, 8.0f, 1.0f, White);
    });
    EXPECT_EQ(together, apart);
    // Two blank images would also be equal, so one row through the letters must hold something.
    EXPECT_FALSE(RowIsEmpty(together, 20));
}

TEST_F(TextRendererTest, CapitalDrawnAtYZeroTouchesTheTopRow)
{
    const auto atTop = Image([&] { Text->RenderText("H", 10.0f, 0.0f, 1.0f, White); });
    const auto lower = Image([&] { Text->RenderText("H", 10.0f, 5.0f, 1.0f, White); });
    // The stems of the H are fully covered from their very first row.
    int full = 0;
    for (int x = 0; x < Width; ++x)
        full += Coverage(atTop, x, 0) == 255;
    EXPECT_GT(full, 2);
    // Text drawn at y = 5 must leave rows 0 to 4 empty.
    for (int y = 0; y < 5; ++y)
        EXPECT_TRUE(RowIsEmpty(lower, y)) << y;
    // Moving y down by 5 moves the image down by 5 rows, unclipped.
    for (int y = 0; y + 5 < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ASSERT_EQ(Coverage(atTop, x, y), Coverage(lower, x, y + 5)) << x << ", " << y;
}

TEST_F(TextRendererTest, UnknownCodeDrawsNothingAndKeepsThePen)
{
    // Byte 0xC8 is 200, beyond the 128 codes in the table, and is negative where char is signed.
    const std::string unknown = "\xC8";
    const auto plain = Image([&] { Text->RenderText("HH", 10.0f, 8.0f, 1.0f, White); });
    const auto mixed = Image([&] { Text->RenderText("H" + unknown + "H", 10.0f, 8.0f, 1.0f, White); });
    EXPECT_EQ(plain, mixed);
    const auto alone = Image([&] { Text->RenderText(unknown, 10.0f, 8.0f, 1.0f, White); });
    EXPECT_EQ(alone, Image([] {}));
    // Looking up the unknown code must not add an entry, as operator[] on a map would.
    EXPECT_EQ(Text->GetGlyphs().size(), 128u);
}

TEST_F(TextRendererTest, LeavesItsProgramCurrentAndNothingBound)
{
    for (const std::string text : {"Lives: 3", ""}) {
        SCOPED_TRACE(text);
        // Starts with no program and with unit 3 active, both different from what is checked
        // below, so the call has to change them itself.
        glUseProgram(0);
        glActiveTexture(GL_TEXTURE3);
        Text->RenderText(text, 4.0f, 4.0f, 0.5f, glm::vec3(1.0f, 0.5f, 0.0f));
        GLint value = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        EXPECT_EQ(static_cast<uint32_t>(value), Text->GetShader().GetProgramID());
        EXPECT_NE(value, 0);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
        EXPECT_EQ(value, 0);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
        EXPECT_EQ(value, GL_TEXTURE0);
        // This binding is kept per texture unit; the check above makes sure that unit 0 is the one
        // asked.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextRendererTest, SetScreenSizeReplacesTheProjection)
{
    const auto expected = Image([&] { Text->RenderText("Hx", 10.0f, 8.0f, 1.0f, White); });
    // A 320 x 128 projection would draw the text at half size on this 160 x 64 target, so the
    // images match only once it has been replaced.
    TextRenderer resized(Width * 2, Height * 2);
    resized.LoadFont(FontPath, 40);
    resized.SetScreenSize(Width, Height);
    EXPECT_EQ(Image([&] { resized.RenderText("Hx", 10.0f, 8.0f, 1.0f, White); }), expected);
}

TEST_F(TextRendererTest, WritesOnlyColoursBrighterThanWhiteToTheSecondOutput)
{
    // Constructing this target binds it in place of the fixture's, so the text below goes to its
    // two textures.
    OffscreenTarget hdr(Width, Height, 2);
    const struct {
        glm::vec3 Colour;
        bool Bright;
    } cases[] = {{glm::vec3(0.9f), false}, {glm::vec3(3.0f), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bright);
        hdr.Clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        Text->RenderText("H", 10.0f, 0.0f, 1.0f, c.Colour);
        const auto scene = hdr.ReadAll(0);
        const auto bright = hdr.ReadAll(1);
        // A fully covered pixel of the H's stem in the top row.
        int x = 0;
        // Full coverage gives about 230 for colour 0.9 (0.9 * 255) and 255 for 3.0, which is
        // clamped, so a threshold of 200 finds both. The width limit ends the search if nothing
        // was drawn.
        while (x < Width && Coverage(scene, x, 0) < 200)
            ++x;
        ASSERT_LT(x, Width);
        EXPECT_EQ(Coverage(bright, x, 0), c.Bright ? 255 : 0);
    }
}

TEST_F(TextRendererTest, MissingFontPrintsOneLineAndLeavesAnEmptyTable)
{
    StdoutCapture capture;
    Text->LoadFont("assets/fonts/NoSuchFont.ttf", 40);
    EXPECT_EQ(capture.Finish(), "ERROR::FREETYPE: Failed to load font "
                                "[assets/fonts/NoSuchFont.ttf: FreeType error 0x01, cannot open resource]\n");
    // The set-up had filled the table, so the failed load must also drop the earlier glyphs.
    EXPECT_TRUE(Text->GetGlyphs().empty());
    EXPECT_EQ(Image([&] { Text->RenderText("HH", 10.0f, 8.0f, 1.0f, White); }), Image([] {}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
