/*
 * Finds a font file, opens it once per pixel size and turns strings into alpha masks kept under
 * size and text. The constructor starts SDL_ttf and fixes the font path; render() then answers
 * from the masks or draws a new one. Without SDL_ttf the same class is built as a stub whose
 * render() returns null.
 */
#include "engine/present/TextRaster.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

#if VELMOR_HAVE_TTF
#include <SDL_ttf.h>
#endif

namespace eng {

namespace {
const char* const kFontNames[] = {"wqy-microhei.ttc", "wqy-zenhei.ttc", "DejaVuSans.ttf", "DejaVuSansMono.ttf"};
const char* const kFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts", "/usr/share/fonts/truetype"};
// Texts in counters change every frame: beyond this many kept masks the oldest set is dropped.
constexpr std::size_t kKeptMasks = 512;
}  // namespace

// The error_code overloads keep missing or unreadable folders from throwing; such a folder is
// skipped or its search ends early.
std::string findTextFont() {
    if (const char* env = std::getenv("VELMOR_FONT"); env && *env) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(env, ec)) return env;
        Log::warning(std::string("text: VELMOR_FONT ") + env + " is not a file");
    }
    // Names form the outer loop, so an earlier name in any folder beats a later name in the first
    // one.
    for (const char* name : kFontNames) {
        for (const char* folder : kFontFolders) {
            std::error_code ec;
            if (!std::filesystem::is_directory(folder, ec)) continue;
            for (auto it = std::filesystem::recursive_directory_iterator(
                     folder, std::filesystem::directory_options::skip_permission_denied, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                if (it->path().filename() == name && it->is_regular_file(ec)) return it->path().string();
            }
        }
    }
    return {};
}

#if VELMOR_HAVE_TTF
struct TextRaster::Fonts {
    bool ttf = false;
    std::map<int, TTF_Font*> bySize;  // a failed open is kept as null, so it is not retried every frame
    // Fonts must be closed before TTF_Quit, which runs only if TTF_Init succeeded.
    ~Fonts() {
        for (auto& [size, f] : bySize)
            if (f) TTF_CloseFont(f);
        if (ttf) TTF_Quit();
    }
};

TextRaster::TextRaster() : fonts_(std::make_unique<Fonts>()) {
    // On failure the path stays empty, which makes render() return null from then on.
    if (TTF_Init() != 0) return;
    fonts_->ttf = true;
    fontPath_ = findTextFont();
}

TextRaster::~TextRaster() = default;

// The result belongs to the cache and is valid until a later call empties it, so use it at once
// and do not store it.
const TextMask* TextRaster::render(const std::string& text, int pixelSize) {
    if (fontPath_.empty() || text.empty()) return nullptr;
    // Clamped before the key is made, so sizes 256 and 300 share one mask and at most 253 fonts
    // are ever open.
    pixelSize = std::clamp(pixelSize, 4, 256);
    const auto key = std::make_pair(pixelSize, text);
    if (auto it = masks_.find(key); it != masks_.end()) return &it->second;
    auto [fit, opened] = fonts_->bySize.try_emplace(pixelSize, nullptr);
    // opened is true only for a size not seen before.
    if (opened) fit->second = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!fit->second) return nullptr;
    // Blended and wrapped only at "\n", as the window draws it.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(fit->second, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return nullptr;
    TextMask mask;
    mask.width = argb->w;
    mask.height = argb->h;
    mask.alpha.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    SDL_LockSurface(argb);
    for (int y = 0; y < mask.height; ++y) {
        // Rows may be padded, so the step is the pitch and not the width.
        const auto* row = static_cast<const std::uint32_t*>(argb->pixels) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch / 4);
        for (int x = 0; x < mask.width; ++x)
            mask.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    // Emptied before the insert, so the new mask survives.
    if (masks_.size() >= kKeptMasks) masks_.clear();
    return &(masks_[key] = std::move(mask));
}
#else
// Empty but complete, so that the unique_ptr can delete it.
struct TextRaster::Fonts {};
TextRaster::TextRaster() = default;
TextRaster::~TextRaster() = default;
const TextMask* TextRaster::render(const std::string&, int) {
    return nullptr;
}
#endif

}  // namespace eng
