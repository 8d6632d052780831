#include "shop/iap/InAppManager.h"

#include <string>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "debug/StandInTrace.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/vip/ParentsModelManager.h"

std::string InAppProducts::reviveRelay() {
    return std::string(OnlineSettings::instance().isChangeInAppData() ? reviveRelayChanged
                                                                      : reviveRelayDefault);
}

std::string InAppData::inAppDoubleCoins() {
    return std::string(OnlineSettings::instance().isChangeInAppData() ? inAppDoubleCoinsChanged
                                                                      : inAppDoubleCoinsDefault);
}

std::string InAppManager::GetSubProductId(const std::string& productId) {
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const auto dot = productId.find('.', start);
        if (dot == std::string::npos) return productId;
        start = dot + 1;
    }
    return productId.substr(start, productId.find('.', start) - start);
}

void InAppManager::Init() {
    StandInTrace::Record("InAppManager.Init");
}

void InAppManager::ChangeInAppData() {
    StandInTrace::Record("InAppManager.ChangeInAppData");
}

void InAppManager::ResetForTests() {
    InAppManager& m = Instance();
    m.pending_.reset();
    m.success_.reset();
    m.failure_.reset();
    OnPurchaseDelivered.clear();
    OnPurchaseFailed.clear();
    buyFirstPaySuccessfullyEventHandle.clear();
    buyFiveRevivesSuccessfullyEventHandle.clear();
    buyDoubleUpBoxSuccessfullyEventHandle.clear();
    onProductRequestSuccess.clear();
    buyFromSecondConfirm = false;
}

void InAppManager::Listen() {
    // Subscribed per purchase: the receiver's events are cleared when the SDK bridge starts again.
    success_ = CorvalaSDKController::PurchaseProductSuccessEvent.subscribeScoped(
        [this](const std::string& id) { PurchaseSucceeded(id); });
    failure_ = CorvalaSDKController::PurchaseProductFailEvent.subscribeScoped(
        [this](const std::string& id) { PurchaseFailed(id); });
}

bool InAppManager::BuyInApp(const std::string& purchaseId, const std::string& title, float price, bool) {
    StandInTrace::Record("InAppManager.BuyInApp:" + purchaseId);
    if (ParentsModelManager::Instance().IsOn()) {
        // The family-mode gate takes over; the store never hears of this purchase.
        StandInTrace::Record("InAppManager.FamilyModeGate:" + purchaseId);
        return false;
    }
    if (pending_) PurchaseFailed(pending_->productId);
    Purchase p{purchaseId, title, price, 0, DataType::Coin};
    const std::string keys = KEYS_PRODUCT_PREFIX, coins = COINS_PRODUCT_PREFIX,
                      treasureKeys = TREASURE_KEYS_PRODUCT_PREFIX;
    for (const auto& [prefix, type] : {std::pair{keys, DataType::Key}, std::pair{coins, DataType::Coin},
                                       std::pair{treasureKeys, DataType::TreasureKey}}) {
        if (purchaseId.rfind(prefix, 0) != 0) continue;
        p.dataType = type;
        try {
            p.amount = std::stoi(purchaseId.substr(prefix.size()));
        } catch (const std::exception&) {
            p.amount = 0;
        }
    }
    pending_ = std::move(p);
    Listen();
    if (!Corvala::Purchase(purchaseId, price)) {
        eng::Log::info("InAppManager: no store for " + purchaseId);
        PurchaseFailed(purchaseId);
    }
    return true;
}

void InAppManager::SetupNativePopup(int cost, const std::string& senderName, DataType dataType) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int balance = dataType == DataType::Key          ? profile.amountOfKeys()
                        : dataType == DataType::TreasureKey ? profile.Treasures().treasureKey()
                                                            : profile.amountOfCoins();
    const int missing = cost - balance;
    const char* prefix = dataType == DataType::Key          ? KEYS_PRODUCT_PREFIX
                         : dataType == DataType::TreasureKey ? TREASURE_KEYS_PRODUCT_PREFIX
                                                             : COINS_PRODUCT_PREFIX;
    const std::string id = std::string(prefix) + std::to_string(missing > 0 ? missing : 0);
    StandInTrace::Record("InAppManager.SetupNativePopup:" + senderName + ":" + std::to_string(cost));
    if (missing <= 0) {
        OnPurchaseDelivered.invoke(id);
        return;
    }
    BuyInApp(id, senderName, static_cast<float>(missing), false);
}

void InAppManager::Deliver(const Purchase& p) {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (p.amount > 0) {
        if (p.dataType == DataType::Key)
            profile.amountOfKeys(profile.amountOfKeys() + p.amount);
        else if (p.dataType == DataType::TreasureKey)
            profile.Treasures().treasureKey(profile.Treasures().treasureKey() + p.amount);
        else
            profile.amountOfCoins(profile.amountOfCoins() + p.amount);
        return;
    }
    if (p.productId == std::string(InAppProducts::reviveRelayChanged) ||
        p.productId == std::string(InAppProducts::reviveRelayDefault)) {
        ReviveRelayManager::Instance().HasBoughtReviveRelay(true);
        profile.amountOfCoins(profile.amountOfCoins() + InAppProducts::reviveRelayCoins);
        profile.amountOfKeys(profile.amountOfKeys() + InAppProducts::reviveRelayKeys);
        buyFirstPaySuccessfullyEventHandle.invoke();
    } else if (p.productId == std::string(InAppProducts::inAppTier80)) {
        buyFiveRevivesSuccessfullyEventHandle.invoke();
    } else if (p.productId == InAppData::inAppDoubleCoins() ||
               p.productId == InAppData::inAppDoubleCoinsDiscount) {
        profile.Powerups().hasDoubleCoins(true);
        profile.SaveIfDirty();
    } else if (p.productId == InAppProducts::duMysteryBox || p.productId == InAppProducts::duSuperBox) {
        buyDoubleUpBoxSuccessfullyEventHandle.invoke(p.productId);
    }
}

void InAppManager::Answer(bool delivered, const std::string& productId) {
    if (!pending_ || pending_->productId != productId) {
        eng::Log::info("InAppManager: answer for " + productId + " without its purchase");
        return;
    }
    const Purchase p = std::move(*pending_);
    pending_.reset();
    success_.reset();
    failure_.reset();
    if (delivered) {
        Deliver(p);
        OnPurchaseDelivered.invoke(p.productId);
    } else {
        OnPurchaseFailed.invoke(p.productId);
    }
}

void InAppManager::PurchaseSucceeded(const std::string& productId) {
    Answer(true, productId);
}

void InAppManager::PurchaseFailed(const std::string& productId) {
    Answer(false, productId);
}
