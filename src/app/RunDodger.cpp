#include "app/RunDodger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "framework/events/Layers.h"
#include "run/character/Character.h"
#include "run/control/Game.h"

namespace velmor_app {

namespace {

constexpr float kLaneWidth = 20.0f;
constexpr int kLanes = 3;
// How far ahead it looks, in seconds of running, and how soon before an obstacle it acts.
constexpr float kLookSeconds = 1.1f;
constexpr float kJumpSeconds = 0.32f;
constexpr float kRollSeconds = 0.30f;
constexpr float kTurnSeconds = 0.55f;
// One swipe at a time: a swipe takes a few frames to register and a lane change a moment to finish.
constexpr float kInputGap = 0.3f;

struct Obstacle {
    int lane;
    float distance;  // from the runner to its front
    bool low;        // a jump clears it
    bool high;       // rolling clears it
};

int laneOf(float x) {
    return static_cast<int>(std::lround((x + kLaneWidth) / kLaneWidth));
}

}  // namespace

void RunDodger::press(eng::KeyCode key) {
    input_.key(key, true);
    input_.key(key, false);
    ++swipes_;
    nextInputTime_ = eng::Time::time() + kInputGap;
}

void RunDodger::step(eng::World& world) {
    const Character* runner = Character::Instance();
    const Game* game = Game::Instance();
    if (runner == nullptr || game == nullptr || eng::Time::time() < nextInputTime_) return;
    const float speed = std::max(1.0f, game->CurrentLevelSpeed());
    const eng::Vec3 at = runner->node().xform().position();
    const int lane = std::clamp(runner->TrackIndexCurrent(), 0, kLanes - 1);
    const int hit = Layers::Instance().Hit;
    std::array<float, kLanes> nearest;  // distance to the nearest obstacle per lane within the look
    nearest.fill(1e9f);
    std::optional<Obstacle> ahead;
    // The physics grid answers what lies ahead (as of this frame's step; an obstacle that has just
    // moved into the look is seen a frame later); walking every node of the world each frame cost
    // more than the rest of the frame.
    const float look = speed * kLookSeconds;
    eng::Physics::of(world).collidersIn(
        eng::Bounds{{0.0f, at.y, at.z + look * 0.5f}, {1e6f, 1e6f, look * 0.5f}}, ahead_);
    for (const eng::Collider* collider : ahead_) {
        // The cheap tests first: most colliders ahead are coins (triggers), which need no cast.
        if (collider->isTrigger || collider->node().layer() != hit) continue;
        const auto* c = dynamic_cast<const eng::BoxCollider*>(collider);
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        const eng::Bounds b = c->bounds();
        const float distance = b.min().z - at.z;
        if (b.max().z < at.z || distance > speed * kLookSeconds) continue;
        const int l = laneOf(b.center.x);
        if (l < 0 || l >= kLanes) continue;
        nearest[static_cast<std::size_t>(l)] = std::min(nearest[static_cast<std::size_t>(l)], distance);
        if (l != lane || (ahead && ahead->distance <= distance)) continue;
        ahead = Obstacle{l, distance, b.max().y <= 10.0f && b.min().y < 1.0f, b.min().y >= 4.0f};
    }
    if (!ahead) return;
    const float seconds = std::max(0.0f, ahead->distance) / speed;
    if (ahead->low) {
        if (seconds <= kJumpSeconds) press(eng::KeyCode::UpArrow);
        return;
    }
    if (ahead->high) {
        if (seconds <= kRollSeconds) press(eng::KeyCode::DownArrow);
        return;
    }
    if (seconds > kTurnSeconds) return;
    // Sideways to the neighbouring lane that stays clear the longest; none clear: keep going.
    int best = -1;
    float bestClear = ahead->distance;
    for (int l : {lane - 1, lane + 1}) {
        if (l < 0 || l >= kLanes) continue;
        if (nearest[static_cast<std::size_t>(l)] > bestClear) {
            best = l;
            bestClear = nearest[static_cast<std::size_t>(l)];
        }
    }
    if (best >= 0) press(best < lane ? eng::KeyCode::LeftArrow : eng::KeyCode::RightArrow);
}

}  // namespace velmor_app
