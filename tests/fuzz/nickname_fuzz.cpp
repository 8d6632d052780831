// Checks arbitrary bytes as a typed nickname: the check answers one of its codes, a name that passes
// holds only allowed characters, and the typing cut keeps whole characters within four units.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "online/account/profile/NickNamePopup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string name(reinterpret_cast<const char*>(data), size);
    const int code = NickNamePopup::CheckNickName(name, name, static_cast<int>(size % 20), size % 2 == 0);
    if (code != 0 && code != 7001 && code != 7003) __builtin_trap();
    if (code != 7003)
        for (const unsigned char c : name)
            if (c < 0x80 && !std::isalnum(c) &&
                NickNamePopup::specialstring.find(static_cast<char>(c)) == std::string_view::npos)
                __builtin_trap();
    const std::string cut = NickNamePopup::CutToLength(name);
    if (cut.size() > name.size() || name.compare(0, cut.size(), cut) != 0 || cut.size() > 16)
        __builtin_trap();
    // A name that passes is still a passing name once cut: the cut never splits a character.
    if (code != 7003 && NickNamePopup::CheckNickName(cut, cut, 10, false) != 0) __builtin_trap();
    return 0;
}
