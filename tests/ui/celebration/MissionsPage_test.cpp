// The missions page: a mission skipped from its cell fills the next dot 1.8 s later; the set's last
// mission plays the set sequence in its order; a paid skip that cannot be paid leaves the cell open,
// in family mode too.
#include <algorithm>
#include <string>
#include <vector>

#include "ShippedPageFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/celebration/MissionsPage.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {

class MissionsPageTest : public ShippedPageTest<MissionsPage> {
  protected:
    // The base sets up first. The static state of the shop and the breadcrumb is cleared before
    // the page opens, so nothing from an earlier test reaches it, and the coins then cover the
    // skips.
    void SetUp() override {
        ShippedPageTest::SetUp();
        InAppManager::ResetForTests();
        Breadcrumb::ForgetForTests();
        OpenPage("Prefabs/UI/Challenges/MissionsPage");
        PlayerInfo::Instance().amountOfCoins(100000);
    }
    void TearDown() override {
        eng::Prefs::deleteKey("IsParentsModelOn");
        InAppManager::ResetForTests();
        Breadcrumb::ForgetForTests();
        ShippedPageTest::TearDown();
    }
    // Looks the set up anew on each call, so after the page has changed sets the same index gives
    // a cell of the new set. The result can be null while a slot is empty, and the index is not
    // checked.
    MissionCell* cell(int i) const {
        return page->cells(page->GetCurrentSetIndex())[static_cast<std::size_t>(i)];
    }
    // Goes up by one for a whole set, not for each mission; the sequence test compares it before
    // and after the third skip.
    int level() const { return PlayerInfo::Instance().Missions().missionCompletedSum(); }
};

}  // namespace

TEST_F(MissionsPageTest, ASkippedMissionFillsTheNextDotWhenItsCellCallsBack) {
    ASSERT_NE(page->missionSetProgress(), nullptr);
    ASSERT_EQ(page->cells(page->GetCurrentSetIndex()).size(), 3u);
    EXPECT_EQ(page->missionSetProgress()->filledDots(), 0);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    cell(0)->OnBuyClicked();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins - cell(0)->skipPrice());
    EXPECT_TRUE(cell(0)->hasSkippedMission());
    float waited = 0;
    // Polls frame by frame to measure the delay; the limit of 5 s turns a dot that never fills
    // into a failed check.
    while (page->missionSetProgress()->filledDots() == 0 && waited < 5) {
        engine.runFrame();
        waited += eng::Time::unscaledDelta();
    }
    EXPECT_NEAR(waited, 1.8f, 0.05f);
    // Runs on well past the callback to show that one skip fills one dot only and starts no reward
    // bounce.
    engine.runFrames(120);
    EXPECT_EQ(page->missionSetProgress()->filledDots(), 1);
    EXPECT_EQ(page->missionSetProgress()->rewardBounces(), 0);
    EXPECT_FALSE(page->missionCompleteAnimationInProgress());
}

TEST_F(MissionsPageTest, TheLastMissionOfAStorylineSetPlaysTheSetSequenceInOrder) {
    const int startLevel = level();
    cell(0)->OnBuyClicked();
    cell(1)->OnBuyClicked();
    // Both dots must be in before the third skip, so that the sequence recorded below starts from
    // two.
    engine.runFrames(60 * 4);
    ASSERT_EQ(page->missionSetProgress()->filledDots(), 2);
    const int oldSlot = page->GetCurrentSetIndex();
    std::vector<std::string> steps;
    // Keeps only the first sighting of a step, so the list holds the order in which steps began,
    // however many frames each one lasts.
    auto once = [&](const std::string& s) {
        if (std::find(steps.begin(), steps.end(), s) == steps.end()) steps.push_back(s);
    };
    cell(2)->OnBuyClicked();
    // The level rises within the click itself; the animation that follows only shows it.
    EXPECT_EQ(level(), startLevel + 1);
    bool newCellsOut = false;
    for (int f = 0; f < 60 * 8; ++f) {
        engine.runFrame();
        auto* row = page->missionSetProgress();
        if (row->filledDots() == 3) once("third dot");
        if (row->rewardBounces() == 1) once("reward bounce");
        // From a start level of 4, say, the text looked for is "x5".
        if (page->top() && page->top()->lastBlinkText() == "x" + std::to_string(startLevel + 1))
            once("multiplier");
        if (page->GetCurrentSetIndex() != oldSlot) {
            const auto fresh = page->cells(page->GetCurrentSetIndex());
            // The new cells must be seen far to the left at least once; cells that simply appeared
            // in place would never record the slide.
            if (!fresh.empty() && fresh[0] && fresh[0]->node().xform().localPosition().x < -300)
                newCellsOut = true;
            if (newCellsOut) once("new cells slide in");
            bool oldGone = true;
            // Cells of the old set read as null once they are gone, and all of them must be null
            // in the same frame.
            for (auto* c : page->cells(oldSlot)) oldGone = oldGone && c == nullptr;
            if (oldGone) once("old cells gone");
        }
        // Needs the five earlier steps first, so this can only be recorded as the sixth; if one of
        // them is missing, it is missing too.
        if (steps.size() > 4 && row->filledDots() == 0) once("dots emptied");
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"third dot", "reward bounce", "multiplier",
                                               "new cells slide in", "old cells gone", "dots emptied"}));
    EXPECT_FALSE(page->missionCompleteAnimationInProgress());
    const auto fresh = page->cells(page->GetCurrentSetIndex());
    ASSERT_EQ(fresh.size(), 3u);
    for (auto* c : fresh) {
        ASSERT_NE(c, nullptr);
        // Compared exactly: the slide must end by setting the resting place, not by coming close
        // to it.
        EXPECT_EQ(c->node().xform().localPosition().x, 0);
        EXPECT_FALSE(c->payload().missionInfo.complete);
    }
    EXPECT_EQ(page->currentMissionSetCompletedSum(), startLevel + 1);
}

// The slide's last step, past its duration, swings a new cell a little beyond its place before it rests
// there (frames of 70 ms end the one-second slide at 1.05 s).
TEST_F(MissionsPageTest, ANewCellSwingsPastItsPlaceOnTheSlidesLastStepThenRests) {
    const int oldSlot = page->GetCurrentSetIndex();
    for (int i = 0; i < 3; ++i) cell(i)->OnBuyClicked();
    float furthest = -1000;
    for (int f = 0; f < 150; ++f) {
        // Fourteen frames reach 0.98 s and the fifteenth 1.05 s, so the last step lands 0.05 s
        // beyond the slide's end.
        engine.runFrame(0.07);
        // The old cells already rest at 0 and would hide how far the new ones travel, so frames
        // before the change of sets are left out.
        if (page->GetCurrentSetIndex() == oldSlot) continue;
        if (MissionCell* fresh = cell(0))
            furthest = std::max(furthest, fresh->node().xform().localPosition().x);
    }
    EXPECT_GT(furthest, 1.0f);
    ASSERT_NE(cell(0), nullptr);
    EXPECT_EQ(cell(0)->node().xform().localPosition().x, 0);
}

TEST_F(MissionsPageTest, HidingMidSequenceAndShowingAgainShowsTheNewSetAtRest) {
    for (int i = 0; i < 3; ++i) cell(i)->OnBuyClicked();
    engine.runFrames(60 * 3);
    page->Hide();
    // No frame runs between Show and the checks, so Show itself must settle the page: dots empty,
    // new cells in place.
    page->Show();
    EXPECT_EQ(page->missionSetProgress()->filledDots(), 0);
    for (auto* c : page->cells(page->GetCurrentSetIndex())) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->node().xform().localPosition().x, 0);
    }
    // The slot of the finished set must be empty as well, although its cells had no chance to
    // finish their animation.
    for (auto* c : page->cells(page->GetOtherSetIndex())) EXPECT_EQ(c, nullptr);
}

TEST_F(MissionsPageTest, ASkipThatCannotBePaidLeavesTheCellOpenInFamilyModeToo) {
    // Both rounds click the same cell, so the second depends on the first having left it open.
    for (const bool family : {false, true}) {
        SCOPED_TRACE(family ? "family mode" : "normal");
        eng::Prefs::setInt("HasBoughtParentsModel", family ? 1 : 0);
        eng::Prefs::setInt("IsParentsModelOn", family ? 1 : 0);
        // Ten coins must stay below the skip price; a cell that could be paid for would be skipped
        // and the balance would drop.
        PlayerInfo::Instance().amountOfCoins(10);
        cell(1)->OnBuyClicked();
        EXPECT_FALSE(cell(1)->hasSkippedMission());
        EXPECT_TRUE(cell(1)->skipEnabled());
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 10);
    }
}

TEST(MissionCellLayout, TheHeaderFollowsTheCellHeight) {
    EXPECT_EQ(MissionCell::HeaderHeightFor(80, 0), 45);
    // The step lies between 88 and 89: a height of 88 still gives 45, while 89 gives 50.
    EXPECT_EQ(MissionCell::HeaderHeightFor(88, 0), 45);
    EXPECT_EQ(MissionCell::HeaderHeightFor(89, 0), 50);
    EXPECT_EQ(MissionCell::HeaderHeightFor(120, 50), 50);
}
