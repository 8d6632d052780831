// The bubbles and ribbons of the character and board list overlays, and the board overlay's placement
// and subscriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Widget.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "run/character/Character.h"
#include "shop/offers/CharactersAdManager.h"
#include "testkit/ScheduledEvent.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/CharacterOverlayHelper.h"
#include "ui/wardrobe/HoverboardOverlayHelper.h"
#include "ui/wardrobe/RovurirediZelectButton.h"

namespace {
using BoardType = Rovurirediz::BoardType;
using BoardOverlay = HoverboardOverlayHelper;
using CharOverlay = CharacterOverlayHelper;
using CharacterType = Characters::CharacterType;

// Takes its input by value, so f changes a copy and the caller's base stays as it was. That lets
// one base feed many table rows, each changing just the fields it is about.
template <class T, class F>
T With(T in, F f) {
    f(in);
    return in;
}

// One row of the table: the inputs and the four bubbles expected for them. Rows are filled by
// position, so the booleans must stay in the order event, gift, isNew, limited; swapping two would
// still compile and would test the wrong bubble.
struct BoardCase {
    const char* name;
    BoardOverlay::BubbleInputs in;
    bool event, gift, isNew, limited;
};
}  // namespace

// The decision is a static function of its inputs, so the rules are checked without a world, a
// profile or an overlay node. Several rows combine inputs that would each light a bubble alone,
// which pins down the order in which they win.
TEST(HoverboardOverlayHelper, BubblesFollowTheirOrderedRules) {
    // The fields not set here keep their defaults, which the first row relies on: the board counts
    // as neither seen nor unlocked, so the base alone gives the new bubble.
    BoardOverlay::BubbleInputs base;
    base.board = BoardType::cloudBoard;
    base.unlockType = Rovurirediz::UnlockType::coins;
    const std::vector<BoardCase> cases = {
        {"unseen, locked: new", base, false, false, true, false},
        {"seen, locked: nothing", With(base, [](auto& i) { i.seen = true; }), false, false, false, false},
        {"free and locked: gift, and then no new bubble",
         With(base, [](auto& i) { i.unlockType = Rovurirediz::UnlockType::free; }), false, true, false,
         false},
        {"owned with a free theme: gift",
         With(base, [](auto& i) { i.unlocked = i.hasFreeThemeNotOwned = true; }), false, true, false, false},
        {"event board: event over gift",
         With(base,
              [](auto& i) {
                  // Free and locked would give the gift bubble, as two rows up. An event type
                  // together with this same board as the event's board lights the event instead,
                  // and the board being unseen adds no new bubble either.
                  i.unlockType = Rovurirediz::UnlockType::free;
                  i.eventType = BoardOverlay::kSpecialPowerBoardEvent;
                  i.eventBoard = BoardType::cloudBoard;
              }),
         true, false, false, false},
        {"time-limited and available: limited",
         With(base, [](auto& i) { i.hasOnlineTimeLimit = i.seen = true; }), false, false, false, true},
        {"time-limited but the event's board: no limited",
         With(base,
              [](auto& i) {
                  // Seen is set to keep the new bubble out of the result. The row differs from the
                  // one before it by the event fields alone, so they are what turns limited off
                  // and event on.
                  i.hasOnlineTimeLimit = i.seen = true;
                  i.eventType = BoardOverlay::kExpiredLimitedBoardEvent;
                  i.eventBoard = BoardType::cloudBoard;
              }),
         true, false, false, false},
        {"recyclable box board while the switch is on",
         With(base,
              [](auto& i) { i.inFixedRecyclableMysteryBoxList = i.facebookCharacterOn = i.seen = true; }),
         true, false, false, false},
        {"fixed box board never shows the event",
         With(base,
              [](auto& i) {
                  // The event fields match those of the event row above, yet the event bubble
                  // stays off: being in the fixed list outranks a running event for this board.
                  i.inFixedMysteryBoxList = i.seen = true;
                  i.eventType = BoardOverlay::kSpecialPowerBoardEvent;
                  i.eventBoard = BoardType::cloudBoard;
              }),
         false, false, false, false},
        {"in discount: no bubble at all",
         With(base,
              [](auto& i) {
                  // Three bubbles compete here: free asks for the gift, the time limit for
                  // limited, and the unseen board for new. The 60 seconds of discount left silence
                  // them all.
                  i.unlockType = Rovurirediz::UnlockType::free;
                  i.hasOnlineTimeLimit = true;
                  i.discountSecondsLeft = 60;
              }),
         false, false, false, false},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardOverlay::Bubbles b = BoardOverlay::DecideBubbles(c.in);
        EXPECT_EQ(b.event, c.event);
        EXPECT_EQ(b.gift, c.gift);
        EXPECT_EQ(b.isNew, c.isNew);
        EXPECT_EQ(b.limited, c.limited);
        // Checked outside the table because it holds for all rows, even the one with discount time
        // left: a discount clears the other bubbles without setting this flag.
        EXPECT_FALSE(b.discount);
    }
}

// Follows one lent board through three steps on the same inputs, then a board the player has
// unlocked. In each step at most one of the ribbons checked is expected.
TEST(HoverboardOverlayHelper, ATriedEventBoardShowsTheTrialRibbonAndCountsAsOwned) {
    BoardOverlay::RibbonInputs lent;
    // Unlocked is left unset, so what follows comes from the event: it has been tried, and its
    // board is this one.
    lent.eventTried = lent.eventBoardIsThis = true;
    lent.eventType = BoardOverlay::kSpecialPowerBoardEvent;
    lent.isCurrentBoard = true;
    auto r = BoardOverlay::DecideRibbons(lent);
    EXPECT_TRUE(r.trial);
    EXPECT_FALSE(r.selected);
    EXPECT_FALSE(r.owned);
    // Only the current-board flag changes, and the trial ribbon gives way to the owned one
    // although the board was never unlocked.
    lent.isCurrentBoard = false;
    r = BoardOverlay::DecideRibbons(lent);
    EXPECT_FALSE(r.trial);
    EXPECT_TRUE(r.owned);
    // Once the event has finished the board is neither lent nor owned.
    lent.eventFinished = true;
    EXPECT_FALSE(BoardOverlay::DecideRibbons(lent).owned);
    BoardOverlay::RibbonInputs mine;
    // For an unlocked board the current one shows selected in place of owned, so the two ribbons
    // do not appear together.
    mine.isCurrentBoard = mine.unlocked = true;
    r = BoardOverlay::DecideRibbons(mine);
    EXPECT_TRUE(r.selected);
    EXPECT_FALSE(r.owned);
}

TEST(HoverboardOverlayHelper, TheTopPartRisesTowardsTheCentre) {
    EXPECT_FLOAT_EQ(BoardOverlay::TopOverlayY(0.0f), 110.0f);
    EXPECT_FLOAT_EQ(BoardOverlay::TopOverlayY(0.5f), 105.0f);
    EXPECT_FLOAT_EQ(BoardOverlay::TopOverlayY(1.0f), 100.0f);
    EXPECT_FLOAT_EQ(BoardOverlay::TopOverlayY(3.0f), 100.0f);
}

namespace {
// Adds a world to the profile fixture for the tests that need real nodes. The character overlay
// tests further down use it as well.
class BoardOverlayTest : public ProfileTest {
  protected:
    eng::Engine engine;
};
}  // namespace

TEST_F(BoardOverlayTest, VisitsAndRebindsDoNotPileUpHandlers) {
    RovurirediZelectButton button({});
    eng::Node& board = engine.world().create("Board");
    // The x of 40 is what the top part must take over once placed. The y of -20 must not show up
    // there, since the height comes from the distance to the centre.
    board.xform().setPosition({40, -20, 0});
    eng::Node& n = engine.world().create("Overlay");
    eng::Node& top = engine.world().create("Top", &n);
    eng::Node& event = engine.world().create("Event", &n);
    auto& overlay = n.add<BoardOverlay>();
    overlay.topOverlay = &top;
    overlay.eventSpriteBubble = &event;
    // Bound twice on purpose, as when a list entry is bound again. A second set of handlers would
    // show in the counts below.
    overlay.Init(0, BoardType::cloudBoard, &board, &button);
    overlay.Init(0, BoardType::cloudBoard, &board, &button);
    // Hiding must drop all handlers and showing must bring back exactly four. If either side
    // leaked, the count would grow with each visit, to 8 and then 12.
    for (int visit = 0; visit < 3; ++visit) {
        n.activate(false);
        EXPECT_EQ(overlay.subscriptionCount(), 0);
        n.activate(true);
        EXPECT_EQ(overlay.subscriptionCount(), 4);
    }
    // A trial press reaches the overlay, which reads the event again: not tried yet, so its board's event
    // bubble shows.
    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard);
    // The event's value names the board, which makes it this overlay's event. The time of 0 on the
    // next line makes the event read as not yet tried.
    testkit::SetEventValue("cloudBoard");
    PlayerInfo::Instance().Events().lastTimeAnEventHasBeenTried(0);
    int told = 0;
    auto counter = RovurirediZelectButton::AddOnClickSelectedBtnListener([&] { ++told; });
    // A missing handler is ignored, not called.
    auto ignored = RovurirediZelectButton::AddOnClickSelectedBtnListener(nullptr);
    RovurirediZelectButton::Inputs in;
    in.board = BoardType::cloudBoard;
    in.eventType = 1;
    in.eventBoard = BoardType::cloudBoard;
    button.Refresh(in);
    // Switched off just before the press, so that finding it active afterwards can only come from
    // the overlay's reaction to the press.
    event.activate(false);
    button.OnClick();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(event.isActiveSelf());
    // The event and its value were set through free functions and not on the fixture, so the test
    // clears them itself.
    testkit::ClearEvent();
    testkit::SetEventValue("");

    // Placed once after binding, then only when the distance changes.
    overlay.currentDistFromCenter(0.5f);
    // Placement happens during a frame, so one has to run before the position is read. The x comes
    // from the board at 40 and the y from TopOverlayY(0.5), which is 105.
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(top.xform().localPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(top.xform().localPosition().y, 105.0f);
    // Moved by hand while the distance stays 0.5. An overlay that placed its top part in every
    // frame would put it back at 105; staying at 0 shows that the frame did no placing.
    top.xform().setLocalPosition({0, 0, 0});
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(top.xform().localPosition().y, 0.0f);
}

namespace {
// Like BoardCase, filled by position, with the order suppressed, event, gift, isNew, discount,
// limited. Suppressed is a result of its own: a row may expect no bubble at all and still not be
// suppressed.
struct CharCase {
    const char* name;
    CharOverlay::BubbleInputs in;
    bool suppressed, event, gift, isNew, discount, limited;
};
}  // namespace

TEST(CharacterOverlayHelper, BubblesFollowTheSuppressionsAndThenTheirOrder) {
    CharOverlay::BubbleInputs base;
    base.character = CharacterType::naZha;
    base.unlockType = Characters::UnlockType::coins;
    // Shared by the rows that need a gift bubble to begin with, so that the extra field each row
    // sets is the one that changes the result.
    const auto freeOutfit = [](auto& i) { i.hasFreeThemeNotOwned = true; };
    const std::vector<CharCase> cases = {
        {"free outfit: gift", With(base, freeOutfit), false, false, true, false, false, false},
        {"free outfit but the event's prize: event, no gift",
         With(base,
              [&](auto& i) {
                  // The outfit alone gives a gift, as in the first row. Making this character the
                  // event's prize replaces that gift with the event bubble.
                  freeOutfit(i);
                  i.eventChar = CharacterType::naZha;
              }),
         false, true, false, false, false, false},
        {"new only beside the gift bubble", With(base, [](auto& i) { i.isNewInThisUpdate = true; }), false,
         false, false, false, false, false},
        {"new beside a free outfit",
         With(base,
              [&](auto& i) {
                  // The row above sets the new flag alone and gets nothing. With a free outfit
                  // added, both the gift and the new bubble show, so new depends on the gift.
                  freeOutfit(i);
                  i.isNewInThisUpdate = true;
              }),
         false, false, true, true, false, false},
        {"key-bought on a device with a SIM card: nothing",
         With(base,
              [&](auto& i) {
                  // Suppression needs both flags. The next row keeps the list flag but drops the
                  // SIM card, and the gift bubble comes back.
                  freeOutfit(i);
                  i.hasSim = i.inSimOnlyLists = true;
              }),
         true, false, false, false, false, false},
        {"key-bought without a SIM card: the usual rules",
         With(base,
              [&](auto& i) {
                  freeOutfit(i);
                  i.inSimOnlyLists = true;
              }),
         false, false, true, false, false, false},
        {"lucky characters never show bubbles",
         With(base, [](auto& i) { i.unlockType = Characters::UnlockType::lucky; }), true, false, false, false,
         false, false},
        {"in discount while locked: discount, not limited",
         With(base, [](auto& i) { i.inDiscount = i.hasOnlineSettings = true; }), false, false, false, false,
         true, false},
        {"time-limited while locked", With(base, [](auto& i) { i.hasOnlineSettings = true; }), false, false,
         false, false, false, true},
        {"mission-level character past thirty missions, uncollected, switch on",
         With(base,
              [](auto& i) {
                  // The sum is exactly 30, so the limit itself already counts as reached.
                  i.unlockType = Characters::UnlockType::missionlevel;
                  i.facebookCharacterOn = true;
                  i.missionCompletedSum = 30;
              }),
         true, false, false, false, false, false},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CharOverlay::Bubbles b = CharOverlay::DecideBubbles(c.in);
        EXPECT_EQ(b.suppressed, c.suppressed);
        EXPECT_EQ(b.event, c.event);
        EXPECT_EQ(b.gift, c.gift);
        EXPECT_EQ(b.isNew, c.isNew);
        EXPECT_EQ(b.discount, c.discount);
        EXPECT_EQ(b.limited, c.limited);
    }
}

TEST(CharacterOverlayHelper, AStartedEventLightsBothSourcesPrizesTheSecondOnlyWhileLocked) {
    CharOverlay::BubbleInputs first, second;
    first.character = CharacterType::naZha;
    second.character = CharacterType::slick;
    // Both inputs carry both prizes, so each character is matched by a different source: the first
    // by eventChar, the second by event2Char.
    for (auto* in : {&first, &second}) {
        in->eventChar = CharacterType::naZha;
        in->event2Char = CharacterType::slick;
    }
    EXPECT_TRUE(CharOverlay::EventStartedLightsBubble(first));
    EXPECT_TRUE(CharOverlay::EventStartedLightsBubble(second));
    // Unlocking separates the two sources: the second source's prize goes dark once owned, while
    // the first source's prize stays lit.
    second.unlocked = true;
    EXPECT_FALSE(CharOverlay::EventStartedLightsBubble(second));
    first.unlocked = true;
    EXPECT_TRUE(CharOverlay::EventStartedLightsBubble(first));
}

TEST_F(BoardOverlayTest, ACharacterOverlayHearsBothSourcesEndsOnlyWhileShownAndTintsItsBubbles) {
    eng::Node& model = engine.world().create("Model");
    eng::Node& n = engine.world().create("Overlay");
    eng::Node& event = engine.world().create("Event", &n);
    eng::Node& gift = engine.world().create("Gift", &n);
    eng::Node& giftIcon = engine.world().create("Icon", &gift);
    eng::Node& limited = engine.world().create("Limited", &n);
    // The tint is read back from the widget, so these three nodes need one. The event bubble is
    // only switched on and off here and does without.
    for (eng::Node* b : {&gift, &giftIcon, &limited}) b->add<ui::Widget>();
    auto& overlay = n.add<CharOverlay>();
    overlay.eventSpriteBubble = &event;
    overlay.giftSprite = &gift;
    overlay.giftSpriteIcon = &giftIcon;
    overlay.limitedSprite = &limited;
    // No frame is run before the colours are checked, so binding itself has to apply them.
    overlay.Init(0, CharacterType::naZha, &model, true, 0);
    EXPECT_EQ(eng::Color32(gift.get<ui::Widget>()->color), GlobalColors::GIFT_COLOR);
    EXPECT_EQ(eng::Color32(giftIcon.get<ui::Widget>()->color), GlobalColors::GIFT_LABEL_COLOR);
    EXPECT_EQ(eng::Color32(limited.get<ui::Widget>()->color), GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);

    // Either source's end takes the event bubble away while the overlay is shown.
    for (eng::Event<>* finished :
         {&TGEventsManagerController::OnTGEventFinishedHandler(), &CharactersAdManager::OnEventFinished()}) {
        // Lit again before each signal, so the second source has to switch it off itself and
        // cannot pass on the work of the first.
        event.activate(true);
        (*finished)();
        EXPECT_FALSE(event.isActiveSelf());
    }
    // Hidden, it hears neither.
    n.activate(false);
    // The flag read below is the bubble's own, which can be on while its parent is hidden. One
    // check after both signals is enough, as either handler would have cleared it.
    event.activate(true);
    TGEventsManagerController::OnTGEventFinishedHandler()();
    CharactersAdManager::OnEventFinished()();
    EXPECT_TRUE(event.isActiveSelf());
}

// The overlay follows the shown model's bones that carry the names of the run character's head and
// hip, whatever rig the shown model has; a model without them leaves the overlay where it is.
TEST_F(BoardOverlayTest, ACharacterOverlayFollowsTheBonesNamedLikeTheRunCharactersHeadAndHip) {
    eng::World& w = engine.world();
    eng::Node& runner = w.create("Runner");
    runner.add<Character>();
    eng::Node& runBody = w.create("Body", &runner);
    runBody.add<CharacterModel>();
    auto& rig = runBody.add<CharacterRig>();
    // These two points supply the names to look for. The overlay finds bones with the same names
    // in the shown model, which itself has no rig component here.
    rig.Set(CharacterRig::Point::HeadJoint, &w.create("Bip Head", &runBody));
    rig.Set(CharacterRig::Point::Hip, &w.create("Bip Pelvis", &runBody));

    struct Case {
        const char* name;
        bool bones;
    } cases[] = {{"named bones", true}, {"no such bones", false}};
    for (const Case& c : cases) {
        eng::Node& model = w.create("Model");
        // Far from the bones on purpose: they are given world positions below, so the expected 10
        // and 30 can only come from a bone and not from the model's own place.
        model.xform().setPosition({500, 500, 0});
        eng::Node& spine = w.create("Spine", &model);
        if (c.bones) {
            // The bones hang under the spine and not directly under the model, so the search has
            // to go deeper than the first level of children.
            w.create("bip pelvis", &spine).xform().setPosition({10, 4, 0});  // names compare ignoring case
            w.create("Bip Head", &spine).xform().setPosition({10, 30, 0});
        }
        eng::Node& n = w.create("Overlay");
        eng::Node& head = w.create("HeadTrack", &n);
        eng::Node& feet = w.create("FeetTrack", &n);
        // A starting value that no bone position gives, so a track the overlay leaves alone can be
        // told from one it has placed.
        head.xform().setLocalPosition({-1, -1, 0});
        feet.xform().setLocalPosition({-1, -1, 0});
        auto& overlay = n.add<CharOverlay>();
        overlay.headTrack = &head;
        overlay.feetTrack = &feet;
        overlay.Init(0, CharacterType::naZha, &model, false, 0);
        // Called directly, so the tracks are placed without running an engine frame.
        overlay.lateUpdate();
        const eng::Vec3 h = head.xform().localPosition(), f = feet.xform().localPosition();
        if (c.bones) {
            // The head track takes the head bone's position as it is. The feet track does not
            // simply copy the hip, which stands at 10, 4, but ends at 30, 100.
            EXPECT_FLOAT_EQ(h.x, 10) << c.name;
            EXPECT_FLOAT_EQ(h.y, 30) << c.name;
            EXPECT_FLOAT_EQ(f.x, 30) << c.name;
            EXPECT_FLOAT_EQ(f.y, 100) << c.name;
        } else {
            EXPECT_FLOAT_EQ(h.x, -1) << c.name;
            EXPECT_FLOAT_EQ(f.x, -1) << c.name;
        }
    }
}
