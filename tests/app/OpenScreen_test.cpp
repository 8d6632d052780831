// `velmor --open NAME --screenshot FILE`: a screen opened by name on a fresh profile and captured, with
// the software rasteriser always and in the OpenGL window under a virtual X server when xvfb-run is
// installed; the pictures must show the screen's widgets.
#include "velmor_source_dir.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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

struct Shot {
    int rc = -1;
    std::string out;
    std::optional<codec::RgbaImage> image;
};

Shot open(const testkit::TempDir& dir, const std::string& name, const std::string& presenter,
          const std::string& prefix = "") {
    const std::string png = dir.file(name + "-" + presenter + ".png");
    // A data folder of its own: the game locks its data folder, and these run in parallel.
    const std::string cmd = prefix + " env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH +
                            " --content " VELMOR_SOURCE_DIR "/content --open " + name + " --screenshot " +
                            png + " --presenter " + presenter + " --size 640x360 > " + dir.file("out.txt") +
                            " 2>&1";
    Shot s;
    s.rc = std::system(cmd.c_str());
    s.out = slurp(dir.file("out.txt"));
    s.image = codec::decodePng(slurp(png));
    return s;
}

// The pause screen at 640 x 360 (half the layout's 1280 x 720): the notebook paper dimmed around a
// dark blue frame in the middle holding the mission cells, the green resume button, the blue home
// button and the white title text.
void expectPauseScreen(const codec::RgbaImage& img) {
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    const auto frame = [](Rgb p) { return p.b > 80 && p.b > p.r + 30 && p.g < 90; };
    // The frame round the mission cells (which take the challenges screen's light colours).
    EXPECT_GT(countIn(img, 130, 30, 510, 330, frame), 40000) << "the pause frame";
    const auto green = [](Rgb p) { return p.g > 140 && p.g > p.r + 60 && p.g > p.b + 60; };
    EXPECT_GT(countIn(img, 200, 292, 300, 318, green), 1500) << "the resume button";
    const auto blue = [](Rgb p) { return p.b > 180 && p.r < 100; };
    EXPECT_GT(countIn(img, 340, 292, 440, 318, blue), 1500) << "the home button";
    const auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(countIn(img, 280, 35, 360, 65, white), 30) << "the title text";
    // The paper is warm, the page on it nearly white: both redder than blue, unlike the frame.
    const auto paper = [](Rgb p) { return p.r > 60 && p.r > p.b; };
    EXPECT_GT(countIn(img, 0, 40, 100, 140, paper), 9000)
        << "the dimmed notebook page and paper around it, below the top bar";
    const auto bar = [](Rgb p) { return p.b > p.r && p.g > p.r && p.r > 40 && p.r < 120; };
    EXPECT_GT(countIn(img, 100, 2, 200, 26, bar), 500) << "the top bar over the pause screen";
}

TEST(OpenScreen, SoftRasteriserShowsThePauseScreensWidgets) {
    testkit::TempDir dir;
    const Shot s = open(dir, "PauseUI", "soft");
    ASSERT_EQ(s.rc, 0) << s.out;
    EXPECT_NE(s.out.find("velmor open PauseUI: screens [FrontUI, PauseUI], popups []"), std::string::npos)
        << s.out;
    // About a quarter of a second a frame: only the frame written is rasterised.
    EXPECT_NE(s.out.find("presenter Soft, 1 of "), std::string::npos) << s.out;
    ASSERT_TRUE(s.image.has_value());
    expectPauseScreen(*s.image);
}

TEST(OpenScreen, APopupOpensOverTheFrontScreenAndAnUnknownNameFails) {
    testkit::TempDir dir;
    const Shot popup = open(dir, "SettingsPopup", "soft");
    ASSERT_EQ(popup.rc, 0) << popup.out;
    EXPECT_NE(popup.out.find("screens [FrontUI], popups [SettingsPopup]"), std::string::npos) << popup.out;
    const Shot unknown = open(dir, "NoSuchScreen", "soft");
    EXPECT_NE(unknown.rc, 0);
    EXPECT_NE(unknown.out.find("no screen or popup is called NoSuchScreen"), std::string::npos)
        << unknown.out;
    EXPECT_EQ(unknown.out.find("[error]"), std::string::npos)
        << "the throw-away profile is not saved into its removed folder: " << unknown.out;
}

// Popups whose words come from the feature that opens them show a sample of those words when opened by
// name, not a sentence with a hole in it; the picture's texts are printed with VELMOR_SHOT_PROBES.
TEST(OpenScreen, PopupsOpenedByNameShowTheirSampleWordsAndPrintThem) {
    struct Case {
        const char* name;
        const char* text;
        const char* notShown = nullptr;  // the popup's own words for a sample that is missing
    };
    for (const Case& c :
         {Case{"ConfirmRemoveFriendPopup", "Remove Maya"},
          Case{"PublicTipsPopup", "newer"}, Case{"Publicpopup", "Festival of the rails", "Could not be read"},
          Case{"TryPvpTipPopup", "Play 2 more runs", "Play 0 more runs"},
          Case{"RealPVPSinglePropScreen", "60/100", "0/0"},
          Case{"RealPVPSinglePropScreen", "100 points win a star", "No season is running"},
          Case{"UpdateAppPopup", "A new city to run through", "What's new"}}) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        const Shot s = open(dir, c.name, "soft", "VELMOR_SHOT_PROBES=1 LANGUAGE=en LANG=C.UTF-8");
        ASSERT_EQ(s.rc, 0) << s.out;
        EXPECT_NE(s.out.find("shot text "), std::string::npos) << s.out;
        EXPECT_NE(s.out.find(c.text), std::string::npos) << s.out;
        EXPECT_EQ(s.out.find("\"\""), std::string::npos) << s.out;
        if (c.notShown) {
            EXPECT_EQ(s.out.find(c.notShown), std::string::npos) << s.out;
        }
    }
}

TEST(OpenScreen, WindowUnderXvfbShowsThePauseScreenWithItsChineseTitle) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    const Shot s = open(dir, "PauseUI", "gl", kXvfb);
    ASSERT_EQ(s.rc, 0) << s.out;
    ASSERT_TRUE(s.image.has_value()) << s.out;
    expectPauseScreen(*s.image);
#endif
}

}  // namespace

// Popups with a model stage of their own, at half size: the stage draws their models over the popups'
// blue. The board customisation popup shows a teal board in each of its four panels; the medal award of
// a character stands the award character (the sample's Carmen, in her orange jacket) between its name
// and its description.
TEST(OpenScreen, PopupsWithAStageOfTheirOwnDrawTheirModels) {
    struct Region {
        const char* what;
        int x0, y0, x1, y1;
    };
    struct Case {
        const char* popup;
        std::function<bool(Rgb)> colour;
        std::vector<Region> regions;
        int atLeast;
    };
    const auto teal = [](Rgb p) { return p.g > 150 && p.g > p.b + 10 && p.g > p.r + 80; };
    const auto jacket = [](Rgb p) { return p.r > 150 && p.r > p.b + 80 && p.g > 80; };
    for (const Case& c :
         {Case{"HoverboardCustomizationPopup",
               teal,
               {{"plain board", 75, 90, 185, 200},
                {"first theme", 240, 63, 360, 137},
                {"second theme", 240, 153, 360, 227},
                {"both themes", 415, 75, 555, 215}},
               150},
          Case{"MedalCharacterPopup", jacket, {{"award character", 270, 110, 370, 190}}, 100}}) {
        SCOPED_TRACE(c.popup);
        testkit::TempDir dir;
        const Shot s = open(dir, c.popup, "soft");
        ASSERT_EQ(s.rc, 0) << s.out;
        EXPECT_EQ(s.out.find("[error]"), std::string::npos) << s.out;
        ASSERT_TRUE(s.image.has_value());
        for (const Region& r : c.regions)
            EXPECT_GT(countIn(*s.image, r.x0, r.y0, r.x1, r.y1, c.colour), c.atLeast) << r.what;
    }
}
