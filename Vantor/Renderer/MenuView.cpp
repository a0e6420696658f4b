/*
 * Turns a menu page and a screen size into pixel rectangles, then paints the page from them.
 * LayOutMenu does the sizing without a renderer, so one layout serves both Draw and the pointer
 * tests ItemAt and ValueSideAt. Draw lays the page out anew on each call, so a pointer test
 * matches the picture only when its layout came from the same page and screen size.
 */
#include "Renderer/MenuView.h"

#include "Renderer/TextRenderer.h"

#include <algorithm>

namespace Vantor {

using namespace MenuStyle;

namespace {

// Sizes on a 1280 x 768 screen.
constexpr float ReferenceWidth = 1280.0f;
constexpr float ReferenceHeight = 768.0f;
constexpr float PanelWidth = 760.0f;
constexpr float TitleHeight = 90.0f;
constexpr float RowHeight = 40.0f;
constexpr float HintHeight = 50.0f;
constexpr float Margin = 30.0f;
constexpr float TitleScale = 0.7f;
constexpr float ItemScale = 0.4f;
constexpr float HintScale = 0.28f;
// The value column, measured from the panel's right edge.
constexpr float ValueColumn = 260.0f;

constexpr float FocusOpacity = 0.9f;
const glm::vec3 WaitingColour(1.0f, 0.85f, 0.3f);

bool HasSteps(MenuItemKind kind)
{
    return kind == MenuItemKind::Slider || kind == MenuItemKind::Choice;
}

} // namespace

MenuLayout LayOutMenu(const MenuPage& page, const glm::vec2& screen)
{
    MenuLayout layout;
    const float count = static_cast<float>(page.Items.size());
    // As large as the screen allows for a page of this many rows, never beyond the reference size.
    const float naturalHeight = TitleHeight + count * RowHeight + HintHeight;
    // On a 1280 x 768 screen, 14 rows need 700 units and keep scale 1, while 20 rows need 940 and
    // shrink to 737.28 / 940, about 0.78.
    layout.Scale = std::min({screen.x / ReferenceWidth, screen.y / ReferenceHeight,
                             screen.y * 0.96f / naturalHeight, screen.x * 0.96f / PanelWidth});
    const float s = layout.Scale;
    layout.PanelSize = glm::vec2(PanelWidth, naturalHeight) * s;
    layout.PanelPosition = (screen - layout.PanelSize) * 0.5f;
    layout.TitlePosition = {screen.x * 0.5f, layout.PanelPosition.y + 24.0f * s};
    for (size_t i = 0; i < page.Items.size(); ++i) {
        const glm::vec2 position(layout.PanelPosition.x + 10.0f * s,
                                 layout.PanelPosition.y + (TitleHeight + RowHeight * static_cast<float>(i)) * s);
        layout.Rows.push_back({position, glm::vec2(PanelWidth - 20.0f, RowHeight) * s});
    }
    layout.HintPosition = {screen.x * 0.5f, layout.PanelPosition.y + layout.PanelSize.y - (HintHeight - 16.0f) * s};
    return layout;
}

int MenuLayout::ItemAt(const glm::vec2& point) const
{
    for (size_t i = 0; i < Rows.size(); ++i) {
        const Row& row = Rows[i];
        // The top and left edges count and the bottom and right ones do not, so a point on the
        // border of two rows goes to the lower one.
        if (glm::all(glm::greaterThanEqual(point, row.Position)) &&
            glm::all(glm::lessThan(point, row.Position + row.Size)))
            return static_cast<int>(i);
    }
    return -1;
}

int MenuLayout::ValueSideAt(int item, const glm::vec2& point) const
{
    // The range check must stay: for a point off the rows ItemAt gives -1 too, which would match
    // an `item` of -1.
    if (item < 0 || item >= static_cast<int>(Rows.size()) || ItemAt(point) != item)
        return 0;
    const float right = PanelPosition.x + PanelSize.x - Margin * Scale;
    const float left = right - ValueColumn * Scale;
    if (point.x < left)
        return 0;
    // At scale 1 on a 1280-wide screen the column runs from 730 to 990 and splits at 860. The
    // strip right of it, up to the row's end at 1010, also gives 1. The item's kind is not looked
    // at, so rows without steps give a side too.
    return point.x < (left + right) * 0.5f ? -1 : 1;
}

void MenuView::Draw(const Menu& menu, const glm::vec2& screen, std::string_view hint)
{
    const MenuPage& page = menu.GetPage();
    const MenuLayout layout = LayOutMenu(page, screen);
    const float s = layout.Scale;

    Text.FillRect(layout.PanelPosition, layout.PanelSize, PanelColour, PanelOpacity);
    Text.RenderText(page.Title, layout.TitlePosition.x - Text.MeasureText(page.Title, TitleScale * s).x * 0.5f,
                    layout.TitlePosition.y, TitleScale * s, TextColour);

    const float capHeight = 0.72f * 72.0f * ItemScale * s; // the font's capitals, about 0.72 of its size
    // These two edges repeat the sums in ValueSideAt; change both together, or the arrows drift
    // away from where pointing at them works.
    const float valueRight = layout.PanelPosition.x + layout.PanelSize.x - Margin * s;
    const float valueLeft = valueRight - ValueColumn * s;
    for (size_t i = 0; i < page.Items.size(); ++i) {
        const MenuItem& item = page.Items[i];
        const MenuLayout::Row& row = layout.Rows[i];
        const bool focused = static_cast<int>(i) == menu.GetFocus();
        if (focused)
            Text.FillRect(row.Position, row.Size, FocusColour, FocusOpacity);
        // Centres the capitals in the row: at scale 1 they are about 20.7 high, so they start
        // about 9.6 below its top.
        const float y = row.Position.y + (row.Size.y - capHeight) * 0.5f;
        Text.RenderText(item.Label, layout.PanelPosition.x + Margin * s, y, ItemScale * s, TextColour);

        const bool waiting = focused && menu.IsAwaitingKey();
        const std::string value = waiting ? std::string("Press a key") : item.ValueText();
        if (value.empty())
            continue;
        const float width = Text.MeasureText(value, ItemScale * s).x;
        const glm::vec3& colour = waiting ? WaitingColour : (focused ? TextColour : DimColour);
        // Values that step are centred between arrows; the rest stand at the right.
        if (HasSteps(item.Kind)) {
            Text.RenderText("<", valueLeft, y, ItemScale * s, colour);
            Text.RenderText(">", valueRight - Text.MeasureText(">", ItemScale * s).x, y, ItemScale * s, colour);
            Text.RenderText(value, (valueLeft + valueRight - width) * 0.5f, y, ItemScale * s, colour);
        } else {
            Text.RenderText(value, valueRight - width, y, ItemScale * s, colour);
        }
    }
    Text.RenderText(hint, layout.HintPosition.x - Text.MeasureText(hint, HintScale * s).x * 0.5f,
                    layout.HintPosition.y, HintScale * s, DimColour);
}

} // namespace Vantor
