// A tile mask: the tiles one pass marks, or those and their neighbours, are the tiles a later pass
// draws over, the last column and row cut to the target.
#include "RendererTestSupport.h"

#include "Renderer/PrimitiveMesh.h"
#include "Renderer/Shader.h"
#include "Renderer/TileMask.h"

#include <glad/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Vantor;

namespace {

const char* QuadVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
)";

// Marks the tile under every fragment drawn.
const char* MarkingFragment = R"(#version 430 core
layout(std430, binding = 0) writeonly buffer TileFlags { uint tileFlags[]; };
uniform int maskTileSize;
uniform ivec2 maskTiles;
out vec4 FragColor;
void main()
{
    ivec2 tile = ivec2(gl_FragCoord.xy) / maskTileSize;
    tileFlags[tile.y * maskTiles.x + tile.x] = 1u;
    FragColor = vec4(0.0);
}
)";

const char* WhiteFragment = R"(#version 430 core
out vec4 FragColor;
void main() { FragColor = vec4(1.0); }
)";

constexpr int TileSize = 64;

class TileMaskTest : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        Marking = std::make_unique<Shader>(Files.WriteText("quad.vert", QuadVertex).c_str(),
                                           Files.WriteText("mark.frag", MarkingFragment).c_str());
        Drawing = std::make_unique<Shader>("assets/shader/tiles.vert",
                                           Files.WriteText("white.frag", WhiteFragment).c_str());
        CreateScreenQuad(QuadVAO, QuadVBO);
    }

    void TearDown() override
    {
        glDeleteBuffers(1, &QuadVBO);
        glDeleteVertexArrays(1, &QuadVAO);
        Drawing.reset();
        Marking.reset();
        RendererTest::TearDown();
    }

    // Marks the tiles under the scissor rectangle (x, y, width, height) of a full-target quad.
    void Mark(const TileMask& mask, const glm::ivec4& rectangle) const
    {
        Marking->Use();
        mask.SetUniforms(*Marking);
        mask.BeginMarking(0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(rectangle.x, rectangle.y, rectangle.z, rectangle.w);
        glBindVertexArray(QuadVAO);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }

    // Which pixels the marked tiles cover, drawn white on black; rows from the bottom.
    std::vector<bool> DrawnPixels(const TileMask& mask, OffscreenTarget& target, int margin = 0) const
    {
        target.Clear();
        Drawing->Use();
        mask.DrawMarkedTiles(*Drawing, 1, margin);
        GLint activeUnit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        EXPECT_EQ(activeUnit, GL_TEXTURE0) << "the flags' unit was left active";
        const std::vector<uint8_t> fromTop = target.ReadAll();
        std::vector<bool> drawn(static_cast<size_t>(target.Width * target.Height));
        for (int y = 0; y < target.Height; ++y)
            for (int x = 0; x < target.Width; ++x)
                drawn[static_cast<size_t>(y * target.Width + x)] =
                    fromTop[static_cast<size_t>(((target.Height - 1 - y) * target.Width + x) * 4)] == 255;
        return drawn;
    }

    TempDir Files;
    std::unique_ptr<Shader> Marking;
    std::unique_ptr<Shader> Drawing;
    uint32_t QuadVAO = 0;
    uint32_t QuadVBO = 0;
};

TEST_F(TileMaskTest, DrawsOverExactlyTheMarkedTiles)
{
    OffscreenTarget target(150, 100); // 3 x 2 tiles, the last column 22 pixels wide, the top row 36 high
    TileMask mask(TileSize, {target.Width, target.Height});
    EXPECT_EQ(mask.GetTileCount(), glm::ivec2(3, 2));

    const struct {
        glm::ivec4 Marked; // scissor rectangle: x, y, width, height
        int Margin;
        glm::ivec4 Tiles;  // the tiles drawn: first column, first row, last column, last row
    } cases[] = {
        {{10, 10, 5, 5}, 0, {0, 0, 0, 0}},
        {{60, 60, 10, 10}, 0, {0, 0, 1, 1}},    // across a corner of four tiles
        {{140, 90, 5, 5}, 0, {2, 1, 2, 1}},     // the tile cut at both edges
        {{0, 0, 150, 100}, 0, {0, 0, 2, 1}},
        {{0, 0, 0, 0}, 0, {1, 1, 0, 0}},        // nothing marked: an empty range
        {{10, 10, 5, 5}, 1, {0, 0, 1, 1}},      // the neighbours, as far as the target goes
        {{140, 90, 5, 5}, 1, {1, 0, 2, 1}},
        {{10, 70, 5, 5}, 2, {0, 0, 2, 1}},
        {{0, 0, 0, 0}, 1, {1, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        Mark(mask, c.Marked);
        const std::vector<bool> drawn = DrawnPixels(mask, target, c.Margin);
        int wrong = 0;
        for (int y = 0; y < target.Height; ++y) {
            for (int x = 0; x < target.Width; ++x) {
                const glm::ivec2 tile(x / TileSize, y / TileSize);
                const bool marked = tile.x >= c.Tiles.x && tile.x <= c.Tiles.z && tile.y >= c.Tiles.y &&
                                    tile.y <= c.Tiles.w;
                wrong += drawn[static_cast<size_t>(y * target.Width + x)] != marked;
            }
        }
        EXPECT_EQ(wrong, 0) << "marked " << c.Marked.x << "," << c.Marked.y << " " << c.Marked.z << "x" << c.Marked.w
                            << ", margin " << c.Margin;
    }
}

TEST_F(TileMaskTest, AResizedMaskCoversTheNewSizeWithEveryTileUnmarked)
{
    OffscreenTarget target(150, 100);
    TileMask mask(TileSize, {40, 40});
    Mark(mask, {0, 0, 40, 40});
    mask.Resize({target.Width, target.Height});
    EXPECT_EQ(mask.GetTileCount(), glm::ivec2(3, 2));
    const std::vector<bool> drawn = DrawnPixels(mask, target);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), 0);

    Mark(mask, {0, 0, target.Width, target.Height});
    const std::vector<bool> all = DrawnPixels(mask, target);
    EXPECT_EQ(std::count(all.begin(), all.end(), true), target.Width * target.Height);
}

} // namespace
