#pragma once

#include "Settings.h"

#include "Core/Menu.h"

#include <glm/glm.hpp>

#include <vector>

namespace Vantor {
class MenuView;
}

// The menu of the paused game: Resume, Settings, Controls, Restart, New tower and Quit, with a page of
// settings and a page of keys. It knows what each item changes in the settings and turns keys,
// pad buttons and the mouse into the menu's moves; the game acts on what it reports.
class PauseMenu {
public:
    // What the game must do after a piece of input reached the menu.
    enum class Outcome {
        None,
        Resume,
        Restart,
        NewTower, // a tower never climbed before, from a new seed
        Quit,
        SettingsChanged, // the settings given were changed: apply and save them
    };

    PauseMenu();

    // Back to the first page, showing `settings`; `sizes` are the window sizes the monitor offers.
    void Open(const Settings& settings, const std::vector<glm::uvec2>& sizes);

    // A held arrow key repeats; any other key acts once however long it is held, so the Enter
    // that chose a key item is not taken as its new key.
    Outcome OnKey(int key, bool repeat, Settings& settings);
    Outcome OnPadButton(int button, Settings& settings);
    // The cursor moved to `cursor` on a screen of `screen` pixels: the item under it takes the focus.
    void OnCursorMoved(const glm::vec2& cursor, const glm::vec2& screen);
    // A click outside the menu resumes the game; on an item it chooses it, on a value's left or
    // right half it steps the value down or up.
    Outcome OnClick(const glm::vec2& cursor, const glm::vec2& screen, Settings& settings);

    // `pad`: the hints name the pad's buttons rather than the keys.
    void Draw(Vantor::MenuView& view, const glm::vec2& screen, bool pad) const;

    const Vantor::Menu& GetMenu() const { return Items; }

private:
    Outcome Apply(Vantor::MenuMove move, Settings& settings);
    Outcome Act(const Vantor::MenuChange& change, Settings& settings);
    void ShowValues(const Settings& settings);

    Vantor::Menu Items;
    std::vector<glm::uvec2> Sizes; // the choices of the size item
};
