// The colour-board pack's front button: which board each start of the game offers over the boards the
// player owns, the move on once the offered board is bought, and the hidden button once all are owned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/ColorBoardButtonHelper.h"
#include "testkit/GiftPackages.h"
#include "ui/framework/UIScreenController.h"

namespace {
using B = Rovurirediz::BoardType;

// Fixture with a single colour-board pack in the customization data. The pack, the manager's held
// pack and the preferences are all static state, so they are cleared on both sides of a test; a
// leftover last-board key would shift the first offer.
class ColorBoardButton : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        CustomizationDataStruct pack =
            testkit::giftPackage("com.test.colorboard", ColorBoardButtonHelper::ColorBoard_Pack);
        pack.name = "炫彩滑板";
        // The pack is the list's one entry, which is why the tests can read the offered board from
        // mData[0].
        CustomizationDataManager::mData = {pack};
        CustomizationDataManager::ColorBoardData.reset();
    }
    void TearDown() override {
        CustomizationDataManager::mData.clear();
        CustomizationDataManager::ColorBoardData.reset();
        eng::Prefs::discard();
        ProfileTest::TearDown();
    }
    // One start of the game: a new button object checks once; the board its pack now names.
    std::string start() {
        // Preferences and mData stay as they are between calls, while the button object is new, so
        // successive calls act like successive launches that remember the last offer.
        eng::Node& n = engine.world().create("ColorBoardButton");
        auto& b = n.add<ColorBoardButtonHelper>();
        b.CheckShowBoard();
        // The flag has to be read before the node is destroyed. The board name alone would not do,
        // because the pack can still hold an earlier name when the button is hidden.
        const bool shown = n.isActiveSelf();
        const std::string board = CustomizationDataManager::mData[0].boardName;
        engine.world().destroyNow(n);
        return shown ? board : "hidden";
    }
    eng::Engine engine;
};

}  // namespace

TEST_F(ColorBoardButton, EachStartOffersTheNextLockedBoard) {
    // The offers go round in the order mumbaiBoard02, starterPackBoard01, rioBoard03 and skip
    // owned boards. With the second owned, the first start gives mumbaiBoard02, the next passes
    // over starterPackBoard01 to rioBoard03, and the third wraps round to mumbaiBoard02.
    const struct {
        const char* what;
        std::vector<B> owned;
        std::vector<std::string> offers;
    } cases[] = {
        {"none owned", {}, {"mumbaiBoard02", "starterPackBoard01", "rioBoard03", "mumbaiBoard02"}},
        {"the second owned",
         {B::starterPackBoard01},
         {"mumbaiBoard02", "rioBoard03", "mumbaiBoard02", "rioBoard03"}},
        {"two owned", {B::mumbaiBoard02, B::rioBoard03}, {"starterPackBoard01", "starterPackBoard01"}},
        {"all owned", {B::mumbaiBoard02, B::starterPackBoard01, B::rioBoard03}, {"hidden", "hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one test, so the owned boards, the stored last board and the pack's name
        // are wiped here; otherwise a row would carry on from where the previous one stopped.
        PlayerInfo::Reset();
        eng::Prefs::deleteKey(ColorBoardButtonHelper::LAST_BOARD_KEY);
        CustomizationDataManager::mData[0].boardName.clear();
        for (B b : c.owned) PlayerInfo::Instance().Boards().UnlockHoverboard(b, false);
        std::vector<std::string> offers;
        // The number of starts is the length of the expected list, so a row tests a longer round
        // just by listing more boards.
        for (std::size_t i = 0; i < c.offers.size(); ++i) offers.push_back(start());
        EXPECT_EQ(offers, c.offers);
    }
}

// Keeps one button object through all the checks, unlike start(), to show that repeated checks in
// the same run hold the offer until its board is owned.
TEST_F(ColorBoardButton, TheOfferedBoardBoughtInTheRunMovesTheOfferOn) {
    eng::Node& n = engine.world().create("ColorBoardButton");
    auto& button = n.add<ColorBoardButtonHelper>();
    button.CheckShowBoard();
    EXPECT_EQ(CustomizationDataManager::mData[0].boardName, "mumbaiBoard02");
    button.CheckShowBoard();
    EXPECT_EQ(CustomizationDataManager::mData[0].boardName, "mumbaiBoard02") << "a refresh keeps the offer";
    PlayerInfo::Instance().Boards().UnlockHoverboard(B::mumbaiBoard02, false);
    button.CheckShowBoard();
    EXPECT_EQ(CustomizationDataManager::mData[0].boardName, "starterPackBoard01");
    ASSERT_TRUE(CustomizationDataManager::ColorBoardData) << "the manager holds the offered pack";
    EXPECT_EQ(CustomizationDataManager::ColorBoardData->boardName, "starterPackBoard01")
        << "the popup, the gift rules and the payout read the board the button offers";
    // The stored value is the board's place counted from 0 in the order of offers, so 1 stands for
    // starterPackBoard01. The default of -1 would show that nothing was written.
    EXPECT_EQ(eng::Prefs::getInt(ColorBoardButtonHelper::LAST_BOARD_KEY, -1), 1) << "kept for the next start";
}

TEST_F(ColorBoardButton, TheTrailsParticlesStartTurnedBetween150And210Degrees) {
    eng::Node& trail = engine.world().create("Trail");
    auto& particles = trail.add<eng::ParticleEmitter>();
    ColorBoardButtonItem::SetupTrailParticleSystem(particles);
    // The emitter takes radians: 150 × π / 180 is about 2.6180 and 210 × π / 180 about 3.6652.
    EXPECT_NEAR(particles.startRotationMin, 2.6179938f, 1e-5f);
    EXPECT_NEAR(particles.startRotationMax, 3.6651914f, 1e-5f);
    EXPECT_EQ(particles.emissionRate, 3.0f);
    engine.world().destroyNow(trail);
}

// The button's animated board hides as a popup shows and comes back within half a second of the popup
// queue emptying (or when the last popup closes); without a model stage it shows no board at all.
TEST_F(ColorBoardButton, TheAnimatedBoardHidesUnderPopupsAndComesBack) {
    // The popup queue is static, so an entry left by another test would keep the board hidden.
    UIScreenController::popupQueue.clear();
    eng::Node& button = engine.world().create("ColorBoardButton");
    eng::Node& anchor = engine.world().create("BoardAnchor", &button);
    // The button is off while the item gets its anchor, so the first enabling already finds the
    // anchor to show.
    button.activate(false);
    auto& item = button.add<ColorBoardButtonItem>();
    item._boardAnchor = &anchor;
    button.activate(true);
    EXPECT_TRUE(anchor.isActiveSelf());
    EXPECT_TRUE(item.built()) << "built once, on its first showing";
    EXPECT_FALSE(item.boardShown()) << "no stage: no board";

    UIScreenController::popupQueue = {"ColorBoardPopup"};
    UIScreenController::OnPopupShown().invoke("ColorBoardPopup");
    EXPECT_FALSE(anchor.isActiveSelf());
    // One frame of 0.6 s is longer than the half-second interval, so the check has had time to run
    // and has found the queue filled.
    engine.runFrame(0.6f);
    EXPECT_FALSE(anchor.isActiveSelf()) << "a queued popup keeps it hidden";
    UIScreenController::popupQueue.clear();
    // Two frames of 0.3 s add up to 0.6 s, which again passes the interval.
    engine.runFrame(0.3f);
    engine.runFrame(0.3f);
    EXPECT_TRUE(anchor.isActiveSelf()) << "back within the half-second check";

    // The queue is empty this time, so the event alone hides the board. No frame runs before the
    // closing event either, so the timed check can't be what brings it back.
    UIScreenController::OnPopupShown().invoke("SettingsPopup");
    EXPECT_FALSE(anchor.isActiveSelf());
    UIScreenController::OnLastPopupClosed().invoke();
    EXPECT_TRUE(anchor.isActiveSelf()) << "at once when the last popup closes";
    button.activate(false);
    UIScreenController::OnLastPopupClosed().invoke();
    EXPECT_TRUE(anchor.isActiveSelf()) << "a switched-off item listens no more";
    // This is the telling half of the check: an item that still listened would hide the anchor
    // now, whereas the closing event above would leave it shown in either case.
    UIScreenController::OnPopupShown().invoke("SettingsPopup");
    EXPECT_TRUE(anchor.isActiveSelf());
}
