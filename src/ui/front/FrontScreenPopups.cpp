// The front screen's deferred popups: a queue of openers filled from the day's offers and notices, run
// one per arrival after a fixed chain of higher-priority checks, and the special path back from the
// tutorial run.
#include <algorithm>

#include "meta/profile/PlayerInfo.h"
#include "online/account/NoticeManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/WelcomePopup.h"

namespace {
bool familyMode() {
    return ParentsModelManager::Instance().IsOn();
}
bool tutorialDone() {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>();
}

// The offer triggers of the gift-pack rules: each package type with a front-screen opener pushes it
// once.
void OnFrontUIShow(FrontScreen& front) {
    for (const auto& [type, open] : GiftManager::frontCallbackDict_) {
        const std::string id = "GiftManager.front." + std::to_string(type);
        if (!open || front.HasPending(id)) continue;
        front.PushEnqueue({id, open});
    }
}
}  // namespace

void FrontScreen::PushEnqueue(Opener opener) {
    if (!opener.run) return;
    popupQueue.push_back(std::move(opener));
}

bool FrontScreen::HasPending(const std::string& id) const {
    return std::any_of(popupQueue.begin(), popupQueue.end(), [&](const Opener& o) { return o.id == id; });
}

void FrontScreen::FillPopupQueue() {
    if (!PlayerInfo::firstPlay && NoticeManager::Instance().CheckNotice())
        PushEnqueue({"WelcomePopupStarter.CheckShowNotice", [] { WelcomePopupStarter::CheckShowNotice(); }});
    OnFrontUIShow(*this);
    if (!popupQueue.empty()) hasShowAllPopup = true;
    // The enabling runs the offer triggers once more; pending ones are not pushed twice.
    OnFrontUIShow(*this);
}

void FrontScreen::HandlePopups() {
    if (m_isFromTutorialRun) {
        if (m_hasCheckFromTutorialRun) return;
        m_hasCheckFromTutorialRun = true;
        // Only the notice comes back with the player from the tutorial run (welfare has no tabs yet).
        if (NoticeManager::Instance().CheckNotice()) UIScreenController::PushPopup("NoticePopup");
        return;
    }
    // The welcome popup after an update comes before everything.
    WelcomePopupStarter::ShowPopUpsIfNeeded();
    if (!tutorialDone()) return;
    if (!stopPopupOnce && !popupQueue.empty() && !UIScreenController::HasPopupInQueue() && !familyMode()) {
        Opener next = std::move(popupQueue.front());
        popupQueue.pop_front();
        next.run();
    }
    stopPopupOnce = false;
}

void FrontScreen::OnPopupClosed(const std::string& popupName) {
    if (m_isFromTutorialRun) return;
    if (popupName == "LimitedCharacterPopup" || popupName == "LimitedBoardPopup") {
        CheckLimitedCharacterButtonState();
        CheckLimitedBoardButtonState(0.5f);
    }
    RefreshPackageButton2();
    RefreshButtons(leftButtons);
    RefreshButtons(rightButtons);
}

bool FrontScreen::IsBigThanAMonth(const Tovrik::DateTime& last, const Tovrik::DateTime& now) {
    if (last.Year() < now.Year()) return true;
    if (last.Year() != now.Year()) return false;
    return last.Month() < now.Month();
}
