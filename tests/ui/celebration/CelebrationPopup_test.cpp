#include "ui/celebration/CelebrationPopup.h"

#include <functional>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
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
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    static CelebrationReward Make(O origin, T type, int amount = 1) {
        CelebrationReward r;
        r.origin = origin;
        r.rewardType = type;
        r.amount = amount;
        return r;
    }
    // Runs frames, opening the box and tapping whenever the reveal waits for it, until the popup closed or time ran out;
    // calls `each` once per frame.
    void RunUntilClosed(const std::function<void()>& each = {}, int maxFrames = 60 * 120) {
        for (int i = 0; i < maxFrames && closes == 0; ++i) {
            if (popup->waitingForTap()) popup->ContinueTapped();
            if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
            engine.runFrame();
            if (each) each();
        }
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
        {T::powerup, O::MysteryBox, [&] { return p.Powerups().GetUpgradeAmount(PowerupType::headstart2000); }, 3},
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

TEST_F(PopupTest, TimeScaleFollowsTheBoughtBatchTheSkipAndIsRestoredOnHide) {
    eng::Time::setTimeScale(0.5f);
    for (int i = 0; i < 3; ++i) RewardManager::AddRewardToUnlock(Make(O::MysteryBox, T::coins, 10 + i));
    popup->remainingOpenMysteryBoxTimes = 3;
    std::vector<float> scales{eng::Time::timeScale()};
    popup->Show();
    scales.push_back(eng::Time::timeScale());
    bool skipped = false;
    RunUntilClosed([&] {
        const float s = eng::Time::timeScale();
        if (s != scales.back()) scales.push_back(s);
        // The last box of the batch is skipped once its prize moves.
        if (!skipped && popup->currentReward() == 2 && popup->openingBoxNow() && s == 2.5f) {
            popup->SkipNow();
            skipped = true;
        }
    });
    EXPECT_EQ(closes, 1);
    // Between two boxes of the batch the scale is 1 only inside one frame.
    EXPECT_EQ(scales, (std::vector<float>{0.5f, 2.5f, 4, 1, 0.5f}));
    EXPECT_EQ(popup->remainingOpenMysteryBoxTimes, 0);
    EXPECT_EQ(eng::Time::timeScale(), 0.5f);
}

TEST_F(PopupTest, ARewardGrantedDuringTheRevealFormsTheNextBatchAndOnCloseRunsOnce) {
    int onCloseRuns = 0;
    CelebrationPopup::onClose = [&] { ++onCloseRuns; };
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

TEST_F(PopupTest, TheLayoutHoldsEveryBoxAndShowsTheRevealedPrizeWithItsCountUp) {
    for (const auto& [name, _] : std::vector<std::pair<const char*, int>>{{"Background", 0},
                                                                          {"BoxEffect", 0},
                                                                          {"Glow", 0},
                                                                          {"Title", 0},
                                                                          {"Prize", 0},
                                                                          {"SubLabel", 0},
                                                                          {"CountLabel", 0},
                                                                          {"ContinueLabel", 0},
                                                                          {"CoinCounter", 0},
                                                                          {"LabelAwardChange", 0},
                                                                          {"VideoButton", 0}})
        EXPECT_NE(popup->node().findChild(name), nullptr) << name;
    for (O o : {O::MysteryBox, O::SuperMysteryBox, O::VideoMysteryBox, O::TokenMysteryBox, O::MysteryBoxMini,
                O::BirthdayBox, O::GoldBox, O::Award, O::WeeklyChallengeHiddenPrize, O::TreasureMysteryBox,
                O::TopRun})
        EXPECT_NE(popup->node().findChild("BoxParent/" + std::string(CelebrationPopup::LookFor(o).box)),
                  nullptr)
            << NameOf(o);

    RewardManager::AddRewardToUnlock(Make(O::SuperMysteryBox, T::coins, 1200));
    popup->Show();
    auto* box = popup->node().findChild("BoxParent/SuperMysteryBox");
    EXPECT_TRUE(box->isActiveSelf());
    EXPECT_FALSE(popup->node().findChild("BoxParent/MysteryBox")->isActiveSelf());
    popup->FingerReleased();
    auto* count = popup->node().findChild("CountLabel");
    std::vector<std::string> counts;
    for (int i = 0; i < 60 * 8 && !popup->waitingForTap(); ++i) {
        engine.runFrame();
        if (count->isActiveSelf() && (counts.empty() || counts.back() != count->get<ui::Label>()->text))
            counts.push_back(count->get<ui::Label>()->text);
    }
    EXPECT_FALSE(box->isActiveSelf());
    EXPECT_EQ(popup->node().findChild("Prize")->get<ui::Label>()->text, "1200");
    ASSERT_GT(counts.size(), 10u);
    EXPECT_EQ(counts.back(), "+1200");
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
