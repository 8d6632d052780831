/*
 * Holds one pending money purchase from its filling to its cancel or confirmation. setProfile
 * records the product, while confirmType, set by the caller, steers the rest: which top-up amount
 * getBuy picks, what getCost asks for it and what ClickCancel undoes. ConfirmPurchase opens the
 * order and takes what the answer needs out of the record, because the record can be cleared or
 * refilled before the delivery. Day counters in the preferences link OnPopupShow, which counts
 * showings, with ClickCancel, which reads the count to decide on the double coins offer.
 */
#include "shop/store/SecondConfirmManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CharactersAdPopup.h"
#include "shop/store/StoreDataManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/TutorialTipPopups.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeManager.h"

namespace {

constexpr std::int64_t kDaySeconds = 86400;

std::int64_t nowSeconds() {
    return eng::WallClock::nowUtcMs() / 1000;
}

// The server's direct-payment rows, when they stand in for the fixed tiers.
const std::vector<CoinShopForThirdpay>* serverRows() {
    // Null sends both getBuy and getCost to their fixed tiers. Sharing this one test keeps an
    // amount and its price from coming out of different tables.
    const std::vector<CoinShopForThirdpay>* rows = StoreDataManager::coinShopForThirdpay();
    if (!rows || Corvala::isSmsUser()) return nullptr;
    return rows;
}

bool ownsDoubleCoins() {
    return PlayerInfo::Instance().Powerups().hasDoubleCoins();
}

}  // namespace

// Leaves confirmType and the shortfall amounts alone; the caller sets them, and getBuy and getCost
// depend on confirmType.
void SecondConfirmManager::setProfile(const std::string& popup, const std::string& desc, float price,
                                      const std::string& id, const std::string& title) {
    // A record filled again without being cleared is another purchase: the buyer left waiting by the
    // earlier filling (a confirmation closed without its cancel, a direct payment refused) must not
    // hear this one's delivery.
    if (filled_) {
        mSuccessCallBack = nullptr;
        mFailureAction = nullptr;
    }
    filled_ = true;
    lastPopup = popup;
    popupTitle = title;
    PopupDesc = desc;
    PopupPrice = price;
    appid = id;
}

// Touches neither confirmed_ nor buyers_, so an order already opened still gets its answer after
// the record is emptied.
void SecondConfirmManager::clearProfile() {
    lastPopup.clear();
    PopupDesc.clear();
    appid.clear();
    dataName.clear();
    PopupPrice = 0.0f;
    notEnoughCoins = notEnoughKeys = notEnoughTreasureKeys = cost = 0;
    confirmType = SecondConfirmType::none;
    shouldShowSecondConfirmIfFail = false;
    mFailureAction = nullptr;
    mSuccessCallBack = nullptr;
    filled_ = false;
    btnBuyInCharactersAdPopup.reset();
    btnActivateItemButton.reset();
    characterName = {};
    boardName = {};
}

void SecondConfirmManager::OnPopupShow() {
    if (confirmType != SecondConfirmType::coins || ownsDoubleCoins()) return;
    const std::int64_t t = eng::Prefs::getInt(SHOW_COIN_TIME_STAMP_KEY, 0);
    const int n = eng::Prefs::getInt(SHOW_COIN_COUNT_KEY, 0);
    const int d = eng::Prefs::getInt(SHOW_DOUBLE_COIN_KEY, 0);
    const auto now = static_cast<std::int32_t>(nowSeconds());
    // Whole UTC days are compared, not elapsed time: stamps 86399 and 86400 are one second apart
    // but fall on days 0 and 1. With no stamp stored, t is 0 and the count starts at 1.
    const bool sameDay = now / kDaySeconds == t / kDaySeconds;
    if (sameDay && d > 0) return;
    eng::Prefs::setInt(SHOW_COIN_TIME_STAMP_KEY, now);
    eng::Prefs::setInt(SHOW_COIN_COUNT_KEY, sameDay ? n + 1 : 1);
    // A new day takes the offered mark back to 0, which lets ClickCancel offer the double coins
    // again.
    eng::Prefs::setInt(SHOW_DOUBLE_COIN_KEY, sameDay ? d : 0);
    eng::Prefs::save();
}

void SecondConfirmManager::ClickCancel() {
    switch (confirmType) {
        case SecondConfirmType::package:
            // The buyer hears of the cancel through its failure callback; a character offer popup then
            // keeps its offer for its next showing.
            if (mFailureAction) std::exchange(mFailureAction, nullptr)();
            if (btnBuyInCharactersAdPopup) CharactersAdPopup::fromSecondConfirm = true;
            UIScreenController::ClosePopup();
            break;
        case SecondConfirmType::revive:
            UIScreenController::ClosePopup();
            if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
            SaveMeManager::ResetSaveMeForNewRun();
            break;
        default:
            UIScreenController::ClosePopup();
            break;
    }
    // Still reads the record, which is why clearProfile comes last in this method.
    if (confirmType == SecondConfirmType::coins && !ownsDoubleCoins()) {
        const int n = eng::Prefs::getInt(SHOW_COIN_COUNT_KEY, 0);
        const int d = eng::Prefs::getInt(SHOW_DOUBLE_COIN_KEY, 0);
        // n was written when the popup was shown, so the third showing of a day already reads 3
        // here. Setting the mark before the offer keeps later cancels of that day from repeating
        // it.
        if (n >= 3 && d <= 0) {
            eng::Prefs::setInt(SHOW_DOUBLE_COIN_KEY, 1);
            eng::Prefs::save();
            ShowDoubleCoinPopup();
        }
    }
    // A cancelled top-up must not leave its handlers behind, and clearProfile does not remove
    // them.
    buyKeysAction.clear();
    clearProfile();
}

void SecondConfirmManager::ShowDoubleCoinPopup() {
    // After the closing popup has left the screen: the offer must not be taken back by its close.
    const auto show = [] {
        UIScreenController::PushPopup("TutorialDoubleCoinsPopup");
        if (auto* tip = dynamic_cast<TutorialDoubleCoinsPopup*>(
                UIScreenController::GetScreenFromCache("TutorialDoubleCoinsPopup")))
            tip->IsRecommend = true;
    };
    // Without a running engine there is no frame to wait for, so the popup is pushed at once.
    if (!eng::Engine::hasCurrent()) {
        show();
        return;
    }
    // The first call only uses up the single frame and asks to be called again; the second pushes
    // the popup and ends the tracking.
    eng::Engine::current().track([show, frames = 1]() mutable {
        if (frames-- > 0) return true;
        show();
        return false;
    });
}

PurchaseOrder SecondConfirmManager::ConfirmPurchase(const std::string& title) {
    if (appid.empty()) {
        // nothing recorded to buy: the waiting wish is dropped with the answer
        buyKeysAction.clear();
        PurchaseOrder none;
        none.state = PurchaseOrder::State::Failed;
        return none;
    }
    // Taken before the order opens, since the answer may come when the record already describes
    // something else.
    const bool keys = confirmType == SecondConfirmType::keys || confirmType == SecondConfirmType::revive;
    const int missing = notEnoughKeys;
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(appid, title, PopupPrice, false, nullptr, "NotEnoughCurrencyPopup");
    // An item's buyer (a character or board offer) hears of its own order's delivery, once, as it would
    // through the purchase handler: it selects and celebrates what the delivery granted. A delivery
    // after the confirmation's bounded wait still reaches it.
    if (confirmType == SecondConfirmType::package && order.state != PurchaseOrder::State::Failed &&
        !order.id.empty() && mSuccessCallBack) {
        // Finished waits are dropped before a new one is added, so the list does not grow with
        // each purchase. The unique_ptr keeps a wait at its address when the vector reallocates.
        std::erase_if(buyers_, [](const std::unique_ptr<OwnOrders>& w) { return !w->Waiting(); });
        auto& wait = buyers_.emplace_back(std::make_unique<OwnOrders>());
        // The exchange empties the record's callback, so a later clearProfile or setProfile cannot
        // take the answer from this buyer.
        wait->Add(order.id, [buyer = std::exchange(mSuccessCallBack, nullptr)](const PurchaseOrder&) {
            if (buyer) buyer(false, 0);
        });
    }
    confirmed_.Watch(order, [keys, missing](PurchaseWait::Outcome outcome, const PurchaseOrder&) {
        SecondConfirmManager& m = instance();
        if (outcome == PurchaseWait::Outcome::Delivered && keys) {
            // Puts back the shortfall captured at the order, because doAction reads it from the
            // record and clearProfile may have zeroed it.
            m.notEnoughKeys = missing;
            m.doAction();
        }
        // Runs after doAction and on every outcome reported here; clearing earlier would drop the
        // handlers before they are raised.
        buyKeysAction.clear();
    });
    return order;
}

void SecondConfirmManager::doAction() {
    if (buyKeysAction.empty()) return;
    buyKeysAction.invoke(notEnoughKeys + PlayerInfo::Instance().amountOfKeys());
}

// The player's app level can push the choice above what the shortfall alone needs, so
// SetAppTierLevel has to run before the two levels are read.
int SecondConfirmManager::getBuy(int data) {
    InAppManager& manager = InAppManager::Instance();
    manager.SetAppTierLevel();
    const int coinLevel = manager.appLevelAmountOfCoin;
    const int keyLevel = manager.appLevelAmountOfKey;
    // Rounds up to the next pack without regard to level: 7 gives 24, and anything above 48 gives
    // 230.
    if (confirmType == SecondConfirmType::treasurekeys)
        return data <= 6 ? 6 : data <= 24 ? 24 : data <= 48 ? 48 : 230;
    if (const auto* rows = serverRows()) {
        int goods = 0;
        int level = 0;
        if (confirmType == SecondConfirmType::keys || confirmType == SecondConfirmType::revive) {
            goods = 1;
            level = keyLevel;
        } else if (confirmType == SecondConfirmType::coins) {
            goods = 2;
            level = coinLevel;
        } else {
            return 0;
        }
        int most = 0;
        int best = 0;
        for (const CoinShopForThirdpay& r : *rows) {
            if (r.goodsType != goods) continue;
            most = std::max(most, r.amount);
            const int total = r.amount + r.returnNum;
            // A row qualifies by amount plus returnNum but answers with amount alone: for a
            // shortfall of 11, a single row of 10 plus 2 qualifies with 12 and gives 10.
            if (total > data && total >= level && (best == 0 || best > total)) best = r.amount;
        }
        // With no qualifying row the largest amount of that goods type is answered, or 0 if the
        // list has none.
        return best != 0 ? best : most;
    }
    const bool newTiers = OnlineSettings::instance().IsChangeToNewTiers();
    if (confirmType == SecondConfirmType::coins) {
        // With new tiers and level 0, a shortfall of 12000 gives 12000 and 12001 gives 48000; a
        // level of 12001 skips the small pack even for a shortfall of 1.
        if (newTiers && data <= 12000 && coinLevel < 12001) return 12000;
        if (!newTiers && data <= 15000 && coinLevel < 15001) return 15000;
        return data > 48000 || coinLevel > 48000 ? 96000 : 48000;
    }
    // Keys and revives reach this point, as does any type not handled above. A shortfall of 7 at
    // level 0 gives 24 with new tiers but 8 with the old ones.
    if (newTiers && data <= 6 && keyLevel < 7) return 6;
    if (!newTiers && data <= 8 && keyLevel < 9) return 8;
    return data <= 24 && keyLevel < 25 ? 24 : 48;
}

// Expects an amount as getBuy returns it, under the same confirmType; in the fixed tiers an amount
// not listed costs 0.
float SecondConfirmManager::getCost(int amount) {
    if (confirmType == SecondConfirmType::treasurekeys) {
        switch (amount) {
            case 6:
                return 6;
            case 24:
                return 18;
            case 48:
                return 30;
            case 230:
                return 128;
            default:
                return 0;
        }
    }
    if (const auto* rows = serverRows()) {
        const int goods = confirmType == SecondConfirmType::keys || confirmType == SecondConfirmType::revive
                              ? 1
                          : confirmType == SecondConfirmType::coins ? 2
                                                                    : 0;
        if (goods == 0) return 0;
        float best = 0;
        float top = 0;
        for (const CoinShopForThirdpay& r : *rows) {
            // top is the dearest row of the whole list; only rows of the goods type are offered
            top = std::max(top, r.price);
            if (r.goodsType != goods) continue;
            // Here reaching the amount exactly is enough, and the cheapest such row wins: for 12,
            // rows of 10 plus 2 at 5 and 20 at 9 both qualify, and 5 is answered.
            if (r.amount + r.returnNum < amount) continue;
            best = best <= 0 ? r.price : std::min(best, r.price);
        }
        return best > 0 ? best : top;
    }
    const bool newTiers = OnlineSettings::instance().IsChangeToNewTiers();
    // Keys and coins share one switch because their amounts do not overlap. The smallest packs
    // depend on the tier setting: 6 has a price only with new tiers, 8 only with the old ones.
    switch (amount) {
        case 6:
            return newTiers ? 6 : 0;
        case 8:
            return newTiers ? 0 : 8;
        case 24:
            return 18;
        case 48:
            return 30;
        case 136:
            return newTiers ? 68 : 0;
        case 12000:
            return 6;
        case 15000:
            return 8;
        case 48000:
            return 18;
        case 96000:
            return 30;
        case 272000:
            return newTiers ? 68 : 0;
        default:
            return 0;
    }
}
