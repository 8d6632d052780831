/*
 * Converts between bytes and Base64 text through OpenSSL's block functions, sizing the buffers
 * beforehand and trimming them to the real length afterwards. Decoding checks the text first and
 * answers nullopt for what it refuses.
 */
#include "engine/codec/Base64.h"

#include <openssl/evp.h>

namespace codec {

std::string base64Encode(std::string_view data) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * (6 / 3) = 8.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    if (data.empty()) return out;
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::string();
    // EVP_DecodeBlock skips leading/trailing white space and keeps padding bytes; check the alphabet
    // ourselves so that only canonical text is accepted.
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                     c == '/';
        if (c == '=') {
            // Padding may stand only in the last two places; the pad test below then refuses a
            // letter after it, as in "ab=c".
            if (i + 2 < text.size()) return std::nullopt;
            ++pad;
        } else if (!alpha || pad > 0) {
            return std::nullopt;
        }
    }
    std::string out(3 * (text.size() / 4), '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < pad) return std::nullopt;
    // "TQ==" decodes to 3 bytes with pad 2, which leaves 1.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace codec
