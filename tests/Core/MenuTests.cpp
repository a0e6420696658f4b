#include "Core/Menu.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

using Vantor::Menu;
using Vantor::MenuChange;
using Vantor::MenuItem;
using Vantor::MenuItemKind;
using Vantor::MenuMove;

MenuItem Item(int id, MenuItemKind kind, const char* label)
{
    MenuItem item;
    item.Id = id;
    item.Kind = kind;
    item.Label = label;
    return item;
}

// A first page with an action and a way to a second page that holds one item of each kind.
Menu TwoPages()
{
    MenuItem open = Item(0, MenuItemKind::Page, "Options");
    open.Page = 1;
    MenuItem slider = Item(2, MenuItemKind::Slider, "Volume");
    slider.Min = 0.0f;
    slider.Max = 1.0f;
    slider.Step = 0.25f;
    slider.Value = 0.5f;
    slider.Shown = 100.0f;
    slider.Unit = std::string(1, '%'); // not from a literal: GCC 12 warns wrongly of overlap there
    MenuItem choice = Item(4, MenuItemKind::Choice, "Size");
    choice.Choices = {"small", "large"};
    MenuItem key = Item(5, MenuItemKind::Key, "Jump");
    key.KeyCode = GLFW_KEY_SPACE;
    return Menu({{"Paused", {Item(1, MenuItemKind::Action, "Resume"), open}},
                 {"Options", {slider, Item(3, MenuItemKind::Switch, "Mute"), choice, key}}});
}

bool Is(const MenuChange& change, MenuChange::Type what, int id = 0)
{
    return change.What == what && change.Id == id;
}

TEST(MenuTest, FocusWrapsActionsReportAndBackOnTheFirstPageCloses)
{
    Menu menu = TwoPages();
    EXPECT_EQ(menu.GetFocus(), 0);
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Up), MenuChange::Type::None));
    EXPECT_EQ(menu.GetFocus(), 1);
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Down), MenuChange::Type::None));
    EXPECT_EQ(menu.GetFocus(), 0);
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Accept), MenuChange::Type::Chosen, 1));
    // Left and right change nothing on an action.
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Right), MenuChange::Type::None));
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Back), MenuChange::Type::Closed));
}

TEST(MenuTest, PagesOpenAndBackReturnsToTheItemThatOpenedThem)
{
    Menu menu = TwoPages();
    menu.Focus(1);
    menu.Apply(MenuMove::Accept);
    EXPECT_EQ(menu.GetPage().Title, "Options");
    EXPECT_EQ(menu.GetFocus(), 0);
    menu.Apply(MenuMove::Down);
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Back), MenuChange::Type::None));
    EXPECT_EQ(menu.GetPageIndex(), 0);
    EXPECT_EQ(menu.GetFocus(), 1);
    menu.Apply(MenuMove::Accept);
    menu.Reset();
    EXPECT_EQ(menu.GetPageIndex(), 0);
    EXPECT_EQ(menu.GetFocus(), 0);
}

TEST(MenuTest, ValuesStepWithinTheirBoundsAndReportEachChange)
{
    Menu menu = TwoPages();
    menu.Focus(1);
    menu.Apply(MenuMove::Accept);

    // The slider steps on its grid and stops at its ends without a change to report.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Is(menu.Apply(MenuMove::Right), MenuChange::Type::Changed, 2));
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Right), MenuChange::Type::None));
    EXPECT_FLOAT_EQ(menu.Find(2)->Value, 1.0f);
    EXPECT_EQ(menu.Find(2)->ValueText(), "100%");
    for (int i = 0; i < 4; ++i)
        menu.Apply(MenuMove::Left);
    EXPECT_EQ(menu.Find(2)->Value, 0.0f);
    EXPECT_EQ(menu.Find(2)->ValueText(), "0%");

    menu.Apply(MenuMove::Down);
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Accept), MenuChange::Type::Changed, 3));
    EXPECT_EQ(menu.Find(3)->ValueText(), "On");
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Left), MenuChange::Type::Changed, 3));
    EXPECT_EQ(menu.Find(3)->ValueText(), "Off");

    // A choice stops at its ends under Left and Right; Accept goes round.
    menu.Apply(MenuMove::Down);
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Left), MenuChange::Type::None));
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Right), MenuChange::Type::Changed, 4));
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Right), MenuChange::Type::None));
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Accept), MenuChange::Type::Changed, 4));
    EXPECT_EQ(menu.Find(4)->ValueText(), "small");
}

// Tenths step onto the float nearest each tenth, as a settings file would read it back.
TEST(MenuTest, ASliderLandsOnTheFloatNearestEachStep)
{
    MenuItem tenths = Item(1, MenuItemKind::Slider, "Sensitivity");
    tenths.Min = 0.1f;
    tenths.Max = 5.0f;
    tenths.Step = 0.1f;
    tenths.Value = 0.1f;
    Menu menu({{"Look", {tenths}}});
    for (int tenth = 2; tenth <= 50; ++tenth) {
        menu.Apply(MenuMove::Right);
        ASSERT_EQ(menu.Find(1)->Value, static_cast<float>(tenth / 10.0)) << tenth;
    }
}

TEST(MenuTest, AKeyItemWaitsForItsKeyAndBackKeepsTheOldOne)
{
    Menu menu = TwoPages();
    menu.Focus(1);
    menu.Apply(MenuMove::Accept);
    menu.Focus(3);
    EXPECT_EQ(menu.Find(5)->ValueText(), "Space");
    EXPECT_TRUE(Is(menu.PressKey(GLFW_KEY_J), MenuChange::Type::None)); // not waiting yet

    menu.Apply(MenuMove::Accept);
    ASSERT_TRUE(menu.IsAwaitingKey());
    // While it waits, moves do nothing and the focus stays.
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Up), MenuChange::Type::None));
    menu.Focus(0);
    EXPECT_EQ(menu.GetFocus(), 3);
    EXPECT_TRUE(Is(menu.PressKey(GLFW_KEY_J), MenuChange::Type::Changed, 5));
    EXPECT_FALSE(menu.IsAwaitingKey());
    EXPECT_EQ(menu.Find(5)->ValueText(), "J");

    menu.Apply(MenuMove::Accept);
    EXPECT_TRUE(Is(menu.Apply(MenuMove::Back), MenuChange::Type::None));
    EXPECT_FALSE(menu.IsAwaitingKey());
    EXPECT_EQ(menu.GetPageIndex(), 1); // Back gave up the wait, not the page
    EXPECT_EQ(menu.Find(5)->KeyCode, GLFW_KEY_J);
}

} // namespace
