#pragma once
// Entry point of the framework's JSON codec.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/json/JsonValue.h"

namespace eng {
struct TypeDescription;
}

namespace NORVAK::Components::Json {

class JsonContext;

class JsonApi {
  public:
    static JsonValue DeserializeDom(std::string_view json);
    static std::optional<std::string> SerializeDom(const JsonValue& json);
    static bool LastDecodeSuccessful();
    static int GetLastErrorIndex();
    static std::string GetLastErrorSnippet();
    static int BuilderCapacity();
    static void SetBuilderCapacity(int capacity);

    // The typed operations of the reflection mapper; defined in
    // framework/serialization/JsonReflectionParser.h, which their callers include.
    template <class T>
    static T Deserialize(std::string_view json, JsonContext* context);
    template <class T>
    static std::optional<std::string> Serialize(const T& obj, JsonContext* context);
    template <class T>
    static T ReflectionDeserializeDom(const JsonValue& jsonobj, JsonContext* context);
    template <class T>
    static JsonValue ReflectionSerializeDom(const T& data, JsonContext* context);
    // Without the job bracket: by-key references read here stay pending.
    template <class T>
    static std::shared_ptr<T> ReflectionDeserializeDomAsType(const JsonDict& json, JsonContext& context);
    template <class T>
    static JsonDict ReflectionSerializeDomAsType(const std::shared_ptr<T>& obj, JsonContext& context);
    // The same for a type known only at run time: a type registered with
    // JsonReflectionParser::RegisterType, whose object obj is. Both throw JsonMappingError for a type
    // without a mapping (or a null obj); the mapping's own errors as above.
    static std::shared_ptr<void> ReflectionDeserializeDomAsType(const eng::TypeDescription& objType,
                                                                const JsonDict& json, JsonContext& context);
    static JsonDict ReflectionSerializeDomAsType(const eng::TypeDescription& objType,
                                                 const std::shared_ptr<void>& obj, JsonContext& context);
};

}  // namespace NORVAK::Components::Json
