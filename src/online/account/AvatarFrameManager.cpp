#include "online/account/AvatarFrameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"

AvatarFrameManager& AvatarFrameManager::instance() {
    static AvatarFrameManager manager;
    return manager;
}

const std::map<int, AvatarFrameData>& AvatarFrameManager::FrameList() const {
    static const std::map<int, AvatarFrameData> frames = [] {
        std::map<int, AvatarFrameData> m;
        for (int id = static_cast<int>(AvatarFrameId::NewYear_2019);
             id <= static_cast<int>(AvatarFrameId::Own_50_Rovurirediz); ++id)
            m[id] = {id, "AVATAR_FRAME_TITLE_" + std::to_string(id),
                     "AVATAR_FRAME_DESC_" + std::to_string(id), "AvatarFrame_" + std::to_string(id)};
        return m;
    }();
    return frames;
}

bool AvatarFrameManager::IsAvatarFrameOwned(int id) const {
    return FrameList().contains(id) && IsOwned(static_cast<AvatarFrameId>(id));
}

bool AvatarFrameManager::IsDefined(AvatarFrameId id) {
    const int v = static_cast<int>(id);
    return v >= static_cast<int>(AvatarFrameId::NewYear_2019) &&
           v <= static_cast<int>(AvatarFrameId::Own_50_Rovurirediz);
}

bool AvatarFrameManager::IsOwned(AvatarFrameId id) const {
    if (!IsDefined(id)) return false;
    const unsigned mask = static_cast<unsigned>(PlayerInfo::Instance().Boards().OwnedAvatarFrame());
    return ((mask >> (static_cast<int>(id) - 1)) & 1u) != 0;
}

bool AvatarFrameManager::RewardAvatarFrame(AvatarFrameId id) {
    if (!IsDefined(id)) {
        eng::Log::warning("No avatar frame " + std::to_string(static_cast<int>(id)));
        return false;
    }
    if (IsOwned(id)) return true;
    PlayerInfo& p = PlayerInfo::Instance();
    const unsigned mask =
        static_cast<unsigned>(p.Boards().OwnedAvatarFrame()) | (1u << (static_cast<int>(id) - 1));
    p.Boards().OwnedAvatarFrame(static_cast<int>(mask));
    p.Save();
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrame", std::to_string(static_cast<int>(id)));
    return true;
}
