// The duel's matching popup on its shipped layout against a loopback stand-in, on a driven clock: the
// request timeline for sequences of replies, the seconds label, the matched state and its countdown,
// the failure banner, a search that waits on an unreadable reply until the player cancels, and a cancel
// that closes only the popup.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DuelScene.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureItem.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/profile/MyAvatarManager.h"
#include "pvp/duel/PVPDuelModels.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPMatchPopUp2.h"
#include "pvp/duel/PVPNetworkManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"

namespace {

using testkit::HttpStub;

// Reply kinds of the match route: a pairing, "no opponent yet", a refusal, garbage and a pairing whose
// role text does not read.
enum class R { Paired, Wait, Refused, Garbage, Unreadable };

HttpStub::Reply reply(R kind) {
    switch (kind) {
        case R::Paired:
            return {200,
                    R"({"code":0,"systime":100,"data":{"pvpId":"d1","fromId":"me","fromRole":"slick_0_5|0",)"
                    R"("toId":"p2","toRole":"tag_0_9|0","toNick":"Rival","toScore":0,"toSkids":"normal"}})",
                    "application/json"};
        case R::Wait:
            return {200, R"({"code":300})", "application/json"};
        case R::Refused:
            return {200, R"({"code":5,"msg":"no"})", "application/json"};
        case R::Garbage:
            return {200, "<html>not json", "text/html"};
        case R::Unreadable:
            return {
                200,
                R"({"code":0,"data":{"pvpId":"d1","fromId":"me","toId":"p2","toRole":"tag_0_9|0|0|0|x"}})",
                "application/json"};
    }
    return {};
}

class MatchPopup : public ::testing::Test {
  protected:
    void SetUp() override {
        stub.route("/pvp/randUser", [this](const HttpStub::Request&) {
            const std::size_t i = served_++;
            return reply(replies_.empty() ? R::Wait : replies_[std::min(i, replies_.size() - 1)]);
        });
        stub.route("/pvp/cancleRand", HttpStub::Reply{200, R"({"code":0})", "application/json"});
        hook_ = PVPManager::Instance().eventMatchPlayerCallback.subscribe([this](int) { ++answered_; });
        if (UIScreenController* c = UIScreenController::Instance()) c->HoldSlideInsForTests();
    }
    static int failureBanners() {
        return UIScreenController::CountWaitingSlideIns(
            UIScreenController::SlideInType::ErrorMessageRestoreData,
            Strings::Get(std::string_view("MONTH_CARD_NETWORK_PROBLEM_RIGHT")),
            Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_TRY")));
    }
    void TearDown() override {
        PVPManager::Instance().eventMatchPlayerCallback.unsubscribe(hook_);
        stub.release();
    }

    PVPMatchPopUp2* open() {
        UIScreenController::QueuePopup(PVPMatchPopUp2::Name);
        engine.runFrame(0);
        return dynamic_cast<PVPMatchPopUp2*>(UIScreenController::GetScreenFromCache(PVPMatchPopUp2::Name));
    }

    // One step of the driven clock. While a match request is on its way (and the server answers) the
    // clock holds, so a reply lands at the time its request left.
    void step(double dt, bool holdForReplies = true) {
        engine.runFrame(dt);
        now_ += dt;
        const int asked = PVPNetworkManager::Instance().SentCount() - sentBefore_;
        while (static_cast<int>(sentAt.size()) < asked) sentAt.push_back(now_);
        if (!holdForReplies) return;
        for (int i = 0; i < 4000 && answered_ < asked; ++i) {
            engine.runFrame(0);
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    }
    // Steps until the popup has closed or `seconds` have passed.
    void runUntilClosed(PVPMatchPopUp2& popup, double seconds, bool hold = true) {
        for (double t = 0; t < seconds && popup.showing(); t += kStep) step(kStep, hold);
    }

    static constexpr double kStep = 0.05;
    // Before the server: its handler reads them until it stops.
    std::vector<R> replies_;
    std::atomic<std::size_t> served_{0};
    HttpStub stub;
    duelscene::Scene scene{stub};
    eng::Engine& engine = scene.engine;
    int answered_ = 0;
    int sentBefore_ = PVPNetworkManager::Instance().SentCount();
    double now_ = 0;
    std::vector<double> sentAt;
    eng::Connection hook_ = 0;
};

TEST_F(MatchPopup, RequestsFollowTheCadenceForEachSequenceOfReplies) {
    struct Case {
        const char* name;
        std::vector<R> replies;
        std::vector<double> sentAt;  // seconds after the popup opened
        bool matched, banner;
    };
    const std::vector<Case> cases = {
        {"paired at once", {R::Paired}, {0.1}, true, false},
        {"paired on the second", {R::Wait, R::Paired}, {0.1, 2.2}, true, false},
        // the limit is looked at only before a request: the fourth goes out after the label shows 0
        {"waits to the limit", {R::Wait, R::Wait, R::Wait, R::Wait}, {0.1, 2.2, 7.3, 12.4}, false, false},
        {"paired after the limit",
         {R::Wait, R::Wait, R::Wait, R::Paired},
         {0.1, 2.2, 7.3, 12.4},
         true,
         false},
        {"refused", {R::Wait, R::Refused}, {0.1, 2.2}, false, true},
        {"garbage", {R::Garbage}, {0.1}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replies_ = c.replies;
        served_ = 0;
        answered_ = 0;
        sentAt.clear();
        now_ = 0;
        sentBefore_ = PVPNetworkManager::Instance().SentCount();
        const int bannersBefore = failureBanners();
        PVPMatchPopUp2* popup = open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->showing());
        EXPECT_EQ(popup->TimeLabel->text, "10s...");
        bool sawMatched = false, sawCountdown = false;
        std::string lastCount;
        for (double t = 0; t < 20 && popup->showing(); t += kStep) {
            step(kStep);
            if (popup->SuccessObj->isActiveSelf()) sawMatched = true;
            if (popup->CountDownLabel->node().isActiveSelf()) {
                sawCountdown = true;
                lastCount = popup->CountDownLabel->text;
            }
            if (sawMatched) {
                EXPECT_EQ(popup->TimeLabel->text,
                          Strings::Get(std::string_view(PVPMatchPopUp2::MatchedText)));
            }
        }
        EXPECT_FALSE(popup->showing());
        EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "");
        ASSERT_EQ(sentAt.size(), c.sentAt.size());
        for (std::size_t i = 0; i < sentAt.size(); ++i)
            EXPECT_NEAR(sentAt[i], c.sentAt[i], 0.11) << "request " << i;
        EXPECT_EQ(sawMatched, c.matched);
        EXPECT_EQ(sawCountdown, c.matched);
        if (c.matched) {
            EXPECT_EQ(lastCount, "1");
        }
        EXPECT_EQ(failureBanners() - bannersBefore, c.banner ? 1 : 0);
    }
}

TEST_F(MatchPopup, TheLabelCountsDownToZeroAndStays) {
    replies_ = {R::Wait};
    PVPMatchPopUp2* popup = open();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> seen;
    for (double t = 0; t < 11.5; t += kStep) {
        step(kStep);
        if (seen.empty() || seen.back() != popup->TimeLabel->text) seen.push_back(popup->TimeLabel->text);
    }
    ASSERT_GE(seen.size(), 11u);
    EXPECT_EQ(seen[1], "9s...");
    EXPECT_EQ(seen.back(), "0s...");
}

// A match reply that does not read never turns into a code: the popup keeps searching, the label at
// zero, until the player cancels.
TEST_F(MatchPopup, AnUnreadableMatchReplyKeepsSearchingUntilCancelled) {
    replies_ = {R::Unreadable};
    PVPMatchPopUp2* popup = open();
    ASSERT_NE(popup, nullptr);
    for (double t = 0; t < 25; t += kStep) step(kStep, false);
    EXPECT_TRUE(popup->showing());
    EXPECT_EQ(popup->TimeLabel->text, "0s...");
    EXPECT_EQ(failureBanners(), 0);
    EXPECT_EQ(sentAt.size(), 1u);
    popup->OnClickCancel();
    for (int i = 0; i < 8000 && popup->showing(); ++i) {
        engine.runFrame(0);
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    EXPECT_FALSE(popup->showing());
}

TEST_F(MatchPopup, ACancelReplyClosesOnlyThePopupAndALaterOneNothing) {
    replies_ = {R::Wait};
    // The cancel's reply waits until the test lets it go.
    HttpStub::Reply held{200, R"({"code":0})", "application/json"};
    held.hold = true;
    stub.route("/pvp/cancleRand", held);
    PVPMatchPopUp2* popup = open();
    ASSERT_NE(popup, nullptr);
    step(kStep);
    popup->OnClickCancel();
    EXPECT_TRUE(popup->canceling());
    // Another popup comes on top before the cancel's reply arrives.
    UIScreenController::PushPopup("PVPHistoryPopup");
    engine.runFrame(0);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "PVPHistoryPopup");
    ASSERT_TRUE(UIScreenController::IsPopupInQueue(PVPMatchPopUp2::Name));
    stub.release();
    for (int i = 0; i < 8000 && UIScreenController::IsPopupInQueue(PVPMatchPopUp2::Name); ++i) {
        engine.runFrame(0);
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    EXPECT_FALSE(UIScreenController::IsPopupInQueue(PVPMatchPopUp2::Name));
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "PVPHistoryPopup") << "the foreign popup stays";
    // A second close (the match routine's, or a repeated reply) finds the popup gone: nothing closes.
    EXPECT_FALSE(popup->Exit());
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "PVPHistoryPopup");
}

TEST_F(MatchPopup, TheTreasureCellsShowTheWornOnesAndDimEmptySlots) {
    replies_ = {R::Wait};
    PVPMatchPopUp2* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_leftTreasure.size(), 3u);
    for (const TreasureItem* cell : popup->m_leftTreasure) {
        EXPECT_EQ(cell->GetID(), 0);
        EXPECT_NEAR(cell->m_bgSprite->alpha(), 102 / 255.0f, 1e-4);
    }
    PVPManager::Instance().MatchPlayer.Other.TreasureList = {5, 6};
    popup->InitUI_Right(true);
    EXPECT_EQ(popup->m_rightTreasure[0]->GetID(), 5);
    EXPECT_EQ(popup->m_rightTreasure[1]->GetID(), 6);
    EXPECT_EQ(popup->m_rightTreasure[2]->GetID(), 0);
}

// The rival's previous-season frame is the avatar frame of 8 less his level's rank, hidden without one.
TEST_F(MatchPopup, TheRivalsFrameIsTheAvatarFrameOfHisLastSeason) {
    replies_ = {R::Wait};
    PVPMatchPopUp2* popup = open();
    ASSERT_NE(popup, nullptr);
    ui::Sprite* frame = popup->RightRoleInfo->FrameTex;
    ASSERT_NE(frame, nullptr);
    const struct {
        int preTrophy;
        const char* frame;  // empty: hidden
    } cases[] = {{50, "AvatarFrame_4"}, {1, ""}, {0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preTrophy);
        PVPManager::Instance().MatchPlayer.Other.PreTrophy = c.preTrophy;
        popup->InitUI_Right(true);
        EXPECT_EQ(frame->node().isActiveSelf(), *c.frame != 0);
        if (*c.frame) {
            EXPECT_EQ(frame->spriteName, c.frame);
        }
    }
}

// A built-in avatar shows as its sprite, whatever picture the panel held from an earlier show.
TEST_F(MatchPopup, TheOwnBuiltInAvatarReplacesAPictureHeldBefore) {
    replies_ = {R::Wait};
    PVPMatchPopUp2* popup = open();
    ASSERT_NE(popup, nullptr);
    PVPMatchRoleInfo& left = *popup->LeftRoleInfo;
    ASSERT_NE(left.IconTexture, nullptr);
    left.IconTexture->texture = std::make_shared<eng::Texture2D>(4, 4);
    popup->InitUI_Left();
    EXPECT_FALSE(left.IconTexture->node().isActiveSelf());
    EXPECT_TRUE(left.IconSprite->node().isActiveSelf());
    EXPECT_EQ(left.IconSprite->spriteName, MyAvatarManager::Instance().CurrentAvatar());
}

// The own model stands beside the left panel at the popup's scale, 26 avatar units.
TEST_F(MatchPopup, TheOwnModelStandsAtThePopupsScale) {
    replies_ = {R::Wait};
    PVPMatchPopUp2* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->modelStage, nullptr);
    for (int i = 0; i < 6 && !(popup->leftModel() && popup->leftModel()->isActiveSelf()); ++i)
        engine.runFrame(1.0 / 60);
    const eng::Node* model = popup->leftModel();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->isActiveSelf()) << "placed";
    EXPECT_FLOAT_EQ(model->xform().localScale().x,
                    PVPMatchPopUp2::TheScale * pvpmodels::kStageScale * popup->modelStage->modelUnit);
}

TEST_F(MatchPopup, UnknownRoleAndBoardFallBackWithALog) {
    testkit::LogCapture log;
    int theme = 4;
    EXPECT_EQ(PVPMatchPopUp2::ParseRole("TAG", theme), Characters::CharacterType::tag);
    EXPECT_EQ(theme, 4);
    EXPECT_EQ(PVPMatchPopUp2::ParseRole("nobody", theme), Characters::CharacterType{});
    EXPECT_EQ(theme, 0);
    EXPECT_TRUE(log.contains("角色CharacterType错误 : nobody"));
    EXPECT_EQ(PVPMatchPopUp2::ParseBoard("no-board"), Rovurirediz::BoardType{});
    EXPECT_TRUE(log.contains("滑板BoardType错误 : no-board"));
}

}  // namespace
