// A running frame shows the run's models in their material colours: the runner (orange jacket), a
// train (blue) and coins (gold), each looked up where the game says it projects them (the screenshot's
// "probe" lines). The window under a virtual X server when xvfb-run is installed, and the software
// rasteriser always.
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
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

// Six seconds into the run (past the logo and the front screen): trains stand in both side lanes and
// coins lie ahead.
constexpr int kFrames = 440;

struct Probe {
    std::string kind;
    int x = 0, y = 0;
};

struct LookShot {
    codec::RgbaImage image;
    std::vector<Probe> probes;
    std::string output;
};

std::optional<LookShot> shoot(const testkit::TempDir& dir, const std::string& presenter,
                              const std::string& prefix) {
    const std::string png = dir.file(presenter + ".png");
    const std::string cmd = prefix + " env VELMOR_SHOT_PROBES=1 VELMOR_DATA=" + dir.path() + " " +
                            VELMOR_APP_PATH + " --content " + VELMOR_SOURCE_DIR "/content --screenshot " +
                            png + " --presenter " + presenter + " --frames " + std::to_string(kFrames) +
                            " --size 640x360 --seed 1 > " + dir.file("out.txt") + " 2>&1";
    const int rc = std::system(cmd.c_str());
    LookShot shot;
    shot.output = slurp(dir.file("out.txt"));
    EXPECT_EQ(rc, 0) << shot.output;
    auto img = codec::decodePng(slurp(png));
    if (!img) return std::nullopt;
    shot.image = std::move(*img);
    std::istringstream lines(shot.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tag;
        Probe p;
        if (words >> tag >> p.kind >> p.x >> p.y && tag == "probe") shot.probes.push_back(p);
    }
    return shot;
}

// Lit and textured surfaces keep their colour's proportions; fog (the sky's light blue) does not.
bool orange(Rgb p) {
    return p.r > 120 && p.g * 100 < p.r * 76 && p.g > p.b + 25;
}
bool gold(Rgb p) {
    return p.r > 140 && p.g * 100 >= p.r * 76 && p.b * 2 < p.g;
}
bool trainBlue(Rgb p) {
    return p.b > 90 && p.b > p.r + 50 && p.r < 110;
}

// Whether at least one probe of that kind has that share of the pixels around it of that colour.
void expectKindAtProbe(const LookShot& shot, const std::string& kind, const std::function<bool(Rgb)>& colour,
                       int half, double share) {
    int probes = 0;
    bool seen = false;
    for (const Probe& p : shot.probes) {
        if (p.kind != kind) continue;
        ++probes;
        const int x0 = std::max(0, p.x - half), x1 = std::min(shot.image.width, p.x + half + 1);
        const int y0 = std::max(0, p.y - half), y1 = std::min(shot.image.height, p.y + half + 1);
        const int hits = countIn(shot.image, x0, y0, x1, y1, colour);
        if (hits >= share * (x1 - x0) * (y1 - y0)) seen = true;
    }
    EXPECT_GT(probes, 0) << "no " << kind << " in view\n" << shot.output;
    EXPECT_TRUE(seen) << "no " << kind << " shows its colour where it projects\n" << shot.output;
}

void expectRunnerTrainAndCoins(const LookShot& shot) {
    ASSERT_EQ(shot.image.width, 640);
    expectKindAtProbe(shot, "runner", orange, 4, 0.25);
    expectKindAtProbe(shot, "train", trainBlue, 4, 0.25);
    // Coins spin: seen edge-on they are a thin gold line through the point.
    expectKindAtProbe(shot, "coin", gold, 3, 0.08);
}

TEST(RunLookShots, SoftRasteriserShowsTheRunnerATrainAndCoinsInTheirColours) {
    testkit::TempDir dir;
    auto shot = shoot(dir, "soft", "");
    ASSERT_TRUE(shot);
    expectRunnerTrainAndCoins(*shot);
}

TEST(RunLookShots, WindowUnderXvfbShowsTheRunnerATrainAndCoinsInTheirColours) {
#if !VELMOR_HAVE_SDL2
    GTEST_SKIP() << "built without the window backend";
#else
    if (!testkit::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testkit::TempDir dir;
    auto shot = shoot(dir, "gl", std::string("VELMOR_AUDIO=0 ") + testkit::kXvfb);
    ASSERT_TRUE(shot);
    EXPECT_NE(shot->output.find("presenter GL 3.3"), std::string::npos) << shot->output;
    expectRunnerTrainAndCoins(*shot);
#endif
}

}  // namespace
