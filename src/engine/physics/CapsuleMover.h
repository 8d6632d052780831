#pragma once
// Moves its node as an upright capsule that collides with solid colliders and slides along them.
// The path of each move is swept, so no distance per call lets it pass through a thin obstacle.
// Triggers are ignored, and so are colliders on the mover's own node and below it.
//
// Ownership: a script owned by its node. Switching it off (setEnabled(false)) makes move() a no-op;
// the owner then places the node directly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Shapes.h"

namespace eng {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool any(CollisionFlags f, CollisionFlags bit) {
    return (static_cast<std::uint8_t>(f) & static_cast<std::uint8_t>(bit)) != 0;
}

class CapsuleMover : public Script {
  public:
    // Authored fields. The capsule is upright (along world y) and unscaled whatever the node's pose.
    Vec3 center{0, 1, 0};
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees: steeper surfaces are walls
    float skinWidth = 0.08f;   // kept between the capsule and what it touches

    // Moves by delta with collision and answers where it touched. Does nothing (None) while the
    // mover or its node is off.
    CollisionFlags move(Vec3 delta);
    // Whether the last move touched something below.
    bool isGrounded() const { return any(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }

    // The capsule at the node's current position.
    CapsuleShape worldCapsule() const;

    // Takes room for a sweep's candidates, so a fresh scene's first moves allocate nothing.
    void awake() override;

  private:
    static constexpr std::size_t kCandidateRoom = 64;
    CollisionFlags flags_ = CollisionFlags::None;
    std::vector<PhysicsScene::Candidate> candidates_;  // move()'s broad-phase scratch, kept between moves
};

}  // namespace eng
