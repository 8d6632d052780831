#pragma once
// The treasure-hunt lottery: the server's configuration ("/game/getDrawConfig", cached in the profile
// by its key), the eight-good wheel made from it on the phone, the weighted pick, the daily free draw,
// paying a good (its substitute when the player owns it), the accumulated-participation milestones,
// the take-all payout and the rolling banner's made-up winners.
//
// Every payout marks its claim in the profile before the grant, and the claim is written by the same
// save as the prize (the reward keeper's, which mirrors the queued rewards into the profile): a draw is
// accounted (free draw used, or one more paid draw and one ticket less), a milestone index stored, and
// the take-all of a wheel is paid at most once. A prize that cannot be paid charges nothing.
//
// Ownership: one instance for the process; the lists are values. Main thread only.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "events/welfare/LuckyRollManager.h"

// One treasure-hunt good as the configuration gives it.
struct GoodsInfo {
    std::string goodsId;
    std::string goodsName;
    LotteryGoodType goodsType = LotteryGoodType::None;
    int appearProbability = 0;
    int probability = 0;
    int goodsNum = 0;
    std::string insteadID;
    std::string insteadName;
    LotteryGoodType insteadType = LotteryGoodType::None;
    int insteadNum = 0;
    int isMarquee = 0;
    int isMagic = 0;
    int quality = 0;

    // The good and the one given instead of an owned good, named in the chosen language where the
    // game knows the item (LuckyRollGoodIDExt::PrizeName), else as the configuration names them.
    std::string Name() const {
        return LuckyRollGoodIDExt::PrizeName(goodsType, goodsId, goodsNum, goodsName);
    }
    std::string InsteadName() const {
        return LuckyRollGoodIDExt::PrizeName(insteadType, insteadID, insteadNum, insteadName);
    }
};

enum class LotteryLevel { LowLevel = 1, MiddleLevel = 2, MiddleHighLevel = 3, HighLevel = 4 };

class LotteryMgr {
  public:
    static constexpr const char* kDrawConfigPath = "/game/getDrawConfig";
    static constexpr int oneTakeAwayProductID = 999;
    static constexpr int tickProductID = 998;
    static constexpr int tickItemID = 89999;
    static constexpr int TryCount = 3;
    static constexpr int kWheelSize = 8;

    static LotteryMgr& Instance();
    static void ResetForTests();
    // The generator of the wheel, the pick and the banner; tests seed it.
    static std::mt19937& Random();

    // The housekeeper's refresh: the configuration, then the treasure draw odds.
    void LoadData();
    void GetLorreyInfo();
    // A reply of the configuration call (the transport code, the reply's "code" and its "data").
    void OnConfigReply(int resultCode, int contentCode, const MyJsonData::Json* data);
    // Applies a configuration's "data" object; false when it was refused (logged).
    bool ParseJsonData(const MyJsonData::Json* data);

    // A new wheel; false (and the lottery off) when the configuration cannot fill eight cells.
    bool RandomAwardGoods();
    // Draws a wheel position by the draw weights; -1 when none can be drawn.
    int CalAwardGoodsId();
    // The position a draw r (1 to the sum) lands on: the first i with set[i] < r <= set[i + 1]; -1 for
    // none.
    static int PositionOf(const std::vector<int>& probabilitySet, int r);
    const GoodsInfo* GetAwardGoodinfo(int index) const;
    void GetInsteadInfo(int index, std::string& insteadID, int& insteadNum) const;
    const std::vector<GoodsInfo>& GetAwardPoolList() const;
    const std::vector<GoodsInfo>& GetAccumulatedAwards() const { return AccumulatedAwards; }

    // Whether the player already owns the good; a name of no catalogue entry is never owned.
    static bool IsItemGotByProductInfo(const GoodsInfo& good);
    static bool IsItemGotByProductInfo(LotteryGoodType type, std::string_view goodsId);
    // Whether paying the good pays its substitute.
    static bool PaysInstead(const GoodsInfo& good);
    // Whether a good can be paid at all (a name the catalogue knows, content that fits).
    static bool CanPay(LotteryGoodType type, const std::string& goodsId, int num);
    // The same for the good or, when owned, its substitute.
    static bool CanPayGood(const GoodsInfo& good);
    // Grants one good through the reward keeper (coins, keys, treasure keys and tickets, power-ups,
    // pieces), the rest (characters and boards by the normal unlock path, effects, treasures) at once;
    // the keeper's save writes the caller's claim mark with them. False (logged, nothing granted) for a
    // name the catalogue does not know.
    static bool Pay(LotteryGoodType type, const std::string& goodsId, int num);
    // Pays the good, or its substitute when owned; answers whether the substitute was paid.
    static bool PayGood(const GoodsInfo& good);

    // A drawn position settled: the free draw used or a paid draw counted, then its prize paid, both in one
    // save. False (nothing charged, nothing paid) for a position that holds no good it can pay.
    bool SettleDraw(int index, bool free);
    // Pays every milestone reached beyond the last one taken, each stored before its prize; answers
    // the indexes paid in order, each with whether its substitute was paid.
    std::vector<std::pair<int, bool>> PayReachedMilestones();
    // The take-all purchase was started for the current wheel (armed once per wheel).
    void ArmAllTake();
    // The take-all purchase succeeded: pays every good but the drawn one, once per armed wheel.
    bool PayAllTake();

    // A made-up winner for the banner, in the chosen language.
    static std::string RandomName();
    static std::string RandomMarqueeName();
    // yyyyMMdd of the moment (Unix seconds) on the device's local calendar.
    static int GetTime(std::int64_t unixSeconds);
    static bool CheckLotteryState() { return false; }
    bool WheelReady() const { return LotteryGoodsList.size() == kWheelSize; }

    std::vector<GoodsInfo> GoodsListQualityLv1, GoodsListQualityLv2, GoodsListQualityLv3;
    std::vector<GoodsInfo> AccumulatedAwards;
    std::vector<GoodsInfo> LotteryGoodsList;
    std::vector<int> ProbabilitySet{0};
    int mProbabilitySum = 0;
    int AwardGoodsIndex = -1;
    // The banner's goods; sample prizes until a configuration names its own, so the front screen's
    // banner of wins has something to show from the first start. The samples are text ids of the
    // tables (kSampleGoodsPrefix), shown in the chosen language; a configuration's names are its own.
    static constexpr std::string_view kSampleGoodsPrefix = "LOTTERY_MARQUEE_SAMPLE_";
    std::vector<std::string> marqueeList{"LOTTERY_MARQUEE_SAMPLE_SUPER_MYSTERY_BOX",
                                         "LOTTERY_MARQUEE_SAMPLE_BOARD", "LOTTERY_MARQUEE_SAMPLE_10_KEYS",
                                         "LOTTERY_MARQUEE_SAMPLE_5000_COINS",
                                         "LOTTERY_MARQUEE_SAMPLE_CHARACTER_TOKENS"};
    // The banner's made-up winners outside Chinese: text ids kMadeUpNamePrefix 1..kMadeUpNames.
    static constexpr std::string_view kMadeUpNamePrefix = "ROLL_MESSAGE_NAME_";
    static constexpr int kMadeUpNames = 24;
    // The Chinese banner's given and family names.
    static const std::vector<std::string>& nameList();
    static const std::vector<std::string>& nameXinList();

    int dayTimes = 1;
    int btnType = 0;
    int drawOnOff = 0;
    int allOnOff = 0;
    int dayOnOff = 0;
    int maxNum = 0;
    int twoConfirm = 2;
    int marquee = 0;
    int marqueeNum = 3;
    int marqueeTime = 20;
    std::string lotteryimage;
    static inline bool openInLogin = false;

  private:
    bool allTakeArmed_ = false;
};
