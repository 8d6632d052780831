// Runs the game executable to take screenshots and checks the pictures: the software rasteriser
// always, the OpenGL window under a virtual X server when xvfb-run is installed.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "testkit/TempDir.h"

namespace {

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes a 320 x 180 shot of the start-up scenes after a few frames; the picture, or none.
std::optional<codec::RgbaImage> shoot(const testkit::TempDir& dir, const std::string& presenter,
                                      const std::string& prefix) {
    const std::string png = dir.file(presenter + ".png");
    const std::string cmd = prefix + " env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " + VELMOR_SOURCE_DIR "/content --screenshot " + png +
                            " --presenter " + presenter + " --frames 10 --size 320x180 > " +
                            dir.file("out.txt") + " 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << slurp(dir.file("out.txt"));
    return codec::decodePng(slurp(png));
}

void expectTrackScene(const codec::RgbaImage& img) {
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 180);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < img.height; y += 3)
        for (int x = 0; x < img.width; x += 3) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 4u) << "the picture is blank or nearly so";
    // Sky at the top, the camera's background; the track fills the bottom middle.
    const std::uint32_t sky = 0x8fb8deffu;
    EXPECT_EQ(img.pixel(160, 2), sky);
    EXPECT_EQ(img.pixel(5, 5), sky);
    EXPECT_NE(img.pixel(160, 175), sky);
    EXPECT_NE(img.pixel(100, 170), sky);
}

TEST(Screenshot, SoftRasteriserDrawsTheStartUpScene) {
    testkit::TempDir dir;
    auto img = shoot(dir, "soft", "");
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    expectTrackScene(*img);
}

TEST(Screenshot, WindowUnderXvfbDrawsTheStartUpScene) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    // System GL and D-Bus libraries keep allocations to the end of the process; the leak checker
    // would fail the run for them, so it is off for this child only.
    auto img = shoot(dir, "gl", "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24'");
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    expectTrackScene(*img);
#endif
}

}  // namespace
