// The new best score's overlay on the shipped celebration layout: the title and score at once, a
// second later the passed friend with the count of friends passed (or the places climbed past a
// ranked player), the no-friends block when nobody was passed, the brag button only where the
// channel brags, and the share text with the score and the time.
#include "ui/celebration/BragCelebrationOverlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/BragCelebration.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "online/transport/Hosts.h"
#include "run/control/GameStats.h"
#include "testkit/EventReports.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "velmor_source_dir.h"

namespace {

// The name repeats the id, so a label's text tells which fellow was chosen. The profile "tag" is a
// built-in sprite's name; tests that need an address or an empty picture replace it.
GFellow Fellow(const std::string& id, int score) {
    GFellow f;
    f.Id = id;
    f.Score = score;
    f.Name = id;
    f.Profile = "tag";
    return f;
}

// Takes the overlay out of a clone of the celebration popup and drives it alone: the popup itself
// is not shown, and each test calls the overlay's own methods. Much of what the overlay reads is
// static, so it is reset both before and after each test.
class BragOverlayTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
        RewardManager::ResetForTests();
        SocialSystemManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        CelebrationPopupLabelTemplate::ResetForTests();
        // The player's own id. A fellow "me" in a friend list is therefore the player's own entry
        // and not a friend to pass.
        PlayerInfo::Instance().corvalaUserId("me");
        Corvala::_CurrentChannel = Corvala::Channel::CHANNEL_FREE;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CelebrationPopup");
        ASSERT_NE(tpl, nullptr);
        eng::Node& popup = engine.world().clone(*tpl);
        eng::Node* brag = popup.findChild("Brag");
        ASSERT_NE(brag, nullptr);
        overlay = brag->get<BragCelebrationOverlay>();
        ASSERT_NE(overlay, nullptr);
    }
    // The channel, the SIM flag and the online settings are process-wide and would carry over into
    // the next test, so they are put back here; the base fixture is torn down last, after
    // everything built on it.
    void TearDown() override {
        CelebrationPopupLabelTemplate::ResetForTests();
        RewardManager::ResetForTests();
        SocialSystemManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        Corvala::_CurrentChannel = Corvala::Channel::CHANNEL_FREE;
        Globals::hasSIM = false;
        OnlineSettings::SetForTests({});
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Sets up what a BragCelebrationHandler works from: the friends, the leaderboard built from
    // them, and the old and new scores between which a friend counts as passed. The list must be
    // in place before InitLeaderboard, and the tests create their handler only after this call.
    void passFriends(std::vector<GFellow> fellows, int oldScore, int newScore) {
        SocialSystemManager::Instance().SocialSystem.GFellows = std::move(fellows);
        SocialSystemManager::Instance().InitLeaderboard();
        PlayerInfo::Instance().Social().socialsystemOldScore(oldScore);
        PlayerInfo::Instance().Social().socialsystemNewScore(newScore);
    }
    // Advances engine time in steps of a thirtieth of a second, without waiting in real time. A
    // part of a step is rounded up to a whole frame, so 1.1 s takes at least 33 frames.
    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 30) engine.runFrame(1.0 / 30);
    }
    // A null node counts as not shown, and an active node under an inactive parent does too.
    static bool On(const eng::Node* n) { return n && n->isActiveInTree(); }

    eng::Engine engine;
    BragCelebrationOverlay* overlay = nullptr;
};

TEST_F(BragOverlayTest, TheNewBestShowsThePassedFriendASecondLater) {
    // The brag is a phone's: it needs the SIM card and the switch.
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    passFriends({Fellow("a", 900), Fellow("b", 700), Fellow("c", 600), Fellow("me", 650)}, 500, 800);
    const BragCelebrationHandler handler;
    // From 500 to 800 the player passes b (700) and c (600), but not a (900); the entry "me" at
    // 650 is not counted. That gives two friends passed, and b, the higher of them, is the one
    // named.
    overlay->Show(handler);
    EXPECT_EQ(overlay->_newHighScoreTopTitle->text, "New high score!");
    EXPECT_EQ(overlay->_highScoreLabel->text, "800");
    EXPECT_FLOAT_EQ(overlay->_highScoreLabel->alpha(), 1);
    EXPECT_FLOAT_EQ(overlay->_justBeatLabel->alpha(), 0);
    EXPECT_FALSE(On(overlay->_friendPicture));
    EXPECT_FALSE(On(overlay->brag));

    // Just past the one-second wait, so the second stage has begun and its first label is already
    // opaque.
    seconds(1.1f);
    EXPECT_FLOAT_EQ(overlay->_justBeatLabel->alpha(), 1);
    ASSERT_TRUE(On(overlay->_friendPicture));
    EXPECT_EQ(overlay->_firstBeatenFriendLabel->text, "b");
    EXPECT_EQ(overlay->_fellowP->spriteName, "tag");
    ASSERT_TRUE(On(&overlay->_beatenFriendsLeftLabel->node()));
    EXPECT_EQ(overlay->_beatenFriendsLeftLabel->text, "2 friends passed");
    EXPECT_TRUE(On(overlay->brag));
    EXPECT_FALSE(On(overlay->_noFriendsStateGo));
    // The friend's name fades in later than the "just beat" label, so its alpha is checked only
    // after this further wait.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(overlay->_firstBeatenFriendLabel->alpha(), 1);

    // The brag: the button leaves the screenshot, the share text holds the run's score.
    GameStats::Instance()->Reset();
    GameStats::Instance()->set_score(800);
    {
        // The screenshot's line is the debug log's: a warning while the debug switch is on, else none.
        testkit::LogCapture logs;
        // The switch is process-wide, so it is taken off again straight after the call that needs
        // it.
        CDebugLog::SetSwitch([] { return true; });
        overlay->BragToFriends();
        CDebugLog::SetSwitch(nullptr);
        EXPECT_TRUE(
            logs.has(eng::LogLevel::Warning, "see log --- !!!BragCelebrationHandler----- screen shot"));
    }
    EXPECT_FALSE(On(overlay->brag));
    // The share text is left in a static of the label template, which the fixture clears around
    // each test.
    EXPECT_NE(CelebrationPopupLabelTemplate::sMsg.find("800"), std::string::npos)
        << CelebrationPopupLabelTemplate::sMsg;
    overlay->Hide();
    EXPECT_FALSE(overlay->node().isActiveSelf());
    GameStats::Instance()->Reset();
}

TEST_F(BragOverlayTest, NobodyPassedShowsTheOwnBestAndNoButtonWhereTheChannelNeverBrags) {
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    Corvala::_CurrentChannel = Corvala::Channel::CHANNEL_JL;
    PlayerInfo::Instance().highestScore(1200);
    // The only friend stands at 5000, above the new score of 1200, so nobody is passed; the new
    // score equals the stored highest score, which leaves the player's own best to celebrate.
    passFriends({Fellow("a", 5000)}, 1000, 1200);
    const BragCelebrationHandler handler;
    ASSERT_EQ(handler.state(), BragCelebrationHandler::State::BeatenOnlySelf);
    overlay->Show(handler);
    seconds(1.1f);
    EXPECT_EQ(overlay->_highScoreLabel->text, "1200");
    EXPECT_FALSE(On(overlay->_friendPicture));
    EXPECT_TRUE(On(overlay->_noFriendsStateGo));
    EXPECT_EQ(overlay->_competeWithFriendsButtonTitle->text, "Compete with friends");
    // Here the button pointer itself is null after Show, whereas the first test finds a button
    // that is merely inactive at first. Code that uses it has to allow for both.
    EXPECT_EQ(overlay->brag, nullptr);
    // Its button logs in to the friends (a desktop has no social plug-in: the log-in completes with
    // false at once and leaves the state as it was).
    SocialManager::loginState = SocialManager::FacebookState::None;
    // The button component sits on the label's parent, so the test reaches it through the title it
    // has just checked.
    eng::Node* compete = overlay->_competeWithFriendsButtonTitle->node().parent();
    ASSERT_NE(compete, nullptr);
    ASSERT_NE(compete->get<ui::Button>(), nullptr);
    compete->get<ui::Button>()->onClick();
    engine.runFrame(1.0 / 30);
    EXPECT_EQ(SocialManager::loginState, SocialManager::FacebookState::None);
    SocialManager::loginState = SocialManager::FacebookState::None;
}

// A passed player's picture "0" or none is the sprite "slick"; a new player's first record is
// reported to the new-player funnel.
TEST_F(BragOverlayTest, AnEmptyPictureShowsSlickAndTheFirstGamesRecordIsReported) {
    for (const char* picture : {"0", ""}) {
        SCOPED_TRACE(picture);
        GFellow passed = Fellow("b", 700);
        passed.Profile = picture;
        passFriends({passed}, 500, 800);
        // The first pass, with "0", is a first-run game and the second, with an empty picture, is
        // not, so the two passes also cover a reported and an unreported record.
        NewerGuideLogHelper::FirstRunGame = *picture == '0';
        // Capturing starts before the handler is built and the overlay shown, so a report from
        // either step is caught; it ends with the pass.
        testkit::EventReports funnel(EventLogType::NewerGuide);
        const BragCelebrationHandler handler;
        overlay->Show(handler);
        EXPECT_EQ(overlay->_fellowP->spriteName, "slick");
        EXPECT_EQ(funnel.reports(), NewerGuideLogHelper::FirstRunGame
                                        ? std::vector<std::string>{"NewerGuide=FirstRecord"}
                                        : std::vector<std::string>{});
        overlay->Hide();
    }
    // The flag is static and would otherwise make later tests count as first-run games.
    NewerGuideLogHelper::FirstRunGame = false;
}

TEST_F(BragOverlayTest, TheShareTextHoldsTheScoreAndTheLocalTime) {
    const std::string text = BragCelebrationOverlay::ShareText(43210, 0);
    // The dot in the pattern does not match a line break, so the score and the time must stand on
    // one line, the score first.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(43210.*\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"))) << text;
}

TEST_F(BragOverlayTest, APassedFriendsPictureAddressIsFetchedIntoThePicture) {
    Tovrik::HTTP::Internal::Hosts::ClearForTesting();
    // Process-wide state, switched back at the end of the test.
    eng::Application::setPlaying(true);
    codec::RgbaImage head;
    head.width = 24, head.height = 12;
    // Four bytes for each of the 24 by 12 pixels. The width of 24 is what later identifies the
    // downloaded picture.
    head.rgba.assign(static_cast<std::size_t>(24 * 12 * 4), 200);
    testkit::HttpStub server;
    // The route ends in "b96" while the profile address below ends in "b": the size is appended to
    // the address when the picture is requested.
    server.route("/heads/b96", testkit::HttpStub::Reply{200, codec::encodePng(head), "image/png",
                                                        std::chrono::milliseconds(0), false});
    GFellow withPicture = Fellow("b", 700);
    withPicture.Profile = server.url("/heads/b");
    passFriends({Fellow("a", 900), withPicture}, 500, 800);
    {
        // The handler lives only in this block, so the second celebration starts from a new one
        // built on the new scores.
        const BragCelebrationHandler handler;
        overlay->Show(handler);
        ASSERT_NE(overlay->textureProfile, nullptr);
        ASSERT_NE(AsyncImageDownload::Instance, nullptr);
        // At once the download's placeholder stands in for the built-in picture.
        EXPECT_EQ(overlay->textureProfile->texture, AsyncImageDownload::Instance->placeholder);
        EXPECT_TRUE(overlay->textureProfile->enabled());
        // The sprite and the texture share one place on the overlay, so only one of the two is
        // enabled at a time.
        EXPECT_FALSE(overlay->_fellowP->enabled());
        EXPECT_EQ(overlay->_fellowP->spriteName, withPicture.Profile) << "the sprite carries the address";
        // The download runs in real time, not engine time, so the limit is taken from the steady
        // clock and not from a number of frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The placeholder is a texture too, so a non-null texture alone does not mean that the
        // picture has arrived.
        const auto shown = [&] {
            const auto& t = overlay->textureProfile->texture;
            return t && t != AsyncImageDownload::Instance->placeholder;
        };
        // Each turn runs a frame so that the engine can take in the result, then sleeps briefly to
        // give the transfer time to proceed.
        while (!shown() && std::chrono::steady_clock::now() < end) {
            engine.runFrame(1.0 / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(shown());
        EXPECT_EQ(overlay->textureProfile->texture->width(), 24);
        // One request in all, although the overlay was up for many frames.
        EXPECT_EQ(server.requestCount("/heads/b96"), 1u) << "the avatar size is asked for";
        overlay->Hide();
    }
    // The next celebration passes a friend with a built-in picture: the last picture is gone.
    passFriends({Fellow("a", 2000), Fellow("c", 1500)}, 1000, 1600);
    // Between 1000 and 1600 the player passes c (1500) but not a (2000), and c carries the
    // built-in "tag".
    const BragCelebrationHandler next;
    overlay->Show(next);
    EXPECT_EQ(overlay->textureProfile->texture, nullptr);
    EXPECT_FALSE(overlay->textureProfile->enabled());
    EXPECT_TRUE(overlay->_fellowP->enabled());
    EXPECT_EQ(overlay->_fellowP->spriteName, "tag");
    overlay->Hide();
    eng::Application::setPlaying(false);
}

TEST_F(BragOverlayTest, TheDelayedTitleFadeWritesTheNewScoreAndFadesIn) {
    // No handler is involved here: the routine takes the score from the social profile.
    PlayerInfo::Instance().Social().socialsystemNewScore(4321);
    // Show is not called in this test, so the node is activated by hand before a routine is
    // started on it.
    overlay->node().activate(true);
    // Both labels start transparent and the score empty, so what is found later was written by the
    // routine.
    overlay->_newHighScoreTopTitle->setAlpha(0);
    overlay->_highScoreLabel->setAlpha(0);
    overlay->_highScoreLabel->text.clear();
    overlay->startRoutine(overlay->FadeInLabels(0.5f));
    // Still inside the delay of 0.5 s.
    seconds(0.3f);
    EXPECT_TRUE(overlay->_highScoreLabel->text.empty()) << "nothing before the delay";
    // Now at about 0.75 s, a quarter of a second into the fade: the text is written and the alpha
    // lies strictly between 0 and 1. A fade of 0.25 s or less would already be complete here.
    seconds(0.45f);
    EXPECT_EQ(overlay->_highScoreLabel->text, "4321");
    EXPECT_EQ(overlay->_newHighScoreTopTitle->text, "New high score!");
    EXPECT_GT(overlay->_highScoreLabel->alpha(), 0);
    EXPECT_LT(overlay->_highScoreLabel->alpha(), 1);
    // At about 1.25 s in all, the fade must be over and both labels opaque.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(overlay->_highScoreLabel->alpha(), 1);
    EXPECT_FLOAT_EQ(overlay->_newHighScoreTopTitle->alpha(), 1);
}

}  // namespace
