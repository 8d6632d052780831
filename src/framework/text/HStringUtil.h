#pragma once
// Format checks and the punctuation swap that lets JSON travel through channels reserving JSON
// punctuation.
#include <string>
#include <string_view>

#include "framework/random/EnumUtility.h"

class HStringUtil {
  public:
    // False for an empty or blank value; else whether the pattern matches anywhere in it. An invalid
    // pattern matches nothing.
    static bool CheckIsFormat(const std::string& regex, std::string_view value);
    static bool CheckIsUrlFormat(std::string_view value);
    // Swaps " ^, [ →, ] ←, { (, } ), : ~ in one pass; applying it twice restores the text.
    static std::string JsonHStringSwitch(std::string_view str);
    // True with the value whose declared name is exactly the content (case sensitive); otherwise
    // false with the zero value.
    template <class T>
    static bool EnumParse(std::string_view content, T& value) {
        if (NORVAK::Common::Utilities::EnumUtility::TryParse(content, value)) return true;
        value = T{};
        return false;
    }
};
