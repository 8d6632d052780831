// The award cells and the awards screen: cells fill lazily, show their state, and a collected tier is
// paid through the celebration popup and lights its tier icon at the next build.
#include "ui/celebration/AwardCell.h"

#include <algorithm>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "meta/progression/AwardsManager.h"
#include "online/social/SocialManager.h"
#include "ui/celebration/AwardsPopup.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

using namespace com::tovrik::awards;
using S = AwardCellHelper::AwardCellState;

namespace {

class AwardCellTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        AwardsManager::ResetForTests();
        RewardManager::ResetForTests();
        eng::Prefs::deleteAll();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
        auto& p = PlayerInfo::Instance();
        if (!p._stats) p._stats = std::make_unique<Statistics>();
        p._stats->Set(Stat::MissionCompleted, 20);
        AwardsManager::Instance().InitTrophies();
        award = AwardsManager::Instance().GetAwardForId(AwardId::COMPLETE_X_MISSIONS);
        ASSERT_NE(award, nullptr);
        p._stats->Set(Stat::MissionCompleted, 27);
        ASSERT_EQ(award->awardState(), AwardState::Collectible);
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/AwardsScreen");
        ASSERT_NE(tpl, nullptr);
        screen = engine.world().clone(*tpl).get<AwardsScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Init();
        screen->Show();
    }
    void TearDown() override {
        RewardManager::ResetForTests();
        AwardsManager::ResetForTests();
        eng::Time::setTimeScale(1);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    AwardCellHelper* cellOf(const Award* a) const {
        for (auto* c : screen->cells())
            if (c->award() == a) return c;
        return nullptr;
    }
    eng::Engine engine;
    Award* award = nullptr;
    AwardsScreen* screen = nullptr;
};

}  // namespace

TEST_F(AwardCellTest, TheScreenListsCollectibleFirstAndFillsOnlyTheFirstCellsAtOnce) {
    ASSERT_FALSE(screen->cells().empty());
    EXPECT_EQ(screen->cells().front()->award(), award);
    const auto filled = std::count_if(screen->cells().begin(), screen->cells().end(),
                                      [](const AwardCellHelper* c) { return c->HasSetupCellContent(); });
    EXPECT_EQ(filled, 5);
    for (const auto* c : screen->cells()) {
        const auto id = c->award()->trophyData().id;
        EXPECT_NE(id, AwardId::Treasure_Get);
        EXPECT_NE(id, AwardId::Treasure_Upgrade);
    }
    // A cell fills on the frame its top edge scrolls into the list's window, not rows later.
    auto* scroller = screen->_tableGO->parent()->get<ui::Scroller>();
    ASSERT_NE(scroller, nullptr) << "the list scrolls";
    scroller->moveRelative({0, 100, 0});
    engine.runFrame();
    EXPECT_TRUE(screen->cells()[5]->HasSetupCellContent()) << "its top edge shows";
    EXPECT_FALSE(screen->cells()[6]->HasSetupCellContent()) << "still below the window";
    scroller->moveRelative({0, 5000, 0});
    engine.runFrame();
    EXPECT_TRUE(screen->cells().back()->HasSetupCellContent());
}

// The table lays the rows out one under the other in the order of their names, the title first, each
// centred across the list; a rebuilt list is laid out afresh.
TEST_F(AwardCellTest, TheRowsStandOneUnderTheOtherInTheOrderOfTheirNamesCentredInTheList) {
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        if (build == 1) screen->LoadAwards();
        auto* table = screen->_tableGO->get<ui::Table>();
        ASSERT_NE(table, nullptr);
        const std::vector<eng::Node*> rows = table->children();
        ASSERT_GT(rows.size(), 2u);
        EXPECT_EQ(rows.front()->name(), "000header");
        EXPECT_EQ(rows[1]->name(), "001cell");
        const float tableX = screen->_tableGO->xform().localPosition().x;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_LT(rows[i - 1]->name(), rows[i]->name());
            const float above = rows[i - 1]->xform().localPosition().y,
                        here = rows[i]->xform().localPosition().y;
            // A cell is 100 high: the next stands clear below it.
            EXPECT_GE(above - here, i == 1 ? 70.0f : 100.0f) << rows[i]->name();
            EXPECT_NEAR(tableX + rows[i]->xform().localPosition().x, 0, 1) << rows[i]->name();
        }
    }
}

TEST_F(AwardCellTest, ACollectibleCellOffersItsKeysAndCollectingPaysThemThroughTheCelebration) {
    AwardCellHelper* cell = screen->cells().front();
    EXPECT_EQ(cell->cellState(), S::Collectible);
    EXPECT_TRUE(cell->_collectButtonParent->isActiveSelf());
    EXPECT_FALSE(cell->_progressBarParent->isActiveSelf());
    EXPECT_TRUE(cell->_stickerIconSprite->node().isActiveSelf());
    EXPECT_TRUE(cell->wiggling());
    ASSERT_NE(cell->wiggleAnimation, nullptr);
    EXPECT_TRUE(cell->wiggleAnimation->isPlaying()) << "the collect button wiggles";
    for (auto* other : screen->cells()) {
        if (other->cellState() != S::Collectible && other->wiggleAnimation) {
            EXPECT_FALSE(other->wiggleAnimation->isPlaying());
        }
    }
    EXPECT_EQ(cell->_rewardAmount->text, std::to_string(award->reward()));
    EXPECT_EQ(cell->FindBackgroundToUse(true), "icon_award_collect_bg");
    // The description names the tier's goal, in the value colour.
    ASSERT_TRUE(award->trophyData().hasDescription);
    ASSERT_NE(award->goals(), nullptr);
    const std::string goal = std::to_string((*award->goals())[0]->goal);
    EXPECT_NE(cell->_missionTextDescription->text.find(std::string("[004A7D]") + goal + "[-]"),
              std::string::npos)
        << cell->_missionTextDescription->text;

    const int keys = PlayerInfo::Instance().amountOfKeys();
    const int reward = award->reward();
    ASSERT_GT(reward, 0);
    cell->CollectRewardClicked();
    EXPECT_TRUE(PlayerInfo::Instance().Get<ProfileKey::HasCollectedFirstAwardReward>());
    EXPECT_EQ(award->activeTierType(), AwardTierType::Silver);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock().front().origin, CelebrationRewardOrigin::Award);

    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CelebrationPopup");
    ASSERT_NE(tpl, nullptr);
    auto* popup = engine.world().clone(*tpl).get<CelebrationPopup>();
    popup->Init();
    int closes = 0;
    auto closed = CelebrationPopup::CloseCelebrationPopupEventHandler().subscribeScoped([&] {
        ++closes;
        popup->Hide();
    });
    popup->Show();
    for (int i = 0; i < 60 * 60 && closes == 0; ++i) {
        if (popup->waitingForTap()) popup->ContinueTapped();
        if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
        engine.runFrame();
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + reward);

    // The next build shows the award in preview and lights the bronze icon once.
    screen->LoadAwards();
    AwardCellHelper* again = cellOf(award);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->cellState(), S::PreviewInProgress);
    EXPECT_FALSE(award->isInPreview);
    engine.runFrames(120);
    ASSERT_FALSE(again->_tierIconHelpers.empty());
    EXPECT_TRUE(again->_tierIconHelpers[0]->isComplete());
    screen->LoadAwards();
    EXPECT_EQ(cellOf(award)->cellState(), S::InProgress);
}

TEST_F(AwardCellTest, TheTierIconToLightFollowsTheTierAndState) {
    AwardCellHelper* cell = screen->cells().front();
    // Bronze collectible, then each payout moves the active tier on: silver, gold, diamond, finished.
    std::vector<int> lit{cell->GetNbToAnimate()};
    for (int i = 0; i < 4 && award->awardState() != AwardState::Finished; ++i) {
        award->RewardPayedOut();
        lit.push_back(cell->GetNbToAnimate());
        auto& stats = *PlayerInfo::Instance()._stats;
        stats.Set(Stat::MissionCompleted, stats[Stat::MissionCompleted] + 100000);
    }
    EXPECT_EQ(lit, (std::vector<int>{0, 0, 1, 2, 3}));
}

// The group moves by a quarter of its width (half the bounds' extent, which is half the width), from
// wherever it stood; without a widget it stands at the offset.
TEST(CenterLabelAndSpriteUnit, ShiftsTheGroupByAQuarterOfItsWidthFromTheOffset) {
    eng::Engine engine;
    eng::Node& parent = engine.world().create("Parent");
    eng::Node& group = engine.world().create("Group", &parent);
    auto& unit = group.add<CenterLabelAndSpriteUnit>();
    group.xform().setLocalPosition({30, 0, 0});
    unit.CenterUnit(10);
    EXPECT_FLOAT_EQ(group.xform().localPosition().x, 10);
    // A group 200 units wide whose widgets start at its pivot.
    for (float x : {50.0f, 150.0f}) {
        eng::Node& w = engine.world().create("W", &group);
        w.xform().setLocalPosition({x, 0, 0});
        w.add<ui::Widget>().setSize(100, 20);
    }
    for (const auto& [offset, x] : std::vector<std::pair<float, float>>{{0, -50}, {10, -40}}) {
        unit.CenterUnit(offset);
        EXPECT_FLOAT_EQ(group.xform().localPosition().x, x);
    }
}

TEST_F(AwardCellTest, TheIntroductionShowsOnceWithItsThreeCansStandingAsLaidOut) {
    auto& p = PlayerInfo::Instance();
    p.Set<ProfileKey::HasShownAwardsIntroductionPopup>(false);
    // Only while an award is collectible and the introduction was not shown.
    EXPECT_TRUE(AwardsPopup::ShouldShow());
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/AwardsPopup");
    ASSERT_NE(tpl, nullptr);
    auto* popup = engine.world().clone(*tpl).get<AwardsPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    popup->Show();
    EXPECT_TRUE(p.Get<ProfileKey::HasShownAwardsIntroductionPopup>());
    EXPECT_FALSE(AwardsPopup::ShouldShow());
    EXPECT_EQ(popup->titleLine->text, Strings::Get("POPUP_AWARDS_TITLE_LINE_1"));
    EXPECT_EQ(popup->line3Small->text, Strings::Get("POPUP_AWARDS_LINE3SMALL"));
    EXPECT_EQ(popup->buttonText->text, Strings::Get("OK"));
    ASSERT_NE(popup->modelView, nullptr);
    struct Can {
        eng::Node* can;
        AwardsPopup::CanPlacement at;
    };
    for (const Can& c :
         {Can{popup->goldCan(), AwardsPopup::GOLD}, Can{popup->silverCan(), AwardsPopup::SILVER},
          Can{popup->bronzeCan(), AwardsPopup::BRONZE}}) {
        ASSERT_NE(c.can, nullptr);
        // On the model view's stage, in the layout's units about the guide.
        EXPECT_EQ(c.can->parent()->parent(), &popup->modelView->Stage());
        EXPECT_EQ(c.can->xform().localPosition(), c.at.position);
        EXPECT_EQ(c.can->xform().localScale(), c.at.scale);
        EXPECT_EQ(c.can->layer(), popup->modelView->Camera()->node().layer());
    }
    // A second visit stands a fresh set.
    eng::Ref<eng::Node> firstGold = popup->goldCan();
    popup->Hide();
    popup->Show();
    engine.runFrame();
    EXPECT_FALSE(firstGold);
    EXPECT_NE(popup->goldCan(), nullptr);
}

// A restore rebuilds every award while the list's rows still stand: clearing them, or a tap on one, reaches
// the new award of the same id, not the one freed.
TEST_F(AwardCellTest, RowsStandingThroughAnAwardRestoreReachTheRebuiltAwards) {
    AwardCellHelper* cell = screen->cells().front();
    ASSERT_EQ(cell->award(), award);
    AwardsManager::Instance().RestoreAwards({});
    Award* rebuilt = AwardsManager::Instance().GetAwardForId(AwardId::COMPLETE_X_MISSIONS);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(cell->award(), rebuilt);
    rebuilt->isNew(true);
    screen->LoadAwards();  // the old rows are deactivated: each marks its award seen
    EXPECT_FALSE(rebuilt->isNew());
    ASSERT_NE(cellOf(rebuilt), nullptr);
}

// The treasure awards are listed where the treasure feature runs (a SIM card and its switch on), and a
// new friend list rebuilds the rows while the screen is shown, not after it was left.
TEST_F(AwardCellTest, TreasureAwardsFollowTheirFeatureAndFriendsRebuildTheShownList) {
    auto listsTreasures = [this] {
        return std::any_of(screen->cells().begin(), screen->cells().end(), [](const AwardCellHelper* c) {
            const auto id = c->award()->trophyData().id;
            return id == AwardId::Treasure_Get || id == AwardId::Treasure_Upgrade;
        });
    };
    struct Case {
        bool sim, on, listed;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(c.sim * 10 + c.on);
        Globals::hasSIM = c.sim;
        OnlineSettings::SetForTests({{"Treasure", c.on ? "true" : "false"}});
        screen->LoadAwards();
        EXPECT_EQ(listsTreasures(), c.listed);
    }
    // The list stands without them; the switch turns on.
    ASSERT_FALSE(listsTreasures());
    OnlineSettings::SetForTests({{"Treasure", "true"}});
    SocialManager::FriendsChanged().invoke();
    EXPECT_TRUE(listsTreasures()) << "a friend change while shown rebuilds the list";
    OnlineSettings::SetForTests({{"Treasure", "false"}});
    screen->Hide();
    SocialManager::FriendsChanged().invoke();
    EXPECT_TRUE(listsTreasures()) << "no rebuild once hidden";
    Globals::hasSIM = false;
    OnlineSettings::SetForTests({});
}
