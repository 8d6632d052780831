#pragma once
// The localisation table. The texts of a language live in one text resource,
// "text/<language>_locale": entries "[MEMBER_NAME]" followed by the entry's text. The table keeps the
// whole text and cuts an id's entry out of it on that id's first lookup, then serves it from a cache.
//
// An entry's text runs from after its closing bracket to two characters before the next opening
// bracket (the separator in front of that bracket is dropped), trimmed of white space; the last entry
// stops one character before the end of the resource; an escaped "\[" ends the search, so the entry
// runs to one character before the end. No escape processing.
//
// An id whose entry is missing answers "[MEMBER_NAME]" and is logged once (a search that found nothing
// would otherwise cut a text out of the start of the resource).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text ids this build shows, by member name; NULL_ (the resource's "NULL") is always the empty text.
enum class StringID {
    NULL_,
    OK,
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
    CONFIRM_REMOVE_FRIEND,
    MY_ACCOUNT_REPLACE_WARNING,
    Count_
};

namespace eng {
class Node;
}

class Strings {
  public:
    // The whole resource text of a language; none when it cannot be loaded. The default reads
    // "text/<language>_locale" from the content.
    using Loader = std::function<std::optional<std::string>(const std::string& language)>;

    static constexpr const char* LOCALE_FILES_FOLDER = "text";
    static constexpr const char* LOCALE_FILES_MANDATORY_ENDING = "_locale";

    // The member name as the resource writes it ("NULL" for NULL_).
    static std::string_view NameOf(StringID id);
    // The member of that name, ignoring letter case, or of that decimal value.
    static std::optional<StringID> Parse(std::string_view name);

    static std::string Get(StringID key);
    // The text with "{0}", "{1,-5}", "{2:fmt}" replaced by the arguments ("{{" and "}}" are braces).
    // A placeholder without its argument, or a malformed one, logs an error and answers the text as is.
    static std::string Get(StringID key, const std::vector<std::string>& args);
    // By member name (any letter case). Names of entries the resource holds but this build has no
    // member for are looked up by their entry directly. Empty for an empty name.
    static std::string Get(std::string_view keyString);
    // By name, with the arguments put in as Get(key, args) does.
    static std::string Get(std::string_view keyString, const std::vector<std::string>& args);
    // The same text as Get(keyString), kept in the table: the entry is cut out of the resource on its
    // name's first lookup only, and stays until the language changes or is unloaded (so for the few
    // texts read again and again in play; Get keeps nothing). Valid until then; copy it to keep it
    // longer.
    static const std::string& Text(std::string_view keyString);
    // A text followed by another from the tables: a word in letters stands apart from what precedes it
    // ("5/10 sets", "05:04 until it is back"), a Chinese text follows at once; the tables trim their
    // entries' spaces, so the space cannot be in the entry.
    static std::string Joined(std::string text, std::string_view next);
    // A player's name as shown: his nickname, or for a player who has none the chosen language's
    // default name made of the first six characters of his user id.
    static std::string Nickname(const std::string& nick, const std::string& userId);
    // Whether Get(keyString) knows the name: a member, an entry of the resource, or the empty name.
    static bool Exists(std::string_view keyString);

    static const std::string& Language();
    // Loads a language; the same language again keeps the cache. False, and logged as an error, when
    // the language's resource cannot be loaded (the language is still the one set, without texts).
    static bool SetLanguage(const std::string& language);
    static void SetLoader(Loader loader);
    static bool IsLoaded();
    // Forgets the loaded language (tests).
    static void Unload();

    // Composite formatting as Get(key, args) does it; false when a placeholder does not fit.
    static bool Format(std::string_view text, const std::vector<std::string>& args, std::string& out);

    // The table's own log lines, at their level, with the object they are about.
    static void LogError(std::string_view msg, const eng::Node* context = nullptr);
    static void LogWarning(std::string_view msg, const eng::Node* context = nullptr);
    static void Log(std::string_view msg, const eng::Node* context = nullptr);
};
