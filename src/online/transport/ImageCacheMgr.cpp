/*
 * Stores pictures as PNG files and reads them back into textures. Saving and loading both take
 * their path from GetFullSaveFilePath, so a change of naming there leaves files already saved
 * under the old names unfound.
 */
#include "online/transport/ImageCacheMgr.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "online/transport/RemotePicture.h"

std::string ImageCacheMgr::ImageCacheDirector() {
    return eng::Application::persistentDataPath() + "/ImageCache";
}

std::string ImageCacheMgr::GetFullSaveFilePath(const std::string& url) {
    if (url.empty()) return {};
    const auto slash = url.rfind('/');
    // For "shop/a/pic.png" only "pic.png" goes to SafeFileName. An address ending in '/' passes an
    // empty text, as substr may start exactly at the end.
    return ImageCacheDirector() + "/" +
           RemotePicture::SafeFileName(slash == std::string::npos ? url : url.substr(slash + 1));
}

void ImageCacheMgr::saveImageToLocal(const eng::Texture2D* tex, const std::string& url) {
    if (!tex) return;
    const std::string file = GetFullSaveFilePath(url);
    if (file.empty()) {
        eng::Log::error("Error saving image from local with exception : no address");
        return;
    }
    RemotePicture::WriteFile(file, tex->encodeToPNG(), "Error saving image from local with exception : ");
}

std::shared_ptr<eng::Texture2D> ImageCacheMgr::getImageFromLocal(const std::string& url, int width,
                                                                 int height) {
    const std::string file = GetFullSaveFilePath(url);
    std::error_code ec;
    // With the error code, a failed check does not throw and counts as no copy.
    if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
    const auto bytes = RemotePicture::ReadFile(file);
    auto texture = std::make_shared<eng::Texture2D>(width, height, eng::TextureFormat::RGBA32, false);
    // The test for missing bytes comes first, so an unreadable file is never dereferenced and
    // takes the same path as an undecodable one.
    if (!bytes || !texture->loadImage(*bytes, RemotePicture::kMaxPixels)) {
        eng::Log::error("Error getting image from local with exception : " + file +
                        " is not a readable picture");
        std::filesystem::remove(file, ec);
        return nullptr;
    }
    return texture;
}
