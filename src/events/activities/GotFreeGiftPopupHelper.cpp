/*
 * Shows the received gifts as rows cloned from a template into a scrolling table and accepts them
 * together on closing. LoadFreeGifts takes a pointer to the manager's gotGiftList, rebuilds the
 * rows and has each FreeGiftInfoCell fill itself. ClosePopup walks the same list through that
 * pointer, so a load has to come first for the ids to be sent. ResetScroll remembers where the
 * scroller stood on its first call and returns it there on later ones.
 */
#include "events/activities/GotFreeGiftPopupHelper.h"

#include <cstdio>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "framework/analytics/EventLog.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/ScrollUtilities.h"

// ---- a gift row -----------------------------------------------------------------------------------

void FreeGiftInfoCell::LoadGiftInfo(const GActivity& freeGiftInfo, int n) {
    num = n;
    // Rows count from 0, so the first gift is even and takes pItemColor with a white name, and the
    // second takes wItemColor with kOddNameColor.
    const bool odd = n % 2 != 0;
    if (name) {
        name->supportEncoding = false;
        name->text = (freeGiftInfo.name.empty() ? freeGiftInfo.userid : freeGiftInfo.name) + " " +
                     Strings::Get(std::string_view("COLLECT_GREATWALL_ASK_FOR_GIFT_1"));
        name->color = odd ? kOddNameColor : eng::Color::white();
    }
    if (head) head->spriteName = freeGiftInfo.profile;
    if (bg) bg->color = odd ? wItemColor : pItemColor;
}

void FreeGiftInfoCell::remapReferences(const eng::CloneMap& map) {
    bg = map.map(bg), name = map.map(name), head = map.map(head);
}

void FreeGiftInfoCell::registerType() {
    using C = FreeGiftInfoCell;
    eng::TypeRegistry::add<C>("FreeGiftInfoCell", {ENG_FIELD(C, wItemColor), ENG_FIELD(C, pItemColor),
                                                   ENG_FIELD(C, bg), ENG_FIELD(C, name), ENG_FIELD(C, head)});
}

// ---- the panel ------------------------------------------------------------------------------------

void GotFreeGiftPopupHelper::start() {
    if (_title) _title->text = Strings::Get(std::string_view("COLLECT_GREATWALL_ASK_FOR_GIFT_2"));
    if (labelSubTitle)
        labelSubTitle->text = Strings::Get(std::string_view("COLLECT_GREATWALL_ASK_FOR_GIFT_3"));
}

// Moves by the difference from the kept start rather than to a fixed spot: with the start at y 0
// and the list now at y 120, it moves by -120. The position is captured once, so this must first
// run before the player has scrolled.
void GotFreeGiftPopupHelper::ResetScroll() {
    if (!_scrollview) return;
    // The list's place before its first load is its start.
    if (!homeKept_) {
        homeKept_ = true;
        scrollHome_ = _scrollview->node().xform().localPosition();
    }
    _scrollview->stopMoving();
    _scrollview->moveRelative(scrollHome_ - _scrollview->node().xform().localPosition());
}

void GotFreeGiftPopupHelper::LoadFreeGifts() {
    if (_table) ClearListRows(_table->node());
    ResetScroll();
    // Set ahead of the widget check below, so ClosePopup can still accept the gifts when the table
    // or the row template is not linked.
    list = &CollectGreatWallManager::Instance().gotGiftList;
    freeCount = static_cast<int>(list->size());
    if (!_table || !_gotFreeGiftInfoCell) return;
    for (int i = 0; i < freeCount; ++i) {
        eng::Node& row = world().clone(*_gotFreeGiftInfoCell, &_table->node(), false);
        // Named by its place, so the table keeps the order however it sorts.
        char rowName[16];
        std::snprintf(rowName, sizeof rowName, "%03d", i);
        row.setName(rowName);
        row.activate(true);
        if (auto* cell = row.get<FreeGiftInfoCell>())
            cell->LoadGiftInfo((*list)[static_cast<std::size_t>(i)], i);
    }
    _table->reposition();
    // Three or four gifts raise the table by 31, five or six by 62, on top of the clip centre; no
    // gifts give (0 - 1) / 2 = 0 and no rise.
    const float c = _scrollPanel ? _scrollPanel->clipRegion.y + _scrollPanel->clipOffset().y : 0.0f;
    // (count - 1) / 2 truncates toward zero: one or two gifts sit at the centre.
    _table->node().xform().setLocalPosition({kTableX, c + kHalfRow * ((freeCount - 1) / 2), 0});
    ResetScroll();
}

void GotFreeGiftPopupHelper::ClosePopup() {
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    std::string ids;
    // Without an earlier load the pointer is null and the id string stays empty.
    if (list)
        for (const GActivity& g : *list) {
            if (!ids.empty()) ids += ",";
            ids += g.userid;
        }
    // Counted before the request is sent, because the reply empties the list.
    wall.gotGiftAmountNow = static_cast<int>(wall.gotGiftList.size());
    ActivityDataManager::instance().ReceiveGiftActivity(ids, wall.gotGiftAmountNow);
    EventLog::LogStr(EventLogType::CollectCandyActivity, "CollectCandyActivity", "AcceptAllGiftTimes");
    node().activate(false);
}

void GotFreeGiftPopupHelper::remapReferences(const eng::CloneMap& map) {
    _title = map.map(_title), labelSubTitle = map.map(labelSubTitle);
    _gotFreeGiftInfoCell = map.map(_gotFreeGiftInfoCell);
    _scrollview = map.map(_scrollview), _scrollPanel = map.map(_scrollPanel), _table = map.map(_table);
}

void GotFreeGiftPopupHelper::registerType() {
    using H = GotFreeGiftPopupHelper;
    eng::TypeRegistry::add<H>(
        "GotFreeGiftPopupHelper",
        {ENG_FIELD(H, _title), ENG_FIELD(H, labelSubTitle), ENG_FIELD(H, _gotFreeGiftInfoCell),
         ENG_FIELD(H, _scrollview), ENG_FIELD(H, _scrollPanel), ENG_FIELD(H, _table)});
}
