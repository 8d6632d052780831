// Adding friends in their layouts against a loopback game server: the nearby batches and invite-all
// answered by position, the search by id with the own id refused, the requests popup with one answer
// per request and accept-all within the free places.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/mail/MailManager.h"
#include "online/friends/FriendGiftManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/AddFriendPopup.h"
#include "online/friends/ui/RequestsPopup.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/Store.h"
#include "testkit/GameCredentials.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

using testkit::HttpStub;
using SlideInType = UIScreenController::SlideInType;

namespace {

// Each test plays the friends popups frame by frame: SetUp points the game at an HTTP stub on
// loopback and builds a bare screen controller with three anchors. A test fills the shared
// SocialSystemManager or routes a canned reply, opens a popup with Open, calls the handlers a tap
// would reach, and then runs frames through Answer or pumpUntil before it checks rows, labels and
// recorded requests. That manager and the screen controller are process-wide, so they are reset
// both before and after a test. AddFriendsLocal swaps the stub for the local services with a real
// store, where one process plays both phones by changing the player id.
class AddFriends : public ProfileTest {
  protected:
    // The base fixture is set up first and torn down last, so what is changed here is undone while
    // the base's own state still stands. Type registration, the content root and the strings come
    // before the first Open, which needs them to build a popup from its layout.
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
        PlayerInfo::Instance().corvalaUserId("me");
        PlayerInfo::Instance().dontSaveData = true;
        SocialSystemManager::ResetForTests();
        // A static of the class, so it would keep its value from the test before.
        ShowNearList::hasGetCallBack = false;
        // The stub is a member and already listening here. Its address is good only for this test,
        // which is why TearDown puts kNoGameServer in its place.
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
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        SocialSystemManager::ResetForTests();
        UIScreenController::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    SocialSystemManager& m() { return SocialSystemManager::Instance(); }
    // The push is followed by one frame, and only then is the screen looked up by name. Callers
    // check the result for null before they use it.
    UIScreen* Open(const char* name) {
        UIScreenController::PushPopup(name);
        engine.runFrame(1.0 / 60);
        return UIScreenController::GetScreenFromCache(name);
    }
    // The held clock and the engine are stepped by the same 1/60 s, while the short real sleep
    // gives the loopback traffic time to move. 3000 frames are 50 simulated seconds but only about
    // a second of sleeping. A condition that already holds runs no frame at all.
    bool pumpUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            clock.advance(1.0 / 60);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more, so that a condition met by the very last frame still counts.
        return done();
    }
    // Runs until the request has been answered and handled: a friend request looks once a second.
    void Answer(const std::string& path, std::size_t count = 1) {
        // The count is the total for the path since the stub started, not since this call: a
        // second wait on the same path has to pass 2. A failed assertion here leaves only this
        // helper, and the test goes on after the call.
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount(path) >= count; }));
        // 80 frames are 1.33 simulated seconds, more than the one second between two looks, and
        // the sleeps add at least 160 ms of real time for the reply to arrive.
        for (int i = 0; i < 80; ++i) {
            clock.advance(1.0 / 60);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Nearby players "n1".."nN" on the queue.
    void Nearby(int n) {
        // Appends to the queue without clearing it, so a second call puts the same ids there
        // again. Player i stands 100 * i metres away: n2 is at 200.
        for (int i = 1; i <= n; ++i)
            m().SocialSystem.CheckNearInfos.push_back(
                {"n" + std::to_string(i), "slick", "Near" + std::to_string(i), 0, 100 * i, 10 * i, 0, 0});
    }
    // Goes through the tab helper instead of the button's click, so tests of the list don't depend
    // on how the button is wired.
    ShowNearList* NearTab(UIScreen* popup) {
        popup->node().findChild("Tabs")->get<AddFriendTabHelpler>()->ClickTabForNear();
        engine.runFrame(1.0 / 60);
        return popup->node().findChild("NearContent")->get<ShowNearList>();
    }
    // Ids in row order, so a comparison checks the order of the batch as well as its members.
    static std::vector<std::string> Shown(ShowNearList* list) {
        std::vector<std::string> ids;
        for (CheckIDInfo* row : list->Rows()) ids.push_back(row->nearId);
        return ids;
    }

    // Members are destroyed in reverse order: the clock is made before the engine and outlives it,
    // and the stub goes before both.
    testkit::HeldNetClock clock;
    eng::Engine engine;
    HttpStub stub;
    UIScreenController* controller = nullptr;
};

// Twelve players make two full batches and a rest of two. As nobody was invited, the third batch
// is filled up from the front again: n11, n12, then n1 to n3.
TEST_F(AddFriends, NearbyPlayersComeFiveAtATimeAndTheUninvitedComeRoundAgain) {
    // The distance is compared with literal Chinese text, so the language is fixed for this test.
    const ShippedStringsIn chinese("chinese");
    m().IsNetworkConnected = true;
    Nearby(12);
    UIScreen* popup = Open("Invite_Friends_Popup");
    ASSERT_NE(popup, nullptr);
    // Opening the popup must not invite anybody by itself.
    EXPECT_EQ(stub.requestCount("/friend/mulitFriends"), 0u);
    ShowNearList* list = NearTab(popup);
    ASSERT_NE(list, nullptr);
    // The players are already on the queue; raising the event by hand makes the list take its
    // first batch without a platform answer.
    m().GetSearchNearBySuccessEvent.invoke();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5"}));
    const auto rows = list->Rows();
    // Every row of a batch of five is named "005"; odd rows are white.
    for (const CheckIDInfo* row : rows) EXPECT_EQ(row->node().name(), "005");
    // Odd is counted from zero: index 1 is the second player, Near2, whose 200 metres are still
    // written in metres.
    EXPECT_EQ(rows[1]->bg->color, eng::Color(1, 1, 1, 255));
    EXPECT_EQ(rows[1]->name->text, "Near2");
    EXPECT_EQ(rows[1]->distance->text, "距离200m");
    EXPECT_EQ(rows[1]->inviteBtnLabel->text, Strings::Get(std::string_view("NEAR_PEOPLE_INVITE")));
    list->OnClickChangeBtn();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"n6", "n7", "n8", "n9", "n10"}));
    list->OnClickChangeBtn();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"n11", "n12", "n1", "n2", "n3"}));
}

// QQ and WeChat each wait for their own share link: tapping one and then the other sends both.
TEST_F(AddFriends, QQAndWeChatEachSendTheirOwnInvitation) {
    const testkit::SimulatedPhone phone;
    native::Simulator& sim = testkit::AttachSimulatedSharing();
    UIScreen* popup = Open("Invite_Friends_Popup");
    ASSERT_NE(popup, nullptr);
    for (const char* button : {"IdContent/QQ", "IdContent/WeChat"}) {
        eng::Node* b = popup->node().findChild(button);
        ASSERT_NE(b, nullptr) << button;
        b->get<ui::Button>()->onClick();
    }
    // A single link answers both waiting taps. A count of one each shows that the second tap
    // neither replaced the first one's wait nor doubled it.
    CorvalaSDKController::GetShareUrlEvent.invoke("http://example.test/l");
    EXPECT_EQ(sim.callsOf("sendQQInvite").size(), 1u);
    EXPECT_EQ(sim.callsOf("sendWeixinInvite").size(), 1u);
}

// The tabs show their content through the popup as well; the row template and the hidden buttons of
// the contents stay hidden.
TEST_F(AddFriends, TheTabsShowTheirContentThroughThePopup) {
    UIScreen* popup = Open("Invite_Friends_Popup");
    ASSERT_NE(popup, nullptr);
    eng::Node* ids = popup->node().findChild("IdContent");
    eng::Node* near = popup->node().findChild("NearContent");
    // Looks at the wiring itself: the button must hold a delegate with this popup as target and
    // this method name. Other delegates on the same button are allowed.
    for (const auto& [tab, method] :
         {std::pair{"Tabs/NearTab", "NearTabTapped"}, {"Tabs/IdTab", "InvitedTabTapped"}}) {
        const auto& calls = popup->node().findChild(tab)->get<ui::Button>()->clickDelegates;
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const eng::Delegate& d) {
            return d.target.get() == popup && d.method == method;
        })) << tab;
    }
    // Near first and then back to the id tab, so that each content is seen both appearing and
    // going away.
    popup->node().findChild("Tabs/NearTab")->get<ui::Button>()->onClick();
    EXPECT_TRUE(near->isActiveSelf());
    EXPECT_FALSE(ids->isActiveSelf());
    // isActiveSelf is the node's own flag, whatever its parent does. Showing the content must
    // therefore switch the parent alone and leave this template off.
    EXPECT_FALSE(near->findChild("NearRow")->isActiveSelf());
    popup->node().findChild("Tabs/IdTab")->get<ui::Button>()->onClick();
    EXPECT_TRUE(ids->isActiveSelf());
    EXPECT_FALSE(near->isActiveSelf());
    EXPECT_FALSE(ids->findChild("Channel")->isActiveSelf());
    EXPECT_FALSE(ids->findChild("Card")->isActiveSelf());
}

// The platform's answer is played by raising its event with a JSON text. Only an object without an
// error code fills NearList; the other three answers leave it empty, also the one with an error
// code whose player entry is well formed.
TEST_F(AddFriends, ThePopupAsksThePlatformForNearbyPlayersOnlyWhenItHasNone) {
    const struct {
        const char* what;
        const char* answer;
        std::vector<std::string> near;
    } cases[] = {
        {"a player 1.5 km away", R"({"data":{"contents":[{"playerId":"p1","distance":1.5}]}})", {"p1"}},
        {"an error code", R"({"error_code":3,"data":{"contents":[{"playerId":"p1","distance":1}]}})", {}},
        {"no object", R"([{"playerId":"p1"}])", {}},
        {"no JSON", "nearby", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left its player here, and the popup asks only when it has none.
        m().NearList.clear();
        ASSERT_NE(Open("Invite_Friends_Popup"), nullptr);
        CorvalaSDKController::GetSearchNearBySuccessEvent.invoke(c.answer);
        std::vector<std::string> near;
        for (const auto& n : m().NearList) near.push_back(n.Id);
        EXPECT_EQ(near, c.near);
        // The answer is taken once: a late second one is not heard.
        m().NearList.clear();
        // This answer is well formed, so an empty list afterwards can only mean that nobody was
        // listening any more.
        CorvalaSDKController::GetSearchNearBySuccessEvent.invoke(
            R"({"data":{"contents":[{"playerId":"p2","distance":1}]}})");
        EXPECT_TRUE(m().NearList.empty());
        // Closed and given a frame, so that the next case opens the popup anew and asks again.
        UIScreenController::ClosePopup();
        engine.runFrame(1.0 / 60);
    }
    // With players on the queue the popup does not ask.
    Nearby(1);
    // Nearby fills the queue CheckNearInfos, not NearList. NearList starts empty here and stays
    // so, because no request was made that could take the valid answer with p3.
    ASSERT_NE(Open("Invite_Friends_Popup"), nullptr);
    CorvalaSDKController::GetSearchNearBySuccessEvent.invoke(
        R"({"data":{"contents":[{"playerId":"p3","distance":1}]}})");
    EXPECT_TRUE(m().NearList.empty());
}

TEST_F(AddFriends, DistancesAndMedalsOfANearbyCard) {
    const ShippedStringsIn chinese("chinese");
    // Metres up to and including 1000 are written out; above that the whole kilometres are shown,
    // cut and not rounded: 1001 gives 1 and 25999 gives 25.
    for (const auto& [metres, text] : std::vector<std::pair<int, const char*>>{
             {999, "距离999m"}, {1000, "距离1000m"}, {1001, "距离1km"}, {25999, "距离25km"}})
        EXPECT_EQ(CheckIDInfo::DistanceText(metres), text);
    // The nearby card and the search result use different sprites for the same rank. Ranks 0 and 5
    // have no medal and must give an empty string: EXPECT_STREQ would fail on a null pointer.
    EXPECT_STREQ(CheckIDInfo::MedalSprite(1), "icon_diamond_medal_big");
    EXPECT_STREQ(SearchByIdHelper::MedalSprite(1), "icon_diamond_medal");
    EXPECT_STREQ(CheckIDInfo::MedalSprite(0), "");
    EXPECT_STREQ(CheckIDInfo::MedalSprite(5), "");
}

// Result k belongs to the batch's player k, whatever ids the server writes back.
TEST_F(AddFriends, InviteAllIsAnsweredByPosition) {
    // One reply of the server and the rows expected after it: codes[k] answers row k, and
    // invited[k] is that row's hasInvite. A null text marks the case in which the state of the
    // invite-all button isn't checked.
    struct Case {
        std::vector<int> codes;
        std::vector<bool> invited;
        SlideInType banner;
        const char* text;
    };
    // In the first case all five codes count as invited, also the ones that aren't 0. In the
    // second, code 1 leaves the second row open while 3205 closes the third. In the last, four
    // results come for five players; positions can't be matched then, so no row is marked although
    // each code is 0.
    const std::vector<Case> cases = {
        {{0, 3202, 0, 3206, 3203},
         {true, true, true, true, true},
         SlideInType::TwoLineTip,
         "INVITE_RESULT_SUCCESS"},
        {{0, 1, 3205, 0, 0}, {true, false, true, true, true}, SlideInType::ErrorMessage, "INVITE_ERROR"},
        {{0, 0, 0, 0}, {false, false, false, false, false}, SlideInType::ErrorMessage, nullptr}};
    // Running total over the cases, as the stub never starts its count again.
    std::size_t sent = 0;
    m().IsNetworkConnected = true;
    UIScreen* popup = Open("Invite_Friends_Popup");
    ShowNearList* list = NearTab(popup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.size());
        // A fresh batch of five players none of whom was asked.
        m().invitePerson.clear();
        // Uninvited players come round again, so n2 from the second case could turn up in the
        // third. The shown list is emptied and changed once while the queue holds nobody new, and
        // only then are five fresh players added.
        list->NearInfoShow.clear();
        list->OnClickChangeBtn();
        Nearby(5);
        m().GetSearchNearBySuccessEvent.invoke();
        ASSERT_EQ(list->Rows().size(), 5u);
        std::string data;
        // Each result carries the id "x", which no row has. Matching by id would mark nobody, so
        // the expected rows can come about by position alone.
        for (std::size_t k = 0; k < c.codes.size(); ++k)
            data +=
                (k ? "," : "") + std::string(R"({"targetId":"x","code":)") + std::to_string(c.codes[k]) + "}";
        stub.route("/friend/mulitFriends", HttpStub::Reply{200, R"({"code":0,"data":[)" + data + "]}"});
        list->OnClickPushBtn();
        // Raised before the wait, so that the wait is for this case's request and not met by an
        // earlier one.
        Answer("/friend/mulitFriends", ++sent);
        EXPECT_EQ(stub.requestCount("/friend/mulitFriends"), sent);
        const auto r = stub.requests().back();
        // The ids go out joined in row order, and this is the order the positions of the results
        // refer to.
        EXPECT_EQ(r.field("targetId"), "n1,n2,n3,n4,n5");
        // The same path also serves accept-all in the requests popup, which sends type 0.
        EXPECT_EQ(r.field("type"), "1");
        const auto rows = list->Rows();
        for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k]->hasInvite, c.invited[k]) << k;
        // Invite-all stays usable after a partial success; it is done after a full one.
        if (c.text) {
            // The collider decides whether the sprite can be pressed: off after the first case,
            // where all went well, and still on after the second, where one was refused.
            EXPECT_EQ(list->pushBtnSprite->collider, c.banner != SlideInType::TwoLineTip);
        }
    }
}

// Each press of invite-all asks again, also while an earlier one is on its way.
TEST_F(AddFriends, EveryInviteAllPressSendsItsRequest) {
    m().IsNetworkConnected = true;
    UIScreen* popup = Open("Invite_Friends_Popup");
    ShowNearList* list = NearTab(popup);
    Nearby(2);
    m().GetSearchNearBySuccessEvent.invoke();
    ASSERT_EQ(list->Rows().size(), 2u);
    stub.route("/friend/mulitFriends", HttpStub::Reply{200, R"({"code":0,"data":[{"code":0},{"code":0}]})"});
    // No frame runs between the two presses, so the second one comes before the first answer can
    // have been handled.
    list->OnClickPushBtn();
    list->OnClickPushBtn();
    Answer("/friend/mulitFriends", 2);
    EXPECT_EQ(stub.requestCount("/friend/mulitFriends"), 2u);
    for (const ::CheckIDInfo* row : list->Rows()) EXPECT_TRUE(row->hasInvite);
}

// Searching for the own id is allowed and shows the card; the refusal comes only with the invite.
// SetUp made "me" the own id.
TEST_F(AddFriends, TheSearchRefusesTheOwnIdAndTellsAnUnknownOne) {
    m().IsNetworkConnected = true;
    UIScreen* popup = Open("Invite_Friends_Popup");
    auto* search = popup->node().findChild("IdContent")->get<SearchByIdHelper>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->meIDLbl->text, "me");
    stub.route("/friend/searchUser", HttpStub::Reply{200, R"({"code":3101})"});
    // The blanks are there on purpose: the request has to carry the text untrimmed.
    search->checkIdInput->setValue("  4242 ");
    search->CheckId();
    Answer("/friend/searchUser");
    EXPECT_EQ(stub.requests().back().field("userId"), "  4242 ") << "sent as typed";
    EXPECT_TRUE(search->resultLbl->node().isActiveSelf());
    EXPECT_EQ(search->resultLbl->text, Strings::Get(std::string_view("INVITE_RESULT_NO_ID")));
    // The found card's invite for the own id sends nothing.
    stub.route(
        "/friend/searchUser",
        HttpStub::Reply{200, R"({"code":0,"data":{"nick":"Me","role":"slick","hscore":5,"topRank":1}})"});
    search->checkIdInput->setValue("me");
    search->CheckId();
    // The second search on this path, hence a total of two.
    Answer("/friend/searchUser", 2);
    EXPECT_TRUE(search->inviteContent->isActiveSelf());
    EXPECT_EQ(search->nameLbl->text, "Me");
    // topRank 1 uses the small sprite of the search result, not the big one of the nearby cards.
    EXPECT_EQ(search->topRankModel->spriteName, "icon_diamond_medal");
    search->InviteById();
    EXPECT_EQ(search->resultLbl->text, Strings::Get(std::string_view("INVITE_ME_ERROR")));
    // The refusal takes the card away as well, so the invite can't simply be pressed again.
    EXPECT_FALSE(search->inviteContent->isActiveSelf());
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/friend/addFriend"), 0u);
}

// Answers overlap: each row hears its own request's answer; a failed answer leaves its row for a retry.
TEST_F(AddFriends, EachRequestRowHearsItsOwnAnswer) {
    m().IsNetworkConnected = true;
    // Type 4 gives the row the label for a request from the search and type 1 hides the label. The
    // last entry has no nick and must still get a row.
    const auto waiting = MyJsonData::Parse(
        R"({"list":[{"userId":"a","nick":"A","type":4},{"userId":"b","nick":"B","type":1},{"userId":"c","type":3}]})");
    ASSERT_TRUE(m().LoadRequestListData(&*waiting));
    // The reply depends on the target: b is refused and the others are accepted, so an answer that
    // reached the wrong row would show.
    stub.route("/friend/inviteAction", [](const HttpStub::Request& r) {
        return HttpStub::Reply{200, r.field("targetId") == "b" ? R"({"code":9})" : R"({"code":0})"};
    });
    auto* popup = dynamic_cast<RequestsPopup*>(Open("RequestsPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->rowCount(), 3);
    EXPECT_EQ(popup->RowOf("a")->addType->text, Strings::Get(std::string_view("FRIEND_REQUEST_FROM_SEARCH")));
    EXPECT_FALSE(popup->RowOf("b")->addType->node().isActiveSelf());
    // No frame runs between the three taps, so the requests for b and a are on their way together.
    // The third tap sends nothing, which leaves a count of two.
    popup->RowOf("b")->OnAcceptBtn();
    popup->RowOf("a")->OnRejectBtn();
    popup->RowOf("a")->OnRejectBtn();  // the second tap waits for the first answer
    Answer("/friend/inviteAction", 2);
    EXPECT_EQ(stub.requestCount("/friend/inviteAction"), 2u);
    std::vector<std::string> left;
    for (const GFellow& f : m().SocialSystem.GFellowRequestInfos) left.push_back(f.Id);
    // c was never pressed, and b was refused, so both are still waiting.
    EXPECT_EQ(left, (std::vector<std::string>{"b", "c"})) << "a's answer took a's row only";
    // An answered row is hidden and not removed: RowOf still finds it.
    EXPECT_FALSE(popup->RowOf("a")->node().isActiveSelf());
    EXPECT_EQ(popup->RowOf("b")->hasAccept, 2) << "the refused answer leaves b ready again";
}

// Half a step is 34 and is added once per full pair of rows: 1 / 2 = 0 gives 0, 2 / 2 = 1 gives
// 34, and both 8 / 2 and 9 / 2 are 4 in whole numbers, so 136.
TEST_F(AddFriends, TheRequestTableRisesHalfAStepForEverySecondRow) {
    const struct {
        int requests;
        float rise;
    } cases[] = {{1, 0.0f}, {2, 34.0f}, {8, 136.0f}, {9, 136.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requests);
        std::string list;
        for (int i = 0; i < c.requests; ++i)
            list += (i ? "," : "") + std::string(R"({"userId":"r)") + std::to_string(i) + "\"}";
        const auto waiting = MyJsonData::Parse(R"({"list":[)" + list + "]}");
        ASSERT_TRUE(m().LoadRequestListData(&*waiting));
        auto* popup = dynamic_cast<RequestsPopup*>(Open("RequestsPopup"));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->rowCount(), c.requests);
        // The rise is measured from the middle of the clipped area, its own centre plus the
        // current offset, so the expected numbers hold wherever the panel sits.
        const float centre = popup->_scrollPanel->clipRegion.y + popup->_scrollPanel->clipOffset().y;
        EXPECT_FLOAT_EQ(popup->_table->node().xform().localPosition().y, centre + c.rise);
        EXPECT_FLOAT_EQ(popup->_table->node().xform().localPosition().x, -140.0f);
        // A drag, then a new list: the view is back at its start.
        const eng::Vec3 start = popup->_scrollView->node().xform().localPosition();
        popup->_scrollView->moveRelative({0, 60, 0});
        // The same list is loaded while the popup is open. No frame runs before the check, so the
        // view has to be back by the time the call returns.
        ASSERT_TRUE(m().LoadRequestListData(&*waiting));
        EXPECT_FLOAT_EQ(popup->_scrollView->node().xform().localPosition().y, start.y);
        // The popup is closed before the next case loads its list, so it is opened again with that
        // case's number of rows.
        UIScreenController::ClosePopup();
        engine.runFrame(1.0 / 60);
    }
}

// The tip's numbers follow from a limit of 100 friends: 100 - 97 leaves 3 places for ten requests,
// and 100 - 130 gives -30.
TEST_F(AddFriends, AcceptAllStaysWithinTheFreePlaces) {
    m().IsNetworkConnected = true;
    std::string list;
    for (int i = 0; i < 10; ++i)
        list += (i ? "," : "") + std::string(R"({"userId":"r)") + std::to_string(i) + "\"}";
    const auto waiting = MyJsonData::Parse(R"({"list":[)" + list + "]}");
    ASSERT_TRUE(m().LoadRequestListData(&*waiting));
    // Set before the popup opens and the button is pressed, as both go by this amount.
    m().fellowAmount = 97;
    // Three results for the three asked: codes 0 and 3202 both count as a new friend, and 7 is a
    // refusal.
    stub.route(
        "/friend/mulitFriends",
        HttpStub::Reply{200, R"({"code":0,"data":[{"targetId":"r0","code":0},{"targetId":"r1","code":3202},)"
                             R"({"targetId":"r2","code":7}]})"});
    auto* popup = dynamic_cast<RequestsPopup*>(Open("RequestsPopup"));
    ASSERT_NE(popup, nullptr);
    // With more requests than places the press opens the panel and sends nothing yet; GotoAddMore
    // does the sending.
    popup->OnAllAcceptBtn();
    EXPECT_TRUE(popup->addAllPopup->isActiveSelf());
    EXPECT_EQ(popup->overFriendsTip->text,
              Strings::Get(std::string_view("REQUEST_POPUP_OVER_FRIEND_TIP"), {"3", "3"}));
    popup->GotoAddMore();
    EXPECT_TRUE(popup->addAllPopup->isActiveSelf()) << "the panel stays until it is closed";
    Answer("/friend/mulitFriends");
    // Only the first three in list order are asked for, one per free place.
    EXPECT_EQ(stub.requests().back().field("targetId"), "r0,r1,r2");
    EXPECT_EQ(stub.requests().back().field("type"), "0");
    // 97 plus the two that went through. The same two leave the list, so 8 of the 10 requests
    // remain.
    EXPECT_EQ(m().fellowAmount, 99);
    EXPECT_EQ(m().SocialSystem.GFellowRequestInfos.size(), 8u);
    EXPECT_FALSE(popup->RowOf("r0")->node().isActiveSelf());
    EXPECT_TRUE(popup->RowOf("r2")->node().isActiveSelf()) << "the refused one stays";
    // Past the limit the tip counts the places below zero.
    m().fellowAmount = 130;
    // The popup is closed and opened again so that it takes up the new amount.
    UIScreenController::ClosePopup();
    engine.runFrame(1.0 / 60);
    popup = dynamic_cast<RequestsPopup*>(Open("RequestsPopup"));
    const auto* acceptAll = popup->node().findChild("AcceptAll")->get<ui::Sprite>();
    EXPECT_FALSE(acceptAll->collider) << "a full list takes no presses";
    popup->OnAllAcceptBtn();
    EXPECT_EQ(popup->overFriendsTip->text,
              Strings::Get(std::string_view("REQUEST_POPUP_OVER_FRIEND_TIP"), {"-30", "-30"}));
    popup->GotoAddMore();
    engine.runFrame(1.0 / 60);
    // The one request is the earlier one; with no place left GotoAddMore adds none.
    EXPECT_EQ(stub.requestCount("/friend/mulitFriends"), 1u) << "no place: nothing asked";
}

// The friends screen asks for the requests alone; the last answer over it closes the popup and fetches the
// friends again, with no friends screen on top the popup stays.
TEST_F(AddFriends, TheLastAnswerFetchesTheFriendsOverTheFriendsScreen) {
    m().IsNetworkConnected = true;
    stub.route("/friend/inviteAction", HttpStub::Reply{200, R"({"code":0})"});
    for (const bool overFriends : {false, true}) {
        SCOPED_TRACE(overFriends);
        // Both passes share the stub, so the wait further down is for one answer more than there
        // were before this pass.
        const std::size_t answers = stub.requestCount("/friend/inviteAction");
        if (overFriends) {
            UIScreenController::PushScreen("FriendsUI");
            engine.runFrame(1.0 / 60);
            // Waits for the request list the friends screen asks for itself, so that this answer
            // can't replace the list loaded below.
            Answer("/friend/inviteList");
            EXPECT_EQ(stub.requestCount("/friend/friendList"), 0u) << "the visit asks for no friend list";
        }
        const auto waiting = MyJsonData::Parse(R"({"list":[{"userId":"a"}]})");
        ASSERT_TRUE(m().LoadRequestListData(&*waiting));
        auto* popup = dynamic_cast<RequestsPopup*>(Open("RequestsPopup"));
        ASSERT_NE(popup, nullptr);
        popup->RowOf("a")->OnAcceptBtn();
        Answer("/friend/inviteAction", answers + 1);
        // The close waits 0.6 s of real time.
        for (int i = 0; i < 80 && stub.requestCount("/friend/friendList") == 0; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(stub.requestCount("/friend/friendList"), overFriends ? 1u : 0u);
        EXPECT_EQ(popup->node().isActiveInTree(), !overFriends);
        // Over the friends screen the popup has closed itself; only the pass without it has
        // something left to close.
        if (!overFriends) UIScreenController::ClosePopup();
        engine.runFrame(1.0 / 60);
    }
}

// The close after the last answer waits on the requests popup: a popup opened over it in the 0.6 s hides
// it, which ends the wait, so the popup on top stays and nothing is fetched.
TEST_F(AddFriends, APopupOpenedOverTheRequestsPopupOutlastsItsClose) {
    m().IsNetworkConnected = true;
    stub.route("/friend/inviteAction", HttpStub::Reply{200, R"({"code":0})"});
    UIScreenController::PushScreen("FriendsUI");
    engine.runFrame(1.0 / 60);
    Answer("/friend/inviteList");
    const auto waiting = MyJsonData::Parse(R"({"list":[{"userId":"a"}]})");
    ASSERT_TRUE(m().LoadRequestListData(&*waiting));
    auto* popup = dynamic_cast<RequestsPopup*>(Open("RequestsPopup"));
    ASSERT_NE(popup, nullptr);
    popup->RowOf("a")->OnAcceptBtn();
    // This takes some 160 ms of sleeping after the request was seen, well below the 0.6 s, so the
    // next popup opens while the close is still pending.
    Answer("/friend/inviteAction");
    UIScreen* other = Open("Invite_Friends_Popup");
    ASSERT_NE(other, nullptr);
    // At least 0.8 s of real time, so a close that was still pending would have happened by now.
    for (int i = 0; i < 80; ++i) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(stub.requestCount("/friend/friendList"), 0u);
    EXPECT_TRUE(other->node().isActiveInTree());
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("Invite_Friends_Popup"));
    // The covered popup is hidden but was not closed: it keeps its place in the queue below the
    // other one.
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("RequestsPopup"));
}

}  // namespace

namespace {

// The friends screen's invite button: a red dot until it is pressed on a server day, also after a restart.
TEST_F(AddFriends, TheInviteButtonsRedDotShowsOncePerServerDay) {
    // Starts without a stored day, which counts as not opened yet. The discard at the end keeps
    // the day stored here from reaching other tests.
    eng::Prefs::discard();
    const std::string key = InviteFriendsButtonHelper::FirstOpenKey();
    EXPECT_TRUE(InviteFriendsButtonHelper::IsFirstOpenFriendUIByData());
    // The stored value is a day number, and one less than the current day must bring the dot back.
    eng::Prefs::setInt(key, InviteFriendsButtonHelper::FirstOpenCurrentDay() - 1);
    EXPECT_TRUE(InviteFriendsButtonHelper::IsFirstOpenFriendUIByData()) << "yesterday";
    m().IsNetworkConnected = true;
    UIScreenController::PushScreen("FriendsUI");
    engine.runFrame(1.0 / 60);
    UIScreen* screen = UIScreenController::GetScreenFromCache("FriendsUI");
    ASSERT_NE(screen, nullptr);
    auto* button = screen->node().findChild("InviteButton")->get<InviteFriendsButtonHelper>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->spriteRedInfo->isActiveSelf());
    // One press does three things: it hides the dot, opens the invite popup and stores the day.
    button->OnClick();
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(button->spriteRedInfo->isActiveSelf());
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "Invite_Friends_Popup");
    // Reading the prefs again plays the restart: a day held only in memory would be lost here and
    // the dot would be due again.
    eng::Prefs::reload();
    EXPECT_FALSE(InviteFriendsButtonHelper::IsFirstOpenFriendUIByData()) << "kept on disk";
    eng::Prefs::discard();
}

}  // namespace

namespace {

// Against the local services: one player finds another by id and asks; the other accepts in the
// requests popup; both are friends on the server.
class AddFriendsLocal : public AddFriends {
  protected:
    testkit::GameCredentials credentials;
    testkit::TempDir dir;
    // The order of these members matters: the store's file lies in dir, and the api works on
    // server and store. Destroyed in reverse, the api goes first and the directory last.
    services::Store store{dir.file("state.sqlite")};
    services::HttpServer server;
    // The services' time stands still at a fixed second; the gift test passes the same number when
    // it makes the two players friends.
    services::GameApi api{server, store, [] {
                              services::GameApi::Config c;
                              c.now = [] { return std::int64_t{1767225600}; };
                              return c;
                          }()};
    // Both players as after each one's first online start: made by the registration of the credential
    // its game keeps (the services make no player a request merely names).
    void startedOnline() {
        // The same credential goes to both sides, kept for the game and registered in the store,
        // since the two have to agree when the game asks in this player's name.
        for (const char* id : {"me", "4242"}) {
            const std::string made = testkit::PlayerCredentials::made();
            ASSERT_TRUE(PlayerCredential::Keep(id, made));
            ASSERT_EQ(store.registerCredential(id, made, 1),
                      services::Store::CredentialRegistration::Registered);
        }
    }
};

TEST_F(AddFriendsLocal, AFoundPlayerIsAskedAndAcceptsThroughTheServices) {
    // Replaces the stub's address from SetUp and has to come before the first request. TearDown
    // resets it as in the other tests.
    Globals::BaseUrlOverride = "http://127.0.0.1:" + std::to_string(server.port());
    startedOnline();
    m().IsNetworkConnected = true;
    UIScreen* popup = Open("Invite_Friends_Popup");
    auto* search = popup->node().findChild("IdContent")->get<SearchByIdHelper>();
    search->checkIdInput->setValue("4242");
    search->CheckId();
    // The stub sees no traffic here, so the waits look at the popup or the store instead of
    // counting requests.
    ASSERT_TRUE(pumpUntil([&] { return search->inviteContent->isActiveSelf(); }));
    search->InviteById();
    ASSERT_TRUE(pumpUntil([&] { return !store.friendRequestsTo("4242").empty(); }));
    // The other player's phone: the request list, then accept.
    PlayerInfo::Instance().corvalaUserId("4242");
    UIScreenController::ClosePopupNamed("Invite_Friends_Popup");
    SocialManager::StartCoroutineSocialSystemGetRequestList();
    ASSERT_TRUE(pumpUntil([&] { return !m().SocialSystem.GFellowRequestInfos.empty(); }));
    auto* requests = dynamic_cast<RequestsPopup*>(Open("RequestsPopup"));
    ASSERT_NE(requests, nullptr);
    // The row is found by the id of the player who asked.
    ASSERT_NE(requests->RowOf("me"), nullptr);
    requests->RowOf("me")->OnAcceptBtn();
    // The store is the proof that the accept arrived; the list in the game empties only when the
    // answer has been handled, so it gets a wait of its own.
    ASSERT_TRUE(pumpUntil([&] { return store.areFriends("4242", "me"); }));
    EXPECT_TRUE(pumpUntil([&] { return m().SocialSystem.GFellowRequestInfos.empty(); }));
}

}  // namespace

namespace {

// A gift from one phone is a gift mail in the friend's mail box the next time that phone asks.
TEST_F(AddFriendsLocal, AGiftFromOnePhoneWaitsInTheFriendsMailBox) {
    Globals::BaseUrlOverride = "http://127.0.0.1:" + std::to_string(server.port());
    startedOnline();
    // The friendship is written straight into the store, so this test doesn't depend on asking and
    // accepting.
    store.addFriends("me", "4242", 1767225600);
    m().IsNetworkConnected = true;
    PlayerInfo::Instance().corvalaUserId("me");
    std::vector<bool> given;
    // The handler writes into a local vector and is taken off again as soon as it has been heard.
    // Comparing with a vector of one true checks both the success and that it was told once.
    const auto heard = FriendGiftManager::OnGiveFriendGift().subscribe([&](bool ok) { given.push_back(ok); });
    FriendGiftManager::instance().ReqGiveFriendGift("4242");
    ASSERT_TRUE(pumpUntil([&] { return !given.empty(); }));
    FriendGiftManager::OnGiveFriendGift().unsubscribe(heard);
    EXPECT_EQ(given, std::vector<bool>{true});

    // The mail box is asked for on a phone with a SIM card.
    Globals::hasSIM = true;
    // Releases the pinned value when the test is left, also when an assertion returns early;
    // otherwise later tests would still see a SIM card.
    struct Unpin {
        ~Unpin() { Globals::hasSIM.Unpin(); }
    } unpin;
    PlayerInfo::Instance().corvalaUserId("4242");
    // The manager is shared by both players in this process, so it is emptied to give 4242 a mail
    // box that has loaded nothing yet.
    MailManager::ResetForTests();
    bool loaded = false;
    const auto done = MailManager::OnLoadMailComplete().subscribe([&] { loaded = true; });
    MailManager::Instance().CheckMailFromServer();
    ASSERT_TRUE(pumpUntil([&] { return loaded; }));
    MailManager::OnLoadMailComplete().unsubscribe(done);
    std::vector<const MailData*> mails;
    // Fills the vector with pointers to mails the manager holds, so they are read before the reset
    // at the end.
    MailManager::Instance().SortedMails(mails);
    ASSERT_EQ(mails.size(), 1u);
    // The mail names the giver, not the phone it was fetched on.
    EXPECT_EQ(mails[0]->friendId, "me");
    EXPECT_EQ(MailManager::Instance().GetNewMailCount(), 1);
    MailManager::ResetForTests();
}

}  // namespace
