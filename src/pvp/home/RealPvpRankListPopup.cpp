/*
 * Shows the season's nationwide or regional rank list on two tabs and lengthens it as the player
 * drags. Choosing a tab clears the rows, then fills them from the rank control's cache, either at
 * once or after a server reply; both ways end in `Fill`, which hands the entries to the paging
 * list. That list works on its own copy and finds its place again through the entry in its first
 * or last row when a drag ends at an edge. `Hide` and `Show` work as a pair: hiding with
 * `openPlayerInfo` set keeps the tab and rows for the next showing.
 */
#include "pvp/home/RealPvpRankListPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/analytics/EventLog.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPvpRankListControl.h"
#include "pvp/home/RealPvpSeasonPopups.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPvpRankItem.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using Entry = RealPvpListPlayerConfig;

// ---- the paging list -----------------------------------------------------------------------------

int RealPvpRankList::StartIndex(int ownRank, int maxPlayers, int rowsKept, int current) {
    (void)current;
    // Ranks count from 1, indices from 0. With nine rows kept, ranks up to 7 start at the top. Of
    // 100 listed players, rank 50 starts at index 49, while rank 98 is held to min(97, 93) = 93,
    // where the last seven entries fill seven rows. The outer max keeps a list shorter than the
    // rows from giving a negative start.
    if (ownRank > 0 && ownRank <= RealPvpRankControl::MaxRankListNum && ownRank > rowsKept - 2)
        return std::max(0, std::min(ownRank - 1, maxPlayers + 2 - rowsKept));
    return 0;
}

// Records the layout's panel position and clip offset before a drag can change them. `InitData`
// returns to this pair, and `AtEnd` measures the scrolled distance from the position.
void RealPvpRankList::awake() {
    if (_panel) {
        yInit = _panel->node().xform().localPosition();
        yInitOffset = _panel->clipOffset();
    }
    yLast = yInit;
}

void RealPvpRankList::start() {
    // The handler holds a Ref instead of a bare pointer, so a drag event that comes after the list
    // is destroyed does nothing.
    if (_scroll)
        _scroll->onDragFinished.subscribe([self = eng::Ref<RealPvpRankList>(this)] {
            if (self) self->onDragFinished();
        });
}

void RealPvpRankList::onDisable() {
    // The position at which the list was hidden becomes the base for the next drag's direction,
    // unless `InitData` resets it first.
    if (_panel) yLast = _panel->node().xform().localPosition();
}

void RealPvpRankList::Init() {
    for (RealPvpRankItem* row : _rankItems)
        if (row) row->Hide();
    // Paging makes the row count grow, and this brings it back down. After growing from 9 to 19
    // rows the ten front ones go, possibly including the layout's own first row; whichever row is
    // then in front serves as the template for later clones. The entry leaves the vector before
    // its node is destroyed, so no dangling pointer stays behind.
    while (static_cast<int>(_rankItems.size()) > currnetValue) {
        RealPvpRankItem* row = _rankItems.front();
        _rankItems.erase(_rankItems.begin());
        if (row) world().destroy(row->node());
    }
}

// Expects `Init` to have hidden the rows already: a row that gets no entry here is left as it is,
// not hidden.
void RealPvpRankList::InitData(const std::optional<Entry>& selfConfig, const std::vector<Entry>& players) {
    rankPlayers_ = players;
    // Stopped before the panel is put back, since a scroller still in motion could carry it off
    // again.
    if (_scroll) _scroll->stopMoving();
    const int count = static_cast<int>(rankPlayers_.size());
    maxPlayers = std::min(RealPvpRankControl::MaxRankListNum, count);
    // An own rank of 0 or past the listed ranks counts as one more player. `StartIndex` returns 0
    // for such a rank, so the extra one never shifts the first row.
    if (selfConfig && (selfConfig->Rank() == 0 || selfConfig->Rank() > RealPvpRankControl::MaxRankListNum))
        ++maxPlayers;
    // Position and clip offset are restored together, so that the clip window and the rows keep
    // the relation the layout gave them.
    if (_panel) {
        _panel->node().xform().setLocalPosition(yInit);
        _panel->setClipOffset(yInitOffset);
    }
    yLast = yInit;
    if (selfConfig) startIndex = StartIndex(selfConfig->Rank(), maxPlayers, currnetValue, startIndex);
    const int rows = std::min(static_cast<int>(_rankItems.size()), count);
    for (int i = 0; i < rows; ++i) {
        RealPvpRankItem* row = _rankItems[static_cast<std::size_t>(i)];
        // Near the list's end the start plus the row number can pass the last entry: from start 93
        // of 100 entries, rows 7 and 8 have nothing to show.
        if (!row || startIndex + i >= count) continue;
        const Entry& e = rankPlayers_[static_cast<std::size_t>(startIndex + i)];
        // Rows are stacked downwards from the top wherever they stood before, which also lines up
        // rows made by paging. With a row height of 44, row 4 stands at -176.
        row->node().xform().setLocalPosition({0, -static_cast<float>(i) * vH, 0});
        row->node().setName(std::to_string(e.Rank()));
        row->SetData(e, e.Rank(), false);
    }
}

// Matches by user id, since a row does not store its index. The result is -1 for a row without an
// entry or with one that is not in the current list, and paging stops on that.
int RealPvpRankList::IndexOf(const RealPvpRankItem& row) const {
    if (!row.hasEntry()) return -1;
    for (std::size_t i = 0; i < rankPlayers_.size(); ++i)
        if (rankPlayers_[i]._userid == row.entry()._userid) return static_cast<int>(i);
    return -1;
}

bool RealPvpRankList::AtEnd(bool towardsEnd) const {
    if (!_panel) return false;
    // Dragging towards the end raises the panel, so the distance grows from 0 at the top. Only
    // active rows count as content: nine rows of 44 make 396, and with a view 300 high the end is
    // reached from 95 on. The one unit of slack absorbs small offsets at both ends.
    const float moved = _panel->node().xform().localPosition().y - yInit.y;
    int shown = 0;
    for (const RealPvpRankItem* row : _rankItems)
        if (row && row->node().isActiveSelf()) ++shown;
    const float contentHeight = static_cast<float>(shown) * vH;
    const float view = _panel->clipRegion.w;
    return towardsEnd ? moved + view >= contentHeight - 1.0f : moved <= 1.0f;
}

void RealPvpRankList::onDragFinished() {
    if (!_panel || _rankItems.empty() || !_rankItems.front()) return;
    const float y = _panel->node().xform().localPosition().y;
    // The direction comes from the position remembered at the previous drag end; an unchanged
    // position counts as towards the start.
    const bool towardsEnd = y > yLast.y;
    if (!AtEnd(towardsEnd)) {
        yLast = _panel->node().xform().localPosition();
        return;
    }
    // Refers to the row object, not to the vector's slot, so it stays valid while rows are added
    // to the vector below.
    const RealPvpRankItem& templ = *_rankItems.front();
    const int count = static_cast<int>(rankPlayers_.size());
    // Each pass looks up the outermost row anew, so it continues from the row just made. If the
    // last row shows index 8 of 12 entries, the passes add 9, 10 and 11, and the fourth stops at
    // the end of the list. A null outermost row or one without a known entry also stops it.
    for (int k = 0; k < pageStep; ++k) {
        if (towardsEnd) {
            RealPvpRankItem* last = _rankItems.back();
            const int index = last ? IndexOf(*last) : -1;
            if (index < 0 || index + 1 >= count) break;
            RealPvpRankItem* made = CreatItemTransfrom(templ, index + 2);
            if (!made) break;
            made->node().xform().setLocalPosition(last->node().xform().localPosition() - eng::Vec3{0, vH, 0});
            const Entry& e = rankPlayers_[static_cast<std::size_t>(index + 1)];
            made->SetData(e, e.Rank(), false);
            _rankItems.push_back(made);
        } else {
            RealPvpRankItem* first = _rankItems.front();
            const int index = first ? IndexOf(*first) : -1;
            if (index <= 0) break;
            RealPvpRankItem* made = CreatItemTransfrom(templ, index - 2);
            if (!made) break;
            // Rows already shown keep their places, and the new one goes one row height above the
            // first. Moving the others instead would make the visible part jump.
            made->node().xform().setLocalPosition(first->node().xform().localPosition() +
                                                  eng::Vec3{0, vH, 0});
            const Entry& e = rankPlayers_[static_cast<std::size_t>(index - 1)];
            made->SetData(e, e.Rank(), false);
            _rankItems.insert(_rankItems.begin(), made);
        }
    }
    yLast = _panel->node().xform().localPosition();
}

// Makes a bare row beside the template; the caller must still place it, fill it and add it to the
// row vector. Null ends the caller's paging.
RealPvpRankItem* RealPvpRankList::CreatItemTransfrom(const RealPvpRankItem& templ, int index) {
    eng::Node* parent = templ.node().parent();
    if (!parent) {
        eng::Log::error("RealPvpRankList: the row template has no parent; no row made");
        return nullptr;
    }
    eng::Node& made = world().clone(templ.node(), parent, false);
    made.xform().setLocalScale({1, 1, 1});
    made.xform().setLocalPosition({0, 0, 0});
    made.setName(std::to_string(index));
    // Activated explicitly, so that the new row counts in `AtEnd` even when it was copied from an
    // inactive one.
    made.activate(true);
    return made.get<RealPvpRankItem>();
}

// Each pointer to another object passes through the clone map. A new pointer field needs a line
// here as well as its entry in `registerType`.
void RealPvpRankList::remapReferences(const eng::CloneMap& map) {
    for (auto*& r : _rankItems) r = map.map(r);
    _scroll = map.map(_scroll);
    _panel = map.map(_panel);
}

void RealPvpRankList::registerType() {
    using L = RealPvpRankList;
    eng::TypeRegistry::add<L>("RealPvpRankList",
                              {ENG_FIELD(L, _rankItems), ENG_FIELD(L, _scroll), ENG_FIELD(L, _panel),
                               ENG_FIELD(L, currnetValue), ENG_FIELD(L, vH), ENG_FIELD(L, pageStep)});
}

// ---- tabs ----------------------------------------------------------------------------------------

void RealPvpRankTab::IsEnable(bool on) {
    if (spriteEnable) spriteEnable->node().activate(on);
    if (spriteDisable) spriteDisable->node().activate(!on);
    const std::vector<eng::Color>& c = on ? colorEnable : colorDisable;
    // The pair holds the text colour, then the effect colour. With fewer than two colours the
    // label keeps what it has.
    if (labelTxt && c.size() >= 2) {
        labelTxt->color = c[0];
        labelTxt->effectColor = c[1];
    }
}

void RealPvpRankTab::remapReferences(const eng::CloneMap& map) {
    spriteEnable = map.map(spriteEnable);
    spriteDisable = map.map(spriteDisable);
    labelTxt = map.map(labelTxt);
}

void RealPvpRankTab::registerType() {
    using T = RealPvpRankTab;
    // The colour pairs are not registered as fields, so a tab starts with the class defaults.
    eng::TypeRegistry::add<T>("RealPvpRankTab", {ENG_FIELD(T, spriteEnable), ENG_FIELD(T, spriteDisable),
                                                 ENG_FIELD(T, labelTxt), ENG_FIELD(T, functionIndex)});
}

// ---- the popup -----------------------------------------------------------------------------------

void RealPvpRankListPopup::Show() {
    UIPopUpScreen::Show();
    RealPVPManager& pvp = RealPVPManager::Instance();
    if (labelTime)
        labelTime->text =
            Strings::Get(std::string_view("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT"),
                         {"[043A5EFF]" + std::to_string(pvp.DataControl().SeasonRestTime_Day()) + "[-]"});
    if (labelSeasonTitle) labelSeasonTitle->text = pvp.DataControl().Season_Name();
    if (objRank) objRank->activate(false);
    if (objRank_Limit) objRank_Limit->activate(false);
    // This relies on `lastIndex_` being -1 from `InitSelectioTable` or `ClickClose`; with 0 still
    // stored, the choice would return early and fill nothing. When `openPlayerInfo` is set, `Hide`
    // kept the rows and they are shown again as they were. The flag counts for one showing.
    if (!RealPvpRankItem::openPlayerInfo) SelectionRank(0);
    RealPvpRankItem::openPlayerInfo = false;
    // Reopens the rewards panel if it was open at the last `Hide`, then forgets that, so it is
    // restored once.
    if (reward) reward->node().activate(isOpenRule);
    isOpenRule = false;
}

void RealPvpRankListPopup::Hide() {
    UIPopUpScreen::Hide();
    // Must be read before the panel is deactivated on the next line, or it would always be false.
    isOpenRule = reward && reward->node().isActiveSelf();
    if (reward) reward->node().activate(false);
    if (!RealPvpRankItem::openPlayerInfo) {
        if (_realPvpRankList) _realPvpRankList->Init();
        InitSelectioTable();
    }
}

void RealPvpRankListPopup::SelectionRank(int index) {
    // Choosing the current tab again neither clears the rows nor sends another request.
    if (index == lastIndex_) return;
    if (_realPvpRankList) _realPvpRankList->Init();
    if (objEmpty) objEmpty->activate(true);
    // Set before the request goes out, because the reply compares its own tab with this value.
    lastIndex_ = index;
    for (std::size_t i = 0; i < rankTabs.size(); ++i)
        if (rankTabs[i]) rankTabs[i]->IsEnable(static_cast<int>(i) == index);
    RealPVPManager& pvp = RealPVPManager::Instance();
    RealPvpRankControl& ranks = pvp.RankControl();
    const bool region = index == 1;
    if (region) EventLog::LogStr(EventLogType::RealPVP, "RealPVPRANK_LIST_POPUP_REGION", "");
    const bool stale = region ? ranks.NeedGetRankListData_Region(pvp.PvpRankData())
                              : ranks.NeedGetRankListData_All(pvp.PvpRankData());
    if (stale) {
        // The answer fills the list only when it is for the tab still chosen and the popup is shown.
        auto fill = [self = eng::Ref<RealPvpRankListPopup>(this), index, region](const std::optional<Entry>&,
                                                                                 const std::vector<Entry>&) {
            // The popup may be destroyed while the request is under way; the Ref then gives null.
            RealPvpRankListPopup* p = self.get();
            if (!p || !p->node().isActiveInTree() || p->lastIndex_ != index) return;
            const RealPvpRankControl& r = RealPVPManager::Instance().RankControl();
            // Reads the rank control's cache, not the reply's arguments, so both paths show the
            // same source. If the own entry or the list is missing, nothing is filled and the
            // empty note stays.
            const auto& mine = region ? r.selfPlayerConfigs_Region : r.selfPlayerConfigs_All;
            const auto& list = region ? r.ListPlayerConfigs_Region : r.ListPlayerConfigs_All;
            if (mine && list) p->Fill(mine, *list);
            p->UpdateAreaName();
        };
        if (region)
            RealPVPNetworkManager::Instance().GetRealPvpRankList_Region(fill);
        else
            RealPVPNetworkManager::Instance().GetRealPvpRankList_All(fill);
    } else {
        const auto& mine = region ? ranks.selfPlayerConfigs_Region : ranks.selfPlayerConfigs_All;
        const auto& list = region ? ranks.ListPlayerConfigs_Region : ranks.ListPlayerConfigs_All;
        // A missing list is passed as an empty one, which keeps the empty note on. The temporary
        // may end with this call, since the paging list copies its entries.
        Fill(mine, list ? *list : std::vector<Entry>{});
    }
    UpdateAreaName();
}

void RealPvpRankListPopup::Fill(const std::optional<Entry>& self, const std::vector<Entry>& list) {
    if (_realPvpRankList) _realPvpRankList->InitData(self, list);
    if (objEmpty) objEmpty->activate(list.empty());
}

void RealPvpRankListPopup::InitSelectioTable() {
    for (std::size_t i = 0; i < rankTabs.size(); ++i)
        if (rankTabs[i]) rankTabs[i]->IsEnable(i == 0);
    // The first tab looks chosen, yet -1 is stored so that the next `SelectionRank(0)` does its
    // work.
    lastIndex_ = -1;
}

void RealPvpRankListPopup::OnRule() {
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPRANK_LIST_RULE", "");
    const RealPvpRankControl& r = RealPVPManager::Instance().RankControl();
    if (reward) reward->SetRewardData(r.rankListAwardTitle, r.rankListAwardTitleIndex, r.rankListAward);
}

void RealPvpRankListPopup::OnRuleClose() {
    if (reward) reward->node().activate(false);
}

void RealPvpRankListPopup::ClickClose() {
    // Resets the choice even when `Hide` skips it because `openPlayerInfo` is set.
    lastIndex_ = -1;
    for (RealPvpRankListControl* c : {rankListControl, rankListControlLimit})
        if (c) c->initData = false;
    UIScreenController::CloseTopPopup();
}

void RealPvpRankListPopup::SetAllRankData(RealPvpRankListControl& control) {
    const RealPvpRankControl& ranks = RealPVPManager::Instance().RankControl();
    if (ranks.ListPlayerConfigs_All)
        control.InitData(ranks.selfPlayerConfigs_All, *ranks.ListPlayerConfigs_All);
}

void RealPvpRankListPopup::UpdateAreaName() {
    if (labelAreaName) labelAreaName->text = RealPVPManager::Instance().RankControl().CurAreaName();
    // Asked for after the text changes, as the name's width affects the layout of the row.
    if (tableAreaName) tableAreaName->repositionNow = true;
}

void RealPvpRankListPopup::remapReferences(const eng::CloneMap& map) {
    labelTime = map.map(labelTime);
    labelSeasonTitle = map.map(labelSeasonTitle);
    reward = map.map(reward);
    for (auto*& t : rankTabs) t = map.map(t);
    labelAreaName = map.map(labelAreaName);
    tableAreaName = map.map(tableAreaName);
    objRank = map.map(objRank);
    objRank_Limit = map.map(objRank_Limit);
    _realPvpRankList = map.map(_realPvpRankList);
    objEmpty = map.map(objEmpty);
    rankListControl = map.map(rankListControl);
    rankListControlLimit = map.map(rankListControlLimit);
}

void RealPvpRankListPopup::registerType() {
    using P = RealPvpRankListPopup;
    eng::TypeRegistry::add<P>(
        "RealPvpRankListPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, labelTime), ENG_FIELD(P, labelSeasonTitle), ENG_FIELD(P, reward),
         ENG_FIELD(P, rankTabs), ENG_FIELD(P, labelAreaName), ENG_FIELD(P, tableAreaName),
         ENG_FIELD(P, objRank), ENG_FIELD(P, objRank_Limit), ENG_FIELD(P, _realPvpRankList),
         ENG_FIELD(P, objEmpty), ENG_FIELD(P, rankListControl), ENG_FIELD(P, rankListControlLimit)});
}
