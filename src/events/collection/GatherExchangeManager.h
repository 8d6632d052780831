#pragma once
// The gather-and-exchange activity (activity list sort id 15): items gathered in normal runs, at most 30
// a day, plus 3 for a rewarded QQ share and 3 for a WeChat share once a day each, exchanged one prize
// after the other in a fixed order for seven prizes ending with a character outfit. Everything is kept
// in the profile; the exchange makes no server call.
//
// Static state, main thread only. Each exchange moves the exchange position and spends the items, saves
// the profile and only then grants its prize, so a prize is paid once.
#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "framework/text/DateTime.h"

struct SpecificActivitySystem;

enum class ExchangeItemType {
    Hoverboard = 0,
    Coin = 1,
    Supermysterybox = 2,
    Scorebooster = 3,
    Key = 4,
    Headstart2000 = 5,
    Character = 6,
    Board = 7,
    TreasureTickLegend = 8
};
enum class ExchangeState { OFF = 0, ON = 1, Exchange = 2 };

struct GatherExchangeData {
    ExchangeItemType Type = ExchangeItemType::Coin;
    int num = 0;
    int consumption = 0;
};

class GatherExchangeManager {
  public:
    static constexpr int MaxCollectNum_Day = 30;
    static constexpr int QQSharetNum = 3;
    static constexpr int WXSharetNum = 3;
    static constexpr float waitTipTime = 3.0f;
    static constexpr std::array<GatherExchangeData, 7> ExchangeItems{{{ExchangeItemType::Hoverboard, 10, 3},
                                                                      {ExchangeItemType::Coin, 8000, 8},
                                                                      {ExchangeItemType::Scorebooster, 6, 5},
                                                                      {ExchangeItemType::Key, 3, 10},
                                                                      {ExchangeItemType::Headstart2000, 6, 8},
                                                                      {ExchangeItemType::Key, 5, 13},
                                                                      {ExchangeItemType::Character, 1, 20}}};

    // The running activity: the first sort-id-15 entry whose window (to 24 hours past its end) holds the
    // activity list's server time; none when there is none.
    static const SpecificActivitySystem* Activity();
    static bool HasActivity() { return Activity() != nullptr; }
    // Today as year * 10000 + month * 100 + day, from the activity list's server time.
    static int ServerTime();

    static int CurrentExchangeID();
    static void CurrentExchangeID(int v);
    static int CollectNumInServer();
    static void CollectNumInServer(int v);
    static int CollectNumInServerDay();
    static void CollectNumInServerDay(int v);
    static int CollectDayTime();
    static void CollectDayTime(int v);
    static int GatherExchange_Share_Time_QQ();
    static void GatherExchange_Share_Time_QQ(int v);
    static int GatherExchange_Share_Time_WX();
    static void GatherExchange_Share_Time_WX(int v);
    static int GatherExchange_GameID();
    static void GatherExchange_GameID(int v);

    static int CollectNumAll() { return CollectNumInServer(); }
    // Today's count: 0 while the stored day is another day.
    static int CollectNumDay();
    // True until the last prize has been exchanged.
    static bool CanCreateCake();
    // Today's count is below the daily limit and an item can still be made.
    static bool GatherExchangeState();
    static ExchangeState ItemState(int position);
    static bool HasQQShare() { return ServerTime() != GatherExchange_Share_Time_QQ(); }
    static bool HasWXShare() { return ServerTime() != GatherExchange_Share_Time_WX(); }

    // Adds gathered items: isAdd for share rewards and debug grants (no daily limit), else a run pickup.
    static bool AddCollectNum(int num, bool isAdd);
    // Exchanges the prize at `position` when it is next in line and enough items are gathered: the
    // position, the spent items and the prize are saved in one write.
    static void ExchangeItem(int position);
    // Clears the values when another activity (game id) starts; the first one keeps earlier values.
    static void CheckActivityVersion(int gameID);
    static void InitData();
    static void SaveData();
    // A rewarded share: once a day each, 3 items, not while no item can be made. False when nothing was
    // added.
    static bool ShareReward(bool qq);

    // The backup record "GatherExchange": applied only for the stored activity.
    struct BackupRecord {
        int Cake = 0, Cake_Day = 0, Cake_Day_Time = 0, Cake_ID = 0, Share_Time_QQ = 0, Share_Time_WX = 0,
            GatherExchangeGameID = 0;
    };
    static BackupRecord MakeBackup();
    static bool RestoreBackup(const BackupRecord& r);

    static eng::Event<>& UpdateData() {
        static eng::Event<> e;
        return e;
    }
    // The activity's items picked up in the run under way; zeroed by the game-over screen.
    static inline int currentGameCollectCakeNum = 0;
    static inline float timeTips = -1000.0f;

    static void ResetForTests() {
        currentGameCollectCakeNum = 0;
        timeTips = -1000.0f;
        UpdateData().clear();
    }

  private:
    static void SaveAndBackUp();
    static void RecheckSpawn();
};
