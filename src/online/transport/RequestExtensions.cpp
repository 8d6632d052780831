#include "online/transport/RequestExtensions.h"

#include <cctype>

#include "data/json/JsonApi.h"
#include "engine/core/Log.h"
#include "online/transport/Response.h"

namespace Tovrik::HTTP {

using NORVAK::Components::Json::JsonDict;
using NORVAK::Components::Json::JsonValue;

namespace RequestExtensions {

void LogError(const std::string& msg) {
    eng::Log::error("[RequestExtensions] " + msg);
}

RequestPtr WithContent(RequestPtr r, const std::optional<std::string>& bytes,
                       const std::string& contentType) {
    if (!bytes) return r;
    r->setBytes(bytes);
    if (!contentType.empty()) r->headers().Set("Content-Type", contentType);
    return r;
}
namespace {

// Texts are UTF-8; the code points of one, with U+FFFD for a byte that starts no valid sequence.
template <typename Emit>
void forEachCodePoint(std::string_view text, Emit emit) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t len = b < 0x80                ? 1
                          : b >= 0xc2 && b < 0xe0 ? 2
                          : b >= 0xe0 && b < 0xf0 ? 3
                          : b >= 0xf0 && b < 0xf5 ? 4
                                                  : 0;
        char32_t cp = b < 0x80 ? b : 0xfffd;
        if (len > 1 && i + len <= text.size()) {
            char32_t v = b & (len == 2 ? 0x1f : len == 3 ? 0x0f : 0x07);
            bool ok = true;
            for (std::size_t k = 1; ok && k < len; ++k) {
                const auto c = static_cast<unsigned char>(text[i + k]);
                ok = (c & 0xc0) == 0x80;
                v = (v << 6) | (c & 0x3f);
            }
            if (ok)
                cp = v;
            else
                len = 1;
        } else if (len != 1) {
            len = 1;
        }
        emit(cp);
        i += len;
    }
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

RequestPtr WithContent(RequestPtr r, std::string_view text, const std::string& contentType,
                       std::string_view encoding) {
    const std::string name = lowerAscii(encoding);
    const bool ascii = name == "us-ascii" || name == "ascii";
    const bool latin1 = name == "iso-8859-1" || name == "latin1" || name == "latin-1";
    if (!ascii && !latin1) return WithContent(std::move(r), std::string(text), contentType);
    std::string bytes;
    bytes.reserve(text.size());
    const char32_t highest = ascii ? 0x7f : 0xff;
    forEachCodePoint(text, [&](char32_t cp) { bytes += cp <= highest ? static_cast<char>(cp) : '?'; });
    return WithContent(std::move(r), bytes, contentType);
}
RequestPtr WithJsonContent(RequestPtr r, const JsonValue& data) {
    auto text = NORVAK::Components::Json::JsonApi::SerializeDom(data);
    if (!text) {
        LogError("WithJsonContent: the data cannot be written as JSON");
        return r;
    }
    return WithContent(std::move(r), *text, "application/json");
}
RequestPtr WithHeaders(RequestPtr r, const std::vector<std::pair<std::string, std::string>>* headers) {
    if (headers)
        for (const auto& [k, v] : *headers) r->headers().Set(k, v);
    return r;
}
RequestPtr WithHeader(RequestPtr r, const std::string& key, const std::string& value) {
    r->headers().Set(key, value);
    return r;
}
RequestPtr WithTimeout(RequestPtr r, float s) {
    r->setTimeout(s);
    return r;
}
RequestPtr WithMinBackOffTime(RequestPtr r, float s) {
    r->setMinBackOffTime(s);
    return r;
}
RequestPtr WithMaxBackOffTime(RequestPtr r, float s) {
    r->setMaxBackOffTime(s);
    return r;
}
RequestPtr WithIgnoreContentMD5(RequestPtr r, bool ignore) {
    r->setIgnoreContentMD5(ignore);
    return r;
}
RequestPtr WithSimulatedRequestLatency(RequestPtr r, float s) {
    r->setSimulatedRequestLatency(s);
    return r;
}
RequestPtr WithSimulatedRequestResults(RequestPtr r, std::vector<SimulatedRequestResult> results) {
    r->setSimulatedRequestResults(std::move(results));
    return r;
}
RequestPtr WithTovrikAuth(RequestPtr r, const std::string& authentication) {
    if (authentication.empty()) return r;
    if (r->uri().scheme() == "https")
        r->headers().Set("Tovrik-Auth", authentication);
    else
        LogError("Adding Tovrik-Auth header is only allowed when using https");
    return r;
}
RequestPtr Send(RequestPtr r, bool enableCache, bool useCacheOnError) {
    return WebClient::SendRequest(std::move(r), enableCache, useCacheOnError);
}
eng::RoutineId SendAsync(RequestPtr r, RequestCompleteHandler onComplete, bool enableCache,
                         bool useCacheOnError) {
    return WebClient::SendRequestAsync(std::move(r), std::move(onComplete), enableCache, useCacheOnError);
}

}  // namespace RequestExtensions

namespace ResponseExtensions {

bool IsJSON(const IResponse& response) {
    const std::string ct = response.headers().Get("Content-Type");
    return ct.find("json") != std::string::npos || ct.find("javascript") != std::string::npos;
}

std::optional<JsonValue> AsJSON(const IResponse& response) {
    if (!response.bytes()) return std::nullopt;
    const auto text = Internal::Response::ContentAsString(response.bytes(), response.headers()).value_or("");
    try {
        JsonValue v = NORVAK::Components::Json::JsonApi::DeserializeDom(text);
        if (!NORVAK::Components::Json::JsonApi::LastDecodeSuccessful()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

JsonDict AsJSONObject(const IResponse& response) {
    auto v = AsJSON(response);
    if (v && v->IsDict()) return *v->AsDict();
    return JsonDict();
}

bool IsTexture(const IResponse& response) {
    const std::string ct = response.headers().Get("Content-Type");
    return ct == "image/jpeg" || ct == "image/png";
}

std::shared_ptr<eng::Texture2D> AsTexture(const IResponse& response) {
    if (!response.bytes() || response.bytes()->empty()) return nullptr;
    auto t = std::make_shared<eng::Texture2D>(4, 4);
    if (!t->loadImage(*response.bytes())) return nullptr;
    return t;
}

}  // namespace ResponseExtensions

}  // namespace Tovrik::HTTP
