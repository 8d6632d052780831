#pragma once
// The platform simulator's identity off the phone: one user id per data folder, made at its first use
// and kept in the folder's "platform-user" file, so every start on that folder logs in as the same
// player and two folders are two players (two windows can be friends and race each other).
#include <string>

class DesktopIdentity {
  public:
    static constexpr const char* kFile = "platform-user";
    // The folder's user id: ten decimal digits, the first not 0. Made and written (through a temporary
    // file and a rename) when the file is missing or holds no such id; "" when it cannot be written.
    static std::string UserIdFor(const std::string& dataFolder);
    static bool IsUserId(const std::string& text);
};
