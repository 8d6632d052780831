#pragma once
// A scene object: name, tag, layer, active flags, ordered children and scripts.
//
// Ownership: the world owns root nodes, a node owns its children and scripts (unique_ptr). Nodes are
// made by World::create / World::clone and removed by World::destroy; raw pointers to a node are
// valid until its destruction, Ref<Node> beyond.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Xform.h"

namespace eng {

class World;

// Marks objects made by code that are neither shown nor saved (singletons made on demand).
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 4 | 16 | 32,
    HideAndDontSave = 1 | 4 | 8 | 16 | 32,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return HideFlags(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return HideFlags(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator~(HideFlags a) {
    return HideFlags(~static_cast<std::uint32_t>(a));
}

// Scene a root belongs to; children follow their root.
using SceneId = int;
constexpr SceneId kKeptScene = -1;  // objects kept across scene loads

class Node : public Object {
  public:
    ~Node() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) {
        name_ = std::move(n);
        if (parent_) parent_->childrenChanged();
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // A new layer is told to the pose watchers below (a collider's proxy carries its node's layer).
    void setLayer(int l);
    HideFlags hideFlags() const { return hideFlags_; }
    void setHideFlags(HideFlags f) { hideFlags_ = f; }

    // Activation: activating a node whose tree becomes active wakes and enables its scripts in tree
    // order; deactivating disables them and stops their routines.
    void activate(bool on);
    bool isActiveSelf() const { return activeSelf_; }
    bool isActiveInTree() const { return activeInTree_; }

    // Pose watchers: scripts that keep something worked out from the world pose or the layer (a
    // collider's physics proxy) count themselves on their node while they are enabled. A change of a
    // node's local pose, parent or layer calls onPoseChanged on every script of the watched nodes in
    // its subtree. A subtree already told since the last settlePoseChanges() is not walked again, so
    // a node moved many times between two physics syncs costs one walk: a watcher must therefore keep
    // what it was told until the settle (the physics keeps its marked colliders until its sync), and
    // one that starts watching treats itself as changed.
    //
    // Each node also counts the watchers in its subtree (itself included), so a change walks only
    // into subtrees that hold one: UI and scenery below a moving node cost nothing. An unwatched
    // subtree is left unmarked; a watcher joining it later hears the next change.
    void watchPose(bool on);
    void poseChanged();
    // Only this node's local rotation changed (finite before and after; Xform decides): its own
    // watchers hear onPoseTurned, as their node's world position and scale stand, and the nodes below
    // hear an ordinary change. A turn is marked apart from a change, so a change after a turn in the
    // same settle still walks (and a turn after a change does not).
    void poseTurned();
    // Pose watchers at this node and below it.
    int poseWatchersBelow() const { return watchedBelow_; }
    // Whether this node or a parent was told of a change or a turn since the last settle: a watcher
    // joining now would not hear the next change of that node.
    bool poseToldSinceSettle() const;
    // The watchers have caught up: the next change walks again. Called by the physics sync; one clock
    // serves every world, so a settle in one world only costs others a walk more.
    static void settlePoseChanges() { ++poseEpoch_; }
    // The settle clock's reading: a watcher told at this reading hears no further change of its node
    // until it moves on, so what it works out from the pose now may be out of date again before then.
    static std::uint64_t poseEpoch() { return poseEpoch_; }

    // Hierarchy (the pose lives in xform()).
    Node* parent() const { return parent_; }
    Node& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int i) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    // Moves this node under another (nullptr: to the roots of its world), at the end of the children.
    // keepWorld keeps the world pose; otherwise the local pose is kept.
    void setParent(Node* parent, bool keepWorld = true);
    // Room for n children in all, kept when children leave: a parent that knows how many children it
    // will take asks once instead of growing its list as they arrive. Never shrinks the list's room.
    void reserveChildren(int n);
    // Children the list holds before it must grow.
    int childCapacity() const { return static_cast<int>(children_.capacity()); }
    // "a/b/c" below this node; empty path is this node. Inactive children are found too.
    Node* findChild(std::string_view path) const;
    bool isChildOf(const Node& ancestor) const;
    SceneId scene() const;

    Xform& xform() { return xform_; }
    const Xform& xform() const { return xform_; }

    // Scripts. add<T> on an active node runs awake and onEnable before it returns.
    template <typename T, typename... Args>
    T& add(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        s->hooks_ = Script::hooksOf<T>();
        attach(std::move(s), true);
        return ref;
    }
    // A script made ahead of use and held outside any node (never attached, never woken) joins this
    // node as add<T> would make it now: it takes a fresh id at this moment, so it sorts among the
    // world's objects as the one add<T> makes here would (as World::takeFreshIds does for trees),
    // then wakes and enables on an active node. For a part a pooled copy's first wake adds: made
    // with the copy (its liveness token too, and room in reserveScripts), the wake allocates nothing.
    template <typename T>
    T& addMadeAhead(std::unique_ptr<T> s) {
        T& ref = *s;
        static_cast<Object&>(ref).takeFreshId();
        s->hooks_ = Script::hooksOf<T>();
        attach(std::move(s), true);
        return ref;
    }
    // Room for n scripts in all, so scripts a node will be given later attach without growing its
    // list. Never shrinks the list's room.
    void reserveScripts(int n);
    int scriptCapacity() const { return static_cast<int>(scripts_.capacity()); }
    template <typename T>
    T* get() const {
        for (const auto& s : scripts_)
            if (auto* t = dynamic_cast<T*>(s.get()); t && !s->isDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    T& getOrAdd() {
        if (T* t = get<T>()) return *t;
        return add<T>();
    }
    template <typename T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        appendAll<T>(out);
        return out;
    }
    // getAll into a list the caller keeps (appended to): the tree searches build no list per node.
    template <typename T>
    void appendAll(std::vector<T*>& out) const {
        for (const auto& s : scripts_)
            if (auto* t = dynamic_cast<T*>(s.get()); t && !s->isDestroyed()) out.push_back(t);
    }
    // Depth first from this node; inactive nodes only when asked.
    template <typename T>
    T* findInTree(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree_) return nullptr;
        if (T* t = get<T>()) return t;
        for (const auto& c : children_)
            if (T* t = c->findInTree<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void findAllInTree(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInTree_) return;
        appendAll<T>(out);
        for (const auto& c : children_) c->findAllInTree<T>(out, includeInactive);
    }
    // Breadth first from this node: this node's scripts (when includeSelf), then its children's in
    // child order, then the grandchildren's, at most searchDepth levels below this node (negative: no
    // limit). Inactive nodes only when asked; an inactive node hides its subtree otherwise.
    template <typename T>
    void findAllInTreeBFS(std::vector<T*>& out, bool includeInactive = false, bool includeSelf = true,
                          int searchDepth = -1) const {
        if (!includeInactive && !activeInTree_) return;
        if (includeSelf) appendAll<T>(out);
        const std::vector<const Node*>& order = descendantsBreadthFirst(includeInactive, searchDepth);
        for (std::size_t i = 1; i < order.size(); ++i) order[i]->appendAll<T>(out);
    }
    template <typename T>
    T* findInParents(bool includeInactive = false) const {
        for (const Node* n = this; n; n = n->parent_)
            if (includeInactive || n->activeInTree_)
                if (T* t = n->get<T>()) return t;
        return nullptr;
    }
    int scriptCount() const { return static_cast<int>(scripts_.size()); }
    Script* script(int i) const;
    // Adopts a script made elsewhere (the type registry); lifecycle as for add<T>.
    Script& attach(std::unique_ptr<Script> s, bool runLifecycle = true);

    // Calls the operation of that name on every script in scope whose type lists it (Messages.h).
    // Answers the number of receivers; with requireReceiver, none is logged as an error.
    int post(std::string_view message, const std::any& arg = {}, MessageScope scope = MessageScope::Self,
             bool requireReceiver = false);

    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    // Change tracking for lookups kept between frames. childrenStamp() takes the next value of one
    // clock shared by all nodes whenever what findChild sees of this node's children changes (a child
    // added, removed, moved within the list, renamed or destroyed); scriptsStamp() whenever a script
    // is attached here or one of this node's scripts is destroyed (what get<T> sees). A lookup that
    // kept the stamps of the nodes it passed is still right while they are unchanged. Stamps are
    // never reused, so a node made at the address of a freed one never matches a kept stamp.
    std::uint64_t childrenStamp() const { return childrenStamp_; }
    std::uint64_t scriptsStamp() const { return scriptsStamp_; }

    // Only the world makes nodes.
    class Key {
        friend class World;
        friend struct TemplateBuilder;
        Key() = default;
    };
    Node(Key, World& w, std::string name);

  private:
    // This node, then the descendants findAllInTreeBFS visits, in its order. The list is one per
    // thread, reused by every search (none allocates once it has grown), and valid until the next
    // search: callers read it at once and run no code that could search again.
    const std::vector<const Node*>& descendantsBreadthFirst(bool includeInactive, int searchDepth) const;
    friend class World;
    friend struct TemplateBuilder;
    void postTo(std::string_view message, const std::any& arg, int& receivers);
    void childrenChanged() { childrenStamp_ = ++stampClock_; }
    // Adds this subtree's watchers to the parents' counts (sign 1, after linking under parent_) or
    // takes them away (sign -1, before unlinking).
    void countWatchersUp(int sign);
    void scriptsChanged() { scriptsStamp_ = ++stampClock_; }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int poseWatchers_ = 0;
    int watchedBelow_ = 0;  // poseWatchers_ summed over the subtree
    // The subtree was told of a change at this reading of poseEpoch_ (told and not yet settled when equal).
    std::uint64_t poseMark_ = 0;
    std::uint64_t turnMark_ = 0;  // this node was turned (poseTurned) at this reading of poseEpoch_
    static inline std::uint64_t poseEpoch_ = 1;
    HideFlags hideFlags_ = HideFlags::None;
    bool activeSelf_ = true;
    bool activeInTree_ = false;  // set when the node joins a tree
    bool attached_ = false;      // part of the world's tree (not a template being built)
    SceneId scene_ = 0;          // meaningful on roots
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Script>> scripts_;
    Xform xform_;
    static inline std::uint64_t stampClock_ = 0;
    std::uint64_t childrenStamp_ = ++stampClock_;
    std::uint64_t scriptsStamp_ = ++stampClock_;
};

}  // namespace eng
