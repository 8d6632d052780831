#pragma once
// The physics world of one engine world: it keeps the enabled colliders in a PhysicsScene, answers
// casts and overlaps, and on every physics step of the frame loop updates the touching pairs and
// raises onTriggerExit, then onTriggerEnter, on the scripts of both sides.
//
// Contacts: a pair counts when one side belongs to a Body and one side is a trigger (a solid collider
// meeting a trigger is reported too), on layers that collide. Each step raises all exits first, then
// all enters, both in the order of the pair's collider ids (lower id, then higher). A side receives
// them on every enabled script of the collider's node, and of the Body's node when the body is on a
// parent. Disabling, deactivating or destroying a collider raises its exits at once, while both sides
// still exist.
//
// Ownership: one instance per World, made on first use, destroyed with the engine (shutdownHook).
// It holds collider ids, never owning pointers; colliders unregister themselves in onDisable.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsScene.h"

namespace eng {

class World;
class Engine;
class Collider;
class Body;
class CapsuleMover;

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point, normal;
};

// What the physics keeps of one enabled collider besides its proxy. Owned by Physics (a node of its
// map, which stays in place); the collider points back at it while it is enabled.
struct PhysicsEntry {
    Collider* collider;
    Body* body;
    Vec3 lastCenter;  // collider centre at the previous step (bodies only)
    bool hasLast;
    // Listed in dirty_: checked at the next sync. Posed: its pose, parent or layer changed, so the
    // proxy is rebuilt; otherwise only fields were assigned, and it is rebuilt when they differ
    // from the ones it was built from (local, trigger).
    bool dirty = false;
    bool posed = false;
    Collider::LocalShape local;
    bool trigger = false;
    // What the proxy was last built with (bodies only): a body collider left untold since then
    // still has that shape, so a step only works out its motion again from these.
    Vec3 builtCenter;
    Vec3 builtMotion;
};

class Physics {
  public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The physics of a world, made on first use; when the world is the current engine's, its
    // physics steps come from the engine's physicsHook.
    static Physics& of(World& world);
    // Of the current engine's world.
    static Physics& current();

    // Script types for templates ("BoxCollider" with "center", "size", "isTrigger", ...) and the named
    // layers; idempotent. Called on first use as well.
    static void registerTypes();

    // Queries, on the poses the colliders have now. Hits come nearest first (ties by collider id).
    std::vector<RaycastHit> capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                           float maxDistance = mathf::Infinity, LayerMask mask = kAllLayers,
                                           QueryTriggers q = QueryTriggers::Collide);
    std::vector<RaycastHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                          float maxDistance = mathf::Infinity, LayerMask mask = kAllLayers,
                                          QueryTriggers q = QueryTriggers::Collide);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = mathf::Infinity,
                                       LayerMask mask = kAllLayers, QueryTriggers q = QueryTriggers::Collide);
    // The same into a list the caller keeps (cleared first, never holding an earlier query's hits):
    // for casts made every frame, which then allocate nothing once the list has grown.
    void capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction, std::vector<RaycastHit>& out,
                        float maxDistance = mathf::Infinity, LayerMask mask = kAllLayers,
                        QueryTriggers q = QueryTriggers::Collide);
    void sphereCastAll(Vec3 origin, float radius, Vec3 direction, std::vector<RaycastHit>& out,
                       float maxDistance = mathf::Infinity, LayerMask mask = kAllLayers,
                       QueryTriggers q = QueryTriggers::Collide);
    void raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out,
                    float maxDistance = mathf::Infinity, LayerMask mask = kAllLayers,
                    QueryTriggers q = QueryTriggers::Collide);
    // Colliders touching the shape, by ascending id.
    std::vector<Collider*> overlap(const Shape& shape, LayerMask mask = kAllLayers,
                                   QueryTriggers q = QueryTriggers::Collide);
    void overlap(const Shape& shape, std::vector<Collider*>& out, LayerMask mask = kAllLayers,
                 QueryTriggers q = QueryTriggers::Collide);
    // Broad phase only: the colliders whose world bounds meet b, by ascending id, into a list the
    // caller keeps (cleared first). For per-frame look-ups that would otherwise walk the whole world.
    // The bounds are those of the last step, move or query (no pose sync: that costs a pass over
    // every collider); a caller that needs exact poses reads them from the colliders it gets.
    void collidersIn(const Bounds& b, std::vector<Collider*>& out);

    void ignoreLayerCollision(int a, int b, bool ignore = true) { scene_.ignoreLayerCollision(a, b, ignore); }
    bool getIgnoreLayerCollision(int a, int b) const { return !scene_.layersCollide(a, b); }

    // One physics step: pose sync, pair update, exits then enters. The frame loop calls it.
    void step();
    // Copies every collider's current pose into the scene (queries and moves do it themselves).
    void syncTransforms();
    // Syncs the poses and brings the contact search's kept pairs up to date, as the next steps would
    // (PhysicsScene::prepareIdlePairs): for a moment outside play, after much was added (a race's
    // loading). No contact is reported; what the steps after it report is the same.
    void prepareSteps();
    // The floating origin moved every object by offset: keeps that from reading as body motion.
    void shiftOrigin(Vec3 offset);
    // A body moving farther than this between two steps is taken as placed, not swept.
    float maxSweepDistance = 100.0f;

    const PhysicsScene& scene() const { return scene_; }
    // Proxies rebuilt by syncs so far (the colliders, of bodies or standing, whose pose, layer or
    // fields changed): what a sync costs, for tests and benchmarks. A body collider left as it was
    // keeps its proxy and only has its motion worked out again.
    std::uint64_t proxiesRebuilt() const { return proxiesRebuilt_; }
    Collider* collider(int id) const;

    // Colliders attached to nodes of this world, enabled or not (pooled instances held aside and
    // asleep included): the most that can be enabled at once. The physics keeps room for that many
    // in its registries (entries, proxies, the id index), taken as colliders are attached, when an
    // instance is made, so that enabling one inside a frame of play allocates nothing. More enabled
    // at once than that (never, unless counted wrong) only grows the registries as before.
    int attachedColliders() const { return *attachedColliders_; }
    int roomFor() const { return room_; }

  private:
    friend class Collider;
    friend class Body;
    friend class CapsuleMover;

    // One per enabled collider (see PhysicsEntry).
    using Entry = PhysicsEntry;

    void add(Collider& c);
    void removeCollider(Collider& c);
    // Room for every attached collider, grown by doubling (a pool stocking hundreds asks a few times).
    void keepRoom();
    // The colliders at and below a body's node: the only ones whose attached body it can change.
    void refreshBodies(const Body& changed);
    void refreshBodiesBelow(const Node& n);
    void forgetMotion(const Body& b);
    // The proxy of this collider no longer matches its pose, layer or fields (Collider tells).
    void markDirty(const Collider& c, bool posed);
    void setMoving(Entry& e, Body* body);
    // Brings the proxies up to date: the marked colliders are rebuilt, and at a step every body's
    // collider has its motion worked out; a collider standing still is not looked at.
    void sync(bool stepping);
    void syncEntry(int id, Entry& e, bool stepping);
    // The step of a body collider whose pose and fields are as its proxy was built from: only the
    // motion (and where it was) moves on, exactly as a rebuild would leave them.
    void keepEntry(int id, Entry& e);
    void deliver(Collider& self, Collider& other, bool enter);
    void deliverPair(Collider& a, Collider& b, bool enter);
    // The colliders of the scene's hits (cleared first); hits of colliders gone since are left out.
    void toHits(const std::vector<CastHit>& hits, std::vector<RaycastHit>& out) const;

    World& world_;
    PhysicsScene scene_;
    std::unordered_map<int, Entry> entries_;
    // Nodes of removed entries, reused by the next add: colliders switched off and on during play
    // (the runner's trigger, pooled track objects) then allocate nothing.
    std::vector<std::unordered_map<int, Entry>::node_type> spareEntries_;
    // Entries with a body, synced every time; entries are map nodes, which stay in place.
    std::vector<std::pair<int, Entry*>> moving_;
    // Entries to re-sync, reached without a look-up (map nodes, spare ones included, stay in place).
    // A removed one is unmarked and skipped; one may be listed twice after a remove and re-add, the
    // entry's flag keeps it to one rebuild.
    std::vector<Entry*> dirty_;
    std::vector<std::pair<int, int>> touching_;  // sorted
    // The callbacks of the running step; a collider leaving mid-step settles its own queued items.
    struct Queued {
        std::pair<int, int> pair;
        bool enter;
        bool done;
    };
    std::vector<Queued> queue_;
    // Kept between steps so a step allocates nothing: the pairs of this step and the differences.
    std::vector<std::pair<int, int>> now_, diff_;
    // The scripts a trigger callback goes to, one list per nesting level (a callback may remove a
    // collider, which delivers exits from inside the delivery); a deque keeps the outer lists in place.
    std::deque<std::vector<Ref<Script>>> targets_;
    static constexpr std::size_t kDeliverLevelsKept = 4;
    static constexpr std::size_t kDeliverRoom = 32;  // scripts of a collider's node and its body's
    static constexpr std::size_t kKeptQueryCandidates = 512;
    std::size_t deliverDepth_ = 0;
    std::vector<int> queryIds_;                             // overlap's scratch
    std::vector<CastHit> castHits_;                         // the casts' scratch
    std::vector<PhysicsScene::Candidate> queryCandidates_;  // collidersIn's scratch
    std::vector<std::pair<int, int>> removedExits_;         // removeCollider's scratch
    static constexpr std::size_t kScratchRoom = 256;        // the scratch lists' room, taken with the rest
    std::size_t queuePos_ = 0;
    std::uint64_t proxiesRebuilt_ = 0;
    std::shared_ptr<int> attachedColliders_ = std::make_shared<int>(0);
    int room_ = 0;
    ScopedConnection stepHook_, shutdown_;
};

}  // namespace eng
