#pragma once
// Entry point of the framework's JSON codec.
#include <optional>
#include <string>
#include <string_view>

#include "data/json/JsonValue.h"

namespace NORVAK::Components::Json {

class JsonApi {
  public:
    static JsonValue DeserializeDom(std::string_view json);
    static std::optional<std::string> SerializeDom(const JsonValue& json);
    static bool LastDecodeSuccessful();
    static int GetLastErrorIndex();
    static std::string GetLastErrorSnippet();
    static int BuilderCapacity();
    static void SetBuilderCapacity(int capacity);
};

}  // namespace NORVAK::Components::Json
