/*
 * Keeps the state of the help card and lays it out as rows of action and input. Opacity drives it
 * all: showing sets it to 1, the first play starts a fade that the per-frame update carries down
 * to 0, and drawing multiplies it into the panel and the text. The pad's Back button is timed
 * separately, so that one press either shows the card or counts as short, not both.
 */
#include "ControlsCard.h"

#include "Core/KeyNames.h"
#include "Renderer/MenuView.h"
#include "Renderer/TextRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sizes on a 1280 x 768 screen.
constexpr float CardWidth = 700.0f;
// Text scales and lengths from here on are multiplied by the card's own scale before drawing.
constexpr float TitleScale = 0.58f;
constexpr float TaglineScale = 0.32f;
constexpr float LineScale = 0.36f;
constexpr float LineHeight = 36.0f;
constexpr float Top = 36.0f;
constexpr float ListTop = 160.0f;
constexpr float Margin = 40.0f;
constexpr float Bottom = 30.0f;

constexpr float CardOpacity = 0.75f; // lighter than a menu's: the game goes on under it
const glm::vec3 InputColour(0.65f, 0.85f, 1.0f);

struct Line {
    std::string What;
    std::string How;
};

std::string Name(int key)
{
    return std::string(Vantor::KeyName(key));
}

// The number of rows is the same whatever the bindings; Place relies on this to size the card
// without knowing the player's keys.
std::vector<Line> KeyboardLines(const KeyBindings& keys)
{
    return {
        {"Move", fmt::format("{} {} {} {}", Name(keys[KeyAction::Forward]), Name(keys[KeyAction::Left]),
                             Name(keys[KeyAction::Back]), Name(keys[KeyAction::Right]))},
        {"Jump", Name(keys[KeyAction::Jump])},
        {"Look and turn", "Mouse"},
        {"Camera distance", "Mouse wheel"},
        {"Camera behind", Name(keys[KeyAction::CameraBehind])},
        {"Pause and menu", Name(keys[KeyAction::Pause])},
        {"HUD", Name(keys[KeyAction::Hud])},
        {"Free camera", Name(keys[KeyAction::FreeCamera])},
        {"This card", "F1"},
        {"Quit", "Escape"},
    };
}

std::vector<Line> PadLines()
{
    return {
        {"Move", "Left stick"},
        {"Jump", "A"},
        {"Look and turn", "Right stick"},
        {"Camera distance", "LB and RB"},
        {"Camera behind", "Right stick press"},
        {"Pause and menu", "Start"},
        {"HUD", "Back"},
        {"This card", "Hold Back"},
        {"Quit", "Escape key"},
    };
}

} // namespace

void ControlsCard::Show()
{
    Opacity = 1.0f;
    Fading = false;
}

void ControlsCard::OnPlayed()
{
    // A hidden card stays hidden, and one already fading is not affected.
    if (Opacity >= 1.0f)
        Fading = true;
}

void ControlsCard::Update(float frameTime)
{
    // A negative frame time counts as 0, so opacity never rises here. With a fade of 1 second, a
    // frame of 0.25 s takes 1.0 to 0.75.
    if (Fading)
        Opacity = std::max(0.0f, Opacity - std::max(frameTime, 0.0f) / FadeSeconds);
    // The clamp above ends the fade at exactly 0, so the equality test is reliable.
    if (Opacity == 0.0f)
        Fading = false;
}

void ControlsCard::WhileBackHeld(float frameTime)
{
    if (BackHeld < 0.0f)
        return;
    BackHeld += std::max(frameTime, 0.0f);
    if (BackHeld >= BackHoldSeconds) {
        Show();
        // Ends the timing, so holding on does not show the card again and the release is not taken
        // for a short press.
        BackHeld = -1.0f;
    }
}

bool ControlsCard::OnBackReleased()
{
    // Read before the reset: a press still being timed has not reached the hold time. A release
    // with no press before it returns false.
    const bool shortPress = BackHeld >= 0.0f;
    BackHeld = -1.0f;
    return shortPress;
}

std::pair<glm::vec2, glm::vec2> ControlsCard::Place(const glm::vec2& screen, bool pad)
{
    const size_t lines = pad ? PadLines().size() : KeyboardLines(KeyBindings()).size();
    const float height = ListTop + LineHeight * static_cast<float>(lines) + Bottom;
    // The keyboard's 10 rows give a height of 160 + 360 + 30 = 550, so a 1280 x 768 screen has
    // scale 1 and a 700 x 550 card at (290, 109). The last term keeps the card within 96% of the
    // screen's height; it becomes the smallest only from 16 rows on.
    const float s = std::min({screen.x / 1280.0f, screen.y / 768.0f, screen.y * 0.96f / height});
    const glm::vec2 size = glm::vec2(CardWidth, height) * s;
    return {(screen - size) * 0.5f, size};
}

void ControlsCard::Draw(Vantor::TextRenderer& text, const glm::vec2& screen, const KeyBindings& keys,
                        bool pad) const
{
    if (!IsShown())
        return;
    const std::vector<Line> lines = pad ? PadLines() : KeyboardLines(keys);
    const auto [corner, size] = Place(screen, pad);
    // Place returns no scale, so it is recovered from the width.
    const float s = size.x / CardWidth;
    using namespace Vantor::MenuStyle;
    text.FillRect(corner, size, PanelColour, CardOpacity * Opacity);
    const char* title = "VANTOR: CONTAINER CLIMB";
    text.RenderText(title, corner.x + (size.x - text.MeasureText(title, TitleScale * s).x) * 0.5f, corner.y + Top * s,
                    TitleScale * s, AccentColour, Opacity);
    const char* tagline = "Climb the tower and collect the four packages";
    text.RenderText(tagline, corner.x + (size.x - text.MeasureText(tagline, TaglineScale * s).x) * 0.5f,
                    corner.y + (Top + 70.0f) * s, TaglineScale * s, TextColour, Opacity);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = corner.y + (ListTop + LineHeight * static_cast<float>(i)) * s;
        text.RenderText(lines[i].What, corner.x + Margin * s, y, LineScale * s, TextColour, Opacity);
        // Right-aligned: the text's measured width is taken off the right margin.
        text.RenderText(lines[i].How, corner.x + size.x - Margin * s - text.MeasureText(lines[i].How, LineScale * s).x,
                        y, LineScale * s, InputColour, Opacity);
    }
}
