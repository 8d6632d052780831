// Decodes arbitrary bytes as a remote picture (PNG or JPEG, under the remote size limits): a texture
// of the announced size or none, never a crash, a hang or an allocation beyond the limits.
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "online/transport/RemotePicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const auto texture =
        RemotePicture::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (texture && static_cast<std::size_t>(texture->width()) * texture->height() > RemotePicture::kMaxPixels)
        __builtin_trap();
    return 0;
}
