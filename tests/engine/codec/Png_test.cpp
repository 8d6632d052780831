/*
 * Takes images through the encoder and decoder and expects the same pixels back. A second PNG
 * writer, built here on zlib alone, makes files with a chosen filter for each row, so the decoder
 * is tested without relying on the encoder. Damaged files, too many pixels and images of
 * inconsistent size must be refused.
 */
#include "engine/codec/Png.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

// The four channels follow different formulas, so swapped channels or rows would show, and alpha
// varies as well. The casts wrap values past 255.
codec::RgbaImage pattern(int w, int h) {
    codec::RgbaImage img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(),
                            {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 11),
                             static_cast<std::uint8_t>((x ^ y) * 5), static_cast<std::uint8_t>(255 - x)});
    return img;
}

// A PNG written by hand: 8-bit RGB rows, each with the given filter byte applied to the pixel bytes.
std::string handMadeRgb(int w, int h, const std::vector<std::uint8_t>& rgb, const std::vector<int>& filters) {
    // PNG numbers are big-endian: the top byte is written first, so 5 becomes 00 00 00 05.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int sh = 24; sh >= 0; sh -= 8) s.push_back(static_cast<char>(v >> sh));
    };
    // The length field counts the data alone, while the CRC covers the type and the data; that is
    // why body is joined first.
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        u32(out, static_cast<std::uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        u32(out,
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
    };
    const int stride = w * 3;
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(static_cast<char>(filters[y]));
        for (int i = 0; i < stride; ++i) {
            const int cur = rgb[y * stride + i];
            // Neighbours of the same channel: a is the pixel to the left, three bytes back, b the
            // one above, c the one above left. Outside the image they count as 0.
            const int a = i >= 3 ? rgb[y * stride + i - 3] : 0;
            const int b = y > 0 ? rgb[(y - 1) * stride + i] : 0;
            const int c = (i >= 3 && y > 0) ? rgb[(y - 1) * stride + i - 3] : 0;
            int pred = 0;
            switch (filters[y]) {
                case 1:
                    pred = a;
                    break;
                case 2:
                    pred = b;
                    break;
                case 3:
                    // The sum is taken in int, so it can exceed 255 before it is halved.
                    pred = (a + b) / 2;
                    break;
                case 4: {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    // Picks the neighbour nearest to a + b - c, with ties going to a, then b. For
                    // a = 10, b = 20, c = 15, p is 15 and the distances are 5, 5 and 0, so c is
                    // the prediction.
                    pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
            }
            // The difference wraps modulo 256: 5 - 10 is stored as 251, and a decoder adding 10
            // gets 261, which wraps back to 5.
            raw.push_back(static_cast<char>(static_cast<std::uint8_t>(cur - pred)));
        }
    }
    // compressBound gives the largest possible size; compress then sets n to the size really used,
    // and the buffer is cut to it.
    uLongf n = compressBound(raw.size());
    std::string z(n, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    z.resize(n);
    std::string png("\x89PNG\r\n\x1a\n", 8), ihdr;
    u32(ihdr, w), u32(ihdr, h);
    // The explicit length is needed because the literal contains zero bytes.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

TEST(Png, EncodeThenDecodeGivesTheSamePixels) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 64}}) {
        const codec::RgbaImage img = pattern(w, h);
        const std::string png = codec::encodePng(img);
        ASSERT_FALSE(png.empty());
        auto back = codec::decodePng(png);
        ASSERT_TRUE(back) << w << "x" << h;
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->rgba, img.rgba);
    }
}

TEST(Png, DecodesEveryRowFilterOfRgb) {
    const int w = 5, h = 5;
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < w * h * 3; ++i) rgb.push_back(static_cast<std::uint8_t>(i * 29 + (i / 7) * 3));
    // Row y uses filter y, so one image passes through all five, and rows 1 to 4 have a row above
    // to predict from.
    auto img = codec::decodePng(handMadeRgb(w, h, rgb, {0, 1, 2, 3, 4}));
    ASSERT_TRUE(img);
    for (int p = 0; p < w * h; ++p) {
        EXPECT_EQ(img->rgba[p * 4], rgb[p * 3]) << p;
        EXPECT_EQ(img->rgba[p * 4 + 1], rgb[p * 3 + 1]) << p;
        EXPECT_EQ(img->rgba[p * 4 + 2], rgb[p * 3 + 2]) << p;
        // RGB input has no alpha, so the decoder must fill in 255.
        EXPECT_EQ(img->rgba[p * 4 + 3], 255) << p;
    }
}

TEST(Png, RejectsDamagedOrUnsupportedFiles) {
    const std::string good = codec::encodePng(pattern(4, 4));
    std::string badCrc = good;
    badCrc[good.size() - 20] ^= 0x40;  // inside IDAT: its CRC no longer matches
    // Removes the 12 bytes of the closing IEND chunk and 3 bytes of the chunk before it.
    std::string truncated = good.substr(0, good.size() - 15);
    std::string badSignature = good;
    badSignature[1] = 'Q';
    for (const std::string& bytes : {badCrc, truncated, badSignature, std::string{}, std::string("\x89PNG")})
        EXPECT_FALSE(codec::decodePng(bytes));
    // 4 x 4 is 16 pixels, one more than the limit given.
    EXPECT_FALSE(codec::decodePng(good, 15)) << "more pixels than allowed";
    // An image whose byte count does not match its size is not encoded.
    EXPECT_TRUE(codec::encodePng(codec::RgbaImage{4, 4, std::vector<std::uint8_t>(10)}).empty());
}

}  // namespace
