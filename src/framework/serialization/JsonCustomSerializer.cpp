/*
 * Holds the failing defaults of a custom serializer and the lookup that picks one by exact type
 * and hands it the object or document together with the running context.
 */
#include "framework/serialization/JsonCustomSerializer.h"

#include <stdexcept>

namespace NORVAK::Components::Json {

std::shared_ptr<void> JsonCustomSerializer::Deserialize(const JsonDict&, JsonContext&) {
    throw std::logic_error("The method or operation is not implemented.");
}

JsonDict JsonCustomSerializer::Serialize(const void*, JsonContext&) {
    throw std::logic_error("The method or operation is not implemented.");
}

void JsonCustomSerializerCollection::AddSerializer(std::type_index type,
                                                   std::shared_ptr<JsonCustomSerializer> serializer) {
    _customSerializers[type] = std::move(serializer);
}

JsonDict JsonCustomSerializerCollection::Serialize(std::type_index type, const void* obj,
                                                   JsonContext& context) const {
    // at() fails with std::out_of_range for a type without a serializer, so the mapper asks
    // HasSerializer first; the result is passed on unchanged.
    return _customSerializers.at(type)->Serialize(obj, context);
}

std::shared_ptr<void> JsonCustomSerializerCollection::Deserialize(std::type_index type, const JsonDict& json,
                                                                  JsonContext& context) const {
    return _customSerializers.at(type)->Deserialize(json, context);
}

}  // namespace NORVAK::Components::Json
