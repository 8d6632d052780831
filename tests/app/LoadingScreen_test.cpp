// The shipped boot loading screen in pictures: after the logo its bar fills frame by frame while the
// gameplay scene loads, then the screen closes for the menus (the hand-over itself is checked by the
// play loop's boot). Also: the remote pictures' placeholder is what its drawing tool gives.
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using testkit::countIn;
using testkit::Rgb;
using testkit::slurp;

// A 1280 x 720 shot of the start-up after that many frames.
std::optional<codec::RgbaImage> shoot(const testkit::TempDir& dir, int frames) {
    const std::string png = dir.file("shot" + std::to_string(frames) + ".png");
    const std::string cmd = "env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH + " --content " +
                            VELMOR_SOURCE_DIR "/content --screenshot " + png + " --presenter soft --frames " +
                            std::to_string(frames) + " > " + dir.file("out.txt") + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir.file("out.txt"));
    EXPECT_EQ(slurp(dir.file("out.txt")).find("[error]"), std::string::npos) << slurp(dir.file("out.txt"));
    return codec::decodePng(slurp(png));
}

// The share of the bar's track (its middle row) that the gold fill covers.
double filled(const codec::RgbaImage& img) {
    const auto gold = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; };
    return countIn(img, 226, 659, 1054, 661, gold) / (2.0 * 828.0);
}

TEST(LoadingScreen, TheBarFillsWhileTheGameStartsThenTheScreenCloses) {
    // Six starts of the game, side by side, each in a folder of its own (declared before the futures,
    // whose destruction waits for their starts to end).
    std::vector<std::unique_ptr<testkit::TempDir>> dirs;
    const std::vector<int> frameCounts = {62, 63, 64, 65, 66, 75};
    std::vector<std::future<std::optional<codec::RgbaImage>>> shots;
    for (int frames : frameCounts) {
        testkit::TempDir& at = *dirs.emplace_back(std::make_unique<testkit::TempDir>());
        shots.push_back(std::async(std::launch::async, [&at, frames] { return shoot(at, frames); }));
    }
    std::vector<double> shares;
    for (std::size_t i = 0; i + 1 < frameCounts.size(); ++i) {
        auto img = shots[i].get();
        ASSERT_TRUE(img) << frameCounts[i];
        shares.push_back(filled(*img));
    }
    EXPECT_LT(shares[0], 0.02) << "empty at first";
    for (std::size_t i = 1; i < shares.size() - 1; ++i) EXPECT_GE(shares[i], shares[i - 1]) << i;
    EXPECT_GT(shares[3], 0.25) << "on its way";
    EXPECT_LT(shares[3], 0.5);
    EXPECT_GT(shares[4], 0.85) << "nearly full as the scene comes in";
    auto menu = shots.back().get();
    ASSERT_TRUE(menu);
    EXPECT_LT(filled(*menu), 0.5) << "the loading screen has closed";
}

TEST(LoadingScreen, ThePlaceholderPictureIsTheToolsDrawing) {
    const std::string cmd =
        "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/gen_placeholder.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_placeholder.py and commit its output";
}

}  // namespace
