/*
 * Turns sweeps of three lanes into swipes, in two halves joined by m_logicRoundIdx. In a physics
 * step, AILogic sweeps the lanes, ReadHits sorts and classifies what was met, QuenloRules weighs
 * it and the heaviest lane is stored. lateUpdate then presses that lane's keys through the model
 * and opens the way for the next pass. The lanes share the buffers __hits and __laneHits, so one
 * lane must be swept and weighed before the next begins. Init has to set the model first; until
 * then fixedUpdate does nothing.
 */
#include "pvp/opponents/ai/QuenloAI.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Colliders.h"
#include "engine/render/DebugLines.h"
#include "framework/events/Layers.h"
#include "run/character/Character.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/routes/Route.h"
#include "run/routes/level/GamePositionRoot.h"
#include "ui/framework/Strings.h"

namespace QuenloAI {

using NORVAK::Velmor::Characters::Character;

namespace {
// The cut drops fractions of penalties and rewards alike: -80 at t 0.33 is -26.4 and becomes -26.
// The clamp keeps an obstacle from weighing more than its full value once the runner is past its
// start.
int Lerp0(float b, float t) {
    // A clamped interpolation from 0, cut to its whole part towards zero.
    return static_cast<int>(b * std::clamp(t, 0.0f, 1.0f));
}
// Also runs downwards: from 80 to 0 at t 0.25 gives 60.
int Lerp(float a, float b, float t) {
    return static_cast<int>(a + (b - a) * std::clamp(t, 0.0f, 1.0f));
}
// How far the runner is along a hit from its start to its end (0 for a hit without length).
float Along(float selfAbsZ, const LaneHit& h) {
    return h.end > h.start ? (selfAbsZ - h.start) / (h.end - h.start) : 0.0f;
}
}  // namespace

// Starts slowly and ends fast, from b to b + c over the duration d, which must not be 0. With b 0,
// c 16 and d 2, t 1 gives 16 * 0.5^4 = 1.
float QuenloUnitlity::QuartEaseIn(float t, float b, float c, float d) {
    const float u = t / d;
    return c * u * u * u * u + b;
}

// The mirror of the ease-in, fast first: with b 0, c 16 and d 2, t 1 gives u = -0.5 and 16 * (1 -
// 0.0625) = 15.
float QuenloUnitlity::QuartEaseOut(float t, float b, float c, float d) {
    const float u = t / d - 1.0f;
    return b - c * (u * u * u * u - 1.0f);
}

// ------------------------------------------------------------------------------------------ rules

int QuenloRules::WeighFloor(const std::vector<LaneHit>& hits, float selfAbsZ, int roadIdx,
                            QuenloAIInterface& model, tAnimType& act) {
    // Reset here because AILogic passes the same variable for each lane; a jump found in one lane
    // would otherwise carry over to the next.
    act = tAnimType::kNormal;
    int weight = roadIdx == 1 && model.EnableCenterPriority() ? CfgWeight::m_centerRoadWeight : 0;
    int count = 0;
    bool stop = false;
    for (const LaneHit& h : hits) {
        if (stop) break;
        // Props do not count as obstacles, so a box behind a row of props can still be the first
        // one for the slide rule below.
        if (h.type != tObjType::kProp) ++count;
        // Nearness of the hit: 0 when its start lies a full look distance ahead, 1 when the runner
        // is level with it. With the runner at 500 and a train starting at 540, t = (500 - 440) /
        // 100 = 0.6, which costs the lane -200 * 0.6 = -120.
        const float t = (selfAbsZ - (h.start - CfgPatch::m_LookDistance)) / CfgPatch::m_LookDistance;
        const bool touching = h.distance == 0.0f;
        switch (h.type) {
            case tObjType::kTrain:
                // A touched train outweighs whatever else the lane offers, and nothing behind it
                // is read.
                if (touching) {
                    weight += CfgWeight::m_wallWeight;
                    stop = true;
                } else {
                    weight += Lerp0(static_cast<float>(CfgWeight::m_blockWeight), t);
                }
                break;
            case tObjType::kTerrace:
            case tObjType::kBox:
                weight += touching ? CfgWeight::m_jumpBaseWeight
                                   : Lerp0(static_cast<float>(CfgWeight::m_jumpBaseWeight), t);
                // A falling runner slides at the first obstacle whatever its distance, while in
                // other cases the jump waits until the box is within reach. A later hit that
                // qualifies overwrites the action of an earlier one.
                if (count == 1 && model.IsCurAnimState(tOpKey::kKeyFall))
                    act = tAnimType::kSilde;
                else if (model.DoActFloorByWithDistance(tObjType::kBox, h.distance))
                    act = tAnimType::kJump;
                break;
            case tObjType::kHandrail:
                weight += touching ? CfgWeight::m_slideBaseWeight
                                   : Lerp0(static_cast<float>(CfgWeight::m_slideBaseWeight), t);
                if (model.DoActFloorByWithDistance(tObjType::kHandrail, h.distance)) act = tAnimType::kSilde;
                break;
            case tObjType::kSlope:
                weight += Lerp0(static_cast<float>(CfgWeight::m_slopeWeight), t);
                // What lies behind a ramp does not count, since the ramp takes the runner up and
                // over the floor there.
                stop = true;
                break;
            case tObjType::kProp:
                weight += touching ? CfgWeight::m_propBaseWeight
                                   : Lerp0(static_cast<float>(CfgWeight::m_propBaseWeight), t);
                break;
            case tObjType::kSpeedupFloor:
                weight += touching ? CfgWeight::m_SpeedupBaseWeight
                                   : Lerp0(static_cast<float>(CfgWeight::m_SpeedupBaseWeight), t);
                break;
            case tObjType::kSpeeddownFloor:
                weight += touching ? CfgWeight::m_SpeeddownBaseWeight
                                   : Lerp0(static_cast<float>(CfgWeight::m_SpeeddownBaseWeight), t);
                break;
            default:
                break;
        }
    }
    return weight;
}

int QuenloRules::WeighOnTrain(const std::vector<LaneHit>& hits, eng::Vec3 selfPos, int roadIdx,
                              uint8_t curRoadIdx, QuenloAIInterface& model, tAnimType& act) {
    act = tAnimType::kNormal;
    // A small bonus for the runner's own lane, so equal roofs do not make it change lanes.
    int weight = roadIdx == curRoadIdx ? CfgWeight::m_centerRoadWeight : 0;
    const float selfAbsZ = std::fabs(selfPos.z);
    // The train (or ramp) the runner is on, and where it ends.
    std::optional<tObjType> first;
    float firstEnd = 0.0f;
    bool stop = false;
    for (const LaneHit& h : hits) {
        if (stop) break;
        const float t = (selfAbsZ - (h.start - CfgPatch::m_LookDistance)) / CfgPatch::m_LookDistance;
        const bool touching = h.distance == 0.0f;
        const float onBase = static_cast<float>(CfgWeight::m_onTrainBaseWeight);
        switch (h.type) {
            case tObjType::kTrain:
            case tObjType::kSlope:
                // A roof is worth most at its start and nothing at its end: on a train from 100 to
                // 160 with the runner at 115, a quarter is used up and 80 drops to 60. Its type
                // and end are kept for judging the next carriage.
                if (touching) {
                    first = h.type;
                    firstEnd = h.end;
                    weight += Lerp(onBase, 0.0f, Along(selfAbsZ, h));
                } else if (h.type == tObjType::kSlope) {
                    // A ramp ahead attracts the runner only from its own lane; in the other lanes
                    // it adds nothing. In both cases the reading ends there.
                    if (roadIdx == curRoadIdx) weight += CfgWeight::m_climbingWeight;
                    stop = true;
                } else if (!first) {
                    if (selfPos.y > CfgPatch::m_transY + 0.1f)
                        weight += Lerp0(static_cast<float>(CfgWeight::m_blockWeight), t);
                } else {
                    // The next carriage: jumped to when the roof under the runner ends soon and the gap
                    // can be cleared.
                    if (*first != tObjType::kSlope &&
                        model.DoActFloorByWithDistance(tObjType::kCliff, firstEnd - selfAbsZ)) {
                        // The gap is measured from the end of the roof to the start of the next
                        // carriage and must be shorter than the run of 60 frames. At speed 120 and
                        // 60 frames a second that is 120 units.
                        if (h.start - firstEnd < model.DistanceWithFps(60))
                            act = tAnimType::kJump;
                        else
                            eng::Log::info("距离太远,无法跳跃过去另一节车");
                    }
                    // Added whether or not the jump is chosen. For a carriage still ahead Along is
                    // negative and clamps to 0, so it brings the full 80.
                    weight += Lerp(onBase, 0.0f, Along(selfAbsZ, h));
                }
                break;
            case tObjType::kHandrail:
            case tObjType::kBox:
                weight += touching ? CfgWeight::m_blockWeight
                                   : Lerp0(static_cast<float>(CfgWeight::m_blockWeight), t);
                break;
            case tObjType::kProp:
                weight += touching ? CfgWeight::m_propBaseWeight
                                   : Lerp0(static_cast<float>(CfgWeight::m_propBaseWeight), t);
                break;
            default:
                break;
        }
    }
    return weight;
}

uint8_t QuenloRules::MaxLane(const std::array<RoadData, 3>& roads) {
    uint8_t best = 0;
    for (uint8_t i = 1; i < 3; ++i)
        if (roads[i].m_weight > roads[best].m_weight) best = i;
    return best;
}

// Moves one lane at a time: from lane 0 to lane 2 it gives a single Right, and the second step has
// to come from a later pass. An action is either a jump or a slide, so two slots are enough.
int QuenloRules::Keys(uint8_t to, uint8_t cur, tAnimType act, tOpKey (&out)[2]) {
    int n = 0;
    if (to != cur) {
        if (to == 2)
            out[n++] = tOpKey::kKeyRight;
        else if (to == 1)
            out[n++] = cur == 0 ? tOpKey::kKeyRight : tOpKey::kKeyLeft;
        else
            out[n++] = tOpKey::kKeyLeft;
    }
    if (act == tAnimType::kJump) out[n++] = tOpKey::kKeyJump;
    if (act == tAnimType::kSilde) out[n++] = tOpKey::kKeySlide;
    return n;
}

void QuenloRules::GetTranExtentPos(const eng::Collider& c, float& start, float& end) {
    const eng::Node& n = c.node();
    const float p = std::fabs(n.xform().position().z + n.xform().localPosition().z +
                              static_cast<const eng::Vec3&>(c.center).z);
    // A collider of another shape keeps an extent of 0 to 0, which Along treats as a hit without
    // length.
    start = end = 0.0f;
    if (const auto* box = dynamic_cast<const eng::BoxCollider*>(&c)) {
        const float half = static_cast<const eng::Vec3&>(box->size).z * 0.5f;
        start = p - half;
        end = p + half;
    } else if (const auto* cap = dynamic_cast<const eng::CapsuleCollider*>(&c)) {
        start = p - cap->radius;
        end = p + cap->radius;
    } else if (const auto* sph = dynamic_cast<const eng::SphereCollider*>(&c)) {
        start = p - sph->radius;
        end = p + sph->radius;
    }
}

// ---------------------------------------------------------------------------------- root component

template <typename T>
void QuenloRootAI<T>::Init(T& model, bool withMarkers) {
    m_enableDebug = false;
    if (withMarkers && eng::Resources::exists("dbAISphere", ".node.json")) {
        if (auto tpl = eng::Resources::loadTemplate("dbAISphere")) {
            m_enableDebug = true;
            // The markers are cloned without the runner's node as parent, so they do not go away
            // with it; onDestroy removes them.
            for (auto& m : m_debugSphere) m = &world().clone(*tpl, nullptr);
            m_debugLines = &eng::DebugLines::Of(world());
        }
    }
    m_modelCtrl = &model;
    // Read once; a layer mask that changes later is not picked up until Init runs again.
    m_rayMaskLayer = model.RaycastMask();
    __hits.reserve(16);
    __laneHits.reserve(16);
}

template <typename T>
void QuenloRootAI<T>::Reset() {
    m_curRoadIdx = 1;
    m_onTrain = false;
    m_maxPowerIdx = 0;
    // 255 is no lane, so the first choice after a reset counts as a change and its keys are
    // pressed.
    m_preMaxIdx = 255;
    m_preMaxRoad = RoadData{};
    m_arrRoadData = {};
}

template <typename T>
void QuenloRootAI<T>::fixedUpdate() {
    // One pass a frame at most: when a slow frame runs several physics steps, those after the
    // first pass stop here until lateUpdate has set the index back to 0.
    if (m_modelCtrl == nullptr || !m_modelCtrl->EnableAI() || m_logicRoundIdx != 0) return;
    ++m_intervalFps;
    if (m_intervalFps % CfgPatch::m_intervalUpdateTime != 0) return;
    m_intervalFps = 0;
    AILogic();
    m_logicRoundIdx = 1;
}

template <typename T>
void QuenloRootAI<T>::lateUpdate() {
    if (m_logicRoundIdx != 1) return;
    // Keys are pressed again while the runner's lane differs from the choice, which completes a
    // move over two lanes: heading from 0 to 2, the next pass reads lane 1 and sends the second
    // Right.
    if (m_maxPowerIdx != m_preMaxIdx || m_preMaxIdx != m_curRoadIdx) {
        m_preMaxIdx = m_maxPowerIdx;
        PlayOpAction(m_maxPowerIdx);
    }
    m_logicRoundIdx = 0;
}

template <typename T>
void QuenloRootAI<T>::onDestroy() {
    for (auto& m : m_debugSphere)
        if (eng::Node* n = m.get()) n->world().destroy(*n);
}

template <typename T>
void QuenloRootAI<T>::AILogic() {
    ++m_passes;
    // Taken once, so the three lanes are weighed from the same position even though they are swept
    // one after another.
    __position = node().xform().position();
    m_curRoadIdx = m_modelCtrl->CurRoleRoadIdx();
    m_onTrain = false;
    tAnimType act = tAnimType::kNormal;
    // The centre goes first because its weight decides, together with the runner's lane, whether
    // the side lanes are weighed. From lane 0 these are normally lanes 0 and 1, from lane 2 lanes
    // 1 and 2.
    m_arrRoadData[1].m_weight = OnFloorAIWeight(m_modelCtrl->RoadPosition(1), 1, act);
    m_arrRoadData[1].m_action = act;
    const int centre = m_arrRoadData[1].m_weight;
    if (QuenloRules::WeighLeft(m_curRoadIdx, centre)) {
        m_arrRoadData[0].m_weight = OnFloorAIWeight(m_modelCtrl->RoadPosition(0), 0, act);
        m_arrRoadData[0].m_action = act;
    } else {
        // INT_MIN lies below what a weighed lane can reach, so a skipped lane cannot be chosen.
        m_arrRoadData[0] = RoadData{INT_MIN, tAnimType::kNormal};
    }
    if (QuenloRules::WeighRight(m_curRoadIdx, centre)) {
        m_arrRoadData[2].m_weight = OnFloorAIWeight(m_modelCtrl->RoadPosition(2), 2, act);
        m_arrRoadData[2].m_action = act;
    } else {
        m_arrRoadData[2] = RoadData{INT_MIN, tAnimType::kNormal};
    }
    // The model's last chance to change the weights before the choice; CharacterAI leaves them as
    // they are.
    PowerAddition();
    m_maxPowerIdx = QuenloRules::MaxLane(m_arrRoadData);
}

template <typename T>
const eng::Collider* QuenloRootAI<T>::ReadHits() {
    // Nearest object first by its |z| (hits without an object first).
    std::sort(__hits.begin(), __hits.end(), [](const eng::RaycastHit& a, const eng::RaycastHit& b) {
        // The order follows the objects' positions, not the sweep distance, which is 0 for several
        // touching hits at once. The weighing depends on it, as a train or ramp can end the
        // reading. The -1 puts hits without an object in front, since no |z| is negative.
        const float az = a.collider != nullptr ? std::fabs(a.collider->node().xform().position().z) : -1.0f;
        const float bz = b.collider != nullptr ? std::fabs(b.collider->node().xform().position().z) : -1.0f;
        return az < bz;
    });
    // The buffer still holds the previous lane's hits.
    __laneHits.clear();
    const eng::Collider* last = nullptr;
    for (const eng::RaycastHit& h : __hits) {
        if (h.collider == nullptr) continue;
        LaneHit lh;
        lh.type = m_modelCtrl->GetTypeByCollider(h.collider);
        lh.distance = h.distance;
        QuenloRules::GetTranExtentPos(*h.collider, lh.start, lh.end);
        __laneHits.push_back(lh);
        last = h.collider;
    }
    return last;
}

template <typename T>
void QuenloRootAI<T>::DrawDebugLine(eng::Vec3 from, eng::Vec3 to, eng::Color color) {
    if (eng::DebugLines* lines = m_debugLines.get()) lines->add(from, to, color, eng::Time::fixedDeltaTime());
}

template <typename T>
int QuenloRootAI<T>::OnFloorAIWeight(eng::Vec3 origin, int roadIdx, tAnimType& actType) {
    const eng::Vec3 dir{0.0f, 0.0f, static_cast<float>(CfgPatch::m_zDir)};
    // The sweep starts 10 units ahead of the lane point, and with its radius of 5 its front is at
    // 15. A wall 20 units ahead of that point is therefore met at distance 5, and it is this
    // shorter distance that the jump and slide rules compare.
    origin = origin + dir * 10.0f;
    const eng::Vec3 self = __position + eng::Vec3{0.0f, 1.0f, 0.0f};
    if (m_enableDebug) {
        // The lane's look ahead, and the runner to where the sweep starts.
        DrawDebugLine(origin, origin + dir * CfgPatch::m_LookDistance, eng::Color::green());
        DrawDebugLine(self, origin + dir * 10.0f, eng::Color::blue());
    }
    eng::Physics::current().capsuleCastAll({origin.x, -0.1f, origin.z}, {origin.x, 11.0f, origin.z}, 5.0f,
                                           dir, __hits, CfgPatch::m_LookDistance, m_rayMaskLayer);
    const eng::Collider* last = ReadHits();
    const int weight = QuenloRules::WeighFloor(__laneHits, std::fabs(self.z), roadIdx, *m_modelCtrl, actType);
    if (m_enableDebug)
        if (eng::Node* marker = m_debugSphere[static_cast<std::size_t>(roadIdx)].get())
            marker->xform().setPosition(last != nullptr ? last->node().xform().position() : __position);
    return weight;
}

template <typename T>
int QuenloRootAI<T>::OnTrainsAIWeight(eng::Vec3 origin, int roadIdx, tAnimType& actType) {
    const eng::Vec3 dir{0.0f, 0.0f, static_cast<float>(CfgPatch::m_zDir)};
    const eng::Vec3 self = m_modelCtrl->OnTrainRoadPosition(roadIdx);
    if (m_enableDebug) DrawDebugLine(origin, origin + dir * CfgPatch::m_LookDistance, eng::Color::green());
    // Unlike the floor sweep, this one starts at the given origin without a shift, so the origin's
    // height matters here.
    eng::Physics::current().sphereCastAll(origin, 7.0f, dir, __hits, CfgPatch::m_LookDistance,
                                          m_rayMaskLayer);
    const eng::Collider* last = ReadHits();
    const int weight =
        QuenloRules::WeighOnTrain(__laneHits, self, roadIdx, m_curRoadIdx, *m_modelCtrl, actType);
    if (m_enableDebug)
        if (eng::Node* marker = m_debugSphere[static_cast<std::size_t>(roadIdx)].get())
            marker->xform().setPosition(last != nullptr ? last->node().xform().position() : __position);
    return weight;
}

template <typename T>
void QuenloRootAI<T>::PlayOpAction(uint8_t toRoadIdx) {
    tOpKey keys[2];
    const int n = QuenloRules::Keys(toRoadIdx, m_curRoadIdx, m_arrRoadData[toRoadIdx].m_action, keys);
    for (int i = 0; i < n; ++i) m_modelCtrl->OpLogic(keys[i]);
}

// The member bodies live in this source file, so a further model type needs its own line here, or
// its users will not link.
template class QuenloRootAI<CharacterAI>;

// ---------------------------------------------------------------------------------- local runner

CharacterAI* CharacterAI::m_shared = nullptr;

void CharacterAI::start() {
    m_shared = this;
    m_character = node().get<Character>();
    // A component placed on a node without a Character drives the shared one instead.
    if (m_character == nullptr) m_character = Character::Instance();
    Init(*this, true);
    eng::Log::info("CharacterAI: the autopilot drives the runner");
}

void CharacterAI::onDestroy() {
    QuenloRootAI<CharacterAI>::onDestroy();
    // Cleared only by the instance it points to, so a newer autopilot stays registered when an
    // older one goes.
    if (m_shared == this) m_shared = nullptr;
}

eng::LayerMask CharacterAI::RaycastMask() {
    const Layers& l = Layers::Instance();
    eng::LayerMask mask = 0;
    // A negative layer number is skipped, because shifting by it would be undefined; layer 8 sets
    // the bit 256.
    for (int layer : {l.Hit, l.RealPVP, l.Ramp})
        if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
    return mask;
}

bool CharacterAI::EnableAI() {
    Game* g = Game::Instance();
    auto* s = g != nullptr ? g->curCharacterState() : nullptr;
    // An exact type match: a state derived from RunningState does not count. The null test has to
    // come first, since typeid of a null polymorphic pointer's target throws.
    return s != nullptr && typeid(*s) == typeid(NORVAK::Velmor::Characters::States::RunningState);
}

uint8_t CharacterAI::CurRoleRoadIdx() {
    // The lane being headed for, not the one the runner is still crossing from, so a lane change
    // under way already counts as done. The clamp keeps the value usable as an index into the
    // three lanes.
    return static_cast<uint8_t>(m_character != nullptr ? std::clamp(m_character->TrackIndexTarget(), 0, 2)
                                                       : 1);
}

tObjType CharacterAI::GetTypeByCollider(const eng::Collider* c) {
    if (c == nullptr) return tObjType::kNone;
    const Layers& l = Layers::Instance();
    const eng::Node& n = c->node();
    if (n.layer() == l.Hit) {
        const auto* box = dynamic_cast<const eng::BoxCollider*>(c);
        if (box == nullptr) {
            // Level content puts only boxes on "Hit"; anything else is a fault of the content.
            eng::Log::error("CharacterAI: the Hit collider of [" + n.name() + "] is not a box");
            return tObjType::kNone;
        }
        // Boxes are told apart by shape, then by height. One 60 deep and 1 high is a terrace, the
        // same depth at 10 high a train; one 10 deep is a handrail with its node at height 18 and
        // a box at height 3.
        const eng::Vec3 size = box->size;
        if (size.z > CfgCollider::m_smallBlockZSize)
            return size.y < 1.2f ? tObjType::kTerrace : tObjType::kTrain;
        return n.xform().position().y > CfgCollider::m_farwayFloorY ? tObjType::kHandrail : tObjType::kBox;
    }
    if (n.layer() == l.Ramp) return tObjType::kSlope;
    if (n.layer() == l.RealPVP) {
        // Only the start of the name is compared, so a suffix does not matter; other objects on
        // this layer count as props.
        if (n.name().rfind("HPowerup_AccBand", 0) == 0) return tObjType::kSpeedupFloor;
        if (n.name().rfind("HPowerup_DecBand", 0) == 0) return tObjType::kSpeeddownFloor;
        return tObjType::kProp;
    }
    return tObjType::kNone;
}

eng::Vec3 CharacterAI::LanePoint(int roadIdx, float y) {
    const float gameZ = m_character != nullptr ? m_character->GamePosition().z : 0.0f;
    // The lane's middle where the runner stands in it: the route's position of the lane's x (-20, 0 and
    // 20 for lanes 0, 1 and 2), not the lane x itself, which lies a lane to the right.
    using NORVAK::Velmor::Routes::Route;
    eng::Vec3 w = NORVAK::Velmor::Level::GamePositionRoot::Get().GetWorldPosition(
        Route::GetPosition(static_cast<float>(Route::GetTrackX(roadIdx)), gameZ));
    // The route's own height is replaced, so sweeps and lines keep a fixed height.
    w.y = y;
    return w;
}

eng::Vec3 CharacterAI::RoadPosition(int roadIdx) {
    // Gives height 2 + 10 = 12. The floor sweep uses only x and z of this point; the height shows
    // in the debug lines.
    return LanePoint(roadIdx, CfgPatch::m_defY + CfgPatch::m_testOffY);
}

eng::Vec3 CharacterAI::OnTrainRoadPosition(int roadIdx) {
    return LanePoint(roadIdx, CfgPatch::m_testOffY);
}

void CharacterAI::OpLogic(tOpKey key) {
    Game* g = Game::Instance();
    auto* s = g != nullptr ? g->curCharacterState() : nullptr;
    if (s == nullptr) return;
    SwipeDir dir = SwipeDir::None;
    const char* line = nullptr;
    switch (key) {
        case tOpKey::kKeyLeft:
            dir = SwipeDir::Left;
            line = "左转";
            break;
        case tOpKey::kKeyRight:
            dir = SwipeDir::Right;
            line = "右转";
            break;
        case tOpKey::kKeySlide:
            dir = SwipeDir::Down;
            line = "下滑";
            break;
        case tOpKey::kKeyJump:
            dir = SwipeDir::Up;
            line = "跳跃";
            break;
        default:
            return;
    }
    // Counted after the returns above, so only keys handed on as a swipe are included.
    ++m_keys;
    s->HandleSwipe(dir);
    eng::Log::info(line);
}

bool CharacterAI::IsCurAnimState(tOpKey key) {
    if (m_character == nullptr) return false;
    switch (key) {
        case tOpKey::kKeySlide:
            return m_character->IsRolling();
        case tOpKey::kKeyJump:
            return m_character->IsJumping();
        case tOpKey::kKeyFall:
            return m_character->IsFalling();
        default:
            return false;
    }
}

float CharacterAI::DistanceWithFps(int fpsCount) {
    const float speed = m_character != nullptr ? m_character->CurrentSpeed() : 0.0f;
    // The distance run in that many frames at the current speed and frame time: 10 frames at speed
    // 120 and 1/60 s make 20 units. Without a character it is 0.
    return static_cast<float>(fpsCount) * speed * PvpBehaviour::Time::deltaTime();
}

void CharacterAI::onGUI(eng::ImmediateGui& gui) {
    gui.Label({0, 0, 200, 50},
              Strings::Get(std::string_view("AUTOPILOT_LANE"), {std::to_string(m_curRoadIdx)}));
    // A lane that was not weighed shows INT_MIN, -2147483648.
    for (int i = 0; i < 3; ++i)
        gui.Label({0, 30.0f + 30.0f * static_cast<float>(i), 200, 100},
                  Strings::Get(std::string_view("AUTOPILOT_POWER"),
                               {std::to_string(m_arrRoadData[static_cast<std::size_t>(i)].m_weight)}));
    gui.Label({200, 0, 200, 100},
              Strings::Get(std::string_view("AUTOPILOT_MAX_POWER"), {std::to_string(m_maxPowerIdx)}));
    gui.Label({0, 300, 200, 100},
              Strings::Get(std::string_view(m_onTrain ? "AUTOPILOT_ON_TRAIN" : "AUTOPILOT_ON_GROUND")));
}

bool CharacterAI::DoActFloorByWithDistance(tObjType, float objDis) {
    // Acts about 10 frames ahead, so the reach grows with speed: at speed 120 and 1/60 s an
    // obstacle is due from 20.5 units on. The type is not looked at; boxes, handrails and roof
    // ends share this reach.
    return objDis - DistanceWithFps(10) <= 0.5f;
}

}  // namespace QuenloAI
