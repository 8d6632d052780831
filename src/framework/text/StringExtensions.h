#pragma once
// Text operations used as extension methods across the game.
#include <string>
#include <string_view>
#include <vector>

namespace Tovrik::Common::Extensions {

// The invariant-culture forms match as the ordinal ones do (they differ in order only: see
// Utils::StringComparer).
enum class StringComparison { Ordinal, OrdinalIgnoreCase, InvariantCulture, InvariantCultureIgnoreCase };

class StringExtensions {
  public:
    // Runs of spaces become one space, then white space is trimmed from both ends.
    static std::string FilterWhiteSpaces(std::string_view input);
    // Composite formatting: "{0}".."{n}" replaced by the arguments, "{{" and "}}" are braces. A
    // placeholder without an argument, or a malformed one, stays as written: texts come from data
    // files and must not stop the caller.
    static std::string Populate(std::string_view str, const std::vector<std::string>& args);
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
    // The characters of a UTF-8 text (its bytes less the continuation bytes).
    static int CharCount(std::string_view str);
    static std::string ToTitleCase(std::string_view str);
    static bool IsAny(std::string_view s, const std::vector<std::string>& list);
    static bool Contains(std::string_view haystack, std::string_view needle, StringComparison comparison);
};

}  // namespace Tovrik::Common::Extensions
