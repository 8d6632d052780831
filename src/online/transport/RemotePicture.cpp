/*
 * Takes a picture from an address to a texture in separate steps that callers chain: build the
 * GET, take its body, decode it, and keep the bytes in a file. The same byte limit is applied to
 * the download, to decoding and to reading a file back. Failures come back as null, nullopt or
 * false rather than as exceptions.
 */
#include "online/transport/RemotePicture.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "data/store/FileUtil.h"
#include "engine/core/Log.h"
#include "online/transport/Request.h"
#include "online/transport/WebClient.h"

namespace RemotePicture {

namespace fs = std::filesystem;

std::shared_ptr<Tovrik::HTTP::IRequest> CreateGet(const std::string& url) {
    std::shared_ptr<Tovrik::HTTP::IRequest> request;
    try {
        request = Tovrik::HTTP::WebClient::CreateGet(url);
    } catch (const std::exception& e) {
        eng::Log::warning("[RemotePicture] not a picture address: " + url + " (" + e.what() + ")");
        return nullptr;
    }
    request->setTimeout(kRequestTimeout);
    // The body limit is a member of the concrete class, not of the interface, so it must be set
    // here, before the request is fetched.
    if (auto* concrete = dynamic_cast<Tovrik::HTTP::Internal::Request*>(request.get()))
        concrete->limits.maxBodyBytes = kMaxBytes;
    return request;
}

std::optional<std::string> Body(const Tovrik::HTTP::IRequest& request) {
    if (!request.isSuccessful()) return std::nullopt;
    auto response = request.response();
    if (!response || !response->bytes()) return std::nullopt;
    return *response->bytes();
}

std::shared_ptr<eng::Texture2D> Decode(std::string_view bytes, const std::string& what) {
    if (bytes.empty() || bytes.size() > kMaxBytes) {
        eng::Log::warning(
            "[RemotePicture] refused " + what + ": " +
            (bytes.empty() ? std::string("no bytes") : std::to_string(bytes.size()) + " bytes"));
        return nullptr;
    }
    // The 2x2 size is only a start: loadImage fills the texture from the decoded picture.
    auto texture = std::make_shared<eng::Texture2D>(2, 2);
    texture->name = what;
    if (!texture->loadImage(bytes, kMaxPixels)) {
        eng::Log::warning("[RemotePicture] refused " + what + ": not a picture, a damaged one or too large");
        return nullptr;
    }
    return texture;
}

// Works byte by byte, so a two-byte UTF-8 letter becomes two underscores and the length stays that
// of the text until the cut.
std::string SafeFileName(std::string_view text) {
    std::string name;
    name.reserve(text.size());
    bool onlyDots = true;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == '_';
        name += plain ? c : '_';
        if (c != '.') onlyDots = false;
    }
    // An empty text leaves onlyDots true as well: "" becomes "_" and ".." becomes "__", so the
    // result never names the current or parent folder.
    if (onlyDots) name.assign(std::max<std::size_t>(name.size(), 1), '_');
    constexpr std::size_t kMaxName = 120;
    if (name.size() > kMaxName) {
        std::uint32_t hash = 2166136261u;  // FNV-1a of the whole text
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        // Keeps the first 111 characters, then an underscore and the hash in decimal. Hashing the
        // original text tells apart long addresses that differ only past the cut or in replaced
        // characters.
        name = name.substr(0, kMaxName - 9) + "_" + std::to_string(hash);
    }
    return name;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    // The size is checked before the read, so an oversized file is never loaded into memory.
    if (ec || size > kMaxBytes) return std::nullopt;
    try {
        return Tovrik::Common::FileUtil::ReadAllBytes(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool WriteFile(const std::string& file, std::string_view bytes, const std::string& errorPrefix) {
    try {
        fs::create_directories(fs::path(file).parent_path());
        Tovrik::Common::FileUtil::WriteAllBytes(file, bytes);
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(errorPrefix + e.what());
        return false;
    }
}

}  // namespace RemotePicture
