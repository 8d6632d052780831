// The challenge pages' header: its icon is placed a frame after it is made, and a raised multiplier blinks
// with a burst of stars that a reset puts away.
#include "ui/celebration/ChallengesScreen.h"

#include <string>
#include <vector>

#include "ShippedPageFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Button.h"

namespace {
// Puts a fresh clone of the shipped header into the world for each test. The world owns the clone,
// so top is a borrowed pointer.
class PageTopTest : public ShippedPageTest<Page> {
  protected:
    void SetUp() override {
        ShippedPageTest::SetUp();
        // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests use
        // top without checking it again.
        const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/Challenges/PageTop");
        ASSERT_NE(tpl, nullptr);
        top = engine.world().clone(*tpl).get<PageTop>();
        ASSERT_NE(top, nullptr);
    }
    PageTop* top = nullptr;
};
}  // namespace

TEST_F(PageTopTest, TheIconIsPlacedOnTheFrameAfterItIsMade) {
    PageTop::TopIconPayload icon{"Prefabs/UI/Challenges/DailyChallengeIcon"};
    icon.localPositionOffset = {5, -3, 0};
    icon.localScaleOffset = {2, 2, 1};
    top->MakeIcon(icon);
    ASSERT_NE(top->icon(), nullptr);
    // Kept only to compare addresses. It is not dereferenced after the second MakeIcon, which may
    // leave it dangling.
    eng::Node* first = top->icon();
    // No frame runs between the two calls, so the first icon is replaced while its placement is
    // still pending. If both placements landed on the new icon and added up, x would read 10
    // instead of 5.
    top->MakeIcon(icon);
    engine.runFrames(2);
    ASSERT_NE(top->icon(), nullptr);
    EXPECT_NE(top->icon(), first) << "a new icon replaces the one made before";
    EXPECT_EQ(top->icon()->parent(), top->_iconAnchor);
    EXPECT_EQ(top->icon()->layer(), top->_iconAnchor->layer());
    const eng::Vec3 p = top->icon()->xform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, -3);
    EXPECT_FLOAT_EQ(top->icon()->xform().localScale().x, 2) << "the offsets were applied once";
}

TEST_F(PageTopTest, TheBlinkRestartsTheStarBurstAndAResetPutsItAway) {
    ASSERT_NE(top->_starBurstVFX, nullptr);
    top->Setup({});
    EXPECT_FALSE(top->_starBurstVFX->node().isActiveSelf());
    top->PlayMultiplierAnimations();
    float waited = 0;
    // Setup left the burst hidden, otherwise this loop would end at once with waited at 0. The
    // two-second cap keeps a burst that never starts from hanging the test.
    while (!top->_starBurstVFX->node().isActiveSelf() && waited < 2) {
        engine.runFrame();
        waited += eng::Time::unscaledDelta();
    }
    // Time is counted in whole frames, so waited can overshoot the start slightly; the tolerance
    // absorbs that.
    EXPECT_NEAR(waited, top->_iconScaleEffectDelay + top->_iconScaleEffectDuration, 0.05f);
    EXPECT_TRUE(top->_starBurstVFX->isPlaying());
    // No frame runs before the next check, so the reset has to hide the burst immediately, even
    // while it is playing.
    top->ResetAnimations();
    EXPECT_FALSE(top->_starBurstVFX->node().isActiveSelf());
}

TEST_F(PageTopTest, TheShippedScreenListsItsPagesInThePageIndexOrder) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/ChallengesScreen");
    ASSERT_NE(tpl, nullptr);
    eng::Node& shipped = engine.world().clone(*tpl);
    const ChallengesScreen* screen = shipped.get<ChallengesScreen>();
    ASSERT_NE(screen, nullptr);
    // Its buttons are the footer's alone: no button of its own opens the tabbed daily challenge screen.
    std::vector<ui::Button*> buttons;
    shipped.findAllInTree<ui::Button>(buttons, true);
    EXPECT_TRUE(buttons.empty());
    // Fatal, because the lookups below index this list by enum value. Further pages are allowed.
    ASSERT_GE(screen->pageTemplates.size(), 3u);
    using P = ChallengesScreen::PageIndex;
    // The enum value is the position in the layout's list, so reordering either one alone breaks
    // this match.
    for (const auto& [index, name] :
         {std::pair{P::DailyChallengePage, "DailyChallengePage"}, std::pair{P::MissionsPage, "MissionsPage"},
          std::pair{P::WeeklyHuntPage, "WeeklyHuntPage"}})
        EXPECT_EQ(screen->pageTemplates[static_cast<std::size_t>(index)],
                  "Prefabs/UI/Challenges/" + std::string(name));
}
