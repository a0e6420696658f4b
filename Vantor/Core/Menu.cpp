#include "Core/Menu.h"

#include "Core/KeyNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Vantor {

std::string MenuItem::ValueText() const
{
    switch (Kind) {
    case MenuItemKind::Switch: return On ? "On" : "Off";
    case MenuItemKind::Slider: return fmt::format("{:.{}f}{}", Value * Shown, Decimals, Unit);
    case MenuItemKind::Choice: return Chosen >= 0 && Chosen < static_cast<int>(Choices.size()) ? Choices[Chosen] : "";
    case MenuItemKind::Key: {
        const std::string_view name = KeyName(KeyCode);
        return name.empty() ? "None" : std::string(name);
    }
    default: return "";
    }
}

Menu::Menu(std::vector<MenuPage> pages) : Pages(std::move(pages))
{
    Reset();
}

void Menu::Reset()
{
    Path = {0};
    FocusPath.clear();
    Focused = 0;
    AwaitingKey = false;
}

MenuChange Menu::Apply(MenuMove move)
{
    // A Key item waiting for its key gives it up on Back and ignores every other move.
    if (AwaitingKey) {
        if (move == MenuMove::Back)
            AwaitingKey = false;
        return {};
    }
    const int count = static_cast<int>(GetPage().Items.size());
    switch (move) {
    case MenuMove::Up: Focused = (Focused + count - 1) % count; return {};
    case MenuMove::Down: Focused = (Focused + 1) % count; return {};
    case MenuMove::Left: return Step(FocusedItem(), -1, false);
    case MenuMove::Right: return Step(FocusedItem(), 1, false);
    case MenuMove::Accept: return Choose(FocusedItem());
    case MenuMove::Back:
        if (Path.size() == 1)
            return {MenuChange::Type::Closed};
        Path.pop_back();
        Focused = FocusPath.back();
        FocusPath.pop_back();
        return {};
    }
    return {};
}

void Menu::Focus(int item)
{
    if (!AwaitingKey && item >= 0 && item < static_cast<int>(GetPage().Items.size()))
        Focused = item;
}

MenuChange Menu::PressKey(int key)
{
    if (!AwaitingKey)
        return {};
    AwaitingKey = false;
    MenuItem& item = FocusedItem();
    item.KeyCode = key;
    return {MenuChange::Type::Changed, item.Id};
}

MenuItem* Menu::Find(int id)
{
    for (MenuPage& page : Pages) {
        for (MenuItem& item : page.Items) {
            if (item.Id == id)
                return &item;
        }
    }
    return nullptr;
}

const MenuItem* Menu::Find(int id) const
{
    return const_cast<Menu*>(this)->Find(id);
}

// One step of the item's value in `direction`. A slider or a choice stops at its ends, unless
// `wrap` takes a choice round to its other end.
MenuChange Menu::Step(MenuItem& item, int direction, bool wrap)
{
    switch (item.Kind) {
    case MenuItemKind::Switch: item.On = !item.On; break;
    case MenuItemKind::Slider: {
        // Counted in whole steps from the bottom, so repeated steps never drift off the grid. Steps
        // are decimal (tenths, twentieths): snapped to millionths, each lands on the float nearest
        // its decimal value (1.4, not 1.4000001), as a settings file reads it back.
        const double steps = std::round((item.Value - item.Min) / item.Step) + direction;
        const double exact = std::round((item.Min + steps * item.Step) * 1e6) / 1e6;
        const float value = std::clamp(static_cast<float>(exact), item.Min, item.Max);
        if (value == item.Value)
            return {};
        item.Value = value;
        break;
    }
    case MenuItemKind::Choice: {
        const int count = static_cast<int>(item.Choices.size());
        if (count == 0)
            return {};
        int chosen = item.Chosen + direction;
        if (wrap)
            chosen = (chosen + count) % count;
        chosen = std::clamp(chosen, 0, count - 1);
        if (chosen == item.Chosen)
            return {};
        item.Chosen = chosen;
        break;
    }
    default: return {};
    }
    return {MenuChange::Type::Changed, item.Id};
}

MenuChange Menu::Choose(MenuItem& item)
{
    switch (item.Kind) {
    case MenuItemKind::Action: return {MenuChange::Type::Chosen, item.Id};
    case MenuItemKind::Page:
        FocusPath.push_back(Focused);
        Path.push_back(item.Page);
        Focused = 0;
        return {};
    case MenuItemKind::Key: AwaitingKey = true; return {};
    case MenuItemKind::Slider: return Step(item, 1, false);
    default: return Step(item, 1, true);
    }
}

} // namespace Vantor
