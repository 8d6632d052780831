/*
 * Fills the trophies screen and keeps its rows up to date. TrophiesScreen empties the grid, makes
 * one node per trophy and gives each TrophyHelper its trophy; the helper then looks up the
 * trophy's data and writes it into whichever widgets it has. While enabled, a row redraws itself
 * whenever the profile reports an unlocked trophy.
 */
#include "meta/progression/TrophiesScreen.h"

#include <cstdio>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/TrophyMedal.h"
#include "ui/framework/Strings.h"

// The flag must be set before the redraw, since updateDisplay returns without it.
void TrophyHelper::setTrophy(Trophies::Trophy trophy) {
    _trophy = trophy;
    _hasInited = true;
    updateDisplay();
}

void TrophyHelper::updateDisplay() {
    // A row can be enabled before it is given a trophy; without this test it would show the
    // default, diamond.
    if (!_hasInited) return;
    const auto& data = Trophies::trophyData().at(_trophy);
    if (title) title->text = Strings::Get(data.name);
    if (description) description->text = Strings::Get(data.description);
    if (!image) return;
    image->spriteName =
        std::string(PlayerInfoRewards::shouldSpawnTrophy(_trophy) ? data.spriteUnlocked : data.spriteLocked);
    image->color = eng::Color::white();
    image->makePixelPerfect();
}

void TrophyHelper::onEnable() {
    // The handler ignores which trophy was unlocked and redraws regardless. The redraw after it
    // catches unlocks that happened while the row was disabled.
    _unlocked = PlayerInfo::Instance().Rewards().OnTrophyUnlocked.subscribeScoped(
        [this](Trophies::Trophy) { updateDisplay(); });
    updateDisplay();
}

void TrophyHelper::onDisable() {
    _unlocked.reset();
}

void TrophyHelper::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    description = map.map(description);
    image = map.map(image);
}

void TrophiesScreen::awake() {
    UIScreen::awake();
    if (titleLabel) titleLabel->text = Strings::Get(std::string_view("TROPHIES_SCREEN_TITLE"));
    if (subtitleLabel) subtitleLabel->text = Strings::Get(std::string_view("TROPHIES_SCREEN_SUBTITLE"));
}

void TrophiesScreen::Init() {
    UIScreen::Init();
    loadTrophies();
}

void TrophiesScreen::loadTrophies() {
    if (gridGo == nullptr) return;
    // Rows left from before go first, at once, so the new rows are the only children.
    std::vector<eng::Node*> old;
    // The children are copied to a list first because destroyNow changes the child list being
    // walked.
    for (const auto& child : gridGo->children()) old.push_back(child.get());
    for (eng::Node* child : old) {
        child->activate(false);
        world().destroyNow(*child);
    }
    const auto row = trophyPrefab.empty() ? nullptr : eng::Resources::loadTemplate(trophyPrefab);
    for (std::size_t i = 0; i < Trophies::kTrophyCount; ++i) {
        char name[16];
        // Zero padding makes name order equal number order. Row 7 becomes "007trophy", nine
        // characters and the terminator, which fits the 16 bytes.
        std::snprintf(name, sizeof name, "%03zutrophy", i);
        // Without a usable template the row is a bare node. It still gets a helper below, whose
        // widget pointers are null and are skipped when drawing.
        eng::Node& n = row ? world().clone(*row, gridGo) : world().create(name, gridGo);
        n.setName(name);
        TrophyHelper* helper = n.get<TrophyHelper>();
        if (!helper) helper = &n.add<TrophyHelper>();
        helper->setTrophy(static_cast<Trophies::Trophy>(i));
    }
    // the grid places the rows by their names, in trophy order
    if (auto* grid = gridGo->get<ui::Grid>()) grid->reposition();
}

void TrophiesScreen::registerTypes() {
    eng::TypeRegistry::add<TrophyHelper>(
        "TrophyHelper", {ENG_FIELD(TrophyHelper, title), ENG_FIELD(TrophyHelper, description),
                         ENG_FIELD(TrophyHelper, image)});
    eng::TypeRegistry::add<TrophiesScreen>(
        "TrophiesScreen", {UISCREEN_FIELDS(TrophiesScreen), ENG_FIELD(TrophiesScreen, gridGo),
                           ENG_FIELD(TrophiesScreen, trophyPrefab), ENG_FIELD(TrophiesScreen, titleLabel),
                           ENG_FIELD(TrophiesScreen, subtitleLabel)});
    trophymedal::registerTypes();
}
