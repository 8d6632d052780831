/*
 * Fills the popup for the first entry of the activity list and the reward cells under its grid.
 * Show picks the cell kind from the entry's sort id, BuildCells clones one cell for each matching
 * item, and each cell looks up in the player's profile whether its character or board is owned.
 * SpecificActivity owns the items; the cells keep copies, and cellList holds plain pointers that
 * ClearGrid drops together with the nodes. The link buttons leave the cell's nowType in Globals
 * and then switch to the matching screen.
 */
#include "events/activities/NewActivityPopup.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/TextWidgets.h"
#include "ui/front/FrontScreen.h"

namespace {
// Takes a missing link as nothing to do, so callers need no null check of their own.
// NewActivityPopup has a member Show that hides this function inside its own methods.
void Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// ---- the cells ----------------------------------------------------------------------------------------

void ActivityRewardCell::Init() {
    if (linkLbl) {
        linkLbl->text =
            Strings::Get(std::string_view(kind() == 1 ? "NEW_ACTIVITY_CELL_LINK" : "BOARD_CELL_LINK"));
        SetShadowColor(&linkLbl->node(), GlobalColorsGenerated::WEEKLYHUNT_INACTIVE_TITLE_TEXT,
                       GlobalColorsGenerated::WEEKLYHUNT_INACTIVE_TITLE_TEXT_SHADOW);
    }
}

void ActivityRewardCell::SetShadowColor(eng::Node* go, eng::Color32 frontColor, eng::Color32 shadowColor) {
    if (!go) return;
    if (auto* helper = go->get<UITextShadowHelper>()) {
        helper->frontColor = frontColor;
        helper->shadowColor = shadowColor;
    }
}

// Clears the three prize icons before a fill, since a refilled cell may still show the icon of its
// previous item.
void ActivityRewardCell::NotShowAward() {
    Show(prizeCoinSprite, false);
    Show(prizeBoardSprite, false);
    Show(prizeKeySprite, false);
}

// Fills the cell from one item and may be called again on the same cell. Errors are thrown and
// caught inside, so a bad item is logged and leaves this cell partly filled while the caller goes
// on to the next one.
void ActivityRewardCell::InitActivityCell(const SpecificActivityItem* saItem) {
    try {
        if (!saItem) {
            eng::Log::error("*****     saitem is null !!!!!!!!     ***");
            throw std::runtime_error("no item");
        }
        // A copy, because LoadData clears the item list at each load and a pointer into it would
        // not survive that.
        newItem = *saItem;
        bool owned = false;
        // An item of the other kind skips the lookup: nowType and the picture stay as they were
        // and the cell counts as not owned.
        if (newItem.activityType == kind()) {
            PlayerInfo& profile = PlayerInfo::Instance();
            if (kind() == 1) {
                // A name the enumeration does not know gives nowType 0 and not owned, while the
                // picture still takes the name as sent.
                const auto c = EnumFromName<Characters::CharacterType>(newItem.roleName);
                nowType = c ? static_cast<int>(*c) : 0;
                owned = c && profile.Collection().IsCollectionComplete(*c);
                if (objectType) objectType->spriteName = newItem.roleName;
            } else {
                const auto b = EnumFromName<Rovurirediz::BoardType>(newItem.boardName);
                nowType = b ? static_cast<int>(*b) : 0;
                owned = b && profile.Boards().isHoverboardUnlocked(*b);
                if (objectType) objectType->spriteName = newItem.boardName;
            }
        }
        if (objectType)
            objectType->color =
                owned ? eng::Color::white() : eng::Color(GlobalColors::NEW_ACTIVITY_ITEM_TYPE_LOCKED);
        // The label's button goes with it: an owned item has nowhere to lead.
        if (linkLbl) Show(linkLbl->node().parent() ? linkLbl->node().parent() : &linkLbl->node(), !owned);
        // The prize kinds handled are 3 for coins, 2 for a board and 1 for a key; another number
        // gives no text key and leaves awardType's old text standing.
        const char* prize = newItem.prizeType == 3   ? "PRIZE_MB_POPUP_COINS"
                            : newItem.prizeType == 2 ? "UI_CELEBRATIONPOPUPLABEL_SKATEBOARD"
                            : newItem.prizeType == 1 ? "UI_CELEBRATIONPOPUPLABEL_A_KEY"
                                                     : nullptr;
        if (awardType && prize)
            awardType->text = std::to_string(newItem.prizeAmount) + Strings::Get(std::string_view(prize));
        if (requirementLbl)
            requirementLbl->text = Strings::Get(std::string_view("UI_SCREEN_REQUIRES_POINTS"),
                                                {std::to_string(newItem.scoreRequire)});
        NotShowAward();
        // Without its own background node the cell's root sprite is the background.
        if (auto* bg = (cellBackground ? cellBackground : &node())->get<ui::Sprite>())
            bg->color = GlobalColorsGenerated::WEEKLYHUNT_ACTIVE_BG_GRADIENT_TOP;
        if (spriteCircleBg) spriteCircleBg->color = GlobalColorsGenerated::WEEKLYHUNT_ACTIVE_BG_GRADIENT_TOP;
        if (requirementLbl) requirementLbl->color = GlobalColorsGenerated::WEEKLYHUNT_ACTIVE_TITLE_TEXT;
        if (awardType)
            SetShadowColor(&awardType->node(), GlobalColorsGenerated::WEEKLYHUNT_ACTIVE_TITLE_TEXT,
                           GlobalColorsGenerated::WEEKLYHUNT_ACTIVE_TITLE_TEXT_SHADOW);
        Show(spriteCirclePrizeFailed, !newItem.hasFinished);
        Show(spriteCirclePrizeCompleted, newItem.hasFinished);
        // The icon appears only on a finished item; NotShowAward above has already hidden all
        // three, so at most one is visible.
        if (newItem.hasFinished) {
            if (newItem.prizeType == 3) Show(prizeCoinSprite, true);
            if (newItem.prizeType == 2) Show(prizeBoardSprite, true);
            if (newItem.prizeType == 1) Show(prizeKeySprite, true);
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string(kind() == 1 ? "load character cell data fail ----------------"
                                                : "load board cell data fail ----------------") +
                        e.what());
    }
}

// The links copied from the template are passed through the clone map so the cell works on its own
// nodes. A new link member needs a line here and an entry in ACTIVITY_CELL_FIELDS.
void ActivityRewardCell::remapReferences(const eng::CloneMap& map) {
    cellBackground = map.map(cellBackground);
    circleBg = map.map(circleBg);
    objectType = map.map(objectType);
    inactiveLabels = map.map(inactiveLabels);
    requirementLbl = map.map(requirementLbl);
    awardType = map.map(awardType);
    linkLbl = map.map(linkLbl);
    iconsGroup = map.map(iconsGroup);
    spriteCircleBg = map.map(spriteCircleBg);
    spriteCirclePrizeCompleted = map.map(spriteCirclePrizeCompleted);
    spriteCirclePrizeFailed = map.map(spriteCirclePrizeFailed);
    prizeCoinSprite = map.map(prizeCoinSprite);
    prizeBoardSprite = map.map(prizeBoardSprite);
    prizeKeySprite = map.map(prizeKeySprite);
}

void NewActivityPopupCell::InitCharacters() {
    CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance();
    if (!factory) return;
    const auto c = Characters::CharacterType::zoz;
    const auto record = Characters::Find(c);
    const std::string name(NameOf(c));
    const std::string part = record && !record->modelName.empty() ? record->modelName : name;
    // The model may arrive after the cell is gone, so the callback holds a Ref and tests it
    // instead of keeping a bare this. The name is captured by value for the same reason.
    factory->GetCharacterModelPreview(
        part, 0, [cell = eng::Ref<NewActivityPopupCell>(this), name](eng::Node* m) {
            if (!m) return;
            if (!cell) {
                m->world().destroy(*m);
                return;
            }
            eng::Node& host = cell->node();
            char prefix[8];
            std::snprintf(prefix, sizeof prefix, "%03d", 0);
            m->setName(prefix + name);
            // Parented before the transform is set, because the position, scale and angles below
            // are local to the cell.
            m->setParent(&host, false);
            HTransformUtil::SetLayerRecursively(*m, host.parent() ? host.parent()->layer() : host.layer());
            m->xform().setLocalPosition({-20, 0, 50});
            m->xform().setLocalScale({0.7f, 0.7f, 0.7f});
            m->xform().setLocalEulerAngles({53, 183, 360});
        });
}

void NewActivityPopupCell::GoToBuyCharacters() {
    Globals::AC_CHARACTER_TYPE = nowType;
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("CharacterScreen");
}

void NewBoardCell::GoToBuyBoards() {
    Globals::AC_BOARD_TYPE = nowType;
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("BoardScreen");
}

// ---- the popup ----------------------------------------------------------------------------------------

void NewActivityPopup::ShowIfNeeded() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Returning here leaves the popup unmarked, so a later call can still queue it once the tip
    // has gone. The overload with an argument, used below, records that it was shown.
    if (SpecificActivity::Instance().IsActivityFinished || !profile.Events().IfNeedShownACPopup() ||
        FrontScreen::isChallengeTipShowing)
        return;
    UIScreenController::QueuePopup(kScreenName);
    profile.Events().IfNeedShownACPopup(true);
    profile.SaveIfDirty();
}

void NewActivityPopup::Init() {
    UIScreen::Init();
    _hasInited = false;
    const auto& list = SpecificActivity::listActivitySystem;
    if (list.empty()) return;
    const SpecificActivitySystem& first = list.front();
    if (mianTitle) mianTitle->text = first.activityTitle;
    if (mainSubtitle) mainSubtitle->text = Strings::Get(std::string_view("NEW_ACTIVITY_SUBTITLE"));
    if (systemTimeTitle)
        systemTimeTitle->text = Strings::Get(
            std::string_view("ACTIVITY_SYSTEM_TIME"),
            {std::to_string(first.activityStartTime.Month()), std::to_string(first.activityStartTime.Day()),
             std::to_string(first.activityEndTime.Month()), std::to_string(first.activityEndTime.Day())});
}

void NewActivityPopup::Show() {
    UIPopUpScreen::Show();
    // Cells left from an earlier show are refilled in place. When the last build made none, the
    // list is still empty and the build is tried again.
    if (!cellList.empty()) {
        ReloadCellData();
        return;
    }
    const auto& list = SpecificActivity::listActivitySystem;
    // The sort id is not the cell kind: sort 1 builds kind 1 but sort 4 builds kind 3, and other
    // sorts build nothing.
    const int sort = list.empty() ? 0 : list.front().sortId;
    if (sort == 1) InitActivityCell();
    if (sort == 4) InitBoardCell();
    _hasInited = true;
}

void NewActivityPopup::ClearGrid() {
    if (!grid) return;
    // The children are copied to a separate list first, since destroying them at once would change
    // the collection being walked.
    std::vector<eng::Node*> old;
    for (const auto& child : grid->children()) old.push_back(child.get());
    for (eng::Node* child : old) {
        child->activate(false);
        world().destroyNow(*child);
    }
    cellList.clear();
}

void NewActivityPopup::InitActivityCell() {
    BuildCells(1, newActivitycellPrefab);
}

void NewActivityPopup::InitBoardCell() {
    BuildCells(3, boardCell);
}

void NewActivityPopup::BuildCells(int kind, const std::string& prefab) {
    try {
        ClearGrid();
        if (!grid) throw std::runtime_error("no grid");
        const auto row = prefab.empty() ? nullptr : eng::Resources::loadTemplate(prefab);
        // Thrown after ClearGrid, so a missing template leaves an empty grid and a log line.
        if (!row) throw std::runtime_error("no cell template " + prefab);
        const auto& items = SpecificActivity::Instance().listActivityItems;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].activityType != kind) continue;
            char name[24];
            // The name is the item's place in the whole list, padded so that names sort in list
            // order: item 7 becomes 007.
            std::snprintf(name, sizeof name, "%03zu", i);
            eng::Node& n = world().clone(*row, grid);
            n.setName(name);
            if (auto* cell = n.get<ActivityRewardCell>()) cell->InitActivityCell(&items[i]);
            cellList.push_back(&n);
        }
        if (auto* g = grid->get<ui::Grid>()) g->reposition();
        const float c = _parentDragPanel && _parentDragPanel->get<ui::Panel>()
                            ? _parentDragPanel->get<ui::Panel>()->clipRegion.y
                            : 0.0f;
        // The height counts every item in the list plus one: three items give 45 * 4 = 180, plus
        // the y of the panel's clip region.
        grid->xform().setLocalPosition({1.0f, 45.0f * static_cast<float>(items.size() + 1) + c, 0.0f});
    } catch (const std::exception& e) {
        eng::Log::error(std::string(kind == 1 ? "InitActivityCell  download failed: "
                                              : "InitBoardCell  download failed: ") +
                        e.what());
    }
}

void NewActivityPopup::ReloadCellData() {
    const auto& items = SpecificActivity::Instance().listActivityItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int kind = items[i].activityType;
        if (kind != 1 && kind != 3) continue;
        // The cells were built on the first show; a longer list since then has items without a cell.
        if (i >= cellList.size() || !cellList[i]) {
            eng::Log::error("InitActivityCell  download failed: no cell for item " + std::to_string(i));
            return;
        }
        // InitActivityCell looks ownership up again, so an item gained since the last show loses
        // its link and its locked colour.
        if (auto* cell = cellList[i]->get<ActivityRewardCell>()) cell->InitActivityCell(&items[i]);
    }
}

// A pointer to an inherited member has the type of the base class, so it is cast to a member
// pointer of T, which is what field<T> is given. The registered name is the member's own spelling,
// so renaming a member changes that name.
#define CELL_FIELD(T, member) \
    ::eng::field<T>(#member,  \
                    static_cast<decltype(ActivityRewardCell::member) T::*>(&ActivityRewardCell::member))
#define ACTIVITY_CELL_FIELDS(T)                                                                 \
    CELL_FIELD(T, cellBackground), CELL_FIELD(T, circleBg), CELL_FIELD(T, objectType),          \
        CELL_FIELD(T, inactiveLabels), CELL_FIELD(T, requirementLbl), CELL_FIELD(T, awardType), \
        CELL_FIELD(T, linkLbl), CELL_FIELD(T, iconsGroup), CELL_FIELD(T, spriteCircleBg),       \
        CELL_FIELD(T, spriteCirclePrizeCompleted), CELL_FIELD(T, spriteCirclePrizeFailed),      \
        CELL_FIELD(T, prizeCoinSprite), CELL_FIELD(T, prizeBoardSprite), CELL_FIELD(T, prizeKeySprite)

// The base cell is abstract and gets no entry of its own; its fields are listed once for each
// concrete cell.
void NewActivityPopup::registerTypes() {
    eng::TypeRegistry::add<NewActivityPopupCell>("NewActivityPopupCell",
                                                 {ACTIVITY_CELL_FIELDS(NewActivityPopupCell)});
    eng::TypeRegistry::add<NewBoardCell>("NewBoardCell", {ACTIVITY_CELL_FIELDS(NewBoardCell)});
    eng::TypeRegistry::add<NewActivityPopup>(
        "NewActivityPopup",
        {UISCREEN_FIELDS(NewActivityPopup), ENG_FIELD(NewActivityPopup, mianTitle),
         ENG_FIELD(NewActivityPopup, mainSubtitle), ENG_FIELD(NewActivityPopup, systemTimeTitle),
         ENG_FIELD(NewActivityPopup, grid), ENG_FIELD(NewActivityPopup, _parentDragPanel),
         ENG_FIELD(NewActivityPopup, newActivitycellPrefab), ENG_FIELD(NewActivityPopup, boardCell)});
}
