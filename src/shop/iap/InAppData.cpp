/*
 * Builds the shop's purchase catalogue and answers questions about product ids. Build fills the
 * shared InAppData tables once per run: id lists first, then replacement rows, product rows and
 * purchase confirmations, with the two online-switched ids read a single time so that the four
 * steps agree. Texts are looked up while the rows are written, so the language has to be chosen
 * before Build runs. The query methods then compare ids with those tables, some exactly and some
 * by prefix. The tier lists are worked out on first request and kept, and ChangePurchaseData
 * rewrites the bundle descriptions for the channel, waiting for Build if it comes too early.
 */
#include "shop/iap/InAppData.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "framework/analytics/CDebugLog.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppProducts.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"

namespace {

// The two prefixes differ in a single letter, and both are in use in the catalogue and in the
// gift-package table. Ids are compared character by character, so a product looked up under the
// other prefix is not found.
constexpr std::string_view kPrefix = "com.tovrik.velmorglidders.";
constexpr std::string_view kPrefixE = "com.tovrek.velmorglidders.";

// Set near the end of Build and cleared by ResetForTests. While it is true Build returns at once,
// so a later change of language or online settings does not rewrite the rows.
bool built = false;
// the channel was set before the catalogue was built: its texts are written when it is
bool channelTextsDue = false;
// the ids the two switched rows were built under
std::string builtDoubleCoins, builtReviveRelay;
// Filled on the first call of their getters. An empty vector means "not worked out yet", so
// clearing one is enough to have it computed again.
std::vector<std::string> tiersCache, zeveCoinCache;
// Current value behind the two SixKeys overloads. It starts as inAppTier42, and both buildLists
// and ResetForTests put it back to that.
std::string sixKeys(InAppData::inAppTier42);

// Concatenates without adding a separator: the dot between the two parts is the last character of
// the prefix.
std::string full(std::string_view prefix, std::string_view id) {
    return std::string(prefix) + std::string(id);
}

// The length test comes first so that an id shorter than the prefix is refused. An id equal to the
// prefix counts as starting with it, and an empty prefix matches every id.
bool startsWith(std::string_view id, std::string_view prefix) {
    return id.size() >= prefix.size() && id.substr(0, prefix.size()) == prefix;
}

// Exact, case-sensitive linear search. It is a template so that it serves lists whose elements are
// std::string as well as lists of other types comparable with a string_view.
template <class List>
bool listed(const List& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Turns an online integer into an id variant. With a value of 2 the result is the base followed by
// "_2"; with 0 or a negative number it is the bare base, so there is never a "_0" variant.
std::string tuned(std::string_view online, int fallback, std::string_view base) {
    const int n = OnlineSettings::instance().GetValue(online, static_cast<int32_t>(fallback));
    return n < 1 ? std::string(base) : std::string(base) + "_" + std::to_string(n);
}

// One row of the catalogue; a row without a price text of its own shows the buy button's.
void add(ProductTable<InAppProfile>& t, const std::string& id, InAppProfile p) {
    // The text is fetched here and stored in the row, which fixes it in the language current at
    // build time. A price given by the row is left alone: LuckyRewardGift keeps its "8".
    if (p.price.empty()) p.price = Strings::Get("INAPP_BUY");
    t.set(id, std::move(p));
}

// A pack of coins, keys or treasure keys: a product of that type showing the goods' gift icon, whose
// bonus is the same goods unless it names no bonus (T::None).
InAppProfile pack(InAppData::DataType goods, const char* giftIcon, InAppProfile p, InAppData::DataType gift) {
    // These three fields are overwritten whatever the row said, so a row passed through coins,
    // keys or treasureKeys cannot choose its own type, giftType or giftIconName. The profile is
    // taken by value, so the caller's copy is not touched.
    p.type = goods;
    p.giftType = gift;
    p.giftIconName = giftIcon;
    return p;
}
// The bonus defaults to coins. The discount rows pass T::None instead, which changes giftType but
// leaves any giftNum they set in place.
InAppProfile coins(InAppProfile p, InAppData::DataType gift = InAppData::DataType::Coin) {
    return pack(InAppData::DataType::Coin, "coin2d", std::move(p), gift);
}
// Same scheme as coins. The icon set here is the bonus icon; the pack's own picture is the
// iconName given in the row.
InAppProfile keys(InAppProfile p, InAppData::DataType gift = InAppData::DataType::Key) {
    return pack(InAppData::DataType::Key, "icon_key", std::move(p), gift);
}
// Takes no gift argument, unlike coins and keys: the bonus of a treasure-key pack is always
// treasure keys.
InAppProfile treasureKeys(InAppProfile p) {
    return pack(InAppData::DataType::TreasureKey, "treasurekeyPack01", std::move(p),
                InAppData::DataType::TreasureKey);
}

// Each row of the catalogue names only the fields that differ from a profile's defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

void buildProducts(const std::string& doubleCoins, const std::string& reviveRelay) {
    using T = InAppData::DataType;
    using C = Characters::CharacterType;
    using B = Rovurirediz::BoardType;
    // Looked up once and shared by the two hoverboard rows, the rows that set haveAmountTip.
    const std::string youHave = Strings::Get("UPGRADES_HELPER_YOU_HAVE");
    // A reference to the shared table, so each add below writes straight into
    // InAppData::inAppData.
    ProductTable<InAppProfile>& t = InAppData::inAppData;
    // Rows of an earlier build are dropped first. Without this, a row whose id has since been
    // switched online would remain next to its successor. Designated initializers must follow the
    // order in which the fields are declared, so a field added to a row has to go in its declared
    // place or the file does not compile.
    t.clear();
    // The catalogue, a row a product (the formatter would give each field a line of its own); a pack of
    // coins, keys or treasure keys names only what is its own.
    // clang-format off
    add(t, "com.tovrik.velmorglidders.hoverboard10", {.amountOfHoverboard = 10, .title = "UPGRADES_HOVERBOARD10",
            .iconName = "icon_hoverboard", .type = T::hoverboard, .inAppTierName = "in_app_tier_9",
            .nPrice = 2.0f, .haveAmountTip = youHave});
    // The number in an id is not the amount: this row holds 60 hoverboards. Read amounts from the
    // fields, and leave ids as they are when an amount changes, because other tables and lookups
    // compare the whole string.
    add(t, "com.tovrik.velmorglidders.hoverboard125", {.amountOfHoverboard = 60,
            .title = "UPGRADES_HOVERBOARD125", .iconName = "icon_hoverboard", .type = T::hoverboard,
            .inAppTierName = "in_app_tier_10", .nPrice = 10.0f, .haveAmountTip = youHave});
    // The title and description fields of the catalogue mostly hold text keys such as
    // INAPP_DATA_STACK_OF_COINS, not finished texts. In contrast, add resolves the price text
    // right away.
    add(t, "com.tovrik.velmorglidders.coinstier1", coins({.amountOfCoins = 3000, .title = "INAPP_DATA_STACK_OF_COINS",
            .iconName = "icon_coinPack_1", .inAppTierName = "in_app_tier_1", .nPrice = 2.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier45", coins({.amountOfCoins = 12000,
            .title = "INAPP_DATA_PILE_OF_COINS_NEW", .iconName = "icon_coinPack_1", .inAppTierName = "in_app_tier_45",
            .giftNum = 1, .nPrice = 6.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier555", coins({.amountOfCoins = 24000,
            .title = "INAPP_DATA_PILE_OF_COINS_NEW2", .iconName = "coin_24000_54x", .inAppTierName = "in_app_tier_46",
            .giftNum = 1, .nPrice = 10.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier2", coins({.amountOfCoins = 15000, .title = "INAPP_DATA_PILE_OF_COINS",
            .iconName = "icon_coinPack_1", .inAppTierName = "in_app_tier_2", .giftNum = 1, .nPrice = 8.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier3", coins({.amountOfCoins = 48000, .title = "INAPP_DATA_NEW_OF_COINS1",
            .iconName = "icon_coinPack_2", .inAppTierName = "in_app_tier_3", .giftNum = 3, .nPrice = 18.0f,
            .originPrice = 20.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier5", coins({.amountOfCoins = 96000, .title = "INAPP_DATA_NEW_OF_COINS2",
            .iconName = "icon_coinPack_3", .inAppTierName = "in_app_tier_14", .giftNum = 5, .nPrice = 30.0f,
            .originPrice = 37.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier7", coins({.amountOfCoins = 272000,
            .title = "INAPP_DATA_NEW_OF_COINS4", .iconName = "icon_coinPack_4", .inAppTierName = "in_app_tier_86",
            .nPrice = 68.0f, .originPrice = 68.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier49", coins({.amountOfCoins = 460000,
            .title = "INAPP_DATA_NEW_OF_COINS3", .iconName = "icon_coinPack_4", .inAppTierName = "in_app_tier_49",
            .giftNum = 5, .nPrice = 128.0f, .originPrice = 128.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier4", coins({.amountOfCoins = 250000,
            .title = "INAPP_DATA_CHEST_OF_COINS", .iconName = "icon_coinPack_5", .inAppTierName = "in_app_tier_4",
            .giftNum = 20, .nPrice = 100.0f, .originPrice = 166.0f}));
    add(t, "com.tovrik.velmorglidders.keystier1", keys({.amountOfKeys = 2, .title = "INAPP_DATA_VAULT_OF_COINS",
            .iconName = "icon_key", .inAppTierName = "in_app_tier_5", .nPrice = 2.0f}));
    add(t, "com.tovrik.velmorglidders.keystier42", keys({.amountOfKeys = 6, .title = "INAPP_DATA_BUNCH_OF_KEYS_NEW",
            .iconName = "icon_keyPack_01", .inAppTierName = "in_app_tier_42", .giftNum = 1, .nPrice = 6.0f}));
    add(t, "com.tovrik.velmorglidders.keystier2", keys({.amountOfKeys = 8, .title = "INAPP_DATA_BUNCH_OF_KEYS",
            .iconName = "icon_keyPack_01", .inAppTierName = "in_app_tier_6", .giftNum = 1, .nPrice = 8.0f}));
    add(t, "com.tovrik.velmorglidders.keystier3", keys({.amountOfKeys = 24, .title = "INAPP_DATA_NEW_OF_KEYS1",
            .iconName = "icon_keyPack_02", .inAppTierName = "in_app_tier_7", .giftNum = 3, .nPrice = 18.0f,
            .originPrice = 20.0f}));
    add(t, "com.tovrik.velmorglidders.keystier5", keys({.amountOfKeys = 48, .title = "INAPP_DATA_NEW_OF_KEYS2",
            .iconName = "icon_keyPack_03", .inAppTierName = "in_app_tier_15", .giftNum = 5, .nPrice = 30.0f,
            .originPrice = 50.0f}));
    add(t, "com.tovrik.velmorglidders.keystier7", keys({.amountOfKeys = 136, .title = "INAPP_DATA_NEW_OF_KEYS4",
            .iconName = "icon_keyPack_05", .inAppTierName = "in_app_tier_85", .nPrice = 68.0f,
            .originPrice = 68.0f}));
    add(t, "com.tovrik.velmorglidders.keystier48", keys({.amountOfKeys = 230, .title = "INAPP_DATA_NEW_OF_KEYS3",
            .iconName = "icon_keyPack_05", .inAppTierName = "in_app_tier_48", .giftNum = 5, .nPrice = 128.0f,
            .originPrice = 128.0f}));
    add(t, "com.tovrik.velmorglidders.keystier4", keys({.amountOfKeys = 180, .title = "INAPP_DATA_SACK_OF_KEYS",
            .iconName = "icon_keyPack_05", .inAppTierName = "in_app_tier_8", .giftNum = 20, .nPrice = 100.0f,
            .originPrice = 200.0f}));
    // The discount packs name no bonus type and no tier name. Their amounts need not equal those
    // of the normal pack: coinstier3 holds 48000 coins and coinstier3discount 38000.
    add(t, "com.tovrik.velmorglidders.coinstier2discount", coins({.amountOfCoins = 15000,
            .title = "INAPP_DATA_PILE_OF_COINS", .iconName = "icon_coinPack_1", .giftNum = 1,
            .nPrice = 8.0f}, T::None));
    add(t, "com.tovrik.velmorglidders.coinstier3discount", coins({.amountOfCoins = 38000,
            .title = "INAPP_DATA_BAG_OF_COINS", .iconName = "icon_coinPack_2", .giftNum = 3, .nPrice = 18.0f,
            .originPrice = 20.0f}, T::None));
    add(t, "com.tovrik.velmorglidders.coinstier5discount", coins({.amountOfCoins = 70000,
            .title = "INAPP_DATA_BAG_OF_COINS2", .iconName = "icon_coinPack_3", .giftNum = 5, .nPrice = 30.0f,
            .originPrice = 37.0f}, T::None));
    add(t, "com.tovrik.velmorglidders.keystier1discount", keys({.amountOfKeys = 1,
            .title = "INAPP_DATA_VAULT_OF_COINS", .iconName = "icon_key", .nPrice = 2.0f}, T::None));
    add(t, "com.tovrik.velmorglidders.keystier3discount", keys({.amountOfKeys = 20,
            .title = "INAPP_DATA_HEAP_OF_KEYS", .iconName = "icon_keyPack_01", .giftNum = 3, .nPrice = 18.0f,
            .originPrice = 40.0f}, T::None));
    add(t, "com.tovrik.velmorglidders.keystier5discount", keys({.amountOfKeys = 50,
            .title = "INAPP_DATA_HEAP_OF_KEYS2", .iconName = "icon_keyPack_02", .giftNum = 5, .nPrice = 30.0f,
            .originPrice = 100.0f}, T::None));
    // The key is the id handed in by Build, not a literal, because the online switch decides
    // between two ids. The row holds no coin amount of its own; isDoubleCoins is how this file
    // recognises the product.
    add(t, doubleCoins, {.title = "INAPP_DATA_DOUBLE_COINS", .description = "INAPP_DATA_DOUBLE_COINS_DESCRIPTION",
            .iconName = "icon_doubleCoins", .type = T::Coin, .nPrice = 25.0f});
    // The discount variant has a fixed id that the online switch does not affect, and it sets no
    // nPrice.
    add(t, "com.tovrik.velmorglidders.doublecoinsdiscount", {.title = "INAPP_DATA_DOUBLE_COINS",
            .description = "INAPP_DATA_DOUBLE_COINS_DESCRIPTION", .iconName = "icon_doubleCoins", .type = T::Coin});
    // A bundle fills several amounts in one row, here 12000 coins, 6 keys and 10 hoverboards, and
    // has the type Bundle in place of that of a single good.
    add(t, "com.tovrek.velmorglidders.FirstGift", {.amountOfCoins = 12000, .amountOfKeys = 6,
            .amountOfHoverboard = 10, .title = "NEW_GIFT_1_IN_SHOP", .iconName = "icon_bundle_01",
            .type = T::Bundle, .nPrice = 6.0f});
    add(t, "com.tovrik.velmorglidders.bundletier8", {.amountOfCoins = 36000, .amountOfKeys = 18,
            .amountOfHoverboard = 30, .amountOfHeadstarts = 10, .title = "NEW_GIFT_2_IN_SHOP",
            .iconName = "icon_bundle_02", .type = T::Bundle, .nPrice = 18.0f});
    add(t, "com.tovrik.velmorglidders.bundletier15", {.amountOfCoins = 60000, .amountOfKeys = 30,
            .amountOfHoverboard = 50, .amountOfHeadstarts = 10, .amountOfScoreboosters = 10,
            .title = "NEW_GIFT_3_IN_SHOP", .iconName = "icon_bundle_03", .type = T::Bundle, .nPrice = 30.0f});
    // This row sets giftType and leaves type at its default, so code that looks at type alone does
    // not see that it is a redemption code.
    add(t, "com.tovrik.velmorglidders.redemptionCode", {.amountOfCoins = 15000, .amountOfKeys = 5,
            .amountOfHoverboard = 10, .giftType = T::RedemptionCode});
    add(t, "com.tovrik.velmorglidders.restore", {.title = "INAPP_DATA_RESTORE",
            .description = "INAPP_DATA_RESTORE_DESCRIPTION", .iconName = "icon_cloud", .type = T::Coin,
            .nPrice = 20.0f});
    // The eight rows from here to xiaomiKey98 carry an amountOfExtra beside the main amount, 3000
    // next to 15000 coins in this one, and name no tier.
    add(t, "com.tovrek.velmorglidders.xiaomiCoin8", coins({.amountOfCoins = 15000, .amountOfExtra = 3000,
            .title = "INAPP_DATA_PILE_OF_COINS", .iconName = "icon_coinPack_1", .giftNum = 1, .nPrice = 8.0f}));
    add(t, "com.tovrek.velmorglidders.xiaomiCoin18", coins({.amountOfCoins = 34000, .amountOfExtra = 12000,
            .title = "INAPP_DATA_BAG_OF_COINS", .iconName = "icon_coinPack_2", .giftNum = 3, .nPrice = 18.0f,
            .originPrice = 20.0f}));
    add(t, "com.tovrek.velmorglidders.xiaomiCoin30", coins({.amountOfCoins = 56000, .amountOfExtra = 28000,
            .title = "INAPP_DATA_BAG_OF_COINS2", .iconName = "icon_coinPack_3", .giftNum = 5, .nPrice = 30.0f,
            .originPrice = 37.0f}));
    add(t, "com.tovrek.velmorglidders.xiaomiCoin98", coins({.amountOfCoins = 183000, .amountOfExtra = 183000,
            .title = "INAPP_DATA_BAG_OF_COINS2", .iconName = "icon_coinPack_4", .giftNum = 5, .nPrice = 98.0f,
            .originPrice = 37.0f}));
    add(t, "com.tovrek.velmorglidders.xiaomiKey8", keys({.amountOfKeys = 8, .amountOfExtra = 2,
            .title = "INAPP_DATA_HEAP_OF_KEYS", .iconName = "icon_keyPack_01", .giftNum = 3, .nPrice = 8.0f,
            .originPrice = 20.0f}));
    add(t, "com.tovrek.velmorglidders.xiaomiKey18", keys({.amountOfKeys = 18, .amountOfExtra = 6,
            .title = "INAPP_DATA_HEAP_OF_KEYS", .iconName = "icon_keyPack_02", .giftNum = 3, .nPrice = 18.0f,
            .originPrice = 20.0f}));
    add(t, "com.tovrek.velmorglidders.xiaomiKey30", keys({.amountOfKeys = 30, .amountOfExtra = 25,
            .title = "INAPP_DATA_HEAP_OF_KEYS", .iconName = "icon_keyPack_03", .giftNum = 3, .nPrice = 30.0f,
            .originPrice = 20.0f}));
    add(t, "com.tovrek.velmorglidders.xiaomiKey98", keys({.amountOfKeys = 98, .amountOfExtra = 98,
            .title = "INAPP_DATA_HEAP_OF_KEYS", .iconName = "icon_keyPack_05", .giftNum = 3, .nPrice = 98.0f,
            .originPrice = 20.0f}));
    // In the rows with an in_App_Third_ tier name, giftNum is on another scale than in the coin
    // packs above: 3000 to 40000 for coins here, against 1 to 20 there. Code that shows or grants
    // giftNum cannot assume one unit for the whole catalogue.
    add(t, "com.tovrik.velmorglidders.coinstier18000", coins({.amountOfCoins = 15000,
            .title = "INAPP_DATA_THIRD_PAY_OF_COINS_15000", .iconName = "icon_coinPack_1",
            .inAppTierName = "in_App_Third_Coin_Tier_1", .giftNum = 3000, .nPrice = 8.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier44000", coins({.amountOfCoins = 48000,
            .title = "INAPP_DATA_NEW_OF_COINS1", .iconName = "icon_coinPack_2",
            .inAppTierName = "in_App_Third_Coin_Tier_2", .giftNum = 6000, .nPrice = 18.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier90000", coins({.amountOfCoins = 96000,
            .title = "INAPP_DATA_NEW_OF_COINS2", .iconName = "icon_coinPack_3",
            .inAppTierName = "in_App_Third_Coin_Tier_3", .giftNum = 20000, .nPrice = 30.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier272000", coins({.amountOfCoins = 232000,
            .title = "INAPP_DATA_THIRD_PAY_OF_COINS_232000", .iconName = "icon_coinPack_4",
            .inAppTierName = "in_App_Third_Coin_Tier_4", .giftNum = 40000, .nPrice = 68.0f}));
    add(t, "com.tovrik.velmorglidders.coinstier345", coins({.amountOfCoins = 12000,
            .title = "INAPP_DATA_NEW_OF_COINS", .iconName = "icon_coinPack_1",
            .inAppTierName = "in_App_Third_Tier_45", .giftNum = 3000, .nPrice = 6.0f}));
    add(t, "com.tovrik.velmorglidders.keystier342", keys({.amountOfKeys = 6, .title = "INAPP_DATA_NEW_OF_KEYS",
            .iconName = "icon_keyPack_01", .inAppTierName = "in_App_Third_Tier_42", .giftNum = 2, .nPrice = 6.0f}));
    add(t, "com.tovrik.velmorglidders.keystier10", keys({.amountOfKeys = 8, .title = "INAPP_DATA_THIRD_PAY_OF_KEYS_8",
            .iconName = "icon_keyPack_01", .inAppTierName = "in_App_Third_Key_Tier_1", .giftNum = 2,
            .nPrice = 8.0f}));
    add(t, "com.tovrik.velmorglidders.keystier26", keys({.amountOfKeys = 24, .title = "INAPP_DATA_NEW_OF_KEYS1",
            .iconName = "icon_keyPack_02", .inAppTierName = "in_App_Third_Key_Tier_2", .giftNum = 6,
            .nPrice = 18.0f}));
    add(t, "com.tovrik.velmorglidders.keystier60", keys({.amountOfKeys = 48, .title = "INAPP_DATA_NEW_OF_KEYS2",
            .iconName = "icon_keyPack_03", .inAppTierName = "in_App_Third_Key_Tier_3", .giftNum = 10,
            .nPrice = 30.0f}));
    add(t, "com.tovrik.velmorglidders.keystier156", keys({.amountOfKeys = 136,
            .title = "INAPP_DATA_THIRD_PAY_OF_KEYS_136", .iconName = "icon_keyPack_05",
            .inAppTierName = "in_App_Third_Key_Tier_4", .giftNum = 20, .nPrice = 68.0f}));
    add(t, "com.tovrek.velmorglidders.effectskill1", {.title = "EFFECTSKILL_TITLE",
            .description = "EFFECTSKILL_SUBTITLE", .type = T::EffectSkill, .nPrice = 100.0f});
    // Like the double-coins row, this one is stored under the id chosen by the online switch.
    // buildReplacements writes a second row under the same id with nPrice 20 where this one has
    // 25.
    add(t, reviveRelay, {.title = "EFFECTSKILL_TITLE", .description = "EFFECTSKILL_SUBTITLE",
            .type = T::ReviveRelay, .nPrice = 25.0f});
    // The one row with a price text of its own. As it is not empty, add keeps "8" and does not put
    // in the text of the buy button.
    add(t, "com.tovrik.velmorglidders.LuckyRewardGift", {.amountOfCoins = 38888, .amountOfKeys = 18,
            .amountOfHeadstarts = 10, .amountOfScoreboosters = 10, .title = "NULL", .description = "NULL",
            .nPrice = 8.0f, .price = "8"});
    // Rows such as this one give nothing but amounts. All other fields stay at the profile's
    // defaults, apart from the price text that add fills in.
    add(t, "com.tovrik.velmorglidders.keysandcoins", {.amountOfCoins = 30000, .amountOfKeys = 30});
    add(t, "com.tovrik.velmorglidders.keystier136", {.amountOfKeys = 136});
    add(t, "com.tovrik.velmorglidders.TenTimesScore", {.title = "TEN_TIMES_SCORE_TEXT_0",
            .description = "TEN_TIMES_SCORE_TEXT_1", .type = T::TenTimesScore, .nPrice = 25.0f});
    // The four ZeveCoin rows keep their amount in amountOfKeys: 60 here, up to 2300. Code has to
    // check for type ZeveCoin before it treats that field as a number of keys.
    add(t, "com.tovrik.velmorglidders.zeveCoin6", {.amountOfKeys = 60, .title = "INAPP_DATA_BUNCH_OF_JACKCOIN1",
            .iconName = "ZeveCoin_2", .type = T::ZeveCoin, .nPrice = 6.0f});
    add(t, "com.tovrik.velmorglidders.zeveCoin18", {.amountOfKeys = 240, .title = "INAPP_DATA_BUNCH_OF_JACKCOIN2",
            .iconName = "ZeveCoin_2", .type = T::ZeveCoin, .nPrice = 18.0f});
    add(t, "com.tovrik.velmorglidders.zeveCoin30", {.amountOfKeys = 480, .title = "INAPP_DATA_BUNCH_OF_JACKCOIN3",
            .iconName = "ZeveCoin_2", .type = T::ZeveCoin, .nPrice = 30.0f});
    add(t, "com.tovrik.velmorglidders.zeveCoin128", {.amountOfKeys = 2300,
            .title = "INAPP_DATA_BUNCH_OF_JACKCOIN4", .iconName = "ZeveCoin_2", .type = T::ZeveCoin,
            .nPrice = 128.0f});
    // The treasure-key amounts (6, 24, 48, 230 and 136) are repeated as plain numbers in
    // buildConfirmations for the popup texts. Change both places together.
    add(t, "com.tovrik.velmorglidders.treasureKey6", treasureKeys({.amountOfTreasureKeys = 6,
            .title = "INAPP_DATA_BUNCH_OF_TREASUREKEY1", .iconName = "treasurekeyPack01",
            .inAppTierName = "in_App_TreasureKey_Tier_81", .nPrice = 6.0f}));
    add(t, "com.tovrik.velmorglidders.treasureKey18", treasureKeys({.amountOfTreasureKeys = 24,
            .title = "INAPP_DATA_BUNCH_OF_TREASUREKEY1", .iconName = "treasurekeyPack02",
            .inAppTierName = "in_App_TreasureKey_Tier_82", .nPrice = 18.0f}));
    add(t, "com.tovrik.velmorglidders.treasureKey30", treasureKeys({.amountOfTreasureKeys = 48,
            .title = "INAPP_DATA_BUNCH_OF_TREASUREKEY1", .iconName = "treasurekeyPack03",
            .inAppTierName = "in_App_TreasureKey_Tier_83", .nPrice = 30.0f}));
    add(t, "com.tovrik.velmorglidders.treasureKey128", treasureKeys({.amountOfTreasureKeys = 230,
            .title = "INAPP_DATA_BUNCH_OF_TREASUREKEY1", .iconName = "treasurekeyPack04",
            .inAppTierName = "in_App_TreasureKey_Tier_84", .nPrice = 128.0f}));
    add(t, "com.tovrik.velmorglidders.treasureKey68", treasureKeys({.amountOfTreasureKeys = 136,
            .title = "INAPP_DATA_BUNCH_OF_TREASUREKEY1", .iconName = "treasurekeyPack04",
            .inAppTierName = "in_App_TreasureKey_Tier_87", .nPrice = 68.0f}));
    add(t, "com.tovrik.velmorglidders.keystier91", {.amountOfKeys = 360});
    add(t, "com.tovrik.velmorglidders.coinstier92", {.amountOfCoins = 720000});
    add(t, "com.tovrik.velmorglidders.treasureKey188", {.amountOfTreasureKeys = 360});
    // In the customization gifts giftType tells which of the other fields counts: character for
    // Character, character with characterThemeIndex for CharacterTheme, and board for
    // HoverboardType.
    add(t, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_18", {.giftType = T::Character,
            .nPrice = 18.0f, .character = C::londonCharacter02});
    add(t, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_20", {.giftType = T::CharacterTheme,
            .nPrice = 6.0f, .character = C::lvbu, .characterThemeIndex = 2});
    add(t, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_21", {.giftType = T::CharacterTheme,
            .nPrice = 6.0f, .character = C::diaoChanCharacter, .characterThemeIndex = 2});
    add(t, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_1", {.giftType = T::HoverboardType,
            .nPrice = 12.0f, .board = B::londonBoard01});
    add(t, "com.tovrik.velmorglidders.thirdPayOneGift", {.giftType = T::Character, .nPrice = 1.0f,
            .character = C::tag});
    add(t, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_17", {.giftType = T::HoverboardType,
            .nPrice = 12.0f, .board = B::mumbaiBoard02});
    add(t, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_18", {.giftType = T::HoverboardType,
            .nPrice = 12.0f, .board = B::rioBoard03});
    add(t, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_12_19", {.giftType = T::HoverboardType,
            .nPrice = 12.0f, .board = B::starterPackBoard01});
    // clang-format on
}

void buildReplacements(const std::string& doubleCoins, const std::string& reviveRelay) {
    using T = InAppData::DataType;
    // A separate table from the catalogue, holding the same two switched ids at nPrice 20 instead
    // of 25. It is filled under the ids passed to buildProducts, so one id finds both versions of
    // the product.
    ProductTable<InAppProfile>& t = InAppData::replaceInAppData;
    t.clear();
    // Cleared together with the replacements, so that a rebuild does not start with switched
    // products from the previous one.
    InAppData::switchedInAppData.clear();
    add(t, reviveRelay, {.title = "EFFECTSKILL_TITLE", .description = "EFFECTSKILL_SUBTITLE",
            .type = T::ReviveRelay, .nPrice = 20.0f});
    add(t, doubleCoins, {.title = "INAPP_DATA_DOUBLE_COINS", .description = "INAPP_DATA_DOUBLE_COINS_DESCRIPTION",
            .iconName = "icon_doubleCoins", .type = T::Coin, .nPrice = 20.0f});
}

#pragma GCC diagnostic pop

// Fills the table used for purchase confirmations: for each id the popup to show, the price and a
// finished description. The descriptions are translated here, not stored as keys, so they keep the
// language of the build until ChangePurchaseData rewrites some of them.
void buildConfirmations(const std::string& doubleCoins, const std::string& reviveRelay) {
    using namespace InAppData;
    ProductTable<PurcharseProfile>& t = inPurchaseData;
    t.clear();
    // Each call writes one complete profile. The last field starts as an empty string in every
    // row.
    const auto row = [&](std::string_view id, const char* popup, float price, std::string desc) {
        t.set(id, PurcharseProfile{popup, price, std::move(desc), ""});
    };
    const auto text = [](const char* id) { return Strings::Get(id); };
    // Puts the number into the translated text, so all five treasure-key packs share one text key.
    // The argument is the amount of keys, not the price: the pack at 18 passes 24.
    const auto treasure = [](int keys) {
        return Strings::Get("INAPP_DATA_BUNCH_OF_TREASUREKEY1", {std::to_string(keys)});
    };
    row(inAppTier81, "TreasureCoinsUI", 6, treasure(6));
    row(inAppTier82, "TreasureCoinsUI", 18, treasure(24));
    row(inAppTier83, "TreasureCoinsUI", 30, treasure(48));
    row(inAppTier84, "TreasureCoinsUI", 128, treasure(230));
    row(inAppTier87, "TreasureCoinsUI", 68, treasure(136));
    // Price 25 matches the nPrice of the catalogue row; the row in replaceInAppData has 20. The
    // same holds for the reviveRelay row further down.
    row(doubleCoins, "FirstPayPopup", 25, text("NEW_DOUBLECOIN_TITLE"));
    row(inAppTier17, "FirstPayPopup", 18, text("MONTHCARD_TITLE1"));
    row(inAppTier17_1, "FirstPayPopup", 10, text("MONTHCARD_TITLE1"));
    // The rows with an index in brackets are stored under the prefix itself. A complete product id
    // that begins with the prefix is a different key.
    row(inAppCharacterPrefix[0], "EventsPopup2", 12, text("CHARACTERADPOPUP"));
    row(inScreenHoverboardPrefix[0], "EventsPopupAd", 9, text("HOVERBOARDADPOPUP_9"));
    row(inScreenHoverboardPrefix[1], "EventsPopupAd", 15, text("HOVERBOARDADPOPUP_15"));
    row(inAppBundleTier1, "PackagePopupAd", 6, text("INAPP_DATA_BUNDLE_TIER_ONE"));
    row(inAppBundleTier2, "PackagePopupAd", 18, text("INAPP_DATA_BUNDLE_TIER_TWO"));
    row(inAppBundleTier3, "PackagePopupAd", 30, text("INAPP_DATA_BUNDLE_TIER_THREE"));
    // The RechargePackage rows have an empty description on purpose of the table's shape: they
    // give just the popup and the price.
    row(inAppTier13, "RechargePackage", 8, "");
    row(inAppTier20, "RechargePackage", 15, "");
    row(inAppTier24, "RechargePackage", 0.1f, "");
    row(inAppTier25, "RechargePackage", 2, "");
    row(inAppTier26, "RechargePackage", 30, "");
    row(inAppTier27, "RechargePackage", 0.01f, "");
    row(inAppTier28, "RechargePackage", 49, "");
    row(inAppTier29, "RechargePackage", 99, "");
    row(inAppTier30, "RechargePackage", 199, "");
    row(inAppTier31, "RechargePackage", 299, "");
    row(inAppRestorePurchase, "RestorePurcharsePopup", 20, text("RESTORE_POPUP_TITLE"));
    row(inAppTier32, "ParentModePopup", 9, text("PARENT_MODE_POPUP_PACKAGE"));
    row(inAppTier33, "CustomizeGiftNewPopup", 12, text("CUSTOMIZE_NEW_POPUP_PACKAGE"));
    row(inAppTier35, "CustomizeGiftNewPopup", 11.11f, text("CUSTOMIZE_NEW_POPUP_PACKAGE"));
    row(reviveRelay, "FirstPayPopup", 25, text("REVIVE_RELAY_TEXT_2"));
    row(inAppTier58, "FirstPayPopup", 25, text("TEN_TIMES_SCORE_TEXT_0"));
}

// The gift-package products (an id that begins with one of these is a gift package's), each with the
// price booked for it, where it has one (0: none).
struct PricedId {
    // The two parts are views of string literals, which lets the tables be constexpr. full joins
    // them when a std::string is needed.
    std::string_view prefix, id;
    float price;
};
// Entries work as prefixes in IsGiftPackInAppId, so one entry can cover a family:
// customizationGift_ThirdPayment also accepts customizationGift_ThirdPayment_6_20. A longer id of
// the same family is listed again when it needs a price, as customizationGift_ThirdPayment_30_16
// is with 30. Spelling counts: ThridPay and ThirdPayment are separate entries.
constexpr PricedId kGiftPackages[] = {
    {kPrefixE, "SuperGift", 8.0f},
    {kPrefixE, "customizationGift15", 15.0f},
    {kPrefixE, "customizationGift0.1", 0.1f},
    {kPrefixE, "customizationGift02", 2.0f},
    {kPrefixE, "customizationGift30", 30.0f},
    {kPrefixE, "customizationGift0.01", 0.01f},
    {kPrefixE, "customizationGift49", 49.0f},
    {kPrefixE, "customizationGift99", 99.0f},
    {kPrefixE, "customizationGift199", 199.0f},
    {kPrefixE, "customizationGift299", 299.0f},
    {kPrefix, "customizationGift10_1", 10.0f},
    {kPrefix, "thirdPayOneGift", 1.0f},
    {kPrefix, "customizationGift20", 20.0f},
    {kPrefix, "customizationGiftSuper20", 20.0f},
    {kPrefix, "customizationGiftAllCharacterAndBoard25", 25.0f},
    {kPrefix, "customizationGiftSepcialHoverboard20", 20.0f},
    {kPrefix, "customizationGiftChineseEdition20", 20.0f},
    {kPrefix, "customizationGift_ThridPay_ZeroPoint_1", 0.0f},
    {kPrefix, "customizationGift_ThridPay_1", 0.0f},
    {kPrefix, "customizationGift_ThridPay_30", 0.0f},
    {kPrefix, "customizationGiftSuper25", 25.0f},
    {kPrefix, "customizationGift_1_New", 1.0f},
    {kPrefix, "customizationGift_6_New", 6.0f},
    {kPrefix, "customizationGift_18_New", 18.0f},
    {kPrefix, "customizationGift_30_New", 30.0f},
    {kPrefix, "customizationGift_12_New", 0.0f},
    {kPrefix, "TenTimesScore", 25.0f},
    {kPrefix, "customizationGift_ThirdPayment", 0.0f},
    {kPrefix, "ultimateGift", 18.0f},
    {kPrefix, "firstRecharge", 6.0f},
    {kPrefix, "stageFirstRecharge", 20.0f},
    {kPrefix, "customizationGift74", 0.0f},
    {kPrefix, "customizationGift_ThirdPayment_30_16", 30.0f},
    {kPrefix, "customizationGift_ThirdPayment_18_17", 18.0f},
};
// Priced products that are not gift packages.
constexpr PricedId kOtherPricedProducts[] = {
    {kPrefix, "LimitTimeCharacterGift", 15.0f},
    {kPrefix, "LimitTimeHoverBoardGift", 20.0f},
    {kPrefix, "zeveCoin6", 6.0f},
    {kPrefix, "zeveCoin18", 18.0f},
    {kPrefix, "zeveCoin30", 30.0f},
    {kPrefix, "zeveCoin128", 128.0f},
};

// Fills the id lists and small price tables. Each is cleared or assigned anew, never just appended
// to, so running it again gives the same contents. ResetForTests relies on this, since it leaves
// most of these lists filled.
void buildLists(const std::string& doubleCoins) {
    using namespace InAppData;
    // Both are filled with push_back and emplace_back below, so without the clearing a second
    // build would hold each entry twice.
    rechargePackageTier.clear();
    rechargePackagePriceDict.clear();
    for (const PricedId& p : kGiftPackages) {
        rechargePackageTier.push_back(full(p.prefix, p.id));
        // An entry at 0 is still a gift package but gets no price entry, so a lookup can tell "no
        // price booked" from a real price. customizationGift74, for example, ends up in
        // rechargePackageTier alone.
        if (p.price > 0) rechargePackagePriceDict.emplace_back(full(p.prefix, p.id), p.price);
    }
    // No test for zero here, as every entry of this table has a price. These ids are kept out of
    // rechargePackageTier, because being there would make IsGiftPackInAppId accept them.
    for (const PricedId& p : kOtherPricedProducts)
        rechargePackagePriceDict.emplace_back(full(p.prefix, p.id), p.price);
    WechatMonthCard.clear();
    // The ids are given as 4 to 1 and then 8 to 5, not in rising order. Keep that in mind before
    // sorting or extending the list.
    xiaomiInAppTiers = {std::string(inAppXiaoMiWeChatTier4), std::string(inAppXiaoMiWeChatTier3),
                        std::string(inAppXiaoMiWeChatTier2), std::string(inAppXiaoMiWeChatTier1),
                        std::string(inAppXiaoMiWeChatTier8), std::string(inAppXiaoMiWeChatTier7),
                        std::string(inAppXiaoMiWeChatTier6), std::string(inAppXiaoMiWeChatTier5)};
    // Whole-number prices, found through PriceData. They repeat the prices of the matching rows in
    // buildConfirmations, such as 6, 18 and 30 for the bundles, so the two have to be changed
    // together.
    priceData = {{std::string(inAppBundleTier1), 6},
                 {std::string(inAppBundleTier2), 18},
                 {std::string(inAppBundleTier3), 30},
                 {std::string(inAppCharacterPrefix[0]), 12},
                 {std::string(inScreenHoverboardPrefix[0]), 9},
                 {std::string(inAppCharacterPrefix[1]), 6},
                 {std::string(inScreenHoverboardPrefix[1]), 15}};
    // Ten ids, as many as the catalogue has rows with an in_App_Third_ tier name.
    ThirdPayData = {std::string(inAppThirdCoinTier1), std::string(inAppThirdCoinTier2),
                    std::string(inAppThirdCoinTier3), std::string(inAppThirdCoinTier4),
                    std::string(inAppThirdTier45),    std::string(inAppThirdKeyTier1),
                    std::string(inAppThirdKeyTier2),  std::string(inAppThirdKeyTier3),
                    std::string(inAppThirdKeyTier4),  std::string(inAppThirdTier42)};
    BundleSet = {std::string(inAppBundleTier1), std::string(inAppBundleTier2), std::string(inAppBundleTier3)};
    // The reverse of GetBundleId: id to tier here, tier to id there. A new bundle tier has to be
    // added to both, and to BundleSet.
    BundleDict = {{std::string(inAppBundleTier1), BundleTier::BundleTier1},
                  {std::string(inAppBundleTier2), BundleTier::BundleTier2},
                  {std::string(inAppBundleTier3), BundleTier::BundleTier3}};
    // Build discards an id chosen earlier through SixKeys(id), so such a choice has to be made
    // after Build.
    sixKeys = std::string(inAppTier42);
    inAppTierTreasureKeys = {std::string(inAppTier81), std::string(inAppTier82), std::string(inAppTier83),
                             std::string(inAppTier87)};
    // Emptying the caches makes the next getter call read the channel and the online settings
    // again.
    tiersCache.clear();
    zeveCoinCache.clear();
    // Copied from BundleSet, so this line has to stay below the one that fills it.
    inAppBundleTiers = BundleSet;
    // Holds the double-coins id as it was when Build ran, together with the fixed discount id.
    LIST_OF_MANAGED_INAPP_IDS = {doubleCoins, std::string(inAppDoubleCoinsDiscount)};
    mostPopulars = {std::string(inAppTier15), std::string(inAppTier14), std::string(inAppTier83)};
    mostDiscount = {std::string(inAppTier48), std::string(inAppTier49), std::string(inAppTier84),
                    std::string(inAppTier85), std::string(inAppTier86), std::string(inAppTier87)};
}

}  // namespace

// Forwards to InAppData, so that both names give the same id and the online switch is read in one
// place.
std::string InAppProducts::reviveRelay() {
    return InAppData::reviveRelay();
}

// Reads the online switch on each call, so the answer can change during a run. The tables keep the
// id that was current in Build.
std::string InAppData::inAppDoubleCoins() {
    return std::string(OnlineSettings::instance().isChangeInAppData() ? inAppDoubleCoinsChanged
                                                                      : inAppDoubleCoinsDefault);
}

// Accepts the id the switch selects at this moment and the discount id. Of the default and the
// changed id, the one not selected is refused.
bool InAppData::isDoubleCoins(std::string_view id) {
    return id == inAppDoubleCoins() || id == inAppDoubleCoinsDiscount;
}

// Uses the same switch as inAppDoubleCoins, so the two products change their ids together.
std::string InAppData::reviveRelay() {
    return std::string(OnlineSettings::instance().isChangeInAppData() ? reviveRelayChanged
                                                                      : reviveRelayDefault);
}

// The tier 63 to 76 getters share the base inAppTier63_0 and differ in the online key they read
// and in the fallback number. With the same number two of them return the same id, so the id alone
// does not tell which tier was asked for. Here a value of 0 gives the bare base.
std::string InAppData::inAppTier63() {
    return tuned("inAppTier63", 0, inAppTier63_0);
}
// The fallback is 1, which gives the base with "_1" when that number applies.
std::string InAppData::inAppTier65() {
    return tuned("inAppTier65", 1, inAppTier63_0);
}
std::string InAppData::inAppTier66() {
    return tuned("inAppTier66", 2, inAppTier63_0);
}
std::string InAppData::inAppTier70() {
    return tuned("inAppTier70", 0, inAppTier63_0);
}
std::string InAppData::inAppTier71() {
    return tuned("inAppTier71", 1, inAppTier63_0);
}
std::string InAppData::inAppTier72() {
    return tuned("inAppTier72", 2, inAppTier63_0);
}
std::string InAppData::inAppTier73() {
    return tuned("inAppTier73", 2, inAppTier63_0);
}
std::string InAppData::inAppTier74() {
    return tuned("inAppTier74", 2, inAppTier63_0);
}
// follows the online integer of tier 75, as the gift-package server configures it
std::string InAppData::inAppTier76() {
    return tuned("inAppTier75", 2, inAppTier63_0);
}
// The two ThirdPayment getters build on inAppTier64_0 instead, so their ids form a separate family
// from those above. At 0 both give the bare base.
std::string InAppData::inAppTier64_ThirdPayment() {
    return tuned("inAppTier64", 0, inAppTier64_0);
}
std::string InAppData::inAppTier67_ThirdPayment() {
    return tuned("inAppTier67", 0, inAppTier64_0);
}

void InAppData::Build() {
    // Makes repeated calls cheap and harmless, so code that needs the tables can call Build
    // without asking first.
    if (built) return;
    // The ids are read once and passed on. If each builder read the switch itself, a change
    // between two steps would put the same product under different ids in the lists and the
    // tables.
    builtDoubleCoins = inAppDoubleCoins();
    builtReviveRelay = reviveRelay();
    buildLists(builtDoubleCoins);
    buildReplacements(builtDoubleCoins, builtReviveRelay);
    buildProducts(builtDoubleCoins, builtReviveRelay);
    buildConfirmations(builtDoubleCoins, builtReviveRelay);
    // Must be set before ChangePurchaseData is called: while it is false, that method just marks
    // the texts as due again and returns, and the channel's descriptions would not be written.
    built = true;
    // Catches up on a channel that was set before the catalogue existed. It comes last because it
    // edits rows that buildConfirmations has just created.
    if (channelTextsDue) ChangePurchaseData();
}

bool InAppData::IsBuilt() {
    return built;
}

// Brings the flags, product tables, caches and sixKeys back to the state before Build. The lists
// made by buildLists keep their contents until the next Build replaces them.
void InAppData::ResetForTests() {
    built = false;
    channelTextsDue = false;
    inAppData.clear();
    replaceInAppData.clear();
    switchedInAppData.clear();
    inPurchaseData.clear();
    tiersCache.clear();
    zeveCoinCache.clear();
    sixKeys = std::string(inAppTier42);
}

// Returns the pack ids to offer, in display order for the channel. The first call fixes the list,
// and later calls return it without looking at channel or settings, until buildLists or
// ResetForTests clears the cache. The reference points at that cache, so a caller that needs the
// list across a rebuild should copy it.
const std::vector<std::string>& InAppData::getInAppTiersAndInAppTiersDiscount() {
    if (!tiersCache.empty()) return tiersCache;
    const bool newTiers = OnlineSettings::instance().IsChangeToNewTiers();
    // One key slot and one coin slot depend on the online setting: tiers 42 and 45 with the new
    // tiers, 6 and 2 otherwise. Both are taken from the same reading, so the two slots always
    // switch together.
    const std::string k(newTiers ? inAppTier42 : inAppTier6);
    const std::string c(newTiers ? inAppTier45 : inAppTier2);
    const auto s = [](std::string_view id) { return std::string(id); };
    // The Google test comes first and wins if more than one channel test were true. The lists
    // differ in length, with 12 ids for Google, 8 for an operator and 13 otherwise, so callers
    // must not use fixed positions.
    if (Corvala::Version_GOOGLE())
        tiersCache = {s(inAppTier10), s(inAppTier9),  s(inAppTier8), k, s(inAppTier7),
                      s(inAppTier15), s(inAppTier48), s(inAppTier4), c, s(inAppTier3),
                      s(inAppTier14), s(inAppTier49)};
    else if (Corvala::Version_Operator())
        tiersCache = {s(inAppTier10), s(inAppTier9), k, s(inAppTier7), s(inAppTier15), c,
                      s(inAppTier3),  s(inAppTier14)};
    else
        tiersCache = {s(inAppTier10), s(inAppTier9),  s(inAppTier8), k, s(inAppTier7),
                      s(inAppTier15), s(inAppTier85), s(inAppTier4), c, s(inAppTier46),
                      s(inAppTier3),  s(inAppTier14), s(inAppTier86)};
    return tiersCache;
}

// Same caching as above, but the four ids do not depend on channel or settings.
const std::vector<std::string>& InAppData::getInAppTiersOfZeveCoin() {
    if (zeveCoinCache.empty())
        zeveCoinCache = {std::string(inAppTier59), std::string(inAppTier60), std::string(inAppTier61),
                         std::string(inAppTier62)};
    return zeveCoinCache;
}

// An unknown tier is logged and answered with the text "TierNotFound". That is not an empty
// string, so a caller that checks for failure has to compare with this text.
std::string InAppData::GetBundleId(BundleTier tier) {
    switch (tier) {
        case BundleTier::BundleTier1:
            return std::string(inAppBundleTier1);
        case BundleTier::BundleTier2:
            return std::string(inAppBundleTier2);
        case BundleTier::BundleTier3:
            return std::string(inAppBundleTier3);
        default:
            break;
    }
    eng::Log::error("Bundle ID could notbe found. BundleTier: " + std::string(NameOf(tier)));
    return "TierNotFound";
}

const std::string& InAppData::SixKeys() {
    return sixKeys;
}

// An empty id is ignored and the previous value stays. Any other id is taken as it is, without
// checking that the catalogue has it, and the change is logged.
void InAppData::SixKeys(const std::string& id) {
    if (id.empty()) return;
    sixKeys = id;
    CDebugLog::instance().CDLog("_sixKeys:" + id);
}

// Gives 0 until Build has filled the catalogue. The cast narrows the table's size to int for
// callers.
int InAppData::InAppPurchaseCount() {
    return static_cast<int>(inAppData.size());
}

std::string InAppData::CommaSeparatedProductIds() {
    std::string out;
    // The separator is written before every id but the first, so "a" and "b" give "a,b" with no
    // comma at the end. The order is that of the table, and an empty catalogue gives an empty
    // string.
    for (const auto& [id, row] : inAppData) {
        if (!out.empty()) out += ',';
        out += id;
    }
    return out;
}

// A prefix test: it accepts any id that begins with one of the character prefixes, whether or not
// the catalogue has a row for it.
bool InAppData::InappidIsDynamicLimitedItemPurchase(std::string_view inappId) {
    return std::any_of(inAppCharacterPrefix.begin(), inAppCharacterPrefix.end(),
                       [&](std::string_view p) { return startsWith(inappId, p); });
}

// The same test against the separate list of theme prefixes.
bool InAppData::InappidIsBuyCharacterThemePurchase(std::string_view inappId) {
    return std::any_of(inAppCharacterThemePrefix.begin(), inAppCharacterThemePrefix.end(),
                       [&](std::string_view p) { return startsWith(inappId, p); });
}

bool InAppData::InAppHoverboardPrefix(std::string_view inappId) {
    // the board-theme prefix begins with "...velmorhoverboard" too, but not with "...velmorhoverboards"
    return startsWith(inappId, inAppHoverboardPre);
}

bool InAppData::InAppHoverboardThemePrefix(std::string_view inappId) {
    return startsWith(inappId, inAppHoverboardTheme);
}

// Asks the customization data first and then falls back on the fixed prefixes of
// rechargePackageTier. The second step compares beginnings, so a longer id such as one ending in
// customizationGift_18_New_2 would be accepted through customizationGift_18_New.
bool InAppData::IsGiftPackInAppId(std::string_view id) {
    if (CustomizationDataManager::GetDataByProductId(id)) return true;
    // Leaves before the next line, so an empty id does not set off a build.
    if (id.empty()) return false;
    // An empty list means the catalogue has not been built. A call made early can therefore be the
    // one that builds it, which also fixes the texts in the language of that moment.
    if (rechargePackageTier.empty()) Build();
    return std::any_of(rechargePackageTier.begin(), rechargePackageTier.end(),
                       [id](const std::string& tier) { return startsWith(id, tier); });
}

// Exact match against a list that buildLists fills. IsMostDiscount works the same way on its own
// list.
bool InAppData::IsMostPopular(std::string_view inAppId) {
    return listed(mostPopulars, inAppId);
}

bool InAppData::IsMostDiscount(std::string_view inAppId) {
    return listed(mostDiscount, inAppId);
}

// The double-coins id in this list is the one taken at build time, whereas isDoubleCoins reads the
// switch anew.
bool InAppData::IsManagedProduct(std::string_view inAppId) {
    return listed(LIST_OF_MANAGED_INAPP_IDS, inAppId);
}

// Looks in ThirdPayTypeTier, which is a different list from the ThirdPayData filled in buildLists.
bool InAppData::IsThirdPayTypeTier(std::string_view id) {
    return listed(ThirdPayTypeTier, id);
}

// Google Play product ids are lower case, while catalogue ids may hold capitals: an id ending in
// FirstGift comes out ending in firstgift.
std::string InAppData::GoogleStoreId(std::string_view catalogueId) {
    std::string out(catalogueId);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The way back from a store id to the catalogue's spelling. Lower-casing loses the capitals, so
// each known tier is lower-cased and compared with the id instead. An id that matches none is
// returned unchanged, which also covers ids that are already in catalogue form.
std::string InAppData::CheckGoogleInAppTier(const std::string& id) {
    for (std::string_view tier : GoogleInAppTiers)
        if (GoogleStoreId(tier) == id) return std::string(tier);
    return id;
}

// Compares whole keys, although some keys are prefixes: a caller with a longer id has to pass the
// prefix to get its price. 0 means there is no entry.
int InAppData::PriceData(std::string_view idOrPrefix) {
    for (const auto& [key, price] : priceData)
        if (key == idOrPrefix) return price;
    return 0;
}

void InAppData::ChangePurchaseData() {
    // The bridge sets the channel early in the start, before the game's language is chosen: a
    // catalogue built now would keep the texts of no chosen language for the whole run. Built later, it
    // takes the channel's texts then.
    if (!built) {
        channelTextsDue = true;
        return;
    }
    // Cleared before the texts are written, so the request is used up whether the call came from
    // Build or from outside.
    channelTextsDue = false;
    const bool carrier = Corvala::Version_CM();
    const auto setDescription = [](std::string_view id, const std::string& text) {
        // Changes the description alone; popup and price stay as built. An id without a row is
        // skipped.
        if (PurcharseProfile* row = inPurchaseData.get(id)) row->desc = text;
    };
    setDescription(inAppBundleTier1,
                   Strings::Get(carrier ? "NEW_GIFT_1_IN_SHOP" : "INAPP_DATA_BUNDLE_TIER_ONE"));
    setDescription(inAppBundleTier2,
                   Strings::Get(carrier ? "NEW_GIFT_2_IN_SHOP" : "INAPP_DATA_BUNDLE_TIER_TWO"));
    // The third bundle gets the same text on every channel. It replaces the
    // INAPP_DATA_BUNDLE_TIER_THREE text that buildConfirmations wrote, so that earlier text stays
    // only as long as no channel has been set.
    setDescription(inAppBundleTier3, Strings::Get("NEW_GIFT_3_IN_SHOP"));
}

// Copies field by field into a fresh profile. A field not named here, such as inAppTierName,
// character or board, has its default value in the result, so a field newly added to the type is
// not carried over until it is listed here. The source is left unchanged.
InAppProfile InAppProfile::getInAppProfileClone(const InAppProfile& o) {
    InAppProfile p;
    p.amountOfCoins = o.amountOfCoins;
    p.amountOfKeys = o.amountOfKeys;
    p.amountOfTreasureKeys = o.amountOfTreasureKeys;
    p.amountOfHoverboard = o.amountOfHoverboard;
    p.amountOfExtra = o.amountOfExtra;
    p.title = o.title;
    p.description = o.description;
    p.iconName = o.iconName;
    p.type = o.type;
    p.giftType = o.giftType;
    p.giftIconName = o.giftIconName;
    p.giftNum = o.giftNum;
    p.nPrice = o.nPrice;
    p.originPrice = o.originPrice;
    p.price = o.price;
    p.validInApp = o.validInApp;
    p.haveAmountTip = o.haveAmountTip;
    return p;
}
