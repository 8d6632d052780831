// `velmor --open NAME` in each language: the sample server texts a screen opened by name shows, from
// content/previews or written in the previews' code, are in the language the game chose.
#include "velmor_source_dir.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

// The texts the screen's picture shows (VELMOR_SHOT_PROBES), opened on a fresh profile in the locale.
std::vector<std::string> ShownTexts(const std::string& name, const std::string& locale, std::string& out) {
    testkit::TempDir dir;
    const std::string cmd = "env LC_ALL=" + locale + " VELMOR_SHOT_PROBES=1 VELMOR_DATA=" + dir.path() + " " +
                            VELMOR_APP_PATH + " --content " VELMOR_SOURCE_DIR "/content --open " + name +
                            " --screenshot " + dir.file("shot.png") + " --size 640x360 > " +
                            dir.file("out.txt") + " 2>&1";
    const int rc = std::system(cmd.c_str());
    out = testkit::slurp(dir.file("out.txt"));
    EXPECT_EQ(rc, 0) << out;
    std::vector<std::string> texts;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("shot text ")) texts.push_back(line.substr(10));
    return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t.find(text) != std::string::npos) return true;
    return false;
}

// Opened in English the screen shows `english` and not one CJK character; in Chinese `chinese` and not
// the English.
void ExpectInTheChosenLanguage(const std::string& name, const std::string& english,
                               const std::string& chinese) {
    std::string out;
    const std::vector<std::string> inEnglish = ShownTexts(name, "en_US.UTF-8", out);
    ASSERT_FALSE(inEnglish.empty()) << out;
    EXPECT_TRUE(Shows(inEnglish, english)) << out;
    for (const std::string& t : inEnglish) EXPECT_FALSE(testkit::hasCjk(t)) << t;
    const std::vector<std::string> inChinese = ShownTexts(name, "zh_CN.UTF-8", out);
    EXPECT_TRUE(Shows(inChinese, chinese)) << out;
    EXPECT_FALSE(Shows(inChinese, english)) << out;
}

// Screens that show no player's name: with English chosen not one CJK character, with Chinese chosen
// the sample's Chinese.
TEST(Previews, SampleServerTextsAreInTheChosenLanguage) {
    struct Case {
        const char* name;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"GiftPopupSingapore", "Buy now", "立即购买"},                   // written in the previews' code
        {"ScoreActivityPopup", "Score Big, Win Big", "累计得分赢大礼"},  // the same
        {"WelfarePopup", "Login Rewards", "累积登录"},                   // content/previews/Welfare.json
        {"FrontUIActCenterPopup", "Ranked Race", "排位赛"},              // content/previews/Holiday.json
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectInTheChosenLanguage(c.name, c.english, c.chinese);
    }
}

// Sample players' names follow the chosen language too: with English chosen the screen shows the
// name's English form and not one CJK character, with Chinese chosen its Chinese form.
struct SampleNameCase {
    const char* name;
    const char* english;
    const char* chinese;
};

class PreviewsSampleNames : public ::testing::TestWithParam<SampleNameCase> {};

TEST_P(PreviewsSampleNames, AreInTheChosenLanguage) {
    const SampleNameCase& c = GetParam();
    ExpectInTheChosenLanguage(c.name, c.english, c.chinese);
}

INSTANTIATE_TEST_SUITE_P(
    Previews, PreviewsSampleNames,
    ::testing::Values(SampleNameCase{"MyInfoScreen", "Parkour Kid", "跑酷小王"},  // the previews' code
                      SampleNameCase{"GameoverUI", "Gale Kid",
                                     "疾风少年"},  // content/previews/Challenge.json
                      SampleNameCase{"RealPVPRoom.Invite", "Board Ace", "滑板达人"},  // a room member in code
                      SampleNameCase{"Invite_Friends_Popup.Near", "Rail Flyer", "铁轨飞人"},
                      SampleNameCase{"LuckyRollPopup", "Parkour Kid won",
                                     "跑酷小王"}),  // a winner beside the code's prize texts
    [](const ::testing::TestParamInfo<SampleNameCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '.') ch = '_';
        return n;
    });

}  // namespace
