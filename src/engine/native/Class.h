#pragma once
// A handle of a named class on the native side: static calls and static fields.
// Failures (unknown class or method, a thrown native exception, a result of another kind) raise
// NativeError; facades catch it and give their failure answer.
#include <string>
#include <utility>

#include "engine/native/Value.h"

namespace native {

class Class {
  public:
    explicit Class(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // Whether the native side has the class: a platform without a plug-in (the desktop, where only
    // the registered simulators exist) answers false, and a caller can say so instead of failing.
    bool exists() const;

    Value invokeStatic(const std::string& method, Args args) const;
    Value getStaticValue(const std::string& field) const;

    template <class R = void, class... A>
    R callStatic(const std::string& method, A&&... args) const {
        Value v = invokeStatic(method, Args{toValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return as<R>(v);
    }
    template <class R>
    R getStatic(const std::string& field) const {
        return as<R>(getStaticValue(field));
    }

  private:
    std::string name_;
};

}  // namespace native
