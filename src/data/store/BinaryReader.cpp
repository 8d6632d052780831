/*
 * Decodes integers, texts and raw bytes from one view through a shared cursor, so calls must
 * follow the order in which the fields were written. A failed integer or raw read leaves the
 * cursor in place, while a failed text read may already have passed its length prefix.
 */
#include "data/store/BinaryReader.h"

#include "data/store/StoreErrors.h"

namespace Tovrik::Common {

int32_t BinaryReader::ReadInt32() {
    if (remaining() < 4) throw EndOfStreamError("Unable to read beyond the end of the stream.");
    uint32_t u = 0;
    // The cast to uint8_t stops a byte of 0x80 or more from sign-extending over the higher bits.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(data_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
}

std::string BinaryReader::ReadString() {
    return std::string(ReadStringView());
}

std::string_view BinaryReader::ReadStringView() {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
        // a 32-bit count takes at most five groups; more means the prefix is damaged
        if (shift > 28) throw FormatError("Too many bytes in what should have been a 7-bit encoded integer.");
        if (remaining() < 1) throw EndOfStreamError("Unable to read beyond the end of the stream.");
        auto b = static_cast<uint8_t>(data_[pos_++]);
        // Four groups fill 28 bits, so the fifth may add only 4; a larger byte would overflow 32
        // bits or announce a sixth.
        if (shift == 28 && b > 0x0f)
            throw FormatError("Too many bytes in what should have been a 7-bit encoded integer.");
        n |= static_cast<uint32_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (n > INT32_MAX) throw FormatError("Invalid string length " + std::to_string(n));
    if (remaining() < n) throw EndOfStreamError("Unable to read beyond the end of the stream.");
    const std::string_view out = data_.substr(pos_, n);
    pos_ += n;
    return out;
}

std::string BinaryReader::ReadBytes(size_t count) {
    if (remaining() < count) throw EndOfStreamError("Unable to read beyond the end of the stream.");
    std::string out(data_.substr(pos_, count));
    pos_ += count;
    return out;
}

}  // namespace Tovrik::Common
