// The front screen's deferred popups: a queue of openers filled from the day's offers and notices, run
// one per arrival after a fixed chain of higher-priority checks, the special path back from the
// tutorial run, and the interstitial that follows the popup a pass opened.
#include <algorithm>
#include <optional>

#include "data/store/Globals.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/events/EventDispatcher.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/NoticeManager.h"
#include "online/account/binding/UpdateApp.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengePopups.h"
#include "online/platform/Corvala.h"
#include "online/platform/HPushManager.h"
#include "shop/ads/AdManager.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/ChristmasPopup.h"
#include "shop/offers/GiftManager.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/NewOrleansCharacterAndBoardPopup.h"
#include "shop/offers/NewYearPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/MessageCommand.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/WelcomePopup.h"

namespace {
// The menu's interstitial slot.
const std::string& kImageSlot = Corvala::imageAd_01;
constexpr int kSimUnicom = 2;

bool familyMode() {
    return ParentsModelManager::Instance().IsOn();
}
bool tutorialDone() {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>();
}
bool noChallengeActivity() {
    return ChallengeManager::Instance().ActivityState == ChallengeManager::CHALLENGE_ACTIVITY_STATE::None;
}

bool challengeRunning() {
    return ChallengeManager::Instance().ActivityState ==
           ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
}

// The running challenge's announcement, when its turn comes (it checks the challenge and the
// competition tip window again then).
FrontScreen::Opener challengeOpener() {
    return {"RealprizePopup.ShowIfNeeded", [] { RealprizePopup::ShowIfNeeded(); }};
}

// The first offered package of the type in one of the menu's pop areas, among the buyable packages in
// their sale window.
std::optional<CustomizationDataStruct> firstMenuPackage(int packageType) {
    const auto list = CustomizationDataManager::CustomizeNewPopupList_PackageFilter_New(
        [packageType](const CustomizationDataStruct& d) {
            return d.frequency != 0 && d.packageType == packageType && FrontScreen::InPopAreaSet(d.popArea);
        });
    if (list.empty()) return std::nullopt;
    return list.front();
}
}  // namespace

const std::map<std::string, int>& FrontScreen::TierDict() {
    static const std::map<std::string, int> dict{{"com.tovrek.velmorglidders.FirstGift", 24},
                                                 {"com.tovrik.velmorglidders.bundletier8", 25},
                                                 {"com.tovrik.velmorglidders.bundletier15", 26}};
    return dict;
}

void FrontScreen::PushEnqueue(Opener opener) {
    if (!opener.run) return;
    popupQueue.push_back(std::move(opener));
}

void FrontScreen::OnFrontUIShow() {
    GiftManager::OnFrontUIShow();
}

bool FrontScreen::HasPending(const std::string& id) const {
    return std::any_of(popupQueue.begin(), popupQueue.end(), [&](const Opener& o) { return o.id == id; });
}

void FrontScreen::FillPopupQueue() {
    PlayerInfo& p = PlayerInfo::Instance();
    const bool family = familyMode();
    // A frequency of 1 means once a day (the profile's day flag), anything else once per start.
    const bool characterShown =
        PopupManager::showCharacterAdTimes() == 1 ? p.Events().HasShownEventPopupToday() : showEventPopup2;
    const bool boardShown = PopupManager::showHoverboardAdTimes() == 1
                                ? p.DailyRecords().HasShownBoardAdPopupToday()
                                : showRovuriredizAd;
    const bool doubleCoinsShown = PopupManager::showDoubleCoinsTimes() == 1
                                      ? p.Powerups().HasShownDoubleCoinsPopupToday()
                                      : showDoubleCoinsAd;

    if (!PlayerInfo::firstPlay && NoticeManager::Instance().CheckNotice())
        PushEnqueue({"WelcomePopupStarter.CheckShowNotice", [] { WelcomePopupStarter::CheckShowNotice(); }});

    const ChallengeManager& challenge = ChallengeManager::Instance();
    if (ChallengeManager::IsNetworkConnected && !family && challengeRunning()) {
        const int popType = challenge.ChallengeAnnouncement().PopType();
        if (popType == 1 && !p.Rewards().HasShownChallengePrizePopupToday()) {
            PushEnqueue(challengeOpener());
            p.Rewards().HasShownChallengePrizePopupToday(true);
            p.SaveIfDirty();
        } else if (popType == 0 && !showChallengePopup) {
            PushEnqueue(challengeOpener());
            showChallengePopup = true;
        }
    }

    const ParentsModelManager& parents = ParentsModelManager::Instance();
    if (!p.DailyRecords().HasShownParentModePopupToday() && parents.ParentModeTimeLeft().ticks > 0 &&
        !parents.HasBought() && !parents.IsOn())
        PushEnqueue({"ParentModePopup.ShowPackagePopUpIfNeeded", [] {
                         if (!FrontScreen::isChallengeTipShowing) ParentModePopup::ShowPackagePopUpIfNeeded();
                     }});

    OnFrontUIShow();

    // The welfare hub's gift trigger is one of the offer manager's front triggers.

    if (!doubleCoinsShown && PopupManager::DoubleCoinsPopupInFrontUI() && !family) {
        showDoubleCoinsAd = true;
        PushEnqueue({"FirstPayPopup.ShowIfNeeded", [] {
                         if (!FrontScreen::isChallengeTipShowing) FirstPayPopup::ShowIfNeeded();
                     }});
    }
    if (!characterShown && CharactersAdManager::ActiveEventType() != TGEventType::None &&
        PopupManager::ShowCharacterAdInFrontUI() && !family) {
        showEventPopup2 = true;
        // Like every feature popup, it waits out the competition tip window of the SDK.
        PushEnqueue({"CharactersAdPopup.ShowIfNeeded", [] {
                         if (!FrontScreen::isChallengeTipShowing) CharactersAdPopup::ShowIfNeeded();
                     }});
    }
    if (!boardShown && PopupManager::ShowHoverboardAdInFrontUI() && !family) {
        showRovuriredizAd = true;
        PushEnqueue({"TGEventsPopupAd.ShowIfNeeded", [] {
                         if (!FrontScreen::isChallengeTipShowing) TGEventsPopupAd::ShowIfNeeded();
                     }});
    }
    if (ChallengeManager::IsNetworkConnected && noChallengeActivity() && _challengePrizePopup && !family &&
        ChallengeManager::HasReward()) {
        PushEnqueue(
            {"UIScreenController.FirstChallengePrize", [] { UIScreenController::FirstChallengePrize(); }});
        _challengePrizePopup = false;
    }
    if (!popupQueue.empty()) hasShowAllPopup = true;
}

void FrontScreen::HandlePopups() {
    if (m_isFromTutorialRun) {
        if (m_hasCheckFromTutorialRun) return;
        m_hasCheckFromTutorialRun = true;
        // Back from the tutorial run the player gets the welfare popup or the notice, nothing else.
        const WelfareNetworkMgr& welfare = WelfareNetworkMgr::Instance();
        const bool welfareDue = (welfare.CanReceive_Login() && welfare.CanShow_Login()) ||
                                (welfare.CanShowAny() && !PlayerInfo::Instance().HasShowWelfareToday());
        if (Globals::hasSIM && welfareDue)
            UIScreenController::PushPopup("WelfarePopup");
        else if (NoticeManager::Instance().CheckNotice())
            UIScreenController::PushPopup("NoticePopup");
        return;
    }
    // 1. The welcome popup after an update comes before everything.
    WelcomePopupStarter::ShowPopUpsIfNeeded();
    UpdateApp::ShowIfNeeded();
    // 2.
    if (!tutorialDone()) return;
    // 3. A character offer was just bought and celebrated: that arrival stays quiet.
    if (CharactersAdPopup::isFromCharactersAdPopupToCelebration) {
        CharactersAdPopup::isFromCharactersAdPopupToCelebration = false;
        return;
    }
    // 4. The New Year popup (it never pops by itself), a pushed product or jump target.
    if (NewYearPopup::CheckShowPopup()) return;
    // The Christmas and New Orleans sales open by themselves once per installation.
    if (ChristmasPopup::CheckShowPopup() || NewOrleansCharacterAndBoardPopup::CheckShowPopup()) return;
    if (HPushManager* push = HPushManager::instance())
        if (push->CheckShowPushProduct() || push->CheckJumpToPosition()) return;
    // 5. The lucky gift, asked for by the end of a run.
    if (shouldShowLucky_) {
        shouldShowLucky_ = false;
        if (GiftPopupSingapore::ShowLucky(firstMenuPackage(23).has_value(), nullptr)) return;
    }
    // 6. The package centre. Its saved count is of the server day, so a new day starts it again.
    PlayerInfo::Instance().Offers().CheckShowPackagePopupTimes();
    if (CustomizationDataManager::CheckShowedTimesOK()) {
        CustomizationDataManager::ShowPackageCenterIfNeed();
        ++CustomizationDataManager::PackageCenterShowedTimes;
        PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
        offers.ShowPackageCenterPopupTimes(offers.ShowPackageCenterPopupTimes() + 1);
        return;
    }
    // 7. The new-player bundles.
    if (showNewBee_Robot_) {
        showNewBee_Robot_ = false;
        if (const auto robot = firstMenuPackage(24)) {
            UIScreenController::showNewBeeGifgPopup("com.tovrek.velmorglidders.FirstGift", nullptr, &*robot);
            return;
        }
    } else {
        const std::string tier = UIScreenController::GetBundleAppTier(false);
        const auto type = TierDict().find(tier);
        if (const auto bundle = firstMenuPackage(type == TierDict().end() ? -1 : type->second)) {
            UIScreenController::GetBundleAppTier(true);
            if (!tier.empty()) {
                PlayerInfo::Instance().SaveIfDirty();
                if (UIScreenController::showNewBeeGifgPopup(tier, nullptr, &*bundle)) return;
            }
        }
    }
    // 8. One opener of the queue, when nothing holds it back.
    if (!stopPopupOnce && !popupQueue.empty() && !UIScreenController::HasPopupInQueue() && !familyMode()) {
        Opener next = std::move(popupQueue.front());
        popupQueue.pop_front();
        next.run();
    }
    // 9.
    stopPopupOnce = false;
}

void FrontScreen::DecideInterstitial() {
    if (stopPopupOnce || popupQueue.empty() || UIScreenController::HasPopupInQueue() || familyMode()) {
        ShouldShowAndroidAd = false;
        if (!StopShowAndroidAd) ShowAndroidAd();
    } else {
        // After the popup of the opener this pass runs.
        ShouldShowAndroidAd = true;
    }
}

void FrontScreen::ShowAndroidAd() {
    if (firstCheckInterstitialads) return;
    AdManager::Instance().ShowInterstitialadsIfNeed(kImageSlot);
}

void FrontScreen::SubscribeCloseAd() {
    if (closeAdHandler_) return;
    closeAdHandler_ = MyEventHandler([this](const MyEventHandler::Args&) -> std::any {
        if (!ShouldShowAndroidAd) return false;
        // Leaves after its one interstitial; the dispatch in progress keeps its own chain.
        UnsubscribeCloseAd();
        ShouldShowAndroidAd = false;
        ShowAndroidAd();
        return {};
    });
    EventDispatcher::GameWorld().AddEventListener(MessageCommand::CLOSE_POPUP, closeAdHandler_);
}

void FrontScreen::UnsubscribeCloseAd() {
    if (!closeAdHandler_) return;
    EventDispatcher::GameWorld().RemoveEventListener(MessageCommand::CLOSE_POPUP, closeAdHandler_);
    closeAdHandler_ = {};
}

void FrontScreen::CanShowVipSuperGoldByCU() {
    if (!tutorialDone() || Corvala::getSimCardType() != kSimUnicom) return;
    const VIP& card = VIPManager::Instance().SuperGold();
    if (!card.HasBought()) return;
    const Tovrik::DateTime bought = card.LastBuyTime();
    if (!IsBigThanAMonth(bought, ProfileClock::NowLocal())) return;
    if (VIPManager::ShowVipGoldPopupLastTime().Ticks() == bought.Ticks()) return;
    VIPManager::ShowVipGoldPopupLastTime(bought);
    UIScreenController::QueuePopup("GoldVipShowPopup");
}

void FrontScreen::OnPopupClosed(const std::string& popupName) {
    if (m_isFromTutorialRun) {
        // The welfare popup of the tutorial's return hands over to the notice.
        if (popupName == "WelfarePopup" && NoticeManager::Instance().CheckNotice())
            startRoutine(PushNoticeAtEndOfFrame(), "PushNotice");
        return;
    }
    if (popupName == "LimitedCharacterPopup" || popupName == "LimitedBoardPopup") {
        CheckLimitedCharacterButtonState();
        CheckLimitedBoardButtonState(0.5f);
    }
    RefreshPackageButton2();
    RefreshButtons(leftButtons);
    RefreshButtons(rightButtons);
    // A spin taken in the popup that just closed takes the red dot with it.
    if (luckyRollRedInfo) luckyRollRedInfo->activate(LuckyRollManager::Instance().IsFree());
}

eng::Routine FrontScreen::PushNoticeAtEndOfFrame() {
    co_yield eng::EndOfFrame{};
    UIScreenController::PushPopup("NoticePopup");
}

bool FrontScreen::IsBigThanAMonth(const Tovrik::DateTime& last, const Tovrik::DateTime& now) {
    if (last.Year() < now.Year()) return true;
    if (last.Year() != now.Year()) return false;
    return last.Month() < now.Month();
}
