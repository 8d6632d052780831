/*
 * Fills a racer's asset from local state: a view id from the race director's client, the local
 * player id, then character, theme index, nickname and effect list.
 */
#include "pvp/net/race/RacePackages.h"

#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/realtime/RealPVPNetworkManager.h"

Package_Asset& Package_Asset::RequestAsset(NetDirectorTypes::tNetAssets type) {
    m_type = type;
    NetDirector* director = NetDirector::Shared();
    // Without a director the view id is 0, and the rest of the asset is filled all the same.
    m_viewId = director != nullptr ? director->Client().allocateViewId() : 0;
    m_ownPlayerId = NetDirector::PlayerID();
    PlayerInfo& profile = PlayerInfo::Instance();
    m_characterID = static_cast<int32_t>(profile.Get<PlayerInfo::Key::CurrentCharacter>());
    m_customizedVersion = profile.Collection().currentThemeIndex();
    m_name = profile.playerNickName();
    m_EffectList = RealPVPNetworkManager::GetHasTurnedOnEffectString();
    // Every race writes this line, so it is information: a normal race logs no warning.
    eng::Log::info("RequestAsset _viewId:" + std::to_string(m_viewId) + " m_ownPlayerId" +
                   std::to_string(m_ownPlayerId));
    return *this;
}
