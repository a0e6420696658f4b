#pragma once

#include "TowerProving.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <utility>

namespace Vantor {
class TextRenderer;
}

// What the screen over the dimmed game says while a tower is proven, top to bottom: the tower's
// name, what is being done, a bar of the share done with its figure, which of the seed's designs
// is being tried, and what the keys do. Once no design could be proven, it says so instead.
struct ProvingScreen {
    std::string Title;          // "Tower 42"
    std::string Status;         // "Making sure a person can climb it"
    std::optional<float> Share; // the bar, 0 to 1, while proving
    std::string Done;           // beside the bar: "Proving... 45%"
    std::string Detail;         // "Design 1 fell short; now design 2", or ""
    std::string Hint;           // "Backspace: cancel    Escape: quit"

    // Where the panel lies on a screen of `screen` pixels: top-left corner and size.
    static std::pair<glm::vec2, glm::vec2> Place(const glm::vec2& screen);

    void Draw(Vantor::TextRenderer& text, const glm::vec2& screen) const;
};

// The screen for a proof as it stands; `cancelling` once the player has asked it to stop, `pad`
// to name the pad's buttons rather than the keys.
ProvingScreen DescribeProving(const ProvingStatus& proof, bool cancelling, bool pad);
