#pragma once
// The player's credential on the game server: a secret only this game holds, sent as the form field
// "credential" beside the request signature of every call, so the server changes a player's data only
// for that player's own game.
//
// The game makes it (32 random bytes, 64 hexadecimal digits), keeps it in the data folder's
// "services-credential" file, one "<user id> <credential>" line per player (written through a
// temporary file and a rename), and only then registers it (POST "/user/credential", signed over the
// user id). The server keeps the first one registered for a player and accepts the same one again, so
// a game stopped anywhere between the two steps registers its kept secret again at the next start.
// Without a folder (Use not called: the tests' own clients, no online mode) nothing is made or sent.
// Main thread only.
#include <map>
#include <set>
#include <string>
#include <string_view>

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
    // A credential as the game makes it and the server takes it: 64 lowercase hexadecimal digits.
    static bool IsWellFormed(std::string_view text);
    // Keeps a credential (written to the folder's file); false when it could not be written.
    static bool Keep(const std::string& userId, const std::string& credential);
    // The player's credential: the one held, else a new one made and kept. "" when none could be
    // made or kept (nothing unkept is ever registered).
    static const std::string& Make(const std::string& userId);
    // Whether the server accepted the player's credential in this process.
    static bool Registered(const std::string& userId);
    static void MarkRegistered(const std::string& userId);
    // Whether the server refused the player's credential in this process (another one is registered
    // for the player: a game that lost its file), or none could be kept: the calls then go as they are.
    static bool Refused(const std::string& userId);
    static void MarkRefused(const std::string& userId);
    // Forgets everything (tests).
    static void Reset();

  private:
    struct State {
        bool inUse = false;
        bool unreadable = false;
        std::string folder;
        std::map<std::string, std::string, std::less<>> held;
        std::set<std::string, std::less<>> registered;
        std::set<std::string, std::less<>> refused;
    };
    static State& state();
};
