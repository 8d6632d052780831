#pragma once
// Lottery, lucky roll, red packets, welfare and the scratch card: counters, day rules and share rewards.
#include <string>
#include <vector>

class PlayerInfo;

class PlayerInfoPrizes {
  public:
    explicit PlayerInfoPrizes(PlayerInfo& p) : p_(p) {}

    void lotteryTickNum(int v);       // saves at once
    void theLotteryClickDate(int v);  // saves at once
    void LotteryTimes(int v);
    void LotteryMD5Key(const std::string& v);
    void LuckyRollJsonData(const std::string& v);  // saves at once on a change
    void NewLoginJsonData(const std::string& v);   // saves at once on a change
    void FreeLuckyRollTodayCount(int v);           // saved values: mark the profile dirty
    void CurrentNewLoginIde(int v);
    void SaveLuckyRollData();
    void AddWelfareTreasureRandResult(const std::vector<int>& list);
    void AddLuckyHolidayReceiveAward(int i);
    bool LuckyHolidayIsAllReceive() const;

    bool HasWelfareQQShareReward() const;
    bool HasWelfareWXShareReward() const;
    bool hasShowEnvelopesToday() const;
    void hasShowEnvelopesToday(bool v);
    bool HasShareBoxToday() const;
    void HasShareBoxToday(bool v);
    // Reads true without a server date; setting marks the profile dirty so a restart cannot pay twice.
    bool HasGotNewLoginAward() const;
    void HasGotNewLoginAward(bool v);

    // Kept in the preference store as "True"/"False".
    static bool HasScratchAward();
    static void HasScratchAward(bool v);
    static bool IsScratchAward();
    static void IsScratchAward(bool v);
    static bool HasGetScratchAward();
    static void HasGetScratchAward(bool v);
    static bool hasScratchShareResult();
    static void hasScratchShareResult(bool v);

  private:
    bool ServerDay(const std::string& stored) const;
    void ServerDay(std::string& stored, bool v);
    PlayerInfo& p_;
};
