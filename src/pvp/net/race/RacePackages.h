#pragma once
// The race's message objects: a racer's init packet (three nested parts, each created complete but
// empty) and the power-up use package. Their wire form is SerializationUnit's.
#include <array>
#include <cstdint>
#include <string>

#include "pvp/net/race/NetTypes.h"

struct Package_Asset {
    NetDirectorTypes::tNetAssets m_type = NetDirectorTypes::tNetAssets::kPlayer;
    int32_t m_viewId = 0;
    int32_t m_ownPlayerId = 0;
    int32_t m_characterID = 0;
    int32_t m_customizedVersion = 0;
    std::string m_name;
    std::string m_EffectList;

    // Fills the asset of the local racer: a new view id from the room client, the local player as
    // owner, the profile's character, outfit and nickname, and the switched-on effect skills.
    Package_Asset& RequestAsset(NetDirectorTypes::tNetAssets type);
    bool operator==(const Package_Asset&) const = default;
};

struct Package_PlayerCharacter {
    Package_Asset m_assetData;
    bool operator==(const Package_PlayerCharacter&) const = default;
};

struct Package_InitParams {
    Package_PlayerCharacter m_assetPlayer;
    void Request() { m_assetPlayer.m_assetData.RequestAsset(NetDirectorTypes::tNetAssets::kPlayer); }
    bool operator==(const Package_InitParams&) const = default;
};

struct Package_UseSkill {
    int32_t m_senderId = 0;
    int32_t m_targetId = 0;
    int32_t m_skillId = 0;
    int32_t m_triggerFps = 0;
    // Game positions x, y, z in thousandths, truncated toward zero.
    std::array<int32_t, 3> m_senderPos{};
    std::array<int32_t, 3> m_targetPos{};
    int32_t m_skillIdIndex = 0;
    // Not serialised: on receipt, the frame the sender wrote into m_triggerFps.
    int32_t m_triggerFpsSender = 0;

    // A position in the thousandths the package carries.
    static std::array<int32_t, 3> ToWire(float x, float y, float z);
    bool operator==(const Package_UseSkill&) const = default;
};
