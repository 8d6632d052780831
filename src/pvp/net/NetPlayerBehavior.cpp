#include "pvp/net/NetPlayerBehavior.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"

void NetPlayerBehavior::Init(int view, int owner) {
    viewId = view;
    ownerId = owner;
    eng::Log::info("name:" + node().name() + " ViewId:" + std::to_string(viewId) +
                   "  OwnId:" + std::to_string(ownerId));
}

void NetPlayerBehavior::update() {
    // Only the owner writes the stream; a view of another player's racer never does here.
    if (!transformViewEnabled || !NetDirector::inPvpRoom || ownerId != NetDirector::PlayerID()) return;
    const double now = eng::Time::realtimeSinceStartup();
    if (now < nextSend_) return;
    nextSend_ = now + kSerializeInterval;
    NetDirector::PostRacerView(viewId, PVPModuleMgr::GetCharacterPVPStateInfo(), node().xform().position());
}
