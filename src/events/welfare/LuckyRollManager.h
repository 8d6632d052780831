#pragma once
// The lucky roll: a server-scheduled prize wheel. This is its data and service layer: the activity
// record (downloaded from the game server when its digest changed, else rebuilt from the copy kept in
// the profile), the five server calls (activity read, free-draw status, server-decided draw, winners'
// broadcast, a winner's contact details), the cost and free-draw rules, the payout of a prize and the
// bonus-point mall the medals buy from.
//
// The same record carries the six-slot welfare board the hub's turntable draws from (`LuckyRollInfo`
// board operations): dealt from the activity's awards, kept in the profile, renewed weekly, drawn by
// weight on the phone and priced by a ladder. The server only counts the board's free draws.
//
// Prizes are paid through the reward keeper: a reward waits for the celebration popup, characters,
// boards and effects are granted at once; counters are written before the grant and saved with it.
// The contact details travel over https only and no line of the log names them.
//
// Ownership: one manager for the whole run (Instance); server answers come back on the main thread.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "data/store/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/math/Rng.h"
#include "framework/text/DateTime.h"
#include "shop/mall/PointsMallData.h"

enum class ActivityMD5Type : int32_t;

// The lucky roll's prizes; the values are the server's.
enum class LuckyRollGoodID : int32_t {
    None = 0,
    Coin = 1,
    Key = 2,
    Hoverboard = 3,
    MyeteryBox = 4,
    SuperMysteryBox = 5,
    NonVirtual = 6,
    BinFenYanHuo = 7,
    BingHuoShuangXing = 8,
    YouLingGuiHuo = 9,
    Badge = 10,
    Scorebooster = 11,
    Headstart2000 = 12,
    Coco = 13,
    AngelWings = 14,
    Tavlo = 15,
};
inline constexpr int32_t kLuckyRollGoodIDMax = 15;

enum class LotteryGoodType : int32_t;

// The display name of a prize id; empty for one without an entry.
struct LuckyRollGoodIDExt {
    static std::string Text(LuckyRollGoodID id);
    // A prize of the wheels and the lucky hunt as the chosen language names it, by its kind, id and
    // amount where the game knows the item (a character or board of the catalogue, coins, keys, treasure
    // keys, the super box, a headstart, an effect, a hunt ticket, a lucky-roll prize id); any other
    // prize (a real-world gift, a fragment) keeps the name the server gave.
    static std::string PrizeName(LotteryGoodType type, const std::string& goodsId, int32_t num,
                                 const std::string& given);
};

enum class LuckyRollGoodType : int32_t { NonVirtual = 0, Virtual = 1 };
enum class LuckyRollCostType : int32_t { Coin = 2001, Key = 3001 };

// The kind of a welfare-board award (the lottery's goods types).
enum class LotteryGoodType : int32_t {
    None = 0,
    Hoverboard = 1,
    Character = 2,
    Other = 3,
    Effect = 4,
    CharacterPiece = 5,
    Lottory = 6,
    Item = 7,
    SuperBox = 8,
    Key = 9,
    Coin = 10,
};

struct LuckyRollAward {
    LuckyRollGoodID id = LuckyRollGoodID::None;
    std::string goodsName;
    LotteryGoodType goodType = LotteryGoodType::Character;
    int32_t goodsNum = 0;
    std::string goodsId;
    std::string goodsIcon;
    int32_t prob = 0;
    friend bool operator==(const LuckyRollAward&, const LuckyRollAward&) = default;
};

struct LuckyRollBroadcastInfo {
    int32_t userId = 0;
    std::string goodsName;
    LuckyRollGoodID goodsId = LuckyRollGoodID::None;
    std::string nick;
    int32_t goodsNum = 0;
};

// The activity record, with the welfare board's state.
class LuckyRollInfo {
  public:
    static constexpr int kSlots = 6;
    static constexpr int SpecialNum = 0;

    std::string actId;
    std::string title;
    std::string about;
    Tovrik::DateTime startTime, endTime;
    LuckyRollCostType costType = LuckyRollCostType::Coin;
    int32_t costNumber = 0;
    std::vector<LuckyRollAward> awardList;

    bool HasLuckyRoll() const { return !awardList.empty(); }
    // The first award with that prize id and count.
    std::optional<std::size_t> FindAward(LuckyRollGoodID id, int32_t num) const;

    // ---- the welfare board ----
    int lotteryNum = 0;
    int RefreshTime() const { return m_refreshTime; }
    bool RefreshFree() const { return m_refreshFree; }
    void RefreshFree(bool v) { m_refreshFree = v; }
    // The six slots; built on first use. Empty when the activity cannot make a board (fewer than six
    // awards, or no award of a fixed kind): nothing is then drawable.
    const std::vector<LuckyRollAward>& RealList();
    bool HasBoard() const { return realList_.has_value() && !realList_->empty(); }
    // Whether the activity's awards can make a board at all.
    bool CanDealBoard() const;
    void InitLuckyRollData();
    void ResetRefreshTime();
    void GetLuckySaveData();
    void SetLuckySaveData();
    void RefreshLuckyData();
    void UseLuckyDraw(int slot);
    bool IsUseLuckyDraw(int slot) const;
    bool CanLuckyDraw(int targetNum) const;
    static bool HasUse(const LuckyRollAward& award);
    // A slot to draw; none when nothing is drawable (the callers check CanLuckyDraw first).
    std::optional<int> LotteryRandIndex();
    std::optional<int> GetIndex(bool openSpecial);
    const std::vector<int>& saveRewardIndex() const { return saveRewardIndex_; }
    const std::array<int, kSlots>& area() const { return area_; }

  private:
    // The drawable slots that may be drawn now, in saveRewardIndex order.
    std::vector<int> Eligible(bool openSpecial) const;
    int Choose(const std::vector<int>& slots);
    void TakeArea();
    void DropOwnedFixed();
    std::vector<const LuckyRollAward*> Candidates(int slot) const;
    void DealFresh();

    int m_refreshTime = 0;
    bool m_refreshFree = false;
    std::vector<int> saveRewardIndex_;
    std::optional<std::vector<LuckyRollAward>> realList_;
    std::array<int, kSlots> area_{};
};

class LuckyRollManager {
  public:
    static constexpr int TryCount = 3, LUCKY_ROLL_ONE = 6, LUCKY_ROLL_FIVE = 24, REFRESH_COST = 2;
    // The text id of the tip when a draw could not start for the network.
    static constexpr const char* Error_StartDraw_Net = "LUCKY_ROLL_DRAW_NETWORK_FAILED";
    static constexpr std::array<int, 6> LotteryPrice{0, 6, 8, 10, 12, 14};
    static constexpr const char* kReadDrawActPath = "/game/readDrawAct";
    static constexpr const char* kFreeStatusPath = "/game/updateDrawActFreeStatus";
    static constexpr const char* kDrawPath = "/game/startDrawGoods";
    static constexpr const char* kDrawListPath = "/game/readDrawList";
    static constexpr const char* kContactPath = "/game/submitContactInfo";
    // The free-status request waits this long after a failure before it is sent again.
    static constexpr double kFreeStatusBackoffSeconds[] = {2, 5, 15, 60};

    static LuckyRollManager& Instance();

    int keepNum = 0;
    int freeTimes = 1;
    bool HaveVideo = false;
    bool IsFromLuckyRollToBonusPointShop = false;
    eng::Event<int> eventUpdatePointsCallback;
    LuckyRollInfo info;
    std::vector<LuckyRollBroadcastInfo> broadCastList;
    // The state of the activity as the welfare hub and the wardrobe read it; tests may set it.
    bool isInProcess = false;

    void Init();
    void CheckUpdateFromeServer();
    void OnReadMD5KeySuccess(ActivityMD5Type type, bool isSame);
    void ReadActivityFromServer(std::function<void()> callback = {});
    void OnReadActivity(const struct LuckyRollReply& reply);
    void LoadLocalData();
    // Fills info from an activity document; false (logged) when an entry could not be read, the awards
    // before it kept.
    bool ParseJsonData(const MyJsonData::Json* data);
    static Tovrik::DateTime ConvertSecondsToDateTime(int64_t seconds);
    static Tovrik::DateTime ServerTime();
    bool IsInProcess() const;
    bool IsFree() const { return keepNum >= 1 && info.lotteryNum == 0; }
    bool Afford() const;
    void SubCost();
    void GetDrawActFreeStatus();
    void RefreshFreeTimes(std::function<void(bool)> callback);
    void LuckyRoll(std::function<void(bool)> callback);
    void UpdateDrawActFreeStatus(int type, int maxNum, std::function<void(bool)> callback);
    using DrawSuccess = std::function<void(LuckyRollGoodID, const std::string&, LuckyRollGoodType, int)>;
    void DrawGoods(DrawSuccess onSuccess, std::function<void()> onFailed);
    // The same draw with the prize's goods id handed on as the server's text.
    using DrawSuccessText =
        std::function<void(const std::string&, const std::string&, LuckyRollGoodType, int)>;
    void DrawGoods(DrawSuccessText onSuccess, std::function<void()> onFailed);
    void ReadDrawList(std::function<void()> onSuccess, std::function<void()> onFailed);
    // Refused (false, nothing sent) unless the game server is reached over https.
    bool SubmitContactInfo(const std::string& name, const std::string& phone, const std::string& address,
                           std::function<void()> onSuccess, std::function<void()> onFailed);
    void Pay(LuckyRollGoodID id, const std::string& name, int num, LuckyRollGoodType type);
    void UpdatePoints(int points);
    const std::vector<PointsMallData>& ListPointsMall() const;
    int CurrentLotteryPrice() const { return GetPriceBuyNum(info.lotteryNum); }
    static int GetPriceBuyNum(int n);

    // Whether a free-status request is on its way, and when the next may go after a failure.
    bool FreeStatusInFlight() const { return freeInFlight_; }
    // The board's generator (seeded by tests).
    static eng::Rng& Random();
    // A new app start: everything in memory forgotten (tests).
    static void ResetForTests();

    // The contact form's close action (the payout of a physical prize sets it).
    static std::function<void()>& LuckyRollPhoneNumberOnClose();
    // Takes one free-status answer (the signed client calls it).
    void OnFreeStatus(bool ok, const std::optional<MyJsonData::Json>& reply);

  private:
    // One free-status request: its answer goes to every callback that joined it.
    struct FreeRequest {
        int type = 0;
        int maxNum = 0;
        bool sent = false;
        std::vector<std::function<void(bool)>> callbacks;
    };
    void SendNextFreeStatus();
    // The draw request; the reply's data goes to read (which throws on a malformed reply).
    void StartDraw(std::function<void(const MyJsonData::Json&)> read, std::function<void()> onFailed);
    std::function<void(bool)> callBackFree;
    std::function<void()> callBack;
    bool freeInFlight_ = false;
    std::deque<FreeRequest> freeQueue_;
    int freeFailures_ = 0;
    double freeRetryAt_ = 0;
    eng::ScopedConnection digest_;
};

// What one activity-read answer came to, as the manager reads it.
struct LuckyRollReply {
    int32_t resultCode = 0;
    int32_t contentCode = 0;
    const MyJsonData::Json* data = nullptr;
};

template <>
struct Tovrik::Common::EnumNames<LuckyRollGoodID> {
    using E = LuckyRollGoodID;
    static constexpr std::array<std::pair<E, std::string_view>, 16> entries{{
        {E::None, "None"},
        {E::Coin, "Coin"},
        {E::Key, "Key"},
        {E::Hoverboard, "Hoverboard"},
        {E::MyeteryBox, "MyeteryBox"},
        {E::SuperMysteryBox, "SuperMysteryBox"},
        {E::NonVirtual, "NonVirtual"},
        {E::BinFenYanHuo, "BinFenYanHuo"},
        {E::BingHuoShuangXing, "BingHuoShuangXing"},
        {E::YouLingGuiHuo, "YouLingGuiHuo"},
        {E::Badge, "Badge"},
        {E::Scorebooster, "Scorebooster"},
        {E::Headstart2000, "Headstart2000"},
        {E::Coco, "Coco"},
        {E::AngelWings, "AngelWings"},
        {E::Tavlo, "Tavlo"},
    }};
};
