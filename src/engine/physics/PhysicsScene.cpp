#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace eng {
namespace {

// A proxy longer than this many cells (a whole-route ground box) sits in one list scanned by every
// query instead of flooding the grid.
constexpr int kMaxCellSpan = 64;
// Proxies a new cell has room for.
constexpr std::size_t kCellRoom = 32;
constexpr std::size_t kSpareCellLists = 512;
// Entries of each cell table a scene starts with: a table is rebuilt at twice its size once live
// cells fill a quarter of it, and a race's stretch of track ahead and behind the runner, laid fast,
// keeps a few hundred cells live.
constexpr std::size_t kCellTableRoom = 2048;
// Changed ids kept for a set of idle pairs, repeats included (see idleChanged).
constexpr std::size_t kIdleDirtyRoom = 512;

Bounds sweptBounds(const Bounds& b, Vec3 motionBack) {
    Bounds out = b;
    out.encapsulate(Bounds{b.center - motionBack, b.extents});
    return out;
}

// A moving proxy whose motion is zero (either sign) sweeps nothing: its pairs stay until something
// near it changes.
bool isIdle(const Proxy& p) {
    return p.moving && p.motion.x == 0 && p.motion.y == 0 && p.motion.z == 0;
}

// Whether a change of this proxy can change the pairs kept between steps (those without a side that
// has motion).
bool touchesIdlePairs(const Proxy& p) {
    return !p.moving || isIdle(p);
}

// Compared as words, which the compiler keeps inline (a memcmp call per re-synced collider showed).
template <typename T>
bool sameWords(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    using Words = std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)>;
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
}

bool sameBits(Vec3 a, Vec3 b) {
    return sameWords(a, b);
}

bool sameShape(const Shape& a, const Shape& b) {
    if (a.index() != b.index()) return false;
    return std::visit([&b](const auto& x) { return sameWords(x, std::get<std::decay_t<decltype(x)>>(b)); },
                      a);
}

// Equal to the bit, so that a proxy set again as it was leaves everything built from it in place.
bool sameProxy(const Proxy& a, const Proxy& b) {
    return a.layer == b.layer && a.trigger == b.trigger && a.moving == b.moving && a.user == b.user &&
           sameBits(a.motion, b.motion) && sameShape(a.shape, b.shape);
}

std::size_t cellHome(int c, std::size_t mask) {
    return static_cast<std::size_t>(static_cast<unsigned>(c)) & mask;
}

}  // namespace

PhysicsScene::PhysicsScene(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 16.0f) {
    reserveCellLists();
}

void PhysicsScene::reserveCellLists() {
    // A scene's first stretch of track enters many cells within its first steps (a race's first
    // stretch, laid and caught up fast, a few hundred): their lists are taken here, when the scene is
    // made, rather than one by one inside the steps.
    spareLists_.reserve(kSpareCellLists * 2);
    while (spareLists_.size() < kSpareCellLists) {
        std::vector<int> list;
        list.reserve(kCellRoom);
        spareLists_.push_back(std::move(list));
    }
    // Both tables (a rebuild fills the spare one, then they trade places) at their room, so the
    // rebuilds inside steps as cells come and go move lists between them without allocating.
    rebuildCells(kCellTableRoom);
    rebuildCells(kCellTableRoom);
}

int PhysicsScene::cellOf(float z) const {
    float c = std::floor(z / cellSize_);
    // Far-away or non-finite coordinates are clamped so the cell index stays an int.
    if (!(c > -1e8f)) return -100000000;
    if (c > 1e8f) return 100000000;
    return static_cast<int>(c);
}

void PhysicsScene::link(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    int c0 = cellOf(s.bounds.min().z), c1 = cellOf(s.bounds.max().z);
    if (static_cast<long long>(c1) - c0 >= kMaxCellSpan) {
        s.c0 = 0, s.c1 = -1;
        wide_.push_back(slot);
        return;
    }
    s.c0 = c0, s.c1 = c1;
    for (int c = c0; c <= c1; ++c) cell(c).push_back(slot);
}

const std::vector<int>* PhysicsScene::findCell(int c) const {
    const std::size_t n = cells_.keys.size();
    if (n == 0) return nullptr;
    const std::size_t mask = n - 1;
    for (std::size_t i = cellHome(c, mask);; i = (i + 1) & mask) {
        const int k = cells_.keys[i];
        if (k == c) return &cells_.lists[i];
        if (k == kNoCell) return nullptr;
    }
}

std::vector<int>& PhysicsScene::cell(int c) {
    if (const std::vector<int>* found = findCell(c)) {
        auto& list = const_cast<std::vector<int>&>(*found);
        // An emptied cell gave its storage away; entered again, it takes spare storage back.
        if (list.capacity() == 0) takeStorage(list);
        return list;
    }
    // At most half full, so probes stay short; a rebuild first drops the emptied cells.
    if (static_cast<std::size_t>(cells_.keyed + 1) * 2 > cells_.keys.size()) {
        std::size_t live = 0;
        for (std::size_t i = 0; i < cells_.keys.size(); ++i)
            if (cells_.keys[i] != kNoCell && !cells_.lists[i].empty()) ++live;
        std::size_t cap = std::max<std::size_t>(cells_.keys.size(), 64);
        while ((live + 1) * 4 > cap) cap *= 2;
        rebuildCells(cap);
    }
    const std::size_t mask = cells_.keys.size() - 1;
    std::size_t i = cellHome(c, mask);
    while (cells_.keys[i] != kNoCell) i = (i + 1) & mask;
    cells_.keys[i] = c;
    ++cells_.keyed;
    std::vector<int>& list = cells_.lists[i];
    if (list.capacity() == 0) takeStorage(list);
    list.clear();
    return list;
}

void PhysicsScene::takeStorage(std::vector<int>& list) {
    if (!spareLists_.empty()) {
        list.swap(spareLists_.back());
        spareLists_.pop_back();
    }
    // A new cell takes room for a busy stretch of track at once, rather than growing one proxy at a
    // time inside steps; its storage is kept for reuse when it empties.
    if (list.capacity() == 0) list.reserve(kCellRoom);
}

void PhysicsScene::giveStorage(std::vector<int>& list) {
    std::vector<int> storage;
    storage.swap(list);
    storage.clear();
    spareLists_.push_back(std::move(storage));
}

void PhysicsScene::rebuildCells(std::size_t capacity) {
    // The storage of every list not moved along goes to spareLists_, so cells entered later reuse it
    // instead of allocating (a moving proxy enters a new cell every few steps).
    auto keep = [this](std::vector<int>& list) {
        if (list.capacity() != 0) giveStorage(list);
    };
    CellTable& to = spareTable_;
    for (auto& list : to.lists) keep(list);
    to.keys.assign(capacity, kNoCell);
    to.lists.resize(capacity);
    to.keyed = 0;
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < cells_.keys.size(); ++i) {
        if (cells_.keys[i] == kNoCell || cells_.lists[i].empty()) {
            keep(cells_.lists[i]);
            continue;
        }
        std::size_t j = cellHome(cells_.keys[i], mask);
        while (to.keys[j] != kNoCell) j = (j + 1) & mask;
        to.keys[j] = cells_.keys[i];
        ++to.keyed;
        std::swap(to.lists[j], cells_.lists[i]);
    }
    std::swap(cells_, spareTable_);
}

void PhysicsScene::unlink(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    auto drop = [slot](std::vector<int>& v) {
        auto it = std::find(v.begin(), v.end(), slot);
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    };
    if (s.c1 < s.c0) {
        drop(wide_);
        return;
    }
    // An emptied cell keeps its key until the table is next rebuilt, but its list's storage goes to
    // the spare lists at once: the track's cells ahead are entered while those behind empty, and
    // waiting for a rebuild to hand that storage on made the cells ahead allocate their own.
    for (int c = s.c0; c <= s.c1; ++c)
        if (const std::vector<int>* v = findCell(c)) {
            auto& list = const_cast<std::vector<int>&>(*v);
            drop(list);
            if (list.empty() && list.capacity() != 0) giveStorage(list);
        }
}

void PhysicsScene::setMoving(int slot, bool moving) {
    if (moving)
        moving_.push_back(slot);
    else if (auto it = std::find(moving_.begin(), moving_.end(), slot); it != moving_.end())
        *it = moving_.back(), moving_.pop_back();
}

void PhysicsScene::updateMover(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    const bool mover = s.used && s.proxy.moving && !isIdle(s.proxy);
    if (mover == (s.moverAt >= 0)) return;
    if (mover) {
        s.moverAt = static_cast<int>(movers_.size());
        movers_.push_back(slot);
        return;
    }
    const int last = movers_.back();
    movers_[static_cast<std::size_t>(s.moverAt)] = last;
    slots_[static_cast<std::size_t>(last)].moverAt = s.moverAt;
    movers_.pop_back();
    s.moverAt = -1;
}

std::size_t PhysicsScene::SlotIndex::home(int id) const {
    // Fibonacci hashing: ids come in runs, and this spreads any stride over the table.
    return static_cast<std::size_t>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> shift_);
}

int PhysicsScene::SlotIndex::find(int id) const {
    if (keys_.empty()) return -1;
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t i = home(id);; i = (i + 1) & mask) {
        if (keys_[i] == id && slots_[i] >= 0) return slots_[i];
        if (slots_[i] < 0) return -1;
    }
}

void PhysicsScene::SlotIndex::grow() {
    std::vector<int> keys = std::move(keys_), slots = std::move(slots_);
    const std::size_t cap = std::max<std::size_t>(64, keys.size() * 2);
    keys_.assign(cap, 0);
    slots_.assign(cap, -1);
    shift_ = 64 - std::countr_zero(cap);
    count_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (slots[i] >= 0) insert(keys[i], slots[i]);
}

void PhysicsScene::SlotIndex::insert(int id, int slot) {
    if (static_cast<std::size_t>(count_ + 1) * 2 > keys_.size()) grow();
    const std::size_t mask = keys_.size() - 1;
    std::size_t i = home(id);
    while (slots_[i] >= 0) i = (i + 1) & mask;
    keys_[i] = id;
    slots_[i] = slot;
    ++count_;
}

void PhysicsScene::SlotIndex::erase(int id) {
    if (keys_.empty()) return;
    const std::size_t mask = keys_.size() - 1;
    std::size_t i = home(id);
    while (slots_[i] >= 0 && keys_[i] != id) i = (i + 1) & mask;
    if (slots_[i] < 0) return;
    // Backward shift: later entries of the run move up into the hole unless their home lies
    // (cyclically) after it, so no probe ever stops early at a freed entry.
    for (std::size_t j = (i + 1) & mask; slots_[j] >= 0; j = (j + 1) & mask) {
        const std::size_t k = home(keys_[j]);
        const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
        if (stays) continue;
        keys_[i] = keys_[j];
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = -1;
    --count_;
}

void PhysicsScene::SlotIndex::reserve(int n) {
    while (static_cast<std::size_t>(n + 1) * 2 > keys_.size()) grow();
}

void PhysicsScene::SlotIndex::clear() {
    std::fill(slots_.begin(), slots_.end(), -1);
    count_ = 0;
}

void PhysicsScene::set(int id, const Proxy& p) {
    if (const int found = index_.find(id); found >= 0) {
        Slot& s = slots_[static_cast<std::size_t>(found)];
        // A collider re-synced as it was (a pickup turning about its centre) changes nothing.
        if (sameProxy(s.proxy, p)) return;
        if (touchesIdlePairs(s.proxy) || touchesIdlePairs(p)) idleChanged(id);
        const ShapeCore core = coreOf(p.shape);
        Bounds b = boundsOf(core);
        bool sameCells = s.c1 >= s.c0 && cellOf(b.min().z) == s.c0 && cellOf(b.max().z) == s.c1;
        if (s.proxy.moving != p.moving) setMoving(found, p.moving);
        s.proxy = p;
        s.core = core;
        updateMover(found);
        if (sameCells) {
            s.bounds = b;
            return;
        }
        unlink(found);
        s.bounds = b;
        link(found);
        return;
    }
    if (touchesIdlePairs(p)) idleChanged(id);
    const ShapeCore core = coreOf(p.shape);
    Bounds b = boundsOf(core);
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.emplace_back();
        stamp_.push_back(0);
    }
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.id = id;
    s.proxy = p;
    s.core = core;
    s.bounds = b;
    s.used = true;
    if (p.moving) setMoving(slot, true);
    updateMover(slot);
    index_.insert(id, slot);
    link(slot);
}

void PhysicsScene::remove(int id) {
    const int slot = index_.find(id);
    if (slot < 0) return;
    if (touchesIdlePairs(slots_[static_cast<std::size_t>(slot)].proxy)) idleChanged(id);
    unlink(slot);
    if (slots_[static_cast<std::size_t>(slot)].proxy.moving) setMoving(slot, false);
    slots_[static_cast<std::size_t>(slot)].used = false;
    updateMover(slot);
    slots_[static_cast<std::size_t>(slot)] = Slot{};
    free_.push_back(slot);
    index_.erase(id);
}

void PhysicsScene::setMotion(int id, Vec3 motion) {
    const int slot = index_.find(id);
    if (slot < 0) return;
    Proxy& p = slots_[static_cast<std::size_t>(slot)].proxy;
    if (sameBits(p.motion, motion)) return;
    const bool wasIdle = isIdle(p);
    p.motion = motion;
    if (wasIdle || isIdle(p)) idleChanged(id);
    updateMover(slot);
}

const Proxy* PhysicsScene::find(int id) const {
    const int slot = index_.find(id);
    return slot < 0 ? nullptr : &slots_[static_cast<std::size_t>(slot)].proxy;
}

void PhysicsScene::reserve(int n) {
    if (n <= 0) return;
    const auto room = static_cast<std::size_t>(n);
    slots_.reserve(room);
    stamp_.reserve(room);
    free_.reserve(room);
    moving_.reserve(room);
    movers_.reserve(room);
    // The pair lists a step fills: a pair takes two proxies, and a proxy rarely touches more than one
    // other at once. The changed ids between two steps may repeat.
    for (IdlePairs& k : idle_) {
        k.pairs.reserve(room);
        k.dirty.reserve(std::max(2 * room, kIdleDirtyRoom));
    }
    livePairs_.reserve(room);
    index_.reserve(n);
}

void PhysicsScene::clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
    cells_ = {};
    spareTable_ = {};
    spareLists_.clear();
    reserveCellLists();
    wide_.clear();
    moving_.clear();
    movers_.clear();
    stamp_.clear();
    for (IdlePairs& k : idle_) k.pairs.clear();
    idleRulesChanged();
}

void PhysicsScene::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    idleRulesChanged();
    if (ignore) {
        ignore_[a] |= layerBit(b);
        ignore_[b] |= layerBit(a);
    } else {
        ignore_[a] &= ~layerBit(b);
        ignore_[b] &= ~layerBit(a);
    }
}

bool PhysicsScene::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (ignore_[a] & layerBit(b)) == 0;
}

template <typename F>
void PhysicsScene::forCandidates(const Bounds& b, F&& f) const {
    if (++stampNow_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        stampNow_ = 1;
    }
    auto visit = [&](int slot) {
        auto& st = stamp_[static_cast<std::size_t>(slot)];
        if (st == stampNow_) return;
        st = stampNow_;
        const Slot& s = slots_[static_cast<std::size_t>(slot)];
        if (s.bounds.intersects(b)) f(s);
    };
    for (int slot : wide_) visit(slot);
    int c0 = cellOf(b.min().z), c1 = cellOf(b.max().z);
    if (static_cast<long long>(c1) - c0 > static_cast<long long>(cells_.keyed)) {
        for (std::size_t i = 0; i < cells_.keys.size(); ++i)
            if (const int c = cells_.keys[i]; c != kNoCell && c >= c0 && c <= c1)
                for (int slot : cells_.lists[i]) visit(slot);
        return;
    }
    for (int c = c0; c <= c1; ++c)
        if (const std::vector<int>* v = findCell(c))
            for (int slot : *v) visit(slot);
}

void PhysicsScene::candidates(const Bounds& b, std::vector<int>& out) const {
    out.clear();
    forCandidates(b, [&](const Slot& s) { out.push_back(s.id); });
    std::sort(out.begin(), out.end());
}

void PhysicsScene::candidates(const Bounds& b, std::vector<Candidate>& out) const {
    out.clear();
    forCandidates(b, [&](const Slot& s) { out.push_back({s.id, &s.proxy, &s.core}); });
    std::sort(out.begin(), out.end(), [](const Candidate& x, const Candidate& y) { return x.id < y.id; });
}

std::vector<CastHit> PhysicsScene::castAll(const Shape& caster, Vec3 dir, float maxDistance, LayerMask mask,
                                           QueryTriggers q) const {
    std::vector<CastHit> hits;
    castAll(caster, dir, maxDistance, hits, mask, q);
    return hits;
}

void PhysicsScene::castAll(const Shape& caster, Vec3 dir, float maxDistance, std::vector<CastHit>& hits,
                           LayerMask mask, QueryTriggers q) const {
    hits.clear();
    float len = dir.magnitude();
    if (len <= 1e-12f || !(maxDistance >= 0)) return;
    dir = dir / len;
    // An unbounded cast is clipped to a long finite one so the swept bounds stay finite.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const ShapeCore x = coreOf(caster);
    Bounds start = boundsOf(x);
    Bounds sweep = sweptBounds(start, dir * -reach);
    forCandidates(sweep, [&](const Slot& s) {
        if ((mask & layerBit(s.proxy.layer)) == 0) return;
        if (s.proxy.trigger && q == QueryTriggers::Ignore) return;
        if (auto h = cast(x, dir, reach, s.core)) hits.push_back({s.id, h->distance, h->point, h->normal});
    });
    std::sort(hits.begin(), hits.end(), [](const CastHit& a, const CastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
}

std::vector<int> PhysicsScene::overlapAll(const Shape& shape, LayerMask mask, QueryTriggers q) const {
    std::vector<int> out;
    overlapAll(shape, out, mask, q);
    return out;
}

void PhysicsScene::overlapAll(const Shape& shape, std::vector<int>& out, LayerMask mask,
                              QueryTriggers q) const {
    out.clear();
    forCandidates(boundsOf(shape), [&](const Slot& s) {
        if ((mask & layerBit(s.proxy.layer)) == 0) return;
        if (s.proxy.trigger && q == QueryTriggers::Ignore) return;
        if (overlaps(shape, s.proxy.shape)) out.push_back(s.id);
    });
    std::sort(out.begin(), out.end());
}

std::vector<std::pair<int, int>> PhysicsScene::contactPairs() const {
    std::vector<std::pair<int, int>> pairs;
    contactPairs(pairs);
    return pairs;
}

void PhysicsScene::idleChanged(int id) {
    for (IdlePairs& k : idle_) {
        if (!k.valid) continue;
        // Past this many distinct ids the whole search is as cheap, and a scene never asked for pairs
        // stops growing it. A set kept for the other margin may go unused for a dozen frames, in which
        // a moving train's proxies change at every step: their repeats are dropped before counting.
        if (k.dirty.size() >= kIdleDirtyRoom) {
            std::sort(k.dirty.begin(), k.dirty.end());
            k.dirty.erase(std::unique(k.dirty.begin(), k.dirty.end()), k.dirty.end());
            if (k.dirty.size() >= kIdleDirtyRoom / 2) {
                k.valid = false;
                k.dirty.clear();
                continue;
            }
        }
        k.dirty.push_back(id);
    }
}

bool PhysicsScene::idlePairHolds(const Slot& a, const Slot& b, float eps) const {
    const Proxy &pa = a.proxy, &pb = b.proxy;
    // The step's own query, widened by eps instead of the step's widening: the pair box below
    // (margin 1e-3) is the narrower of the two whenever the widening reaches 1e-3, so eps is the
    // widening capped there and the pairs come out as the step's would.
    Bounds query = sweptBounds(a.bounds, pa.motion);
    query.extents += Vec3{eps, eps, eps};
    if (!b.bounds.intersects(query)) return false;
    if (!pa.trigger && !pb.trigger) return false;
    if (!layersCollide(pa.layer, pb.layer)) return false;
    Vec3 rel = pb.moving ? pa.motion - pb.motion : pa.motion;
    if (eps > 0) {
        Bounds own = sweptBounds(a.bounds, rel);
        own.extents += Vec3{1e-3f, 1e-3f, 1e-3f};
        if (!own.intersects(b.bounds)) return false;
    }
    return sweptOverlaps(translated(a.core, -rel), rel, b.core);
}

void PhysicsScene::findIdlePairs(IdlePairs& k, float eps) const {
    k.pairs.clear();
    k.dirty.clear();
    for (int slot : moving_) {
        const Slot& a = slots_[static_cast<std::size_t>(slot)];
        const Proxy& pa = a.proxy;
        if (!isIdle(pa)) continue;
        Bounds query = sweptBounds(a.bounds, pa.motion);
        query.extents += Vec3{eps, eps, eps};
        forCandidates(query, [&](const Slot& b) {
            if (b.id == a.id) return;
            const Proxy& pb = b.proxy;
            if (pb.moving && b.id < a.id) return;
            // A side with motion finds this pair itself, every step.
            if (pb.moving && !isIdle(pb)) return;
            if (idlePairHolds(a, b, eps)) k.pairs.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
        });
    }
    std::sort(k.pairs.begin(), k.pairs.end());
    k.pairs.erase(std::unique(k.pairs.begin(), k.pairs.end()), k.pairs.end());
    k.eps = eps;
    k.valid = true;
}

void PhysicsScene::updateIdlePairs(IdlePairs& k) const {
    const float eps = k.eps;
    std::vector<int>& dirty = k.dirty;
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    std::erase_if(k.pairs, [&dirty](const std::pair<int, int>& p) {
        return std::binary_search(dirty.begin(), dirty.end(), p.first) ||
               std::binary_search(dirty.begin(), dirty.end(), p.second);
    });
    for (int id : dirty) {
        const int slot = index_.find(id);
        if (slot < 0) continue;  // removed: its pairs went above
        const Slot& x = slots_[static_cast<std::size_t>(slot)];
        if (!touchesIdlePairs(x.proxy)) continue;  // it moves now: found from its side every step
        // Whichever side a pair is tested from, its boxes meet x's within eps (and rounding).
        Bounds region = x.bounds;
        const float far =
            std::max({std::abs(region.center.x), std::abs(region.center.y), std::abs(region.center.z),
                      region.extents.x, region.extents.y, region.extents.z});
        const float margin = eps + 1e-3f + far * 1e-5f;
        region.extents += Vec3{margin, margin, margin};
        const bool xIdle = isIdle(x.proxy);
        forCandidates(region, [&](const Slot& n) {
            if (n.id == x.id || !touchesIdlePairs(n.proxy)) return;
            const bool nIdle = isIdle(n.proxy);
            if (!xIdle && !nIdle) return;
            // Tested from the idle side, the lower id when both are idle, as the whole search does.
            const bool fromX = xIdle && (!nIdle || x.id < n.id);
            if (fromX ? idlePairHolds(x, n, eps) : idlePairHolds(n, x, eps))
                k.pairs.emplace_back(std::min(x.id, n.id), std::max(x.id, n.id));
        });
    }
    dirty.clear();
    std::sort(k.pairs.begin(), k.pairs.end());
    k.pairs.erase(std::unique(k.pairs.begin(), k.pairs.end()), k.pairs.end());
}

void PhysicsScene::prepareIdlePairs() const {
    int kept = -1;
    for (const float eps : {0.0f, kPairMargin}) {
        int which = -1;
        for (int i = 0; i < 2; ++i)
            if (idle_[i].valid && std::bit_cast<std::uint32_t>(eps) == std::bit_cast<std::uint32_t>(idle_[i].eps))
                which = i;
        if (which < 0) {
            // Not the set just brought up to date for the other margin.
            which = kept >= 0 ? 1 - kept : (!idle_[idleLastUsed_].valid ? idleLastUsed_ : 1 - idleLastUsed_);
            findIdlePairs(idle_[which], eps);
        } else if (!idle_[which].dirty.empty()) {
            updateIdlePairs(idle_[which]);
        }
        kept = which;
    }
}

void PhysicsScene::contactPairs(std::vector<std::pair<int, int>>& pairs) const {
    pairs.clear();
    // Another moving proxy may have crossed a's path from outside a's own swept box: widen the box by
    // the largest motion of the step (only matters when several proxies move).
    float widen = 0;
    // The largest motion does not depend on the order the moving slots are visited in, and the pairs
    // are sorted below: keeping only the moving slots in a list leaves the result as it was. An idle
    // proxy's motion is +0 in length, which leaves the largest as it was.
    for (int slot : movers_)
        widen = std::max(widen, slots_[static_cast<std::size_t>(slot)].proxy.motion.magnitude());
    if (moving_.size() < 2) widen = 0;
    const float eps = std::min(widen, kPairMargin);
    // The set kept for this margin, else the one used less recently is found afresh for it.
    int which = -1;
    for (int i = 0; i < 2; ++i)
        if (idle_[i].valid && std::bit_cast<std::uint32_t>(eps) == std::bit_cast<std::uint32_t>(idle_[i].eps))
            which = i;
    if (which < 0) {
        which = !idle_[idleLastUsed_].valid ? idleLastUsed_ : 1 - idleLastUsed_;
        findIdlePairs(idle_[which], eps);
    } else if (!idle_[which].dirty.empty()) {
        updateIdlePairs(idle_[which]);
    }
    idleLastUsed_ = which;
    const std::vector<std::pair<int, int>>& idlePairs = idle_[which].pairs;
    std::vector<std::pair<int, int>>& live = livePairs_;
    live.clear();
    // An idle proxy is met as a candidate of the proxies that move; its other pairs are kept.
    for (int slot : movers_) {
        const Slot& a = slots_[static_cast<std::size_t>(slot)];
        const Proxy& pa = a.proxy;
        Bounds query = sweptBounds(a.bounds, pa.motion);
        query.extents += Vec3{widen, widen, widen};
        // An idle neighbour with the lower id tests the pair from its side, on its own query box: the
        // two boxes meet alike up to rounding, which this margin covers.
        Bounds reach = query;
        const float far =
            std::max({std::abs(query.center.x), std::abs(query.center.y), std::abs(query.center.z),
                      query.extents.x, query.extents.y, query.extents.z});
        const float margin = 1e-3f + far * 1e-5f;
        reach.extents += Vec3{margin, margin, margin};
        // Against a standing neighbour the relative motion is a's own: its start is worked out once.
        const ShapeCore backOwn = translated(a.core, -pa.motion);
        forCandidates(reach, [&](const Slot& b) {
            if (b.id == a.id) return;
            const Proxy& pb = b.proxy;
            if (!pa.trigger && !pb.trigger) return;
            if (pb.moving && b.id < a.id) {
                // Two moving proxies meet once, from the lower id; an idle one is tested here exactly
                // as from its own side.
                if (!isIdle(pb)) return;
                Bounds fromB = sweptBounds(b.bounds, pb.motion);
                fromB.extents += Vec3{widen, widen, widen};
                if (!a.bounds.intersects(fromB)) return;
                if (!layersCollide(pb.layer, pa.layer)) return;
                Vec3 rel = pb.motion - pa.motion;
                if (widen > 0) {
                    Bounds own = sweptBounds(b.bounds, rel);
                    own.extents += Vec3{1e-3f, 1e-3f, 1e-3f};
                    if (!own.intersects(a.bounds)) return;
                }
                if (!sweptOverlaps(translated(b.core, -rel), rel, a.core)) return;
                live.emplace_back(b.id, a.id);
                return;
            }
            if (!b.bounds.intersects(query)) return;
            if (!layersCollide(pa.layer, pb.layer)) return;
            Vec3 rel = pb.moving ? pa.motion - pb.motion : pa.motion;
            // The query box is widened for every moving pair; the boxes of this pair alone (with a
            // margin for rounding) turn most candidates away before the exact sweep.
            if (widen > 0) {
                Bounds own = sweptBounds(a.bounds, rel);
                own.extents += Vec3{1e-3f, 1e-3f, 1e-3f};
                if (!own.intersects(b.bounds)) return;
            }
            if (pb.moving ? !sweptOverlaps(translated(a.core, -rel), rel, b.core)
                          : !sweptOverlaps(backOwn, rel, b.core))
                return;
            live.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
        });
    }
    std::sort(live.begin(), live.end());
    // The kept pairs and the pairs of this step's movers never share a pair (a kept one has no side
    // with motion): merged, they are the sorted list a query from every moving proxy gives.
    pairs.reserve(live.size() + idlePairs.size());
    std::merge(live.begin(), live.end(), idlePairs.begin(), idlePairs.end(), std::back_inserter(pairs));
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

}  // namespace eng
