#include "events/welfare/WelfareNetworkMgr.h"

#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"

namespace {

using Key = ProfileKey;

// The character the first payment brings.
constexpr auto kFirstPayCharacter = static_cast<Characters::CharacterType>(35);
// A player this rich in coins or keys is not offered the welfare treasure.
constexpr int kTreasureOfferMaxCoins = 99999;
constexpr int kTreasureOfferMaxKeys = 49;

}  // namespace

void WelfareNetworkMgr::ClearAll() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Container<Key::Welfare_HasInit>().Value(false);
    p.Container<Key::Welfare_PayCount>().Value(0);
    p.Container<Key::Welfare_NotSendPayCount>().Value(0);
    p.Container<Key::Welfare_UpgradeStartLevel>().Value(0);
    p.welfareUpgradeGetSet_.clear();
    p.Container<Key::Welfare_FirstPayHasGet>().Value(false);
    p.welfareRechargeGetSet_.clear();
    p.Container<Key::Welfare_LoginGotDay>().Value(0);
    p.Container<Key::Welfare_HuiLiu_ReceiveTime>().Value(Tovrik::DateTime::MinValue());
    p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value(0);
    p.Container<Key::Welfare_HuiLiu_LastLoginTime>().Value(Tovrik::DateTime::MinValue());
}

void WelfareNetworkMgr::Reset() {
    PlayerInfo::Instance().Container<Key::Welfare_HasInit>().Value(false);
    InitWhenFirstStart();
}

void WelfareNetworkMgr::InitWhenFirstStart() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.Container<Key::Welfare_HasInit>().Value()) return;
    p.Container<Key::Welfare_HasInit>().Value(true);
    p.Container<Key::Welfare_UpgradeStartLevel>().Value(p.Missions().missionCompletedSum());
    p.Container<Key::Welfare_FirstPayHasGet>().Value(p.Collection().IsCollectionComplete(kFirstPayCharacter));
    p.Container<Key::WelfareTreasureInitShow>().Value(p.amountOfCoins() <= kTreasureOfferMaxCoins &&
                                                      p.amountOfKeys() <= kTreasureOfferMaxKeys);
    p.Container<Key::Welfare_HuiLiu_FirstLoginTime>().Value(ProfileClock::NowLocal());
    p.SaveIfDirty();
}
