/*
 * Turns the state of a tower's proof into text and draws it as a panel in the middle of the
 * screen. DescribeProving picks the wording and fills a ProvingScreen; Draw then lays it out
 * inside the rectangle that Place gives. Whether Share holds a value is the switch between the
 * two: with it Draw shows a progress bar, without it only centred lines.
 */
#include "ProvingScreen.h"

#include "TowerGenerator.h"

#include "Renderer/MenuView.h"
#include "Renderer/TextRenderer.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Sizes on a 1280 x 768 screen.
constexpr float PanelWidth = 720.0f;
constexpr float PanelHeight = 290.0f;
constexpr float Margin = 50.0f;
constexpr float TitleTop = 32.0f;
constexpr float StatusTop = 104.0f;
constexpr float BarTop = 150.0f;
constexpr float BarHeight = 22.0f;
constexpr float DoneTop = 190.0f;
constexpr float HintTop = 250.0f;
constexpr float TitleScale = 0.7f;
constexpr float StatusScale = 0.4f;
constexpr float DoneScale = 0.34f;
constexpr float DetailScale = 0.3f;
constexpr float HintScale = 0.28f;
constexpr float TrackOpacity = 0.2f;
constexpr float BarOpacity = 0.95f;

// "Design 1 fell short; now design 2", after the proofs of `failed` designs failed.
std::string PassedOver(int failed)
{
    if (failed <= 0)
        return {};
    if (failed == 1)
        return "Design 1 fell short; now design 2";
    // With 3 failed designs this reads "Designs 1 to 3 fell short; now design 4".
    return fmt::format("Designs 1 to {} fell short; now design {}", failed, failed + 1);
}

void RenderCentred(Vantor::TextRenderer& text, const std::string& line, float middle, float y, float scale,
                   const glm::vec3& colour)
{
    // The line must be measured at the scale it is drawn with, or it would sit off centre.
    text.RenderText(line, middle - text.MeasureText(line, scale).x * 0.5f, y, scale, colour);
}

} // namespace

std::pair<glm::vec2, glm::vec2> ProvingScreen::Place(const glm::vec2& screen)
{
    // The smaller ratio wins, so the panel keeps its shape and fits both ways: 1920 x 1080 gives
    // min(1.5, 1.406), a panel about 1012 x 408 pixels.
    const float s = std::min({screen.x / 1280.0f, screen.y / 768.0f, screen.x * 0.96f / PanelWidth});
    const glm::vec2 size = glm::vec2(PanelWidth, PanelHeight) * s;
    return {(screen - size) * 0.5f, size};
}

void ProvingScreen::Draw(Vantor::TextRenderer& text, const glm::vec2& screen) const
{
    using namespace Vantor::MenuStyle;
    const auto [corner, size] = Place(screen);
    // Recovers the scale Place chose, so text and bar shrink and grow with the panel.
    const float s = size.x / PanelWidth;
    const float middle = corner.x + size.x * 0.5f;
    const float top = corner.y;
    const auto at = [&](float y) { return top + y * s; };

    text.FillRect(corner, size, PanelColour, PanelOpacity);
    RenderCentred(text, Title, middle, at(TitleTop), TitleScale * s, AccentColour);
    RenderCentred(text, Status, middle, at(StatusTop), StatusScale * s, TextColour);
    if (Share) {
        const glm::vec2 bar(corner.x + Margin * s, at(BarTop));
        const glm::vec2 track((PanelWidth - 2.0f * Margin) * s, BarHeight * s);
        text.FillRect(bar, track, DimColour, TrackOpacity);
        // Drawn after the track so that it lies over it; the clamp keeps the fill within the
        // track's ends.
        text.FillRect(bar, {track.x * std::clamp(*Share, 0.0f, 1.0f), track.y}, FocusColour, BarOpacity);
        text.RenderText(Done, bar.x, at(DoneTop), DoneScale * s, TextColour);
        // Right-aligned: the text's own width is taken off the bar's right end.
        text.RenderText(Detail, bar.x + track.x - text.MeasureText(Detail, DetailScale * s).x, at(DoneTop),
                        DetailScale * s, DimColour);
    } else {
        // With no bar, the detail takes its place, centred and at the larger scale of the progress
        // figure.
        RenderCentred(text, Detail, middle, at(BarTop), DoneScale * s, DimColour);
    }
    RenderCentred(text, Hint, middle, at(HintTop), HintScale * s, DimColour);
}

ProvingScreen DescribeProving(const ProvingStatus& proof, bool cancelling, bool pad)
{
    ProvingScreen screen;
    screen.Title = TowerName(proof.Seed);
    if (proof.State == ProvingState::Unproven) {
        screen.Status = "It could not be proven climbable";
        screen.Detail = "No design passed; the game goes on as it was";
        screen.Hint = pad ? "A: back" : "Enter: back";
        // Returns with Share and Done still empty, which makes Draw leave out the bar;
        // `cancelling` has no effect here.
        return screen;
    }
    screen.Status = "Making sure a person can climb it";
    screen.Share = proof.Share;
    // The cast drops the fraction, so a share of 0.459 shows as 45%.
    screen.Done = cancelling ? "Cancelling..." : fmt::format("Proving... {}%", static_cast<int>(100.0f * proof.Share));
    screen.Detail = PassedOver(proof.PassedOver);
    screen.Hint = pad ? "B: cancel" : "Backspace: cancel    Escape: quit";
    return screen;
}
