/*
 * Loads one named reply from an area's JSON text and passes it through two recursive steps in a
 * fixed order: language objects collapse to plain strings first, then placeholders take their
 * given values. A reply that cannot be found, parsed or filled is logged and comes back as an
 * empty object. The chosen language is one process-wide string read at each call, so it has to be
 * set before a reply is loaded to affect it.
 */
#include "data/settings/SampleReplies.h"

#include <optional>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

std::string& ToldLanguage() {
    static std::string language;
    return language;
}

// Whether the value is a text in languages: one or both of "zh" and "en", each a string, nothing else.
bool IsInLanguages(const SampleReplies::Json& value) {
    // An empty object is refused, so a plain {} in a reply stays as it is; one extra member, as in
    // zh, en and id, makes the value ordinary data.
    if (!value.is_object() || value.empty() || value.size() > 2) return false;
    for (const auto& [code, text] : value.items())
        if ((code != SampleReplies::kChinese && code != SampleReplies::kEnglish) || !text.is_string())
            return false;
    return true;
}

// Replaces every "${name}" string in the value; false when one has no value given.
bool FillPlaceholders(SampleReplies::Json& value, SampleReplies::Fill fill, std::string& missing) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Only a whole string counts, so "Hi ${name}" stays as written. "${start}" has 8
        // characters, so 5 are taken from index 2, giving "start".
        if (text.size() < 3 || !text.starts_with("${") || !text.ends_with('}')) return true;
        const std::string_view key = std::string_view(text).substr(2, text.size() - 3);
        for (const auto& [name, given] : fill)
            if (name == key) {
                value = given;
                return true;
            }
        missing = text;
        return false;
    }
    if (value.is_structured())
        for (auto& member : value)
            if (!FillPlaceholders(member, fill, missing)) return false;
    return true;
}

}  // namespace

SampleReplies::Json SampleReplies::Get(std::string_view area, std::string_view name, Fill fill) {
    const std::string path = "previews/" + std::string(area);
    const std::optional<std::string> text = eng::Resources::loadText(path);
    if (!text) {
        eng::Log::error("SampleReplies: no file " + path + ".json");
        return Json::object();
    }
    // Parsed with the replies' own depth bound: the placeholders are filled by recursion.
    std::optional<Json> all = MyJsonData::Parse(*text);
    if (!all) {
        eng::Log::error("SampleReplies: " + path + ".json is not a JSON object");
        return Json::object();
    }
    const auto found = all->find(std::string(name));
    if (found == all->end()) {
        eng::Log::error("SampleReplies: " + path + ".json has no reply " + std::string(name));
        return Json::object();
    }
    Json reply = std::move(*found);
    // Languages come first so that a placeholder inside a chosen text is still filled, and a
    // number given for it cannot stop the object from being recognised. The given values
    // themselves are not resolved.
    Resolve(reply, Language());
    std::string missing;
    if (!FillPlaceholders(reply, fill, missing)) {
        eng::Log::error("SampleReplies: " + path + ".json " + std::string(name) + " leaves " + missing +
                        " unfilled");
        return Json::object();
    }
    return reply;
}

std::string SampleReplies::Text(std::string_view area, std::string_view name, Fill fill) {
    return Get(area, name, fill).dump();
}

void SampleReplies::SetLanguage(std::string_view language) {
    ToldLanguage() = std::string(language);
}

const std::string& SampleReplies::Language() {
    return ToldLanguage();
}

void SampleReplies::Resolve(Json& value, std::string_view language) {
    if (IsInLanguages(value)) {
        // With "fr" or no language told, the English text wins; a lone "zh" text is used whatever
        // the language.
        for (const std::string_view code : {language, kEnglish, kChinese})
            if (const auto text = value.find(std::string(code)); !code.empty() && text != value.end()) {
                Json chosen = std::move(*text);
                value = std::move(chosen);
                return;
            }
        return;
    }
    if (value.is_structured())
        for (auto& member : value) Resolve(member, language);
}

std::string SampleReplies::Pick(std::string_view zh, std::string_view en) {
    return std::string(Language() == kChinese ? zh : en);
}
