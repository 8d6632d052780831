#include "shop/vip/MonthCardManager.h"

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/MembershipPurchases.h"
#include "shop/vip/VipPrefs.h"

namespace {

std::unique_ptr<MonthCardManager>& slot() {
    static std::unique_ptr<MonthCardManager> m;
    return m;
}

constexpr const char* kHasBought = "HasBoughtVip";
constexpr const char* kDays = "MonthCardRemainingDays";
constexpr const char* kPending = "NeedToCallBuyVipApi";
// The day a WeChat card's keys were granted, in the profile's record of delivered orders.
constexpr const char* kWechatMark = "monthcard#wechat";

// A WeChat card granted within the card's days: its keys are paid.
bool WechatCardGranted() {
    const auto& history = PlayerInfo::Instance().Purchases().inappHistory();
    const auto it = history.find(kWechatMark);
    if (it == history.end()) return false;
    const auto day = VipPrefs::ParseDate(it->second);
    return day && (ProfileClock::NowLocal().Date() - day->Date()).Days() < MonthCardManager::CONTINUE_DAYS;
}

}  // namespace

MonthCardManager& MonthCardManager::Instance() {
    auto& m = slot();
    if (!m) m.reset(new MonthCardManager());  // NOLINT: the constructor is private to the singleton
    return *m;
}

MonthCardManager::MonthCardManager() {
    data_[1] = {20, 0, 25, 0, 2, std::string(InAppData::inAppTier17_2), {}};
    data_[2] = {18, 0, 20, 0, 3, std::string(InAppData::inAppTier17), {}};
    current_ = data_[1];
}

void MonthCardManager::setCurrentData(int type) {
    if (HasBoughtVip()) type = BoughtVipType;
    const auto it = data_.find(type);
    if (it != data_.end()) current_ = it->second;
}

void MonthCardManager::setCurrencyPrice(const std::string& currencyPrice, int price) {
    current_.currencyPrice = currencyPrice;
    current_.price = price;
}

bool MonthCardManager::HasBoughtVip() const {
    return VipPrefs::GetBool(kHasBought);
}
void MonthCardManager::HasBoughtVip(bool v) {
    VipPrefs::SetBool(kHasBought, v);
}
int MonthCardManager::RemainingDays() const {
    return eng::Prefs::getInt(kDays, 0);
}
void MonthCardManager::RemainingDays(int v) {
    eng::Prefs::setInt(kDays, v);
    if (v < 0) HasBoughtVip(false);
}
Tovrik::DateTime MonthCardManager::LastBuyTime() const {
    return VipPrefs::GetDate(Key_Lasttime);
}
void MonthCardManager::LastBuyTime(const Tovrik::DateTime& t) {
    VipPrefs::SetDate(Key_Lasttime, t);
    if (!VipPrefs::IsLaterMonth(ProfileClock::NowLocal(), t)) VipPrefs::SetBool(Key_ReBuyOffered, false);
}
Tovrik::DateTime MonthCardManager::ReBuyLastTime() const {
    return VipPrefs::GetDate(Key_ReBuyLasttime);
}
void MonthCardManager::ReBuyLastTime(const Tovrik::DateTime& t) {
    VipPrefs::SetDate(Key_ReBuyLasttime, t);
}
bool MonthCardManager::NeedToCallBuyVipApi() const {
    return VipPrefs::GetBool(kPending);
}
void MonthCardManager::NeedToCallBuyVipApi(bool v) {
    VipPrefs::SetBool(kPending, v);
}

void MonthCardManager::CheckMonthCardAtGameStart() {
    if (NeedToCallBuyVipApi())
        SocialManager::BuyMonthCard(PopupManager::MonthCardType());
    else
        SocialManager::CheckMonthCard();
}

void MonthCardManager::SelfBuyMonthCard() {
    if (HasBoughtVip()) return;
    // One question, one handler: it leaves the event when it runs, and an answer that comes while a
    // card is owned grants nothing.
    wechatQuery_ = CorvalaSDKController::QueryWechatMonthCardEvent.subscribeScoped([this] {
        wechatQuery_.reset();
        if (HasBoughtVip()) return;
        // The keys and the card's grant mark go in one save of the profile; the card's state in the
        // preference store follows. A card the profile holds as granted (the last run stopped before
        // that state was saved) is owned again without its keys.
        PlayerInfo& p = PlayerInfo::Instance();
        const bool granted = WechatCardGranted();
        const bool pending = NeedToCallBuyVipApi();
        const int days = RemainingDays();
        if (granted) {
            HasBoughtVip(true);
            NeedToCallBuyVipApi(true);
            HasCollectedRewardToday = false;
            RemainingDays(CONTINUE_DAYS);
        } else {
            Grant();
            p.Purchases().RemoveTransactionFromHistory(kWechatMark);
            p.Purchases().AddTransactionToHistory(kWechatMark, VipPrefs::DayText(ProfileClock::NowLocal()));
        }
        // The server hears of the card only once its keys are saved: a card it knows would be read back
        // at the next start without its keys, whereas one it does not know is asked of WeChat again.
        p.SetDirty();
        p.Save();
        if (p.dirty()) {
            // the keys and their mark stay together in memory for the next save; the card is not owned
            HasBoughtVip(false);
            NeedToCallBuyVipApi(pending);
            RemainingDays(days);
            eng::Log::error("MonthCardManager: the profile with the month card's keys was not saved");
            return;
        }
        eng::Prefs::save();
        SocialManager::BuyMonthCard(PopupManager::MonthCardType());
    });
    Corvala::HasBoughtMonthCard();
}

void MonthCardManager::BuyMonthCard() {
    Grant();
    SocialManager::BuyMonthCard(PopupManager::MonthCardType());
}

void MonthCardManager::Grant() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(p.amountOfCoins() + current_.coinsWhenBuy);
    p.amountOfKeys(p.amountOfKeys() + current_.keysWhenBuy);
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore())
        DataMigrateNetworkManager::Instance().UploadConsumables();
    HasBoughtVip(true);
    NeedToCallBuyVipApi(true);
    HasCollectedRewardToday = false;
    RemainingDays(CONTINUE_DAYS);
}

bool MonthCardManager::IsMonthCardProduct(const std::string& productId) {
    return !productId.empty() &&
           (productId == InAppData::inAppTier17_1 || productId == InAppData::inAppTier17_2);
}

bool MonthCardManager::Deliver(const PurchaseOrder& order) {
    if (!IsMonthCardProduct(order.productId)) return false;
    return MembershipPurchases::GrantOnce(order, "monthcard", [this] { BuyMonthCard(); });
}

bool MonthCardManager::Purchase(const std::string& origin) {
    if (current_.productsId.empty()) return false;
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        current_.productsId, "", static_cast<float>(current_.price), false, nullptr, origin);
    return order.state != PurchaseOrder::State::Failed;
}

void MonthCardManager::ResetForTests() {
    slot().reset();
    SocialManager::checkMonthCardEventHandler.clear();
    SocialManager::buyMonthCardEventHandler.clear();
    SocialManager::checkCollectMonthCardRewardEventHandler.clear();
    SocialManager::collectMonthCardRewardEventHandler.clear();
}
