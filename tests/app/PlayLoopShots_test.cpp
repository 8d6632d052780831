// Pictures of the play loop's screens at 640 x 360 (half the 1280 x 720 layout): the front screen,
// the HUD during a run the stand-in player plays, and the game-over screen, each drawn by the
// software rasteriser and, when xvfb-run is installed, in the OpenGL window under a virtual X server.
// Each picture must show its widgets' colours where the layout puts them.
#include "velmor_source_dir.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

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

struct LoopShot {
    int rc = -1;
    std::string out;
    std::optional<codec::RgbaImage> image;
};

// args: "--open NAME" or the boot with the stand-in player.
LoopShot capture(const testkit::TempDir& dir, const std::string& args, const std::string& presenter,
                 int frames, const std::string& prefix = "") {
    const std::string png = dir.file("shot-" + presenter + ".png");
    const std::string cmd = prefix + " env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " VELMOR_SOURCE_DIR "/content " + args + " --screenshot " + png +
                            " --presenter " + presenter + " --frames " + std::to_string(frames) +
                            " --size 640x360 > " + dir.file("out.txt") + " 2>&1";
    LoopShot s;
    s.rc = std::system(cmd.c_str());
    s.out = slurp(dir.file("out.txt"));
    s.image = codec::decodePng(slurp(png));
    return s;
}

const auto kGreen = [](Rgb p) { return p.g > 140 && p.g > p.r + 60 && p.g > p.b + 60; };
const auto kButtonBlue = [](Rgb p) { return p.b > 180 && p.r < 100; };
const auto kFrameBlue = [](Rgb p) { return p.b > 80 && p.b > p.r + 30 && p.g < 90; };
const auto kYellow = [](Rgb p) { return p.r > 200 && p.g > 180 && p.b < 120; };
const auto kWhiteText = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };

// The green start button in the middle, the yellow title at the top.
void expectFrontScreen(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 640);
    EXPECT_GT(countIn(img, 235, 138, 405, 182, kGreen), 4000) << "the start button";
    EXPECT_GT(countIn(img, 200, 25, 440, 65, kYellow), 150) << "the title flown in";
}

// In a run: the green multiplier box and the white score digits at the top right.
void expectHud(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 640);
    EXPECT_GT(countIn(img, 500, 14, 536, 34, kGreen), 300) << "the multiplier box";
    EXPECT_GT(countIn(img, 548, 10, 625, 30, kWhiteText), 30) << "the score digits";
}

// The blue frame with the green play-again and blue home buttons.
void expectGameOver(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 640);
    EXPECT_GT(countIn(img, 150, 70, 490, 240, kFrameBlue), 20000) << "the frame";
    EXPECT_GT(countIn(img, 195, 248, 295, 272, kGreen), 1500) << "the play-again button";
    EXPECT_GT(countIn(img, 345, 248, 445, 272, kButtonBlue), 1500) << "the home button";
    EXPECT_GT(countIn(img, 330, 80, 440, 150, kWhiteText), 30) << "the numbers";
}

// Each picture is a case of its own (a start of the game each), so ctest takes them side by side.
struct LoopPicture {
    const char* name;
    const char* presenter;
    const char* args;
    int frames;
    void (*expect)(const codec::RgbaImage&);
};

// ctest's name of the case shows this rather than the row's bytes.
void PrintTo(const LoopPicture& c, std::ostream* os) {
    *os << c.name;
}

class PlayLoopShots : public ::testing::TestWithParam<LoopPicture> {};

TEST_P(PlayLoopShots, DrawTheScreenWithItsWidgetsWhereTheLayoutPutsThem) {
    const LoopPicture& c = GetParam();
    std::string prefix;
    if (std::string(c.presenter) == "gl") {
#if !VELMOR_HAVE_SDL2
        GTEST_SKIP() << "built without the window backend";
#endif
        if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        prefix = kXvfb;
    }
    testkit::TempDir dir;
    const LoopShot shot = capture(dir, c.args, c.presenter, c.frames, prefix);
    ASSERT_EQ(shot.rc, 0) << shot.out;
    ASSERT_TRUE(shot.image.has_value()) << shot.out;
    c.expect(*shot.image);
}

// The HUD is up with its multiplier box and score from about two seconds into the run: 200 frames show
// what later frames would.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PlayLoopShots,
    ::testing::Values(
        LoopPicture{"SoftRasteriserFrontScreen", "soft", "--open FrontUI", 90, expectFrontScreen},
        LoopPicture{"SoftRasteriserHud", "soft", "", 200, expectHud},
        LoopPicture{"SoftRasteriserGameOver", "soft", "--open GameoverUI", 60, expectGameOver},
        LoopPicture{"WindowUnderXvfbFrontScreen", "gl", "--open FrontUI", 90, expectFrontScreen},
        LoopPicture{"WindowUnderXvfbHud", "gl", "", 200, expectHud},
        LoopPicture{"WindowUnderXvfbGameOver", "gl", "--open GameoverUI", 60, expectGameOver}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
