#pragma once
// The race's message objects: a racer's init packet (three nested parts, each created complete but
// empty) and the power-up use package. Their wire form is SerializationUnit's.
#include <array>
#include <cstddef>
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

// The target positions of a prop use: one racer's x, y, z in thousandths, or four ints per racer
// (room player id, x, y, z) for a prop aimed at every other racer. Held in place (a race has at most
// three racers), so packages are copied without touching the heap; entries past the capacity are
// dropped on receipt.
class TargetPositions {
  public:
    static constexpr std::size_t kCapacity = 16;
    TargetPositions() : size_(3) {}
    TargetPositions(const std::array<int32_t, 3>& xyz) : size_(3) {  // NOLINT: a single target converts
        for (std::size_t i = 0; i < 3; ++i) data_[i] = xyz[i];
    }
    void clear() { size_ = 0; }
    // False (nothing stored) when full.
    bool push_back(int32_t v) {
        if (size_ >= kCapacity) return false;
        data_[size_++] = v;
        return true;
    }
    std::size_t size() const { return size_; }
    int32_t operator[](std::size_t i) const { return data_[i]; }
    int32_t& operator[](std::size_t i) { return data_[i]; }
    const int32_t* begin() const { return data_.data(); }
    const int32_t* end() const { return data_.data() + size_; }
    bool operator==(const TargetPositions& o) const {
        if (size_ != o.size_) return false;
        for (std::size_t i = 0; i < size_; ++i)
            if (data_[i] != o.data_[i]) return false;
        return true;
    }
    bool operator==(const std::array<int32_t, 3>& xyz) const { return *this == TargetPositions(xyz); }

  private:
    std::array<int32_t, kCapacity> data_{};
    std::size_t size_;
};

struct Package_UseSkill {
    int32_t m_senderId = 0;
    int32_t m_targetId = 0;
    int32_t m_skillId = 0;
    int32_t m_triggerFps = 0;
    // Game positions x, y, z in thousandths, truncated toward zero.
    std::array<int32_t, 3> m_senderPos{};
    // A single target's x, y, z in thousandths; four ints per racer for a prop aimed at every racer.
    TargetPositions m_targetPos;
    int32_t m_skillIdIndex = 0;
    // Not serialised: on receipt, the frame the sender wrote into m_triggerFps.
    int32_t m_triggerFpsSender = 0;

    bool operator==(const Package_UseSkill&) const = default;
};
