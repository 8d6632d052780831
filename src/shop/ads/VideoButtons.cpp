/*
 * Plays rewarded videos for several buttons and pays each button when its video ends. They share
 * one path: a click arms a VideoFinishHook on the SDK's finish event and plays a placement; the
 * finish handler checks the placement id and, through startedLast, that this button's video was
 * the last one started, and only then gives the reward. Arm has to come before Play, and
 * startedLast has to be read before Drop, because Arm and Drop both clear the remembered serial.
 */
#include "shop/ads/VideoButtons.h"

#include <cstdint>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Xform.h"
#include "engine/ui/Root.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "shop/ads/AdManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
using UI::VideoAdPrizes::VideoAdPrize;
using UI::VideoAdPrizes::VideoPrizeCycle;

void debugLine(const std::string& line) {
    CDebugLog::instance().CDLog(line);
}

bool shopPlacement(const std::string& id) {
    return id == Corvala::videoAd_01 || id == Corvala::videoAd_02;
}

bool keysTakenToday() {
    return PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen();
}

bool backupNeeded() {
    return DataMigrateManager::Instance().HasBoundPhoneNumber() ||
           PlayerInfo::Instance().HasUnlockedRestore();
}

// The next backup carries the video time; the upload goes now.
void uploadVideoTime() {
    DataRestoreManager::Instance().NeedToAddVideoTime = true;
    SocialManager::instance().SaveRestoreData(true);
}

// Only queues the box; the caller still has to ask for the popup with QueueMysteryBox.
void queueBox(MysteryBox::Type type, CelebrationRewardOrigin origin) {
    CelebrationReward reward = MysteryBox::Roll(type);
    reward.origin = origin;
    RewardManager::AddRewardToUnlock(reward, true);
}
}  // namespace

// Dropping first means a second tap replaces the subscriptions instead of adding to them, so one
// finish runs one handler. An empty failure handler is allowed and leaves failures unheard.
void VideoFinishHook::Arm(Handler finished, Handler failed) {
    Drop();
    finished_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(std::move(finished));
    if (failed) failed_ = CorvalaSDKController::VideoFailedEvent.subscribeScoped(std::move(failed));
}

void VideoFinishHook::Drop() {
    finished_.reset();
    failed_.reset();
    started_ = 0;
}

void VideoFinishHook::Play(std::string_view slotId) {
    Corvala::ShowVideo(slotId);
    // Read after ShowVideo, so the number kept is the one that stands once this request is made.
    started_ = Corvala::VideoSerial();
}

// 0 means nothing was played since the last Arm or Drop. With 5 remembered and the serial at 6
// when a finish arrives, another video has started since and the answer is false.
bool VideoFinishHook::startedLast() const {
    return started_ != 0 && started_ == Corvala::VideoSerial();
}

// ---- the prize-cycle buttons ------------------------------------------------------------------------

const VideoAdPrize& PrizeCycleVideoButton::Setup() {
    // The prize is kept from here until the payment, so a change of the stored index in between
    // does not alter it. Until this has run, GivePrize pays nothing.
    prize_ = VideoPrizeCycle::ChoosePrize();
    hasPrize_ = true;
    return prize_;
}

void PrizeCycleVideoButton::OnClick() {
    LogClick();
    PlayVideo();
}

void PrizeCycleVideoButton::LogClick() const {
    if (kind_ == Kind::ShopItem)
        EventLog::LogStr(EventLogType::ShopVideo, "VideoMixedAward", "");
    else
        EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Video");
}

void PrizeCycleVideoButton::PlayVideo() {
    debugLine("video helper -OnClick--id" + std::to_string(Corvala::videoBlockId1));
    hook_.Arm([this](const std::string& id) { GivePrize(id); });
    hook_.Play(Corvala::videoAd_01);
    EventLog::LogStr(EventLogType::Ad, "VideoAd", "11");
}

void PrizeCycleVideoButton::GivePrize(const std::string& id) {
    const bool own = hook_.startedLast();
    // The hook is dropped before the id is checked, so any finish event ends the wait, even one
    // for another placement.
    hook_.Drop();
    if (!shopPlacement(id) || !own) return;
    debugLine("video helper -GivePrize--" + id);
    if (!hasPrize_) return;
    // The claim (the day's flag) and the prize are saved together; the cycle moves on after them.
    const bool daily = VideoPrizeCycle::PayAfterVideo(prize_);
    // Among the prizes paid here, only the quick button's daily keys start an upload.
    if (daily && kind_ == Kind::QuickButton) uploadVideoTime();
}

// ---- the front screen's and the shop's video button -----------------------------------------------

bool VideoButtonHelper::OnEnable() {
    // A button shown again starts over: a video it was still waiting for no longer pays, and a
    // held purchase guard is released. The result tells the caller whether the day's keys are
    // already taken.
    hook_.Drop();
    _purchaseInProgress = false;
    return keysTakenToday();
}

void VideoButtonHelper::OnClick(const std::string& topScreenName) {
    std::string placement;
    int source = 0;
    if (topScreenName == "UpgradesUI_shop") {
        placement = Corvala::videoAd_02;
        source = Corvala::videoBlockId2;
    } else if (topScreenName == "FrontUI") {
        placement = Corvala::videoAd_01;
        source = Corvala::videoBlockId1;
    }
    debugLine("video helper -OnClick--id" + std::to_string(source));
    hook_.Arm([this](const std::string& id) { GivePrize(id); });
    lastPlacement = placement;
    hook_.Play(placement);
    EventLog::LogStr(EventLogType::Ad, "VideoAd", std::to_string(source));
}

void VideoButtonHelper::GivePrize(const std::string& id) {
    const bool own = hook_.startedLast();
    hook_.Drop();
    if (!shopPlacement(id) || !own) return;
    debugLine("video helper -GivePrize--" + id);
    CheckAwardCondition();
}

// While _purchaseInProgress is set, a further finish gives nothing. Only the daily keys set it;
// the box award in the other branch runs without taking the guard.
void VideoButtonHelper::CheckAwardCondition() {
    if (_purchaseInProgress) return;
    if (!keysTakenToday()) {
        _purchaseInProgress = true;
        GiveAward();
        // With a backup to update the guard holds until the button shows again.
        if (!backupNeeded()) _purchaseInProgress = false;
    } else {
        GiveAward();
    }
}

void VideoButtonHelper::GiveAward() {
    ++n;
    PlayerInfo& p = PlayerInfo::Instance();
    // Tested before the flag is set below: the first video of the day gives 2 keys, later ones a
    // normal box.
    if (keysTakenToday()) {
        queueBox(MysteryBox::Type::Normal, CelebrationRewardOrigin::MysteryBox);
        RewardManager::QueuePendingMysteryboxesIfNeeded();
        UIScreenController::QueueMysteryBox();
    } else {
        // The day's claim and the keys reach the profile file in one save.
        p.DailyRecords().lastTimeAVideoForKeysWasSeen(true);
        p.amountOfKeys(p.amountOfKeys() + 2);
        p.SaveIfDirty();
        UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
            SlideInType::finishSurvey, Strings::Get(std::string_view("UI_YOU_GOT")),
            Strings::Get(std::string_view("UPGRADES_KEY")), 2));
        if (backupNeeded()) uploadVideoTime();
    }
    // With no controller to do the refresh, game time is set running and the refresh event is
    // raised directly, so its listeners are still told.
    if (CorvalaSDKController* c = CorvalaSDKController::SharedInstance()) {
        c->OnVideoRefreshUI();
    } else {
        eng::Time::setTimeScale(1.0f);
        CorvalaSDKController::VideoRefreshUIEvent.invoke();
    }
}

// Codes 0 and 3304 lead to the award, all others to the network message. Both ways release the
// guard, so a later video can be claimed.
void VideoButtonHelper::GiveAward(int code) {
    saveResult_.reset();
    if (code == 0 || code == 3304)
        GiveAward();
    else
        UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
            SlideInType::ErrorMessageRestoreData, Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_LEFT")));
    _purchaseInProgress = false;
}

// ---- the main menu's bag ----------------------------------------------------------------------------

bool MainBagVideoHelper::Eligible() {
    // All four conditions must hold. The mission sum is inclusive: 1 completed mission is too few,
    // 2 are enough.
    return AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_09) &&
           OnlineSettings::instance().MainBagVideo() && Globals::hasSIM &&
           PlayerInfo::Instance().Missions().missionCompletedSum() >= 2;
}

void MainBagVideoHelper::awake() {
    m_bagAnim = node().get<eng::ClipPlayer>();
}

void MainBagVideoHelper::Init(eng::Node* videoArea) {
    m_bagVideoArea = videoArea;
}

void MainBagVideoHelper::SetOutline(float width) {
    for (eng::MeshRenderer* pot : {m_redPot, m_greenPot})
        if (pot != nullptr) pot->material().setFloat("_Outline", width);
}

// Clears what the last offer showed, then poses the bag for the new answer. The video area is not
// shown here: PlayBagAnimCR does that once the drop has run. Without a node there is nothing to
// pose and only the answer is returned.
bool MainBagVideoHelper::OnCheckBagVideo() {
    if (m_bagVideoArea != nullptr) m_bagVideoArea->activate(false);
    if (m_bagShakeEffect != nullptr) m_bagShakeEffect->activate(false);
    offered_ = Eligible();
    if (!hasNode()) return offered_;
    // A routine left over from an earlier check would still show the video area later, even if the
    // offer is gone by now, so it is stopped and its handle cleared first.
    if (anim_ != 0) stopRoutine(std::exchange(anim_, 0));
    const std::string drop(BAG_DROP_ANIM_NAME);
    if (offered_) {
        anim_ = startRoutine(PlayBagAnimCR(), "PlayBagAnimCR");
        if (m_bagAnim != nullptr && m_bagAnim->play(drop, eng::PlayMode::StopAll))
            if (eng::ClipState* s = m_bagAnim->state(drop)) s->setNormalizedTime(0.0f);
        SetOutline(kOutline);
    } else {
        // Not offered: the bag lies in the drop's end pose, without outlines.
        if (m_bagAnim != nullptr && m_bagAnim->play(drop))
            if (eng::ClipState* s = m_bagAnim->state(drop)) s->setNormalizedTime(1.0f);
        SetOutline(0.0f);
    }
    return offered_;
}

eng::Routine MainBagVideoHelper::PlayBagAnimCR() {
    co_yield eng::ScaledSeconds{0.5f};
    if (m_bagAnim != nullptr) {
        const std::string drop(BAG_DROP_ANIM_NAME), shake(BAG_SHAKE_ANIM_NAME);
        m_bagAnim->play(drop);
        const eng::ClipState* s = m_bagAnim->state(drop);
        // The wait above already took 0.5 s, so only the remainder is left: a 1.2 s drop waits 0.7
        // s more. A clip of 0.5 s or less, or a missing state, goes straight to the shake.
        const float rest = s != nullptr ? s->length() - 0.5f : 0.0f;
        if (rest > 0.0f) co_yield eng::ScaledSeconds{rest};
        m_bagAnim->play(shake, eng::PlayMode::StopAll);
        if (m_bagShakeEffect != nullptr) m_bagShakeEffect->activate(true);
    }
    // Cleared so that a later check does not try to stop a routine that has already run through.
    anim_ = 0;
    PlaceArea();
}

void MainBagVideoHelper::PlaceArea() {
    eng::Camera* camera = m_camera != nullptr ? m_camera : eng::Camera::main(world());
    if (m_bagVideoArea == nullptr || camera == nullptr) return;
    m_bagVideoArea->activate(true);
    // From the bag's point on the screen into the UI: through the UI camera, or the UI root's own
    // mapping of pixels where the layout has no such camera.
    const UIScreenController* controller = UIScreenController::Instance();
    // m_pos marks the spot when it is set; otherwise the bag's own node does.
    const eng::Node* anchor = m_pos != nullptr ? m_pos : &node();
    eng::Vec3 screen = camera->worldToScreenPoint(anchor->xform().position());
    screen.z = 0.0f;
    eng::Vec3 at;
    if (controller != nullptr && controller->Camera2DNormal != nullptr)
        at = controller->Camera2DNormal->screenToWorldPoint(screen);
    else if (controller != nullptr && controller->root != nullptr)
        at = controller->root->screenToWorld({screen.x, screen.y});
    else
        return;
    // The point is in world space but the area is placed by its local position, so it is first
    // brought into the parent's space. The local z is then fixed at 0, which keeps the area in its
    // parent's plane.
    if (const eng::Node* parent = m_bagVideoArea->parent()) at = parent->xform().inverseTransformPoint(at);
    m_bagVideoArea->xform().setLocalPosition({at.x, at.y, 0.0f});
}

void MainBagVideoHelper::OnClickBagVideo() {
    offered_ = false;
    if (m_bagVideoArea != nullptr) m_bagVideoArea->activate(false);
    // Subscribed once however often the bag is tapped.
    hook_.Arm([this](const std::string& id) { PlayBagVideoCallback(id); });
    hook_.Play(Corvala::videoAd_09);
    EventLog::LogStr(EventLogType::Ad, "VideoAd", Corvala::videoAd_09);
}

void MainBagVideoHelper::PlayBagVideoCallback(const std::string& id) {
    if (id != Corvala::videoAd_09) {
        // Another feature's video: the bag offers itself again and keeps waiting.
        OnCheckBagVideo();
        return;
    }
    // A finish for the bag's placement ends the wait even when the video was not the bag's own; in
    // that case nothing is paid.
    const bool own = hook_.startedLast();
    hook_.Drop();
    if (!own) return;
    queueBox(MysteryBox::Type::Super, CelebrationRewardOrigin::SuperMysteryBox);
    UIScreenController::QueueMysteryBox();
}

// Runs the whole check again, so the bag drops anew or lies still depending on whether another
// video may show now.
void MainBagVideoHelper::ShowBagVideoAwardCallback() {
    celebrationClosed.reset();
    OnCheckBagVideo();
}

void MainBagVideoHelper::registerType() {
    // m_bagAnim and m_bagVideoArea are not listed: awake and Init set them.
    eng::TypeRegistry::add<MainBagVideoHelper>(
        "MainBagVideoHelper",
        {ENG_FIELD(MainBagVideoHelper, m_bagShakeEffect), ENG_FIELD(MainBagVideoHelper, m_redPot),
         ENG_FIELD(MainBagVideoHelper, m_greenPot), ENG_FIELD(MainBagVideoHelper, m_pos),
         ENG_FIELD(MainBagVideoHelper, m_camera)});
}

// ---- the celebration popup's video mystery box ------------------------------------------------------

void VideoMysteryBoxButton::OnRelease() {
    EventLog::LogStr(EventLogType::VideoMysteryBox, "OpenVideoMysteryBox", "");
    eng::Time::setTimeScale(1.0f);
    hook_.Arm([this](const std::string& id) { VideoSuccess(id); },
              [this](const std::string& id) { VideoFailed(id); });
    // The hook is armed even when no video is ready. The failure handler is then called by hand
    // and the remembered serial stays 0, so a finish for this placement from elsewhere is not
    // taken as this button's.
    if (Corvala::HasVideoAd(Corvala::videoAd_07))
        hook_.Play(Corvala::videoAd_07);
    else
        VideoFailed(Corvala::videoAd_07);
    EventLog::LogStr(EventLogType::Ad, "VideoAd", "17");
}

void VideoMysteryBoxButton::VideoSuccess(const std::string& id) {
    // Only the video this button started last is its own: another box's video of the same placement
    // finishing while this one's was closed early reveals nothing here.
    const bool own = hook_.startedLast();
    hook_.Drop();
    if (id == Corvala::videoAd_07 && own && FinshVideoMysteryBox) FinshVideoMysteryBox(id, "true");
}

// Serves both the SDK's failure event and OnRelease finding no video, so the player sees the same
// tip either way. The callback gets the text "false" where a success passes "true".
void VideoMysteryBoxButton::VideoFailed(const std::string& id) {
    if (id != Corvala::videoAd_07) return;
    // The handlers stay until the next release or a finish.
    if (FinshVideoMysteryBox) FinshVideoMysteryBox(id, "false");
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("VIDEO_PLAY_FAILED")));
}

void VideoMysteryBoxButton::DisableButton() {
    if (_doubleButton) _doubleButton->activate(false);
}

bool VideoMysteryBoxButton::EnableVideoMysteryBoxButton() {
    // The answer holds only for the moment; OnRelease asks again before it plays.
    return Corvala::HasVideoAd(Corvala::videoAd_07);
}
