#pragma once

#include "Renderer/Shader.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

// One rasterised character of the loaded font.
struct Glyph {
    uint32_t TextureID = 0;  // coverage bitmap in the red channel
    glm::ivec2 Size{0};      // bitmap width and rows, pixels
    glm::ivec2 Bearing{0};   // left and top offset from the pen, pixels (top positive upwards)
    uint32_t Advance = 0;    // horizontal advance, 1/64 pixel
};

// One character placed on the screen: its glyph texture and the two
// triangles of its quad as (x, y, u, v) in screen pixels.
struct GlyphQuad {
    uint32_t TextureID = 0;
    std::array<glm::vec4, 6> Vertices{};
};

// Draws 7-bit strings in screen pixels, one textured quad per character.
// Screen y grows downwards from the top-left corner; the y given to
// RenderText is the top of a capital letter. Expects alpha blending enabled.
class TextRenderer {
public:
    TextRenderer(int screenWidth, int screenHeight);

    ~TextRenderer();

    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Replaces the glyph table with codes 0 to 127 of the font at the given
    // pixel height. A font that cannot be opened leaves the table empty.
    void LoadFont(const std::string& path, uint32_t pixelHeight);

    // Leaves the text program current, vertex array 0 and texture 0 bound. `opacity` (0 to 1)
    // fades the whole text.
    void RenderText(std::string_view text, float x, float y, float scale, const glm::vec3& color,
                    float opacity = 1.0f);

    // Places every character of the text, one quad each, without drawing.
    // A code without a glyph gets an empty quad and does not move the pen.
    void LayoutText(std::string_view text, float x, float y, float scale, std::vector<GlyphQuad>& quads) const;
    // The text's extent in screen pixels when drawn at the origin: its width, and its height from
    // the top of its capitals to its lowest point.
    glm::vec2 MeasureText(std::string_view text, float scale) const;

    // Fills a rectangle of screen pixels with `color` at `opacity` (0 to 1) over what is there,
    // for panels behind text. Leaves the same state as RenderText.
    void FillRect(const glm::vec2& position, const glm::vec2& size, const glm::vec3& color, float opacity);

    // Re-sets the projection for a new screen size; leaves the text program current.
    void SetScreenSize(int width, int height);

    const std::map<char, Glyph>& GetGlyphs() const { return Glyphs; }
    const Shader& GetShader() const { return TextShader; }

private:
    const Glyph& FindGlyph(char code) const;
    // Draws the quads in Quads, each with its own texture, in `color`.
    void DrawQuads(const glm::vec3& color, float opacity);

    std::map<char, Glyph> Glyphs;
    Shader TextShader;
    uint32_t VAO = 0;
    uint32_t VBO = 0;
    uint32_t SolidTexel = 0; // one texel of full coverage, for rectangles
    std::vector<GlyphQuad> Quads; // reused by every RenderText
};

} // namespace Vantor
