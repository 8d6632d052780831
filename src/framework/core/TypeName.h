#pragma once
// The unqualified class name of a type ("NORVAK::Foo<Bar>" gives "Foo<Bar>"), for object names and
// messages that must say which class they are about.
#include <string>
#include <typeinfo>

namespace NORVAK::Common {

std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace NORVAK::Common
