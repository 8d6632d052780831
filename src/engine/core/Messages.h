#pragma once
// Dispatch by name: one table of named operations per script type, used for messages posted to
// nodes, delayed calls and callbacks that arrive by name. Declare it inside the class:
//
//   class Discount : public eng::Script {
//       ENG_MESSAGES(Discount, M("ForceEndDiscount", &Discount::forceEndDiscount))
//       void forceEndDiscount();
//   };
//
// An operation takes nothing or one argument; the argument travels as std::any.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Script;

enum class MessageScope {
    Self,  // the scripts of the node
    Down,  // the node and its whole subtree, depth first
    Up,    // the node and then each parent up to the root
};

struct MessageEntry {
    std::string name;
    // False when the argument does not fit the operation.
    std::function<bool(Script&, const std::any&)> call;
};

class MessageTable {
  public:
    MessageTable(const MessageTable* parent, std::vector<MessageEntry> entries)
        : parent_(parent), entries_(std::move(entries)) {}
    // Own entries first, then the inherited table's.
    const MessageEntry* find(std::string_view name) const {
        for (const MessageEntry& e : entries_)
            if (e.name == name) return &e;
        return parent_ ? parent_->find(name) : nullptr;
    }

  private:
    const MessageTable* parent_;
    std::vector<MessageEntry> entries_;
};

namespace detail {
template <typename A>
bool messageArg(const std::any& arg, std::decay_t<A>*& out, std::decay_t<A>& scratch) {
    using D = std::decay_t<A>;
    if (auto* p = std::any_cast<D>(&arg)) {
        out = const_cast<D*>(p);
        return true;
    }
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* p = std::any_cast<const char*>(&arg)) {
            scratch = *p;
            out = &scratch;
            return true;
        }
    }
    if constexpr (std::is_arithmetic_v<D>) {
        // Numbers posted as int, float or double reach any numeric parameter.
        if (auto* p = std::any_cast<int>(&arg)) return scratch = static_cast<D>(*p), out = &scratch, true;
        if (auto* p = std::any_cast<float>(&arg)) return scratch = static_cast<D>(*p), out = &scratch, true;
        if (auto* p = std::any_cast<double>(&arg)) return scratch = static_cast<D>(*p), out = &scratch, true;
    }
    return false;
}
}  // namespace detail

template <typename T>
MessageEntry makeMessage(std::string name, void (T::*fn)()) {
    return {std::move(name), [fn](Script& s, const std::any&) {
                (static_cast<T&>(s).*fn)();
                return true;
            }};
}

template <typename T, typename A>
MessageEntry makeMessage(std::string name, void (T::*fn)(A)) {
    return {std::move(name), [fn](Script& s, const std::any& arg) {
                std::decay_t<A>* value = nullptr;
                std::decay_t<A> scratch{};
                if (!detail::messageArg<A>(arg, value, scratch)) return false;
                (static_cast<T&>(s).*fn)(*value);
                return true;
            }};
}

}  // namespace eng

#define ENG_MESSAGES(Type, ...)                                         \
  public:                                                               \
    const ::eng::MessageTable* messageTable() const override {          \
        static const ::eng::MessageTable table{nullptr, {__VA_ARGS__}}; \
        return &table;                                                  \
    }                                                                   \
                                                                        \
  private:

// Like ENG_MESSAGES, keeping the operations of the base class reachable.
#define ENG_MESSAGES_EXTENDS(Type, Base, ...)                                              \
  public:                                                                                  \
    const ::eng::MessageTable* messageTable() const override {                             \
        static const ::eng::MessageTable table{this->Base::messageTable(), {__VA_ARGS__}}; \
        return &table;                                                                     \
    }                                                                                      \
                                                                                           \
  private:
