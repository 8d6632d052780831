/*
 * Encodes integers and text lengths byte by byte with shifts, so the output does not depend on the
 * machine's byte order.
 */
#include "data/store/BinaryWriter.h"

namespace Tovrik::Common {

void BinaryWriter::WriteInt32(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) buffer_.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

void BinaryWriter::WriteString(std::string_view text) {
    uint64_t n = text.size();
    // 300 becomes 0xAC 0x02: the low seven bits, 44, with the continuation bit, then 2.
    while (n >= 0x80) {
        buffer_.push_back(static_cast<char>((n & 0x7f) | 0x80));
        n >>= 7;
    }
    buffer_.push_back(static_cast<char>(n));
    buffer_.append(text);
}

}  // namespace Tovrik::Common
