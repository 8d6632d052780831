#pragma once
// All live nodes of an engine, the per-frame handler lists, the routines and the destroy queue.
//
// Ownership: owned by its Engine; owns the root nodes (which own their subtrees). Destroyed objects
// run their hooks at once but their memory is freed only once no dispatch is running, so a script
// may destroy itself (or its node) from inside its own hook.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Script.h"
#include "engine/core/TimeState.h"

namespace eng {

class Template;

class World {
  public:
    explicit World(TimeState& time);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of Engine::current().
    static World& current();

    // A new active node (a root of the active scene when parent is null), without scripts.
    Node& create(std::string name, Node* parent = nullptr);
    // Instantiates a template: builds the nodes, sets the fields, remaps the references inside it,
    // then wakes and enables in tree order. The root is named after the template plus "(Clone)".
    Node& clone(const Template& tpl, Node* parent = nullptr);
    Node& clone(const Template& tpl, Vec3 pos, Quat rot, Node* parent = nullptr);
    // Copies a live node tree with the scripts whose types are registered (TypeRegistry); with
    // keepWorld the copy keeps the source's world pose under its new parent.
    Node& clone(const Node& src, Node* parent = nullptr, bool keepWorld = true);
    Node& clone(const Node& src, Vec3 pos, Quat rot, Node* parent = nullptr);
    // A copy made as clone(src) makes it, held outside the world: not in the tree, not counted, not
    // found, no hook run, until admit() enters it. For pools that make instances ahead of need.
    std::unique_ptr<Node> cloneAside(const Node& src);
    // Enters a tree made aside (a root of the active scene when parent is null), waking and enabling
    // it in tree order as clone() does with a copy.
    Node& admit(std::unique_ptr<Node> n, Node* parent = nullptr);
    // A new node without scripts held outside the world, as cloneAside holds a copy: for parts an
    // instance made ahead of use adds at its first wake, made before that frame; admit() enters it.
    std::unique_ptr<Node> createAside(std::string name);

    // Gives every node and script of the tree fresh ids, in the order a clone of it hands them out
    // (a node, its scripts, then its children), so the tree sorts among the world's objects as if it
    // had been cloned just now. For instances cloned ahead of use and not yet woken (pools filled
    // asleep): where ids order things (the physics raises a step's contacts in id order), when such
    // an instance was made then changes nothing. Only before the tree first wakes, while nothing has
    // recorded its ids; refused (false, nothing changed) once any script in it has woken.
    bool takeFreshIds(Node& root);

    // Deferred: done at the end of the frame (or once delay scaled seconds have passed). Destroying
    // twice is harmless.
    void destroy(Node& n, float delay = 0);
    void destroy(Script& s, float delay = 0);
    // True when the object is destroyed, or will be at this frame's end: a destroy without a delay
    // waits for it or for a node above it. Lookups that must not hand out a dying object ask this.
    static bool isDying(const Node& n);
    static bool isDying(const Script& s);
    // At once: onDisable, onDestroy, and the objects equal none from here on.
    void destroyNow(Node& n);
    void destroyNow(Script& s);

    // Moves the node's root out of its scene, so scene loads leave it alone.
    void keepAcrossScenes(Node& n);

    template <typename T>
    T* findFirst(bool includeInactive = false) const {
        for (const auto& r : roots_)
            if (!r->isDestroyed())
                if (T* t = r->findInTree<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : roots_)
            if (!r->isDestroyed()) r->findAllInTree<T>(out, includeInactive);
        return out;
    }
    // "Main Camera" finds the first active node of that name anywhere; "A/B" (or "/A/B") walks from a
    // root named A.
    Node* findNode(std::string_view nameOrPath) const;
    // Looks a live object up by its id; nullptr once destroyed.
    Node* findById(int id) const;
    // Scripts attached so far to the nodes of every world: a search that found no script of a type
    // need not be repeated until this has moved on.
    static std::uint64_t scriptsAttached() { return scriptsAttached_; }

    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    int nodeCount() const;
    TimeState& time() const { return *time_; }
    // Delayed calls by name (Script::invoke).
    Scheduler& scheduler();

    // Scene bookkeeping (Scenes uses these).
    SceneId activeScene() const { return activeScene_; }
    void setActiveScene(SceneId s) { activeScene_ = s; }
    void destroyScene(SceneId s);

    // Frame phases, called by the Engine in order.
    void runFixedUpdates();
    void resumePhysicsRoutines();
    void runStarts();
    void runUpdates();
    void resumeFrameRoutines();
    void runLateUpdates();
    void resumeEndOfFrameRoutines();
    void runDestroys();
    void destroyAll();
    // Runs the scripts' pending onWillDraw requests (Script::requestWillDraw), in no set order; the
    // draw list builders call it first. Requests made meanwhile wait for the next call.
    void runWillDraw();

    template <typename F>
    void forEachActiveScript(F&& f) {
        ++dispatching_;
        for (std::size_t i = 0; i < roots_.size(); ++i) visitActive(*roots_[i], f);
        --dispatching_;
        collect();
    }

  private:
    static inline std::uint64_t scriptsAttached_ = 0;
    friend class Node;
    friend class Script;
    friend struct TemplateBuilder;
    friend class Template;

    enum class Wait : std::uint8_t { Frame, EndOfFrame, Physics, Scaled, Real, Async, Until, While };
    struct Task {
        Script* host = nullptr;
        std::string name;  // keeps its room when the task is reused
        RoutineId id = 0;
        std::vector<Routine> stack;  // bottom: the started routine; above: nested ones
        Wait wait = Wait::Frame;
        bool stopped = false;
        bool running = false;
        std::int64_t stamp = 0;  // frame or tick counter at the yield
        double due = 0;
        AsyncOpPtr op;
        std::function<bool()> pred;
    };

    template <typename F>
    void visitActive(Node& n, F& f) {
        if (!n.activeInTree_ || n.isDestroyed()) return;
        for (std::size_t i = 0; i < n.scripts_.size(); ++i) {
            Script* s = n.scripts_[i].get();
            if (s->enabled_ && !s->isDestroyed()) f(*s);
        }
        for (std::size_t i = 0; i < n.children_.size(); ++i) visitActive(*n.children_[i], f);
    }

    Node& makeNode(std::string name, Node* parent);
    std::unique_ptr<Node> detach(Node& n);
    void adopt(std::unique_ptr<Node> n, Node* parent, int index = -1);
    void adoptQuiet(std::unique_ptr<Node> n, Node* parent, int index = -1);
    void refreshActive(Node& n, bool parentActive);
    void enableScript(Script& s);
    void disableScript(Script& s);
    void wakeTree(Node& n);
    void listScript(Script& s);
    void unlistScript(Script& s);
    void destroyTree(Node& n);
    void retireScript(Script& s);
    void requestWillDraw(Script& s);
    void forgetWillDraw(Script& s);
    void collect();

    RoutineId startRoutine(Script& host, Routine r, std::string_view name);
    void stopRoutines(Script& host, const std::string_view* name, RoutineId id);
    bool isRunning(const Script& host, RoutineId id) const;
    void advance(Task& t);
    void setWait(Task& t, Yield& y);
    void resume(Wait kind);

    TimeState* time_;
    std::vector<std::unique_ptr<Node>> roots_;
    SceneId activeScene_ = 1;

    std::vector<Script*> updates_, lates_, fixeds_;
    bool listsDirty_ = false;
    std::vector<Script*> pendingStarts_;
    // Scripts that asked for onWillDraw (each once, at its willDrawSlot_), and the list being run.
    std::vector<Script*> willDraw_, willDrawRunning_;
    std::vector<std::unique_ptr<Task>> tasks_;
    // Finished tasks, emptied and kept for the next started routine, so that starting one allocates
    // nothing once the world has run as many at once before; and collect's list of those to empty.
    std::vector<std::unique_ptr<Task>> spareTasks_, deadTasks_;
    bool tasksDirty_ = false;
    RoutineId nextRoutine_ = 1;
    std::int64_t physicsTicks_ = 0, endOfFrameTicks_ = 0;

    struct Doomed {
        Ref<Object> target;
        bool isNode;
        double due;
    };
    std::vector<Doomed> doomed_;
    std::vector<std::unique_ptr<Node>> graveNodes_;
    std::vector<Script*> deadScripts_;
    // What collect frees, held while it frees them (kept empty in between, with their room).
    std::vector<std::unique_ptr<Node>> freedNodes_;
    std::vector<std::unique_ptr<Script>> freedScripts_;
    int dispatching_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
};

}  // namespace eng
