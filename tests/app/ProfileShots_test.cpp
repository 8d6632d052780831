// The profile popups as `velmor --open NAME --screenshot FILE` draws them with the software rasteriser
// at 640 x 360: each shows its frame, its pictures (avatar, frame ring, selection mark) and, on the two
// info cards, the 3D character stood over its anchor.
#include "velmor_source_dir.h"

#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/codec/Png.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace profileshots {

using testkit::countIn;
using testkit::Rgb;

// Runs the game as a child process with `dir` as its data folder, so no profile carries over
// between captures. Gives nullopt when the command ends with a non-zero status; `out` is filled
// before that check, so a failing test can still print what the game said.
std::optional<codec::RgbaImage> shot(const testkit::TempDir& dir, const std::string& name, std::string& out) {
    const std::string png = dir.file(name + ".png");
    const std::string cmd = "env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " VELMOR_SOURCE_DIR "/content --open " + name + " --screenshot " +
                            png + " --presenter soft --size 640x360 --frames 30 > " + dir.file("out.txt") +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    out = testkit::slurp(dir.file("out.txt"));
    if (rc != 0) return std::nullopt;
    return codec::decodePng(testkit::slurp(png));
}

// The colour tests are loose ranges, wide enough for shading: (30, 60, 140) counts as frame blue,
// while a grey of equal channels never does.
bool frameBlue(Rgb p) {
    return p.b > 80 && p.b > p.r + 30 && p.g < 90;
}
// Blue keeps skin and gold apart: skin needs more than 110 and gold less than 90, so no pixel
// counts as both.
bool skin(Rgb p) {
    return p.r > 200 && p.g > 150 && p.g < 220 && p.b > 110 && p.b < 190;
}
bool gold(Rgb p) {
    return p.r > 200 && p.g > 150 && p.b < 90;
}
bool purple(Rgb p) {
    return p.r > 130 && p.b > 190 && p.g < 140;
}
// Green must lead both other channels, which shuts out teal: (60, 200, 180) fails, as 200 is not
// above 180 + 40.
bool green(Rgb p) {
    return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 40;
}
// The jacket and the cap of the sample character.
bool characterColours(Rgb p) {
    // Either an orange such as (180, 110, 40) or a strong red such as (220, 40, 40) will do.
    return (p.r > 150 && p.g > 80 && p.g < 140 && p.b < 70) || (p.r > 190 && p.g < 70 && p.b < 70);
}

// `name` serves as the --open argument, the picture's file name and the test's suffix, so it must
// hold only characters googletest accepts in test names.
struct Case {
    const char* name;
    std::function<void(const codec::RgbaImage&)> check;
};

const Case kCases[] = {
    {"PlayerInfoPopup",
     [](const codec::RgbaImage& img) {
         // The box is 240 by 120, about 28,800 pixels, so a little over half must be blue; the
         // rest is left to whatever is drawn on the card.
         EXPECT_GT(countIn(img, 200, 140, 440, 260, frameBlue), 15000) << "the card";
         EXPECT_GT(countIn(img, 85, 65, 145, 125, gold), 200) << "the avatar's gold frame";
         // Same centre as the ring's box above, (115, 95), but 10 pixels further in on each side.
         EXPECT_GT(countIn(img, 95, 75, 135, 115, skin), 100) << "the avatar's face";
         EXPECT_GT(countIn(img, 120, 140, 220, 290, characterColours), 300) << "the 3D character";
         EXPECT_GT(countIn(img, 400, 300, 490, 330, green), 1000) << "the add-friend button";
     }},
    {"MyInfoPopup",
     [](const codec::RgbaImage& img) {
         EXPECT_GT(countIn(img, 200, 140, 440, 260, frameBlue), 15000) << "the card";
         // The same place as the gold ring on the other card, so the colour alone tells which
         // frame is worn.
         EXPECT_GT(countIn(img, 85, 65, 145, 125, purple), 150) << "the frame in use (3)";
         EXPECT_GT(countIn(img, 120, 140, 220, 290, characterColours), 300) << "the 3D character";
     }},
    {"MyAccountPopup",
     [](const codec::RgbaImage& img) {
         // Without phone binding and invitations (the shipped switches) the frame ends below the id row.
         EXPECT_GT(countIn(img, 150, 60, 490, 170, frameBlue), 20000) << "the popup";
         // An upper bound: a frame reaching down here would fill much of these 34,000 or so
         // pixels.
         EXPECT_LT(countIn(img, 150, 200, 490, 300, frameBlue), 1000) << "no frame where the invitations were";
         EXPECT_GT(countIn(img, 175, 95, 225, 145, skin), 100) << "the avatar";
     }},
    {"MyAvatarPopup",
     [](const codec::RgbaImage& img) {
         EXPECT_GT(countIn(img, 150, 150, 490, 300, frameBlue), 20000) << "the popup";
         // This box and the face's below share the centre (208, 136); the ring's is 10 pixels
         // wider on each side.
         EXPECT_GT(countIn(img, 180, 108, 236, 164, green), 150) << "the selection ring of the avatar in use";
         EXPECT_GT(countIn(img, 190, 118, 226, 154, skin), 60) << "the avatar's face";
     }},
};

// One capture each: they run in parallel.
class ProfileShots : public ::testing::TestWithParam<int> {};

TEST_P(ProfileShots, ThePopupShowsItsFramePicturesAndModels) {
    const Case& c = kCases[GetParam()];
    testkit::TempDir dir;
    std::string out;
    const auto img = shot(dir, c.name, out);
    // Stops the test here, as `img` is dereferenced from now on.
    ASSERT_TRUE(img.has_value()) << out;
    // The boxes in the cases are pixel positions that hold only at this size.
    ASSERT_EQ(img->width, 640);
    // The closing bracket right after the name means that the popup list printed ends with this
    // one.
    EXPECT_NE(out.find(std::string("popups [") + c.name + "]"), std::string::npos) << out;
    c.check(*img);
}

// Range leaves out its end, so this gives 0 to 3, the indices of kCases; a case added there runs
// only once the end is raised too.
INSTANTIATE_TEST_SUITE_P(Popups, ProfileShots, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kCases[i.param].name);
                         });

}  // namespace profileshots
