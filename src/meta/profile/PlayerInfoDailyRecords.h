#pragma once
// VIP state, revive allowances, advert memory and the once-a-day popup flags.
class PlayerInfo;

class PlayerInfoDailyRecords {
  public:
    explicit PlayerInfoDailyRecords(PlayerInfo& p) : p_(p) {}

    void SuperVIP(int v);  // notifies on every set
    bool HasFreeReviveDataToday() const;
    void HasFreeReviveDataToday(bool v);
    bool LastDateBuyRevives5Time() const;
    void LastDateBuyRevives5Time(bool v);
    bool lastTimeAVideoForKeysWasSeen() const;
    void lastTimeAVideoForKeysWasSeen(bool v);  // records today whatever the value
    bool ShouldShowAppDll() const;
    void ShouldShowAppDll(bool v);  // records today whatever the value
    // Within the download campaign window of "AppDLSTime".."AppDLETime" (yyyyMMdd numbers).
    bool HasGetAppDLCoin() const;
    void HasGetAppDLCoin(bool v);

    int FreeReviveTimes = 0;

  private:
    PlayerInfo& p_;
};
