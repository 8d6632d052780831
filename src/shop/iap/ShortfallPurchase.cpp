// The shortfall purchase: the one store product that covers what a player lacks of coins, keys or
// treasure keys, offered through the second confirmation or bought at once.
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/StoreDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

using Type = InAppData::DataType;

namespace {

int balanceOf(Type type) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (type) {
        case Type::Coin:
            return p.amountOfCoins();
        case Type::Key:
            return p.amountOfKeys();
        case Type::TreasureKey:
            return p.Treasures().treasureKey();
        default:
            return 0;
    }
}

bool knownType(Type type) {
    return type == Type::Coin || type == Type::Key || type == Type::TreasureKey;
}

// The server's direct-payment rows take the place of the catalogue when it sent some and the player
// does not pay by the telephone bill.
const std::vector<CoinShopForThirdpay>* serverRows() {
    const std::vector<CoinShopForThirdpay>* rows = StoreDataManager::coinShopForThirdpay();
    if (!rows || Corvala::isSmsUser()) return nullptr;
    return rows;
}

float priceOf(const std::string& productId) {
    const InAppProfile* row = InAppData::inAppData.get(productId);
    return row ? row->nPrice : 0.0f;
}

}  // namespace

InAppManager::ShortfallChoice InAppManager::ChooseShortfall(int cost, DataType type, bool idOnly) {
    SetAppTierLevel();
    ShortfallChoice c;
    if (!knownType(type)) return c;
    // The product-id variant reads the key balance for everything but coins.
    const int balance = idOnly ? balanceOf(type == Type::Coin ? Type::Coin : Type::Key) : balanceOf(type);
    c.shortfall = cost - balance;
    if (idOnly && type == Type::TreasureKey) return c;  // no rule: nothing is named

    std::string mostCoinsId(InAppData::mostCoinsTier);
    int mostCoinsAmount = InAppData::mostCoins;
    std::string mostKeysId(InAppData::mostKeyTier);
    int mostKeysAmount = InAppData::mostKey;
    std::string treasureId = InAppData::inAppTierTreasureKeys.empty()
                                 ? std::string(InAppData::inAppTier81)
                                 : InAppData::inAppTierTreasureKeys.back();
    const InAppProfile* treasureRow = InAppData::inAppData.get(treasureId);
    const int treasureAmount = treasureRow ? treasureRow->amountOfTreasureKeys : 0;

    std::string chosen;
    int amount = 0;
    const std::vector<CoinShopForThirdpay>* rows = serverRows();
    if (rows && type != Type::TreasureKey) {
        const bool coins = type == Type::Coin;
        const int level = coins ? appLevelAmountOfCoin : appLevelAmountOfKey;
        for (const CoinShopForThirdpay& r : *rows) {
            if (r.goodsType != (coins ? 2 : 1)) continue;
            const int total = r.amount + r.returnNum;
            // the product-id variant compares and keeps the amount with its bonus
            const int compared = idOnly ? total : r.amount;
            if (total >= c.shortfall && total >= level && (chosen.empty() || amount >= compared)) {
                chosen = r.appDataId;
                amount = compared;
            }
            if (coins && total > mostCoinsAmount) {
                mostCoinsId = r.appDataId;
                mostCoinsAmount = idOnly ? total : r.amount;
            }
            if (!coins && r.amount > mostKeysAmount) {
                mostKeysId = r.appDataId;
                mostKeysAmount = idOnly ? total : r.amount;
            }
        }
    } else {
        for (const auto& [id, row] : GetRunningInappData()) {
            if (!row.validInApp) continue;
            if (type == Type::Coin) {
                const int a = row.amountOfCoins;
                if (a > 3000 && a >= c.shortfall && a <= InAppData::mostCoins && a >= appLevelAmountOfCoin &&
                    (chosen.empty() || amount >= a)) {
                    chosen = id;
                    amount = a;
                }
            } else if (type == Type::TreasureKey) {
                const int a = row.amountOfTreasureKeys;
                if (a >= c.shortfall && (chosen.empty() || amount >= a)) {
                    chosen = id;
                    amount = a;
                }
            } else if (idOnly && c.shortfall == 1) {
                // one key short: the six-key product, whatever the table holds
                chosen = "com.tovrik.velmorglidders.keystier42";
                amount = InAppData::keyNum25;
            } else {
                const int a = row.amountOfKeys;
                const bool levelMet = a >= appLevelAmountOfKey;
                // the product-id variant takes its first covering product without the level test
                const bool first = chosen.empty() && (idOnly || levelMet);
                if (a >= c.shortfall && a <= InAppData::keyNum4 &&
                    (first || (!chosen.empty() && levelMet && amount >= a))) {
                    chosen = id;
                    amount = a;
                }
            }
        }
    }
    if (chosen.empty()) {
        if (type == Type::Coin) {
            chosen = mostCoinsId;
            amount = mostCoinsAmount;
        } else if (type == Type::Key) {
            chosen = mostKeysId;
            amount = mostKeysAmount;
        } else {
            chosen = treasureId;
            amount = treasureAmount;
        }
    }
    if (!idOnly) {
        const InAppProfile* row = InAppData::inAppData.get(chosen);
        if (row && DiscountButton::Discount() && DiscountButton::DiscountTier(chosen))
            amount += OnlineSettings::instance().GetValue(row->inAppTierName, 0);
    }
    c.productId = chosen;
    c.amount = amount;
    c.price = priceOf(chosen);
    return c;
}

PurchaseOrder InAppManager::SetupNativePopup(int cost, const std::string& senderName, DataType dataType) {
    productRequestSucceeded = true;
    itemRequested = senderName;
    const ShortfallChoice c = ChooseShortfall(cost, dataType, false);
    inAppPurchaseKey = c.productId;
    PurchaseOrder answer;
    answer.productId = c.productId;
    answer.price = c.price;
    if (c.productId.empty()) {
        // An unknown currency, or a catalogue without its fallback: the caller's button must not wait.
        eng::Log::warning("InAppManager: no product covers " + std::to_string(cost) + " for " + senderName);
        answer.state = PurchaseOrder::State::Failed;
        return answer;
    }
    const std::string_view textId = dataType == Type::Coin  ? "CELEBRATION_POPUP_COINS_AMOUNT"
                                    : dataType == Type::Key ? "KEY"
                                                            : "TREASURE_KEY";
    const std::string text = Strings::Get(textId, {std::to_string(c.amount)});
    // The revive buys at once; the player is in the middle of a run and a second popup would stall it.
    // The product's own price is booked: the pay totals and the welfare feature read it.
    if (senderName == "Keys popup" || !OnlineSettings::instance().NeedToPop())
        return BuyInApp(c.productId, senderName, c.price, false, nullptr, senderName);
    SecondConfirmManager& record = SecondConfirmManager::instance();
    record.clearProfile();
    record.cost = cost;
    const int missing = c.shortfall;
    if (dataType == Type::Coin) {
        record.confirmType = SecondConfirmType::coins;
        record.notEnoughCoins = missing;
    } else if (dataType == Type::TreasureKey) {
        record.confirmType = SecondConfirmType::treasurekeys;
        record.notEnoughTreasureKeys = missing;
    } else {
        record.confirmType = SecondConfirmType::keys;
        record.notEnoughKeys = missing;
    }
    record.dataName = text;
    record.PopupPrice = c.price;
    record.appid = c.productId;
    UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
    // No order yet: the popup opens it when the player confirms.
    return answer;
}

std::optional<std::string> InAppManager::GetPurchaseProductId(int cost, DataType dataType) {
    const ShortfallChoice c = ChooseShortfall(cost, dataType, true);
    inAppPurchaseKey = c.productId;
    if (c.productId.empty()) return std::nullopt;
    return c.productId;
}

void InAppManager::NativePurchaseInappPack(const std::string& answer) {
    if (answer == "0") {
        inAppPurchaseKey.clear();
        SaveMeManager::SkipReviveIfPurchaseFailed();
        return;
    }
    if (!productRequestSucceeded || inAppPurchaseKey.empty()) {
        inAppPurchaseKey.clear();
        return;
    }
    const std::string id = inAppPurchaseKey;
    BuyInApp(id, itemRequested, priceOf(id), false, nullptr, "NativePopup");
}

void InAppManager::NativePurchaseFail(const std::string& answer) {
    inAppPurchaseKey.clear();
    if (answer == "0") NativePurchaseFinished(false);
}
