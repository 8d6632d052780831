// Runs the game executable to take screenshots and checks the pictures: the software rasteriser
// always, the OpenGL window under a virtual X server when xvfb-run is installed.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using testkit::countIn;
using testkit::kXvfb;
using testkit::onPath;
using testkit::Rgb;
using testkit::rgbAt;
using testkit::slurp;

// System GL and D-Bus libraries keep allocations to the end of the process; the leak checker would
// fail the run for them, so it is off for the window's child process only.
// Frames from the start to a run just begun (after the logo and the front screen's start tap) and to
// six seconds into it (the intro lasts the runner's one-second intro clip), the barrier still ahead.
constexpr int kStartFrames = 100;
constexpr int kRunFrames = 429;
// The camera's background: the sky above the far track.
constexpr std::uint32_t kCameraSky = 0x8fb8deffu;

// Takes a 320 x 180 shot of the run after that many frames; the picture, or none. The seed lays a
// track with a barrier ahead of the runner at seven seconds.
std::optional<codec::RgbaImage> shoot(const testkit::TempDir& dir, const std::string& presenter,
                                      const std::string& prefix, int frames = 10,
                                      const std::string& extra = "") {
    const std::string png = dir.file(presenter + ".png");
    const std::string cmd = prefix + " env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " + VELMOR_SOURCE_DIR "/content --screenshot " + png +
                            " --presenter " + presenter + " --frames " + std::to_string(frames) +
                            " --size 320x180 --seed 3 " + extra + " > " + dir.file("out.txt") + " 2>&1";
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
    EXPECT_EQ(img.pixel(160, 2), kCameraSky);
    EXPECT_EQ(img.pixel(5, 5), kCameraSky);
    EXPECT_NE(img.pixel(160, 175), kCameraSky);
    EXPECT_NE(img.pixel(100, 170), kCameraSky);
}

// Six seconds into the run (the logo and the front screen take the first 69 frames; the stand-in
// player has not needed to swipe yet): the following camera behind the runner, the runner in the lower
// middle, the track running into the distance between buildings under the sky, and a barrier ahead in
// the runner's lane. Colours are checked by kind in regions, not exactly, so drivers may shade a little
// differently.
void expectRunScene(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 320);
    EXPECT_EQ(img.pixel(160, 2), kCameraSky) << "sky above the far track: the camera's background";
    const auto orange = [](Rgb p) { return p.r > 120 && p.g * 100 < p.r * 76 && p.g > p.b + 25; };
    EXPECT_GT(countIn(img, 140, 95, 180, 140, orange), 300) << "the runner (orange jacket) low in the middle";
    const auto red = [](Rgb p) { return p.r > 150 && p.g < 100 && p.b < 100; };
    EXPECT_GT(countIn(img, 140, 45, 180, 62, red), 10) << "a barrier (red) ahead in the runner's lane";
    const auto brown = [](Rgb p) {
        return p.r > 70 && p.r < 140 && p.r > p.g && p.g > p.b && p.r - p.b > 20;
    };
    EXPECT_GT(countIn(img, 60, 130, 110, 170, brown), 700) << "the track's sleepers (brown) on the left lane";
}

TEST(Screenshot, SoftRasteriserDrawsTheRunnerTrainsAndTrack) {
    testkit::TempDir dir;
    auto img = shoot(dir, "soft", "", kRunFrames);
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    expectRunScene(*img);
}

TEST(Screenshot, SoftRasteriserDrawsTheStartUpScene) {
    testkit::TempDir dir;
    auto img = shoot(dir, "soft", "", kStartFrames);
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    expectTrackScene(*img);
}

TEST(Screenshot, WindowOnTheOpenGl21PathDrawsTheStartUpScene) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    auto img = shoot(dir, "gl", std::string("VELMOR_GL=2.1 ") + kXvfb, kStartFrames);
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    EXPECT_NE(slurp(dir.file("out.txt")).find("presenter GL 2.1"), std::string::npos);
    expectTrackScene(*img);
#endif
}

// The run seven seconds in, with and without the overlay: two starts of the game, so two cases that ctest
// takes side by side.
TEST(Screenshot, WindowUnderXvfbDrawsTheRunnerTrainsAndTrack) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    auto img = shoot(dir, "gl", kXvfb, kRunFrames);
    ASSERT_TRUE(img) << slurp(dir.file("out.txt"));
    // The 3.3 core path wherever the driver has it (the virtual server's software GL does).
    EXPECT_NE(slurp(dir.file("out.txt")).find("presenter GL"), std::string::npos);
    expectRunScene(*img);
#endif
}

TEST(Screenshot, WindowUnderXvfbDrawsTheOverlayTextOverTheRun) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    // With the overlay: a dark box top left, with light text pixels in it (SDL2_ttf, when a font is there).
    auto withOverlay = shoot(dir, "gl", kXvfb, kRunFrames, "--overlay");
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
    // Beside it, the sky over the far track as without the overlay (not the run itself: the runner in the
    // middle moves with the window's frame timing, which the overlay's drawing changes).
    EXPECT_EQ(withOverlay->pixel(160, 3), kCameraSky) << "the scene beside it is unchanged";
#endif
}

}  // namespace
