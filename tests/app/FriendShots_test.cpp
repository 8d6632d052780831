// The friend views as `velmor --open NAME --screenshot FILE` draws them with the software rasteriser at
// 640 x 360, for the preview's sample friends: each picture is compared with its committed golden
// picture, up to one pixel in 200 (VELMOR_UPDATE_GOLDEN=1 rewrites them after an intended change), and a
// few regions are checked by colour kind so a failing picture says what went missing.
#include "velmor_source_dir.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace friendshots {

using testkit::countIn;
using testkit::Rgb;

std::optional<codec::RgbaImage> shot(const testkit::TempDir& dir, const std::string& name, std::string& png,
                                     std::string& out) {
    const std::string file = dir.file(name + ".png");
    const std::string cmd = "env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " VELMOR_SOURCE_DIR "/content --open " + name + " --screenshot " +
                            file + " --presenter soft --size 640x360 --frames 30 > " + dir.file("out.txt") +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    out = testkit::slurp(dir.file("out.txt"));
    if (rc != 0) return std::nullopt;
    png = testkit::slurp(file);
    return codec::decodePng(png);
}

std::string goldenPath(const std::string& name) {
    return std::string(VELMOR_SOURCE_DIR) + "/tests/app/golden/friends_" + name + ".png";
}

// The sample heads: skin and the shirts' colours.
bool skin(Rgb p) {
    return p.r > 200 && p.g > 150 && p.g < 225 && p.b > 110 && p.b < 200;
}
bool collectGreen(Rgb p) {
    return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 40;
}
bool plate(Rgb p) {
    return p.r > 200 && p.g > 210 && p.b > 215;
}

struct Case {
    const char* name;
    std::function<void(const codec::RgbaImage&)> check;
};

const Case kCases[] = {
    {"FriendsUI_online",
     [](const codec::RgbaImage& img) {
         EXPECT_GT(countIn(img, 140, 90, 180, 290, skin), 150) << "the friends' pictures";
         EXPECT_GT(countIn(img, 330, 90, 450, 125, collectGreen), 500)
             << "the collect button of the first row";
     }},
    {"LeaderboardUI_online",
     [](const codec::RgbaImage& img) {
         EXPECT_GT(countIn(img, 140, 70, 500, 280, plate), 8000) << "the ranked rows";
         EXPECT_GT(countIn(img, 155, 70, 195, 280, skin), 100) << "the friends' pictures";
     }},
    {"BragPopup",
     [](const codec::RgbaImage& img) {
         EXPECT_GT(countIn(img, 260, 245, 380, 280, collectGreen), 1500) << "the share button";
     }},
};

TEST(FriendShots, TheFriendViewsMatchTheirGoldenPictures) {
    const bool update = std::getenv("VELMOR_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        std::string png, out;
        const auto img = shot(dir, c.name, png, out);
        ASSERT_TRUE(img) << out;
        ASSERT_EQ(img->width, 640);
        c.check(*img);
        if (update) {
            std::ofstream(goldenPath(c.name), std::ios::binary) << png;
            continue;
        }
        const auto golden = codec::decodePng(testkit::slurp(goldenPath(c.name)));
        ASSERT_TRUE(golden) << "missing golden picture; run with VELMOR_UPDATE_GOLDEN=1";
        ASSERT_EQ(golden->width, img->width);
        ASSERT_EQ(golden->height, img->height);
        int differing = 0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) differing += img->pixel(x, y) != golden->pixel(x, y);
        // The menus under a popup change with other features; a missing row or text differs by far more.
        EXPECT_LE(differing, img->width * img->height / 200) << "the picture differs from its golden picture";
    }
}

}  // namespace friendshots
