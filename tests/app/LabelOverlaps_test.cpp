// Nothing printed over a title or a line: on the shipped menus, each screen and popup as `--open` shows it
// has no shown label over another once it is at rest (the check the crawl makes on every state it reaches,
// with the overlaps the crawl knows).
#include "ShippedMenus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/CrawlExceptions.h"
#include "app/LabelOverlaps.h"
#include "app/OpenScreen.h"
#include "app/previews/Previews.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/Tournament.h"
#include "ui/framework/UIScreenController.h"

namespace {

struct LabelOverlapCase {
    const char* name;  // opened by name, as --open does
    int frames;        // flown in and settled
    bool pushed =
        false;  // pushed as the game's buttons push it, with no sample: offline, as a player meets it
};
void PrintTo(const LabelOverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelOverlaps : public apptest::ShippedMenus, public ::testing::WithParamInterface<LabelOverlapCase> {
  protected:
    ~LabelOverlaps() override {
        engine.reset();
        eng::Application::resetForTests();
    }
};

TEST_P(LabelOverlaps, NoShownLabelStandsOverAnotherAtRest) {
    const LabelOverlapCase& c = GetParam();
    openMenus();
    std::string error;
    if (c.pushed) {
        // The start's housekeeping gives the tournament its offline week, with its bands.
        Tournament::Instance().Init();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        UIScreenController::PushScreen(c.name);
    } else {
        previews::Prepare(c.name);  // the samples --open shows it with
        ASSERT_TRUE(velmor_app::OpenByName(*engine, c.name, error)) << error;
    }
    frames(c.frames);
    std::string found;
    for (const std::string& o : velmor_app::LabelsOverlapping(engine->world(), velmor_app::PopupOnTop())) {
        const auto& known = velmor_app::kCrawlKnownOverlaps;
        if (std::none_of(known.begin(), known.end(),
                         [&o](const velmor_app::CrawlException& e) { return CrawlExceptionMatches(e, o); }))
            found += "\n  " + o;
    }
    EXPECT_EQ(found, "");
}

INSTANTIATE_TEST_SUITE_P(
    ShippedMenus, LabelOverlaps,
    ::testing::Values(LabelOverlapCase{"MyInfoScreen", 180}, LabelOverlapCase{"MysteriousMallPopup", 180},
                      LabelOverlapCase{"CollectGoldBoxActivityPopup", 180},
                      LabelOverlapCase{"EventsPopup", 180}, LabelOverlapCase{"HolidaySharePopup2", 180},
                      LabelOverlapCase{"TutorialDoubleCoinsPopup", 180},
                      LabelOverlapCase{"WelfarePopup.Login", 180},
                      LabelOverlapCase{"WelfarePopup.NewLoginAct", 180},
                      LabelOverlapCase{"LuckyRollPopup", 180}, LabelOverlapCase{"WelfarePopup.Lottery", 180},
                      LabelOverlapCase{"TreasureLotteryPop", 180}, LabelOverlapCase{"TreasureMgrPop", 180},
                      LabelOverlapCase{"CelebrationPopup.TopRun", 180},
                      LabelOverlapCase{"CelebrationPopup.NewHighScore", 180},
                      LabelOverlapCase{"SlideIn.MissionSet", 150}, LabelOverlapCase{"FrontUI.Returning", 180},
                      LabelOverlapCase{"NewPlayerGiftPopup", 180}, LabelOverlapCase{"TopRunUI", 180, true}),
    [](const ::testing::TestParamInfo<LabelOverlapCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == '.') ch = '_';
        return n;
    });

}  // namespace
