// Pictures of the pages and popups that draw prize models over their layout, at 640 x 360 by the
// software rasteriser: the token box stands in its slot on the token box popup, and the awards
// introduction shows its cans beside its lines.
#include "velmor_source_dir.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using testkit::countIn;
using testkit::Rgb;

std::optional<codec::RgbaImage> capturePrize(const testkit::TempDir& dir, const std::string& name,
                                        std::string& out) {
    const std::string png = dir.file(name + ".png");
    const std::string cmd = "env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " VELMOR_SOURCE_DIR "/content --open " + name + " --screenshot " +
                            png + " --presenter soft --frames 30 --size 640x360 > " + dir.file("out.txt") +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    out = testkit::slurp(dir.file("out.txt"));
    if (rc != 0) return std::nullopt;
    return codec::decodePng(testkit::slurp(png));
}

// The token box's sides: green, clearly greener than the teal popup behind it.
const auto kPrizeBoxGreen = [](Rgb p) { return p.g > p.r + 40 && p.g > p.b + 25; };
const auto kPrizeTeal = [](Rgb p) { return p.g > 150 && p.b > 150 && p.r < 80; };
const auto kPrizeGold = [](Rgb p) { return p.r > 150 && p.g > 110 && p.b < 90 && p.r > p.b + 80; };

}  // namespace

TEST(PrizeModelShots, TheTokenBoxStandsInItsSlotOverThePopup) {
    testkit::TempDir dir;
    std::string out;
    const auto img = capturePrize(dir, "TokenMysteryBoxPopup", out);
    ASSERT_TRUE(img.has_value()) << out;
    ASSERT_EQ(img->width, 640);
    // The slot is the large guide above the middle of the popup.
    EXPECT_GT(countIn(*img, 270, 110, 370, 210, kPrizeBoxGreen), 1500) << "the box";
    EXPECT_GT(countIn(*img, 190, 50, 450, 100, kPrizeTeal), 5000) << "the popup around it";
    EXPECT_LT(countIn(*img, 190, 230, 450, 250, kPrizeBoxGreen), 50) << "nothing below the slot";
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

TEST(PrizeModelShots, TheAwardsIntroductionShowsItsCansBesideItsLines) {
    testkit::TempDir dir;
    std::string out;
    const auto img = capturePrize(dir, "AwardsPopup", out);
    ASSERT_TRUE(img.has_value()) << out;
    EXPECT_GT(countIn(*img, 170, 140, 260, 220, kPrizeGold), 200) << "the gold can";
    EXPECT_LT(countIn(*img, 400, 140, 480, 220, kPrizeGold), 20) << "the lines stand clear";
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}
