#include "pvp/rooms/HRealPVPRoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/RealPVPChatManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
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
    }
    void TearDown() override {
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
    EXPECT_EQ(room->_members[0]->labelReady->text, "") << "the master is never shown ready";

    // The match players arrive: the screen locks, the bar fills over three seconds, and member
    // updates meanwhile change nothing on screen.
    RealPVPManager::Instance().MatchControl.MatchPlayerData.invoke({}, "S5", "p1",
                                                                   NetDirectorTypes::tLeagueType::FriendRoom);
    EXPECT_TRUE(room->Loading());
    EXPECT_FALSE(room->_btnBack->isActiveSelf());
    frames(45);
    EXPECT_NEAR(room->_sliderLoading->value(), 0.5f, 0.05f);
    HRealPVPRoomManager::instance().onRoomMemberUpdate.invoke();
    frames(50);
    EXPECT_FLOAT_EQ(room->_sliderLoading->value(), 1.0f);
}

TEST_F(Lobby, AStartTheRoomNeverAnswersFreesTheScreenAndAnExpiredRoomIsLeft) {
    open({{"me", true}, {"p2", true}});
    room->StartRoomRun();
    ASSERT_TRUE(room->Loading());
    frames(static_cast<int>(HRealPVPRoom::kStartTimeoutSeconds * 30) + 5);
    EXPECT_FALSE(room->Loading());
    EXPECT_TRUE(room->_btnBack->isActiveSelf());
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

    room->OnClickBtnAddMember();
    frames(1);
    EXPECT_TRUE(own->Player3DParked());
    EXPECT_TRUE(other->Player3DParked());
    room->_inviteMember->OnClickBtnClose();
    frames(1);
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
    EXPECT_TRUE(other->btnKick->isActiveSelf()) << "the master may remove him";
    EXPECT_TRUE(other->btnAdd->isActiveSelf()) << "not a friend yet";
    other->OnClickAdd();
    EXPECT_EQ(tips("已发送好友请求"), 1);
    EXPECT_FALSE(other->conOption->isActiveSelf());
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
}

// The invite panel shows a page of four rows at a time, the invite button only for players in the
// menus, the states of the others, a pressed row as invited, and its rules page on demand.
TEST_F(Lobby, TheInvitePanelTurnsPagesOfOpponentsAndShowsItsRules) {
    open({{"me", true}});
    const HMemberState states[] = {HMemberState::Online, HMemberState::Online, HMemberState::InGame,
                                   HMemberState::Online, HMemberState::InRoom, HMemberState::Offline};
    std::vector<std::unique_ptr<HRoomMemberHistory>> list;
    for (int i = 0; i < 6; ++i) {
        list.push_back(std::make_unique<HRoomMemberHistory>());
        list.back()->uid = "o" + std::to_string(i);
        list.back()->nick = "opp" + std::to_string(i);
        list.back()->state = states[i];
    }
    HRealPVPRoomManager::instance().UseHistoryForPreview(std::move(list));
    room->OnClickBtnAddMember();
    HRealPVPInviteRoomMember& panel = *room->_inviteMember;
    EXPECT_FALSE(panel.conRule->isActiveSelf());
    HRealPVPRoomManager::instance().onHistoryComplete.invoke();

    struct Row {
        const char* name;
        const char* state;
        bool invite;
    };
    auto expectRows = [&](const std::vector<Row>& want) {
        for (std::size_t i = 0; i < panel.rows.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(panel.rows[i]->isActiveSelf(), i < want.size());
            if (i >= want.size()) continue;
            EXPECT_EQ(panel.rowNames[i]->text, want[i].name);
            EXPECT_EQ(panel.rowStates[i]->text, want[i].state);
            EXPECT_EQ(panel.rowInvites[i]->isActiveSelf(), want[i].invite);
        }
    };
    EXPECT_EQ(panel.txtPage->text, "1/2");
    EXPECT_FALSE(panel.btnPrevPage->isActiveSelf());
    expectRows({{"opp0", "", true}, {"opp1", "", true}, {"opp2", "游戏中", false}, {"opp3", "", true}});
    const eng::Color firstOfList = panel.rowBacks[0]->color;
    EXPECT_NE(panel.rowBacks[1]->color, firstOfList);

    panel.OnClickInvite1();
    expectRows(
        {{"opp0", "", true}, {"opp1", "已邀请", false}, {"opp2", "游戏中", false}, {"opp3", "", true}});
    panel.OnClickNextPage();
    EXPECT_EQ(panel.txtPage->text, "2/2");
    EXPECT_FALSE(panel.btnNextPage->isActiveSelf());
    expectRows({{"opp4", "已进房", false}, {"opp5", "离线", false}});
    EXPECT_EQ(panel.rowBacks[0]->color, firstOfList) << "entry 4 is even, as the list's first";
    panel.OnClickNextPage();
    EXPECT_EQ(panel.page(), 1) << "no page past the last";
    // An answer for the list on screen keeps its page.
    HRealPVPRoomManager::instance().onHistoryComplete.invoke();
    EXPECT_EQ(panel.page(), 1);

    panel.OnClickBtnRule();
    EXPECT_TRUE(panel.conRule->isActiveSelf());
    panel.OnClickBtnRuleClose();
    EXPECT_FALSE(panel.conRule->isActiveSelf());
    panel.OnClickBtnRule();
    panel.OnClickBtnClose();
    room->OnClickBtnAddMember();
    EXPECT_FALSE(panel.conRule->isActiveSelf()) << "the panel opens on its lists";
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
        EXPECT_EQ(own.imgVIP->isActiveSelf(), c.ownMark);
        if (c.ownMark) {
            EXPECT_EQ(own.imgVIP->get<ui::Sprite>()->spriteName, c.ownSprite);
        }
        EXPECT_EQ(own.labelName->color == red, c.ownRed);
        EXPECT_EQ(other.imgVIP->isActiveSelf(), c.otherMark);
        EXPECT_EQ(other.labelName->color == red, c.otherMark);
        if (c.show == std::string("true") && c.ownVip == 0) {
            PlayerInfo::Instance().DailyRecords().SuperVIP(1);
            frames(1);
            EXPECT_EQ(own.imgVIP->get<ui::Sprite>()->spriteName, "cjhy_003") << "bought in the room";
            EXPECT_TRUE(own.labelName->color == red);
        }
        UIScreenController::PushScreen("PvpSelection");
        frames(2);
    }
    OnlineSettings::ResetForTests();
    PlayerInfo::Instance().DailyRecords().SuperVIP(0);
}

// The free chat line goes through the chat rules (banned words, the cool-down) with its blanks cut, a
// blank line goes nowhere, and the line is emptied either way.
TEST_F(Lobby, TheFreeChatLineIsSentThroughTheChatRulesAndEmptiedEitherWay) {
    open({{"me", true}, {"p2", true}});
    ASSERT_NE(room->_chatInput, nullptr);
    RealPVPChatManager& chat = RealPVPChatManager::instance();
    chat.Load("", std::string("cheat\n"));
    auto errors = [](const std::string& text) {
        return UIScreenController::CountWaitingSlideIns(Tip::ErrorMessage, text);
    };
    struct Case {
        const char* typed;
        const char* refusal;  // "" when the line goes out
        bool takesCooldown;
    };
    for (const Case& c : {Case{"  \t ", "", false}, Case{"  hello  ", "", true},
                          Case{"you CHEAT", "不符合规范\n发送失败", false}}) {
        SCOPED_TRACE(c.typed);
        chat.ResetCooldown();
        const int before = errors(c.refusal);
        room->_chatInput->setValue(c.typed);
        room->OnClickBtnSend();
        EXPECT_EQ(room->_chatInput->value(), "");
        if (*c.refusal != 0) {
            EXPECT_EQ(errors(c.refusal), before + 1);
        }
        // A line that went out starts the shared cool-down: the next one is held back.
        const int held = errors("请稍后发送");
        room->_chatInput->setValue("next");
        room->OnClickBtnSend();
        EXPECT_EQ(errors("请稍后发送"), held + (c.takesCooldown ? 1 : 0));
    }
    chat.ResetCooldown();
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
    // Without the messaging service the join fails at its first step: the manager names the failure
    // and the popup closes, ready for the next try.
    popup->_txtJoinRoomID->setValue("s9");
    popup->OnClickBtnJoin();
    frames(3);
    EXPECT_EQ(tips("加入房间失败"), 1);
    EXPECT_FALSE(popup->joining());
    EXPECT_NE(UIScreenController::getTopPup(), "RealPVPCreateRoomPopup");
    EXPECT_EQ(HRealPVPRoomManager::instance().roomData(), nullptr);
}

}  // namespace
