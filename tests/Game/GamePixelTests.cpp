#include "GameFixture.h"

#include "Level.h"
#include "Renderer/MenuView.h"
#include "World/Camera.h"
#include "World/DropShadow.h"
#include "World/Character.h"
#include "World/ThirdPersonCamera.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <set>

namespace {

const char* const BannerWindowSettings = "[window]\nwindow_width = 960\nwindow_height = 540\n";

constexpr int AllRows = 1 << 20;

int Difference(const glm::ivec3& a, const glm::ivec3& b)
{
    const glm::ivec3 d = glm::abs(a - b);
    return d.r + d.g + d.b;
}

// The pixels of one colour where the HUD was drawn: clearly different with it than without it.
struct HudPixels {
    int Count = 0;
    glm::ivec2 Min{1 << 20};
    glm::ivec2 Max{-1};

    glm::vec2 Centre() const { return glm::vec2(Min + Max) * 0.5f; }
};

template <typename Predicate>
HudPixels FindHud(const WindowImage& withHud, const WindowImage& withoutHud, int fromRow, int toRow,
                  Predicate isHudColour)
{
    HudPixels found;
    for (int y = fromRow; y < std::min(toRow, withHud.Height); ++y) {
        for (int x = 0; x < withHud.Width; ++x) {
            const glm::ivec3 shown = withHud.At(x, y);
            if (Difference(shown, withoutHud.At(x, y)) < 90 || !isHudColour(shown))
                continue;
            ++found.Count;
            found.Min = glm::min(found.Min, glm::ivec2(x, y));
            found.Max = glm::max(found.Max, glm::ivec2(x, y));
        }
    }
    return found;
}

bool IsWhite(const glm::ivec3& c)
{
    return std::min({c.r, c.g, c.b}) > 150 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40;
}

bool IsRed(const glm::ivec3& c)
{
    return c.r > 120 && c.r > c.g + 80 && c.r > c.b + 80;
}

// A pixel counts as changed when its channels differ by more than this, together.
constexpr int Changed = 30;

// The two white lines of the HUD, their capitals starting 40 and 80 pixels down.
void ExpectTwoHudLines(const WindowImage& shown, const WindowImage& hidden)
{
    const HudPixels firstLine = FindHud(shown, hidden, 0, 75, IsWhite);
    const HudPixels secondLine = FindHud(shown, hidden, 75, AllRows, IsWhite);
    EXPECT_GT(firstLine.Count, 50);
    EXPECT_GT(secondLine.Count, 50);
    EXPECT_NEAR(firstLine.Min.y, 40, 4);
    EXPECT_NEAR(secondLine.Min.y, 80, 4);
}

class GamePixelTest : public GameTest {
protected:
    // Frames of zero length change nothing in the world, so two of them differ only by what the
    // controls changed in between. The first one still shows the camera the last moving frame left.
    void Stand() { RunFrames(1, 0.0f); }

    WindowImage StillFrame()
    {
        return GrabFrame(0.0f);
    }

    // The frame with the HUD, the same frame after F3, and after F3 again.
    void CaptureHudToggle(WindowImage& shown, WindowImage& hidden, WindowImage& shownAgain)
    {
        Stand();
        shown = StillFrame();
        PressKey(GLFW_KEY_F3);
        hidden = StillFrame();
        PressKey(GLFW_KEY_F3);
        shownAgain = StillFrame();
    }

    // Captures the HUD toggle and checks the banner of one colour: large, centred in the 960 x 540
    // window, with the white line "Press R to play again" centred under it, and unchanged after F3
    // twice. Returns the frames for the caller's own checks.
    template <typename Predicate>
    void CaptureCentredBanner(Predicate isBannerColour, WindowImage& shown, WindowImage& hidden)
    {
        WindowImage shownAgain;
        CaptureHudToggle(shown, hidden, shownAgain);
        const HudPixels banner = FindHud(shown, hidden, 150, BannerBottom, isBannerColour);
        EXPECT_GT(banner.Count, 2000);
        EXPECT_NEAR(banner.Centre().x, 480.0f, 96.0f);
        EXPECT_NEAR(banner.Centre().y, 270.0f, 54.0f);
        EXPECT_EQ(CountDifferences(shown, shownAgain, Changed), 0);

        const HudPixels playAgain = FindHud(shown, hidden, BannerBottom, AllRows, IsWhite);
        EXPECT_GT(playAgain.Count, 300);
        EXPECT_NEAR(playAgain.Centre().x, 480.0f, 10.0f);
        EXPECT_NEAR(playAgain.Min.y, 270 + 90, 6);
        EXPECT_LT(playAgain.Max.y, 270 + 90 + 45);
    }

    // Below the banner's letters in the 960 x 540 window, above the line under it.
    static constexpr int BannerBottom = 270 + 80;

    // Holds a free-camera key for as long as the camera takes to fly `metres` at 7 m/s, in
    // frames of at most the quarter second a frame may cover.
    void FlyFreeCamera(int key, float metres)
    {
        Input.Press(key);
        for (float left = metres; left > 0.0f;) {
            const float seconds = std::min(left / 7.0f, 0.25f);
            RunFrames(1, seconds);
            left -= seconds * 7.0f;
        }
        Input.Release(key);
    }

    void SettleAt(uint32_t width)
    {
        ASSERT_TRUE(RunFramesUntil([&] { return TheGame->GetWindow().GetWidth() == width; }, 120));
        RunFrames(5);
    }
};

TEST_F(GamePixelTest, DrawsTheSceneAndTheHudLinesAtTheTopLeft)
{
    StartGame(SmallWindowSettings);
    SettleAt(320);
    WindowImage shown, hidden, shownAgain;
    CaptureHudToggle(shown, hidden, shownAgain);
    ASSERT_EQ(shown.Width, 320);
    ASSERT_EQ(shown.Height, 192);

    // The scene alone is far more than a cleared screen.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < hidden.Rgba.size(); i += 4)
        colours.insert(hidden.Rgba[i] << 16 | hidden.Rgba[i + 1] << 8 | hidden.Rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    // White text in two lines, starting 30 pixels from the left, capitals from 40 and 80 down.
    const HudPixels hud = FindHud(shown, hidden, 0, AllRows, IsWhite);
    EXPECT_GT(hud.Count, 200);
    EXPECT_NEAR(hud.Min.x, 30, 4);
    EXPECT_LT(hud.Max.y, 80 + 35);
    ExpectTwoHudLines(shown, hidden);

    // F3 hides every line; pressing it again brings them back unchanged.
    EXPECT_GT(CountDifferences(shown, hidden, Changed), 200);
    EXPECT_EQ(CountDifferences(shown, shownAgain, Changed), 0);
}

// The free camera flown up to the start container's -X face and looking straight at it from
// 0.6 m: the face fills the view, well within the metre in which the scene's depth would hide
// text drawn with depth testing. The HUD still shows over it.
TEST_F(GamePixelTest, ShowsTheHudOverAWallCloseToTheEye)
{
    StartGame(SmallWindowSettings);
    SettleAt(320);
    ASSERT_TRUE(PressKey(GLFW_KEY_F2));

    // Turn from yaw 45 to 0 (facing +X) with a drag of the left button at 7/60 degree per pixel.
    Input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
    RunFrames(1);
    Input.MoveCursor(-45.0f * 60.0f / 7.0f, 0.0f);
    RunFrames(1);
    Input.ReleaseButton(GLFW_MOUSE_BUTTON_LEFT);
    ASSERT_NEAR(Layer().GetFreeCamera().Yaw, 0.0f, 1e-3f);

    // From (-25, 16, -20) to (-5.14, 2.3, -4.93): the face is the plane x = -4.54.
    FlyFreeCamera(GLFW_KEY_UP, 19.86f);
    FlyFreeCamera(GLFW_KEY_RIGHT_CONTROL, 13.7f);
    FlyFreeCamera(GLFW_KEY_RIGHT, 15.07f);
    const glm::vec3 eye = Layer().GetFreeCamera().Position;
    ASSERT_NEAR(glm::distance(eye, glm::vec3(-5.14f, 2.3f, -4.93f)), 0.0f, 0.01f);

    WindowImage shown, hidden, shownAgain;
    CaptureHudToggle(shown, hidden, shownAgain);
    ExpectTwoHudLines(shown, hidden);
}

TEST_F(GamePixelTest, ShowsTheFrameRateOnlyForAFrameThatHasOne)
{
    StartGame("[window]\nwindow_width = 320\nwindow_height = 192\nshowFPS = true\n");
    SettleAt(320);
    Stand();
    const WindowImage withoutRate = StillFrame();
    const WindowImage withRate = GrabFrame(0.016f);

    const HudPixels line = FindHud(withRate, withoutRate, 110, AllRows, IsWhite);
    EXPECT_GT(line.Count, 50);
    EXPECT_NEAR(line.Min.x, 30, 4);
    EXPECT_NEAR(line.Min.y, 120, 4);
    EXPECT_LT(line.Max.y, 120 + 30);
}

TEST_F(GamePixelTest, ShowsARedLostBannerInTheMiddleOfAResizedWindowUntilF3HidesIt)
{
    // Started small and then enlarged: the HUD follows the window's new size.
    StartGame(SmallWindowSettings);
    TheGame->GetWindow().SetSize(960, 540);
    SettleAt(960);
    ASSERT_EQ(Layer().GetWindowWidth(), 960u);
    for (int fall = 0; fall < 3; ++fall)
        LoseLifeByFalling();
    ASSERT_TRUE(Layer().IsGameLost());

    WindowImage shown, hidden;
    CaptureCentredBanner(IsRed, shown, hidden);
    EXPECT_EQ(FindHud(hidden, shown, 150, AllRows, IsRed).Count, 0);
}

TEST_F(GamePixelTest, ShowsAWhiteWonBannerInTheMiddleUntilF3HidesIt)
{
    StartGame(BannerWindowSettings);
    SettleAt(960);
    CollectAllPackages();
    ASSERT_EQ(Layer().GetPackagesCollected(), 4);

    WindowImage shown, hidden;
    CaptureCentredBanner(IsWhite, shown, hidden);
    EXPECT_EQ(FindHud(shown, hidden, 150, AllRows, IsRed).Count, 0);
}

// Where a world point shows in the window, in pixels from the top-left, as the free camera sees it.
glm::vec2 OnScreen(const MainLayer& layer, const glm::vec3& point)
{
    const glm::vec4 clip = layer.GetProjection() * layer.GetFreeCamera().GetViewMatrix() * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(layer.GetWindowWidth()),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(layer.GetWindowHeight())};
}

float Brightness(const WindowImage& image, glm::vec2 at)
{
    float sum = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const glm::ivec3 c = image.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            sum += static_cast<float>(c.r + c.g + c.b);
        }
    return sum / 27.0f;
}

// The free camera, flown to 10 m short of the start container's top and turned 40 degrees down to
// look at it, stays put while the robot is moved about in frames of no time, so the frames differ
// only by the robot and its shadow. The HUD is hidden. The container's top is at y 4.98.
class DropShadowPixels : public GamePixelTest {
protected:
    void SetUp() override
    {
        StartGame(SmallWindowSettings);
        SettleAt(320);
        ASSERT_TRUE(PressKey(GLFW_KEY_F2));
        ASSERT_TRUE(PressKey(GLFW_KEY_F3));
        // From (-25, 16, -20) facing (1, 0, 1) to (-4.42, 11.41, -10.35): along the front, then
        // left, then down.
        FlyFreeCamera(GLFW_KEY_UP, 21.38f);
        FlyFreeCamera(GLFW_KEY_LEFT, 7.73f);
        FlyFreeCamera(GLFW_KEY_RIGHT_CONTROL, 4.59f);
        ASSERT_NEAR(glm::distance(Layer().GetFreeCamera().Position, glm::vec3(-4.42f, 11.41f, -10.35f)), 0.0f, 0.02f);
        Input.PressButton(GLFW_MOUSE_BUTTON_LEFT);
        RunFrames(1);
        Input.MoveCursor(0.0f, 40.0f * 60.0f / 7.0f);
        RunFrames(1);
        Input.ReleaseButton(GLFW_MOUSE_BUTTON_LEFT);
        ASSERT_NEAR(Layer().GetFreeCamera().Pitch, -40.0f, 1e-3f);
        // Out of sight, behind the camera.
        Away = FrameWithRobotAt(glm::vec3(-60.0f, 16.0f, -60.0f));
        ASSERT_FALSE(Layer().GetPlayerShadow().IsVisible());
    }

    WindowImage FrameWithRobotAt(const glm::vec3& position)
    {
        PlacePlayer(position);
        Stand();
        return StillFrame();
    }

    WindowImage Away;
};

TEST_F(DropShadowPixels, LiesOnTheContainerTopUnderTheRobot)
{
    const WindowImage above = FrameWithRobotAt(glm::vec3(1.0f, 4.98f + 0.85f + 2.0f, -4.93f));
    const Vantor::DropShadow& shadow = Layer().GetPlayerShadow();
    ASSERT_TRUE(shadow.IsVisible());
    EXPECT_NEAR(glm::distance(shadow.GetCentre(), glm::vec3(1.0f, 4.98f, -4.93f)), 0.0f, 0.05f);

    const glm::vec2 centre = OnScreen(Layer(), shadow.GetCentre());
    ASSERT_GT(centre.x, 2.0f);
    ASSERT_LT(centre.x, 317.0f);
    ASSERT_GT(centre.y, 2.0f);
    ASSERT_LT(centre.y, 189.0f);
    const float near = shadow.GetStrength();
    EXPECT_LT(Brightness(above, centre), Brightness(Away, centre) * 0.75f);

    // Higher up it is fainter.
    FrameWithRobotAt(glm::vec3(1.0f, 4.98f + 0.85f + 8.0f, -4.93f));
    EXPECT_GT(shadow.GetStrength(), 0.0f);
    EXPECT_LT(shadow.GetStrength(), near * 0.5f);
}

// Off the container's side there is nothing below but the floor, which has no body: no shadow anywhere,
// so the frame differs from the one without the robot only where the robot itself is drawn.
TEST_F(DropShadowPixels, IsGoneWhenNothingIsBelow)
{
    const glm::vec3 robot(1.0f, 7.83f, -8.6f);
    const WindowImage overNothing = FrameWithRobotAt(robot);
    EXPECT_FALSE(Layer().GetPlayerShadow().IsVisible());

    glm::vec2 low(1e9f);
    glm::vec2 high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.9f : -0.9f, (corner & 4) ? 0.5f : -0.5f);
        const glm::vec2 at = OnScreen(Layer(), robot + offset);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    ASSERT_GT(high.x, 0.0f);
    ASSERT_LT(low.x, 320.0f);
    const float margin = 6.0f; // the bloom's soft edge
    int outside = 0;
    for (int y = 0; y < overNothing.Height; ++y)
        for (int x = 0; x < overNothing.Width; ++x) {
            const bool nearRobot = x >= low.x - margin && x <= high.x + margin && y >= low.y - margin &&
                                   y <= high.y + margin;
            outside += !nearRobot && Difference(overNothing.At(x, y), Away.At(x, y)) > 12;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(CountDifferences(overNothing, Away, Changed), 20); // the robot is in sight
}

// Paused, the scene is drawn dimmed with the menu in the middle: a darker panel with "Paused"
// centred at its top and the items under it.
TEST_F(GamePixelTest, APausedGameIsDimmedWithTheMenuInTheMiddle)
{
    StartGame(BannerWindowSettings);
    SettleAt(960);
    Stand();
    const WindowImage playing = StillFrame();
    ASSERT_TRUE(PressKey(GLFW_KEY_P));
    const WindowImage paused = StillFrame();

    const Vantor::MenuLayout layout =
        Vantor::LayOutMenu(Layer().GetMenu().GetMenu().GetPage(), glm::vec2(paused.Width, paused.Height));
    EXPECT_NEAR(layout.PanelPosition.x + layout.PanelSize.x * 0.5f, 480.0f, 1.0f);
    EXPECT_NEAR(layout.PanelPosition.y + layout.PanelSize.y * 0.5f, 270.0f, 1.0f);
    const HudPixels title = FindHud(paused, playing, 0, static_cast<int>(layout.Rows[0].Position.y), IsWhite);
    EXPECT_GT(title.Count, 300);
    EXPECT_NEAR(title.Centre().x, 480.0f, 6.0f);
    EXPECT_GT(title.Min.y, layout.PanelPosition.y);
    const HudPixels items = FindHud(paused, playing, static_cast<int>(layout.Rows[0].Position.y), AllRows, IsWhite);
    EXPECT_GT(items.Count, 500);
    EXPECT_GT(items.Min.x, layout.PanelPosition.x);

    // Outside the panel every pixel is dimmer, and on the whole about half as bright.
    const glm::ivec2 low(layout.PanelPosition);
    const glm::ivec2 high(layout.PanelPosition + layout.PanelSize);
    double before = 0.0;
    double after = 0.0;
    int brighter = 0;
    for (int y = 0; y < paused.Height; ++y)
        for (int x = 0; x < paused.Width; ++x) {
            if (x >= low.x - 1 && x <= high.x + 1 && y >= low.y - 1 && y <= high.y + 1)
                continue;
            const glm::ivec3 a = playing.At(x, y);
            const glm::ivec3 b = paused.At(x, y);
            before += a.r + a.g + a.b;
            after += b.r + b.g + b.b;
            brighter += b.r > a.r + 1 || b.g > a.g + 1 || b.b > a.b + 1;
        }
    EXPECT_EQ(brighter, 0);
    EXPECT_NEAR(after / before, 0.45, 0.05);
}

} // namespace
