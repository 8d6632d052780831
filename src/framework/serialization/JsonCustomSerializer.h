#pragma once
// Per-type custom serializers of a mapping context, replacing the reflected mapping of that exact type.
#include <map>
#include <memory>
#include <typeindex>

#include "data/json/JsonValue.h"

namespace NORVAK::Components::Json {

class JsonContext;

class JsonCustomSerializer {
  public:
    virtual ~JsonCustomSerializer() = default;
    // Both fail with std::logic_error unless overridden.
    virtual std::shared_ptr<void> Deserialize(const JsonDict& json, JsonContext& context);
    virtual JsonDict Serialize(const void* obj, JsonContext& context);
};

class JsonCustomSerializerCollection {
  public:
    // Replaces an earlier serializer of the type.
    void AddSerializer(std::type_index type, std::shared_ptr<JsonCustomSerializer> serializer);
    bool HasSerializer(std::type_index type) const { return _customSerializers.count(type) != 0; }
    JsonDict Serialize(std::type_index type, const void* obj, JsonContext& context) const;
    std::shared_ptr<void> Deserialize(std::type_index type, const JsonDict& json, JsonContext& context) const;
    // Same serializer objects.
    JsonCustomSerializerCollection Duplicate() const { return *this; }

  private:
    std::map<std::type_index, std::shared_ptr<JsonCustomSerializer>> _customSerializers;
};

}  // namespace NORVAK::Components::Json
