#include "shop/store/Currencys.h"

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"

namespace Currencys {
namespace {
constexpr std::array<Currency, 7> kTable{{
    {"金币", "icon_coin"},
    {"钥匙", "icon_key"},
    {"徽章", "icon_badge"},
    {"宝物币", "icon_treasureToken"},
    {"宝物钥匙", "icon_treasureKey"},
    {"英雄券", "icon_treasureTickHero"},
    {"传说券", "icon_treasureTickLegend"},
}};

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

void AddCurrency(CurrencyType type, int number) {
    SetBalance(type, Balance(type) + number);
    PlayerInfo::Instance().Save();
}

bool SpendCurrency(CurrencyType type, int number) {
    if (number < 0 || Balance(type) < number) return false;
    SetBalance(type, Balance(type) - number);
    PlayerInfo::Instance().Save();
    return true;
}

}  // namespace Currencys

CurrencysItem::CurrencysItem(std::string itemId, int amount) : AGeneralItem(std::move(itemId), amount) {
    if (const auto t = ParseItemId<Currencys::CurrencyType>(id))
        type_ = *t;
    else
        Fail("no currency of that name");
}

std::string CurrencysItem::Name() const {
    const auto record = Currencys::Find(type_);
    return record ? std::string(record->name) : std::string();
}

void CurrencysItem::SetIcon(ui::Sprite& sprite) const {
    if (const auto record = Currencys::Find(type_)) sprite.spriteName = std::string(record->icon);
}

void CurrencysItem::UseItem() {
    Currencys::AddCurrency(type_, num);
}

// Coins and keys are revealed by the celebration, which pays them; the treasure currencies have no
// reveal and are paid at once.
bool CurrencysItem::UseItemWithTips(bool celebration) {
    if (!celebration || (type_ != Currencys::CurrencyType::coin && type_ != Currencys::CurrencyType::key)) {
        UseItem();
        return false;
    }
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::NormalAward;
    reward.rewardType =
        type_ == Currencys::CurrencyType::coin ? CelebrationRewardType::coins : CelebrationRewardType::keys;
    reward.amount = num;
    RewardManager::AddRewardToUnlock(reward, true);
    return true;
}

bool CurrencysItem::CanCost() const {
    return Currencys::Balance(type_) >= num;
}

bool CurrencysItem::costItem(bool goBuy) {
    if (Currencys::SpendCurrency(type_, num)) return true;
    if (goBuy)
        eng::Log::info("Not enough " + std::string(NameOf(type_)) + " to spend " + std::to_string(num));
    return false;
}

CurrencysItemSIM::CurrencysItemSIM(std::string itemId, int amount)
    : CurrencysItem(std::move(itemId), amount) {
    if (!isSuccessful || Globals::hasSIM) return;
    using T = Currencys::CurrencyType;
    const int factor = type_ == T::treasureKey          ? 1
                       : type_ == T::treasureTickHero   ? 2
                       : type_ == T::treasureTickLegend ? 10
                                                        : 0;
    if (factor == 0) return;
    type_ = T::key;
    num *= factor;
}
