/*
 * Shows the items that medals can buy and handles the press on one. The popup's Show reads the
 * medal total and the manager's list, then InitItems clones one row per entry and hands it its
 * item. From there each row works alone: it redeems the item through the manager, or passes it to
 * a detail popup when the medals fall short.
 */
#include "online/leaderboards/TopRunAwardPopup.h"

#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/wardrobe/MedalBoardPopup.h"
#include "ui/wardrobe/MedalCharacterPopup.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// ---- one row ----

void TopRunAwardItem::InitItem(const RedeemCharacter& a) {
    // The row keeps its own copy, so a later press does not depend on the popup's list.
    award = a;
    if (needNum) needNum->text = std::to_string(award.requireMedals);
    if (name) name->text = award.CharacterName();
    if (whiteBg) {
        whiteBg->width = 54;
        whiteBg->height = 54;
    }
    if (headIcon) {
        // A character type wins over a board type if both are set.
        if (award.characterType)
            headIcon->spriteName = std::string(NameOf(*award.characterType));
        else if (award.boardType) {
            // Only board icons switch to MenuAtlas; character icons keep the atlas the row was
            // cloned with.
            if (MenuAtlas) headIcon->atlas = MenuAtlas;
            headIcon->spriteName = std::string(NameOf(*award.boardType));
        }
        headIcon->width = 45;
        headIcon->height = 45;
    }
    if (award.HasBeenRedeemed()) {
        GetTheCharacterSuccess();
    } else {
        show(t, false);
        if (bg) bg->color = kOfferBack;
        if (name) name->color = eng::Color::white();
    }
}

void TopRunAwardItem::GetTheCharacter() {
    // An exact match is enough: 50 medals buy an item that requires 50. The row turns to its owned
    // look only when the manager reports success.
    if (PlayerInfo::Instance().AmountOfMedals() >= award.requireMedals) {
        if (RedeemSystemManager::Instance().RedeemCharacter(award)) GetTheCharacterSuccess();
        return;
    }
    // An owned item has nothing to offer, so the list stays open.
    if (award.HasBeenRedeemed()) return;
    // Short of medals: the item in its own popup, which queues this list again when it closes.
    UIScreenController::ClosePopup();
    if (award.characterType) {
        // The detail popup is queued by name only, so its item travels in the static data_, which
        // has to be set first.
        MedalCharacterPopup::data_ = award;
        UIScreenController::QueuePopup("MedalCharacterPopup");
    } else if (award.boardType) {
        MedalBoardPopup::data_ = award;
        UIScreenController::QueuePopup("MedalBoardPopup");
    }
}

// Shared by InitItem and a fresh redeem, so both give an owned row the same look.
void TopRunAwardItem::GetTheCharacterSuccess() {
    show(t, true);
    if (bg) bg->color = kOwnedBack;
    if (name) name->color = kOwnedName;
}

// A cloned row starts with the template's pointers; mapping them makes it write to its own labels
// and sprites. The award and MenuAtlas are not mapped.
void TopRunAwardItem::remapReferences(const eng::CloneMap& map) {
    name = map.map(name);
    needNum = map.map(needNum);
    headIcon = map.map(headIcon);
    t = map.map(t);
    bg = map.map(bg);
    whiteBg = map.map(whiteBg);
}

void TopRunAwardItem::registerType() {
    using R = TopRunAwardItem;
    eng::TypeRegistry::add<R>("TopRunAwardItem", {ENG_FIELD(R, name), ENG_FIELD(R, needNum),
                                                  ENG_FIELD(R, headIcon), ENG_FIELD(R, t), ENG_FIELD(R, bg),
                                                  ENG_FIELD(R, whiteBg), ENG_FIELD(R, MenuAtlas)});
}

// ---- the popup ----

void TopRunAwardPopup::Show() {
    UIPopUpScreen::Show();
    if (medalTotal) medalTotal->text = std::to_string(PlayerInfo::Instance().AmountOfMedals());
    cList = RedeemSystemManager::Instance().ListRedeemCharacters();
    InitItems();
}

void TopRunAwardPopup::InitItems() {
    // Emptied before the rows are cleared, so no pointer to an old row is left, even when a
    // missing table or template ends the build early.
    list.clear();
    if (!table) return;
    eng::Node& grid = table->node();
    ClearListRows(grid);
    if (!topRunAwardItem) return;
    for (std::size_t i = 0; i < cList.size(); ++i) {
        eng::Node& row = world().clone(topRunAwardItem->node(), &grid, false);
        char rowName[16];
        // Zero-padded names follow the list order: index 7 becomes "007".
        std::snprintf(rowName, sizeof rowName, "%03d", static_cast<int>(i));
        row.setName(rowName);
        row.activate(true);
        if (auto* item = row.get<TopRunAwardItem>()) item->InitItem(cList[i]);
        list.push_back(&row);
    }
    table->reposition();
}

// cList and list are left out because Show builds both anew.
void TopRunAwardPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    medalTotal = map.map(medalTotal);
    title = map.map(title);
    topRunAwardItem = map.map(topRunAwardItem);
    scrollView = map.map(scrollView);
    table = map.map(table);
}

void TopRunAwardPopup::registerType() {
    using P = TopRunAwardPopup;
    eng::TypeRegistry::add<P>("TopRunAwardPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, medalTotal), ENG_FIELD(P, title),
                               ENG_FIELD(P, topRunAwardItem), ENG_FIELD(P, scrollView), ENG_FIELD(P, table)});
}
