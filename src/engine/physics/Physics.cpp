#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "engine/core/AttachWatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"

namespace eng {
namespace {

// Equal to the bit: a zero's sign reaches the sweep tests, so "== 0" is not the same motion.
bool sameBits(Vec3 a, Vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

std::unordered_map<World*, std::unique_ptr<Physics>>& registry() {
    static std::unordered_map<World*, std::unique_ptr<Physics>> r;
    return r;
}

// A collider field is read as its value and assigned through the field, so the collider hears of
// it. Fields of a base class are registered against the derived type explicitly (no deduction
// across the member pointer conversion).
template <typename T, typename V, typename B>
FieldInfo colliderField(std::string name, ColliderField<V> B::*member) {
    ColliderField<V> T::*own = static_cast<ColliderField<V> T::*>(member);
    return FieldInfo{std::move(name),
                     [own](Script& s, const nlohmann::json& j, RefResolver& r) {
                         ColliderField<V>& f = static_cast<T&>(s).*own;
                         V v = f;
                         const bool ok = FieldCodec<V>::read(j, v, r);
                         f = v;
                         return ok;
                     },
                     [](const nlohmann::json& j) {
                         V scratch{};
                         CheckOnlyResolver r;
                         return FieldCodec<V>::read(j, scratch, r);
                     }};
}

}  // namespace

Physics::Physics(World& world) : world_(world) {
    registerTypes();
    // A pickup's callback may switch colliders off, which delivers inside the delivery: the first
    // levels' lists are made now with room for a runner's scripts, not grown inside a frame of play.
    for (std::size_t i = 0; i < kDeliverLevelsKept; ++i) targets_.emplace_back().reserve(kDeliverRoom);
    // And for what a broad-phase look-up finds (a stand-in player's look ahead meets a few hundred).
    queryCandidates_.reserve(kKeptQueryCandidates);
    if (Engine::hasCurrent() && &Engine::current().world() == &world) {
        Engine& e = Engine::current();
        stepHook_ = e.physicsHook.subscribeScoped([this](float) { step(); });
        World* key = &world;
        shutdown_ = e.shutdownHook.subscribeScoped([key] { registry().erase(key); });
    }
}

Physics::~Physics() = default;

Physics& Physics::of(World& world) {
    auto& r = registry();
    auto it = r.find(&world);
    if (it == r.end()) it = r.emplace(&world, std::make_unique<Physics>(world)).first;
    return *it->second;
}

Physics& Physics::current() {
    return of(Engine::current().world());
}

void Physics::registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Colliders attached from here on are counted as they are made (see attachedColliders).
    setAttachWatcher([](Script& s) {
        if (auto* c = dynamic_cast<Collider*>(&s)) c->countAttached();
    });
    TypeRegistry::add<BoxCollider>("BoxCollider",
                                   {colliderField<BoxCollider>("center", &Collider::center),
                                    colliderField<BoxCollider>("size", &BoxCollider::size),
                                    colliderField<BoxCollider>("isTrigger", &Collider::isTrigger)});
    TypeRegistry::add<SphereCollider>("SphereCollider",
                                      {colliderField<SphereCollider>("center", &Collider::center),
                                       colliderField<SphereCollider>("radius", &SphereCollider::radius),
                                       colliderField<SphereCollider>("isTrigger", &Collider::isTrigger)});
    TypeRegistry::add<CapsuleCollider>(
        "CapsuleCollider", {colliderField<CapsuleCollider>("center", &Collider::center),
                            colliderField<CapsuleCollider>("radius", &CapsuleCollider::radius),
                            colliderField<CapsuleCollider>("height", &CapsuleCollider::height),
                            colliderField<CapsuleCollider>("direction", &CapsuleCollider::direction),
                            colliderField<CapsuleCollider>("isTrigger", &Collider::isTrigger)});
    TypeRegistry::add<Body>("Body", {ENG_FIELD(Body, isKinematic)});
    TypeRegistry::add<CapsuleMover>(
        "CapsuleMover",
        {ENG_FIELD(CapsuleMover, center), ENG_FIELD(CapsuleMover, radius), ENG_FIELD(CapsuleMover, height),
         ENG_FIELD(CapsuleMover, slopeLimit), ENG_FIELD(CapsuleMover, skinWidth)});
}

Collider* Physics::collider(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.collider;
}

void Physics::keepRoom() {
    const int need = *attachedColliders_;
    if (need > room_) {
        room_ = std::max({need, room_ * 2, 64});
        const auto n = static_cast<std::size_t>(room_);
        scene_.reserve(room_);
        entries_.reserve(n);
        moving_.reserve(n);
        // The step's pairs (this step's and the last, which trade places) and its differences.
        now_.reserve(n);
        touching_.reserve(n);
        diff_.reserve(n);
        queue_.reserve(n);
        // A collider may be listed twice (removed and added again before a sync).
        dirty_.reserve(2 * n);
        spareEntries_.reserve(n);
        // The scratch of the casts and of a removal's exits: a fresh scene's first sweep and its first
        // removal of a trigger touching many (the coin magnet's stop) found them empty.
        castHits_.reserve(std::min<std::size_t>(n, kScratchRoom));
        removedExits_.reserve(std::min<std::size_t>(n, kScratchRoom));
    }
    // A map node for each collider attached (not for the whole room: the memory follows the
    // colliders), made apart from entries_ so that its own order is left as it is. The maker keeps its
    // buckets between calls.
    static std::unordered_map<int, Entry> made;
    for (auto have = entries_.size() + spareEntries_.size(); have < static_cast<std::size_t>(need); ++have) {
        made.emplace(0, Entry{});
        spareEntries_.push_back(made.extract(made.begin()));
    }
}

void Physics::add(Collider& c) {
    Shape s = c.worldShape();
    if (!spareEntries_.empty() && !entries_.contains(c.id())) {
        auto node = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        node.key() = c.id();
        entries_.insert(std::move(node));
    }
    Entry& e = entries_[c.id()] =
        Entry{&c, nullptr, boundsOf(s).center, false, false, false, {}, false, {}, {}};
    setMoving(e, c.attachedBody());
    Proxy p;
    p.shape = s;
    p.layer = c.node().layer();
    p.trigger = c.isTrigger;
    p.moving = e.body != nullptr;
    p.user = &c;
    scene_.set(c.id(), p);
    c.physics_ = this;
    c.entry_ = &e;
    c.node().watchPose(true);
    e.local = c.localShape();
    e.trigger = c.isTrigger;
    e.builtCenter = e.lastCenter;
    e.builtMotion = p.motion;
    // A subtree told of a change since the last sync is not walked again at its next change, so a
    // collider joining one is rebuilt at the next sync whatever happens.
    if (c.node().poseToldSinceSettle()) markDirty(c, true);
    // The liveness tokens a contact's delivery holds its targets by, made now rather than at the
    // first contact inside a step (most colliders join at load or from a pool's instance made ahead).
    c.lifeToken();
    auto tokens = [](const Node& n) {
        for (int i = 0; i < n.scriptCount(); ++i)
            if (const Script* sc = n.script(i)) sc->lifeToken();
    };
    tokens(c.node());
    if (Body* b = c.attachedBody(); b && &b->node() != &c.node()) tokens(b->node());
}

void Physics::setMoving(Entry& e, Body* body) {
    const bool was = e.body != nullptr;
    e.body = body;
    if (was == (body != nullptr)) return;
    const int id = e.collider->id();
    if (body)
        moving_.emplace_back(id, &e);
    else
        std::erase_if(moving_, [&e](const auto& m) { return m.second == &e; });
}

void Physics::markDirty(const Collider& c, bool posed) {
    if (!c.entry_) return;
    Entry& e = *c.entry_;
    e.posed = e.posed || posed;
    if (e.dirty) return;
    e.dirty = true;
    dirty_.push_back(&e);
}

void Physics::removeCollider(Collider& c) {
    const int id = c.id();
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Exits now, while both sides still exist: pairs already touching, and exits of the running step
    // that have not been raised yet. Enters still queued for this collider are dropped.
    std::vector<std::pair<int, int>>& exits = removedExits_;
    exits.clear();
    for (const auto& p : touching_)
        if (p.first == id || p.second == id) exits.push_back(p);
    std::erase_if(touching_, [id](const auto& p) { return p.first == id || p.second == id; });
    for (std::size_t i = queuePos_; i < queue_.size(); ++i) {
        auto& q = queue_[i];
        if (q.done || (q.pair.first != id && q.pair.second != id)) continue;
        q.done = true;
        if (!q.enter) exits.push_back(q.pair);
    }
    std::sort(exits.begin(), exits.end());
    // The callbacks may remove colliders in turn (reusing removedExits_), so the pairs are taken out
    // first: nearly always a few (a magnet's trigger over a coin line some twenty), kept on the stack.
    std::array<std::pair<Collider*, Collider*>, 32> few;
    std::size_t fewCount = 0;
    std::vector<std::pair<Collider*, Collider*>> more;
    for (const auto& p : exits) {
        Collider* a = p.first == id ? &c : collider(p.first);
        Collider* b = p.second == id ? &c : collider(p.second);
        if (!a || !b) continue;
        if (fewCount < few.size())
            few[fewCount++] = {a, b};
        else
            more.emplace_back(a, b);
    }
    exits.clear();
    setMoving(it->second, nullptr);
    // dirty_ may still point at this entry: unmarked, it is skipped there (and, reused by the next
    // add, it is listed again if marked again).
    it->second.dirty = it->second.posed = false;
    c.physics_ = nullptr;
    c.entry_ = nullptr;
    c.node().watchPose(false);
    spareEntries_.push_back(entries_.extract(it));
    scene_.remove(id);
    for (std::size_t i = 0; i < fewCount; ++i) deliverPair(*few[i].first, *few[i].second, false);
    for (auto [a, b] : more) deliverPair(*a, *b, false);
}

void Physics::refreshBodies(const Body& changed) {
    // Only colliders at and below the body's node can change their attached body. Every enabled
    // collider watches its node's pose, so subtrees without a pose watcher hold none and are skipped:
    // a chunk waking or sleeping visits its own colliders, not every collider of the world.
    refreshBodiesBelow(changed.node());
}

void Physics::refreshBodiesBelow(const Node& n) {
    int own = n.poseWatchersBelow();
    if (own == 0) return;
    for (const auto& c : n.children()) own -= c->poseWatchersBelow();
    if (own > 0) {
        for (int i = 0; i < n.scriptCount(); ++i) {
            auto* collider = dynamic_cast<Collider*>(n.script(i));
            if (!collider || collider->physics_ != this || !collider->entry_) continue;
            Entry& e = *collider->entry_;
            Body* b = collider->attachedBody();
            if (b == e.body) continue;
            e.hasLast = false;
            // The proxy is rebuilt once more: unmoving when it becomes static, moving when it joins a
            // body (a kept proxy would stay standing).
            setMoving(e, b);
            markDirty(*collider, true);
        }
    }
    for (const auto& c : n.children()) refreshBodiesBelow(*c);
}

void Physics::forgetMotion(const Body& b) {
    for (auto& [id, e] : entries_)
        if (e.body == &b) e.hasLast = false;
}

void Physics::shiftOrigin(Vec3 offset) {
    for (auto& [id, e] : entries_) e.lastCenter += offset;
}

void Physics::syncEntry(int id, Entry& e, bool stepping) {
    Proxy p;
    p.shape = e.collider->worldShape();
    p.layer = e.collider->node().layer();
    p.trigger = e.collider->isTrigger;
    p.moving = e.body != nullptr;
    p.user = e.collider;
    if (p.moving) {
        Vec3 c = boundsOf(p.shape).center;
        if (stepping) {
            Vec3 m = e.hasLast ? c - e.lastCenter : Vec3::zero();
            // A jump farther than a step could move is a placement, not a path.
            if (m.magnitude() > maxSweepDistance) m = Vec3::zero();
            p.motion = m;
            e.lastCenter = c;
            e.hasLast = true;
        } else if (const Proxy* old = scene_.find(id)) {
            p.motion = old->motion;
        }
        e.builtCenter = c;
        e.builtMotion = p.motion;
    }
    scene_.set(id, p);
    ++proxiesRebuilt_;
    e.local = e.collider->localShape();
    e.trigger = p.trigger;
}

void Physics::keepEntry(int id, Entry& e) {
    // The same arithmetic as syncEntry's, on the centre the proxy was built with.
    const Vec3 c = e.builtCenter;
    Vec3 m = e.hasLast ? c - e.lastCenter : Vec3::zero();
    if (m.magnitude() > maxSweepDistance) m = Vec3::zero();
    e.lastCenter = c;
    e.hasLast = true;
    if (sameBits(m, e.builtMotion)) return;
    scene_.setMotion(id, m);
    e.builtMotion = m;
}

void Physics::sync(bool stepping) {
    // Between steps only told colliders are rebuilt, and every told one is listed in dirty_: with
    // none listed there is nothing to do (moves and queries of one frame sync once between them).
    if (!stepping && dirty_.empty()) return;
    // Each entry's proxy depends on its own collider only, so the order of the rebuilds is free.
    // Route chunk holders carry a body, so most body colliders stand still: those not told of a
    // change keep their proxy (the shape would come out the same) and only their motion moves on.
    for (auto [id, e] : moving_) {
        // Any edit rebuilds (fields compare with a tolerance, a rebuild takes them exactly).
        if (e->dirty)
            syncEntry(id, *e, stepping);
        else if (stepping)
            keepEntry(id, *e);
    }
    if (dirty_.empty()) return;
    for (Entry* listed : dirty_) {
        if (!listed->dirty) continue;
        Entry& e = *listed;
        const int id = e.collider->id();
        const bool posed = e.posed;
        e.dirty = e.posed = false;
        // A body's collider was dealt with above; fields assigned their old values leave the proxy as
        // it is.
        if (e.body != nullptr) continue;
        if (!posed && e.collider->localShape() == e.local && e.collider->isTrigger == e.trigger) continue;
        syncEntry(id, e, stepping);
    }
    dirty_.clear();
    Node::settlePoseChanges();
}

void Physics::syncTransforms() {
    sync(false);
}

void Physics::prepareSteps() {
    sync(false);
    scene_.prepareIdlePairs();
}

void Physics::deliver(Collider& self, Collider& other, bool enter) {
    if (deliverDepth_ == targets_.size()) targets_.emplace_back();
    std::vector<Ref<Script>>& targets = targets_[deliverDepth_];
    targets.clear();
    struct Level {
        std::size_t& depth;
        std::vector<Ref<Script>>& list;
        ~Level() {
            list.clear();
            --depth;
        }
    } level{++deliverDepth_, targets};
    auto collect = [&](Node& n) {
        if (!n.isActiveInTree()) return;
        for (int i = 0; i < n.scriptCount(); ++i)
            if (Script* s = n.script(i); s && s->isActiveAndEnabled()) targets.emplace_back(s);
    };
    collect(self.node());
    if (Body* b = self.attachedBody(); b && &b->node() != &self.node()) collect(b->node());
    Ref<Collider> otherRef(&other);
    for (auto& t : targets) {
        Script* s = t.get();
        if (!s || !otherRef || !s->isActiveAndEnabled()) continue;
        if (enter)
            s->onTriggerEnter(other);
        else
            s->onTriggerExit(other);
    }
}

void Physics::deliverPair(Collider& a, Collider& b, bool enter) {
    Ref<Collider> ra(&a), rb(&b);
    deliver(a, b, enter);
    if (ra && rb) deliver(b, a, enter);
}

void Physics::step() {
    sync(true);
    scene_.contactPairs(now_);
    queue_.clear();
    diff_.clear();
    std::set_difference(touching_.begin(), touching_.end(), now_.begin(), now_.end(),
                        std::back_inserter(diff_));
    for (const auto& p : diff_) queue_.push_back({p, false, false});
    diff_.clear();
    std::set_difference(now_.begin(), now_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(diff_));
    for (const auto& p : diff_) queue_.push_back({p, true, false});
    touching_.swap(now_);
    for (queuePos_ = 0; queuePos_ < queue_.size(); ++queuePos_) {
        Queued q = queue_[queuePos_];
        if (q.done) continue;
        queue_[queuePos_].done = true;
        Collider* a = collider(q.pair.first);
        Collider* b = collider(q.pair.second);
        if (!a || !b) continue;
        // An exit raised by an enter handler earlier in this step may have ended the pair already.
        if (q.enter && !std::binary_search(touching_.begin(), touching_.end(), q.pair)) continue;
        deliverPair(*a, *b, q.enter);
    }
    queue_.clear();
    queuePos_ = 0;
}

void Physics::toHits(const std::vector<CastHit>& hits, std::vector<RaycastHit>& out) const {
    out.clear();
    out.reserve(hits.size());
    for (const auto& h : hits)
        if (Collider* c = collider(h.id)) out.push_back({c, h.distance, h.point, h.normal});
}

std::vector<RaycastHit> Physics::capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                float maxDistance, LayerMask mask, QueryTriggers q) {
    std::vector<RaycastHit> out;
    capsuleCastAll(point1, point2, radius, direction, out, maxDistance, mask, q);
    return out;
}

std::vector<RaycastHit> Physics::sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               LayerMask mask, QueryTriggers q) {
    std::vector<RaycastHit> out;
    sphereCastAll(origin, radius, direction, out, maxDistance, mask, q);
    return out;
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggers q) {
    std::vector<RaycastHit> out;
    raycastAll(origin, direction, out, maxDistance, mask, q);
    return out;
}

void Physics::capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                             std::vector<RaycastHit>& out, float maxDistance, LayerMask mask,
                             QueryTriggers q) {
    syncTransforms();
    scene_.castAll(CapsuleShape{point1, point2, radius}, direction, maxDistance, castHits_, mask, q);
    toHits(castHits_, out);
}

void Physics::sphereCastAll(Vec3 origin, float radius, Vec3 direction, std::vector<RaycastHit>& out,
                            float maxDistance, LayerMask mask, QueryTriggers q) {
    syncTransforms();
    scene_.castAll(SphereShape{origin, radius}, direction, maxDistance, castHits_, mask, q);
    toHits(castHits_, out);
}

void Physics::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out, float maxDistance,
                         LayerMask mask, QueryTriggers q) {
    sphereCastAll(origin, 0.0f, direction, out, maxDistance, mask, q);
}

void Physics::collidersIn(const Bounds& b, std::vector<Collider*>& out) {
    out.clear();
    scene_.candidates(b, queryCandidates_);
    // Every proxy's user is its collider, set and removed together with its entry.
    for (const auto& k : queryCandidates_)
        if (auto* c = static_cast<Collider*>(k.proxy->user)) out.push_back(c);
}

std::vector<Collider*> Physics::overlap(const Shape& shape, LayerMask mask, QueryTriggers q) {
    std::vector<Collider*> out;
    overlap(shape, out, mask, q);
    return out;
}

void Physics::overlap(const Shape& shape, std::vector<Collider*>& out, LayerMask mask, QueryTriggers q) {
    out.clear();
    syncTransforms();
    scene_.overlapAll(shape, queryIds_, mask, q);
    for (int id : queryIds_)
        if (Collider* c = collider(id)) out.push_back(c);
}

}  // namespace eng
