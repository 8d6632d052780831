#pragma once
// Multicast callback whose handlers may be added and removed from any thread, while one thread at a
// time raises it. A call reaches the subscribers present when it began, in subscription order, as an
// Event's does: it runs on a copy of the list taken under the lock, so a handler added during a call
// is first called by the next call, a handler removed during a call is still called by the call in
// progress, and a handler may subscribe or unsubscribe (on any thread) while it runs. The copy
// allocates: this is for events raised now and then (a server's answer), not for those of every frame.
//
// Ownership: the event owns its handlers; a ScopedConnection may outlive its event. Whatever a
// handler captures must outlive the handler's subscription and any call in progress when it is
// removed.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

template <typename... Args>
class LockedEvent {
  public:
    using Handler = std::function<void(Args...)>;

    LockedEvent() = default;
    LockedEvent(const LockedEvent&) = delete;
    LockedEvent& operator=(const LockedEvent&) = delete;

    // Appends a handler; an empty function is ignored and answers 0.
    Connection subscribe(Handler h) {
        if (!h) return 0;
        return core_->add(std::move(h));
    }
    // Like subscribe, but the subscription ends with the returned object (on whichever thread).
    [[nodiscard]] ScopedConnection subscribeScoped(Handler h) {
        const Connection c = subscribe(std::move(h));
        return c == 0 ? ScopedConnection{} : ScopedConnection{core_, c};
    }
    // Removes one subscription; unknown or 0 connections are ignored.
    void unsubscribe(Connection c) { core_->unsubscribe(c); }
    void clear() { core_->clear(); }

    void invoke(Args... args) const {
        // Holding the core keeps the handlers alive even when a handler destroys the event.
        const std::shared_ptr<Core> keep = core_;
        for (const auto& fn : keep->snapshot()) (*fn)(args...);
    }
    void operator()(Args... args) const { invoke(args...); }

    bool empty() const { return count() == 0; }
    int count() const {
        std::lock_guard lock(core_->mutex);
        return static_cast<int>(core_->list.size());
    }
    bool contains(Connection c) const {
        std::lock_guard lock(core_->mutex);
        for (const auto& e : core_->list)
            if (e.id == c) return true;
        return false;
    }

  private:
    struct Entry {
        Connection id = 0;
        std::shared_ptr<const Handler> fn;
    };
    struct Core final : detail::EventCore {
        mutable std::mutex mutex;
        std::vector<Entry> list;
        Connection next = 1;

        Connection add(Handler h) {
            auto fn = std::make_shared<const Handler>(std::move(h));
            std::lock_guard lock(mutex);
            list.push_back(Entry{next, std::move(fn)});
            return next++;
        }
        void unsubscribe(Connection c) override {
            if (c == 0) return;
            // Declared before the lock, so let go of after it: the handler's destructor may end
            // another subscription.
            std::shared_ptr<const Handler> doomed;
            std::lock_guard lock(mutex);
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].id != c) continue;
                doomed = std::move(list[i].fn);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        void clear() {
            std::vector<Entry> doomed;
            {
                std::lock_guard lock(mutex);
                doomed.swap(list);
            }
        }
        std::vector<std::shared_ptr<const Handler>> snapshot() const {
            std::lock_guard lock(mutex);
            std::vector<std::shared_ptr<const Handler>> out;
            out.reserve(list.size());
            for (const auto& e : list) out.push_back(e.fn);
            return out;
        }
    };

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace eng
