#pragma once
// Reading a whole file the game was given (content, keys, preferences) without an exception: the
// library's stream buffer throws from its own reads when the name is a folder or the disk fails, and
// a stream read through its buffer (a JSON parser, an iterator) passes that on to whoever reads.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// The whole content of the regular file at `path`, or nullopt with the reason in `error` (when given):
// missing, not a regular file (a folder), unreadable, or larger than `maxBytes`. Never throws but for
// want of memory.
std::optional<std::string> readWholeFile(const std::string& path, std::string* error = nullptr,
                                         std::uintmax_t maxBytes = std::uintmax_t{1} << 30);

}  // namespace eng
