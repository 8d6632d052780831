// velmor-authoring: the developer's offline tools, run by hand from the project folder, never by the
// game (not at its start, not at its end).
//
//   velmor-authoring export-items [--out DIR] [--content DIR] [--language chinese|english]
//       writes DIR/test.csv (default: the working folder): "name:localised name:id" for every character
//       and board of the analytics item-id table.
//   velmor-authoring fix-shaders (--edit | --runtime) [--root DIR]
//       switches the shader sources under DIR/Assets/Shaders (default: the working folder) to the bend
//       call (--edit) or back to the engine's call (--runtime).
//
// Every file is written whole through a temporary file and a rename. Exit status 0 on success, 1 when a
// file could not be read or written (each named on stderr), 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "debug/tests/authoring/BuilderManager.h"
#include "debug/tests/authoring/WriteToExcel.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "framework/analytics/EventLog.h"
#include "ui/framework/Strings.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: velmor-authoring export-items [--out DIR] [--content DIR] [--language chinese|english]\n"
        "       velmor-authoring fix-shaders (--edit | --runtime) [--root DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string_view command = args[0];
    std::string out = ".", root = ".", language = "chinese", content;
    int mode = -1;  // fix-shaders: 1 edit, 0 runtime
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue)
            out = args[++i];
        else if (a == "--root" && hasValue)
            root = args[++i];
        else if (a == "--content" && hasValue)
            content = args[++i];
        else if (a == "--language" && hasValue)
            language = args[++i];
        else if (a == "--edit")
            mode = 1;
        else if (a == "--runtime")
            mode = 0;
        else
            return Usage();
    }
    if (command == "export-items") {
        if (!content.empty()) eng::Application::setContentPath(content);
        Strings::SetLanguage(language);
        EventLog::fillPropsId();
        std::string error;
        if (!WriteToExcel::SaveToExcel(out, error)) {
            std::fprintf(stderr, "velmor-authoring: %s\n", error.c_str());
            return 1;
        }
        std::printf("velmor-authoring: wrote %s/%s\n", out.c_str(), WriteToExcel::FILE_NAME);
        return 0;
    }
    if (command == "fix-shaders") {
        if (mode < 0) return Usage();
        const auto failures = BuilderManager::FixShader(mode == 1, root);
        for (const auto& f : failures) std::fprintf(stderr, "velmor-authoring: %s\n", f.c_str());
        std::printf("velmor-authoring: %zu of %zu shader paths switched or already so\n",
                    BuilderManager::ShaderPaths().size() - failures.size(),
                    BuilderManager::ShaderPaths().size());
        return failures.empty() ? 0 : 1;
    }
    return Usage();
}
