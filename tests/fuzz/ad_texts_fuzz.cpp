// Hands arbitrary bytes to the readers of the ad SDK's texts: the native ad text and its title
// layout, the download progress text, and the picture name a promotion gives. None throws or crashes,
// and a picture name never leaves the advert folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shop/ads/AdPopups.h"
#include "shop/ads/AdsOriginal.h"
#include "shop/ads/AppDLManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto ad = ReadNativeAdContent(text)) {
        const std::string title = NativeAdTitle(ad->title);
        if (title.size() > ad->title.size() + 8) std::abort();  // a line break and "……" at most
    }
    (void)ParseAppDownloadProgress(text);
    const std::size_t cut = text.find('|');
    const std::string id = cut == std::string::npos ? std::string() : text.substr(0, cut);
    const std::string icon = cut == std::string::npos ? text : text.substr(cut + 1);
    if (const auto name = AdPictureFileName(id, icon)) {
        if (name->find('/') != std::string::npos || name->find('\\') != std::string::npos ||
            name->find("..") != std::string::npos)
            std::abort();
    }
    return 0;
}
