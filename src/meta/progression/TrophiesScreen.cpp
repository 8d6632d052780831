#include "meta/progression/TrophiesScreen.h"

#include <cstdio>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "ui/framework/Strings.h"

void TrophyHelper::setTrophy(Trophies::Trophy trophy) {
    _trophy = trophy;
    _hasInited = true;
    updateDisplay();
}

void TrophyHelper::updateDisplay() {
    if (!_hasInited) return;
    const auto& data = Trophies::trophyData().at(_trophy);
    title = Strings::Get(data.name);
    description = Strings::Get(data.description);
    image =
        std::string(PlayerInfoRewards::shouldSpawnTrophy(_trophy) ? data.spriteUnlocked : data.spriteLocked);
}

void TrophyHelper::onEnable() {
    _unlocked = PlayerInfo::Instance().Rewards().OnTrophyUnlocked.subscribeScoped(
        [this](Trophies::Trophy) { updateDisplay(); });
    updateDisplay();
}

void TrophyHelper::onDisable() {
    _unlocked.reset();
}

void TrophiesScreen::awake() {
    titleLabel = Strings::Get(std::string_view("TROPHIES_SCREEN_TITLE"));
    subtitleLabel = Strings::Get(std::string_view("TROPHIES_SCREEN_SUBTITLE"));
}

void TrophiesScreen::Init() {
    loadTrophies();
}

void TrophiesScreen::loadTrophies() {
    if (gridGo == nullptr) return;
    // Rows left from before go first, at once, so the new rows are the only children.
    std::vector<eng::Node*> old;
    for (const auto& child : gridGo->children()) old.push_back(child.get());
    for (eng::Node* child : old) world().destroyNow(*child);
    for (std::size_t i = 0; i < Trophies::kTrophyCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03zutrophy", i);
        eng::Node& row = world().create(name, gridGo);
        row.add<TrophyHelper>().setTrophy(static_cast<Trophies::Trophy>(i));
    }
}
