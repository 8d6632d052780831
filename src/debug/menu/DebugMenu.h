#pragma once
// The developer menu drawn by the immediate-mode layer over whatever is on screen: a tree of named
// submenus whose leaves are items that run an action when pressed. Items are added by a "/" path
// ("a/b/c" puts the item c into the submenu b of the submenu a) and removed by path or by the item.
// On creation the menu adds its own three items: the anti-aliasing cycle, a scene reload and the
// deletion of every preference (behind a second submenu, so wiping the store takes two presses).
//
// It exists only when a scene holds the component or when instance() is first asked for; the game asks
// for it from DebugMenuGate while the debug gate is on.
//
// Ownership: one registered instance, class-wide. A menu owns its submenus; items are shared with the
// code that added them, which may keep one to remove it later (a removed item is in no menu and its
// parent is null). currentMenu points into the tree and is moved off any menu a removal takes away.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ImmediateGui.h"

class DebugMenu : public eng::GuiScript {
  public:
    // Minimum button size, as fractions of the screen's height and width.
    static constexpr float BUTTON_HEIGHT = 0.12f;
    static constexpr float MIN_BUTTON_WIDTH = 0.2f;
    // The top-level submenu of the built-ins, named after the engine, and the submenu of the
    // preference deletion, named after the engine's preference store.
    static constexpr const char* kEngineMenu = "Engine";
    static constexpr const char* kDeleteStoreMenu = "Delete Prefs";

    class Menu;

    class MenuItem {
      public:
        using Handler = std::function<void()>;
        using HandlerWithName = std::function<void(MenuItem&)>;
        MenuItem(std::string name, Handler handler);
        MenuItem(std::string name, HandlerWithName handlerWithName);

        const std::string& name() const { return _name; }
        const std::string& label() const { return _label ? *_label : _name; }
        void label(std::string text) { _label = std::move(text); }
        // The item's action with the item, else its plain action, else nothing.
        void Invoke();

        Menu* parent = nullptr;

      private:
        std::string _name;
        std::optional<std::string> _label;
        Handler _handler;
        HandlerWithName _handlerWithName;
    };

    class Menu {
      public:
        explicit Menu(std::string name) : _name(std::move(name)) {}
        const std::string& name() const { return _name; }
        const std::string& label() const { return _label ? *_label : _name; }
        void label(std::string text) { _label = std::move(text); }

        Menu& AddSubMenu(std::unique_ptr<Menu> menu);
        void AddItem(std::shared_ptr<MenuItem> item);
        // Take the child out of its list and clear its parent; null when it is not a child here.
        std::shared_ptr<MenuItem> Remove(const MenuItem& item);
        std::unique_ptr<Menu> Remove(const Menu& menu);
        // The first child of that exact name; null when none.
        Menu* FindSubMenu(std::string_view name) const;
        MenuItem* FindItem(std::string_view name) const;
        bool Empty() const { return subMenus.empty() && menuItems.empty(); }

        std::vector<std::unique_ptr<Menu>> subMenus;
        std::vector<std::shared_ptr<MenuItem>> menuItems;
        Menu* parent = nullptr;

      private:
        std::string _name;
        std::optional<std::string> _label;
    };

    // The registered menu; made on a kept node "DebugMenu" of the current engine when there is none.
    // Null without a running engine.
    static DebugMenu* instance();
    static bool isInstanced() { return static_cast<bool>(_instance); }

    // The new item, or null (logged) when the path names an item that is there already, or has an
    // empty part ("a//b").
    std::shared_ptr<MenuItem> AddMenuItem(std::string_view itemName, MenuItem::Handler handler);
    std::shared_ptr<MenuItem> AddMenuItem(std::string_view itemName,
                                          MenuItem::HandlerWithName handlerWithName);
    std::shared_ptr<MenuItem> AddMenuItem(std::string_view itemName, MenuItem::Handler handler,
                                          MenuItem::HandlerWithName handlerWithName);
    // Removes the item and every menu the removal leaves without items (its submenus not counted);
    // an item in no menu is left alone.
    void RemoveMenuItem(MenuItem& item);
    // Removes the item at the path and every menu the removal leaves empty; a path that leads nowhere
    // is logged and changes nothing.
    void RemoveMenuItem(std::string_view itemName);
    void Close() { _currentMenu = nullptr; }
    // Shows the root (the game's way in opens it at once), or a menu of this tree.
    void Open() { _currentMenu = _root.get(); }
    void Open(Menu* menu) {
        if (menu) _currentMenu = menu;
    }

    Menu& root() { return *_root; }
    // The menu on screen; null when the menu is closed.
    Menu* currentMenu() const { return _currentMenu; }

    // Moves the sample count on by 0, 2, 4, 8, 0 (any other count to 0) and labels the item with it.
    static void ToggleAntiAliasing(MenuItem& item);
    static void ReloadScene();
    // Deletes every key of the preference store and saves the empty store.
    static void DeletePreferences();
    // "Anti-Aliasing (4x)".
    static std::string AntiAliasingLabel(int samples);

    void awake() override;
    void onDestroy() override;
    void onGUI(eng::ImmediateGui& gui) override;
    static void registerType();

  private:
    // Takes the menu out of its parent, moving the current menu off it (or off a menu inside it).
    void Prune(Menu& menu);

    std::unique_ptr<Menu> _root;
    Menu* _currentMenu = nullptr;
    static inline eng::Ref<DebugMenu> _instance;
};

// The game's way in: F1 brings the menu up (and closes or opens it again) while the debug gate is on.
// A component of the housekeeper's object.
class DebugMenuGate : public eng::Script {
  public:
    void update() override;
};
