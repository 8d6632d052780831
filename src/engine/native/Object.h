#pragma once
// A handle of an instance on the native side: made by a constructor or answered by a call.
// Failures raise NativeError, as for Class.
#include <string>
#include <utility>

#include "engine/native/Value.h"

namespace native {

class Object {
  public:
    // Runs the class's constructor ("<init>") with the arguments.
    static Object construct(const std::string& className, Args args = {});
    explicit Object(ObjectRef ref) : ref_(std::move(ref)) {}

    const ObjectRef& ref() const { return ref_; }
    const std::string& className() const { return ref_.className; }

    Value invoke(const std::string& method, Args args) const;
    void setField(const std::string& name, Value value) const;
    Value getField(const std::string& name) const;

    template <class R = void, class... A>
    R call(const std::string& method, A&&... args) const {
        Value v = invoke(method, Args{toValue(std::forward<A>(args))...});
        if constexpr (!std::is_void_v<R>) return as<R>(v);
    }

  private:
    ObjectRef ref_;
};

}  // namespace native
