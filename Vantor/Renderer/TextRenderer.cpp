/*
 * Draws text and filled rectangles as textured quads in screen pixels. LoadFont rasterises the
 * characters into one texture each and records their metrics; LayoutText turns a string into quads
 * from those metrics, and DrawQuads sends the quads to the GPU one at a time through a single
 * small vertex buffer. RenderText and FillRect both fill the shared Quads list and then call
 * DrawQuads, while MeasureText runs the same layout into a list of its own. LoadFont has to run
 * before text shows, but rectangles need no font because they use a one-texel texture made by the
 * constructor.
 */
#include "Renderer/TextRenderer.h"

#include "Renderer/LoadError.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fmt/format.h>
#include <glad/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Vantor {

namespace {

// FreeType's own table of error codes and their texts, built from its error header as its
// documentation shows.
#undef FTERRORS_H_
// The FreeType header expands these three macros into the array's initialiser. Each entry keeps
// its code and text and drops the middle value.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
// Ends the list with an entry whose text is null and also closes the array declaration, so no
// semicolon follows the include.
#define FT_ERROR_END_LIST {0, nullptr}};
const struct {
    int Code;
    const char* Text;
} FreeTypeErrors[] =
#include FT_ERRORS_H

// "FreeType error 0x01, cannot open resource"
std::string DescribeFreeTypeError(FT_Error error)
{
    // The null test skips the closing entry, which has no text to format. A code absent from the
    // table is reported by number alone.
    for (const auto& known : FreeTypeErrors)
        if (known.Text && known.Code == error)
            return fmt::format("FreeType error 0x{:02X}, {}", error, known.Text);
    return fmt::format("FreeType error 0x{:02X}", error);
}

} // namespace

// Six vertices of (x, y, u, v): two triangles of one glyph quad.
static constexpr GLsizeiptr QuadBytes = 6 * 4 * sizeof(float);
// DrawQuads copies Vertices to the buffer as raw bytes, so the array must be exactly 6 * 4 floats
// with no padding.
static_assert(sizeof(GlyphQuad::Vertices) == QuadBytes);

TextRenderer::TextRenderer(int screenWidth, int screenHeight)
    : TextShader("assets/shader/text.vert", "assets/shader/text.frag")
{
    // This comes first because it makes the program current, which the sampler setter on the next
    // line relies on.
    SetScreenSize(screenWidth, screenHeight);
    TextShader.SetInt("text", 0);

    glGenVertexArrays(1, &VAO);
    glGenBuffers(1, &VBO);
    glBindVertexArray(VAO);
    glBindBuffer(GL_ARRAY_BUFFER, VBO);
    // Reserves room for one quad without filling it; DrawQuads overwrites the contents before each
    // draw.
    glBufferData(GL_ARRAY_BUFFER, QuadBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so unbinding the buffer afterwards
    // does not detach it.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);

    // A rectangle is a glyph that covers all of its quad.
    const uint8_t full = 255;
    glGenTextures(1, &SolidTexel);
    glBindTexture(GL_TEXTURE_2D, SolidTexel);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &full);
    // GL's default minifying filter expects mipmaps, and this texture has only level 0, so it
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TextRenderer::~TextRenderer()
{
    glDeleteTextures(1, &SolidTexel);
}

// With 800 x 600, pixel (0, 0) maps to (-1, 1) in normalised device coordinates and (800, 600) to
// (1, -1).
void TextRenderer::SetScreenSize(int width, int height)
{
    // y grows downwards from the top-left corner of the screen.
    const glm::mat4 projection =
        glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    TextShader.Use();
    TextShader.SetMat4("projection", projection);
}

void TextRenderer::LoadFont(const std::string& path, uint32_t pixelHeight)
{
    // Cleared before anything can fail, so the early returns below leave no glyphs of the previous
    // font.
    Glyphs.clear();

    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library)) {
        PrintLoadError("ERROR::FREETYPE: Could not init FreeType Library" + FileTag({}, DescribeFreeTypeError(error)));
        return;
    }
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face)) {
        PrintLoadError("ERROR::FREETYPE: Failed to load font" + FileTag(path, DescribeFreeTypeError(error)));
        FT_Done_FreeType(library);
        return;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, pixelHeight);

    // Glyph bitmaps are rows of single bytes with no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < 128; ++code) {
        // Each load replaces the bitmap in the face's single glyph slot, so it is uploaded before
        // the next pass. A character that fails is skipped and the rest still load.
        if (const FT_Error error = FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER)) {
            PrintLoadError("ERROR::FREETYTPE: Failed to load Glyph" +
                           FileTag(path, fmt::format("character {}, {}", code, DescribeFreeTypeError(error))));
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(slot->bitmap.width),
                     static_cast<GLsizei>(slot->bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE, slot->bitmap.buffer);
        // Clamping keeps linear filtering from blending a glyph's edge with its opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        Glyphs[static_cast<char>(code)] = Glyph{
            texture,
            {static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows)},
            {slot->bitmap_left, slot->bitmap_top},
            static_cast<uint32_t>(slot->advance.x),
        };
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

const Glyph& TextRenderer::FindGlyph(char code) const
{
    // Static, so the returned reference stays valid. Its zero size and advance are what make an
    // unknown character invisible and leave the pen in place.
    static const Glyph none;
    const auto found = Glyphs.find(code);
    return found != Glyphs.end() ? found->second : none;
}

void TextRenderer::LayoutText(std::string_view text, float x, float y, float scale,
                              std::vector<GlyphQuad>& quads) const
{
    quads.clear();
    // The capital H's top bearing is the line's reference height, so y is the
    // top of a capital letter rather than the baseline.
    const Glyph& reference = FindGlyph('H');
    for (const char code : text) {
        const Glyph& glyph = FindGlyph(code);
        const float xpos = x + static_cast<float>(glyph.Bearing.x) * scale;
        // If H has a top bearing of 20 and this glyph 14, then at scale 1 and y 100 the quad
        // starts at 106, so both share a baseline at 120.
        const float ypos = y + static_cast<float>(reference.Bearing.y - glyph.Bearing.y) * scale;
        const float w = static_cast<float>(glyph.Size.x) * scale;
        const float h = static_cast<float>(glyph.Size.y) * scale;
        quads.push_back({glyph.TextureID,
                         {{
                             {xpos, ypos + h, 0.0f, 1.0f},
                             {xpos + w, ypos, 1.0f, 0.0f},
                             {xpos, ypos, 0.0f, 0.0f},
                             {xpos, ypos + h, 0.0f, 1.0f},
                             {xpos + w, ypos + h, 1.0f, 1.0f},
                             {xpos + w, ypos, 1.0f, 0.0f},
                         }}});
        // Whole pixels only: the 1/64 fraction of the advance is dropped.
        x += static_cast<float>(glyph.Advance >> 6) * scale;
    }
}

glm::vec2 TextRenderer::MeasureText(std::string_view text, float scale) const
{
    std::vector<GlyphQuad> quads;
    LayoutText(text, 0.0f, 0.0f, scale, quads);
    // Starting from zero gives (0, 0) for empty text. The width comes from quad edges, so the last
    // character's advance is not added.
    glm::vec2 size(0.0f);
    for (const GlyphQuad& quad : quads) {
        for (const glm::vec4& vertex : quad.Vertices)
            size = glm::max(size, glm::vec2(vertex));
    }
    return size;
}

void TextRenderer::FillRect(const glm::vec2& position, const glm::vec2& size, const glm::vec3& color, float opacity)
{
    const glm::vec2 end = position + size;
    // Every corner samples the centre of the single texel, so coverage is full across the whole
    // rectangle.
    const GlyphQuad quad{SolidTexel,
                         {{
                             {position.x, end.y, 0.5f, 0.5f},
                             {end.x, position.y, 0.5f, 0.5f},
                             {position.x, position.y, 0.5f, 0.5f},
                             {position.x, end.y, 0.5f, 0.5f},
                             {end.x, end.y, 0.5f, 0.5f},
                             {end.x, position.y, 0.5f, 0.5f},
                         }}};
    Quads.assign(1, quad);
    DrawQuads(color, opacity);
}

void TextRenderer::RenderText(std::string_view text, float x, float y, float scale, const glm::vec3& color,
                              float opacity)
{
    LayoutText(text, x, y, scale, Quads);
    DrawQuads(color, opacity);
}

void TextRenderer::DrawQuads(const glm::vec3& color, float opacity)
{
    TextShader.Use();
    TextShader.SetVec3("textColor", color);
    TextShader.SetFloat("opacity", std::clamp(opacity, 0.0f, 1.0f));
    // Unit 0 is the one the constructor assigned to the "text" sampler.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(VAO);
    // One buffer update and one draw per character.
    for (const GlyphQuad& quad : Quads) {
        glBindTexture(GL_TEXTURE_2D, quad.TextureID);
        glBindBuffer(GL_ARRAY_BUFFER, VBO);
        // GL executes commands in order, so each draw uses its own vertices although the next quad
        // overwrites the same buffer.
        glBufferSubData(GL_ARRAY_BUFFER, 0, QuadBytes, quad.Vertices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Vantor
