// The end of a normal run as the screen controller runs it: which popups the game-over screen opens,
// in which order, for each state of the profile and of the offers.
#include <gtest/gtest.h>

#include "NoticeFixture.h"
#include "engine/platform/Prefs.h"
#include "events/activities/SpecificActivity.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Statistics.h"
#include "online/leaderboards/ChallengeManager.h"
#include "run/control/GameStats.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/NewPlayerGiftPopup.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "testkit/LogCapture.h"
#include "testkit/SimulatedActivity.h"
#include "ui/celebration/RewardManager.h"
#include "ui/ingame/GameOverScreen.h"

using noticetest::NoticeFixture;
using Names = std::vector<std::string>;

namespace {

// A schedule entry with just its kind set; the other fields keep their defaults.
PopupListEntry sales(PopupPopType kind) {
    PopupListEntry e;
    e.popType = kind;
    return e;
}

// The state of the profile and of the offers before a game over, then what that game over must
// leave behind. The defaults describe a player for whom nothing is due, so a row names what
// differs. Designated initializers must follow the order of declaration, so a field moved here has
// to move in the rows as well.
struct ProfileState {
    const char* name;
    int rewardsWaiting = 0;
    // True means the nickname question is already spent, so its popup is not due.
    bool nicknameAsked = true;
    bool online = false;
    int missionsCompleted = 0;
    int rewardReveals = 0;  // reveals counted before this game over
    bool luckyScheduled = false;
    bool newbeeScheduled = false;
    bool familyMode = false;
    bool tryOut = false;
    bool ownsStarterBoard = false;
    // What follows.
    Names popups;
    // The sales queue afterwards, in order. A sales popup that was shown has moved to the end; an
    // untouched queue means another popup took its place or none was shown.
    Names salesLeft;
    // Whether the profile's mark for this gift tier is set afterwards, which can happen without
    // the gift popup opening.
    bool tier8Offered = false;
};

// Starts each test from known offers, flags and preferences. Most of what decides the popups is
// static or stored in preferences, so it would otherwise carry over from one test to the next.
class EndOfRunChain : public NoticeFixture, public ::testing::WithParamInterface<ProfileState> {
  protected:
    void SetUp() override {
        NoticeFixture::SetUp();
        engine.runFrame(0.02);
        PopupManager::PopupList.clear();
        CustomizationDataManager::ResetForTests();
        CustomizationDataManager::IsTryGames = false;
        ChallengeManager::IsNetworkConnected = false;
        eng::Prefs::setInt("HasBoughtParentsModel", 0);
        eng::Prefs::setInt("IsParentsModelOn", 0);
        // A player past the first play: its gift is not among the popups of these game overs.
        PlayerInfo::firstPlay = false;
    }
    // Undoes the settings in SetUp that could change another test's game over, and drops queued
    // rewards before the base fixture is taken down.
    void TearDown() override {
        PopupManager::PopupList.clear();
        CustomizationDataManager::IsTryGames = false;
        ChallengeManager::IsNetworkConnected = false;
        eng::Prefs::setInt("HasBoughtParentsModel", 0);
        eng::Prefs::setInt("IsParentsModelOn", 0);
        RewardManager::ResetForTests();
        NoticeFixture::TearDown();
    }
    // Null until the screen has been loaded once, which is why prepare() pushes it before calling
    // this.
    GameOverScreen* gameOver() {
        return dynamic_cast<GameOverScreen*>(UIScreenController::GetScreenFromCache("GameoverUI"));
    }
    // The game-over screen, loaded by an earlier game over of a plain profile, with its prepared sales
    // popups; the run is on top again.
    GameOverScreen& prepare(Names sales) {
        // Pushing the screen loads it into the cache and runs a first game over, whose popups are
        // then removed. IngameUI has to be on top again afterwards, because GameOverTriggered does
        // nothing while the game-over screen is already there.
        UIScreenController::PushScreen("GameoverUI");
        UIScreenController::RemoveAllPopup();
        UIScreenController::PushScreen("IngameUI");
        GameStats::Instance()->Reset();  // the next run
        GameOverScreen& screen = *gameOver();
        // Filled last, since the first game over works on this queue too and could reorder or
        // empty it.
        screen.gameoverPopup.assign(sales.begin(), sales.end());
        return screen;
    }
};

TEST_P(EndOfRunChain, OpensItsPopupsInOrder) {
    const ProfileState& s = GetParam();
    GameOverScreen& screen = prepare({"A", "B"});
    PlayerInfo& p = PlayerInfo::Instance();
    // The state is set after prepare(), so the game over run there cannot spend the nickname
    // question or a gift tier this case relies on.
    p.hadShowNickName(s.nicknameAsked);
    p.Missions().missionCompletedSum(s.missionsCompleted);
    p.Rewards().RewardUnlockCount(s.rewardReveals);
    ChallengeManager::IsNetworkConnected = s.online;
    if (s.luckyScheduled) PopupManager::PopupList.push_back(sales(PopupPopType::LuckyGift));
    if (s.newbeeScheduled) PopupManager::PopupList.push_back(sales(PopupPopType::NewbeeGift));
    // Family mode needs both preferences, so they are switched together, and a row without it
    // writes zeros.
    eng::Prefs::setInt("HasBoughtParentsModel", s.familyMode ? 1 : 0);
    eng::Prefs::setInt("IsParentsModelOn", s.familyMode ? 1 : 0);
    CustomizationDataManager::IsTryGames = s.tryOut;
    if (s.ownsStarterBoard) p.Boards().UnlockHoverboard(NewPlayerGiftPopup::currentHoverboard, false);
    // Rewards are numbered from 1000, so two waiting rewards are 1000 and 1001 and remain
    // distinct.
    for (int i = 0; i < s.rewardsWaiting; ++i)
        RewardManager::AddRewardToUnlock(CelebrationReward(CelebrationRewardOrigin::MysteryBox,
                                                           CelebrationRewardType::coins, 100, 0, 1000 + i),
                                         false);

    UIScreenController::GameOverTriggered();

    EXPECT_EQ(UIScreenController::GetTopScreenName(), "GameoverUI");
    EXPECT_EQ(UIScreenController::popupQueueNames(), s.popups);
    // Comparing the whole queue catches a sales popup that was used up without being shown, as
    // well as one shown without moving to the end.
    EXPECT_EQ(Names(screen.gameoverPopup.begin(), screen.gameoverPopup.end()), s.salesLeft);
    EXPECT_EQ(p.Offers().Singapore_RuzuviGift_2() != 0, s.tier8Offered);
    // Being offline puts no demand on the mark, as the question then waits for the network; online
    // it must be spent after this game over.
    EXPECT_TRUE(p.hadShowNickName() || !s.online) << "the nickname is asked once online";
    EXPECT_EQ(screen.setupAfterPending(), s.rewardsWaiting > 0) << "the count-up waits for the celebration";
}

// With no schedule the first-pay kinds come every time, so the sales popup shown goes back to the end.
const Names AB{"A", "B"}, BA{"B", "A"}, none{};
// In NothingPending the queue A, B shows A and becomes B, A. With two reveals already counted, a
// scheduled lucky gift takes the place of the sales popup and leaves A, B; with none counted it is
// not due and A shows. A nickname game over shows no sales popup even when no offer is scheduled.
// Family mode empties the sales queue, while a try-out shows nothing and leaves the queue alone.
INSTANTIATE_TEST_SUITE_P(
    States, EndOfRunChain,
    ::testing::Values(
        ProfileState{.name = "NothingPending", .popups = {"A"}, .salesLeft = BA},
        ProfileState{.name = "RewardsWaitLuckyAtThirdReveal",
                     .rewardsWaiting = 2,
                     .rewardReveals = 2,
                     .luckyScheduled = true,
                     .popups = {"CelebrationPopup", "GiftPopupSingapore"},
                     .salesLeft = AB},
        ProfileState{.name = "RewardsWaitLuckyNotDue",
                     .rewardsWaiting = 1,
                     .rewardReveals = 0,
                     .luckyScheduled = true,
                     .popups = {"CelebrationPopup", "A"},
                     .salesLeft = BA},
        ProfileState{.name = "FirstOnlineGameOver",
                     .nicknameAsked = false,
                     .online = true,
                     .newbeeScheduled = true,
                     .popups = {"NickNamePopup", "NewPlayerGiftPopup", "GiftPopupSingapore"},
                     .salesLeft = AB},
        ProfileState{.name = "FirstOnlineGameOverWithoutOffer",
                     .nicknameAsked = false,
                     .online = true,
                     .popups = {"NickNamePopup", "NewPlayerGiftPopup"},
                     .salesLeft = AB},
        ProfileState{.name = "FirstOnlineGameOverOwningTheStarterBoard",
                     .nicknameAsked = false,
                     .online = true,
                     .ownsStarterBoard = true,
                     .popups = {"NickNamePopup"},
                     .salesLeft = AB},
        ProfileState{
            .name = "NicknameWaitsForTheNetwork", .nicknameAsked = false, .popups = {"A"}, .salesLeft = BA},
        ProfileState{.name = "BundleTier8",
                     .missionsCompleted = 3,
                     .newbeeScheduled = true,
                     .popups = {"GiftPopupSingapore"},
                     .salesLeft = AB,
                     .tier8Offered = true},
        ProfileState{.name = "BundleTierDueWithoutOfferIsUsedUp",
                     .missionsCompleted = 3,
                     .popups = {"A"},
                     .salesLeft = BA,
                     .tier8Offered = true},
        ProfileState{.name = "FamilyMode", .familyMode = true, .popups = none, .salesLeft = none},
        ProfileState{.name = "PackageTryOut", .tryOut = true, .popups = none, .salesLeft = AB}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs on the parameterised fixture as a plain test, so GetParam() must not be called here. Three
// game overs in a row show the tier, then a sales popup, then nothing.
TEST_F(EndOfRunChain, ATierIsOfferedOnceThenTheSalesQueueTakesItsTurn) {
    GameOverScreen& screen = prepare({"A", "B"});
    PlayerInfo& p = PlayerInfo::Instance();
    p.hadShowNickName(true);
    p.Missions().missionCompletedSum(3);
    // The tier is due at three missions, and this entry supplies the offer that makes it show. The
    // sales queue is not touched by this game over.
    PopupManager::PopupList.push_back(sales(PopupPopType::NewbeeGift));
    UIScreenController::GameOverTriggered();
    EXPECT_EQ(UIScreenController::popupQueueNames(), Names{"GiftPopupSingapore"});
    UIScreenController::RemoveAllPopup();

    // Puts the run back on top with fresh statistics, as prepare() does. The mission count is
    // still 3, but the tier is spent, so the sales popup gets its turn.
    UIScreenController::PushScreen("IngameUI");
    GameStats::Instance()->Reset();
    UIScreenController::GameOverTriggered();
    EXPECT_EQ(UIScreenController::popupQueueNames(), Names{"A"}) << "fewer than 5 missions: no tier due";
    EXPECT_EQ(screen.gameoverPopup.size(), 2u) << "A goes back to the end of the queue";

    // IngameUI was not pushed again, so this call must return early. If it ran, another popup
    // would join A.
    UIScreenController::GameOverTriggered();
    EXPECT_EQ(UIScreenController::popupQueueNames(), Names{"A"}) << "on top already: nothing happens";
}

TEST_F(EndOfRunChain, PayoutPopupsWaitWhileTheRunIsOnTop) {
    ChallengeManager::hasReward = true;
    eng::Prefs::setInt(ChallengeManager::ATTEND_KEY, 1);
    UIScreenController::PushScreen("IngameUI");
    // Both requests are made during the run and have to be held, not dropped: the change to
    // FrontUI releases them.
    UIScreenController::FirstChallengePrize();
    UIScreenController::QueueFacebookPayoutPopup();
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
    UIScreenController::PushScreen("FrontUI");
    // The queue does not follow the order of the requests. The prize was asked for first, but the
    // payout popup stands in front of it.
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Names{"FacebookPayoutPopup", "ChallengePrize_popup"}));
    EXPECT_FALSE(UIScreenController::_firstChallengePrize);

    UIScreenController::RemoveAllPopup();
    // FrontUI is on top now, so the request is examined at once. With no reward it opens nothing,
    // and its flag is still cleared, so it cannot fire at a later screen change.
    ChallengeManager::hasReward = false;
    UIScreenController::FirstChallengePrize();
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty()) << "no reward to collect";
    EXPECT_FALSE(UIScreenController::_firstChallengePrize) << "cleared either way";
}

// A box left pending by an earlier session is revealed before the run's coins count up.
TEST_F(EndOfRunChain, APendingBoxIsCelebratedBeforeTheCountUp) {
    GameOverScreen& screen = prepare({});
    PlayerInfo& p = PlayerInfo::Instance();
    // Put straight into the profile's pending list, as a loaded profile would have it, without
    // going through RewardManager. The count of 1 below therefore shows that the game over itself
    // took it over.
    p._pendingRewards.push_back(
        CelebrationReward(CelebrationRewardOrigin::MysteryBox, CelebrationRewardType::coins, 100, 0, 4242));
    UIScreenController::GameOverTriggered();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    ASSERT_FALSE(UIScreenController::popupQueueNames().empty());
    // Just the front is checked, since what may follow the celebration is not the point here.
    EXPECT_EQ(UIScreenController::popupQueueNames().front(), "CelebrationPopup");
    EXPECT_TRUE(screen.setupAfterPending()) << "the count-up waits for the celebration";
    EXPECT_FALSE(screen.countingUpCoins());
}

TEST_F(EndOfRunChain, TheCelebrationGoesInFrontOfThePopupOnScreen) {
    UIScreenController::PushScreen("FrontUI");
    UIScreenController::QueuePopup("A");
    // The popup on screen is pushed back, not closed: A stays queued and returns after the
    // celebration. The second call adds nothing, because a celebration is already at the head.
    UIScreenController::QueueMysteryBox();
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Names{"CelebrationPopup", "A"}));
    UIScreenController::QueueMysteryBox();
    EXPECT_EQ(UIScreenController::popupQueueNames(), (Names{"CelebrationPopup", "A"})) << "heads it already";
}

TEST_F(EndOfRunChain, WeeklyHuntPayoutsByType) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Amounts are compared with these starting values, as the profile may already hold coins and
    // keys.
    const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    using O = CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    const CelebrationReward coinReward(O::WeeklyChallengeNormal, T::coins, 250, 0, 1);
    const CelebrationReward keyReward(O::WeeklyChallengeNormal, T::keys, 3, 0, 2);
    const CelebrationReward board(O::WeeklyChallengeNormal, T::specialBoard, 1, 0, 3);
    const std::vector<CelebrationReward> rewards{coinReward, keyReward, board};
    for (const auto& r : rewards) p._pendingRewards.push_back(r);
    // Walks the local copy and not the pending list, because a payout removes its reward from that
    // list and would invalidate the loop's iterators. Three rewards go in, coins and keys are paid
    // and removed, and the board remains.
    for (const auto& r : rewards) UIScreenController::PayoutWeeklyHuntReward(r);
    EXPECT_EQ(p.amountOfCoins(), coins + 250);
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    ASSERT_EQ(p._pendingRewards.size(), 1u) << "the board is not paid here and stays pending";
    EXPECT_EQ(p._pendingRewards.front().rewardType, T::specialBoard);
}

// The money flow of a coin or key grant paid here names the weekly challenge, whatever the reward's origin.
TEST_F(EndOfRunChain, PayoutMoneyFlowNamesTheWeeklyChallenge) {
    testkit::SimulatedPhone phone;
    auto& sdk = testkit::AttachSimulatedActivity();
    // Gives each of these bridge methods an answer, so the payout can make its calls and they can
    // be read back afterwards.
    for (const char* m : {"onEvent_SimpleStr", "onEvent_SimpleInt", "MoneyFlow"})
        sdk.returns(m, native::Null{});
    using O = CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    struct Case {
        O origin;
        T type;
    };
    constexpr int kWeeklyChallenge = 11;  // its code in the reason table
    // Two rows carry the weekly origin and the other four do not, yet all must report the same
    // reason. A payout that derived the reason from the origin would pass the first two and fail
    // the rest.
    const Case cases[] = {{O::WeeklyChallengeNormal, T::coins},
                          {O::WeeklyChallengeNormal, T::keys},
                          {O::TopRun, T::keys},
                          {O::ActivityAward, T::coins},
                          {O::Award, T::coins},
                          {O::SuperMysteryBox, T::coins}};
    PlayerInfo& p = PlayerInfo::Instance();
    int uid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.origin)) + " " + std::string(NameOf(c.type)));
        // Each reward gets a new id, 101 for the first, so a payout cannot be confused with one
        // from an earlier row.
        const CelebrationReward r(c.origin, c.type, 7, 0, ++uid);
        p._pendingRewards.push_back(r);
        // The recorded calls pile up over the rows, so the check is for exactly one more than
        // before this payout.
        const std::size_t before = sdk.callsOf("MoneyFlow").size();
        UIScreenController::PayoutWeeklyHuntReward(r);
        const auto calls = sdk.callsOf("MoneyFlow");
        ASSERT_EQ(calls.size(), before + 1);
        // The third argument is the amount paid and the fourth the reason code.
        EXPECT_EQ(calls.back().args.at(2), native::Value(7));
        EXPECT_EQ(calls.back().args.at(3), native::Value(kWeeklyChallenge));
    }
}

}  // namespace

namespace {

// The first character of the catalogue unlocked that way.
std::optional<Characters::CharacterType> characterUnlockedBy(Characters::UnlockType how) {
    // Walks the type codes from 0 to 98 and skips those with no catalogue entry. A price of zero
    // is skipped as well, since such a character would need no tokens and could not be seen
    // incomplete.
    for (int i = 0; i < 99; ++i) {
        const auto t = static_cast<Characters::CharacterType>(i);
        if (auto m = Characters::Find(t); m && m->unlockType == how && m->Price > 0) return t;
    }
    return std::nullopt;
}

TEST_F(EndOfRunChain, ACompletedTokenCharacterIsCelebratedAndACoinCharacterCounted) {
    using U = Characters::UnlockType;
    PlayerInfo& p = PlayerInfo::Instance();
    struct Case {
        U how;
        bool familyCloses;
        bool celebrated;
    };
    // Both token rows find the same character. In the second its tokens are already there from the
    // first, so it is the family flag alone that keeps the celebration away.
    for (const Case& c :
         {Case{U::tokens, false, true}, Case{U::tokens, true, false}, Case{U::coins, false, false}}) {
        // The rewards of the previous row are dropped, so the counts below belong to this one.
        RewardManager::ResetForTests();
        const auto type = characterUnlockedBy(c.how);
        ASSERT_TRUE(type.has_value());
        ParentsModelManager::Instance().NeedToCloseUnlockCharacterAnimation = c.familyCloses;
        const int owned = p._stats ? p._stats->Get(Stat::OwnCharacters) : 0;
        const int price = Characters::Find(*type)->Price;
        controller->OnTokenPickUp(static_cast<int>(*type));
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0) << "not complete yet";
        // A token character takes as many tokens as its price. For a coin character the division
        // rounds down and the extra one makes up for it: a price of 500 gives 500 / 200 + 1 = 3,
        // and 3 times 200 is 600, which covers the price.
        p.Collection().CollectToken(*type, c.how == U::coins ? price / 200 + 1 : price, false, false);
        controller->OnTokenPickUp(static_cast<int>(*type));
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), c.celebrated ? 1 : 0) << static_cast<int>(c.how);
        // A completed coin character is not celebrated but raises the statistic by one. The
        // statistics object may be null, and then there is nothing to compare.
        if (c.how == U::coins && p._stats) {
            EXPECT_EQ(p._stats->Get(Stat::OwnCharacters), owned + 1);
        }
    }
    // The manager outlives the test, so its flag is put back for those that follow.
    ParentsModelManager::Instance().NeedToCloseUnlockCharacterAnimation = false;
}

}  // namespace

TEST_F(EndOfRunChain, TheActivityCentreAsksForThePopupOfTheFirstActivityBySortId) {
    UIScreenController::PushScreen("FrontUI");
    // This fixture has no popup layouts: asking for one shows as the template it could not load.
    const struct {
        // The sort id picks the popup, and for sort id 5 the activity id decides further: 4 asks
        // for the gold box and 6 for the great wall. Sort id 99 asks for none.
        int sortId, activityId;
        const char* popup;  // nullptr: none
    } cases[] = {{1, 0, "NewActivityPopup"},
                 {4, 0, "NewActivityPopup"},
                 {5, 4, "CollectGoldBoxActivityPopup"},
                 {5, 6, "CollectGreatWallActivityPopup"},
                 {9, 0, "ScratchPopup"},
                 {99, 0, nullptr}};
    for (const auto& c : cases) {
        SpecificActivitySystem first;
        first.sortId = c.sortId;
        first.activityId = c.activityId;
        SpecificActivity::listActivitySystem = {first};
        // A new capture for each row, so a template named by an earlier row cannot satisfy this
        // one.
        testkit::LogCapture log;
        UIScreenController::QueueNewActivityPopup();
        // The failed load names the popup that was asked for, which stands in for seeing it open.
        // For the row without a popup no such message may appear.
        EXPECT_EQ(log.contains("Template not found: 'Prefabs/Popups/"), c.popup != nullptr) << c.sortId;
        if (c.popup) {
            EXPECT_TRUE(log.contains(std::string("Prefabs/Popups/") + c.popup)) << c.popup;
        }
        UIScreenController::RemoveAllPopup();
    }
    // Without a list the request is examined once: nothing opens, then or at a later screen change.
    SpecificActivity::listActivitySystem.clear();
    // This capture covers both the request and the later screen change, so a popup opened at
    // either moment would be seen.
    testkit::LogCapture log;
    UIScreenController::QueueNewActivityPopup();
    EXPECT_FALSE(UIScreenController::_newActivityPopupQueued);
    SpecificActivitySystem first;
    first.sortId = 1;
    // The list is filled after the request was dropped. If the request were still held, this
    // screen change would open NewActivityPopup.
    SpecificActivity::listActivitySystem = {first};
    UIScreenController::PushScreen("FrontUI");
    EXPECT_FALSE(log.contains("Prefabs/Popups/NewActivityPopup"));
    // The list is static and would reach the next test.
    SpecificActivity::listActivitySystem.clear();
}
