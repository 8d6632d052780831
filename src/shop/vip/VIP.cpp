/*
 * Holds the state all card kinds share and pays out a bought card. Each flag or day count lives in
 * the preferences when the kind named a key for it, otherwise in a member. BuyVIP adds the goods,
 * sets the held and pending marks and sends the buy record; while the pending mark stays set,
 * CheckVIPAtGameStarts sends the record again. LoadVIPData overwrites the free-use counters and
 * the days with the server's record.
 */
#include "shop/vip/VIP.h"

#include <stdexcept>

#include "data/settings/MyJsonData.h"
#include "engine/platform/Prefs.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/platform/Corvala.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/VIPNetworkManager.h"
#include "shop/vip/VipPopupParts.h"
#include "shop/vip/VipPrefs.h"

VIP::VIP(int type, int price, Keys keys) : VIPType(type), Price(price), keys_(std::move(keys)) {}

bool VIP::HasBought() const {
    return keys_.hasBought.empty() ? hasBought_ : VipPrefs::GetBool(keys_.hasBought);
}
void VIP::HasBought(bool v) {
    if (keys_.hasBought.empty())
        hasBought_ = v;
    else
        VipPrefs::SetBool(keys_.hasBought, v);
}
int VIP::RemainingDays() const {
    // A key that was never written reads as 0 days.
    return keys_.remainingDays.empty() ? remainingDays_ : eng::Prefs::getInt(keys_.remainingDays, 0);
}
void VIP::RemainingDays(int v) {
    if (keys_.remainingDays.empty())
        remainingDays_ = v;
    else
        eng::Prefs::setInt(keys_.remainingDays, v);
}
bool VIP::NeedToCallBuyVipApi() const {
    return keys_.needToCallBuyVipApi.empty() ? needToCall_ : VipPrefs::GetBool(keys_.needToCallBuyVipApi);
}
void VIP::NeedToCallBuyVipApi(bool v) {
    if (keys_.needToCallBuyVipApi.empty())
        needToCall_ = v;
    else
        VipPrefs::SetBool(keys_.needToCallBuyVipApi, v);
}

// The two dates are stored under keys built from VIPType, so they reach the preferences even for a
// kind whose Keys are all empty.
Tovrik::DateTime VIP::LastBuyTime() const {
    return VipPrefs::GetDate(LastBuyTimeKey());
}
void VIP::LastBuyTime(const Tovrik::DateTime& t) {
    VipPrefs::SetDate(LastBuyTimeKey(), t);
    // For a purchase in May the mark is cleared while the device clock still says May; the same
    // record read in June leaves the mark alone.
    if (!VipPrefs::IsLaterMonth(ProfileClock::NowLocal(), t)) VipPrefs::SetBool(ReBuyOfferedKey(), false);
}
Tovrik::DateTime VIP::ReBuyLastTime() const {
    return VipPrefs::GetDate(ReBuyLastTimeKey());
}
void VIP::ReBuyLastTime(const Tovrik::DateTime& t) {
    VipPrefs::SetDate(ReBuyLastTimeKey(), t);
}

void VIP::LoadVIPData(const nlohmann::ordered_json& record) {
    // Both checks come before the first write, so a record refused here leaves the card as it was.
    if (!record.is_object()) throw std::runtime_error("a card record is not an object");
    const auto goods = record.find("freeGoods");
    if (goods == record.end() || !goods->is_object())
        throw std::runtime_error("a card record lacks freeGoods");
    const std::pair<const char*, int VIPRewardData::*> counters[] = {
        {"101", &VIPRewardData::FreeCollectTimes},
        {"102", &VIPRewardData::FreeReviveTimes},
        {"103", &VIPRewardData::FreeSuperMysteryboxTimes},
        {"104", &VIPRewardData::FreeMysteryboxTimes}};
    // A counter missing from the record keeps its previous value.
    for (const auto& [key, field] : counters)
        if (goods->contains(key)) RewardData.*field = MyJsonData::GetInt(*goods, key);
    // Must follow the counters, because the next step reads FreeCollectTimes: a lastday of 12 is
    // kept as 12 while a collect is left, and as 11 once it is used.
    RemainingDays(record.contains("lastday") ? MyJsonData::GetInt(record, "lastday") : 0);
    // Days shown exclude today once today's reward was collected.
    if (RewardData.FreeCollectTimes < 1) RemainingDays(RemainingDays() - 1);
    // Without lasttime the stored purchase date and the re-buy mark stay untouched.
    if (record.contains("lasttime"))
        LastBuyTime(VipPrefs::LocalFromUnixSeconds(MyJsonData::GetDouble(record, "lasttime")));
}

void VIP::CheckVIPAtGameStarts() {
    userIdKnown.reset();
    if (NeedToCallBuyVipApi()) VIPNetworkManager::Instance().BuyVIP(VIPType);
}

void VIP::PayCharacters() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    for (const Characters::CharacterType c : RewardData.ListUnlockCharacters) {
        // Complete collections are skipped, so a repeated call adds no tokens for them.
        if (collection.IsCollectionComplete(c)) continue;
        // Collects as many tokens as the character's price, or 0 when the catalogue has no entry
        // for it.
        const auto model = Characters::Find(c);
        collection.CollectToken(c, model ? model->Price : 0, true, true);
    }
}

void VIP::BuyVIP() {
    // The delivery of the order saves the marks and the goods together (the preferences, then the
    // profile with the order's record): a stop before that save pays the order again at the next start.
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfKeys(p.amountOfKeys() + RewardData.AmountOfKeysWhenBuy);
    p.amountOfCoins(p.amountOfCoins() + RewardData.AmountOfCoinsWhenBuy);
    if (RewardData.TreasureKeysWhenBuy != 0)
        p.Treasures().treasureKey(p.Treasures().treasureKey() + RewardData.TreasureKeysWhenBuy);
    // Comes after the balances were raised, so that the upload is started with the new amounts in
    // place.
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore())
        DataMigrateNetworkManager::Instance().UploadConsumables();
    HasBought(true);
    // Set before the request below goes out, so an unconfirmed purchase is already marked for the
    // next game start.
    NeedToCallBuyVipApi(true);
    vippopups::StartCollectRecord(VIPType);
    // Card kind 3 also turns on the bought mark of the ten times score.
    if (VIPType == 3) TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(true);
    VIPNetworkManager::Instance().BuyVIP(VIPType);
}
