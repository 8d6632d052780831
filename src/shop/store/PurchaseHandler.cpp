/*
 * Sells power-ups, characters, outfits, boards and board themes for the player's coins, keys or
 * treasure keys, and passes real-money sales on to InAppManager. A currency purchase looks up its
 * price, tests the balance, grants and debits in the profile, reports to missions and analytics,
 * and then tells the caller. When the balance is too small, the two shortfall helpers open the
 * store popup and call the failure callback. The bool results say whether an answer was given or
 * is to come, not whether the item was bought. Where currency is spent here, the debit comes
 * before the success callback, so the callback sees the reduced balance. The profile, the missions
 * and the store are shared singletons.
 */
#include "shop/store/PurchaseHandler.h"

#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/festival/EventIcon.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Upgrades.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/TokenMysteryBoxPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Points into the upgrade table itself, so the row is not copied. Null means the type has no row,
// and callers must test for it before reading a price, name or currency.
const Upgrade* upgradeOf(PowerupType type) {
    const auto it = Upgrades::upgrades.find(type);
    return it == Upgrades::upgrades.end() ? nullptr : &it->second;
}

// The analytics calls take the sum of completed missions as the player's level.
int level() {
    return PlayerInfo::Instance().Missions().missionCompletedSum();
}

// Logs one coin spend twice under the same event type: under its own key and under the common
// total. A cost of 500 with "BuyUpgrades" gives 500 for that key and 500 more for the total, so
// this is called for coin spends and never for keys.
void counter(std::string_view key, int cost) {
    EventLog::LogInt(EventLogType::Consume_Gold_Num_New, std::string(key), cost);
    EventLog::LogInt(EventLogType::Consume_Gold_Num_New, "Consume_Gold_Num_New", cost);
}

}  // namespace

// Opens the same native popup as a shortfall does, with a fixed title in place of an item name,
// and hands its order back to the caller. No keys are added to the profile here.
PurchaseOrder PurchaseHandler::PurchaseKeysToSaveMe(int amountToSaveMe) {
    return InAppManager::Instance().SetupNativePopup(amountToSaveMe, "Keys popup",
                                                     InAppManager::DataType::Key);
}

// The price of one purchase of this type, in whatever currency its row names. A type without a row
// gives -1, which both callers refuse by testing for a negative cost before they compare balances.
int PurchaseHandler::CostOf(PowerupType type) {
    const Upgrade* u = upgradeOf(type);
    if (!u) return -1;
    // A tiered power-up is priced by the tier it would reach: a player at tier 2 gets getPrice(3).
    if (u->numberOfTiers != 0) return u->getPrice(PlayerInfo::Instance().Powerups().GetCurrentTier(type) + 1);
    const int single = u->getPrice(0);
    // The row holds the price of a single board, but boards are sold in tens: a row price of 300
    // makes the cost 3000. The ten granted in PurchaseUpgrade must stay in step with this factor.
    return type == PowerupType::hoverboard ? single * 10 : single;
}

// The common ending of a power-up purchase that cannot be paid. True means the failure callback
// has had its turn; the callers return the result unchanged. Nothing here retries the purchase if
// the player then buys currency.
bool PurchaseHandler::Shortfall(int cost, PowerupType type, bool keys,
                                const std::function<void()>& onFailure) {
    // Family mode buys nothing and answers nothing: the caller hears that nothing began.
    if (ParentsModelManager::Instance().IsOn()) return false;
    const Upgrade* u = upgradeOf(type);
    // The popup is given the whole cost, not the missing part: with 450 coins and a cost of 500 it
    // is asked for 500.
    InAppManager::Instance().SetupNativePopup(
        cost, u ? Strings::Get(u->name) : std::string(),
        keys ? InAppManager::DataType::Key : InAppManager::DataType::Coin);
    if (onFailure) onFailure();
    return true;
}

// Adds boards to the stock for the price CostOf gives. The amount does not enter into that price,
// so the caller has to pass the number the price is meant for, which is ten for the plain
// hoverboard type.
bool PurchaseHandler::PurchaseHoverboard(const std::function<void()>& onSuccess,
                                         const std::function<void()>& onFailure, int amount,
                                         PowerupType type) {
    const int cost = CostOf(type);
    PlayerInfo& profile = PlayerInfo::Instance();
    // The tests come before the first change, so a refusal leaves the profile as it was. A balance
    // equal to the cost is enough. Without the sign test a cost of -1 would pass the comparison
    // and the debit would add a coin.
    if (cost < 0 || amount < 0 || profile.amountOfCoins() < cost)
        return Shortfall(cost, type, false, onFailure);
    profile.Powerups().IncreaseUpgradeAmount(type, amount);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, cost);
    // The balance is read again instead of being kept from the test above, so a change made in
    // between is not overwritten.
    profile.amountOfCoins(profile.amountOfCoins() - cost);
    if (onSuccess) onSuccess();
    // Fires after the success callback and carries the new total in stock, not the number just
    // bought.
    onUpgradePurchase.invoke(type, profile.Powerups().GetUpgradeAmount(type));
    // The screen is looked up after the callback and the event have run, so the report names
    // whatever is on top by then. Screens other than these two are reported as place 0.
    const std::string top = UIScreenController::GetTopScreenName();
    const int place = top == "FrontUI"
                          ? EventLog::CurrencyReason().codeOf(EventLog::BUYHOVERBOARD_FRONTSCREEN)
                      : top == "IngameUI" ? EventLog::CurrencyReason().codeOf(EventLog::BUYHOVERBOARD_INGAME)
                                          : 0;
    EventLog::MoneyFlow(EventLog::reduce, profile.amountOfCoins(), cost, place,
                        EventLog::CurrencyType().codeOf(EventLog::GOLD), level(),
                        std::to_string(EventLog::propsData().codeOf("hoverboard")));
    profile.SaveIfDirty();
    return true;
}

// Buys one unit, pack, tier, box or mission skip. The row's currency picks the key or the coin
// branch, and a type without a row falls to the coin branch, where its cost of -1 is refused.
// Boxes and mission skips are only paid for and counted here; what the player gets from them is
// left to the success callback.
bool PurchaseHandler::PurchaseUpgrade(PowerupType type, const std::function<void()>& onSuccess,
                                      const std::function<void()>& onFailure) {
    // The price taken (or the free box's mark) and what the success grants are saved in one write.
    PlayerInfo::SaveBatch oneWrite;
    const Upgrade* u = upgradeOf(type);
    int cost = CostOf(type);
    // The first token box is free. The mark is set before the cost becomes 0, so the next purchase
    // pays the price from CostOf. A cost of 0 passes the balance test even with an empty purse.
    if (type == PowerupType::tokenmysterybox && !TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox()) {
        TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox(true);
        cost = 0;
    }
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoPowerups& stock = profile.Powerups();
    MissionsManager& missions = MissionsManager::Instance();
    const bool keys = u && u->currencyType == Upgrade::kKeys;
    const std::string typeName(NameOf(type));
    if (keys) {
        if (cost < 0 || profile.amountOfKeys() < cost)
            return Shortfall(type == PowerupType::supermysterybox ? 24 : cost, type, true, onFailure);
        // the keys count towards the box's sure character only while it has one left to give
        if (type == PowerupType::supermysterybox && !MysteryBox::listSuperMysteryBoxCharacters().empty())
            profile.Rewards().AmountOfKeysToOpenSuperMysterybox(
                profile.Rewards().AmountOfKeysToOpenSuperMysterybox() + cost);
        // Both the debit and the mission report come before the callback, which may open the box
        // straight away and should find the keys already gone.
        profile.amountOfKeys(profile.amountOfKeys() - cost);
        missions.PlayerDidThis(MissionTarget::SpendKeys, cost);
        if (onSuccess) onSuccess();
        EventLog::LogInt(EventLogType::AmountOfKeysToOpenSuperMysterybox, "AmountOfKeysToOpenSuperMysterybox",
                         cost);
        EventLog::MoneyFlow(EventLog::reduce, profile.amountOfKeys(), cost, EventLog::GetDaoJuPlace(typeName),
                            EventLog::CurrencyType().codeOf(EventLog::KEY), level(),
                            std::to_string(EventLog::propsData().codeOf("supermysterybox")));
        EventLog::ItemMoneyFlow(
            EventLog::propsType().codeOf(EventLog::MYSTERYBOXID), EventLog::propsData().codeOf(typeName), 1,
            cost, EventLog::GetDaoJuPlace(typeName), level(), EventLog::CurrencyType().codeOf(EventLog::KEY));
        // This count rises after the success callback, so the callback still reads the old number.
        // The coin box below raises its own count before the callback.
        if (OnlineSettings::instance().isMysteryBoxLimited())
            profile.Offers().SuperMysteryBoxLimitedNum(profile.Offers().SuperMysteryBoxLimitedNum() + 1);
    } else {
        if (cost < 0 || profile.amountOfCoins() < cost) return Shortfall(cost, type, false, onFailure);
        // Names the gold counter to log at the end; left empty, no counter is logged, as for the
        // board packs. The view points at string literals, so it stays valid after the switch.
        std::string_view consume;
        switch (type) {
            // Ten boards, matching the tenfold price from CostOf.
            case PowerupType::hoverboard:
                stock.IncreaseUpgradeAmount(type, 10);
                missions.PlayerDidThis(MissionTarget::SpendCoin, cost);
                break;
            // The big pack goes into the ordinary board stock, not into a stock of its own. CostOf
            // does not multiply its price, so the row must hold the price of the whole pack. The
            // event at the end still carries the pack's type.
            case PowerupType::hoverboard125:
                stock.IncreaseUpgradeAmount(PowerupType::hoverboard, 125);
                missions.PlayerDidThis(MissionTarget::SpendCoin, cost);
                break;
            case PowerupType::headstart500:
            case PowerupType::headstart2000:
                stock.IncreaseUpgradeAmount(type, 1);
                missions.PlayerDidThis(MissionTarget::SpendCoin, cost);
                if (type == PowerupType::headstart2000)
                    missions.PlayerDidThis(MissionTarget::HaveHeadStartLarge, 1);
                consume = "BuyHeadstart2000";
                break;
            case PowerupType::scorebooster:
                stock.IncreaseUpgradeAmount(type, 1);
                missions.PlayerDidThis(MissionTarget::SpendCoin, cost);
                consume = "BuyScorebooster";
                break;
            case PowerupType::mysterybox:
                // the coins count towards the box's sure board only while it has one left to give
                if (!MysteryBox::listMysteryBoxRovurirediz().empty())
                    profile.Rewards().AmountOfCoinsToOpenMysterybox(
                        profile.Rewards().AmountOfCoinsToOpenMysterybox() + cost);
                if (OnlineSettings::instance().isMysteryBoxLimited())
                    profile.Offers().MysteryBoxLimitedNum(profile.Offers().MysteryBoxLimitedNum() + 1);
                missions.PlayerDidThis(MissionTarget::SpendCoin, cost);
                missions.PlayerDidThis(MissionTarget::BuyMysterybox, 1);
                consume = "BuyMysterybox";
                break;
            // These raise a tier instead of adding to a stock. The cost was worked out before this
            // step; calling CostOf again afterwards would give the price of the tier after the one
            // just bought.
            case PowerupType::jetpack:
            case PowerupType::supersneakers:
            case PowerupType::coinmagnet:
            case PowerupType::letters:
            case PowerupType::doubleMultiplier:
                stock.IncreasePowerupTier(type);
                missions.PlayerDidThis(MissionTarget::SpendCoin, cost);
                missions.PlayerDidThis(MissionTarget::HaveUpgrades, 1);
                consume = "BuyUpgrades";
                break;
            case PowerupType::skipmission1:
            case PowerupType::skipmission2:
            case PowerupType::skipmission3:
                // the mission page skips the mission in its success callback
                missions.PlayerDidThis(MissionTarget::SpendCoin, cost);
                consume = "BuySkipMissions";
                break;
            // Other types, the token box among them, are still charged below, but nothing is
            // granted or reported to the missions here.
            default:
                break;
        }
        // One debit serves all the cases above, so a case must not take coins itself. The reports
        // that follow need the balance as it stands after this.
        profile.amountOfCoins(profile.amountOfCoins() - cost);
        EventLog::MoneyFlow(EventLog::reduce, profile.amountOfCoins(), cost,
                            EventLog::GetDaoJuPlace(typeName),
                            EventLog::CurrencyType().codeOf(EventLog::GOLD), level(),
                            std::to_string(EventLog::propsData().codeOf(typeName)));
        EventLog::ItemMoneyFlow(
            EventLog::propsType().codeOf(typeName), EventLog::propsData().codeOf(typeName), 1, cost,
            EventLog::GetDaoJuPlace(typeName), level(), EventLog::CurrencyType().codeOf(EventLog::GOLD));
        if (onSuccess) onSuccess();
        if (!consume.empty()) counter(consume, cost);
    }
    // Listeners get the stock total for stackable types and 0 for the rest, such as tiers. The
    // total is read after the success callback, so it includes anything the callback added.
    onUpgradePurchase.invoke(type, stock.IsUpgradeStackable(type) ? stock.GetUpgradeAmount(type) : 0);
    return true;
}

// ---- characters, outfits, boards and board themes ------------------------------------------------------

namespace {

using CU = Characters::UnlockType;
using BU = Rovurirediz::UnlockType;

// The price test shared by every purchase: a negative price never passes.
bool covers(int balance, int price) {
    // With a balance of 100, a price of 100 passes and leaves 0, while 101 fails. A price of 0
    // passes on an empty balance. A price of -1 fails here; let through, it would raise the
    // balance when subtracted.
    return price >= 0 && balance >= price;
}

// Reports one sale twice: as a money movement with the balance left, and as an item with its goods
// id. The balance passed must already have the price taken off. The goods key is looked up both as
// a props entry and as a props type.
void spendReport(int balanceAfter, int price, int place, std::string_view currency, std::string_view goodsKey,
                 int goodsId) {
    EventLog::MoneyFlow(EventLog::reduce, balanceAfter, price, place,
                        EventLog::CurrencyType().codeOf(currency), level(),
                        std::to_string(EventLog::propsData().codeOf(goodsKey)));
    EventLog::ItemMoneyFlow(EventLog::propsType().codeOf(goodsKey), goodsId, 1, price, place, level(),
                            EventLog::CurrencyType().codeOf(currency));
}

// Looks the goods id up from a name and passes it on. The type of the last argument picks the
// overload: a string comes here, while an id already worked out, as for outfits, goes straight to
// the one above.
void spendReport(int balanceAfter, int price, int place, std::string_view currency, std::string_view goodsKey,
                 const std::string& goodsName) {
    spendReport(balanceAfter, price, place, currency, goodsKey, EventLog::propsId().codeOf(goodsName));
}

// The shortfall purchase of the full price, then the failure; in family mode nothing at all (false: no
// answer comes).
bool itemShortfall(int price, const std::string& name, InAppData::DataType currency,
                   const PurchaseHandler::Failure& onFailure) {
    if (ParentsModelManager::Instance().IsOn()) return false;
    InAppManager::Instance().SetupNativePopup(price, name, currency);
    if (onFailure) onFailure();
    return true;
}

// The catalogue price of a store product, or 0 when the catalogue has no row for it. The callers
// start the order either way.
float cataloguePrice(std::string_view productId) {
    const InAppProfile* row = InAppData::inAppData.get(std::string(productId));
    return row ? row->nPrice : 0.0f;
}

}  // namespace

// Buys at the table's own price and currency; the empty offer is what tells the shared method so.
bool PurchaseHandler::PurchaseCharacter(Characters::CharacterType characterType, int themeVersion,
                                        Success onSuccess, Failure onFailure, Buyer buyer) {
    return PurchaseCharacterWith(characterType, themeVersion, std::nullopt, buyer, std::move(onSuccess),
                                 std::move(onFailure));
}

// Buys at a price and currency set by the caller in place of the table's. The buyer is fixed to
// the offer popup, which closes the store and treasure-key ways.
bool PurchaseHandler::PurchaseCharacterAt(Characters::CharacterType characterType, int themeVersion,
                                          int price, Characters::UnlockType unlockType, Success onSuccess,
                                          Failure onFailure) {
    return PurchaseCharacterWith(characterType, themeVersion, std::make_pair(price, unlockType),
                                 Buyer::offerPopup, std::move(onSuccess), std::move(onFailure));
}

// Does the work for both entry points above. It settles currency and price first, then either
// hands over to the store or tests the balance, debits, unlocks, fires the event and calls back.
// Failures found on the way are answered through the failure callback and still return true.
bool PurchaseHandler::PurchaseCharacterWith(Characters::CharacterType characterType, int themeVersion,
                                            std::optional<std::pair<int, Characters::UnlockType>> offer,
                                            Buyer buyer, Success onSuccess, Failure onFailure) {
    const auto model = Characters::Find(characterType);
    if (!model) {
        eng::Log::warning("Cannot buy a character the table does not hold");
        if (onFailure) onFailure();
        return true;
    }
    const auto outfit = CharacterThemes::GetThemeForCharacter(characterType, themeVersion);
    // Collecting is not a way to pay, so a character that is collected is sold by its second
    // unlock type.
    CU unlock = model->unlockType == CU::collect ? model->unlockType2 : model->unlockType;
    int price = model->Price;
    std::string_view inAppTier = model->inAppTier;
    // Price and currency are settled in layers, the later one winning: the character's row, then
    // the outfit's, then the offer. With a character at 5000 coins, its outfit at 40 keys and an
    // offer of 20 keys, the price is 20 keys, or 40 without the offer. A version with no outfit
    // buys the character itself.
    if (outfit) {
        unlock = outfit->unlockType;
        price = outfit->price;
        inAppTier = outfit->inAppTier;
    }
    // The store product is left alone, as an offer never reaches the store branch.
    if (offer) {
        price = offer->first;
        unlock = offer->second;
    }
    const std::string name = Strings::Get(model->name);
    const std::string typeName(NameOf(characterType));
    PlayerInfo& p = PlayerInfo::Instance();
    MissionsManager& missions = MissionsManager::Instance();
    // the offers sell for coins or keys only, and report neither the unlock mission nor the unlock event
    const bool button = buyer == Buyer::button && !offer;
    // The callbacks are copied into the order because its answer may come after this method has
    // returned. This branch itself takes no currency, unlocks nothing and does not fire the
    // purchase event.
    if (unlock == CU::Purchase && button) {
        const std::string product(inAppTier);
        InAppManager::Instance().BuyExpiredLimitedCharacter(product,
                                                            {[onSuccess](const std::string&) {
                                                                 if (onSuccess) onSuccess(false, 0);
                                                             },
                                                             onFailure},
                                                            cataloguePrice(product));
        return true;
    }
    // What remains must be payable from the profile. An offer in treasure keys, or one with the
    // store unlock type, ends here as a failure.
    if (unlock != CU::coins && unlock != CU::keys && (unlock != CU::treasureKeys || !button)) {
        eng::Log::warning("Cannot buy character with unlocktype: " +
                          std::string(NameOf(offer ? offer->second : model->unlockType)));
        if (onFailure) onFailure();
        return true;
    }
    const bool coins = unlock == CU::coins;
    const bool keys = unlock == CU::keys;
    // Past the test above, a currency that is neither coins nor keys can only be treasure keys.
    const int balance = coins ? p.amountOfCoins() : keys ? p.amountOfKeys() : p.Treasures().treasureKey();
    if (!covers(balance, price))
        return itemShortfall(price, name,
                             coins  ? InAppData::DataType::Coin
                             : keys ? InAppData::DataType::Key
                                    : InAppData::DataType::TreasureKey,
                             onFailure);
    const int place = EventLog::GetCharacterPlace(outfit.has_value());
    // A coin price of 0 still runs through this branch and is reported as 0. With keys or treasure
    // keys a price of 0 skips both branches below, so nothing is debited or reported, yet the
    // unlock further down still happens.
    if (coins) {
        missions.PlayerDidThis(MissionTarget::SpendCoin, price);
        p.amountOfCoins(p.amountOfCoins() - price);
        spendReport(p.amountOfCoins(), price, place, EventLog::GOLD, "CHARACTERTYPEID", typeName);
        counter("BuyCharactor", price);
        if (button) EventLog::LogStr(EventLogType::UnlockCharacter, "UnlockByCoin", typeName);
        if (model->missionTargetKey != MissionTarget::none)
            missions.PlayerDidThis(model->missionTargetKey, 1);
    } else if (price > 0 && keys) {
        missions.PlayerDidThis(MissionTarget::SpendKeys, price);
        p.amountOfKeys(p.amountOfKeys() - price);
        EventLog::LogInt(EventLogType::Consume_Keys_Num, outfit ? "BuyCharactorTheme" : "BuyCharactor",
                         price);
        // an outfit's goods id: its index plus ten times its character's
        const int goodsId = outfit ? themeVersion + 10 * EventLog::propsId().codeOf(typeName)
                                   : EventLog::propsId().codeOf(typeName);
        spendReport(p.amountOfKeys(), price, place, EventLog::KEY,
                    outfit ? "CHARACTERTHEMEID" : "CHARACTERTYPEID", goodsId);
        EventLog::LogInt(EventLogType::Consume_Keys_Num, "Consume_Keys_Num", price);
        if (button) EventLog::LogStr(EventLogType::UnlockCharacter, "UnlockByKey", typeName);
    } else if (price > 0) {
        p.Treasures().treasureKey(p.Treasures().treasureKey() - price);
        spendReport(p.Treasures().treasureKey(), price, place, EventLog::GOLDkEY, "CHARACTERTYPEID",
                    typeName);
    }
    // An outfit purchase unlocks the outfit alone and does not touch the character's own tokens.
    if (outfit) {
        p.Collection().UnlockTheme(characterType, themeVersion, false);
    } else {
        if (button) missions.PlayerDidThis(MissionTarget::UnLockRole, 1);
        // Takes the table's Price, not the price paid: a character listed at 5000 and offered at
        // 3000 costs 3000, but 5000 is passed here.
        p.Collection().CollectToken(characterType, model->Price, false, true);
    }
    // Here the event fires before the success callback, the reverse of the power-up purchases, so
    // listeners have already run when the callback starts.
    onCharacterPurchased.invoke(characterType, themeVersion);
    if (onSuccess) onSuccess(false, 0);
    return true;
}

// Sells a whole board, with the way of paying chosen by its unlock type. It fires no purchase
// event itself, so the caller learns of the result through the callbacks. False means that no
// callback will come: family mode stopped a shortfall, or the board is not for sale.
bool PurchaseHandler::PurchaseHoverboardType(Rovurirediz::BoardType boardType, Success onSuccess,
                                             Failure onFailure) {
    const auto board = Rovurirediz::Find(boardType);
    if (!board) {
        eng::Log::warning("Cannot buy a board the table does not hold");
        if (onFailure) onFailure();
        return true;
    }
    // As with characters, a collected board is sold by its second unlock type.
    const BU unlock = board->unlockType == BU::collect ? board->unlockType2 : board->unlockType;
    const int price = board->price;
    const std::string name = Strings::Get(board->name);
    const std::string typeName(NameOf(boardType));
    PlayerInfo& p = PlayerInfo::Instance();
    const int place = EventLog::GetHoverboardPlace(false);
    switch (unlock) {
        case BU::free:
            p.Boards().UnlockHoverboard(boardType, false);
            if (onSuccess) onSuccess(false, 0);
            return true;
        // The balance test has to stay first, because the board is unlocked before the coins are
        // taken. The callback comes last, when both are done.
        case BU::coins:
            if (!covers(p.amountOfCoins(), price))
                return itemShortfall(price, name, InAppData::DataType::Coin, onFailure);
            MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, price);
            p.Boards().UnlockHoverboard(boardType, false);
            p.amountOfCoins(p.amountOfCoins() - price);
            spendReport(p.amountOfCoins(), price, place, EventLog::GOLD, "HOVERBOARDTYPEID", typeName);
            counter("Hoverboard", price);
            EventLog::LogStr(EventLogType::UnlockHoverboard, "UnlockByCoin", typeName);
            if (onSuccess) onSuccess(false, 0);
            return true;
        case BU::keys:
            if (!covers(p.amountOfKeys(), price))
                return itemShortfall(price, name, InAppData::DataType::Key, onFailure);
            MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, price);
            p.Boards().UnlockHoverboard(boardType, false);
            p.amountOfKeys(p.amountOfKeys() - price);
            EventLog::LogStr(EventLogType::UnlockHoverboard, "UnlockByKey", typeName);
            if (onSuccess) onSuccess(false, 0);
            return true;
        case BU::treasureKeys:
            if (!covers(p.Treasures().treasureKey(), price))
                return itemShortfall(price, name, InAppData::DataType::TreasureKey, onFailure);
            p.Boards().UnlockHoverboard(boardType, false);
            p.Treasures().treasureKey(p.Treasures().treasureKey() - price);
            if (onSuccess) onSuccess(false, 0);
            // The balance is read after the callback here, so the report includes any treasure
            // keys the callback added or spent.
            spendReport(p.Treasures().treasureKey(), price, place, EventLog::GOLDkEY, "HOVERBOARDTYPEID",
                        typeName);
            return true;
        case BU::eggHunt:
            // the egg board is the eggs' to give: it is unlocked when enough were found
            if (EggHuntManager::TryToUnlockEggBoard()) {
                if (onSuccess) onSuccess(false, 0);
            } else if (onFailure) {
                onFailure();
            }
            return true;
        case BU::Purchase: {
            const std::string product(board->inAppTier);
            // sold as any store product: the order's own answer reaches the button
            InAppManager::Instance().BuyExpiredLimitedCharacter(product,
                                                                {[onSuccess](const std::string&) {
                                                                     if (onSuccess) onSuccess(false, 0);
                                                                 },
                                                                 onFailure},
                                                                cataloguePrice(product));
            return true;
        }
        default:
            // item hunts, scores, levels and the rest are not sold here: nothing happens and nothing
            // answers, and the caller hears that nothing began
            return false;
    }
}

// Sells one theme of a board, named by its place in that board's list. The theme's own unlock type
// decides the currency; only keys, coins and free are handled.
bool PurchaseHandler::PurchaseHoverboardTheme(Rovurirediz::BoardType boardType, int themeIndex,
                                              Success onSuccess, Failure onFailure) {
    const auto themes = HoverboardThemes::hoverboardCustomThemes().TryGet(boardType);
    // A board with three themes accepts 0 to 2. The size is cast to int so that the comparison
    // stays signed, and the index may be used to read the list only after this test.
    if (!themes || themeIndex < 0 || themeIndex >= static_cast<int>(themes->size())) {
        eng::Log::warning("Cannot buy a board theme the table does not hold");
        if (onFailure) onFailure();
        return true;
    }
    const HoverboardThemes::HoverboardTheme& theme = (*themes)[static_cast<std::size_t>(themeIndex)];
    PlayerInfo& p = PlayerInfo::Instance();
    HoverboardCustomizationData& custom = p.Boards().hoverboardCustomizationData();
    const auto identifier = HoverboardThemes::GetThemeIdentifier(boardType, themeIndex);
    const std::string name = Strings::Get(theme.title);
    const std::string typeName(NameOf(boardType));
    const int price = theme.price;
    switch (theme.unlockType) {
        case BU::keys:
            if (!covers(p.amountOfKeys(), price))
                return itemShortfall(price, name, InAppData::DataType::Key, onFailure);
            MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, price);
            custom.SetThemeAcquired(boardType, identifier, themeIndex, false);
            p.amountOfKeys(p.amountOfKeys() - price);
            EventLog::LogInt(EventLogType::Consume_Keys_Num, "BuyHoverboardTheme", price);
            EventLog::LogInt(EventLogType::Consume_Keys_Num, "Consume_Keys_Num", price);
            EventLog::MoneyFlow(EventLog::reduce, p.amountOfKeys(), price, EventLog::GetHoverboardPlace(true),
                                EventLog::CurrencyType().codeOf(EventLog::KEY), level(),
                                std::to_string(EventLog::propsData().codeOf("HOVERBOARDTYPEID")));
            EventLog::ItemMoneyFlow(EventLog::propsType().codeOf("HOVERBOARDTHEMEID"),
                                    EventLog::propsId().codeOf(typeName), 1, price,
                                    EventLog::GetHoverboardPlace(true), level(),
                                    EventLog::CurrencyType().codeOf(EventLog::KEY));
            // Themes answer with true and their index, where the character and board purchases in
            // these methods answer with false and 0, so one callback type can serve them all.
            if (onSuccess) onSuccess(true, themeIndex);
            return true;
        case BU::coins:
            // the theme's price sign is tested like every other price
            if (!covers(p.amountOfCoins(), price))
                return itemShortfall(price, name, InAppData::DataType::Coin, onFailure);
            MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, price);
            custom.SetThemeAcquired(boardType, identifier, themeIndex, false);
            // A theme bought with coins is put on the board at once, after it has been marked as
            // acquired.
            custom.SetThemeActive(boardType, identifier, true);
            p.amountOfCoins(p.amountOfCoins() - price);
            counter("BuyHoverboardTheme", price);
            if (onSuccess) onSuccess(true, themeIndex);
            return true;
        case BU::free:
            // A free theme brings its board along, which the paid cases do not do.
            p.Boards().UnlockHoverboard(boardType, false);
            custom.SetThemeAcquired(boardType, identifier, themeIndex, false);
            custom.SetThemeActive(boardType, identifier, true);
            if (onSuccess) onSuccess(true, themeIndex);
            return true;
        default:
            // not sold here: nothing happens and nothing answers
            return false;
    }
}

// Orders a character from the store under a product id built from a family prefix and the model's
// name. Unlike the board version below, its callback only passes the success on and unlocks
// nothing itself.
PurchaseOrder PurchaseHandler::StartPurchaseCharacterWithInapp(Characters::CharacterType characterType,
                                                               Success onSuccess, Failure onFailure) {
    const auto model = Characters::Find(characterType);
    const int tier = OnlineSettings::instance().GetValue("in_app_character", 0);
    // a setting outside the two families falls back to the first
    const std::size_t family = tier == 1 ? 1 : 0;
    const std::string product =
        model ? std::string(InAppData::inAppCharacterPrefix[family]) + model->modelName : std::string();
    const float price = static_cast<float>(InAppData::inAppCharacterPrice[family]);
    return InAppManager::Instance().BuyExpiredLimitedCharacter(product,
                                                               {[onSuccess](const std::string&) {
                                                                    if (onSuccess) onSuccess(false, 0);
                                                                },
                                                                onFailure},
                                                               price);
}

// Orders a board from the store. The board's replacement price picks the product family: its
// position in the price table is also the position of the prefix, so the two tables must stay
// aligned.
PurchaseOrder PurchaseHandler::StartPurchaseHoverboardWithInapp(Rovurirediz::BoardType boardType,
                                                                Success onSuccess, Failure onFailure) {
    const auto board = Rovurirediz::Find(boardType);
    std::string product;
    float price = 0.0f;
    // The board is tested in the loop condition, so an unknown one skips the loop. Without a board
    // or a matching price the product stays empty and the price 0. There is no early exit, so
    // among equal prices the last one counts.
    for (std::size_t i = 0; board && i < InAppData::HoverboardReplacePrice.size(); ++i) {
        if (board->replacePrice != InAppData::HoverboardReplacePrice[i]) continue;
        product = std::string(InAppData::inScreenHoverboardPrefix[i]) + std::string(NameOf(boardType));
        price = static_cast<float>(InAppData::HoverboardReplacePrice[i]);
    }
    return InAppManager::Instance().BuyHoverboardWithInapp(
        product, price,
        [onSuccess](Rovurirediz::BoardType b) {
            // Unlocks the board named by the answer, not the one asked for above. The profile is
            // fetched afresh because this may run after the method has returned. The unlock comes
            // first, so the success callback finds the board owned.
            PlayerInfo::Instance().Boards().UnlockHoverboard(b, false);
            if (onSuccess) onSuccess(false, 0);
        },
        onFailure);
}
