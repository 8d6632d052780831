#pragma once
// Multicast callback. A call reaches the subscribers present when it began, in subscription order:
// a handler added during a call is first called by the next call, and a handler removed during a call
// is still called by the call in progress (timers stopped mid-dispatch rely on getting that last step).
//
// Ownership: the event owns its handlers. A ScopedConnection may outlive its event (it then does
// nothing); an event may outlive its connections. Whatever a handler captures must outlive the
// handler's subscription and any call in progress when it is removed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Identifies one subscription; 0 is never handed out.
using Connection = std::uint64_t;

namespace detail {
// The unsubscribe side of an event, reachable through a weak pointer by ScopedConnection.
struct EventCore {
    virtual ~EventCore() = default;
    virtual void unsubscribe(Connection c) = 0;
};
}  // namespace detail

// Unsubscribes on destruction; moveable, not copyable.
class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<detail::EventCore> core, Connection c) : core_(std::move(core)), id_(c) {}
    ScopedConnection(ScopedConnection&& o) noexcept
        : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            reset();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { reset(); }

    // Unsubscribes now (when the event still exists) and forgets the connection.
    void reset() {
        if (id_ != 0) {
            if (auto core = core_.lock()) core->unsubscribe(id_);
        }
        id_ = 0;
        core_.reset();
    }
    // Forgets the connection without unsubscribing.
    Connection release() {
        core_.reset();
        return std::exchange(id_, 0);
    }
    Connection id() const { return id_; }
    bool connected() const { return id_ != 0; }

  private:
    std::weak_ptr<detail::EventCore> core_;
    Connection id_ = 0;
};

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends a handler; an empty function is ignored and answers 0.
    Connection subscribe(Handler h) {
        if (!h) return 0;
        return core_->add(std::move(h));
    }
    // Like subscribe, but the subscription ends with the returned object.
    [[nodiscard]] ScopedConnection subscribeScoped(Handler h) {
        Connection c = subscribe(std::move(h));
        return c == 0 ? ScopedConnection{} : ScopedConnection{core_, c};
    }
    // Removes one subscription; unknown or 0 connections are ignored.
    void unsubscribe(Connection c) { core_->unsubscribe(c); }
    void clear() { core_->list = std::make_shared<List>(); }

    void invoke(Args... args) const {
        // Holding the list keeps it alive even when a handler changes the subscriptions.
        std::shared_ptr<const List> snapshot = core_->list;
        const List& l = *snapshot;
        for (std::size_t i = 0; i < l.size(); ++i) l[i].fn(args...);
    }
    void operator()(Args... args) const { invoke(args...); }

    bool empty() const { return core_->list->empty(); }
    int count() const { return static_cast<int>(core_->list->size()); }
    bool contains(Connection c) const {
        const List& l = *core_->list;
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].id == c) return true;
        return false;
    }

  private:
    struct Entry {
        Connection id = 0;
        Handler fn;
    };
    // The subscriptions in order: the first few in place, the rest on the heap. Most events have one
    // to three subscribers, and a pooled object's first wake would otherwise allocate a list for each
    // event it subscribes to. Removing one keeps the capacity, so a subscriber that leaves and comes
    // back allocates nothing.
    class List {
      public:
        static constexpr std::size_t kInPlace = 4;
        std::size_t size() const { return inPlaceCount_ + more_.size(); }
        bool empty() const { return size() == 0; }
        Entry& operator[](std::size_t i) { return i < kInPlace ? inPlace_[i] : more_[i - kInPlace]; }
        const Entry& operator[](std::size_t i) const {
            return i < kInPlace ? inPlace_[i] : more_[i - kInPlace];
        }
        void push_back(Entry e) {
            if (inPlaceCount_ < kInPlace)
                inPlace_[inPlaceCount_++] = std::move(e);
            else
                more_.push_back(std::move(e));
        }
        // Keeps the order of the others. The heap part only holds entries while the in-place part is
        // full, so the last entry is in it whenever it has any.
        void erase(std::size_t i) {
            for (std::size_t j = i; j + 1 < size(); ++j) (*this)[j] = std::move((*this)[j + 1]);
            if (!more_.empty())
                more_.pop_back();
            else
                inPlace_[--inPlaceCount_] = Entry{};
        }

      private:
        std::array<Entry, kInPlace> inPlace_{};
        std::size_t inPlaceCount_ = 0;
        std::vector<Entry> more_;
    };

    // Copy on write while a call is in progress: a change then builds a new list, so the call keeps
    // iterating its own.
    struct Core final : detail::EventCore {
        std::shared_ptr<const List> list = std::make_shared<List>();
        Connection next = 1;

        // The list to change: the current one when no call is iterating it (nothing else holds it),
        // else a copy for the calls in progress to leave alone. Lists are made non-const, so the
        // const_cast is sound.
        List& writable() {
            if (list.use_count() != 1) list = std::make_shared<List>(*list);
            return const_cast<List&>(*list);
        }
        Connection add(Handler h) {
            Connection c = next++;
            writable().push_back(Entry{c, std::move(h)});
            return c;
        }
        void unsubscribe(Connection c) override {
            if (c == 0) return;
            for (std::size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].id != c) continue;
                List& l = writable();
                // Whatever the handler holds is let go of once the list is whole again: its
                // destructor may end another subscription of this event.
                Handler doomed = std::move(l[i].fn);
                l.erase(i);
                return;
            }
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace eng
