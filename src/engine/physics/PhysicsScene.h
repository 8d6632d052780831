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
    int size() const { return index_.size(); }
    void clear();
    // Room for n proxies in all (slots, the id index, the moving lists): setting that many allocates
    // nothing but cells. Never shrinks.
    void reserve(int n);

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
    // Brings the kept pairs of standing and idle proxies up to date for both query margins a step
    // takes (none, and the capped one), as the next steps would: for a moment outside play, so the
    // first steps after much was added find them ready. What any step finds is the same.
    void prepareIdlePairs() const;
    // The query margin's cap: a step's widening, at most this.
    static constexpr float kPairMargin = 1e-3f;

  private:
    struct Slot {
        int id = 0;
        Proxy proxy;
        ShapeCore core;  // of proxy.shape: contacts test it against every neighbour
        Bounds bounds;
        int c0 = 0, c1 = -1;  // cells held; c1 < c0 when in wide_
        int moverAt = -1;     // index in movers_, or -1
        bool used = false;
    };
    // Open addressing over cell numbers (a cell's home is its number masked, so a stretch of
    // consecutive cells sits in consecutive entries): a query looks up a few cells per step, and the
    // hash map's node chase cost more than the lists it found.
    // Lifetime: a cell emptied keeps its key until the table is rebuilt; its list's storage goes to
    // spareLists_ as it empties, and a cell entered (again) takes storage from there first.
    static constexpr int kNoCell = -2147483647 - 1;
    struct CellTable {
        std::vector<int> keys;                // kNoCell where free
        std::vector<std::vector<int>> lists;  // slots in the cell, by entry
        int keyed = 0;                        // entries holding a key, empty lists included
    };
    int cellOf(float z) const;
    void link(int slot);
    void unlink(int slot);
    void setMoving(int slot, bool moving);
    // Lists or unlists the slot in movers_ after its proxy's moving flag or motion changed.
    void updateMover(int slot);
    std::vector<int>& cell(int c);
    void takeStorage(std::vector<int>& list);  // list has no storage: a spare one's, or new
    void giveStorage(std::vector<int>& list);  // list's storage to spareLists_, list left without
    void reserveCellLists();
    const std::vector<int>* findCell(int c) const;
    void rebuildCells(std::size_t capacity);
    // Pairs with no moving side that has motion depend on nothing that changes step to step: they are
    // kept until a proxy they could involve changes (see IdlePairs).
    void idleRulesChanged() {
        for (IdlePairs& k : idle_) {
            k.valid = false;
            k.dirty.clear();
        }
    }
    void idleChanged(int id);
    struct IdlePairs;
    void findIdlePairs(IdlePairs& k, float eps) const;
    void updateIdlePairs(IdlePairs& k) const;
    // The step's test of a pair from the idle side a (b standing, or idle with the higher id).
    bool idlePairHolds(const Slot& a, const Slot& b, float eps) const;
    template <typename F>
    void forCandidates(const Bounds& b, F&& f) const;

    float cellSize_;
    std::vector<Slot> slots_;
    std::vector<int> free_;
    // Id -> slot, open addressing with linear probing: every re-synced collider looks itself up, and
    // the table allocates only when it grows.
    class SlotIndex {
      public:
        int find(int id) const;         // -1 when absent
        void insert(int id, int slot);  // id must be absent
        void erase(int id);
        void clear();
        // Room for n ids without growing.
        void reserve(int n);
        int size() const { return count_; }

      private:
        std::size_t home(int id) const;
        void grow();
        std::vector<int> keys_, slots_;
        int count_ = 0;
        int shift_ = 64;
    };
    SlotIndex index_;
    CellTable cells_, spareTable_;              // the spare one is where a rebuild of the table goes
    std::vector<std::vector<int>> spareLists_;  // storage of emptied cells' lists, for new cells
    std::vector<int> wide_;                     // slots spanning too many cells
    // Slots of moving proxies, in no order: contacts start only from them, and a track holds
    // thousands of standing proxies to a few moving ones.
    std::vector<int> moving_;
    // The moving slots whose motion is not zero (a step queries from these alone), in no order.
    std::vector<int> movers_;
    // The pairs (sorted) whose sides are standing proxies or moving ones whose motion is zero (idle:
    // every collider of a route chunk, which carries a body): found from the idle side, as a step
    // would, and kept while valid. Only a set, remove or motion change of a standing or idle proxy, a
    // layer rule or the query margin (the step's widening, capped at the pair box's margin) changes
    // them; a step then only queries from the proxies that move.
    struct IdlePairs {
        std::vector<std::pair<int, int>> pairs;
        // Ids whose proxy changed, was added or was removed since the pairs were last brought up to
        // date: only their pairs are worked out again (a moving train changes a standing proxy every
        // frame).
        std::vector<int> dirty;
        float eps = 0;
        bool valid = false;
    };
    // One set of pairs per query margin, for the two margins steps take in turn: a frame that runs
    // several steps moves nothing after its first (margin 0), and the frames around it move the runner
    // (the capped margin). With one set, each such frame found every pair of the track twice over.
    mutable IdlePairs idle_[2];
    mutable int idleLastUsed_ = 0;
    mutable std::vector<std::pair<int, int>> livePairs_;  // contactPairs' scratch
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t stampNow_ = 0;
    std::uint32_t ignore_[32] = {};
};

}  // namespace eng
