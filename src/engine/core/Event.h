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

// A scoped connection kept by a script that is copied (a layout's clone): the copy starts unsubscribed
// instead of sharing, or failing to copy, the original's subscription.
class UncopiedConnection : public ScopedConnection {
  public:
    UncopiedConnection() = default;
    UncopiedConnection(ScopedConnection&& c) noexcept : ScopedConnection(std::move(c)) {}
    UncopiedConnection(const UncopiedConnection&) : ScopedConnection() {}
    UncopiedConnection& operator=(const UncopiedConnection& o) {
        if (this != &o) reset();
        return *this;
    }
    UncopiedConnection& operator=(ScopedConnection&& c) noexcept {
        ScopedConnection::operator=(std::move(c));
        return *this;
    }
};

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // The subscription list is made by the first subscription (or reserve): most events of a pooled
    // template never get one, and an empty event holds no block.
    Event() = default;
    // Makes the list now, with room for `room` subscriptions: for an event that objects subscribe to
    // as they wake during play (pooled track objects), so that their first subscription allocates
    // nothing in a frame.
    explicit Event(std::size_t room) { reserve(room); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends a handler; an empty function is ignored and answers 0.
    Connection subscribe(Handler h) {
        if (!h) return 0;
        return core().add(std::move(h));
    }
    // Like subscribe, but the subscription ends with the returned object.
    [[nodiscard]] ScopedConnection subscribeScoped(Handler h) {
        Connection c = subscribe(std::move(h));
        return c == 0 ? ScopedConnection{} : ScopedConnection{core_, c};
    }
    // Removes one subscription; unknown or 0 connections are ignored.
    void unsubscribe(Connection c) {
        if (core_) core_->unsubscribe(c);
    }
    void clear() {
        if (core_) core_->clear();
    }
    // Makes room for `n` subscriptions in all, so that subscribers joining later (pooled objects woken
    // during play) allocate nothing until there are more than `n`.
    void reserve(std::size_t n) { core().list.reserve(n); }

    void invoke(Args... args) const {
        if (!core_) return;
        // Holding the core keeps the list alive even when a handler destroys the event.
        std::shared_ptr<Core> keep = core_;
        Core& core = *keep;
        const std::uint64_t began = core.stamp;
        struct Calling {
            Core& core;
            explicit Calling(Core& c) : core(c) { ++core.calling; }
            ~Calling() {
                if (--core.calling == 0) core.settle();
            }
        } calling{core};
        // Nothing leaves or moves while a call is in progress (see Core), so an index reaches the
        // same entry for the whole call; entries added since it began are past `began`, entries
        // removed since it began are still called.
        auto reach = [&](const Entry& e) {
            if (e.addedAt > began || (e.removedAt != 0 && e.removedAt <= began)) return;
            e.fn(args...);
        };
        for (std::size_t i = 0; i < core.list.size(); ++i) reach(core.list[i]);
        for (std::size_t i = 0; i < core.late.size(); ++i) reach(core.late[i]);
    }
    void operator()(Args... args) const { invoke(args...); }

    bool empty() const { return count() == 0; }
    int count() const {
        if (!core_) return 0;
        return static_cast<int>(core_->list.size() + core_->late.size() - core_->removedWhileCalling);
    }
    bool contains(Connection c) const {
        if (!core_) return false;
        const Entry* e = core_->find(c);
        return e && e->removedAt == 0;
    }

  private:
    struct Entry {
        Connection id = 0;
        Handler fn;
        // Core::stamp when added, and when removed during a call (0: not removed).
        std::uint64_t addedAt = 0;
        std::uint64_t removedAt = 0;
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
        void reserve(std::size_t n) {
            if (n > kInPlace) more_.reserve(n - kInPlace);
        }
        // Whether a push_back would move the entries on the heap to a larger block.
        bool full() const { return inPlaceCount_ == kInPlace && more_.size() == more_.capacity(); }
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

    // While a call is in progress nothing leaves or moves: a removal only marks its entry, which the
    // calls that began before it still reach and later calls skip, and an addition that would move
    // the heap part to a larger block (under a handler still running from it) waits in `late`. The
    // calls over, the marked entries leave and the late ones join the list. So changing the
    // subscriptions from a handler copies no list.
    struct Core final : detail::EventCore {
        List list;
        std::vector<Entry> late;  // added during a call while the list was full; empty between calls
        Connection next = 1;
        std::uint64_t stamp = 0;  // raised by every addition and every removal during a call
        int calling = 0;          // calls in progress (nested ones included)
        std::size_t removedWhileCalling = 0;

        Entry* find(Connection c) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].id == c) return &list[i];
            for (Entry& e : late)
                if (e.id == c) return &e;
            return nullptr;
        }
        Connection add(Handler h) {
            Connection c = next++;
            Entry e{c, std::move(h), ++stamp, 0};
            if (calling > 0 && (!late.empty() || list.full()))
                late.push_back(std::move(e));
            else
                list.push_back(std::move(e));
            return c;
        }
        void unsubscribe(Connection c) override {
            if (c == 0) return;
            Entry* e = find(c);
            if (!e || e->removedAt != 0) return;
            if (calling > 0) {
                e->removedAt = ++stamp;
                ++removedWhileCalling;
                return;
            }
            // Between calls every entry is in the list. Whatever the handler holds is let go of
            // once the list is whole again: its destructor may end another subscription of this
            // event.
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].id != c) continue;
                Handler doomed = std::move(list[i].fn);
                list.erase(i);
                return;
            }
        }
        void clear() {
            if (calling > 0) {
                auto mark = [&](Entry& e) {
                    if (e.removedAt != 0) return;
                    e.removedAt = ++stamp;
                    ++removedWhileCalling;
                };
                for (std::size_t i = 0; i < list.size(); ++i) mark(list[i]);
                for (Entry& e : late) mark(e);
                return;
            }
            // The handlers are let go of once the list is empty (as in unsubscribe).
            List taken = std::move(list);
            list = List{};
        }
        // The last call over: the late entries join the list, then the marked ones leave.
        void settle() {
            if (!late.empty()) {
                for (Entry& e : late) list.push_back(std::move(e));
                late.clear();
            }
            if (removedWhileCalling > 0) sweep();
        }
        // Takes out the entries marked during the calls just finished, keeping the others' order.
        void sweep() {
            for (std::size_t i = 0; i < list.size();) {
                if (list[i].removedAt == 0) {
                    ++i;
                    continue;
                }
                Handler doomed = std::move(list[i].fn);
                list.erase(i);
                --removedWhileCalling;
                // Releasing it may change the list (or even call the event): look again from the start.
                doomed = nullptr;
                i = 0;
            }
        }
    };

    Core& core() {
        if (!core_) core_ = std::make_shared<Core>();
        return *core_;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace eng
