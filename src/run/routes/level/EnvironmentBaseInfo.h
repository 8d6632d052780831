#pragma once
// A track base model's key: base kind and length in blocks, with value equality and hash, so a freshly
// built info finds its entry in any table keyed by base info.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "run/routes/level/EnvironmentBaseKind.h"

namespace NORVAK::Velmor::Level {

class EnvironmentBaseInfo {
  public:
    constexpr EnvironmentBaseInfo(EnvironmentBaseType type, EnvironmentBaseShadowSequence shadowSequence,
                                  int numTracks, int lengthInBlocks)
        : _kind(type, shadowSequence, numTracks), _lengthInBlocks(lengthInBlocks) {}
    constexpr EnvironmentBaseInfo(EnvironmentBaseKind kind, int lengthInBlocks)
        : _kind(kind), _lengthInBlocks(lengthInBlocks) {}

    const EnvironmentBaseKind& BaseKind() const { return _kind; }
    int LengthInBlocks() const { return _lengthInBlocks; }

    bool Equals(const EnvironmentBaseInfo& o) const {
        return _kind == o._kind && _lengthInBlocks == o._lengthInBlocks;
    }
    friend bool operator==(const EnvironmentBaseInfo& a, const EnvironmentBaseInfo& b) { return a.Equals(b); }
    friend bool operator!=(const EnvironmentBaseInfo& a, const EnvironmentBaseInfo& b) {
        return !a.Equals(b);
    }
    // Wrapping 32-bit arithmetic, as the kind's.
    int GetHashCode() const {
        return static_cast<int>((17u * 29u + static_cast<std::uint32_t>(_kind.GetHashCode())) * 29u +
                                static_cast<std::uint32_t>(_lengthInBlocks));
    }
    // "EnvironmentBaseInfo: kind=[...] lengthInBlocks=2".
    std::string ToString() const;

    struct Hash {
        std::size_t operator()(const EnvironmentBaseInfo& i) const {
            return static_cast<std::size_t>(i.GetHashCode());
        }
    };

    // The named base infos; the short shadow pieces are the start and end kinds one block long.
    static const EnvironmentBaseInfo Tracks0;
    static const EnvironmentBaseInfo Tracks1;
    static const EnvironmentBaseInfo Tracks1ShadowStart;
    static const EnvironmentBaseInfo Tracks1ShadowMid;
    static const EnvironmentBaseInfo Tracks1ShadowEnd;
    static const EnvironmentBaseInfo Tracks1ShortShadowStart;
    static const EnvironmentBaseInfo Tracks1ShortShadowEnd;
    static const EnvironmentBaseInfo Tracks2;
    static const EnvironmentBaseInfo Tracks2ShadowStart;
    static const EnvironmentBaseInfo Tracks2ShadowMid;
    static const EnvironmentBaseInfo Tracks2ShadowEnd;
    static const EnvironmentBaseInfo Tracks2ShortShadowStart;
    static const EnvironmentBaseInfo Tracks2ShortShadowEnd;
    static const EnvironmentBaseInfo Tracks3;
    static const EnvironmentBaseInfo Tracks3ShadowStart;
    static const EnvironmentBaseInfo Tracks3ShadowMid;
    static const EnvironmentBaseInfo Tracks3ShadowEnd;
    static const EnvironmentBaseInfo Tracks3ShortShadowStart;
    static const EnvironmentBaseInfo Tracks3ShortShadowEnd;
    static const EnvironmentBaseInfo Tracks3Gates;
    static const EnvironmentBaseInfo Tracks3GatesShadow;
    static const EnvironmentBaseInfo Tracks3Special;

    // Every named info with its model name, in table order ("tracks_0" ... "tracks_3_special").
    static const std::vector<std::pair<EnvironmentBaseInfo, std::string>>& AllGroundKinds();
    // The model name of the info, or "UNDEFINED".
    static std::string GetName(const EnvironmentBaseInfo& info);

  private:
    EnvironmentBaseKind _kind;
    int _lengthInBlocks;
};

}  // namespace NORVAK::Velmor::Level
