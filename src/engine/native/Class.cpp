/*
 * Sends static calls and static field reads to the simulator as Call records with object id 0,
 * since no instance is involved.
 */
#include "engine/native/Class.h"

#include "engine/native/Simulator.h"

namespace native {

bool Class::exists() const {
    return Simulator::find(name_) != nullptr;
}

Value Class::invokeStatic(const std::string& method, Args args) const {
    return Simulator::dispatch(Call{Call::Kind::Static, name_, 0, method, std::move(args)});
}

Value Class::getStaticValue(const std::string& field) const {
    return Simulator::dispatch(Call{Call::Kind::GetStatic, name_, 0, field, {}});
}

}  // namespace native
