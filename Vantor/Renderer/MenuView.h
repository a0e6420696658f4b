#pragma once

#include "Core/Menu.h"

#include <glm/glm.hpp>

#include <vector>

namespace Vantor {

class TextRenderer;

// The colours of a menu page, for the screens drawn in its style.
namespace MenuStyle {
inline const glm::vec3 PanelColour(0.03f, 0.05f, 0.09f);
inline constexpr float PanelOpacity = 0.82f;
inline const glm::vec3 FocusColour(0.16f, 0.42f, 0.78f); // the bar behind the focused item
inline const glm::vec3 TextColour(1.0f, 1.0f, 1.0f);
inline const glm::vec3 DimColour(0.7f, 0.75f, 0.82f);      // hints and values not focused
inline const glm::vec3 AccentColour(1.0f, 0.78f, 0.3f);    // a title that stands out, a key awaited
} // namespace MenuStyle

// Where a menu page lies on a screen of a given size: a panel in the middle, its title at the
// top, one row per item, a line of hints at the bottom. Sizes follow the screen's height, so the
// page looks the same at any window size. Plain numbers, in screen pixels from the top-left.
struct MenuLayout {
    struct Row {
        glm::vec2 Position; // top-left
        glm::vec2 Size;
    };

    float Scale = 1.0f; // 1 on a 1280 x 768 screen
    glm::vec2 PanelPosition{0.0f};
    glm::vec2 PanelSize{0.0f};
    glm::vec2 TitlePosition{0.0f}; // the middle of the title's top
    std::vector<Row> Rows;
    glm::vec2 HintPosition{0.0f}; // the middle of the hint's top

    // The item whose row holds `point`, or -1.
    int ItemAt(const glm::vec2& point) const;
    // -1 when `point` lies on the left half of a row's value column, +1 on its right half, 0
    // elsewhere: pointing there steps a slider or a choice down or up.
    int ValueSideAt(int item, const glm::vec2& point) const;
};

MenuLayout LayOutMenu(const MenuPage& page, const glm::vec2& screen);

// Draws a menu with a text renderer over whatever the screen shows: a dark translucent panel, a
// bar behind the focused item, labels on the left and values on the right.
class MenuView {
public:
    explicit MenuView(TextRenderer& text) : Text(text) {}

    // `hint` is the line at the bottom, telling how to move about with the input in use.
    void Draw(const Menu& menu, const glm::vec2& screen, std::string_view hint);

private:
    TextRenderer& Text;
};

} // namespace Vantor
