// The sales-popup schedule: its queries over a table of replies, and its one request of the run against
// a real loopback server (a good reply, a refusal, garbage, silence).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/MonthCardManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"

using testkit::HttpStub;
using K = PopupPopType;

namespace {

// Both members are built before SetUp() runs, so the stub has its address when the override is
// set. The engine's frames carry a request forward, and the stub answers it over a real socket.
class PopupManagerTest : public ProfileTest {
  protected:
    // The base fixture goes first, because the lines after it write to the profile. Preferences
    // are discarded so that a family mode switched on by an earlier test doesn't silence the place
    // queries here.
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PlayerInfo::Instance().channelId("ch2");
        // This pay type comes back as the request's "operator" field, which
        // TheUserIdEventAsksOnceAndTheReplyIsLoaded compares with "cm".
        PlayerInfo::Instance().Purchases().lastPayType("cm");
        Reset();
    }
    // The override must not go on naming the stub, which is destroyed together with the fixture.
    void TearDown() override {
        Reset();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        eng::Prefs::discard();
        ProfileTest::TearDown();
    }
    // Everything cleared here is shared by the whole process. The player's profile and the
    // preferences are not touched, so a loop that needs a new profile for its next case calls
    // PlayerInfo::Reset() as well.
    static void Reset() {
        // The schedule goes before the catalogue lists: while it still holds a board offer, an
        // emptied board list is filled from it again at the next read.
        PopupManager::ResetForTests();
        // A handler left from an earlier Init() would still hear the next user-id event.
        Corvala::getUserIdHandler().clear();
        OnlineSettings::SetForTests({});
        CharactersAdManager::ResetForTests();
        // These accessors return the catalogue's own lists by reference, so clear() empties the
        // catalogue itself. A leftover list would keep the next reply's first offer from being
        // adopted.
        Characters::listCurrentVersionReturnCharacters().clear();
        Rovurirediz::game_over_ad_board_list().clear();
    }
    // The reply comes from a real socket, so real time has to pass between frames. The limit is
    // 8000 frames with at least 300 microseconds of sleep after each, or no less than 2.4 seconds
    // before it gives up.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 8000; ++i) {
            if (done()) return true;
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The last frame may have finished the work after the last check in the loop.
        return done();
    }
    void serve(HttpStub::Reply r) { stub.route(std::string(PopupManager::POPUPACTIVITY_URL), std::move(r)); }

    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

// Before any reply every query gives its default.
TEST_F(PopupManagerTest, AnEmptyScheduleAnswersTheDefaults) {
    // With nothing scheduled the first-pay popup falls to "every time" and not to "once a day"; a
    // failed request is recognised by this same default further down.
    EXPECT_TRUE(PopupManager::showFirstPayPopupOnceEveryTime());
    EXPECT_FALSE(PopupManager::showFirstPayPopupOnceADay());
    EXPECT_EQ(PopupManager::showCharacterAdTimes(), 0);
    EXPECT_EQ(PopupManager::showHoverboardAdTimes(), 0);
    // Double coins differ from the two ads above: without an entry they are still granted three
    // showings, not none.
    EXPECT_EQ(PopupManager::showDoubleCoinsTimes(), 3);
    EXPECT_EQ(PopupManager::MonthCardType(), 1);
    EXPECT_EQ(PopupManager::GetClickTitle(K::Characters), 1);
    EXPECT_FALSE(PopupManager::IsNewPopup(K::Characters));
    EXPECT_EQ(PopupManager::GetCloseButtonType(K::DoubleCoin), "button_close_bigX");
    for (bool q :
         {PopupManager::AnyDoubleCoins(), PopupManager::DoubleCoinsPopupInFrontUI(),
          PopupManager::AnyMonthCard(), PopupManager::AnyReviveRelay(), PopupManager::AnyHoverboardAd(),
          PopupManager::ShowHoverboardAdInFrontUI(), PopupManager::AnyCharacterAd(),
          PopupManager::LimitTimeGift_Board_CharacterInGameOver(), PopupManager::AnyTenTimesScore()})
        EXPECT_FALSE(q);
}

TEST_F(PopupManagerTest, TheQueriesFollowTheReply) {
    using B = Rovurirediz::BoardType;
    // The reply is handed straight to ReadReply(), with no server involved. The before step
    // prepares settings or profile after the reset, and check asks the queries once the reply is
    // loaded.
    struct Case {
        const char* what;
        std::string reply;
        std::function<void()> before;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"one element of two kinds: double coins and a month card",
         R"({"code":0,"data":[{"type":"0#3","title":"t","popPlace":1,"frequency":1,"giftType":2}]})",
         {},
         [] {
             // "0#3" is split at the '#' into two entries, kind 0 and then kind 3. Both take the
             // element's other fields, so the title "t" is also found on entry 1.
             ASSERT_EQ(PopupManager::PopupList.size(), 2u);
             EXPECT_EQ(PopupManager::PopupList[1].title, "t");
             EXPECT_TRUE(PopupManager::DoubleCoinsPopupInFrontUI());
             EXPECT_EQ(PopupManager::MonthCardType(), 2);
             EXPECT_TRUE(PopupManager::showFirstPayPopupOnceADay());
             EXPECT_TRUE(PopupManager::monthCardPopupInGameOver());
         }},
        {"a month card waits for five mission sets under the new ending",
         R"({"code":0,"data":[{"type":"3","giftType":2}]})",
         [] {
             // The setting has to be made in the before step, since Reset() empties the settings
             // ahead of each case.
             OnlineSettings::SetForTests({{"NewEndingPopup", "true"}});
         },
         [] { EXPECT_FALSE(PopupManager::AnyMonthCard()); }},
        {"a refusal with a valid list loads nothing",
         R"({"code":7,"data":[{"type":"0","popPlace":1}]})",
         {},
         [] {
             // The code is looked at before the list: with code 7 the element is dropped, although
             // the same element under code 0 would load.
             EXPECT_TRUE(PopupManager::PopupList.empty());
             EXPECT_FALSE(PopupManager::AnyDoubleCoins());
         }},
        {"two character offers: the caption of the last, the rest of the first",
         R"({"code":0,"data":[{"type":"1","CharacterType":"tony","frequency":2,"clickTitle":2,"newPopup":1},)"
         R"({"type":"1","CharacterType":"KIM","frequency":1,"clickTitle":3,"buttonType":2}]})",
         {},
         [] {
             // Both elements are of kind 1. The caption is 3, from the second, while the frequency
             // of 2 and the new-popup mark come from the first.
             EXPECT_EQ(PopupManager::GetClickTitle(K::Characters), 3);
             EXPECT_EQ(PopupManager::showCharacterAdTimes(), 2);
             EXPECT_TRUE(PopupManager::IsNewPopup(K::Characters));
             // The first offer gives no buttonType, and the second's 2 is not used in its place. A
             // kind with no entry at all gets "button_close_bigX" instead, as the empty schedule
             // shows.
             EXPECT_EQ(PopupManager::GetCloseButtonType(K::Characters), "button_close_big");
         }},
        {"an offer of owned boards only is no offer",
         R"({"code":0,"data":[{"type":"2","BoardType":"kitty","popPlace":1}]})",
         [] { PlayerInfo::Instance().Boards().UnlockHoverboard(B::kitty, false); },
         [] {
             EXPECT_FALSE(PopupManager::AnyHoverboardAd());
             EXPECT_FALSE(PopupManager::ShowHoverboardAdInFrontUI());
         }},
        {"a board offer at the front screen",
         R"({"code":0,"data":[{"type":"2","BoardType":"kitty","popPlace":1}]})",
         {},
         [] { EXPECT_TRUE(PopupManager::ShowHoverboardAdInFrontUI()); }},
        {"double coins after a run only",
         R"({"code":0,"data":[{"type":0,"popPlace":2}]})",
         {},
         [] {
             // The type is a bare number here and a string elsewhere; both are read. Place 2
             // stands for the end of a run and place 1 for the front screen.
             EXPECT_TRUE(PopupManager::DoubleCoinsPopupInGameOver());
             EXPECT_FALSE(PopupManager::DoubleCoinsPopupInFrontUI());
         }},
        {"owned double coins are offered no more", R"({"code":0,"data":[{"type":"0","popPlace":1}]})",
         [] { PlayerInfo::Instance().Powerups().hasDoubleCoins(true); },
         [] { EXPECT_FALSE(PopupManager::AnyDoubleCoins()); }},
        {"the returning character at the front screen",
         R"({"code":0,"data":[{"type":"1","CharacterType":"tony#kim","popPlace":1}]})",
         [] { CharactersAdManager::_lastRandomCharacterName = "Tony"; },
         [] {
             // The entry's place is 1, so the same offer answers yes at the front screen and no
             // after a run.
             EXPECT_TRUE(PopupManager::ShowCharacterAdInFrontUI());
             EXPECT_FALSE(PopupManager::ShowCharacterAdInGameOverUI());
         }},
        {"an unknown kind is passed over",
         R"({"code":0,"data":[{"type":"11#0"}]})",
         {},
         [] {
             // Kind 11 is skipped without ending the element: the 0 behind the '#' is still read
             // and becomes the single entry.
             ASSERT_EQ(PopupManager::PopupList.size(), 1u);
             EXPECT_EQ(PopupManager::PopupList[0].popType, K::DoubleCoin);
         }},
        {"a bad element stops the loading and keeps what came before",
         R"({"code":0,"data":[{"type":"5"},{"type":"0#x"},{"type":"0"}]})",
         {},
         [] {
             // "5" is loaded, then "0#x" ends the reading. Its readable half, the 0, leaves no
             // entry, and the valid third element is not reached.
             ASSERT_EQ(PopupManager::PopupList.size(), 1u);
             EXPECT_EQ(PopupManager::PopupList[0].popType, K::ReviveRelay);
         }},
        {"an unknown character stops the loading",
         R"({"code":0,"data":[{"type":"1","CharacterType":"nobody"}]})",
         {},
         [] { EXPECT_TRUE(PopupManager::PopupList.empty()); }},
        {"data that is not a list",
         R"({"code":0,"data":{"type":"0"}})",
         {},
         [] { EXPECT_TRUE(PopupManager::PopupList.empty()); }},
    };
    // The order matters: profile and shared state are reset, then the case prepares its own
    // conditions, then the reply is read. A before step run any earlier would be wiped out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        Reset();
        // Cases written with {} hold an empty std::function, and calling one would throw.
        if (c.before) c.before();
        testkit::LogCapture logs;
        PopupManager::ReadReply(c.reply);
        c.check();
    }
}

// The catalogue adopts the first offer's lists; a later offer's own list keeps every character it named,
// and an emptied catalogue list falls back to the first offer's.
TEST_F(PopupManagerTest, TheCataloguesKeepTheFirstListHandedInAndFallBackToTheLastOffer) {
    using C = Characters::CharacterType;
    using B = Rovurirediz::BoardType;
    // Tony is made an owned character first, to show that owning him does not remove him from the
    // list kept by the second offer.
    PlayerInfo::Instance().Collection().CollectToken(C::tony, 100000, true, false);
    ASSERT_TRUE(PlayerInfo::Instance().Collection().IsCollectionComplete(C::tony));
    PopupManager::ReadReply(R"({"code":0,"data":[{"type":"1","CharacterType":"kim"},)"
                            R"({"type":"1","CharacterType":"tony#kim"},)"
                            R"({"type":"2","BoardType":"kitty"},{"type":"2","BoardType":"mumbaiBoard02"}]})");
    ASSERT_EQ(PopupManager::PopupList.size(), 4u);
    EXPECT_EQ(Characters::listCurrentVersionReturnCharacters(), (std::vector<C>{C::kim}));
    // The list is held through something that can be empty, so it is checked before it is read.
    ASSERT_TRUE(PopupManager::PopupList[1].characters);
    EXPECT_EQ(*PopupManager::PopupList[1].characters, (std::vector<C>{C::tony, C::kim}))
        << "the catalogue did not adopt this list";
    EXPECT_EQ(Rovurirediz::game_over_ad_board_list(), (std::vector<B>{B::kitty})) << "the first handed in";
    // clear() works on the catalogue's own list through the returned reference; the next call
    // finds it empty and fills it again.
    Rovurirediz::game_over_ad_board_list().clear();
    EXPECT_EQ(Rovurirediz::game_over_ad_board_list(), (std::vector<B>{B::mumbaiBoard02}))
        << "emptied, the list falls back to the schedule's last board offer";
}

TEST_F(PopupManagerTest, FamilyModeSilencesThePlaceQueriesButNotTheSchedule) {
    // Both switches are set for family mode: that it was bought and that it is on.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    PopupManager::ReadReply(R"({"code":0,"data":[{"type":"0#5","popPlace":1,"frequency":1}]})");
    EXPECT_TRUE(PopupManager::AnyDoubleCoins());
    // The entry's frequency of 1 replaces the default of 3, which shows that the schedule was
    // loaded in spite of family mode.
    EXPECT_EQ(PopupManager::showDoubleCoinsTimes(), 1);
    // Kind 0 at place 1 answers yes here in the table of replies above, so the refusal comes from
    // family mode.
    EXPECT_FALSE(PopupManager::DoubleCoinsPopupInFrontUI());
    EXPECT_FALSE(PopupManager::DoubleCoinsPopupInGameOver());
    EXPECT_FALSE(PopupManager::ReviveRelayPopupInGameOver());
}

// The first user-id event asks once, with the four unsigned fields; later events ask nothing more.
TEST_F(PopupManagerTest, TheUserIdEventAsksOnceAndTheReplyIsLoaded) {
    serve({200, R"({"code":0,"data":[{"type":"0","popPlace":1}]})"});
    PopupManager::Init();
    Corvala::getUserIdHandler().invoke();
    // No frame has run since the first event, so this one arrives while the request is still under
    // way; the limit of one must hold then too.
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([] { return PopupManager::requestDone(); }));
    EXPECT_TRUE(PopupManager::DoubleCoinsPopupInFrontUI());
    ASSERT_EQ(stub.requests().size(), 1u);
    const HttpStub::Request r = stub.requests().back();
    std::vector<std::string> names;
    // The names are gathered in the order they were sent, so the comparison fixes the order of the
    // fields as well as their number.
    for (const auto& [k, v] : r.form) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"t", "version", "userid", "operator"}));
    EXPECT_EQ(r.field("operator"), "cm");
}

TEST_F(PopupManagerTest, AFailedRequestLeavesTheScheduleEmpty) {
    // The first and third replies carry a list that would load if it were accepted. The empty
    // schedule at the end therefore shows that the status and the timeout were respected.
    const struct {
        const char* what;
        HttpStub::Reply reply;
        const char* logged;
    } cases[] = {
        {"refusing", {500, R"({"code":0,"data":[{"type":"0"}]})"}, "www error OnRequestPopupData Award: "},
        {"garbage", {200, "{not json"}, "Get OnRequestPopupData exception: "},
        {"silence",
         {200, R"({"code":0,"data":[{"type":"0"}]})", "text/plain", {}, true},
         "Get OnRequestPopupData data timeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager asks once in a run, so without this the second and third cases would send no
        // request and find the first one's already done.
        Reset();
        serve(c.reply);
        testkit::LogCapture logs;
        // The held clock lets the timeout pass without a real wait.
        testkit::HeldNetClock clock;
        PopupManager::Init();
        Corvala::getUserIdHandler().invoke();
        // The silent case moves up to 37 held seconds in short sleeps of a millisecond. The others
        // get 20 milliseconds a pass, up to 800 in all, for their reply to come in.
        for (int i = 0; i < 40 && !PopupManager::requestDone(); ++i) {
            // The first three passes leave the clock alone, so the request is under way before its
            // time starts running out.
            if (c.reply.hold && i > 2) clock.advance(1.0);
            engine.runFrame(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.reply.hold ? 1 : 20));
        }
        ASSERT_TRUE(pumpUntil([] { return PopupManager::requestDone(); }));
        // The held reply is let go once the request has ended, and the checks below then find the
        // schedule still empty.
        stub.release();
        EXPECT_TRUE(PopupManager::PopupList.empty());
        EXPECT_TRUE(PopupManager::showFirstPayPopupOnceEveryTime());
        EXPECT_TRUE(logs.contains(c.logged));
        // Silence leaves two messages, the timeout's own and that of the unreadable reply.
        if (c.reply.hold) {
            EXPECT_TRUE(logs.contains("Get OnRequestPopupData exception: "))
                << "the unfinished request is read on as an unreadable reply";
        }
        // This undoes release() before the next case uses the stub again.
        stub.rearm();
    }
}

// The schedule's fields carry no credential, so the plain-http test and beta servers are asked too.
TEST_F(PopupManagerTest, APlainHttpServerIsAsked) {
    // This replaces the address set in SetUp(), so the stub is not involved; TearDown() sets the
    // override again.
    Globals::BaseUrlOverride = "http://127.0.0.2:9";  // plain http, nothing listening
    testkit::LogCapture logs;
    PopupManager::Init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(pumpUntil([] { return PopupManager::requestDone(); }));
    // The two checks belong together: the address was not turned away for its scheme, and the
    // request really went out and failed.
    EXPECT_FALSE(logs.contains("https only"));
    EXPECT_TRUE(logs.contains("www error OnRequestPopupData Award: ")) << "asked, and no server answered";
}
