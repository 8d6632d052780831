/*
 * Builds a tree of named menus, draws it on the immediate-mode layer and runs the action of the
 * item pressed. AddMenuItem turns a slash path into nested menus ending in an item; the two
 * RemoveMenuItem forms take the item out and prune menus left over. onGUI draws the current menu
 * and holds navigation and the item's action back until drawing is done. The current menu is a raw
 * pointer into the tree, so Prune moves it before a menu is destroyed. awake must have run before
 * items are added, removed or drawn, since it makes the root.
 */
#include "debug/menu/DebugMenu.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Quality.h"
#include "engine/platform/Screen.h"

namespace {

// Empty parts are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty part. So
// the list has at least one element, and callers may use parts.back() unchecked. The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

// Climbs the parent links and counts a menu as inside itself. A null menu, meaning nothing is
// open, is within nothing.
bool Within(const DebugMenu::Menu* menu, const DebugMenu::Menu& ancestor) {
    for (; menu != nullptr; menu = menu->parent)
        if (menu == &ancestor) return true;
    return false;
}

}  // namespace

// ---- items and menus ----

DebugMenu::MenuItem::MenuItem(std::string name, Handler handler)
    : _name(std::move(name)), _handler(std::move(handler)) {}

DebugMenu::MenuItem::MenuItem(std::string name, HandlerWithName handlerWithName)
    : _name(std::move(name)), _handlerWithName(std::move(handlerWithName)) {}

void DebugMenu::MenuItem::Invoke() {
    if (_handlerWithName)
        _handlerWithName(*this);
    else if (_handler)
        _handler();
}

// The parent link is set before the move, which leaves the argument null. The returned reference
// is to the heap object, so it stays valid when the vector grows.
DebugMenu::Menu& DebugMenu::Menu::AddSubMenu(std::unique_ptr<Menu> menu) {
    menu->parent = this;
    subMenus.push_back(std::move(menu));
    return *subMenus.back();
}

void DebugMenu::Menu::AddItem(std::shared_ptr<MenuItem> item) {
    item->parent = this;
    menuItems.push_back(std::move(item));
}

// Matches by address, not by name. The pointer is moved out before the erase, so the item lives on
// for as long as the caller keeps the result.
std::shared_ptr<DebugMenu::MenuItem> DebugMenu::Menu::Remove(const MenuItem& item) {
    const auto it =
        std::find_if(menuItems.begin(), menuItems.end(), [&](const auto& i) { return i.get() == &item; });
    if (it == menuItems.end()) return nullptr;
    std::shared_ptr<MenuItem> taken = std::move(*it);
    menuItems.erase(it);
    taken->parent = nullptr;
    return taken;
}

std::unique_ptr<DebugMenu::Menu> DebugMenu::Menu::Remove(const Menu& menu) {
    const auto it =
        std::find_if(subMenus.begin(), subMenus.end(), [&](const auto& m) { return m.get() == &menu; });
    if (it == subMenus.end()) return nullptr;
    std::unique_ptr<Menu> taken = std::move(*it);
    subMenus.erase(it);
    taken->parent = nullptr;
    return taken;
}

// Compares the name, not the label, so relabelling a menu does not change the path that leads to
// it.
DebugMenu::Menu* DebugMenu::Menu::FindSubMenu(std::string_view name) const {
    for (const auto& m : subMenus)
        if (m->name() == name) return m.get();
    return nullptr;
}

DebugMenu::MenuItem* DebugMenu::Menu::FindItem(std::string_view name) const {
    for (const auto& i : menuItems)
        if (i->name() == name) return i.get();
    return nullptr;
}

// ---- the menu ----

DebugMenu* DebugMenu::instance() {
    if (DebugMenu* m = _instance.get()) return m;
    if (!eng::Engine::hasCurrent()) return nullptr;
    eng::World& world = eng::Engine::current().world();
    eng::Node& node = world.create("DebugMenu");
    world.keepAcrossScenes(node);
    node.add<DebugMenu>();  // registers itself when it wakes
    // the immediate-mode layer that draws it
    eng::ImmediateGui::Of(world);
    return _instance.get();
}

// The latest menu to wake takes over. Its tree starts afresh, so items that other code added to
// the earlier menu are not carried over.
void DebugMenu::awake() {
    if (DebugMenu* earlier = _instance.get(); earlier && earlier != this) {
        earlier->setEnabled(false);  // drawn no more, even before its destruction lands
        world().destroy(*earlier);
    }
    _instance = this;
    _root = std::make_unique<Menu>("DebugMenu");
    _currentMenu = nullptr;
    // The sample count at this moment becomes part of the item's name, and so of its path. Later
    // changes touch the label alone.
    AddMenuItem(
        std::string(kEngineMenu) + "/Quality Settings/" + AntiAliasingLabel(eng::Quality::antiAliasing()),
        MenuItem::HandlerWithName(&DebugMenu::ToggleAntiAliasing));
    AddMenuItem(std::string(kEngineMenu) + "/Reload scene", MenuItem::Handler(&DebugMenu::ReloadScene));
    AddMenuItem(std::string(kEngineMenu) + "/" + kDeleteStoreMenu + "/Yes I'm sure",
                MenuItem::Handler(&DebugMenu::DeletePreferences));
    // Asked for here too, because a menu placed in a scene does not pass through instance().
    eng::ImmediateGui::Of(world());
}

void DebugMenu::onDestroy() {
    // A replaced menu is destroyed after its successor has registered; without this test it would
    // unregister the new one.
    if (_instance.get() == this) _instance = nullptr;
}

std::shared_ptr<DebugMenu::MenuItem> DebugMenu::AddMenuItem(std::string_view itemName,
                                                            MenuItem::Handler handler) {
    return AddMenuItem(itemName, std::move(handler), nullptr);
}

std::shared_ptr<DebugMenu::MenuItem> DebugMenu::AddMenuItem(std::string_view itemName,
                                                            MenuItem::HandlerWithName handlerWithName) {
    return AddMenuItem(itemName, nullptr, std::move(handlerWithName));
}

std::shared_ptr<DebugMenu::MenuItem> DebugMenu::AddMenuItem(std::string_view itemName,
                                                            MenuItem::Handler handler,
                                                            MenuItem::HandlerWithName handlerWithName) {
    const auto parts = SplitPath(itemName);
    // an empty name would make a button without text that nothing can remove by path
    if (std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); })) {
        eng::Log::error("DebugMenu cannot add '" + std::string(itemName) +
                        "' as a part of its path is empty");
        return nullptr;
    }
    Menu* menu = _root.get();
    // All parts but the last name menus: "a/b/c" finds or makes a, then b, and leaves c for the
    // item. A path of one part puts the item straight into the root.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        Menu* next = menu->FindSubMenu(parts[i]);
        if (next == nullptr) next = &menu->AddSubMenu(std::make_unique<Menu>(std::string(parts[i])));
        menu = next;
    }
    // A duplicate can only turn up in a menu that existed before this call, so this refusal leaves
    // no new empty menus behind.
    if (menu->FindItem(parts.back()) != nullptr) {
        eng::Log::error("DebugMenu cannot add '" + std::string(itemName) + "' as it already is added");
        return nullptr;
    }
    // When both handlers are given, the one taking the item wins and the plain one is dropped.
    auto item = handlerWithName
                    ? std::make_shared<MenuItem>(std::string(parts.back()), std::move(handlerWithName))
                    : std::make_shared<MenuItem>(std::string(parts.back()), std::move(handler));
    menu->AddItem(item);
    return item;
}

void DebugMenu::Prune(Menu& menu) {
    Menu* parent = menu.parent;
    // Must come before the removal, while the links Within climbs are still alive. If a/b is on
    // screen and a is pruned, the root is shown next. The menu needs a parent, so both callers
    // stop at the root.
    if (Within(_currentMenu, menu)) _currentMenu = parent;
    parent->Remove(menu);  // destroys the menu and what it still holds
}

void DebugMenu::RemoveMenuItem(MenuItem& item) {
    Menu* menu = item.parent;
    if (menu == nullptr) return;
    const auto keep = menu->Remove(item);  // the caller's reference stays valid to the end
    // by reference, a menu left without items goes even when it still has submenus
    while (menu->parent != nullptr && menu->menuItems.empty()) {
        // Read before Prune destroys the menu that holds this field.
        Menu* parent = menu->parent;
        Prune(*menu);
        menu = parent;
    }
}

void DebugMenu::RemoveMenuItem(std::string_view itemName) {
    const auto parts = SplitPath(itemName);
    Menu* menu = _root.get();
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        Menu* next = menu->FindSubMenu(parts[i]);
        if (next == nullptr) {
            eng::Log::error("DebugMenu.RemoveMenuItem: Invalid Path. Submenu not found: " +
                            std::string(parts[i]));
            return;
        }
        menu = next;
    }
    MenuItem* item = menu->FindItem(parts.back());
    if (item == nullptr) {
        eng::Log::error("DebugMenu.RemoveMenuItem: Invalid Path. Item not found: " +
                        std::string(parts.back()));
        return;
    }
    // The returned reference is dropped, so the item dies here unless the code that added it still
    // holds it.
    menu->Remove(*item);
    // With a/b/c and a/x/y present, removing a/b/c drops b but keeps a, which still has x. Removal
    // by reference would drop a as well if it had no items of its own.
    while (menu->parent != nullptr && menu->Empty()) {
        Menu* parent = menu->parent;
        Prune(*menu);
        menu = parent;
    }
}

std::string DebugMenu::AntiAliasingLabel(int samples) {
    return "Anti-Aliasing (" + std::to_string(samples) + "x)";
}

void DebugMenu::ToggleAntiAliasing(MenuItem& item) {
    const int now = eng::Quality::antiAliasing();
    const int next = now == 0 ? 2 : now == 2 ? 4 : now == 4 ? 8 : 0;
    eng::Quality::setAntiAliasing(next);
    // The setting is read back, so the label shows the count in force and not the one asked for.
    item.label(AntiAliasingLabel(eng::Quality::antiAliasing()));
}

void DebugMenu::ReloadScene() {
    if (!eng::Engine::hasCurrent()) return;
    eng::Engine::current().scenes().reloadActive();
}

void DebugMenu::DeletePreferences() {
    eng::Prefs::deleteAll();
    // on disk too: a crash before the quit's save would otherwise bring every key back
    eng::Prefs::save();
}

void DebugMenu::onGUI(eng::ImmediateGui& gui) {
    const eng::GuiTextAnchor before = gui.button.alignment;
    gui.button.alignment = eng::GuiTextAnchor::MiddleLeft;
    // On a 1920 by 1080 screen a button is at least 384 wide and 129.6 high.
    const float minHeight = BUTTON_HEIGHT * static_cast<float>(eng::Screen::height());
    const float minWidth = MIN_BUTTON_WIDTH * static_cast<float>(eng::Screen::width());
    // What a press asks for runs after drawing: an action may change the tree, load a scene or
    // destroy this menu.
    Menu* show = _currentMenu;
    // A shared copy, so the item stays alive even if its own action removes it from the menu.
    std::shared_ptr<MenuItem> pressed;
    if (_currentMenu == nullptr) {
        if (gui.Button(_root->name(), minWidth, minHeight)) show = _root.get();
    } else {
        gui.Label(_currentMenu->label(), minWidth);
        for (const auto& sub : _currentMenu->subMenus)
            if (gui.Button("> " + sub->label(), minWidth, minHeight)) show = sub.get();
        for (const auto& item : _currentMenu->menuItems)
            if (gui.Button(item->label(), minWidth, minHeight)) pressed = item;
        if (_currentMenu->parent == nullptr) {
            if (gui.Button("< Close", minWidth, minHeight)) show = nullptr;
        } else if (gui.Button("< Back", minWidth, minHeight)) {
            show = _currentMenu->parent;
        }
    }
    gui.button.alignment = before;
    // Stored before the action runs, so an action that closes the menu or removes the one shown
    // has the last word.
    _currentMenu = show;
    if (pressed) pressed->Invoke();  // last: nothing of this menu is touched afterwards
}

void DebugMenu::registerType() {
    eng::TypeRegistry::add<DebugMenu>("DebugMenu");
}

void DebugMenuGate::update() {
    if (!eng::Input::getKeyDown(eng::KeyCode::F1)) return;
    // With the gate off the key does nothing at all, so it does not close a menu that is already
    // open either.
    if (!OnlineSettings::instance().HasDebugSystemOn()) return;
    // Must be asked before instance(), which makes the menu when there is none.
    const bool existed = DebugMenu::isInstanced();
    DebugMenu* menu = DebugMenu::instance();
    if (menu == nullptr) return;
    if (!existed || menu->currentMenu() == nullptr)
        menu->Open();
    else
        menu->Close();
}
