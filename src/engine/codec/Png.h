#pragma once
// PNG images: encoding 8-bit RGBA pictures (screenshots, render-target read-backs) and decoding the
// usual 8-bit non-interlaced forms (grey, grey+alpha, RGB, RGBA, palette) into RGBA. The chunk framing,
// filters and CRCs are done here; zlib does the compression and the CRC arithmetic.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace codec {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA; 0 outside the image
};

// Empty text when the image's size does not match its bytes or is zero. level is zlib's, 1 (fastest)
// to 9 (smallest).
std::string encodePng(const RgbaImage& image, int level = 6);
// nullopt on anything that is not a well-formed PNG of a supported form, or larger than maxPixels.
std::optional<RgbaImage> decodePng(std::string_view bytes, std::size_t maxPixels = 64u << 20);

}  // namespace codec
