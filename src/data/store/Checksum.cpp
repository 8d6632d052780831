/*
 * Turns a text into the bytes of a chosen encoding and hashes bytes with SHA-1, MD5 or SHA-256.
 * The overloads that take an encoding build the re-encoded bytes with EncodeText and hand them to
 * the overload that takes bytes alone, so equal bytes give equal digests on either route. Nothing
 * is kept between calls.
 */
#include "data/store/Checksum.h"

#include <array>

#include "engine/codec/Digest.h"
#include "engine/ui/Font.h"

namespace {
template <size_t N>
std::vector<uint8_t> toVector(const std::array<uint8_t, N>& a) {
    return std::vector<uint8_t>(a.begin(), a.end());
}

void appendUnit(std::string& out, uint32_t unit, int bytes, bool bigEndian) {
    for (int i = 0; i < bytes; ++i) {
        // Big-endian writes the highest byte first: for two bytes the shifts run 8, 0 and 0x20AC
        // becomes 20 AC. Little-endian runs 0, 8 and gives AC 20.
        const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
        out += static_cast<char>((unit >> shift) & 0xFF);
    }
}
}  // namespace

std::string Checksum::EncodeText(std::string_view text, TextEncoding encoding) {
    // UTF-8 input is returned as it is, without being decoded, so its bytes reach the digest
    // unchanged.
    if (encoding == TextEncoding::UTF8) return std::string(text);
    std::string out;
    for (const char32_t c : ui::decodeUtf8(text)) {
        const auto code = static_cast<uint32_t>(c);
        switch (encoding) {
            case TextEncoding::UTF8:
                break;
            case TextEncoding::ASCII:
                out += code < 0x80 ? static_cast<char>(code) : '?';
                break;
            case TextEncoding::UTF32:
                appendUnit(out, code, 4, false);
                break;
            case TextEncoding::Unicode:
            case TextEncoding::BigEndianUnicode: {
                const bool big = encoding == TextEncoding::BigEndianUnicode;
                if (code < 0x10000) {
                    appendUnit(out, code, 2, big);
                } else {
                    // A code above 0xFFFF needs a surrogate pair, ten bits in each half. For
                    // 0x1F600, v is 0xF600 and the units are 0xD83D and 0xDE00.
                    const uint32_t v = code - 0x10000;
                    appendUnit(out, 0xD800 + (v >> 10), 2, big);
                    appendUnit(out, 0xDC00 + (v & 0x3FF), 2, big);
                }
                break;
            }
        }
    }
    return out;
}

std::vector<uint8_t> Checksum::ComputeSHA1(std::string_view bytes) {
    return toVector(codec::sha1(bytes));
}
std::vector<uint8_t> Checksum::ComputeMD5(std::string_view bytes) {
    return toVector(codec::md5(bytes));
}
std::vector<uint8_t> Checksum::ComputeSHA256(std::string_view bytes) {
    return toVector(codec::sha256(bytes));
}
std::vector<uint8_t> Checksum::ComputeSHA1(std::string_view text, TextEncoding encoding) {
    // The temporary string lives until the whole return expression is done, so the view passed on
    // stays valid while it is hashed.
    return ComputeSHA1(EncodeText(text, encoding));
}
std::vector<uint8_t> Checksum::ComputeMD5(std::string_view text, TextEncoding encoding) {
    return ComputeMD5(EncodeText(text, encoding));
}
std::vector<uint8_t> Checksum::ComputeSHA256(std::string_view text, TextEncoding encoding) {
    return ComputeSHA256(EncodeText(text, encoding));
}
