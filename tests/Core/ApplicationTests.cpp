#include "RecordingLayer.h"
#include "ScriptedInput.h"
#include "TestApplication.h"

#include "Core/Events/KeyEvent.h"

#include <glad/gl.h>
#include <GLFW/glfw3.h>

using namespace Vantor;

using Journal = std::vector<std::string>;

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

    EXPECT_EQ(Events, (Journal{"top WindowClose"}));
    EXPECT_TRUE(event.Handled);
    EXPECT_FALSE(App().IsRunning());
}

TEST_F(Propagation, RealResizeSetsTheViewportAndReachesEveryLayer)
{
    Push("bottom");
    Push("top");

    Window().SetSize(640, 360);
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
    ASSERT_GE(resizes.size(), 2u);
    EXPECT_EQ(resizes[0], "top WindowResize");
    EXPECT_EQ(resizes[1], "bottom WindowResize");
}

TEST_F(Propagation, FrameUpdatesLayersBottomToTopWithTheTimestep)
{
    Push("bottom");
    Push("top");

    App().RunFrame(Timestep(0.25f));

    ASSERT_GE(Events.size(), 2u);
    EXPECT_EQ(Events[0], "bottom update 250.000000");
    EXPECT_EQ(Events[1], "top update 250.000000");
    EXPECT_TRUE(App().IsRunning());
}

TEST_F(Propagation, EscapeHeldEndsTheLoopAfterTheFrameCompletes)
{
    Push("only");
    ScriptedInput input;
    input.Press(GLFW_KEY_ESCAPE);

    App().Run();

    EXPECT_FALSE(App().IsRunning());
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.front().rfind("only update", 0), 0u);
}
