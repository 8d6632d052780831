// Checks arbitrary bytes as the scratch card's saved cover picture: a picture that decodes becomes the
// cover with a cleared count within its pixels, the brush then clears only what was covered, and bytes
// that do not decode leave the default cover as it was.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "events/lottery/ScratchPopup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    ScratchCover cover;
    eng::Texture2D picture;
    // Small pictures only: a cover is 610 x 410, and the fuzzer's time is better spent on headers.
    if (!picture.loadImage(std::string(reinterpret_cast<const char*>(data), size), 1u << 20)) {
        if (cover.cleared() != 0) __builtin_trap();
        return 0;
    }
    if (!cover.Load(&picture)) return 0;
    const long pixels = static_cast<long>(cover.texture()->width()) * cover.texture()->height();
    if (cover.cleared() < 0 || cover.cleared() > pixels) __builtin_trap();
    const int before = cover.cleared();
    const int now = cover.Brush(0.5f, 0.5f);
    if (now < 0 || cover.cleared() != before + now || cover.cleared() > pixels) __builtin_trap();
    return 0;
}
