#include "ui/celebration/MysteryBoxDoubleUp.h"

#include <functional>
#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/RedPacketManager.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppProducts.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "velmor_source_dir.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

const std::string kVideoSlot(Corvala::videoAd_03);
const std::string kProduct(InAppProducts::duMysteryBox);

CelebrationReward Make(O origin, T type, int amount, PowerupType powerup = PowerupType::_notset) {
    CelebrationReward r;
    r.origin = origin;
    r.rewardType = type;
    r.amount = amount;
    r.powerupType = powerup;
    return r;
}

class DoubleUpTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RewardManager::ResetForTests();
        InAppManager::ResetForTests();
        CorvalaSDKController::ResetForTests();
        OnlineSettings::SetForTests({});
        testkit::OfferVideos({kVideoSlot});
        PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CelebrationPopup");
        ASSERT_NE(tpl, nullptr);
        popup = engine.world().clone(*tpl).get<CelebrationPopup>();
        ASSERT_NE(popup, nullptr);
        popup->Init();
        button = popup->doubleUpButton();
        paid = popup->doubleUpPopup();
        ASSERT_NE(button, nullptr);
        ASSERT_NE(paid, nullptr);
    }
    void TearDown() override {
        testkit::NoVideos();
        OnlineSettings::SetForTests({});
        InAppManager::ResetForTests();
        CorvalaSDKController::ResetForTests();
        RewardManager::ResetForTests();
        eng::Time::setTimeScale(1);
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // A store that takes purchases; its answers are given by the test.
    void phone() {
        eng::Application::setPlatform(eng::PlatformKind::Android);
        testkit::AttachSimulatedActivity().returns("PurchaseProduct", native::Null{});
    }
    // Reveals one reward and runs until the popup waits for the tap.
    void RevealUntilTap(const CelebrationReward& reward) {
        RewardManager::AddRewardToUnlock(reward);
        popup->Show();
        popup->FingerReleased();
        for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) engine.runFrame();
        ASSERT_TRUE(popup->waitingForTap());
    }
    // The big line of the revealed prize: the amount in front of its kind.
    std::string prize() const {
        const auto* t = popup->labelGo();
        if (!t || !t->bigLabel) return "";
        const std::string& text = t->bigLabel->text;
        return text.substr(0, text.find_first_not_of("0123456789"));
    }
    bool shown(const char* path) const { return popup->node().findChild(path)->isActiveSelf(); }

    eng::Engine engine;
    CelebrationPopup* popup = nullptr;
    MysteryBoxDoubleUpButton* button = nullptr;
    MysteryBoxDoubleUpPopup* paid = nullptr;
};

}  // namespace

TEST_F(DoubleUpTest, TheVideoOfferStandsOnlyForDoublablePrizesOfTheBoxOriginsWithAVideoAndTheChance) {
    RedPacketManager::instance().FreeAwardCount = 1;  // today's first packet is a free one
    struct Case {
        CelebrationReward reward;
        const char* chance;  // the online setting; nullptr: missing
        bool video;
        bool offered;
    };
    const std::vector<Case> cases{
        {Make(O::MysteryBox, T::coins, 4999), nullptr, true, true},
        {Make(O::MysteryBox, T::coins, 5000), nullptr, true, false},
        {Make(O::BirthdayBox, T::coins, 4999), nullptr, true, true},
        {Make(O::SuperMysteryBox, T::coins, 7999), nullptr, true, true},
        {Make(O::SuperMysteryBox, T::coins, 8000), nullptr, true, false},
        // Doublable, but the mini box is not among the offer's origins.
        {Make(O::MysteryBoxMini, T::coins, 1999), nullptr, true, false},
        {Make(O::Award, T::coins, 100), nullptr, true, false},
        {Make(O::SuperMysteryBox, T::keys, 3), nullptr, true, false},
        {Make(O::SuperMysteryBox, T::keys, 2), nullptr, true, true},
        {Make(O::SuperMysteryBox, T::keys, 4), nullptr, true, true},
        {Make(O::MysteryBox, T::keys, 3), nullptr, true, true},
        {Make(O::RedPacket, T::keys, 1), nullptr, true, true},
        {Make(O::MysteryBox, T::powerup, 1, PowerupType::hoverboard), nullptr, true, true},
        {Make(O::MysteryBox, T::powerup, 1, PowerupType::scorebooster), nullptr, true, true},
        {Make(O::MysteryBox, T::powerup, 1, PowerupType::coinmagnet), nullptr, true, false},
        {Make(O::MysteryBox, T::trophy, 1), nullptr, true, false},
        {Make(O::MysteryBox, T::coins, 100), nullptr, false, false},
        {Make(O::MysteryBox, T::coins, 100), "0", true, false},
        {Make(O::MysteryBox, T::coins, 100), "100", true, true},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> settings;
        if (c.chance)
            settings[std::string(
                MysteryBoxDoubleUpButton::ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_CHANCE_KEY)] = c.chance;
        OnlineSettings::SetForTests(settings);
        if (c.video)
            testkit::OfferVideos({kVideoSlot});
        else
            testkit::NoVideos();
        const auto label = std::string(NameOf(c.reward.origin)) + " " +
                           std::string(NameOf(c.reward.rewardType)) + " " + std::to_string(c.reward.amount);
        EXPECT_EQ(button->TryEnable(c.reward, {}, true), c.offered) << label;
        EXPECT_EQ(shown("DoubleUp/Button"), c.offered) << label;
        button->DisableButton();
    }
    // A red packet's keys are doubled only while red packets are free.
    PlayerInfo::Instance().Set<PlayerInfo::Key::RedPacketIndex>(RedPacketManager::instance().FreeAwardCount);
    EXPECT_FALSE(MysteryBoxDoubleUpButton::IsDoublable(Make(O::RedPacket, T::keys, 1)));
    RedPacketManager::instance().ResetForTests();
}

TEST_F(DoubleUpTest, TheLooksFollowTheBuyAgainButtonsAndTheCoinBrackets) {
    ASSERT_TRUE(button->TryEnable(Make(O::MysteryBox, T::coins, 100), {}, false));
    EXPECT_TRUE(shown("DoubleUp/Button/Short"));
    EXPECT_FALSE(shown("DoubleUp/Button/Long"));
    EXPECT_FALSE(shown("DoubleUp/Button/Sticker"));
    button->DisableButton();
    ASSERT_TRUE(button->TryEnable(Make(O::MysteryBox, T::coins, 100), {}, true));
    EXPECT_TRUE(shown("DoubleUp/Button/Long"));
    EXPECT_FALSE(shown("DoubleUp/Button/Short"));
    // The button fades in over 0.2 s, then the sticker bounces in for 1 s.
    auto* widget = popup->node().findChild("DoubleUp/Button")->get<ui::Widget>();
    engine.runFrame(0.1);
    EXPECT_LT(widget->color.a, 1.0f);
    EXPECT_FALSE(shown("DoubleUp/Button/Sticker"));
    for (int i = 0; i < 4; ++i) engine.runFrame(0.1);
    EXPECT_FLOAT_EQ(widget->color.a, 1.0f);
    EXPECT_TRUE(shown("DoubleUp/Button/Sticker"));
    // Once it has bounced in, the sticker wobbles on its own clip; a new offer starts it at rest.
    auto* wobble = popup->node().findChild("DoubleUp/Button/Sticker")->get<eng::ClipPlayer>();
    ASSERT_NE(wobble, nullptr);
    EXPECT_FALSE(wobble->isPlaying());
    for (int i = 0; i < 12; ++i) engine.runFrame(0.1);
    EXPECT_TRUE(wobble->isPlaying());
    button->DisableButton();
    ASSERT_TRUE(button->TryEnable(Make(O::MysteryBox, T::coins, 100), {}, true));
    EXPECT_FALSE(wobble->isPlaying());

    for (const auto& [coins, text] : std::vector<std::pair<int, const char*>>{
             {123, "120-129"}, {499, "490-499"}, {500, "500"}, {5, "0-9"}})
        EXPECT_EQ(MysteryBoxDoubleUpButton::GroupCoinsForFlurryLogging(coins), text);
}

TEST_F(DoubleUpTest, OnlyTheDoubleUpVideoDoublesTheRevealedPrize) {
    struct Case {
        std::string finishedSlot;
        int coins;
    };
    for (const Case& c : {Case{Corvala::videoAd_04, 1000}, Case{Corvala::videoAd_03, 2000}}) {
        PlayerInfo::Instance().amountOfCoins(0);
        RevealUntilTap(Make(O::MysteryBox, T::coins, 1000));
        ASSERT_TRUE(button->isButtonEnabled()) << c.finishedSlot;
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 1000);
        button->OnRelease();
        EXPECT_FALSE(shown("DoubleUp/Button"));
        // While the video plays the tap does not move the popup on.
        popup->ContinueTapped();
        for (int i = 0; i < 5; ++i) engine.runFrame();
        EXPECT_TRUE(popup->waitingForTap()) << c.finishedSlot;
        // A video that fails leaves the wait for the next finished one.
        CorvalaSDKController::VideoFailedEvent.invoke(kVideoSlot);
        EXPECT_TRUE(button->awaitingVideo()) << c.finishedSlot;
        CorvalaSDKController::VideoFinishEvent.invoke(c.finishedSlot);
        EXPECT_FALSE(button->awaitingVideo());
        for (int i = 0; i < 60 * 5 && popup->doublingNow(); ++i) engine.runFrame();
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), c.coins) << c.finishedSlot;
        EXPECT_EQ(prize(), std::to_string(c.coins)) << c.finishedSlot;
        // A later video of the slot doubles nothing more: the handler is gone.
        CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), c.coins) << c.finishedSlot;
        popup->ContinueTapped();
        for (int i = 0; i < 10 && popup->waitingForTap(); ++i) engine.runFrame();
        EXPECT_FALSE(popup->waitingForTap()) << c.finishedSlot;
        popup->Hide();
    }
}

// A reveal shown again and again plays as the first: the glow's fades frame by frame, the continue
// text, the video offer and its doubling.
TEST_F(DoubleUpTest, ARevealShownAgainPlaysAsTheFirst) {
    auto glowTrace = [this] {
        std::string trace;
        if (eng::Node* glow = popup->glowEffect()) {
            std::vector<eng::MeshRenderer*> rays;
            glow->findAllInTree<eng::MeshRenderer>(rays, true);
            for (eng::MeshRenderer* r : rays) {
                const eng::Color c = r->material().getColor("_MainColor", eng::Color::black());
                trace += std::to_string(static_cast<int>(c.r * 1000)) + "," +
                         std::to_string(static_cast<int>(c.a * 1000)) + " ";
            }
        }
        return trace + "|";
    };
    std::vector<std::string> rounds;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PlayerInfo::Instance().amountOfCoins(0);
        RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 1000));
        popup->Show();
        popup->FingerReleased();
        std::string seen;
        for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) {
            engine.runFrame();
            seen += glowTrace();
        }
        ASSERT_TRUE(popup->waitingForTap());
        EXPECT_NE(seen.find_first_of("123456789"), std::string::npos) << "the glow shows";
        seen += popup->ContinueLabel->text;
        ASSERT_TRUE(button->isButtonEnabled());
        button->OnRelease();
        CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
        for (int i = 0; i < 60 * 5 && popup->doublingNow(); ++i) {
            engine.runFrame();
            seen += glowTrace();
        }
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 2000);
        EXPECT_EQ(prize(), "2000");
        rounds.push_back(seen);
        popup->ContinueTapped();
        for (int i = 0; i < 10 && popup->waitingForTap(); ++i) engine.runFrame();
        popup->Hide();
    }
    EXPECT_EQ(rounds[1], rounds[0]);
    EXPECT_EQ(rounds[2], rounds[0]);
}

// The offers hand the action of the prize's type their own copy of the prize, the one they were made for.
TEST_F(DoubleUpTest, TheOffersDoubleThePrizeTheyWereMadeFor) {
    struct Recorder {
        std::vector<int> amounts;
    } recorder;
    // The caller's actions for the two types offered below.
    DoubleRewardCallbacks callbacks;
    for (T type : {T::coins, T::keys})
        callbacks[type] = [&recorder](const CelebrationReward& r) { recorder.amounts.push_back(r.amount); };
    ASSERT_TRUE(button->TryEnable(Make(O::MysteryBox, T::coins, 100), callbacks, true));
    button->OnRelease();
    // A later offer that does not stand leaves the taken one as it was.
    EXPECT_FALSE(button->TryEnable(Make(O::MysteryBox, T::coins, 9000), callbacks, true));
    CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
    EXPECT_EQ(recorder.amounts, (std::vector<int>{100}));

    phone();
    OnlineSettings::SetForTests({{"mystery_box_double_reward_chance", "100"}});
    ASSERT_TRUE(paid->TryEnable(Make(O::MysteryBox, T::keys, 2), callbacks));
    paid->GotoPay();
    InAppManager::Instance().PurchaseSucceeded(kProduct);
    EXPECT_EQ(recorder.amounts, (std::vector<int>{100, 2}));
    // Without an action for the prize's type an offer doubles nothing.
    ASSERT_TRUE(button->TryEnable(Make(O::MysteryBox, T::coins, 50), {}, true));
    button->OnRelease();
    CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
    EXPECT_EQ(recorder.amounts.size(), 2u);
}

// The paid offer, which the celebration does not open itself (its offer is the video's).
TEST_F(DoubleUpTest, ThePaidOfferDoublesOnlyForItsOwnProductAndLetsGoOnFailure) {
    phone();
    std::vector<int> doubled;
    DoubleRewardCallbacks callbacks;
    callbacks[T::keys] = [&doubled](const CelebrationReward& r) { doubled.push_back(r.amount); };
    // With the chance setting missing the paid offer never stands.
    EXPECT_FALSE(paid->TryEnable(Make(O::MysteryBox, T::keys, 2), callbacks));
    OnlineSettings::SetForTests({{"mystery_box_double_reward_chance", "100"}});
    // A prize without a video is not offered the paid doubling by the reveal.
    testkit::OfferVideos({});
    RevealUntilTap(Make(O::MysteryBox, T::keys, 2));
    EXPECT_FALSE(button->isButtonEnabled());
    EXPECT_FALSE(paid->isButtonEnabled());
    EXPECT_FALSE(shown("DoubleUpPopup/Panel"));
    popup->Hide();

    ASSERT_TRUE(paid->TryEnable(Make(O::MysteryBox, T::keys, 2), callbacks));
    EXPECT_TRUE(shown("DoubleUpPopup/Panel"));
    paid->GotoPay();
    ASSERT_TRUE(InAppManager::Instance().pending().has_value());
    EXPECT_EQ(InAppManager::Instance().pending()->productId, kProduct);
    // Another order's double-up reaches the same event; it is not this popup's purchase.
    PurchaseOrder foreign;
    foreign.id = "L999";
    foreign.productId = std::string(InAppProducts::duSuperBox);
    InAppManager::buyDoubleUpBoxSuccessfullyEventHandle.invoke(foreign);
    EXPECT_TRUE(doubled.empty());
    // A failed purchase ends the subscriptions; the offer stays for another try.
    InAppManager::Instance().PurchaseFailed(kProduct);
    EXPECT_FALSE(paid->purchasePending());
    EXPECT_TRUE(InAppManager::buyDoubleUpBoxSuccessfullyEventHandle.empty());
    EXPECT_TRUE(shown("DoubleUpPopup/Panel"));

    // With the confirm switch on, the buy button asks first.
    OnlineSettings::SetForTests(
        {{"mystery_box_double_reward_chance", "100"}, {"ShowDoubleRewardConfirm", "1"}});
    paid->GotoPay();
    EXPECT_FALSE(InAppManager::Instance().pending().has_value());
    ASSERT_TRUE(shown("DoubleUpPopup/Panel/Confirm"));
    popup->node().findChild("DoubleUpPopup/Panel/Confirm")->get<MysterBoxDoubleUpConfirmP>()->Buy();
    ASSERT_TRUE(InAppManager::Instance().pending().has_value());
    InAppManager::Instance().PurchaseSucceeded(kProduct);
    EXPECT_FALSE(shown("DoubleUpPopup/Panel"));
    EXPECT_EQ(doubled, (std::vector<int>{2}));
}

TEST_F(DoubleUpTest, EachDoublingPaysOnceMoreAfterTheFlashAndShowsTheDoubledAmountInItsTime) {
    auto& p = PlayerInfo::Instance();
    const auto lucy = Characters::CharacterType::lucy;
    CelebrationReward tokens = Make(O::MysteryBox, T::token, 3);
    tokens.characterType = static_cast<int>(lucy);
    struct Case {
        const char* name;
        CelebrationReward reward;
        std::function<int()> balance;
        std::string doubledLabel;  // the leading amount of the big line once doubled
        // Seconds from the video's end to the end of the doubling: the flash (0.25 s), then the
        // coin count (0.1 s wait, then 0.7525 s for 1000 coins) or the 0.5 s delay, then the pulse.
        float seconds;
    };
    const float pulse = popup->_scaleUpDuration * (1 + popup->_scaleDownDurationFactor);
    const std::vector<Case> cases = {
        {"coins", Make(O::MysteryBox, T::coins, 1000), [&p] { return p.amountOfCoins(); }, "2000",
         0.25f + 0.1f + 0.7525f + pulse},
        {"keys", Make(O::SuperMysteryBox, T::keys, 2), [&p] { return p.amountOfKeys(); }, "4",
         0.25f + 0.5f + pulse},
        {"tokens", tokens, [&p, lucy] { return p.Collection().GetCollectedTokens(lucy); }, "6",
         0.25f + 0.5f + pulse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.amountOfCoins(0);
        p.amountOfKeys(0);
        MissionsManager::Clear();
        RevealUntilTap(c.reward);
        const int once = c.balance();
        const int toldTokens = MissionsManager::Total(MissionTarget::Tokens);
        ASSERT_TRUE(button->isButtonEnabled());
        button->OnRelease();
        CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
        ASSERT_TRUE(popup->doublingNow());
        // Nothing more is paid before the screen has flashed white.
        engine.runFrame();
        EXPECT_EQ(c.balance(), once);
        float t = eng::Time::delta();
        bool flashed = false;
        while (popup->doublingNow() && t < 5) {
            engine.runFrame();
            t += eng::Time::delta();
            // The continue area is off from the flash until the doubled amount is shown.
            if (flashed && popup->doublingNow()) {
                EXPECT_FALSE(popup->continueButtonCollider.enabled);
            }
            if (popup->flashEffectSprite->color.a > 0.99f) flashed = true;
            if (popup->doublingNow()) {
                popup->ContinueTapped();
                EXPECT_LT(popup->ContinueLabel->alpha(), 0.01f);
            }
        }
        EXPECT_TRUE(flashed);
        EXPECT_NEAR(t, c.seconds, 0.1f);
        EXPECT_EQ(c.balance(), 2 * once);
        EXPECT_EQ(prize(), c.doubledLabel);
        EXPECT_TRUE(popup->continueButtonCollider.enabled);
        // Doubled tokens are told to the missions once.
        if (c.reward.rewardType == T::token) {
            EXPECT_EQ(MissionsManager::Total(MissionTarget::Tokens), toldTokens + 3);
        }
        // The continue label comes back, and only a tap made now moves the reveal on.
        for (int i = 0; i < 30; ++i) engine.runFrame();
        EXPECT_TRUE(popup->waitingForTap());
        EXPECT_GT(popup->ContinueLabel->alpha(), 0.99f);
        popup->ContinueTapped();
        for (int i = 0; i < 10 && popup->waitingForTap(); ++i) engine.runFrame();
        EXPECT_FALSE(popup->waitingForTap());
        popup->Hide();
    }
}

TEST_F(DoubleUpTest, TheBackKeyEndsAWaitForTheChoiceOnceAndALaterWaitNeedsANewPress) {
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 3));
    RevealUntilTap(Make(O::MysteryBox, T::coins, 1000));
    ASSERT_TRUE(button->isButtonEnabled());
    // The video plays: a tap does not move on, the back key does.
    button->OnRelease();
    popup->ContinueTapped();
    for (int i = 0; i < 5; ++i) engine.runFrame();
    ASSERT_TRUE(popup->waitingForTap());
    popup->BackPressed();
    for (int i = 0; i < 5 && popup->waitingForTap(); ++i) engine.runFrame();
    EXPECT_FALSE(popup->waitingForTap());
    // The next prize waits for its own choice.
    for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) {
        if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
        engine.runFrame();
    }
    ASSERT_TRUE(popup->waitingForTap());
    EXPECT_EQ(popup->currentReward(), 1);
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_TRUE(popup->waitingForTap());
    popup->Hide();
}

// An offer to double stands a second before the continue text comes back and the tap counts; a prize
// without an offer waits for its tap at once. A doubling taken in that second plays as any other: the
// continue text stays off until it has played.
TEST_F(DoubleUpTest, AnOfferStandsASecondBeforeTheContinueTextAndTheTapComeBack) {
    struct Case {
        const char* name;
        CelebrationReward reward;
        bool offered;
    };
    for (const Case& c : {Case{"doublable", Make(O::MysteryBox, T::coins, 1000), true},
                          Case{"too many coins", Make(O::MysteryBox, T::coins, 5000), false}}) {
        SCOPED_TRACE(c.name);
        RewardManager::AddRewardToUnlock(c.reward);
        popup->Show();
        popup->FingerReleased();
        for (int i = 0; i < 60 * 10 && !button->isButtonEnabled() && !popup->waitingForTap(); ++i)
            engine.runFrame();
        ASSERT_EQ(button->isButtonEnabled(), c.offered);
        float waited = 0;
        while (!popup->waitingForTap() && waited < 3) {
            // A tap before the wait does not move the reveal on later.
            popup->ContinueTapped();
            EXPECT_LT(popup->ContinueLabel->alpha(), 0.01f);
            engine.runFrame();
            waited += eng::Time::delta();
        }
        ASSERT_TRUE(popup->waitingForTap());
        EXPECT_NEAR(waited, c.offered ? CelebrationPopup::OFFER_CONTINUE_DELAY : 0.0f, 0.05f);
        for (int i = 0; i < 5; ++i) engine.runFrame();
        EXPECT_TRUE(popup->waitingForTap());
        EXPECT_GT(popup->ContinueLabel->alpha(), 0.0f);
        // Hidden while it waits, the reveal waits no more; its prize was paid and does not come back.
        popup->Hide();
        EXPECT_FALSE(popup->waitingForTap());
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    }

    PlayerInfo::Instance().amountOfCoins(0);
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 1000));
    popup->Show();
    popup->FingerReleased();
    for (int i = 0; i < 60 * 10 && !button->isButtonEnabled(); ++i) engine.runFrame();
    ASSERT_TRUE(button->isButtonEnabled());
    ASSERT_FALSE(popup->waitingForTap());
    button->OnRelease();
    CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
    ASSERT_TRUE(popup->doublingNow()) << "the prize on show is doubled on screen";
    for (int i = 0; i < 60 * 5 && popup->doublingNow(); ++i) {
        engine.runFrame();
        if (popup->doublingNow()) {
            EXPECT_LT(popup->ContinueLabel->alpha(), 0.01f);
        }
    }
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 2000);
    EXPECT_EQ(prize(), "2000");
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_GT(popup->ContinueLabel->alpha(), 0.99f);
    ASSERT_TRUE(popup->waitingForTap());
    popup->ContinueTapped();
    for (int i = 0; i < 10 && popup->waitingForTap(); ++i) engine.runFrame();
    EXPECT_FALSE(popup->waitingForTap());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 2000);
    popup->Hide();
}

// A video that ends after the back key moved the reveal on is a late answer for its own prize: it
// doubles that prize once, not the prize offered meanwhile, also when the popup has closed; a doubling
// the popup's closing cuts short in its flash is paid too. A second answer doubles nothing more.
TEST_F(DoubleUpTest, AVideoEndingAfterTheRevealMovedOnDoublesItsOwnPrizeOnce) {
    enum class Late { NextPrizeOffered, PopupClosed, ClosedInTheFlash };
    auto& p = PlayerInfo::Instance();
    for (const Late late : {Late::NextPrizeOffered, Late::PopupClosed, Late::ClosedInTheFlash}) {
        SCOPED_TRACE(static_cast<int>(late));
        const bool nextPrize = late == Late::NextPrizeOffered;
        p.amountOfCoins(0);
        p.amountOfKeys(0);
        RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 1000));
        if (nextPrize) RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 2));
        popup->Show();
        popup->FingerReleased();
        for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) engine.runFrame();
        ASSERT_TRUE(popup->waitingForTap());
        ASSERT_EQ(prize(), "1000");
        ASSERT_TRUE(button->isButtonEnabled());
        button->OnRelease();
        if (late == Late::ClosedInTheFlash) {
            CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
            ASSERT_TRUE(popup->doublingNow());
        }
        popup->BackPressed();
        for (int i = 0; i < 5 && popup->waitingForTap(); ++i) engine.runFrame();
        ASSERT_FALSE(popup->waitingForTap());
        if (nextPrize) {
            for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) {
                if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
                engine.runFrame();
            }
            ASSERT_TRUE(popup->waitingForTap());
            ASSERT_TRUE(button->isButtonEnabled()) << "the keys are offered for doubling";
        } else {
            ASSERT_FALSE(popup->openingBoxNow());
            popup->Hide();
        }
        for (int answer = 0; answer < 2; ++answer) {
            CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
            for (int i = 0; i < 60 * 5 && popup->doublingNow(); ++i) engine.runFrame();
            EXPECT_EQ(p.amountOfCoins(), 2000) << answer;
            EXPECT_EQ(p.amountOfKeys(), nextPrize ? 2 : 0) << answer;
        }
        popup->Hide();
    }
}

// A red packet is offered a double-up once drawn, never before (it holds nothing yet), and its double
// pays the drawn prize once more; the packet's own prize is its manager's to pay.
TEST_F(DoubleUpTest, ARedPacketIsOfferedADoubleOnceDrawnAndItsDoublePays) {
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        PlayerInfo::Instance().amountOfCoins(0);
        auto packet = Make(O::RedPacket, T::coins, 500);
        packet.isRedPacketAward = true;
        packet.hasDrawRedPacketAward = drawn;
        RevealUntilTap(packet);
        EXPECT_EQ(button->isButtonEnabled(), drawn);
        if (drawn) {
            button->OnRelease();
            CorvalaSDKController::VideoFinishEvent.invoke(kVideoSlot);
            for (int i = 0; i < 60 * 5 && popup->doublingNow(); ++i) engine.runFrame();
        }
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), drawn ? 500 : 0);
        popup->Hide();
    }
}
