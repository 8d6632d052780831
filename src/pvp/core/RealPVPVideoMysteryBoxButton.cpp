/*
 * Each tap runs from OnRelease to VideoSuccess or VideoFailed, and both end in the owner's
 * callback. The two SDK results are subscribed before the ad is requested, so an answer that
 * arrives during the request is still heard.
 */
#include "pvp/core/RealPVPVideoMysteryBoxButton.h"

#include "engine/core/Time.h"
#include "framework/analytics/EventLog.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

const std::string& RealPVPVideoMysteryBoxButton::Slot() {
    return Corvala::videoAd_10;
}

void RealPVPVideoMysteryBoxButton::OnRelease() {
    // Time goes to normal speed whatever scale was set before, and nothing here puts the old one
    // back.
    eng::Time::setTimeScale(1.0f);
    finished_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoSuccess(id); });
    failed_ = CorvalaSDKController::VideoFailedEvent.subscribeScoped(
        [this](const std::string& id) { VideoFailed(id); });
    // With no ad ready the failure path is called directly, so the owner gets the same "false" as
    // for a failed video.
    if (Corvala::HasVideoAd(Slot()))
        Corvala::ShowVideo(Slot());
    else
        VideoFailed(Slot());
    // Reached on both branches, so this logs taps, not videos shown.
    EventLog::LogStr(EventLogType::Ad, "VideoAd", "17");
}

bool RealPVPVideoMysteryBoxButton::EnableVideoMysteryBoxButton() {
    return Corvala::HasVideoAd(Slot());
}

void RealPVPVideoMysteryBoxButton::VideoSuccess(const std::string& id) {
    finished_.reset();
    failed_.reset();
    if (id == Slot() && FinshVideoMysteryBox) FinshVideoMysteryBox(id, "true");
}

void RealPVPVideoMysteryBoxButton::VideoFailed(const std::string& id) {
    if (id != Slot()) return;
    if (FinshVideoMysteryBox) FinshVideoMysteryBox(id, "false");
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("VIDEO_PLAY_FAILED")));
}

void RealPVPVideoMysteryBoxButton::DisableButton() {
    if (eng::Node* button = _doubleButton.get()) button->activate(false);
}
