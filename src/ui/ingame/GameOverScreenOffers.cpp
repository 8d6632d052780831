// The game-over screen's offers around the run's coins (a rewarded video that pays them once more, the
// double-coins and ten-times-score offers taking turns) and its two ranking tabs, whose choice is
// remembered until the application restarts.
#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/AdvanceRedHelper.h"
#include "meta/progression/MissionsManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/GameOverChallengeHandler.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/social/legacy/CachedLeaderboard.h"
#include "run/control/GameStats.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/GameOverTabHelper.h"
#include "ui/ingame/ScoreCounterSoundPlayer.h"

namespace {

// Nodes that a layout lacks stay null, so callers can switch any of them without a check of their
// own.
void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// The challenge tab's list lives in the tab's content; a layout without one shows the tab empty.
void InitializeChallengeList(eng::Node* content) {
    if (!content) return;
    if (auto* list = content->findInTree<GameOverChallengeHandler>(true)) list->InitializeLeaderboard();
}

}  // namespace

// With show true one offer is switched on and the other off; with show false both go dark and the
// turn is kept for the next showing.
void GameOverScreen::ShowDoubleCoinOrTenTimesScore(bool show) {
    if (!show) {
        Activate(doubleCoin, false);
        Activate(tenTimesScore, false);
        return;
    }
    Activate(doubleCoin, m_showDoubleCoin);
    Activate(tenTimesScore, !m_showDoubleCoin);
    // Flipped only after the choice was applied, so the change counts for the next call: starting
    // from true, the first call shows doubleCoin, the second tenTimesScore, the third doubleCoin
    // again. When either condition fails the flag stays put and the same offer shows at every
    // call.
    if (Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn())
        m_showDoubleCoin = !m_showDoubleCoin;
}

void GameOverScreen::OnClickDoubleCoin() {
    EventLog::LogStr(EventLogType::ClickGameOverDoubleCoin, "ClickGameOverDoubleCoin", "");
    TapReasonEvent::ReportCustomEvent("GET_DOUBLE_COINS", TapReasonCustomEventResult::POSITIVE);
    UIScreenController::PushPopup("TutorialDoubleCoinsPopup");
}

void GameOverScreen::OnClickTenTimesScore() {
    UIScreenController::PushPopup("TenTimesScorePopup");
}

void GameOverScreen::OnClickAdvance() {
    EventLog::LogStr(EventLogType::ClickGameOverAdvance, "ClickGameOverAdvance", "");
    if (advanceRedHelper) advanceRedHelper->HideRedSpot();
    UIScreenController::PushPopup("AdvanceShopPopup");
}

void GameOverScreen::OnClickUpgrade() {
    if (NewerGuideLogHelper::FirstRunGame)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "GameOverUpgrade");
}

void GameOverScreen::GoShop() {
    EventLog::LogStr(EventLogType::GameOver, "GameOver", "ClickGoShop");
    UIScreenController::PushScreen("UpgradesUI_shop");
}

void GameOverScreen::JoinCompetition() {
    Corvala::CompetitionHall(std::to_string(PlayerInfo::Instance().highestScore()));
}

void GameOverScreen::ClickTreasureButton() {
    UIScreenController::PushScreen("TreasureScreen");
}

void GameOverScreen::OnVideo() {
    if (NewerGuideLogHelper::FirstRunGame)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "GameOverDoubleCoin");
    TapReasonEvent::ReportCustomEvent("GET_FREE_COINS", TapReasonCustomEventResult::POSITIVE);
    // Subscribed before the video is asked for, so a finish raised during the call itself is still
    // heard. The member holds one connection, so a second tap replaces the first handler instead
    // of adding another payout.
    videoFinished_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoSuccess(id); });
    Corvala::ShowVideo(Corvala::videoAd_05);
    EventLog::LogStr(EventLogType::Ad, "VideoAd", "15");
    // The button goes as soon as the video is requested, not when it finishes, and the offers take
    // over from there.
    Activate(videoButton, false);
    ShowDoubleCoinOrTenTimesScore(true);
}

void GameOverScreen::ReportPlayCoins(int c) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // The balance is read here, so the coins have to be in the profile before this is called;
    // CountToDOuleCoins reports b + c as the balance for that reason.
    EventLog::MoneyFlow(
        EventLog::add, profile.amountOfCoins(), c, EventLog::CurrencyReason().codeOf(EventLog::PLAYGAMES),
        EventLog::CurrencyType().codeOf(EventLog::GOLD), profile.Missions().missionCompletedSum(), "");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::GetExactlyAmountOfCoins, c);
}

void GameOverScreen::VideoSuccess(const std::string& id) {
    // One video pays at most once.
    videoFinished_ = {};
    if (id != Corvala::videoAd_05) return;
    // The top bar climbs with the doubling instead of standing at the credited balance.
    if (UIScreenController* controller = UIScreenController::Instance())
        if (TopBar* bar = controller->topBar()) bar->SetCoinsLock(true);
    stopRoutines("CountToDOuleCoins");
    startRoutine(CountToDOuleCoins(), "CountToDOuleCoins");
}

// Pays the run's coins a second time, then animates the result. Credit, save and report all come
// before the first co_yield, so stopping the routine later cuts only the display, not the payment.
// With 40 coins and a balance of 500, the profile holds 540 at once, while the label climbs from
// 40 to 80 and the top bar from 500 to 540.
eng::Routine GameOverScreen::CountToDOuleCoins() {
    const int c = GameStats::Instance() ? GameStats::Instance()->coins() : 0;
    doubledRun_ = GameStats::Instance() ? GameStats::Instance()->runNumber() : 0;
    PlayerInfo& profile = PlayerInfo::Instance();
    // Taken before the credit, because the bar's climb needs the old balance as its start.
    const int b = profile.amountOfCoins();
    profile.amountOfCoins(b + c);
    profile.SaveIfDirty();
    ReportPlayCoins(c);
    UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
        SlideInType::AwardFinish, UIScreenController::AwardFinshType::Coin,
        Strings::Get("AWARDFINISH_SLIDEIN_LINE1"), Strings::Get("AWARDFINISH_SLIDEIN_LINE2_COIN"), c));
    // The run's coin count-up may still run: its end values are this credit's start.
    StopCoinsCountUp();
    TopBar* bar = UIScreenController::Instance() ? UIScreenController::Instance()->topBar() : nullptr;
    if (bar) bar->SetCoinsLock(true);
    // The shared end values take in the doubled amount, 80 and 540 in the example above, in place
    // of those of the stopped count-up.
    collectedCoinsTo = 2 * c;
    coinboxTo = b + c;
    float f = 0.0f;
    // The climb's length in seconds grows with the amount and levels off at 100 coins: 0 coins
    // take 0.3, 50 take 0.65, 100 or more take 1. It never reaches zero, so the division by d
    // below holds for an empty run too.
    const float d = 0.3f + (1.0f - 0.3f) * std::clamp(static_cast<float>(c) / 100.0f, 0.0f, 1.0f);
    countingUpCoins_ = true;
    co_yield eng::ScaledSeconds{0.1f};
    ScoreCounterSoundPlayer* ticks = scoreCounterSoundPlayer;
    while (f < 1.0f) {
        if (ticks) ticks->PlayCoinSound(f);
        // The last step may carry f past 1; SmoothCount clamps it, so both numbers end exactly on
        // their targets.
        f += eng::Time::delta() / d;
        if (bar) {
            bar->SetCoins(SmoothCount(b, b + c, f), false);
            bar->UpdateCoinBoxLayout();
        }
        if (collectedCoinLabel) collectedCoinLabel->text = std::to_string(SmoothCount(c, 2 * c, f));
        co_yield eng::NextFrame{};
    }
    if (ticks) ticks->StopScoreSound();
    if (collectedCoinLabel) collectedCoinLabel->text = std::to_string(2 * c);
    // Released after the last step, when the bar has reached the b + c booked at the start.
    if (bar) bar->SetCoinsLock(false);
    countingUpCoins_ = false;
}

// ---- ranking tabs ----

eng::Event<>& GameOverScreen::onTabClicked() {
    // Created at the first call and shared by all users, so subscribing does not depend on the
    // order in which static objects are set up.
    static eng::Event<> event;
    return event;
}

// The stored numbers follow ActiveTabState, 0 for the challenge page and 1 for top run;
// ChooseLeaderboardToShow reads them back.
void GameOverScreen::RecordLastTabLeaderboard() {
    eng::Prefs::setInt(LAST_TAB_KEY, 0);
}

void GameOverScreen::RecordLastTabTopRun() {
    eng::Prefs::setInt(LAST_TAB_KEY, 1);
}

void GameOverScreen::LeaderboardTabTapped() {
    // A repeated tap on the open page does nothing. The flag lets the first call through even if
    // the layout starts with the content active, since the list would otherwise stay unfilled.
    if (ChallengeContent && ChallengeContent->isActiveSelf() && hasClickedChallengeTab) return;
    hasClickedChallengeTab = true;
    Activate(ChallengeContent, true);
    InitializeChallengeList(ChallengeContent);
    Activate(_topRunContent, false);
    _currnetActiveTab = ActiveTabState::leaderBoard;
    // Raised last, so subscribers that ask activeTab() already get the new page.
    onTabClicked().invoke();
}

void GameOverScreen::TopRunTabTapped() {
    // Which friends the page lists is settled before it shows, so the list it shows fills itself.
    const bool tournament = topRunList && OnlineSettings::instance().IsToprunOn();
    // One of three lists is picked, in the order tournament, fellows, network friends. With the
    // tournament off, a fellowAmount of 3 shows fellowsPage and 0 shows the networkFriends nodes.
    const bool fellows = !tournament && SocialSystemManager::Instance().fellowAmount > 0;
    const bool network = !tournament && !fellows;
    Activate(fellowsPage, fellows);
    for (eng::Node* n : networkFriends) Activate(n, network);
    // Shown last, so the list builds once the page is up.
    Activate(topRunList, false);
    Activate(_topRunContent, true);
    // The list was switched off above, so this is a real change from off to on even when the page
    // was already open.
    Activate(topRunList, tournament);
    Activate(ChallengeContent, false);
    _currnetActiveTab = ActiveTabState::topRun;
    onTabClicked().invoke();
}

// An empty callback makes this a plain query; otherwise the subscription is kept in
// tabSubscriptions_.
GameOverScreen::ActiveTabState GameOverScreen::GetActiveTabState(std::function<void()> onTabChanged) {
    // Other subscribers of the tab change keep theirs.
    if (onTabChanged) tabSubscriptions_.push_back(onTabClicked().subscribeScoped(std::move(onTabChanged)));
    // Without a challenge activity top run is reported. Only the stored state changes here: no
    // page is switched and onTabClicked is not raised.
    if (ChallengeManager::Instance().ActivityState == ChallengeManager::CHALLENGE_ACTIVITY_STATE::None)
        _currnetActiveTab = ActiveTabState::topRun;
    return _currnetActiveTab;
}

// Opens the challenge page first in every case, then moves to top run a frame later if that tab
// was recorded last. The page and its header are switched by separate calls, which have to stay
// paired.
eng::Routine GameOverScreen::ChooseLeaderboardToShow() {
    if (gameOverTabHelper) gameOverTabHelper->RefreshTab();
    LeaderboardTabTapped();
    if (gameOverTabHelper) gameOverTabHelper->LeaderboardTapped();
    co_yield eng::NextFrame{};
    if (eng::Prefs::getInt(LAST_TAB_KEY, 0) == 1) {
        TopRunTabTapped();
        if (gameOverTabHelper) gameOverTabHelper->FriendsTapped();
    }
}

void GameOverScreen::RefreshFriends() {
    if (gameOverTabHelper) gameOverTabHelper->FriendsTapped();
}

void GameOverScreen::ReloadChallengeRank() {
    // Done before the checks, so a delayed reload still waiting is dropped even when this call
    // returns early.
    stopRoutines("CorouReloadFriends");
    const ChallengeManager& c = ChallengeManager::Instance();
    if (UIScreenController::GetTopScreenName() != "GameoverUI" ||
        c.ActivityState == ChallengeManager::CHALLENGE_ACTIVITY_STATE::None)
        return;
    if (c.ChallengeLeaderboard().CurrentRise() > 0) UIScreenController::QueuePopup("RankRaisePopup");
    startRoutine(CorouReloadFriends(true), "CorouReloadFriends");
}

eng::Routine GameOverScreen::CorouReloadFriends(bool framedelay) {
    // The wait applies only if framedelay is set and one of the two sources holds; otherwise the
    // ranking is filled right away.
    if (framedelay && (UIScreenController::ShouldShowOnlineScreen() || CachedLeaderboard::IsAvailable())) {
        // Counts engine frames, not resumptions: started at frame 100, the loop ends once the
        // counter reads 102.
        const int n = eng::Time::frameCount();
        while (eng::Time::frameCount() < n + 2) co_yield eng::NextFrame{};
    }
    if (challengeRankHandler) challengeRankHandler->InitializeLeaderboard();
    co_yield eng::NextFrame{};
}
