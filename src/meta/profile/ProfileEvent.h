#pragma once
// The profile's change notifications. A seam over the engine's event type until it is available here:
// subscribe returns a connection id, unsubscribe removes it, invoke calls the subscribers present when
// the call began, in subscription order.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class ProfileEvent {
public:
    using Connection = std::uint64_t;

    Connection subscribe(std::function<void(Args...)> handler) {
        handlers_.emplace_back(++next_, std::move(handler));
        return next_;
    }
    void unsubscribe(Connection id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void invoke(Args... args) {
        const auto snapshot = handlers_;  // handlers may subscribe or unsubscribe while called
        for (const auto& h : snapshot) h.second(args...);
    }
    bool empty() const { return handlers_.empty(); }
    std::size_t count() const { return handlers_.size(); }

private:
    std::vector<std::pair<Connection, std::function<void(Args...)>>> handlers_;
    Connection next_ = 0;
};
