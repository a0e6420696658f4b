#pragma once

#include <string>
#include <vector>

namespace Vantor {

// What an item of a menu is and does.
enum class MenuItemKind {
    Action, // does something once when chosen (Resume, Quit)
    Page,   // opens another page of the menu
    Switch, // on or off
    Slider, // a number between two bounds, in steps
    Choice, // one of a list of texts
    Key,    // a key of the keyboard, changed by pressing the new one
};

// One line of a menu page. `Id` is the game's name for what the item changes; the menu never
// looks at it, it only reports it with every change.
struct MenuItem {
    int Id = 0;
    MenuItemKind Kind = MenuItemKind::Action;
    std::string Label;

    int Page = 0;     // Page: the page it opens
    bool On = false;  // Switch
    float Value = 0.0f; // Slider: within [Min, Max], on a whole number of steps above Min
    float Min = 0.0f;
    float Max = 1.0f;
    float Step = 0.1f;
    float Shown = 1.0f;     // Slider: the value is shown multiplied by this ...
    int Decimals = 0;       // ... with this many decimals ...
    std::string Unit;       // ... followed by this
    std::vector<std::string> Choices; // Choice
    int Chosen = 0;
    int KeyCode = -1; // Key: GLFW's code, -1 for none

    // The value as the menu shows it beside the label; "" for actions and pages.
    std::string ValueText() const;
};

struct MenuPage {
    std::string Title;
    std::vector<MenuItem> Items;
};

// What the player can do to a menu. Left and Right change the focused item's value; Accept
// chooses the item (or flips a switch, or steps a choice round); Back leaves the page.
enum class MenuMove { Up, Down, Left, Right, Accept, Back };

// What a move did that the game must act on.
struct MenuChange {
    enum class Type {
        None,     // nothing for the game (focus moved, a page opened, the move did nothing)
        Chosen,   // an Action item was chosen
        Changed,  // an item's value changed
        Closed,   // Back on the first page: the player is done with the menu
    };
    Type What = Type::None;
    int Id = 0; // the item's, for Chosen and Changed
};

// A menu as plain data: pages of items, the page shown, the item with the focus and, while a Key
// item waits for its new key, that wait. No drawing and no input device: the game turns its input
// into moves and draws the menu from what it reports. Every page holds at least one item.
class Menu {
public:
    // Page 0 is where the menu opens.
    explicit Menu(std::vector<MenuPage> pages);

    // Back to page 0, its first item focused, no key awaited.
    void Reset();

    MenuChange Apply(MenuMove move);
    // Gives the focus to an item of the page shown, as pointing at it does; out of range does nothing.
    void Focus(int item);
    // While a Key item waits: takes `key` as its new key. Otherwise nothing.
    MenuChange PressKey(int key);
    bool IsAwaitingKey() const { return AwaitingKey; }

    const MenuPage& GetPage() const { return Pages[Path.back()]; }
    int GetPageIndex() const { return Path.back(); }
    int GetFocus() const { return Focused; }
    const MenuItem& GetFocusedItem() const { return GetPage().Items[Focused]; }

    // The item with this id on any page, to read or set its value; null when none has it.
    MenuItem* Find(int id);
    const MenuItem* Find(int id) const;

private:
    MenuItem& FocusedItem() { return Pages[Path.back()].Items[Focused]; }
    MenuChange Step(MenuItem& item, int direction, bool wrap);
    MenuChange Choose(MenuItem& item);

    std::vector<MenuPage> Pages;
    std::vector<int> Path{0}; // the pages opened on the way to the one shown
    std::vector<int> FocusPath; // the focus each page on the way had
    int Focused = 0;
    bool AwaitingKey = false;
};

} // namespace Vantor
