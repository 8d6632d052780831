#pragma once
// Marker components that designers put on objects of chunk templates to declare the scenery, ground
// and obstacles a template already contains. They have no behaviour at run time; Validate is the
// editor's clean-up of edited values.
#include "engine/core/Script.h"
#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Velmor::Routes {
struct RouteTypes;
}

namespace NORVAK::Velmor::Level {

class EnvironmentObject : public eng::Script {};

class Environment : public EnvironmentObject {
  public:
    const EnvironmentKind& GetEnvironmentKind() const { return _environmentKind; }
    int BlockCount() const { return _blockCount; }
    void Set(EnvironmentKind kind, int blockCount) {
        _environmentKind = kind;
        _blockCount = blockCount;
    }
    // At least 12 blocks for Epic and 2 for any other type, then down to a multiple of the kind's
    // middle-piece length when that is 1 or more.
    void Validate();

  private:
    friend struct NORVAK::Velmor::Routes::RouteTypes;
    EnvironmentKind _environmentKind;
    int _blockCount = 0;
};

class EnvironmentBase : public EnvironmentObject {
  public:
    enum class EnvironmentBaseType : int32_t { Tracks = 0, Empty = 1 };

    EnvironmentBaseType Type() const { return _type; }
    int NumTracks() const { return _numTracks; }
    int BlockCount() const { return _blockCount; }
    void Set(EnvironmentBaseType type, int numTracks, int blockCount) {
        _type = type;
        _numTracks = numTracks;
        _blockCount = blockCount;
    }
    // At least 2 blocks, rounded down to an even number.
    void Validate();

  private:
    friend struct NORVAK::Velmor::Routes::RouteTypes;
    EnvironmentBaseType _type = EnvironmentBaseType::Tracks;
    int _numTracks = 3;
    int _blockCount = 0;
};

// The environment an environment obstacle demands around it.
struct EnvironmentConstraint {
    EnvironmentType Type = EnvironmentType::None;
    EnvironmentDensity SideDensity = EnvironmentDensity::Default;
    EnvironmentSegmentLength SegmentLength = EnvironmentSegmentLength::Standard;
};

class Obstacle : public eng::Script {
  public:
    ~Obstacle() override = 0;
};
inline Obstacle::~Obstacle() = default;

class BasicObstacle : public eng::Script {
  public:
    BasicObstacleType ObstacleType() const { return _obstacleType; }
    bool WithCoins() const { return _withCoins; }
    // A light signal never carries coins.
    void Validate() {
        if (_obstacleType == BasicObstacleType::LightSignal) _withCoins = false;
    }

  private:
    friend struct NORVAK::Velmor::Routes::RouteTypes;
    BasicObstacleType _obstacleType = BasicObstacleType::LightSignal;
    bool _withCoins = false;
};

class BlockerObstacle : public Obstacle {
  private:
    friend struct NORVAK::Velmor::Routes::RouteTypes;
    BlockerObstacleType _blockerTypes = BlockerObstacleType::All;
    bool _withCoins = false;
    bool _noLaneRailsUntilNextBlocker = false;
};

class EnvironmentObstacle : public Obstacle {
  public:
    EnvironmentObstacleType ObstacleType() const { return _obstacleType; }
    TrackLane BlockedLanes() const { return _blockedLanes; }
    EnvironmentSegmentLength ObstacleLength() const { return _obstacleLength; }
    const EnvironmentConstraint& GetEnvironmentConstraint() const { return _environmentConstraint; }
    void SetObstacleType(EnvironmentObstacleType t) { _obstacleType = t; }
    // Sets the constraint (and, by type, the length and blocked lanes) from the obstacle type.
    void Validate();

  private:
    friend struct NORVAK::Velmor::Routes::RouteTypes;
    EnvironmentObstacleType _obstacleType = EnvironmentObstacleType::Pillar;
    TrackLane _blockedLanes = TrackLane::None;
    EnvironmentSegmentLength _obstacleLength = EnvironmentSegmentLength::Standard;
    EnvironmentConstraint _environmentConstraint;
};

}  // namespace NORVAK::Velmor::Level
