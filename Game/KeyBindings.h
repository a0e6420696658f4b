#pragma once

#include <array>
#include <cstddef>

// What the player does with a key of the keyboard. The free camera's flight keys (the arrows,
// right Shift and right Control) stay where they are; so do F1 (the controls card), R (play
// again) and Escape (quit at once).
enum class KeyAction { Forward, Back, Left, Right, Jump, Pause, Hud, FreeCamera, CameraBehind, Count };

constexpr size_t KeyActionCount = static_cast<size_t>(KeyAction::Count);

// The key of each action. Two actions never share a key: binding a key that another action has
// gives that action the key the first one had, so both keep one.
class KeyBindings {
public:
    // W, S, A, D, Space, P, F3, F2 and C.
    KeyBindings();

    int operator[](KeyAction action) const { return Keys[static_cast<size_t>(action)]; }
    // False, changing nothing, for a key no action may have (Escape, Backspace, F1, R, the free
    // camera's).
    bool Bind(KeyAction action, int key);

    bool operator==(const KeyBindings&) const = default;

    // Whether an action may have this key at all.
    static bool IsBindable(int key);
    // The action's name in a settings file ("forward") and in the menu ("Walk forward").
    static const char* SettingName(KeyAction action);
    static const char* Label(KeyAction action);

private:
    std::array<int, KeyActionCount> Keys;
};
