#pragma once
// The build's secrets (store-file secrets, the daily-word request secret, the request salt), kept out
// of the code in "build/keys.json" under the content folder and read once on first use. Values are
// never logged; a missing file or key is logged by name only and answers empty text, which the
// store treats as "no secret" (files then still verify against their own content).
#include <string>
#include <string_view>

class BuildKeys {
  public:
    // Names of the keys in the file.
    static constexpr std::string_view kPlayerData = "playerdata";  // profile and cached lists
    static constexpr std::string_view kOnlineSettings =
        "onlinesettings";                                          // settings, activity, payment caches
    static constexpr std::string_view kDailyQuest = "dailyQuest";  // daily-word request
    // request checksum salt, also the key of the social hub's file
    static constexpr std::string_view kRequestSalt = "requestSalt";
    static constexpr std::string_view kLogFtpPassword = "logFtpPassword";    // log upload account
    static constexpr std::string_view kComponentsToken = "componentsToken";  // components repository
    static constexpr std::string_view kAccessToken = "accessToken";          // platform access token
    // messaging-server login: the shared password (six lower-case letters) and the six key values of
    // the login token's scrambler, as decimal integers joined by ","
    static constexpr std::string_view kImLoginPassword = "imLoginPassword";
    static constexpr std::string_view kImScrambleKeys = "imScrambleKeys";
    // the application key and secret the friend poke sends ("/game/poke")
    static constexpr std::string_view kPokeAppKey = "pokeAppKey";
    static constexpr std::string_view kPokeAppSecret = "pokeAppSecret";

    static const std::string& Get(std::string_view name);
    // Reads the file again from the current content folder (tests point it elsewhere).
    static void Reload();
    // Why the keys file cannot serve the game (missing, unreadable, not a JSON object, or without a
    // store key), or "" when it can. The game asks before it starts, so bad set-up stops it up front.
    static std::string Problem();
};
