#pragma once

#include "KeyBindings.h"

#include <glm/glm.hpp>

#include <utility>

namespace Vantor {
class TextRenderer;
}

// The card over the live game at the start: the game's title and how to play it, with the keys
// and mouse, or with the pad once one is connected. The game runs under it from the first frame;
// it fades once the player first moves, jumps or turns, and F1 (or the pad's Back held) brings it
// back at full.
class ControlsCard {
public:
    static constexpr float FadeSeconds = 1.0f;
    // Holding Back this long shows the card; a shorter press toggles the HUD.
    static constexpr float BackHoldSeconds = 0.5f;

    explicit ControlsCard(bool shown) : Opacity(shown ? 1.0f : 0.0f) {}

    // Shown at full, until the player plays again.
    void Show();
    void Hide() { Opacity = 0.0f; Fading = false; }
    // The player moved, jumped or turned: a card at full starts to fade.
    void OnPlayed();
    // Fades by the frame's time.
    void Update(float frameTime);
    // The pad's Back button: pressed, held through a frame of `frameTime`, released. The release
    // returns true when the press was shorter than a hold (and so did not show the card).
    void OnBackPressed() { BackHeld = 0.0f; }
    void WhileBackHeld(float frameTime);
    bool OnBackReleased();

    float GetOpacity() const { return Opacity; }
    bool IsShown() const { return Opacity > 0.0f; }

    // Where the card lies on a screen of `screen` pixels: top-left corner and size.
    static std::pair<glm::vec2, glm::vec2> Place(const glm::vec2& screen, bool pad);

    // `pad`: the pad's controls rather than the keyboard's, named by `keys`.
    void Draw(Vantor::TextRenderer& text, const glm::vec2& screen, const KeyBindings& keys, bool pad) const;

private:
    float Opacity;
    bool Fading = false;
    float BackHeld = -1.0f; // seconds Back has been held; negative when no press is being timed
};
