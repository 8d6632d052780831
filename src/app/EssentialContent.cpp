#include "app/EssentialContent.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/Resources.h"

namespace velmor_app {

std::string MissingEssentialContent() {
    for (const std::string_view file : kEssentialContent) {
        const std::string path = eng::Resources::contentRoot() + "/" + std::string(file);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return path + " (missing)";
        if (!std::filesystem::is_regular_file(path, ec)) return path + " (not a file)";
        if (::access(path.c_str(), R_OK) != 0) return path + " (not readable)";
    }
    return {};
}

}  // namespace velmor_app
