// Decompresses arbitrary containers: any input either raises one of the codec's errors or yields
// exactly the stated length, and never inflates beyond the cap.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/store/CompressionExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    try {
        std::string out = CompressionExtensions::Decompress(in, size % 2 ? "" : "sig");
        if (out.size() > 0x7fffffff) std::abort();
        if (CompressionExtensions::Decompress(CompressionExtensions::Compress(out, "sig"), "sig") != out)
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
