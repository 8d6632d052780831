// The screen controller's fixed sequences between a run and the menus: the end-of-run chain of
// celebrations and offers, the duel's end, leaving the run with its weekly-hunt payouts, the unlock
// celebrations and the payout popups that wait for a screen that allows them.
#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/festival/FestivalRunHooks.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Trophies.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/TopRunRewards.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPResultScreen.h"
#include "run/control/Game.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/NewPlayerGiftPopup.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

#include "events/activities/SpecificActivity.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/GameOverScreen.h"

namespace {
const std::vector<int> PopAreaSet{1, 2};

// The first server gift package with a frequency, one of the package types and a pop area of the end
// of a run; null when none.
const CustomizationDataStruct* firstPackage(std::initializer_list<int> types) {
    // The table's order decides, not the order of the types asked for: with {24, 25, 26}, a
    // package of type 26 listed ahead of one of type 24 is the one returned.
    for (const CustomizationDataStruct& p : CustomizationDataManager::data())
        if (p.frequency != 0 && std::find(types.begin(), types.end(), p.packageType) != types.end() &&
            std::find(PopAreaSet.begin(), PopAreaSet.end(), p.popArea) != PopAreaSet.end())
            return &p;
    return nullptr;
}
}  // namespace

// ---- the end of a normal run -----------------------------------------------------------------------

void UIScreenController::GameOverTriggered() {
    // With no controller to show a screen, the static state alone is updated: the missions leave
    // the run and the top screen takes the name that _TopScreenName() is compared with in the
    // other path.
    if (auto* c = Instance()) return c->_GameOverTriggered();
    MissionsManager::Instance().inRun(false);
    topScreenName = "GameoverUI";
}

void UIScreenController::_GameOverTriggered() {
    // A second trigger while the screen is already on top must stop here, before RunCompleted()
    // counts the same run twice.
    if (_TopScreenName() == "GameoverUI") return;
    PlayerInfo::Instance().Prompts().RunCompleted();
    MissionsManager::Instance().inRun(false);
    if (UIScreen* screen = GetActivateScreen("GameoverUI")) _ShowScreen("GameoverUI", *screen);
}

// The steps pass their outcome down through three flags. offersAllowed drops when the lucky gift
// opens, salesMayRun drops when a new-player offer opens, and isStopQueuePopup holds back step 3.
// Moving a step changes what the later ones may show.
void UIScreenController::RunEndOfRunChain(UIScreen& screen) {
    // For a screen of another type the cast gives null. The chain then still runs, but without the
    // mystery box setup calls and without a sales popup.
    auto* gameOver = dynamic_cast<GameOverScreen*>(&screen);
    // Back on a run already settled (from a friends screen, a shop): its chain has run.
    if (gameOver && !gameOver->settledAtLastShow()) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    if (gameOver) gameOver->SetupBeforeMysteryBox();

    // 1. The celebration of the rewards that wait to be revealed.
    bool offersAllowed = true;
    // With nothing to reveal, the screen goes straight on to its after-box setup. Otherwise that
    // setup is not called from this chain, because the celebration comes first.
    if (RewardManager::rewardsToUnlockCount() < 1) {
        if (gameOver) gameOver->SetupAfterMysteryBox();
    } else {
        _QueuePopup("CelebrationPopup", false);
        FrontScreen::shouldShowLucky_ = true;
        // The counter goes up by one for the chain, not for each reward: three waiting rewards
        // still add 1.
        profile.Rewards().RewardUnlockCount(profile.Rewards().RewardUnlockCount() + 1);
        profile.SaveIfDirty();
        const PopupListEntry* lucky = PopupManager::FirstOfKind(PopupManager::PopType::LuckyGift);
        // Either source is enough, and a null lucky is passed on when a package of type 23 is what
        // allowed the call. Offers are held back only if ShowLucky reports that it opened; a
        // refusal leaves offersAllowed true for step 2.
        if ((lucky || firstPackage({23})) && GiftPopupSingapore::ShowLucky(true, lucky)) {
            FrontScreen::shouldShowLucky_ = true;
            offersAllowed = false;
        }
    }

    // 2. The nickname and the new-player offers.
    bool salesMayRun = false;
    const PopupListEntry* newbee = PopupManager::FirstOfKind(PopupManager::PopType::NewbeeGift);
    // Both conditions matter: without a network the nickname flag stays unset, so a later game
    // over can still ask, and this one takes the ordinary offer branch below.
    if (!profile.hadShowNickName() && ChallengeManager::IsNetworkConnected) {
        profile.hadShowNickName(true);
        _QueuePopup("NickNamePopup", false);
        // While this is set, step 3 opens no sales popup, whatever salesMayRun says. It is cleared
        // at the end of the chain.
        isStopQueuePopup = true;
        FrontScreen::showNewBee_Robot_ = true;
        if (!profile.Offers().hadShowNewPlayerGift()) {
            // ShowIfNeed() decides for itself whether to open. The flag is set after it either
            // way, so the gift is tried once per profile from here.
            NewPlayerGiftPopup::ShowIfNeed();
            profile.Offers().hadShowNewPlayerGift(true);
        }
        salesMayRun = offersAllowed;
        const CustomizationDataStruct* package = firstPackage({24});
        if ((newbee || package) &&
            showNewBeeGifgPopup("com.tovrek.velmorglidders.FirstGift", newbee, package))
            salesMayRun = false;
    } else if (offersAllowed) {
        // The due tier counts as offered from this game over on, whether or not it shows below.
        const std::string id = GetBundleAppTier(true);
        // Sales are allowed unless the tier offer below really opens. An empty id, a missing
        // source or a bundle that can't be bought all leave this true.
        salesMayRun = true;
        const CustomizationDataStruct* package = firstPackage({24, 25, 26});
        if ((newbee || package) && !id.empty()) {
            // Writes out the tier flag that GetBundleAppTier(true) has just set, before the popup
            // is prepared.
            profile.SaveIfDirty();
            if (showNewBeeGifgPopup(id, newbee, package)) salesMayRun = false;
        }
    }

    // 3. At most one of the game-over screen's sales popups.
    if (CustomizationDataManager::IsTryGames) {
        // The try ends (the player's own items back) and the package's popup opens again.
        GiftManager::OnTryPopupGameOverAction();
        // Ending a try takes the place of the sales popup, since the two are branches of the same
        // if.
        isStopQueuePopup = true;
    } else if (!isStopQueuePopup && salesMayRun && gameOver) {
        // Reached when no try is running, nothing has set the stop flag, and neither the lucky
        // gift nor a new-player offer has opened.
        GameOverScreen::shouldCallShow = false;
        GameOverScreen::TakeSalesPopupTurn();
    }

    // 4. The free character's popup.
    if (profile.Prompts().IsTutorialCompleted() && FreeCharacterManager::CheckPopup())
        _QueuePopup("FreeCharacterPopup", false);
    Game::isTryEffectSkill = false;
    // Must be reset here, or the next run's chain would start with its sales step blocked.
    isStopQueuePopup = false;
}

// Hands out one tier per call, the lower first. With six missions completed and both flags at 0,
// successive calls with canSet give bundletier8, then bundletier15, then an empty string. Without
// canSet nothing is marked, so repeated calls give the same answer. Saving the profile is left to
// the caller.
std::string UIScreenController::GetBundleAppTier(bool canSet) {
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoOffers& offers = profile.Offers();
    const int missions = profile.Missions().missionCompletedSum();
    if (missions >= 3 && offers.Singapore_RuzuviGift_2() == 0) {
        if (canSet) offers.Singapore_RuzuviGift_2(1);
        return "com.tovrik.velmorglidders.bundletier8";
    }
    // Reached with fewer than three missions or once the first tier is marked. At four missions
    // with the first tier marked, this fails too and the result is empty.
    if (missions >= 5 && offers.Singapore_RuzuviGift_3() == 0) {
        if (canSet) offers.Singapore_RuzuviGift_3(1);
        return "com.tovrik.velmorglidders.bundletier15";
    }
    return {};
}

// Returns false, with no popup field touched, when the bundle can't be bought; the caller relies
// on that to keep its sales popup allowed. The two untyped pointers are cast without a check, so
// ac must point to a PopupListEntry and giftData to a CustomizationDataStruct. Either may be null.
bool UIScreenController::showNewBeeGifgPopup(const std::string& id, const void* ac, const void* giftData) {
    if (!PlayerInfo::Instance().Offers().CanBuyBundle(id)) return false;
    // An id without an entry gives an empty text instead of a string lookup.
    auto find = [&](const std::map<std::string, std::string>& dict) {
        auto it = dict.find(id);
        return it == dict.end() ? std::string() : Strings::Get(std::string_view(it->second));
    };
    // The popup's texts, tier and sources are static, so a later offer overwrites them. They are
    // all filled before QueuePopup(), so a popup that opens at once finds this offer's values.
    GiftPopupSingapore::title_ = find(GiftPopupSingapore::NewbeeGiftTitleDict);
    GiftPopupSingapore::subTitle_ = find(GiftPopupSingapore::NewbeeGiftSubTitleDict);
    GiftPopupSingapore::buttonText_ = Strings::Get(std::string_view("UI_LAYOUT_STORE_BUY_NOW"));
    GiftPopupSingapore::inAppTier_ = id;
    GiftPopupSingapore::showOnlyOneTime = true;
    GiftPopupSingapore::onlyOneTimeTagText_ = Strings::Get(std::string_view("LUCKY_GIFT_TAG"));
    GiftPopupSingapore::SetSources(static_cast<const PopupListEntry*>(ac),
                                   static_cast<const CustomizationDataStruct*>(giftData));
    QueuePopup("GiftPopupSingapore");
    return true;
}

// ---- the end of a duel -----------------------------------------------------------------------------

void UIScreenController::PVPOverTriggered() {
    if (auto* c = Instance()) return c->_PVPOverTriggered();
    topScreenName = "PVPResultScreen2";
}

void UIScreenController::_PVPOverTriggered() {
    // Without this guard, a repeated trigger on the result screen would clear the coin flags below
    // and pay the same run's coins again.
    if (_TopScreenName() == "PVPResultScreen2") return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Prompts().RunCompleted();
    MissionsManager::Instance().inRun(false);
    // A new duel: both coin flags clear, then the run's coins are paid once, whichever screen follows.
    PVPResultScreen::giveCoin_ = false;
    PVPResultScreen2::giveCoin_ = false;
    PVPResultScreen2::GiveCoin();
    CollectGreatWallManager::Instance().GameOverHandle();
    PVPManager& pvp = PVPManager::Instance();
    // The duel ends in one of two ways. If the other player has finished too, the result is shown
    // now; otherwise the duel is recorded as unpaid and the wait screen opens.
    if (pvp.MatchPlayer.Other.IsEnd) {
        // The inputs have to be in place before the screen is activated and shown.
        PVPResultScreen2::SetInputs(pvp.MatchPlayer);
        profile.SaveIfDirty();
        if (UIScreen* screen = GetActivateScreen("PVPResultScreen2"))
            _ShowScreen("PVPResultScreen2", *screen);
        return;
    }
    // The message says that settlement is in progress and the reward will be given later.
    eng::Log::info("结算中，后面再给奖励");
    // The record kept under the duel's id holds the trophies and rank from before the duel as well
    // as the current ones, so settling it later doesn't depend on the live duel data.
    const auto& me = pvp.MyPlayerData;
    // Saved before the wait screen shows: a quit from there still finds the duel to settle.
    profile.Pvp().AddToPvpNotPayList(pvp.MatchPlayer.PvpId, me.PreTrophy, me.PreRank, me.AmountOfCups,
                                     me.Rank);
    profile.SaveIfDirty();
    _PushScreen(nullptr, std::string(UIScreens::PVP_WAIT_SETTLE_SCREEN));
}

// ---- leaving the run -------------------------------------------------------------------------------

void UIScreenController::GoToMainMenuFromGame(eng::Node*) {
    if (auto* c = Instance()) {
        // Payouts happen before the front screen is activated, so it opens on balances that
        // already include them.
        c->_GoToMainMenuFromGame();
        if (UIScreen* front = c->GetActivateScreen("FrontUI")) c->_ShowScreen("FrontUI", *front);
    }
}

void UIScreenController::_GoToMainMenuFromGame() {
    // Without a game there is no run to stop, but the weekly-hunt rewards below are still paid.
    if (Game* game = Game::Instance()) {
        MissionsManager::Instance().inRun(false);
        game->StartTopMenu();
        game->TriggerPause(false);
    }
    PayWeeklyHuntIfNeeded();
}

void UIScreenController::PayWeeklyHuntIfNeeded() {
    // Rewards are paid one at a time. A board that PayoutWeeklyHuntReward declines ends that call
    // alone, and the loop goes on to the next reward.
    for (const CelebrationReward& reward : RewardManager::GetAndClearWeeklyHuntRewardsToUnlock())
        PayoutWeeklyHuntReward(reward);
}

void UIScreenController::PayoutWeeklyHuntReward(const CelebrationReward& reward) {
    using T = CelebrationRewardType;
    // The prize and the reward leaving the pending list are saved in one write.
    PlayerInfo::SaveBatch oneWrite;
    PlayerInfo& p = PlayerInfo::Instance();
    // Used as the level in the money-flow events for coins and keys.
    const int level = p.Missions().missionCompletedSum();
    switch (reward.rewardType) {
        case T::coins:
            // The balance is raised before logging because MoneyFlow takes the new balance as well
            // as the change: 500 coins and a reward of 200 log 700 and 200.
            p.amountOfCoins(p.amountOfCoins() + reward.amount);
            EventLog::MoneyFlow(EventLog::add, p.amountOfCoins(), reward.amount,
                                EventLog::CurrencyReason().codeOf(EventLog::WEEKLYCHALLENGE),
                                EventLog::CurrencyType().codeOf(EventLog::GOLD), level, "");
            EventLog::LogInt(EventLogType::GetCoins, "GetFromPlaying", reward.amount);
            EventLog::LogInt(EventLogType::GetCoins, "GetCoins", reward.amount);
            break;
        case T::powerup:
            p.Powerups().IncreaseUpgradeAmount(reward.powerupType, reward.amount);
            break;
        case T::token:
            // The reward stores its character and trophy as plain integers, hence the casts here
            // and in the trophy case.
            p.Collection().CollectToken(static_cast<Characters::CharacterType>(reward.characterType),
                                        reward.amount, false, true);
            break;
        case T::trophy:
            p.Rewards().UnlockTrophy(static_cast<Trophies::Trophy>(reward.trophyType));
            break;
        case T::keys:
            p.amountOfKeys(p.amountOfKeys() + reward.amount);
            EventLog::LogInt(EventLogType::GetKeys, "GetFromPlaying", reward.amount);
            EventLog::LogInt(EventLogType::GetKeys, "GetKeys", reward.amount);
            EventLog::MoneyFlow(EventLog::add, p.amountOfKeys(), reward.amount,
                                EventLog::CurrencyReason().codeOf(EventLog::WEEKLYCHALLENGE),
                                EventLog::CurrencyType().codeOf(EventLog::KEY), level, "");
            break;
        case T::topRun:
            // This case changes no balance: it records the statistics, and the reward is then
            // marked as paid like the others.
            TopRunRewardHelper::TrackRewardStats(reward);
            break;
        case T::firstplaygift:
            // A first-run gift a stop left pending is given here, once, as its reveal would have.
            p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, 1);
            // The gift is fixed at one of each powerup; reward.amount isn't consulted.
            p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, 1);
            break;
        case T::specialBoard:
            // A board is paid by its reveal, never here: one a weekly-hunt box rolled is not unlocked by
            // the roll, so removing it unpaid would lose the board for good. It stays pending for the
            // celebration popup to show.
            return;
        // A new reward type needs its own case: from here it would be given nothing and still be
        // marked as paid below.
        default:
            break;
    }
    RewardManager::RewardPayedOut(reward);
    p.SaveIfDirty();
}

// ---- celebrations ----------------------------------------------------------------------------------

void UIScreenController::QueueMysteryBox() {
    const std::string name = "CelebrationPopup";
    // If the celebration is already the current popup, no second one is opened for the added
    // reward.
    if (GetCurrentPopupName() == name) return;
    if (IsPopupQueueEmpty())
        QueuePopup(name);
    else
        PushPopup(name);
}

namespace {
// The reward goes on the list before the popup is requested, so a celebration that opens at once
// has it to show.
void addAndCelebrate(CelebrationReward reward) {
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueueMysteryBox();
}
}  // namespace

// Describes the unlock for the celebration; this method itself doesn't change which characters the
// player owns.
void UIScreenController::ShowUnlockAnimationForCharacter(int ctype, int themeIndex) {
    CelebrationReward r;
    r.origin = CelebrationRewardOrigin::CharacterUnlock;
    r.rewardType = CelebrationRewardType::character;
    r.characterType = ctype;
    r.characterOutfitIndex = themeIndex;
    addAndCelebrate(r);
}

void UIScreenController::ShowUnlockAnimationForHoverboard(Rovurirediz::BoardType boardType, int boardPower,
                                                          bool showSpecialCharacter,
                                                          int specialCharacterType) {
    CelebrationReward r;
    r.origin = CelebrationRewardOrigin::BoardUnlock;
    r.rewardType = CelebrationRewardType::specialBoard;
    r.boardType = static_cast<int>(boardType);
    r.boardPower = boardPower;
    r.boardShowSpecialCharacter = showSpecialCharacter;
    // Without the flag, specialCharacterType is ignored and the reward keeps its default
    // character.
    if (showSpecialCharacter) r.characterType = specialCharacterType;
    addAndCelebrate(r);
}

// Differs from ShowUnlockAnimationForHoverboard in its origin, which marks a character and board
// unlocked together, and in leaving the special-character fields at their defaults.
void UIScreenController::ShowUnlockAnimationForHoverboard2(Rovurirediz::BoardType boardType, int boardPower) {
    CelebrationReward r;
    r.origin = CelebrationRewardOrigin::CharacterAndBoardUnlock;
    r.rewardType = CelebrationRewardType::specialBoard;
    r.boardType = static_cast<int>(boardType);
    r.boardPower = boardPower;
    addAndCelebrate(r);
}

void UIScreenController::ShowUnlockTreasure(int treasureID) {
    CelebrationReward r;
    r.origin = CelebrationRewardOrigin::NormalAward;
    r.rewardType = CelebrationRewardType::treasure;
    // For a treasure, amount carries its id and not a quantity: treasure 7 is stored as amount 7.
    // Code that reads amount has to check rewardType first.
    r.amount = treasureID;
    addAndCelebrate(r);
}

void UIScreenController::PushPosterCelebrationScreen() {
    PlayerInfo& p = PlayerInfo::Instance();
    CelebrationReward r;
    r.origin = CelebrationRewardOrigin::Poster;
    r.rewardType = CelebrationRewardType::poster;
    r.characterType = static_cast<int>(p.Collection().currentCharacter());
    r.characterOutfitIndex = p.Collection().currentThemeIndex();
    // Unlike the unlock methods above, this adds the reward without asking for the popup, so the
    // celebration has to be opened from elsewhere.
    RewardManager::AddRewardToUnlock(r, true);
}

void UIScreenController::FacebookLogIn(bool loggedIn) {
    // A logout or failed login, passed as false, does nothing.
    if (loggedIn) MissionsManager::Instance().PlayerDidThis(MissionTarget::FacebookLoggedIn, 1, false);
}

// ---- payout popups ---------------------------------------------------------------------------------

void UIScreenController::RaisePayout(bool& flag) {
    // Set before trying, so that with no controller, no screen or a disallowed screen the request
    // stays raised for a later TryQueuePayoutPopups().
    flag = true;
    if (auto* c = Instance()) c->TryQueuePayoutPopups();
}

// Both early returns leave the flags as they are, which is what makes a request wait. The method
// can therefore be called again at any screen change.
void UIScreenController::TryQueuePayoutPopups() {
    if (!(_facebookPayoutPopupQueued || _gameCenterPayoutPopupQueued || _acResultPopupQueued ||
          _newActivityPopupQueued || _firstChallengePrize) ||
        _screenStack.empty())
        return;
    if (std::find(PAYOUT_DISALLOWED_SCREENS.begin(), PAYOUT_DISALLOWED_SCREENS.end(), _TopScreenName()) !=
        PAYOUT_DISALLOWED_SCREENS.end()) {
        eng::Log::info("Cannot show payout popup on this screen");
        return;
    }
    // Each exchange reads and clears its flag in one step, so a request is queued once. Several
    // raised flags queue their popups in the order of these lines.
    if (std::exchange(_facebookPayoutPopupQueued, false)) _QueuePopup("FacebookPayoutPopup", false);
    if (std::exchange(_gameCenterPayoutPopupQueued, false)) _QueuePopup("GameCenterPayoutPopup", false);
    if (std::exchange(_acResultPopupQueued, false)) _QueuePopup("ACResultPopup", false);
    // The exchange must stay left of the &&. Behind HasReward() it would be skipped when there is
    // no reward, and the request would linger.
    if (std::exchange(_firstChallengePrize, false) && ChallengeManager::HasReward())
        _QueuePopup("ChallengePrize_popup", false);
    // Examined once: with no running activity to choose from, nothing opens and the request ends.
    if (std::exchange(_newActivityPopupQueued, false) && !SpecificActivity::listActivitySystem.empty())
        QueueFirstActivityPopup();
}

void UIScreenController::QueueFirstActivityPopup() {
    // The list must not be empty, since front() on an empty one is undefined; TryQueuePayoutPopups
    // checks this first. Later activities in the list are not considered.
    const SpecificActivitySystem& first = SpecificActivity::listActivitySystem.front();
    const char* popup = nullptr;
    switch (first.sortId) {
        case 1:
        case 4:
            popup = "NewActivityPopup";
            break;
        case 2:
            popup = "ValenvtineActivityPopup";
            break;
        case 3:
            popup = "ScoreActivityPopup";
            break;
        case 5:
            // This sortId covers several activities, told apart by activityId: 4 opens the gold
            // box popup, 5 the coin popup, and another value such as 6 the great wall popup.
            popup = first.activityId == 4   ? "CollectGoldBoxActivityPopup"
                    : first.activityId == 5 ? "CollectCoinActivityPopup"
                                            : "CollectGreatWallActivityPopup";
            break;
        case 7:
            popup = "CollectActivityPopup";
            break;
        case 8:
            popup = "RorIzCollectActivityPopup";
            break;
        case 9:
            popup = "ScratchPopup";
            break;
        case 15:
            popup = "GatherExchangePopup";
            break;
        default:
            // For other sort ids the two managers are asked instead. The lucky holiday wins if
            // both have an activity, and with neither the pointer stays null and nothing is
            // queued.
            popup = LuckyHolidayManager::Instance().HasActivity()     ? "LuckyHolidayPopup"
                    : ScoreChallangeManager::Instance().HasActivity() ? "ScoreChallangePopup"
                                                                      : nullptr;
    }
    if (popup) _QueuePopup(popup, false);
}
