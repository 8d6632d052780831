/*
 * Checks how a GPU name and the screen's size and density turn into a device's performance level,
 * form factor and resolution class. The fixture writes a small score table into a temporary
 * content folder and selects Android. The categorizer tests drive the GPU lookup directly, while
 * the device tests go through measure(), which resets the device info, sets screen and GPU, and
 * then asks for the instance. That order matters because the instance keeps what it sampled when
 * first built. The last test swaps the small table for the one in the source tree's content
 * folder.
 */
#include "velmor_source_dir.h"
#include "data/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/ShaderGlobals.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using Tovrik::Common::Performance::AndroidGPUCategorizer;
using Tovrik::Common::Performance::CategoryThresholds;
using Tovrik::Common::Performance::GPUCategory;
using PL = DeviceInfo::PerformanceLevel;
using FF = DeviceInfo::FormFactor;

namespace {
// Shared by both test suites through the aliases below. The platform, screen, device and shader
// globals are process-wide, so TearDown puts them back for whichever test runs next.
struct DeviceInfoFixture : ::testing::Test {
    testkit::ScopedDataPath data;
    testkit::TempDir content;
    void SetUp() override {
        DeviceInfo::ResetForTests();
        OnlineSettings::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Android);
        eng::Resources::setContentRoot(content.path());
        // Besides three usable keys of growing length, the table holds a comment, an empty line, a
        // score with an empty key and a line with no score, so every lookup also runs past the odd
        // lines.
        table("# comment\nadreno 900\n\n 5000\nadreno5 1200\nadreno530 1500\nbroken\n");
    }
    void TearDown() override {
        DeviceInfo::ResetForTests();
        OnlineSettings::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        eng::Screen::resetForTests();
        eng::Device::resetForTests();
        eng::ShaderGlobals::resetForTests();
    }
    void table(const std::string& text) {
        std::filesystem::create_directories(content.path() + "/Tovrik/Performance");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the content root is set again.
        std::ofstream(content.path() + "/Tovrik/Performance/AndroidGPUScores.txt") << text;
        eng::Resources::setContentRoot(content.path());
    }
    // Relies on the platform and table chosen beforehand and leaves the online settings alone, so
    // a test can set a switch first and have the measurement see it. Check the returned object
    // before calling this again, since each call resets the instance.
    DeviceInfo& measure(int w, int h, float dpi, const std::string& gpu) {
        DeviceInfo::ResetForTests();
        eng::Screen::setSize(w, h);
        eng::Screen::setDpi(dpi);
        eng::Device::setGpuName(gpu);
        return DeviceInfo::Instance();
    }
};
}  // namespace

using AndroidGPUCategorizerTest = DeviceInfoFixture;
using DeviceInfoTest = DeviceInfoFixture;

// The name "Adreno (TM) 505" becomes "adreno505", which contains both "adreno" (900) and "adreno5"
// (1200); the longer key wins and gives 1200. That is High against a threshold of 1000 and Low
// against 1400. A name that contains no usable key scores 0 and is Unknown, not Low.
TEST_F(AndroidGPUCategorizerTest, LongestContainedKeyGivesScoreAndCategory) {
    const struct {
        const char* gpu;
        float threshold;
        int32_t score;
        GPUCategory category;
    } cases[] = {
        {"Adreno (TM) 530", 1000, 1500, GPUCategory::High},
        {"Adreno (TM) 505", 1000, 1200, GPUCategory::High},
        {"Adreno (TM) 505", 1400, 1200, GPUCategory::Low},
        {"Adreno (TM) 320", 1000, 900, GPUCategory::Low},
        {"Mali-T760", 1000, 0, GPUCategory::Unknown},
    };
    for (const auto& c : cases) {
        // The categorizer holds its result in static state, so each case starts from a reset one
        // before it sets the GPU name and initializes.
        AndroidGPUCategorizer::ResetForTests();
        eng::Device::setGpuName(c.gpu);
        std::vector<std::string> unknown;
        AndroidGPUCategorizer::Initialize(CategoryThresholds{c.threshold},
                                          [&](const std::string& n) { unknown.push_back(n); });
        EXPECT_EQ(AndroidGPUCategorizer::gpuScore(), c.score) << c.gpu;
        EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), c.category) << c.gpu;
        EXPECT_EQ(unknown, c.category == GPUCategory::Unknown ? std::vector<std::string>{c.gpu}
                                                              : std::vector<std::string>{})
            << c.gpu << ": the callback gets the name as the engine reports it";
    }
    EXPECT_EQ(AndroidGPUCategorizer::NormaliseName("Adreno (TM) 530"), "adreno530");
}

TEST_F(AndroidGPUCategorizerTest, TableSkipsCommentsEmptyKeysAndLinesWithoutScore) {
    testkit::LogCapture log;
    // The comment line is dropped although it ends in a number. The second "adreno" replaces 900
    // with 950 but stays first in the list. The empty key is kept here with its score of 5, so it
    // is the lookup, not the parser, that has to pass over it.
    const auto scores = AndroidGPUCategorizer::ParseScores("# x 1\nadreno 900\n\n 5\nadreno 950\nbroken\n");
    const std::vector<std::pair<std::string, int32_t>> expected = {{"adreno", 950}, {"", 5}};
    EXPECT_EQ(scores, expected) << "a repeated key keeps its first place";
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "AndroidGPUCategorizer: no score in line \"broken\""));
    // The empty key of " 5000" never wins, though every name "contains" it.
    eng::Device::setGpuName("Vivante GC1000");
    // This lookup uses the fixture's table, not the text parsed above. If the empty key matched,
    // its 5000 would beat the threshold and give High. The null callback shows that an unmatched
    // name needs no listener.
    AndroidGPUCategorizer::Initialize(CategoryThresholds{1000}, nullptr);
    EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::Unknown);
}

TEST_F(AndroidGPUCategorizerTest, DesktopAndUninitialisedLeaveTheCategoryUnknown) {
    testkit::LogCapture log;
    AndroidGPUCategorizer::CalculateGpuCaterogy(CategoryThresholds{1000});
    EXPECT_TRUE(log.has(eng::LogLevel::Warning,
                        "The AndroidGPUCategorizer needs to be initialized before "
                        "calling CalculateGpuCaterogy!"));
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    eng::Device::setGpuName("Adreno (TM) 530");
    // The same name scores 1500 on Android. On the desktop it stays Unknown with score 0, while
    // the info text still carries the GPU's name.
    AndroidGPUCategorizer::Initialize(CategoryThresholds{1000}, nullptr);
    EXPECT_EQ(AndroidGPUCategorizer::gpuCategory(), GPUCategory::Unknown);
    EXPECT_EQ(AndroidGPUCategorizer::gpuInfo(), "Adreno (TM) 530 Category: Unknown Score: 0");
}

// The first four GPUs match no key, so their level has to come from something other than a score:
// 720x1280 gives High, 480x800 gives Low. With a match the score counts, 1500 for High and 900 for
// Low. The same 480x800 is medium at 240 dpi and iPad at 100, so the form factor depends on
// density as well as pixels. A reported dpi of 0 reads back as 300.
TEST_F(DeviceInfoTest, ScreenAndGpuGiveFormFactorResolutionAndPerformance) {
    const struct {
        int w, h;
        float dpi;
        const char* gpu;
        PL level;
        FF form;
        bool highres;
        float dpiRead;
    } cases[] = {
        {720, 1280, 320, "Unmatched GPU", PL::High, FF::large, true, 320},
        {480, 800, 240, "Unmatched GPU", PL::Low, FF::medium, true, 240},
        {480, 800, 100, "Unmatched GPU", PL::Low, FF::iPad, true, 100},
        {320, 640, 240, "Unmatched GPU", PL::Low, FF::medium, false, 240},
        {480, 854, 240, "Adreno (TM) 530", PL::High, FF::medium, true, 240},
        {320, 480, 0, "Adreno (TM) 320", PL::Low, FF::iPad, false, 300},
    };
    for (const auto& c : cases) {
        DeviceInfo& d = measure(c.w, c.h, c.dpi, c.gpu);
        EXPECT_EQ(d.performanceLevel, c.level) << c.w << "x" << c.h << " " << c.gpu;
        EXPECT_EQ(d.formFactor(), c.form) << c.w << "x" << c.h << " at " << c.dpi;
        EXPECT_EQ(d.isHighres(), c.highres) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(d.dpi(), c.dpiRead);
    }
    // The test never writes these two globals; they are a side effect of measuring the device.
    EXPECT_EQ(eng::ShaderGlobals::getInt("_BackgroundBlendSrcMode"), 5);
    EXPECT_EQ(eng::ShaderGlobals::getInt("_BackgroundBlendDstMode"), 10);
    // The instance is still the one from the last case, which is Low: it meets a demand for Low
    // but not for Medium.
    EXPECT_TRUE(DeviceInfo::Instance().IsDeviceCapablePerformance(PL::Low));
    EXPECT_FALSE(DeviceInfo::Instance().IsDeviceCapablePerformance(PL::Medium));
}

TEST_F(DeviceInfoTest, OnlineSwitchForcesLowAndIsSampledOnce) {
    // Cached settings are what the first measurement sees.
    OnlineSettings::SetForTests({{"SetPerformanceLevelFalse", "1"}});
    // This screen and GPU would otherwise rate High, so Low can only come from the switch.
    // Clearing the settings afterwards changes nothing, because Instance() hands back the object
    // already built.
    EXPECT_EQ(measure(1080, 1920, 400, "Adreno (TM) 530").performanceLevel, PL::Low);
    OnlineSettings::SetForTests({});
    EXPECT_EQ(DeviceInfo::Instance().performanceLevel, PL::Low) << "not rebuilt within the process";
}

TEST_F(DeviceInfoTest, ShippedTableLoadsFromContent) {
    // An empty root takes the fixture's folder out of play, so the table is looked up under the
    // content path instead. TearDown does not touch that path, which is why the test clears it
    // itself at the end.
    eng::Resources::setContentRoot("");
    eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
    DeviceInfo& d = measure(480, 854, 240, "Adreno (TM) 540");
    EXPECT_EQ(d.gpuCategory(), GPUCategory::High);
    // Only a lower bound is checked, so scores in the table can be retuned without breaking this
    // test.
    EXPECT_GT(d.gpuScore(), 1000);
    eng::Application::setContentPath("");
}
