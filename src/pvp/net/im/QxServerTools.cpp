/*
 * Makes the login token and the time values of the messaging client, and holds the reversible
 * rotation that scrambles characters and bytes. A token passes through Login_PlainText, ToUtf16,
 * EncryptChars and ToUtf8 in that order, so the rotation sees 16-bit characters and not UTF-8
 * bytes. The key table is one shared static, filled on first use and filled again by Reload. The
 * current date and time come from GetTimeStamp, so a clock given to SetClock moves them together.
 */
#include "pvp/net/im/QxServerTools.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <type_traits>

#include "data/store/BuildKeys.h"
#include "engine/core/Log.h"

namespace Server {

namespace {
constexpr int kPrintableFirst = 0x20;
constexpr int kPrintableCount = 95;  // 0x20 to 0x7E

QxEncodeDatas::KeyTable& table() {
    static QxEncodeDatas::KeyTable keys{};
    return keys;
}
std::once_flag& loadedFlag() {
    static std::once_flag flag;
    return flag;
}

// Parses into a local table and publishes it in one assignment at the end, so a text that breaks
// off partway never leaves a half-read table behind.
void loadKeys() {
    QxEncodeDatas::KeyTable keys{};
    const std::string& text = BuildKeys::Get(BuildKeys::kImScrambleKeys);
    std::size_t n = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    bool ok = !text.empty();
    while (ok && p < end) {
        // Checked before the parse, so a seventh value refuses the whole text and n never indexes
        // past the array.
        if (n == keys.size()) {
            ok = false;
            break;
        }
        std::int32_t v = 0;
        // from_chars skips no white space, so a blank after a comma counts as a broken value. A
        // comma after the last number is accepted.
        const auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc()) {
            ok = false;
            break;
        }
        keys[n++] = v;
        p = r.ptr;
        if (p < end && *p == ',') ++p;
    }
    if (!ok || n != keys.size()) {
        // By name only: the value is a secret.
        eng::Log::error("[IM] build key \"" + std::string(BuildKeys::kImScrambleKeys) +
                        "\" is not six integers; login tokens will be refused");
        keys = {};
    }
    table() = keys;
}

// The rotation of one position: any key value and position give 0..modulus-1.
int shiftOf(const QxEncodeDatas::KeyTable& key, int position, int modulus) {
    // The double remainder keeps the index within 0 to 5 for a negative position too: -1 picks
    // entry 5.
    const std::int64_t k = key[static_cast<std::size_t>(((position % 6) + 6) % 6)];
    // Summed in 64 bits so a key near the 32-bit limit cannot overflow. Key 10 at position 3 with
    // modulus 95 gives 31; key -200 at position 0 leaves -10, which becomes 85.
    const std::int64_t v = k + static_cast<std::int64_t>(position) * 7;
    return static_cast<int>(((v % modulus) + modulus) % modulus);
}

// Serves both directions and both buffer types. Decoding undoes an encoding only with the same key
// and with the same position for each element, so start and keyOffset have to line up between the
// two calls.
template <class Buff>
void rotate(Buff& buff, std::size_t start, std::size_t count, int keyOffset,
            const QxEncodeDatas::KeyTable& key, bool forward) {
    if (start >= buff.size()) return;
    const std::size_t last = std::min(buff.size(), start + count);
    for (std::size_t i = start; i < last; ++i) {
        const int position = keyOffset + static_cast<int>(i - start);
        if constexpr (std::is_same_v<Buff, std::u16string>) {
            const int c = buff[i];
            // A skipped character still uses up its position. Rotated characters stay printable,
            // so the decoder skips the same ones and keeps in step.
            if (c < kPrintableFirst || c >= kPrintableFirst + kPrintableCount) continue;
            int s = shiftOf(key, position, kPrintableCount);
            // Going back adds the complement. 'A' has offset 33; a shift of 70 gives 103 % 95 = 8,
            // which is '(', and 8 + 25 gives 33 again.
            if (!forward) s = kPrintableCount - s;
            buff[i] = static_cast<char16_t>(kPrintableFirst + (c - kPrintableFirst + s) % kPrintableCount);
        } else {
            int s = shiftOf(key, position, 256);
            // A shift of 0 becomes 256 here, which the mask below turns back into no change.
            if (!forward) s = 256 - s;
            buff[i] = static_cast<std::uint8_t>((buff[i] + s) & 0xFF);
        }
    }
}

std::string formatDate(const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0: the fields 124, 6, 4 print as 2024-07-04.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}
}  // namespace

const QxEncodeDatas::KeyTable& QxEncodeDatas::GAMESERVER_TO_CLIENT_KEY() {
    std::call_once(loadedFlag(), loadKeys);
    return table();
}

const QxEncodeDatas::KeyTable& QxEncodeDatas::CLIENT_TO_GAMESERVER_KEY() {
    return GAMESERVER_TO_CLIENT_KEY();
}

void QxEncodeDatas::Reload() {
    // Uses up the once flag with an empty call; otherwise the first key access after a Reload
    // would load the table a second time.
    std::call_once(loadedFlag(), [] {});
    loadKeys();
}

void QxEncodeDatas::Encoding(std::u16string& buff, std::size_t start, std::size_t count, int keyOffset,
                             const KeyTable& key) {
    rotate(buff, start, count, keyOffset, key, true);
}
void QxEncodeDatas::Decoding(std::u16string& buff, std::size_t start, std::size_t count, int keyOffset,
                             const KeyTable& key) {
    rotate(buff, start, count, keyOffset, key, false);
}
void QxEncodeDatas::Encoding(std::vector<std::uint8_t>& buff, std::size_t start, std::size_t count,
                             int keyOffset, const KeyTable& key) {
    rotate(buff, start, count, keyOffset, key, true);
}
void QxEncodeDatas::Decoding(std::vector<std::uint8_t>& buff, std::size_t start, std::size_t count,
                             int keyOffset, const KeyTable& key) {
    rotate(buff, start, count, keyOffset, key, false);
}

std::u16string& QxEncodeDatas::EncryptChars(std::u16string& buff) {
    Encoding(buff, 0, buff.size(), 0, GAMESERVER_TO_CLIENT_KEY());
    return buff;
}
std::u16string& QxEncodeDatas::DecryptChars(std::u16string& buff) {
    Decoding(buff, 0, buff.size(), 0, CLIENT_TO_GAMESERVER_KEY());
    return buff;
}
std::vector<std::uint8_t>& QxEncodeDatas::EncryptBytes(std::vector<std::uint8_t>& buff) {
    Encoding(buff, 0, buff.size(), 0, GAMESERVER_TO_CLIENT_KEY());
    return buff;
}
std::vector<std::uint8_t>& QxEncodeDatas::DecryptBytes(std::vector<std::uint8_t>& buff) {
    Decoding(buff, 0, buff.size(), 0, CLIENT_TO_GAMESERVER_KEY());
    return buff;
}
std::uint8_t QxEncodeDatas::DecryptByte(std::uint8_t b, int position) {
    // The single byte sits at index 0 of its own buffer, so its index in the whole message is
    // passed as keyOffset to pick the right key entry.
    std::vector<std::uint8_t> one{b};
    Decoding(one, 0, 1, position, CLIENT_TO_GAMESERVER_KEY());
    return one[0];
}

// ---- clock and token ---------------------------------------------------------------------------------

QxServerTools::ClockFn& QxServerTools::clock() {
    static ClockFn c;
    return c;
}

void QxServerTools::SetClock(ClockFn c) {
    clock() = std::move(c);
}

double QxServerTools::GetTimeStamp() {
    // An empty function stands for the system clock, so SetClock with an empty one goes back to
    // it.
    if (clock()) return clock()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int32_t QxServerTools::Time_GetUnix(const std::tm& date) {
    // timegm normalises the fields it is given and writes them back, so it works on a copy.
    std::tm copy = date;
    const std::int64_t s = static_cast<std::int64_t>(timegm(&copy));
    // Held at the 32-bit limits instead of wrapping: dates after 2038-01-19 03:14:07 give
    // 2147483647.
    if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(s);
}

std::tm QxServerTools::GetServerDateTime() {
    // Floored rather than truncated, so a time before the epoch rounds down as well: -0.5 becomes
    // -1.
    const std::time_t now = static_cast<std::time_t>(std::floor(GetTimeStamp()));
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::int32_t QxServerTools::Time_GetNowUnix() {
    // The local fields are read as if they were universal time: on a phone at UTC+8, instant 1000
    // gives 29800.
    return Time_GetUnix(GetServerDateTime());
}

std::string QxServerTools::Time_GetNowString() {
    return formatDate(GetServerDateTime());
}

std::string QxServerTools::GetTimeBySecond(std::int32_t second) {
    const std::time_t t = second;
    std::tm utc{};
    gmtime_r(&t, &utc);
    return formatDate(utc);
}

const std::tm QxServerTools::epoch = [] {
    std::tm t{};
    // The month stays 0, which is January, while the day must be set because tm_mday counts from
    // 1.
    t.tm_year = 70;
    t.tm_mday = 1;
    return t;
}();

std::tm QxServerTools::SecondToDateTime(std::int32_t) {
    return GetServerDateTime();
}

std::int32_t QxServerTools::TargetTimeSecond(std::int32_t, std::int32_t) {
    const std::tm now = GetServerDateTime();
    // At 22:30:00 this is 81000 and the result 5400; at midnight exactly the result is 86400, not
    // 0.
    const std::int32_t intoDay = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
    return 86400 - intoDay;
}

const std::string& QxServerTools::LoginPassword() {
    return BuildKeys::Get(BuildKeys::kImLoginPassword);
}

std::string QxServerTools::Login_PlainText(const std::string& lgUserName, const std::string& lgPassword,
                                           std::int32_t nowTimeStamp, float version) {
    char v[32];
    // to_chars ignores the locale, so the decimal separator stays a point, and it writes no
    // terminator, so the text is cut at r.ptr.
    const auto r = std::to_chars(v, v + sizeof v, version);
    return lgUserName + "&" + lgPassword + "&" + std::to_string(nowTimeStamp) + "&" + std::string(v, r.ptr);
}

std::string QxServerTools::Login_GenToken(const std::string& lgUserName, const std::string& lgPassword,
                                          std::int32_t nowTimeStamp, float version) {
    std::u16string chars = ToUtf16(Login_PlainText(lgUserName, lgPassword, nowTimeStamp, version));
    QxEncodeDatas::EncryptChars(chars);
    return ToUtf8(chars);
}

// A broken sequence gives U+FFFD and moves on one byte, so 0xC3 before 'A' reads as U+FFFD and
// 'A'. A complete sequence with a forbidden value (overlong, surrogate or above 0x10FFFF) gives
// one U+FFFD for all its bytes, as 0xC0 0x80 does.
std::u16string QxServerTools::ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = s[i];
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c >> 4) == 0xE && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c >> 3) == 0x1E && i + 3 < n && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80 &&
                   (s[i + 3] & 0xC0) == 0x80) {
            cp =
                ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits give
            // 0xD83D and lower ten 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string QxServerTools::ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A proper pair is joined and its second half skipped; a surrogate left without its
        // partner falls to the next branch and becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace Server
