#pragma once
// What an AI racer sees ahead: the colliders that entered its three look-ahead volumes (its own lane
// and the lanes to each side), classified by tag and layer into the kinds the driver weighs. The three
// lists are made with the group; a lane change only turns them round, a decision trims the passed.
// Main thread only; the lists hold weak handles (a pooled chunk going away leaves a dead entry, which
// the next trim drops).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Collider;
}

enum class AIColliderSide : int32_t { Left = 0, Front = 1, Right = 2 };

enum class AIPropType : int32_t {
    Unknown = 0,
    AccBand = 1,
    DecBand = 2,
    Energy = 3,
    PowerupProp = 4,
    Blocker = 5,
    JumpBlocker = 6,
    RollBlocker = 7,
    Train = 8,
    Ramp = 9,
    MovingTrain = 10,
    Peel = 11,
    Bubble = 12,
};

struct AIPropData {
    AIPropType type = AIPropType::Unknown;
    eng::Ref<eng::Collider> collider;
    bool tracked = false;  // recorded from a collider (which may since have gone)
};

struct AIMoveItem {
    int direction = 0;  // -1 left, 0 stay, +1 right
    int score = 0;
};

class AIPropGroup {
  public:
    AIPropGroup();

    // The kind of a collider by its tag (the object's name tells a signal's stumble from a low one),
    // else by the layer "Ramp"; Unknown when it is nothing the driver weighs.
    static AIPropType TypeOf(std::string_view tag, std::string_view objectName, bool rampLayer);
    static AIPropType TypeOf(const eng::Collider& c);
    static int ScoreOf(AIPropType type);

    // None for a side outside 0 to 2.
    std::vector<AIPropData>* GetAIPropList(int side);
    // Records the collider on the side when it is of a weighed kind; false when not recorded.
    bool AddCollider(eng::Collider& c, AIColliderSide side);
    // A kind recorded without a collider (kept until the lists turn or clear; tests, tools).
    void AddType(AIPropType type, AIColliderSide side);
    // Drops every entry whose collider ends (bounds' maximum z) below z, and entries whose collider is gone.
    void RemoveCollider(float z);
    void Clear();
    // The racer moved one lane: -1 left, +1 right; the side it came from starts empty.
    void ChangeTrackBy(int direction);
    int CalcScore(AIColliderSide side) const;
    bool Contains(AIColliderSide side, AIPropType type) const;

  private:
    std::array<std::vector<AIPropData>, 3> _aiPropDatas;
};
