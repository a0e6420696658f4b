#pragma once

#include "Core/Input.h"

namespace Vantor {

// Answers every poll from GLFW's state of the application's window, as of the
// latest poll of the window system.
class WindowsInput final : public Input {
protected:
    bool IsKeyPressedImpl(int keyCode) override;
    bool IsMouseButtonPressedImpl(int button) override;
    std::pair<float, float> GetMousePositionImpl() override;
    float GetMouseXImpl() override;
    float GetMouseYImpl() override;
};

} // namespace Vantor
