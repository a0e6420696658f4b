/*
 * Gives each action one key and keeps the keys distinct. The Actions table, indexed by KeyAction,
 * supplies the defaults, settings names and menu labels. The constructor copies the defaults into
 * Keys, and Bind then changes them, swapping two keys where actions would collide.
 */
#include "KeyBindings.h"

#include "Core/KeyNames.h"

#include <GLFW/glfw3.h> // Required for: key codes

#include <algorithm>

namespace {

struct ActionInfo {
    int DefaultKey;
    const char* SettingName;
    const char* Label;
};

// In the order of KeyAction.
constexpr std::array<ActionInfo, KeyActionCount> Actions = {{
    {GLFW_KEY_W, "forward", "Walk forward"},
    {GLFW_KEY_S, "back", "Walk back"},
    {GLFW_KEY_A, "left", "Walk left"},
    {GLFW_KEY_D, "right", "Walk right"},
    {GLFW_KEY_SPACE, "jump", "Jump"},
    {GLFW_KEY_P, "pause", "Pause and menu"},
    {GLFW_KEY_F3, "hud", "Show or hide the HUD"},
    {GLFW_KEY_F2, "free_camera", "Free camera"},
    {GLFW_KEY_C, "camera_behind", "Camera behind the robot"},
}};

// Keys with a job of their own. Backspace leaves a key in the menu as it was.
constexpr int ReservedKeys[] = {GLFW_KEY_ESCAPE, GLFW_KEY_BACKSPACE, GLFW_KEY_F1, GLFW_KEY_R, GLFW_KEY_UP,
                                GLFW_KEY_DOWN,   GLFW_KEY_LEFT, GLFW_KEY_RIGHT,        GLFW_KEY_RIGHT_SHIFT,
                                GLFW_KEY_RIGHT_CONTROL};

} // namespace

KeyBindings::KeyBindings()
{
    for (size_t i = 0; i < KeyActionCount; ++i)
        Keys[i] = Actions[i].DefaultKey;
}

bool KeyBindings::IsBindable(int key)
{
    // A key for which KeyName returns an empty name is refused just like a reserved one.
    return !Vantor::KeyName(key).empty() && std::find(std::begin(ReservedKeys), std::end(ReservedKeys), key) ==
                                                std::end(ReservedKeys);
}

bool KeyBindings::Bind(KeyAction action, int key)
{
    if (!IsBindable(key))
        return false;
    const size_t index = static_cast<size_t>(action);
    const auto holder = std::find(Keys.begin(), Keys.end(), key);
    // The holder takes the old key before it is overwritten below. With the defaults, binding Back
    // to W leaves Forward on S. Binding an action to the key it already has changes nothing and
    // still returns true.
    if (holder != Keys.end())
        *holder = Keys[index];
    Keys[index] = key;
    return true;
}

const char* KeyBindings::SettingName(KeyAction action)
{
    return Actions[static_cast<size_t>(action)].SettingName;
}

const char* KeyBindings::Label(KeyAction action)
{
    return Actions[static_cast<size_t>(action)].Label;
}
