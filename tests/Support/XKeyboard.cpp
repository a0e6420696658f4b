/*
 * Fakes keyboard and pointer input over its own connection to the X server, separate from the one
 * GLFW uses. Callers ask IsReady first, since the sending methods do not check it.
 */
#include "XKeyboard.h"

#include "Core/Window.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XKeyboard::XKeyboard(Vantor::Window& window) : Server(XOpenDisplay(nullptr)), Target(window)
{
    int event = 0, error = 0, major = 0, minor = 0;
    Ready = Server && XTestQueryExtension(Server, &event, &error, &major, &minor);
    if (Ready)
        Focus();
}

void XKeyboard::Focus()
{
    auto* native = static_cast<GLFWwindow*>(Target.GetNativeWindow());
    XSetInputFocus(Server, glfwGetX11Window(native), RevertToParent, CurrentTime);
    // XSync waits until the server has handled the request; XFlush, as in Send, only hands it
    // over.
    XSync(Server, False);
}

XKeyboard::~XKeyboard()
{
    if (Server)
        XCloseDisplay(Server);
}

void XKeyboard::Send(unsigned long key, bool down)
{
    XTestFakeKeyEvent(Server, XKeysymToKeycode(Server, key), down ? True : False, CurrentTime);
    XFlush(Server);
}

void XKeyboard::Tap(unsigned long key)
{
    XTestFakeKeyEvent(Server, XKeysymToKeycode(Server, key), True, CurrentTime);
    XTestFakeKeyEvent(Server, XKeysymToKeycode(Server, key), False, CurrentTime);
    XSync(Server, False);
}

void XKeyboard::MovePointer(int dx, int dy)
{
    XTestFakeRelativeMotionEvent(Server, dx, dy, CurrentTime);
    XSync(Server, False);
}

void XKeyboard::MovePointerTo(int x, int y)
{
    int left = 0;
    int top = 0;
    // GLFW reports the client area's corner in screen coordinates: with the window at (100, 50),
    // the point (10, 20) becomes (110, 70).
    glfwGetWindowPos(static_cast<GLFWwindow*>(Target.GetNativeWindow()), &left, &top);
    // Screen -1 means the screen the pointer is already on.
    XTestFakeMotionEvent(Server, -1, left + x, top + y, CurrentTime);
    XSync(Server, False);
}
