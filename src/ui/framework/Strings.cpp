#include "ui/framework/Strings.h"

#include "engine/core/Log.h"
#include "framework/text/StringExtensions.h"

namespace {
struct State {
    std::string language;
    Strings::Table table;
    Strings::Loader loader;
    bool loaded = false;
};

State& S() {
    static State state;
    return state;
}

void EnsureLoaded(std::string_view key) {
    if (S().loaded) return;
    eng::Log::warning("Strings not loaded. Loading default language. Tried to get string: " +
                      std::string(key));
    Strings::SetLanguage("english");
}
}  // namespace

const char* Strings::NameOf(StringID id) {
    switch (id) {
        case StringID::TIME_SHORTFORM_DAY:
            return "TIME_SHORTFORM_DAY";
        case StringID::TIME_SHORTFORM_HOURS:
            return "TIME_SHORTFORM_HOURS";
        case StringID::TIME_SHORTFORM_MINUTES:
            return "TIME_SHORTFORM_MINUTES";
        case StringID::TIME_SHORTFORM_SECONDS:
            return "TIME_SHORTFORM_SECONDS";
        case StringID::LOCAL_NOTIFICATION_TITLE:
            return "LOCAL_NOTIFICATION_TITLE";
        case StringID::LOCAL_NOTIFICATION_MESSAGE_COINS:
            return "LOCAL_NOTIFICATION_MESSAGE_COINS";
        case StringID::LOCAL_NOTIFICATION_MESSAGE_SMB:
            return "LOCAL_NOTIFICATION_MESSAGE_SMB";
        case StringID::LOCAL_NOTIFICATION_MESSAGE_RETURN:
            return "LOCAL_NOTIFICATION_MESSAGE_RETURN";
        case StringID::EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD_EVENT:
            return "EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD_EVENT";
        case StringID::EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR_EVENT:
            return "EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR_EVENT";
        case StringID::EVENTS_POPUP_DESCRIPTION_TITLE_CHARACTER_NAME_EVENT:
            return "EVENTS_POPUP_DESCRIPTION_TITLE_CHARACTER_NAME_EVENT";
        case StringID::EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT_EVENT:
            return "EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT_EVENT";
        case StringID::EVENTS_POPUP_DESCRIPTION_TITLE_EVENT:
            return "EVENTS_POPUP_DESCRIPTION_TITLE_EVENT";
        case StringID::MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE_EVENT:
            return "MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE_EVENT";
    }
    return "?";
}

std::string Strings::Get(std::string_view key) {
    EnsureLoaded(key);
    const auto it = S().table.find(key);
    if (it != S().table.end()) return it->second;
    return "[" + std::string(key) + "]";
}

std::string Strings::Get(StringID id) {
    return Get(std::string_view(NameOf(id)));
}

std::string Strings::Get(StringID id, const std::vector<std::string>& args) {
    return Tovrik::Common::Extensions::StringExtensions::Populate(Get(id), args);
}

const std::string& Strings::Language() {
    return S().language;
}

void Strings::SetLanguage(const std::string& language) {
    S().language = language;
    S().table = S().loader ? S().loader(language) : Table{};
    S().loaded = true;
}

void Strings::SetLoader(Loader loader) {
    S().loader = std::move(loader);
}
bool Strings::IsLoaded() {
    return S().loaded;
}

void Strings::Unload() {
    S().loaded = false;
    S().table.clear();
    S().language.clear();
}
