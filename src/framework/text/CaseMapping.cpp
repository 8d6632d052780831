/*
 * Maps single code points by range arithmetic, and whole UTF-8 texts by decoding two- and
 * three-byte sequences, passing each code point to the same functions and writing the result over
 * the old bytes. The lower and upper functions mirror each other, so a range changed in one needs
 * its counterpart changed in the other. The in-place rewrite relies on both forms of a letter
 * having the same encoded length.
 */
#include "framework/text/CaseMapping.h"

#include <cstdint>

namespace Tovrik::Common {

char32_t ToLowerCase(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    // 0xD7 is the multiplication sign in the middle of the capitals; without the exclusion it
    // would turn into 0xF7, the division sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    // Latin Extended-A pairs a capital with the small letter after it, in two runs of parity.
    if ((c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0 ? c + 1 : c;
    // Here the capitals are the odd code points: 0x139 becomes 0x13A, while 0x148, already small,
    // stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
    // 0x3A2 is unassigned, and adding 32 to it would give the final sigma, 0x3C2.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // full-width Latin
    return c;
}

char32_t ToUpperCase(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if ((c >= 0x101 && c <= 0x137 && c != 0x131) || (c >= 0x14B && c <= 0x177)) return c % 2 == 1 ? c - 1 : c;
    if ((c >= 0x13A && c <= 0x148) || (c >= 0x17A && c <= 0x17E)) return c % 2 == 0 ? c - 1 : c;
    // Has to come before the range below, which would turn 0x3C2 into the unassigned 0x3A2.
    // Lowering 0x3A3 gives 0x3C3, so a final sigma does not survive a round trip.
    if (c == 0x3C2) return 0x3A3;  // the final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 32;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;
    return c;
}

namespace {

// Maps the two- and three-byte sequences in place (every letter mapped above keeps its length in both
// forms); longer and invalid sequences are copied as they are.
std::string mapText(std::string_view text, char32_t (*map)(char32_t)) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        const auto b0 = static_cast<unsigned char>(out[i]);
        if (b0 < 0x80) {
            out[i] = static_cast<char>(map(b0));
            ++i;
            continue;
        }
        if ((b0 & 0xE0) == 0xC0 && i + 1 < out.size() &&
            (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
            const char32_t cp =
                (static_cast<char32_t>(b0 & 0x1F) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3F);
            const char32_t m = map(cp);
            // An overlong sequence that decodes below 0x80 fails this test and keeps its bytes.
            if (m >= 0x80 && m < 0x800) {
                // Both bytes can change: 0x420 is D0 A0, and its small form 0x440 is D1 80.
                out[i] = static_cast<char>(0xC0 | (m >> 6));
                out[i + 1] = static_cast<char>(0x80 | (m & 0x3F));
            }
            i += 2;
            continue;
        }
        if ((b0 & 0xF0) == 0xE0 && i + 2 < out.size() &&
            (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80 &&
            (static_cast<unsigned char>(out[i + 2]) & 0xC0) == 0x80) {
            const char32_t cp = (static_cast<char32_t>(b0 & 0x0F) << 12) |
                                (static_cast<char32_t>(static_cast<unsigned char>(out[i + 1]) & 0x3F) << 6) |
                                (static_cast<unsigned char>(out[i + 2]) & 0x3F);
            const char32_t m = map(cp);
            if (m != cp && m >= 0x800 && m < 0x10000) {
                out[i] = static_cast<char>(0xE0 | (m >> 12));
                out[i + 1] = static_cast<char>(0x80 | ((m >> 6) & 0x3F));
                out[i + 2] = static_cast<char>(0x80 | (m & 0x3F));
            }
            i += 3;
            continue;
        }
        // Steps over one byte of a longer or broken sequence. Continuation bytes that follow match
        // neither lead-byte test, so they are passed over one at a time too.
        ++i;
    }
    return out;
}

}  // namespace

std::string ToLowerText(std::string_view text) {
    return mapText(text, &ToLowerCase);
}

std::string ToUpperText(std::string_view text) {
    return mapText(text, &ToUpperCase);
}

}  // namespace Tovrik::Common
