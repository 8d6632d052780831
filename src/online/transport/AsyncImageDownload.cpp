/*
 * Puts pictures into UI textures from engine routines, keeping downloaded ones as files named by a
 * hash of their address. SetAsyncImage looks for the cache file and starts either LoadLocalImage
 * or DownloadImage; the first hands over to the second when the stored copy does not decode.
 * GetLocalAdImage reads a device path directly and bypasses the cache. CreateSingleton has to come
 * first, as it makes the cache folder, the object that runs the routines and the placeholder.
 */
#include "online/transport/AsyncImageDownload.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Picture.h"
#include "online/transport/RemotePicture.h"
#include "online/transport/WebClient.h"

namespace fs = std::filesystem;

AsyncImageDownload* AsyncImageDownload::Instance = nullptr;

AsyncImageDownload& AsyncImageDownload::CreateSingleton() {
    const std::string folder = eng::Application::persistentDataPath() + "/FontUIACImageCache/";
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) eng::Log::error("AsyncImageDownload: could not create " + folder + ": " + ec.message());
    }
    eng::Node& holder = eng::Engine::current().world().create("AsyncImageDownload");
    AsyncImageDownload& instance = holder.add<AsyncImageDownload>();
    // The world's node holds the object and this pointer merely refers to it. A second call
    // creates another object and redirects the pointer to it.
    Instance = &instance;
    instance.placeholder = eng::Texture2D::load("placeholder");
    return instance;
}

void AsyncImageDownload::onDestroy() {
    // The comparison matters when a newer object has taken over: destroying the older one must not
    // clear the pointer to its successor.
    if (Instance == this) Instance = nullptr;
}

AsyncImageDownload::~AsyncImageDownload() {
    if (Instance == this) Instance = nullptr;
}

// Works in unsigned arithmetic, where overflow wraps by definition, and converts to signed at the
// end. "ab" gives 97 * 31 + 98 = 3105. The result names files that persist between runs, so any
// change here would leave the existing cache unreachable.
std::int32_t AsyncImageDownload::Hash(std::string_view url) {
    std::uint32_t hash = 0;
    auto add = [&hash](std::uint32_t unit) { hash = hash * 31u + unit; };
    // UTF-8 to UTF-16 code units; a byte that does not start a valid sequence counts as U+FFFD.
    for (std::size_t i = 0; i < url.size();) {
        const auto b = static_cast<unsigned char>(url[i]);
        std::uint32_t cp = 0xfffd;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xc2 && b < 0xf5) {
            // The lead byte fixes the length, and the mask below keeps its payload bits: five,
            // four or three for lengths two, three and four.
            len = b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
            std::uint32_t v = b & (len == 2 ? 0x1fu : len == 3 ? 0x0fu : 0x07u);
            // A sequence cut off by the end of the text fails here, which also keeps the loop from
            // reading past the end.
            bool ok = i + len <= url.size();
            for (std::size_t k = 1; ok && k < len; ++k) {
                const auto c = static_cast<unsigned char>(url[i + k]);
                ok = (c & 0xc0) == 0x80;
                v = (v << 6) | (c & 0x3fu);
            }
            // Rejects code points written with more bytes than needed. Two-byte forms need no test
            // because the lead bytes 0xc0 and 0xc1 were already excluded. Surrogates and values
            // above 0x10ffff are refused next; after any failure only one byte is consumed, so
            // decoding resumes at the following byte.
            const bool shortest = (len == 2) || (len == 3 && v >= 0x800) || (len == 4 && v >= 0x10000);
            if (ok && shortest && v <= 0x10ffff && (v < 0xd800 || v > 0xdfff))
                cp = v;
            else
                len = 1;
        }
        if (cp >= 0x10000) {
            // Code points above 0xffff count as two units: U+1F600 leaves 0xf600 after the
            // subtraction, giving 0xd83d and then 0xde00.
            add(0xd800 + ((cp - 0x10000) >> 10));
            add(0xdc00 + ((cp - 0x10000) & 0x3ff));
        } else {
            add(cp);
        }
        i += len;
    }
    return static_cast<std::int32_t>(hash);
}

std::string AsyncImageDownload::CacheFile(const std::string& url) const {
    // The path member has to match the folder that CreateSingleton makes, or the files have no
    // folder to go into. The hash is signed, so a name can start with a minus.
    return eng::Application::persistentDataPath() + path + std::to_string(Hash(url));
}

void AsyncImageDownload::SetAsyncImage(const std::string& url, ui::Picture* texture, Finished onFinished) {
    if (!onFinished && texture) texture->texture = placeholder;
    try {
        std::error_code ec;
        const std::string file = CacheFile(url);
        // With an error code passed, a failed lookup does not throw; it reads as "not there" and
        // leads to a download.
        if (fs::exists(file, ec))
            startRoutine(LoadLocalImage(url, eng::Ref<ui::Picture>(texture), std::move(onFinished)));
        else
            startRoutine(DownloadImage(url, eng::Ref<ui::Picture>(texture), std::move(onFinished)));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("AsyncImageDownload: ") + e.what());
    }
}

// The address is taken by value because the routine goes on after SetAsyncImage has returned, when
// a reference could dangle. The same holds for the other routines.
eng::Routine AsyncImageDownload::DownloadImage(std::string url, eng::Ref<ui::Picture> texture,
                                               Finished onFinished) {
    const std::string file = CacheFile(url);
    eng::Log::info("downloading new image:" + file);
    if (auto request = RemotePicture::CreateGet(url)) {
        co_yield Tovrik::HTTP::WebClient::SendRequestCoroutine(request, {}, false, false);
        const auto body = RemotePicture::Body(*request);
        // Decoding comes before writing, so a reply that is not a picture never enters the cache.
        // The file is written before the picture is moved into the texture, since the move empties
        // the pointer, and it is written even when there is no texture.
        if (auto picture = body ? RemotePicture::Decode(*body, url) : nullptr) {
            RemotePicture::WriteFile(file, picture->encodeToPNG(),
                                     "AsyncImageDownload: could not write " + file + ": ");
            if (texture) texture->texture = std::move(picture);
        }
    }
    // Reached on each outcome: no request, no usable reply, or a picture shown.
    if (onFinished) onFinished();
}

eng::Routine AsyncImageDownload::LoadLocalImage(std::string url, eng::Ref<ui::Picture> texture,
                                                Finished onFinished) {
    const std::string file = CacheFile(url);
    eng::Log::info("getting local image:file:///" + file);
    co_yield eng::NextFrame{};
    const auto bytes = RemotePicture::ReadFile(file);
    auto picture = bytes ? RemotePicture::Decode(*bytes, file) : nullptr;
    if (!picture) {
        // A damaged copy would be shown as nothing for good: it goes, and the address is fetched again.
        std::error_code ec;
        fs::remove(file, ec);
        // The download routine takes over the callback and calls it itself, so this one must
        // return without doing so. As the damaged file was removed first, a failed download leaves
        // the next attempt to fetch again.
        co_yield DownloadImage(std::move(url), std::move(texture), std::move(onFinished));
        co_return;
    }
    if (texture) texture->texture = std::move(picture);
    if (onFinished) onFinished();
}

void AsyncImageDownload::GetLocalAdImage(const std::string& url, ui::Picture* texture, Loaded onFinished) {
    startRoutine(LoadAdImage(url, eng::Ref<ui::Picture>(texture), std::move(onFinished)));
}

eng::Routine AsyncImageDownload::LoadAdImage(std::string file, eng::Ref<ui::Picture> texture,
                                             Loaded onFinished) {
    eng::Log::error("getting local image:file:///" + file);
    co_yield eng::NextFrame{};
    const auto bytes = RemotePicture::ReadFile(file);
    auto picture = bytes ? RemotePicture::Decode(*bytes, file) : nullptr;
    // Recorded before the move below, which empties the pointer. It reports that the file decoded,
    // so it is true even when there is no texture to show it in.
    const bool loaded = picture != nullptr;
    if (picture && texture) texture->texture = std::move(picture);
    if (onFinished) onFinished(loaded);
}
