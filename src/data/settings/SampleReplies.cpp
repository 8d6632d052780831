#include "data/settings/SampleReplies.h"

#include <optional>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Replaces every "${name}" string in the value; false when one has no value given.
bool FillPlaceholders(SampleReplies::Json& value, SampleReplies::Fill fill, std::string& missing) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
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
