/*
 * Checks the login token, the character and byte scrambling and the time helpers of QxServerTools
 * and QxEncodeDatas. Scrambling is proved by round trip, with no stored scrambled text to compare
 * against. The time tests pin the zone through Zone and the clock through SetClock; the clock
 * override is static state, so each of them clears it at its end.
 */
#include "pvp/net/im/QxServerTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

namespace {
using Server::QxEncodeDatas;
using Server::QxServerTools;

// Runs with the phone's zone set for the scope (POSIX rule, no zone files needed).
struct Zone {
    std::string old;
    // Tells an unset TZ from an empty one, which the C library treats differently, so the
    // destructor knows whether to restore or remove it.
    bool had = false;
    explicit Zone(const char* tz) {
        if (const char* o = std::getenv("TZ")) {
            old = o;
            had = true;
        }
        setenv("TZ", tz, 1);
        // The C library need not look at TZ again by itself in every conversion, so it is told to
        // after each change.
        tzset();
    }
    ~Zone() {
        if (had)
            setenv("TZ", old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

TEST(QxServerTools, TheTokenIsThePlainTextScrambledCharacterForCharacter) {
    const std::string plain = QxServerTools::Login_PlainText("user42", "abcdef", 1767000000, 1.0f);
    EXPECT_EQ(plain, "user42&abcdef&1767000000&1");
    EXPECT_EQ(QxServerTools::Login_PlainText("u", "p", 5, 1.5f), "u&p&5&1.5");
    for (const std::string user : {"user42", "玩家7", ""}) {
        const std::string text = QxServerTools::Login_PlainText(user, "abcdef", 1767000000, 1.0f);
        const std::string token = QxServerTools::Login_GenToken(user, "abcdef", 1767000000, 1.0f);
        // Length is compared in UTF-16 units because the scramble works on those; the UTF-8 byte
        // counts of token and text may differ.
        std::u16string chars = QxServerTools::ToUtf16(token);
        EXPECT_EQ(chars.size(), QxServerTools::ToUtf16(text).size()) << user;
        EXPECT_NE(token, text) << user;
        QxEncodeDatas::DecryptChars(chars);
        EXPECT_EQ(QxServerTools::ToUtf8(chars), text) << user;
        // The token is converted afresh because DecryptChars has already overwritten chars with
        // the plain text.
        for (char16_t c : QxServerTools::ToUtf16(token)) {
            if (c < 0x80) {
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "printable stays printable";
            }
        }
    }
}

TEST(QxServerTools, TheKeyTableAndPasswordComeFromTheBuildKeys) {
    QxEncodeDatas::Reload();
    const auto& keys = QxEncodeDatas::GAMESERVER_TO_CLIENT_KEY();
    EXPECT_EQ(keys, QxEncodeDatas::CLIENT_TO_GAMESERVER_KEY());
    EXPECT_NE(keys, QxEncodeDatas::KeyTable{});
    const std::string& password = QxServerTools::LoginPassword();
    ASSERT_EQ(password.size(), 6u);
    for (char c : password) EXPECT_TRUE(c >= 'a' && c <= 'z');
}

TEST(QxServerTools, BytesScrambleAndUnscrambleWithAKeyOffset) {
    const QxEncodeDatas::KeyTable key{9, -4, 300, 0, 77, 1 << 30};
    std::vector<std::uint8_t> b{0, 1, 2, 250, 255, 128, 64, 7};
    auto copy = b;
    // The key offset 11 goes past the six entries given, which include negative, zero and
    // wider-than-byte values. The first and last bytes must stay as they were.
    QxEncodeDatas::Encoding(copy, 2, 4, 11, key);
    EXPECT_EQ(copy[0], 0);
    EXPECT_EQ(copy[7], 7);
    EXPECT_NE(copy, b);
    QxEncodeDatas::Decoding(copy, 2, 4, 11, key);
    EXPECT_EQ(copy, b);
}

TEST(QxServerTools, RequestTimeIsLocalWallClockAndTheTokenTimeIsUniversal) {
    Zone zone("CST-8");  // UTC+8
    QxServerTools::SetClock([] { return 1767000000.9; });
    EXPECT_DOUBLE_EQ(QxServerTools::GetTimeStamp(), 1767000000.9);
    // The fraction is dropped and eight hours are added: 1767000000.9 becomes 1767028800.
    EXPECT_EQ(QxServerTools::Time_GetNowUnix(), 1767000000 + 28800);
    EXPECT_EQ(static_cast<std::int32_t>(std::floor(QxServerTools::GetTimeStamp())), 1767000000)
        << "a fraction enters the token as the whole second";
    EXPECT_EQ(QxServerTools::Time_GetNowString(), "2025-12-29");
    EXPECT_EQ(QxServerTools::GetTimeBySecond(86400), "1970-01-02");
    QxServerTools::SetClock({});
}

TEST(QxServerTools, TheUncalledHelpersReadTheLocalClockWhateverTheirArguments) {
    Zone zone("CST-8");  // UTC+8
    // 2025-12-29 08:00:00 UTC is 16:00:00 on the phone: 8 hours to its midnight.
    QxServerTools::SetClock([] { return 1766995200.0; });
    for (const auto& [hour, minute] : {std::pair{0, 0}, std::pair{23, 59}, std::pair{-5, 1000}})
        EXPECT_EQ(QxServerTools::TargetTimeSecond(hour, minute), 8 * 3600) << hour << ":" << minute;
    for (const std::int32_t second : {0, 86400, -1}) {
        // Were the argument used, 0 would give 08:00 on the 1st in this zone; the fixed clock
        // gives 16:00 on the 29th for all three.
        const std::tm t = QxServerTools::SecondToDateTime(second);
        EXPECT_EQ(t.tm_hour, 16) << second;
        EXPECT_EQ(t.tm_mday, 29) << second;
    }
    EXPECT_EQ(QxServerTools::Time_GetUnix(QxServerTools::epoch), 0);
    QxServerTools::SetClock({});
}

}  // namespace
