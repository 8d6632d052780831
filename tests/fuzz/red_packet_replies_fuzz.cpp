// Hands arbitrary bytes to the red packets' three outside inputs: the packet configuration reply (then a
// draw and a payout on what it loaded), the coupon service's reply, and the platform's WeChat share
// count. None throws or crashes, and no draw opens an award outside its pool.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScratchProfile.h"
#include "engine/platform/Application.h"
#include "events/holiday/MarqueePopup.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "events/holiday/RedPacketManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/account/clock/ServerTimeManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        eng::Application::setPersistentDataPath(fuzzkit::scratchFolder());
        PlayerInfo::Instance().dontSaveData = true;
        ServerTimeManager::pinnedForTests = 1767261600;
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    RedPacketManager& m = RedPacketManager::instance();
    m.ResetForTests();
    GenericNetworkManager::NetworkResult r;
    r.resultCode = 0;
    r.contentCode = 0;
    r.jsonData = MyJsonData::Parse(text);
    m.OnRequestRedPacket(r);
    if (!m.IsLoadDataComplete) std::abort();
    PlayerInfoPrizes& p = PlayerInfo::Instance().Prizes();
    p.RedPacketIndex(0);
    p.RedPacketHasOpen(false);
    if (m.OpenRedPacket()) {
        const auto& pool = m.IsFree() ? m.FreeAwardList : m.PayAwardList;
        if (p.RedPacketOpenAwardIndex() < 0 || p.RedPacketOpenAwardIndex() >= static_cast<int>(pool.size()))
            std::abort();
        m.DrawRedPacketAward();
    }
    RedEnvelopes::RedEnvelopesNet net;
    int answers = 0;
    net.OnComplete = [&](const MyJsonData::Json*) { ++answers; };
    net.OnError = [&](RedEnvelopes::NetCode, const std::string&) { ++answers; };
    net.HandleReply("/redGift/get", "", text);
    if (answers != 1) std::abort();
    MarqueePopup marquee;
    marquee.WXRedPackageShare(text);
    return 0;
}
