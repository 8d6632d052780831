#pragma once
// Sample server replies kept as content: what a screen opened by name shows on a fresh, offline
// profile (`velmor --open NAME`), and what tests load as a server's answer. content/previews/<Area>.json
// is one JSON object whose members are the area's replies by name, each as the server would send it,
// so a sample changes without a build.
//
// A reply may hold what is known only when it is loaded (a start time relative to today): a string
// member "${name}" anywhere in it is replaced by the value given for that name, a number or a text.
//
// A text a server writes for the player (a title, a prize's name) may be given in languages: an
// object of one or both of the members "zh" and "en", each a string, such as
// {"zh": "新春快乐", "en": "Happy New Year"}. It is resolved to one plain string, as a server sends it:
// the told language's text, else the English, else the Chinese. The local services (services/) resolve
// their texts by the same rule, and keep their players' names plain. The samples' own players are ours
// and follow the chosen language as the game's texts do: a sample player's name is given in languages
// too ({"zh": "疾风少年", "en": "Gale Kid"}), here as in the previews' code (Pick).
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

class SampleReplies {
  public:
    using Json = nlohmann::ordered_json;
    using Fill = std::initializer_list<std::pair<std::string_view, Json>>;

    // The language codes of the texts in languages.
    static constexpr std::string_view kChinese = "zh";
    static constexpr std::string_view kEnglish = "en";

    // The reply `name` of the area, texts in languages resolved, placeholders filled. An empty object,
    // with an error line naming the file, when the file is missing or not JSON, or has no such reply, or
    // a placeholder is left unfilled.
    static Json Get(std::string_view area, std::string_view name, Fill fill = {});
    // The same reply as the text a server would send (compact).
    static std::string Text(std::string_view area, std::string_view name, Fill fill = {});

    // The language the texts are resolved in, told by the layer that chooses the game's language:
    // kChinese, kEnglish, or empty (the default) for none told, which resolves as for English.
    static void SetLanguage(std::string_view language);
    static const std::string& Language();
    // Every text in languages within `value` replaced by its text in `language`, by the rule above.
    static void Resolve(Json& value, std::string_view language);
    // One text given in both languages as code writes it (a sample seeded in code), by the same rule.
    static std::string Pick(std::string_view zh, std::string_view en);
};
