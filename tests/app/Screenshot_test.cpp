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

// System GL and D-Bus libraries keep allocations to the end of the process; the leak checker would
// fail the run for them, so it is off for the window's child process only.
const char* const kXvfb = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 640x480x24'";

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes a 320 x 180 shot of the run after that many frames; the picture, or none.
std::optional<codec::RgbaImage> shoot(const testkit::TempDir& dir, const std::string& presenter,
                                      const std::string& prefix, int frames = 10,
                                      const std::string& extra = "") {
    const std::string png = dir.file(presenter + ".png");
    const std::string cmd = prefix + " env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " + VELMOR_SOURCE_DIR "/content --screenshot " + png +
                            " --presenter " + presenter + " --frames " + std::to_string(frames) +
                            " --size 320x180 " + extra + " > " + dir.file("out.txt") + " 2>&1";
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

struct Rgb {
    int r, g, b;
};
Rgb rgbAt(const codec::RgbaImage& img, int x, int y) {
    const std::uint32_t p = img.pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}

// Five seconds into the run (the stand-in player has not needed to swipe yet): the following camera
// behind the runner, the runner low in the middle, the first trains far ahead on the outer lanes.
// Colours are checked by kind, not exactly, so drivers may shade a little differently.
void expectRunScene(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 320);
    EXPECT_EQ(img.pixel(5, 5), 0x8fb8deffu) << "sky: the camera's background";
    const Rgb runner = rgbAt(img, 160, 165);
    EXPECT_TRUE(runner.r > 200 && runner.g > 120 && runner.g < 230 && runner.b < 110)
        << "the runner (orange) low in the middle: " << runner.r << "," << runner.g << "," << runner.b;
    for (int x : {120, 200}) {
        const Rgb train = rgbAt(img, x, 8);
        EXPECT_TRUE(train.b > train.r + 60 && train.b > train.g + 30)
            << "a train (blue) ahead at x " << x << ": " << train.r << "," << train.g << "," << train.b;
    }
    const Rgb sleepers = rgbAt(img, 80, 120);
    EXPECT_TRUE(sleepers.r > 70 && sleepers.r < 140 && sleepers.r > sleepers.g && sleepers.g > sleepers.b)
        << "the track's sleepers (brown) on the left lane: " << sleepers.r << "," << sleepers.g << ","
        << sleepers.b;
}

TEST(Screenshot, SoftRasteriserDrawsTheRunnerTrainsAndTrack) {
    testkit::TempDir dir;
    auto img = shoot(dir, "soft", "", 300);
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    expectRunScene(*img);
}

TEST(Screenshot, SoftRasteriserDrawsTheStartUpScene) {
    testkit::TempDir dir;
    auto img = shoot(dir, "soft", "");
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    expectTrackScene(*img);
}

TEST(Screenshot, WindowOnTheOpenGl21PathDrawsTheStartUpScene) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    auto img = shoot(dir, "gl", std::string("VELMOR_GL=2.1 ") + kXvfb);
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    EXPECT_NE(slurp(dir.file("out.txt")).find("presenter GL 2.1"), std::string::npos);
    expectTrackScene(*img);
#endif
}

TEST(Screenshot, WindowUnderXvfbDrawsTheRunnerTrainsTrackAndOverlayText) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    auto img = shoot(dir, "gl", kXvfb, 300);
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    // The 3.3 core path wherever the driver has it (the virtual server's software GL does).
    EXPECT_NE(slurp(dir.file("out.txt")).find("presenter GL"), std::string::npos);
    expectRunScene(*img);
    // With the overlay: a dark box top left, with light text pixels in it (SDL2_ttf, when a font is there).
    auto withOverlay = shoot(dir, "gl", kXvfb, 300, "--overlay");
    ASSERT_TRUE(withOverlay) << slurp(dir.file("out.txt"));
    int light = 0, dark = 0;
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 120; ++x) {
            const Rgb p = rgbAt(*withOverlay, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
            if (p.r < 80 && p.g < 80 && p.b < 100) ++dark;
        }
    EXPECT_GT(dark, 200) << "the overlay's box";
    if (slurp(dir.file("out.txt")).find("no font found") == std::string::npos) {
        EXPECT_GT(light, 30) << "the overlay's text";
    }
    EXPECT_EQ(rgbAt(*withOverlay, 160, 165).r, rgbAt(*img, 160, 165).r) << "the scene under it is unchanged";
#endif
}

}  // namespace
