// A tampered phone, for the end-to-end races: velmor-hostile is the game with this file in it (built
// with the end-to-end tests only; the game and the test bed's library hold none of it). A few seconds
// into a race against another phone's racer it sends, once, what a tampered copy of the game could: a
// chat message in the other racer's name, one whose call claims the other racer as its sender, and
// the other racer's speed state both ways; then one honest chat message of its own. The other phone
// must show none of the forged ones and change nothing of its racers for them.
#include <cstdint>
#include <cstdio>

#include "app/RaceEntry.h"
#include "engine/core/Time.h"
#include "engine/rt/Value.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/HRealPVPRoomManager.h"

class HostileRacer {
  public:
    // Chat ids of the messages it sends: the forged ones in the other's name, the honest one.
    static constexpr int kInTheirName = 102;
    static constexpr int kClaimingTheirCall = 103;
    static constexpr int kOwn = 101;
    static constexpr float kAfterSeconds = 3.0f;

    static void Frame() {
        if (sent_) return;
        NetDirector* net = NetDirector::Shared();
        if (net == nullptr) return;
        const Dummy* other = nullptr;
        for (const auto& [id, d] : DummyMgr::allDummy())
            if (!d->isAIMode() && !d->UID().empty()) other = d.get();
        if (other == nullptr) return;
        const float now = eng::Time::unscaledTime();
        if (since_ < 0.0f) since_ = now;
        if (now - since_ < kAfterSeconds) return;
        sent_ = true;
        const int them = other->PlayerID();
        const auto claiming = [&](const rt::Table& event) {
            net->Client().rpc(net->viewId, "OnPvpRoomEvent", rt::RpcTarget::Others,
                              rt::Array{{rt::Value(static_cast<std::int32_t>(them)), rt::Value(event)}});
        };
        NetDirector::PostPvpRoomEvent(RaceProtocol::Chat(other->UID(), 1, kInTheirName, ""),
                                      rt::RpcTarget::Others);
        claiming(RaceProtocol::Chat(other->UID(), 1, kClaimingTheirCall, ""));
        NetDirector::PostPvpRoomEvent(RaceProtocol::BumpState(them, 4, 0, 0.0f), rt::RpcTarget::Others);
        claiming(RaceProtocol::BumpState(them, 4, 0, 0.0f));
        HRealPVPRoomManager::CommitGameChat(RealPVPChatType::Emoji, kOwn, "");
        std::printf("velmor hostile: forged chat and speed states for racer %d (%s) sent, own chat %d\n",
                    them, other->UID().c_str(), kOwn);
        std::fflush(stdout);
    }

  private:
    static inline bool sent_ = false;
    static inline float since_ = -1.0f;
};

namespace {
[[maybe_unused]] const bool installed = (velmor_app::RaceEntry::racingFrame = &HostileRacer::Frame, true);
}  // namespace
