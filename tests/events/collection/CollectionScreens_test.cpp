// The shipped layouts of the weekly hunt, the collect sets and gather-and-exchange, opened on the real
// managers and profile with a driven clock: the item hunt popup's cells and bottom, the weekly hunt
// page's tabs, marks, countdown and rocking model, the collect popup's row and arrows, and the
// gather-and-exchange popup's rows, digits and share marks.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectPopup.h"
#include "events/collection/GatherExchangePopup.h"
#include "events/collection/ItemHuntPopup.h"
#include "events/collection/WeeklyHuntPage.h"
#include "events/collection/WeeklyHuntWidgets.h"
#include "framework/events/Layers.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/models/PrizeIconPrefabReferences.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "testkit/Lookups.h"
#include "testkit/WeeklyHunt.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {

using Id = WeeklyHuntManager::PrizePeriodId;
using testkit::LocalMs;

class CollectionScreens : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The backups these grants start go nowhere: the game server is a closed loopback port.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        WeeklyHuntManager::ResetForTests();
        CollectManager::ResetForTests();
        GatherExchangeManager::ResetForTests();
        RewardManager::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        WeeklyHunt::PrizeIconPrefabData::ReloadForTests();
    }
    void TearDown() override {
        WeeklyHuntManager::ResetForTests();
        CollectManager::ResetForTests();
        GatherExchangeManager::ResetForTests();
        RewardManager::ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        OnlineSettings::SetForTests({});
        Globals::hasSIM.Unpin();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    template <typename T>
    T* open(const char* layout) {
        const auto tpl = eng::Resources::loadTemplate(std::string("Prefabs/Popups/") + layout);
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        T* popup = engine.world().clone(*tpl).get<T>();
        EXPECT_TRUE(popup);
        if (popup) {
            popup->Init();
            popup->Show();
        }
        engine.runFrame(1.0 / 60);
        return popup;
    }
    static void At(int64_t ms) { eng::WallClock::setNowUtcMs(ms); }
    static const std::string& Text(ui::Label* l) {
        static const std::string none = "<none>";
        return l ? l->text : none;
    }
    static bool Shown(eng::Node* n) { return n && n->isActiveSelf(); }
    static bool Shown(ui::Widget* w) { return w && w->node().isActiveSelf(); }
    eng::Engine engine;
};

}  // namespace

// After the hunt: three expired, failed cells with their short prize titles and counts, the short
// background, the ended texts and the end box.
TEST_F(CollectionScreens, TheItemHuntPopupAfterTheHuntShowsThreeFailedCellsAndTheEndedTexts) {
    auto* popup = open<ItemHuntPopup>("ItemHuntPopup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(Text(popup->mainTitle), Strings::Get("WEEKLY_HUNT_TITLE"));
    ASSERT_TRUE(popup->bubbleSpriteShadow);
    EXPECT_TRUE(popup->bubbleSpriteShadow->enabled());
    EXPECT_EQ(eng::Color32(popup->bubbleSpriteShadow->color),
              GlobalColorsGenerated::WEEKLYHUNT_SPLASH_SHADOW);
    EXPECT_EQ(popup->Cell(4), nullptr);
    const char* progress[] = {"0 / 10", "0 / 20", "0 / 50"};
    const std::string titles[] = {Strings::Get("WEEKLYHUNT_PRIZE_HEADSTART_TITLE", {"10"}),
                                  Strings::Get("WEEKLYHUNT_PRIZE_TOKENMYSTERYBOX_TITLE", {"2"}),
                                  Strings::Get("WEEKLYHUNT_PRIZE_KEYS_TITLE", {"20"})};
    const float ys[] = {130, 50, -30};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        ItemHuntPopupCell* c = popup->Cell(p);
        ASSERT_TRUE(c);
        EXPECT_TRUE(Shown(c->spriteCirclePrizeFailed));
        EXPECT_FALSE(Shown(c->spriteCirclePrizeCompleted));
        EXPECT_FALSE(Shown(c->stickerGroup));
        EXPECT_EQ(Text(c->inactiveProgressText), progress[p - 1]);
        EXPECT_EQ(Text(c->inactiveMainTitle), titles[p - 1]);
        EXPECT_FLOAT_EQ(c->node().xform().localPosition().y, ys[p - 1]);
    }
    EXPECT_EQ(popup->bgOutline->height, 388);
    EXPECT_EQ(popup->bgFill->height, 375);
    EXPECT_EQ(popup->bottomtext->xform().localPosition().y, 71);
    EXPECT_TRUE(Shown(popup->bottomTitle));
    EXPECT_TRUE(Shown(popup->m_endTimer));
    EXPECT_EQ(Text(popup->m_endTimerLabel), Strings::Get("WEEKLY_HUNT_TITLE_END"));
    popup->Hide();
}

// A running second period: its cell is the tall one with its bar and sticker (days, then a clock on the
// last day), the cells below move down by its height, the countdown runs to the end of the hunt.
TEST_F(CollectionScreens, TheRunningPeriodsCellCarriesTheBarAndTheSticker) {
    At(LocalMs(2019, 1, 27, 21));  // 4 days 3 hours before period two ends
    WeeklyHuntManager::SetItemsCollected({10, 5, 0, 0});
    auto* popup = open<ItemHuntPopup>("ItemHuntPopup");
    ASSERT_TRUE(popup);
    ItemHuntPopupCell* two = popup->Cell(2);
    ASSERT_EQ(popup->currentActiveCell, two);
    EXPECT_EQ(two->cellBackground->height, 113);
    EXPECT_EQ(Text(two->stickerTextTop), Strings::Get("ITEM_HUNT_N_DAYS", {"4"}));
    EXPECT_EQ(Text(two->stickerTextBot), Strings::Get("ITEM_HUNT_LEFT"));
    EXPECT_EQ(Text(two->activeProgressText), "5 / 20");
    // The token boxes have no long title: the running cell shows the short one.
    EXPECT_EQ(Text(two->activeMainTitle), Strings::Get("WEEKLYHUNT_PRIZE_TOKENMYSTERYBOX_TITLE", {"2"}));
    EXPECT_FLOAT_EQ(two->ProgressValue(), 0.25f);
    EXPECT_FLOAT_EQ(popup->Cell(3)->node().xform().localPosition().y, -70);
    EXPECT_TRUE(Shown(popup->Cell(1)->spriteCirclePrizeCompleted)) << "period one was won";
    EXPECT_FALSE(Shown(popup->m_endTimer));
    EXPECT_TRUE(popup->m_timerHelper->node().isActiveSelf());
    At(LocalMs(2019, 1, 31, 18, 57, 51));
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(Text(two->stickerTextTop), "05:02:09");
    popup->Hide();
    EXPECT_EQ(two->cellBackground->height, 73);
}

// Each revealed period shows the prize model its popup's own prize references give for the prize's kind.
TEST_F(CollectionScreens, TheItemHuntPopupTakesItsPrizeModelsFromItsOwnReferences) {
    At(LocalMs(2019, 1, 27, 21));
    WeeklyHuntManager::SetItemsCollected({10, 5, 0, 0});
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/ItemHuntPopup");
    ASSERT_TRUE(tpl);
    auto* popup = engine.world().clone(*tpl).get<ItemHuntPopup>();
    ASSERT_TRUE(popup);
    auto* refs = popup->node().get<PrizeIconPrefabReferences>();
    ASSERT_TRUE(refs);
    for (auto& entry : refs->modelReferences)
        if (entry.rewardType == WeeklyHuntPrize::Headstart)
            entry.iconPrefab = "Prefabs/Celebration/Rewards/GoldKey";
    popup->Init();
    popup->Show();
    engine.runFrame(1.0 / 60);
    ASSERT_TRUE(popup->Cell(1)->prizeIcon);
    EXPECT_EQ(popup->Cell(1)->prizeIcon->name(), "GoldKey(Clone)");
    ASSERT_TRUE(popup->Cell(2)->prizeIcon);
    EXPECT_EQ(popup->Cell(2)->prizeIcon->name(), "TokenMysteryBox(Clone)");
    popup->Hide();
}

// The page: while the hunt is over it shows period three, its missed mark, the ended countdown text; a
// tab shows its period; an unstarted period shows the question mark and no prize name; the model rocks
// back after ten seconds.
TEST_F(CollectionScreens, TheWeeklyHuntPageShowsTabsMarksCountdownAndARockingModel) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/Challenges/WeeklyHuntPage");
    ASSERT_TRUE(tpl);
    auto* page = engine.world().clone(*tpl).get<UI::Pages::WeeklyHuntPage>();
    ASSERT_TRUE(page);
    page->Init(nullptr);
    page->Show();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(page->currentPeriod(), Id::PeriodThree);
    ASSERT_EQ(page->_weekCellTabs.size(), 4u);
    EXPECT_TRUE(page->_weekCellTabs[2]->active());
    EXPECT_EQ(Text(page->_weekCellTabs[0]->_statusLabel), Strings::Get("WEEKLY_HUNT_EVENT_ENDED_SHORT"));
    EXPECT_TRUE(Shown(page->_missedUiSprite));
    EXPECT_FALSE(Shown(page->_completedSprite));
    EXPECT_EQ(Text(page->_activeProgressText), "0 / 50");
    EXPECT_EQ(Text(page->_prizeLabel), Strings::Get("WEEKLYHUNT_PRIZE_KEYS_TITLE", {"20"}));
    // Each label over its own shadow: the chosen tab's and the others', the goal, headline and prize.
    using G = GlobalColorsGenerated;
    const struct {
        ui::Label* label;
        eng::Color32 colour, shadow;
    } shadows[] = {
        {page->_weekCellTabs[2]->_weekLabel, G::WEEKLYHUNT_ACTIVE_TITLE_TEXT,
         G::WEEKLYHUNT_ACTIVE_TITLE_TEXT_SHADOW},
        {page->_weekCellTabs[2]->_statusLabel, G::WEEKLYHUNT_ACTIVE_STATUS_TEXT,
         G::WEEKLYHUNT_ACTIVE_STATUS_TEXT_SHADOW},
        {page->_weekCellTabs[0]->_weekLabel, G::WEEKLYHUNT_INACTIVE_TITLE_TEXT,
         G::WEEKLYHUNT_INACTIVE_TITLE_TEXT_SHADOW},
        {page->_weekCellTabs[0]->_statusLabel, G::WEEKLYHUNT_INACTIVE_STATUS_TEXT,
         G::WEEKLYHUNT_INACTIVE_STATUS_TEXT_SHADOW},
        {page->_activeWeekGoalLabel, G::WEEKLYHUNT_ACTIVE_GOAL_TEXT, G::WEEKLYHUNT_ACTIVE_GOAL_TEXT_SHADOW},
        {page->_rewardHeader, G::WEEKLYHUNT_REWARD_HEADLINE, G::WEEKLYHUNT_REWARD_HEADLINE_SHADOW},
        {page->_prizeLabel, G::WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT,
         G::WEEKLYHUNT_REWARD_AND_AMOUNT_TEXT_SHADOW},
    };
    for (const auto& l : shadows) {
        ASSERT_TRUE(l.label);
        SCOPED_TRACE(l.label->node().name());
        EXPECT_EQ(eng::Color32(l.label->color), l.colour);
        EXPECT_EQ(eng::Color32(l.label->effectColor), l.shadow);
        EXPECT_EQ(l.label->effect, ui::TextEffect::Shadow);
    }
    ASSERT_TRUE(page->timer());
    EXPECT_EQ(Text(page->timer()->_timerTime), Strings::Get("WEEKLY_HUNT_TITLE_END"));
    ASSERT_TRUE(page->rewardModel());
    EXPECT_EQ(page->rewardModelTemplate(), "Prefabs/Celebration/Rewards/Key");

    // Before the hunt: the tab of period two shows the question mark and its goal, no prize name.
    At(LocalMs(2019, 1, 10));
    page->TabClicked(Id::PeriodTwo);
    EXPECT_TRUE(page->_weekCellTabs[1]->active());
    EXPECT_FALSE(page->_weekCellTabs[2]->active());
    EXPECT_EQ(page->rewardModelTemplate(), "Prefabs/UI/ItemHunt/QuestionMark");
    EXPECT_FALSE(Shown(page->_prizeLabel));
    EXPECT_FALSE(Shown(page->_missedUiSprite));
    EXPECT_EQ(Text(page->_activeWeekGoalLabel),
              Strings::Get("WEEKLY_HUNT_PERIOD_NOTSTARTED_SUBTITLE", {"20"}));
    EXPECT_EQ(Text(page->timer()->_timerTime), Strings::Get("WEEKLY_HUNT_TITLE_NOT_START"));

    // Ten seconds one way, then back, keeping the phase across refreshes.
    const int before = page->_rewardRotationDirection;
    const float phase = page->_currentRewardRotationDuration;
    page->RotateReward(*page->rewardModel(), 10.0f);
    EXPECT_EQ(page->_rewardRotationDirection, -before);
    EXPECT_NEAR(page->_currentRewardRotationDuration, phase, 1e-3);

    // Between two periods (a gap of the table's own) the countdown runs to the next period's start.
    WeeklyHuntManager::TableForTests()[1].periodStartDate =
        Tovrik::DateTime::FromParts(2019, 1, 28, 0, 0, 0, 0, Tovrik::DateTimeKind::Local);
    At(LocalMs(2019, 1, 26));
    page->RefreshPage();
    EXPECT_TRUE(page->timer()->isRunning());
    EXPECT_EQ(page->timer()->expireTime(), Tovrik::TimeSpan::FromDays(2));
    page->Hide();
    EXPECT_EQ(page->rewardModel(), nullptr);
}

// The row with the first set current and all open: three cards from slot 1, the start arrow, no
// completed mark; next twice reaches the last set and shows the end arrow. With the second set current
// the completed first set leads the row.
TEST_F(CollectionScreens, TheCollectPopupsRowScrollsToTheLastSet) {
    OnlineSettings::SetForTests({{"Collect", "true"}});
    Globals::hasSIM = true;
    BoardScreenManager::Instance().willResetBoardAnimation = true;
    auto* popup = open<CollectPopup>("CollectPopup");
    ASSERT_TRUE(popup);
    EXPECT_FALSE(BoardScreenManager::Instance().willResetBoardAnimation)
        << "a board set keeps the board pose";
    ASSERT_EQ(popup->cards().size(), 3u);
    EXPECT_FLOAT_EQ(popup->cards()[0]->xform().localPosition().x, 180);
    EXPECT_FLOAT_EQ(popup->cards()[2]->xform().localPosition().x, 540);
    EXPECT_TRUE(Shown(popup->startArrow));
    EXPECT_FALSE(Shown(popup->completeSignWidget));
    EXPECT_FALSE(Shown(popup->endArrow));
    EXPECT_EQ(Text(popup->PickupNumPerDay), "0/10");
    EXPECT_EQ(Text(popup->collectName), CollectManager::GetCurrentCollectItemName());
    EXPECT_EQ(Text(popup->actionLabel), "0/12");
    EXPECT_EQ(Text(popup->timerLabel), Strings::Get("EVENT_POPUP_EVENT_EXPIRED"));
    const float x = popup->ScrollX();
    popup->OnSkipClicked();
    for (int i = 0; i < 40 && popup->Animating(); ++i) engine.runFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(popup->ScrollX(), x - 180);
    popup->OnSkipClicked();
    EXPECT_TRUE(popup->isLastFocused);
    EXPECT_TRUE(Shown(popup->endArrow));
    popup->OnSkipClicked();  // only the marks refresh now
    EXPECT_EQ(popup->currentlyFocusedIndex, 2);
    popup->Hide();

    PlayerInfo::Instance().Boards().UnlockHoverboard(Rovurirediz::BoardType::charmBoard, false);
    popup->Show();
    ASSERT_EQ(popup->cards().size(), 3u);
    EXPECT_TRUE(Shown(popup->completeSignWidget));
    EXPECT_EQ(popup->currentlyFocusedIndex, 1);
    EXPECT_FLOAT_EQ(popup->cards()[0]->xform().localPosition().x, 0);
    // A close outside the first-visit flow changes no flag, and drops every popup queued behind it.
    UIScreenController::QueuePopup("CollectPopup");
    UIScreenController::QueuePopup("AboutPopup");
    popup->ClickClose();
    EXPECT_FALSE(PlayerInfo::Instance().Collect().hasShownCollectItemPopup());
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
}

// Rows by the exchange position, the digits of the total and the share marks: after three exchanges the
// first three rows show their marks and the fourth is next; a share hides its mark for the day.
// A character set has the wardrobe button in place of the plain one: it shows the pieces banked of those
// needed, grey until the set is complete, and a board set goes back to the plain button.
TEST_F(CollectionScreens, ACharacterSetShowsTheWardrobeButton) {
    OnlineSettings::SetForTests({{"Collect", "true"}});
    Globals::hasSIM = true;
    const auto& sets = CollectManager::CollectList();
    const auto character = std::find_if(sets.begin(), sets.end(), [](const CollectItem& c) {
        return c.collectItemType == CollectItemType::Character;
    });
    ASSERT_NE(character, sets.end());
    // The sets before it are had: it is the current one.
    for (auto it = sets.begin(); it != character; ++it)
        if (it->collectItemType == CollectItemType::Hoverboard)
            PlayerInfo::Instance().Boards().UnlockHoverboard(it->hoverboardType, false);
    ASSERT_EQ(CollectManager::GetCurrentCollect(), &*character);
    auto* popup = open<CollectPopup>("CollectPopup");
    ASSERT_TRUE(popup);
    ActivateItemButton* b = popup->characterButton_;
    ASSERT_TRUE(b);
    EXPECT_TRUE(Shown(&b->node()));
    EXPECT_FALSE(Shown(popup->actionButton_));
    EXPECT_EQ(b->currentlyShownModelType, character->characterType);
    EXPECT_EQ(b->CurrentCollectType, ActivateItemButton::CollectType::Collect);
    const Characters::Model record = Characters::characterData.Get(character->characterType);
    ASSERT_EQ(record.unlockType, Characters::UnlockType::collect);
    EXPECT_EQ(Text(b->coinPriceLabel),
              std::to_string(CollectManager::GetCharacterCollectNum(character->characterType)) + "/" +
                  std::to_string(record.Price2));
    EXPECT_FALSE(b->col->collider) << "not pressable until the set is complete";
    popup->Hide();
}

TEST_F(CollectionScreens, TheGatherExchangePopupFollowsTheExchangePosition) {
    const auto reach = net::ReachPolicy::current();
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    SpecificActivitySystem a;
    a.sortId = 15;
    a.activityTitle = "Moon cakes";
    a.activityStartTime = *Tovrik::DateTime::TryFromParts(2024, 5, 1);
    a.activityEndTime = *Tovrik::DateTime::TryFromParts(2024, 5, 9);
    SpecificActivity::listActivitySystem = {a};
    SpecificActivity::Instance().serverTime = *Tovrik::DateTime::TryFromParts(2024, 5, 5, 9);
    GatherExchangeManager::AddCollectNum(47, true);
    auto* popup = open<GatherExchangePopup>("GatherExchangePopup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(Text(popup->TitleLabel), "Moon cakes");
    EXPECT_EQ(Text(popup->SubTitleLabel), "2024.05.01-2024.05.09");
    EXPECT_EQ(
        Text(popup->labelGatherNum[0]) + Text(popup->labelGatherNum[1]) + Text(popup->labelGatherNum[2]),
        "047");
    EXPECT_EQ(popup->exchangeItems[0]->State(), ExchangeState::ON);
    EXPECT_EQ(popup->exchangeItems[1]->State(), ExchangeState::OFF);
    EXPECT_TRUE(Shown(popup->qqShareReward));
    for (int i = 0; i < 3; ++i) popup->exchangeItems[static_cast<std::size_t>(i)]->OnExchange();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup->exchangeItems[static_cast<std::size_t>(i)]->State(), ExchangeState::Exchange);
        EXPECT_TRUE(Shown(popup->exchangeItems[static_cast<std::size_t>(i)]->spriteExchange));
    }
    EXPECT_EQ(popup->exchangeItems[3]->State(), ExchangeState::ON);
    EXPECT_EQ(popup->exchangeItems[4]->State(), ExchangeState::OFF);
    EXPECT_EQ(Text(popup->labelGatherNum[1]) + Text(popup->labelGatherNum[2]), "31");
    popup->QQShare();
    EXPECT_FALSE(Shown(popup->qqShareReward));
    EXPECT_TRUE(Shown(popup->wxShareReward));
    EXPECT_EQ(GatherExchangeManager::CollectNumAll(), 34);
    popup->QQShare();  // shares again, adds nothing
    EXPECT_EQ(GatherExchangeManager::CollectNumAll(), 34);
    popup->Hide();
    net::ReachPolicy::set(reach);
}

// The counter's offsets by the digits, outside a run and on the in-run counter, and the prize icons:
// a coin prize has none, every other kind its template.
TEST_F(CollectionScreens, TheHuntCounterFollowsTheDigitsAndEveryPrizeKindButCoinsHasAnIcon) {
    const struct {
        int c, m;
        float x, scale;
    } cases[] = {{7, 10, 1.5f, 75},  {12, 50, 0.0f, 85},     {105, 200, -0.5f, 105}, {3, 10, 1.5f, 75},
                 {45, 50, 0.0f, 85}, {120, 150, -0.5f, 105}, {5, 8, 1.0f, 65},       {9, 1200, -0.5f, 105}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(UIWeeklyHuntLabelChanger::LabelX(c.c, c.m), c.x) << c.c << "/" << c.m;
        EXPECT_FLOAT_EQ(UIWeeklyHuntLabelChanger::BackgroundScaleX(c.c, c.m), c.scale) << c.c << "/" << c.m;
    }
    WeeklyHuntManager::PrizeData coins;
    coins.rewardType = CelebrationRewardType::coins;
    EXPECT_EQ(WeeklyHunt::PrizeIconPrefabData::instance().GetPrefab(coins), nullptr);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(WeeklyHunt::PrizeIconPrefabData::instance().GetPrefab(
                      WeeklyHuntManager::GetPrizeForPeriod(static_cast<Id>(i))),
                  nullptr);
}

// Each screen's hunt icon: the placement's height with the picture's proportions (none for the counter
// background), its spot on that screen, the celebration row's padding, and then the placer rests; a
// counter without its label still sizes the in-run background.
TEST_F(CollectionScreens, TheHuntIconTakesItsScreensHeightAndSpotOnce) {
    using P = WeeklyHuntIconPositioning::IconPlacement;
    const struct {
        P placement;
        int height;  // 0: the layout's height stands
        eng::Vec3 pos;
    } cases[] = {
        {P::FrontUIButton, 34, {0, 0, 0}},
        {P::CelebrationPopup, 34, {5, 1, 0}},
        {P::WeeklyHuntPopupActive, 34, {75.3f, 8, 0}},
        {P::WeeklyHuntPopupInactive, 26, {76, -45, 0}},
        {P::SlideIn, 36, {36, 1, 0}},
        {P::IngameCounter, 34, {-19, -16, 0}},
        {P::IngameCounterBackground, 0, {-28.7f, 0, 0}},
        {P::WeeklyHuntPageProgress, 34, {8, 0, 0}},
        {P::NotSet, 0, {5, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        eng::Node& row = engine.world().create("Row");
        auto& layout = row.add<UI::Generic::Layout::HorizontalLayout>();
        eng::Node& icon = engine.world().create("Icon", &row);
        icon.xform().setLocalPosition({5, 5, 0});
        auto& sprite = icon.add<ui::Sprite>();
        sprite.setSize(40, 20);
        auto& placer = icon.add<WeeklyHuntIconPositioning>();
        placer._placement = c.placement;
        placer.setEnabled(true);
        placer.ForceUpdate();
        EXPECT_EQ(sprite.height, c.height ? c.height : 20);
        EXPECT_EQ(sprite.width, c.height ? 2 * c.height : 40) << "the width keeps the proportions";
        const eng::Vec3 at = icon.xform().localPosition();
        EXPECT_FLOAT_EQ(at.x, c.pos.x);
        EXPECT_FLOAT_EQ(at.y, c.pos.y);
        EXPECT_EQ(layout.padding, c.placement == P::CelebrationPopup ? 4 : 0);
        EXPECT_FALSE(placer.enabled()) << "placed once";
        engine.world().destroy(row);
    }

    At(LocalMs(2019, 1, 20, 12));  // period one: 3 of 10
    WeeklyHuntManager::SetItemsCollected({3, 0, 0, 0});
    eng::Node& counter = engine.world().create("Counter");
    auto& bg = engine.world().create("Back", &counter).add<ui::Sprite>();
    auto& changer = counter.add<UIWeeklyHuntLabelChanger>();
    changer.labelBg = &bg;
    changer.isInGameCounter = true;
    changer.UpdateLabel();
    EXPECT_EQ(bg.width, 75);
}

// The in-run HUD's hunt counter is the counter script of the layout: shown, it counts the running
// period's tokens as they are picked up and sizes its background by the digits.
TEST_F(CollectionScreens, TheInRunHuntCounterCountsTheRunningPeriodsTokens) {
    At(LocalMs(2019, 1, 20, 12));  // period one runs, 10 tokens
    WeeklyHuntManager::SetItemsCollected({8, 0, 0, 0});
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/IngameUI");
    ASSERT_TRUE(tpl);
    eng::Node& hud = engine.world().clone(*tpl);
    eng::Node* counter = hud.findChild("Normal/TopRight/HuntCounter");
    ASSERT_TRUE(counter);
    auto* label = counter->get<UIWeeklyHuntLabelChanger>();
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->amountLabel && label->labelBg);
    EXPECT_TRUE(label->isInGameCounter);
    counter->activate(true);
    EXPECT_EQ(label->amountLabel->text, "8/10");
    EXPECT_EQ(label->labelBg->width, 75);
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(label->amountLabel->text, "9/10");
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(label->amountLabel->text, "10/10");
    EXPECT_EQ(label->labelBg->width, 85);
    // The HUD out of sight: neither the counter nor its screen follows the count.
    hud.activate(false);
    WeeklyHuntManager::SetItemsCollected({10, 3, 0, 0});
    At(LocalMs(2019, 1, 26, 12));  // period two
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(label->amountLabel->text, "10/10") << "a hidden counter does not listen";
}

// The collect row shows the rewards themselves: each slot's board preview or character avatar stands
// on the popup's model stage at its slot, with the large item model; hiding clears the stage.
TEST_F(CollectionScreens, TheCollectRowStandsEachRewardsModelOnTheStage) {
    OnlineSettings::SetForTests({{"Collect", "true"}});
    Globals::hasSIM = true;
    CharacterModel::registerParts();
    HoverboardModelPreviewFactory::registerType();
    eng::World& w = engine.world();
    eng::Node& factoryNode = w.create("Factory");
    factoryNode.activate(false);
    auto& factory = factoryNode.add<HoverboardModelPreviewFactory>();
    HoverboardModelPreviewFactory::HoverboardModelSetup board;
    board.name = board.assetbundleName = "Hoverboard";
    factory.rovurirediz = {board};
    factoryNode.activate(true);
    UIModelController& models = w.create("Models").add<UIModelController>();
    models.avatarTemplate = eng::Template::fromJson(
        nlohmann::json::parse(R"({"name":"Avatar","components":[{"type":"CharacterModel"}]})"), "avatar");
    auto* popup = open<CollectPopup>("CollectPopup");
    ASSERT_TRUE(popup);
    auto* stage = popup->node().get<UIModelStage>();
    ASSERT_TRUE(stage);
    ASSERT_EQ(popup->models().size(), 3u);
    for (eng::Node* m : popup->models()) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->parent(), stage->stage);
    }
    EXPECT_TRUE(popup->itemModel());
    EXPECT_EQ(stage->modelCount(), 4);
    EXPECT_TRUE(stage->shown());
    // The focused slot's model is the larger one.
    EXPECT_GT(popup->models()[0]->xform().localScale().x, popup->models()[1]->xform().localScale().x);
    popup->Hide();
    EXPECT_EQ(stage->modelCount(), 0);
    EXPECT_FALSE(stage->shown());
}

// The last prize's outfit stands on the gather popup's model stage while it shows; hiding clears it.
TEST_F(CollectionScreens, TheGatherPopupStandsTheOutfitOnItsStage) {
    CharacterModel::registerParts();
    UIModelController& models = engine.world().create("Models").add<UIModelController>();
    models.avatarTemplate = eng::Template::fromJson(
        nlohmann::json::parse(R"({"name":"Avatar","components":[{"type":"CharacterModel"}]})"), "avatar");
    auto* popup = open<GatherExchangePopup>("GatherExchangePopup");
    ASSERT_TRUE(popup);
    auto* stage = popup->node().get<UIModelStage>();
    ASSERT_TRUE(stage);
    eng::Node* outfit = popup->container5Model();
    ASSERT_TRUE(outfit);
    EXPECT_EQ(outfit->name(), "XXAAASASAS");
    EXPECT_EQ(outfit->parent(), stage->stage);
    EXPECT_TRUE(outfit->isActiveSelf());
    popup->Refresh();  // made once per showing
    EXPECT_EQ(popup->container5Model(), outfit);
    EXPECT_EQ(stage->modelCount(), 1);
    popup->Hide();
    EXPECT_EQ(popup->container5Model(), nullptr);
    EXPECT_EQ(stage->modelCount(), 0);
}
