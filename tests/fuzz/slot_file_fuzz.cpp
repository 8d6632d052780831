// Loads arbitrary bytes as the newest slot copy of a profile beside one intact older copy: the load
// must never crash and must answer either the intact payload or a verified copy of the input.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchProfile.h"
#include "data/store/FileUtil.h"
#include "engine/core/Log.h"

using Tovrik::Common::FileUtil;

namespace {
const std::string& folder() {
    static const std::string dir = [] {
        std::string pattern = fuzzkit::scratchFolder();
        FileUtil::Save(pattern + "/playerdata", std::string("intact"), std::string("k"), 0, -1, 0, 5);
        return pattern;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = folder() + "/playerdata";
    {
        std::ofstream out(path + ".3", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FileUtil::SetLastWriteTimeUtc(path + ".3",
                                  FileUtil::GetLastWriteTimeUtc(path + ".0") + std::chrono::seconds(1));
    std::string got = FileUtil::Load(path, std::string("k"));
    if (got != "intact" && !FileUtil::TryLoadFile(path + ".3", std::string("k"))) std::abort();
    // The payload encodings must survive the same bytes.
    try {
        Tovrik::Common::BinaryReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
        FileUtil::ReadStringStringDictionary(reader);
    } catch (const std::exception&) {
    }
    return 0;
}
