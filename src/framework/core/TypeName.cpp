#include "framework/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace NORVAK::Common {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string full = status == 0 && raw ? std::string(raw.get()) : std::string(type.name());
    // Drop the namespaces of the outer name only; template arguments keep theirs.
    std::size_t end = full.find('<');
    std::size_t cut = full.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace NORVAK::Common
