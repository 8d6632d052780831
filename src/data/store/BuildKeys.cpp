/*
 * Serves named values from a process-wide table that is filled on the first lookup or problem
 * check, whichever comes first. The once flag guards that first load and the mutex guards the
 * table's contents; the load takes the mutex itself, so callers run it before locking.
 */
#include "data/store/BuildKeys.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"

namespace {

// A few secrets; a larger file is not the keys file.
constexpr std::uintmax_t kMaxKeysFile = 1u << 20;

struct Table {
    std::once_flag loaded;
    std::map<std::string, std::string, std::less<>> values;
    std::string problem;
    std::mutex mutex;
};

Table& table() {
    static Table t;
    return t;
}

void load(Table& t) {
    std::lock_guard lock(t.mutex);
    t.values.clear();
    t.problem.clear();
    const std::string path = eng::Application::contentPath() + "/build/keys.json";
    std::string why;
    const std::optional<std::string> text = eng::readWholeFile(path, &why, kMaxKeysFile);
    if (!text) {
        t.problem = "cannot read the keys file: " + why;
        eng::Log::error("[BuildKeys] " + t.problem);
        return;
    }
    // exceptions off: a damaged file is reported without echoing its content
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // A parse failure yields a discarded value, which is not an object either, so both cases end
    // here with the table empty.
    if (!doc.is_object()) {
        t.problem = "keys file is not a JSON object: " + path;
        eng::Log::error("[BuildKeys] " + t.problem);
        return;
    }
    for (const auto& [name, value] : doc.items())
        if (value.is_string()) t.values[name] = value.get<std::string>();
    // Only this key's absence counts as a problem; other missing names are logged when they are
    // asked for.
    if (t.values.find(BuildKeys::kPlayerData) == t.values.end())
        t.problem = "keys file has no \"" + std::string(BuildKeys::kPlayerData) + "\" key: " + path;
}

}  // namespace

const std::string& BuildKeys::Get(std::string_view name) {
    Table& t = table();
    std::call_once(t.loaded, [&] { load(t); });
    std::lock_guard lock(t.mutex);
    auto it = t.values.find(name);
    if (it != t.values.end()) return it->second;
    static const std::string empty;
    eng::Log::error("[BuildKeys] no key named " + std::string(name));
    return empty;
}

std::string BuildKeys::Problem() {
    Table& t = table();
    std::call_once(t.loaded, [&] { load(t); });
    std::lock_guard lock(t.mutex);
    return t.problem;
}

void BuildKeys::Reload() {
    Table& t = table();
    // Spends the once flag on an empty step, so that a first lookup after this does not load the
    // file a second time.
    std::call_once(t.loaded, [] {});
    load(t);
}
