/*
 * Turns operations on an instance handle into Call records for the simulator, using the
 * reference's class name and id. Construction yields the reference; the later operations reject id
 * 0 before dispatch, so a use of a null reference is not logged as a call.
 */
#include "engine/native/Object.h"

#include "engine/native/Simulator.h"

namespace native {

Object Object::construct(const std::string& className, Args args) {
    Value v = Simulator::dispatch(Call{Call::Kind::Construct, className, 0, "<init>", std::move(args)});
    return Object(as<ObjectRef>(v));
}

Value Object::invoke(const std::string& method, Args args) const {
    if (ref_.id == 0) throw NativeError("java.lang.NullPointerException: " + method + " on a null object");
    return Simulator::dispatch(Call{Call::Kind::Instance, ref_.className, ref_.id, method, std::move(args)});
}

void Object::setField(const std::string& name, Value value) const {
    if (ref_.id == 0)
        throw NativeError("java.lang.NullPointerException: field " + name + " of a null object");
    // The value travels as the single argument, which the simulator stores under the object's id
    // and the field name.
    Simulator::dispatch(Call{Call::Kind::SetField, ref_.className, ref_.id, name, Args{std::move(value)}});
}

Value Object::getField(const std::string& name) const {
    if (ref_.id == 0)
        throw NativeError("java.lang.NullPointerException: field " + name + " of a null object");
    return Simulator::dispatch(Call{Call::Kind::GetField, ref_.className, ref_.id, name, {}});
}

}  // namespace native
