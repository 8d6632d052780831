#pragma once
// Brotli over the reference library, in its own stream format (no length header or footer added).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace codec {

using ByteBuffer = std::vector<std::uint8_t>;

// quality 0..11, window 10..24 bits; generic mode, automatic block size. nullopt when the encoder fails.
std::optional<ByteBuffer> brotliCompress(const std::uint8_t* data, std::size_t size, int quality = 9,
                                         int windowBits = 19);
// nullopt on a corrupt or truncated stream, or when the output would pass maxOut bytes: a few bytes
// can expand to gigabytes, so the caller always names the most it accepts.
std::optional<ByteBuffer> brotliDecompress(const std::uint8_t* data, std::size_t size, std::size_t maxOut);

}  // namespace codec
