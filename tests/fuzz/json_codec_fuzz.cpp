// The JSON codec from arbitrary bytes: decoding never crashes (a malformed number or escape is the
// codec's typed error), and a document it accepted writes to text that decodes and writes again
// to exactly the same text. The check starts from the first written text: bytes that are not UTF-8
// are written as the replacement character, so two raw keys may meet in one written key.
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
    const auto raw = JsonApi::SerializeDom(first);
    if (!raw) return 0;  // numbers beyond double have no text form
    const auto written = JsonApi::SerializeDom(JsonApi::DeserializeDom(*raw));
    if (!JsonApi::LastDecodeSuccessful() || !written) std::abort();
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
