/*
 * Holds the process-wide settings of the running program and works out which folders it reads and
 * writes. The Application methods copy values in and out of one shared state under one mutex, so
 * callers get copies, not references. Folder lookups go from the most specific source to the
 * least: a path set in code, then a command-line option, then the environment, then a default.
 * parseArgs therefore has to run before the first lookup that should see its options. The data and
 * content paths carry version counters, so a caller can notice a change without comparing strings.
 */
#include "engine/platform/Application.h"
#include "velmor_source_dir.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

namespace eng {

namespace {

// An empty string in a path field means "not set", and the lookup moves on to the next source.
struct State {
    std::mutex mutex;
    std::string dataOverride;
    std::uint64_t dataPathVersion = 0;  // raised by every change of the override or the option
    std::string dataOption;
    std::string cacheOverride;
    std::string contentOverride;
    std::string contentOption;
    std::uint64_t contentPathVersion = 0;  // raised by every change of the content override or option
#if defined(__ANDROID__)
    PlatformKind platform = PlatformKind::Android;
#else
    PlatformKind platform = PlatformKind::Desktop;
#endif
    std::string version = "1.0.0";
    int targetFrameRate = -1;
    bool playing = true;
    std::vector<std::string> openedURLs;
    std::function<void(const std::string&)> urlOpener;
};

// Built on the first call, which C++ makes thread-safe, so static initialisers elsewhere can use
// it whatever their order.
State& state() {
    static State s;
    return s;
}

// getenv returns null for an unset variable; turning that into an empty string makes unset and
// empty variables count alike.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// With XDG_DATA_HOME=/x the data folder is /x/velmor; without it, HOME=/h gives
// /h/.local/share/velmor. The second member of the result names the source that decided.
Application::PathChoice homeFolder(const char* xdgVariable, const char* fallbackBelowHome) {
    if (std::string base = env(xdgVariable); !base.empty()) return {base + "/velmor", xdgVariable};
    std::string home = env("HOME");
    // Without HOME (some service accounts) the working folder is the only writable guess left.
    if (home.empty()) return {"./velmor", "the working folder (no HOME)"};
    return {home + "/" + fallbackBelowHome + "/velmor", "HOME"};
}

// The folder must exist before anyone writes into it; a failure shows up later as a failed write with
// its own message, so it is not reported here.
std::string ensured(std::string path) {
    // The error_code overload reports a filesystem failure in ec instead of throwing, and a folder
    // that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

// The caller must hold s.mutex: it is not recursive, so locking again in here would deadlock.
Application::PathChoice dataChoiceLocked(State& s) {
    if (!s.dataOverride.empty()) return {s.dataOverride, "set by the program"};
    if (!s.dataOption.empty()) return {s.dataOption, "--data"};
    if (std::string fromEnv = env("VELMOR_DATA"); !fromEnv.empty()) return {fromEnv, "VELMOR_DATA"};
    return homeFolder("XDG_DATA_HOME", ".local/share");
}

std::string dataPathLocked(State& s) {
    return dataChoiceLocked(s).path;
}

// Has to test the same sources as dataChoiceLocked, short of its home folder default; a source
// added to one belongs in the other, or the cache would stop following the data folder.
bool dataPathOverriddenLocked(State& s) {
    return !s.dataOverride.empty() || !s.dataOption.empty() || !env("VELMOR_DATA").empty();
}

}  // namespace

const char* ToString(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop:
            return "Desktop";
        case PlatformKind::Android:
            return "Android";
        case PlatformKind::IPhone:
            return "iPhone";
    }
    return "Desktop";
}

std::string Application::persistentDataPath() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return ensured(dataPathLocked(s));
}

void Application::setPersistentDataPath(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.dataOverride = path;
    ++s.dataPathVersion;
}

std::uint64_t Application::persistentDataPathVersion() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.dataPathVersion;
}

Application::PathChoice Application::persistentDataPathChoice() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return dataChoiceLocked(s);
}

Application::PathChoice Application::temporaryCachePathChoice() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.cacheOverride.empty()) return {s.cacheOverride, "set by the program"};
    // A redirected data folder takes the cache along: --data /tmp/run puts it in /tmp/run/cache,
    // even when XDG_CACHE_HOME is set.
    if (dataPathOverriddenLocked(s)) return {dataPathLocked(s) + "/cache", "inside the data folder"};
    return homeFolder("XDG_CACHE_HOME", ".cache");
}

std::string Application::temporaryCachePath() {
    // The choice locks and unlocks by itself, so this method must not hold the mutex when calling
    // it.
    return ensured(temporaryCachePathChoice().path);
}

void Application::setTemporaryCachePath(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.cacheOverride = path;
}

Application::PathChoice Application::contentPathChoice() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.contentOverride.empty()) return {s.contentOverride, "set by the program"};
    if (!s.contentOption.empty()) return {s.contentOption, "--content"};
    if (std::string fromEnv = env("VELMOR_CONTENT"); !fromEnv.empty()) return {fromEnv, "VELMOR_CONTENT"};
    return {std::string(VELMOR_SOURCE_DIR) + "/content", "the source tree"};
}

std::string Application::contentPath() {
    return contentPathChoice().path;
}

void Application::setContentPath(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.contentOverride = path;
    ++s.contentPathVersion;
}

std::uint64_t Application::contentPathVersion() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.contentPathVersion;
}

// Returns the arguments it did not recognise, in order and without argv[0]. When an option is
// repeated, the last value wins.
std::vector<std::string> Application::parseArgs(int argc, const char* const* argv) {
    std::vector<std::string> rest;
    std::string data;
    std::string content;
    // Accepts "--data x" and "--data=x". The index is taken by reference so that the first form
    // can also consume the value.
    auto takeOption = [&](std::string_view arg, std::string_view name, int& i, std::string& out) {
        if (arg == name) {
            // An option with no value after it is not taken, so it ends up in the returned rest.
            if (i + 1 >= argc || argv[i + 1] == nullptr) return false;
            out = argv[++i];
            return true;
        }
        // Requiring '=' right after the name keeps a longer word such as "--database" from
        // matching "--data".
        if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
            out = std::string(arg.substr(name.size() + 1));
            return true;
        }
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        std::string_view arg = argv[i];
        if (takeOption(arg, "--data", i, data)) continue;
        if (takeOption(arg, "--content", i, content)) continue;
        rest.emplace_back(arg);
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    // An empty value, as from "--data=", is consumed but leaves the earlier option and its version
    // as they were.
    if (!data.empty()) {
        s.dataOption = data;
        ++s.dataPathVersion;
    }
    if (!content.empty()) {
        s.contentOption = content;
        ++s.contentPathVersion;
    }
    return rest;
}

PlatformKind Application::platform() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.platform;
}

void Application::setPlatform(PlatformKind kind) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.platform = kind;
}

std::string Application::version() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.version;
}

void Application::setVersion(const std::string& version) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.version = version;
}

int Application::targetFrameRate() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.targetFrameRate;
}

void Application::setTargetFrameRate(int fps) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.targetFrameRate = fps;
}

bool Application::isPlaying() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.playing;
}

void Application::setPlaying(bool playing) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.playing = playing;
}

void Application::resetForTests() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.dataOverride.clear();
    s.dataOption.clear();
    s.cacheOverride.clear();
    s.contentOverride.clear();
    s.contentOption.clear();
    s.platform = PlatformKind::Desktop;
    s.version = "1.0.0";
    s.targetFrameRate = -1;
    s.playing = true;
    s.openedURLs.clear();
    s.urlOpener = nullptr;
}

bool Application::openURL(const std::string& url) {
    const auto startsWith = [&](std::string_view prefix) { return url.rfind(prefix, 0) == 0; };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // The opener is copied under the lock and called after it is released, so it may call back
    // into Application without deadlocking, and a concurrent setURLOpener cannot destroy it during
    // the call.
    std::function<void(const std::string&)> opener;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.openedURLs.push_back(url);
        opener = s.urlOpener;
    }
    if (opener) opener(url);
    return true;
}

std::vector<std::string> Application::openedURLs() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.openedURLs;
}

void Application::setURLOpener(std::function<void(const std::string&)> opener) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.urlOpener = std::move(opener);
}

}  // namespace eng
