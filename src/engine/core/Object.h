#pragma once
// Base of everything the world owns (nodes and scripts): an instance id that stays the same for the
// object's whole life, and a liveness token that Ref<T> holds so destroyed objects read as none.
#include <memory>

namespace eng {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object() = default;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among the objects of the process; never reused. Kept for the object's whole life, except
    // that an instance made ahead of use may be given fresh ids once before it first wakes
    // (World::takeFreshIds).
    int id() const { return id_; }
    // True from the moment the object is destroyed (its hooks have run), even while its memory is
    // kept until the frame's dispatch has unwound.
    bool isDestroyed() const { return destroyed_; }
    // True once World::destroy (without a delay) has queued this object for the frame's end, and
    // from then on. World::isDying also looks at the nodes above.
    bool isDestroyQueued() const { return destroyQueued_; }

    // The token Ref<T> keeps; made on first use.
    const std::shared_ptr<detail::Life>& lifeToken() const;

  protected:
    // A copy is a new object: new id, alive.
    Object(const Object&) : id_(nextId()) {}
    void markDestroyed();

  private:
    friend class World;  // World::takeFreshIds
    friend class Node;   // Node::addMadeAhead
    void takeFreshId() { id_ = nextId(); }
    static int nextId();
    int id_ = nextId();
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    mutable std::shared_ptr<detail::Life> life_;
};

}  // namespace eng
