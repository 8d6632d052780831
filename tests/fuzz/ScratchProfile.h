#pragma once
// The fuzz targets that reach files keep them in a scratch folder of their own, made once per process,
// with the log silenced: an input that makes the code under test complain is not a fault.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "meta/profile/ProfileServices.h"

namespace fuzzkit {

inline const std::string& scratchFolder() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return pattern;
    }();
    return dir;
}

// The profile and the application's data in the scratch folder.
inline void prepare() {
    static const bool ready = [] {
        const std::string& dir = scratchFolder();
        ProfileServices::SetFolders(dir, dir);
        eng::Application::setPersistentDataPath(dir);
        return true;
    }();
    (void)ready;
}

}  // namespace fuzzkit
