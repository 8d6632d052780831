/*
 * Keeps a node's position in the tree and passes changes along that tree. Pose and layer changes
 * run downward, steered by watcher counts kept on the nodes and by marks compared with one shared
 * epoch. Moves between parents are handed to the world, which detaches and adopts the node, while
 * the pose, scene and active state are carried across here. Attaching a script links it first and
 * wakes it afterwards, and posted messages go to the scripts of active nodes by table lookup.
 */
#include "engine/core/Node.h"

#include "engine/core/AttachWatch.h"
#include "engine/core/Log.h"
#include "engine/core/TreeStamp.h"
#include "engine/core/World.h"

namespace eng {

namespace {
AttachWatcher gAttachWatcher = nullptr;
}  // namespace

void setAttachWatcher(AttachWatcher w) {
    gAttachWatcher = w;
}

Node::Node(Key, World& w, std::string name) : world_(&w), name_(std::move(name)), xform_(*this) {}

Node::~Node() = default;

void Node::activate(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root has no parent to inherit from, so it is refreshed as if under an active one.
    world_->refreshActive(*this, parent_ ? parent_->activeInTree_ : true);
}

void Node::setLayer(int l) {
    layer_ = l;
    poseChanged();
}

void Node::watchPose(bool on) {
    const int d = on ? 1 : -1;
    poseWatchers_ += d;
    // Starts at this node because watchedBelow_ includes its own watchers: one watcher on a
    // grandchild gives 1 on the grandchild, its parent and the root.
    for (Node* n = this; n; n = n->parent_) n->watchedBelow_ += d;
}

void Node::countWatchersUp(int sign) {
    if (watchedBelow_ == 0) return;
    const int d = sign * watchedBelow_;
    // Starts at the parent, since this subtree's own total is the same wherever it hangs. A
    // subtree holding 3 watchers adds 3 to each ancestor on linking and takes 3 away before
    // unlinking.
    for (Node* n = parent_; n; n = n->parent_) n->watchedBelow_ += d;
}

void Node::poseChanged() {
    if (watchedBelow_ == 0 || poseMark_ == poseEpoch_) return;
    // Marked before anyone is told, so a handler that changes this node's pose again returns at
    // the check above instead of recursing.
    poseMark_ = poseEpoch_;
    if (poseWatchers_ > 0)
        for (const auto& s : scripts_) s->onPoseChanged();
    for (const auto& c : children_) c->poseChanged();
}

void Node::poseTurned() {
    if (watchedBelow_ == 0 || poseMark_ == poseEpoch_ || turnMark_ == poseEpoch_) return;
    // Leaves poseMark_ alone. At epoch 5 a turn sets only turnMark_ to 5, so a later move still
    // passes the check in poseChanged and reaches this node's scripts.
    turnMark_ = poseEpoch_;
    if (poseWatchers_ > 0)
        for (const auto& s : scripts_) s->onPoseTurned();
    // A parent's rotation can shift its children in the world, so for them this is a full change
    // and not a turn.
    for (const auto& c : children_) c->poseChanged();
}

bool Node::poseToldSinceSettle() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->poseMark_ == poseEpoch_ || n->turnMark_ == poseEpoch_) return true;
    return false;
}

Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

SceneId Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

Node* Node::child(int i) const {
    if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(i)].get();
}

const std::vector<const Node*>& Node::descendantsBreadthFirst(bool includeInactive, int searchDepth) const {
    thread_local std::vector<const Node*> order;
    order.clear();
    order.push_back(this);
    // One list as the queue: each level is the stretch the previous level appended.
    std::size_t levelBegin = 0;
    // A searchDepth of 0 leaves just this node in the list, 1 adds its children, and a negative
    // value runs until a level appends nothing.
    for (int depth = 1; levelBegin < order.size() && (searchDepth < 0 || depth <= searchDepth); ++depth) {
        const std::size_t levelEnd = order.size();
        for (std::size_t i = levelBegin; i < levelEnd; ++i) {
            const Node* n = order[i];  // copied first: appending below may move the list
            for (const auto& c : n->children_)
                if (!c->isDestroyed() && (includeInactive || c->activeInTree_)) order.push_back(c.get());
        }
        levelBegin = levelEnd;
    }
    return order;
}

void Node::reserveChildren(int n) {
    if (n > 0) children_.reserve(static_cast<std::size_t>(n));
}

void Node::reserveScripts(int n) {
    if (n > 0) scripts_.reserve(static_cast<std::size_t>(n));
}

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int i) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    int from = siblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    int to = i < 0 ? 0 : (i > last ? last : i);
    if (from == to) return;
    // Ownership is taken out first, so erase removes an empty pointer and does not destroy the
    // node.
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index holds for the list after removal: moving A to 2 in A B C D first leaves B C D,
    // then gives B C A D, with A at 2.
    list.insert(list.begin() + to, std::move(owned));
    if (parent_) parent_->childrenChanged();
    treeChanged();
}

bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_ || isDestroyed()) return;
    // Linking a node below itself would form a cycle, and the loops that climb parent_ would never
    // end.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        Log::error("Cannot move '" + name_ + "' under its own descendant '" + parent->name_ + "'");
        return;
    }
    // Read before detaching, because the world pose and the scene depend on the present parent
    // chain.
    Vec3 pos = xform_.position();
    Quat rot = xform_.rotation();
    Vec3 scale = xform_.lossyScale();
    SceneId scene = this->scene();
    // Only a root carries the attached mark: a child moved out of a world tree stays in the world.
    bool wasAttached = root().attached_;
    auto owned = world_->detach(*this);
    if (!owned) return;
    // The scene is read from the root, so a child becoming a root must take over the scene of the
    // tree it left.
    if (!parent) owned->scene_ = scene;
    world_->adoptQuiet(std::move(owned), parent);
    if (keepWorld) {
        xform_.setPosition(pos);
        xform_.setRotation(rot);
        Vec3 up = parent ? parent->xform().lossyScale() : Vec3::one();
        // Divides out the new parent's scale: world scale 6 under a parent of 2 becomes local 3.
        // An axis where the parent's scale is 0 takes the world value undivided.
        xform_.setLocalScale({up.x != 0 ? scale.x / up.x : scale.x, up.y != 0 ? scale.y / up.y : scale.y,
                              up.z != 0 ? scale.z / up.z : scale.z});
    }
    attached_ = wasAttached || (parent && parent->attached_);
    world_->refreshActive(*this, parent ? parent->activeInTree_ : attached_);
}

Node* Node::findChild(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The last part has no slash, so the rest becomes empty and the loop ends after it.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" find the same node as "a/b".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            n = n->parent_;
            if (!n) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : n->children_)
            if (c->name_ == part && !c->isDestroyed()) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

Script* Node::script(int i) const {
    if (i < 0 || i >= static_cast<int>(scripts_.size())) return nullptr;
    return scripts_[static_cast<std::size_t>(i)].get();
}

Script& Node::attach(std::unique_ptr<Script> s, bool runLifecycle) {
    Script& ref = *s;
    ref.node_ = this;
    // Linked before awake runs, so the script can already reach its node and be found through get.
    scripts_.push_back(std::move(s));
    scriptsChanged();
    treeChanged();
    if (gAttachWatcher) gAttachWatcher(ref);
    ++World::scriptsAttached_;
    if (runLifecycle && activeInTree_) {
        if (!ref.awoken_) {
            // Set before the call, so an awake that throws is not run again by a later check of
            // this flag. The script is still enabled below.
            ref.awoken_ = true;
            try {
                ref.awake();
            } catch (const std::exception& e) {
                Log::exception("awake of '" + name_ + "': " + e.what());
            }
        }
        world_->enableScript(ref);
    }
    return ref;
}

void Node::postTo(std::string_view message, const std::any& arg, int& receivers) {
    if (!activeInTree_ || isDestroyed()) return;
    // Goes by index and rereads the size, as an operation may attach scripts and move the list; a
    // script added this way is reached too.
    for (std::size_t i = 0; i < scripts_.size(); ++i) {
        Script& s = *scripts_[i];
        if (s.isDestroyed()) continue;
        const MessageTable* table = s.messageTable();
        const MessageEntry* e = table ? table->find(message) : nullptr;
        if (!e) continue;
        // Counted before the call, so an operation that throws or refuses its argument still
        // counts as a receiver.
        ++receivers;
        bool ok = false;
        try {
            ok = e->call(s, arg);
        } catch (const std::exception& ex) {
            Log::exception("Message '" + std::string(message) + "' on '" + name_ + "': " + ex.what());
            continue;
        }
        if (!ok)
            Log::error("Message '" + std::string(message) + "' on '" + name_ +
                       "' has an argument of another type");
    }
}

int Node::post(std::string_view message, const std::any& arg, MessageScope scope, bool requireReceiver) {
    int receivers = 0;
    // An operation may destroy this node, so name_ is read for the error below only while this
    // reference still holds.
    Ref<Node> self(this);
    switch (scope) {
        case MessageScope::Self:
            postTo(message, arg, receivers);
            break;
        case MessageScope::Down: {
            struct Walk {
                static void go(Node& n, std::string_view m, const std::any& a, int& r) {
                    n.postTo(m, a, r);
                    for (std::size_t i = 0; i < n.children_.size(); ++i) go(*n.children_[i], m, a, r);
                }
            };
            Walk::go(*this, message, arg, receivers);
            break;
        }
        case MessageScope::Up:
            for (Node* n = this; n; n = n->parent_) n->postTo(message, arg, receivers);
            break;
    }
    if (receivers == 0 && requireReceiver)
        Log::error("Message '" + std::string(message) + "' has no receiver on '" +
                   (self ? name_ : std::string("(destroyed)")) + "'");
    return receivers;
}

}  // namespace eng
