#pragma once
// Which of the shipped text tables the game shows. One language per setting: the "Language"
// preference when it names a shipped table, otherwise the device locale's language.
#include <string>
#include <string_view>

namespace GameLanguage {

// Preference key; its default, the empty text, means "follow the device locale".
inline constexpr const char* LanguagePrefKey = "Language";
inline constexpr const char* LanguagePrefDefault = "";

inline constexpr const char* English = "english";
inline constexpr const char* Chinese = "chinese";

// "chinese" for a zh* locale ("zh", "zh-CN", "zh_TW"), "english" for any other or none.
std::string ForLocale(std::string_view locale);
// The preference when it is "english" or "chinese"; otherwise ForLocale(locale). An unknown stored
// value falls back to the locale, so a stale or hand-edited preference never selects a missing table.
std::string Choose(std::string_view locale, std::string_view preference);
// The Accept-Language value of a shipped table's language: "zh-CN" for Chinese, "en" otherwise.
std::string AcceptLanguage(std::string_view language);
// Chooses from the device locale and the stored preference, loads that table and asks the servers for
// their texts in that language (every later request of both HTTP clients carries Accept-Language); the
// sample server replies (data/settings/SampleReplies.h) are told the same language.
void Apply();
// The player's choice: kept as the preference (saved at once) and loaded. Anything but a shipped
// table's name goes back to following the device locale.
void Set(std::string_view language);
// The other shipped language: the one the settings' language button switches to.
std::string Next(std::string_view language);

}  // namespace GameLanguage
