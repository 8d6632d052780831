#pragma once
// The description of one serialized field (its member name and marks) and the text helpers the
// mapper shares: a value's own text, limited texts, and the two date formats.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/JsonValue.h"
#include "framework/serialization/SerialClass.h"
#include "framework/text/DateTime.h"

namespace NORVAK::Components::Json {

struct JsonFieldInfo {
    std::string FieldName;
    std::string SerializedName;  // the field name, or the serializedAs mark
    bool SerializeByKey = false;
    bool EnumAsString = false;
    int SizeLimit = -1;
    bool FailOnSizeLimit = false;

    static JsonFieldInfo From(std::string_view fieldName, const FieldMarks& marks);

    // Stores the value under the member name, replacing.
    void WriteValue(JsonValue value, JsonDict& json) const { json.Set(SerializedName, std::move(value)); }
    // The member under the member name, or nullptr when missing.
    const JsonValue* ReadValue(const JsonDict& json) const { return json.Find(SerializedName); }

    // Without a field, a limit below 0 or a text within it: unchanged. Else cut to the limit, or
    // with failOnLimit a SizeLimitException. Limits count the characters of the UTF-8
    // text, and a cut keeps whole characters.
    static std::string ToLimitedString(const JsonFieldInfo* field, std::string text);
};

namespace Internal {

// A document value's own text, as error messages and text fields show it.
std::string ValueText(const JsonValue& value);
// Pieces of a text split at every comma, each trimmed of white space.
std::vector<std::string> SplitCommaList(std::string_view text);

// "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'" of a time converted to universal time.
std::string FormatJsonDate(Tovrik::DateTime time);
// Exactly one of the two formats (with, or without, up to seven fraction digits), taken as universal
// time and given as local time. Nullopt for any other text.
std::optional<Tovrik::DateTime> ParseJsonDate(std::string_view text);

}  // namespace Internal
}  // namespace NORVAK::Components::Json
