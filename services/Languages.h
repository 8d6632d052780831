#pragma once
// The language of the texts the services send for a player to read. A request asks by its
// Accept-Language header ("en", "zh-CN", "fr;q=0.9, en;q=0.5"); the services' own data holds each
// such text in Chinese and English, and an operator's data file gives a text either as one plain
// string (sent as it stands, whatever the language) or as an object of texts by language:
//
//   "title": {"zh": "长城收集赛", "en": "Great Wall Collection"}
//
// A reply always carries the plain string: the first asked language the object holds, then English,
// then Chinese, then the object's first text. A request that asks nothing, or nothing readable (a
// malformed header, "*", weights of 0), gets the same fallback. Player names are never translated.
//
// A value type, cheap to copy; no state beyond the asked list.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/HttpServer.h"

namespace services {

class Languages {
  public:
    // The languages of the services' own data.
    static constexpr const char* kChinese = "zh";
    static constexpr const char* kEnglish = "en";
    // A header beyond this size, or beyond this many entries, is read no further.
    static constexpr std::size_t kMaxHeaderBytes = 512;
    static constexpr std::size_t kMaxAsked = 8;

    // Asks nothing: every text falls back.
    Languages() = default;
    // The languages of an Accept-Language value, best first: each entry's primary subtag in lower case
    // ("zh-Hans-CN" asks "zh"), ordered by weight (ties keep their order); entries that do not parse,
    // weights of 0 and the wildcard are dropped, and a language asked twice counts where first asked.
    static Languages FromHeader(std::string_view header);
    // The languages of a request's Accept-Language fields (names in any case, several joined).
    static Languages Of(const HttpServer::Request& request);

    const std::vector<std::string>& asked() const { return asked_; }
    // The language the services' own texts are sent in: the first asked of Chinese and English, else
    // English. It names the language in the digests and keys of cached configurations.
    const char* own() const;

    // The text in the asked language: a string as it stands; an object of languages as above; any
    // other value (a number, null, an object of no language) the empty text.
    std::string pick(const nlohmann::ordered_json& text) const;
    // Every value in the document that is a text by language (an object whose every key is a language
    // tag and every value a string, with Chinese or English among them) becomes its picked string.
    void resolve(nlohmann::ordered_json& document) const;

    // Whether the value is a text by language.
    static bool IsText(const nlohmann::ordered_json& value);

  private:
    std::vector<std::string> asked_;
};

// A text of the services' own data in both languages, in the form an operator's file gives it.
nlohmann::ordered_json Bilingual(const char* chinese, const char* english);

}  // namespace services
