// The front screen's two server-timed badges (the treasure's free-draw mark and the mysterious mall's
// 20-minute countdown), the per-frame countdown and the restore-result banner.
#include <cmath>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/mail/MailManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {
// A mall period lasts 20 minutes.
constexpr int kMallPeriodSeconds = 1200;
// A hero draw frees the next one 48 hours later.
constexpr int64_t kTreasureFreeSeconds = 48 * 3600;
}  // namespace

// Dropping the old connection first keeps one handler per badge however often the time is asked
// for. The new handler is in place before the request goes out, so an answer that came back at
// once would still reach it.
void FrontScreen::SubscribeServerTime(bool forMall) {
    eng::Connection& c = forMall ? mallTimeConnection_ : treasureTimeConnection_;
    auto& event = CollectGoldBoxManager::Instance().OnRequestTimeFinished;
    event.unsubscribe(c);
    // Each handler leaves on its first answer, whoever asked: one answer serves every waiting handler.
    c = event.subscribe([this, forMall](bool ok, const std::string&) {
        if (forMall)
            OnRequestTimeFinished(ok);
        else
            OnRequestTimeFinishedEx(ok);
    });
    CollectGoldBoxManager::Instance().RequestServerTime("");
}

void FrontScreen::RequestServerTime() {
    SubscribeServerTime(false);
}

// With the mall switched off or no SIM nothing is asked, so the countdown keeps the value it has.
void FrontScreen::RequestServerTimeOfMysteriousMall() {
    if (!OnlineSettings::instance().MysteriousMall() || !Globals::hasSIM) return;
    SubscribeServerTime(true);
}

// A failed answer also ends the subscription. The mark then stays as it is until another request
// brings a time.
void FrontScreen::OnRequestTimeFinishedEx(bool bSuccess) {
    CollectGoldBoxManager::Instance().OnRequestTimeFinished.unsubscribe(treasureTimeConnection_);
    treasureTimeConnection_ = 0;
    if (!bSuccess) return;
    ApplyTreasureMark();
}

// A draw at 1,000,000 is free again from 1,172,800 on, that second included. While neither
// condition holds, both nodes are left untouched.
void FrontScreen::ApplyTreasureMark() {
    PlayerInfoTreasures& t = PlayerInfo::Instance().Treasures();
    const int64_t now = CollectGoldBoxManager::Instance().ServerTime;
    if (now - t.treasureHeroDate() >= kTreasureFreeSeconds || t.TreasureMythFree()) {
        if (TreasureButtonFree) TreasureButtonFree->activate(true);
        if (TreasureButtonAddprop) TreasureButtonAddprop->activate(false);
    }
}

void FrontScreen::OnRequestTimeFinished(bool bSuccess) {
    CollectGoldBoxManager::Instance().OnRequestTimeFinished.unsubscribe(mallTimeConnection_);
    mallTimeConnection_ = 0;
    if (!bSuccess) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const int64_t now = CollectGoldBoxManager::Instance().ServerTime;
    // The subtraction comes before the cast: a float keeps about seven digits, so casting large
    // clock values first would lose whole seconds. An end of 5000 at time 4700 leaves 300; at time
    // 5000 it leaves 0, and the new end becomes 6200.
    m_expireTime = static_cast<float>(p.Collect().CountdownOfMysterious() - now);
    if (m_expireTime <= 0) {
        // The stored period is over: a new one starts now and the red dot announces it.
        p.Collect().CountdownOfMysterious(static_cast<int>(now + kMallPeriodSeconds));
        p.SaveIfDirty();
        m_expireTime = static_cast<float>(kMallPeriodSeconds);
        if (mysteriousMallButtonRedHot) mysteriousMallButtonRedHot->activate(true);
    }
    // The same server time serves the treasure, so a mall answer refreshes its mark too.
    ApplyTreasureMark();
}

// Each part is cut down, not rounded: 3725.9 gives 1 hour, leaves 125.9, then 2 minutes and 5
// seconds, "01:02:05". Anything under one second shows as zeros.
std::string FrontScreen::FormatCountdown(float seconds) {
    const int h = static_cast<int>(seconds / 3600.0f);
    const float r = seconds - 3600.0f * static_cast<float>(h);
    const int m = static_cast<int>(r / 60.0f);
    const int s = static_cast<int>(r - 60.0f * static_cast<float>(m));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}

// The last step usually overshoots: 0.01 left and a 0.016 step give -0.006, which the clamp shows
// as "00:00:00".
void FrontScreen::StepCountdown(float dt) {
    if (m_expireTime <= 0) return;
    m_expireTime -= dt;
    if (mysteriousMallButtonLabel)
        mysteriousMallButtonLabel->text = FormatCountdown(std::max(m_expireTime, 0.0f));
    // The countdown stops at 0, so one expiry asks once.
    if (m_expireTime <= 0) RequestServerTimeOfMysteriousMall();
}

// The first result is kept and later ones are ignored; -1 means none has come. The code is stored
// before the screen is checked, so it is kept even when the banner can't start now.
void FrontScreen::SaveRestoreDataResult(int code) {
    if (saveRestoreDataResultCode != -1) return;
    saveRestoreDataResultCode = code;
    if (front_ && UIScreenController::GetTopScreenName() == "FrontUI" &&
        PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>())
        front_->startRoutine(front_->SlideInRestoreResult(), "SlideInRestoreResult");
}

eng::Routine FrontScreen::SlideInRestoreResult() {
    if (hasSlidedInSaveRestoreData || saveRestoreDataResultCode == -1) co_return;
    co_yield eng::ScaledSeconds{1.0f};
    // Set after the wait, so a routine stopped during that second leaves the banner unshown and
    // still due.
    hasSlidedInSaveRestoreData = true;
    if (saveRestoreDataResultCode == 0 || saveRestoreDataResultCode == 3304)
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, Strings::Get("RESTORE_DATA_SLIDE_IN_4"));
    else
        UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("RESTORE_DATA_SLIDE_IN_1"),
                                                                Strings::Get("RESTORE_DATA_SLIDE_IN_5"));
}

eng::Routine FrontScreen::SlideInNewMail() {
    co_yield eng::ScaledSeconds{1.1f};
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, Strings::Get("UI_NEW_MESSAGE"));
    // The flag drops once the tip is queued; a routine stopped during the wait leaves it standing.
    MailManager::Instance().HasNewMailTips(false);
}
