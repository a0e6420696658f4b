#include "MainLayer.h"

#include "Renderer/TextRenderer.h"

#include <glad/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

namespace {

const glm::vec3 White(1.0f, 1.0f, 1.0f);
const glm::vec3 Red(1.0f, 0.0f, 0.0f);
constexpr float LineScale = 0.4f;
constexpr float BannerScale = 2.0f;
constexpr float PlayAgainScale = 0.6f;

// One HUD line, formatted into a buffer of the caller's, so drawing the HUD allocates nothing.
template <typename... Values>
std::string_view FormatLine(std::array<char, 64>& buffer, const char* format, Values... values)
{
    const int length = std::snprintf(buffer.data(), buffer.size(), format, values...);
    return {buffer.data(), static_cast<size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()) - 1))};
}

// Whether 1 / dt fits an int; a zero frame time has no finite rate to show.
bool HasFrameRate(float rate)
{
    return std::isfinite(rate) && std::fabs(rate) < static_cast<float>(std::numeric_limits<int>::max());
}

// The text's extent in screen pixels when drawn at the origin: width, and height from the top of
// its capitals to its lowest point.
glm::vec2 TextSize(const Vantor::TextRenderer& text, std::string_view line, float scale)
{
    std::vector<Vantor::GlyphQuad> quads;
    text.LayoutText(line, 0.0f, 0.0f, scale, quads);
    glm::vec2 size(0.0f);
    for (const Vantor::GlyphQuad& quad : quads) {
        for (const glm::vec4& vertex : quad.Vertices)
            size = glm::max(size, glm::vec2(vertex));
    }
    return size;
}

// Draws a line with its middle at x.
void RenderCentred(Vantor::TextRenderer& text, std::string_view line, float x, float y, float scale,
                   const glm::vec3& colour)
{
    text.RenderText(line, x - TextSize(text, line, scale).x * 0.5f, y, scale, colour);
}

} // namespace

void MainLayer::RenderHud(float frameTime)
{
    if (!ShowHUD)
        return;

    // The HUD lies over the scene: nothing in it, however close to the eye, may hide the text.
    glDisable(GL_DEPTH_TEST);

    std::array<char, 64> line;
    HudText->RenderText(FormatLine(line, "Lives left: %d", Lives), 30.0f, 40.0f, LineScale, White);
    HudText->RenderText(FormatLine(line, "Packages collected: %d/%d", PackagesCollected, PackagesTotal), 30.0f,
                        80.0f, LineScale, White);

    // The rate of this frame alone, unsmoothed.
    const float rate = 1.0f / frameTime;
    if (ShowFPS && HasFrameRate(rate))
        HudText->RenderText(FormatLine(line, "FPS %d", static_cast<int>(rate)), 30.0f, 120.0f, LineScale, White);

    // The banner's offsets are fixed: about half the width and height of its text at this scale.
    const float bannerX = static_cast<float>(WindowWidth) * 0.5f - 380.0f;
    const float bannerY = static_cast<float>(WindowHeight) * 0.5f - 50.0f;
    if (GameLost)
        HudText->RenderText("You Lost!", bannerX, bannerY, BannerScale, Red);
    else if (PackagesCollected == PackagesTotal)
        HudText->RenderText("You Won!", bannerX, bannerY, BannerScale, White);
    // Under the banner, clear of its lowest letters.
    if (IsGameOver()) {
        RenderCentred(*HudText, "Press R to play again", static_cast<float>(WindowWidth) * 0.5f,
                      static_cast<float>(WindowHeight) * 0.5f + 90.0f, PlayAgainScale, White);
    }

    glEnable(GL_DEPTH_TEST);
}
