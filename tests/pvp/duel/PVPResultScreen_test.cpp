// The end of a duel and the screens after it, on the shipped layouts: the cup change over the ladder's
// edges shown on the slots and the king counter, the rank-up and trophy-frame value, the win counted at
// each won showing, the coins paid once, the unsettled duel saved before the wait screen shows, the season
// screens' one-time callbacks and texts, and the season reward tiers' layout.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "DuelScene.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "pvp/duel/PVPAwardPopups.h"
#include "pvp/duel/PVPEntryScreen.h"
#include "pvp/duel/PVPPlayerPanels.h"
#include "pvp/duel/PVPResultScreen.h"
#include "pvp/duel/PVPSeasonScreens.h"
#include "pvp/duel/PVPWaitSettleScreen.h"
#include "run/control/GameStats.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"

namespace {

using testkit::HttpStub;

// Members are built in order: the texts first, then the stub, then the scene, which is given the
// stub and is destroyed before it.
class DuelResult : public ::testing::Test {
  protected:
    const ShippedStringsIn texts{"chinese"};
    void TearDown() override {
        // These statics outlive the fixture. The callbacks capture local counters of a test by
        // reference, so they must be gone before the next test closes a screen, and the paid flag
        // and the coins would otherwise carry over.
        PVPResultScreen2::onClose = {};
        PVPSeasonResultScreen::onClose = {};
        PVPResultScreen2::giveCoin_ = false;
        GameStats::Instance()->set_coins(0);
        RewardManager::ResetForTests();
    }
    // Shows the result of a duel with these inputs (the opponent's score against ours).
    PVPResultScreen2* showResult(const std::string& id, int oldCup, int mine, int theirs) {
        // Fills in a duel, passes it in before the push, and runs one frame of zero length so that
        // the screen opens without its animations moving on. The screen comes from the cache, so
        // repeated calls can return the same object, and the result is null if the cached screen
        // is of another type.
        MatchPlayerData match;
        match.PvpId = id;
        match.Me.Id = "me";
        match.Me.AmountOfCups = oldCup;
        match.Me.Score = mine;
        match.Other.Nick = "Rival";
        match.Other.Score = theirs;
        match.Other.IsEnd = true;
        PVPResultScreen2::SetInputs(match);
        UIScreenController::PushScreen("PVPResultScreen2");
        scene.engine.runFrame(0);
        return dynamic_cast<PVPResultScreen2*>(UIScreenController::GetScreenFromCache("PVPResultScreen2"));
    }
    // Gives one character for each active slot, left to right. Hidden slots are skipped, so the
    // length tells how many cups the level has: "1~00" is a level of four with the second cup
    // fading.
    static std::string alphas(const PVPResultScreen2& s) {
        std::string out;
        for (const ui::Sprite* c : s.CupTexArray) {
            if (!c->node().isActiveSelf()) continue;
            out += c->alpha() > 0.99f ? '1' : c->alpha() < 0.01f ? '0' : '~';
        }
        return out;
    }
    // The count may already be above 0 when a test starts, so it is compared with an earlier
    // reading.
    static int wins() { return PlayerInfo::Instance().Rewards().StatCount(Stat::PVP_WIN); }

    HttpStub stub;
    duelscene::Scene scene{stub};
};

// Each level has one more standing than it has cups, because holding none counts too. A win from a
// full level therefore gives 2: one step to the empty next level and one for the cup won there.
TEST_F(DuelResult, TheCupChangeFollowsTheLadderEdges) {
    const PvpLevelConfig& rookie = PVPManager::RankConfigList()[0];
    const PvpLevelConfig& elite = PVPManager::RankConfigList()[3];
    EXPECT_EQ(PVPResultScreen2::GetCup(2, 1, rookie, 3), 2) << "a win from a full level";
    EXPECT_EQ(PVPResultScreen2::GetCup(2, 1, rookie, 1), 1);
    EXPECT_EQ(PVPResultScreen2::GetCup(1, 1, elite, 1), 0);
    EXPECT_EQ(PVPResultScreen2::GetCup(1, 2, elite, 1), -1);
    EXPECT_EQ(PVPResultScreen2::GetCup(1, 2, rookie, 1), 0) << "no cup is lost in the first rank";

    struct Case {
        const char* name;
        // `oldCup` is the total over the whole ladder, not the cups within the level. With three
        // cups a level spans four totals: 0 to 3, 4 to 7 and 8 to 11 make up the first rank, and
        // 12 starts the second. A win at 3 gives 5, one cup in the second level; a win at 11 gives
        // 13, one cup in the second rank.
        int oldCup, mine, theirs;
        const char* level;
        bool rankUp;
        const char* slotsAtStart;  // lit (1), dark (0) or fading (~) once shown
        const char* slotsAtEnd;    // after the animations
        // Only crossing the edge of a rank changes it here: 6 after the win from 11 to 13, 7 after
        // the loss from 12 to 11. Moving up a level within a rank, from 3 to 5, leaves it at 5.
        int frameValue;            // the stored trophy-frame value; 5 (the default) when unchanged
    };
    const Case cases[] = {
        {"win from a full level", 3, 2, 1, "新手Ⅱ", false, "000", "100", 5},
        {"win inside a level", 1, 2, 1, "新手Ⅲ", false, "100", "110", 5},
        {"loss in the first rank", 2, 1, 2, "新手Ⅲ", false, "110", "110", 5},
        {"loss from the bottom of rank 2", 12, 1, 2, "新手Ⅰ", false, "111", "111", 7},
        {"loss with 2 of 4", 26, 1, 2, "高手Ⅲ", false, "1~00", "1000", 5},
        {"draw", 17, 3, 3, "精英Ⅱ", false, "100", "100", 5},
        {"win into rank 2", 11, 2, 1, "精英Ⅲ", true, "000", "100", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is stored outside the screen, so it is put back to 5 to keep one case from
        // deciding the next.
        BindWeChatManager::Instance().PVPRewardType(5);
        PVPResultScreen2* s = showResult(c.name, c.oldCup, c.mine, c.theirs);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->newRank().Name(), c.level);
        EXPECT_EQ(s->rankUp(), c.rankUp);
        EXPECT_EQ(BindWeChatManager::Instance().PVPRewardType(), c.frameValue);
        // Early enough to catch a slot between dark and lit: the loss from 26 to 25 shows its
        // second cup as "~" here.
        scene.engine.runFrame(0.05);
        EXPECT_EQ(alphas(*s), c.slotsAtStart);
        // The king counter's object stays hidden for every rank in this table; the slots show the
        // cups instead.
        EXPECT_FALSE(s->CupObj2->isActiveSelf());
        scene.run(2.5);
        EXPECT_EQ(alphas(*s), c.slotsAtEnd);
        EXPECT_EQ(s->BonusLabel->text, c.mine > c.theirs ? "+5宝石!" : "");
        EXPECT_EQ(s->m_glowEffect->isActiveSelf(), c.mine > c.theirs);
        EXPECT_TRUE(s->ClickObject->isActiveSelf()) << "the tap area shows after 2 s";
        // Pushing another screen closes the result, so the next case opens it afresh.
        UIScreenController::PushScreen("PVPEntry");
        scene.engine.runFrame(0);
        EXPECT_TRUE(PVPResultScreen2::isClosed);
    }
}

// The win takes the standing from 1 to 2 cups in a level of three, while the screen is left with
// only two slots.
TEST_F(DuelResult, ALevelWithMoreCupsThanSlotsStopsTheCupShowAndLogsIt) {
    PVPResultScreen2* s = showResult("c1", 1, 2, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->newRank().Cup, 3);
    const std::vector<ui::Sprite*> slots = s->CupTexArray;
    s->CupTexArray.resize(2);
    // The first showing has turned the third slot on. It is switched off by hand, so finding it
    // still off later proves that the second showing did not touch it.
    slots[2]->node().activate(false);
    CDebugLog::SetSwitch([] { return true; });
    testkit::LogCapture log;
    // Shows the cached screen again, now with the shortened slot list.
    showResult("c2", 1, 2, 1);
    CDebugLog::SetSwitch(nullptr);
    // The full list goes back into the cached screen once the showing is over; the checks below
    // need only the captured log and the saved slot pointers.
    s->CupTexArray = slots;
    EXPECT_TRUE(log.has(eng::LogLevel::Error, std::string(CDebugLog::DEFAULT_MSG)));
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    EXPECT_TRUE(slots[1]->node().isActiveSelf()) << "the slots before the missing one are shown";
    EXPECT_FALSE(slots[2]->node().isActiveSelf());
}

// The king rank starts at a total of 72 and counts upward from 0. A win at 71 gives 73, so the
// counter turns from 0 to 1; a draw at 72 stays at 0 and has nothing to turn.
TEST_F(DuelResult, TheKingCounterTurnsFromTheOldToTheNewCount) {
    PVPResultScreen2* s = showResult("k1", 71, 2, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->newRank().Rank, 6);
    EXPECT_TRUE(s->rankUp());
    EXPECT_TRUE(s->CupObj2->isActiveSelf());
    // A short frame shows the old count before the counter has turned; the longer run after it
    // reaches the new one.
    scene.engine.runFrame(0.05);
    EXPECT_EQ(s->CupLabel2->text, "0");
    scene.run(1.5);
    EXPECT_EQ(s->CupLabel2->text, "1");
    s = showResult("k2", 72, 3, 3);
    EXPECT_EQ(s->CupLabel2->text, "0") << "both counts 0: shown at once";
}

TEST_F(DuelResult, EachShowingOfAWonResultCountsAWin) {
    const int before = wins();
    showResult("w1", 5, 9, 1);
    EXPECT_EQ(wins(), before + 1);
    // The same duel id is used on purpose: a second showing adds a second win.
    showResult("w1", 5, 9, 1);
    EXPECT_EQ(wins(), before + 2) << "the result screen counts what it shows";
    showResult("w3", 5, 1, 9);
    showResult("w4", 5, 4, 4);
    EXPECT_EQ(wins(), before + 2) << "a loss or a draw counts nothing";
    EXPECT_EQ(eng::Prefs::getString("PVPWinCountedIds", ""), "") << "no list of counted duels is kept";
}

// The win from 11 to 13 enters a new rank, so closing leads to the rank-up screen. The loss at 5
// changes nothing and closes straight to the entry.
TEST_F(DuelResult, TheResultClosesToTheEntryOrTheRankUpAndRunsItsCallbackOnce) {
    int closed = 0;
    PVPResultScreen2* s = showResult("r1", 11, 2, 1);
    PVPResultScreen2::onClose = [&closed] { ++closed; };
    ASSERT_FALSE(PVPResultScreen2::isClosed);
    s->OnClickClose();
    scene.engine.runFrame(0);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PVPRankUpScreen");
    EXPECT_TRUE(PVPResultScreen2::isClosed);
    ASSERT_NE(PVPRankUpPopup::NewRank, nullptr);
    EXPECT_EQ(PVPRankUpPopup::NewRank->rankNameId, "PVP_RANK_ELITE");
    auto* up = dynamic_cast<PVPRankUpPopup*>(UIScreenController::GetScreenFromCache("PVPRankUpScreen"));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->m_rankLabel->text, "精英");
    // The pointer is kept so that the end of the test can tell that the same glow node is still
    // there, not a new one.
    eng::Node* glow = up->roundGlowEffect();
    ASSERT_NE(glow, nullptr);
    s = showResult("r2", 5, 1, 2);
    s->OnClickClose();
    scene.engine.runFrame(0);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PVPEntry");
    // Two results have been closed but the callback ran once, so it is dropped after its first use
    // and has to be set again for another duel.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(up->roundGlowEffect(), glow) << "the rank-up's glow stays after its screen hides";
}

TEST_F(DuelResult, TheWaitScreenKnowsTheOwnPanelByTheUserIdEvenWhenEmpty) {
    // The user id and the player's id are both empty here, and they still have to count as equal.
    // Otherwise the panel would show the running mark in place of 900.
    PlayerInfo::Instance().corvalaUserId("");
    MatchPlayerData::MatchPlayer me;
    me.Score = 900;
    eng::Node& node = scene.engine.world().create("Panel");
    auto& panel = node.add<PVPWaitSettlePlayerComponent>();
    // Only the score label is attached, as Init is checked here for nothing else.
    panel.m_score = &scene.engine.world().create("Score", &node).add<ui::Label>();
    panel.Init(me);
    EXPECT_EQ(panel.m_score->text, "900") << "the own score, not the running mark";
    // Puts back the id that the other tests' duels use for the own player.
    PlayerInfo::Instance().corvalaUserId("me");
}

TEST_F(DuelResult, TheEndOfADuelPaysOnceAndSavesAnUnsettledDuelBeforeTheWaitScreen) {
    PVPManager& m = PVPManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    m.MatchPlayer.PvpId = "u1";
    m.MatchPlayer.Me.Id = "me";
    m.MatchPlayer.Me.Score = 900;
    m.MatchPlayer.Other.Nick = "Rival";
    // An opponent still running leaves the duel unsettled, which sends the flow to the wait screen
    // and not to the result.
    m.MatchPlayer.Other.IsEnd = false;
    // The four standings 7, 3, 9 and 2 all differ, so a mix-up of previous and current, or of cups
    // and rank, would show in the saved entry.
    m.MyPlayerData.PreTrophy = 7;
    m.MyPlayerData.PreRank = 3;
    m.MyPlayerData.AmountOfCups = 9;
    m.MyPlayerData.Rank = 2;
    GameStats::Instance()->set_coins(40);
    // The profile may already hold coins, so the payments are checked as differences from this
    // reading.
    const int coins = p.amountOfCoins();
    UIScreenController::PVPOverTriggered();
    scene.engine.runFrame(0);
    EXPECT_EQ(p.amountOfCoins(), coins + 40);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PVPWaitSettleScreen");
    const auto waiting = p.Pvp().CopyPvpNotPayList();
    ASSERT_EQ(waiting.count("u1"), 1u);
    EXPECT_EQ(waiting.at("u1").oldTrophy, 7) << "the previous standing, then the current one";
    EXPECT_EQ(waiting.at("u1").oldRank, 3);
    EXPECT_EQ(waiting.at("u1").curTrophy, 9);
    EXPECT_EQ(waiting.at("u1").curRank, 2);
    // A clean profile right after the entry was added means that it has been written out already.
    EXPECT_FALSE(p.dirty()) << "saved before the screen shows";
    auto* wait =
        dynamic_cast<PVPWaitSettleScreen*>(UIScreenController::GetScreenFromCache("PVPWaitSettleScreen"));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->m_myPlayer->m_score->text, "900");
    EXPECT_EQ(wait->m_otherPlayer->m_score->text, "疾行中");
    EXPECT_EQ(wait->m_otherPlayer->m_name->text, "Rival");

    // The coins of a duel are paid once, however often the result is asked for.
    PVPResultScreen2::GiveCoin();
    EXPECT_EQ(p.amountOfCoins(), coins + 40);

    // The next duel: the opponent has ended, the result shows at once.
    m.MatchPlayer.PvpId = "u2";
    m.MatchPlayer.Other.IsEnd = true;
    m.MatchPlayer.Other.Score = 1200;
    UIScreenController::PVPOverTriggered();
    scene.engine.runFrame(0);
    EXPECT_EQ(p.amountOfCoins(), coins + 80);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PVPResultScreen2");
    EXPECT_EQ(PVPResultScreen2::competitorName, "Rival");
    EXPECT_EQ(PVPResultScreen2::competitorScore, 1200);
    auto* result =
        dynamic_cast<PVPResultScreen2*>(UIScreenController::GetScreenFromCache("PVPResultScreen2"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ResultLabel0->text, "与Rival对战");
    EXPECT_EQ(result->ResultLabel1->text, "失败");
    // Our score is still 900 against 1200, so the own panel says lost, while the opponent's result
    // label stays empty.
    EXPECT_EQ(result->m_myPlayer->m_result->text, "失败");
    EXPECT_EQ(result->m_myPlayer->m_result->color, eng::Color(PVPResultPlayerComponent::LoseColor));
    EXPECT_EQ(result->m_otherPlayer->m_result->text, "");
    // A duel that is settled when it ends leaves no entry in the list of unsettled ones.
    EXPECT_EQ(p.Pvp().CopyPvpNotPayList().count("u2"), 0u);
}

TEST_F(DuelResult, TheSeasonScreensShowLastSeasonAndCallBackOnce) {
    PVPManager& m = PVPManager::Instance();
    m.SeasonId = 1;
    // The rank shown comes from the previous season's total. The third rank starts at 24 with four
    // cups a level, so its levels begin at 24 and 29, and 30 is one cup into the second.
    m.MyPlayerData.PreTrophy = 30;  // 高手Ⅱ
    m.MyPlayerData.RewardType = PVPRewardData::RewardType::Rare;
    int closed = 0;
    PVPSeasonResultScreen::onClose = [&closed] { ++closed; };
    UIScreenController::PushScreen("PVPSeasonResultScreen");
    scene.engine.runFrame(0);
    auto* season =
        dynamic_cast<PVPSeasonResultScreen*>(UIScreenController::GetScreenFromCache("PVPSeasonResultScreen"));
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(season->RankLabel->text, "高手");
    EXPECT_EQ(season->RankTex->spriteName, PVPManager::GetAwardTexture(2));
    // The season on show is the one before the current: with SeasonId 1 the text gets "0".
    EXPECT_EQ(season->SeasonLabel->text, Strings::Get(std::string_view("PVP_CURRENT_SEASON"), {"0"}));
    EXPECT_FALSE(season->ClickObject->isActiveSelf());
    scene.run(2.6);
    EXPECT_TRUE(season->ClickObject->isActiveSelf());
    season->Hide();
    // Hiding twice must not run the callback twice.
    season->Hide();
    EXPECT_EQ(closed, 1);

    UIScreenController::QueuePopup("PVPHeadAwardPopup");
    scene.engine.runFrame(0);
    auto* head =
        dynamic_cast<PvpHeadAwardPopup*>(UIScreenController::GetScreenFromCache("PVPHeadAwardPopup"));
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->AwardSprite->node().isActiveSelf());
    // The silver frame belongs to the Rare reward type set at the top of this test.
    EXPECT_EQ(head->AwardSprite->spriteName, "Award_Frame_Silver");
}

TEST_F(DuelResult, TheSeasonAwardIsCelebratedOnceItsResultScreenCloses) {
    // The entry screen is driven by these replies: a previous total of 30 with award 0 leads to
    // the season's result and to the award request.
    stub.route("/pvp/rankList",
               HttpStub::Reply{200,
                               R"({"code":0,"data":{"curMonth":6,"lastDay":9,"preTrophy":30,"award":0,)"
                               R"("user":{"userId":"me","trophy":12},"list":[{"userid":"p1","rank":1,)"
                               R"("trophy":90,"nick":"P","role":"slick"}]}})",
                               "application/json"});
    stub.route("/pvp/pvpList", HttpStub::Reply{200, R"({"code":0,"data":[]})", "application/json"});
    stub.route("/pvp/updateAward", HttpStub::Reply{200, R"({"code":0})", "application/json"});
    UIScreenController::PushScreen("PVPEntry");
    // The replies arrive from the server's thread, so each turn sleeps a little besides running a
    // frame; the loop ends after 8000 turns if the screen never comes.
    for (int i = 0; i < 8000 && UIScreenController::GetTopScreenName() != "PVPSeasonResultScreen"; ++i) {
        scene.engine.runFrame(0.02);
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    ASSERT_EQ(UIScreenController::GetTopScreenName(), "PVPSeasonResultScreen");
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "granted at the server's acceptance";
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("CelebrationPopup")) << "the season's result shows first";
    // The server has marked the award received: a process stopped on the season's result finds the
    // keys in the saved profile when it starts again.
    PlayerInfo& p = PlayerInfo::Instance();
    // Loading replaces what is in memory with the saved profile, so the 10 keys found next must
    // have been written already.
    p.Load();
    ASSERT_EQ(p._pendingRewards.size(), 1u);
    EXPECT_EQ(p._pendingRewards.front().rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(p._pendingRewards.front().amount, 10);
    // Leaving the season's result for the entry is what lets the celebration into the queue.
    UIScreenController::PushScreen("PVPEntry");
    scene.engine.runFrame(0);
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("CelebrationPopup"));
    // A static flag, cleared so that a later test can have the entry screen show the season's
    // result again.
    PVPEntryScreen::hasShow = false;
}

TEST_F(DuelResult, TheRewardTiersFillRowsThatWrapAtTheWidestRow) {
    PVPManager::Instance().SeasonId = 1;
    UIScreenController::QueuePopup("PVPAwardPopup");
    scene.engine.runFrame(0);
    auto* popup = dynamic_cast<PVPAwardPopup*>(UIScreenController::GetScreenFromCache("PVPAwardPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SeasonLabel->text, "第1赛季");
    eng::Node& table = *popup->TableAnchor;
    // An assertion, because the loop below indexes four children.
    ASSERT_EQ(table.childCount(), 4);
    struct Item {
        const char* name;
        float x, y;
        const char* icon;
    };
    // The first tier has the top row to itself at -100. The other three share the next row, 102
    // lower, and stand 68 apart: 33, 101 and 169.
    const Item want[] = {{"传说", 140, -100, "frame_s"},
                         {"史诗", 33, -202, "frame_a"},
                         {"稀有", 101, -202, "frame_b"},
                         {"普通", 169, -202, "frame_c"}};
    for (int i = 0; i < 4; ++i) {
        const auto* item = table.child(i)->get<PVPAwardItemHelper>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->NameLabel->text, want[i].name);
        EXPECT_EQ(item->IconSprite->spriteName, want[i].icon);
        EXPECT_FLOAT_EQ(table.child(i)->xform().localPosition().x, want[i].x);
        EXPECT_FLOAT_EQ(table.child(i)->xform().localPosition().y, want[i].y);
    }
    // A later showing keeps the items; an unknown tier falls back to grey, "未知" and no icon.
    popup->Show();
    // Still four and not eight, so showing the popup again does not build the tiers a second time.
    EXPECT_EQ(table.childCount(), 4);
    PVPAwardItemHelper& first = *table.child(0)->get<PVPAwardItemHelper>();
    // 9 matches no known tier. The cup number does not depend on the tier, so 7 is still shown.
    first.Init({7, static_cast<PVPRewardData::RewardType>(9)});
    EXPECT_EQ(first.NameLabel->text, "未知");
    EXPECT_EQ(first.IconSprite->spriteName, "");
    EXPECT_EQ(first.BGSprite->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(first.CupNumLabel->text, "7");
}

}  // namespace
