/*
 * Keeps one table of key codes and names and searches it from front to back in both directions.
 * The table is built on first use and shared by both lookups, so a name given out for a key leads
 * back to that key. The first match wins, so codes must be unique and names must differ by more
 * than case.
 */
#include "Core/KeyNames.h"

#include <GLFW/glfw3.h> // Required for: key codes
#include <fmt/format.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace Vantor {

namespace {

// The name is an owned string because some names are put together at run time.
struct NamedKey {
    int Key;
    std::string Name;
};

// Letters, digits and function keys by their code ranges, the rest one by one. Punctuation goes
// by words: a settings file takes ';' and '#' for the start of a comment.
std::vector<NamedKey> BuildNames()
{
    std::vector<NamedKey> names;
    // GLFW's codes for letters and digits equal their ASCII values, so the cast gives the
    // character: 87 becomes "W".
    for (int key = GLFW_KEY_A; key <= GLFW_KEY_Z; ++key)
        names.push_back({key, std::string(1, static_cast<char>(key))});
    for (int key = GLFW_KEY_0; key <= GLFW_KEY_9; ++key)
        names.push_back({key, std::string(1, static_cast<char>(key))});
    // Counts from F1, relying on consecutive codes: the key one past F1 gives 1 + 1, "F2".
    for (int key = GLFW_KEY_F1; key <= GLFW_KEY_F12; ++key)
        names.push_back({key, fmt::format("F{}", key - GLFW_KEY_F1 + 1)});
    for (int key = GLFW_KEY_KP_0; key <= GLFW_KEY_KP_9; ++key)
        names.push_back({key, fmt::format("Keypad {}", key - GLFW_KEY_KP_0)});
    const NamedKey others[] = {
        {GLFW_KEY_SPACE, "Space"},
        {GLFW_KEY_APOSTROPHE, "Apostrophe"},
        {GLFW_KEY_COMMA, "Comma"},
        {GLFW_KEY_MINUS, "Minus"},
        {GLFW_KEY_PERIOD, "Period"},
        {GLFW_KEY_SLASH, "Slash"},
        {GLFW_KEY_SEMICOLON, "Semicolon"},
        {GLFW_KEY_EQUAL, "Equal"},
        {GLFW_KEY_LEFT_BRACKET, "Left Bracket"},
        {GLFW_KEY_BACKSLASH, "Backslash"},
        {GLFW_KEY_RIGHT_BRACKET, "Right Bracket"},
        {GLFW_KEY_GRAVE_ACCENT, "Grave"},
        {GLFW_KEY_ESCAPE, "Escape"},
        {GLFW_KEY_ENTER, "Enter"},
        {GLFW_KEY_TAB, "Tab"},
        {GLFW_KEY_BACKSPACE, "Backspace"},
        {GLFW_KEY_INSERT, "Insert"},
        {GLFW_KEY_DELETE, "Delete"},
        {GLFW_KEY_RIGHT, "Right"},
        {GLFW_KEY_LEFT, "Left"},
        {GLFW_KEY_DOWN, "Down"},
        {GLFW_KEY_UP, "Up"},
        {GLFW_KEY_PAGE_UP, "Page Up"},
        {GLFW_KEY_PAGE_DOWN, "Page Down"},
        {GLFW_KEY_HOME, "Home"},
        {GLFW_KEY_END, "End"},
        {GLFW_KEY_CAPS_LOCK, "Caps Lock"},
        {GLFW_KEY_KP_DECIMAL, "Keypad Period"},
        {GLFW_KEY_KP_DIVIDE, "Keypad Slash"},
        {GLFW_KEY_KP_MULTIPLY, "Keypad Star"},
        {GLFW_KEY_KP_SUBTRACT, "Keypad Minus"},
        {GLFW_KEY_KP_ADD, "Keypad Plus"},
        {GLFW_KEY_KP_ENTER, "Keypad Enter"},
        {GLFW_KEY_LEFT_SHIFT, "Left Shift"},
        {GLFW_KEY_LEFT_CONTROL, "Left Control"},
        {GLFW_KEY_LEFT_ALT, "Left Alt"},
        {GLFW_KEY_RIGHT_SHIFT, "Right Shift"},
        {GLFW_KEY_RIGHT_CONTROL, "Right Control"},
        {GLFW_KEY_RIGHT_ALT, "Right Alt"},
    };
    names.insert(names.end(), std::begin(others), std::end(others));
    return names;
}

// Built once, even if threads race to the first call, and never changed afterwards, so the views
// KeyName returns into it stay valid.
const std::vector<NamedKey>& Names()
{
    static const std::vector<NamedKey> names = BuildNames();
    return names;
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::string_view KeyName(int key)
{
    for (const NamedKey& named : Names()) {
        if (named.Key == key)
            return named.Name;
    }
    return {};
}

// Case is ignored but spaces are not: "left shift" is found, "LeftShift" is not.
int KeyFromName(std::string_view name)
{
    for (const NamedKey& named : Names()) {
        if (SameWord(named.Name, name))
            return named.Key;
    }
    return -1;
}

} // namespace Vantor
