#pragma once
// A lane-weighing autopilot for a runner, for debugging only (the switch --autopilot puts it on the
// local runner; normal play never has it). Each physics step it sweeps the three lanes ahead, adds up
// weights for what it meets (trains, boxes, handrails, ramps, props, speed floors), picks the heaviest
// lane and, after the frame's updates, presses keys on its model: one lane step, then the lane's jump or
// slide. The model (QuenloAIInterface) gives it the runner's lane, positions, obstacle classes and key
// handling; CharacterAI is the model of the local runner and turns keys into swipes.
//
// It keeps no data and sends nothing: swipes, log lines and its debug display are all it makes (with
// the marker template: three lane markers and each sweep as debug lines, which the window draws over the
// track; its labels always).
// Main thread only.
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Physics.h"
#include "engine/ui/ImmediateGui.h"

namespace NORVAK::Velmor::Characters {
class Character;
}
namespace eng {
class DebugLines;
}

namespace QuenloAI {

enum class tObjType : int32_t {
    kNone = 0,
    kTrain = 1,
    kTerrace = 2,
    kHandrail = 3,
    kBox = 4,
    kSlope = 5,
    kProp = 6,
    kCliff = 7,
    kSpeedupFloor = 8,
    kSpeeddownFloor = 9,
};
enum class tOpKey : uint8_t {
    kNone = 0,
    kKeyLeft = 1,
    kKeyRight = 2,
    kKeySlide = 3,
    kKeyJump = 4,
    kKeyFall = 5
};
enum class tAnimType : uint8_t { kNormal = 0, kJump = 1, kSilde = 2 };

struct RoadData {
    int32_t m_weight = 0;
    tAnimType m_action = tAnimType::kNormal;
};

struct CfgWeight {
    static constexpr int m_wallWeight = -9999999;
    static constexpr int m_blockWeight = -200;
    static constexpr int m_slopeWeight = 250;
    static constexpr int m_jumpBaseWeight = -80;
    static constexpr int m_slideBaseWeight = -60;
    static constexpr int m_propBaseWeight = 30;
    static constexpr int m_SpeedupBaseWeight = 50;
    static constexpr int m_SpeeddownBaseWeight = -50;
    static constexpr int m_centerRoadWeight = 3;
    static constexpr int m_onTrainBaseWeight = 80;
    static constexpr int m_climbingWeight = 500;
    static constexpr int m_remoteWeight = 250;
};
struct CfgPatch {
    static constexpr int m_intervalUpdateTime = 1;
    static constexpr float m_LookDistance = 100.0f;
    static constexpr float m_testOffY = 10.0f;
    static constexpr float m_defY = 2.0f;
    static constexpr float m_transY = 30.0f;
    static constexpr int16_t m_zDir = 1;
};
struct CfgCollider {
    static constexpr float m_smallBlockZSize = 15.0f;
    static constexpr float m_farwayFloorY = 14.0f;
};

struct QuenloUnitlity {
    static int AbsValue(int v) { return v < 0 ? -v : v; }
    static float AbsValue(float v) { return v < 0.0f ? -v : v; }
    static float QuartEaseIn(float t, float b, float c, float d);
    static float QuartEaseOut(float t, float b, float c, float d);
};

class QuenloAIInterface {
  public:
    virtual ~QuenloAIInterface() = default;
    virtual eng::LayerMask RaycastMask() = 0;
    virtual bool EnableAI() = 0;
    virtual uint8_t CurRoleRoadIdx() = 0;
    virtual bool EnableCenterPriority() = 0;
    virtual tObjType GetTypeByCollider(const eng::Collider* c) = 0;
    virtual eng::Vec3 RoadPosition(int roadIdx) = 0;
    virtual eng::Vec3 OnTrainRoadPosition(int roadIdx) = 0;
    virtual void OpLogic(tOpKey key) = 0;
    virtual bool IsCurAnimState(tOpKey key) = 0;
    virtual float DistanceWithFps(int fpsCount) = 0;
    virtual bool DoActFloorByWithDistance(tObjType type, float objDis) = 0;
};

// One hit of a lane's sweep as the weighing reads it: its class, the sweep distance it was met at (0 when
// already touching), and its extent along z.
struct LaneHit {
    tObjType type = tObjType::kNone;
    float distance = 0.0f;
    float start = 0.0f, end = 0.0f;
};

// The rules of the autopilot, apart from the sweeps (tests call them with hits of their own).
class QuenloRules {
  public:
    // The floor weighing of one lane: the hits nearest first, the runner's |z|; the lane's action is
    // written to act.
    static int WeighFloor(const std::vector<LaneHit>& hits, float selfAbsZ, int roadIdx,
                          QuenloAIInterface& model, tAnimType& act);
    // The weighing of one lane for a runner on the train roofs: the hits nearest first, the lane's
    // position (selfPos, its height tells whether the runner is above the trains) and the runner's lane.
    static int WeighOnTrain(const std::vector<LaneHit>& hits, eng::Vec3 selfPos, int roadIdx,
                            uint8_t curRoadIdx, QuenloAIInterface& model, tAnimType& act);
    // The heaviest lane, the lower one on a tie.
    static uint8_t MaxLane(const std::array<RoadData, 3>& roads);
    // Whether the left (right) lane is weighed from the runner's lane and the centre weight.
    static bool WeighLeft(uint8_t cur, int centre) { return cur < 2 || centre < CfgWeight::m_wallWeight; }
    static bool WeighRight(uint8_t cur, int centre) { return cur != 0 || centre < CfgWeight::m_wallWeight; }
    // The keys of one action towards a lane: a lane step (when not there yet), then its jump or slide.
    static int Keys(uint8_t to, uint8_t cur, tAnimType act, tOpKey (&out)[2]);
    // Extent along z of a collider (box: its depth, capsule or sphere: its radius).
    static void GetTranExtentPos(const eng::Collider& c, float& start, float& end);
};

template <typename T>
class QuenloRootAI : public eng::GuiScript {
  public:
    void Init(T& model, bool withMarkers);
    void Reset();
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

    const std::array<RoadData, 3>& roads() const { return m_arrRoadData; }
    uint8_t maxPowerIdx() const { return m_maxPowerIdx; }
    uint8_t curRoadIdx() const { return m_curRoadIdx; }
    int passes() const { return m_passes; }

  protected:
    virtual void PowerAddition() = 0;
    void AILogic();
    int OnFloorAIWeight(eng::Vec3 origin, int roadIdx, tAnimType& actType);
    // The train-roof variant of the weighing (a sphere swept along the lane); the pass weighs every lane
    // on the floor.
    int OnTrainsAIWeight(eng::Vec3 origin, int roadIdx, tAnimType& actType);
    // Sweeps the lane's hits into __hits, nearest object first, and reads them into __laneHits; the last
    // hit's collider is returned for the lane's marker.
    const eng::Collider* ReadHits();
    void PlayOpAction(uint8_t toRoadIdx);
    // One debug line of a pass, shown until the next pass (there is at most one a frame, and frames
    // without a physics step keep the last pass's lines).
    void DrawDebugLine(eng::Vec3 from, eng::Vec3 to, eng::Color color);

    bool m_enableDebug = true;
    std::array<eng::Ref<eng::Node>, 3> m_debugSphere;
    eng::Ref<eng::DebugLines> m_debugLines;
    T* m_modelCtrl = nullptr;
    eng::LayerMask m_rayMaskLayer = 0;
    uint8_t m_curRoadIdx = 1;
    std::array<RoadData, 3> m_arrRoadData{};
    uint8_t m_maxPowerIdx = 0;
    uint8_t m_preMaxIdx = 255;
    RoadData m_preMaxRoad;
    bool m_onTrain = false;
    uint8_t m_logicRoundIdx = 0;
    int m_intervalFps = 0;
    int m_passes = 0;
    eng::Vec3 __position;
    std::vector<eng::RaycastHit> __hits;
    std::vector<LaneHit> __laneHits;
};

// The local runner's model: its own root component.
class CharacterAI : public QuenloRootAI<CharacterAI>, public QuenloAIInterface {
  public:
    static CharacterAI* m_shared;
    void start() override;
    void onDestroy() override;

    eng::LayerMask RaycastMask() override;
    bool EnableAI() override;
    uint8_t CurRoleRoadIdx() override;
    bool EnableCenterPriority() override { return true; }
    tObjType GetTypeByCollider(const eng::Collider* c) override;
    eng::Vec3 RoadPosition(int roadIdx) override;
    eng::Vec3 OnTrainRoadPosition(int roadIdx) override;
    void OpLogic(tOpKey key) override;
    bool IsCurAnimState(tOpKey key) override;
    float DistanceWithFps(int fpsCount) override;
    bool DoActFloorByWithDistance(tObjType type, float objDis) override;
    // The keys pressed so far (tests, the log).
    int keysPressed() const { return m_keys; }
    // The debug display: the runner's lane, the three weights, the chosen lane and the ground it runs on.
    void onGUI(eng::ImmediateGui& gui) override;

  protected:
    void PowerAddition() override {}

  private:
    eng::Vec3 LanePoint(int roadIdx, float y);
    NORVAK::Velmor::Characters::Character* m_character = nullptr;
    int m_keys = 0;
};

}  // namespace QuenloAI
