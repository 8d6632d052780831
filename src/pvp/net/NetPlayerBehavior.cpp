/*
 * Samples the local runner and posts its state and position at a limited rate, while fixedUpdate
 * keeps viewEnabled in step with the race and update sends only for the view this phone's player
 * owns.
 */
#include "pvp/net/NetPlayerBehavior.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/rt/RoomClient.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "run/character/CharacterBase.h"
#include "run/control/PvpDirector.h"

void NetBehavior::Init(int view, int owner) {
    m_viewId = view;
    m_ownId = owner;
    eng::Log::info("name:" + node().name() + " ViewId:" + std::to_string(m_viewId) +
                   "  OwnId:" + std::to_string(m_ownId));
}

void NetBehavior::fixedUpdate() {
    const PvpDirector* director = PvpDirector::Shared();
    const bool running = director != nullptr && director->Runing();
    if (viewEnabled != running) viewEnabled = running;
}

void NetPlayerBehavior::update() {
    if (!viewEnabled || m_ownId != NetDirector::PlayerID()) return;
    const double now = eng::Time::realtimeSinceStartup();
    if (now < nextSend_) return;
    // The next slot counts from now, not from the slot just missed, so a long frame is followed by
    // one send and no burst. At a rate of 10 the gap would be 0.1 seconds.
    nextSend_ = now + 1.0 / rt::RoomClient::kDefaultSerializationRate;
    // Game coordinates: each phone shifts its own floating origin, so world positions differ.
    using Runner = NORVAK::Velmor::Characters::CharacterBase;
    const Runner* runner = node().get<Runner>();
    const eng::Vec3 at = runner != nullptr ? runner->GamePosition() : node().xform().position();
    NetDirector::PostRacerView(m_viewId, PVPModuleMgr::GetCharacterPVPStateInfo(), at);
}
