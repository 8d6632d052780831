// The run-time type overloads of the mapper's entry points.
#include "framework/serialization/JsonReflectionParser.h"

namespace NORVAK::Components::Json {

namespace Internal {

// Reads and writes objects whose type is known only at run time, by finding that type's read and
// write functions in one shared map. Both entry points use the same lookup, which throws
// JsonMappingError for a type with no entry. The map is a function-local static, so it exists from
// its first use, whatever the order of static initialization.
std::map<std::type_index, RuntimeMapping>& RuntimeMappings() {
    static std::map<std::type_index, RuntimeMapping> mappings;
    return mappings;
}

namespace {

const RuntimeMapping& MappingOf(const eng::TypeDescription& type) {
    const auto& mappings = RuntimeMappings();
    auto it = mappings.find(type.type);
    if (it == mappings.end()) throw JsonMappingError("The type " + type.name + " has no JSON mapping");
    return it->second;
}

}  // namespace
}  // namespace Internal

std::shared_ptr<void> JsonApi::ReflectionDeserializeDomAsType(const eng::TypeDescription& objType,
                                                              const JsonDict& json, JsonContext& context) {
    return Internal::MappingOf(objType).read(json, context);
}

JsonDict JsonApi::ReflectionSerializeDomAsType(const eng::TypeDescription& objType,
                                               const std::shared_ptr<void>& obj, JsonContext& context) {
    const auto& mapping = Internal::MappingOf(objType);
    // Tested after the lookup, so a null object of an unmapped type reports the missing mapping.
    if (!obj) throw JsonMappingError("Cannot write a null object as " + objType.name);
    return mapping.write(obj, context);
}

}  // namespace NORVAK::Components::Json
