/*
 * Picks one of the two text tables and passes the choice to the string table, the sample replies
 * and both HTTP clients. Apply is the one place that does so; Set only stores the choice and then
 * lets Apply read it back.
 */
#include "ui/framework/GameLanguage.h"

#include <cctype>

#include "data/device/DeviceUtility.h"
#include "data/settings/SampleReplies.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "online/transport/Request.h"
#include "ui/framework/Strings.h"

namespace GameLanguage {

std::string ForLocale(std::string_view locale) {
    // The length is tested first, so an empty or one-letter locale never reads past its end. The
    // third character must be a separator: "ZH_tw" matches, but a three-letter code such as "zha"
    // does not.
    if (locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'z' &&
        std::tolower(static_cast<unsigned char>(locale[1])) == 'h' &&
        (locale.size() == 2 || locale[2] == '-' || locale[2] == '_'))
        return Chinese;
    return English;
}

std::string Choose(std::string_view locale, std::string_view preference) {
    // The comparison is exact, so "Chinese" with a capital counts as unknown and the locale
    // decides.
    if (preference == English || preference == Chinese) return std::string(preference);
    return ForLocale(locale);
}

std::string AcceptLanguage(std::string_view language) {
    return language == Chinese ? "zh-CN" : "en";
}

void Apply() {
    const std::string language = Choose(Tovrik::Plugins::DeviceUtility::DeviceUtility::GetLocale(),
                                        eng::Prefs::getString(LanguagePrefKey, LanguagePrefDefault));
    Strings::SetLanguage(language);
    // The sample server replies of the screens opened by name speak the same language.
    SampleReplies::SetLanguage(language == Chinese ? SampleReplies::kChinese : SampleReplies::kEnglish);
    // The servers answer their texts (event titles, prize names) in the language asked for.
    const std::string asked = AcceptLanguage(language);
    net::WebTransfer::setCommonHeaders({{"Accept-Language", asked}});
    Tovrik::HTTP::Internal::Request::SetAcceptLanguage(asked);
}

void Set(std::string_view language) {
    const bool shipped = language == English || language == Chinese;
    eng::Prefs::setString(LanguagePrefKey,
                          shipped ? std::string(language) : std::string(LanguagePrefDefault));
    eng::Prefs::save();
    // Has to follow the store, because Apply takes the language from the preference and not from
    // the argument.
    Apply();
}

std::string Next(std::string_view language) {
    return language == Chinese ? English : Chinese;
}

}  // namespace GameLanguage
