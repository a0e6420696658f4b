/*
 * Plays the real game with scripted keys and settings, then checks which camera flies, whether the
 * HUD shows, how large the frame is and that OpenGL reports no error. Frame sizes are read back
 * from the OpenGL objects themselves, and ExpectFrameSize holds them against the layer's own size
 * and projection. Those queries need a current context, so StartGame comes before them. Start-up
 * messages are captured from standard output, so a capture has to begin before the game starts.
 */
#include "GameFixture.h"

#include "GLDebugLog.h"
#include "StdoutCapture.h"
#include "World/Camera.h"
#include "World/Character.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>
#include <glad/gl.h>

namespace {

// Asks the framebuffer for the name of the texture behind the attachment, then measures that
// texture's level 0. The attachment has to be a 2D texture, since a renderbuffer's name means
// nothing to the texture queries. Framebuffer 0 and texture 0 are bound on return.
glm::ivec2 TextureSize(uint32_t framebuffer, GLenum attachment)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint texture = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &texture);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glm::ivec2 size(0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.y);
    glBindTexture(GL_TEXTURE_2D, 0);
    return size;
}

// The depth attachment is a renderbuffer, which has its own binding point and size queries, so
// TextureSize cannot measure it.
glm::ivec2 DepthSize(uint32_t framebuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint renderbuffer = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glm::ivec2 size(0);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &size.x);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &size.y);
    return size;
}

// The scene's render targets, as (width, height).
std::vector<glm::ivec2> SceneTargetSizes(const MainLayer& layer)
{
    return {TextureSize(layer.GetHDRFramebuffer(), GL_COLOR_ATTACHMENT0),
            TextureSize(layer.GetHDRFramebuffer(), GL_COLOR_ATTACHMENT1), DepthSize(layer.GetHDRFramebuffer())};
}

// The bloom's render targets, as (width, height).
std::vector<glm::ivec2> BloomTargetSizes(const MainLayer& layer)
{
    return {TextureSize(layer.GetPingpongFramebuffer(0), GL_COLOR_ATTACHMENT0),
            TextureSize(layer.GetPingpongFramebuffer(1), GL_COLOR_ATTACHMENT0)};
}

// A perspective matrix holds f / aspect in [0][0] and f in [1][1], so their quotient is the aspect
// whatever the field of view. At 96 x 64 it has to come out as 1.5.
float AspectOf(const glm::mat4& projection)
{
    return projection[1][1] / projection[0][0];
}

// The layer's render size, its projection's aspect and the scene's render targets all match
// width x height; the bloom's targets are half as wide and half as high.
void ExpectFrameSize(const MainLayer& layer, uint32_t width, uint32_t height)
{
    EXPECT_EQ(layer.GetWindowWidth(), width);
    EXPECT_EQ(layer.GetWindowHeight(), height);
    EXPECT_NEAR(AspectOf(layer.GetProjection()), static_cast<float>(width) / static_cast<float>(height), 1e-4f);
    for (const glm::ivec2& size : SceneTargetSizes(layer))
        EXPECT_EQ(size, glm::ivec2(width, height));
    // Whole-number division, so an odd window size rounds down: 333 x 211 would give 166 x 105.
    for (const glm::ivec2& size : BloomTargetSizes(layer))
        EXPECT_EQ(size, glm::ivec2(width / 2, height / 2));
}

TEST_F(GameTest, F2SwitchesToTheFreeCameraAndBack)
{
    StartGame();
    RunFrames(2);
    const glm::vec3 freeStart = Layer().GetFreeCamera().Position;

    EXPECT_TRUE(PressKey(GLFW_KEY_F2));
    EXPECT_TRUE(Layer().IsFreeCameraMode());

    // The arrow keys now fly the free camera; the character still walks with W.
    Input.Press(GLFW_KEY_UP);
    Input.Press(GLFW_KEY_W);
    RunFrames(30);
    Input.ReleaseAll();
    const glm::vec3 flown = Layer().GetFreeCamera().Position - freeStart;
    // Thirty frames of 1/60 s at 7 m/s come to 3.5 m; the direction is checked separately, against
    // Front.
    EXPECT_NEAR(glm::length(flown), 7.0f * 30.0f * FrameTime, 0.01f);
    EXPECT_GT(glm::dot(flown, Layer().GetFreeCamera().Front), 0.0f);
    // Only x and z count, so that a robot merely falling does not pass as walking.
    EXPECT_GT(glm::length(glm::vec2(Layer().GetPlayer().GetVelocity().x, Layer().GetPlayer().GetVelocity().z)), 1.0f);

    EXPECT_TRUE(PressKey(GLFW_KEY_F2));
    EXPECT_FALSE(Layer().IsFreeCameraMode());
    const glm::vec3 parked = Layer().GetFreeCamera().Position;
    Input.Press(GLFW_KEY_UP);
    RunFrames(5);
    EXPECT_EQ(Layer().GetFreeCamera().Position, parked);
}

TEST_F(GameTest, F3TogglesTheHudAndEveryKeyPressIsHandled)
{
    StartGame();
    EXPECT_TRUE(PressKey(GLFW_KEY_F3));
    EXPECT_FALSE(Layer().IsHUDShown());
    EXPECT_TRUE(PressKey(GLFW_KEY_F3));
    EXPECT_TRUE(Layer().IsHUDShown());

    EXPECT_TRUE(PressKey(GLFW_KEY_W));
    EXPECT_TRUE(Layer().IsHUDShown());
    EXPECT_FALSE(Layer().IsFreeCameraMode());
}

TEST_F(GameTest, ResizeRebuildsProjectionAndRenderTargets)
{
    StartGame();
    RunFrames(2);
    ExpectFrameSize(Layer(), 96, 64);

    // SetSize asks the window system, and the new size may arrive some frames later, so frames run
    // until the layer has taken it. Without the wait, the checks below could still see 96 x 64.
    TheGame->GetWindow().SetSize(128, 80);
    ASSERT_TRUE(RunFramesUntil([&] { return Layer().GetWindowWidth() == 128; }, 120));
    ExpectFrameSize(Layer(), 128, 80);

    // A minimised window reports a zero size: everything stays as it was.
    Vantor::WindowResizeEvent minimised(0, 0);
    TheGame->OnEvent(minimised);
    EXPECT_FALSE(minimised.Handled);
    ExpectFrameSize(Layer(), 128, 80);
}

// The primary monitor's current mode, as the window system reports it.
glm::uvec2 ScreenMode()
{
    glfwInit(); // does nothing once the game's window has initialised it
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    return {mode->width, mode->height};
}

// The windowed size stays 96 x 64, so a frame that ignored the fullscreen keys would show up as
// the wrong size.
std::string FullscreenSettings(glm::uvec2 size)
{
    return "[window]\nwindow_width = 96\nwindow_height = 64\nfullscreen = true\nfullscreen_width = " +
           std::to_string(size.x) + "\nfullscreen_height = " + std::to_string(size.y) + "\n";
}

TEST_F(GameTest, FullscreenSettingSizesTheFrameToAModeOfTheScreen)
{
    const glm::uvec2 screen = ScreenMode();
    // The screen's own mode is taken as asked, and sizes everything before the window system
    // reports the switch.
    StdoutCapture capture;
    StartGame(FullscreenSettings(screen));
    EXPECT_EQ(CountOccurrences(capture.Finish(), "fullscreen"), 0);
    ExpectFrameSize(Layer(), screen.x, screen.y);
}

TEST_F(GameTest, FullscreenSizeWithoutAModeWarnsAndTakesTheScreensMode)
{
    StdoutCapture capture;
    StartGame(FullscreenSettings({400, 240}));
    const glm::uvec2 screen = ScreenMode();
    EXPECT_EQ(CountOccurrences(capture.Finish(),
                               "Game: The screen has no 400 x 240 mode for fullscreen_width and fullscreen_height; "
                               "using its " + std::to_string(screen.x) + " x " + std::to_string(screen.y) + "\n"),
              1);
    ExpectFrameSize(Layer(), screen.x, screen.y);
}

TEST_F(GameTest, WindowLargerThanTheScreenIsReducedToTheScreen)
{
    StdoutCapture capture;
    // Only the width is too large, so the height of 64 has to come through unchanged; this needs a
    // screen narrower than 16384.
    StartGame("[window]\nwindow_width = 16384\nwindow_height = 64\n");
    const glm::uvec2 screen = ScreenMode();
    EXPECT_EQ(CountOccurrences(capture.Finish(), "Game: Setting window_width = 16384 is larger than the screen; using " +
                                                     std::to_string(screen.x) + "\n"),
              1);
    EXPECT_EQ(Layer().GetWindowWidth(), screen.x);
    ExpectFrameSize(Layer(), screen.x, 64);
}

TEST_F(GameTest, PlaysHundredsOfFramesWithoutAnOpenGLError)
{
    StartGame();
    // glGetError also clears the flag it returns, so an error found at the end arose after this
    // point.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLDebugLog errors;

    Input.Press(GLFW_KEY_W);
    // One run mixes many states: a jump at frames 60 to 62, the free camera from 100 to 140, the
    // HUD hidden from 150 to 160. W stays held throughout, and the left arrow and mouse button
    // from frame 120 on, so they span the switch back to the follow camera.
    for (int frame = 0; frame < 300; ++frame) {
        Input.MoveCursor(static_cast<float>(frame % 40), static_cast<float>(frame % 25));
        if (frame == 60)
            Input.Press(GLFW_KEY_SPACE);
        if (frame == 62)
            Input.Release(GLFW_KEY_SPACE);
        if (frame == 100 || frame == 140)
            PressKey(GLFW_KEY_F2);
        if (frame == 120) {
            Input.Press(GLFW_KEY_LEFT);
            Input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
        }
        if (frame == 150 || frame == 160)
            PressKey(GLFW_KEY_F3);
        if (frame == 180)
            TheGame->GetWindow().SetSize(112, 72);
        RunFrames(1);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.Errors().empty()) << errors.Errors().front();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
