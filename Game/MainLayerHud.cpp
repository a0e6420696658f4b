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

// Draws a line with its middle at x.
void RenderCentred(Vantor::TextRenderer& text, std::string_view line, float x, float y, float scale,
                   const glm::vec3& colour)
{
    text.RenderText(line, x - text.MeasureText(line, scale).x * 0.5f, y, scale, colour);
}

} // namespace

void MainLayer::MeasureTowerName()
{
    TowerNameWidth = HudText->MeasureText(Tower.Name, LineScale).x;
}

std::string_view MainLayer::FormatHudLine(HudLine which, std::array<char, 64>& buffer) const
{
    switch (which) {
    case HudLine::Lives: return FormatLine(buffer, "Lives left: %d", Lives);
    case HudLine::Packages: return FormatLine(buffer, "Packages collected: %d/%d", PackagesCollected, PackagesTotal);
    }
    return {};
}

void MainLayer::RenderHud(float frameTime)
{
    if (!ShowHUD)
        return;

    // The HUD lies over the scene: nothing in it, however close to the eye, may hide the text.
    glDisable(GL_DEPTH_TEST);

    std::array<char, 64> line;
    HudText->RenderText(FormatHudLine(HudLine::Lives, line), 30.0f, 40.0f, LineScale, White);
    HudText->RenderText(FormatHudLine(HudLine::Packages, line), 30.0f, 80.0f, LineScale, White);
    // A generated tower's name at the top right, so its seed can be given again with --tower.
    if (Tower.Seed) {
        HudText->RenderText(Tower.Name, static_cast<float>(WindowWidth) - 30.0f - TowerNameWidth, 40.0f, LineScale,
                            White);
    }

    // The rate of this frame alone, unsmoothed.
    const float rate = 1.0f / frameTime;
    const bool showRate = ShowFPS && HasFrameRate(rate);
    if (showRate)
        HudText->RenderText(FormatLine(line, "FPS %d", static_cast<int>(rate)), 30.0f, 120.0f, LineScale, White);
    RenderRunTimes(showRate ? 160.0f : 120.0f);

    // The banner's offsets are fixed: about half the width and height of its text at this scale.
    const float bannerX = static_cast<float>(WindowWidth) * 0.5f - 380.0f;
    const float bannerY = static_cast<float>(WindowHeight) * 0.5f - 50.0f;
    if (GameLost)
        HudText->RenderText("You Lost!", bannerX, bannerY, BannerScale, Red);
    else if (PackagesCollected == PackagesTotal)
        HudText->RenderText("You Won!", bannerX, bannerY, BannerScale, White);
    // Under the banner, clear of its lowest letters.
    float belowBanner = static_cast<float>(WindowHeight) * 0.5f + 90.0f;
    if (!GameLost && Result) {
        RenderRunResult();
        belowBanner += 50.0f;
    }
    if (IsGameOver()) {
        RenderCentred(*HudText, "Press R to play again", static_cast<float>(WindowWidth) * 0.5f, belowBanner,
                      PlayAgainScale, White);
    }

    glEnable(GL_DEPTH_TEST);
}

// The clock from the first move, and under it the split of the package just collected, against
// the best split. Until the first move the HUD is as it always was.
void MainLayer::RenderRunTimes(float y)
{
    if (!Timer.HasStarted())
        return;
    std::array<char, 32> time;
    std::array<char, 64> line;
    HudText->RenderText(FormatLine(line, "Time: %s", FormatRunTime(time, Timer.GetSteps()).data()), 30.0f, y,
                        LineScale, White);

    const int package = Timer.GetShownSplit();
    if (package < 0)
        return;
    const uint64_t split = *Timer.GetSplit(package);
    FormatRunTime(time, split);
    const std::optional<uint64_t> best = RunBests.Splits[static_cast<size_t>(package)];
    if (best) {
        std::array<char, 32> difference;
        FormatLine(line, "Package %d: %s (%s)", package + 1, time.data(),
                   FormatRunTimeDifference(difference, split, *best).data());
    } else {
        FormatLine(line, "Package %d: %s", package + 1, time.data());
    }
    HudText->RenderText(line.data(), 30.0f, y + 40.0f, LineScale, White);
}

// The won game's time under the banner: whether it is a new best, and how far from the best.
void MainLayer::RenderRunResult()
{
    std::array<char, 32> time;
    std::array<char, 32> difference;
    std::array<char, 64> line;
    FormatRunTime(time, Result->Time);
    if (!Result->PreviousBest)
        FormatLine(line, "Time: %s%s", time.data(), Result->NewBest ? " - a first best!" : "");
    else if (Result->NewBest)
        FormatLine(line, "Time: %s - a new best! (%s)", time.data(),
                   FormatRunTimeDifference(difference, Result->Time, *Result->PreviousBest).data());
    else
        FormatLine(line, "Time: %s (%s on the best)", time.data(),
                   FormatRunTimeDifference(difference, Result->Time, *Result->PreviousBest).data());
    RenderCentred(*HudText, line.data(), static_cast<float>(WindowWidth) * 0.5f,
                  static_cast<float>(WindowHeight) * 0.5f + 90.0f, PlayAgainScale, White);
}
