#include "pvp/rooms/HRealPVPRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/friends/SocialSystemManager.h"
#include "pvp/chat/RoomChatBarComponent.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/RealPVPChatManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/AppShots.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace {

constexpr std::int64_t kLobbyNow = 1767000000;
using Tip = UIScreenController::SlideInType;

HMemberData Person(const std::string& uid, const std::string& nick) {
    HMemberData m;
    m.uid = uid;
    m.nick = nick;
    return m;
}

// The shipped lobby layout in the menus, over a room put in place by hand.
struct Lobby : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HRealPVPRoom* room = nullptr;

    void SetUp() override {
        PlayerInfo::Instance().corvalaUserId("me");
        ServerTimeManager::pinnedForTests = kLobbyNow;
        HRealPVPRoomManager::instance().ResetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        // Banners wait in the queue, where the test reads them.
        testkit::MakeMenuScene(engine).HoldSlideInsForTests();
        UseShippedStrings("chinese");
    }
    void TearDown() override {
        Strings::SetLoader({});
        Strings::Unload();
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        HRealPVPRoomManager::instance().ResetForTests();
        RealPVPManager::Instance().ResetForTests();
        ServerTimeManager::pinnedForTests.reset();
        PlayerInfo::Instance().corvalaUserId("");
        eng::Application::resetForTests();
    }
    // Members in slot order: (id, ready); the first is the master.
    void open(const std::vector<std::pair<std::string, bool>>& members) {
        auto r = std::make_unique<HRoomData>();
        r->roomID = "S5";
        r->masterID = members.front().first;
        r->closeTime = kLobbyNow + 600;
        for (const auto& [id, ready] : members) {
            r->members.push_back(std::make_unique<HRoomMemberInRoom>(Person(id, "n-" + id)));
            r->members.back()->isReady = ready;
        }
        HRealPVPRoomManager::instance().UseRoomForPreview(std::move(r));
        UIScreenController::PushScreen("RealPVPRoom");
        frames(3);
        room = static_cast<HRealPVPRoom*>(UIScreenController::GetScreenFromCache("RealPVPRoom"));
        ASSERT_NE(room, nullptr);
    }
    void frames(int n, double dt = 1.0 / 30) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Opens the invite panel and lets its friend-list download (no game server here) answer: the
    // friends tab completes with the friends known so far before the test drives the lists.
    void openInvitePanel() {
        int friendsDone = 0;
        auto sub = HRealPVPRoomManager::instance().onFriendsComplete.subscribeScoped([&] { ++friendsDone; });
        room->OnClickBtnAddMember();
        for (int i = 0; i < 500 && friendsDone == 0; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(friendsDone, 1);
    }
    int tips(const std::string& text) const {
        return UIScreenController::CountWaitingSlideIns(Tip::TwoLineTip, text);
    }
};

TEST_F(Lobby, TheMastersStartIsRefusedUntilEnoughMembersAreReady) {
    open({{"me", true}});
    EXPECT_EQ(room->_txtRoomTitle->text, "n-me的对战房间");
    EXPECT_EQ(room->_txtRoomNum->text, "房间号：S5");
    EXPECT_EQ(room->_txtBtnStart->text, "开始对战");
    room->StartRoomRun();
    EXPECT_EQ(tips("对战人数不足"), 1);
    EXPECT_FALSE(room->Loading());
    EXPECT_TRUE(room->_members[1]->conEmpty->isActiveSelf()) << "an empty place offers the add button";
    UIScreenController::PushScreen("PvpSelection");
    frames(2);

    open({{"me", true}, {"p2", false}});
    EXPECT_EQ(room->_members[1]->labelName->text, "n-p2");
    room->StartRoomRun();
    EXPECT_EQ(tips("小伙伴还未准备"), 1);
    EXPECT_FALSE(room->Loading());
}

TEST_F(Lobby, AMemberTogglesReadyAndTheRaceEntersAfterTheLoadingBar) {
    open({{"p1", true}, {"me", false}});
    EXPECT_EQ(room->_txtBtnStart->text, "准备");
    EXPECT_EQ(room->_members[0]->_txtReady->text, "") << "the master is never shown ready";

    // The match players arrive: the screen locks, the bar fills over three seconds, and member
    // updates meanwhile change nothing on screen.
    DummyMgr::CreateDummy(2, 0, 0, 0, "Two", false, "p1", "");
    RealPVPManager::Instance().MatchControl.MatchPlayerData.invoke(
        {RealPvpRankPlayer{}, RealPvpRankPlayer{}}, "S5", "p1", NetDirectorTypes::tLeagueType::FriendRoom);
    EXPECT_TRUE(room->Loading());
    // The back button stays in its place, unusable: a tap on it does nothing.
    ui::Button* back = room->_btnBack->get<ui::Button>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(room->_btnBack->isActiveSelf());
    EXPECT_FALSE(back->isEnabled());
    back->onClick();
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPRoom");
    frames(44);
    EXPECT_NEAR(room->_sliderLoading->value(), 0.5f, 0.05f);
    // The back key does nothing while the race is entered: the room and its start stay.
    eng::Input::queueKey(eng::KeyCode::Escape, true);
    frames(1);
    eng::Input::queueKey(eng::KeyCode::Escape, false);
    frames(1);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPRoom");
    ASSERT_NE(HRealPVPRoomManager::instance().roomData(), nullptr);
    EXPECT_TRUE(room->Loading());
    HRealPVPRoomManager::instance().onRoomMemberUpdate.invoke();
    // The bar fills up; the full bar stands one frame more, and the race is entered the frame after.
    int frame = 0;
    while (room->_sliderLoading->value() < 1.0f && frame < 100) {
        frames(1);
        ++frame;
    }
    ASSERT_FLOAT_EQ(room->_sliderLoading->value(), 1.0f);
    frames(1);
    EXPECT_NE(DummyMgr::GetDummyByID(2), nullptr) << "not entered while the full bar stands";
    frames(1);
    EXPECT_EQ(DummyMgr::GetDummyByID(2), nullptr) << "the race entry clears the dummies";
    DummyMgr::ClearDummy();
}

TEST_F(Lobby, AStartTheRoomNeverAnswersFreesTheScreenAndAnExpiredRoomIsLeft) {
    open({{"me", true}, {"p2", true}});
    room->StartRoomRun();
    ASSERT_TRUE(room->Loading());
    frames(static_cast<int>(HRealPVPRoom::kStartTimeoutSeconds * 30) + 5);
    EXPECT_FALSE(room->Loading());
    EXPECT_TRUE(room->_btnBack->get<ui::Button>()->isEnabled());
    EXPECT_EQ(tips("开始对战失败，请重试"), 1);

    ServerTimeManager::pinnedForTests = kLobbyNow + 600;
    frames(3);
    EXPECT_EQ(tips("房间已过期"), 1);
    EXPECT_EQ(HRealPVPRoomManager::instance().roomData(), nullptr) << "leaving the screen quits the room";
}

// Each member stands as a model on the lobby's stage; the invite panel and a member's options park the
// models (alive, far away) and closing them brings them back where they stood; a member leaving
// takes his model with him.
TEST_F(Lobby, MembersStandAsModelsParkedUnderThePanelsAndGoneWithTheirMember) {
    open({{"me", true}, {"p2", true}});
    frames(4);
    HRealPVPRoomMember* own = room->_members[0];
    HRealPVPRoomMember* other = room->_members[1];
    ASSERT_NE(own->player3D.get(), nullptr);
    ASSERT_NE(other->player3D.get(), nullptr);
    EXPECT_EQ(room->_members[2]->player3D.get(), nullptr) << "an empty place has no model";
    EXPECT_FALSE(own->spritePlayer->node().isActiveSelf()) << "the model stands in for the portrait";
    const eng::Vec3 home = other->player3D->xform().localPosition();

    // Opening the invite panel parks the models; its close event brings them back.
    room->OnClickBtnAddMember();
    EXPECT_TRUE(own->Player3DParked());
    EXPECT_TRUE(other->Player3DParked());
    room->_inviteMember->OnClickBtnClose();
    EXPECT_FALSE(own->Player3DParked());
    EXPECT_FALSE(other->Player3DParked());
    EXPECT_EQ(other->player3D->xform().localPosition(), home);
    // Parking twice keeps the first home.
    other->HidePlayer3D();
    other->HidePlayer3D();
    other->ShowPlayer3D();
    EXPECT_EQ(other->player3D->xform().localPosition(), home);

    other->OnClickMember();
    frames(1);
    EXPECT_TRUE(other->Player3DParked()) << "the options stand where the model was";
    EXPECT_FALSE(own->Player3DParked());
    EXPECT_TRUE(other->_conMemberOption->_btnKnockout->isActiveSelf()) << "the master may remove him";
    EXPECT_TRUE(other->_conMemberOption->_btnAdd->isActiveSelf()) << "not a friend yet";
    other->_conMemberOption->OnClickBtnAdd();
    EXPECT_EQ(tips("已发送好友请求"), 1);
    EXPECT_FALSE(other->OptionsOpen());
    frames(1);
    EXPECT_FALSE(other->Player3DParked()) << "back once the options closed";

    // p2 leaves: his place empties and his model is destroyed.
    auto r = std::make_unique<HRoomData>();
    r->roomID = "S5";
    r->masterID = "me";
    r->closeTime = kLobbyNow + 600;
    r->members.push_back(std::make_unique<HRoomMemberInRoom>(Person("me", "n-me")));
    r->members.push_back(nullptr);
    HRealPVPRoomManager::instance().UseRoomForPreview(std::move(r));
    const eng::Ref<eng::Node> gone = other->player3D;
    HRealPVPRoomManager::instance().onRoomMemberUpdate.invoke();
    frames(2);
    EXPECT_EQ(other->player3D.get(), nullptr);
    EXPECT_EQ(gone.get(), nullptr);
    EXPECT_NE(own->player3D.get(), nullptr) << "the others keep theirs";

    // A member who comes and goes before his model is made leaves no model on the stage.
    const int standing = room->modelStage->modelCount();
    for (const char* second : {"p3", ""}) {
        auto next = std::make_unique<HRoomData>();
        next->roomID = "S5";
        next->masterID = "me";
        next->closeTime = kLobbyNow + 600;
        next->members.push_back(std::make_unique<HRoomMemberInRoom>(Person("me", "n-me")));
        next->members.push_back(*second != 0 ? std::make_unique<HRoomMemberInRoom>(Person(second, "n"))
                                             : nullptr);
        HRealPVPRoomManager::instance().UseRoomForPreview(std::move(next));
        HRealPVPRoomManager::instance().onRoomMemberUpdate.invoke();
    }
    frames(3);
    EXPECT_EQ(other->player3D.get(), nullptr);
    EXPECT_EQ(room->modelStage->modelCount(), standing);
}

// The invite panel's lists: a list longer than the view keeps one row per visible place (four here)
// and refills them as it scrolls; a short one has a row per entry and does not scroll. Rows show the
// invite button only for players in the menus, the call-back button only for those away, the states of
// the others, a pressed row as invited, and alternate their backgrounds from the list's first entry.
TEST_F(Lobby, TheInvitePanelScrollsItsListsAndTheBackKeyClosesIt) {
    open({{"me", true}});
    const HMemberState states[] = {HMemberState::Online,  HMemberState::Online, HMemberState::InGame,
                                   HMemberState::Online,  HMemberState::InRoom, HMemberState::Offline,
                                   HMemberState::Offline, HMemberState::Online, HMemberState::Online,
                                   HMemberState::InGame};
    std::vector<std::unique_ptr<HRoomMemberHistory>> list;
    for (int i = 0; i < 10; ++i) {
        list.push_back(std::make_unique<HRoomMemberHistory>());
        list.back()->uid = "o" + std::to_string(i);
        list.back()->nick = "opp" + std::to_string(i);
        list.back()->state = states[i];
    }
    list[1]->photo = "http://127.0.0.1/a.png";
    list[0]->role = "no_such_sprite";  // no picture: the role's sprite, whatever the atlas holds
    list[3]->nick = "";                // an empty name stays empty
    HRealPVPRoomManager::instance().UseHistoryForPreview(std::move(list));
    openInvitePanel();
    HRealPVPInviteRoomMember& panel = *room->_inviteMember;
    EXPECT_TRUE(HUIModal::ExistOtherEscapeUI()) << "the panel takes the back key";
    HRealPVPRoomManager::instance().onHistoryComplete.invoke();
    ASSERT_TRUE(panel._conHistory->isActiveSelf());
    auto* history = panel._conHistory->get<HRealPVPInviteRoomMemberGroup>();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->Scrolls());
    ASSERT_EQ(history->Rows().size(), 4u);

    // Entry i in the row of its place: name, state, invite for the online, call-back for the away.
    auto expectShown = [&](int first) {
        std::vector<int> seen;
        for (HRealPVPInviteRoomMemberItem* row : history->Rows()) {
            const int i = row->index();
            SCOPED_TRACE(i);
            seen.push_back(i);
            EXPECT_EQ(row->_txtName->text, i == 3 ? std::string() : "opp" + std::to_string(i));
            EXPECT_EQ(row->_btnInvite->isActiveSelf(), states[i] == HMemberState::Online);
            EXPECT_EQ(row->_btnCallFreiend->isActiveSelf(), states[i] == HMemberState::Offline);
            EXPECT_EQ(row->node().xform().localPosition().y, -76.0f * static_cast<float>(i));
            EXPECT_EQ(row->_imgBG->color, i % 2 == 0 ? row->_bgColor1 : row->_bgColor2);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{first, first + 1, first + 2, first + 3}));
    };
    expectShown(0);
    EXPECT_EQ(panel._tabHistory->_tabStateGOs[0]->isActiveSelf(), true) << "the history tab looks selected";
    EXPECT_EQ(panel._tabFriends->_tabStateGOs[0]->isActiveSelf(), false);
    EXPECT_EQ(history->Rows()[0]->_imgLocalPhoto->spriteName, "no_such_sprite");
    // A state update for a row's member shows the entry's state.
    HRealPVPRoomManager::instance().history()[2]->state = HMemberState::Online;
    HRealPVPRoomManager::instance().onMemberStateUpdate.invoke("o2");
    EXPECT_TRUE(history->Rows()[2]->_btnInvite->isActiveSelf());
    HRealPVPRoomManager::instance().history()[2]->state = states[2];
    HRealPVPRoomManager::instance().onMemberStateUpdate.invoke("o2");
    const HRealPVPInviteRoomMemberItem& second = *history->Rows()[1];
    EXPECT_EQ(second._imgLocalPhoto->spriteName, "slick") << "a picture address shows the default meanwhile";
    EXPECT_EQ(history->Rows()[2]->_txtState->text, "游戏中");

    history->Rows()[1]->OnClickBtnInvite();
    EXPECT_EQ(history->Rows()[1]->_txtState->text, "已邀请");
    EXPECT_FALSE(history->Rows()[1]->_btnInvite->isActiveSelf());

    // Four rows and a half down: entries 4 to 7 stand in the rows, entry 7 in the row of place 3.
    history->scrollView()->moveRelative({0.0f, 76.0f * 4.5f, 0.0f});
    frames(1);
    expectShown(4);
    EXPECT_EQ(history->Rows()[3]->index(), 7);
    EXPECT_EQ(history->Rows()[1]->_txtState->text, "离线") << "the row of place 1 now shows entry 5";

    // The friends: one friend, a row of its own, no scrolling.
    std::vector<std::unique_ptr<HRoomMemberFriend>> friends;
    friends.push_back(std::make_unique<HRoomMemberFriend>());
    friends.back()->member.Id = "f1";
    friends.back()->member.Name = "pal";
    friends.back()->member.RealPVPRank = 300000000;
    friends.back()->state = HMemberState::Online;
    HRealPVPRoomManager::instance().UseFriendsForPreview(std::move(friends));
    HRealPVPRoomManager::instance().onFriendsComplete.invoke();
    EXPECT_FALSE(panel._conHistory->isActiveSelf());
    EXPECT_TRUE(history->Rows().empty()) << "a hidden list keeps no rows";
    auto* mates = panel._conFriends->get<HRealPVPInviteRoomMemberGroup>();
    ASSERT_TRUE(panel._conFriends->isActiveSelf());
    ASSERT_EQ(mates->Rows().size(), 1u);
    EXPECT_FALSE(mates->Scrolls());
    EXPECT_EQ(mates->Rows()[0]->node().name(), "item_0");
    EXPECT_EQ(mates->Rows()[0]->_txtName->text, "pal");
    // The friend's own rank: its icon and its frame.
    EXPECT_EQ(mates->Rows()[0]->_imgRank->spriteName, "PVP_Icon_003");
    ASSERT_NE(mates->Rows()[0]->_comFrame, nullptr);
    ASSERT_FALSE(mates->Rows()[0]->_comFrame->spriteBox.empty());
    EXPECT_EQ(mates->Rows()[0]->_comFrame->spriteBox[0]->spriteName, "Frame_gold_01");
    EXPECT_FALSE(panel._conSearch->isActiveSelf());

    panel.OnClickBtnRule();
    EXPECT_TRUE(panel._conRule->isActiveSelf());
    panel.OnClickBtnRuleClose();
    EXPECT_FALSE(panel._conRule->isActiveSelf());

    // The back key closes the panel once and leaves the room on screen.
    int closed = 0;
    eng::ScopedConnection onClose = panel.onCloseHandler.subscribeScoped([&] { ++closed; });
    eng::Input::queueKey(eng::KeyCode::Escape, true);
    frames(1);
    eng::Input::queueKey(eng::KeyCode::Escape, false);
    frames(1);
    EXPECT_FALSE(panel.node().isActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(HUIModal::ExistOtherEscapeUI());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPRoom");
    EXPECT_NE(HRealPVPRoomManager::instance().roomData(), nullptr);

    // Without friends the friend tab shows the search hint.
    HRealPVPRoomManager::instance().UseFriendsForPreview({});
    SocialSystemManager::ResetForTests();
    openInvitePanel();
    EXPECT_TRUE(panel._conSearch->isActiveSelf());
    EXPECT_FALSE(panel._conFriends->isActiveSelf());
}

// A member's options: info opens the look-only player-info popup (the models park under it); the own
// place's VIP mark is the button to the super-VIP offer, another member's is not.
TEST_F(Lobby, TheInfoOptionOpensThePlayerInfoAndTheOwnVipMarkTheOffer) {
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}, {"UserInf", "true"}});
    Globals::hasSIM = true;
    open({{"me", true}, {"p2", true}});
    frames(4);
    HRealPVPRoomMember& own = *room->_members[0];
    HRealPVPRoomMember& other = *room->_members[1];
    EXPECT_TRUE(own.VipButtonEnabled());
    EXPECT_FALSE(other.VipButtonEnabled());
    other.OnClickVIP();
    EXPECT_FALSE(UIScreenController::HasPopupInQueue()) << "another's mark offers nothing";
    own.OnClickVIP();
    EXPECT_EQ(UIScreenController::getTopPup(), "SuperVipPopup");
    UIScreenController::CloseAllPopup();
    frames(2);

    other.OnClickMember();
    EXPECT_TRUE(other._conMemberOption->_btnInfo->isActiveSelf());
    other._conMemberOption->OnClickBtnInfo();
    frames(1);
    EXPECT_EQ(UIScreenController::getTopPup(), "PlayerInfoPopup");
    EXPECT_EQ(PlayerInfoPopup::_isOnlyLook, true);
    const auto* shown = std::any_cast<PlayerInfoPopup::PlayerRecord>(&PlayerInfoPopup::m_rankData);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->UserId, "p2");
    EXPECT_EQ(shown->Name, "n-p2");
    EXPECT_TRUE(other.Player3DParked());
    EXPECT_TRUE(own.Player3DParked());
    UIScreenController::CloseAllPopup();
    frames(3);
    EXPECT_FALSE(own.Player3DParked()) << "back once the popup closed";

    // Player info off: a friend's place offers nothing to a member who is not the master.
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}, {"UserInf", "false"}});
    other.OnClickMember();
    EXPECT_FALSE(other._conMemberOption->_btnInfo->isActiveSelf());
    OnlineSettings::ResetForTests();
    Globals::hasSIM.Unpin();
}

// The VIP marks: nothing while super VIP may not show; else the own place always carries the mark
// (grey without a membership, as an offer) and a member with a membership the gold one and a red name.
TEST_F(Lobby, VipMarksFollowTheSwitchAndTheMembershipsAndTheOwnPurchaseShowsAtOnce) {
    struct Case {
        const char* show;
        int ownVip;
        bool ownMark;
        const char* ownSprite;
        bool ownRed, otherMark;
    };
    const eng::Color red(VIPManager::SUPERVIP_RED_COLOUR);
    for (const Case& c : {Case{"false", 1, false, "cjhy_003", false, false},
                          Case{"true", 0, true, "cjhy_003_001", false, true},
                          Case{"true", 1, true, "cjhy_003", true, true}}) {
        SCOPED_TRACE(std::string(c.show) + std::to_string(c.ownVip));
        OnlineSettings::SetForTests({{"ShowSuperVIP", c.show}});
        PlayerInfo::Instance().DailyRecords().SuperVIP(c.ownVip);
        auto r = std::make_unique<HRoomData>();
        r->roomID = "S5";
        r->masterID = "me";
        r->closeTime = kLobbyNow + 600;
        r->members.push_back(std::make_unique<HRoomMemberInRoom>(Person("me", "n-me")));
        HMemberData vip = Person("p2", "n-p2");
        vip.isVip = true;
        r->members.push_back(std::make_unique<HRoomMemberInRoom>(vip));
        HRealPVPRoomManager::instance().UseRoomForPreview(std::move(r));
        UIScreenController::PushScreen("RealPVPRoom");
        frames(2);
        room = static_cast<HRealPVPRoom*>(UIScreenController::GetScreenFromCache("RealPVPRoom"));
        const HRealPVPRoomMember& own = *room->_members[0];
        const HRealPVPRoomMember& other = *room->_members[1];
        EXPECT_EQ(own._imgVIP->node().isActiveSelf(), c.ownMark);
        if (c.ownMark) {
            EXPECT_EQ(own._imgVIP->spriteName, c.ownSprite);
        }
        EXPECT_EQ(own.labelName->color == red, c.ownRed);
        EXPECT_EQ(other._imgVIP->node().isActiveSelf(), c.otherMark);
        EXPECT_EQ(other.labelName->color == red, c.otherMark);
        if (c.show == std::string("true") && c.ownVip == 0) {
            PlayerInfo::Instance().DailyRecords().SuperVIP(1);
            EXPECT_EQ(own._imgVIP->spriteName, "cjhy_003") << "bought in the room";
            EXPECT_TRUE(own.labelName->color == red);
            room->_members[0]->UpdateVIP(false);
            EXPECT_EQ(own._imgVIP->spriteName, "cjhy_003_001");
            EXPECT_TRUE(own.labelName->color == eng::Color::white());
        }
        UIScreenController::PushScreen("PvpSelection");
        frames(2);
    }
    OnlineSettings::ResetForTests();
    PlayerInfo::Instance().DailyRecords().SuperVIP(0);
}

// The free chat line goes through the chat rules (banned words, the cool-down) with its blanks cut, a
// blank line goes nowhere, and the line is emptied either way.
// A member's place draws the big rank's frame around the portrait and the list place's badge (the
// nationwide one before the area's, none beyond the list or with the regions off); an emptied place
// hides both. An invite row names the small rank icon of its big rank.
TEST_F(Lobby, AMembersPlaceShowsTheRankFrameAndTheListBadge) {
    const struct {
        const char* what;
        bool regions;
        int rank, allRank, areaRank;
        const char* frame;  // the top left piece
        const char* badge;  // empty: no badge
    } cases[] = {
        {"nationwide place", true, 300000000, 7, 3, "Frame_gold_01", "pvp_quanfulogo"},
        {"area place", true, 100000000, 0, 12, "Frame_copper_01", "pvp_quyulogo"},
        {"beyond the lists", true, 500000000, 101, 101, "Frame_puple_01", ""},
        {"regions off", false, 200000000, 7, 3, "Frame_siver_01", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineSettings::SetForTests({{"RealPvpRank_Region", c.regions ? "true" : "false"}});
        auto r = std::make_unique<HRoomData>();
        r->roomID = "S5";
        r->masterID = "me";
        r->closeTime = kLobbyNow + 600;
        r->members.push_back(std::make_unique<HRoomMemberInRoom>(Person("me", "n-me")));
        // A member without a nickname shows an empty name.
        HMemberData other = Person("p2", "");
        other.rank = c.rank, other.allRank = c.allRank, other.areaRank = c.areaRank;
        r->members.push_back(std::make_unique<HRoomMemberInRoom>(other));
        HRealPVPRoomManager::instance().UseRoomForPreview(std::move(r));
        UIScreenController::PushScreen("RealPVPRoom");
        frames(2);
        room = static_cast<HRealPVPRoom*>(UIScreenController::GetScreenFromCache("RealPVPRoom"));
        ASSERT_NE(room, nullptr);
        HRealPVPRoomMember& slot = *room->_members[1];
        ASSERT_NE(slot.rankBox, nullptr);
        ASSERT_FALSE(slot.rankBox->spriteBox.empty());
        EXPECT_TRUE(slot.rankBox->node().isActiveSelf());
        EXPECT_EQ(slot.rankBox->spriteBox[0]->spriteName, c.frame);
        ASSERT_NE(slot.objRank, nullptr);
        EXPECT_EQ(slot.objRank->isActiveSelf(), c.badge[0] != 0);
        if (c.badge[0] != 0) {
            EXPECT_EQ(slot.sptiteBG->spriteName, c.badge);
            EXPECT_FALSE(slot.labelRank->text.empty());
        }
        EXPECT_EQ(slot.MemberId(), "p2");
        EXPECT_EQ(slot.labelName->text, "");
        slot.Hide();
        EXPECT_FALSE(slot.objRank->isActiveSelf());
        EXPECT_FALSE(slot.rankBox->node().isActiveSelf());
        EXPECT_EQ(slot.MemberId(), "");
        UIScreenController::PushScreen("PvpSelection");
        frames(2);
    }
    OnlineSettings::ResetForTests();
    EXPECT_EQ(HRealPVPInviteRoomMemberItem::RankIcon(300000000), "PVP_Icon_003");
    EXPECT_EQ(HRealPVPInviteRoomMemberItem::RankIcon(0), "PVP_Icon_001");
}

// The options of a place: none on the own place; the master's panel offers the kick, which a refused
// answer undoes by bringing the model back, as the back of the panel does; a button pressed after its
// member left the room only closes the panel.
TEST_F(Lobby, TheOptionsOfAPlaceParkItsModelAndEveryButtonClosesThem) {
    open({{"me", true}, {"p2", true}});
    frames(4);
    HRealPVPRoomMember& own = *room->_members[0];
    HRealPVPRoomMember& other = *room->_members[1];
    ASSERT_NE(other._conMemberOption, nullptr);
    HRealPVPRoomMemberOption& options = *other._conMemberOption;
    own.OnClickMember();
    EXPECT_FALSE(own.OptionsOpen()) << "the own place has no options";

    other.OnClickMember();
    EXPECT_TRUE(other.OptionsOpen());
    EXPECT_EQ(options.member(), "p2");
    EXPECT_TRUE(options._btnKnockout->isActiveSelf()) << "the master may remove";
    EXPECT_TRUE(other.Player3DParked()) << "drawn where the model stood";
    options.OnClickBtnKnockout();  // no messaging server here: the kick is refused
    EXPECT_FALSE(other.OptionsOpen()) << "closed at once";
    for (int i = 0; i < 600 && other.Player3DParked(); ++i) frames(1);
    EXPECT_FALSE(other.Player3DParked()) << "the refused kick leaves the member, so the model comes back";
    EXPECT_TRUE(other.HasMember());
    for (const char* id : {"REAL_PVP_ROOM_KICK_FAILED", "REAL_PVP_ROOM_KICKED_OUT"})
        EXPECT_EQ(tips(Strings::Get(std::string_view(id))), 0) << "a kick shows nothing";

    other.OnClickMember();
    options.OnClickBtnBG();
    EXPECT_FALSE(other.OptionsOpen());
    EXPECT_FALSE(other.Player3DParked());

    // The member leaves while the panel is open: the panel still holds him, and the request goes to him.
    other.OnClickMember();
    ASSERT_TRUE(other.OptionsOpen());
    auto r = std::make_unique<HRoomData>();
    r->roomID = "S5";
    r->masterID = "me";
    r->closeTime = kLobbyNow + 600;
    r->members.push_back(std::make_unique<HRoomMemberInRoom>(Person("me", "n-me")));
    HRealPVPRoomManager::instance().UseRoomForPreview(std::move(r));
    options.OnClickBtnAdd();
    EXPECT_FALSE(other.OptionsOpen());
    EXPECT_EQ(tips(Strings::Get(std::string_view("FRIEND_REQUEST_SENT"))), 1);
    // A press once the panel has lost its member only closes it.
    options.OnClickBtnAdd();
    EXPECT_EQ(tips(Strings::Get(std::string_view("FRIEND_REQUEST_SENT"))), 1);
}

TEST_F(Lobby, TheFreeChatLineIsSentThroughTheChatRulesAndEmptiedEitherWay) {
    open({{"me", true}, {"p2", true}});
    RoomChatBarComponent* bar = room->chatBar();
    ASSERT_NE(bar, nullptr) << "the chat bar is made from its template when the screen starts";
    ASSERT_NE(room->m_chatBarParent, nullptr);
    EXPECT_TRUE(bar->node().isChildOf(*room->m_chatBarParent));
    ASSERT_EQ(bar->m_members.size(), room->_members.size()) << "the slots are the chat's members";
    for (std::size_t i = 0; i < room->_members.size(); ++i) EXPECT_EQ(bar->m_members[i], room->_members[i]);
    ASSERT_NE(bar->m_chatInput, nullptr);
    RealPVPChatManager& chat = RealPVPChatManager::instance();
    chat.Load("", std::string("cheat\r\n外挂"));
    auto errors = [](const std::string& text) {
        return UIScreenController::CountWaitingSlideIns(Tip::ErrorMessage, text);
    };
    struct Case {
        const char* typed;
        const char* refusal;  // "" when the line goes out
        bool takesCooldown;
    };
    for (const Case& c : {Case{"  \t ", "", false}, Case{"\u3000\u3000", "", false},
                          Case{"  hello  ", "", true}, Case{"you CHEAT", "不符合规范\n发送失败", false}}) {
        SCOPED_TRACE(c.typed);
        chat.ResetCooldown();
        const int before = errors(c.refusal);
        bar->m_chatInput->setValue(c.typed);
        bar->OnClickBtnSend();
        EXPECT_EQ(bar->m_chatInput->value(), "");
        if (*c.refusal != 0) {
            EXPECT_EQ(errors(c.refusal), before + 1);
        }
        // A line that went out starts the shared cool-down: the next one is held back.
        const int held = errors("请稍后发送");
        bar->m_chatInput->setValue("next");
        bar->OnClickBtnSend();
        EXPECT_EQ(errors("请稍后发送"), held + (c.takesCooldown ? 1 : 0));
    }
    chat.ResetCooldown();
}

// The chat bar's pickers offer the room's rows of the chat table by their order, built once; a tap
// sends its row through the chat rules (the shared cool-down holds the next one back) and closes the
// picker. Lines come back as bubbles over the slot of the member who sent them.
TEST_F(Lobby, TheChatPickersOfferTheRoomsRowsAndSendTheTappedOne) {
    open({{"me", true}, {"p2", true}});
    RealPVPChatManager& chat = RealPVPChatManager::instance();
    chat.Load(testkit::slurp(VELMOR_SOURCE_DIR "/content/Config/RealPVPChat.csv"), std::string());
    chat.ResetCooldown();
    RoomChatBarComponent* bar = room->chatBar();
    ASSERT_NE(bar, nullptr);
    RealPVPRoomEmojiPanel* emojis = bar->m_emojiComponent;
    RealPVPRoomWordPanel* words = bar->m_wordComponent;
    ASSERT_NE(emojis, nullptr);
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(emojis->node().isChildOf(room->node())) << "the pickers stand over the screen";
    auto names = [](const RealPVPRoomChatPicker& p) {
        std::vector<std::string> out;
        for (int i = 0; i < p.cellCount(); ++i) out.push_back(p.cell(i)->name());
        return out;
    };
    bar->OnClickEmojiBtn();
    EXPECT_TRUE(emojis->node().isActiveSelf());
    EXPECT_EQ(names(*emojis), (std::vector<std::string>{"101", "102", "103", "104", "105", "106"}))
        << "the race's own emojis stay out";
    bar->OnClickWordBtn();
    ASSERT_EQ(names(*words), (std::vector<std::string>{"201", "202"}));
    EXPECT_EQ(words->cell(1)->findInTree<ui::Label>(true)->text, "等我一下");
    words->Close();
    bar->OnClickWordBtn();
    EXPECT_EQ(words->cellCount(), 2) << "a second showing adds no cells";

    const int held = UIScreenController::CountWaitingSlideIns(Tip::ErrorMessage, "请稍后发送");
    words->OnClickCell("202");
    EXPECT_FALSE(words->node().isActiveSelf());
    emojis->OnClickCell("106");
    EXPECT_FALSE(emojis->node().isActiveSelf());
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(Tip::ErrorMessage, "请稍后发送"), held + 1)
        << "the word went out and started the cool-down";

    // A word in a frame fitted to it (blue for another), an emoji in its fixed frame (orange for the
    // own), each in the bubble under its sender's slot.
    ASSERT_EQ(bar->m_bubbleList.size(), room->_members.size());
    const RealPVPRoomMemberChat& p2 = *bar->m_bubbleList[1];
    const RealPVPRoomMemberChat& me = *bar->m_bubbleList[0];
    EXPECT_TRUE(p2.node().isChildOf(*room->_members[1]->m_chatParent));
    HChatData word;
    word.uid = "p2";
    word.chatType = RealPVPChatType::FixedWord;
    word.chatId = 201;
    HRealPVPRoomManager::instance().onRoomChat.invoke(word);
    ASSERT_TRUE(p2.node().isActiveSelf());
    EXPECT_FALSE(me.node().isActiveSelf());
    EXPECT_EQ(p2.m_contentLabel->text, "快来开始吧");
    EXPECT_GE(p2.m_frame->width, 60);
    EXPECT_LE(p2.m_frame->width, 90);
    EXPECT_EQ(p2.m_frame->color, eng::Color(eng::Color32{36, 134, 187, 255}));
    HChatData smile;
    smile.uid = "me";
    smile.chatType = RealPVPChatType::Emoji;
    smile.chatId = 101;
    HRealPVPRoomManager::instance().onRoomChat.invoke(smile);
    ASSERT_TRUE(me.node().isActiveSelf());
    EXPECT_EQ(me.m_emoji->spriteName, "chat_smile");
    EXPECT_EQ(me.m_frame->width, 60);
    EXPECT_EQ(me.m_frame->height, 48);
    EXPECT_EQ(me.m_frame->color, eng::Color(eng::Color32{248, 151, 0, 255}));
    frames(60);
    HRealPVPRoomManager::instance().onRoomChat.invoke(smile);
    frames(75);
    EXPECT_TRUE(me.node().isActiveSelf()) << "a second message starts the four seconds again";
    frames(50);
    EXPECT_FALSE(me.node().isActiveSelf()) << "gone four seconds after the last message";
    // A member who leaves takes his bubble with him.
    HRealPVPRoomManager::instance().onRoomChat.invoke(word);
    ASSERT_TRUE(p2.node().isActiveSelf());
    // A member's free text was checked where it was typed: it shows as it came.
    const HChatData line{"p2", RealPVPChatType::FreeWord, 0, "big cheat"};
    HRealPVPRoomManager::instance().onRoomChat.invoke(line);
    EXPECT_EQ(p2.m_contentLabel->text, "big cheat");
    room->_members[1]->Hide();
    EXPECT_FALSE(p2.node().isActiveSelf());
    chat.ResetCooldown();
    chat.Load("", std::nullopt);
}

TEST_F(Lobby, TheCreateOrJoinPopupAsksForANumberAndClosesOnTheAnswer) {
    UIScreenController::PushPopup("RealPVPCreateRoomPopup");
    frames(3);
    auto* popup = static_cast<HRealPVPCreateOrJoinRoom*>(
        UIScreenController::GetScreenFromCache("RealPVPCreateRoomPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_txtJoinRoomID, nullptr);
    popup->_txtJoinRoomID->setValue("  ");
    popup->OnClickBtnJoin();
    EXPECT_EQ(tips("请输入房间号"), 1);
    EXPECT_EQ(UIScreenController::getTopPup(), "RealPVPCreateRoomPopup");
    // A tab is no space: the number goes to the manager as typed. Without the messaging service the
    // join fails at its first step: the manager names the failure and the popup closes.
    popup->_txtJoinRoomID->setValue("\t");
    popup->OnClickBtnJoin();
    frames(3);
    EXPECT_EQ(tips("加入房间失败"), 1);
    EXPECT_FALSE(popup->joining());
    EXPECT_NE(UIScreenController::getTopPup(), "RealPVPCreateRoomPopup");
    EXPECT_EQ(HRealPVPRoomManager::instance().roomData(), nullptr);
}

}  // namespace
