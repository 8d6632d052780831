#pragma once
// The values the instant-messaging client makes from the phone's clock and fixed settings: the login
// token (the player, the shared password, the time and the version, scrambled) and the request time.
//
// QxEncodeDatas is the character scrambler agreed with the server: printable ASCII characters are
// rotated within the printable range by an amount taken from the key table and the position, and
// every other character is left as it is, so a token has as many characters as its plain text and
// stays printable. Its key table and the password are build secrets (content/build/keys.json), read
// on first use and never logged.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace Server {

class QxEncodeDatas {
  public:
    using KeyTable = std::array<std::int32_t, 6>;

    // Both tables hold the same six values, read from the build keys when first used.
    static const KeyTable& GAMESERVER_TO_CLIENT_KEY();
    static const KeyTable& CLIENT_TO_GAMESERVER_KEY();

    // Scrambles (or unscrambles) 16-bit characters in place with GAMESERVER_TO_CLIENT_KEY (or
    // CLIENT_TO_GAMESERVER_KEY).
    static std::u16string& EncryptChars(std::u16string& buff);
    static std::u16string& DecryptChars(std::u16string& buff);
    static std::vector<std::uint8_t>& EncryptBytes(std::vector<std::uint8_t>& buff);
    static std::vector<std::uint8_t>& DecryptBytes(std::vector<std::uint8_t>& buff);
    static std::uint8_t DecryptByte(std::uint8_t b, int position);

    // The transformation over buff[start, start + count), counting key positions from keyOffset.
    static void Encoding(std::u16string& buff, std::size_t start, std::size_t count, int keyOffset,
                         const KeyTable& key);
    static void Decoding(std::u16string& buff, std::size_t start, std::size_t count, int keyOffset,
                         const KeyTable& key);
    static void Encoding(std::vector<std::uint8_t>& buff, std::size_t start, std::size_t count, int keyOffset,
                         const KeyTable& key);
    static void Decoding(std::vector<std::uint8_t>& buff, std::size_t start, std::size_t count, int keyOffset,
                         const KeyTable& key);

    // Reads the key table again from the build keys (tests point the content folder elsewhere).
    static void Reload();
};

class QxServerTools {
  public:
    // Seconds since 1970-01-01 00:00:00 UTC of the phone's clock; tests substitute their own.
    using ClockFn = std::function<double()>;
    static void SetClock(ClockFn clock);

    // The login token: lgUserName & lgPassword & nowTimeStamp & version (shortest form, 1.0 is "1"),
    // scrambled. Never store or log it.
    static std::string Login_GenToken(const std::string& lgUserName, const std::string& lgPassword,
                                      std::int32_t nowTimeStamp, float version);
    // The plain text the token is made from (for the server side that checks it).
    static std::string Login_PlainText(const std::string& lgUserName, const std::string& lgPassword,
                                       std::int32_t nowTimeStamp, float version);
    // The shared login password of the build.
    static const std::string& LoginPassword();

    // Seconds since the epoch in universal time, with fraction.
    static double GetTimeStamp();
    // Seconds from the epoch to the date as it reads (no time-zone conversion), truncated.
    static std::int32_t Time_GetUnix(const std::tm& date);
    // Time_GetUnix of the local current date and time: the Unix time plus the phone's offset from UTC.
    static std::int32_t Time_GetNowUnix();
    static std::int32_t Time_GetLocalNowUnix() { return Time_GetNowUnix(); }
    static std::tm GetServerDateTime();
    static std::tm GetDateTime_Second() { return GetServerDateTime(); }
    // The local current date as "yyyy-MM-dd"; the epoch plus second seconds as "yyyy-MM-dd".
    static std::string Time_GetNowString();
    static std::string GetTimeBySecond(std::int32_t second);
    // Two helpers nothing calls, kept with their behaviour: the local current date and time whatever
    // second says, and the seconds left until the next local midnight whatever the hour and minute.
    static std::tm SecondToDateTime(std::int32_t second);
    static std::int32_t TargetTimeSecond(std::int32_t hour, std::int32_t minute);

    // 1970-01-01 00:00:00, universal time: the origin of every count of seconds above.
    static const std::tm epoch;

    // UTF-8 and UTF-16 conversions of the token text (invalid UTF-8 reads as U+FFFD).
    static std::u16string ToUtf16(const std::string& text);
    static std::string ToUtf8(const std::u16string& text);

  private:
    static ClockFn& clock();
};

}  // namespace Server
