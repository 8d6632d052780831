// The friends screen in its layout: the page it chooses (connect, rules, collect list, leaderboard),
// the request count, rows named and ranked, the collect row's progress, and the long press that asks
// to remove a friend.
#include <gtest/gtest.h>

#include <fstream>

#include "../../meta/profile/ProfileFixture.h"
#include "data/screen/HNotchSupport.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/AddFriendPopup.h"
#include "online/friends/ui/FellowLists.h"
#include "online/friends/ui/FellowRows.h"
#include "online/friends/ui/FellowScreen.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontscreenMenuButton.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// Each test gets its own engine whose world holds a "MenuUI" node with the screen controller and
// its three anchors, so screens open through the same push as elsewhere. The managers, strings and
// content root are static and outlive a test, which is why SetUp and TearDown both reset them.
class FriendsScreen : public ProfileTest {
  protected:
    // The id "me" set here is the one Friends puts on the player's own entry; if the two differed,
    // no row would count as the local user's. The types are registered before any node or screen
    // is made, and the closing frame runs the new controller once before a test pushes a screen.
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
        PlayerInfo::Instance().corvalaUserId("me");
        SocialSystemManager::ResetForTests();
        eng::Node& menu = engine.world().create("MenuUI");
        controller = &menu.add<UIScreenController>();
        controller->screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        controller->popupAnchor = &engine.world().create("PopupAnchor", &menu);
        controller->backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
        engine.runFrame();
    }
    // Runs while the engine member still exists, since gtest destroys the fixture after TearDown;
    // the static managers are reset before the nodes go. The notch setting is put back here for
    // every test, though a single one changes it, and the base class is torn down last, mirroring
    // SetUp.
    void TearDown() override {
        HNotchSupport::ResetForTests();
        SocialSystemManager::ResetForTests();
        UIScreenController::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    SocialSystemManager& m() { return SocialSystemManager::Instance(); }
    // The friend list: the player and friends (id, score, grade).
    void Friends(std::initializer_list<std::tuple<const char*, int, int>> list, bool refresh = true) {
        // The own entry always goes in with score 50 and no nickname, so a friend's score above or
        // below 50 decides who ranks higher. A friend "a" gets the nickname "Na", which the
        // removal test reads back.
        MyJsonData::Json fellows = MyJsonData::Json::array();
        fellows.push_back({{"userId", "me"}, {"score", 50}});
        for (const auto& [id, score, grade] : list)
            fellows.push_back(
                {{"userId", id}, {"nick", std::string("N") + id}, {"score", score}, {"grade", grade}});
        const MyJsonData::Json data{{"day", 5}, {"list", fellows}};
        // A failed ASSERT in a helper leaves the helper alone; the calling test goes on and fails
        // later at its own checks.
        ASSERT_TRUE(m().LoadFellowRankData(&data, refresh));
    }
    // Gives null when the cache has no such screen or holds one of another type. The frame between
    // the push and the lookup lets the screen start before a test looks at its nodes.
    FellowScreen* Open() {
        UIScreenController::PushScreen("FriendsUI");
        engine.runFrame(1.0 / 60);
        return dynamic_cast<FellowScreen*>(UIScreenController::GetScreenFromCache("FriendsUI"));
    }
    // Reads the node's own flag, not its parents'. A path that does not exist also counts as not
    // shown, so a negative check alone does not prove that the node is in the layout; the positive
    // checks on the same path do that.
    static bool Shown(FellowScreen* s, const char* path) {
        eng::Node* n = s->node().findChild(path);
        return n && n->isActiveSelf();
    }
    // The friends screen's leaderboard rows with one friend "a" above the player.
    std::vector<eng::Node*> LeaderboardOfOne() {
        // The connection and the list are in place before the screen opens. With 90 against the
        // player's 50, row 0 is the friend and row 1 the player, an order the callers index by.
        m().IsNetworkConnected = true;
        Friends({{"a", 90, 3}});
        FellowScreen* s = Open();
        s->ShowLeaderboard();
        return Rows(s, "Leaderboard/List/Grid");
    }
    // Keeps the grid's child order, so an index here is the place in the list. A missing grid
    // gives an empty result, which a caller's size check reports.
    static std::vector<eng::Node*> Rows(FellowScreen* s, const char* grid) {
        std::vector<eng::Node*> out;
        eng::Node* g = s->node().findChild(grid);
        // Rows of an earlier fill leave at the end of the frame; they are inactive until then.
        for (int i = 0; g && i < g->childCount(); ++i)
            if (g->child(i)->isActiveSelf()) out.push_back(g->child(i));
        return out;
    }

    eng::Engine engine;
    // Set in SetUp; the component sits on a node of the engine's world, so the fixture does not
    // delete it.
    UIScreenController* controller = nullptr;
};

TEST_F(FriendsScreen, TheFriendsMenuOpensTheScreenOnItsPage) {
    EXPECT_EQ(FrontscreenMenuButton::FriendsMenuTarget(), "FriendsUI");
    // Offline: only the connect button.
    FellowScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Shown(s, "Connect"));
    EXPECT_FALSE(Shown(s, "Collect") || Shown(s, "Leaderboard") || Shown(s, "Rules"));
    // The list arrives with only the player: the rules page with the invite button, no info button.
    m().IsNetworkConnected = true;
    // Nothing is called on the screen here: loading a list announces the change, and the open
    // screen picks its page from that. The same screen object is carried through all the steps of
    // this test.
    Friends({});
    EXPECT_TRUE(Shown(s, "Rules") && Shown(s, "InviteButton"));
    EXPECT_FALSE(Shown(s, "Connect") || Shown(s, "InfoButton"));
    // The first friend: the collect list; the leaderboard stays chosen once chosen.
    Friends({{"a", 90, 3}, {"b", 70, 16}});
    EXPECT_TRUE(Shown(s, "Collect"));
    EXPECT_TRUE(Shown(s, "InfoButton"));
    // Offline again: the connect button over the pages; the info button is left as it was.
    m().IsNetworkConnected = false;
    // No list arrives with this change of the connection flag, so the test itself asks the screen
    // to choose its page again.
    s->OnListUpdate();
    EXPECT_TRUE(Shown(s, "Connect") && Shown(s, "InfoButton"));
    EXPECT_FALSE(Shown(s, "Collect"));
    m().IsNetworkConnected = true;
    s->ShowLeaderboard();
    EXPECT_TRUE(Shown(s, "Leaderboard"));
    Friends({{"a", 90, 3}, {"b", 70, 16}, {"c", 10, 1}});
    EXPECT_TRUE(Shown(s, "Leaderboard"));
    // The scores 90, 70, 50 and 10 give the order a, b, me, c. Row names count from zero in three
    // digits, while the rank shown counts from one and is padded with spaces to three characters.
    const auto rows = Rows(s, "Leaderboard/List/Grid");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->name(), "000");
    EXPECT_EQ(rows[3]->name(), "003");
    const auto* first = rows[0]->get<FellowRankCell>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fellow().Id, "a");
    EXPECT_EQ(rows[0]->findChild("Rank")->get<ui::Label>()->text, "  1");
    EXPECT_TRUE(rows[2]->get<FellowRankCell>()->isLocalUser()) << "the player's 50 ranks third";
    // The 5 is the "day" that Friends writes into the reply. The expected text comes from the same
    // string table as the label's, so a change of wording does not break the check.
    EXPECT_EQ(s->node().findChild("Leaderboard/DaysLeft")->get<ui::Label>()->text,
              Strings::Get(std::string_view("FRIEND_RANK_DAYS_LEFT"), {"[B4E0FFFF]5[-]"}));
}

TEST_F(FriendsScreen, OnANotchScreenTheTitleComesDown) {
    // Set before the screen opens, so that its first layout already sees the notch.
    HNotchSupport::SetForTests(true);
    FellowScreen* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->titleAnchor, nullptr);
    EXPECT_FLOAT_EQ(s->titleAnchor->pixelOffset.y, 272.0f - 25.0f);
    EXPECT_NE(s->titleAnchor->node().findChild("Title"), nullptr) << "the title moves with its anchor";
}

TEST_F(FriendsScreen, TheRequestButtonCountsPendingRequests) {
    m().IsNetworkConnected = true;
    Friends({{"a", 1, 1}});
    FellowScreen* s = Open();
    EXPECT_FALSE(Shown(s, "RequestButton"));
    const auto requests = MyJsonData::Parse(R"({"list":[{"userId":"x"},{"userId":"y"},{"userId":"z"}]})");
    ASSERT_TRUE(m().LoadRequestListData(&*requests));
    // The requests were loaded behind the screen's back; RequestData makes it take them up, and
    // the count is read after two frames.
    s->RequestData();
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(Shown(s, "RequestButton"));
    EXPECT_EQ(s->node().findChild("RequestButton/Count/Num")->get<ui::Label>()->text, "3");
}

TEST_F(FriendsScreen, ACollectRowShowsItsProgressAndItsReward) {
    // Below level 15 the bar runs towards the next key reward: level 12 gives 12/15 = 0.8 with
    // eight keys next. From level 15 it counts runs towards coins instead, so 30 runs give 30/50 =
    // 0.6 and the key text is empty.
    const struct {
        int cm, cash;
        bool coin;
        float value;
        const char* text;
        const char* keys;
    } cases[] = {{0, 0, false, 0.0f, "0/5 sets", "3"},
                 {12, 0, false, 0.8f, "12/15 sets", "8"},
                 {15, 30, true, 0.6f, "30/50 runs", ""}};
    for (const auto& c : cases) {
        const auto p = CollectHelperCrew::ProgressFor(c.cm, c.cash);
        EXPECT_EQ(p.coin, c.coin);
        EXPECT_FLOAT_EQ(p.value, c.value);
        EXPECT_EQ(p.text, c.text) << "an English unit stands apart from the figures";
        EXPECT_EQ(p.keyNum, c.keys);
    }
    m().IsNetworkConnected = true;
    // Two loads are needed because a friend seen for the first time earns nothing. The first
    // records level 3; the second, at level 10, passes level 5 and so leaves the three-key reward
    // waiting.
    Friends({{"a", 1, 3}});
    Friends({{"a", 1, 10}});
    FellowScreen* s = Open();
    const auto rows = Rows(s, "Collect/List/Grid");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->findChild("CollectKey")->isActiveSelf())
        << "the three-key reward of level 5 waits first";
    EXPECT_EQ(rows[0]->findChild("CollectKey/Num")->get<ui::Label>()->text, "3");
    EXPECT_FALSE(rows[0]->findChild("CallBack")->isActiveSelf()) << "no call-back while a reward waits";
    // The row's button reaches the row's own friend: one claim under way.
    rows[0]->findChild("CollectKey")->get<ui::Button>()->onClick();
    EXPECT_TRUE(m().ClaimInFlight("a"));
    // The click's claim has not been answered yet, so a second claim for the same friend is
    // refused.
    EXPECT_FALSE(m().ClaimKeyAward("a"));
}

// A collect row shows the sprite its friend's profile names, whether or not it is one of the usual
// avatars; a row without its picture widget says so.
TEST_F(FriendsScreen, ACollectRowShowsTheSpriteItsProfileNames) {
    m().IsNetworkConnected = true;
    // Written out by hand because Friends sends no "role", the key that the profile's sprite name
    // is read from.
    const MyJsonData::Json data{{"day", 5},
                                {"list",
                                 {{{"userId", "me"}, {"score", 50}},
                                  {{"userId", "a"}, {"nick", "Na"}, {"score", 1}, {"role", "cat_97"}}}}};
    ASSERT_TRUE(m().LoadFellowRankData(&data, true));
    FellowScreen* s = Open();
    const auto rows = Rows(s, "Collect/List/Grid");
    ASSERT_EQ(rows.size(), 1u);
    auto* row = rows[0]->get<CollectHelperCrew>();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->friendPicture, nullptr);
    EXPECT_EQ(row->friendPicture->spriteName, "cat_97");
    EXPECT_TRUE(row->friendPicture->node().isActiveSelf());
    const GCollect* entry = m().FindCollect("a");
    ASSERT_NE(entry, nullptr);
    // The row's poke area calls its poke, which then switches the area off.
    eng::Node* poke = rows[0]->findChild("Poke");
    ASSERT_NE(poke, nullptr);
    ASSERT_NE(poke->get<ui::Button>(), nullptr);
    // The time is copied before the click because entry points at the manager's live record, which
    // the poke changes. The pointer is used again further down, so the collect list must not be
    // reloaded in between.
    const auto pokedBefore = entry->lastPokeTime;
    poke->get<ui::Button>()->onClick();
    EXPECT_NE(m().FindCollect("a")->lastPokeTime, pokedBefore) << "the poke reached the row's friend";
    EXPECT_FALSE(poke->get<ui::Widget>()->collider);
    {
        // A friend who left the list keeps no profile: a normal fill, told at information level.
        m().FindCollect("a")->profile.clear();
        // This capture ends with its block, so the count of zero errors covers this one fill and
        // not the failing one after it.
        testkit::LogCapture log;
        row->InitFellowCell(*entry, true);
        EXPECT_TRUE(log.has(eng::LogLevel::Info, "_collectInfo.profile == null"));
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    }
    // The profile is still empty at this point, so the missing widget has to be reported as an
    // error even when there is no sprite to show.
    row->textureProfile = nullptr;
    testkit::LogCapture log;
    row->InitFellowCell(*entry, true);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "textureProfile == null"));
}

TEST_F(FriendsScreen, TheInviteButtonGoesUnderTheLastRowThatFits) {
    // A 500 clip of 120 cells shows 4 rows; the button goes one cell and the clip's remainder below.
    const struct { int rows, at; } cases[] = {{10, 3}, {4, 3}, {2, 1}, {0, -1}};
    // The result is the index of the last visible row: 500 / 120 leaves 4 whole rows, so ten rows
    // and four rows both give 3, two rows give 1, and an empty list gives -1.
    for (const auto& c : cases) EXPECT_EQ(InviteButtonRow(c.rows, 500, 120), c.at) << c.rows;
    // One cell plus what the whole rows leave over: 500 - 4 * 120 = 20, so 120 + 20 = 140. A clip
    // of 480 divides evenly and leaves the plain cell height.
    EXPECT_FLOAT_EQ(InviteButtonDrop(500, 120), 140);
    EXPECT_FLOAT_EQ(InviteButtonDrop(480, 120), 120);
    // On the collect page, once its rows stand: four a little higher than the leaderboard's.
    m().IsNetworkConnected = true;
    Friends({{"a", 90, 3}, {"b", 70, 16}});
    FellowScreen* s = Open();
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    const auto rows = Rows(s, "Collect/List/Grid");
    ASSERT_EQ(rows.size(), 2u);
    eng::Node* page = s->node().findChild("Collect");
    eng::Node* invite = s->node().findChild("Collect/InviteButton");
    ASSERT_NE(invite, nullptr);
    EXPECT_NE(invite->get<InviteFriendButton>(), nullptr) << "the button opens the popup through its opener";
    ASSERT_TRUE(page && invite && invite->isActiveSelf());
    const auto* grid = page->findChild("List/Grid")->get<ui::Grid>();
    const auto* panel = page->findChild("List")->get<ui::Panel>();
    // The rows hang under List/Grid and the button directly under the page, so their local
    // positions do not compare. The row's world position is brought into the page's space first.
    const eng::Vec3 last = page->xform().inverseTransformPoint(rows[1]->xform().position());
    EXPECT_NEAR(invite->xform().localPosition().y,
                last.y - InviteButtonDrop(panel->clipRegion.w, grid->cellHeight) + 4.0f, 0.01f);
}

// The picture's text names the avatar sprite as it stands ("slick" for none or "0"), an address not
// fetched too; the rank label takes the height of its text; the portraits are left out of the row's
// measured size.
TEST_F(FriendsScreen, ALeaderboardRowShowsTheSpriteItsPictureTextNames) {
    const auto rows = LeaderboardOfOne();
    ASSERT_EQ(rows.size(), 2u);
    FellowRankCell* row = rows[0]->get<FellowRankCell>();
    ASSERT_TRUE(row->head && row->rank);
    const struct {
        const char* profile;
        const char* sprite;
    } cases[] = {{"", "slick"},
                 {"0", "slick"},
                 {"avatar_not_in_atlas", "avatar_not_in_atlas"},
                 {"http://not a fetched address/a.png", "http://not a fetched address/a.png"}};
    for (const auto& c : cases) {
        // A copy of the row's fellow with nothing but the picture text changed. Filling the same
        // row each time also shows that a later fill replaces the sprite of the one before.
        IGFellow f = row->fellow();
        f.Profile = c.profile;
        row->InitFellowCell(f, 1, false);
        EXPECT_EQ(row->head->spriteName, c.sprite) << c.profile;
        EXPECT_TRUE(row->head->node().isActiveSelf());
    }
    EXPECT_EQ(row->rank->overflow, ui::Overflow::ResizeHeight);
    ASSERT_TRUE(row->characterUITexture && row->hoverboardUITexture);
    EXPECT_TRUE(row->characterUITexture->excludeFromBounds);
    EXPECT_TRUE(row->hoverboardUITexture->excludeFromBounds);
}

TEST_F(FriendsScreen, AHeldPressOnAFriendAsksToRemoveIt) {
    const auto rows = LeaderboardOfOne();
    ASSERT_EQ(rows.size(), 2u);
    FellowRankCell* friendRow = rows[0]->get<FellowRankCell>();
    FellowRankCell* ownRow = rows[1]->get<FellowRankCell>();
    // Time passes only through frames: 0.8 s is 48 frames of 1/60 s. The drag comes after the
    // whole hold but before the release, so it has to cancel a press that was already long enough.
    auto hold = [&](FellowRankCell* row, double seconds, bool drag) {
        row->onPress(true);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.runFrame(1.0 / 60);
        if (drag) row->onDrag({5, 5});
        row->onPress(false);
        engine.runFrame(1.0 / 60);
    };
    // Half a second is 30 frames, past the point where the row darkens but too short to ask for
    // the removal; the 0.8 s hold at the end of the test is long enough.
    hold(friendRow, 0.5, false);
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
    hold(friendRow, 0.8, true);
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty()) << "a drag cancels";
    const eng::Color ownColor = ownRow->background->color;
    hold(ownRow, 0.8, false);
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty()) << "the own row cannot be removed";
    // The time is read after the release, so the row must not clear it there. The tolerance of
    // 0.05 s allows for about three frames.
    EXPECT_NEAR(ownRow->durationTime, 0.8, 0.05) << "the own row keeps the press state";
    EXPECT_FALSE(ownRow->selected);
    EXPECT_EQ(ownRow->background->color, ownColor);
    // Held past 0.4 s another row darkens; a drag gives back its colour.
    const eng::Color friendColor = friendRow->background->color;
    // Spelled out instead of using hold, because the colour has to be read while the press is
    // still down. Thirty frames are enough for the darkening.
    friendRow->onPress(true);
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(friendRow->background->color, eng::Color(Globals::ME_ITEM_BACKGROUND_COLOR));
    friendRow->onDrag({5, 5});
    EXPECT_EQ(friendRow->background->color, friendColor);
    friendRow->onPress(false);
    hold(friendRow, 0.8, false);
    EXPECT_FALSE(UIScreenController::IsPopupQueueEmpty());
    // These two values are what RemoveData works from later, so they must name the held row's
    // friend, not the player.
    EXPECT_EQ(m().removeInfo.removeId, "a");
    EXPECT_EQ(m().removeInfo.removeName, "Na");
}

}  // namespace

namespace {

TEST_F(FriendsScreen, TheConnectButtonWaitsFiveSecondsAfterItsLastTap) {
    // No connection is set in this test, so the screen opens on its connect page, where the button
    // lives.
    FellowScreen* s = Open();
    auto* button = s->node().findChild("Connect/Offline")->get<SocilSystemOfflineButtonHelper>();
    ASSERT_NE(button, nullptr);
    using State = SocilSystemOfflineButtonHelper::OfflineState;
    EXPECT_EQ(button->state(), State::TryAgain);
    auto seconds = [&](double t) {
        for (int i = 0; i < static_cast<int>(t * 60); ++i) engine.runFrame(1.0 / 60);
    };
    // Each state moves the message on its anchor and switches the button's press look.
    const eng::Node* connect = s->node().findChild("Connect");
    const eng::Script* overlay = nullptr;  // the button's press look
    // Found by its registered type name, so the test needs no C++ type for it. It sits on the
    // Connect node, not on the button's own node, and stays null if the layout lacks it.
    for (int i = 0; i < connect->scriptCount(); ++i)
        if (eng::TypeRegistry::of(*connect->script(i))->name == "UIButtonOverlayOff")
            overlay = connect->script(i);
    ASSERT_NE(overlay, nullptr);
    const ui::Anchor* place = button->_connectionLabel->node().get<ui::Anchor>();
    ASSERT_NE(place, nullptr);
    // The offline word is a label of its own, moved on its own anchor.
    ASSERT_NE(button->_offlineText, nullptr);
    ASSERT_NE(button->_offlineText, button->_connectionLabel);
    const ui::Anchor* word = button->_offlineText->node().get<ui::Anchor>();
    ASSERT_NE(word, nullptr);
    // The offline word's place follows from the press look: 20 when a tap is possible, 70 while
    // loading. A failure in here is reported at the lambda's own line, so the state being checked
    // has to be told from the values.
    auto expectLook = [&](ui::AnchorSide side, eng::Vec2 offset, ui::Pivot pivot, bool pressLook) {
        EXPECT_EQ(place->side, side);
        EXPECT_EQ(place->pixelOffset.x, offset.x);
        EXPECT_EQ(place->pixelOffset.y, offset.y);
        EXPECT_EQ(button->_connectionLabel->pivot, pivot);
        EXPECT_EQ(overlay->enabled(), pressLook);
        EXPECT_EQ(word->pixelOffset.x, pressLook ? 20.0f : 70.0f);
        EXPECT_EQ(word->pixelOffset.y, 0.0f);
    };
    // The width is spoiled on purpose, so that 278 afterwards can only come from SetState. The
    // button is already in TryAgain, which means that setting the same state again must still
    // apply the whole look.
    button->_offlineOverlay->width = 10;
    button->SetState(State::TryAgain);
    expectLook(ui::AnchorSide::Left, {55, 0}, ui::Pivot::Left, true);
    EXPECT_EQ(button->_offlineOverlay->width, 278);
    EXPECT_EQ(button->_offlineOverlay->height, 33);
    button->OnClick();
    EXPECT_EQ(button->state(), State::Loading);
    expectLook(ui::AnchorSide::Center, {-12, 0}, ui::Pivot::Center, false);
    seconds(3);
    // The second tap comes 3 s after the first and starts the five seconds anew. At 6 s the first
    // wait would have run out, yet the button still loads; the new wait ends at 8 s, and the check
    // at 8.5 s finds TryAgain.
    button->OnClick();
    seconds(3);
    EXPECT_EQ(button->state(), State::Loading) << "the first tap's wait was stopped";
    seconds(2.5);
    EXPECT_EQ(button->state(), State::TryAgain);
    expectLook(ui::AnchorSide::Left, {55, 0}, ui::Pivot::Left, true);
}

}  // namespace
