#pragma once

#include "Core/Input.h"

#include <bitset>
#include <vector>

namespace Vantor {

// Answers every poll from a snapshot of GLFW's state of the application's
// window, taken by Sample. A key or button pressed and released between two
// samples shows as pressed in the next one: a quick tap is never lost, however
// long the frame. The gamepad is the first one GLFW's gamepad mappings know.
class WindowsInput final : public Input {
public:
    // GLFW's key codes run up to 348, its mouse buttons up to 7.
    static constexpr int KeyCount = 349;
    static constexpr int ButtonCount = 8;

protected:
    void SampleImpl() override;
    bool IsKeyPressedImpl(int keyCode) override;
    bool IsMouseButtonPressedImpl(int button) override;
    std::pair<float, float> GetMousePositionImpl() override;
    GamepadState GetGamepadImpl() override { return Pad; }

private:
    void SampleGamepad();

    std::bitset<KeyCount> Keys;
    std::bitset<ButtonCount> Buttons;
    std::pair<float, float> Cursor{0.0f, 0.0f};
    GamepadSelector Pads;
    std::vector<GamepadSelector::Pad> ConnectedPads; // reused by every sample, so sampling allocates nothing
    GamepadState Pad;
};

} // namespace Vantor
