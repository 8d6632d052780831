#pragma once
// Appends little-endian primitives and 7-bit-length-prefixed UTF-8 texts to a byte buffer it owns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Tovrik::Common {

class BinaryWriter {
  public:
    BinaryWriter() = default;
    // Writes into `room`'s storage (emptied first): a buffer handed back through take() and in again
    // keeps its capacity, so a writer made for each save allocates nothing once the buffer is big enough.
    explicit BinaryWriter(std::string room) : buffer_(std::move(room)) { buffer_.clear(); }
    void WriteInt32(int32_t value);
    // Byte count as a variable-length unsigned integer (7 bits per byte, low group first), then the bytes.
    void WriteString(std::string_view text);
    void WriteBytes(std::string_view bytes) { buffer_.append(bytes); }

    // Room for `bytes` in all, taken at once rather than grown step by step.
    void reserve(std::size_t bytes) { buffer_.reserve(bytes); }
    const std::string& buffer() const { return buffer_; }
    std::string take() { return std::move(buffer_); }

  private:
    std::string buffer_;
};

}  // namespace Tovrik::Common
