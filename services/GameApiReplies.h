#pragma once
// The reply forms and request checks the web API's route files share.
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Languages.h"

namespace services::replies {

using Reply = HttpServer::Reply;
using Request = HttpServer::Request;

// A request without the named player's credential, and one whose signature was used before.
constexpr int kNotThePlayer = 3501;
constexpr int kSignatureSpent = 3502;

inline Reply json(const nlohmann::ordered_json& body) {
    return Reply{200, body.dump(), "application/json"};
}

// A reply whose texts by language are sent in the asked language.
inline Reply json(nlohmann::ordered_json body, const Languages& languages) {
    languages.resolve(body);
    return json(body);
}

// The name a player without a nickname goes by: the game's default name of his id ("Player " and the
// id's first six characters), in the asking player's language.
inline std::string defaultNickname(const std::string& uid, const Languages& languages) {
    const std::string head = uid.substr(0, 6);
    return std::string(languages.own()) == Languages::kChinese ? "玩家" + head : "Player " + head;
}

inline Reply ok() {
    return json({{"code", 0}});
}

// A refused upload: the game reads "code" and treats anything but 0 as a refusal.
inline Reply refused(int code, const char* why) {
    return json({{"code", code}, {"msg", why}});
}

inline std::optional<std::int64_t> number(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t v = 0;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -v : v;
}

// Whether the request's "checksum" is the game's signature over its "identifier" and the fields named.
inline bool signatureHolds(const Request& r, std::initializer_list<const char*> covered) {
    std::string text = r.field("identifier");
    for (const char* name : covered) text += r.field(name);
    std::string claimed = r.field("checksum");
    for (char& c : claimed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !r.field("identifier").empty() && claimed == signedChecksum(text);
}

}  // namespace services::replies
