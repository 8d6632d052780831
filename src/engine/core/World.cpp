#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TreeStamp.h"

namespace eng {

namespace {
// Atomic: worlds of other threads (a loader's) change their trees too.
std::atomic<std::uint64_t> gTreeStamp{1};
}  // namespace

std::uint64_t treeStamp() {
    return gTreeStamp.load(std::memory_order_relaxed);
}

void treeChanged() {
    gTreeStamp.fetch_add(1, std::memory_order_relaxed);
}

namespace {
// Finished tasks kept for reuse (a routine's task is its list of frames and its wait).
constexpr std::size_t kSpareTasks = 1024;
// Nested routines a task has room for from the start.
constexpr std::size_t kTaskStackRoom = 4;
// Spare tasks a new world starts with.
constexpr std::size_t kPrewarmedTasks = 64;
// Scripts the start, step and late lists keep room for in a fresh world.
constexpr std::size_t kScriptRoom = 1024;
// Routine names are short literals; the longest in use are about 30 characters.
constexpr std::size_t kTaskNameRoom = 47;
// Nodes and scripts destroyed in one frame before the lists that carry them have to grow.
constexpr std::size_t kDestroyRoom = 64;

// A throwing hook is logged and the dispatch goes on, so one faulty script cannot stop the frame.
template <typename F>
void guarded(Script& s, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::exception(std::string(hook) + " of '" + s.name() + "': " + e.what());
    } catch (...) {
        Log::exception(std::string(hook) + " of '" + s.name() + "': unknown exception");
    }
}
// A routine's task with room for the longer routine names, so the task's later names are copied
// into it, and for a few nested routines (a wait inside a tween inside a sequence) before its stack
// grows.
template <typename Task>
std::unique_ptr<Task> newTask() {
    auto task = std::make_unique<Task>();
    task->name.reserve(kTaskNameRoom);
    task->stack.reserve(kTaskStackRoom);
    return task;
}
}  // namespace

World::World(TimeState& time) : time_(&time) {
    // A fresh world's first frames finish their first routines: the lists that keep finished tasks
    // for reuse take their room now rather than growing a step at a time inside those frames.
    deadTasks_.reserve(kSpareTasks);
    spareTasks_.reserve(kSpareTasks);
    // And tasks of their own: a scene's first frames start routines by the dozen (a race's first
    // stumble, its power-ups, the guard), each of which would otherwise take a task and its name's
    // room from the heap inside the frame.
    for (std::size_t i = 0; i < kPrewarmedTasks; ++i) spareTasks_.push_back(newTask<Task>());
    // The list of running tasks grows with them: its first dozens (a race's first frames start the
    // guard's chase and the power-ups' routines) would otherwise grow it a doubling at a time.
    tasks_.reserve(kSpareTasks);
    // So do the lists of scripts to start and to step: a race's first frames start a few hundred.
    for (std::vector<Script*>* list : {&pendingStarts_, &updates_, &lates_, &fixeds_})
        list->reserve(kScriptRoom);
    // The first destroys of a run come in its frames (a popup's label, a track piece): the lists
    // that carry them to the end of the frame take room for a good many at once now.
    doomed_.reserve(kDestroyRoom);
    graveNodes_.reserve(kDestroyRoom);
    freedNodes_.reserve(kDestroyRoom);
    deadScripts_.reserve(kDestroyRoom);
    freedScripts_.reserve(kDestroyRoom);
}

World::~World() {
    // Objects still alive at shutdown get no hooks; only memory is released.
    tasks_.clear();
    roots_.clear();
    graveNodes_.clear();
    treeChanged();
}

World& World::current() {
    return Engine::current().world();
}

// ---- nodes --------------------------------------------------------------------------------------

Node& World::makeNode(std::string name, Node* parent) {
    auto n = std::make_unique<Node>(Node::Key{}, *this, std::move(name));
    Node& ref = *n;
    adopt(std::move(n), parent);
    return ref;
}

Node& World::create(std::string name, Node* parent) {
    return makeNode(std::move(name), parent);
}

std::unique_ptr<Node> World::createAside(std::string name) {
    return std::make_unique<Node>(Node::Key{}, *this, std::move(name));
}

void World::adopt(std::unique_ptr<Node> n, Node* parent, int index) {
    Node& ref = *n;
    adoptQuiet(std::move(n), parent, index);
    refreshActive(ref, parent ? parent->activeInTree_ : true);
}

void World::adoptQuiet(std::unique_ptr<Node> n, Node* parent, int index) {
    Node& ref = *n;
    ref.parent_ = parent;
    ref.countWatchersUp(1);
    ref.poseChanged();  // a new parent is a new world pose
    ref.attached_ = parent ? parent->attached_ : true;
    if (parent) {
        auto& list = parent->children_;
        if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
        // A first child takes room for several: coins laid along a curve and the pieces a placeholder
        // or chunk spawns arrive one by one inside a frame, and grew the list one step each.
        if (list.size() == list.capacity()) list.reserve(std::max<std::size_t>(8, list.capacity() * 2));
        list.insert(list.begin() + index, std::move(n));
        parent->childrenChanged();
    } else {
        if (ref.scene_ == 0) ref.scene_ = activeScene_;
        roots_.push_back(std::move(n));
    }
    treeChanged();
}

std::unique_ptr<Node> World::detach(Node& n) {
    auto& list = n.parent_ ? n.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != &n) continue;
        std::unique_ptr<Node> out = std::move(*it);
        list.erase(it);
        if (n.parent_) n.parent_->childrenChanged();
        treeChanged();
        out->countWatchersUp(-1);
        out->parent_ = nullptr;
        out->attached_ = false;
        return out;
    }
    return nullptr;
}

void World::refreshActive(Node& n, bool parentActive) {
    // Only a root carries the attached mark; a child is in the world when its parent is.
    bool attached = n.parent_ ? true : n.attached_;
    bool now = parentActive && n.activeSelf_ && attached && !n.isDestroyed();
    if (now == n.activeInTree_) return;
    n.activeInTree_ = now;
    treeChanged();
    if (now) {
        // Scripts of this node first, then the children: tree order. A hook may switch the node off
        // again; then the rest is left for the next activation.
        for (std::size_t i = 0; i < n.scripts_.size() && n.activeInTree_; ++i) {
            Script& s = *n.scripts_[i];
            if (s.isDestroyed()) continue;
            if (!s.awoken_) {
                s.awoken_ = true;
                guarded(s, "awake", [&] { s.awake(); });
            }
            if (n.activeInTree_) enableScript(s);
        }
        for (std::size_t i = 0; i < n.children_.size() && n.activeInTree_; ++i)
            refreshActive(*n.children_[i], true);
    } else {
        for (std::size_t i = 0; i < n.scripts_.size(); ++i) {
            Script& s = *n.scripts_[i];
            disableScript(s);
            if (s.routineCount_ > 0) stopRoutines(s, nullptr, 0);
        }
        for (std::size_t i = 0; i < n.children_.size(); ++i) refreshActive(*n.children_[i], false);
    }
}

void World::enableScript(Script& s) {
    if (!s.enabled_ || s.enabledState_ || s.isDestroyed() || !s.node_->activeInTree_) return;
    s.enabledState_ = true;
    guarded(s, "onEnable", [&] { s.onEnable(); });
    if (!s.enabledState_) return;
    if (s.started_) {
        listScript(s);
    } else if (!s.startQueued_) {
        s.startQueued_ = true;
        pendingStarts_.push_back(&s);
    }
}

void World::disableScript(Script& s) {
    if (!s.enabledState_) return;
    s.enabledState_ = false;
    unlistScript(s);
    guarded(s, "onDisable", [&] { s.onDisable(); });
}

void World::listScript(Script& s) {
    // Appended: a script enabled again moves to the end of each list.
    if ((s.hooks_ & Script::kUpdate) && s.updateSlot_ < 0) {
        s.updateSlot_ = static_cast<int>(updates_.size());
        updates_.push_back(&s);
    }
    if ((s.hooks_ & Script::kLate) && s.lateSlot_ < 0) {
        s.lateSlot_ = static_cast<int>(lates_.size());
        lates_.push_back(&s);
    }
    if ((s.hooks_ & Script::kFixed) && s.fixedSlot_ < 0) {
        s.fixedSlot_ = static_cast<int>(fixeds_.size());
        fixeds_.push_back(&s);
    }
}

void World::unlistScript(Script& s) {
    // Slots are emptied, not erased, so a dispatch in progress keeps its indices.
    if (s.updateSlot_ >= 0) updates_[s.updateSlot_] = nullptr, s.updateSlot_ = -1, listsDirty_ = true;
    if (s.lateSlot_ >= 0) lates_[s.lateSlot_] = nullptr, s.lateSlot_ = -1, listsDirty_ = true;
    if (s.fixedSlot_ >= 0) fixeds_[s.fixedSlot_] = nullptr, s.fixedSlot_ = -1, listsDirty_ = true;
}

void World::keepAcrossScenes(Node& n) {
    n.root().scene_ = kKeptScene;
}

Node* World::findNode(std::string_view path) const {
    if (path.find('/') != std::string_view::npos) {
        if (path.front() == '/') path.remove_prefix(1);
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& r : roots_) {
            if (r->isDestroyed() || r->name_ != first) continue;
            if (Node* n = r->findChild(rest); n && n->activeInTree_) return n;
        }
        return nullptr;
    }
    struct Walk {
        static Node* find(Node& n, std::string_view name) {
            if (!n.activeInTree_) return nullptr;
            if (n.name_ == name) return &n;
            for (const auto& c : n.children_)
                if (Node* f = find(*c, name)) return f;
            return nullptr;
        }
    };
    for (const auto& r : roots_)
        if (Node* f = Walk::find(*r, path)) return f;
    return nullptr;
}

Node* World::findById(int id) const {
    struct Walk {
        static Node* find(Node& n, int id) {
            if (n.id() == id) return &n;
            for (const auto& c : n.children_)
                if (Node* f = find(*c, id)) return f;
            return nullptr;
        }
    };
    for (const auto& r : roots_)
        if (Node* f = Walk::find(*r, id); f && !f->isDestroyed()) return f;
    return nullptr;
}

int World::nodeCount() const {
    struct Walk {
        static int count(const Node& n) {
            int c = 1;
            for (const auto& ch : n.children_) c += count(*ch);
            return c;
        }
    };
    int total = 0;
    for (const auto& r : roots_)
        if (!r->isDestroyed()) total += Walk::count(*r);
    return total;
}

// ---- destruction ----------------------------------------------------------------------------------

bool World::takeFreshIds(Node& root) {
    auto anyAwoken = [](auto& self, const Node& n) -> bool {
        for (const auto& s : n.scripts_)
            if (s->awoken_) return true;
        for (const auto& c : n.children_)
            if (self(self, *c)) return true;
        return false;
    };
    if (root.isDestroyed() || anyAwoken(anyAwoken, root)) return false;
    // The order of TemplateBuilder::copy: the node, its scripts, then its children, depth first.
    auto renumber = [](auto& self, Node& n) -> void {
        n.takeFreshId();
        for (const auto& s : n.scripts_)
            if (!s->isDestroyed()) s->takeFreshId();
        for (const auto& c : n.children_)
            if (!c->isDestroyed()) self(self, *c);
    };
    renumber(renumber, root);
    return true;
}

void World::destroy(Node& n, float delay) {
    if (n.isDestroyed()) return;
    if (delay <= 0) n.destroyQueued_ = true;
    doomed_.push_back({Ref<Object>(&n), true, delay > 0 ? time_->time + delay : -1.0});
}

void World::destroy(Script& s, float delay) {
    if (s.isDestroyed()) return;
    if (delay <= 0) s.destroyQueued_ = true;
    doomed_.push_back({Ref<Object>(&s), false, delay > 0 ? time_->time + delay : -1.0});
}

bool World::isDying(const Node& n) {
    for (const Node* at = &n; at; at = at->parent())
        if (at->isDestroyed() || at->isDestroyQueued()) return true;
    return false;
}

bool World::isDying(const Script& s) {
    if (s.isDestroyed() || s.isDestroyQueued()) return true;
    return s.hasNode() && isDying(s.node());
}

void World::retireScript(Script& s) {
    if (s.isDestroyed()) return;
    if (s.routineCount_ > 0) stopRoutines(s, nullptr, 0);
    if (s.awoken_) guarded(s, "onDestroy", [&] { s.onDestroy(); });
    if (s.routineCount_ > 0) stopRoutines(s, nullptr, 0);  // started again from onDestroy
    unlistScript(s);
    forgetWillDraw(s);
    if (s.startQueued_) {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &s, static_cast<Script*>(nullptr));
        s.startQueued_ = false;
    }
    s.markDestroyed();
    if (s.node_) s.node_->scriptsChanged();
    treeChanged();
}

void World::requestWillDraw(Script& s) {
    if (s.willDrawSlot_ >= 0 || s.isDestroyed()) return;
    // Room up front (in both lists, as they trade places at each draw) so that pooled objects asking
    // for the first time mid-run rarely grow it inside a frame.
    if (willDraw_.capacity() == 0) willDraw_.reserve(512);
    s.willDrawSlot_ = static_cast<int>(willDraw_.size());
    willDraw_.push_back(&s);
}

void World::forgetWillDraw(Script& s) {
    // A world never drawn keeps its requests for good: a swap keeps the list as long as the askers.
    const int i = s.willDrawSlot_;
    if (i < 0) return;
    s.willDrawSlot_ = -1;
    Script* last = willDraw_.back();
    willDraw_[static_cast<std::size_t>(i)] = last;
    last->willDrawSlot_ = last == &s ? -1 : i;
    willDraw_.pop_back();
}

void World::runWillDraw() {
    if (willDraw_.empty()) return;
    willDrawRunning_.swap(willDraw_);
    for (Script* s : willDrawRunning_) s->willDrawSlot_ = -1;
    ++dispatching_;
    for (Script* s : willDrawRunning_)
        if (!s->isDestroyed()) guarded(*s, "onWillDraw", [&] { s->onWillDraw(); });
    --dispatching_;
    willDrawRunning_.clear();
}

void World::destroyTree(Node& n) {
    for (std::size_t i = 0; i < n.scripts_.size(); ++i) retireScript(*n.scripts_[i]);
    for (std::size_t i = 0; i < n.children_.size(); ++i) destroyTree(*n.children_[i]);
    n.markDestroyed();
    if (n.parent_) n.parent_->childrenChanged();
    treeChanged();
}

void World::destroyNow(Node& n) {
    if (n.isDestroyed()) return;
    ++dispatching_;
    // Disable the whole tree first (onDisable everywhere), then onDestroy in tree order.
    bool wasActive = n.activeInTree_;
    n.attached_ = false;
    if (wasActive) refreshActive(n, false);
    if (!n.isDestroyed()) {
        destroyTree(n);
        if (auto owned = detach(n)) graveNodes_.push_back(std::move(owned));
    }
    --dispatching_;
    collect();
}

void World::destroyNow(Script& s) {
    if (s.isDestroyed()) return;
    ++dispatching_;
    disableScript(s);
    retireScript(s);
    deadScripts_.push_back(&s);
    --dispatching_;
    collect();
}

void World::runDestroys() {
    ++dispatching_;
    double now = time_->time;
    // Index loop: onDestroy hooks may queue more destroys, which are honoured in the same pass.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < doomed_.size(); ++i) {
        if (doomed_[i].due > now + 1e-9) {
            doomed_[kept++] = std::move(doomed_[i]);
            continue;
        }
        Doomed d = std::move(doomed_[i]);
        Object* o = d.target.get();
        if (!o) continue;
        if (d.isNode)
            destroyNow(*static_cast<Node*>(o));
        else
            destroyNow(*static_cast<Script*>(o));
    }
    doomed_.resize(kept);
    --dispatching_;
    collect();
}

void World::destroyScene(SceneId scene) {
    std::vector<Ref<Node>> doomed;
    for (const auto& r : roots_)
        if (r->scene_ == scene && !r->isDestroyed()) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (Node* n = r.get()) destroyNow(*n);
}

void World::destroyAll() {
    std::vector<Ref<Node>> doomed;
    for (const auto& r : roots_) doomed.emplace_back(r.get());
    for (auto& r : doomed)
        if (Node* n = r.get()) destroyNow(*n);
}

void World::collect() {
    if (dispatching_ > 0) return;
    if (listsDirty_) {
        listsDirty_ = false;
        auto compact = [](std::vector<Script*>& list, int Script::*slot) {
            std::size_t k = 0;
            for (Script* s : list)
                if (s) {
                    s->*slot = static_cast<int>(k);
                    list[k++] = s;
                }
            list.resize(k);
        };
        compact(updates_, &Script::updateSlot_);
        compact(lates_, &Script::lateSlot_);
        compact(fixeds_, &Script::fixedSlot_);
    }
    if (!pendingStarts_.empty() && pendingStarts_.front() == nullptr) {
        std::erase(pendingStarts_, static_cast<Script*>(nullptr));
    }
    // Freed outside the lists: destructors of routine locals or scripts may call back into the world.
    // Empty here: emptied at the end of the last collect, where nothing re-enters.
    std::vector<std::unique_ptr<Task>>& deadTasks = deadTasks_;
    if (tasksDirty_) {
        tasksDirty_ = false;
        std::size_t k = 0;
        for (auto& t : tasks_) {
            if (t->stopped && !t->running)
                deadTasks.push_back(std::move(t));
            else
                tasks_[k++] = std::move(t);
        }
        tasks_.resize(k);
    }
    // Both lists are kept members (emptied below), so a frame that destroys something allocates no
    // list for it: the graves trade places with the kept list, and the graves' room stays in the world.
    std::vector<std::unique_ptr<Script>>& deadScripts = freedScripts_;
    for (Script* s : deadScripts_) {
        auto& list = s->node_->scripts_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == s) {
                deadScripts.push_back(std::move(*it));
                list.erase(it);
                break;
            }
    }
    deadScripts_.clear();
    std::vector<std::unique_ptr<Node>>& deadNodes = freedNodes_;
    deadNodes.swap(graveNodes_);
    ++dispatching_;  // destructors below must not re-enter collect
    // A finished task is emptied (its routines' locals are destroyed now, as before) and kept.
    for (auto& t : deadTasks) {
        t->stack.clear();
        t->op.reset();
        t->pred = nullptr;
        t->host = nullptr;
    }
    for (auto& t : deadTasks)
        if (spareTasks_.size() < kSpareTasks) spareTasks_.push_back(std::move(t));
    deadTasks.clear();
    deadScripts.clear();
    deadNodes.clear();
    --dispatching_;
}

// ---- frame phases ---------------------------------------------------------------------------------

void World::runFixedUpdates() {
    ++physicsTicks_;
    ++dispatching_;
    const std::size_t n = fixeds_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < fixeds_.size()) __builtin_prefetch(fixeds_[i + 1]);  // see runUpdates
        if (Script* s = fixeds_[i]) guarded(*s, "fixedUpdate", [s] { s->fixedUpdate(); });
    }
    --dispatching_;
    collect();
}

void World::runStarts() {
    ++dispatching_;
    // Only the scripts queued before this phase; those made by a start begin next frame.
    const std::size_t n = pendingStarts_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Script* s = pendingStarts_[i];
        if (!s) continue;
        pendingStarts_[i] = nullptr;
        s->startQueued_ = false;
        if (!s->enabledState_) continue;  // queued again when enabled
        s->started_ = true;
        guarded(*s, "start", [s] { s->start(); });
        if (s->enabledState_ && !s->isDestroyed()) listScript(*s);
    }
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(n));
    --dispatching_;
    collect();
}

void World::runUpdates() {
    // The scripts of a list lie all over the heap, and the work between two of them pushes the next
    // one out of the cache: the next one's first line (where its hook is looked up) is asked for while
    // the current hook runs. A prefetch never faults, so an emptied slot (null) is harmless, and it
    // changes nothing that runs.
    ++dispatching_;
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < updates_.size()) __builtin_prefetch(updates_[i + 1]);
        if (Script* s = updates_[i]) guarded(*s, "update", [s] { s->update(); });
    }
    --dispatching_;
    collect();
}

void World::runLateUpdates() {
    ++dispatching_;
    const std::size_t n = lates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 1 < lates_.size()) __builtin_prefetch(lates_[i + 1]);  // see runUpdates
        if (Script* s = lates_[i]) guarded(*s, "lateUpdate", [s] { s->lateUpdate(); });
    }
    --dispatching_;
    collect();
}

// ---- routines -------------------------------------------------------------------------------------

RoutineId World::startRoutine(Script& host, Routine r, std::string_view name) {
    if (!r.valid()) return 0;
    if (host.isDestroyed() || !host.node_ || !host.node_->activeInTree_) {
        Log::warning("Routine '" + std::string(name) + "' could not be started: node '" + host.name() +
                     "' is inactive");
        return 0;
    }
    std::unique_ptr<Task> task;
    if (spareTasks_.empty()) {
        task = newTask<Task>();
    } else {
        task = std::move(spareTasks_.back());
        spareTasks_.pop_back();
    }
    Task& t = *task;
    t.host = &host;
    t.name.assign(name);
    t.id = nextRoutine_++;
    t.wait = Wait::Frame;
    t.stopped = t.running = false;
    t.stamp = 0;
    t.due = 0;
    t.stack.push_back(std::move(r));
    tasks_.push_back(std::move(task));
    ++host.routineCount_;
    ++dispatching_;
    advance(t);
    --dispatching_;
    RoutineId id = t.stopped ? 0 : t.id;
    collect();
    return id;
}

void World::stopRoutines(Script& host, const std::string_view* name, RoutineId id) {
    for (auto& t : tasks_) {
        if (t->stopped || t->host != &host) continue;
        if (id != 0 && t->id != id) continue;
        if (name && t->name != *name) continue;
        t->stopped = true;
        t->host = nullptr;
        --host.routineCount_;
        tasksDirty_ = true;
    }
    collect();
}

bool World::isRunning(const Script& host, RoutineId id) const {
    if (id == 0) return false;
    for (const auto& t : tasks_)
        if (t->id == id) return !t->stopped && t->host == &host;
    return false;
}

void World::advance(Task& t) {
    t.running = true;
    while (!t.stopped) {
        bool yielded = false;
        try {
            yielded = t.stack.back().step();
        } catch (const std::exception& e) {
            Log::exception("Routine '" + t.name + "': " + e.what());
            yielded = false;
            t.stack.clear();
        } catch (...) {
            Log::exception("Routine '" + t.name + "': unknown exception");
            t.stack.clear();
        }
        if (t.stopped) break;
        if (!yielded) {
            // A finished nested routine hands straight back to its parent, within the same step.
            if (!t.stack.empty()) t.stack.pop_back();
            if (t.stack.empty()) {
                t.stopped = true;
                if (t.host) --t.host->routineCount_;
                t.host = nullptr;
                tasksDirty_ = true;
                break;
            }
            continue;
        }
        Yield& y = t.stack.back().current();
        if (y.is<Routine>()) {
            // The nested routine's first step runs now, as a start would.
            Routine nested = std::move(std::get<Routine>(y));
            y = Null{};
            if (nested.valid()) t.stack.push_back(std::move(nested));
            continue;
        }
        setWait(t, y);
        break;
    }
    t.running = false;
}

void World::setWait(Task& t, Yield& y) {
    // The frame the wait began in; a yield between frames belongs to the frame before.
    t.stamp = time_->inFrame ? time_->frameCount : time_->frameCount - 1;
    t.op.reset();
    t.pred = nullptr;
    switch (y.index()) {
        case 2:  // EndOfFrame
            t.wait = Wait::EndOfFrame;
            t.stamp = endOfFrameTicks_;
            break;
        case 3:  // PhysicsStep
            t.wait = Wait::Physics;
            t.stamp = physicsTicks_;
            break;
        case 4:
            t.wait = Wait::Scaled;
            t.due = time_->time + std::get<ScaledSeconds>(y).seconds;
            break;
        case 5:
            t.wait = Wait::Real;
            t.due = time_->realtime + std::get<RealSeconds>(y).seconds;
            break;
        case 10:
            t.op = std::get<AsyncOpPtr>(y);
            t.wait = t.op ? Wait::Async : Wait::Frame;
            break;
        case 11:
            t.pred = std::move(std::get<WaitUntil>(y).pred);
            t.wait = t.pred ? Wait::Until : Wait::Frame;
            break;
        case 12:
            t.pred = std::move(std::get<WaitWhile>(y).pred);
            t.wait = t.pred ? Wait::While : Wait::Frame;
            break;
        default:  // Null, NextFrame, float, int, Marker: the next frame
            t.wait = Wait::Frame;
            break;
    }
}

void World::resume(Wait phase) {
    ++dispatching_;
    const std::int64_t frame = time_->frameCount;
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.stopped || t.running) continue;
        bool ready = false;
        if (phase == Wait::Frame) {
            if (t.stamp >= frame) continue;  // yielded during this frame
            switch (t.wait) {
                case Wait::Frame:
                    ready = true;
                    break;
                case Wait::Scaled:
                    ready = time_->time + 1e-6 >= t.due;
                    break;
                case Wait::Real:
                    ready = time_->realtime + 1e-6 >= t.due;
                    break;
                case Wait::Async:
                    ready = t.op->isDone();
                    break;
                case Wait::Until:
                case Wait::While: {
                    bool value = false;
                    try {
                        value = t.pred();
                    } catch (const std::exception& e) {
                        Log::exception("Routine '" + t.name + "' condition: " + e.what());
                        t.stopped = true;
                        if (t.host) --t.host->routineCount_;
                        t.host = nullptr;
                        tasksDirty_ = true;
                        continue;
                    }
                    ready = (t.wait == Wait::Until) == value;
                    break;
                }
                default:
                    break;
            }
        } else if (phase == Wait::Physics) {
            ready = t.wait == Wait::Physics && t.stamp < physicsTicks_;
        } else if (phase == Wait::EndOfFrame) {
            ready = t.wait == Wait::EndOfFrame && t.stamp < endOfFrameTicks_;
        }
        if (ready) advance(t);
    }
    --dispatching_;
    collect();
}

void World::resumePhysicsRoutines() {
    resume(Wait::Physics);
}
void World::resumeFrameRoutines() {
    resume(Wait::Frame);
}
void World::resumeEndOfFrameRoutines() {
    ++endOfFrameTicks_;
    resume(Wait::EndOfFrame);
}

}  // namespace eng
