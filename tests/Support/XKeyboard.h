#pragma once

// Xlib's display, declared here so that its macros stay out of the engine's headers.
struct _XDisplay;

namespace Vantor {
class Window;
} // namespace Vantor

// Real key strokes and pointer motion sent through the X server with the XTest
// extension, to a window that it gives the keyboard focus. Tests that use it
// run on an X server of their own (OWN_DISPLAY), so no other window takes the
// focus or the pointer.
class XKeyboard {
public:
    explicit XKeyboard(Vantor::Window& window);
    ~XKeyboard();

    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // Whether the server could be opened and has the XTest extension.
    bool IsReady() const { return Ready; }
    // Gives the window the keyboard focus again, after another has taken it.
    void Focus();
    // `key` is an X key symbol (XK_a, XK_Escape, ...).
    void Send(unsigned long key, bool down);
    // Presses and releases the key at once: both reach the window in one poll.
    void Tap(unsigned long key);
    // Moves the pointer by (dx, dy) pixels, as a mouse does.
    void MovePointer(int dx, int dy);
    // Puts the pointer at (x, y) in the window's client area.
    void MovePointerTo(int x, int y);

private:
    _XDisplay* Server = nullptr;
    Vantor::Window& Target;
    bool Ready = false;
};
