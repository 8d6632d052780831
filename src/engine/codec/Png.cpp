/*
 * Writes and reads PNG files, with zlib doing the compression and checksums. The encoder filters
 * the rows into one buffer, compresses it and wraps it as a single IDAT chunk between IHDR and
 * IEND. The decoder first walks and verifies all chunks, collecting the header, palette and joined
 * image data, and only then checks the form and size. After that it inflates to the exact expected
 * length, undoes the filters row by row and widens each pixel to RGBA.
 */
#include "engine/codec/Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace codec {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Most significant byte first, as PNG stores numbers: 0x01020304 becomes 01 02 03 04.
void putU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The bytes are widened to unsigned before shifting, since a top byte of 0x80 or more would not
// fit a signed int.
std::uint32_t getU32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// length, type, data, then the CRC of type and data.
void putChunk(std::string& out, const char type[4], std::string_view data) {
    // The length counts the data only, while the CRC below also covers the four type bytes.
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(4 + data.size()));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. For 10, 20, 12 the estimate is 18 and the distances are 8, 2 and 6, so b
// wins. Ties go to a, then b; another order would decode wrong bytes.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Inflates a zlib stream into exactly `expected` bytes; nullopt when it is corrupt, short or longer.
std::optional<std::string> inflateExact(std::string_view in, std::size_t expected) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return std::nullopt;
    std::string out(expected, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    const bool full = zs.avail_out == 0;
    // zlib can stop with the output full before it has read the end of the stream. A second call
    // with one spare byte settles it: a stream of the right length ends without touching that
    // byte, while a longer one fills it and is refused.
    if (rc == Z_BUF_ERROR && full) {
        // The output is full: it is only right if the stream ends here too.
        unsigned char extra = 0;
        zs.next_out = &extra;
        zs.avail_out = 1;
        rc = inflate(&zs, Z_FINISH);
        if (zs.avail_out == 0) rc = Z_DATA_ERROR;
    }
    inflateEnd(&zs);
    // A stream that ends properly but too soon leaves room in out, which the full test catches.
    if (rc != Z_STREAM_END || !full) return std::nullopt;
    return out;
}

}  // namespace

std::uint32_t RgbaImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    // Guards against an rgba vector shorter than width and height claim, since all three are
    // public and can disagree.
    if (i + 3 >= rgba.size()) return 0;
    return (std::uint32_t(rgba[i]) << 24) | (std::uint32_t(rgba[i + 1]) << 16) |
           (std::uint32_t(rgba[i + 2]) << 8) | rgba[i + 3];
}

std::string encodePng(const RgbaImage& image, int level) {
    // The row copies below read stride bytes per row, so the vector has to match the size exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    std::string out(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
    std::string ihdr;
    putU32(ihdr, static_cast<std::uint32_t>(image.width));
    putU32(ihdr, static_cast<std::uint32_t>(image.height));
    ihdr += '\x08';        // bit depth
    ihdr += '\x06';        // colour type: RGBA
    ihdr.append(3, '\0');  // deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", ihdr);

    // Every row uses the "up" filter: cheap, and it shrinks flat screenshots well.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Written in place row by row (a screenshot is millions of bytes: one append each was most of the
    // encoding's time).
    std::string raw((stride + 1) * static_cast<std::size_t>(image.height), '\0');
    auto* to = reinterpret_cast<std::uint8_t*>(raw.data());
    for (int y = 0; y < image.height; ++y) {
        // Each row in raw is one filter byte and then stride bytes. The first row has none above
        // it and is stored unfiltered as type 0; later rows are type 2.
        const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * stride;
        *to++ = y > 0 ? 2 : 0;
        if (y == 0) {
            std::memcpy(to, row, stride);
        } else {
            const std::uint8_t* above = row - stride;
            // Differences wrap modulo 256: 5 below 10 is stored as 251, and decoding adds 251 + 10
            // = 261, which is 5 again in a byte.
            for (std::size_t i = 0; i < stride; ++i) to[i] = static_cast<std::uint8_t>(row[i] - above[i]);
        }
        to += stride;
    }
    // The worst-case size goes in, and compress2 replaces it with the real one, to which packed is
    // then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    // Out-of-range levels are clamped, so 0 gives 1 rather than zlib's uncompressed mode.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), std::clamp(level, 1, 9)) != Z_OK)
        return {};
    packed.resize(size);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

std::optional<RgbaImage> decodePng(std::string_view bytes, std::size_t maxPixels) {
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t pos = kSignature.size();
    std::uint32_t width = 0, height = 0;
    int depth = 0, type = -1, interlace = 0;
    std::string idat;
    std::vector<std::array<std::uint8_t, 4>> palette;
    bool ended = false;
    while (!ended) {
        // Twelve bytes is the smallest chunk: length, type and CRC with no data. pos never passes
        // the end, so the subtraction cannot wrap, and the check makes the next subtraction of 12
        // valid too.
        if (bytes.size() - pos < 12) return std::nullopt;
        const std::uint32_t len = getU32(p + pos);
        if (len > bytes.size() - pos - 12) return std::nullopt;
        const unsigned char* tag = p + pos + 4;
        const unsigned char* data = tag + 4;
        const uLong crc = crc32(0L, tag, static_cast<uInt>(len + 4));
        // Verified before the chunk is interpreted, so a damaged chunk of any kind rejects the
        // file.
        if (getU32(data + len) != static_cast<std::uint32_t>(crc)) return std::nullopt;
        const std::string_view name(reinterpret_cast<const char*>(tag), 4);
        if (name == "IHDR") {
            if (len != 13) return std::nullopt;
            width = getU32(data);
            height = getU32(data + 4);
            depth = data[8];
            type = data[9];
            interlace = data[12];
            if (data[10] != 0 || data[11] != 0) return std::nullopt;
        } else if (name == "PLTE") {
            if (len % 3 != 0 || len / 3 > 256) return std::nullopt;
            for (std::uint32_t i = 0; i < len; i += 3)
                palette.push_back({data[i], data[i + 1], data[i + 2], 255});
        } else if (name == "tRNS" && type == 3) {
            // Alpha values apply to palette entries in order, so PLTE has to come first; entries
            // beyond the list keep 255. For other colour types tRNS falls to the last branch and
            // is ignored as a non-critical chunk.
            for (std::uint32_t i = 0; i < len && i < palette.size(); ++i) palette[i][3] = data[i];
        } else if (name == "IDAT") {
            // One zlib stream may be split over several IDAT chunks at any byte, so the pieces are
            // joined before inflating.
            idat.append(reinterpret_cast<const char*>(data), len);
        } else if (name == "IEND") {
            ended = true;
        } else if (!(tag[0] & 0x20)) {
            return std::nullopt;  // an unknown critical chunk
        }
        pos += 12 + len;
    }
    int channels = 0;
    // Bytes per pixel before widening; a palette pixel is a single index. type is still -1 when no
    // IHDR was seen, and ends in the default case.
    switch (type) {
        case 0:
            channels = 1;
            break;
        case 2:
            channels = 3;
            break;
        case 3:
            channels = 1;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            return std::nullopt;
    }
    if (depth != 8 || interlace != 0 || width == 0 || height == 0) return std::nullopt;
    // The limit is tested in 64 bits and before inflating, so it also bounds the buffers allocated
    // below.
    if (static_cast<std::uint64_t>(width) * height > maxPixels) return std::nullopt;
    if (type == 3 && palette.empty()) return std::nullopt;
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // Each row carries one filter byte ahead of its pixels: 100 RGB pixels take 301 bytes.
    auto raw = inflateExact(idat, (stride + 1) * height);
    if (!raw) return std::nullopt;

    // Zeros stand in for the row above the first one, as the filters expect.
    std::vector<std::uint8_t> cur(stride), prev(stride, 0);
    RgbaImage img;
    img.width = static_cast<int>(width);
    img.height = static_cast<int>(height);
    img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const auto* src = reinterpret_cast<const std::uint8_t*>(raw->data());
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t filter = *src++;
        for (std::size_t i = 0; i < stride; ++i) {
            // The left neighbour is the same channel one pixel back, already unfiltered; the first
            // pixel has none and uses 0.
            const int a = i >= static_cast<std::size_t>(channels) ? cur[i - channels] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<std::size_t>(channels) ? prev[i - channels] : 0;
            int v = src[i];
            switch (filter) {
                case 0:
                    break;
                case 1:
                    v += a;
                    break;
                case 2:
                    v += b;
                    break;
                case 3:
                    // The sum is taken in int, so 200 and 100 average to 150 without wrapping at
                    // 256 first.
                    v += (a + b) / 2;
                    break;
                case 4:
                    v += paeth(a, b, c);
                    break;
                default:
                    return std::nullopt;
            }
            // Keeps the low eight bits, which reverses the encoder's modulo 256 difference.
            cur[i] = static_cast<std::uint8_t>(v);
        }
        src += stride;
        std::uint8_t* out = img.rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (std::uint32_t x = 0; x < width; ++x, out += 4) {
            const std::uint8_t* s = cur.data() + x * channels;
            switch (type) {
                case 0:
                    out[0] = out[1] = out[2] = s[0], out[3] = 255;
                    break;
                case 4:
                    out[0] = out[1] = out[2] = s[0], out[3] = s[1];
                    break;
                case 2:
                    out[0] = s[0], out[1] = s[1], out[2] = s[2], out[3] = 255;
                    break;
                case 6:
                    std::memcpy(out, s, 4);
                    break;
                case 3:
                    // An index past the palette rejects the picture instead of reading beyond the
                    // vector.
                    if (s[0] >= palette.size()) return std::nullopt;
                    std::memcpy(out, palette[s[0]].data(), 4);
                    break;
            }
        }
        // The finished row becomes the one above; the other buffer is wholly overwritten in the
        // next round.
        std::swap(cur, prev);
    }
    return img;
}

}  // namespace codec
