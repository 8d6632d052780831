#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A proxy longer than this many cells (a whole-route ground box) sits in one list scanned by every
// query instead of flooding the grid.
constexpr int kMaxCellSpan = 64;
// Bounded: a few hundred spare cells cover any stretch of route that is live at once.
constexpr std::size_t kMaxSpareCells = 512;
// Proxies a new cell has room for.
constexpr std::size_t kCellRoom = 32;

Bounds sweptBounds(const Bounds& b, Vec3 motionBack) {
    Bounds out = b;
    out.encapsulate(Bounds{b.center - motionBack, b.extents});
    return out;
}

}  // namespace

PhysicsScene::PhysicsScene(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 16.0f) {
    // The spare cells are bounded (see unlink): their list never grows inside a step.
    spareCells_.reserve(kMaxSpareCells);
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

std::vector<int>& PhysicsScene::cell(int c) {
    if (auto it = cells_.find(c); it != cells_.end()) return it->second;
    if (spareCells_.empty()) {
        // A new cell takes room for a busy stretch of track at once, rather than growing one proxy
        // at a time inside steps; cells are kept for reuse with their room.
        std::vector<int>& fresh = cells_[c];
        fresh.reserve(kCellRoom);
        return fresh;
    }
    auto node = std::move(spareCells_.back());
    spareCells_.pop_back();
    node.key() = c;
    node.mapped().clear();
    return cells_.insert(std::move(node)).position->second;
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
    for (int c = s.c0; c <= s.c1; ++c) {
        auto it = cells_.find(c);
        if (it == cells_.end()) continue;
        drop(it->second);
        if (!it->second.empty()) continue;
        if (spareCells_.size() < kMaxSpareCells)
            spareCells_.push_back(cells_.extract(it));
        else
            cells_.erase(it);
    }
}

void PhysicsScene::setMoving(int slot, bool moving) {
    if (moving)
        moving_.push_back(slot);
    else if (auto it = std::find(moving_.begin(), moving_.end(), slot); it != moving_.end())
        *it = moving_.back(), moving_.pop_back();
}

void PhysicsScene::set(int id, const Proxy& p) {
    const ShapeCore core = coreOf(p.shape);
    Bounds b = boundsOf(core);
    auto it = index_.find(id);
    if (it != index_.end()) {
        Slot& s = slots_[static_cast<std::size_t>(it->second)];
        bool sameCells = s.c1 >= s.c0 && cellOf(b.min().z) == s.c0 && cellOf(b.max().z) == s.c1;
        if (s.proxy.moving != p.moving) setMoving(it->second, p.moving);
        s.proxy = p;
        s.core = core;
        if (sameCells) {
            s.bounds = b;
            return;
        }
        unlink(it->second);
        s.bounds = b;
        link(it->second);
        return;
    }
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
    if (!spareIndex_.empty()) {
        auto node = std::move(spareIndex_.back());
        spareIndex_.pop_back();
        node.key() = id;
        node.mapped() = slot;
        index_.insert(std::move(node));
    } else {
        index_[id] = slot;
    }
    link(slot);
}

void PhysicsScene::remove(int id) {
    auto it = index_.find(id);
    if (it == index_.end()) return;
    int slot = it->second;
    unlink(slot);
    if (slots_[static_cast<std::size_t>(slot)].proxy.moving) setMoving(slot, false);
    slots_[static_cast<std::size_t>(slot)] = Slot{};
    free_.push_back(slot);
    spareIndex_.push_back(index_.extract(it));
}

void PhysicsScene::setMotion(int id, Vec3 motion) {
    auto it = index_.find(id);
    if (it != index_.end()) slots_[static_cast<std::size_t>(it->second)].proxy.motion = motion;
}

const Proxy* PhysicsScene::find(int id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &slots_[static_cast<std::size_t>(it->second)].proxy;
}

void PhysicsScene::clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
    spareIndex_.clear();
    cells_.clear();
    spareCells_.clear();
    wide_.clear();
    moving_.clear();
    stamp_.clear();
}

void PhysicsScene::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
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
    if (static_cast<long long>(c1) - c0 > static_cast<long long>(cells_.size())) {
        for (const auto& [c, v] : cells_)
            if (c >= c0 && c <= c1)
                for (int slot : v) visit(slot);
        return;
    }
    for (int c = c0; c <= c1; ++c) {
        auto it = cells_.find(c);
        if (it == cells_.end()) continue;
        for (int slot : it->second) visit(slot);
    }
}

void PhysicsScene::candidates(const Bounds& b, std::vector<int>& out) const {
    out.clear();
    forCandidates(b, [&](const Slot& s) { out.push_back(s.id); });
    std::sort(out.begin(), out.end());
}

std::vector<CastHit> PhysicsScene::castAll(const Shape& caster, Vec3 dir, float maxDistance, LayerMask mask,
                                           QueryTriggers q) const {
    std::vector<CastHit> hits;
    float len = dir.magnitude();
    if (len <= 1e-12f || !(maxDistance >= 0)) return hits;
    dir = dir / len;
    // An unbounded cast is clipped to a long finite one so the swept bounds stay finite.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    Bounds start = boundsOf(caster);
    Bounds sweep = sweptBounds(start, dir * -reach);
    forCandidates(sweep, [&](const Slot& s) {
        if ((mask & layerBit(s.proxy.layer)) == 0) return;
        if (s.proxy.trigger && q == QueryTriggers::Ignore) return;
        if (auto h = cast(caster, dir, reach, s.proxy.shape))
            hits.push_back({s.id, h->distance, h->point, h->normal});
    });
    std::sort(hits.begin(), hits.end(), [](const CastHit& a, const CastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
    return hits;
}

std::vector<int> PhysicsScene::overlapAll(const Shape& shape, LayerMask mask, QueryTriggers q) const {
    std::vector<int> out;
    forCandidates(boundsOf(shape), [&](const Slot& s) {
        if ((mask & layerBit(s.proxy.layer)) == 0) return;
        if (s.proxy.trigger && q == QueryTriggers::Ignore) return;
        if (overlaps(shape, s.proxy.shape)) out.push_back(s.id);
    });
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::pair<int, int>> PhysicsScene::contactPairs() const {
    std::vector<std::pair<int, int>> pairs;
    contactPairs(pairs);
    return pairs;
}

void PhysicsScene::contactPairs(std::vector<std::pair<int, int>>& pairs) const {
    pairs.clear();
    // Another moving proxy may have crossed a's path from outside a's own swept box: widen the box by
    // the largest motion of the step (only matters when several proxies move).
    float widen = 0;
    int movingCount = 0;
    // The largest motion does not depend on the order the moving slots are visited in, and the pairs
    // are sorted below: keeping only the moving slots in a list leaves the result as it was.
    for (int slot : moving_)
        ++movingCount,
            widen = std::max(widen, slots_[static_cast<std::size_t>(slot)].proxy.motion.magnitude());
    if (movingCount < 2) widen = 0;
    for (int slot : moving_) {
        const Slot& a = slots_[static_cast<std::size_t>(slot)];
        const Proxy& pa = a.proxy;
        Bounds query = sweptBounds(a.bounds, pa.motion);
        query.extents += Vec3{widen, widen, widen};
        // Against a standing neighbour the relative motion is a's own: its start is worked out once.
        const ShapeCore backOwn = translated(a.core, -pa.motion);
        forCandidates(query, [&](const Slot& b) {
            if (b.id == a.id) return;
            const Proxy& pb = b.proxy;
            if (!pa.trigger && !pb.trigger) return;
            // Two moving proxies meet once, from the lower id.
            if (pb.moving && b.id < a.id) return;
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
            pairs.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
        });
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

}  // namespace eng
