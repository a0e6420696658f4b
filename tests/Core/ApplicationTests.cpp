/*
 * Runs a real application with journalling layers and checks the order in which events, simulation
 * steps and frame updates reach them. Each test pushes its layers from the bottom up, then sends
 * an event or runs frames, and compares the shared journal with the expected entries. Tests that
 * need input put their own input object in place once the layers are pushed.
 */
#include "RecordingLayer.h"
#include "ScriptedInput.h"
#include "TestApplication.h"

#include "Core/Events/KeyEvent.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

#include <algorithm>

using namespace Vantor;

using Journal = std::vector<std::string>;

// The layers and the test share one journal, so the order of its entries is the order of calls
// across all layers.
class Propagation : public ApplicationTest {
protected:
    void Push(const std::string& name, bool handles = false)
    {
        App().PushLayer(std::make_unique<RecordingLayer>(name, Events, handles));
    }

    Journal Events;
};

TEST_F(Propagation, EventsGoTopDownAndStopAtTheFirstLayerThatHandlesThem)
{
    Push("bottom");
    Push("middle", /*handles=*/true);
    Push("top");

    KeyPressedEvent event(65, 0);
    App().OnEvent(event);

    EXPECT_EQ(Events, (Journal{"top KeyPressed", "middle KeyPressed"}));
    EXPECT_TRUE(event.Handled);
}

TEST_F(Propagation, CloseEventStillReachesTheTopLayerAndStopsTheLoop)
{
    Push("bottom");
    Push("top");

    WindowCloseEvent event;
    App().OnEvent(event);

    // Neither layer was asked to handle events, yet the bottom one hears nothing and the event
    // ends up handled.
    EXPECT_EQ(Events, (Journal{"top WindowClose"}));
    EXPECT_TRUE(event.Handled);
    EXPECT_FALSE(App().IsRunning());
}

TEST_F(Propagation, RealResizeSetsTheViewportAndReachesEveryLayer)
{
    Push("bottom");
    Push("top");

    Window().SetSize(640, 360);
    // The new size comes back through the window system, so the test polls until the window
    // reports it before reading the viewport.
    ASSERT_TRUE(PollWindowUntil([&] { return Window().GetWidth() == 640 && Window().GetHeight() == 360; }));

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 360);
    // Cursor events may arrive in the same poll; only the resize matters here.
    Journal resizes;
    for (const std::string& entry : Events)
        if (entry.find("WindowResize") != std::string::npos)
            resizes.push_back(entry);
    // The window system may report a resize more than once, so only the first pair is compared.
    ASSERT_GE(resizes.size(), 2u);
    EXPECT_EQ(resizes[0], "top WindowResize");
    EXPECT_EQ(resizes[1], "bottom WindowResize");
}

// A frame of 0.045 s holds 2.7 steps: two run now, the rest carries into the next frame.
TEST_F(Propagation, FrameRunsItsStepsThenUpdatesLayersBottomToTopWithTheFrameTime)
{
    Push("bottom");
    Push("top");

    App().RunFrame(Timestep(0.045f));

    const std::string step = " step " + std::to_string(FrameClock::Step * 1000.0f);
    const std::string update = " update " + std::to_string(Timestep(0.045f).GetMilliseconds());
    // Only the first six entries are compared, since window events may follow them in the journal.
    ASSERT_GE(Events.size(), 6u);
    EXPECT_EQ(Journal(Events.begin(), Events.begin() + 6),
              (Journal{"bottom" + step, "top" + step, "bottom" + step, "top" + step, "bottom" + update,
                       "top" + update}));
    EXPECT_NEAR(App().GetFrameClock().GetTimeSinceStep(), FrameClock::Step * 0.7f, 1e-6f);
    EXPECT_TRUE(App().IsRunning());

    // The 0.7 of a step left over and the next 2.7 make 3.4, so this frame runs three steps. Two
    // layers write six step entries, which puts the first update at index 6.
    Events.clear();
    App().RunFrame(Timestep(0.045f));
    ASSERT_GE(Events.size(), 8u);
    EXPECT_EQ(Events[6], "bottom" + update);
}

// Tells the journal when each simulation step begins, as a recording or a replay hears it.
class StepJournalInput final : public Input {
public:
    // Takes the place of the current input and keeps the old one, which the destructor puts back;
    // such objects must therefore end in the reverse order of their making.
    explicit StepJournalInput(Journal& journal) : Entries(journal), Previous(SetInstance(this)) {}
    ~StepJournalInput() override { SetInstance(Previous); }

protected:
    void BeginStepImpl() override { Entries.push_back("input begins a step"); }
    bool IsKeyPressedImpl(int) override { return false; }
    bool IsMouseButtonPressedImpl(int) override { return false; }
    std::pair<float, float> GetMousePositionImpl() override { return {0.0f, 0.0f}; }
    GamepadState GetGamepadImpl() override { return {}; }

private:
    Journal& Entries;
    Input* Previous;
};

TEST_F(Propagation, TheInputHearsEachStepBeginBeforeAnyLayerRunsIt)
{
    Push("bottom");
    StepJournalInput input(Events);

    App().RunFrame(Timestep(0.045f));

    const std::string step = "bottom step " + std::to_string(FrameClock::Step * 1000.0f);
    ASSERT_GE(Events.size(), 4u);
    // The 2.7 steps of this frame run as two, and each must be announced before the layer's own
    // entry.
    EXPECT_EQ(Journal(Events.begin(), Events.begin() + 4),
              (Journal{"input begins a step", step, "input begins a step", step}));
}

TEST_F(Propagation, EscapeHeldEndsTheLoopAfterTheFrameCompletes)
{
    Push("only");
    ScriptedInput input;
    // The key is down before the loop starts, so the very first frame sees it.
    input.Press(GLFW_KEY_ESCAPE);

    App().Run();

    EXPECT_FALSE(App().IsRunning());
    // One whole frame ran, and no second one. (Window events such as the focus the shared X server
    // gives may come in around it.)
    const auto updates = std::count_if(Events.begin(), Events.end(),
                                       [](const std::string& entry) { return entry.rfind("only update", 0) == 0; });
    EXPECT_EQ(updates, 1);
}
