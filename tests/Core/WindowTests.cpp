/*
 * Checks a real window: its opening state and GL context, resizing, the way into fullscreen and
 * back, and the refresh rate log lines. SetSize only sends a request; the stored size changes once
 * the window system reports back during polling, and the resize event reaches the layers after
 * that. Tests that resize therefore poll until the change shows before they check it.
 */
#include "RecordingLayer.h"
#include "StdoutCapture.h"
#include "TestApplication.h"

#include "Core/Events/ApplicationEvent.h"

#include <GLFW/glfw3.h>

#include <glad/gl.h>

using namespace Vantor;

// Records the window's stored size at the moment a resize event arrives.
class SizeProbe final : public Layer {
public:
    explicit SizeProbe(Window& window) : Layer("probe"), Observed(window) {}

    void OnEvent(Event& event) override
    {
        if (event.GetEventType() == EventType::WindowResize) {
            auto& resize = static_cast<WindowResizeEvent&>(event);
            // Both sizes are copied while the event is being handled; read later, the stored size
            // would have caught up and the order could not be told.
            Seen.push_back({resize.GetWidth(), resize.GetHeight(), Observed.GetWidth(), Observed.GetHeight()});
        }
    }

    struct Sample {
        uint32_t EventWidth, EventHeight, StoredWidth, StoredHeight;
    };
    std::vector<Sample> Seen;

private:
    Window& Observed;
};

class WindowTest : public ApplicationTest {};

TEST_F(WindowTest, OpensAtTheDefaultSizeWithA43CoreContext)
{
    EXPECT_EQ(Window().GetWidth(), 1280u);
    EXPECT_EQ(Window().GetHeight(), 768u);
    EXPECT_TRUE(Window().IsVSync());
    EXPECT_FALSE(Window().IsFullscreen());

    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Version 4.3 gives 43 and 4.6 gives 46, so newer contexts pass too.
    EXPECT_GE(major * 10 + minor, 43);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST_F(WindowTest, SizeIsStoredBeforeTheResizeEventIsDispatched)
{
    auto probe = std::make_unique<SizeProbe>(Window());
    SizeProbe& seen = *probe;
    App().PushLayer(std::move(probe));

    Window().SetSize(800, 600);
    ASSERT_TRUE(PollWindowUntil([&] { return !seen.Seen.empty(); }));

    // The newest sample counts, as more than one resize may have arrived.
    const SizeProbe::Sample& sample = seen.Seen.back();
    EXPECT_EQ(sample.EventWidth, 800u);
    EXPECT_EQ(sample.EventHeight, 600u);
    EXPECT_EQ(sample.StoredWidth, 800u);
    EXPECT_EQ(sample.StoredHeight, 600u);
}

TEST_F(WindowTest, SetSizeWritesNothingUntilTheWindowSystemReports)
{
    Window().SetSize(700, 500);
    EXPECT_EQ(Window().GetWidth(), 1280u);
    EXPECT_EQ(Window().GetHeight(), 768u);
    EXPECT_TRUE(PollWindowUntil([&] { return Window().GetWidth() == 700u && Window().GetHeight() == 500u; }));
}

TEST_F(WindowTest, FullscreenOnThenOffRestoresPositionAndSize)
{
    auto* native = static_cast<GLFWwindow*>(Window().GetNativeWindow());
    glfwSetWindowPos(native, 120, 80);
    Window().SetSize(900, 500);
    // The windowed size must settle before fullscreen, as it is the one expected back afterwards.
    ASSERT_TRUE(PollWindowUntil([&] { return Window().GetWidth() == 900u; }));

    Window().SetFullscreen(true);
    EXPECT_TRUE(Window().IsFullscreen());
    // If this call saved the position and size again, it would store the fullscreen ones, and the
    // checks at the end would fail.
    Window().SetFullscreen(true); // already fullscreen: nothing changes
    EXPECT_TRUE(Window().IsFullscreen());
    // The result is not checked; this gives the fullscreen size time to arrive, so the wait for
    // 900 by 500 below is not met by the old size.
    PollWindowUntil([&] { return Window().GetWidth() != 900u; });

    Window().SetFullscreen(false);
    EXPECT_FALSE(Window().IsFullscreen());
    ASSERT_TRUE(PollWindowUntil([&] { return Window().GetWidth() == 900u && Window().GetHeight() == 500u; }));
    int x = 0, y = 0;
    glfwGetWindowPos(native, &x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 80);
}

TEST_F(WindowTest, RefreshRateAlwaysLogsOnTheClientLogger)
{
    StdoutCapture capture;
    Window().SetRefreshRate(144);
    Window().SetRefreshRate(-5);
    const std::string out = capture.Finish();
    EXPECT_EQ(CountOccurrences(out, "Game: Set Refresh rate to 144"), 1);
    // The negative rate is logged as given, neither clamped nor dropped.
    EXPECT_EQ(CountOccurrences(out, "Game: Set Refresh rate to -5"), 1);
}
