#pragma once
// Reads what BinaryWriter writes from a borrowed byte view (the view must outlive the reader).
// Every read checks the remaining size first: a short record raises EndOfStreamError and a length
// prefix that cannot stand raises FormatError, so damaged input never reads past the buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrik::Common {

class BinaryReader {
  public:
    explicit BinaryReader(std::string_view data) : data_(data) {}

    int32_t ReadInt32();
    std::string ReadString();
    // The same text as a view into the data read (no copy): valid while that data is.
    std::string_view ReadStringView();
    // Exactly count bytes, or EndOfStreamError.
    std::string ReadBytes(size_t count);

    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }

  private:
    std::string_view data_;
    size_t pos_ = 0;
};

}  // namespace Tovrik::Common
