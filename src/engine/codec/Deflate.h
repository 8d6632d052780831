#pragma once
// DEFLATE over zlib: raw streams (RFC 1951, no header or trailer) and gzip (RFC 1952).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace codec {

// level: 0..9, or -1 for zlib's default.
std::string deflateRaw(std::string_view data, int level = -1);
// nullopt on a corrupt or truncated stream, or when the output would pass maxOut bytes.
std::optional<std::string> inflateRaw(std::string_view data, size_t maxOut);
// The first `count` bytes of the stream (all of it when shorter); nullopt on a corrupt or truncated
// stream. Inflates no further than `count` bytes.
std::optional<std::string> inflateRawPrefix(std::string_view data, size_t count);

std::string gzip(std::string_view data, int level = -1);
std::optional<std::string> gunzip(std::string_view data, size_t maxOut);

}  // namespace codec
