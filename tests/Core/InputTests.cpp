/*
 * Sends real key strokes to the application window through the X server and checks the two ways
 * they reach the program: as events seen by a pushed layer, and as state polled through Input.
 * Strokes arrive some time after they are sent, so the tests poll the window or run a frame before
 * they look for a result.
 */
#include "TestApplication.h"

#include "Core/Events/KeyEvent.h"
#include "Core/Input.h"

#include "XKeyboard.h"

#include <GLFW/glfw3.h>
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

// Real key strokes sent through the X server.
class XTestInput : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        Keyboard = std::make_unique<XKeyboard>(Window());
        ASSERT_TRUE(Keyboard->IsReady());
        // The condition never holds, so this polls for the whole 0.2 before the first stroke is
        // sent.
        PollWindowUntil([] { return false; }, 0.2);
    }

    void TearDown() override
    {
        // The keyboard was built on the window, so it goes before the base class tears down.
        Keyboard.reset();
        ApplicationTest::TearDown();
    }

    void SendKey(unsigned long key, bool down) { Keyboard->Send(key, down); }

    std::unique_ptr<XKeyboard> Keyboard;
};

TEST_F(XTestInput, KeyStrokesArriveAsEventsAndArePolledAsPressed)
{
    auto journal = std::make_unique<KeyJournal>();
    // Taken before the move below, which leaves journal null.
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

// A key pressed and released between two polls is one sample long, never lost and never longer.
TEST_F(XTestInput, AQuickTapShowsAsPressedForOneSample)
{
    Keyboard->Tap(XK_space);
    ASSERT_TRUE(PollWindowUntil([] { return Input::IsKeyPressed(GLFW_KEY_SPACE); }));
    // Polls on after the press was seen, so a key that stayed down would still show below.
    PollWindowUntil([] { return false; }, 0.05);
    EXPECT_FALSE(Input::IsKeyPressed(GLFW_KEY_SPACE));
}

TEST_F(XTestInput, EscapeTappedWithinOneFrameQuits)
{
    // Press and release are both sent before the single frame, so quitting can't depend on Escape
    // still being held.
    Keyboard->Tap(XK_Escape);
    App().RunFrame(Timestep(1.0f / 60.0f));
    EXPECT_FALSE(App().IsRunning());
}
