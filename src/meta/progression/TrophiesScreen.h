#pragma once
// The old trophies screen: one row per trophy under the grid, made from the row template, each
// showing the trophy's name and description and its picture while the trophy can still be won (a
// question mark otherwise). The screen's one-time set-up (Init) lays the rows out; a row follows the
// profile's trophy unlocks while it is enabled.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "meta/progression/Trophies.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One row of the trophies screen.
class TrophyHelper : public eng::Script {
  public:
    ui::Label* title = nullptr;
    ui::Label* description = nullptr;
    ui::Sprite* image = nullptr;

    void setTrophy(Trophies::Trophy trophy);
    void updateDisplay();
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;

    Trophies::Trophy trophy() const { return _trophy; }

  private:
    Trophies::Trophy _trophy = Trophies::Trophy::diamond;
    bool _hasInited = false;
    eng::ScopedConnection _unlocked;
};

class TrophiesScreen : public UIScreen {
  public:
    static constexpr const char* kScreenName = "TrophiesScreen";
    eng::Node* gridGo = nullptr;
    // The row template (a resource path).
    std::string trophyPrefab;
    ui::Label* titleLabel = nullptr;
    ui::Label* subtitleLabel = nullptr;

    void awake() override;
    void Init() override;
    // Replaces the grid's rows with one row per trophy, named 000trophy, 001trophy, ...
    void loadTrophies();

    static void registerTypes();
};
