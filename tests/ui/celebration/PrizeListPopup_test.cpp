// The prize tables: their jackpot rows follow the bigger-jackpot event while open.
#include "ui/celebration/PrizeListPopup.h"

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/events/Layers.h"
#include "testkit/ScheduledEvent.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {
// Fixture for the prize tables: it points the resources at the content folder of the source tree,
// so a label or caption id changed there shows up here. GoogleTest builds a new fixture for each
// test, so each has its own engine and world; events, strings and the content root are reached
// through static calls and have to be reset by hand.
class PrizeTableTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        testkit::ClearEvent();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Texts left by an earlier test in the same process are dropped before English is chosen.
        Strings::Unload();
        Strings::SetLanguage("english");
    }
    void TearDown() override {
        testkit::ClearEvent();
        Strings::Unload();
        // The content root outlives the fixture, so this suite's path is taken out again.
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
};
}  // namespace

TEST_F(PrizeTableTest, TheJackpotRowSwitchesWithTheBiggerJackpotEventWhileOpen) {
    // base is the jackpot without the event and, while the event runs, the old one shown beside
    // mega. For the first layout 100,000 stands in coinsTitleLabel, then in oldJackpotLabel with
    // 900,000 in newJackpotLabel.
    struct Case {
        const char* layout;
        const char* base;
        const char* mega;
    };
    for (const Case& c : {Case{"Prefabs/Popups/PrizeMBPopup_Keys", "100,000", "900,000"},
                          Case{"Prefabs/Popups/PrizeSMBPopup_Keys", "300,000", "1,500,000"}}) {
        SCOPED_TRACE(c.layout);
        testkit::ClearEvent();
        const auto tpl = eng::Resources::loadTemplate(c.layout);
        ASSERT_NE(tpl, nullptr);
        auto* table = engine.world().clone(*tpl).get<PrizeTableCaptions>();
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->defaultJackpotElements->isActiveSelf());
        EXPECT_FALSE(table->megaJackpotElements->isActiveSelf());
        // Only the number is searched for, so the words around it may change without breaking the
        // test.
        EXPECT_NE(table->coinsTitleLabel->text.find(c.base), std::string::npos)
            << table->coinsTitleLabel->text;
        EXPECT_EQ(table->titleLabel->text,
                  Strings::Get(table->isSuper() ? "PRIZE_SMB_POPUP_TITLE" : "PRIZE_MB_POPUP_TITLE"));
        // The event is scheduled before the started handler fires, so a table that looks it up
        // while handling the call finds it running. The table is still the same clone: it has to
        // switch without being reopened.
        testkit::ScheduleEvent(TGEventType::BiggerJackpot);
        TGEventsManagerController::OnTGEventStartedHandler().invoke();
        EXPECT_FALSE(table->defaultJackpotElements->isActiveSelf());
        EXPECT_TRUE(table->megaJackpotElements->isActiveSelf());
        EXPECT_NE(table->oldJackpotLabel->text.find(c.base), std::string::npos);
        EXPECT_NE(table->newJackpotLabel->text.find(c.mega), std::string::npos)
            << table->newJackpotLabel->text;
        // The end keeps the same order: the event goes first, then the finished handler tells the
        // open table.
        testkit::ClearEvent();
        TGEventsManagerController::OnTGEventFinishedHandler().invoke();
        EXPECT_TRUE(table->defaultJackpotElements->isActiveSelf()) << "the event's end restores the row";
        EXPECT_FALSE(table->megaJackpotElements->isActiveSelf());
        // The table is destroyed and a frame run before the next layout is cloned, so that no
        // earlier table is left when the shared handlers are invoked again.
        engine.world().destroy(table->node());
        engine.runFrame();
    }
}

// Every row of the two tables gets its own caption from the table, the mini table's layout names its own.
TEST_F(PrizeTableTest, EachRowCarriesTheCaptionOfItsTable) {
    using L = ui::Label* PrizeTableCaptions::*;
    // One row serves both tables: the pointer to member picks the label, the id column picks the
    // caption. A null id also demands a null label, so trophiesLabel must be set in the ordinary
    // table and unset in the super one.
    struct Row {
        L label;
        const char* normal;  // nullptr: the row is not in that table
        const char* super;
    };
    const Row rows[] = {
        {&PrizeTableCaptions::trophiesLabel, "PRIZE_MB_POPUP_TROPHIES", nullptr},
        {&PrizeTableCaptions::upToBoardsLabel, "PRIZE_MB_POPUP_UP_TO_BOARDS", nullptr},
        {&PrizeTableCaptions::boardsLabel, "PRIZE_MB_POPUP_BOARDS", nullptr},
        {&PrizeTableCaptions::upTo40BoardsLabel, nullptr, "PRIZE_SMB_BOX"},
        {&PrizeTableCaptions::boardsUpTo40BoardsLabel, nullptr, "PRIZE_MB_POPUP_TROPHIES"},
        {&PrizeTableCaptions::upTo20BoardsLabel, nullptr, "PRIZE_SMB_UP_TO_20_BOARDS"},
        {&PrizeTableCaptions::boardsUpTo20BoardsLabel, nullptr, "PRIZE_SMB_BOARDS"},
        {&PrizeTableCaptions::amountOfCoinsLabel, "PRIZE_MB_POPUP_5000", "PRIZE_SMB_AMOUNT_OF_COINS"},
        {&PrizeTableCaptions::coinsAmountLabel, "PRIZE_MB_POPUP_COINS", "PRIZE_SMB_COINS"},
        {&PrizeTableCaptions::upToCoinsLabel, "PRIZE_MB_POPUP_UP_TO_COINS", "PRIZE_SMB_UP_TO_COINS"},
        {&PrizeTableCaptions::coinsLabel, "PRIZE_MB_POPUP_COINS", "PRIZE_SMB_COINS"},
        {&PrizeTableCaptions::keyLabel, "PRIZE_MB_POPUP_KEY", "PRIZE_SMB_KEYS"},
    };
    for (const char* layout : {"Prefabs/Popups/PrizeMBPopup_Keys", "Prefabs/Popups/PrizeSMBPopup_Keys"}) {
        SCOPED_TRACE(layout);
        // A pass ends with the event still scheduled, so the next one clears it before cloning its
        // table.
        testkit::ClearEvent();
        const auto tpl = eng::Resources::loadTemplate(layout);
        ASSERT_NE(tpl, nullptr);
        auto* table = engine.world().clone(*tpl).get<PrizeTableCaptions>();
        ASSERT_NE(table, nullptr);
        for (const Row& row : rows) {
            // The table itself says which column applies, not the layout's path.
            const char* id = table->isSuper() ? row.super : row.normal;
            ui::Label* label = table->*row.label;
            if (!id) {
                EXPECT_EQ(label, nullptr);
                continue;
            }
            SCOPED_TRACE(id);
            ASSERT_NE(label, nullptr);
            // Checked apart from the text, because the comparison below could also hold if both
            // sides were looked up with the same missing id.
            EXPECT_TRUE(Strings::Exists(id));
            EXPECT_EQ(label->text, Strings::Get(id));
        }
        testkit::ScheduleEvent(TGEventType::BiggerJackpot);
        TGEventsManagerController::OnTGEventStartedHandler().invoke();
        // The new super title is checked only in the super table, and only once the event has
        // started.
        if (table->isSuper()) {
            ASSERT_NE(table->newSuperTitleLabel, nullptr);
            EXPECT_EQ(table->newSuperTitleLabel->text, Strings::Get("PRIZE_SMB_SUPER"));
        }
        engine.world().destroy(table->node());
        engine.runFrame();
    }
    const auto mini = eng::Resources::loadTemplate("Prefabs/Popups/PrizeMMBPopup");
    ASSERT_NE(mini, nullptr);
    auto* captions = engine.world().clone(*mini).get<PrizeMMBPopup>();
    ASSERT_NE(captions, nullptr);
    // No ids are compared here, as these captions come from the layout: a label only has to be
    // wired and have some text.
    for (ui::Label* l : {captions->_titleLabel, captions->_subtitleLabel, captions->_rareLabel,
                         captions->_keyLabel, captions->_scoreBoosterLabel, captions->_commonLabel,
                         captions->_boardsLabel, captions->_coinsLabel}) {
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->text.empty());
    }
    engine.world().destroy(captions->node());
    // The token box's table keeps the title and subtitle of its layout; the popup writes the description.
    const auto token = eng::Resources::loadTemplate("Prefabs/Popups/TokenMysteryBoxPrizesPopup");
    ASSERT_NE(token, nullptr);
    auto* tokenTable = engine.world().clone(*token).get<TokenMysteryBoxPrizesPopup>();
    ASSERT_NE(tokenTable, nullptr);
    for (ui::Label* l :
         {tokenTable->_titleLabel, tokenTable->_subTitleLabel, tokenTable->_descriptionLabel}) {
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->text.empty());
    }
    engine.world().destroy(tokenTable->node());
    engine.runFrame();
}

// Each table opens the odds of its own box over itself; the odds popup's OK button removes it again.
TEST_F(PrizeTableTest, TheOddsOpenOverTheTableAndTheirOkButtonRemovesThem) {
    for (const char* layout : {"Prefabs/Popups/PrizeMBPopup_Keys", "Prefabs/Popups/PrizeSMBPopup_Keys"}) {
        SCOPED_TRACE(layout);
        const auto tpl = eng::Resources::loadTemplate(layout);
        ASSERT_NE(tpl, nullptr);
        auto* table = engine.world().clone(*tpl).get<PrizeTableCaptions>();
        ASSERT_NE(table, nullptr);
        table->ClickProbabilityHandler();
        engine.runFrame();
        MysteryBoxProbabilityPopup* odds = nullptr;
        // Only direct children are searched, so the odds popup must hang right under the table's
        // node. The loop stops at the first match.
        for (int i = 0; i < table->node().childCount() && !odds; ++i)
            odds = table->node().child(i)->get<MysteryBoxProbabilityPopup>();
        ASSERT_NE(odds, nullptr);
        // A prefix is enough to tell the two popups apart, since the super name does not begin
        // with the ordinary one; whatever follows the prefix is ignored.
        EXPECT_TRUE(odds->node().name().starts_with(table->isSuper() ? "SuperMysteryBoxProbabilityPopup"
                                                                     : "MysteryBoxProbabilityPopup"))
            << odds->node().name();
        ASSERT_NE(odds->m_okBtn, nullptr);
        // Counted while the odds are open, so closing them must leave exactly one child fewer.
        // After the click and the frame the odds pointer is not read again, as its popup should be
        // gone.
        const int children = table->node().childCount();
        odds->m_okBtn->onClick();
        engine.runFrame();
        EXPECT_EQ(table->node().childCount(), children - 1);
        engine.world().destroy(table->node());
        engine.runFrame();
    }
}

TEST(DescriptionButtonHelper, EachUpgradeRowOpensItsBoxTable) {
    EXPECT_EQ(DescriptionButtonHelper::TableFor(PowerupType::mysterybox), "PrizeMBPopup_Keys");
    EXPECT_EQ(DescriptionButtonHelper::TableFor(PowerupType::supermysterybox), "PrizeSMBPopup_Keys");
    EXPECT_EQ(DescriptionButtonHelper::TableFor(PowerupType::tokenmysterybox), "TokenMysteryBoxPrizesPopup");
    // A powerup that is not a box gets the ordinary box's table.
    EXPECT_EQ(DescriptionButtonHelper::TableFor(PowerupType::jetpack), "PrizeMBPopup_Keys");
    // Commas go in after every three digits from the right, so seven digits take two and 999, just
    // below the first group, takes none.
    EXPECT_EQ(PrizeTableCaptions::Grouped(1500000), "1,500,000");
    EXPECT_EQ(PrizeTableCaptions::Grouped(999), "999");
}
