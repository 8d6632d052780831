// The sales popups after a run: at each showing the game-over screen decides which offers apply and
// keeps their names in a queue that lives while the application runs; each showing gives the head of
// the queue its turn, so at most one sales popup follows a run and the queued ones take turns over the
// following runs. Without a popup or a celebration the run ends on an interstitial instead.
#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"

namespace {

// These strings are the queue's entries. Those without a branch of their own in
// TakeSalesPopupTurn, such as kRestore and kRecharge, are also passed to QueuePopup as the popup's
// name, so changing one changes what gets opened.
constexpr const char* kFirstPay = "FirstPayPopup";
constexpr const char* kRestore = "RestorePurcharsePopup";
constexpr const char* kCustomizeNew = "CustomizeGiftNewPopup";
constexpr const char* kCharacterAd = "EventsPopup2";
constexpr const char* kBoardAd = "EventsPopupAd";
constexpr const char* kSpecialGift = "GiftPopupSingapore";
constexpr const char* kRecharge = "RechargePackage";
constexpr const char* kGiftScreen = "GiftManager.GiftScreen";

// Looks through the whole queue, not just its head.
bool Holds(const char* name) {
    const auto& q = GameOverScreen::gameoverPopup;
    return std::find(q.begin(), q.end(), name) != q.end();
}

// The frequency of an offer blocks it: 1 once a day, 2 once while the application runs.
bool Blocked(int times, bool shownToday, bool shownSinceStart) {
    // Any other value of times never blocks. With times 2, a popup shown yesterday in the same
    // application run still blocks, while with times 1 it does not.
    return (times == 1 && shownToday) || (times == 2 && shownSinceStart);
}

}  // namespace

void GameOverScreen::judgeToShowHoverboardAdPopup() {
    // Lowered first, so each early return below leaves the offer off.
    shouldShowHoverboardAd = false;
    if (Blocked(PopupManager::showHoverboardAdTimes(),
                PlayerInfo::Instance().DailyRecords().HasShownBoardAdPopupToday(), showHoverboardAd))
        return;
    if (!PopupManager::ShowHoverboardAd()) return;
    const auto& boards = Rovurirediz::game_over_ad_board_list();
    // The offer makes sense while at least one advertised board is still locked. An empty list
    // gives false.
    shouldShowHoverboardAd = std::any_of(boards.begin(), boards.end(), [](Rovurirediz::BoardType b) {
        return !PlayerInfo::Instance().Boards().isHoverboardUnlocked(b);
    });
}

void GameOverScreen::ShowDoubleCoinsPopup() {
    // Once a day: nothing new once the profile has every first-pay kind shown today.
    PlayerInfo& profile = PlayerInfo::Instance();
    // A single kind not yet shown today is enough to keep the offer open.
    const bool allShownToday = profile.Powerups().HasShownDoubleCoinsPopupToday() &&
                               profile.HasShownMonthCardPopupToday() &&
                               profile.Prompts().HasShownEffectsPopupToday() &&
                               profile.DailyRecords().HasShownReviveRelayPopupToday() &&
                               profile.Prompts().HasShownTenTimesScorePopupToday();
    if (PopupManager::showFirstPayPopupOnceADay() && allShownToday) return;
    // This only raises the flag. It stays up over later showings until TakeSalesPopupTurn lowers
    // it.
    if (PopupManager::AnyFirstPayInGameOver()) shouldShowDoubleCoinsAd = true;
}

void GameOverScreen::shouldShowCustomizeNewPopup() {
    if (PopupManager::LimitTimeGift_Board_CharacterInGameOver())
        shouldShowLimitTimeGift_Board_Character = true;
}

void GameOverScreen::shouldShowSpecialHoverboardAndChineseCharacterPopup() {
    if (CustomizationDataManager::shouldShowSpecialHoverboardAndChineseCharacter() > 0)
        shouldShowSpecialHoverboardAndChineseCharacter = true;
}

void GameOverScreen::ShowChacterBackPopup() {
    // showCharacterAd is set when TakeSalesPopupTurn shows the popup, which is what limits
    // frequency 2 to once per application run.
    if (Blocked(PopupManager::showCharacterAdTimes(),
                PlayerInfo::Instance().Events().HasShownEventPopupToday(), showCharacterAd))
        return;
    if (PopupManager::ShowCharacterAdInGameOverUI()) shouldShowCharacterAd = true;
}

// The answer is always true and PrepareSalesPopups ignores it; the call matters for the SIM card
// query.
bool GameOverScreen::getTGGameOverPopups() {
    Corvala::getSimCardType();
    return true;
}

// Keeps a queue that still fits the current offers, so its entries go on taking turns, and
// rebuilds it otherwise. True means a popup has a claim on this showing, which holds back the
// interstitial.
bool GameOverScreen::selectPopupToShow() {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int gifts = CustomizationDataManager::shouldShowSpecialHoverboardAndChineseCharacter();
    // The queue is stale as soon as one entry has lost its reason. The special gift is also
    // checked against its count: two gifts now, but a queue built for one, forces a rebuild, and
    // so does the reverse.
    const bool stale =
        (Holds(kCharacterAd) && !shouldShowCharacterAd) || (Holds(kBoardAd) && !shouldShowHoverboardAd) ||
        (Holds(kCustomizeNew) && !shouldShowLimitTimeGift_Board_Character) ||
        (Holds(kFirstPay) && !shouldShowDoubleCoinsAd) ||
        (Holds(kSpecialGift) && (!shouldShowSpecialHoverboardAndChineseCharacter ||
                                 (gifts >= 2 && !hasTwoGiftPopup) || (gifts <= 1 && hasTwoGiftPopup))) ||
        (Holds(kRecharge) && !CustomizationDataManager::shouldShowPopupInGoverUI()) ||
        (Holds(kRestore) && profile.HasUnlockedRestore() && Globals::hasSIM);
    if (!stale && !gameoverPopup.empty()) return true;
    // The nickname popup has the turn first.
    if (!profile.hadShowNickName()) return true;
    // From here the order of the appends is the order in which the popups get their turns.
    gameoverPopup.clear();
    // First-pay and restore exclude each other; restore is considered only when no first-pay offer
    // applies.
    if (shouldShowDoubleCoinsAd)
        gameoverPopup.emplace_back(kFirstPay);
    else if (!profile.HasUnlockedRestore() && OnlineSettings::instance().shouldShowRestorePopup())
        gameoverPopup.emplace_back(kRestore);
    if (shouldShowLimitTimeGift_Board_Character) gameoverPopup.emplace_back(kCustomizeNew);
    if (shouldShowCharacterAd) gameoverPopup.emplace_back(kCharacterAd);
    if (shouldShowHoverboardAd) gameoverPopup.emplace_back(kBoardAd);
    if (shouldShowSpecialHoverboardAndChineseCharacter && gifts >= 1) {
        gameoverPopup.emplace_back(kSpecialGift);
        hasTwoGiftPopup = false;
        // Each entry is worth one turn, so two gifts need two entries. With gifts at 3 and one
        // completed mission the name is queued twice; with no completed mission, once.
        if (gifts >= 2 && profile.Missions().missionCompletedSum() >= 1) {
            gameoverPopup.emplace_back(kSpecialGift);
            hasTwoGiftPopup = true;
        }
    }
    if (CustomizationDataManager::shouldShowPopupInGoverUI()) gameoverPopup.emplace_back(kRecharge);
    return !gameoverPopup.empty();
}

// Decides the offers, then the queue, then the gift screen. The flags have to be settled before
// selectPopupToShow, which compares the queue with them.
void GameOverScreen::PrepareSalesPopups() {
    judgeToShowHoverboardAdPopup();
    ShowDoubleCoinsPopup();
    shouldShowCustomizeNewPopup();
    shouldShowSpecialHoverboardAndChineseCharacterPopup();
    if (CharactersAdManager::ActiveEventType() == TGEventType::ExpiredLimitedCharacter)
        ShowChacterBackPopup();
    getTGGameOverPopups();
    // The interstitial is asked for only when no popup has a claim and no reward waits to be
    // celebrated.
    if (!selectPopupToShow() && RewardManager::rewardsToUnlockCount() < 1)
        AdManager::Instance().ShowInterstitialadsIfNeed(Corvala::imageAd_03);
    GiftManager::OnGameOverUIShow();
    // The gift screen's entry follows gameOverCallback_ and is held at most once. It is handled
    // after the interstitial decision, so one added now does not affect that decision, but one
    // left in the queue does at the next showing.
    if (GiftManager::gameOverCallback_.empty()) {
        std::erase(gameoverPopup, std::string(kGiftScreen));
    } else if (!Holds(kGiftScreen)) {
        gameoverPopup.emplace_back(kGiftScreen);
    }
}

std::string GameOverScreen::TakeSalesPopupTurn() {
    if (gameoverPopup.empty()) return "";
    if (ParentsModelManager::Instance().IsOn()) {
        // With the parents model on, no popup is shown and the waiting ones are dropped.
        gameoverPopup.clear();
        return "";
    }
    // A copy, because pop_front destroys the element while the name is needed to the end.
    const std::string name = gameoverPopup.front();
    gameoverPopup.pop_front();
    if (name == kFirstPay) {
        showDoubleCoinsAd = true;
        shouldShowDoubleCoinsAd = false;
        FirstPayPopup::ShowIfNeeded();
    } else if (name == kCustomizeNew) {
        shouldShowLimitTimeGift_Board_Character = false;
        CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded();
    } else if (name == kCharacterAd && shouldShowCharacterAd) {
        CharactersAdPopup::ShowIfNeeded();
        // Records the showing for the frequency check, and the next line lowers the flag so that
        // the offer must be judged anew.
        showCharacterAd = true;
        shouldShowCharacterAd = false;
    } else if (name == kBoardAd && shouldShowHoverboardAd) {
        // Set before ShowIfNeeded, so it is in place when that call runs.
        TGEventsPopupAd::shouldCallShow = true;
        TGEventsPopupAd::ShowIfNeeded();
        showHoverboardAd = true;
        shouldShowHoverboardAd = false;
    } else if (name == kSpecialGift) {
        shouldShowSpecialHoverboardAndChineseCharacter = false;
        CustomizationDataManager::showSpecialHoverboardAndChineseCharacterPopup();
    } else if (name == kGiftScreen) {
        GiftManager::OnGameOverUIShow2();
    } else {
        // Names without a branch land here, and so does a character or board entry whose flag is
        // down.
        UIScreenController::QueuePopup(name);
    }
    if (PopupManager::showFirstPayPopupOnceEveryTime()) {
        // Moves the shown name to the back: A, B, C becomes B, C, A, and B is the name recorded in
        // the profile. Appending first also guarantees that front() has an element when the queue
        // held just one.
        gameoverPopup.push_back(name);
        PlayerInfo::Instance().Prompts().LastShowGameOverPopup(gameoverPopup.front());
    }
    return name;
}

void GameOverScreen::ResetSalesForTests() {
    // The queue and flags outlive a single screen, so tests have to clear them between cases.
    gameoverPopup.clear();
    shouldShowDoubleCoinsAd = shouldShowLimitTimeGift_Board_Character = shouldShowCharacterAd =
        shouldShowHoverboardAd = shouldShowSpecialHoverboardAndChineseCharacter = false;
    showCharacterAd = showHoverboardAd = showDoubleCoinsAd = hasTwoGiftPopup = false;
}
