// Pictures of the celebration popup at 640 x 360, opened by name with a mystery box of 1200 coins: the
// closed box on the sky-blue background, then (the capture taps the box open after a second) the
// prize in its glow with the count-up under it. Drawn by the software rasteriser and, when xvfb-run is
// installed, in the OpenGL window under a virtual X server.
#include "velmor_source_dir.h"

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using testkit::countIn;
using testkit::Rgb;

std::optional<codec::RgbaImage> capture(const testkit::TempDir& dir, const std::string& presenter, int frames,
                                        std::string& out, const std::string& prefix = "",
                                        const std::string& open = "CelebrationPopup") {
    const std::string png = dir.file("celebration-" + std::to_string(frames) + ".png");
    // The regions checked below are where the Chinese texts print.
    const std::string cmd = prefix + " env LC_ALL= LANG=zh_CN.UTF-8 VELMOR_DATA=" + dir.path() + " " +
                            VELMOR_APP_PATH + " --content " VELMOR_SOURCE_DIR "/content --open " + open +
                            " --screenshot " + png + " --presenter " + presenter + " --frames " +
                            std::to_string(frames) + " --size 640x360 > " + dir.file("out.txt") + " 2>&1";
    const int rc = std::system(cmd.c_str());
    out = testkit::slurp(dir.file("out.txt"));
    if (rc != 0) return std::nullopt;
    return codec::decodePng(testkit::slurp(png));
}

// The sides of the gift box: deep blue, clearly bluer than the sky behind it.
const auto kBoxBlue = [](Rgb p) { return p.r < 70 && p.g < 120 && p.b > p.r + 50 && p.b > p.g + 35; };
const auto kSky = [](Rgb p) { return p.b > 180 && p.g > 120 && p.r < 90; };
const auto kGold = [](Rgb p) { return p.r > 170 && p.g > 120 && p.b < 90 && p.r > p.b + 100; };
// The glow's rays over the sky: pale yellow.
const auto kGlow = [](Rgb p) { return p.r > 150 && p.g > 170 && p.b > 120 && p.b < p.g - 15; };
const auto kWhite = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };

void expectClosedBox(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 640);
    EXPECT_GT(countIn(img, 0, 0, 640, 60, kSky), 8000) << "the background";
    EXPECT_GT(countIn(img, 250, 100, 400, 240, kBoxBlue), 4000) << "the box";
    EXPECT_LT(countIn(img, 0, 0, 640, 360, kGlow), 200) << "no glow yet";
}

void expectRevealedPrize(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 640);
    // Where the box stood: the popup's shaded blue button below is as deep a blue as the box's sides.
    EXPECT_LT(countIn(img, 200, 60, 440, 280, kBoxBlue), 300) << "the box has left";
    EXPECT_GT(countIn(img, 260, 130, 380, 210, kGold), 1500) << "the coins";
    EXPECT_GT(countIn(img, 150, 0, 490, 360, kGlow), 8000) << "the glow";
}

// Each picture is a case of its own (a start of the game each), so ctest takes them side by side.
struct CelebrationShot {
    const char* name;
    const char* presenter;
    int frames;
    bool opened;  // after the capture's tap: the prize in its glow
};

// ctest's name of the case shows this rather than the row's bytes.
void PrintTo(const CelebrationShot& c, std::ostream* os) {
    *os << c.name;
}

class CelebrationShots : public ::testing::TestWithParam<CelebrationShot> {};

TEST_P(CelebrationShots, ShowTheBoxThenThePrizeInItsGlow) {
    const CelebrationShot& c = GetParam();
    const bool window = std::string(c.presenter) == "gl";
    std::string prefix;
    if (window) {
#if !VELMOR_HAVE_SDL2
        GTEST_SKIP() << "built without the window backend";
#endif
        if (!testkit::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        prefix = testkit::kXvfb;
    }
    testkit::TempDir dir;
    std::string out;
    const auto shot = capture(dir, c.presenter, c.frames, out, prefix);
    ASSERT_TRUE(shot.has_value()) << out;
    if (!c.opened) {
        expectClosedBox(*shot);
        if (window) {
            EXPECT_GT(countIn(*shot, 270, 275, 370, 300, kWhite), 40) << "the tap-to-open text";
        }
    } else {
        expectRevealedPrize(*shot);
        if (window) {
            EXPECT_GT(countIn(*shot, 260, 222, 380, 248, kWhite), 60)
                << "the coins counted up under the prize";
        }
    }
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

// The software rasteriser is slow in the checked build: the glow is full 2.5 s after the tap.
INSTANTIATE_TEST_SUITE_P(Pictures, CelebrationShots,
                         ::testing::Values(CelebrationShot{"SoftRasteriserClosedBox", "soft", 30, false},
                                           CelebrationShot{"SoftRasteriserPrizeInItsGlow", "soft", 210, true},
                                           CelebrationShot{"WindowUnderXvfbClosedBox", "gl", 30, false},
                                           CelebrationShot{"WindowUnderXvfbPrizeGlowAndCountUp", "gl", 330,
                                                           true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A board won: the model controller's backdrop stands behind the avatar, its ring of pale stripes over
// the sky-blue background (whose own rays are deeper blues).
TEST(CelebrationBackdrop, ABoardUnlockShowsTheStripesOfTheModelControllersBackdrop) {
    testkit::TempDir dir;
    std::string out;
    const auto shot = capture(dir, "soft", 30, out, "", "CelebrationPopup.BoardUnlock");
    ASSERT_TRUE(shot.has_value()) << out;
    const auto paleStripe = [](Rgb p) { return p.r > 110 && p.g > 190 && p.b > 215; };
    EXPECT_GT(countIn(*shot, 0, 200, 250, 360, paleStripe), 400) << "the stripes below the avatar's left";
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

}  // namespace
