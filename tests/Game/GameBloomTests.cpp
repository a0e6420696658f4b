// The bloom blurs the bright parts at half resolution in two passes. It must give the picture that
// ten full-resolution passes gave: the reference below is that blur, computed here on the same
// frame's scene outputs, and composited as the game composites.
#include "GameFixture.h"

#include "Level.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

namespace {

const glm::vec3 StartPosition(-2.28f, 8.0f, -5.04f);
const glm::vec3 Behind(0.0f, 0.0f, 9.0f); // the follow camera looks along -z at the start

// One direction of the ten-pass blur: nine binomial taps, edges clamped.
HdrImage BlurPass(const HdrImage& image, bool horizontal)
{
    constexpr float Weights[5] = {0.2270270270f, 0.1945945946f, 0.1216216216f, 0.0540540541f, 0.0162162162f};
    HdrImage blurred{image.Width, image.Height, std::vector<glm::vec4>(image.Texels.size())};
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            glm::vec4 sum(0.0f);
            for (int k = -4; k <= 4; ++k) {
                const int sx = horizontal ? std::clamp(x + k, 0, image.Width - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + k, 0, image.Height - 1);
                sum += image.Texels[static_cast<size_t>(sy) * image.Width + sx] * Weights[std::abs(k)];
            }
            blurred.Texels[static_cast<size_t>(y) * image.Width + x] = sum;
        }
    }
    return blurred;
}

// The bloom as the game drew it with ten full-resolution passes: horizontal, vertical, five times.
HdrImage TenPassBloom(HdrImage bright)
{
    for (int pass = 0; pass < 10; ++pass)
        bright = BlurPass(bright, pass % 2 == 0);
    return bright;
}

uint8_t ToneMapped(float hdr, float exposure)
{
    const float mapped = std::pow(1.0f - std::exp(-hdr * exposure), 1.0f / 2.2f);
    return static_cast<uint8_t>(std::lround(std::clamp(mapped, 0.0f, 1.0f) * 255.0f));
}

// The composite of the scene and a bloom, as the window shows it (rows from the bottom).
WindowImage Composite(const HdrImage& scene, const HdrImage& bloom, float exposure)
{
    WindowImage image{scene.Width, scene.Height, std::vector<uint8_t>(scene.Texels.size() * 4)};
    for (size_t i = 0; i < scene.Texels.size(); ++i) {
        const glm::vec4 hdr = scene.Texels[i] + bloom.Texels[i];
        for (int c = 0; c < 3; ++c)
            image.Rgba[i * 4 + c] = ToneMapped(hdr[c], exposure);
        image.Rgba[i * 4 + 3] = 255;
    }
    return image;
}

// How many texels are bright enough to glow: the light cubes in view.
int GlowingTexels(const HdrImage& bright)
{
    return static_cast<int>(std::count_if(bright.Texels.begin(), bright.Texels.end(), [](const glm::vec4& texel) {
        return glm::dot(glm::vec3(texel), glm::vec3(0.2126f, 0.7152f, 0.0722f)) > 1.0f;
    }));
}

class GameBloomTest : public GameTest {
protected:
    void StartWithGrownFountains(const std::string& settings, uint32_t width)
    {
        StartGame(settings);
        ASSERT_TRUE(RunFramesUntil([&] { return TheGame->GetWindow().GetWidth() == width; }, 120));
        // The robot stands on the first container meanwhile.
        RunFrames(30, 0.05f);
    }

    // The PSNR of the frame against the ten-pass reference made from its own scene outputs.
    double StillFramePsnr()
    {
        const WindowImage shown = StillFrameWithScene();
        EXPECT_GT(GlowingTexels(Grabber.BrightParts), 10) << "no light cube in view";
        return Psnr(Composite(Grabber.SceneColour, TenPassBloom(Grabber.BrightParts), 1.0f), shown);
    }

    // A still frame (no time passes, so nothing moves) with the scene outputs it was made from.
    WindowImage StillFrameWithScene()
    {
        Grabber.SceneFramebuffer = Layer().GetHDRFramebuffer();
        RunFrames(1, 0.0f); // the camera catches up with where the last frame left things
        const WindowImage frame = GrabFrame(0.0f);
        Grabber.SceneFramebuffer = 0;
        return frame;
    }
};

TEST_F(GameBloomTest, TheHalfResolutionBloomGivesTheTenPassPictureWithin40Decibels)
{
    StartWithGrownFountains("[window]\nwindow_width = 640\nwindow_height = 384\n", 640);

    // Each view shows light cubes, a package fountain and the HUD.
    struct View {
        const char* Name;
        bool FreeCamera;
        int FramesFlyingUp;   // of the free camera, before the frame is taken
        glm::vec3 Player;
    };
    const auto& packages = DesignTower().Packages;
    const View views[] = {
        {"the free camera at the foot of the tower", true, 0, StartPosition},
        {"the free camera raised by 7 m", true, 60, StartPosition},
        {"following the robot behind the second package", false, 0, packages[1].RespawnPoint + Behind},
        {"following the robot behind the fourth package", false, 0, packages[3].RespawnPoint + Behind},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.Name);
        if (Layer().IsFreeCameraMode() != view.FreeCamera)
            PressKey(GLFW_KEY_F2);
        Input.Press(GLFW_KEY_RIGHT_SHIFT);
        RunFrames(view.FramesFlyingUp);
        Input.ReleaseAll();
        PlacePlayer(view.Player);
        RunFrames(1); // the physics step takes the robot there

        const double psnr = StillFramePsnr();
        std::printf("%s: %.1f dB\n", view.Name, psnr);
        RecordProperty(view.Name, std::to_string(psnr));
        EXPECT_GE(psnr, 40.0);
    }
}

// Halving an odd size drops a texel; the glow must still lie where the light is.
TEST_F(GameBloomTest, AtAnOddWindowSizeTheGlowStaysInPlace)
{
    StartWithGrownFountains("[window]\nwindow_width = 333\nwindow_height = 211\n", 333);
    PressKey(GLFW_KEY_F2);
    EXPECT_GE(StillFramePsnr(), 40.0);
}

} // namespace
