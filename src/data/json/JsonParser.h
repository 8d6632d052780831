#pragma once
// The JSON text codec: decoding to the document model and writing it back as tab-indented text.
// Its state (last input, last error position, reused buffers) is one process-wide copy, used from
// the main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "data/json/JsonValue.h"

namespace NORVAK::Components::Json::Internal {

class JsonParser {
  public:
    enum class Token {
        None = 0,
        CurlyOpen = 1,
        CurlyClose = 2,
        SquaredOpen = 3,
        SquaredClose = 4,
        Colon = 5,
        Comma = 6,
        String = 7,
        Number = 8,
        True = 9,
        False = 10,
        Null = 11
    };

    // Nesting deeper than this fails the decode instead of exhausting the stack.
    static constexpr int MaxDepth = 512;

    static inline int BuilderCapacity = 2000;

    // Null when the text does not hold a value or any part of it is malformed; LastErrorIndex() then
    // points at the value that failed. Throws JsonFormatError for a malformed number or \u escape.
    static JsonValue Decode(std::string_view json);
    // Nullopt when some value cannot be written (an opaque value, a number that is not finite).
    static std::optional<std::string> Encode(const JsonValue& value);

    static int LastErrorIndex() { return _lastErrorIndex; }
    static std::string LastErrorSnippet();

  private:
    static inline int _lastErrorIndex = -1;
    static inline std::string _lastDecode;
};

}  // namespace NORVAK::Components::Json::Internal
