// The delivery of a paid order (PurchaseSuccess), the closing of a failed one (PurchaseFailure), the
// return purchases of owned permanent products, and the price-tier switches of the catalogue.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "events/holiday/RedeemCodeManager.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "events/lottery/LotteryPages.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/ItemData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/social/SocialManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/control/Game.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/iap/InAppHelper.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/InAppPurchaseHandler.h"
#include "shop/iap/PurchaseSuccessPopup.h"
#include "shop/iap/RestorePurchase.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/MoneyGiftSingapore.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/SuperGiftButton.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIP.h"
#include "shop/vip/VIPKinds.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"

using Type = InAppData::DataType;
using SlideInType = UIScreenController::SlideInType;

namespace {

// The treasure-key products: what each books in yuan and the treasure keys it brings.
struct Treasure {
    // Compared as text with the order's product id. The view owns nothing, which is fine here
    // because it refers to the catalogue's constant ids.
    std::string_view id;
    int rmb, keys;
};
// One table serves two readers: IsTreasureKeyTier asks whether an id is in it, and specialProduct
// takes the yuan and the keys from it. A row added here is therefore recognised and paid at once.
// A purchase of inAppTier82, for example, reports 18 yuan and adds 24 treasure keys, before any
// shop bonus.
constexpr Treasure kTreasures[] = {{InAppData::inAppTier81, 6, 6},
                                   {InAppData::inAppTier82, 18, 24},
                                   {InAppData::inAppTier83, 30, 48},
                                   {InAppData::inAppTier84, 128, 230},
                                   {InAppData::inAppTier87, 68, 136}};

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}

// Counts how often an id stands in a list whose elements compare with a string_view. The number
// itself matters for the price tiers, where PurchaseSuccess pays once per occurrence; the other
// callers go through listed and need a yes or no.
template <class List>
int occurrences(const List& list, std::string_view id) {
    return static_cast<int>(std::count(std::begin(list), std::end(list), id));
}

template <class List>
bool listed(const List& list, std::string_view id) {
    return occurrences(list, id) > 0;
}

// The small grant helpers read the balance, add, and write it back through the profile's setter.
// They neither log nor save: the caller reports the flow, and the save at the end of
// PurchaseSuccess writes the result.
void addCoins(int n) {
    profile().amountOfCoins(profile().amountOfCoins() + n);
}
void addKeys(int n) {
    profile().amountOfKeys(profile().amountOfKeys() + n);
}
void addTreasureKeys(int n) {
    profile().Treasures().treasureKey(profile().Treasures().treasureKey() + n);
}
void addBoards(int n) {
    profile().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, n);
}

// A gain in the analytics' money flow: amount, reason, currency, the balance after, the product text.
void flow(int amount, std::string_view reason, std::string_view currency, int balance,
          const std::string& product) {
    // Reason and currency arrive as names and are turned into the analytics' codes here, so a
    // caller's spelling has to match the names those tables know. The count of completed missions
    // goes along as the player's level.
    EventLog::MoneyFlow(EventLog::add, balance, amount, EventLog::CurrencyReason().codeOf(reason),
                        EventLog::CurrencyType().codeOf(currency), profile().Missions().missionCompletedSum(),
                        product);
}

// With no screen controller the message is dropped without an error, so a delivery that runs
// before the UI exists still grants its goods.
void slideIn(const std::string& text) {
    if (UIScreenController::isInstanced()) UIScreenController::QueueSlideIn(SlideInType::Unlock, text);
}

// A price as the analytics read it: the shortest text that reads back to the same number.
std::string priceText(float v) {
    // to_chars writes no terminating zero, so the string is built from the range up to end. It
    // also ignores the locale, which keeps the decimal separator a point: 6.0f gives "6" and 0.5f
    // gives "0.5".
    std::array<char, 32> buf{};
    const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

// The successful buy of a package, with its confirmation price.
void priceLog(const std::string& id, const std::string& shortId) {
    // The price comes from the confirmation table, not from the order. An id that has no row there
    // is still reported, with the price 0.
    const PurcharseProfile* confirm = InAppData::inPurchaseData.get(id);
    EventLog::LogStr(EventLogType::succeedBuy, EventLog::GetPackagePlace(), shortId,
                     priceText(confirm ? confirm->price : 0.0f));
}

// Step 23: the first matching special product only.
void specialProduct(const PurchaseOrder& order, const InAppProfile* row) {
    // The tests run from top to bottom and each branch returns, so an id that would fit two of
    // them gets the goods of the upper one; moving a branch can change what a product pays. A
    // return leaves this function alone: the epilogue of PurchaseSuccess, with its save, follows
    // in every case.
    PlayerInfo& p = profile();
    PlayerInfoPurchases& pay = p.Purchases();
    const std::string& id = order.productId;
    const std::string shortId = InAppManager::GetSubProductId(id);
    // The balance sent is the running yuan total as it stands at the call. This helper does not
    // raise that total, so a branch that books its own amount has to do so before calling it.
    const auto rmbFlow = [&](int amount, std::string_view reason) {
        flow(amount, reason, "RMB", pay.inAppPurchaseRMB(), shortId);
    };
    const auto raise = [&](eng::Event<const PurchaseOrder&>& e) {
        if (!e.empty()) e.invoke(order);
    };
    if (InAppData::isDoubleCoins(id)) {
        rmbFlow(20, "BUYDOUBLECOINS");
        p.Powerups().hasDoubleCoins(true);
        // Whichever id isDoubleCoins accepts, the goods come from the row of inAppDoubleCoins().
        // The price report further down is narrower and is made for that one id alone.
        InAppManager::DeliverBundle(InAppData::inAppDoubleCoins());
        FirstPayPopup::RemovePopup(PopupType::DoubleCoinPopup);
        slideIn("Double Coins");
        raise(InAppManager::buyFirstPaySuccessfullyEventHandle);
        if (id == InAppData::inAppDoubleCoins()) priceLog(id, shortId);
        return;
    }
    // One row describes how a card product is reported; the card itself is handed out by
    // VIPManager. The last two members have defaults, so a row that leaves them out reports no
    // price and does not ask for the top screen's place.
    struct Vip {
        std::string_view id;
        int rmb;
        const char* reason;
        // Null means that the product has no event of its own. This differs from an event without
        // handlers, which raise skips.
        eng::Event<const PurchaseOrder&>* event;
        // the card whose price the successful buy reports (none: not reported)
        const VIP* (*card)(VIPManager&) = nullptr;
        bool fromTopScreens = false;  // reported at the top screen's and popup's place
    };
    // The lambdas capture nothing, so they convert to plain function pointers. Each is called
    // after Deliver has run and looks the card up at that moment; the table itself holds no card.
    const Vip vips[] = {
        {InAppData::inAppTierSuperVip, 18, "BUYSUPERVIP", &InAppManager::buySuperVIPSuccessfullyEventHandle,
         [](VIPManager& m) -> const VIP* { return &m.SuperVIP(); }, true},
        {InAppData::inAppTierVipGold, 10, "BUYVIPGOLD", nullptr},
        {InAppData::inAppTierVipSuperGold, 10, "BUYVIPSUPERGOLD",
         &InAppManager::buySuperGoldSuccessfullyEventHandle},
        {InAppData::inAppTierVipSuperGoldCU, 25, "BUYVIPSUPERGOLDCU",
         &InAppManager::buySuperGoldSuccessfullyEventHandle,
         [](VIPManager& m) -> const VIP* { return &m.SuperGold(); }},
        {InAppData::inAppTierVipDiamondCT, 25, "BUYVIPDIAMONDCT",
         &InAppManager::buySuperGoldSuccessfullyEventHandle,
         [](VIPManager& m) -> const VIP* { return &m.VIPDiamondCT(); }},
        {InAppData::inAppTierVipDiamond, 25, "BUYVIPDIAMOND", nullptr,
         [](VIPManager& m) -> const VIP* { return &m.NewDiamond(); }},
        {InAppData::inAppTierVipDiamond_3, 25, "BUYVIPDIAMOND", nullptr,
         [](VIPManager& m) -> const VIP* { return &m.NewDiamond2(); }},
    };
    for (const Vip& v : vips) {
        if (id != v.id) continue;
        // the card and its mark are in this delivery's save
        VIPManager::Instance().Deliver(order);
        // Raised after Deliver, so a listener that redraws its screen finds the card already
        // delivered.
        if (v.event) raise(*v.event);
        if (v.card) {
            const std::string place =
                v.fromTopScreens ? EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                                                    UIScreenController::GetCurrentPopupName())
                                 : EventLog::GetPackagePlace();
            EventLog::LogStr(EventLogType::succeedBuy, place, shortId,
                             std::to_string(v.card(VIPManager::Instance())->Price));
        }
        rmbFlow(v.rmb, v.reason);
        return;
    }
    // Both limited-time offers raise the running total first and report the flow second, so that
    // the reported balance includes this purchase. With 100 yuan booked so far, the character
    // makes the total 115 and the flow reads 15 with balance 115; the hoverboard would make it
    // 120.
    if (id == InAppData::inAppTierLimitTimeCharacter || id == InAppData::inAppTierLimitTimeHoverBoard) {
        const bool character = id == InAppData::inAppTierLimitTimeCharacter;
        const int rmb = character ? 15 : 20;
        pay.inAppPurchaseRMB(pay.inAppPurchaseRMB() + rmb);
        rmbFlow(rmb, character ? "BUY_LIMIT_TIME_CHARACTER" : "BUY_LIMIT_TIME_HOVERBOARD");
        if (character)
            MoneyGiftSingaporeCharacter::GiveAward();
        else
            MoneyGiftSingaporeBoard::GiveAward();
        return;
    }
    if (id == InAppData::inAppTier17_1 || id == InAppData::inAppTier17_2) {
        // The card and its mark are in this delivery's save; the carrier's entry sells its own card
        // with the same product.
        if (order.origin == CMMonthCard::kOrigin)
            CMMonthCard::Deliver(order);
        else
            MonthCardManager::Instance().Deliver(order);
        FirstPayPopup::RemovePopup(PopupType::MonthCardPopup);
        rmbFlow(id == InAppData::inAppTier17_1 ? 10 : 20, "BUYMONTHCARD");
        raise(InAppManager::buyFirstPaySuccessfullyEventHandle);
        return;
    }
    if (id == InAppData::effectSkill1) {
        FirstPayPopup::RemovePopup(PopupType::EffectsPopup);
        InAppManager::DeliverBundle(id);
        rmbFlow(12, "BUYEFFECTSKILL1");
        raise(InAppManager::buyFirstPaySuccessfullyEventHandle);
        return;
    }
    if (id == InAppData::reviveRelay()) {
        FirstPayPopup::RemovePopup(PopupType::ReviveRelayPopup);
        // This mark is separate from the bundle delivered next. ReturntobuySuccess sets the same
        // mark for a returned purchase but hands out no bundle.
        ReviveRelayManager::Instance().HasBoughtReviveRelay(true);
        InAppManager::DeliverBundle(id);
        rmbFlow(20, "BUYREVIVERELAY");
        priceLog(id, shortId);
        raise(InAppManager::buyFirstPaySuccessfullyEventHandle);
        return;
    }
    if (InAppData::InappidIsDynamicLimitedItemPurchase(id) ||
        InAppData::InappidIsBuyCharacterThemePurchase(id) || InAppData::InAppHoverboardPrefix(id) ||
        InAppData::InAppHoverboardThemePrefix(id)) {
        // These four families share one path, and the whole order is passed on, not just the id.
        // PurchaseFailure calls the counterpart, FailSingleItem, for a failed order.
        InAppManager::Instance().DeliverSingleItem(order);
        return;
    }
    if (listed(InAppData::BundleSet, id)) {
        if (!p.Offers().CanBuyBundle(id)) return;  // an already bought bundle gets nothing
        // The mark is set before anything is granted and lands in the same save as the goods, so
        // the check above can turn a second order for this bundle away.
        p.Offers().SetBuyedBundle(id, true);
        flow(InAppData::PriceData(id), "BUYPACKAGES", "RMB", pay.inAppPurchaseRMB(), "");
        if (p.Offers().canBuyFirstGifts()) p.Offers().canBuyFirstGifts(false);
        if (!p.DailyRecords().hasCloseAd()) p.DailyRecords().hasCloseAd(true);
        // The dictionary is searched by bundle id to find its tier. The loop does not stop at a
        // hit, so if an id were listed twice the later tier would be the one remembered.
        for (const auto& [bundle, tier] : InAppData::BundleDict)
            if (bundle == id) p.Offers().SetLastPurchaseBundle(tier);
        InAppManager::DeliverBundle(id);
        // The buyer (the shop's bundle row or the bundle advert) listens while its order waits. An order
        // of an earlier run delivered after a stop, or one whose buyer closed before the store paid, has
        // no buyer left: both are a player's ordinary path, told at info. The bundle is delivered all the
        // same.
        if (!InAppManager::buyBundleTiersSuccessfullyEventHandle.empty())
            InAppManager::buyBundleTiersSuccessfullyEventHandle.invoke(order);
        else
            eng::Log::info("buyBundleTiersSuccessfullyEventHandle: null");
        return;
    }
    if (id == InAppData::inAppTier22) {
        // All three amounts come from the catalogue row. Without a row this product has nothing to
        // pay, and the branch ends before it logs a gain.
        if (!row) return;
        addCoins(row->amountOfCoins);
        addKeys(row->amountOfKeys);
        addBoards(row->amountOfHoverboard);
        EventLog::LogInt(EventLogType::GetCoins, "GetCoins", row->amountOfCoins);
        EventLog::LogInt(EventLogType::GetKeys, "GetKeys", row->amountOfKeys);
        return;
    }
    if (id == InAppData::inAppTier21) {
        // The order names the upgrade it was bought for, so a delivery after a restart raises it too.
        BuyAllButton::BuyAllButtonSuccess(BuyAllButton::TypeOfOrder(order.origin));
        return;
    }
    if (id == InAppData::inAppTier13) {
        // The offer is closed before its goods are added, and its amounts come from
        // SuperGiftButton instead of the catalogue row. The event raised at the end is the one the
        // gift packs use too.
        p.Offers().canBuySuperGifts(false);
        addCoins(SuperGiftButton::SuperGiftCoins());
        addKeys(SuperGiftButton::SuperGiftKeys());
        addBoards(SuperGiftButton::SuperGiftBoards());
        raise(InAppManager::buyCustomizationSuccessfullyEventHandle);
        return;
    }
    if (id == InAppData::inAppTier58) {
        // The mark has to be set before the multiplier trigger below, so that whoever recalculates
        // the score multiplier on that trigger already sees the purchase.
        TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(true);
        p.Powerups().TriggerOnScoreMultiplierChanged();
        FirstPayPopup::RemovePopup(PopupType::TenTimesScorePopup);
        slideIn(Strings::Get("TEN_TIMES_SCORE_TEXT_0"));
        raise(InAppManager::buyFirstPaySuccessfullyEventHandle);
        priceLog(id, shortId);
        return;
    }
    if (listed(InAppData::getInAppTiersOfZeveCoin(), id)) {
        // For these products the row's amountOfKeys column holds the number of Zeve coins. They go
        // to a balance of their own and the player's keys stay as they are.
        if (row) p.amountOfZeveCoins(p.amountOfZeveCoins() + row->amountOfKeys);
        EventLog::LogStr(EventLogType::MysteriousMall, "MysteriousMall_RMB", id);
        return;
    }
    if (id == InAppData::inAppTier77 || id == InAppData::inAppTier78) {
        const bool three = id == InAppData::inAppTier77;
        EventLog::LogStr(EventLogType::Lottery,
                         three ? "LotteryBuy3TicketClickSuccess" : "LotteryBuy1TicketClickSuccess",
                         ProfileClock::TodayText());
        // The tickets are added before the lottery page is told, so a page that refreshes in its
        // callback shows the new count. If no page is open the tickets are in the profile all the
        // same.
        p.Prizes().lotteryTickNum(p.Prizes().lotteryTickNum() + (three ? 3 : 1));
        if (LotteryNewPage::Instance) LotteryNewPage::Instance->BuyTicketCallback();
        return;
    }
    if (id == InAppData::inAppTier79) {
        LotteryNewPage::BuyAllTakeCallback();
        return;
    }
    if (id == InAppData::inAppTier80) {
        if (InAppManager::buyFiveRevivesSuccessfullyEventHandle.empty()) return;
        InAppManager::buyFiveRevivesSuccessfullyEventHandle.invoke(order);
        rmbFlow(1, "BUYFIVEREVIVERELAY");
        return;
    }
    for (const Treasure& t : kTreasures) {
        if (id != t.id) continue;
        rmbFlow(t.rmb, "BUYGOLDKEY");
        flow(t.keys, "BUYGOLDKEY", "GOLDkEY", p.Treasures().treasureKey(), shortId);
        addTreasureKeys(t.keys);
        // the shop bonus of the treasure tier, once per activity (marked used in this same save)
        ShopDiscountManager& shop = ShopDiscountManager::instance();
        // Three things must hold: the product has a row, the activity lists a bonus for its tier,
        // and the activity is available now. The max keeps a negative bonus from taking keys away.
        // With a bonus of 10, inAppTier82 brings 24 + 10 = 34 treasure keys in two additions.
        if (row && shop.HasDiscount(row->inAppTierName) && InAppManager::AvailableDiscount()) {
            addTreasureKeys(std::max(0, shop.GetDiscountNum(row->inAppTierName)));
            pay.updateRechargeData(id);
            raise(InAppManager::buyRechargeReturnEventHandle);
        }
        return;
    }
}

}  // namespace

// Pays the goods in a product's catalogue row and reports them as a package purchase. It sets no
// "already bought" mark and does not save; callers such as specialProduct do the marking, and
// PurchaseSuccess does the saving.
void InAppManager::DeliverBundle(const std::string& id) {
    PlayerInfo& p = profile();
    const InAppProfile* row = InAppData::inAppData.get(id);
    // An id without a row counts as zero coins and zero keys. The reports below are still sent
    // with those zeros, and the function returns before the character tokens.
    const int coins = row ? row->amountOfCoins : 0;
    const int keys = row ? row->amountOfKeys : 0;
    // The balances are raised before the money flows are written, because those flows read
    // amountOfCoins and amountOfKeys as the balance after the gain.
    addCoins(coins);
    addKeys(keys);
    if (row) {
        p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, row->amountOfHoverboard);
        p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, row->amountOfScoreboosters);
        p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, row->amountOfHeadstarts);
    }
    const std::string product = EventLog::GetProduct(id);
    const int level = p.Missions().missionCompletedSum();
    const int reason = EventLog::CurrencyReason().codeOf("BUYPACKAGES");
    // Each gain is logged under two labels with the same amount: one for what players bought, one
    // for what they received from any source. PurchaseSuccess keeps the same pair for coins and
    // keys.
    EventLog::LogInt(EventLogType::GetCoins, "UserBuy", coins);
    EventLog::LogInt(EventLogType::GetCoins, "GetCoins", coins);
    EventLog::MoneyFlow(EventLog::add, p.amountOfCoins(), coins, reason,
                        EventLog::CurrencyType().codeOf("GOLD"), level, product);
    EventLog::MoneyFlow(EventLog::add, p.amountOfKeys(), keys, reason, EventLog::CurrencyType().codeOf("KEY"),
                        level, product);
    EventLog::LogInt(EventLogType::GetKeys, "UserBuy", keys);
    EventLog::LogInt(EventLogType::GetKeys, "GetKeys", keys);
    if (!row) return;
    // only the exact name of a character type gives tokens
    const auto character = EnumFromName<Characters::CharacterType>(row->giftIconName);
    if (!character) return;
    // The number of tokens equals the character's own price, so one delivery brings the full
    // amount that the character costs. A character type without a model gets none.
    if (const auto model = Characters::Find(*character))
        p.Collection().CollectToken(*character, model->Price, false, false);
}

// True for the ids in kTreasures, the same table that specialProduct pays from, so the answer
// cannot drift from what a delivery grants.
bool InAppManager::IsTreasureKeyTier(std::string_view productId) {
    for (const Treasure& t : kTreasures)
        if (productId == t.id) return true;
    return false;
}

// Tells whether the bonus activity is available at all. Callers pair it with HasDiscount, which
// answers for a single tier; a bonus needs both.
bool InAppManager::AvailableDiscount() {
    return ShopDiscountManager::instance().IsDiscountAvailable();
}

Tovrik::DateTime InAppManager::ChangeToDateTime(double value) {
    // The decimal text of the number, read as exactly eight digits yyyyMMdd.
    if (std::isfinite(value) && value >= 1e7 && value < 1e8 && value == std::floor(value)) {
        // The test above admits finite whole numbers of eight digits, so the cast is exact.
        // Division then splits the digits: 12340506 / 10000 is 1234 for the year, 12340506 / 100 %
        // 100 is 5 for the month, and 12340506 % 100 is 6 for the day.
        const auto n = static_cast<long long>(value);
        const int year = static_cast<int>(n / 10000), month = static_cast<int>(n / 100 % 100),
                  day = static_cast<int>(n % 100);
        // Eight digits may still name no real day, such as month 13. TryFromParts then returns
        // nothing and control falls through to the warning below.
        if (auto d = Tovrik::DateTime::TryFromParts(year, month, day)) return *d;
    }
    char text[64];
    // Seventeen significant digits are enough to identify any double, so the log shows exactly
    // which value was refused. NaN and infinity are printed as words and fit the buffer too.
    std::snprintf(text, sizeof text, "%.17g", value);
    eng::Log::warning(std::string("ChangeToDateTime error:") + text);
    return Tovrik::DateTime::FromParts(1970, 1, 1);
}

// Delivers one paid order in four stages: bookkeeping, the independent grants, the first matching
// special product, and the epilogue. The grants change the profile in memory and the epilogue
// saves it once, together with the order's delivered record. A new grant therefore belongs before
// that save; placed after it, a stopped process could leave the order marked delivered without its
// goods.
void InAppManager::PurchaseSuccess(const PurchaseOrder& order) {
    PlayerInfo& p = profile();
    PlayerInfoPurchases& pay = p.Purchases();
    const OnlineSettings& settings = OnlineSettings::instance();
    const std::string& id = order.productId;
    const std::string shortId = GetSubProductId(id);
    const InAppProfile* row = InAppData::inAppData.get(id);
    const auto raise = [&](eng::Event<const PurchaseOrder&>& e) {
        if (!e.empty()) e.invoke(order);
    };
    // Raises the event; true when one of its handlers took this order to finish it itself.
    const auto taken = [&](eng::Event<const PurchaseOrder&>& e) {
        // The mark takenOrder_ is emptied before the event, so a value left by an earlier event
        // cannot be mistaken for an answer to this one. For an order that has an id, the second
        // exchange reads what a handler left and puts the outer value back in one step. An order
        // with an empty id does not count as taken.
        const std::string outer = std::exchange(takenOrder_, std::string());
        raise(e);
        return !order.id.empty() && std::exchange(takenOrder_, outer) == order.id;
    };

    // ---- prologue
    buyCustomizationFailEventHandle.clear();
    // the order's own price: a late answer must not book the price of the purchase started after it
    if (!IsRedeemPurchase) pay.TotalPay(pay.TotalPay() + static_cast<int>(std::nearbyint(order.price)));
    HRealPVPRoomManager::instance().lastPurchaseEndTime =
        static_cast<std::int64_t>(ServerTimeManager::instance().ServerTime()) + 5;
    EventLog::LogStr(EventLogType::BuyProduct, "BuyProduct", shortId);
    // PurchaseFailure raises this counter while TheUniquePayManager has data; a delivery sets it
    // back to zero, so it counts the failures since the last success.
    pay.cancelPayTime(0);
    if (SecondConfirmManager::instance().shouldShowSecondConfirmIfFail)
        SecondConfirmManager::instance().clearProfile();
    // Copied at the start because the global is set back to MESSAGEPAY near the end of this
    // method.
    const int payType = Globals::ThirddPayType;
    const auto rememberPayType = [&](int kind) {
        // The choice is kept twice, in the third-payment record and in the profile. The record may
        // be absent, and then the profile alone remembers it.
        if (ThirdPaymentStruct* record = ThirdPaymentManager::thirdPayment()) record->lastTimePayType = kind;
        pay.thirdLastPayType(kind);
    };
    if (payType == settings.WEIXINPAY) {
        rememberPayType(1);
        EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", "WeChatSuccessTimes");
    } else if (payType == settings.ALIPAY || payType == settings.ALIPAY_QUICK) {
        rememberPayType(2);
        EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", "AlipaySuccessTimes");
    } else if (payType != settings.MESSAGEPAY) {
        // Every type not named above falls in here and is remembered as 3. MESSAGEPAY, which is
        // also the value the global is reset to after a delivery, leaves the remembered choice
        // untouched.
        rememberPayType(3);
    }
    pay.inAppPurchaseCount(pay.inAppPurchaseCount() + 1);
    pay.LastBuySuccessDate(Tovrik::CDateTime::Now());

    // ---- independent grants (each that matches)
    if (id == InAppData::inAppRestorePurchase) {
        // The unlock is set before the gift is paid and before listeners are told, so both find
        // the profile already unlocked. uploadConsumables further down tests the same mark.
        p.HasUnlockedRestore(true);
        restoredata::PayGift(p);
        raise(eventBuyUnlockRestoreSuccessfully);
    }
    if (id == InAppData::inAppTier32) {
        // A popup waiting for another order leaves this one to the delivery.
        if (!taken(eventBuyUnlockParentModeSuccessfully)) {
            // The player is taken to the characters the mode brings; the mode and its mark are in this
            // delivery's save.
            slideIn(Strings::Get("PARENT_MODE_POPUP_PACKAGE"));
            if (UIScreenController::isInstanced()) {
                UIScreenController::ClosePopup();
                UIScreenController::PushScreen("CharacterScreen");
            }
            ParentsModelManager::Instance().Deliver(order);
            if (UIModelController* models = UIModelController::Instance()) models->ActivateCharacterModel();
        }
    }
    if (row) {
        // fixed currency products
        const std::string_view fixedCoins[] = {InAppData::inAppTier1, InAppData::inAppTier92};
        const std::string_view fixedKeys[] = {InAppData::inAppTier5, InAppData::inAppTier44,
                                              InAppData::inAppTier91};
        // Each fixed product pays just the columns named here: coins for two ids, keys for three,
        // both for inAppTier41, treasure keys for inAppTier93. The amounts come from the row, so a
        // catalogue switch changes the payout without touching this code.
        if (listed(fixedCoins, id)) addCoins(row->amountOfCoins);
        if (listed(fixedKeys, id)) addKeys(row->amountOfKeys);
        if (id == InAppData::inAppTier41) {
            addKeys(row->amountOfKeys);
            addCoins(row->amountOfCoins);
        }
        if (id == InAppData::inAppTier93) addTreasureKeys(row->amountOfTreasureKeys);
    }
    // The gift and redeem products grant their fixed bundles (any other id grants nothing there).
    RedeemCodeManager::Instance().ExecuteCode(id);
    if (id == InAppData::inAppTier12) {
        // The offer is closed first, then its fixed amounts are added. They are constants of
        // InAppData and do not depend on the row, so this grant works for an order whose product
        // has no catalogue row.
        p.Offers().canBuyThanksGifts(false);
        addCoins(InAppData::ThanksGiftCoins);
        addKeys(InAppData::ThanksGiftKeys);
        addBoards(InAppData::ThanksGiftRovurirediz);
        raise(buyThanksGiftSuccessfullyEventHandler);
        EventLog::LogInt(EventLogType::GetCoins, "UserBuy", InAppData::ThanksGiftCoins);
        EventLog::LogInt(EventLogType::GetCoins, "GetCoins", InAppData::ThanksGiftCoins);
        EventLog::LogInt(EventLogType::GetKeys, "UserBuy", InAppData::ThanksGiftKeys);
        EventLog::LogInt(EventLogType::GetKeys, "GetKeys", InAppData::ThanksGiftKeys);
    }
    // A gift package's order grants the package captured when it began (or the listed one of its
    // product), here inside the delivery's save; the selling popup only closes and reports.
    const bool giftPackage = CustomizationDataManager::DeliverOrder(order);
    if (giftPackage || InAppData::IsGiftPackInAppId(id)) {
        if (!buyCustomizationSuccessfullyEventHandle.empty()) {
            for (const auto& [pack, price] : InAppData::rechargePackagePriceDict) {
                if (pack != id) continue;
                // The cast drops the fraction, so a price of 12.8 books 12 yuan. The total is
                // raised before the flow reads it, and the break books the price once even if the
                // pack is listed again.
                const int rmb = static_cast<int>(price);
                pay.inAppPurchaseRMB(pay.inAppPurchaseRMB() + rmb);
                flow(rmb, "BUYPACKAGES", "RMB", pay.inAppPurchaseRMB(), shortId);
                break;
            }
            buyCustomizationSuccessfullyEventHandle.invoke(order);
        } else if (id == InAppData::inAppTier38 && !giftPackage) {
            // Reached when no popup is listening and DeliverOrder granted nothing. The second
            // condition matters: without it a captured package would be paid again here.
            const auto& shown = CustomizeGiftNewPopup::data;
            CustomizeGiftNewPopup::PayAllCharacterAndBoard(shown ? shown->name : std::string());
        }
        // A pack may bring characters and boards: both wardrobe lists are rebuilt when next opened.
        CharacterScreen::foreRefreshCharacters = true;
        BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
    }
    const std::string_view singaporeGifts[] = {InAppData::inAppTierLuckyRewardGift,
                                               InAppData::inAppBundleTier1, InAppData::inAppBundleTier2,
                                               InAppData::inAppBundleTier3};
    if (listed(singaporeGifts, id) && !buySingaporeGiftSuccessfullyEventHandle.empty()) {
        if (id == InAppData::inAppTierLuckyRewardGift && row) {
            // The yuan amount comes from the row, with the fraction cut off, and is booked before
            // the flow so that the reported balance includes it. The other gifts of this group
            // pass through to the event without a booking here.
            const int rmb = static_cast<int>(row->nPrice);
            pay.inAppPurchaseRMB(pay.inAppPurchaseRMB() + rmb);
            flow(rmb, "BUY_LUCKY_LIMIT_REWARD_GIFT", "RMB", pay.inAppPurchaseRMB(), shortId);
        }
        buySingaporeGiftSuccessfullyEventHandle.invoke(order);
    }
    // The lucky gift's goods come with its order, not with the popup that sold it: a popup closed (or a
    // process ended) before the store answered left the gift unpaid.
    if (id == InAppData::inAppTierLuckyRewardGift && row) GiftPopupSingapore::PayOutGift(*row);
    if (id == InAppData::inAppDoubleUpMysteryBox || id == InAppData::inAppDoubleUpSuperBox) {
        // The award is paid by exactly one side. A popup that takes the order pays it itself;
        // otherwise the award stored in the order is used, and an order with an empty award skips
        // this block.
        if (!taken(buyDoubleUpBoxSuccessfullyEventHandle) && !order.award.empty()) {
            // no popup took the order (the one that sold it is gone, with the process perhaps, or waits
            // for another order): the award saved with the order is paid here, inside this save
            eng::Log::info("InAppManager: order " + order.id + " pays its award; no screen waits for it");
            // The stored name and amount pairs are collected into one ItemData and granted by a
            // single Get, so an award of several items is paid as a whole.
            ItemData award;
            for (const auto& [name, amount] : order.award) award.AddData(name, amount);
            award.Get();
        }
    }
    if (listed(InAppData::ThirdPayData, id)) {
        // The server's shop rows come first. The catalogue row further down is used when there is
        // no such list at all; a list that lacks this product does not fall back to it.
        if (std::vector<CoinShopForThirdpay>* rows = StoreDataManager::coinShopForThirdpay()) {
            for (CoinShopForThirdpay& r : *rows) {
                if (r.appDataId != id) continue;
                // 2 is a coin row; the row offers every other goods type as keys
                if (r.goodsType == 2) {
                    flow(static_cast<int>(r.price), "BUYCOINS", "RMB", pay.inAppPurchaseRMB(), shortId);
                    // Three parts make up the payout: with amount 100, returnNum 20 and extraNum
                    // 10 the player gets 130 coins. The key branch adds the same three.
                    addCoins(r.amount + r.returnNum + r.extraNum);
                } else {
                    flow(static_cast<int>(r.price), "BUYKEYS", "RMB", pay.inAppPurchaseRMB(), shortId);
                    addKeys(r.amount + r.returnNum + r.extraNum);
                }
                pay.updateRechargeData(id);
                // The extra has just been paid, so it is removed from the shop's row in memory:
                // the same row with 100, 20 and 10 pays 120 the next time. This is why the list is
                // taken as non-const here. SetAppTierLevel also reads extraNum.
                r.extraNum = 0;
                eng::Log::info(std::string("the unique , have data == ") +
                               (TheUniquePayManager::haveData ? "True" : "False"));
                pay.theUniquePayCode(1);
                break;
            }
        } else if (row) {
            // Keys take precedence: a row with both amounts pays its keys and not its coins. The
            // giftNum goes to whichever currency is chosen.
            if (row->amountOfKeys > 0)
                addKeys(row->amountOfKeys + row->giftNum);
            else if (row->amountOfCoins > 0)
                addCoins(row->amountOfCoins + row->giftNum);
        }
    }
    if (row && listed(InAppData::xiaomiInAppTiers, id)) {
        if (row->type == Type::Coin) addCoins(row->amountOfCoins + row->amountOfExtra);
        if (row->type == Type::Key) addKeys(row->amountOfKeys + row->amountOfExtra);
    }
    eng::Log::info("InAppManager>>>>>>>>>>>>" + id);
    // A redeemed product is granted like a bought one but does not mark the player as someone who
    // has purchased. The tier loop below applies the same rule.
    if (!IsRedeemPurchase &&
        (listed(InAppData::BundleSet, id) || listed(InAppData::inAppTierTreasureKeys, id)))
        pay.hasPurchaseCoin(true);
    // price tiers: every occurrence in the list pays (a product listed twice is granted twice)
    const int tierHits = occurrences(InAppData::getInAppTiersAndInAppTiersDiscount(), id);
    // Without a row the loop does not run, which makes every use of row inside it valid.
    for (int hit = 0; row && hit < tierHits; ++hit) {
        if (!IsRedeemPurchase) pay.hasPurchaseCoin(true);
        const int rmb = static_cast<int>(row->nPrice);
        pay.inAppPurchaseRMB(pay.inAppPurchaseRMB() + rmb);
        // The shop bonus activity's extra for the tier, once per activity: marked used in this same
        // save, so a repeated answer finds it used. It takes the place of the row's own extra.
        bool discounted = false;
        int bonus = 0;
        // The activity bonus belongs to the first pass alone and does not apply to hoverboards.
        // Take a coin tier listed twice with 1000 coins, 100 extra and a bonus of 300: the first
        // pass pays 1300, the second pays 1000 + 100 = 1100.
        if (hit == 0 && row->type != Type::hoverboard) {
            ShopDiscountManager& shop = ShopDiscountManager::instance();
            if (shop.HasDiscount(row->inAppTierName) && AvailableDiscount()) {
                discounted = true;
                bonus = std::max(0, shop.GetDiscountNum(row->inAppTierName));
            }
        }
        // what the player's bound phone backs up follows the new balances
        const auto uploadConsumables = [&] {
            // The upload must come after the balance has been changed, so both branches call this
            // once their coins or keys are added. It needs a bound phone or the restore unlock;
            // without either nothing is sent.
            if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore())
                DataMigrateNetworkManager::Instance().UploadConsumables();
        };
        if (row->type == Type::Coin) {
            if (discounted) {
                addCoins(row->amountOfCoins + bonus);
                pay.updateRechargeData(id);
                raise(buyRechargeReturnEventHandle);
            } else {
                addCoins(row->amountOfCoins + row->amountOfExtra);
                // This event belongs to one coin tier and is raised when the row's own extra was
                // paid. With an activity bonus, listeners get buyRechargeReturnEventHandle
                // instead.
                if (id == InAppData::inAppTier2) raise(buyBoardCooin3000SuccessfullyEventHandle);
            }
            raise(OnPlayerDidPurchaseReturnEventHandle);
            // The activity counts one currency: ChargeType 0 scores coin tiers, 1 scores key
            // tiers. The score grows by the row's base amount without bonus or extra, and stops
            // growing once the top score is reached.
            ScoreActivityManager& charge = ScoreActivityManager::Instance();
            if (charge.HasChargeActivityData() && !charge.HasReachedTopScore() && charge.ChargeType == 0)
                charge.CurrentScore += row->amountOfCoins;
            uploadConsumables();
            // The logged gain is the base amount, while the balance in the flow below is read
            // after the grant and so includes the bonus or extra as well.
            EventLog::LogInt(EventLogType::GetCoins, "UserBuy", row->amountOfCoins);
            EventLog::LogInt(EventLogType::GetCoins, "GetCoins", row->amountOfCoins);
            flow(rmb, "BUYCOINS", "RMB", pay.inAppPurchaseRMB(), shortId);
            flow(row->amountOfCoins, "BUYCOINS", "GOLD", p.amountOfCoins(), shortId);
        } else if (row->type == Type::hoverboard) {
            // Hoverboards take the short way: no activity score, no return event and no upload of
            // the balances.
            addBoards(row->amountOfHoverboard);
            flow(rmb, "BUYHOVERBOARDNUM", "RMB", pay.inAppPurchaseRMB(), shortId);
        } else {
            // a key tier raises exactly one of the two events
            if (discounted) {
                addKeys(row->amountOfKeys + bonus);
                pay.updateRechargeData(id);
                raise(buyRechargeReturnEventHandle);
            } else {
                addKeys(row->amountOfKeys + row->amountOfExtra);
                raise(OnPlayerDidPurchaseReturnEventHandle);
            }
            ScoreActivityManager& charge = ScoreActivityManager::Instance();
            if (charge.HasChargeActivityData() && !charge.HasReachedTopScore() && charge.ChargeType == 1)
                charge.CurrentScore += row->amountOfKeys;
            uploadConsumables();
            EventLog::LogInt(EventLogType::GetKeys, "GetKeys", row->amountOfKeys);
            EventLog::LogInt(EventLogType::GetKeys, "UserBuy", row->amountOfKeys);
            flow(rmb, "BUYKEYS", "RMB", pay.inAppPurchaseRMB(), shortId);
            flow(row->amountOfKeys, "BUYKEYS", "KEY", p.amountOfKeys(), "");
        }
    }

    // ---- special products (the first that matches)
    specialProduct(order, row);

    // ---- epilogue
    if (!buyConfirmFailEventHandle.empty()) {
        // The purchase succeeded, so the failure handler is removed without being called. The flag
        // describes the purchase that handler was waiting for and is lowered along with it.
        buyFromSecondConfirm = false;
        buyConfirmFailEventHandle.clear();
    }
    if (buyFromThirdPayment) pay.IsFirstPayBuyThirdPayment(false);
    // The flags tell which payment button was pressed. The first raised one is reported and
    // lowered and the loop ends there, so one delivery clears at most one. PurchaseFailure lowers
    // them in the same order without the report.
    for (bool* flag : {&Globals::WechatPay, &Globals::ZhifubaoPay, &Globals::MessagePay}) {
        if (!*flag) continue;
        const char* what = flag == &Globals::WechatPay     ? "ClickWechatPaySuccess"
                           : flag == &Globals::ZhifubaoPay ? "ClickZhifubaoPaySuccess"
                                                           : "ClickMessagePaySuccess";
        EventLog::LogStr(EventLogType::ThirdPayment, what, "1");
        *flag = false;
        break;
    }
    if (row) {
        // the item's own flow: the row's price in whole yuan, at the wardrobe's place
        const auto itemFlow = [&](std::string_view kind, const std::string& item, int place) {
            // The quantity is fixed at 1 because each of the branches below unlocks one item. The
            // price is rounded to the nearest yuan, so 12.8 is reported as 13.
            EventLog::ItemMoneyFlow(EventLog::propsType().codeOf(kind), EventLog::propsId().codeOf(item), 1,
                                    static_cast<int>(std::nearbyint(row->nPrice)), place,
                                    p.Missions().missionCompletedSum(),
                                    EventLog::CurrencyType().codeOf("RMB"));
        };
        // The three gift types exclude one another, and each row unlocks at most one item here. A
        // character or theme row naming slick, and a board row naming normal, unlock nothing.
        if (row->giftType == Type::Character && row->character != Characters::CharacterType::slick) {
            const auto model = Characters::Find(row->character);
            // The character is paid as tokens to the amount of its price. If no model is found,
            // the call is still made with 0 tokens.
            p.Collection().CollectToken(row->character, model ? model->Price : 0, false, true);
            const std::string name(NameOf(row->character));
            EventLog::LogStr(EventLogType::UnlockCharacter, "UnlockByPurchase", name);
            itemFlow("CHARACTERTYPEID", name, EventLog::GetCharacterPlace(false));
        } else if (row->giftType == Type::HoverboardType && row->board != Rovurirediz::BoardType::normal) {
            p.Boards().UnlockHoverboard(row->board, false);
            const std::string name(NameOf(row->board));
            EventLog::LogStr(EventLogType::UnlockHoverboard, "UnlockByPurchase", name);
            itemFlow("HOVERBOARDTYPEID", name, EventLog::GetHoverboardPlace(false));
        } else if (row->giftType == Type::CharacterTheme &&
                   row->character != Characters::CharacterType::slick) {
            p.Collection().UnlockTheme(row->character, row->characterThemeIndex, false);
            itemFlow("CHARACTERTYPEID", std::string(NameOf(row->character)),
                     EventLog::GetCharacterPlace(true));
        }
    }
    // the goods kept in the preferences first: this save holds the order's delivered record
    if (DeliveryPrefsSaved()) p.SaveIfDirty();
    // The goods are granted and the save has been attempted above, so the callers can now be told.
    // Everything from here on reports or tidies up; a new grant added below this point would miss
    // that save.
    if (onPurchaseSuccess) onPurchaseSuccess(id);
    InAppPurchaseHandler::callbackHasBeenHandled(id);
    NativePurchaseFinished(true);
    // The sound plays as often as the tier loop's list names the product: twice for one listed
    // twice, not at all for a product outside the list.
    for (int hit = 0; hit < occurrences(InAppData::getInAppTiersAndInAppTiersDiscount(), id); ++hit)
        InAppHelper::PlayUISound(purchaseSuccessSound);
    EventLog::LogStr(EventLogType::Consume_RMB, "Consume_RMB_RealSusscess", id);
    itemRequested.clear();
    // Envelope, redeem message and success popup are kept off the running game's screen. The
    // redeem flag is lowered last because both the message and the popup depend on its value.
    if (UIScreenController::GetTopScreenName() != "IngameUI") {
        // The envelope loaded when this purchase started is shown once, outside a run.
        if (OnlineSettings::instance().isTurnOnRedEnvelopes() &&
            RedEnvelopes::RedEnvelopesManager::IsLoadSucess())
            RedEnvelopes::RedEnvelopesManager::Show();
        if (RedemptionCodeBtn::Instance().useRedemptionCode)
            UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                             Strings::Get(std::string_view("INAPP_REDEEMED")));
        // a code redeemed on the redeem page has its own banner
        if (!RedemptionCodeBtn::Instance().useRedemptionCode) {
            // Set before the popup is asked to show, so that it can take the pre-sale mark into
            // account.
            if (id == InAppData::inAppTier75) PurchaseSuccessPopup::IsPreSalePackage = true;
            PurchaseSuccessPopup::ShowIfNeeded();
        }
        RedemptionCodeBtn::Instance().useRedemptionCode = false;
    }
    if (Globals::isFirstThirdPayMent) {
        pay.IsFirstPayBuyThirdPayment(false);
        Globals::isFirstThirdPayMent = false;
    }
    // the cloud backup takes the new goods
    SocialManager::instance().SaveRestoreData(true);
    Globals::ThirddPayType = settings.MESSAGEPAY;
    // PurchaseFailure lifts the keep-awake setting too, so the screen may sleep again whichever
    // way the order ended.
    eng::Screen::setKeepAwake(false);
    // the floating package may have gone with a bought offer
    GiftManager::reflashFloatingPackage();
    raise(OnPurchaseSuccsssCallback);
}

// For a prize order the price field carries the number of coins to pay and not an amount of money.
// That is why this path leaves the money totals and purchase counters alone. A product id other
// than kOfferWallCoins pays nothing.
void InAppManager::PrizeSuccess(const PurchaseOrder& order) {
    PlayerInfo& p = profile();
    const int amount = static_cast<int>(order.price);
    if (order.productId == kOfferWallCoins) {
        p.amountOfCoins(p.amountOfCoins() + amount);
        eng::Log::info("InAppManager: prize order " + order.id + " pays " + std::to_string(amount) +
                       " coins for offer-wall points");
    }
}

// Closes a failed or timed-out order. The success handlers are dropped first, so a later purchase
// cannot wake a popup that waited for this one; then the failure handlers run and the payment
// state is reset. Should the store still pay a timed-out order, PurchaseSuccess finds no popup to
// take it and pays what the order itself carries.
void InAppManager::PurchaseFailure(const PurchaseOrder& order, const std::string& failureText) {
    const std::string& id = order.productId;
    HRealPVPRoomManager::instance().lastPurchaseEndTime =
        static_cast<std::int64_t>(ServerTimeManager::instance().ServerTime()) + 5;
    PlayerInfoPurchases& pay = profile().Purchases();
    if (TheUniquePayManager::haveData) pay.cancelPayTime(pay.cancelPayTime() + 1);
    onPurchaseSuccess = nullptr;
    // These events share a type, so they can be cleared through one list of pointers. A new
    // success event of this kind needs an entry here, or its handlers outlive the failed purchase.
    for (auto* e : {&buyRechargeReturnEventHandle, &OnPlayerDidPurchaseReturnEventHandle,
                    &eventBuyUnlockRestoreSuccessfully, &eventBuyUnlockParentModeSuccessfully,
                    &buyThanksGiftSuccessfullyEventHandler, &buyFirstPaySuccessfullyEventHandle,
                    &buyBundleTiersSuccessfullyEventHandle, &buyThreePayOnyuanSuccessfullyEventHandle,
                    &buyDoubleUpBoxSuccessfullyEventHandle, &buyCustomizationSuccessfullyEventHandle})
        e->clear();
    if (!buyThirdPayShopsSuccessfullyEventHandle.empty()) {
        buyThirdPayShopsSuccessfullyEventHandle.clear();
        // The payment type is reset just for the third-pay shop, recognised by its waiting
        // handler.
        Globals::ThirddPayType = OnlineSettings::instance().MESSAGEPAY;
    }
    if (!buyBoardCooin3000SuccessfullyEventHandle.empty()) {
        // The waiting handler shows that the failed purchase came from this coin offer, so the
        // handler's presence is tested before it is cleared.
        buyBoardCooin3000SuccessfullyEventHandle.clear();
        // the double-tap coin purchase of a paused run returns to it
        const Game* game = Game::Instance();
        if (game && game->isPaused() && UIScreenController::GetTopScreenName() == "IngameUI")
            UIScreenController::PushScreen("IngameUI");
    }
    eng::Log::info("InAppManager PurchaseFailure");
    FailSingleItem(order);
    // The failure handlers stay subscribed until they remove themselves (or a delivery clears them);
    // each acts on its own order only.
    if (!buyConfirmFailEventHandle.empty()) {
        // Lowered before the handlers run, so that a handler which starts another purchase can
        // raise it again without losing it.
        buyFromSecondConfirm = false;
        buyConfirmFailEventHandle.invoke(order);
        // a player who cancels the payment of a second confirmation comes here
        eng::Log::info("failed :buyConfirmFailEventHandle");
    }
    buyFiveRevivesSuccessfullyEventHandle.clear();
    for (bool* flag : {&Globals::WechatPay, &Globals::ZhifubaoPay, &Globals::MessagePay}) {
        if (!*flag) continue;
        *flag = false;
        break;
    }
    NativePurchaseFinished(false);
    // A delivery clears this manager's stored state while the same flag is set; a failure uses the
    // flag to offer the second confirmation through the popup.
    if (SecondConfirmManager::instance().shouldShowSecondConfirmIfFail)
        UIScreenController::PushPopup("NotEnoughCurrencyPopup");
    Globals::isFirstThirdPayMent = false;
    // A timed-out order may still be answered: its gift package stays captured for that late answer,
    // and is forgotten when the order fails for good.
    if (order.state != PurchaseOrder::State::TimedOut) CustomizationDataManager::ForgetOrder(order.id);
    // the gift popups' failure handlers stay until the next delivery clears them
    if (InAppData::IsGiftPackInAppId(id) && !buyCustomizationFailEventHandle.empty())
        buyCustomizationFailEventHandle.invoke(order);
    // The callback receives the failure text, or the product id if there is no text, so its
    // argument may be either. Unlike onPurchaseSuccess, it is not reset in this method.
    if (onPurchaseFailure) onPurchaseFailure(failureText.empty() ? id : failureText);
    // The chosen payment type stays for another try (only the third-pay shop's handlers reset it
    // above); the screen may sleep again.
    eng::Screen::setKeepAwake(false);
}

// Restores the two permanent products by setting their marks again. It grants no coins, keys or
// boards, so repeating it does not raise those balances. Any other id returns without a message.
void InAppManager::ReturntobuySuccess(const std::string& productId) {
    PlayerInfo& p = profile();
    std::string message;
    if (InAppData::isDoubleCoins(productId)) {
        flow(25, "BUYDOUBLECOINS", "RMB", p.Purchases().inAppPurchaseRMB(), GetSubProductId(productId));
        p.Powerups().hasDoubleCoins(true);
        message = Strings::Get("NEW_DOUBLECOIN_TITLE");
    } else if (productId == InAppData::reviveRelay()) {
        ReviveRelayManager::Instance().HasBoughtReviveRelay(true);
        flow(25, "BUYREVIVERELAY", "RMB", p.Purchases().inAppPurchaseRMB(), GetSubProductId(productId));
        message = Strings::Get("REVIVE_RELAY_TEXT_0");
    } else {
        return;
    }
    slideIn(message);
}

// ---- price tiers ------------------------------------------------------------------------------------

ProductTable<InAppProfile> InAppManager::GetRunningInappData() {
    // The result holds copies of the rows, keyed by id, so changing it leaves the catalogue
    // untouched. An id named twice ends up as one entry, and an id without a catalogue row is left
    // out.
    ProductTable<InAppProfile> running;
    for (const std::string& id : InAppData::getInAppTiersAndInAppTiersDiscount())
        if (const InAppProfile* row = InAppData::inAppData.get(id)) running.set(id, *row);
    for (const std::string& id : InAppData::inAppTierTreasureKeys)
        if (const InAppProfile* row = InAppData::inAppData.get(id)) running.set(id, *row);
    return running;
}

void InAppManager::SetAppTierLevel() {
    // The level is a zero-based position in the list of offers sorted by amount, one list for
    // coins and one for keys. The amounts found there go to appLevelAmountOfCoin and
    // appLevelAmountOfKey. A level without a matching offer leaves the former values standing.
    const int level = OnlineSettings::instance().inAppLevel();
    if (const std::vector<CoinShopForThirdpay>* rows = StoreDataManager::coinShopForThirdpay()) {
        const auto pick = [&](int goodsType, int& amount) {
            std::vector<const CoinShopForThirdpay*> matching;
            for (const CoinShopForThirdpay& r : *rows)
                if (!r.appDataId.empty() && r.goodsType == goodsType) matching.push_back(&r);
            // Sorted by the base amount; the extra is added after the choice and does not affect
            // the order. With offers of 60, 300 and 980, level 1 picks 300, and an extraNum of 30
            // makes the result 330.
            std::stable_sort(matching.begin(), matching.end(),
                             [](const auto* a, const auto* b) { return a->amount < b->amount; });
            // the server is expected to list enough rows; a level beyond them keeps the amount
            if (level >= 0 && level < static_cast<int>(matching.size()))
                amount = matching[static_cast<std::size_t>(level)]->amount +
                         matching[static_cast<std::size_t>(level)]->extraNum;
        };
        // Here 2 selects coins and 1 selects keys. This is stricter than the delivery, which pays
        // every type other than 2 as keys.
        pick(2, appLevelAmountOfCoin);
        pick(1, appLevelAmountOfKey);
    } else {
        // Does the same choice from the catalogue. The member pointer says which column to sort by
        // and to return, so coins and keys share the code.
        const auto pick = [&](Type type, int InAppProfile::*amountOf, bool skip555, int& amount) {
            // This local table must live as long as the sorted list below, which holds pointers to
            // its rows.
            const ProductTable<InAppProfile> running = GetRunningInappData();
            std::vector<std::pair<std::string, const InAppProfile*>> ordered;
            for (const auto& [id, row] : running) ordered.emplace_back(id, &row);
            std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
                return a.second->*amountOf < b.second->*amountOf;
            });
            int passed = 0;
            for (const auto& [id, row] : ordered) {
                if (!row->validInApp || row->type != type) continue;
                if (skip555 && id == InAppData::inAppTier46) continue;
                // Counts the rows that passed the filters, not all rows. At level 1 the first
                // fitting row is skipped (0 < 1) and the second is taken (1 < 1 fails).
                if (passed++ < level) continue;
                amount = row->*amountOf;
                return;
            }
        };
        // The guard is needed because the counter test alone would let a negative level through
        // and take the smallest offer.
        if (level >= 0) {
            // The coin search leaves out inAppTier46, so that product does not use up a position
            // in the level count; the key search has no such exception.
            pick(Type::Coin, &InAppProfile::amountOfCoins, true, appLevelAmountOfCoin);
            pick(Type::Key, &InAppProfile::amountOfKeys, false, appLevelAmountOfKey);
        }
    }
    eng::Log::info("计费点 档位 ： " + std::to_string(level) +
                   "  appLevelAmountOfCoin :" + std::to_string(appLevelAmountOfCoin) +
                   "\n  ----appLevelAmountOfKey:" + std::to_string(appLevelAmountOfKey));
}

void InAppManager::ChangeInAppData() {
    // The catalogue has to be built first, since the loop below reads its rows and writes the
    // replacements into it.
    InAppData::Build();
    std::vector<std::string>& switched = InAppData::switchedInAppData;
    for (auto& [id, row] : InAppData::replaceInAppData) {
        // Switched before, the catalogue's row is the changed row: the store's price text, its offer
        // flag and its price written on it since stay (a later download must not undo them).
        if (std::find(switched.begin(), switched.end(), id) != switched.end()) {
            // The copy runs from the catalogue back into the replacement table, the reverse of the
            // first switch. Both tables then hold the same row, including whatever the store has
            // written on it.
            row = InAppData::inAppData[id];
        } else {
            InAppData::inAppData.set(id, row);
            // Recording the id makes the method repeatable: the next call takes the branch above
            // and does not overwrite the row again.
            switched.push_back(id);
        }
        // Done on both paths, after row has its final value, so the confirmation price follows the
        // row that is now for sale. A product without a confirmation entry is passed over.
        if (PurcharseProfile* confirm = InAppData::inPurchaseData.get(id)) confirm->price = row.nPrice;
    }
}
