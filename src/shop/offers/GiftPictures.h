#pragma once
// The pictures that a gift package brings by address (its own picture, the ultimate panel's): shown
// through the shared remote picture loader, which fetches http(s) addresses only, refuses oversized or
// undecodable answers, keeps a copy named by the address's hash and leaves the placeholder showing
// when the picture does not come. An empty address fetches nothing and shows the placeholder.
#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "online/transport/AsyncImageDownload.h"

namespace giftpictures {
inline void Show(const std::string& url, ui::Picture* texture, std::function<void()> onFinished) {
    AsyncImageDownload& loader =
        AsyncImageDownload::Instance ? *AsyncImageDownload::Instance : AsyncImageDownload::CreateSingleton();
    if (url.empty()) {
        if (texture) texture->texture = loader.placeholder;
        return;
    }
    loader.SetAsyncImage(url, texture, std::move(onFinished));
}
}  // namespace giftpictures
