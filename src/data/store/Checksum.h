#pragma once
// Digests of byte buffers and of texts in a chosen text encoding (UTF-8 unless one is given).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Checksum {
  public:
    // The byte forms of a text: UTF-16 and UTF-32 little-endian (Unicode, UTF32), UTF-16 big-endian,
    // and 7-bit ASCII, where a character outside it becomes '?'. None writes a byte-order mark.
    enum class TextEncoding { UTF8, Unicode, BigEndianUnicode, UTF32, ASCII };

    static std::vector<uint8_t> ComputeSHA1(std::string_view bytes);
    static std::vector<uint8_t> ComputeMD5(std::string_view bytes);
    static std::vector<uint8_t> ComputeSHA256(std::string_view bytes);
    // The digest of a UTF-8 text's bytes in that encoding.
    static std::vector<uint8_t> ComputeSHA1(std::string_view text, TextEncoding encoding);
    static std::vector<uint8_t> ComputeMD5(std::string_view text, TextEncoding encoding);
    static std::vector<uint8_t> ComputeSHA256(std::string_view text, TextEncoding encoding);
    static std::string EncodeText(std::string_view text, TextEncoding encoding);
};
