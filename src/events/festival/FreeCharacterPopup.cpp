/*
 * Shows the trial offer and turns a finished rewarded video into a started trial. Show places the
 * character and its name, update counts the offer down and closes the popup at zero, and the
 * button subscribes to the video events before playing the video. Either outcome ends the
 * subscriptions and closes the popup, but only success calls FreePlayCharacter. While
 * m_playingVideo is set the countdown rests, so the offer cannot run out under a playing video.
 */
#include "events/festival/FreeCharacterPopup.h"

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "events/festival/FreeCharacterManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void FreeCharacterPopup::Show() {
    CharacterPopup::Show();
    const Characters::CharacterType c = FreeCharacterManager::Instance().CurrentCharacter();
    SetCharacter(c, kModelOffset, false);
    if (m_characterNameLabel) {
        const auto entry = Characters::Find(c);
        m_characterNameLabel->text = entry ? Strings::Get(std::string(entry->name)) : std::string();
    }
    // The success path leaves this set, so it is cleared for each showing; otherwise update would
    // do nothing.
    m_playingVideo = false;
}

void FreeCharacterPopup::update() {
    if (!m_timeLabel || m_playingVideo) return;
    const int r = FreeCharacterManager::Instance().GetTimeRemaining(FreeCharacterManager::FreeState::Popup);
    char text[32];
    // 3725 seconds gives "01:02:05": 1 hour, then 125 / 60 = 2 minutes, then 5 seconds.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", r / 3600, r % 3600 / 60, r % 60);
    if (m_timeLabel->text != text) m_timeLabel->text = text;
    if (r < 1) UIScreenController::ClosePopupNamed("FreeCharacterPopup");
}

void FreeCharacterPopup::OnClickFreePlay() {
    m_playingVideo = true;
    // Both subscriptions are made before ShowVideo, so an outcome reported straight away is not
    // missed.
    finished_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { OnVideoSuccess(id); });
    failed_ = CorvalaSDKController::VideoFailedEvent.subscribeScoped(
        [this](const std::string& id) { OnVideoFailed(id); });
    Corvala::ShowVideo(Corvala::videoAd_08);
    EventLog::LogStr(EventLogType::Ad, "VideoAd", "18");
    EventLog::LogStr(EventLogType::FreeCharacter, "ClickFreeCharacterPlay",
                     std::string(NameOf(FreeCharacterManager::Instance().CurrentCharacter())));
}

// The two connections are dropped together because one outcome settles the matter. Hide calls this
// too, so a closed popup no longer reacts to videos.
void FreeCharacterPopup::StopListening() {
    finished_.reset();
    failed_.reset();
}

// Only the trial's own video slot answers this popup: another popup's video starts no trial.
void FreeCharacterPopup::OnVideoSuccess(const std::string& id) {
    if (id != Corvala::videoAd_08) return;
    StopListening();
    FreeCharacterManager::Instance().FreePlayCharacter();
    UIScreenController::ClosePopupNamed("FreeCharacterPopup");
}

void FreeCharacterPopup::OnVideoFailed(const std::string& id) {
    if (id != Corvala::videoAd_08) return;
    StopListening();
    m_playingVideo = false;
    UIScreenController::ClosePopupNamed("FreeCharacterPopup");
}

void FreeCharacterPopup::Hide() {
    CharacterPopup::Hide();
    StopListening();
    HideModel();
}

// In a cloned popup these pointers would still name the source's labels; the map replaces them
// with the clone's own.
void FreeCharacterPopup::remapReferences(const eng::CloneMap& map) {
    CharacterPopup::remapReferences(map);
    m_characterNameLabel = map.map(m_characterNameLabel);
    m_timeLabel = map.map(m_timeLabel);
}

#define FC_FIELD(f) ENG_FIELD(FreeCharacterPopup, f)
void FreeCharacterPopup::registerType() {
    eng::TypeRegistry::add<FreeCharacterPopup>(
        "FreeCharacterPopup",
        {CHARACTER_POPUP_FIELDS(FreeCharacterPopup), FC_FIELD(m_characterNameLabel), FC_FIELD(m_timeLabel)});
}
#undef FC_FIELD
