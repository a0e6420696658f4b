#include "TestApplication.h"

#include "Core/Events/KeyEvent.h"
#include "Core/Input.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace Vantor;

// Counts the key events that reach the layers.
class KeyJournal final : public Layer {
public:
    KeyJournal() : Layer("keys") {}

    void OnEvent(Event& event) override
    {
        if (event.GetEventType() == EventType::KeyPressed)
            Pressed.push_back(static_cast<KeyPressedEvent&>(event).GetKeyCode());
        if (event.GetEventType() == EventType::KeyReleased)
            Released.push_back(static_cast<KeyReleasedEvent&>(event).GetKeyCode());
    }

    std::vector<int> Pressed;
    std::vector<int> Released;
};

// Real key strokes sent through the X server with the XTest extension.
class XTestInput : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        Display = XOpenDisplay(nullptr);
        ASSERT_NE(Display, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(Display, &event, &error, &major, &minor));
        auto* native = static_cast<GLFWwindow*>(Window().GetNativeWindow());
        XSetInputFocus(Display, glfwGetX11Window(native), RevertToParent, CurrentTime);
        XSync(Display, False);
        PollWindowUntil([] { return false; }, 0.2);
    }

    void TearDown() override
    {
        if (Display)
            XCloseDisplay(Display);
        ApplicationTest::TearDown();
    }

    void SendKey(KeySym key, bool down)
    {
        XTestFakeKeyEvent(Display, XKeysymToKeycode(Display, key), down ? True : False, CurrentTime);
        XFlush(Display);
    }

    ::Display* Display = nullptr;
};

TEST_F(XTestInput, KeyStrokesArriveAsEventsAndArePolledAsPressed)
{
    auto journal = std::make_unique<KeyJournal>();
    KeyJournal& keys = *journal;
    App().PushLayer(std::move(journal));

    SendKey(XK_a, true);
    ASSERT_TRUE(PollWindowUntil([&] { return !keys.Pressed.empty(); }));
    EXPECT_EQ(keys.Pressed.front(), GLFW_KEY_A);
    EXPECT_TRUE(Input::IsKeyPressed(GLFW_KEY_A));
    EXPECT_FALSE(Input::IsKeyPressed(GLFW_KEY_B));

    SendKey(XK_a, false);
    ASSERT_TRUE(PollWindowUntil([&] { return !keys.Released.empty(); }));
    EXPECT_EQ(keys.Released.front(), GLFW_KEY_A);
    EXPECT_FALSE(Input::IsKeyPressed(GLFW_KEY_A));
}
