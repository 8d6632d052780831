/*
 * Keeps an activity's gathered items and exchange progress in profile values and changes them
 * through a few guarded operations. Pickups and share rewards meet in AddCollectNum, which raises
 * the total; ExchangeItem lowers it and moves the position on, and that position decides through
 * CanCreateCake whether pickups and shares still count. Day stamps made by ServerTime are compared
 * with today's to expire the daily count and the share marks. CheckActivityVersion ties the values
 * to one activity id, and RestoreBackup merges a record only when it carries the same id.
 */
#include "events/collection/GatherExchangeManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "events/activities/SpecificActivity.h"
#include "events/welfare/WelfareAwards.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "run/pickups/PickupManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using Key = ProfileKey;
using Tovrik::DateTime;
using Tovrik::TimeSpan;

namespace {

PlayerInfo& Profile() {
    return PlayerInfo::Instance();
}

// The key is a template argument, so each accessor below is bound to its profile entry at compile
// time.
template <Key K>
int Read() {
    return Profile().Get<K>().Value();
}
template <Key K>
void Write(int v) {
    Profile().Container<K>().Value(v);
}

void QueueError(const char* id) {
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ErrorMessage,
                                     Strings::Get(std::string_view(id)));
}

// Falls back to a fixed text when no activity is running, so the prize and tip titles do not
// depend on a live list entry.
std::string ActivityTitle() {
    const SpecificActivitySystem* a = GatherExchangeManager::Activity();
    return a ? a->activityTitle : Strings::Get(std::string_view("PVP_HINT_0"));
}

}  // namespace

// The pointer leads into the activity list itself, so callers look it up again for each use
// instead of storing it.
const SpecificActivitySystem* GatherExchangeManager::Activity() {
    const DateTime now = SpecificActivity::Instance().ServerTime();
    for (const SpecificActivitySystem& a : SpecificActivity::listActivitySystem)
        if (a.sortId == 15 && now >= a.activityStartTime &&
            now <= a.activityEndTime + TimeSpan::FromHours(24))
            return &a;
    return nullptr;
}

// Month and day each stay below 100, so the parts cannot overlap and a later day is a larger
// number. RestoreBackup relies on that order when it takes the larger of two days.
int GatherExchangeManager::ServerTime() {
    const DateTime t = SpecificActivity::Instance().ServerTime();
    return t.Year() * 10000 + t.Month() * 100 + t.Day();
}

// Ten times the index of the next prize: 0 before the first exchange, 60 when the seventh prize is
// next, 70 after it.
int GatherExchangeManager::CurrentExchangeID() {
    return Read<Key::GatherExchange_Cake_ID>();
}
void GatherExchangeManager::CurrentExchangeID(int v) {
    Write<Key::GatherExchange_Cake_ID>(v);
}
// Items still unspent: each exchange subtracts its price from this value.
int GatherExchangeManager::CollectNumInServer() {
    return Read<Key::GatherExchange_Cake>();
}
void GatherExchangeManager::CollectNumInServer(int v) {
    Write<Key::GatherExchange_Cake>(v);
}
// Run pickups of the day held in CollectDayTime; share rewards are not counted here. The raw value
// may belong to an earlier day, so use CollectNumDay for today's count.
int GatherExchangeManager::CollectNumInServerDay() {
    return Read<Key::GatherExchange_Cake_Day>();
}
void GatherExchangeManager::CollectNumInServerDay(int v) {
    Write<Key::GatherExchange_Cake_Day>(v);
}
// 0 means that no day has been stored yet, and the day tests in this class then keep the count as
// it is.
int GatherExchangeManager::CollectDayTime() {
    return Read<Key::GatherExchange_Cake_Day_Time>();
}
void GatherExchangeManager::CollectDayTime(int v) {
    Write<Key::GatherExchange_Cake_Day_Time>(v);
}
int GatherExchangeManager::GatherExchange_Share_Time_QQ() {
    return Read<Key::GatherExchange_Share_Time_QQ>();
}
void GatherExchangeManager::GatherExchange_Share_Time_QQ(int v) {
    Write<Key::GatherExchange_Share_Time_QQ>(v);
}
int GatherExchangeManager::GatherExchange_Share_Time_WX() {
    return Read<Key::GatherExchange_Share_Time_WX>();
}
void GatherExchangeManager::GatherExchange_Share_Time_WX(int v) {
    Write<Key::GatherExchange_Share_Time_WX>(v);
}
int GatherExchangeManager::GatherExchange_GameID() {
    return Read<Key::GatherExchange_Game_ID>();
}
void GatherExchangeManager::GatherExchange_GameID(int v) {
    Write<Key::GatherExchange_Game_ID>(v);
}

// A stale count is only hidden, not cleared: 12 items stored under another day read as 0 here,
// while the stored 12 stays until AddCollectNum or InitData replaces it.
int GatherExchangeManager::CollectNumDay() {
    const int day = CollectDayTime();
    return day != 0 && day != ServerTime() ? 0 : CollectNumInServerDay();
}

// For the multiples of ten that ExchangeItem writes, 0 to 60 pass and 70, stored with the last
// prize, does not.
bool GatherExchangeManager::CanCreateCake() {
    const int id = CurrentExchangeID();
    return id < 60 || (id >= 60 && id <= 69 && id % 10 == 0);
}

bool GatherExchangeManager::GatherExchangeState() {
    return CollectNumDay() < MaxCollectNum_Day && CanCreateCake();
}

// With id 20, positions 0 and 1 are exchanged, position 2 is ON and the rest are OFF. ON means
// next in line; whether enough items are gathered is tested only in ExchangeItem.
ExchangeState GatherExchangeManager::ItemState(int position) {
    const int id = CurrentExchangeID();
    const int q = id / 10;
    if (position < q) return ExchangeState::Exchange;
    if (position == q) return id % 10 != 0 ? ExchangeState::Exchange : ExchangeState::ON;
    return ExchangeState::OFF;
}

void GatherExchangeManager::SaveData() {
    Profile().SaveIfDirty();
}

// The version number is raised through an unsigned type because signed overflow is undefined in
// C++, while unsigned addition wraps.
void GatherExchangeManager::SaveAndBackUp() {
    PlayerInfo& p = Profile();
    p.SaveIfDirty();
    p.DataVersionId(static_cast<std::int32_t>(static_cast<std::uint32_t>(p.DataVersionId()) + 1u));
    SocialManager::instance().SaveRestoreData(true);
}

// Run after the total or the position changes, since either can switch GatherExchangeState. The
// manager may be null, and the check is then skipped.
void GatherExchangeManager::RecheckSpawn() {
    if (PickupManager* m = PickupManager::Instance()) m->CheckSpawns_GatherExchange();
}

// A pickup must pass both the daily limit and the position test; isAdd skips them and leaves the
// day's count and the run's count alone. The limit is tested before adding, so in steps of 1 a
// count of 29 becomes 30 and the next pickup is refused.
bool GatherExchangeManager::AddCollectNum(int num, bool isAdd) {
    if (!GatherExchangeState() && !isAdd) return false;
    CollectNumInServer(CollectNumInServer() + num);
    if (!isAdd) {
        currentGameCollectCakeNum += num;
        // Read once, so the comparison and the stored stamp use the same day even if midnight
        // passes between them.
        const int today = ServerTime();
        const int day = CollectDayTime();
        // A count from another day is replaced, not extended: 12 from yesterday plus 1 gives 1,
        // while 12 from today gives 13. The old stamp must be read before CollectDayTime is
        // overwritten below.
        CollectNumInServerDay(day != 0 && day != today ? num : CollectNumInServerDay() + num);
        CollectDayTime(today);
    }
    SaveData();
    RecheckSpawn();
    return true;
}

// Tests the connection, the position and the price before changing anything, so a refused press
// leaves the profile as it was.
void GatherExchangeManager::ExchangeItem(int position) {
    if (!Corvala::isServerReachable()) {
        QueueError("GATHER_EXCHANGE_ERROR");
        return;
    }
    // With id 20 only position 2 passes. The upper bound matters once all is exchanged: at id 70,
    // position 7 equals 70 / 10 but lies past the seven entries.
    if (position != CurrentExchangeID() / 10 || position < 0 ||
        position >= static_cast<int>(ExchangeItems.size()))
        return;
    const GatherExchangeData& item = ExchangeItems[static_cast<std::size_t>(position)];
    // Prices are paid from what is left: 10 items less 3 for the first prize leave 7, one short of
    // the 8 the second costs.
    if (CollectNumInServer() < item.consumption) {
        const float now = eng::Time::time();
        // Repeated presses show the tip at most once per waitTipTime. The start value of -1000
        // lets the first press show it at once.
        if (now >= timeTips + waitTipTime) {
            timeTips = now;
            // These fields are static and shared, so old awards are dropped before the tip is
            // queued and its text is cleared afterwards.
            UISlideInMonthCard::listAwards.reset();
            UISlideInMonthCard::strTipCenter =
                Strings::Get(std::string_view("GATHER_EXCHANGE_CAKE_NO_ENOUGH_TIP"));
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard, ActivityTitle());
            UISlideInMonthCard::strTipCenter.clear();
        }
        return;
    }
    EventLog::LogInt(EventLogType::GatherExchange, "GatherExchangeItem_" + std::to_string(position + 1), 1);
    const std::string title = ActivityTitle();
    // Set on the paths that call Pay; the unlock animations leave it false, so they do not replace
    // the celebration's close handler.
    bool reopen = false;
    {
        // The position moves, the items are spent and the prize is granted in one write of the profile: a
        // stop before it leaves the exchange to be made again, a stop after it finds the exchange made, so a
        // crash or a second press neither loses the prize nor pays it twice.
        PlayerInfo::SaveBatch oneWrite;
        // Position 2 stores 30, which makes position 3 the next in line and causes a second press
        // on position 2 to fail the check above.
        CurrentExchangeID((position + 1) * 10);
        CollectNumInServer(CollectNumInServer() - item.consumption);
        // Stands in for a board or outfit the player already owns, so the items spent still buy
        // something: 10 keys.
        auto tenKeys = [&] {
            WelfareUpgradeAward a;
            a.key = 10;
            a.AwardText = title;
            a.Pay();
            reopen = true;
        };
        PlayerInfo& p = Profile();
        if (item.Type == ExchangeItemType::Board) {
            if (p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::londonBoard03)) {
                tenKeys();
            } else {
                p.Boards().UnlockHoverboard(Rovurirediz::BoardType::londonBoard03, false);
                UIScreenController::ShowUnlockAnimationForHoverboard(Rovurirediz::BoardType::londonBoard03);
            }
        } else if (item.Type == ExchangeItemType::Character) {
            if (p.Collection().IsThemeUnlockedForCharacter(Characters::CharacterType::elfnimble, 1)) {
                tenKeys();
            } else {
                p.Collection().UnlockTheme(Characters::CharacterType::elfnimble, 1, false);
                UIScreenController::ShowUnlockAnimationForCharacter(
                    static_cast<int>(Characters::CharacterType::elfnimble), 1);
            }
        } else {
            // One field is filled by the prize's type and the others keep their defaults. Board
            // and Character were handled above and do not reach this switch.
            WelfareUpgradeAward a;
            switch (item.Type) {
                case ExchangeItemType::Hoverboard:
                    a.hoverboard = item.num;
                    break;
                case ExchangeItemType::Coin:
                    a.coin = item.num;
                    break;
                case ExchangeItemType::Supermysterybox:
                    a.superMysteryBox = item.num;
                    break;
                case ExchangeItemType::Scorebooster:
                    a.scoreBooster = item.num;
                    break;
                case ExchangeItemType::Key:
                    a.key = item.num;
                    break;
                case ExchangeItemType::Headstart2000:
                    a.superStart = item.num;
                    break;
                case ExchangeItemType::TreasureTickLegend:
                    a.treasureTickLegend = item.num;
                    break;
                default:
                    break;
            }
            a.AwardText = title;
            a.Pay();
            reopen = true;
        }
        Profile().Save();
    }
    // The prize list comes back once the celebration closes.
    if (reopen) CelebrationPopup::onClose = [] { UIScreenController::QueuePopup("GatherExchangePopup"); };
    // Spawns and listeners come after the batch's scope has closed, so they work with the finished
    // exchange: the new position and the reduced total.
    RecheckSpawn();
    UpdateData().invoke();
    SaveAndBackUp();
}

// Values kept under id 0 are adopted by the first activity. A change from one nonzero id to
// another wipes the counts, the position and both share days, and the same id changes nothing.
void GatherExchangeManager::CheckActivityVersion(int gameID) {
    const int stored = GatherExchange_GameID();
    if (gameID == stored) return;
    GatherExchange_GameID(gameID);
    if (stored == 0) {
        SaveData();
        return;
    }
    CollectNumInServer(0);
    CollectNumInServerDay(0);
    CollectDayTime(0);
    CurrentExchangeID(0);
    GatherExchange_Share_Time_QQ(0);
    GatherExchange_Share_Time_WX(0);
    SaveAndBackUp();
}

// Clears an expired count before stamping today; in the reverse order the old day would be lost
// and yesterday's count would pass for today's. It does not save by itself.
void GatherExchangeManager::InitData() {
    const int day = CollectDayTime();
    if (day != 0 && day != ServerTime()) CollectNumInServerDay(0);
    CollectDayTime(ServerTime());
}

// CanCreateCake is tested here because AddCollectNum skips its own test for isAdd. The share day
// is written first, so the save inside AddCollectNum covers both the day and the items.
bool GatherExchangeManager::ShareReward(bool qq) {
    const int today = ServerTime();
    if ((qq ? GatherExchange_Share_Time_QQ() : GatherExchange_Share_Time_WX()) == today || !CanCreateCake())
        return false;
    // The share day is stored with the items: one reward per day and channel.
    if (qq)
        GatherExchange_Share_Time_QQ(today);
    else
        GatherExchange_Share_Time_WX(today);
    AddCollectNum(qq ? QQSharetNum : WXSharetNum, true);
    SaveAndBackUp();
    return true;
}

// The values are matched to BackupRecord's fields by order alone. All are int, so a swapped pair
// would still compile.
GatherExchangeManager::BackupRecord GatherExchangeManager::MakeBackup() {
    return {CollectNumInServer(),   CollectNumInServerDay(),        CollectDayTime(),
            CurrentExchangeID(),    GatherExchange_Share_Time_QQ(), GatherExchange_Share_Time_WX(),
            GatherExchange_GameID()};
}

// Id 0 is refused too, so an empty record cannot match a profile without an activity. The merged
// values are written without a save here.
bool GatherExchangeManager::RestoreBackup(const BackupRecord& r) {
    if (r.GatherExchangeGameID <= 0 || r.GatherExchangeGameID != GatherExchange_GameID()) return false;
    // Merged, never wound back: a prize this device already exchanged stays exchanged (a backup from
    // before it would pay it again), and the items go with the further exchange position.
    const int position = CurrentExchangeID(), total = CollectNumInServer();
    // Position and total move as a pair. A device at 20 with 4 items takes a backup at 30 with 1,
    // ignores one at 10 with 15, and takes 9 from one at 20 with 9.
    if (r.Cake_ID > position || (r.Cake_ID == position && r.Cake > total)) {
        CurrentExchangeID(r.Cake_ID);
        CollectNumInServer(std::max(r.Cake, 0));
    }
    // Today's gathering: the later day's count, the larger of the two on the same day.
    if (r.Cake_Day_Time > CollectDayTime()) {
        CollectDayTime(r.Cake_Day_Time);
        CollectNumInServerDay(std::max(r.Cake_Day, 0));
    } else if (r.Cake_Day_Time == CollectDayTime()) {
        CollectNumInServerDay(std::max(CollectNumInServerDay(), r.Cake_Day));
    }
    // A share rewarded on either device stays rewarded that day.
    GatherExchange_Share_Time_QQ(std::max(GatherExchange_Share_Time_QQ(), r.Share_Time_QQ));
    GatherExchange_Share_Time_WX(std::max(GatherExchange_Share_Time_WX(), r.Share_Time_WX));
    // Runs last because the merged day may not be today; its count is then dropped and today is
    // stamped.
    InitData();
    return true;
}
