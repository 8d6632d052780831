#pragma once
// The collision world over plain shapes: proxies by id, a broad phase of cells along z (the track runs
// along +z, so almost every query touches a few cells), layer masks, the layer pairs that never
// collide, casts, overlaps and the touching pairs that contacts are made of.
//
// Ownership: the scene owns copies of its proxies; `user` is the caller's pointer, never followed.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace eng {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

// Whether queries report trigger proxies.
enum class QueryTriggers { Collide, Ignore };

struct Proxy {
    Shape shape;
    int layer = 0;
    bool trigger = false;
    // Belongs to a moving body: only pairs with at least one moving side become contacts.
    bool moving = false;
    // Displacement of a moving proxy since the previous step; contacts test the swept volume so that
    // a fast body cannot pass a thin trigger between two steps.
    Vec3 motion;
    void* user = nullptr;
};

struct CastHit {
    int id = 0;
    float distance = 0;
    Vec3 point, normal;
};

class PhysicsScene {
  public:
    explicit PhysicsScene(float cellSize = 16.0f);

    // Adds the proxy, or replaces the one with this id.
    void set(int id, const Proxy& p);
    void remove(int id);
    // Only the motion of a proxy the scene holds changes (its bounds and cells stay); no-op otherwise.
    void setMotion(int id, Vec3 motion);
    const Proxy* find(int id) const;
    int size() const { return static_cast<int>(index_.size()); }
    void clear();

    // One pair of layers (symmetric) can be kept from colliding; contacts, casts from a layer and
    // the mover all honour it.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;

    // Every proxy in the mask the caster meets along dir within maxDistance, nearest first (ties by
    // id). Casting from inside a proxy gives a hit at distance 0.
    std::vector<CastHit> castAll(const Shape& caster, Vec3 dir, float maxDistance,
                                 LayerMask mask = kAllLayers, QueryTriggers q = QueryTriggers::Collide) const;
    // The same into a list the caller keeps (cleared first), for casts made every frame.
    void castAll(const Shape& caster, Vec3 dir, float maxDistance, std::vector<CastHit>& out,
                 LayerMask mask = kAllLayers, QueryTriggers q = QueryTriggers::Collide) const;
    // Ids of the proxies in the mask that touch the shape, ascending.
    std::vector<int> overlapAll(const Shape& s, LayerMask mask = kAllLayers,
                                QueryTriggers q = QueryTriggers::Collide) const;
    void overlapAll(const Shape& s, std::vector<int>& out, LayerMask mask = kAllLayers,
                    QueryTriggers q = QueryTriggers::Collide) const;
    // Broad phase only: ids whose bounds meet b, ascending.
    void candidates(const Bounds& b, std::vector<int>& out) const;
    // The same with each proxy and its core, so a caller testing many need not look them up by id
    // nor work the cores out again. The pointers hold until the scene next changes.
    struct Candidate {
        int id;
        const Proxy* proxy;
        const ShapeCore* core;
    };
    void candidates(const Bounds& b, std::vector<Candidate>& out) const;

    // Pairs (lower id first, ascending) that touch now: one side moving, one side a trigger, layers
    // colliding. Moving sides are tested over their swept volume.
    std::vector<std::pair<int, int>> contactPairs() const;
    // The same into a list the caller keeps (cleared first): the physics step asks every tick.
    void contactPairs(std::vector<std::pair<int, int>>& out) const;

  private:
    struct Slot {
        int id = 0;
        Proxy proxy;
        ShapeCore core;  // of proxy.shape: contacts test it against every neighbour
        Bounds bounds;
        int c0 = 0, c1 = -1;  // cells held; c1 < c0 when in wide_
        bool used = false;
    };
    int cellOf(float z) const;
    void link(int slot);
    void unlink(int slot);
    void setMoving(int slot, bool moving);
    std::vector<int>& cell(int c);
    template <typename F>
    void forCandidates(const Bounds& b, F&& f) const;

    float cellSize_;
    std::vector<Slot> slots_;
    std::vector<int> free_;
    std::unordered_map<int, int> index_;                               // id -> slot
    std::vector<std::unordered_map<int, int>::node_type> spareIndex_;  // removed nodes, for the next set
    std::unordered_map<int, std::vector<int>> cells_;                  // cell -> slots
    std::vector<int> wide_;                                            // slots spanning too many cells
    // Slots of moving proxies, in no order: contacts start only from them, and a track holds
    // thousands of standing proxies to a few moving ones.
    std::vector<int> moving_;
    // Emptied cells, kept with their storage: a moving proxy enters a new cell every few steps, and
    // reusing these spares the map node and the list.
    std::vector<std::unordered_map<int, std::vector<int>>::node_type> spareCells_;
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t stampNow_ = 0;
    std::uint32_t ignore_[32] = {};
};

}  // namespace eng
