/*
 * Gives typed getters and setters over prize fields that PlayerInfo owns, so two objects on the
 * same profile see the same values. Most setters only store the value and leave the file to a
 * later save; the ones that save at once are marked. Methods with a rule behind them, such as the
 * server-day flags and the award set, are defined in the .cpp file. The scratch-card flags are
 * static because they belong to the preference store and need no profile.
 */
#pragma once
// Lottery, lucky roll, red packets, welfare and the scratch card: counters, day rules and share rewards.
#include <set>
#include <string>
#include <vector>

#include "meta/profile/PlayerInfo.h"

// Holds no prize data of its own, only a reference to the profile, which must outlive it.
class PlayerInfoPrizes {
    using Key = ProfileKey;

  public:
    // Only binds the reference and reads nothing from the profile yet.
    explicit PlayerInfoPrizes(PlayerInfo& p) : p_(p) {}

    // ---- treasure-hunt lottery ----
    int lotteryTickNum() const { return p_.Get<Key::LotteryTickNum>(); }
    // Each of the two saving setters triggers its own save, so setting the number and the click
    // date saves twice.
    void lotteryTickNum(int v);  // saves at once
    int theLotteryClickDate() const { return p_.Get<Key::TheLotteryClickDate>(); }
    void theLotteryClickDate(int v);  // saves at once
    int LotteryTimes() const { return p_.Get<Key::LotteryTimes>(); }
    void LotteryTimes(int v);
    int LotteryTakeIndex() const { return p_.Get<Key::LotteryTakeIndex>(); }
    void LotteryTakeIndex(int v) { p_.SetAlways(p_.Ref<Key::LotteryTakeIndex>(), v); }
    int theLastLotteryDate() const { return p_.Get<Key::TheLastLotteryDate>(); }
    void theLastLotteryDate(int v) { p_.SetAlways(p_.Ref<Key::TheLastLotteryDate>(), v); }
    bool isTodayLottery() const { return p_.Get<Key::IsTodayLottery>(); }
    void isTodayLottery(bool v) { p_.SetAlways(p_.Ref<Key::IsTodayLottery>(), v); }
    int LotteryActID() const { return p_.Get<Key::LotteryActID>(); }
    void LotteryActID(int v) { p_.SetAlways(p_.Ref<Key::LotteryActID>(), v); }
    const std::string& LotteryMD5Key() const { return p_.Get<Key::LotteryMD5Key>(); }
    void LotteryMD5Key(const std::string& v);
    const std::string& LotteryJsonData() const { return p_.Get<Key::LotteryJsonData>(); }
    // Waits for the next save, unlike the JSON texts of the lucky roll and the new login, which
    // are saved at once on a change.
    void LotteryJsonData(const std::string& v) { p_.Set<Key::LotteryJsonData>(v); }

    // ---- lucky roll ----
    int LuckyRollGameID() const { return p_.Get<Key::LuckyRollGameID>(); }
    void LuckyRollGameID(int v) { p_.Set<Key::LuckyRollGameID>(v); }
    int FreeLuckyRollTodayCount() const { return p_.Get<Key::FreeLuckyRollTodayCount>(); }
    void FreeLuckyRollTodayCount(int v);  // a saved value: marks the profile dirty
    const std::string& LuckyRollJsonData() const { return p_.Get<Key::LuckyRollJsonData>(); }
    void LuckyRollJsonData(const std::string& v);  // saves at once on a change
    int MedalNum() const { return p_.Get<Key::MedalNum2>(); }
    // Lives in the slot MedalNum2, as RedeemNum lives in RedeemNum2; code that goes to the profile
    // by key must use those names.
    void MedalNum(int v) { p_.Set<Key::MedalNum2>(v); }
    int RedeemNum() const { return p_.Get<Key::RedeemNum2>(); }
    void RedeemNum(int v) { p_.Set<Key::RedeemNum2>(v); }
    // The lucky roll's own fields; it calls SaveLuckyRollData after writing them.
    int LuckyRollRefreshTime() const { return p_.Get<Key::LuckyRollRefreshTime>(); }
    // The five setters of this group do not write the file, so a caller can set them in a row and
    // let one SaveLuckyRollData store them together.
    void LuckyRollRefreshTime(int v) { p_.Set<Key::LuckyRollRefreshTime>(v); }
    const std::string& LuckyRollUndrawList() const { return p_.Get<Key::LuckyRollUndrawList>(); }
    void LuckyRollUndrawList(const std::string& v) { p_.Set<Key::LuckyRollUndrawList>(v); }
    const std::string& LuckyRollFixedAwardList() const { return p_.Get<Key::LuckyRollFixedAwardList>(); }
    void LuckyRollFixedAwardList(const std::string& v) { p_.Set<Key::LuckyRollFixedAwardList>(v); }
    int LuckyRollDrawCount() const { return p_.Get<Key::LuckyRollDrawCount>(); }
    void LuckyRollDrawCount(int v) { p_.Set<Key::LuckyRollDrawCount>(v); }
    int LuckyRollRefreshFree() const { return p_.Get<Key::LuckyRollRefreshFree>(); }
    void LuckyRollRefreshFree(int v) { p_.Set<Key::LuckyRollRefreshFree>(v); }

    // ---- red packets (server seconds) ----
    int RedPacketIndex() const { return p_.Get<Key::RedPacketIndex>(); }
    // Stored as given: the index is not checked against any list of packets, so callers must do
    // that before using it.
    void RedPacketIndex(int v) { p_.Set<Key::RedPacketIndex>(v); }
    bool RedPacketHasOpen() const { return p_.Get<Key::RedPacketHasOpen>(); }
    void RedPacketHasOpen(bool v) { p_.Set<Key::RedPacketHasOpen>(v); }
    int RedPacketOpenTime() const { return p_.Get<Key::RedPacketOpenTime>(); }
    // Counted in server seconds, so it should be compared with the server's time and not with the
    // device clock.
    void RedPacketOpenTime(int v) { p_.Set<Key::RedPacketOpenTime>(v); }
    int RedPacketOpenAwardIndex() const { return p_.Get<Key::RedPacketOpenAwardIndex>(); }
    void RedPacketOpenAwardIndex(int v) { p_.Set<Key::RedPacketOpenAwardIndex>(v); }
    int RedPacketShareTime() const { return p_.Get<Key::RedPacketShareTime>(); }
    void RedPacketShareTime(int v) { p_.Set<Key::RedPacketShareTime>(v); }
    // The paid red packet's purchase in flight (order, packet, award) as its JSON text; empty: none.
    const std::string& RedPacketPurchaseLock() const { return p_.Get<Key::RedPacketPurchaseLock>(); }
    // Does not save by itself. A purchase that has to survive a crash needs a profile save after
    // the lock is set, and another after it is emptied.
    void RedPacketPurchaseLock(const std::string& v) { p_.Set<Key::RedPacketPurchaseLock>(v); }

    // ---- welfare hub and new-login award ----
    const std::string& WelfareShareQQDate() const { return p_.Get<Key::WelfareShareQQDate>(); }
    // HasWelfareQQShareReward decides from this text alone, so writing it is what changes the
    // answer. The WX date below works the same way for its own reward.
    void WelfareShareQQDate(const std::string& v) { p_.Set<Key::WelfareShareQQDate>(v); }
    const std::string& WelfareShareWXDate() const { return p_.Get<Key::WelfareShareWXDate>(); }
    void WelfareShareWXDate(const std::string& v) { p_.Set<Key::WelfareShareWXDate>(v); }
    const std::string& NewLoginJsonData() const { return p_.Get<Key::NewLoginJsonData>(); }
    void NewLoginJsonData(const std::string& v);  // saves at once on a change
    int CurrentNewLoginIde() const { return p_.Get<Key::CurrentNewLoginIde>(); }
    void CurrentNewLoginIde(int v);  // a saved value: marks the profile dirty
    // A reference to the live list: AddWelfareTreasureRandResult overwrites it, so iterators into
    // it do not outlast that call. Copy it to keep an earlier result.
    const std::vector<int>& welfareTreasureRandResult() const { return p_.welfareTreasureRandResult; }
    // Also a live view; an award received later appears in it.
    const std::set<int>& luckyHoliday_ReceiveAwardIndexSet() const {
        return p_.luckyHoliday_ReceiveAwardIndexSet;
    }
    // Calls the profile's own Save, so it is not limited to the lucky-roll fields.
    void SaveLuckyRollData();
    void AddWelfareTreasureRandResult(const std::vector<int>& list);
    // Marks the profile dirty but does not save; the caller must see to that if the award may not
    // be lost.
    void AddLuckyHolidayReceiveAward(int i);
    bool LuckyHolidayIsAllReceive() const;

    // Pure queries; the share dates above are set separately once a share has happened.
    bool HasWelfareQQShareReward() const;
    bool HasWelfareWXShareReward() const;
    bool hasShowEnvelopesToday() const;
    // Takes the server's day, so changing the device date alone does not move the flag to another
    // day.
    void hasShowEnvelopesToday(bool v);
    bool HasShareBoxToday() const;
    void HasShareBoxToday(bool v);
    // Reads true without a server date; setting marks the profile dirty so a restart cannot pay twice.
    bool HasGotNewLoginAward() const;
    void HasGotNewLoginAward(bool v);

    // Kept in the preference store as "True"/"False".
    static bool HasScratchAward();
    // These flags are shared by all profiles on the device and are not part of a profile save.
    static void HasScratchAward(bool v);
    static bool IsScratchAward();
    static void IsScratchAward(bool v);
    static bool HasGetScratchAward();
    static void HasGetScratchAward(bool v);
    static bool hasScratchShareResult();
    static void hasScratchShareResult(bool v);

  private:
    bool ServerDay(const std::string& stored) const;
    // Takes the text by non-const reference because the day is written into the profile's slot
    // itself; callers pass Ref, while the reading overload gets by with Get.
    void ServerDay(std::string& stored, bool v);
    PlayerInfo& p_;
};
