// The front screen's feature hooks: the rewarded-video button, the questionnaire, the server-activity
// button, a store payment begun outside the game, the competition layout and single-button refreshes.
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/HolidayMissionManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MysteryBox.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {
const std::string& kHookVideoSlot = Corvala::videoAd_01;
// Used both for the keys credited and for the number on the slide-in, so the player is told
// exactly what was added.
constexpr int kQuestionnaireKeys = 2;
constexpr int kQuestionnaireMissionSets = 5;
}  // namespace

void FrontScreen::OnCheckVideoShow() {
    // A node that is inactive in the tree starts no routine, so isFirstTime stays set and the long
    // first wait is kept for a later call.
    if (node().isActiveInTree()) startRoutine(CheckVideoShow(), "CheckVideoShow");
}

// Waits before checking the video button: 2 seconds on the first run, 0.1 on later ones. The flag
// is cleared before the wait, so a second routine begun during those 2 seconds takes the short
// delay.
eng::Routine FrontScreen::CheckVideoShow() {
    if (isFirstTime) {
        isFirstTime = false;
        co_yield eng::ScaledSeconds{2.0f};
    } else {
        co_yield eng::ScaledSeconds{0.1f};
    }
    CheckVideo();
}

// Both button columns are refreshed even when there is no video button. A missing share_systime
// falls back to "0", which hides the button just as a stored "0" does.
void FrontScreen::CheckVideo() {
    // Without the server's date the video's reward cannot be dated.
    if (videoButton)
        videoButton->activate(AdManager::Instance().ShouldShowVedioAd(kHookVideoSlot) &&
                              OnlineSettings::instance().GetValue("share_systime", std::string("0")) != "0");
    RefreshPackageButton2();
    RefreshButtons(leftButtons);
    RefreshButtons(rightButtons);
}

// All four conditions must hold. A completed sum of 4 keeps the button away and 5 allows it. The
// address stays empty until CanShowQuestionnaireCallback stores one, so the answer before that is
// no.
bool FrontScreen::CanShowQuestionnaireBtn() const {
    PlayerInfo& p = PlayerInfo::Instance();
    return Globals::hasSIM && p.Missions().missionCompletedSum() >= kQuestionnaireMissionSets &&
           !m_questionnaireUrl.empty() && !p.Events().HasQuestionnaireFinished(m_questionnaireUrl);
}

// Answers one event only: it drops its own subscription and sets the connection to 0. The address
// has to be stored before the check below, which reads it.
void FrontScreen::CanShowQuestionnaireCallback(const std::string& url) {
    CorvalaSDKController::CanShowQuestionnaireEvent.unsubscribe(questionnaireShowConnection_);
    questionnaireShowConnection_ = 0;
    m_questionnaireUrl = url;
    if (CanShowQuestionnaireBtn()) RefreshButtons(leftButtons);
}

void FrontScreen::ShowQuestionnaire() {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Events().ClickQuestionnaire(m_questionnaireUrl);
    p.SaveIfDirty();
    if (m_questionnaireTip) m_questionnaireTip->activate(false);
    // Exactly one handler, however often the button is pressed.
    CorvalaSDKController::FinishQuestionnaireEvent.unsubscribe(questionnaireFinishConnection_);
    // Subscribed before the questionnaire opens, so that even an immediate finish finds its
    // handler. The lambda holds a bare this, so the connection must not outlive the screen.
    questionnaireFinishConnection_ = CorvalaSDKController::FinishQuestionnaireEvent.subscribe(
        [this](const std::string& url) { QuestionnaireFinished(url); });
    Corvala::ShowQuestionnaire();
}

// Unsubscribing comes first, so a repeated finish event cannot pay the keys twice. With 3 keys in
// the profile the player ends with 5. The finish mark and the keys are both set before the one
// save, and the buttons are refreshed last, from the updated profile.
void FrontScreen::QuestionnaireFinished(const std::string&) {
    CorvalaSDKController::FinishQuestionnaireEvent.unsubscribe(questionnaireFinishConnection_);
    questionnaireFinishConnection_ = 0;
    PlayerInfo& p = PlayerInfo::Instance();
    // The address the button offered, not the platform's text.
    p.Events().FinishQuestionnaire(m_questionnaireUrl);
    p.amountOfKeys(p.amountOfKeys() + kQuestionnaireKeys);
    p.SaveIfDirty();
    UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
        SlideInType::finishSurvey, Strings::Get("UI_YOU_GOT"), Strings::Get("UI_KEYS"), kQuestionnaireKeys));
    RefreshButtons(leftButtons);
}

void FrontScreen::OnCheckActivityButton() {
    const auto& list = SpecificActivity::listActivitySystem;
    // An empty list leaves the button in whatever state it had rather than hiding it, and front()
    // below needs at least one entry.
    if (!m_activityButton || list.empty()) return;
    m_activityButton->activate(list.front().sortId == 5 || LuckyHolidayManager::Instance().HasActivity());
}

// An empty product id means that nothing is waiting, which is logged and is not an error.
void FrontScreen::HandleWillStartStorePayment() {
    if (m_strWillStartStorePaymentProductId.empty()) {
        eng::Log::info("FrontScreen: no store payment waits to start");
        return;
    }
    eng::Log::info("FrontScreen: starting the store payment " + m_strWillStartStorePaymentProductId);
    InAppManager::Instance().StartPurchase(m_strWillStartStorePaymentProductId, false, nullptr,
                                           "FrontScreen");
}

// The product id is read after the 2 seconds, not before, so an id set or emptied during the wait
// is the one that counts.
eng::Routine FrontScreen::StartWillStartStorePayment() {
    co_yield eng::ScaledSeconds{2.0f};
    HandleWillStartStorePayment();
}

// Changes the layout once. The flag is set only after the changes are made, so a call that comes
// while no competition is available does nothing and a later call can still apply them.
void FrontScreen::RefreshFrontScreenByChallenge() {
    if (hasRefreshedFrontScreen || !Corvala::IsCompetitionAvailable()) return;
    if (duelButton) duelButton->activate(false);
    if (goButtonChallenge) goButtonChallenge->activate(true);
    if (FriendsButton) FriendsButton->activate(false);
    MoveButtonsToMarkers();
    hasRefreshedFrontScreen = true;
}

// Pairs buttons and markers by index and stops at the shorter list: with 5 buttons and 3 markers
// the first three move. A gap in either list skips that pair without shifting the others.
void FrontScreen::MoveButtonsToMarkers() {
    for (std::size_t i = 0; i < gameObjectArr.size() && i < gameObjectPos.size(); ++i)
        if (gameObjectArr[i] && gameObjectPos[i])
            gameObjectArr[i]->xform().setPosition(gameObjectPos[i]->xform().position());
}

void FrontScreen::MissionComplete() {
    if (m_HolidayMission && m_RedHolidayMission)
        m_RedHolidayMission->activate(HolidayMissionManager::Instance().HasCompleteMission());
}

void FrontScreen::LeaderboardListGotSuccess(const std::string&) {
    if (_showLoginHalvexBtn) _showLoginHalvexBtn->activate(false);
}

// Only ever hides the button; showing it is left to other code. The event type is asked for only
// while the button is switched on.
void FrontScreen::HideEventsPopupButton() {
    if (_showEventsPopupBtn && _showEventsPopupBtn->isActiveSelf() &&
        TGEventsManagerController::ActiveEventType() == TGEventType::None)
        _showEventsPopupBtn->activate(false);
}

void FrontScreen::TestSuperMystery() {
    CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Super);
    reward.origin = CelebrationRewardOrigin::SuperMysteryBox;
    // The reward is handed over before the popup is queued, with its origin already set.
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueuePopup("CelebrationPopup");
}

void FrontScreen::DodizadCollectComplete() {
    dodizadEnded_.reset();
    RefreshButtons(rightButtons);
}
