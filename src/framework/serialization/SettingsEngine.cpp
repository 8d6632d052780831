/*
 * Fills the static settings tree from JSON text resources. Load reads the root document once and
 * hands it to the field readers, which call GetTypeJson for nested objects that may have a
 * resource of their own. The build kind comes from the same tree and decides whether debug fields
 * take part.
 */
#include "framework/serialization/SettingsEngine.h"

#include "data/json/JsonApi.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/serialization/StaticSettings.h"

namespace NORVAK::Components::Settings {

void SettingsEngine::Load() {
    if (loaded) return;
    loaded = true;
    const auto root = LoadDocument(GetFilePath(RootResourceName));
    RecursiveReadObject(StaticSettings::Fields(), root ? *root : JsonDict());
}

void SettingsEngine::Reload() {
    // Clears only the flag, not the tree: a plain field absent from the new document keeps its
    // earlier value.
    loaded = false;
    Load();
}

std::string SettingsEngine::GetFilePath(std::string_view name) {
    return SDebug::Format(ResourcesLoadPath, {std::string(name)});
}

std::optional<JsonDict> SettingsEngine::LoadDocument(std::string_view path) {
    if (!eng::Resources::exists(path, ".txt") && !eng::Resources::exists(path, ".json")) return std::nullopt;
    const auto text = eng::Resources::loadText(path);
    if (!text) return std::nullopt;
    try {
        JsonValue decoded = Json::JsonApi::DeserializeDom(*text);
        if (JsonDict* dict = decoded.AsDict()) return std::move(*dict);
    } catch (const Json::JsonFormatError&) {
        // the content may hold secrets: name the resource only
        eng::Log::error("Settings document is not readable JSON: " + std::string(path));
    }
    // Empty rather than nullopt: a section resource that exists but cannot be used yields an empty
    // section, and GetTypeJson does not fall back to the member.
    return JsonDict();
}

JsonDict SettingsEngine::GetTypeJson(const std::string& name, const FieldMarks& marks,
                                     const JsonDict& document) {
    if (!marks.settingFile.empty()) {
        if (auto own = LoadDocument(GetFilePath(marks.settingFile))) return std::move(*own);
    }
    return document.GetDict(name);
}

bool SettingsEngine::ShouldSerializeField(const FieldMarks& marks) {
    return marks.TakesPart() && !(marks.debugSetting && IsFinalBuild());
}

bool SettingsEngine::IsFinalBuild() {
    const auto& runtime = StaticSettings::Fields().Runtime;
    // Counts as not final while Runtime is still null.
    return runtime && runtime->IsFinalBuild;
}

}  // namespace NORVAK::Components::Settings
