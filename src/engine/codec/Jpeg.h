#pragma once
// JPEG pictures through libjpeg-turbo: decoding baseline and progressive pictures (grey, YCbCr, CMYK)
// into RGBA, and encoding RGBA pictures (the alpha is dropped), for tests and tools that need real
// JPEG bytes.
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Png.h"

namespace codec {

// nullopt on anything that is not a whole, well-formed JPEG (a picture cut short is refused rather
// than padded with grey), or one whose frame header announces more than maxPixels.
std::optional<RgbaImage> decodeJpeg(std::string_view bytes, std::size_t maxPixels = 64u << 20);
// Empty text when the image's size does not match its bytes or is zero. quality 1..100.
std::string encodeJpeg(const RgbaImage& image, int quality = 90);

}  // namespace codec
