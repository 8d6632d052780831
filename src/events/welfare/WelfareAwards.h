#pragma once
// The welfare hub's fixed award tables, built into the client: the first-pay character, the recharge
// thresholds with their key awards and server goods ids, the level-up bundles, the key-spending
// thresholds, the six treasure offers with their draw, and the seven login-day awards. Each table is
// built once, when first read; nothing here is stored or sent by itself.
//
// The two bundles (`WelfareUpgradeAward`, `WelfareLoginAwardItem`) pay through the reward keeper: each
// part becomes a welfare reward waiting for the celebration popup, boards, characters and themes are
// granted at once, and with anything waiting the hub closes for the celebration and comes back on the
// caller's tab. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rng.h"
#include "framework/analytics/EventLogType.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/celebration/CelebrationReward.h"

// A reward of the welfare flows for the celebration: the amount of the type, shown under the title.
CelebrationReward WelfareReward(CelebrationRewardOrigin origin, CelebrationRewardType type, int amount,
                                const std::string& title);
// `count` rolls of the mystery box (the super one when `super`), each queued in turn for the celebration
// as a welfare reward under the title.
void QueueWelfareMysteryBoxes(int count, bool super, const std::string& title);

// The twelve tabs of the welfare hub, by their numbers.
enum class WelfareType {
    Login = 0,
    NewLoginAct = 1,
    HuiLiu = 2,
    WeiXinAttention = 3,
    Share = 4,
    Lottery = 5,
    FirstPay = 6,
    Upgrade = 7,
    Treasure = 8,
    Recharge = 9,
    CostTreasures = 10,
    FreeBoard = 11,
};

struct WelfareFirstPayConfig {
    static constexpr Characters::CharacterType character =
        Characters::CharacterType::summerHolidayCharacter01;
};

// The server's recharge record: its payment total and the goods ids it lists as claimed.
struct WelfareRecharge {
    double payNum = 0;
    std::vector<std::string> awardList;
};

struct WelfareRechargeAwardConfig {
    static constexpr int V_1 = 10, V_2 = 20, V_5 = 50, V_10 = 100, V_20 = 200, V_50 = 500, V_100 = 1000;
    static const std::vector<int>& levelList();
    static const std::map<int, int>& dict();                    // level -> keys
    static const std::map<int, std::string>& idDict();          // level -> goods id
    static const std::map<std::string, int>& idRevDict();       // goods id -> level
    static const std::map<int, EventLogTypeDetail>& logDict();  // level -> analytics detail
};

// A bundle of reward amounts the level-up tab (and the turntable, the lottery page, the gather
// exchange) fills and pays.
class WelfareUpgradeAward {
  public:
    int headStart = 0;
    int coin = 0;
    int superStart = 0;
    int key = 0;
    int scoreBooster = 0;
    int hoverboard = 0;
    int mysteryBox = 0;
    int superMysteryBox = 0;
    int treasureTickHero = 0;
    int treasureTickLegend = 0;
    std::optional<Rovurirediz::BoardType> board;
    std::optional<Characters::CharacterType> character;
    std::optional<HoverboardThemes::HoverboardTheme> boardTheme;
    std::optional<Rovurirediz::BoardType> boardThemeType;
    // The celebration title; the level-up reward's own when empty.
    std::string AwardText;

    // Queues every part for the celebration (boards, characters and themes granted at once); with any
    // reward waiting afterwards, closes the popup on top and queues the celebration, whose closing
    // brings the hub back on the level-up tab (a caller may set CelebrationPopup::onClose again).
    void Pay() const;
};

struct WelfareUpgradeConfig {
    static constexpr Rovurirediz::BoardType Award_level30 = Rovurirediz::BoardType::speedboard;
    static const std::map<int, WelfareUpgradeAward>& dict();
    // Kept as configured; nothing reads it.
    static const std::map<int, WelfareUpgradeAward>& replaceDict();
    // The theme identifier of the level-15 award (none when the catalogue lacks it).
    static HoverboardThemes::ThemeIdentifier Level15Theme();
};

struct WelfareTreasureKeysUsedAwardConfig {
    static constexpr int V_1 = 6, V_2 = 24, V_3 = 48, V_4 = 136, V_5 = 256, V_6 = 500, V_7 = 1000;
    static const std::vector<int>& levelList();
    static const std::map<int, int>& dict();  // threshold -> treasure keys
    // The position of the level in levelList; 0 when it is not there.
    static int GetLevelIndex(int level);
    // Every threshold's bit set.
    static int AllBits() { return (1 << static_cast<int>(levelList().size())) - 1; }
};

// One treasure offer: exactly one of character, board, effectIndex, with either price pair.
class WelfareTreasureAward {
  public:
    // The id of the celebration's title for a character or a board bought here.
    static constexpr const char* AwardTitle = "WELFARE_TREASURE_AWARD_TITLE";
    std::optional<Characters::CharacterType> character;
    std::optional<Rovurirediz::BoardType> board;
    std::optional<int> effectIndex;
    std::optional<int> oldCoin, oldKey, newCoin, newKey;
    EventLogTypeDetail detail = EventLogTypeDetail::Welfare_Treasure_Show;

    bool HasGet() const;
    std::string GetText() const;
    // Buys the offer at its new price: short of funds opens the second confirmation or the store's
    // offer and spends nothing; otherwise spends, grants, logs and saves.
    void Get() const;
};

class WelfareTreasureManager {
  public:
    static WelfareTreasureManager& Instance();
    static const std::map<int, WelfareTreasureAward>& dict();
    // Up to four ids of offers not yet owned, in an order set by ten random swaps. The draw has its
    // own generator, so the shared one (seeded runs, replays) is never reseeded.
    static std::vector<int> Rand();
    // Seeds the draw's generator (tests).
    static void SeedForTests(unsigned seed);

  private:
    static eng::Rng& Generator();
};

// One login day's award.
struct WelfareLoginAwardItem {
    int headStart = 0;
    int scoreBooster = 0;
    int coin = 0;
    int hoverboard = 0;
    int key = 0;
    int mysteryBox = 0;
    int superMysteryBox = 0;
    int treasureTickLegend = 0;
    int treasureTickHero = 0;
    bool jack = false;
    bool starJump = false;
    bool guigui = false;

    void Pay() const;
    static void OnClose();
};

struct WelfareLoginAwardConfig {
    static const std::map<int, WelfareLoginAwardItem>& dict();
};

// The first-pay package besides the character: 6000 coins, 3 keys, 3 head starts, 3 score boosters,
// added at once without a celebration.
namespace WelfareFirstPay {
inline constexpr int kCoins = 6000, kKeys = 3, kHeadStarts = 3, kScoreBoosters = 3;
inline constexpr double kNeededPay = 6;
void GiveOtherAward();
}  // namespace WelfareFirstPay
