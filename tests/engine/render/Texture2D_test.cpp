/*
 * Tests pixel access, PNG and JPEG loading, refused input and loading by path for the texture
 * class. Pictures are made in memory by two helpers: one writes a bare JPEG header of a chosen
 * size, the other a decodable two-colour JPEG. The tests that read files write such pictures to a
 * temporary folder and point the content root at it before loading. The cache and the content root
 * are static and outlive a test, so those tests clear both at their end.
 */
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Jpeg.h"
#include "engine/core/Resources.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using eng::Color32;
using eng::Texture2D;

// A JPEG start: SOI, an APP0 segment, optional tables, then a frame header of that marker and size.
std::string jpeg(unsigned frameMarker, int w, int h, bool withTables = true) {
    // Literals that hold a zero byte are passed with their length, since the plain string
    // constructor would stop at the first zero.
    std::string b = "\xff\xd8";
    b += std::string("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    if (withTables) b += std::string("\xff\xc4\x00\x04\x00\x00", 6);  // a (tiny) Huffman table, not a frame
    b += '\xff';
    b += static_cast<char>(frameMarker);
    // The segment length of 17 counts itself: these 3 bytes, 4 for the size and the 10 that end
    // the segment.
    b += std::string("\x00\x11\x08", 3);
    // Height goes before width, high byte first: 3000 is stored as 0x0b, 0xb8.
    b += static_cast<char>(h >> 8), b += static_cast<char>(h & 0xff);
    b += static_cast<char>(w >> 8), b += static_cast<char>(w & 0xff);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b;
}

// A real JPEG of a picture split into a red left half and a blue right half.
std::string halves(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.setPixel(x, y, x < w / 2 ? Color32{220, 20, 20, 255} : Color32{20, 20, 220, 255});
    return codec::encodeJpeg(t.image(), 95);
}

// Close enough for a lossy codec.
bool near(Color32 a, Color32 b) {
    // The two colours of halves() differ by 200 in red and in blue, so a tolerance of 24 cannot
    // take one half for the other.
    auto d = [](int x, int y) { return std::abs(x - y) <= 24; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && a.a == b.a;
}

TEST(Texture2D, PixelsRoundTripThroughPngWithTheOriginAtTheBottomLeft) {
    Texture2D t(3, 2);
    t.setPixel(0, 0, {255, 0, 0, 255});  // bottom-left
    t.setPixel(2, 1, {0, 0, 255, 128});  // top-right
    t.setPixel(5, 5, {1, 2, 3, 4});      // outside: ignored
    // Row 0 of the image is the top, so y = 0 in a texture two pixels high lands in image row 1.
    EXPECT_EQ(t.image().pixel(0, 1), 0xff0000ffu) << "stored top row first";
    const std::string png = t.encodeToPNG();
    Texture2D back;
    const auto before = back.revision();
    ASSERT_TRUE(back.loadImage(png));
    EXPECT_GT(back.revision(), before);
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.getPixels32(), t.getPixels32());
    EXPECT_EQ(back.getPixel(2, 1), (Color32{0, 0, 255, 128}));
    EXPECT_EQ(back.getPixel(-1, 0), (Color32{0, 0, 0, 0}));
    EXPECT_NE(back.id(), Texture2D(back).id()) << "a copy is another texture";
}

TEST(Texture2D, JpegIsSizedFromItsFrameHeaderAndDecoded) {
    struct Case {
        std::string bytes;
        std::optional<std::pair<int, int>> size;
        const char* what;
    };
    const std::string base = jpeg(0xc0, 640, 480);
    // Cutting 14 bytes takes off the 10 at the end and the 4 of height and width, so the frame
    // marker is there but its size is not. In the last case the length field reads 1, less than
    // the two bytes it takes up itself.
    const Case cases[] = {
        {base, std::make_pair(640, 480), "baseline"},
        {jpeg(0xc2, 17, 3000), std::make_pair(17, 3000), "progressive"},
        {jpeg(0xc1, 1, 1, false), std::make_pair(1, 1), "extended, no tables"},
        {base.substr(0, base.size() - 14), std::nullopt, "cut inside the frame header"},
        {jpeg(0xc0, 0, 480), std::nullopt, "zero width"},
        {"\xff\xd8\xff\xd9", std::nullopt, "ends before any frame"},
        {"GIF89a....", std::nullopt, "not a JPEG"},
        {std::string("\xff\xd8\xff\xe0\x00\x01", 6), std::nullopt, "a segment length below two"},
    };
    for (const Case& c : cases) EXPECT_EQ(Texture2D::jpegSize(c.bytes), c.size) << c.what;

    Texture2D t;
    ASSERT_TRUE(t.loadImage(halves(64, 32)));
    EXPECT_EQ(t.width(), 64);
    EXPECT_EQ(t.height(), 32);
    EXPECT_EQ(t.format(), eng::TextureFormat::RGB24);
    EXPECT_TRUE(near(t.getPixel(8, 16), {220, 20, 20, 255})) << "left half";
    EXPECT_TRUE(near(t.getPixel(56, 16), {20, 20, 220, 255})) << "right half";
    // The picture has 64 * 32 = 2048 pixels, so 2047 is the largest limit that must refuse it.
    EXPECT_FALSE(t.loadImage(halves(64, 32), 64 * 32 - 1)) << "above the caller's pixel limit";
}

TEST(Texture2D, RefusedPicturesLeaveTheTextureAsItWas) {
    testkit::LogCapture log;
    Texture2D t(4, 4);
    t.setPixel(1, 1, {9, 9, 9, 255});
    const auto revision = t.revision();
    const std::string png = t.encodeToPNG();
    const std::string photo = halves(64, 64);
    // A 65535 x 65535 header asks for over 4 billion pixels with a few bytes. The 640 x 480 one
    // has a size that jpegSize accepts but no picture data, so a readable size alone must not
    // change the texture.
    for (const std::string& bad :
         {std::string("not a picture"), png.substr(0, png.size() / 2), jpeg(0xc0, 65535, 65535),
          jpeg(0xc0, 640, 480), photo.substr(0, photo.size() / 2)}) {
        EXPECT_FALSE(t.loadImage(bad));
        EXPECT_EQ(t.width(), 4);
        EXPECT_EQ(t.getPixel(1, 1), (Color32{9, 9, 9, 255}));
        EXPECT_EQ(t.revision(), revision);
    }
    EXPECT_FALSE(t.setPixels32(std::vector<Color32>(3)));
    EXPECT_FALSE(t.resize(0, 5));
}

TEST(Texture2D, LoadsSharedPicturesByResourcePathInsideTheContentFolder) {
    testkit::TempDir dir;
    Texture2D src(2, 2);
    src.setPixel(0, 0, {10, 20, 30, 255});
    // The unnamed stream closes at the end of the statement, so the file is complete before load()
    // opens it.
    std::ofstream(dir.file("logo.png"), std::ios::binary) << src.encodeToPNG();
    std::ofstream(dir.file("photo.jpg"), std::ios::binary) << halves(8, 6);
    eng::Resources::setContentRoot(dir.path());
    testkit::LogCapture log;
    auto logo = Texture2D::load("logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->getPixel(0, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(Texture2D::load("logo"), logo) << "shared";
    auto photo = Texture2D::load("photo");
    ASSERT_TRUE(photo);
    EXPECT_TRUE(near(photo->getPixel(7, 0), {20, 20, 220, 255}));
    EXPECT_EQ(photo->width(), 8);
    EXPECT_FALSE(Texture2D::load("missing"));
    EXPECT_FALSE(Texture2D::load("../logo"));
    Texture2D::unloadCache();
    eng::Resources::setContentRoot("");
}

// A texture loaded by path keeps its file and decodes at the first read: every way in answers the
// file's pixels, and a copy made before any read has them too.
TEST(Texture2D, ATextureLoadedByPathAnswersItsPixelsAtEveryFirstRead) {
    testkit::TempDir dir;
    Texture2D src(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            src.setPixel(x, y,
                         {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(90 * y), 7, 255});
    std::ofstream(dir.file("tile.png"), std::ios::binary) << src.encodeToPNG();
    eng::Resources::setContentRoot(dir.path());
    // Each entry gets a freshly loaded texture and reaches its pixels another way: directly,
    // through a copy, through assignment, by encoding it and by getPixels32.
    const std::vector<std::function<std::vector<std::uint8_t>(const Texture2D&)>> firstReads = {
        [](const Texture2D& t) { return t.image().rgba; },
        [](const Texture2D& t) { return Texture2D(t).image().rgba; },
        [](const Texture2D& t) {
            Texture2D assigned;
            assigned = t;
            return assigned.image().rgba;
        },
        [](const Texture2D& t) { return codec::decodePng(t.encodeToPNG())->rgba; },
        [](const Texture2D& t) {
            // Made in the tile's size, because setPixels32 refuses a list whose length does not
            // fit.
            Texture2D each(t.width(), t.height());
            each.setPixels32(t.getPixels32());
            return each.image().rgba;
        },
    };
    for (std::size_t i = 0; i < firstReads.size(); ++i) {
        // Without this, load() would return the texture an earlier round had already read, and the
        // later entries would no longer test a first read.
        Texture2D::unloadCache();
        auto tile = Texture2D::load("tile");
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->width(), 3);
        EXPECT_EQ(tile->height(), 2);
        EXPECT_EQ(firstReads[i](*tile), src.image().rgba) << "read " << i;
        EXPECT_EQ(tile->getPixel(2, 1), (Color32{80, 90, 7, 255})) << "read " << i;
    }
    Texture2D::unloadCache();
    eng::Resources::setContentRoot("");
}

TEST(Texture2D, ASharedTextureAnswersItsPathUntilForgotten) {
    testkit::LogCapture log;
    auto made = std::make_shared<eng::Texture2D>(3, 5);
    eng::Texture2D::share("AssetBundles/outfit_low", made);
    EXPECT_EQ(eng::Texture2D::load("AssetBundles/outfit_low"), made);
    eng::Texture2D::share("AssetBundles/outfit_low", nullptr);
    EXPECT_EQ(eng::Texture2D::load("AssetBundles/outfit_low"), made) << "none shares nothing";
    // With the shared entry gone, load() looks for a picture under the path, finds none and logs
    // the path.
    eng::Texture2D::forget("AssetBundles/outfit_low");
    EXPECT_EQ(eng::Texture2D::load("AssetBundles/outfit_low"), nullptr);
    EXPECT_TRUE(log.contains("no picture at 'AssetBundles/outfit_low'"));
}

}  // namespace
