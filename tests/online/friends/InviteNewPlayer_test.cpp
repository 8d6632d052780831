// Inviting new players: the tier marks over counts and claimed texts, the state reply checked as it
// comes from a loopback server, the inviter read from the invitation link, the inviter paid once, and
// a tier claim whose reward survives a game killed before its celebration.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/InviteNewPlayerPopup.h"
#include "online/friends/ui/InviteShare.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/SimulatedActivity.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

using testkit::HttpStub;
using Info = InviteNewPlayerNetworkInfo;

namespace {

// A tier is ready when the count reaches its need and the text lacks its mark, "|" and the tier
// number. Ten friends with "|1|2|3|4" leave tier 5 ready, so hot; nine do not reach it. The marks
// need no order: "|5" with one friend still leaves tier 1. The door closes once all five marks are
// there, even with a count of 3.
TEST(InviteMarks, HotAndDoorFollowTheCountAndTheClaimedTiers) {
    struct Case {
        int count;
        const char* award;
        bool hot, door;
    };
    const Case cases[] = {
        {10, "", true, false},  {10, "|1|2|3|4", true, false}, {9, "|1|2|3|4", false, false},
        {1, "|5", true, false}, {1, "|2", true, false},        {3, "|1|2|3|4|5", false, true},
        {0, "", false, false},  {4, "|1|2", true, false},      {4, "|1|2|3", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + c.award);
        Info::ResetForTests();
        Info& info = Info::Instance();
        // The fields are set directly, with no request made. Info is a single shared instance, so
        // each case starts from a reset or it would inherit the marks of the one before.
        info.invitedPlayerCount_ = c.count;
        info.inviteAward_ = c.award;
        EXPECT_EQ(info.CanShowHot(), c.hot);
        EXPECT_EQ(info.CanCloseDoor(), c.door);
    }
    // The pairs fix the needs of the five tiers at 1, 2, 4, 7 and 10 friends: a count between two
    // needs keeps the lower tier, so 6 gives 3 and 9 gives 4. A count outside 0 to 10 gives -1,
    // not the nearest tier.
    const std::pair<int, int> enabled[] = {{0, 0}, {1, 1}, {2, 2},  {3, 2},   {4, 3},  {6, 3},
                                           {7, 4}, {9, 4}, {10, 5}, {11, -1}, {-1, -1}};
    for (const auto& [count, tiers] : enabled)
        EXPECT_EQ(InviteNewPlayerPopup::EnabledTiers(count), tiers) << count;
    Info::ResetForTests();
}

// "0" stands for no inviter. Space around the digits is trimmed, while space between them, a
// letter, an empty text or a text of 33 digits gives "0".
TEST(InviteMarks, AnInviterIdIsTrimmedDigitsAndNotTheOwn) {
    PlayerInfo::Reset();
    PlayerInfo::Instance().dontSaveData = true;
    // The player's own id has to be set before the cases run, since "20001" is refused by being
    // compared with it.
    PlayerInfo::Instance().corvalaUserId("20001");
    const std::pair<const char*, const char*> cases[] = {
        {" 4711\n", "4711"}, {"20001", "0"}, {"12a", "0"},
        {"", "0"},           {"1 2", "0"},   {"123456789012345678901234567890123", "0"}};
    for (const auto& [given, kept] : cases) {
        Info::ResetForTests();
        Info::Instance().GetInviteUserId(std::string(given));
        EXPECT_EQ(Info::Instance().InviteUserid, kept) << given;
    }
    // The platform's answer arrives as its event while the game still wants an inviter.
    Info::ResetForTests();
    OnlineSettings::SetForTests({{"InviteNewPlayer", "true"}});
    Globals::hasSIM = true;
    // Called without a text, GetInviteUserId asks the platform and counts the question in
    // inviteDataRequests; the id comes later through ReadInviteDataEvent and is trimmed like a
    // given one, so " 8080 " becomes "8080".
    Info::Instance().GetInviteUserId();
    EXPECT_EQ(Info::Instance().inviteDataRequests, 1);
    CorvalaSDKController::ReadInviteDataEvent.invoke(" 8080 ");
    EXPECT_EQ(Info::Instance().InviteUserid, "8080");
    CorvalaSDKController::ReadInviteDataEvent.invoke("9090");
    EXPECT_EQ(Info::Instance().InviteUserid, "8080") << "heard once";
    // A player who named an inviter is not asked.
    Info::Instance().isInvite_ = 1;
    Info::Instance().GetInviteUserId();
    EXPECT_EQ(Info::Instance().inviteDataRequests, 1);
    // The setting and the pinned SIM value are shared by the whole test program, so both are put
    // back here or later tests would start with them.
    Globals::hasSIM.Unpin();
    OnlineSettings::ResetForTests();
    Info::ResetForTests();
    PlayerInfo::Reset();
}

// Runs the real popups in an engine against a loopback server. The game's time is held and moves
// as the helpers step it, while the server answers in real time, so a test has to pump frames
// until a reply has been both received and handled.
class InvitePopups : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
        // "me" holds no digits, so no inviter id that a test types or links can be mistaken for
        // the player's own.
        PlayerInfo::Instance().corvalaUserId("me");
        Info::ResetForTests();
        // This flag is static and outlives a popup. Left set by an earlier test, it would stop the
        // prize in every later one.
        InputInviterPopup::inviterPaid = false;
        RewardManager::ResetForTests();
        SocialSystemManager::ResetForTests();
        // Inviter marks are kept as preferences, so those of one test are thrown away before the
        // next reads them.
        eng::Prefs::discard();
        // The address must point at the stub before a popup opens, because the invite popup asks
        // for its state as it is shown.
        Globals::BaseUrlOverride = stub.url();
        eng::Node& menu = engine.world().create("MenuUI");
        controller = &menu.add<UIScreenController>();
        controller->screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        controller->popupAnchor = &engine.world().create("PopupAnchor", &menu);
        controller->backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
        SocialManager::instance();
        engine.runFrame();
    }
    void TearDown() override {
        // The stub is a member and is destroyed after TearDown, so the address is turned away from
        // it while it still stands.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Info::ResetForTests();
        RewardManager::ResetForTests();
        SocialSystemManager::ResetForTests();
        UIScreenController::ResetForTests();
        eng::Prefs::discard();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    template <typename P>
    P* Open(const char* name) {
        // The push is followed by one frame, then the screen is looked up by name. The cast gives
        // null when the name is not in the cache or belongs to another type, so callers check the
        // result before using it.
        UIScreenController::PushPopup(name);
        engine.runFrame(1.0 / 60);
        return dynamic_cast<P*>(UIScreenController::GetScreenFromCache(name));
    }
    // Each round moves the held clock and the engine by 1/60 s and sleeps 300 microseconds for the
    // server's thread. The default 3000 frames are 50 s of game time but little more than a second
    // of real time. The last check after the loop counts a condition met by the final frame.
    bool pumpUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            clock.advance(1.0 / 60);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // The count is the total the stub has seen on this path since it was made, not the number of
    // new requests, so a test that sends several passes 1, then 2, and so on. A failed assertion
    // here leaves this helper but not the calling test.
    void Answer(const std::string& path, std::size_t count = 1) {
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(path) >= count; }));
        // Seeing the request does not mean the reply was handled. Thirty more frames, with at
        // least 60 ms of real time, let it travel back and be taken.
        for (int i = 0; i < 30; ++i) {
            clock.advance(1.0 / 60);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Members are destroyed in reverse order once TearDown has run, so the engine is still alive
    // while TearDown resets the screens.
    testkit::HeldNetClock clock;
    eng::Engine engine;
    HttpStub stub;
    // Points at the component held by the "MenuUI" node in the engine's world; the fixture does
    // not own it.
    UIScreenController* controller = nullptr;
};

// Each reply of "/game/getComInfo": taken when it reads, the count as it came (within the field's range);
// anything else keeps the state.
TEST_F(InvitePopups, TheStateReplyIsCheckedAsItComes) {
    struct Case {
        const char* reply;
        int count, invited;
        const char* award;
    };
    // Numbers may come as text, such as "-3" or "1". A count of 9000000000 is held to INT32_MAX,
    // 2147483647, rather than wrapping. The rows that expect 7, 0 and "|2" are the refused ones:
    // they repeat the state set before each request.
    const Case cases[] = {
        {R"({"code":0,"data":{"userComInfo":{"inviteNum":15,"isInvite":"1","inviteAward":"|1"}}})", 15, 1,
         "|1"},
        {R"({"code":0,"data":{"userComInfo":{"inviteNum":"-3","isInvite":0,"inviteAward":""}}})", -3, 0, ""},
        {R"({"code":0,"data":{"userComInfo":{"inviteNum":9000000000,"isInvite":0,"inviteAward":""}}})",
         INT32_MAX, 0, ""},
        {R"({"code":0,"data":{"userComInfo":{"inviteNum":2,"isInvite":2,"inviteAward":""}}})", 2, 2, ""},
        // A claimed-tier text of 65 characters is taken as it came.
        {R"({"code":0,"data":{"userComInfo":{"inviteNum":3,"isInvite":0,"inviteAward":"|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|"}}})", 3, 0,
         "|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|3|4|5|1|2|"},
        {R"({"code":2,"data":{"userComInfo":{"inviteNum":4,"isInvite":0,"inviteAward":""}}})", 7, 0, "|2"},
        {R"({"code":0,"data":{"userComInfo":{"inviteNum":"four","isInvite":0}}})", 7, 0, "|2"},
        {R"({"code":0,"data":{}})", 7, 0, "|2"},
        {"<html>busy</html>", 7, 0, "|2"}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Info& info = Info::Instance();
        // The starting count of 7 appears in no accepted reply, so a reply that was wrongly
        // ignored cannot pass as one that was taken.
        info.invitedPlayerCount_ = 7;
        info.isInvite_ = 0;
        info.inviteAward_ = "|2";
        stub.route(Info::GET_COM_INFO, HttpStub::Reply{200, c.reply});
        info.GetgetComInfo();
        Answer(Info::GET_COM_INFO, ++sent);
        EXPECT_EQ(info.invitedPlayerCount_, c.count);
        EXPECT_EQ(info.isInvite_, c.invited);
        EXPECT_EQ(info.inviteAward_, c.award);
    }
    const auto r = stub.requests().back();
    EXPECT_EQ(r.field("type"), "friend");
    // The checksum covers the identifier, the user id and the type, joined in that order with
    // nothing between them.
    EXPECT_TRUE(SocialManager::ChecksumMatches(r.field("checksum"),
                                               r.field("identifier") + r.field("userId") + "friend"));
}

// The server's "isInvite" as it came: the inviter is still asked for only at 0, and the reward popup's
// inviter button is hidden only at 1 (a 2 keeps it).
TEST_F(InvitePopups, TheServersInviteFlagIsReadAsEachQuestionSays) {
    struct Case {
        int isInvite, missions;
        bool asked, button;
    };
    OnlineSettings::SetForTests({{"InviteNewPlayer", "true"}});
    Globals::hasSIM = true;
    // The popup asks for the state when it opens. A failed reply keeps that request from
    // overwriting the values this test sets by hand.
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->inputInviterButtonGo, nullptr);
    PlayerInfo& p = PlayerInfo::Instance();
    for (const Case& c : {Case{0, 0, true, true}, Case{1, 0, false, false}, Case{2, 0, false, true},
                          Case{2, 6, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "isInvite " << c.isInvite << ", mission sets " << c.missions);
        // The button also depends on the mission sets: with isInvite at 2 it shows at 0 sets and
        // is hidden at 6, while the question of asking for an inviter stays answered by isInvite
        // alone.
        p.Missions().missionCompletedSum(c.missions);
        Info::Instance().isInvite_ = c.isInvite;
        EXPECT_EQ(Info::Instance().NeedGetInviteUserid(), c.asked);
        // The state was changed behind the popup's back, so it has to be told to read it again
        // before the button is checked.
        popup->RefreshAllUI();
        EXPECT_EQ(popup->inputInviterButtonGo->isActiveSelf(), c.button);
    }
    // The progress bar tells the popup of each change, which takes it quietly.
    ASSERT_NE(popup->slider, nullptr);
    ASSERT_FALSE(popup->slider->onChange.empty());
    EXPECT_EQ(popup->slider->onChange[0].method, "OnClickInvitedPlayerCountChanged");
    testkit::LogCapture log;
    // The bar is full at ten friends: 3 gives 0.3 and 7 gives 0.7. The two counts differ, so the
    // bar's value really changes on each refresh.
    for (int count : {3, 7}) {
        Info::Instance().invitedPlayerCount_ = count;
        popup->RefreshAllUI();
        EXPECT_FLOAT_EQ(popup->slider->value(), count * 0.1f);
    }
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    Globals::hasSIM.Unpin();
    OnlineSettings::ResetForTests();
}

TEST_F(InvitePopups, ADoubleSubmittedInviterIsPaidOnce) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Payments are checked as differences from these amounts, whatever the profile starts with.
    const int keys = p.amountOfKeys(), coins = p.amountOfCoins();
    Info::Instance().InviteUserid = "4711";
    auto* popup = Open<InputInviterPopup>("InputInviterPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->inviterInput->value(), "4711") << "filled from the invitation link";
    // Refused before anything is sent: empty, not digits.
    for (const char* bad : {"", "12 3"}) {
        // Nothing is checked inside the loop. The single request counted further down shows that
        // neither of these texts was sent.
        popup->inviterInput->setValue(bad);
        popup->OnClick();
    }
    popup->inviterInput->setValue("0042");
    stub.route(Info::UPDATE_COM_INFO, HttpStub::Reply{200, R"({"code":200})"});
    // No frame runs between the two taps, so the second comes while the first request is still
    // unanswered and must be dropped.
    popup->OnClick();
    popup->OnClick();
    Answer(Info::UPDATE_COM_INFO);
    EXPECT_EQ(stub.requestCount(Info::UPDATE_COM_INFO), 1u);
    const auto r = stub.requests().front();
    EXPECT_EQ(r.field("inviteId"), "0042") << "sent as typed, zeros kept";
    EXPECT_EQ(r.field("type"), "inviteFriend");
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    EXPECT_EQ(p.amountOfCoins(), coins + 6000);
    EXPECT_FALSE(p.dirty()) << "the prize is written";
    // The mark is the preference of the invitation's inviter id.
    EXPECT_EQ(eng::Prefs::getInt("IsInviteUserid4711", 0), 1);
    // The typed inviter was 0042, yet the mark belongs to 4711, the id from the link. With that
    // mark set, the link's inviter is no longer offered.
    EXPECT_FALSE(Info::Instance().CanShowInviteUserid());
    // A later accepted answer in this run pays nothing more.
    popup->inviterInput->setValue("0042");
    // This tap does send a second request, which the wait for a total of 2 proves. What stops the
    // second prize is the paid mark, not a refusal to send.
    popup->OnClick();
    Answer(Info::UPDATE_COM_INFO, 2);
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    EXPECT_EQ(p.amountOfCoins(), coins + 6000);
}

// The server's acceptance of an inviter pays once also when it comes after the popup was destroyed.
TEST_F(InvitePopups, AnInviterAcceptedAfterThePopupLeftIsStillPaidOnce) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int keys = p.amountOfKeys(), coins = p.amountOfCoins();
    auto* popup = Open<InputInviterPopup>("InputInviterPopup");
    ASSERT_NE(popup, nullptr);
    popup->inviterInput->setValue("0042");
    // The last argument holds the reply back until release() is called, which leaves time to
    // destroy the popup while its request is open.
    stub.route(Info::UPDATE_COM_INFO, HttpStub::Reply{200, R"({"code":200})", "text/plain", {}, true});
    popup->OnClick();
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(Info::UPDATE_COM_INFO) == 1; }));
    UIScreenController::DestroyAllThePopups();
    engine.runFrame(1.0 / 60);
    // The screen is gone from the cache, not just hidden, so the popup pointer must not be used
    // from here on. The prize has to be paid by something that does not depend on the popup.
    ASSERT_EQ(UIScreenController::GetScreenFromCache("InputInviterPopup"), nullptr);
    stub.release();
    // The request was already counted, so this waits for the payment itself.
    ASSERT_TRUE(pumpUntil([&] { return p.amountOfKeys() != keys; }));
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    EXPECT_EQ(p.amountOfCoins(), coins + 6000);
    EXPECT_FALSE(p.dirty()) << "the prize is written";
}

// Each inviter id has its own preference, so a mark for 4712 says nothing about 4713, which still
// reads 0.
TEST_F(InvitePopups, TheInvitationsMarkIsItsInvitersPreference) {
    Info& info = Info::Instance();
    info.InviteUserid = "4712";
    EXPECT_TRUE(info.CanShowInviteUserid());
    eng::Prefs::setInt("IsInviteUserid4712", 1);
    EXPECT_FALSE(info.CanShowInviteUserid());
    info.InviteUserid = "4713";
    EXPECT_EQ(info.IsInviteUserid(), 0);
    info.IsInviteUserid(1);
    EXPECT_EQ(eng::Prefs::getInt("IsInviteUserid4713", 0), 1);
    info.IsInviteUserid(0);
    // The fallback of 7 tells a stored 0 from a missing key: had the key been removed, this would
    // read 7.
    EXPECT_EQ(eng::Prefs::getInt("IsInviteUserid4713", 7), 0) << "0 is written, not dropped";
}

// The count of invited friends and the prize names read the chosen language.
TEST_F(InvitePopups, TheCountAndThePrizesSpeakEnglishWithEnglishChosen) {
    // The language is chosen before the popup opens and holds until this object leaves scope at
    // the end of the test.
    const ShippedStringsIn english("english");
    Info::Instance().invitedPlayerCount_ = 4;
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->invitedNumText->text, "4/10 friends");
    for (const auto& card : popup->cards) {
        for (const ui::Label* label : {card.amount, card.claimedAmount}) {
            // A card may lack either label, so a missing one is passed over rather than failed.
            if (label != nullptr) {
                EXPECT_FALSE(HasHan(label->text)) << label->text;
            }
        }
    }
}

// The state reply that comes after the popup closed is taken, and leaves the hidden stage empty, without
// a warning: the cards' models are made while the popup shows.
TEST_F(InvitePopups, AStateReplyAfterThePopupClosedIsTakenWithoutPlacingModels) {
    stub.route(Info::GET_COM_INFO,
               HttpStub::Reply{
                   200, R"({"code":0,"data":{"userComInfo":{"inviteNum":2,"isInvite":0,"inviteAward":""}}})",
                   "text/plain", std::chrono::milliseconds{0}, true});
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->modelStage, nullptr);
    EXPECT_GT(popup->modelStage->modelCount(), 0) << "the cards' models while it shows";
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(Info::GET_COM_INFO) >= 1; }));
    UIScreenController::ClosePopup();
    engine.runFrame(1.0 / 60);
    // ClosePopup leaves the screen in the cache, unlike DestroyAllThePopups, so the pointer stays
    // good and the late reply reaches a popup that is hidden but alive.
    ASSERT_EQ(UIScreenController::GetScreenFromCache("InviteNewPlayerPopup"), popup) << "kept, hidden";
    ASSERT_FALSE(popup->node().isActiveInTree());
    testkit::LogCapture log;
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return Info::Instance().invitedPlayerCount_ == 2; }));
    // The new count proves that the reply was taken. Ten more frames give any model placed late
    // the time to appear before the stage is counted.
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(popup->modelStage->modelCount(), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
}

// The board's tier pays what stands in for the board to a player who owns it already, the lion's tier
// pays the lion to one without it; each marks which was paid, and the claimed view says so.
TEST_F(InvitePopups, TheItemTiersPayTheItemOrWhatStandsInForAnOwnedOne) {
    using Type = CelebrationRewardType;
    struct Case {
        int tier;
        Type type;
        int amount;
        // The index records what was paid: 0 for the item itself, 1 for what stands in for it.
        // Tier 1 and tier 4 each keep their own index in the profile.
        int index;
        const char* claimedView;
    };
    const ShippedStringsIn chinese("chinese");
    PlayerInfo& p = PlayerInfo::Instance();
    p.Boards().UnlockHoverboard(Rovurirediz::BoardType::lionBoard, false);
    ASSERT_FALSE(p.Collection().IsCollectionComplete(Characters::CharacterType::lionMan));
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    stub.route(Info::UPDATE_COM_INFO, HttpStub::Reply{200, R"({"code":200})"});
    Info::Instance().invitedPlayerCount_ = 10;
    std::size_t sent = 0;
    for (const Case& c :
         {Case{1, Type::treasureKey, 10, 1, "x10"}, Case{4, Type::character, 1, 0, "小五哥"}}) {
        SCOPED_TRACE(::testing::Message() << "tier " << c.tier);
        // Nothing celebrates the rewards here, so the first case's would still be waiting.
        // Clearing them lets the size of 1 count this claim alone.
        p._pendingRewards.clear();
        auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Claim(c.tier));
        Answer(Info::UPDATE_COM_INFO, ++sent);
        ASSERT_EQ(p._pendingRewards.size(), 1u);
        EXPECT_EQ(p._pendingRewards[0].rewardType, c.type);
        EXPECT_EQ(p._pendingRewards[0].amount, c.amount);
        EXPECT_EQ(
            c.tier == 1 ? p.Social().inviteNewPlayerAward1Index() : p.Social().inviteNewPlayerAward2Index(),
            c.index);
        // Cards are counted from 0 and tiers from 1, so tier 4 is cards[3].
        ASSERT_NE(popup->cards[c.tier - 1].claimedAmount, nullptr);
        EXPECT_EQ(popup->cards[c.tier - 1].claimedAmount->text, c.claimedView);
        UIScreenController::ClosePopup();
        engine.runFrame(1.0 / 60);
    }
    // No celebration has run, so the lion was given by the claim itself and not by paying out the
    // waiting reward.
    EXPECT_TRUE(p.Collection().IsCollectionComplete(Characters::CharacterType::lionMan)) << "owned at once";
}

// Every card keeps its model, claimed or not; the lion stands still 300 units right of its host, and the
// get buttons' overlays are opaque.
TEST_F(InvitePopups, ClaimedCardsKeepTheirModelsAndTheLionStandsStill) {
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    Info::Instance().invitedPlayerCount_ = 10;
    Info::Instance().inviteAward_ = "|1|2|3|4|5";
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->modelStage, nullptr);
    EXPECT_EQ(popup->modelStage->modelCount(), 5) << "four reward models and the lion";
    const eng::Node& stage = *popup->modelStage->stage;
    const eng::Node* lion = nullptr;
    for (int i = 0; i < stage.childCount(); ++i)
        if (stage.child(i)->findInTree<CharacterModel>(true)) lion = stage.child(i);
    ASSERT_NE(lion, nullptr);
    const eng::ClipPlayer* player = lion->findInTree<CharacterModel>(true)->CharacterAnimation();
    ASSERT_NE(player, nullptr);
    // Without this check, a player with no states would pass the loop below without testing
    // anything. It is repeated after the 30 frames for the same reason.
    ASSERT_FALSE(player->states().empty());
    for (const auto& state : player->states()) EXPECT_EQ(state->speed(), 0.0f) << state->name();
    // Dressed before its pause, it stays still as the popup runs.
    AvatarAnimations* idles = lion->findInTree<AvatarAnimations>(true);
    ASSERT_NE(idles, nullptr);
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(idles->Paused);
    ASSERT_FALSE(player->states().empty());
    for (const auto& state : player->states())
        EXPECT_EQ(state->speed(), 0.0f) << "after 30 frames " << state->name();
    // The lion's host stands at x -80, 300 left of card 4; tier 1's model over its card at x -440.
    float leftmost = lion->xform().localPosition().x;
    // Hidden children are left out of the search for the leftmost model. The lion stands 300 right
    // of its host, at -80 + 300 = 220, and tier 1's model at -440, so the distance is 220 + 440 =
    // 660.
    for (int i = 0; i < stage.childCount(); ++i)
        if (stage.child(i)->isActiveSelf())
            leftmost = std::min(leftmost, stage.child(i)->xform().localPosition().x);
    EXPECT_NEAR(lion->xform().localPosition().x - leftmost, 660.0f, 0.5f) << "over card 4";
    for (const auto& card : popup->cards) {
        ASSERT_NE(card.buttonOverlay, nullptr);
        EXPECT_EQ(card.buttonOverlay->color.a, 1.0f);
    }
}

// A link that comes after the popup hid (behind the celebration) is still used: a "false" one is told.
TEST_F(InvitePopups, AShareLinkAfterThePopupHidIsStillHeard) {
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    popup->InviteWXBtn();
    UIScreenController::ClosePopup();
    engine.runFrame(1.0 / 60);
    // Held slide-ins stay in the queue, so the message can be counted before it would be shown.
    // The count taken next is the base, as others may be waiting already.
    controller->HoldSlideInsForTests();
    const std::size_t waiting = controller->slideInsWaiting();
    CorvalaSDKController::GetShareUrlEvent.invoke("false");
    EXPECT_EQ(controller->slideInsWaiting(), waiting + 1);
}

// The info button swaps the invite popup for the rules, whose OK brings the invite popup back.
TEST_F(InvitePopups, TheRulesLeadBackToTheInvitePopup) {
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    popup->OnClickByInfo();
    engine.runFrame(1.0 / 60);
    // The queue holds the rules alone: the invite popup was replaced, not covered. The same holds
    // on the way back.
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"InviteNewPlayerInfoPopup"});
    auto* rules = dynamic_cast<InviteNewPlayerInfoPopup*>(
        UIScreenController::GetScreenFromCache("InviteNewPlayerInfoPopup"));
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->node().isActiveInTree());
    rules->OKClicked();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"InviteNewPlayerPopup"});
    EXPECT_FALSE(rules->node().isActiveInTree());
}

// QQ and WeChat each wait for their own share link: tapping one and then the other sends both.
TEST_F(InvitePopups, QQAndWeChatEachSendTheirOwnInvitation) {
    const testkit::SimulatedPhone phone;
    native::Simulator& sim = testkit::AttachSimulatedSharing();
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    popup->InviteQQBtn();
    popup->InviteWXBtn();
    // One link answers both taps because each channel listens through its own connection. With a
    // shared one, the second ask would replace the first and the QQ invitation would be lost.
    CorvalaSDKController::GetShareUrlEvent.invoke("http://example.test/l");
    EXPECT_EQ(sim.callsOf("sendQQInvite").size(), 1u);
    EXPECT_EQ(sim.callsOf("sendWeixinInvite").size(), 1u);
}

TEST_F(InvitePopups, AClaimKilledBeforeItsCelebrationIsPaidOnceAfterRestart) {
    const ShippedStringsIn chinese("chinese");
    PlayerInfo& p = PlayerInfo::Instance();
    const int keys = p.amountOfKeys();
    Info::Instance().invitedPlayerCount_ = 4;
    stub.route(Info::GET_COM_INFO, HttpStub::Reply{500, ""});
    stub.route(Info::UPDATE_COM_INFO, HttpStub::Reply{200, R"({"code":200})"});
    auto* popup = Open<InviteNewPlayerPopup>("InviteNewPlayerPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->invitedNumText->text, "4/10位好友");
    // Four friends open tiers 1 to 3, so cards[2], tier 3, can be tapped.
    EXPECT_TRUE(popup->cards[2].buttonFill->collider);
    EXPECT_FALSE(popup->cards[3].buttonFill->collider) << "tier 4 needs 7";
    EXPECT_TRUE(popup->Claim(2));
    // Tier 3 is open, but the claim of tier 2 has no answer yet, so it is refused, as is a repeat
    // of tier 2.
    EXPECT_FALSE(popup->Claim(3)) << "one claim at a time";
    EXPECT_FALSE(popup->Claim(2));
    Answer(Info::UPDATE_COM_INFO);
    EXPECT_EQ(stub.requests().back().field("inviteAward"), "|2");
    EXPECT_EQ(Info::Instance().inviteAward_, "|2");
    // The earlier claim has been answered by now, so this refusal comes from the "|2" mark.
    EXPECT_FALSE(popup->Claim(2)) << "claimed";
    EXPECT_EQ(p._pendingRewards.size(), 1u) << "waiting for the celebration, saved";
    EXPECT_EQ(p.amountOfKeys(), keys) << "the celebration pays";
    // The game ends before the celebration: the next start finds the reward and pays it once.
    RewardManager::ResetForTests();
    // Reset drops the profile in memory and Load reads the saved one, as a new start would. The
    // instance is fetched again from here on instead of using p, which was taken before the reset.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    // The first call pays the saved reward and the second must find nothing left: 20 more keys,
    // not 40.
    RewardManager::PayoutNonMysteryBoxRewards();
    RewardManager::PayoutNonMysteryBoxRewards();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 20);
}

}  // namespace

namespace {

// A share link is heard once per ask, and a link that is "false" or empty shares nothing.
TEST(InviteShare, TheLinkIsHeardOnceAndAFalseOneSharesNothing) {
    // No controller exists in this test, so messages gather in this static list. It is emptied
    // before and after to keep other tests out of the count.
    UIScreenController::detachedSlideIns.clear();
    eng::ScopedConnection slot;
    invite::AskShareLinkThenInvite(slot, invite::Channel::QQ);
    invite::AskShareLinkThenInvite(slot, invite::Channel::QQ);
    EXPECT_EQ(CorvalaSDKController::GetShareUrlEvent.count(), 1) << "a new ask replaces the old";
    CorvalaSDKController::GetShareUrlEvent.invoke("false");
    // The connection is dropped once the link is heard, whether or not the link is usable.
    EXPECT_FALSE(slot.connected());
    EXPECT_EQ(UIScreenController::detachedSlideInTypes(),
              (std::vector<UIScreenController::SlideInType>{UIScreenController::SlideInType::ErrorMessage}));
    CorvalaSDKController::GetShareUrlEvent.invoke("https://example.invalid/share");
    EXPECT_EQ(UIScreenController::detachedSlideIns.size(), 1u) << "no handler is left to hear it";
    UIScreenController::detachedSlideIns.clear();
}

}  // namespace
