#pragma once
// The catalogue of every product sold for real money: product id to what it grants and costs
// (inAppData), the second-confirm texts (inPurchaseData), the id lists the shop screens, the purchase
// flow and the platform bridge read, the prefixes of single-item products and the tests that classify
// an id. Nothing is read from files: the rows are fixed in the build and built once per process by
// Build() (the purchase manager's start runs it); a few rows change at run time (the changed table
// while "isChangeInAppData" is on, the store's price texts, the channel's confirmation texts).
//
// Prices are yuan. Ids are byte-exact: the stores and the servers know the products by them, and both
// prefixes ("com.tovrik." and "com.tovrek.") occur in real ids as different ids. Main thread only.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "shop/iap/ProductTable.h"

namespace InAppData {
// What a product is, and the kind of its bonus or single item.
enum class DataType {
    None = 0,
    Coin = 1,
    Key = 2,
    ScoreBooster = 3,
    HeadStart = 4,
    hoverboard = 5,
    HoverBoardHaveAmount = 7,
    FirstGift = 8,
    Bundle = 9,
    RedemptionCode = 10,
    EffectSkill = 11,
    DoubleCoin = 12,
    ReviveRelay = 13,
    TenTimesScore = 14,
    ZeveCoin = 15,
    TreasureKey = 16,
    Character = 17,
    HoverboardType = 18,
    CharacterTheme = 19,
};
// The profile stores the last bundle tier bought.
enum class BundleTier {
    None = 0,
    BundleTier1 = 1,
    BundleTier2 = 2,
    BundleTier3 = 3,
    BundleTier4 = 4,
    BundleTier5 = 5
};
}  // namespace InAppData

// One product: what it grants, how it is shown, what it costs. Texts named by id (title, description)
// are text-table names.
struct InAppProfile {
    int amountOfCoins = 0;
    // keys; for special-coin products (ZeveCoin) the special coins
    int amountOfKeys = 0;
    int amountOfTreasureKeys = 0;
    int amountOfHoverboard = 0;
    // bonus coins or keys of a channel-store tier
    int amountOfExtra = 0;
    int amountOfHeadstarts = 0;
    int amountOfScoreboosters = 0;
    std::string title;
    std::string description;
    std::string iconName;
    InAppData::DataType type = InAppData::DataType::None;
    InAppData::DataType giftType = InAppData::DataType::None;
    std::string giftIconName;
    // the price tier's name: the key of the shop's discount bonuses and online integers
    std::string inAppTierName;
    // bonus coins or keys of a direct-payment tier
    int giftNum = 0;
    float nPrice = 0.0f;
    // the old price shown beside nPrice
    float originPrice = 0.0f;
    // the price text; the store's when a store reported the product (a new row: the text of INAPP_BUY)
    std::string price;
    // the product may be offered; the store's product query sets it for what the store reports
    bool validInApp = true;
    std::string haveAmountTip;
    Characters::CharacterType character{};
    Rovurirediz::BoardType board{};
    int characterThemeIndex = 0;

    // A copy of the fields a shop row shows; the tier name, the single item and the headstart and
    // booster counts keep a new profile's defaults.
    static InAppProfile getInAppProfileClone(const InAppProfile& objectToClone);
};

// The texts of the second-confirm popup for a product.
struct PurcharseProfile {
    // the screen or popup the purchase returns to
    std::string lastPopup;
    float price = 0.0f;
    std::string desc;
    // the store's price text (empty until the store's price list came)
    std::string currencyPrice{};
};

namespace InAppData {
using Type = DataType;

// ---- product ids ----------------------------------------------------------------------------------
inline constexpr std::string_view inAppTierSuperVip = "com.tovrik.velmorglidders.super_vip";
inline constexpr std::string_view inAppTierVipGold = "com.tovrik.velmorglidders.vip_gold";
inline constexpr std::string_view inAppTierVipSuperGold = "com.tovrik.velmorglidders.vip_supergold";
inline constexpr std::string_view inAppTierVipSuperGoldCU = "com.tovrik.velmorglidders.vip_supergold_cu";
inline constexpr std::string_view inAppTierVipDiamondCT = "com.tovrik.velmorglidders.vip_diamond_ct";
inline constexpr std::string_view inAppTierVipDiamond = "com.tovrik.velmorglidders.vip_diamond";
inline constexpr std::string_view inAppTierVipDiamond_3 = "com.tovrik.velmorglidders.vip_diamond_3";
inline constexpr std::string_view inAppTier1 = "com.tovrik.velmorglidders.coinstier1";
inline constexpr std::string_view inAppTier2 = "com.tovrik.velmorglidders.coinstier2";
inline constexpr std::string_view inAppTier3 = "com.tovrik.velmorglidders.coinstier3";
inline constexpr std::string_view inAppTier14 = "com.tovrik.velmorglidders.coinstier5";
inline constexpr std::string_view inAppTier86 = "com.tovrik.velmorglidders.coinstier7";
inline constexpr std::string_view inAppTier18 = "com.tovrik.velmorglidders.coinstier6";
inline constexpr std::string_view inAppTier4 = "com.tovrik.velmorglidders.coinstier4";
inline constexpr std::string_view inAppTier8 = "com.tovrik.velmorglidders.keystier4";
inline constexpr std::string_view inAppTier4Discount = "com.tovrik.velmorglidders.coinstier4discount";
inline constexpr std::string_view inAppTier8Discount = "com.tovrik.velmorglidders.keystier4discount";
inline constexpr std::string_view inAppTier5 = "com.tovrik.velmorglidders.keystier1";
inline constexpr std::string_view inAppTier6 = "com.tovrik.velmorglidders.keystier2";
inline constexpr std::string_view inAppTier7 = "com.tovrik.velmorglidders.keystier3";
inline constexpr std::string_view inAppTier15 = "com.tovrik.velmorglidders.keystier5";
inline constexpr std::string_view inAppTier85 = "com.tovrik.velmorglidders.keystier7";
inline constexpr std::string_view inAppTier1Discount = "com.tovrik.velmorglidders.coinstier1discount";
inline constexpr std::string_view inAppTier2Discount = "com.tovrik.velmorglidders.coinstier2discount";
inline constexpr std::string_view inAppTier3Discount = "com.tovrik.velmorglidders.coinstier3discount";
inline constexpr std::string_view inAppTier5Discount = "com.tovrik.velmorglidders.keystier1discount";
inline constexpr std::string_view inAppTier6Discount = "com.tovrik.velmorglidders.keystier2discount";
inline constexpr std::string_view inAppTier7Discount = "com.tovrik.velmorglidders.keystier3discount";
inline constexpr std::string_view inAppTier14Discount = "com.tovrik.velmorglidders.coinstier5discount";
inline constexpr std::string_view inAppTier15Discount = "com.tovrik.velmorglidders.keystier5discount";
inline constexpr std::string_view inAppDoubleCoins_25 = "com.tovrik.velmorglidders.doublecoins25";
inline constexpr std::string_view inAppDoubleCoins_20 = "com.tovrik.velmorglidders.doublecoins";
inline constexpr std::string_view inAppDoubleCoinsDiscount = "com.tovrik.velmorglidders.doublecoinsdiscount";
inline constexpr std::string_view inAppTier9 = "com.tovrik.velmorglidders.hoverboard10";
inline constexpr std::string_view inAppTier10 = "com.tovrik.velmorglidders.hoverboard125";
inline constexpr std::string_view inRevive = "com.tovrek.velmorglidders.Revive";
inline constexpr std::string_view inFirstRevive = "com.tovrek.velmorglidders.FirstRevive1";
inline constexpr std::string_view inAppTier12 = "com.tovrek.velmorglidders.ThanksGift";
inline constexpr std::string_view inAppTier13 = "com.tovrek.velmorglidders.SuperGift";
inline constexpr std::string_view inAppTier16 = "com.tovrek.velmorglidders.FirstGift";
inline constexpr std::string_view inAppTier17 = "";
inline constexpr std::string_view inAppTier17_1 = "com.tovrek.velmorglidders.monthcard";
inline constexpr std::string_view inAppTier17_2 = "com.tovrek.velmorglidders.monthcardnew";
inline constexpr std::string_view effectSkill1 = "com.tovrek.velmorglidders.effectskill1";
inline constexpr std::string_view reviveRelay20 = "com.tovrek.velmorglidders.reviveRelay";
inline constexpr std::string_view reviveRelay25 = "com.tovrek.velmorglidders.reviveRelay25";
inline constexpr std::string_view inAppTier20 = "com.tovrek.velmorglidders.customizationGift15";
inline constexpr std::string_view inAppTier24 = "com.tovrek.velmorglidders.customizationGift0.1";
inline constexpr std::string_view inAppTier25 = "com.tovrek.velmorglidders.customizationGift02";
inline constexpr std::string_view inAppTier26 = "com.tovrek.velmorglidders.customizationGift30";
inline constexpr std::string_view inAppTier27 = "com.tovrek.velmorglidders.customizationGift0.01";
inline constexpr std::string_view inAppTier28 = "com.tovrek.velmorglidders.customizationGift49";
inline constexpr std::string_view inAppTier29 = "com.tovrek.velmorglidders.customizationGift99";
inline constexpr std::string_view inAppTier30 = "com.tovrek.velmorglidders.customizationGift199";
inline constexpr std::string_view inAppTier31 = "com.tovrek.velmorglidders.customizationGift299";
inline constexpr std::string_view inAppTier32 = "com.tovrek.velmorglidders.parentmode";
inline constexpr std::string_view inAppTier33 = "com.tovrik.velmorglidders.customizationGift10_1";
inline constexpr std::string_view inAppTier34 = "com.tovrik.velmorglidders.thirdPayOneGift";
inline constexpr std::string_view inAppTier35 = "com.tovrik.velmorglidders.customizationGift20";
inline constexpr std::string_view inAppTier36 = "";
inline constexpr std::string_view inAppTier37 = "com.tovrik.velmorglidders.customizationGiftSuper20";
inline constexpr std::string_view inAppTier38 =
    "com.tovrik.velmorglidders.customizationGiftAllCharacterAndBoard25";
inline constexpr std::string_view inAppTier39 =
    "com.tovrik.velmorglidders.customizationGiftSepcialHoverboard20";
inline constexpr std::string_view inAppTier40 = "com.tovrik.velmorglidders.customizationGiftChineseEdition20";
inline constexpr std::string_view inAppTierLuckyRewardGift = "com.tovrik.velmorglidders.LuckyRewardGift";
inline constexpr std::string_view inAppTierLimitTimeCharacter =
    "com.tovrik.velmorglidders.LimitTimeCharacterGift";
inline constexpr std::string_view inAppTierLimitTimeHoverBoard =
    "com.tovrik.velmorglidders.LimitTimeHoverBoardGift";
inline constexpr std::string_view inAppTierGiftThridPay_ZeroPoint_1 =
    "com.tovrik.velmorglidders.customizationGift_ThridPay_ZeroPoint_1";
inline constexpr std::string_view inAppTierGiftThridPay_1 =
    "com.tovrik.velmorglidders.customizationGift_ThridPay_1";
inline constexpr std::string_view inAppTierGiftThridPay_30 =
    "com.tovrik.velmorglidders.customizationGift_ThridPay_30";
inline constexpr std::string_view inAppTierGiftThridPay_30_16 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_30_16";
inline constexpr std::string_view inAppTierGiftThridPay_18_17 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_18_17";
inline constexpr std::string_view inAppTierGiftThridPay_18_18 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_18_18";
inline constexpr std::string_view inAppTier41 = "com.tovrik.velmorglidders.keysandcoins";
inline constexpr std::string_view inAppTier42 = "com.tovrik.velmorglidders.keystier42";
inline constexpr std::string_view inAppTier45 = "com.tovrik.velmorglidders.coinstier45";
inline constexpr std::string_view inAppTier46 = "com.tovrik.velmorglidders.coinstier555";
inline constexpr std::string_view inAppTier48 = "com.tovrik.velmorglidders.keystier48";
inline constexpr std::string_view inAppTier49 = "com.tovrik.velmorglidders.coinstier49";
inline constexpr std::string_view inAppTier50 = "com.tovrik.velmorglidders.customizationGiftSuper25";
inline constexpr std::string_view inAppTier51 = "com.tovrik.velmorglidders.customizationGift_1_New";
inline constexpr std::string_view inAppTier52 = "com.tovrik.velmorglidders.customizationGift_6_New";
inline constexpr std::string_view inAppTier53 = "com.tovrik.velmorglidders.customizationGift_18_New";
inline constexpr std::string_view inAppTier54 = "com.tovrik.velmorglidders.customizationGift_30_New";
inline constexpr std::string_view inAppTier57 = "com.tovrik.velmorglidders.customizationGift_12_New";
inline constexpr std::string_view inAppTier55 = "com.tovrik.velmorglidders.Shangchenglibao1";
inline constexpr std::string_view inAppTier56 = "com.tovrik.velmorglidders.Shangchenglibao2";
inline constexpr std::string_view inAppTier58 = "com.tovrik.velmorglidders.TenTimesScore";
inline constexpr std::string_view inAppTier59 = "com.tovrik.velmorglidders.zeveCoin6";
inline constexpr std::string_view inAppTier60 = "com.tovrik.velmorglidders.zeveCoin18";
inline constexpr std::string_view inAppTier61 = "com.tovrik.velmorglidders.zeveCoin30";
inline constexpr std::string_view inAppTier62 = "com.tovrik.velmorglidders.zeveCoin128";
inline constexpr std::string_view inAppTier63_0 = "com.tovrik.velmorglidders.customizationGift_ThirdPayment";
inline constexpr std::string_view inAppTier64 = "com.tovrik.velmorglidders.ultimateGift";
inline constexpr std::string_view inAppTier64_0 = "com.tovrik.velmorglidders.ultimateGift_ThirdPayment";
inline constexpr std::string_view inAppTier68 = "com.tovrik.velmorglidders.firstRecharge";
inline constexpr std::string_view inAppTier69 = "com.tovrik.velmorglidders.stageFirstRecharge";
inline constexpr std::string_view inAppTier75 = "com.tovrik.velmorglidders.customizationGift74";
inline constexpr std::string_view inAppTier77 = "com.tovrik.velmorglidders.lotteryticket3";
inline constexpr std::string_view inAppTier78 = "com.tovrik.velmorglidders.lotteryticket1";
inline constexpr std::string_view inAppTier79 = "com.tovrik.velmorglidders.lotteryalltake";
inline constexpr std::string_view inAppTier80 = "com.tovrik.velmorglidders.revive_x_times";
inline constexpr std::string_view inAppTier81 = "com.tovrik.velmorglidders.treasureKey6";
inline constexpr std::string_view inAppTier82 = "com.tovrik.velmorglidders.treasureKey18";
inline constexpr std::string_view inAppTier83 = "com.tovrik.velmorglidders.treasureKey30";
inline constexpr std::string_view inAppTier84 = "com.tovrik.velmorglidders.treasureKey128";
inline constexpr std::string_view inAppTier87 = "com.tovrik.velmorglidders.treasureKey68";
inline constexpr std::string_view inAppTier93 = "com.tovrik.velmorglidders.treasureKey188";
inline constexpr std::string_view inAppTier91 = "com.tovrik.velmorglidders.keystier91";
inline constexpr std::string_view inAppTier92 = "com.tovrik.velmorglidders.coinstier92";
inline constexpr std::string_view inAppTierCharacter12 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12";
inline constexpr std::string_view inAppTierCharacter6 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_1";
inline constexpr std::string_view inAppTierHoverboard6 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_10";
inline constexpr std::string_view inAppTierHoverboard12 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_1";
inline constexpr std::string_view inAppTierCharacter18 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_18";
inline constexpr std::string_view inAppTierColorBoard =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_17";
inline constexpr std::string_view inAppTierRioBoard03 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_18";
inline constexpr std::string_view inAppTierStarterPackBoard01 =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_19";
inline constexpr std::string_view inAppTierLvbuTheme =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_20";
inline constexpr std::string_view inAppTierDiaochanTheme =
    "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_21";
inline constexpr std::string_view inAppBundleTier1 = "com.tovrek.velmorglidders.FirstGift";
inline constexpr std::string_view inAppBundleTier2 = "com.tovrik.velmorglidders.bundletier8";
inline constexpr std::string_view inAppBundleTier3 = "com.tovrik.velmorglidders.bundletier15";
inline constexpr std::string_view inAppTier22 = "com.tovrik.velmorglidders.redemptionCode";
inline constexpr std::string_view inAppTier21 = "com.tovrek.velmorglidders.buyAllButton";
inline constexpr std::string_view inAppThirdTier42 = "com.tovrik.velmorglidders.keystier342";
inline constexpr std::string_view inAppTier44 = "com.tovrik.velmorglidders.keystier136";
inline constexpr std::string_view inAppThirdTier45 = "com.tovrik.velmorglidders.coinstier345";
inline constexpr std::string_view inAppThirdCoinTier1 = "com.tovrik.velmorglidders.coinstier18000";
inline constexpr std::string_view inAppThirdCoinTier2 = "com.tovrik.velmorglidders.coinstier44000";
inline constexpr std::string_view inAppThirdCoinTier3 = "com.tovrik.velmorglidders.coinstier90000";
inline constexpr std::string_view inAppThirdCoinTier4 = "com.tovrik.velmorglidders.coinstier272000";
inline constexpr std::string_view inAppThirdKeyTier1 = "com.tovrik.velmorglidders.keystier10";
inline constexpr std::string_view inAppThirdKeyTier2 = "com.tovrik.velmorglidders.keystier26";
inline constexpr std::string_view inAppThirdKeyTier3 = "com.tovrik.velmorglidders.keystier60";
inline constexpr std::string_view inAppThirdKeyTier4 = "com.tovrik.velmorglidders.keystier156";
inline constexpr std::string_view inAppXiaoMiWeChatTier1 = "com.tovrek.velmorglidders.xiaomiCoin8";
inline constexpr std::string_view inAppXiaoMiWeChatTier2 = "com.tovrek.velmorglidders.xiaomiCoin18";
inline constexpr std::string_view inAppXiaoMiWeChatTier3 = "com.tovrek.velmorglidders.xiaomiCoin30";
inline constexpr std::string_view inAppXiaoMiWeChatTier4 = "com.tovrek.velmorglidders.xiaomiCoin98";
inline constexpr std::string_view inAppXiaoMiWeChatTier5 = "com.tovrek.velmorglidders.xiaomiKey8";
inline constexpr std::string_view inAppXiaoMiWeChatTier6 = "com.tovrek.velmorglidders.xiaomiKey18";
inline constexpr std::string_view inAppXiaoMiWeChatTier7 = "com.tovrek.velmorglidders.xiaomiKey30";
inline constexpr std::string_view inAppXiaoMiWeChatTier8 = "com.tovrek.velmorglidders.xiaomiKey98";
inline constexpr std::string_view inAppDoubleUpMysteryBox = "com.tovrik.velmorglidders.duMysteryBox";
inline constexpr std::string_view inAppDoubleUpSuperBox = "com.tovrik.velmorglidders.duSuperBox";
inline constexpr std::string_view inAppRestorePurchase = "com.tovrik.velmorglidders.restore";

// names the platform bridge and the wardrobe know them by
inline constexpr std::string_view vipGold = inAppTierVipGold;
inline constexpr std::string_view firstGift = inAppBundleTier1;
inline constexpr std::string_view bundleTier8 = inAppBundleTier2;
inline constexpr std::string_view bundleTier15 = inAppBundleTier3;
inline constexpr std::string_view inAppDoubleCoinsDefault = inAppDoubleCoins_25;
inline constexpr std::string_view inAppDoubleCoinsChanged = inAppDoubleCoins_20;
inline constexpr std::string_view reviveRelayDefault = reviveRelay25;
inline constexpr std::string_view reviveRelayChanged = reviveRelay20;

// The double-coins and revive-relay products of the current online switch "isChangeInAppData"
// (doublecoins / reviveRelay while it is on, doublecoins25 / reviveRelay25 otherwise). The catalogue
// keys its rows by the ids these gave when it was built.
std::string inAppDoubleCoins();
std::string reviveRelay();
// The id is a double-coins product: the current one or its discount.
bool isDoubleCoins(std::string_view id);
// Gift-package ids tuned by online integers: the base id when the integer is below 1, else the base
// id, "_" and the integer.
std::string inAppTier63();
std::string inAppTier65();
std::string inAppTier66();
std::string inAppTier70();
std::string inAppTier71();
std::string inAppTier72();
std::string inAppTier73();
std::string inAppTier74();
std::string inAppTier76();
std::string inAppTier64_ThirdPayment();
std::string inAppTier67_ThirdPayment();

// ---- prefixes of single-item products (a prefix and the item's model name) -------------------------
inline constexpr std::array<std::string_view, 2> inAppCharacterPrefix{"com.tovrik.velmorcharacter12.",
                                                                      "com.tovrik.velmorcharacter6."};
inline constexpr std::array<int, 2> inAppCharacterPrice{12, 6};
inline constexpr std::array<std::string_view, 2> inAppCharacterThemePrefix{
    "com.tovrik.velmorcharactertheme12.", "com.tovrik.velmorcharactertheme6."};
inline constexpr std::array<int, 2> inAppCharacterThemePrice{12, 6};
inline constexpr std::array<std::string_view, 2> inScreenHoverboardPrefix{"com.tovrik.velmorhoverboards09.",
                                                                          "com.tovrik.velmorhoverboards15."};
inline constexpr std::array<int, 2> HoverboardReplacePrice{9, 15};
inline constexpr std::string_view inAppHoverboardPre = "com.tovrik.velmorhoverboards";
inline constexpr std::string_view inAppHoverboardTheme = "com.tovrik.velmorhoverboardtheme.";

// ---- constants --------------------------------------------------------------------------------------
inline constexpr float Price_SpecialHoverboardGift = 20.0f;
inline constexpr float Price_LimitTimeCharacter = 15.0f;
inline constexpr float Price_LimitTimeBoard = 20.0f;
inline constexpr int ThanksGiftCoins = 2000;
inline constexpr int ThanksGiftKeys = 2;
inline constexpr int ThanksGiftRovurirediz = 5;
// the six-key product's key count, the shortfall purchase's fallback
inline constexpr int keyNum25 = 6;
// the largest key amount the revive offer and the shortfall purchase consider
inline constexpr int keyNum4 = 136;
inline constexpr int mostCoins = 270000;
inline constexpr std::string_view mostCoinsTier = inAppTier86;
inline constexpr int mostKey = 136;
inline constexpr std::string_view mostKeyTier = inAppTier85;

// ---- tables (filled by Build) -----------------------------------------------------------------------
inline ProductTable<InAppProfile> inAppData;
// the two rows ChangeInAppData copies over the revive relay and double coins (price 20 for 25)
inline ProductTable<InAppProfile> replaceInAppData;
// The ids whose catalogue row ChangeInAppData switched to its changed row: from then on the two tables
// hold one row (what the store writes on the catalogue row is the changed row's too).
inline std::vector<std::string> switchedInAppData;
inline ProductTable<PurcharseProfile> inPurchaseData;

// ---- id lists (filled by Build, in the order the shop shows them) -----------------------------------
inline std::vector<std::string> inAppTierTreasureKeys;
inline std::vector<std::string> inAppBundleTiers;
inline std::vector<std::string> BundleSet;
inline std::vector<std::pair<std::string, BundleTier>> BundleDict;
// price by product id or single-item prefix
inline std::vector<std::pair<std::string, int>> priceData;
inline std::vector<std::string> ThirdPayData;
inline std::vector<std::string> xiaomiInAppTiers;
inline std::vector<std::string> rechargePackageTier;
inline std::vector<std::pair<std::string, float>> rechargePackagePriceDict;
inline std::vector<std::string> LIST_OF_MANAGED_INAPP_IDS;
inline std::vector<std::string> mostPopulars;
inline std::vector<std::string> mostDiscount;
// The products that are always paid directly (the special-coin packs).
inline const std::array<std::string, 4> ThirdPayTypeTier{
    "com.tovrik.velmorglidders.zeveCoin6", "com.tovrik.velmorglidders.zeveCoin18",
    "com.tovrik.velmorglidders.zeveCoin30", "com.tovrik.velmorglidders.zeveCoin128"};
// The WeChat month card's products; the first is the one the platform is asked about. None in this
// build.
inline std::vector<std::string> WechatMonthCard;
// The products whose prices the Google Play store is asked for, in the order of the request.
inline constexpr std::array<std::string_view, 15> GoogleInAppTiers{
    inAppTier42,      inAppTier7,          inAppTier15,      inAppTier48,      inAppTier45,
    inAppTier3,       inAppTier14,         inAppTier49,      inAppBundleTier1, inAppBundleTier2,
    inAppBundleTier3, inAppDoubleCoins_25, inAppTierVipGold, inAppTier17_1,    reviveRelay25};

// Builds the catalogue once per process (a second call does nothing); the online switches at that
// moment decide the ids of the double-coins and revive-relay rows for the whole run.
void Build();
bool IsBuilt();
// Forgets the catalogue and the cached tier lists; the next Build() starts afresh.
void ResetForTests();

// The store's price tiers, built and kept on the first request: the two board products, then the key
// and coin tiers of the channel's edition (keystier42 / coinstier45 while "ChangeToNewTiers" is on, else
// keystier2 / coinstier2).
const std::vector<std::string>& getInAppTiersAndInAppTiersDiscount();
inline const std::vector<std::string>& inAppTiersAndInAppTiersDiscountWithKeys() {
    return getInAppTiersAndInAppTiersDiscount();
}
// The special-coin tiers, built on the first request.
const std::vector<std::string>& getInAppTiersOfZeveCoin();
inline const std::vector<std::string>& inAppTiersOfZeveCoin() {
    return getInAppTiersOfZeveCoin();
}
inline const std::vector<std::string>& getInAppBundleTiers() {
    return inAppBundleTiers;
}
inline const std::vector<std::string>& getInThirdPayTiers() {
    return ThirdPayData;
}

// The product id of a bundle tier; "TierNotFound" (and an error line) for a tier without one.
std::string GetBundleId(BundleTier tier);
// The six-keys offer's product (keystier42 until the direct payment channel names another); setting an
// empty id changes nothing.
const std::string& SixKeys();
void SixKeys(const std::string& id);

int InAppPurchaseCount();
// Every product id of the catalogue, in table order, joined with ",".
std::string CommaSeparatedProductIds();

bool InappidIsDynamicLimitedItemPurchase(std::string_view inappId);
bool InappidIsBuyCharacterThemePurchase(std::string_view inappId);
bool InAppHoverboardPrefix(std::string_view inappId);
bool InAppHoverboardThemePrefix(std::string_view inappId);
// A gift-package product: one of the server's gift packages, or an id that begins with one of the
// catalogue's gift-pack ids. False for an empty id.
bool IsGiftPackInAppId(std::string_view id);
bool IsMostPopular(std::string_view inAppId);
bool IsMostDiscount(std::string_view inAppId);
bool IsManagedProduct(std::string_view inAppId);
bool IsThirdPayTypeTier(std::string_view id);
// The store knows the products by their ids in lower case.
std::string GoogleStoreId(std::string_view catalogueId);
// The catalogue's form of an id the store reported (the first entry of GoogleInAppTiers whose
// lower-case form equals it), else the id unchanged.
std::string CheckGoogleInAppTier(const std::string& id);
// The price of a bundle by its id, or of a single item by its prefix; 0 when none is listed.
int PriceData(std::string_view idOrPrefix);
// Rewrites the shop descriptions of the three bundles for the current channel (run once the channel
// is known). Before the catalogue is built it only marks them: Build writes them.
void ChangePurchaseData();
}  // namespace InAppData

template <>
struct Tovrik::Common::EnumNames<InAppData::BundleTier> {
    using E = InAppData::BundleTier;
    static constexpr std::array<std::pair<E, std::string_view>, 6> entries{{{E::None, "None"},
                                                                            {E::BundleTier1, "BundleTier1"},
                                                                            {E::BundleTier2, "BundleTier2"},
                                                                            {E::BundleTier3, "BundleTier3"},
                                                                            {E::BundleTier4, "BundleTier4"},
                                                                            {E::BundleTier5, "BundleTier5"}}};
};
