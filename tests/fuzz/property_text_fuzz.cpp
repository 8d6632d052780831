// Property texts, set lists and hexadecimal text from arbitrary bytes: nothing may crash, and what
// the writer emits for parsed entries must read back to the same entries whenever no value holds an
// opening bracket (the one thing the format cannot carry).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "framework/text/StringUtility.h"

using Tovrik::Common::StringUtility;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto props = StringUtility::ParseProperties(text);
    bool carriable = true;
    for (const auto& [key, value] : props) {
        if (key.empty() || value.empty() || key.find_first_of("[]\\") != std::string::npos ||
            value.find_first_of("[\\") != std::string::npos) {
            carriable = false;
        }
    }
    if (carriable && StringUtility::ParseProperties(StringUtility::FormatProperties(props)) != props)
        std::abort();
    (void)StringUtility::ParseSets(text);
    for (int i = 0; i <= static_cast<int>(size); i += 7) (void)StringUtility::NonEscapedIndexOf(text, i, '[');
    try {
        const auto bytes = StringUtility::FromHexString(text);
        if (StringUtility::FromHexString(StringUtility::ToHexString(bytes, size % 2 == 0)) != bytes)
            std::abort();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
