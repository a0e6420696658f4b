#pragma once

#include <string_view>

namespace Vantor {

// The names of keys as a player reads them and a settings file stores them ("W", "Space",
// "Left Shift", "F2"), for GLFW's key codes. The names do not depend on the keyboard layout: a
// key code names a place on the keyboard, and so does its name.

// The key's name, or "" for a code without one.
std::string_view KeyName(int key);
// The key of a name (letters in any case), or -1 for a name no key has.
int KeyFromName(std::string_view name);

} // namespace Vantor
