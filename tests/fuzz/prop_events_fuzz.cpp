// Arbitrary tables through the handlers of the race's track and trap events (10001 to 10005), as the
// room-event dispatcher hands them over after its check, with live prop effects that the contacts can
// match; and arbitrary text as the prop table, drawn from. A refusal or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/rt/Value.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/HPowerupPropProperty.h"
#include "pvp/opponents/HSpawnerManager.h"

namespace {
const char* const kKeys[] = {"CMD",       "index",        "path",        "sender", "frame",   "peelPlayer",
                             "peelFrame", "bubblePlayer", "bubbleFrame", "bumper", "stumbler"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // Three bytes an entry: key, kind, value; the command itself from the first byte.
    rt::Table t;
    if (size > 0) t.set(rt::Value("CMD"), rt::Value(static_cast<std::int32_t>(10001 + data[0] % 6)));
    for (std::size_t i = 1; i + 2 < size; i += 3) {
        const char* key = kKeys[data[i] % (sizeof kKeys / sizeof kKeys[0])];
        const std::uint8_t v = data[i + 2];
        switch (data[i + 1] % 4) {
            case 0:
                t.set(rt::Value(key), rt::Value(static_cast<std::int32_t>(v) - 128));
                break;
            case 1:
                t.set(rt::Value(key), rt::Value(std::string(v % 8, static_cast<char>('a' + v % 26))));
                break;
            case 2:
                t.set(rt::Value(key), rt::Value(static_cast<float>(v) / 3.0f));
                break;
            default:
                t.set(rt::Value(key), rt::Value(static_cast<std::int64_t>(v) << 40));
                break;
        }
    }
    HPowerupManager::instance().Prepare();
    HSpawnerManager::Init();
    if (RaceProtocol::CheckRoomEvent(t) == RaceProtocol::Check::Ok)
        PVPModuleMgr::OnPvpRoomEvent(size > 1 ? static_cast<int>(data[1]) - 128 : 0, t);
    // Straight to the handlers too, as if a check had let anything through.
    HSpawnerManager::instance().DoBump(t);
    HSpawnerManager::instance().DoPowerup(t);
    HSpawnerManager::instance().DoStumble(t);
    HPowerupManager::instance().TriggerPeel(t);
    HPowerupManager::instance().TriggerBubble(t);
    HSpawnerManager::Clear();
    HPowerupManager::instance().Clear();

    // The bytes as the prop table.
    HPowerupPropPropertyManager& table = HPowerupPropPropertyManager::instance();
    table._Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int rank = 0; rank <= 3; ++rank) {
        table.GetRandomProp(NetDirectorTypes::tRoomType::KP3, rank);
        table.GetRandomProp(NetDirectorTypes::tRoomType::KP2, rank);
    }
    return 0;
}
