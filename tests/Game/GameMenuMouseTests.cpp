// The pause menu worked with the mouse. The desktop's pointer is one for the whole X server, so
// these run on a display of their own.
#include "GameFixture.h"

#include "Renderer/MenuView.h"

#include <GLFW/glfw3.h>

namespace {

class GameMenuMouse : public GameTest {
protected:
    const Vantor::Menu& Menu() const { return Layer().GetMenu().GetMenu(); }
    std::string Page() const { return Menu().GetPage().Title; }

    // The middle of an item's row, or of the left or right half of its value, on the page shown.
    glm::vec2 PointOf(int item, int side = 0) const
    {
        const glm::vec2 screen(Layer().GetWindowWidth(), Layer().GetWindowHeight());
        const Vantor::MenuLayout layout = Vantor::LayOutMenu(Menu().GetPage(), screen);
        const Vantor::MenuLayout::Row& row = layout.Rows[static_cast<size_t>(item)];
        glm::vec2 point = row.Position + row.Size * 0.5f;
        if (side != 0) {
            const float right = layout.PanelPosition.x + layout.PanelSize.x - 40.0f * layout.Scale;
            point.x = side < 0 ? right - 200.0f * layout.Scale : right - 20.0f * layout.Scale;
        }
        return point;
    }

    void Click(const glm::vec2& point)
    {
        PointAt(point.x, point.y);
        Vantor::MouseButtonPressedEvent click(GLFW_MOUSE_BUTTON_LEFT);
        TheGame->OnEvent(click);
        RunFrames(1);
    }
};

// Pointing gives the focus, a click chooses, a click on a value's halves steps it down or up.
TEST_F(GameMenuMouse, PointingAndClickingWorkTheMenuAndQuitEndsTheGame)
{
    StartGame(SmallWindowSettings);
    RunFrames(2);
    PressKey(GLFW_KEY_P);
    PointAt(PointOf(2).x, PointOf(2).y);
    EXPECT_EQ(Menu().GetFocusedItem().Label, "Controls");

    Click(PointOf(1));
    ASSERT_EQ(Page(), "Settings");
    Click(PointOf(2, -1));
    EXPECT_FLOAT_EQ(Layer().GetSettings().Volume, 0.95f);
    Click(PointOf(7, 1));
    EXPECT_FLOAT_EQ(Layer().GetSettings().CameraDistance, 11.0f);
    Click(PointOf(3));
    EXPECT_TRUE(Layer().GetSettings().Mute);
    Click(PointOf(11));
    ASSERT_EQ(Page(), "Paused");

    ASSERT_EQ(Menu().GetPage().Items[5].Label, "Quit");
    Click(PointOf(5));
    EXPECT_FALSE(TheGame->IsRunning());
}

// The window losing focus pauses; a click beside the menu resumes; Escape quits whether paused or not. (The focus
// events go to the game's layer itself; the click reads the pointer, so it runs on an X server of its own.)
TEST_F(GameMenuMouse, LosingFocusPausesAClickResumesAndEscapeStillQuits)
{
    StartGame();
    RunFrames(2);
    Vantor::WindowLostFocusEvent lost;
    Layer().OnEvent(lost);
    EXPECT_TRUE(Layer().IsPaused());
    Vantor::WindowFocusEvent regained;
    Layer().OnEvent(regained);
    RunFrames(2);
    EXPECT_TRUE(Layer().IsPaused()); // coming back is not yet playing

    PointAt(0.0f, 0.0f); // beside the menu
    Vantor::MouseButtonPressedEvent click(GLFW_MOUSE_BUTTON_LEFT);
    TheGame->OnEvent(click);
    EXPECT_TRUE(click.Handled);
    RunFrames(1);
    EXPECT_FALSE(Layer().IsPaused());
    const uint64_t steps = TheGame->GetFrameClock().GetSteps();
    RunFrames(1);
    EXPECT_EQ(TheGame->GetFrameClock().GetSteps(), steps + 1);

    ASSERT_TRUE(PressKey(GLFW_KEY_P));
    ASSERT_TRUE(Layer().IsPaused());
    PressKey(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(TheGame->IsRunning());
}

} // namespace
