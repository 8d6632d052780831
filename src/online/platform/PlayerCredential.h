#pragma once
// The credential the game server issues a player at the first ask (POST "/user/credential", signed over
// the user id): a secret only this game holds, sent as the form field "credential" beside the request
// signature of every call, so the server changes a player's data only for that player's own game.
//
// Kept in the data folder's "services-credential" file, one "<user id> <credential>" line per player
// (written through a temporary file and a rename). Without a folder (Use not called: the tests' own
// clients, no online mode) nothing is asked and nothing is sent. Main thread only.
#include <map>
#include <string>

#include "engine/net/WebTransfer.h"

class PlayerCredential {
  public:
    static constexpr const char* kFile = "services-credential";
    static constexpr const char* kField = "credential";
    static constexpr const char* kIssuePath = "/user/credential";

    // Asks and keeps credentials in this folder from now on (loading what it holds).
    static void Use(const std::string& dataFolder);
    // Whether credentials are asked for and sent at all.
    static bool InUse();
    // The credential held for the player, "" when none.
    static const std::string& Of(const std::string& userId);
    // Appends the "credential" field of the player to a form while credentials are in use.
    static void AppendTo(net::FormFields& form, const std::string& userId);
    // Keeps an issued credential (written to the folder's file); false when it could not be written.
    static bool Keep(const std::string& userId, const std::string& credential);
    // Whether the server refused to issue one for the player in this process (issued before, to a game
    // that lost it): the calls then go without one.
    static bool Refused(const std::string& userId);
    static void MarkRefused(const std::string& userId);
    // Forgets everything (tests).
    static void Reset();

  private:
    struct State {
        bool inUse = false;
        std::string folder;
        std::map<std::string, std::string, std::less<>> held;
        std::map<std::string, bool, std::less<>> refused;
    };
    static State& state();
};
