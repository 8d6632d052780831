#pragma once
// The old trophies screen: one row per trophy under the grid, each showing the trophy's name and
// description and its picture while the trophy can still be won (a question mark otherwise).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "meta/progression/Trophies.h"

namespace eng {
class Node;
}

// One row of the trophies screen.
class TrophyHelper : public eng::Script {
  public:
    void setTrophy(Trophies::Trophy trophy);
    void updateDisplay();
    void onEnable() override;
    void onDisable() override;

    // What the row shows: texts of the trophy's ids and the sprite name.
    std::string title;
    std::string description;
    std::string image;

  private:
    Trophies::Trophy _trophy = Trophies::Trophy::diamond;
    bool _hasInited = false;
    eng::ScopedConnection _unlocked;
};

class TrophiesScreen : public eng::Script {
  public:
    static constexpr const char* kScreenName = "TrophiesScreen";
    eng::Node* gridGo = nullptr;
    std::string titleLabel;
    std::string subtitleLabel;

    void awake() override;
    void Init();
    // Replaces the grid's rows with one row per trophy, named 000trophy, 001trophy, ...
    void loadTrophies();
};
