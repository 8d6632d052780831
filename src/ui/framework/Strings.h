#pragma once
// The localisation table: texts by string id or by name in the current language. The tables are
// filled by the localisation loader (or by tests); until one is loaded, a lookup loads "english".
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class StringID {
    TIME_SHORTFORM_DAY,
    TIME_SHORTFORM_HOURS,
    TIME_SHORTFORM_MINUTES,
    TIME_SHORTFORM_SECONDS,
    LOCAL_NOTIFICATION_TITLE,
    LOCAL_NOTIFICATION_MESSAGE_COINS,
    LOCAL_NOTIFICATION_MESSAGE_SMB,
    LOCAL_NOTIFICATION_MESSAGE_RETURN,
    EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD_EVENT,
    EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR_EVENT,
    EVENTS_POPUP_DESCRIPTION_TITLE_CHARACTER_NAME_EVENT,
    EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT_EVENT,
    EVENTS_POPUP_DESCRIPTION_TITLE_EVENT,
    MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE_EVENT,
};

class Strings {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;
    // Gives the table of a language by name; an unknown language gives an empty table.
    using Loader = std::function<Table(const std::string& language)>;

    static const char* NameOf(StringID id);
    // The text of the id; "[NAME]" when the current language has none.
    static std::string Get(StringID id);
    static std::string Get(std::string_view key);
    // The text with "{0}".. replaced by the arguments.
    static std::string Get(StringID id, const std::vector<std::string>& args);

    static const std::string& Language();
    static void SetLanguage(const std::string& language);
    static void SetLoader(Loader loader);
    static bool IsLoaded();
    // Forgets the loaded language (tests).
    static void Unload();
};
