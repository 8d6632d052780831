/*
 * Routes seven currency values to the player profile that holds their balances, so granting,
 * testing and charging follow one path whatever the currency. Grants go through AddCurrency and
 * charges through CostCurrency, which asks HasEnough first; both write the new balance with
 * SetBalance and then let the profile save itself. The catalogue items at the end parse a currency
 * from their id and pass their amount to these functions, or hand it to the celebration to be paid
 * there. No balance is kept here: every test reads the profile again.
 */
#include "shop/store/Currencys.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "shop/iap/InAppManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace Currencys {
namespace {
// The two ticket rows carry each other's sprite: the art was named the other way round.
constexpr std::array<Currency, 7> kTable{{
    {"UI_LAYOUT_COINS", "coin2d"},
    {"UPGRADES_KEY", "icon_key_prizelist"},
    {"LUCKYROLL_PRIZE_BADGE", "icon_Medal_68"},
    {"CURRENCY_TREASURE_SHARDS", "TreasurePiece"},
    {"CURRENCY_GOLD_KEYS", "treasurekey"},
    {"CURRENCY_HERO_TICKET", "treasureTickLegend"},
    {"CURRENCY_MYTH_TICKET", "treasureTickHero"},
}};

// A negative enum value becomes a huge unsigned number in the cast, so this one comparison rejects
// values below the table as well as above it.
bool inTable(CurrencyType type) {
    return static_cast<std::size_t>(type) < kTable.size();
}

// Overwrites the balance with an absolute value, so callers pass the old balance plus or minus the
// change. It neither tests the range nor saves, and a value outside the enum matches no case and
// changes nothing.
void SetBalance(CurrencyType type, int v) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (type) {
        case CurrencyType::coin:
            p.amountOfCoins(v);
            break;
        case CurrencyType::key:
            p.amountOfKeys(v);
            break;
        case CurrencyType::badge:
            p.AmountOfMedals(v);
            break;
        case CurrencyType::treasureToken:
            p.Treasures().treasureTokenNum(v);
            break;
        case CurrencyType::treasureKey:
            p.Treasures().treasureKey(v);
            break;
        case CurrencyType::treasureTickHero:
            p.Treasures().treasureTickHero(v);
            break;
        case CurrencyType::treasureTickLegend:
            p.Treasures().treasureTickLegend(v);
            break;
    }
}
}  // namespace

std::optional<Currency> Find(CurrencyType type) {
    const auto i = static_cast<std::size_t>(type);
    if (i >= kTable.size()) return std::nullopt;
    return kTable[i];
}

// A value outside the table reads as 0, which would make a price of 0 look covered; HasEnough
// therefore tests the table before it compares.
int Balance(CurrencyType type) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (type) {
        case CurrencyType::coin:
            return p.amountOfCoins();
        case CurrencyType::key:
            return p.amountOfKeys();
        case CurrencyType::badge:
            return p.AmountOfMedals();
        case CurrencyType::treasureToken:
            return p.Treasures().treasureTokenNum();
        case CurrencyType::treasureKey:
            return p.Treasures().treasureKey();
        case CurrencyType::treasureTickHero:
            return p.Treasures().treasureTickHero();
        case CurrencyType::treasureTickLegend:
            return p.Treasures().treasureTickLegend();
    }
    return 0;
}

InAppData::DataType ShortfallCode(CurrencyType type) {
    return type == CurrencyType::key           ? InAppData::DataType::Key
           : type == CurrencyType::treasureKey ? InAppData::DataType::TreasureKey
                                               : InAppData::DataType::Coin;
}

bool AddCurrency(CurrencyType type, int number) {
    const bool added = inTable(type) && number >= 0;
    // Zero is accepted: the result is true, but the balance setter is not called.
    if (!added)
        eng::Log::warning("Currencys: refused to add " + std::to_string(number) + " of currency " +
                          std::to_string(static_cast<int>(type)));
    else if (number != 0)
        SetBalance(type, Balance(type) + number);
    // Whatever was added, a change still waiting for its save is written now.
    PlayerInfo::Instance().SaveIfDirty();
    return added;
}

bool HasEnough(CurrencyType type, int number, bool goBuy) {
    if (!inTable(type)) return false;
    // With a balance of 30 and a price of 50 the difference is -20 and the purchase is considered;
    // a balance of exactly 50 leaves 0 and passes.
    if (Balance(type) - number >= 0) return true;
    if (!goBuy) return false;
    if (OnlineSettings::instance().NeedToPop()) {
        // the full cost: the purchase side works out what is missing
        InAppManager::Instance().SetupNativePopup(number, "", ShortfallCode(type));
        // Opening the purchase does not count as having enough. The answer stays false here and at
        // the end, so a caller has to ask again once the balance has grown.
        return false;
    }
    if (ParentsModelManager::Instance().IsOn()) return false;
    std::string_view product;
    if (type == CurrencyType::key)
        product = InAppData::inAppTier7;
    else if (type == CurrencyType::coin)
        product = InAppData::inAppTier3;
    // Keys and coins alone have a fixed product, so a shortfall in another currency ends here
    // without a purchase. The product is the same however much is missing.
    if (product.empty()) return false;
    const InAppProfile* row = InAppData::inAppData.get(std::string(product));
    InAppManager::Instance().BuyInApp(std::string(product), "", row ? row->nPrice : 0.0f, false, nullptr,
                                      "Currencys");
    return false;
}

bool CostCurrency(CurrencyType type, int number, bool goBuy) {
    // Must come before HasEnough: with a balance of 10 and a number of -5 that test computes 15
    // and agrees, and the subtraction below would raise the balance to 15.
    if (number < 0) return false;
    if (!HasEnough(type, number, goBuy)) return false;
    if (number != 0) SetBalance(type, Balance(type) - number);
    PlayerInfo::Instance().SaveIfDirty();
    return true;
}

}  // namespace Currencys

CurrencysItem::CurrencysItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    // Reads the base's `id`, because itemId has already been moved from. A name that does not
    // parse leaves type_ at its default, coin, so the type means something only while isSuccessful
    // holds.
    if (const auto t = ParseItemId<Currencys::CurrencyType>(id))
        type_ = *t;
    else
        Fail("no currency of that name");
    // a grant of less than nothing would charge the player through the grant road
    if (isSuccessful && num < 0) Fail("a negative amount");
}

std::string CurrencysItem::Name() const {
    const auto record = Currencys::Find(type_);
    return record ? Strings::Get(record->nameId) : std::string();
}

void CurrencysItem::SetIcon(ui::Sprite& sprite) const {
    if (const auto record = Currencys::Find(type_))
        HUIResourcer::SetItemIcon(sprite, std::string(record->icon));
}

void CurrencysItem::UseItem() {
    Currencys::AddCurrency(type_, num);
}

// Coins, keys and treasure keys are revealed by the celebration, which pays them; without it coins and
// keys come with a banner. The other currencies are paid at once, without either.
bool CurrencysItem::UseItemWithTips(bool celebration) {
    using T = Currencys::CurrencyType;
    // The result tells who pays: true means the amount was handed to the celebration, false that
    // it was paid here. Calling UseItem after a true result would pay twice.
    if (celebration) {
        if (type_ != T::coin && type_ != T::key && type_ != T::treasureKey) {
            UseItem();
            return false;
        }
        CelebrationReward reward;
        reward.origin = CelebrationRewardOrigin::NormalAward;
        reward.rewardType = type_ == T::coin  ? CelebrationRewardType::coins
                            : type_ == T::key ? CelebrationRewardType::keys
                                              : CelebrationRewardType::treasureKey;
        reward.awardTitle = Strings::Get(std::string_view("CURRENCY_AWARD_TITLE"));
        reward.amount = num;
        RewardManager::AddRewardToUnlock(reward, true);
        return true;
    }
    // The banner is optional. Without a screen controller it is skipped, and the payment below
    // still takes place.
    if ((type_ == T::coin || type_ == T::key) && UIScreenController::isInstanced()) {
        const bool coin = type_ == T::coin;
        UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
            UIScreenController::SlideInType::AwardFinish,
            coin ? UIScreenController::AwardFinshType::Coin : UIScreenController::AwardFinshType::Key,
            Strings::Get("AWARDFINISH_SLIDEIN_LINE1"),
            Strings::Get(coin ? "AWARDFINISH_SLIDEIN_LINE2_COIN" : "AWARDFINISH_SLIDEIN_LINE2_KEY"), num));
    }
    UseItem();
    return false;
}

// More than a question: goBuy is passed as true, so asking while short can open the shortfall
// purchase.
bool CurrencysItem::CanCost() const {
    return Currencys::HasEnough(type_, num, true);
}

bool CurrencysItem::costItem(bool goBuy) {
    return Currencys::CostCurrency(type_, num, goBuy);
}

CurrencysItemSIM::CurrencysItemSIM(std::string itemId, int amount)
    : CurrencysItem(std::move(itemId), amount) {
    if (!isSuccessful || Globals::hasSIM) return;
    using T = Currencys::CurrencyType;
    // Factor 0 marks a currency that is left as it is, treasure tokens among them. Three legend
    // tickets become 3 * 10 = 30 keys.
    const int factor = type_ == T::treasureKey          ? 1
                       : type_ == T::treasureTickHero   ? 2
                       : type_ == T::treasureTickLegend ? 10
                                                        : 0;
    if (factor == 0) return;
    // The inherited methods read type_, so name, icon, grant and cost all follow the key from here
    // on, while `id` still holds the text the item was made from.
    type_ = T::key;
    num *= factor;
}
