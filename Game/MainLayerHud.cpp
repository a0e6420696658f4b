#include "MainLayer.h"

#include "Renderer/TextRenderer.h"

#include <glad/gl.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const glm::vec3 White(1.0f, 1.0f, 1.0f);
const glm::vec3 Red(1.0f, 0.0f, 0.0f);
constexpr float LineScale = 0.4f;
constexpr float BannerScale = 2.0f;

// Whether 1 / dt fits an int; a zero frame time has no finite rate to show.
bool HasFrameRate(float rate)
{
    return std::isfinite(rate) && std::fabs(rate) < static_cast<float>(std::numeric_limits<int>::max());
}

} // namespace

void MainLayer::RenderHud(float frameTime)
{
    if (!ShowHUD)
        return;

    // The HUD lies over the scene: nothing in it, however close to the eye, may hide the text.
    glDisable(GL_DEPTH_TEST);

    HudText->RenderText("Lives left: " + std::to_string(Lives), 30.0f, 40.0f, LineScale, White);
    HudText->RenderText("Packages collected: " + std::to_string(PackagesCollected) + "/" +
                            std::to_string(PackagesTotal),
                        30.0f, 80.0f, LineScale, White);

    // The rate of this frame alone, unsmoothed.
    const float rate = 1.0f / frameTime;
    if (ShowFPS && HasFrameRate(rate))
        HudText->RenderText("FPS " + std::to_string(static_cast<int>(rate)), 30.0f, 120.0f, LineScale, White);

    // The banner's offsets are fixed: about half the width and height of its text at this scale.
    const float bannerX = static_cast<float>(WindowWidth) * 0.5f - 380.0f;
    const float bannerY = static_cast<float>(WindowHeight) * 0.5f - 50.0f;
    if (GameLost)
        HudText->RenderText("You Lost!", bannerX, bannerY, BannerScale, Red);
    else if (PackagesCollected == PackagesTotal)
        HudText->RenderText("You Won!", bannerX, bannerY, BannerScale, White);

    glEnable(GL_DEPTH_TEST);
}
