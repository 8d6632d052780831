#include "ui/celebration/CelebrationPopup.h"

#include <algorithm>
#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Template.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterModel.h"
#include "run/rendering/CharacterRendering.h"
#include "ui/wardrobe/UIModelController.h"

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayDoubleupButton.h"
#include "events/holiday/RedPacketPopup.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Statistics.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/HUIShare.h"
#include "online/platform/SharePopup.h"
#include "testkit/LogCapture.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TreasureSample.h"
#include "ui/celebration/CelebrationBackgrounds.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "velmor_source_dir.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

class PopupTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = nullptr;
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("chinese");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CelebrationPopup");
        ASSERT_NE(tpl, nullptr);
        popup = engine.world().clone(*tpl).get<CelebrationPopup>();
        ASSERT_NE(popup, nullptr);
        popup->Init();
        closes = 0;
        connection = CelebrationPopup::CloseCelebrationPopupEventHandler().subscribeScoped([this] {
            ++closes;
            popup->Hide();
        });
    }
    void TearDown() override {
        connection = {};
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = nullptr;
        eng::Time::setTimeScale(1);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // A model controller with its popup anchor (returned; none when its avatar cannot be made), whose
    // avatars are the shipped runner model, or made from `avatarJson` when it is given.
    eng::Node* StandModels(std::string_view avatarJson = {}) {
        CharacterModel::registerParts();
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
        eng::World& w = engine.world();
        eng::Node& popupAnchor = w.create("TutorialPopupAnchor");
        UIModelController& models = w.create("Models").add<UIModelController>();
        models.SetTutorialPopupAnchor(&popupAnchor);
        models.avatarTemplate =
            avatarJson.empty() ? eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel")
                               : eng::Template::fromJson(nlohmann::json::parse(avatarJson), "test avatar");
        return models.avatarTemplate ? &popupAnchor : nullptr;
    }
    static CelebrationReward Make(O origin, T type, int amount = 1) {
        CelebrationReward r;
        r.origin = origin;
        r.rewardType = type;
        r.amount = amount;
        return r;
    }
    // Runs frames, opening the box and tapping whenever the reveal waits for it (declining a red
    // envelope's share with the back key), until the popup closed or time ran out; calls `each` once
    // per frame.
    void RunUntilClosed(const std::function<void()>& each = {}, int maxFrames = 60 * 120) {
        for (int i = 0; i < maxFrames && closes == 0; ++i) {
            if (popup->waitingForTap() && CelebrationPopupLabelTemplate::isShareHongbao) popup->BackPressed();
            if (popup->waitingForTap()) popup->ContinueTapped();
            if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
            engine.runFrame();
            if (each) each();
        }
    }

    // Opens the boxes as a player's taps would until the reveal waits for its tap.
    bool RevealToTheTap() {
        for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) {
            if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
            engine.runFrame();
        }
        return popup->waitingForTap();
    }

    eng::Engine engine;
    CelebrationPopup* popup = nullptr;
    int closes = 0;
    eng::ScopedConnection connection;
};

}  // namespace

TEST_F(PopupTest, EveryRewardTypeIsPaidOnceAndLeavesThePendingList) {
    using Characters::CharacterType;
    using Rovurirediz::BoardType;
    auto& p = PlayerInfo::Instance();
    const auto board = BoardType::bouncer;
    struct Case {
        T type;
        O origin;
        std::function<int()> read;  // the value the payment changes
        int paid;                   // by how much, for an amount of 3
    };
    const std::vector<Case> cases = {
        {T::_notset, O::NormalAward, [&] { return p.amountOfCoins(); }, 0},
        {T::coins, O::MysteryBox, [&] { return p.amountOfCoins(); }, 3},
        {T::powerup, O::MysteryBox, [&] { return p.Powerups().GetUpgradeAmount(PowerupType::headstart2000); },
         3},
        {T::token, O::MysteryBox, [&] { return p.Collection().GetCollectedTokens(CharacterType::lucy); }, 3},
        {T::trophy, O::MysteryBox, [&] { return p.Rewards().StatCount(Stat::GoldSkull); }, 1},
        {T::medal, O::TopRun, [&] { return p.amountOfCoins(); }, 0},
        {T::keys, O::Award, [&] { return p.amountOfKeys(); }, 3},
        {T::specialBoard, O::BoardUnlock, [&] { return int(p.Boards().isHoverboardUnlocked(board)); }, 0},
        {T::character, O::SuperMysteryBox,
         [&] { return p.Collection().GetCollectedTokens(CharacterType::lucy); }, 3},
        {T::highscore, O::NewHighScore, [&] { return p.amountOfCoins(); }, 0},
        {T::firstplaygift, O::FirstPlayGift, [&] { return p.amountOfCoins(); }, 0},
        {T::poster, O::NormalAward, [&] { return p.amountOfCoins(); }, 0},
        {T::normalBoard, O::NormalAward, [&] { return p.amountOfCoins(); }, 0},
        {T::hongbao, O::ShareHongbao, [&] { return p.amountOfCoins(); }, 0},
        {T::topRun, O::NormalAward, [&] { return p.amountOfCoins(); }, 0},
        {T::collectActivity, O::CollectActivity, [&] { return p.amountOfCoins(); }, 0},
        {T::boardToken, O::MysteryBox, [&] { return int(p.Get<ProfileKey::AmountOfRiceDumplings>()); }, 3},
        {T::treasure, O::NormalAward, [&] { return p.Rewards().StatCount(Stat::Treasure_Count); }, 1},
        {T::treasureKey, O::NormalAward, [&] { return p.Treasures().treasureKey(); }, 3},
        {T::treasureTickHero, O::NormalAward, [&] { return p.Treasures().treasureTickHero(); }, 3},
        {T::treasureTickLegend, O::NormalAward, [&] { return p.Treasures().treasureTickLegend(); }, 3},
        {T::pvpRank, O::NormalAward, [&] { return p.amountOfCoins(); }, 0},
        {T::avatarFrame, O::AvatarFrameUnlock, [&] { return p.amountOfCoins(); }, 0},
    };
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(kCelebrationRewardTypeCount));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.type)));
        closes = 0;
        auto r = Make(c.origin, c.type, 3);
        r.powerupType = PowerupType::headstart2000;
        r.characterType = static_cast<int>(CharacterType::lucy);
        r.boardType = static_cast<int>(board);
        r.trophyType = 4;
        r.amount = c.type == T::treasure ? 1 : 3;
        // A reward without a type cannot be queued; it reaches the popup from a saved profile only.
        if (c.type == T::_notset) {
            CelebrationPopup::PayoutReward(r, true);
            continue;
        }
        const int before = c.read();
        RewardManager::AddRewardToUnlock(r);
        ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
        popup->Show();
        // A poster goes on when the game says so.
        popup->gameIsContinue = c.type == T::poster;
        RunUntilClosed();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(c.read() - before, c.paid);
        EXPECT_TRUE(p._pendingRewards.empty());
    }
}

// The jackpot award counts on this statistic; nothing else raises it.
TEST_F(PopupTest, AJackpotCoinPayoutCountsOneJackpotWon) {
    auto& p = PlayerInfo::Instance();
    const int normal = MysteryBox::mysteryBoxJackpotAmount, super = MysteryBox::superMysteryBoxJackpotAmount;
    struct Case {
        O origin;
        int amount;
        int counted;
    };
    const Case cases[] = {
        {O::MysteryBox, normal, 1},
        {O::MysteryBox, normal - 1, 0},
        {O::TreasureMysteryBoxCoin, normal, 1},
        {O::SuperMysteryBox, super, 1},
        {O::SuperMysteryBox, super - 1, 0},
        {O::TokenMysteryBox, super, 0},
        {O::MysteryBoxMini, super, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.origin)) + " " + std::to_string(c.amount));
        const int won = p.Rewards().StatCount(Stat::JackpotsWon);
        const int coins = p.amountOfCoins();
        CelebrationPopup::PayoutReward(Make(c.origin, T::coins, c.amount), false);
        EXPECT_EQ(p.Rewards().StatCount(Stat::JackpotsWon) - won, c.counted);
        EXPECT_EQ(p.amountOfCoins() - coins, c.amount);
    }
}

// A jackpot the reveal may show is reported to the analytics under its box's own event; the payout's
// own check (canIsJackPot false) and a coin reward under the threshold report nothing.
TEST_F(PopupTest, AShownJackpotIsReportedAsItsBoxsJackpotEvent) {
    testkit::SimulatedPhone phone;
    auto& sdk = testkit::AttachSimulatedActivity();
    sdk.returns("onEvent_SimpleStr", native::Null{});
    const int normal = MysteryBox::mysteryBoxJackpotAmount, super = MysteryBox::superMysteryBoxJackpotAmount;
    struct Case {
        O origin;
        int amount;
        bool canIsJackPot;
        bool jackpot;
        const char* reported;  // the event's type and key; nullptr: no report
    };
    const Case cases[] = {
        {O::SuperMysteryBox, super, true, true, "superMysteryBoxJackpot"},
        {O::SuperMysteryBox, super, false, true, nullptr},
        {O::SuperMysteryBox, super - 1, true, false, nullptr},
        {O::MysteryBox, normal, true, true, "MysteryBoxJackPot"},
        {O::TreasureMysteryBoxCoin, normal, true, true, "MysteryBoxJackPot"},
        {O::MysteryBoxMini, super, true, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.origin)) + " " + std::to_string(c.amount));
        const std::size_t before = sdk.callsOf("onEvent_SimpleStr").size();
        EXPECT_EQ(CelebrationPopup::isJackpot(Make(c.origin, T::coins, c.amount), c.canIsJackPot), c.jackpot);
        const auto reports = sdk.callsOf("onEvent_SimpleStr");
        if (!c.reported) {
            EXPECT_EQ(reports.size(), before);
            continue;
        }
        ASSERT_EQ(reports.size(), before + 1);
        EXPECT_EQ(reports.back().args, (native::Args{std::string(c.reported), std::string(c.reported),
                                                     std::string("1"), std::string("")}));
    }
}

TEST_F(PopupTest, AKeysPayoutReportsAGainFromPlayingAndTheKeys) {
    testkit::SimulatedPhone phone;
    auto& sdk = testkit::AttachSimulatedActivity();
    sdk.returns("onEvent_SimpleInt", native::Null{});
    auto& p = PlayerInfo::Instance();
    const int keys = p.amountOfKeys();
    CelebrationPopup::PayoutReward(Make(O::Award, T::keys, 4), false);
    EXPECT_EQ(p.amountOfKeys(), keys + 4);
    const auto ints = sdk.callsOf("onEvent_SimpleInt");
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints[0].args, (native::Args{std::string("GetKeys"), std::string("GetFromPlaying"), 4}));
    EXPECT_EQ(ints[1].args, (native::Args{std::string("GetKeys"), std::string("GetKeys"), 4}));
}

// A coin prize is told as coins got from playing once its count-up has run; an award's keys as a key
// flow that brings the balance up by them.
TEST_F(PopupTest, ARevealedCoinOrAwardPrizeIsToldToTheAnalytics) {
    testkit::SimulatedPhone phone;
    auto& sdk = testkit::AttachSimulatedActivity();
    sdk.returns("onEvent_SimpleInt", native::Null{});
    sdk.returns("MoneyFlow", native::Null{});
    auto& p = PlayerInfo::Instance();
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 300));
    popup->Show();
    RunUntilClosed();
    const auto ints = sdk.callsOf("onEvent_SimpleInt");
    const auto told = [&ints](const native::Args& args) {
        return std::count_if(ints.begin(), ints.end(), [&](const auto& c) { return c.args == args; });
    };
    EXPECT_EQ(told({std::string("GetCoins"), std::string("GetFromPlaying"), 300}), 1);
    EXPECT_EQ(told({std::string("GetCoins"), std::string("GetCoins"), 300}), 1);

    closes = 0;
    const int keys = p.amountOfKeys();
    auto award = Make(O::Award, T::keys, 4);
    award.awardTitle = "A";
    RewardManager::AddRewardToUnlock(award);
    popup->Show();
    RunUntilClosed();
    EXPECT_EQ(p.amountOfKeys(), keys + 4);
    const auto flows = sdk.callsOf("MoneyFlow");
    ASSERT_EQ(flows.size(), 1u);
    ASSERT_GE(flows[0].args.size(), 3u);
    EXPECT_EQ(flows[0].args[1], native::Value(keys + 4));
    EXPECT_EQ(flows[0].args[2], native::Value(4));
}

// The celebration has something to show while rewards wait for it; opened with none (by name), the
// screen controller passes it over instead of showing an empty reveal.
TEST_F(PopupTest, HasSomethingToShowWhileRewardsWait) {
    EXPECT_FALSE(popup->HasSomethingToShow());
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 10));
    EXPECT_TRUE(popup->HasSomethingToShow());
    popup->Show();
    RunUntilClosed();
    EXPECT_EQ(closes, 1);
}

TEST_F(PopupTest, TimeScaleFollowsTheBoughtBatchTheSkipAndIsRestoredOnHide) {
    eng::Time::setTimeScale(0.5f);
    for (int i = 0; i < 3; ++i) RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 10 + i));
    popup->remainingOpenMysteryBoxTimes = 3;
    std::vector<float> scales{eng::Time::timeScale()};
    popup->Show();
    scales.push_back(eng::Time::timeScale());
    bool skipped = false;
    float revealed = 0;  // game seconds of the last box's reveal
    RunUntilClosed([&] {
        const float s = eng::Time::timeScale();
        if (s != scales.back()) scales.push_back(s);
        // The last box of the batch is skipped once its prize moves.
        if (popup->currentReward() == 2 && popup->openingBoxNow()) revealed += eng::Time::delta();
        if (!skipped && revealed > 0.5f && s == 2.5f) {
            popup->SkipNow();
            skipped = true;
        }
    });
    EXPECT_EQ(closes, 1);
    // Between two boxes of the batch the scale is 1 while the next box moves to the front.
    EXPECT_EQ(scales, (std::vector<float>{0.5f, 2.5f, 1, 2.5f, 1, 2.5f, 4, 1, 0.5f}));
    EXPECT_EQ(popup->remainingOpenMysteryBoxTimes, 0);
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
}

// A prize that flies out of its box grows and spins where it came out; it does not move.
TEST_F(PopupTest, ARevealedPrizeGrowsWhereItCameOut) {
    for (T type : {T::coins, T::keys}) {
        SCOPED_TRACE(static_cast<int>(type));
        RewardManager::AddRewardToUnlock(Make(O::MysteryBox, type, 2));
        popup->Show();
        for (int i = 0; i < 60 * 5 && !popup->rewardGo(); ++i) {
            if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
            engine.runFrame();
        }
        ASSERT_NE(popup->rewardGo(), nullptr);
        const eng::Vec3 start = popup->rewardGo()->xform().localPosition();
        const eng::Vec3 startScale = popup->rewardGo()->xform().localScale();
        ASSERT_TRUE(RevealToTheTap());
        EXPECT_EQ(popup->rewardGo()->xform().localPosition(), start);
        EXPECT_NE(popup->rewardGo()->xform().localScale(), startScale);
        popup->Hide();
    }
}

// A skip speeds a reveal up once its box is open and the prize flies out; a skip while the box opens,
// or during an unlock's showcase, leaves the pace as it is.
TEST_F(PopupTest, ASkipSpeedsTheRevealUpOnceThePrizeFliesOut) {
    struct Case {
        O origin;
        T type;
        float skipAfter;  // seconds after the tap
        float scale;
    };
    for (const Case& c : {Case{O::MysteryBox, T::coins, 0, 1}, Case{O::MysteryBox, T::coins, 0.5f, 4},
                          Case{O::BoardUnlock, T::specialBoard, 0.5f, 1}}) {
        SCOPED_TRACE(c.skipAfter);
        RewardManager::ResetForTests();  // the last case's prize, hidden unpaid, went back to the keeper
        RewardManager::AddRewardToUnlock(Make(c.origin, c.type, 10));
        popup->Show();
        if (!popup->openingBoxNow()) popup->FingerReleased();
        ASSERT_TRUE(popup->openingBoxNow());
        for (float t = 0; t < c.skipAfter; t += eng::Time::delta()) engine.runFrame();
        popup->SkipNow();
        EXPECT_EQ(eng::Time::timeScale(), c.scale);
        popup->Hide();
        eng::Time::setTimeScale(1);
    }
}

TEST_F(PopupTest, ARewardGrantedDuringTheRevealFormsTheNextBatchAndOnCloseRunsOnce) {
    int onCloseRuns = 0;
    CelebrationPopup::onClose = [&] { ++onCloseRuns; };
    const auto& rewards = PlayerInfo::Instance().Rewards();
    const int boxes = rewards.StatCount(Stat::MysteryBoxesOpened);
    const int superBoxes = rewards.StatCount(Stat::SuperMysteryBoxesOpened);
    eng::Time::setTimeScale(0.25f);
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 50));
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 2));
    popup->Show();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(popup->rewardsToUnlock().size(), 2u);
    EXPECT_TRUE(popup->anotherReward());
    popup->FingerReleased();
    bool granted = false;
    RunUntilClosed([&] {
        if (!granted && popup->openingBoxNow()) {
            RewardManager::AddRewardToUnlock(Make(O::SuperMysteryBox, T::coins, 70));
            granted = true;
        }
        if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
    });
    EXPECT_EQ(popup->batchesStarted(), 2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(onCloseRuns, 1);
    EXPECT_EQ(eng::Time::timeScale(), 0.25f);
    EXPECT_TRUE(PlayerInfo::Instance()._pendingRewards.empty());
    EXPECT_EQ(rewards.StatCount(Stat::MysteryBoxesOpened) - boxes, 3) << "every box revealed counts";
    EXPECT_EQ(rewards.StatCount(Stat::SuperMysteryBoxesOpened) - superBoxes, 1) << "the super box twice";
}

TEST_F(PopupTest, AnInstantUnlockKeepsTheRestOfTheBatchAndATopRunWithoutHandAnimationStarts) {
    auto& p = PlayerInfo::Instance();
    auto board = Make(O::MysteryBox, T::specialBoard);
    board.boardType = static_cast<int>(Rovurirediz::BoardType::bouncer);
    RewardManager::AddRewardToUnlock(board);
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 5));
    auto top = Make(O::TopRun, T::medal);
    top.rank = 2;
    RewardManager::AddRewardToUnlock(top);
    const int keys = p.amountOfKeys();
    popup->Show();
    RunUntilClosed([&] {
        if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
    });
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::bouncer));
    EXPECT_EQ(p.amountOfKeys(), keys + 5);
    EXPECT_GE(popup->batchesStarted(), 2);
    EXPECT_TRUE(p._pendingRewards.empty());
}

// A box the profile still holds from before (not waiting in the keeper) comes back after an instant
// unlock, and is paid once.
TEST_F(PopupTest, AnInstantUnlockBringsBackTheBoxesTheProfileHolds) {
    auto& p = PlayerInfo::Instance();
    auto saved = Make(O::MysteryBox, T::coins, 7);
    saved.Uid = 4242;
    p._pendingRewards.push_back(saved);
    auto board = Make(O::MysteryBox, T::specialBoard);
    board.boardType = static_cast<int>(Rovurirediz::BoardType::bouncer);
    RewardManager::AddRewardToUnlock(board);
    const int coins = p.amountOfCoins();
    popup->Show();
    RunUntilClosed();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(p.amountOfCoins(), coins + 7);
    EXPECT_TRUE(p._pendingRewards.empty());
}

TEST_F(PopupTest, AMysteryBoxStandsInItsSlotThenItsPrizeGlowsAndCountsUpUnderItsLabels) {
    for (const char* name : {"Background", "StripePanel", "ModelView", "ItemHuntTopTitle", "ContinueLabel",
                             "LabelAwardChange", "VideoButton", "FlashEffect", "RewardLabelTemplate"})
        EXPECT_NE(popup->node().findChild(name), nullptr) << name;
    ASSERT_NE(popup->stage, nullptr);
    ASSERT_NE(popup->modelCamera, nullptr);
    EXPECT_EQ(popup->stage->parent(), nullptr) << "the stage stands apart from the 2D layout";
    ASSERT_NE(popup->modelTarget(), nullptr);
    EXPECT_EQ(popup->modelView->renderTarget, popup->modelTarget());
    // Every box kind has its model.
    for (O o : {O::MysteryBox, O::SuperMysteryBox, O::VideoMysteryBox, O::TokenMysteryBox, O::MysteryBoxMini,
                O::BirthdayBox, O::GoldBox, O::Award, O::WeeklyChallengeHiddenPrize, O::TreasureMysteryBox,
                O::TreasureMysteryBoxCoin})
        EXPECT_TRUE(eng::Resources::exists(popup->BoxPrefabFor(o), ".node.json")) << NameOf(o);

    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 1200));
    popup->Show();
    eng::Node* box = popup->currentBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "MysteryBox(Clone)");
    EXPECT_EQ(box->layer(), Layers::Instance().CELEBRATION);
    EXPECT_EQ(popup->ContinueLabel->text, "点击打开");
    // The closed box bobs in its slot.
    const float y0 = box->parent()->xform().localPosition().y;
    float bob = 0;
    for (int i = 0; i < 60; ++i) {
        engine.runFrame();
        bob = std::max(bob, std::abs(box->parent()->xform().localPosition().y - y0));
    }
    EXPECT_GT(bob, 1.0f);
    // The model camera draws every frame that is shown.
    auto drawn = popup->modelTarget()->revision();
    engine.runFrame();
    EXPECT_EQ(popup->modelTarget()->revision(), drawn) << "headless nothing looks at the picture";
    {
        auto presenting = engine.renderHook.subscribeScoped([] {});
        engine.runFrame();
        EXPECT_GT(popup->modelTarget()->revision(), drawn);
        drawn = popup->modelTarget()->revision();
        engine.runFrame();
        EXPECT_GT(popup->modelTarget()->revision(), drawn);
        // The blue box stands in the middle of the picture; around it the picture is clear.
        const auto& target = *popup->modelTarget();
        const auto middle = target.pixel(target.width() / 2, target.height() / 2 + 10);
        EXPECT_EQ(middle.a, 255);
        EXPECT_GT(middle.b, middle.r + 40) << int(middle.r) << " " << int(middle.g) << " " << int(middle.b);
        EXPECT_EQ(target.pixel(5, 5).a, 0);
    }

    // The quick coin box at the top counts from the balance up to the paid balance and never falls
    // back to the unpaid one between the end of the count and the payout.
    ASSERT_NE(popup->coinbox, nullptr);
    ASSERT_NE(popup->coinboxLabel, nullptr);
    EXPECT_TRUE(popup->coinbox->isActiveSelf());
    const int balance = PlayerInfo::Instance().amountOfCoins();
    EXPECT_EQ(popup->coinboxLabel->text, std::to_string(balance));
    int counter = balance, counterDrops = 0;
    popup->FingerReleased();
    std::vector<std::string> counts;
    bool glowed = false;
    for (int i = 0; i < 60 * 8 && !popup->waitingForTap(); ++i) {
        engine.runFrame();
        if (popup->glowEffect() && popup->glowEffect()->isActiveSelf()) glowed = true;
        if (auto* t = popup->labelGo(); t && (counts.empty() || counts.back() != t->bigLabel->text))
            counts.push_back(t->bigLabel->text);
        const int shown = std::stoi(popup->coinboxLabel->text);
        counterDrops += shown < counter;
        counter = shown;
    }
    ASSERT_TRUE(popup->waitingForTap());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), balance + 1200);
    EXPECT_EQ(counter, balance + 1200);
    EXPECT_EQ(counterDrops, 0);
    PlayerInfo::Instance().amountOfCoins(balance + 1300);
    EXPECT_EQ(popup->coinboxLabel->text, std::to_string(balance + 1300))
        << "the box follows the balance again";
    ASSERT_NE(popup->rewardGo(), nullptr);
    EXPECT_EQ(popup->rewardGo()->name(), "Coins(Clone)");
    EXPECT_GT(popup->rewardGo()->xform().localScale().x, 50) << "the prize grew out of the box";
    EXPECT_TRUE(glowed);
    EXPECT_LT(box->xform().localPosition().y, -400) << "the opened box left the screen";
    ASSERT_GT(counts.size(), 10u);
    EXPECT_EQ(counts.back(), "1200 金币");
    EXPECT_FLOAT_EQ(popup->labelGo()->Alpha(), 1);
    EXPECT_EQ(popup->ContinueLabel->text, "点击继续");
    for (int i = 0; i < 40; ++i) engine.runFrame();
    EXPECT_TRUE(popup->ContinueLabel->node().isActiveInTree());
    EXPECT_FLOAT_EQ(popup->ContinueLabel->alpha(), 1) << "the continue text faded in";
    popup->ContinueTapped();
    for (int i = 0; i < 5 && closes == 0; ++i) engine.runFrame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popup->rewardGo(), nullptr);
    EXPECT_EQ(popup->labelGo(), nullptr);
}

TEST_F(PopupTest, BackgroundsFollowTheOriginAndStripesRunAndRestart) {
    struct Case {
        O origin;
        const char* picture;
        bool stripes;
    };
    for (const Case& c :
         {Case{O::MysteryBox, "NormalBackground", false}, Case{O::Award, "AwardsBackground", false},
          Case{O::CharacterEventSuperMysteryBox, "CharacterEventBackground", false},
          Case{O::WeeklyChallengeMysteryBox, "ItemHuntBackground", true},
          Case{O::TreasureMysteryBoxCoin, "ItemHuntBackground", true}}) {
        SCOPED_TRACE(std::string(NameOf(c.origin)));
        auto r = Make(c.origin, T::keys, 1);
        r.description = "ABC";
        RewardManager::AddRewardToUnlock(r);
        popup->Show();
        engine.runFrame();
        ASSERT_NE(popup->backgroundTexture->texture, nullptr);
        EXPECT_EQ(popup->backgroundTexture->texture,
                  eng::Texture2D::load(std::string("UI/Textures/Celebration/") + c.picture));
        EXPECT_EQ(popup->stripesRunning(), c.stripes);
        EXPECT_EQ(popup->stripes().size(), c.stripes ? 12u : 0u);
        if (c.stripes) {
            // A stripe that passed the top starts again at the bottom on the next frame.
            eng::Node* s = popup->stripes().front().get();
            s->xform().setLocalPosition({0, 701, 0});
            engine.runFrame();
            EXPECT_FLOAT_EQ(s->xform().localPosition().y, -225);
            // Over the background, under the models and the labels.
            EXPECT_GT(s->get<ui::Picture>()->depth, popup->backgroundTexture->depth);
            EXPECT_LT(s->get<ui::Picture>()->depth, popup->modelView->depth);
            const float a = s->get<ui::Picture>()->alpha();
            EXPECT_GE(a, 0.3f);
            EXPECT_LE(a, 0.9f);
        }
        popup->Hide();
        EXPECT_FALSE(popup->stripesRunning());
        EXPECT_TRUE(popup->stripes().empty());
        EXPECT_EQ(popup->backgroundTexture->texture,
                  eng::Texture2D::load("UI/Textures/Celebration/NormalBackground"));
        RewardManager::ResetForTests();
        PlayerInfo::Instance()._pendingRewards.clear();
    }
}

TEST_F(PopupTest, EachRewardPicksItsModel) {
    using com::tovrik::awards::AwardTierType;
    struct Case {
        CelebrationReward reward;
        const char* model;
    };
    auto make = [](O o, T t, std::function<void(CelebrationReward&)> more = {}) {
        CelebrationReward r = Make(o, t, 1);
        if (more) more(r);
        return r;
    };
    const std::vector<Case> cases = {
        {make(O::TopRun, T::medal, [](auto& r) { r.rank = 5; }), "TopRun5"},
        {make(O::TopRun, T::medal, [](auto& r) { r.rank = 9; }), "TopRun5"},
        {make(O::TopRun, T::keys, [](auto& r) { r.rank = 0; }), "Key"},
        {make(O::Award, T::keys, [](auto& r) { r.awardTierType = AwardTierType::Gold; }), "GoldCan"},
        {make(O::Award, T::keys, [](auto& r) { r.awardTierType = AwardTierType::None; }), "Coins"},
        {make(O::MysteryBox, T::coins, [](auto& r) { r.amount = 1'000'000; }), "CoinsJackpot"},
        {make(O::MysteryBox, T::coins), "Coins"},
        {make(O::MysteryBox, T::powerup, [](auto& r) { r.powerupType = PowerupType::scorebooster; }),
         "PowerupScoreBooster"},
        {make(O::MysteryBox, T::powerup, [](auto& r) { r.powerupType = PowerupType::headstart500; }),
         "Coins"},
        {make(O::MysteryBox, T::token, [](auto& r) { r.characterType = 4; }), "TokenKestrel"},
        {make(O::MysteryBox, T::token, [](auto& r) { r.characterType = 40; }), "Coins"},
        {make(O::MysteryBox, T::trophy, [](auto& r) { r.trophyType = 7; }), "TrophyTapeBlack"},
        {make(O::MysteryBox, T::boardToken), "BoardToken"},
        {make(O::MysteryBox, T::treasureKey), "GoldKey"},
        {make(O::MysteryBox, T::treasure), "Coins"},
        {make(O::MysteryBox, T::pvpRank), "Coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.reward.origin)) + " " + std::string(NameOf(c.reward.rewardType)));
        EXPECT_EQ(popup->ChooseRewardPrefab(c.reward), std::string("Prefabs/Celebration/Rewards/") + c.model);
    }
    // A model the layout names but the content lacks falls back to the coins.
    popup->rewardKey = "Prefabs/Celebration/Rewards/Missing";
    EXPECT_EQ(popup->ChooseRewardPrefab(make(O::MysteryBox, T::keys)), popup->rewardCoins);
}

// A treasure names its group in the red envelope's title above it, in place of the prize's own title;
// without a model of its own it shows the coins.
TEST_F(PopupTest, ATreasureNamesItsGroupAboveIt) {
    testkit::TreasureSample sample;
    eng::Node* title = popup->hongbaoTopTitle;
    ASSERT_NE(title, nullptr);
    ui::Label* label = popup->hongbaoTopTitleLabel;
    ASSERT_NE(label, nullptr);
    ASSERT_NE(popup->collectActivityVirtualRawardTopTitleLabel, nullptr);
    popup->collectActivityVirtualRawardTopTitleLabel->text = "x";
    for (const auto& [id, group] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}) {
        SCOPED_TRACE(id);
        title->activate(false);
        label->text.clear();
        CelebrationReward r = Make(O::TreasureMysteryBox, T::treasure, id);
        EXPECT_EQ(popup->ChooseRewardPrefab(r), popup->rewardCoins);
        EXPECT_TRUE(title->isActiveSelf());
        EXPECT_EQ(label->text, TreasureMgr::TreasureTypeName(group));
        EXPECT_FALSE(label->text.empty());
        EXPECT_TRUE(popup->collectActivityVirtualRawardTopTitleLabel->text.empty());
    }
}

// Each reward shows the title of its origin and no other: the hunt's (or a welfare prize's own words
// without the hunt's icon), the activities', the red envelope's with the collect activity's prize
// title, the award's, faded in after its payout.
TEST_F(PopupTest, EachRewardShowsTheTitleOfItsOrigin) {
    struct Case {
        O origin;
        bool welfare;
        const char* awardTitle;
        std::vector<const char*> shown;
    };
    const std::vector<Case> cases = {
        {O::MysteryBox, false, "", {}},
        {O::WeeklyChallengeMysteryBox, false, "", {"ItemHuntTopTitle"}},
        {O::WeeklyChallengeNormal, true, "", {"ItemHuntTopTitle"}},
        {O::ActivityAward, false, "", {"ActivityTopTitle"}},
        {O::ValenvtineAward, false, "", {"ValentineTopTitle"}},
        {O::Challenge, false, "", {"GoChallengeTopTitle"}},
        {O::GreatWall, false, "", {"GreatwallTopTitle"}},
        {O::CollectActivity, false, "", {"HongbaoTopTitle", "CollectActivityTopTitle"}},
        {O::CollectActivityVirtualRaward,
         false,
         "",
         {"HongbaoTopTitle", "CollectActivityVirtualRawardTopTitle"}},
        {O::CollectActivityMysteryBox,
         false,
         "铃铛奖",
         {"HongbaoTopTitle", "CollectActivityVirtualRawardTopTitle"}},
        {O::SummerHoliday, false, "暑假奖励", {"HongbaoTopTitle"}},
        {O::Award, false, "", {"AwardTopTitle"}},
    };
    const std::vector<const char*> all = {"ItemHuntTopTitle",
                                          "ActivityTopTitle",
                                          "ValentineTopTitle",
                                          "GoChallengeTopTitle",
                                          "GreatwallTopTitle",
                                          "HongbaoTopTitle",
                                          "CollectActivityTopTitle",
                                          "CollectActivityVirtualRawardTopTitle",
                                          "AwardTopTitle"};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        auto r = Make(c.origin, T::keys, 2);
        r.isWelfare = c.welfare;
        r.welfareStr = c.welfare ? "福利" : "";
        r.awardTitle = c.awardTitle;
        RewardManager::AddRewardToUnlock(r);
        popup->Show();
        for (const char* name : all) {
            const eng::Node* n = popup->node().findChild(name);
            ASSERT_NE(n, nullptr) << name;
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) {
                                      return std::string(s) == name;
                                  }) != c.shown.end();
            EXPECT_EQ(n->isActiveSelf(), expected) << name;
        }
        if (c.origin == O::WeeklyChallengeNormal) {
            EXPECT_EQ(popup->welfareTitleLabel->text, "福利");
            EXPECT_TRUE(popup->itemHuntTopTitleLabel->text.empty());
            EXPECT_FALSE(popup->itemHuntTopTitleIconObj->isActiveSelf());
        } else if (c.origin == O::WeeklyChallengeMysteryBox) {
            EXPECT_EQ(popup->itemHuntTopTitleLabel->text, Strings::Get("CELEBRATION_ITEM_HUNT_TOP_TITLE"));
            EXPECT_TRUE(popup->itemHuntTopTitleIconObj->isActiveSelf());
        } else if (c.origin == O::CollectActivityVirtualRaward || c.origin == O::CollectActivityMysteryBox) {
            EXPECT_EQ(popup->collectActivityVirtualRawardTopTitleLabel->text,
                      *c.awardTitle ? std::string(c.awardTitle)
                                    : Strings::Get("COLLECT_BELL_ACTIVITY_AWARD_TITLE"));
        } else if (c.origin == O::SummerHoliday) {
            EXPECT_EQ(popup->hongbaoTopTitleLabel->text, "暑假奖励");
        } else if (c.origin == O::GreatWall) {
            // The running great-wall activity names itself before the prize title; the gold box's
            // ranking of the same sort is not it.
            EXPECT_EQ(popup->greatwallTopTitleLabel->text, Strings::Get("PRIZE_MB_POPUP_TITLE"));
            popup->Hide();
            RewardManager::ResetForTests();
            SpecificActivitySystem goldBox, wall;
            goldBox.sortId = wall.sortId = 5;
            goldBox.activityId = 4;
            goldBox.activityTitle = "金盒";
            wall.activityId = 1;
            wall.activityTitle = "长城";
            SpecificActivity::listActivitySystem = {goldBox, wall};
            RewardManager::AddRewardToUnlock(r);
            popup->Show();
            EXPECT_EQ(popup->greatwallTopTitleLabel->text, "长城" + Strings::Get("PRIZE_MB_POPUP_TITLE"));
            SpecificActivity::listActivitySystem.clear();
        } else if (c.origin == O::Award) {
            EXPECT_EQ(popup->awardTopTitleLabel->text, Strings::Get("AWARD_CELEBRATION_TOP_TITLE"));
            EXPECT_FLOAT_EQ(popup->awardTopTitleLabel->alpha(), 0);
            EXPECT_EQ(popup->awardTopTitleGo->xform().localPosition(), popup->_awardTopLabelPosition);
            popup->FingerReleased();
            float alpha = 0;
            for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) {
                engine.runFrame();
                alpha = std::max(alpha, popup->awardTopTitleLabel->alpha());
            }
            EXPECT_GT(alpha, 0.5f) << "faded in after the payout";
        }
        popup->Hide();
        RewardManager::ResetForTests();  // the unrevealed reward went back to the keeper
    }
}

TEST_F(PopupTest, EveryModelABoxOrPrizeMayCloneIsAmongThoseStockedWithThePopup) {
    using com::tovrik::awards::AwardTierType;
    const std::vector<std::string> stocked = popup->ModelPaths();
    auto isStocked = [&](const std::string& path) {
        return std::find(stocked.begin(), stocked.end(), path) != stocked.end();
    };
    for (const std::string& path : stocked) EXPECT_TRUE(eng::Resources::exists(path, ".node.json")) << path;
    // Every origin's box, and the prize of every kind of reward with each variant that picks a model.
    for (int o = 0; o < kCelebrationRewardOriginCount; ++o) {
        const auto origin = static_cast<O>(o);
        const std::string box = popup->BoxPrefabFor(origin);
        EXPECT_TRUE(box.empty() || isStocked(box)) << NameOf(origin) << " " << box;
        for (int t = 0; t < kCelebrationRewardTypeCount; ++t)
            for (int variant = 0; variant < 22; ++variant) {
                CelebrationReward r = Make(origin, static_cast<T>(t), variant == 1 ? 1'000'000 : 1);
                r.powerupType = static_cast<PowerupType>(variant);
                r.characterType = variant;
                r.trophyType = variant % 8;
                r.rank = variant;
                r.awardTierType = static_cast<AwardTierType>(variant % 6);
                const std::string model = popup->ChooseRewardPrefab(r);
                EXPECT_TRUE(isStocked(model))
                    << NameOf(origin) << " " << NameOf(static_cast<T>(t)) << " " << variant << " " << model;
            }
    }
}

TEST_F(PopupTest, TheAnimationRoutinesEndExactlyOnTheirTargets) {
    eng::Node& label = engine.world().create("Fade", &popup->node());
    auto& l = label.add<ui::Label>();
    l.setAlpha(0);
    popup->startRoutine(popup->AnimateAlpha(eng::Ref<ui::Label>(&l), 1, 1));
    engine.runFrame();
    // A label fade jumps halfway on its first frame and is done after half its duration.
    EXPECT_NEAR(l.alpha(), 0.5f + 1.0f / 60, 1e-3f);
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_FLOAT_EQ(l.alpha(), 1);

    eng::Node& moved = engine.world().create("Moved");
    popup->startRoutine(popup->MoveGameObject(&moved, 0.35f, {10, 20, 30}));
    for (int i = 0; i < 10; ++i) engine.runFrame();
    const eng::Vec3 mid = moved.xform().localPosition();
    EXPECT_GT(mid.x, 5);
    EXPECT_LT(mid.x, 10);
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_EQ(moved.xform().localPosition(), (eng::Vec3{10, 20, 30}));

    eng::Node& scaled = engine.world().create("Scaled");
    popup->startRoutine(popup->ScaleGameObject(&scaled, 0.5f, {4, 4, 4}));
    for (int i = 0; i < 40; ++i) engine.runFrame();
    EXPECT_EQ(scaled.xform().localScale(), (eng::Vec3{4, 4, 4}));

    // The screen flash turns white at once and fades back out in a tenth of a second.
    popup->startRoutine(popup->AnimateScreenFlash(popup->flashEffectSprite));
    engine.runFrame();
    EXPECT_GT(popup->flashEffectSprite->alpha(), 0.6f);
    for (int i = 0; i < 10; ++i) engine.runFrame();
    EXPECT_FLOAT_EQ(popup->flashEffectSprite->alpha(), 0);

    // The colour blends share one progress: a second blend sets the first one back, and each step of
    // either advances both, so they end together, sooner than their speeds alone give.
    eng::Node& blends = engine.world().create("Blends", &popup->node());
    auto& first = engine.world().create("First", &blends).add<ui::Sprite>();
    auto& second = engine.world().create("Second", &blends).add<ui::Sprite>();
    first.color = second.color = CelebrationPopup::EFFECT_INITIAL_COLOR;
    popup->startRoutine(popup->AnimateEffectColor(&first, first.color, eng::Color::white(), 1, false));
    for (int i = 0; i < 30; ++i) engine.runFrame();
    EXPECT_NEAR(first.alpha(), 0.5f, 0.02f);
    popup->startRoutine(popup->AnimateEffectColor(&second, second.color, eng::Color::white(), 1, false));
    engine.runFrame();
    EXPECT_LT(first.alpha(), 0.1f) << "set back by the second blend";
    // Alone the second would take 60 frames.
    for (int i = 0; i < 32; ++i) engine.runFrame();
    EXPECT_NEAR(first.alpha(), 1, 0.05f) << "both advance the one progress";
    EXPECT_FLOAT_EQ(second.alpha(), 1);

    // A routine whose object is gone ends without touching it.
    eng::Node& gone = engine.world().create("Gone");
    popup->startRoutine(popup->RotateGameObject(&gone, 2, {0, 1500, 0}));
    engine.world().destroy(gone);
    for (int i = 0; i < 5; ++i) engine.runFrame();
}

TEST(CelebrationLook, EachOriginHasItsBoxAndOpenArea) {
    struct Case {
        O origin;
        std::string_view box;
        bool openArea;
        std::string_view background;
    };
    const Case cases[] = {
        {O::MysteryBox, "MysteryBox", true, "normal"},
        {O::SuperMysteryBox, "SuperMysteryBox", true, "normal"},
        {O::VideoMysteryBox, "VideoMysteryBox", false, "normal"},
        {O::WeeklyChallengeNormal, "", false, "stripes"},
        {O::Award, "AchievementBag", true, "awards"},
        {O::TopRun, "TopRunModel", true, "awards"},
        {O::CharacterUnlock, "", false, "normal"},
        {O::TreasureMysteryBoxCoin, "TreasureBox", true, "stripes"},
        {O::CharacterEventSuperMysteryBox, "SuperMysteryBox", true, "characterEvent"},
        {O::RedPacket, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.origin)));
        const auto look = CelebrationPopup::LookFor(c.origin);
        EXPECT_EQ(look.box, c.box);
        EXPECT_EQ(look.openArea, c.openArea);
        EXPECT_EQ(look.background, c.background);
    }
}

TEST_F(PopupTest, AnUnlockRevealShowsTheModelControllersAvatarInItsSlotUntilClosed) {
    eng::Node* popupAnchor = StandModels(R"({"name":"Avatar","components":[{"type":"CharacterModel"}]})");
    ASSERT_NE(popupAnchor, nullptr);

    CelebrationReward r = Make(O::CharacterUnlock, T::character);
    r.characterType = static_cast<int>(Characters::CharacterType::slick);
    RewardManager::AddRewardToUnlock(r);
    popup->Show();
    for (int i = 0; i < 600 && !popup->rewardGo(); ++i) {
        if (popup->waitingForTap()) popup->ContinueTapped();
        engine.runFrame();
    }
    eng::Node* shown = popup->rewardGo();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->childCount(), 1);
    EXPECT_NE(shown->child(0)->get<CharacterModel>(), nullptr);
    EXPECT_EQ(shown->layer(), Layers::Instance().CELEBRATION) << "drawn by the celebration's model camera";
    EXPECT_EQ(shown->child(0)->layer(), Layers::Instance().CELEBRATION);
    EXPECT_EQ(popupAnchor->childCount(), 0) << "moved into the slot";
    RunUntilClosed();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popup->rewardGo(), nullptr);
}

// A board won with a character of its own (a prize that shows both) stands that character on the board,
// not the player's own.
TEST_F(PopupTest, ABoardWonWithItsOwnCharacterShowsThatCharacterOnIt) {
    ASSERT_TRUE(StandModels());
    const auto other = Characters::CharacterType::nimble;
    ASSERT_NE(PlayerInfo::Instance().Collection().currentCharacter(), other);
    const auto row = Characters::Find(other);
    ASSERT_TRUE(row.has_value());
    CelebrationReward r = Make(O::BoardUnlock, T::specialBoard);
    r.boardType = static_cast<int>(Rovurirediz::BoardType::starboard);
    r.boardShowSpecialCharacter = true;
    r.characterType = static_cast<int>(other);
    RewardManager::AddRewardToUnlock(r);
    popup->Show();
    for (int i = 0; i < 600 && !popup->rewardGo(); ++i) {
        if (popup->waitingForTap()) popup->ContinueTapped();
        engine.runFrame();
    }
    ASSERT_NE(popup->rewardGo(), nullptr);
    const auto* dress = popup->rewardGo()->findInTree<CharacterCustomization>(true);
    ASSERT_NE(dress, nullptr);
    EXPECT_EQ(dress->CurrentCharacterName(), row->modelName);
}

// A new best's backdrop follows what it passed: the own best alone stands the player's board in the
// stripes, a passed friend switches the disco light on instead.
TEST_F(PopupTest, ANewBestShowsTheDiscoLightOnlyWhenSomebodyWasPassed) {
    ASSERT_TRUE(StandModels());
    UIModelController* models = UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    eng::Node& backdrop = engine.world().create("CelebrationBackground");
    auto& lights = backdrop.add<CelebrationBackgroundHelper>();
    models->celebrationBackgroundHelper = eng::Ref<CelebrationBackgroundHelper>(&lights);
    for (const bool passed : {false, true}) {
        SCOPED_TRACE(passed);
        GFellow fellow;
        fellow.Id = fellow.Name = "a";
        fellow.Score = 700;
        SocialSystemManager::Instance().SocialSystem.GFellows = {fellow};
        SocialSystemManager::Instance().InitLeaderboard();
        PlayerInfo::Instance().Social().socialsystemOldScore(passed ? 500 : 800);
        PlayerInfo::Instance().Social().socialsystemNewScore(900);
        backdrop.activate(false);
        lights.shouldRotate = false;
        RewardManager::AddRewardToUnlock(Make(O::NewHighScore, T::highscore));
        popup->Show();
        for (int i = 0; i < 600 && !popup->brag(); ++i) {
            if (popup->waitingForTap()) popup->ContinueTapped();
            engine.runFrame();
        }
        ASSERT_NE(popup->brag(), nullptr);
        for (int i = 0; i < 10; ++i) engine.runFrame();
        EXPECT_TRUE(backdrop.isActiveSelf());
        EXPECT_EQ(lights.shouldRotate, passed) << "the disco light turns";
        RunUntilClosed();
        closes = 0;
        RewardManager::ResetForTests();
        PlayerInfo::Instance()._pendingRewards.clear();
    }
    SocialSystemManager::ResetForTests();
}

// A video box waits behind its own video button with a give-up button beside it; giving it up before a
// video ends the box unpaid, and the popup goes on.
TEST_F(PopupTest, AVideoBoxShowsItsOwnVideoButtonAndGivingUpEndsItUnpaid) {
    struct Case {
        O origin;
        const char* button;
        const char* other;
    };
    for (const Case& c : {Case{O::VideoMysteryBox, "VideoButton", "RealPVPVideoButton"},
                          Case{O::RealPVPVideoMysteryBox, "RealPVPVideoButton", "VideoButton"}}) {
        SCOPED_TRACE(c.button);
        closes = 0;
        const int coins = PlayerInfo::Instance().amountOfCoins();
        RewardManager::AddRewardToUnlock(Make(c.origin, T::coins, 300));
        popup->Show();
        auto shown = [this](const char* name) {
            const eng::Node* n = popup->node().findChild(name);
            return n && n->isActiveSelf();
        };
        EXPECT_TRUE(shown(c.button));
        EXPECT_FALSE(shown(c.other));
        EXPECT_TRUE(shown("GiveUpVideoButton"));
        EXPECT_FALSE(popup->openAreaEnabled());
        popup->GiveupVideoMysterybox();
        EXPECT_FALSE(shown(c.button));
        EXPECT_FALSE(shown("GiveUpVideoButton"));
        engine.runFrames(3);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    }
}

TEST_F(PopupTest, EachBoxRevealCountsInTheBoxStatistics) {
    struct Case {
        O origin;
        int boxes, superBoxes;
    };
    const Case cases[] = {
        {O::MysteryBox, 1, 0},
        {O::SuperMysteryBox, 1, 1},
        {O::CharacterEventSuperMysteryBox, 0, 1},
        {O::TreasureMysteryBoxCoin, 1, 0},
        {O::VideoMysteryBox, 0, 0},
        {O::TokenMysteryBox, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.origin)));
        auto& p = PlayerInfo::Instance();
        if (!p._stats) p._stats = std::make_unique<Statistics>();
        const int boxes = p._stats->Get(Stat::MysteryBoxesOpened);
        const int superBoxes = p._stats->Get(Stat::SuperMysteryBoxesOpened);
        CelebrationPopup::CountOpenedBox(c.origin);
        EXPECT_EQ(p._stats->Get(Stat::MysteryBoxesOpened), boxes + c.boxes);
        EXPECT_EQ(p._stats->Get(Stat::SuperMysteryBoxesOpened), superBoxes + c.superBoxes);
    }
}

// Tokens that complete a character's collection report the unlock once; more tokens to a complete
// collection report nothing.
TEST_F(PopupTest, TokensThatCompleteACharacterReportItsUnlockOnce) {
    testkit::SimulatedPhone phone;
    auto& sdk = testkit::AttachSimulatedActivity();
    sdk.returns("onEvent_SimpleStr", native::Null{});
    sdk.returns("onEvent_SimpleInt", native::Null{});
    auto unlocks = [&sdk](const std::string& kind) {
        int n = 0;
        for (const auto& call : sdk.callsOf("onEvent_SimpleStr"))
            if (call.args.size() >= 2 && call.args[0] == native::Value{kind} &&
                call.args[1] == native::Value{std::string("UnlockByCollect")})
                ++n;
        return n;
    };
    auto& p = PlayerInfo::Instance();
    auto tokens = Make(O::MysteryBox, T::token, 5);
    tokens.characterType = static_cast<int>(Characters::CharacterType::nimble);
    for (int i = 0; i < 400 && !p.Collection().IsCollectionComplete(Characters::CharacterType::nimble); ++i)
        CelebrationPopup::PayoutReward(tokens, false);
    ASSERT_TRUE(p.Collection().IsCollectionComplete(Characters::CharacterType::nimble));
    CelebrationPopup::PayoutReward(tokens, false);
    EXPECT_EQ(unlocks("UnlockCharacter"), 1);
}

// A red packet drawn in the celebration is revealed a second time in the same place with what it holds,
// and only then does the batch go on; its prize is the red packet's own to pay, never the popup's.
TEST_F(PopupTest, ADrawnRedPacketIsRevealedAgainBeforeTheBatchGoesOn) {
    auto packet = Make(O::RedPacket, T::coins, 500);
    packet.isRedPacketAward = true;
    RewardManager::AddRewardToUnlock(packet);
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 2));
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const int keys = PlayerInfo::Instance().amountOfKeys();
    ASSERT_NE(popup->m_redPacketTitle, nullptr);
    popup->Show();
    // The reward in front each time the reveal waits for the player, and whether the red packet's
    // title stands over it.
    std::vector<int> waits;
    std::vector<bool> titled;
    for (int i = 0; i < 60 * 120 && closes == 0; ++i) {
        if (popup->waitingForTap()) {
            waits.push_back(popup->currentReward());
            titled.push_back(popup->m_redPacketTitle->isActiveSelf());
            if (waits.size() == 1)
                popup->OnDrawRedPacketAward();
            else
                popup->ContinueTapped();
        }
        if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
        engine.runFrame();
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(waits, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(titled, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(popup->m_redPacketTitle->isActiveSelf());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 2);
}

// Tokens revealed count for the token missions as their labels show.
TEST_F(PopupTest, RevealedTokensCountForTheTokenMissions) {
    MissionsManager::Clear();
    RewardManager::AddRewardToUnlock(
        CelebrationReward(O::MysteryBox, T::token, 3, static_cast<int>(Characters::CharacterType::lucy), 0));
    popup->Show();
    RunUntilClosed();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(MissionsManager::Total(MissionTarget::Tokens), 3);
}

// A welfare prize's title stands in the labels under an unlock's showcase only; elsewhere the popup's
// top title carries it.
TEST_F(PopupTest, TheLabelsCarryAWelfareTitleUnderAnUnlockOnly) {
    struct Case {
        O origin;
        T type;
        bool labelled;
    };
    for (const Case& c :
         {Case{O::WeeklyChallengeNormal, T::keys, false}, Case{O::BoardUnlock, T::specialBoard, true}}) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        auto reward = Make(c.origin, c.type, 2);
        reward.isWelfare = true;
        reward.welfareStr = "W";
        RewardManager::AddRewardToUnlock(reward);
        popup->Show();
        ASSERT_TRUE(RevealToTheTap());
        ASSERT_NE(popup->labelGo(), nullptr);
        EXPECT_EQ(popup->labelGo()->WelfareTitleObj->isActiveSelf(), c.labelled);
        popup->Hide();
    }
}

// The back key does not pass a red packet by before it is drawn or declined: the reveal waits on with
// its buttons, before the tap and after it.
TEST_F(PopupTest, TheBackKeyLeavesAnUndrawnRedPacketToItsButtons) {
    auto packet = Make(O::RedPacket, T::coins, 500);
    packet.isRedPacketAward = true;
    RewardManager::AddRewardToUnlock(packet);
    popup->Show();
    ASSERT_TRUE(RevealToTheTap());
    eng::Node* buttons = popup->node().findChild("RedPacketButtons/Layout");
    ASSERT_NE(buttons, nullptr);
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped);
        if (tapped) popup->ContinueTapped();
        popup->BackPressed();
        for (int i = 0; i < 30; ++i) engine.runFrame();
        EXPECT_TRUE(popup->waitingForTap());
        EXPECT_TRUE(buttons->isActiveSelf());
    }
    popup->OnDrawRedPacketAward();
    RunUntilClosed();
    EXPECT_EQ(closes, 1);
}

// Declined with its cancel button, a red packet is finished unpaid and the batch goes on.
TEST_F(PopupTest, ADeclinedRedPacketGivesWayToTheNextPrize) {
    auto packet = Make(O::RedPacket, T::coins, 500);
    packet.isRedPacketAward = true;
    RewardManager::AddRewardToUnlock(packet);
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 2));
    const int coins = PlayerInfo::Instance().amountOfCoins();
    popup->Show();
    ASSERT_TRUE(RevealToTheTap());
    auto* helper = popup->node().findChild("RedPacketButtons")->get<RedPacketCelebrationButtonHelper>();
    ASSERT_NE(helper, nullptr);
    helper->OnClickCancelButton();
    std::vector<int> waits;
    RunUntilClosed([&] {
        if (popup->waitingForTap() && (waits.empty() || waits.back() != popup->currentReward()))
            waits.push_back(popup->currentReward());
    });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(waits, (std::vector<int>{1}));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
}

// An avatar frame is revealed on the player's own avatar, which stands while the reveal waits for the
// player and goes with the reveal.
TEST_F(PopupTest, AnAvatarFrameIsRevealedOnThePlayersAvatar) {
    auto frame = Make(O::AvatarFrameUnlock, T::avatarFrame);
    frame.avatarFrameType = AvatarFrameId::NewYear_2019;
    RewardManager::AddRewardToUnlock(frame);
    popup->Show();
    const eng::Node* item = popup->node().findChild("AvatarFrameItem");
    ASSERT_NE(item, nullptr);
    bool shownWhileWaiting = false;
    RunUntilClosed([&] {
        if (popup->waitingForTap()) shownWhileWaiting |= item->isActiveSelf();
    });
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(item->isActiveSelf());
}

// A press held while the game went to the background is released by the return: the box opens.
TEST_F(PopupTest, AReturnFromTheBackgroundReleasesAHeldPress) {
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 20));
    popup->Show();
    ASSERT_TRUE(popup->openAreaEnabled());
    UIScreenController::OnApplicationResumed().invoke();
    EXPECT_FALSE(popup->openingBoxNow()) << "nothing held, nothing opens";
    popup->FingerPressed();
    UIScreenController::OnApplicationResumed().invoke();
    EXPECT_TRUE(popup->openingBoxNow());
}

// The player's finger on the screen: going down it presses the open area (the box shows its pressed
// pose, and a return from the background with the finger still down opens it); lifted during the
// reveal, it skips ahead.
TEST_F(PopupTest, TheFingerPressesTheBoxOnTheWayDownAndATapDuringTheRevealSkips) {
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 20));
    popup->Show();
    eng::Node* box = popup->currentBox();
    ASSERT_NE(box, nullptr);
    auto& clips = box->add<eng::ClipPlayer>();
    clips.playAutomatically = false;
    clips.addClip(std::make_shared<eng::Clip>("down", 1.0f), "down");
    const auto finger = [&](eng::TouchPhase phase) {
        eng::Input::queueTouch(0, {10, 10}, phase);
        engine.runFrame();
    };
    finger(eng::TouchPhase::Began);
    EXPECT_TRUE(clips.isPlaying("down"));
    EXPECT_FALSE(popup->openingBoxNow()) << "a box opens when the finger is lifted";
    UIScreenController::OnApplicationResumed().invoke();
    EXPECT_TRUE(popup->openingBoxNow()) << "the press held over a pause opens the box";
    finger(eng::TouchPhase::Ended);
    engine.runFrame();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the lift that ends the held press skips nothing";
    engine.runFrames(30);  // the box is open and its prize on the way out: a tap now skips
    finger(eng::TouchPhase::Began);
    finger(eng::TouchPhase::Ended);
    EXPECT_EQ(eng::Time::timeScale(), CelebrationPopup::SKIP_TIME_SCALE);
}

// A doubled amount's label swells to the popup's scale times (1.1, 1.25, 1.25) in 0.0875 s and shrinks
// back one and a half times slower.
TEST_F(PopupTest, ADoubledAmountPulsesToItsSizeAndBackInItsTime) {
    eng::Node& label = engine.world().create("DoubledAmount", &popup->node());
    const eng::Vec3 own = popup->node().xform().localScale();
    label.xform().setLocalScale(own);
    popup->startRoutine(popup->TweenScaleUpDown(eng::Ref<eng::Node>(&label)));
    eng::Vec3 peak = own;
    float back = 0;
    for (float t = 0; t < 1 && back == 0; t += eng::Time::delta()) {
        engine.runFrame();
        const eng::Vec3 s = label.xform().localScale();
        if (s.y > peak.y) peak = s;
        if (peak.y > own.y && s == own) back = t + eng::Time::delta();
    }
    EXPECT_NEAR(peak.x / own.x, 1.1f, 0.01f);
    EXPECT_NEAR(peak.y / own.y, 1.25f, 0.01f);
    EXPECT_NEAR(peak.z / own.z, 1.25f, 0.01f);
    EXPECT_NEAR(back, 0.0875f * 2.5f, 0.04f);
}

// The first-run gift gives its score booster and head start once: when the reveal pays it, or at the
// next start when a stop left it pending.
TEST_F(PopupTest, TheFirstRunGiftIsGivenOnceWhetherRevealedOrLeftPending) {
    auto& p = PlayerInfo::Instance();
    const auto gift = Make(O::FirstPlayGift, T::firstplaygift, 0);
    for (const bool revealed : {true, false}) {
        SCOPED_TRACE(revealed);
        closes = 0;
        const int boosters = p.Powerups().GetUpgradeAmount(PowerupType::scorebooster);
        const int headstarts = p.Powerups().GetUpgradeAmount(PowerupType::headstart2000);
        RewardManager::AddRewardToUnlock(gift);
        if (revealed) {
            popup->Show();
            RunUntilClosed();
            EXPECT_EQ(closes, 1);
        } else {
            RewardManager::ResetForTests();  // a restart: only the profile's pending list remains
            RewardManager::PayoutNonMysteryBoxRewards();
        }
        EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::scorebooster), boosters + 1);
        EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::headstart2000), headstarts + 1);
        EXPECT_TRUE(p._pendingRewards.empty());
        RewardManager::PayoutNonMysteryBoxRewards();
        EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::scorebooster), boosters + 1);
    }
}

// The high five of a top run, on the shipped runner avatar and its hand animation, turns the screen
// white at once and fades it back out in a tenth of a second.
TEST_F(PopupTest, ATopRunHighFiveFlashesTheScreenWhiteAndFadesItBackOut) {
    ASSERT_NE(popup->flashEffectSprite, nullptr);
    ASSERT_TRUE(StandModels());
    auto top = Make(O::TopRun, T::topRun);
    top.rank = 2;
    RewardManager::AddRewardToUnlock(top);
    popup->Show();
    ASSERT_TRUE(popup->topRunModelHasHandAnimation);
    popup->FingerReleased();
    engine.runFrame();
    EXPECT_GT(popup->flashEffectSprite->alpha(), 0.6f) << "white at once";
    for (int i = 0; i < 12; ++i) engine.runFrame();
    EXPECT_FLOAT_EQ(popup->flashEffectSprite->alpha(), 0) << "faded back out";
}

// A second top run brought to the front waits for its high five standing still: its character keeps its
// idles, where a box would bob.
TEST_F(PopupTest, ATopRunBroughtToTheFrontStandsStillWhileItWaits) {
    ASSERT_TRUE(StandModels());
    for (const int rank : {2, 3}) {
        auto top = Make(O::TopRun, T::topRun);
        top.rank = rank;
        RewardManager::AddRewardToUnlock(top);
    }
    popup->Show();
    popup->FingerReleased();
    for (int i = 0; i < 60 * 20 && !(popup->currentReward() == 1 && popup->openAreaEnabled()); ++i) {
        if (popup->waitingForTap()) popup->ContinueTapped();
        engine.runFrame();
    }
    ASSERT_EQ(popup->currentReward(), 1);
    ASSERT_TRUE(popup->openAreaEnabled());
    eng::Node* box = popup->currentBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->parent(), nullptr);
    const float y = box->parent()->xform().localPosition().y;
    for (int i = 0; i < 30; ++i) {
        engine.runFrame();
        EXPECT_FLOAT_EQ(box->parent()->xform().localPosition().y, y);
    }
}

// A weekly top run offers its share only where race results may be shared. While the share panel is
// open the taps do not go on with the reveal; closing it brings the button and the continue text back,
// and a moment later a tap goes on again.
TEST_F(PopupTest, ATopRunOffersItsShareAndHoldsTheTapsWhileThePanelIsOpen) {
    ASSERT_NE(popup->topRunShare, nullptr);
    ASSERT_NE(popup->shareBtn, nullptr);
    ASSERT_NE(popup->hUIShare, nullptr);
    ASSERT_NE(popup->hUIPlayer, nullptr);
    for (const bool shareOn : {false, true}) {
        SCOPED_TRACE(shareOn ? "share on" : "share off");
        OnlineSettings::SetForTests({{"isRealPVPShareEnable", shareOn ? "true" : "false"}});
        closes = 0;
        auto top = Make(O::TopRun, T::topRun);
        top.rank = 2;
        top.score = 260000;
        RewardManager::AddRewardToUnlock(top);
        popup->Show();
        EXPECT_FALSE(popup->topRunShare->isActiveSelf()) << "not before the labels";
        popup->FingerReleased();
        for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) engine.runFrame();
        ASSERT_TRUE(popup->waitingForTap());
        EXPECT_EQ(popup->topRunShare->isActiveSelf(), shareOn);
        if (shareOn) {
            popup->OnShare();
            EXPECT_TRUE(popup->shareTopRun);
            EXPECT_FALSE(popup->shareBtn->isActiveSelf());
            EXPECT_FALSE(popup->ContinueLabel->node().isActiveSelf());
            EXPECT_TRUE(popup->hUIShare->node().isActiveSelf());
            EXPECT_TRUE(popup->hUIPlayer->node().isActiveSelf()) << "the card is in the picture";
            for (int i = 0; i < 10; ++i) {
                popup->ContinueTapped();
                engine.runFrame();
            }
            EXPECT_TRUE(popup->waitingForTap()) << "the taps wait while the panel is open";
            EXPECT_FALSE(popup->hUIShare->Busy()) << "the picture is taken";
            EXPECT_FALSE(popup->hUIPlayer->node().isActiveSelf()) << "the card is in the picture only";
            ASSERT_NE(popup->hUIShare->_btnClose, nullptr);
            EXPECT_TRUE(popup->hUIShare->_btnClose->isActiveSelf());
            popup->hUIShare->Close();
            EXPECT_FALSE(popup->hUIShare->node().isActiveSelf());
            EXPECT_TRUE(popup->shareBtn->isActiveSelf());
            EXPECT_TRUE(popup->ContinueLabel->node().isActiveSelf());
            popup->ContinueTapped();
            engine.runFrame();
            EXPECT_TRUE(popup->waitingForTap()) << "the tap that closed the panel does not go on";
            engine.runFrames(10);
            EXPECT_FALSE(popup->shareTopRun);
        }
        popup->ContinueTapped();
        for (int i = 0; i < 10 && closes == 0; ++i) engine.runFrame();
        EXPECT_EQ(closes, 1);
    }
    OnlineSettings::SetForTests({});
}

// The wait for the player's choice: the back key ends it once, a standing offer holds it until it is
// stopped, and a festival award's free double holds it while it is not taken.
TEST_F(PopupTest, TheWaitForAChoiceEndsOnceByTheBackKeyOrWhenStopped) {
    auto festival = Make(O::MysteryBox, T::coins, 500);
    festival.birthyDayLuckyHolidayDouble = true;
    RewardManager::AddRewardToUnlock(festival);
    popup->Show();
    EXPECT_FALSE(popup->ShouldWaitForInput()) << "not offered yet";
    ASSERT_TRUE(popup->CheckDoubleUpButtonShow(festival));
    EXPECT_TRUE(popup->ShouldWaitForInput()) << "the festival's double is not taken";
    popup->skipWaitBackButtonPressed = true;
    EXPECT_FALSE(popup->ShouldWaitForInput());
    EXPECT_TRUE(popup->ShouldWaitForInput()) << "a later wait needs a new press";

    popup->m_needShowRedPacketAward = true;
    popup->StopWaitingForInput();
    EXPECT_TRUE(popup->m_needShowRedPacketAward) << "nothing to stop";
    popup->isWaitingForInput = true;
    eng::Node* video = popup->node().findChild("VideoButton");
    ASSERT_NE(video, nullptr);
    video->activate(true);
    popup->StopWaitingForInput();
    EXPECT_FALSE(popup->isWaitingForInput);
    EXPECT_FALSE(popup->m_needShowRedPacketAward);
    EXPECT_FALSE(video->isActiveSelf());
    eng::Node* festivalButton = popup->node().findChild("LuckyHolidayDouble");
    ASSERT_NE(festivalButton, nullptr);
    festivalButton->get<LuckyHolidayBirthdayDoubleupButton>()->Withdraw();
    EXPECT_FALSE(popup->ShouldWaitForInput()) << "withdrawn, the offer holds nothing";
    popup->Hide();
    EXPECT_FALSE(popup->ShouldWaitForInput()) << "no reward on show";
}

// The next box of a batch comes forward from where it waited into the front slot, where the glow and the
// box effect stand; its own slot stays behind.
TEST_F(PopupTest, TheNextBoxComesForwardIntoTheFrontSlot) {
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 2));
    RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::keys, 3));
    popup->Show();
    eng::Node* front = popup->currentBox() ? popup->currentBox()->parent() : nullptr;
    ASSERT_NE(front, nullptr);
    eng::Node* effect = popup->superMysteryBoxEffect() ? &popup->superMysteryBoxEffect()->node() : nullptr;
    popup->FingerReleased();
    for (int i = 0; i < 60 * 10 && popup->currentReward() == 0; ++i) {
        if (popup->waitingForTap()) popup->ContinueTapped();
        engine.runFrame();
    }
    ASSERT_EQ(popup->currentReward(), 1);
    eng::Node* next = popup->currentBox();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parent(), front);
    EXPECT_GT(next->xform().localPosition().z, 1000) << "it starts from where it waited";
    engine.runFrames(30);
    EXPECT_NEAR(next->xform().localPosition().magnitude(), 0, 1e-3f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), front);
    RunUntilClosed();
    EXPECT_EQ(closes, 1);
}

// A gold box in a batch opens the batch's first box by itself; a gold box further on comes forward
// like any box and waits there for its tap.
TEST_F(PopupTest, AGoldBoxOpensTheBatchByItselfAndWaitsForItsTapWhenItComesForward) {
    struct Case {
        const char* name;
        std::vector<O> batch;
    };
    for (const Case& c :
         {Case{"gold first", {O::GoldBox, O::MysteryBox}}, Case{"gold second", {O::MysteryBox, O::GoldBox}},
          Case{"no gold", {O::MysteryBox, O::MysteryBox}}}) {
        SCOPED_TRACE(c.name);
        closes = 0;
        for (O o : c.batch) RewardManager::AddRewardToUnlock(Make(o, T::keys, 2));
        popup->Show();
        const bool gold = std::find(c.batch.begin(), c.batch.end(), O::GoldBox) != c.batch.end();
        EXPECT_EQ(popup->openingBoxNow(), gold) << "the first box opens without a tap";
        if (!gold) popup->FingerReleased();
        for (int i = 0; i < 60 * 10 && popup->currentReward() == 0; ++i) {
            if (popup->waitingForTap()) popup->ContinueTapped();
            engine.runFrame();
        }
        ASSERT_EQ(popup->currentReward(), 1);
        ASSERT_NE(popup->currentBox(), nullptr);
        engine.runFrames(60);
        EXPECT_FALSE(popup->openingBoxNow()) << "the second box waits for its tap";
        EXPECT_TRUE(popup->openAreaEnabled());
        RunUntilClosed();
        EXPECT_EQ(closes, 1);
    }
}

// The continue text stands by the batch's last reward and the screen's shape.
TEST(CelebrationContinueLabel, StandsByTheLastRewardAndTheScreensShape) {
    struct Case {
        O origin;
        int width, height;
        float y;
    };
    for (const Case& c :
         {Case{O::MysteryBox, 1080, 1920, -225}, Case{O::MysteryBox, 640, 1000, -240},
          Case{O::MysteryBox, 800, 1250, -210}, Case{O::Award, 1536, 2048, -243},
          Case{O::Award, 640, 1000, -243}, Case{O::Award, 800, 1250, -250}, Case{O::Award, 720, 1440, -300},
          Case{O::Award, 1080, 1920, -265}, Case{O::CharacterUnlock, 1080, 1920, -252},
          Case{O::BoardUnlock, 1000, 1400, -242}, Case{O::BoardUnlock, 800, 1250, -242},
          Case{O::CharacterUnlock, 1536, 2048, -225}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.origin)) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const eng::Vec3 at = CelebrationPopup::ContinueLabelPosition(c.origin, c.width, c.height);
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_FLOAT_EQ(at.y, c.y);
        EXPECT_FLOAT_EQ(at.z, -5);
    }
}

// A super box's reveal reads the note that it came from the daily challenge once.
TEST_F(PopupTest, ASuperBoxBatchReadsTheDailyChallengeNoteOnce) {
    PlayerInfo::Instance().Rewards().willShowSMBAfterDailyChallenge = true;
    RewardManager::AddRewardToUnlock(Make(O::SuperMysteryBox, T::keys, 3));
    popup->Show();
    EXPECT_FALSE(PlayerInfo::Instance().Rewards().willShowSMBAfterDailyChallenge);
    EXPECT_FLOAT_EQ(popup->ContinueLabel->node().xform().localPosition().y,
                    CelebrationPopup::ContinueLabelPosition(O::SuperMysteryBox, eng::Screen::width(),
                                                            eng::Screen::height())
                        .y);
    RunUntilClosed();
    EXPECT_EQ(closes, 1);
}

// Asked with two arguments, the popup shows the second under the award line unless the first reads as a
// whole number other than 0.
TEST_F(PopupTest, TheAwardLineShowsTheSecondArgumentUnlessTheFirstIsANonZeroNumber) {
    struct Case {
        std::vector<std::any> args;
        bool shown;
    };
    const std::vector<Case> cases = {
        {{std::string("0"), std::string("A")}, true},
        {{0, std::string("A")}, true},
        {{std::string("award"), std::string("A")}, true},
        {{std::string("12abc"), std::string("A")}, true},
        {{std::string("3"), std::string("A")}, false},
        {{-1, std::string("A")}, false},
        {{std::string("A")}, false},
    };
    ASSERT_NE(popup->labelAwardChange, nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        popup->labelAwardChange->node().activate(false);
        popup->labelAwardChange->text.clear();
        popup->ScreenData(cases[i].args);
        EXPECT_EQ(popup->labelAwardChange->node().isActiveSelf(), cases[i].shown);
        EXPECT_EQ(popup->labelAwardChange->text, cases[i].shown ? "A" : "");
    }
}

// The hunt's hidden prize stands in its period's box; outside the three periods it takes the first's.
TEST_F(PopupTest, TheHuntsHiddenPrizeStandsInItsPeriodsBox) {
    using P = WeeklyHuntManager::PrizePeriodId;
    const std::string boxes = "Prefabs/Celebration/Boxes/";
    for (const auto& [period, box] :
         std::vector<std::pair<P, std::string>>{{P::PeriodOne, "HiddenPrize_blue"},
                                                {P::PeriodTwo, "HiddenPrize_green"},
                                                {P::PeriodThree, "HiddenPrize_red"},
                                                {P::PeriodFour, "HiddenPrize_blue"}}) {
        SCOPED_TRACE(box);
        testkit::LogCapture log;
        EXPECT_EQ(popup->HiddenPrizeBoxFor(period), boxes + box);
        EXPECT_EQ(log.contains("Weekly Hunt Period not available!"), period == P::PeriodFour);
    }
}

// A red envelope waits to be shared: the taps do not go on until its share popup has closed (or the back
// key declines the share); its share button shows meanwhile. Either way it is settled once.
TEST_F(PopupTest, ARedEnvelopeHoldsTheTapsUntilSharedOrDeclined) {
    using Labels = CelebrationPopupLabelTemplate;
    for (const bool share : {true, false}) {
        SCOPED_TRACE(share ? "shared" : "declined");
        closes = 0;
        int paid = 0;
        auto counted = CelebrationPopup::OnRewardPaid().subscribeScoped([&paid](const CelebrationReward& r) {
            if (r.rewardType == T::hongbao) ++paid;
        });
        RewardManager::AddRewardToUnlock(Make(O::ShareHongbao, T::hongbao, 0));
        popup->Show();
        for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) engine.runFrame();
        ASSERT_TRUE(popup->waitingForTap());
        for (int i = 0; i < 30; ++i) {
            popup->ContinueTapped();
            engine.runFrame();
        }
        EXPECT_TRUE(popup->waitingForTap()) << "a tap does not pass the envelope by";
        EXPECT_FALSE(popup->ContinueLabel->node().isActiveSelf());
        ASSERT_NE(popup->labelGo(), nullptr);
        ASSERT_NE(popup->labelGo()->hongbao, nullptr);
        EXPECT_TRUE(popup->labelGo()->hongbao->isActiveSelf()) << "its share button shows";
        if (share) {
            popup->labelGo()->ShareHongbao();
            const auto queued = UIScreenController::popupQueueNames();
            EXPECT_NE(std::find(queued.begin(), queued.end(), "ShareHongbao"), queued.end());
            engine.runFrame();
            EXPECT_TRUE(popup->waitingForTap()) << "the share popup is up";
            // The share popup closes: the continue text comes back, and the next tap goes on.
            ShareHongbao& sharePopup = engine.world().create("ShareHongbao").add<ShareHongbao>();
            sharePopup.ClosePopup();
            engine.runFrame();
            EXPECT_TRUE(popup->ContinueLabel->node().isActiveSelf());
            EXPECT_FALSE(Labels::isShareHongbao);
        } else {
            popup->BackPressed();
        }
        RunUntilClosed();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(paid, 1);
        EXPECT_TRUE(PlayerInfo::Instance()._pendingRewards.empty());
        EXPECT_FALSE(Labels::isShareHongbao);
        EXPECT_FALSE(CelebrationPopup::canShowHongbaoPopup);
        UIScreenController::popupQueue.clear();
    }
}
