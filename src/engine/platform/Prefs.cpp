/*
 * Keeps int, float and text values in one in-memory map and mirrors them to a JSON file. Getters,
 * setters and save() lock the store's mutex and then go through loaded(), which reads the file on
 * the first access and again after discard(). Changes stay in memory until save() builds the whole
 * document, writes it to a temporary file and renames that over the real one.
 */
#include "engine/platform/Prefs.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"

namespace eng {

namespace {

using Value = std::variant<int, float, std::string>;

// The mutex guards both other fields. It is not recursive, so helpers that run under it must not
// lock it again.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, Value> values;
};

Store& store() {
    static Store s;
    return s;
}

// JSON has no NaN or infinities; those floats are written as texts so that they survive a round trip.
nlohmann::json floatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Widening to double is exact, so the cast back on load gives the same float: 0.1f is written
    // as 0.10000000149011612 and read as 0.1f.
    return static_cast<double>(value);
}

// The reverse of floatToJson; out is written only when the answer is true.
bool floatFromJson(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Checked before the cast, because converting a double outside float's range is undefined:
        // 1e39 is refused, as the largest float is about 3.4e38.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (text == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (text == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

// The file keeps the three kinds apart ({"int": {...}, "float": {...}, "string": {...}}) so that 3 and
// 3.0 stay different types after a restart.
void loadLocked(Store& s) {
    s.values.clear();
    // Set before any of the early returns, so a missing or damaged file counts as loaded and is
    // not read again at each access.
    s.loaded = true;
    const std::string path = Prefs::filePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // The first start: nothing saved yet.
        Log::info("Prefs: no file at " + path + " yet; starting empty");
        return;
    }
    // Refused before it is read, as the save slots are: a file this size is not ours, and parsing it would
    // take seconds and gigabytes. It is moved aside (not copied: it is large) and the next save writes a
    // fresh one.
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The error code is tested first: a failed file_size answers the largest uintmax_t, which
    // would pass for an oversized file, and the next call overwrites ec.
    if (!ec && std::filesystem::is_regular_file(path, ec) && size > Prefs::kMaxFileBytes) {
        std::string kept = path + ".oversized";
        // Finds the first free name (".oversized", then ".oversized-1", ".oversized-2"), so a file
        // kept earlier is not overwritten.
        for (int n = 1; std::filesystem::exists(kept, ec); ++n)
            kept = path + ".oversized-" + std::to_string(n);
        std::filesystem::rename(path, kept, ec);
        Log::warning("Prefs: " + path + " is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(Prefs::kMaxFileBytes) + " a preference file may have; starting empty" +
                     (ec ? " (could not move it aside: " + ec.message() + ")" : ", it is kept in " + kept));
        return;
    }
    std::string why;
    const std::optional<std::string> text = readWholeFile(path, &why, Prefs::kMaxFileBytes);
    if (!text) {
        Log::warning("Prefs: no readable file (" + why + "); starting empty");
        return;
    }
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        // The next save writes over it: the damaged file is kept aside first, so nothing is lost.
        std::string kept = path + ".damaged";
        for (int n = 1; std::filesystem::exists(kept, ec); ++n) kept = path + ".damaged-" + std::to_string(n);
        // Copied rather than moved, so the damaged file also stays at its own path until a save
        // replaces it.
        std::filesystem::copy_file(path, kept, ec);
        Log::warning("Prefs: corrupt file " + path + "; starting empty" +
                     (ec ? " (could not keep a copy: " + ec.message() + ")" : ", a copy is kept in " + kept));
        return;
    }
    int skipped = 0;
    // A missing section is normal and answers null silently; one that is not an object counts as a
    // single skipped entry, whatever it holds.
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            ++skipped;
            return nullptr;
        }
        return &*it;
    };
    if (const auto* ints = section("int")) {
        for (const auto& [key, j] : ints->items()) {
            // The range is checked on the wide value before narrowing: 3000000000 is above
            // 2147483647 and is skipped, not wrapped. 3.0 is not an integer in JSON and is skipped
            // too.
            if (j.is_number_integer() && j.get<long long>() >= std::numeric_limits<int>::min() &&
                j.get<long long>() <= std::numeric_limits<int>::max()) {
                s.values[key] = static_cast<int>(j.get<long long>());
            } else {
                ++skipped;
            }
        }
    }
    // Sections are read in a fixed order and a valid entry replaces an earlier one, so a key
    // present in several ends as text before float before int. save() puts each key in one section
    // only.
    if (const auto* floats = section("float")) {
        for (const auto& [key, j] : floats->items()) {
            float f = 0.0f;
            if (floatFromJson(j, f))
                s.values[key] = f;
            else
                ++skipped;
        }
    }
    if (const auto* strings = section("string")) {
        for (const auto& [key, j] : strings->items()) {
            if (j.is_string())
                s.values[key] = j.get<std::string>();
            else
                ++skipped;
        }
    }
    if (skipped > 0) {
        Log::warning("Prefs: skipped " + std::to_string(skipped) + " malformed entries in " + path);
    }
}

// Call with the mutex held; it does not lock by itself.
Store& loaded() {
    Store& s = store();
    if (!s.loaded) loadLocked(s);
    return s;
}

// get_if answers null when the variant holds another type, so nothing is converted: after
// setInt("a", 3), getFloat("a", 1.5f) gives 1.5. The value is returned as a copy, which stays
// valid once the lock is released.
template <typename T>
T getTyped(const std::string& key, const T& defaultValue) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    Store& l = loaded();
    auto it = l.values.find(key);
    if (it == l.values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

// Loads before it stores; otherwise a set made before the first read would be wiped when the file
// is loaded later.
void setValue(const std::string& key, Value value) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loaded().values[key] = std::move(value);
}

}  // namespace

// Built at each call and not cached, so a load or save follows what persistentDataPath() answers
// at that moment.
std::string Prefs::filePath() {
    return Application::persistentDataPath() + "/prefs.json";
}

int Prefs::getInt(const std::string& key, int defaultValue) {
    return getTyped<int>(key, defaultValue);
}
void Prefs::setInt(const std::string& key, int value) {
    setValue(key, value);
}

float Prefs::getFloat(const std::string& key, float defaultValue) {
    return getTyped<float>(key, defaultValue);
}
void Prefs::setFloat(const std::string& key, float value) {
    setValue(key, value);
}

std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
    return getTyped<std::string>(key, defaultValue);
}
void Prefs::setString(const std::string& key, const std::string& value) {
    setValue(key, value);
}

bool Prefs::hasKey(const std::string& key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return loaded().values.count(key) != 0;
}

void Prefs::deleteKey(const std::string& key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loaded().values.erase(key);
}

// Going through loaded() marks the store as read, so the old values do not return at the next
// access. The file keeps them until save().
void Prefs::deleteAll() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loaded().values.clear();
}

namespace {
// Held outside Store, so reload() and discard() leave the hook in place.
Prefs::SaveHook& saveHook() {
    static Prefs::SaveHook hook;
    return hook;
}
}  // namespace

Prefs::SaveHook Prefs::setSaveHook(SaveHook hook) {
    return std::exchange(saveHook(), std::move(hook));
}

bool Prefs::save() {
    // Runs before the lock is taken, so a hook may call Prefs itself without deadlocking.
    if (const SaveHook& hook = saveHook()) {
        try {
            hook(filePath());
        } catch (const std::exception& e) {
            Log::error("Prefs: could not write " + filePath() + ": " + e.what());
            return false;
        }
    }
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // A save() before any other access reads the file first, so it does not replace existing
    // values with an empty document.
    Store& l = loaded();
    nlohmann::json root = {{"int", nlohmann::json::object()},
                           {"float", nlohmann::json::object()},
                           {"string", nlohmann::json::object()}};
    for (const auto& [key, value] : l.values) {
        if (const int* i = std::get_if<int>(&value))
            root["int"][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root["float"][key] = floatToJson(*f);
        else
            root["string"][key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a key or text must not throw out of save; it is replaced, the rest is kept. The
    // file is written compact: indentation alone made a file read near the cap come back larger than it.
    const std::string text = root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    const std::string path = filePath();
    // A file the next start would refuse is not written: the previous one stays whole and readable.
    if (text.size() > kMaxFileBytes) {
        Log::error("Prefs: not saved: the values take " + std::to_string(text.size()) +
                   " bytes, more than the " + std::to_string(kMaxFileBytes) +
                   " a preference file may have; " + path + " is kept as it was");
        return false;
    }
    // In the same folder as the target, so the rename stays within one file system and can replace
    // the file in one step.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes the buffered text out now, so a full disk shows in the check below and not
        // unnoticed in the destructor.
        out.flush();
        if (!out) {
            Log::error("Prefs: could not write " + temp);
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the removal, which reuses ec and would overwrite the reason.
        Log::error("Prefs: could not replace " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void Prefs::reload() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    loadLocked(s);
}

// Clearing loaded is what brings the file back at the next access; clearing the values alone would
// look like an empty store.
void Prefs::discard() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.loaded = false;
}

}  // namespace eng
