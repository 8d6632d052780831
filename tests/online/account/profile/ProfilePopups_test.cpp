// The profile popups over the shipped front screen: the player info popup and its waiting view, the
// own info popup fetched on every show, the models each refresh replaces, the copy locks, the masked
// phone number, the avatar popup's upload and frames, and the account button.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "../../../ui/front/FrontFixture.h"
#include "engine/native/Simulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLogType.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/profile/MyAccountPopup.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/MyAvatarPopup.h"
#include "online/account/profile/MyInfoPopup.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/account/profile/ProfileWidgets.h"
#include "online/friends/SocialSystemManager.h"
#include "pvp/duel/MatchPlayerData.h"
#include "pvp/duel/PVPManager.h"
#include "shop/vip/VIPManager.h"
#include "testkit/SimulatedActivity.h"
#include "ui/framework/Strings.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/wardrobe/UIModelController.h"

using fronttest::FrontTest;
using fronttest::Menus;

namespace {

// Opens the popups over the front screen, feeds them and reads back what they show. Player records
// come in two ways: directly through PlayerInfoManager's Store, or through stubbed replies when
// the fetch itself matters. Results are read from the popup's nodes, the requests the stub saw,
// and the analytics and native calls. Pushes, closes and taps are mostly followed by a few frames,
// since screens settle over frames. ShowInfoData ignores a call while its popup is on screen, so
// loops close what they opened before the next round.
constexpr const char* kProfileReply =
    R"({"code":0,"data":{"grade":"8","hscore":"4200","Character":"3","CharacterTheme":"1","Hoverboard":"0"}})";

class ProfilePopups : public FrontTest {
  protected:
    // The base SetUp runs first and the profile state is laid on top of it. The switch "UserInf"
    // has to be on, because PlayerInfoPopup does not open without it. The id me1 is the one the
    // own-card tests later store records under.
    void SetUp() override {
        FrontTest::SetUp();
        PlayerInfoManager::ResetForTests();
        MyAvatarManager::ResetForTests();
        PlayerInfoPopup::m_rankData.reset();
        PlayerInfo::Instance().corvalaUserId("me1");
        OnlineSettings::SetForTests({{"UserInf", "true"}});
    }
    void TearDown() override {
        PlayerInfoManager::ResetForTests();
        MyAvatarManager::ResetForTests();
        PlayerInfoPopup::m_rankData.reset();
        FrontTest::TearDown();
    }
    // Gives nullptr both when no screen of that name is cached and when the cached one is of
    // another type. The copy test relies on the second case: it asks for two types under one name
    // and acts on the one that fits.
    template <typename T>
    static T* cached(const char* name) {
        return dynamic_cast<T*>(UIScreenController::GetScreenFromCache(name));
    }
    // True whenever no fetch is under way, which includes the time before one has started. Where a
    // fetch must have happened, wait for the stub's request count first and for this afterwards.
    static bool fetched() { return !PlayerInfoManager::Instance().requesting(); }
};

TEST_F(ProfilePopups, APlayerWithoutARecordWaitsAndFillsWhenItsOwnProfileArrives) {
    testkit::HttpStub::Reply held{200, kProfileReply};
    // The held reply keeps the popup in its waiting view for as long as the test wants to look at
    // it.
    held.hold = true;
    stub.route("/game/getUserInfo", held);
    Menus m(stub);
    m.openFront();
    // SetForTests replaces the whole set, so an empty one also drops the "UserInf" that SetUp
    // turned on.
    OnlineSettings::SetForTests({});
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p9", "lucy", "对手", 2}, false,
                                  AvatarFrameType::Normal);
    m.frames(2);
    EXPECT_EQ(UIScreenController::getTopPup(), "") << "the switch \"UserInf\" is off";
    OnlineSettings::SetForTests({{"UserInf", "true"}});
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p9", "lucy", "对手", 2}, false,
                                  AvatarFrameType::Normal);
    m.frames(2);
    auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UIScreenController::getTopPup(), "PlayerInfoPopup");
    EXPECT_FALSE(popup->mainViewShown());
    ASSERT_TRUE(stub.waitForRequests(2));  // the clock's and the profile's
    EXPECT_EQ(stub.requestCount("/game/getUserInfo"), 1u);
    // Another player's profile leaves the view waiting.
    PlayerInfoManager::Instance().Store("someone", PlayerInfoData{});
    EXPECT_FALSE(popup->mainViewShown());
    stub.release();
    // Two sources meet in the filled view: the name comes from the tapped record, its third field,
    // while the level 8 is the grade in the server's reply.
    ASSERT_TRUE(m.pumpUntil([&] { return popup->mainViewShown(); }));
    EXPECT_EQ(popup->node().findChild("MainView/NameLabel")->get<ui::Label>()->text, "对手");
    EXPECT_EQ(popup->node().findChild("MainView/LevelLabel")->get<ui::Label>()->text, "8");
    // A second tap while the popup is on screen opens nothing.
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p10", "", "", 0}, false,
                                  AvatarFrameType::Normal);
    m.frames(2);
    // The second call is dropped as a whole; the popup is neither refilled nor pointed at p10.
    EXPECT_EQ(popup->userId(), "p9");
}

// The theme 77 falls back to 0, the character 100000 to slick and the board -5 to normal. The
// corrected values are written back into the manager's record, so a later reader of p3 gets ids
// that exist in the tables.
TEST_F(ProfilePopups, ServerIdsOutsideTheTablesShowTheDefaultsAndTheCacheKeepsThem) {
    Menus m(stub);
    m.openFront();
    PlayerInfoData d;
    d.currentCharacter = 100000;
    d.characterTheme = 77;
    d.currentHoverboard = -5;
    // With the record stored beforehand the popup can fill without a reply; no profile route is
    // set up in this test.
    PlayerInfoManager::Instance().Store("p3", d);
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p3", "http://bad host/", "x", 99}, true,
                                  AvatarFrameType::RealPVP);
    m.frames(4);
    auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->mainViewShown());
    const PlayerInfoData* shown = PlayerInfoManager::Instance().GetData("p3");
    EXPECT_EQ(shown->currentCharacter, static_cast<int>(Characters::CharacterType::slick));
    EXPECT_EQ(shown->characterTheme, 0);
    EXPECT_EQ(shown->currentHoverboard, static_cast<int>(Rovurirediz::BoardType::normal));
    EXPECT_FALSE(popup->node().findChild("MainView/AddFriendButton")->isActiveSelf()) << "look-only";
}

// A worn treasure's cell opens the treasure's detail unless the popup is look-only; an empty cell
// never does.
TEST_F(ProfilePopups, AWornTreasureOpensItsDetailUnlessThePopupIsLookOnly) {
    ASSERT_FALSE(TreasureMgr::Instance().Configs().empty());
    // Any configured treasure will do, so the first is taken instead of a fixed id. Its key is
    // later turned into a number with std::stoi, so it has to start with digits.
    const std::string key = TreasureMgr::Instance().Configs().begin()->first;
    Menus m(stub);
    m.openFront();
    PlayerInfoData d;
    // Position in the list is the slot: slot 0 wears the treasure, slot 1 is empty.
    d.wearTreasure = std::vector<std::string>{key, ""};
    PlayerInfoManager::Instance().Store("p7", d);
    // The empty slot is tried with look-only off, so that only its emptiness can be what stops the
    // detail.
    const struct {
        bool lookOnly;
        int slot;
        bool opens;
    } cases[] = {{false, 0, true}, {true, 0, false}, {false, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "look-only " << c.lookOnly << ", slot " << c.slot);
        PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p7", "", "amy", 0}, c.lookOnly,
                                      AvatarFrameType::Normal);
        m.frames(4);
        auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
        ASSERT_NE(popup, nullptr);
        eng::Node* slot = popup->node().findChild("MainView/Treasures/Slot" + std::to_string(c.slot));
        ASSERT_NE(slot, nullptr);
        ui::Button* tap = slot->get<ui::Button>();
        ASSERT_TRUE(tap && !tap->clickDelegates.empty());
        // The treasure id is static and would keep the value of the round before. Set to 0 here,
        // it can only hold the key afterwards if this tap put it there.
        TreasureInfoPopup::m_treasureId = 0;
        tap->clickDelegates.front().invoke();
        m.frames(2);
        EXPECT_EQ(TreasureInfoPopup::m_treasureId, c.opens ? std::stoi(key) : 0);
        // The detail waits behind the profile.
        UIScreenController::ClosePopup();
        m.frames(2);
        EXPECT_EQ(UIScreenController::getTopPup() == "TreasureInfoPopup", c.opens);
        // Closing one popup may bring up another that waited behind it, so closing goes on until
        // none is left. A profile still on screen would make the next round's ShowInfoData do
        // nothing.
        while (!UIScreenController::getTopPup().empty()) {
            UIScreenController::ClosePopup();
            m.frames(2);
        }
    }
}

// The marking of another player: red name and badge only for a super VIP where the super VIP is
// offered; every other name takes the default colour and no badge.
TEST_F(ProfilePopups, AnotherPlayersSuperVipMarkingFollowsTheRecordAndTheSwitch) {
    Menus m(stub);
    m.openFront();
    const struct {
        int recordVip;
        bool switchOn;
        bool badge, red;
    } cases[] = {{1, true, true, true}, {1, false, false, false}, {0, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.recordVip << ", switch " << c.switchOn);
        // "UserInf" is given again because the new settings replace the old ones entirely; without
        // it the popup would not open.
        OnlineSettings::SetForTests({{"UserInf", "true"}, {"ShowSuperVIP", c.switchOn ? "true" : "false"}});
        PlayerInfoData d;
        d.SuperVIP = c.recordVip;
        PlayerInfoManager::Instance().Store("p11", d);
        PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p11", "", "vip", 0}, false,
                                      AvatarFrameType::Normal);
        m.frames(4);
        auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->mainViewShown());
        EXPECT_EQ(popup->node().findChild("MainView/Vip")->isActiveSelf(), c.badge);
        const eng::Color name = popup->node().findChild("MainView/NameLabel")->get<ui::Label>()->color;
        // The unmarked name is held against VIPManager's default colour, not merely against "not
        // red". The colours are compared exactly, without a tolerance, and alpha is left out.
        const eng::Color want =
            c.red ? profileui::SuperVipRed : eng::Color(VIPManager::SUPERVIP_DEFAULT_COLOUR);
        EXPECT_TRUE(name.r == want.r && name.g == want.g && name.b == want.b);
        UIScreenController::ClosePopup();
        m.frames(2);
    }
}

// The friend buttons follow the friend list as it stands now; the own entry of the list never offers
// the delete button.
TEST_F(ProfilePopups, TheFriendButtonsFollowTheCurrentFriendList) {
    Menus m(stub);
    m.openFront();
    // A reference to the manager's own list, not a copy: what is put in here is what the popup
    // sees when it opens.
    auto& fellows = SocialSystemManager::Instance().SocialSystem.GFellows;
    fellows.clear();
    GFellow friendOf, own;
    friendOf.Id = "f1";
    own.Id = Corvala::_userid();
    fellows = {friendOf, own};
    // Being in the list decides between the two buttons: f1 gets delete, the stranger gets add.
    // The own id is in the list too and still gets neither, so membership alone is not enough for
    // the delete button.
    const struct {
        std::string id;
        bool add, remove;
    } cases[] = {{"f1", false, true}, {"stranger", true, false}, {Corvala::_userid(), false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The record only lets the main view fill at once; the buttons under test depend on the
        // list.
        PlayerInfoManager::Instance().Store(c.id, PlayerInfoData{});
        PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{c.id, "", "x", 0}, false,
                                      AvatarFrameType::Normal);
        m.frames(4);
        auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->node().findChild("MainView/AddFriendButton")->isActiveSelf(), c.add);
        EXPECT_EQ(popup->node().findChild("MainView/DeleteFriendButton")->isActiveSelf(), c.remove);
        UIScreenController::ClosePopup();
        m.frames(2);
    }
    // The list belongs to a singleton that outlives this test, so the invented friends are taken
    // out again.
    fellows.clear();
}

// The frame over the avatar comes from the record: a ranking's frame as it names it, a duel opponent's
// from the rank of the opponent's cups in the duel; an opponent without an id changes nothing.
TEST_F(ProfilePopups, TheAvatarFrameComesFromTheTappedRecord) {
    // A duel standing whose frame is one of the catalogue's, unlike that of no cups at all.
    const auto frameOf = [](int cups, int rank) {
        return 8 - PVPManager::GetPvpLevelFromCup(cups, rank).Rank;
    };
    // Looks for a cup count whose frame is between 1 and 4 and differs from the one for no cups. A
    // popup that ignored the duel's cups would otherwise show the same frame and the test would
    // pass by luck. If several entries qualify, the last one is used; -1 means none was found.
    int cups = -1;
    for (const PvpLevelConfig& c : PVPManager::RankConfigList())
        if (const int f = frameOf(c.CupSum, 0); f >= 1 && f <= 4 && f != frameOf(0, 0)) cups = c.CupSum;
    // Ends the test if the rank table offers no fitting standing, since the duel rows would then
    // prove nothing.
    ASSERT_GE(cups, 0);
    MatchPlayerData::MatchPlayer duel;
    duel.Id = "d1";
    duel.AmountOfCups = cups;  // the previous season's standing is not the duel's
    MatchPlayerData::MatchPlayer noId = duel;
    noId.Id.clear();
    // The order of the rows matters. The record without an id expects the popup to keep d1, which
    // is the user id the duel row before it left behind, and expects no frame. Frame 0 in this
    // table means the frame node is off.
    const struct {
        const char* name;
        // Kept as std::any because ShowInfoData accepts records of different types, here a
        // ranking's PlayerRecord and a duel's MatchPlayer.
        std::any record;
        std::string userId;
        int frame;
    } cases[] = {{"ranking", PlayerInfoPopup::PlayerRecord{"r1", "", "a", 2}, "r1", 2},
                 {"duel", duel, "d1", frameOf(cups, 0)},
                 {"duel without an id", noId, "d1", 0}};
    Menus m(stub);
    m.openFront();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored under the id the popup is expected to have, so that its main view has a record to
        // fill from.
        PlayerInfoManager::Instance().Store(c.userId, PlayerInfoData{});
        PlayerInfoPopup::ShowInfoData(c.record, false, AvatarFrameType::Normal);
        m.frames(4);
        auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->userId(), c.userId);
        const eng::Node* frame = popup->node().findChild("MainView/Avatar/Frame");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->isActiveSelf(), c.frame > 0);
        if (c.frame > 0) {
            EXPECT_EQ(frame->get<ui::Sprite>()->spriteName, "AvatarFrame_" + std::to_string(c.frame));
        }
        UIScreenController::ClosePopup();
        m.frames(2);
    }
}

// Both profile popups open an item's popup from its badge.
TEST_F(ProfilePopups, TheItemBadgesOpenTheirItemsPopups) {
    const std::pair<const char*, const char*> badges[] = {
        {"MainView/ReviveBadge", "RevivePopup"},
        {"MainView/DoubleCoinBadge", "TutorialDoubleCoinsPopup"},
        {"MainView/TenTimesBadge", "TenTimesScorePopup"}};
    Menus m(stub);
    m.openFront();
    PlayerInfoManager::Instance().Store("p12", PlayerInfoData{});
    // The own card looks its record up under the player's own id, so that id needs an entry as
    // well.
    PlayerInfoManager::Instance().Store(Corvala::_userid(), PlayerInfoData{});
    // The two cards open differently: another player's needs a record to show, while the own card
    // is pushed by name alone.
    const auto open = [](const char* card) {
        if (std::string_view(card) == "PlayerInfoPopup")
            PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p12", "", "x", 0}, false,
                                          AvatarFrameType::Normal);
        else
            UIScreenController::PushPopup(card);
    };
    for (const char* card : {"PlayerInfoPopup", "MyInfoPopup"}) {
        for (const auto& [path, popup] : badges) {
            SCOPED_TRACE(std::string(card) + " " + path);
            open(card);
            m.frames(3);
            auto* screen = UIScreenController::GetScreenFromCache(card);
            ASSERT_NE(screen, nullptr);
            const eng::Node* badge = screen->node().findChild(path);
            ASSERT_NE(badge, nullptr);
            const ui::Button* button = badge->get<ui::Button>();
            // Requires exactly one delegate, so that invoking the first is the complete tap and no
            // second handler goes untested.
            ASSERT_TRUE(button && button->clickDelegates.size() == 1u);
            button->clickDelegates.front().invoke();
            m.frames(2);
            EXPECT_EQ(UIScreenController::getTopPup(), popup);
            // The item's popup lies over the profile, so at least two closings may be needed
            // before the next badge starts from an empty stack.
            while (!UIScreenController::getTopPup().empty()) {
                UIScreenController::ClosePopup();
                m.frames(2);
            }
        }
    }
}

// The tap itself only prepares the removal: it puts the shown player's id and name into the social
// manager's removeInfo and brings up the confirmation.
TEST_F(ProfilePopups, DeletingAFriendNamesThePlayerToTheConfirmation) {
    Menus m(stub);
    m.openFront();
    PlayerInfoManager::Instance().Store("p8", PlayerInfoData{});
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p8", "", "kim", 0}, false,
                                  AvatarFrameType::Normal);
    m.frames(4);
    auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
    ASSERT_NE(popup, nullptr);
    popup->OnClickDeleteFriend();
    m.frames(2);
    EXPECT_EQ(SocialSystemManager::Instance().removeInfo.removeId, "p8");
    EXPECT_EQ(SocialSystemManager::Instance().removeInfo.removeName, "kim");
    EXPECT_EQ(UIScreenController::getTopPup(), "ConfirmRemoveFriendPopup");
}

// Models are built on each filling, so a filling that forgot to take down the old ones would let
// the count grow. Eight openings with one refresh each make sixteen fillings, and the count has to
// be the same after all of them.
TEST_F(ProfilePopups, EveryOpenReplacesTheModelsSoTheirCountStaysTheSame) {
    Menus m(stub);
    m.engine.world().create("Models").add<UIModelController>();  // the menu scene's model maker
    m.openFront();
    PlayerInfoManager::Instance().Store("p4", PlayerInfoData{});
    int first = -1;
    for (int i = 0; i < 8; ++i) {
        PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p4", "", "", 0}, false,
                                      AvatarFrameType::Normal);
        m.frames(4);
        auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->characterModel(), nullptr);
        EXPECT_TRUE(popup->characterModel()->isActiveSelf()) << "placed after its two frames";
        // The first opening sets the measure for the rest. The exact number depends on which model
        // factories the scene has, so it is not written down as a constant.
        if (first < 0) first = popup->modelCount();
        EXPECT_EQ(popup->modelCount(), first) << "open " << i;
        // A refresh while shown replaces the models too.
        PlayerInfoManager::Instance().Store("p4", PlayerInfoData{});
        m.frames(3);
        EXPECT_EQ(popup->modelCount(), first);
        UIScreenController::ClosePopup();
        m.frames(2);
        // Holds whether the popup has destroyed the model or only switched it off; what must not
        // happen is an active model with no popup around it.
        EXPECT_FALSE(popup->characterModel() && popup->characterModel()->isActiveSelf())
            << "hidden with the popup";
    }
    EXPECT_GE(first, 1) << "at least the character (the board needs the scene's board factory)";
}

// The popup asks the server on every show, yet fills from any announced arrival as long as the own
// record is in the manager. The first two shows get a refusal and stay waiting. The third gets its
// data through Store, which announces the id to the popup directly.
TEST_F(ProfilePopups, TheOwnCardAsksOnEveryShowWaitsWhenNothingCameAndFillsFromTheOwnRecordOnAnyArrival) {
    stub.route("/game/getUserInfo", testkit::HttpStub::Reply{200, R"({"code":9})"});
    Menus m(stub);
    m.openFront();
    for (int show = 1; show <= 2; ++show) {
        UIScreenController::PushPopup("MyInfoPopup");
        // No frame is needed before this: the pushed popup can be found in the cache at once.
        auto* popup = cached<MyInfoPopup>("MyInfoPopup");
        ASSERT_NE(popup, nullptr);
        // Read before any frame: the refusal can come back within the frame that sends the ask.
        const auto* waiting = popup->node().findChild("WaitView/Waiting")->get<ui::Label>();
        EXPECT_EQ(waiting->text, Strings::Get("UI_LAYOUT_PROFILE_LOADING"))
            << "show " << show << " waits afresh";
        // The count is awaited before the end of the fetch because fetched() would also be true
        // before the ask went out. On the second show the count has to reach 2, which proves that
        // the popup asked again.
        ASSERT_TRUE(m.pumpUntil(
            [&] { return stub.requestCount("/game/getUserInfo") == static_cast<std::size_t>(show); }));
        ASSERT_TRUE(m.pumpUntil(fetched));
        EXPECT_FALSE(popup->mainViewShown()) << "a refused fetch keeps the waiting view";
        EXPECT_EQ(waiting->text, Strings::Get("UI_LAYOUT_PROFILE_LOADING")) << "and waits on";
        // Nothing can be shared while there is no profile, so the button is off together with the
        // main view.
        EXPECT_FALSE(popup->node().findChild("MainView/ShareButton")->isActiveSelf());
        UIScreenController::ClosePopup();
        m.frames(2);
    }
    EXPECT_EQ(stub.requests().back().field("playerId"), "me1");
    UIScreenController::PushPopup("MyInfoPopup");
    auto* popup = cached<MyInfoPopup>("MyInfoPopup");
    // The stub still refuses, so once this fetch is over only the Store calls below can fill the
    // card.
    ASSERT_TRUE(m.pumpUntil(fetched));
    PlayerInfoManager::Instance().Store("someone", PlayerInfoData{});
    // An arrival for another player makes the popup look for its own record; finding none, it goes
    // on waiting.
    EXPECT_FALSE(popup->mainViewShown()) << "no own record yet";
    PlayerInfoData own;
    own.level = 99;  // the card shows the local level, not the server's
    PlayerInfoManager::Instance().Store("me1", own);
    PlayerInfoManager::Instance().Store("someone", PlayerInfoData{});
    EXPECT_TRUE(popup->mainViewShown());
    // The own level is the player's sum of completed missions. The 99 in the stored record is
    // there to make a mix-up of the two sources visible.
    EXPECT_EQ(popup->node().findChild("MainView/LevelLabel")->get<ui::Label>()->text,
              std::to_string(PlayerInfo::Instance().Missions().missionCompletedSum()));
    EXPECT_EQ(popup->node().findChild("MainView/IdLabel")->get<ui::Label>()->text, "me1");
}

// The own info popup unlocks its copy control when it hides; the account popup's lock outlives a close.
TEST_F(ProfilePopups, TheCopyControlsCopyOnceInThreeSeconds) {
    testkit::SimulatedPhone phone;
    // The simulated activity gives the clipboard call an answer, so that it can run to its end
    // without a device.
    testkit::AttachSimulatedActivity().returns("clipboardSet", native::Null{});
    const auto copies = [] {
        return native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("clipboardSet").size();
    };
    Menus m(stub);
    m.openFront();
    std::size_t expected = 0;
    for (const auto& [name, hidingUnlocks] :
         {std::pair{"MyInfoPopup", true}, std::pair{"MyAccountPopup", false}}) {
        SCOPED_TRACE(name);
        UIScreenController::PushPopup(name);
        m.frames(2);
        // The same name is looked up as both types; the cast that does not fit gives nullptr, so
        // just one of the two lines copies.
        const auto copy = [&] {
            if (auto* p = cached<MyInfoPopup>(name)) p->CopyMyId();
            if (auto* p = cached<MyAccountPopup>(name)) p->CopyMyId();
        };
        copy();
        copy();
        EXPECT_EQ(copies(), ++expected);
        // 200 frames of 0.02 seconds make 4 seconds, beyond the lock of 3. The few frames spent on
        // closing and reopening below are far too short to end it.
        m.frames(200, 0.02);  // four seconds
        copy();
        EXPECT_EQ(copies(), ++expected);
        UIScreenController::ClosePopup();
        m.frames(2);
        UIScreenController::PushPopup(name);
        m.frames(2);
        copy();
        if (!hidingUnlocks) {
            EXPECT_EQ(copies(), expected) << "the lock outlives the close";
            m.frames(200, 0.02);
            copy();
        }
        EXPECT_EQ(copies(), ++expected);
        UIScreenController::ClosePopup();
        m.frames(2);
    }
}

// The account popup's avatar is the sprite the current avatar names, also one the atlas lacks.
TEST_F(ProfilePopups, TheAccountPopupShowsTheSpriteTheAvatarNames) {
    Menus m(stub);
    m.openFront();
    for (const char* avatar : {"nimble", "noPictureOfThisOne"}) {
        SCOPED_TRACE(avatar);
        MyAvatarManager::Instance().CurrentAvatar(avatar);
        UIScreenController::PushPopup("MyAccountPopup");
        m.frames(2);
        auto* popup = cached<MyAccountPopup>("MyAccountPopup");
        ASSERT_NE(popup, nullptr);
        const ui::Sprite* sprite = popup->node().findChild("Panel/Avatar/Avatar")->get<ui::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->spriteName, avatar);
        UIScreenController::ClosePopup();
        m.frames(2);
    }
}

// The layout has to close up when rows go. Without the phone row the name and id move to 96 and 60
// and the dark panel is 94 high; without the invitations the frame is 260 high instead of 540 and
// the outline 271 instead of 550.
TEST_F(ProfilePopups, TheAccountPopupDropsThePhoneRowAndTheInvitationsTheSwitchesTurnOff) {
    const struct {
        const char* name;
        std::map<std::string, std::string> settings;
        bool phoneRow, invitations;
    } cases[] = {{"both off", {}, false, false},
                 {"both on", {{"Boundphone", "true"}, {"InviteFriends", "true"}}, true, true}};
    Menus m(stub);
    m.openFront();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row is const, so its settings are copied before "UserInf" is added.
        auto settings = c.settings;
        settings["UserInf"] = "true";
        OnlineSettings::SetForTests(settings);
        // The layout is set up once per load: each case loads it afresh.
        UIScreenController::ForgetCachedScreen("MyAccountPopup");
        UIScreenController::PushPopup("MyAccountPopup");
        m.frames(2);
        auto* popup = cached<MyAccountPopup>("MyAccountPopup");
        ASSERT_NE(popup, nullptr);
        const eng::Node& r = popup->node();
        const auto y = [&](const char* path) { return r.findChild(path)->xform().localPosition().y; };
        const auto height = [&](const char* path) { return r.findChild(path)->get<ui::Widget>()->height; };
        EXPECT_EQ(r.findChild("Panel/Account")->isActiveSelf(), c.phoneRow);
        // The tip is turned off at its widget while its node may stay active, so the check asks
        // the widget and not isActiveSelf().
        EXPECT_EQ(r.findChild("Panel/Tip")->get<ui::Widget>()->enabled(), c.phoneRow);
        if (!c.phoneRow) {
            EXPECT_EQ(y("Panel/Name"), 96);
            EXPECT_EQ(y("Panel/ID"), 60);
            EXPECT_EQ(height("Panel/DarkFill"), 94);
        }
        EXPECT_EQ(r.findChild("Panel/Invite/WeChatButton")->isActiveSelf(), c.invitations);
        EXPECT_EQ(r.findChild("Panel/Invite/QQButton")->isActiveSelf(), c.invitations);
        // The third button stays off in both rows, also when the invitations are on.
        EXPECT_FALSE(r.findChild("Panel/Invite/ThirdButton")->isActiveSelf());
        EXPECT_EQ(height("Frame"), c.invitations ? 540 : 260);
        EXPECT_EQ(height("Outline"), c.invitations ? 550 : 271);
        EXPECT_EQ(r.findChild("Panel/Name/NameButton/Label")->get<ui::Label>()->text,
                  Strings::Get("MY_ACCOUNT_NAME_BUTTON"));
        UIScreenController::ClosePopup();
        m.frames(2);
    }
}

// The account popup's name button opens the nickname popup; the own info popup has no such button (the
// info page's is its own).
TEST_F(ProfilePopups, TheNameButtonOpensTheNicknamePopupWithoutItsTipsAndIsReported) {
    std::vector<std::string> reports;
    // The hook is shared by the whole process and the replacement refers to the local reports
    // vector. It has to be put back before this test returns, or a later event would write into a
    // vector that is gone.
    const auto saved = AnalyticsHooks::current().simpleStr;
    AnalyticsHooks::current().simpleStr = [&](const std::string& type, const std::string& key,
                                              const std::string&, const std::string&) {
        if (type == ToString(EventLogType::MyInfo)) reports.push_back(key);
    };
    Menus m(stub);
    m.openFront();
    UIScreenController::PushPopup("MyAccountPopup");
    m.frames(2);
    UIScreen* popup = cached<UIScreen>("MyAccountPopup");
    ASSERT_NE(popup, nullptr);
    // Cleared just before the press, so the true read afterwards must come from the button.
    NickNamePopup::showFormSetting = false;
    popup->node().findChild("Panel/Name/NameButton")->get<ui::Button>()->onClick();
    m.frames(2);
    EXPECT_TRUE(NickNamePopup::showFormSetting);
    EXPECT_EQ(UIScreenController::getTopPup(), "NickNamePopup");
    EXPECT_EQ(reports, (std::vector<std::string>{"NickNameButton"}));
    UIScreenController::CloseAllPopup();
    m.frames(2);
    NickNamePopup::showFormSetting = false;
    AnalyticsHooks::current().simpleStr = saved;
    UIScreenController::PushPopup("MyInfoPopup");
    m.frames(2);
    UIScreen* own = cached<UIScreen>("MyInfoPopup");
    ASSERT_NE(own, nullptr);
    // Here the button must be absent from the layout, not just inactive: findChild gives nullptr
    // only when there is no such node.
    EXPECT_EQ(own->node().findChild("MainView/ChangeNameButton"), nullptr);
    EXPECT_NE(own->node().findChild("MainView/AccountButton"), nullptr);
}

// A profile without trophies or PVP levels keeps its icons on, empty, next to the no-trophy marks,
// the PVP icons at their width of 36; a worn treasure's cell shows no label.
TEST_F(ProfilePopups, TheOwnCardKeepsItsEmptyIconsOnAndShowsTheTreasureWithoutALabel) {
    // The result is the cell the treasure landed in, negative if it was not taken. The cell is
    // what Weartreasure needs, together with the slot 0 that is looked at below.
    const int cell = PlayerInfo::Instance().Treasures().CollectTreasure(1, 2);
    ASSERT_GE(cell, 0);
    PlayerInfo::Instance().Treasures().Weartreasure(cell, 0);
    Menus m(stub);
    m.openFront();
    UIScreenController::PushPopup("MyInfoPopup");
    PlayerInfoManager::Instance().Store("me1", PlayerInfoData{});
    m.frames(2);
    auto* popup = cached<MyInfoPopup>("MyInfoPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->mainViewShown());
    const eng::Node& r = *popup->node().findChild("MainView");
    for (const char* icon : {"WeekTrophy", "MaxTrophy", "PvpSeason", "PvpMax"}) {
        SCOPED_TRACE(icon);
        EXPECT_TRUE(r.findChild(icon)->isActiveSelf());
        EXPECT_EQ(r.findChild(icon)->get<ui::Sprite>()->spriteName, "");
    }
    EXPECT_TRUE(r.findChild("NoWeekTrophy")->isActiveSelf());
    EXPECT_TRUE(r.findChild("NoMaxTrophy")->isActiveSelf());
    EXPECT_EQ(r.findChild("PvpSeason")->get<ui::Sprite>()->width, 36);
    EXPECT_TRUE(r.findChild("Treasures/Slot0/Icon")->isActiveSelf());
    // Goes through all children of the slot, so that a label fails here whatever name the layout
    // gives it.
    for (const auto& child : r.findChild("Treasures/Slot0")->children()) {
        if (child->get<ui::Label>()) {
            EXPECT_FALSE(child->isActiveSelf()) << child->name();
        }
    }
}

// The nickname popup through its layout: the funnel's steps while the first game is under way, a
// paid change confirmed twice (both sent, the keys taken once) and a refusal, which closes the
// confirmation on screen with the network banner.
TEST_F(ProfilePopups, TheNicknamePopupLogsTheFunnelSendsEveryConfirmationAndPaysOnce) {
    std::vector<std::string> steps;
    const auto saved = AnalyticsHooks::current().simpleStr;
    AnalyticsHooks::current().simpleStr = [&](const std::string& type, const std::string& key,
                                              const std::string& value, const std::string&) {
        if (type == ToString(EventLogType::NewerGuide)) steps.push_back(key + "=" + value);
    };
    const struct {
        const char* what;
        const char* reply;
        int taps;
        int keysAfter;
        const char* nameAfter;
        SlideInType banner;
        const char* text;
    } cases[] = {
        {"accepted", R"({"code":0})", 2, 15, "新名", SlideInType::TwoLineTip, "CHANGE_NICKNAME_SUCCESS"},
        {"refused", R"({"code":3})", 1, 25, "旧名", SlideInType::ErrorMessage,
         "CHANGE_NICKNAME_FAILURE_NOTNET"},
    };
    Menus m(stub);
    m.openFront();
    // Holds the slide-ins back in their queue, where CountWaitingSlideIns can still find them; one
    // already on its way to the screen would be missed.
    m.controller->HoldSlideInsForTests();
    PlayerInfo& p = PlayerInfo::Instance();
    const auto tap = [](UIScreen* on, const char* path) {
        on->node().findChild(path)->get<ui::Button>()->onClick();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stub.route("/user/register", testkit::HttpStub::Reply{200, c.reply});
        p.amountOfKeys(25);
        p.playerNickName("旧名");
        // A name changed before is what makes this change cost keys and pass through the
        // confirmation. With false the name is sent straight away, as the test of the Return key
        // shows.
        p.hadChangeNickName(true);
        NewerGuideLogHelper::FirstRunGame = true;
        steps.clear();
        // The stub keeps counting across the rows, so each row compares with the count it started
        // from.
        const std::size_t before = stub.requestCount("/user/register");
        UIScreenController::PushPopup("NickNamePopup");
        m.frames(2);
        auto* popup = cached<NickNamePopup>("NickNamePopup");
        ASSERT_NE(popup, nullptr);
        popup->node().findChild("Input")->get<ui::TextField>()->setValue("新名");
        tap(popup, "ConfirmButton");
        m.frames(2);
        ASSERT_EQ(UIScreenController::getTopPup(), "ConfirmChangeNickName");
        auto* confirm = cached<ConfirmChangeNickName>("ConfirmChangeNickName");
        // No frame runs between the taps, so the second one comes before the first answer can be
        // handled.
        for (int i = 0; i < c.taps; ++i) tap(confirm, "SureButton");
        // One banner per request is awaited, which means all answers have been handled before keys
        // and name are read.
        ASSERT_TRUE(m.pumpUntil([&] {
            return UIScreenController::CountWaitingSlideIns(c.banner, Strings::Get(c.text)) == c.taps;
        }));
        EXPECT_EQ(stub.requestCount("/user/register"), before + static_cast<std::size_t>(c.taps));
        EXPECT_EQ(p.amountOfKeys(), c.keysAfter);
        EXPECT_EQ(p.playerNickName(), c.nameAfter);
        m.frames(2);
        EXPECT_EQ(UIScreenController::getTopPup(), "NickNamePopup") << "the confirmation closed";
        // Still the pointer from the first push: the confirmation lay above this popup and did not
        // replace it.
        tap(popup, "CloseButton");
        m.frames(2);
        // Shown again when the confirmation above it closes.
        EXPECT_EQ(steps, (std::vector<std::string>{"NewerGuide=FirstSettle", "NewerGuide=NickNameConfirm",
                                                   "NewerGuide=FirstSettle", "NewerGuide=NickNameClose"}));
    }
    // The funnel flag and the popup's own state are static, and the hook refers to the local
    // steps, so all three are put back before the test ends.
    NewerGuideLogHelper::FirstRunGame = false;
    NickNamePopup::ResetForTests();
    AnalyticsHooks::current().simpleStr = saved;
}

// Return on the nickname input is the second confirm entry: the typed name goes to the server as it
// stands, a blank in it too, where the confirm button refuses it.
TEST_F(ProfilePopups, ReturnOnTheNicknameInputSendsTheTypedNameUnchecked) {
    stub.route("/user/register", testkit::HttpStub::Reply{200, R"({"code":0})"});
    Menus m(stub);
    m.openFront();
    // A first change is free, so neither keys nor a confirmation come into play.
    PlayerInfo::Instance().hadChangeNickName(false);
    UIScreenController::PushPopup("NickNamePopup");
    m.frames(2);
    ui::TextField* input =
        cached<NickNamePopup>("NickNamePopup")->node().findChild("Input")->get<ui::TextField>();
    ASSERT_NE(input, nullptr);
    // The input has to be selected before it is handed the key.
    input->onSelect(true);
    input->setValue("a b");
    input->onKey(eng::KeyCode::Return);
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/user/register") == 1; }));
    EXPECT_EQ(stub.requests().back().field("username"), "a b");
    NickNamePopup::ResetForTests();
}

// With eleven characters the first three and the last four stay and four stars replace the middle:
// 13812345678 becomes 138****5678. Ten or twelve characters and an empty number come back as they
// are.
TEST(MyAccountPopup, MasksOnlyAnElevenCharacterNumber) {
    const std::pair<const char*, const char*> cases[] = {{"13812345678", "138****5678"},
                                                         {"1381234567", "1381234567"},
                                                         {"", ""},
                                                         {"138123456789", "138123456789"}};
    for (const auto& [number, shown] : cases) EXPECT_EQ(MyAccountPopup::MaskedPhoneNumber(number), shown);
}

TEST_F(ProfilePopups, TheAvatarPopupUploadsOnEveryCloseAndTheFramesFollowOwnership) {
    stub.route("/user/updateUserInfo", testkit::HttpStub::Reply{200, R"({"code":0})"});
    // Ownership is a bit mask in which frame n has bit n - 1, so 0b0010 is frame 2 alone. That
    // leaves frames 1, 3 and 4 for the unowned row.
    PlayerInfo::Instance().Boards().OwnedAvatarFrame(0b0010);  // frame 2 owned
    Menus m(stub);
    m.openFront();
    UIScreenController::PushPopup("MyAvatarPopup");
    m.frames(2);
    auto* popup = cached<MyAvatarPopup>("MyAvatarPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->node().findChild("Tabs/FrameTab/Red")->isActiveSelf());
    ASSERT_FALSE(popup->avatarCells().empty());
    const auto selected = std::count_if(popup->avatarCells().begin(), popup->avatarCells().end(),
                                        [](const auto& c) { return c.second->selected(); });
    EXPECT_EQ(selected, 1) << "the current avatar's cell is marked";
    // Turning the frame tab on makes the four items and clears the red dot on the tab, which was
    // still on above.
    popup->OnFrameToggleChange(true);
    ASSERT_EQ(popup->frameItems().size(), 4u);
    EXPECT_FALSE(popup->node().findChild("Tabs/FrameTab/Red")->isActiveSelf());
    // The rows lay their items out from their first cell, one under the other.
    const eng::Node& panel = *popup->node().findChild("FramePanel");
    // Reads the items' x positions in child order. One owned frame sits at 0; the three unowned
    // ones stand 120 apart at 0, 120 and 240, so the second row starts again from its own first
    // cell.
    const auto x = [](const eng::Node& row) {
        std::vector<float> out;
        for (const auto& item : row.children()) out.push_back(item->xform().localPosition().x);
        return out;
    };
    EXPECT_EQ(x(*panel.findChild("Owned")), (std::vector<float>{0}));
    EXPECT_EQ(x(*panel.findChild("Unowned")), (std::vector<float>{0, 120, 240}));
    // Y grows upwards, so the greater value is the higher place. The order from the top is owned
    // caption, owned row, unowned caption, unowned row.
    const auto y = [&](const char* child) { return panel.findChild(child)->xform().localPosition().y; };
    EXPECT_GT(y("OwnedCaption"), y("Owned"));
    EXPECT_GT(y("Owned"), y("UnownedCaption"));
    EXPECT_GT(y("UnownedCaption"), y("Unowned"));
    // Searches the popup's current items on each call and keeps no pointer to them, because the
    // items go when the popup hides. Gives nullptr for an unknown id.
    const auto item = [&](int id) {
        for (MyAvatarFrameItem* i : popup->frameItems())
            if (i->data().id == id) return i;
        return static_cast<MyAvatarFrameItem*>(nullptr);
    };
    // The steps build on each other. Frame 1 is not owned, so a click shows its detail but the
    // frame in use stays 0. Frame 2 is put on by the first click, taken off by the second and put
    // on again by the third.
    const struct {
        int click;
        int usingAfter;
        bool detail;
    } steps[] = {{1, 0, true}, {2, 2, true}, {2, 0, true}, {2, 2, true}};  // taking a frame leaves the detail
    for (const auto& s : steps) {
        SCOPED_TRACE(s.click);
        ASSERT_NE(item(s.click), nullptr);
        item(s.click)->OnClick();
        EXPECT_EQ(PlayerInfo::Instance().Boards().UsingAvatarFrame(), s.usingAfter);
        EXPECT_EQ(popup->detailShown(), s.detail);
    }
    UIScreenController::ClosePopup();
    m.frames(2);
    EXPECT_TRUE(popup->frameItems().empty()) << "the items go when the popup hides";
    // Closing is what sends the avatar; the request goes out after the popup has hidden, so it is
    // awaited and not read at once.
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/user/updateUserInfo") == 1; }));
    UIScreenController::PushPopup("MyAvatarPopup");
    m.frames(2);
    EXPECT_FALSE(popup->node().findChild("Tabs/FrameTab/Red")->isActiveSelf()) << "hidden for good";
    UIScreenController::ClosePopup();
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/user/updateUserInfo") == 2; }))
        << "an unchanged avatar is sent as well";
}

// The grid scrolls inside its clip, every cell with it; an opening leaves the grid and the tab as they
// were, and the avatar tab's filling brings the grid back to its start.
TEST_F(ProfilePopups, TheAvatarGridScrollsAndAReopenedPopupKeepsItsTabAndPlace) {
    Menus m(stub);
    m.openFront();
    UIScreenController::PushPopup("MyAvatarPopup");
    m.frames(2);
    auto* popup = cached<MyAvatarPopup>("MyAvatarPopup");
    ASSERT_NE(popup, nullptr);
    eng::Node* scroll = popup->node().findChild("AvatarPanel/ScrollPanel");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->get<ui::Scroller>(), nullptr);
    ASSERT_FALSE(popup->avatarCells().empty());
    for (const auto& [name, cell] : popup->avatarCells()) {
        SCOPED_TRACE(name);
        // A cell outside the grid node would stay put while the rest scrolled. The drag component
        // must also point at this very scroller, or a drag that begins on a cell would move
        // nothing.
        EXPECT_EQ(cell->node().parent(), scroll->findChild("Grid"));
        const ui::DragScrollView* drag = cell->node().get<ui::DragScrollView>();
        ASSERT_NE(drag, nullptr) << "a drag on a cell moves the grid";
        EXPECT_EQ(drag->scrollView, scroll->get<ui::Scroller>());
    }
    const eng::Vec3 start = scroll->xform().localPosition();
    scroll->get<ui::Scroller>()->moveRelative({0, 150, 0});
    // The position reached is measured and not assumed to be start plus 150, because the scroller
    // may limit the move. It only has to differ from the start, or the later comparisons would say
    // nothing.
    const float moved = scroll->xform().localPosition().y;
    ASSERT_NE(moved, start.y);
    const auto reopen = [&] {
        UIScreenController::ClosePopup();
        m.frames(2);
        UIScreenController::PushPopup("MyAvatarPopup");
        m.frames(2);
    };
    reopen();
    EXPECT_EQ(scroll->xform().localPosition().y, moved) << "an opening fills nothing";
    popup->node().findChild("Tabs/FrameTab")->get<ui::Toggle>()->setValue(true);
    m.frames(2);
    reopen();
    EXPECT_TRUE(popup->node().findChild("FramePanel")->isActiveSelf()) << "closed on the frame tab";
    EXPECT_FALSE(popup->node().findChild("AvatarPanel")->isActiveSelf());
    EXPECT_EQ(popup->frameItems().size(), 4u) << "the frames are made again";
    // The toggle has to change from off to on to cause the filling, which it does because the
    // popup was reopened on the frame tab.
    popup->node().findChild("Tabs/AvatarTab")->get<ui::Toggle>()->setValue(true);
    m.frames(2);
    EXPECT_EQ(scroll->xform().localPosition().y, start.y);
    UIScreenController::ClosePopup();
    m.frames(2);
}

// A character without an avatar picture is never offered, yet its cell is the current avatar's when the
// avatar names it.
TEST_F(ProfilePopups, AnAvatarWithoutAPictureStillMarksItsHiddenCell) {
    PlayerInfo::Instance().Collection().CollectToken(Characters::CharacterType::zovuz, 100000, true, false);
    MyAvatarManager::Instance().CurrentAvatar("zovuz");
    Menus m(stub);
    m.openFront();
    UIScreenController::PushPopup("MyAvatarPopup");
    m.frames(2);
    auto* popup = cached<MyAvatarPopup>("MyAvatarPopup");
    ASSERT_NE(popup, nullptr);
    // Asserted because at() on the next line throws when the key is missing.
    ASSERT_TRUE(popup->avatarCells().contains("zovuz"));
    const MyAvatarPopupCell* cell = popup->avatarCells().at("zovuz");
    EXPECT_FALSE(cell->node().isActiveSelf()) << "not offered";
    // Compares addresses: the manager has to hold this cell's own node as the selected object.
    EXPECT_EQ(MyAvatarManager::Instance().SelectObject(), &cell->node());
    EXPECT_TRUE(cell->selected());
    EXPECT_EQ(MyAvatarManager::Instance().CurrentAvatar(), "zovuz");
    UIScreenController::ClosePopup();
    m.frames(2);
}

// Clicks through the MyAccountButton component on the player card's avatar, so the test fails both
// when the layout loses the component and when the click leads elsewhere.
TEST_F(ProfilePopups, TheFrontScreensAccountButtonOpensTheOwnInfoPopup) {
    Menus m(stub);
    m.openFront();
    eng::Node* avatar = m.find("BottomRight/Fly/PlayerCard/Avatar");
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->get<MyAccountButton>(), nullptr);
    avatar->get<MyAccountButton>()->OnClick();
    m.frames(2);
    EXPECT_EQ(UIScreenController::getTopPup(), "MyInfoPopup");
}

// The add-friend button sends the friend request for the shown player, of the kind the popup was
// opened from.
TEST_F(ProfilePopups, TheAddFriendButtonAsksTheFriendSystemForTheShownPlayer) {
    stub.route("/friend/addFriend", testkit::HttpStub::Reply{200, R"({"code":0})"});
    Menus m(stub);
    m.openFront();
    PlayerInfoManager::Instance().Store("p5", PlayerInfoData{});
    // The origin is a static that the caller sets before opening the popup, not an argument of
    // ShowInfoData.
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Rank;
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p5", "", "bob", 0}, false,
                                  AvatarFrameType::RealPVP);
    m.frames(4);
    auto* popup = cached<PlayerInfoPopup>("PlayerInfoPopup");
    ASSERT_NE(popup, nullptr);
    eng::Node* add = popup->node().findChild("MainView/AddFriendButton");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(add->get<ui::Button>(), nullptr);
    // Goes through the button's onClick, so the layout's wiring to the popup is covered as well as
    // the request.
    add->get<ui::Button>()->onClick();
    // Put back at once because it is static. The request seen below still carries type 5, so the
    // tap itself has settled the kind.
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Default;
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/friend/addFriend") == 1; }));
    EXPECT_EQ(stub.requests().back().field("targetId"), "p5");
    EXPECT_EQ(stub.requests().back().field("type"), "5");
    EXPECT_EQ(stub.requests().back().field("userId"), "me1");
}

}  // namespace
