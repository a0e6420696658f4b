// The controls card over the start of the real game, and how the card and the pause menu look.
#include "GameFixture.h"

#include "ControlsCard.h"

#include "Renderer/MenuView.h"

#include <GLFW/glfw3.h>

#include <climits>

namespace {

Vantor::GamepadState Holding(int button)
{
    Vantor::GamepadState pad = PadWithSticks();
    pad.Buttons[button] = true;
    return pad;
}

class GameCard : public GameTest {
protected:
    float Opacity() const { return Layer().GetControlsCard().GetOpacity(); }
};

// The game plays under the card from the first frame; the first move fades it over a second;
// F1 and a held Back bring it back.
TEST_F(GameCard, ShowsOverThePlayingGameFadesOnTheFirstMoveAndComesBack)
{
    ShowControlsCard = true;
    StartGame();
    const uint64_t steps = TheGame->GetFrameClock().GetSteps();
    RunFrames(30);
    EXPECT_EQ(TheGame->GetFrameClock().GetSteps(), steps + 30);
    EXPECT_EQ(Opacity(), 1.0f); // standing still, the card stays

    Input.Press(GLFW_KEY_W);
    RunFrames(2);
    Input.Release(GLFW_KEY_W);
    RunFrames(30);
    EXPECT_GT(Opacity(), 0.0f);
    EXPECT_LT(Opacity(), 0.6f);
    RunFrames(30);
    EXPECT_EQ(Opacity(), 0.0f);

    PressKey(GLFW_KEY_F1);
    EXPECT_EQ(Opacity(), 1.0f);
    Input.Press(GLFW_KEY_SPACE); // a jump fades it too
    RunFrames(70);
    Input.Release(GLFW_KEY_SPACE);
    EXPECT_EQ(Opacity(), 0.0f);

    // Back held shows it and leaves the HUD as it was; a short press still toggles the HUD.
    Input.SetGamepad(Holding(GLFW_GAMEPAD_BUTTON_BACK));
    RunFrames(40);
    Input.SetGamepad(PadWithSticks());
    RunFrames(1);
    EXPECT_EQ(Opacity(), 1.0f);
    EXPECT_TRUE(Layer().IsHUDShown());
}

// The box around the bright text (every channel at least 170: white, and the values' pale grey)
// inside a dark panel, where nothing of the scene behind comes near that bright.
struct TextBox {
    glm::ivec2 Min{INT_MAX};
    glm::ivec2 Max{-1};
    int Pixels = 0;
};

TextBox FindText(const WindowImage& image, const glm::vec2& corner, const glm::vec2& size)
{
    TextBox box;
    for (int y = static_cast<int>(corner.y) + 1; y < static_cast<int>(corner.y + size.y) - 1; ++y) {
        for (int x = static_cast<int>(corner.x) + 1; x < static_cast<int>(corner.x + size.x) - 1; ++x) {
            if (glm::all(glm::greaterThanEqual(image.At(x, y), glm::ivec3(170)))) {
                box.Min = glm::min(box.Min, glm::ivec2(x, y));
                box.Max = glm::max(box.Max, glm::ivec2(x, y));
                ++box.Pixels;
            }
        }
    }
    return box;
}

// The text spans most of the panel, sits in the middle of the window, and has the same place
// and size relative to the window at any window size.
void ExpectCentred(const TextBox& box, const glm::vec2& screen, const char* what)
{
    ASSERT_GT(box.Pixels, 200) << what;
    const glm::vec2 middle = glm::vec2(box.Min + box.Max) * 0.5f;
    EXPECT_NEAR(middle.x, screen.x * 0.5f, screen.x * 0.02f) << what;
    EXPECT_NEAR(middle.y, screen.y * 0.5f, screen.y * 0.06f) << what;
}

struct Boxes {
    glm::vec2 Card; // the text's size relative to the window
    glm::vec2 Menu;
};

class CardAndMenuPixels : public GameTest {
protected:
    Boxes Look(int width, int height)
    {
        const glm::vec2 screen(width, height);
        ShowControlsCard = true;
        StartGame("[window]\nwindow_width = " + std::to_string(width) + "\nwindow_height = " +
                  std::to_string(height) + "\nshowHUD = false\n");
        const auto [cardCorner, cardSize] = ControlsCard::Place(screen, false);
        const TextBox card = FindText(GrabFrame(), cardCorner, cardSize);
        ExpectCentred(card, screen, "card");

        // The Settings page, with labels on the left and values on the right.
        PressKey(GLFW_KEY_P);
        PressKey(GLFW_KEY_DOWN);
        PressKey(GLFW_KEY_ENTER);
        const Vantor::MenuLayout layout = Vantor::LayOutMenu(Layer().GetMenu().GetMenu().GetPage(), screen);
        const TextBox menu = FindText(GrabFrame(), layout.PanelPosition, layout.PanelSize);
        ExpectCentred(menu, screen, "menu");
        // The text fills the panel's width.
        EXPECT_GT(static_cast<float>(menu.Max.x - menu.Min.x), layout.PanelSize.x * 0.8f);
        return {glm::vec2(card.Max - card.Min) / screen, glm::vec2(menu.Max - menu.Min) / screen};
    }
};

TEST_F(CardAndMenuPixels, ReadableAndCentredAt640x384And1280x768)
{
    const Boxes small = Look(640, 384);
    const Boxes large = Look(1280, 768);
    EXPECT_NEAR(small.Card.x, large.Card.x, 0.02f);
    EXPECT_NEAR(small.Card.y, large.Card.y, 0.02f);
    EXPECT_NEAR(small.Menu.x, large.Menu.x, 0.02f);
    EXPECT_NEAR(small.Menu.y, large.Menu.y, 0.02f);
}

} // namespace
