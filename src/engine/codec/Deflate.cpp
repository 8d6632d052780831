/*
 * Two internal helpers do all the work for raw DEFLATE and gzip; the public functions differ only
 * in the window-bits value and the prefix flag they pass. Compression happens in one call into a
 * buffer sized in advance and throws on failure. Decompression goes chunk by chunk under a size
 * cap and reports failure as nullopt.
 */
#include "engine/codec/Deflate.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace codec {
namespace {

// A negative value tells zlib to use no header or trailer; 15 is the 32 KiB window.
constexpr int kRawBits = -15;
// Adding 16 selects the gzip wrapper in place of the zlib one.
constexpr int kGzipBits = 15 + 16;

std::string compress(std::string_view data, int level, int windowBits) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound gives the worst case for these settings, so it needs the initialised stream.
    // With that much room a single Z_FINISH call completes, and any result but Z_STREAM_END is a
    // failure.
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    size_t written = zs.total_out;
    // Released before the result is tested, so the throw below leaks nothing.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    out.resize(written);
    return out;
}

// With `prefix`, a stream longer than maxOut gives its first maxOut bytes instead of none.
std::optional<std::string> decompress(std::string_view data, size_t maxOut, int windowBits,
                                      bool prefix = false) {
    // zlib counts input in 32 bits; a longer size would be cut by the cast below.
    if (data.size() > UINT32_MAX) return std::nullopt;
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;  // Z_BUF_ERROR here means the input ran out
        size_t got = sizeof chunk - zs.avail_out;
        // cap the total inflated size, not each chunk: a small body can inflate to gigabytes
        if (out.size() + got > maxOut) {
            // With maxOut 20000, the first 16384 bytes are already in out and 3616 more are taken
            // from this chunk. Setting rc to Z_STREAM_END makes the deliberate stop count as
            // success; the stream beyond it is not checked.
            if (prefix) {
                out.append(chunk, maxOut - out.size());
                rc = Z_STREAM_END;
            } else {
                rc = Z_MEM_ERROR;
            }
            break;
        }
        out.append(chunk, got);
        // Input used up with nothing produced, as when the data stops right after a gzip header,
        // is treated as truncation.
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace

std::string deflateRaw(std::string_view data, int level) {
    return compress(data, level, kRawBits);
}
std::optional<std::string> inflateRaw(std::string_view data, size_t maxOut) {
    return decompress(data, maxOut, kRawBits);
}
std::optional<std::string> inflateRawPrefix(std::string_view data, size_t count) {
    return decompress(data, count, kRawBits, true);
}
std::string gzip(std::string_view data, int level) {
    return compress(data, level, kGzipBits);
}
std::optional<std::string> gunzip(std::string_view data, size_t maxOut) {
    return decompress(data, maxOut, kGzipBits);
}

}  // namespace codec
