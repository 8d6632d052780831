// Hands arbitrary bytes to the limited offers' placement settings, as the server's online settings
// would bring them: the three overrides of the returning-character popup's model read as text. None
// throws or crashes; a text that is not three finite numbers gives the default back unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "shop/offers/CharactersAdPopup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    OnlineSettings::SetForTests({{std::string(CharactersAdPopup::POSITION_KEY), text},
                                 {std::string(CharactersAdPopup::ROTATION_KEY), text},
                                 {std::string(CharactersAdPopup::SCALE_KEY), text}});
    const eng::Vec3 d{1, 2, 3};
    for (std::string_view key :
         {CharactersAdPopup::POSITION_KEY, CharactersAdPopup::ROTATION_KEY, CharactersAdPopup::SCALE_KEY}) {
        const eng::Vec3 v = CharactersAdPopup::VerifySettingOnline(key, d);
        int commas = 0;
        for (char c : text) commas += c == ',';
        if (commas != 2 && (v.x != d.x || v.y != d.y || v.z != d.z)) std::abort();
    }
    OnlineSettings::SetForTests({});
    return 0;
}
