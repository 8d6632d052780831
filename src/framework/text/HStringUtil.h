#pragma once
// Format checks and the punctuation swap that lets JSON travel through channels reserving JSON
// punctuation.
#include <string>
#include <string_view>

class HStringUtil {
  public:
    // False for an empty or blank value; else whether the pattern matches anywhere in it. An invalid
    // pattern matches nothing.
    static bool CheckIsFormat(const std::string& regex, std::string_view value);
    static bool CheckIsUrlFormat(std::string_view value);
    // Swaps " ^, [ →, ] ←, { (, } ), : ~ in one pass; applying it twice restores the text.
    static std::string JsonHStringSwitch(std::string_view str);
};
