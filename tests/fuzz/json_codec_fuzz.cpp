// The JSON codec from arbitrary bytes: decoding never crashes (a malformed number or escape is the
// codec's typed error), and a document it accepted writes to text that decodes and writes again
// to exactly the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/json/JsonApi.h"

using namespace NORVAK::Components::Json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue first;
    try {
        first = JsonApi::DeserializeDom(text);
    } catch (const JsonFormatError&) {
        return 0;
    }
    (void)JsonApi::GetLastErrorSnippet();
    if (!JsonApi::LastDecodeSuccessful()) {
        if (!first.IsNull()) std::abort();
        return 0;
    }
    const auto written = JsonApi::SerializeDom(first);
    if (!written) return 0;  // numbers beyond double have no text form
    JsonValue second;
    try {
        second = JsonApi::DeserializeDom(*written);
    } catch (const JsonFormatError&) {
        std::abort();
    }
    if (!JsonApi::LastDecodeSuccessful()) std::abort();
    const auto again = JsonApi::SerializeDom(second);
    if (!again || *again != *written) std::abort();
    return 0;
}
