#pragma once
// Reading exact byte counts from a connection: a read that returns nothing before the count is
// reached is an end-of-stream failure.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/net/Stream.h"

namespace Tovrik::HTTP {

class EndOfStreamException : public std::runtime_error {
  public:
    EndOfStreamException() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

// Compressed data that does not decode.
class InvalidDataException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Fills buffer[0..n) from the stream; throws EndOfStreamException when it ends first.
void ReadFully(net::Stream& stream, char* buffer, std::size_t n);

}  // namespace Tovrik::HTTP
