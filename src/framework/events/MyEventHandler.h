#pragma once
// Listener of the string-keyed event hub: takes the event's argument array, answers a value (unused
// by the hub). Copies share one target, and two handlers are equal when they share it, so a handler
// kept by its owner can be removed again.
#include <any>
#include <functional>
#include <memory>
#include <vector>

class MyEventHandler {
  public:
    using Args = std::vector<std::any>;
    using Fn = std::function<std::any(const Args&)>;

    MyEventHandler() = default;
    MyEventHandler(std::nullptr_t) {}
    explicit MyEventHandler(Fn fn) : fn_(fn ? std::make_shared<Fn>(std::move(fn)) : nullptr) {}
    // Convenience for listeners that answer nothing.
    static MyEventHandler Of(std::function<void(const Args&)> fn) {
        if (!fn) return {};
        return MyEventHandler(Fn([fn = std::move(fn)](const Args& a) -> std::any {
            fn(a);
            return {};
        }));
    }

    explicit operator bool() const { return fn_ != nullptr; }
    std::any operator()(const Args& args) const { return (*fn_)(args); }
    friend bool operator==(const MyEventHandler& a, const MyEventHandler& b) { return a.fn_ == b.fn_; }

  private:
    std::shared_ptr<Fn> fn_;
};
