#include "testkit/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"

namespace testkit {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmor-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("TempDir: mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
// The override actually set, not the resolved path: restoring must bring back "no override".
std::string& currentOverride() {
    static std::string value;
    return value;
}
}  // namespace

ScopedDataPath::ScopedDataPath() : previous_(currentOverride()) {
    currentOverride() = dir_.path();
    eng::Application::setPersistentDataPath(dir_.path());
    // Read now, so the store starts empty here and not in the middle of the test; the fresh folder has no
    // file, and the warning that says so is expected, so it is kept out of the log.
    eng::LogSink previous = eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    eng::Prefs::reload();
    eng::Log::setSink(std::move(previous));
}

ScopedDataPath::~ScopedDataPath() {
    currentOverride() = previous_;
    eng::Application::setPersistentDataPath(previous_);
    // Forget the temp folder's values; the restored folder's file is read on next use, not now.
    eng::Prefs::discard();
}

}  // namespace testkit
