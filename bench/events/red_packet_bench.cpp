// The front screen's red-packet label, ticked once a second while the button shows: the day and expiry
// check and the countdown text of an opened paid packet (the text rebuilt every tick, as the second
// changes). Budget: 20 µs a tick.
#include <benchmark/benchmark.h>

#include <string>

#include "events/holiday/RedPacketMainButtonHelper.h"
#include "events/holiday/RedPacketManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/account/clock/ServerTimeManager.h"

namespace {

void BM_RedPacketLabelTick(benchmark::State& state) {
    PlayerInfo::Reset();
    PlayerInfo::Instance().dontSaveData = true;
    RedPacketManager& m = RedPacketManager::instance();
    m.ResetForTests();
    m.FreeAwardCount = 1;
    m.PayAwardCount = 2;
    m.LastTime = 24 * 3600;
    const long long open = 1767261600;
    PlayerInfoPrizes& p = PlayerInfo::Instance().Prizes();
    p.RedPacketIndex(1);
    p.RedPacketHasOpen(true);
    p.RedPacketOpenTime(static_cast<int>(open));
    std::string label;
    long long now = open;
    for (auto _ : state) {
        ServerTimeManager::pinnedForTests = ++now;
        m.CheckGotoNextAward();
        RedPacketMainButtonHelper::LabelText(
            label, p.RedPacketHasOpen(),
            static_cast<long long>(p.RedPacketOpenTime()) + m.LastTime - RedPacketManager::Now());
        benchmark::DoNotOptimize(label.data());
    }
    ServerTimeManager::pinnedForTests.reset();
    m.ResetForTests();
    PlayerInfo::Reset();
}
BENCHMARK(BM_RedPacketLabelTick);

}  // namespace
