/*
 * Turns keys, pad buttons and the mouse into moves of a Vantor::Menu and writes what they change
 * into the Settings the caller passes in. The key, pad and click handlers either answer by
 * themselves or give the menu a move or a key; the change it reports goes through Act, which edits
 * the settings and names the Outcome for the game. The items hold copies of the settings' values,
 * so ShowValues copies them back after a change. Open has to run before input is handled, as it
 * supplies the window sizes and the first values.
 */
#include "PauseMenu.h"

#include "Renderer/MenuView.h"

#include <GLFW/glfw3.h> // Required for: key and gamepad button codes
#include <fmt/format.h>

#include <algorithm>

namespace {

using Vantor::MenuChange;
using Vantor::MenuItem;
using Vantor::MenuItemKind;
using Vantor::MenuMove;

// What each item changes.
enum ItemId {
    // Ids start at 1 because OpenPage gives its items 0, which stands for no setting or action
    // here.
    Resume = 1,
    Restart,
    NewTower,
    Quit,
    Back,
    MouseSensitivity,
    InvertY,
    Volume,
    Mute,
    ShowHud,
    ShowFps,
    Exposure,
    CameraDistance,
    Fullscreen,
    Size,
    ShowGhost,
    ResetKeys,
    FirstKey, // one item per KeyAction from here
};

// The order must match the list BuildPages returns, since OpenPage stores one of these numbers as
// the page to open.
enum Page { MainPage, SettingsPage, ControlsPage };

MenuItem Item(int id, MenuItemKind kind, const char* label)
{
    MenuItem item;
    item.Id = id;
    item.Kind = kind;
    item.Label = label;
    return item;
}

MenuItem Action(int id, const char* label)
{
    return Item(id, MenuItemKind::Action, label);
}

MenuItem OpenPage(const char* label, int page)
{
    MenuItem item = Item(0, MenuItemKind::Page, label);
    item.Page = page;
    return item;
}

MenuItem Switch(int id, const char* label)
{
    return Item(id, MenuItemKind::Switch, label);
}

// A slider from `min` to `max` in steps of `step`, shown multiplied by `shown`.
MenuItem Slider(int id, const char* label, float min, float max, float step, float shown, int decimals,
                const char* unit)
{
    // Only the number on screen is scaled: the volume runs from 0 to 1 with `shown` 100 and no
    // decimals, so a value of 0.35 reads 35% and is still stored as 0.35.
    MenuItem item = Item(id, MenuItemKind::Slider, label);
    item.Min = min;
    item.Max = max;
    item.Step = step;
    item.Shown = shown;
    item.Decimals = decimals;
    item.Unit = unit;
    return item;
}

// A new item with a value needs more than its line here: ShowValues must fill it in, and Act needs
// a case for it, or its change falls into the default there and is taken for a key binding.
std::vector<Vantor::MenuPage> BuildPages()
{
    Vantor::MenuPage main{"Paused",
                          {Action(Resume, "Resume"), OpenPage("Settings", SettingsPage),
                           OpenPage("Controls", ControlsPage), Action(Restart, "Restart"),
                           Action(NewTower, "New tower"), Action(Quit, "Quit")}};
    Vantor::MenuPage settings{"Settings",
                              {
                                  Slider(MouseSensitivity, "Mouse sensitivity", 0.1f, 5.0f, 0.1f, 1.0f, 1, "x"),
                                  Switch(InvertY, "Invert vertical look"),
                                  Slider(Volume, "Volume", 0.0f, 1.0f, 0.05f, 100.0f, 0, "%"),
                                  Switch(Mute, "Mute"),
                                  Switch(ShowHud, "Show the HUD"),
                                  Switch(ShowFps, "Show the frame rate"),
                                  Slider(Exposure, "Exposure", 0.1f, 5.0f, 0.1f, 1.0f, 1, ""),
                                  Slider(CameraDistance, "Camera distance", MinCameraDistance, MaxCameraDistance,
                                         1.0f, 1.0f, 0, " m"),
                                  Switch(Fullscreen, "Fullscreen"),
                                  Item(Size, MenuItemKind::Choice, "Window size"),
                                  Switch(ShowGhost, "Race the ghost of your best"),
                                  Action(Back, "Back"),
                              }};
    Vantor::MenuPage controls{"Controls", {}};
    // The id carries the action: FirstKey is 18, so the action numbered 2 gets id 20, and Act
    // subtracts FirstKey to get 2 back. This is why FirstKey has to stay the last ItemId.
    for (size_t i = 0; i < KeyActionCount; ++i) {
        controls.Items.push_back(
            Item(FirstKey + static_cast<int>(i), MenuItemKind::Key, KeyBindings::Label(static_cast<KeyAction>(i))));
    }
    controls.Items.push_back(Action(ResetKeys, "Reset to defaults"));
    controls.Items.push_back(Action(Back, "Back"));
    return {main, settings, controls};
}

// The size the size item sets: the fullscreen mode's when fullscreen, else the window's.
glm::uvec2 ChosenSize(const Settings& settings)
{
    return settings.Fullscreen ? glm::uvec2(settings.FullscreenWidth, settings.FullscreenHeight)
                               : glm::uvec2(settings.WindowWidth, settings.WindowHeight);
}

} // namespace

// The pages are built once, with labels and ranges only; Open puts the player's values into them.
PauseMenu::PauseMenu() : Items(BuildPages())
{
}

void PauseMenu::Open(const Settings& settings, const std::vector<glm::uvec2>& sizes)
{
    // Set before ShowValues, which builds the choices of the size item from this list.
    Sizes = sizes;
    Items.Reset();
    ShowValues(settings);
}

// Copies every value of `settings` into its item and rebuilds the list of sizes. Each id looked up
// here must exist on some page, because the result of Find is used without a test.
void PauseMenu::ShowValues(const Settings& settings)
{
    Items.Find(MouseSensitivity)->Value = settings.MouseSensitivity;
    Items.Find(InvertY)->On = settings.InvertY;
    Items.Find(Volume)->Value = settings.Volume;
    Items.Find(Mute)->On = settings.Mute;
    Items.Find(ShowHud)->On = settings.ShowHUD;
    Items.Find(ShowFps)->On = settings.ShowFPS;
    Items.Find(Exposure)->Value = settings.Exposure;
    Items.Find(CameraDistance)->Value = settings.CameraDistance;
    Items.Find(Fullscreen)->On = settings.Fullscreen;
    Items.Find(ShowGhost)->On = settings.ShowGhost;

    // The sizes the monitor offers, and the one in use even when it offers no such mode.
    const glm::uvec2 chosen = ChosenSize(settings);
    std::vector<glm::uvec2> sizes = Sizes;
    // With 1280 x 720 and 1920 x 1080 offered and a 1600 x 900 window, the window's size is added
    // and sorted in between, and Chosen becomes 1. The list keeps its given order when nothing has
    // to be added.
    if (std::find(sizes.begin(), sizes.end(), chosen) == sizes.end()) {
        sizes.push_back(chosen);
        std::sort(sizes.begin(), sizes.end(),
                  [](const glm::uvec2& a, const glm::uvec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    }
    MenuItem& size = *Items.Find(Size);
    size.Choices.clear();
    for (const glm::uvec2& each : sizes) {
        size.Choices.push_back(fmt::format("{} x {}", each.x, each.y));
        if (each == chosen)
            size.Chosen = static_cast<int>(size.Choices.size()) - 1;
    }
    // Kept in step with the item's Choices, so that Chosen is an index into both. A size added
    // here stays on offer until the next Open, even after the player picks another.
    Sizes = sizes;

    for (size_t i = 0; i < KeyActionCount; ++i)
        Items.Find(FirstKey + static_cast<int>(i))->KeyCode = settings.Keys[static_cast<KeyAction>(i)];
}

PauseMenu::Outcome PauseMenu::OnKey(int key, bool repeat, Settings& settings)
{
    const bool arrow = key == GLFW_KEY_UP || key == GLFW_KEY_DOWN || key == GLFW_KEY_LEFT || key == GLFW_KEY_RIGHT;
    if (repeat && !arrow)
        return Outcome::None;
    // Comes before the Pause key and the moves below, so that while a key item waits, a press is
    // offered as its new key instead of resuming the game or moving the focus.
    if (Items.IsAwaitingKey()) {
        // Backspace gives up; a key no action may have leaves the item waiting.
        if (key == GLFW_KEY_BACKSPACE)
            return Apply(MenuMove::Back, settings);
        if (!KeyBindings::IsBindable(key))
            return Outcome::None;
        return Act(Items.PressKey(key), settings);
    }
    // Tested before the fixed keys, so whichever key is bound to Pause resumes even if it is also
    // listed below.
    if (key == settings.Keys[KeyAction::Pause])
        return Outcome::Resume;
    switch (key) {
    case GLFW_KEY_UP: return Apply(MenuMove::Up, settings);
    case GLFW_KEY_DOWN: return Apply(MenuMove::Down, settings);
    case GLFW_KEY_LEFT: return Apply(MenuMove::Left, settings);
    case GLFW_KEY_RIGHT: return Apply(MenuMove::Right, settings);
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
    case GLFW_KEY_SPACE: return Apply(MenuMove::Accept, settings);
    case GLFW_KEY_BACKSPACE: return Apply(MenuMove::Back, settings);
    default: return Outcome::None;
    }
}

// Pad buttons are never taken as a new key binding: while a key item waits they are still moves,
// and Start still resumes.
PauseMenu::Outcome PauseMenu::OnPadButton(int button, Settings& settings)
{
    switch (button) {
    case GLFW_GAMEPAD_BUTTON_DPAD_UP: return Apply(MenuMove::Up, settings);
    case GLFW_GAMEPAD_BUTTON_DPAD_DOWN: return Apply(MenuMove::Down, settings);
    case GLFW_GAMEPAD_BUTTON_DPAD_LEFT: return Apply(MenuMove::Left, settings);
    case GLFW_GAMEPAD_BUTTON_DPAD_RIGHT: return Apply(MenuMove::Right, settings);
    case GLFW_GAMEPAD_BUTTON_A: return Apply(MenuMove::Accept, settings);
    case GLFW_GAMEPAD_BUTTON_B: return Apply(MenuMove::Back, settings);
    case GLFW_GAMEPAD_BUTTON_START: return Outcome::Resume;
    default: return Outcome::None;
    }
}

void PauseMenu::OnCursorMoved(const glm::vec2& cursor, const glm::vec2& screen)
{
    Items.Focus(Vantor::LayOutMenu(Items.GetPage(), screen).ItemAt(cursor));
}

PauseMenu::Outcome PauseMenu::OnClick(const glm::vec2& cursor, const glm::vec2& screen, Settings& settings)
{
    // Laid out from the current page and screen size just as in OnCursorMoved, so a click hits the
    // same item that hovering focuses.
    const Vantor::MenuLayout layout = Vantor::LayOutMenu(Items.GetPage(), screen);
    // The left and top edges belong to the panel, the right and bottom ones do not: a panel at x
    // 100 that is 200 wide holds 100 to just below 300.
    const bool onPanel = glm::all(glm::greaterThanEqual(cursor, layout.PanelPosition)) &&
                         glm::all(glm::lessThan(cursor, layout.PanelPosition + layout.PanelSize));
    if (!onPanel)
        return Items.IsAwaitingKey() ? Apply(MenuMove::Back, settings) : Outcome::Resume;
    // While a key item waits, a click anywhere, outside the panel too, only gives up the wait; it
    // neither resumes nor chooses another item.
    if (Items.IsAwaitingKey())
        return Apply(MenuMove::Back, settings);
    const int item = layout.ItemAt(cursor);
    if (item < 0)
        return Outcome::None;
    // The focus moves first because the moves sent below carry no item and act on the focused one.
    Items.Focus(item);
    const MenuItemKind kind = Items.GetFocusedItem().Kind;
    const int side = layout.ValueSideAt(item, cursor);
    // A side of 0 means the click was not on the value; it then counts as Accept, as does a click
    // on an item that is neither a slider nor a choice.
    if (side != 0 && (kind == MenuItemKind::Slider || kind == MenuItemKind::Choice))
        return Apply(side < 0 ? MenuMove::Left : MenuMove::Right, settings);
    return Apply(MenuMove::Accept, settings);
}

void PauseMenu::Draw(Vantor::MenuView& view, const glm::vec2& screen, bool pad) const
{
    const char* hint = pad ? "D-pad: choose and change    A: select    B: back    Start: resume"
                           : "Arrows: choose and change    Enter: select    Backspace: back";
    // Replaces the pad's hint too, since the new key has to come from the keyboard.
    if (Items.IsAwaitingKey())
        hint = "Press the new key    Backspace: keep the old one";
    view.Draw(Items, screen, hint);
}

PauseMenu::Outcome PauseMenu::Apply(MenuMove move, Settings& settings)
{
    return Act(Items.Apply(move), settings);
}

// Carries out what the menu reports. Chosen items return from the inner switch, so only a Changed
// value reaches the code below it.
PauseMenu::Outcome PauseMenu::Act(const MenuChange& change, Settings& settings)
{
    switch (change.What) {
    case MenuChange::Type::None: return Outcome::None;
    case MenuChange::Type::Closed: return Outcome::Resume;
    case MenuChange::Type::Chosen:
        switch (change.Id) {
        case Resume: return Outcome::Resume;
        case Restart: return Outcome::Restart;
        case NewTower: return Outcome::NewTower;
        case Quit: return Outcome::Quit;
        // Goes through Apply again, so the Back item does just what Backspace and the pad's B do,
        // including whatever Outcome that leads to.
        case Back: return Apply(MenuMove::Back, settings);
        case ResetKeys:
            settings.Keys = KeyBindings();
            // The key items still show the old bindings until they are filled in again.
            ShowValues(settings);
            return Outcome::SettingsChanged;
        default: return Outcome::None;
        }
    case MenuChange::Type::Changed: break;
    }

    // The menu has already changed its item, so the new value is read from there.
    const MenuItem& item = *Items.Find(change.Id);
    switch (change.Id) {
    case MouseSensitivity: settings.MouseSensitivity = item.Value; break;
    case InvertY: settings.InvertY = item.On; break;
    case Volume: settings.Volume = item.Value; break;
    case Mute: settings.Mute = item.On; break;
    case ShowHud: settings.ShowHUD = item.On; break;
    case ShowFps: settings.ShowFPS = item.On; break;
    case Exposure: settings.Exposure = item.Value; break;
    case CameraDistance: settings.CameraDistance = item.Value; break;
    case Fullscreen: settings.Fullscreen = item.On; break;
    case ShowGhost: settings.ShowGhost = item.On; break;
    case Size: {
        // Written to the size of the mode in use, the same pair ChosenSize reads, so the window
        // and fullscreen sizes are remembered apart.
        const glm::uvec2 size = Sizes[static_cast<size_t>(item.Chosen)];
        (settings.Fullscreen ? settings.FullscreenWidth : settings.WindowWidth) = size.x;
        (settings.Fullscreen ? settings.FullscreenHeight : settings.WindowHeight) = size.y;
        break;
    }
    default:
        // A key: bound, and another action that had it takes this one's old key.
        settings.Keys.Bind(static_cast<KeyAction>(change.Id - FirstKey), item.KeyCode);
        break;
    }
    // The size item lists the sizes of the mode now chosen; a swap moved a second key.
    ShowValues(settings);
    return Outcome::SettingsChanged;
}
