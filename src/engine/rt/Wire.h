#pragma once
// Our framing for the real-time clients: a 4-byte big-endian length, then one Protocol Buffers Frame
// (Wire.proto). One frame is an operation request, its response, or an event; the tables of Value.h
// ride in it. Shared by the room client, the messaging peer and their loopback servers.
//
// Decoding never throws: a frame that is oversized, does not parse, nests too deep or holds a value
// out of its type's range is an error, and the connection that sent it is closed by its reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/rt/Value.h"

namespace rt {

struct Frame {
    enum class Kind : std::uint8_t { None = 0, Request = 1, Response = 2, Event = 3 };
    Kind kind = Kind::None;
    std::uint32_t code = 0;
    std::int32_t returnCode = 0;
    std::string debug;
    Table params;
    std::uint32_t id = 0;
    std::uint32_t serverMs = 0;
    std::uint8_t channel = 0;
    bool reliable = true;
    bool encrypt = false;
};

namespace wire {

// Largest frame body accepted or sent; a peer announcing more is dropped before anything is buffered.
inline constexpr std::uint32_t kMaxFrameBytes = 1u << 20;
// Deepest nesting of tables and arrays accepted.
inline constexpr int kMaxDepth = 32;

// The frame with its length prefix; empty when the body would exceed kMaxFrameBytes.
Bytes encode(const Frame& frame);
// One frame body (without the prefix). False (and out untouched in meaning) when it is not a valid frame.
bool decodeBody(const std::uint8_t* data, std::size_t size, Frame& out, std::string* error = nullptr);

// Reassembles frames from a byte stream.
class FrameReader {
  public:
    enum class Result { Frame, NeedMore, Error };
    void append(const std::uint8_t* data, std::size_t size);
    // The next complete frame; Error once the stream is broken (and from then on).
    Result next(Frame& out);
    const std::string& error() const { return error_; }
    std::size_t buffered() const { return buf_.size() - pos_; }

  private:
    Bytes buf_;
    std::size_t pos_ = 0;
    bool broken_ = false;
    std::string error_;
};

}  // namespace wire
}  // namespace rt
