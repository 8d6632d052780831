// The JSON sample's loader from arbitrary bytes: the three files of a game data set (the input cut in
// three at its first two NUL bytes) and a game state read against the loaded data. Reading never
// crashes: bad text and bad references are the serializer's typed errors, a failed load keeps the data
// set as it was, and a decoded state's inventory names only the game data's own items.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "debug/tests/sample/SampleGameData.h"
#include "engine/core/Log.h"

using namespace NORVAK::Components::Json;
using namespace NORVAK::Components::Json::Sample;

namespace {

// The fuzz run's own folder, removed when the process ends.
struct OwnFolder {
    std::string path;
    OwnFolder() {
        path = (std::filesystem::temp_directory_path() / ("json-sample-fuzz-" + std::to_string(getpid())))
                   .string();
        std::filesystem::create_directories(path);
    }
    ~OwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& Folder() {
    static const OwnFolder folder;
    return folder.path;
}

void Write(const std::string& name, std::string_view text) {
    std::ofstream(Folder() + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string_view parts[4];
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = rest.find('\0');
        parts[i] = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    parts[3] = rest;
    Write("Items.json", parts[0]);
    Write("Kpis.json", parts[1]);
    Write("Quests.json", parts[2]);

    SampleGameData game = GenerateGameData::Sample();
    const auto before = game.Items;
    try {
        game.LoadGameData("file://" + Folder());
    } catch (const std::runtime_error&) {        // the serializer's errors and the files' alike
        if (game.Items != before) std::abort();  // a failed load changed the data set
    }
    try {
        auto state = SampleGameState::DecodeGameState(game, parts[3]);
        for (const auto& [item, amount] : state->Inventory)
            if (!item || game.GetItem(item->Id) != item) std::abort();
        if (!state->Inventory.empty()) {
            const auto [item, amount] = *state->Inventory.begin();
            state->AddItem(item, amount);  // saturates instead of overflowing
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
