// The welfare hub's tab questions on a full profile (every switch on, every table half claimed, a
// treasure draw on show): the front screen asks CanShowAny and ShouldAlertAny on every refresh and
// the gift rules FirstWelfareType, so each must stay far below a frame (budget 0.1 ms).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "testkit/TempDir.h"

namespace {

void FullProfile() {
    using Key = ProfileKey;
    Globals::hasSIM = true;
    std::map<std::string, std::string> settings = {{"isFreeBoardEnable", "true"}, {"WechatAccount", "true"}};
    for (const std::string_view key : OnlineSettings::WelfareSwitches) settings.emplace(key, "true");
    OnlineSettings::SetForTests(settings);
    PlayerInfo& p = PlayerInfo::Instance();
    p.dontSaveData = true;
    p.Container<Key::Welfare_PayCount>().Value(250);
    p.welfareRechargeGetSet_ = {10, 20, 50, 100};
    p.Container<Key::Welfare_UpgradeStartLevel>().Value(3);
    p.Missions().missionCompletedSum(40);
    p.welfareUpgradeGetSet_ = {5, 10, 15};
    p.Container<Key::Welfare_TreasureKeysUsedCount>().Value(300);
    p.Container<Key::WelfareTreasureUsedCountInServer>().Value(0b11111);
    p.Container<Key::WelfareTreasureInitShow>().Value(true);
    p.Container<Key::Welfare_HuiLiu_ReceiveID>().Value(3);
    p.Container<Key::Welfare_FirstPayHasGet>().Value(true);
    WelfarePopup::RandTreasure();
}

void BM_WelfareTabQuestions(benchmark::State& state) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    testkit::ScopedDataPath data;
    FullProfile();
    const WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.CanShowAny());
        benchmark::DoNotOptimize(m.ShouldAlertAny());
        benchmark::DoNotOptimize(m.FirstWelfareType());
    }
    Globals::hasSIM.Unpin();
    OnlineSettings::SetForTests({});
    PlayerInfo::Reset();
}
BENCHMARK(BM_WelfareTabQuestions)->Unit(benchmark::kMicrosecond);

}  // namespace
