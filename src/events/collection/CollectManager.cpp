/*
 * Works out which reward the player is collecting for and keeps the run's pickups apart from the
 * banked ones. Almost every query starts from GetCurrentCollectItemIndex(), which walks the fixed
 * table and asks the profile what is owned. During a run OnItemPickedUp() raises only the static
 * run count; SaveCurrentItemNum() later moves it into the profile's set count and daily count.
 * Until then, limit checks must add the run count to the banked numbers themselves.
 */
#include "events/collection/CollectManager.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/ProfileDays.h"
#include "ui/framework/Strings.h"

namespace {

// The position in this table is also the index under which the profile keeps a set's banked count,
// so reordering entries would hand banked pickups to another reward. The number of entries has to
// agree with kCollectListSize.
std::vector<CollectItem> BuildTable() {
    std::vector<CollectItem> t(3);
    t[0].collectItemType = CollectItemType::Hoverboard;
    t[0].hoverboardType = Rovurirediz::BoardType::charmBoard;
    t[0].ItemPrefabNameInUI = "charmBoardItemUI";
    t[0].ItemPrefabNameInGame = "charmBoardItem";
    t[0].BackScale = {6.5f, 6.5f, 6.5f};
    t[1].collectItemType = CollectItemType::Hoverboard;
    t[1].hoverboardType = Rovurirediz::BoardType::chuangBoard01;
    t[1].ItemPrefabNameInUI = "chuangBoard01ItemUI";
    t[1].ItemPrefabNameInGame = "chuangBoard01Item";
    t[1].FrontPosition = {15.0f, 15.0f, -18.0f};
    t[1].FrontRotation = {-20.6f, -3.2f, 17.0f};
    t[1].BackPosition = {10.4f, 0.4f, -9.5f};
    t[1].BackRotation = {-21.7f, -14.0f, 7.2f};
    t[2].collectItemType = CollectItemType::Character;
    t[2].characterType = Characters::CharacterType::Pirates;
    t[2].ItemPrefabNameInUI = "piratesItemUI";
    t[2].ItemPrefabNameInGame = "piratesItem";
    return t;
}

PlayerInfo& Profile() {
    return PlayerInfo::Instance();
}

}  // namespace

const std::vector<CollectItem>& CollectManager::CollectList() {
    // Built on the first call and kept until the program ends, which is why GetCurrentCollect()
    // can hand out pointers into it.
    static const std::vector<CollectItem> table = BuildTable();
    return table;
}

// The item type decides which of the two reward fields counts; the other one just holds its
// default value.
bool CollectManager::IsOwned(const CollectItem& set) {
    if (set.collectItemType == CollectItemType::Character)
        return Profile().Collection().IsCollectionComplete(set.characterType);
    return Profile().Boards().isHoverboardUnlocked(set.hoverboardType);
}

int CollectManager::TargetOf(const CollectItem& set) {
    if (set.collectItemType == CollectItemType::Character)
        return Characters::characterData.Get(set.characterType).Price2;
    return Rovurirediz::boardData.Get(set.hoverboardType).price2;
}

// With the first board owned and the second not, the result is 1. With everything owned it is the
// last index, 2, and not -1, so a valid index does not prove that a set is still open;
// CanCollect() tells that. Only an empty table would give -1, which the callers' checks for a
// negative index cover.
int CollectManager::GetCurrentCollectItemIndex() {
    const auto& list = CollectList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!IsOwned(list[i])) return static_cast<int>(i);
    return static_cast<int>(list.size()) - 1;
}

const CollectItem* CollectManager::GetCurrentCollect() {
    const int i = GetCurrentCollectItemIndex();
    return i < 0 ? nullptr : &CollectList()[static_cast<std::size_t>(i)];
}

// Banked pickups only; those of the current run are not included.
int CollectManager::GetCurrentCollectItemNum() {
    const int i = GetCurrentCollectItemIndex();
    return i < 0 ? 0 : Profile().Collect().GetCollectedNum(i);
}

int CollectManager::GetCurrentCollectItemTotalNum() {
    const CollectItem* c = GetCurrentCollect();
    return c ? TargetOf(*c) : 0;
}

std::string CollectManager::GetCurrentCollectItemIcon() {
    const CollectItem* c = GetCurrentCollect();
    if (!c) return {};
    if (c->collectItemType == CollectItemType::Character)
        return std::string(Characters::characterData.Get(c->characterType).tokenSprite2dName);
    return std::string(Rovurirediz::boardData.Get(c->hoverboardType).tokenSprite2dName);
}

std::string CollectManager::GetCurrentCollectItemName() {
    const CollectItem* c = GetCurrentCollect();
    if (!c) return {};
    if (c->collectItemType == CollectItemType::Character)
        return Strings::Get(Characters::characterData.Get(c->characterType).name);
    return Strings::Get(Rovurirediz::boardData.Get(c->hoverboardType).name);
}

// A character outside the table gives the table's size, 3, which is one past the last valid index.
int CollectManager::GetCharacterCollectIndex(Characters::CharacterType ch) {
    const auto& list = CollectList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].collectItemType == CollectItemType::Character && list[i].characterType == ch)
            return static_cast<int>(i);
    return static_cast<int>(list.size());
}

int CollectManager::GetHoverboardCollectIndex(Rovurirediz::BoardType b) {
    const auto& list = CollectList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].collectItemType == CollectItemType::Hoverboard && list[i].hoverboardType == b) {
            eng::Log::info("colllectmanager GetHoverboardCollectIndex :" + std::to_string(i));
            return static_cast<int>(i);
        }
    return static_cast<int>(list.size());
}

int CollectManager::GetCharacterCollectNum(Characters::CharacterType c) {
    return Profile().Collect().GetCollectedNum(GetCharacterCollectIndex(c));
}

int CollectManager::GetHoverBoardCollectNum(Rovurirediz::BoardType b) {
    return Profile().Collect().GetCollectedNum(GetHoverboardCollectIndex(b));
}

bool CollectManager::CanCollect() {
    for (const CollectItem& c : CollectList())
        if (!IsOwned(c)) return true;
    return false;
}

bool CollectManager::CanShowCollect() {
    return OnlineSettings::instance().Collect() && Globals::hasSIM() && CanCollect();
}

// Both limits include the run's unbanked pickups. With 7 banked today and 3 in this run the daily
// 10 is reached and the answer is false. With a target of 50, 48 banked and 2 in this run also
// give false, since the set is already full.
bool CollectManager::CanPickupCollect() {
    if (!CanShowCollect()) return false;
    if (pickupNumPerPlay + Profile().Collect().PickupCollectNumPerDay() >= PickupNumPerDayTotal) return false;
    const int i = GetCurrentCollectItemIndex();
    if (i < 0) return false;
    return GetCurrentCollectItemNum() + pickupNumPerPlay < GetCurrentCollectItemTotalNum();
}

std::vector<CollectItem> CollectManager::CanCollectList() {
    std::vector<CollectItem> out;
    for (const CollectItem& c : CollectList())
        if (!IsOwned(c)) out.push_back(c);
    return out;
}

bool CollectManager::IsShowingFirstElement() {
    return GetCurrentCollect() != nullptr && GetCurrentCollectItemIndex() == 0;
}

// Last means last among the sets still open, whereas IsShowingFirstElement() looks at position 0
// of the whole table. Once everything is owned the answer is false, although the current index
// then points at the last set.
bool CollectManager::IsShowingLastElement() {
    const CollectItem* c = GetCurrentCollect();
    if (!c) return false;
    const auto open = CanCollectList();
    if (open.empty()) return false;
    const CollectItem& last = open.back();
    // The open list holds copies, so the sets are compared by their fields and not by address.
    return last.collectItemType == c->collectItemType && last.characterType == c->characterType &&
           last.hoverboardType == c->hoverboardType;
}

std::string CollectManager::GetCurrentCollectItemPrefabUIPath() {
    const CollectItem* c = GetCurrentCollect();
    return c ? ItemPrefabUIPath + c->ItemPrefabNameInUI : std::string();
}

// Returns a reference, so both the paths and the empty text must be static; a local string would
// be gone when the caller reads it.
const std::string& CollectManager::GetCurrentCollectItemPrefabGame() {
    // The path is the pickup manager's to keep; one text per set, made once.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const CollectItem& c : CollectList()) out.push_back(ItemPrefabUIPath + c.ItemPrefabNameInGame);
        return out;
    }();
    static const std::string none;
    const int i = GetCurrentCollectItemIndex();
    return i < 0 ? none : paths[static_cast<std::size_t>(i)];
}

// Does nothing when the run has no pickups, so a second call after the same run changes nothing.
void CollectManager::SaveCurrentItemNum() {
    const int index = GetCurrentCollectItemIndex();
    if (pickupNumPerPlay <= 0 || index < 0) return;
    PlayerInfoCollect& collect = Profile().Collect();
    const int run = pickupNumPerPlay;
    // Zeroed before the profile is written: the run's pickups cannot be banked twice.
    pickupNumPerPlay = 0;
    // Set before CollectItem(), whose save then covers the daily count as well.
    collect.PickupCollectNumPerDay(collect.PickupCollectNumPerDay() + run);
    collect.CollectItem(index, run);  // saves, raises the data version and uploads the backup
}

void CollectManager::CheckTodayPickupNumTotal() {
    CheckTodayPickupNumTotal(OnlineSettings::instance().ServerTime());
}

void CollectManager::CheckTodayPickupNumTotal(Tovrik::DateTime serverTime) {
    // No server date (the setting absent or unreadable reads as the earliest date): the day is unknown,
    // and an unknown day is no new day. Resetting on it would lift the daily limit at every visit.
    if (serverTime.Date() == Tovrik::DateTime::MinValue().Date()) return;
    PlayerInfoCollect& collect = Profile().Collect();
    const auto stored = ProfileClock::ParseDateTime(collect.PickupCollectItemDate());
    // A new day only when the server date lies at least one calendar day after the stored one; a stored
    // day later than the server's is no new day. A stored text that is no date starts a new day.
    if (stored) {
        // Stored 3 March and server 4 March give 1 and reset the count; the same day gives 0, and
        // a server date of 2 March gives -1, and both keep it. A difference that cannot be
        // computed keeps it too.
        const auto days = ProfileDays::DaysBetween(serverTime, *stored);
        if (!days || *days <= 0) return;
    }
    // The new date is stored together with the zero, so another check on the same day finds no
    // difference and leaves the count alone.
    collect.PickupCollectItemDate(ProfileClock::ShortDate(serverTime));
    collect.PickupCollectNumPerDay(0);
}

void CollectManager::UnlockCurrentCollectItem(int num) {
    const CollectItem* c = GetCurrentCollect();
    if (!c) return;
    const int index = c->collectItemType == CollectItemType::Character
                          ? GetCharacterCollectIndex(c->characterType)
                          : GetHoverboardCollectIndex(c->hoverboardType);
    Profile().Collect().CollectItem(index, num);
    Profile().Collect().PickupCollectNumPerDay(num);
}

// Touches only the run count and the event log; the profile is written when the run is banked.
void CollectManager::OnItemPickedUp() {
    pickupNumPerPlay += 1;
    const int index = GetCurrentCollectItemIndex();
    EventLog::LogStr(EventLogType::CollectItem, "CollectNum", std::to_string(index));
    // Tested for equality, so completion is logged at the pickup that reaches the target and not
    // again at later ones: with 48 banked and a target of 50, that is the run's second pickup.
    if (GetCurrentCollectItemNum() + pickupNumPerPlay == GetCurrentCollectItemTotalNum())
        EventLog::LogStr(EventLogType::CollectItem, "CollectComplete", std::to_string(index));
}
