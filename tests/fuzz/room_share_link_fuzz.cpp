// Checks arbitrary bytes as a shared room link's text: the reader never fails, every value it keeps
// is within its cap, and what it reads it writes back to a text that reads the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "pvp/rooms/HShareInviteToRoom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RoomShareData d = RoomShareData::Parse(text);
    for (const std::string* v : {&d.playerId, &d.roomId, &d.bundleVersion})
        if (v->size() > RoomShareData::kMaxValueBytes || v->find('&') != std::string::npos) __builtin_trap();
    if (d.playerName.size() > RoomShareData::kMaxValueBytes) __builtin_trap();
    const RoomShareData again = RoomShareData::Parse(d.Build());
    if (again.roomId != d.roomId || again.playerId != d.playerId || again.closeTime != d.closeTime ||
        again.bundleVersion != d.bundleVersion || again.playerName != d.playerName)
        __builtin_trap();
    if (d.Offerable(0, d.playerId, d.bundleVersion)) __builtin_trap();  // one's own link is never offered
    return 0;
}
