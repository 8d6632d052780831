/*
 * Fills and colours the welcome popup, and decides when it and the notice popups are queued. The
 * theme is loaded on first use and shared; the popup reads its colours on every show, and a
 * refresh repaints a cached popup in place. The starter's checks compare the stored version, the
 * profile and the notice settings before they queue anything, and a version check also writes the
 * stored version, so calling it has an effect.
 */
#include "ui/front/WelcomePopup.h"

#include <nlohmann/json.hpp>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/NoticeManager.h"
#include "online/account/binding/PublicPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace Info {
namespace {
// Turns four integers from 0 to 255 into a colour: [255, 51, 0, 255] becomes 1.0, 0.2, 0, 1.0. A
// wrong count, a fraction or a value out of range rejects the whole colour.
std::optional<eng::Color> readColor(const nlohmann::json& c) {
    if (!c.is_array() || c.size() != 4) return std::nullopt;
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!c[i].is_number_integer()) return std::nullopt;
        const int x = c[i].get<int>();
        if (x < 0 || x > 255) return std::nullopt;
        v[i] = static_cast<float>(x) / 255.0f;
    }
    return eng::Color{v[0], v[1], v[2], v[3]};
}
}  // namespace

WelcomePopupTheme& WelcomePopupTheme::instance() {
    static WelcomePopupTheme theme = [] {
        WelcomePopupTheme t;
        const auto text = eng::Resources::loadText(std::string(RESOURCE_PATH));
        if (!text) return t;
        // With exceptions off, malformed text gives a discarded value that is not an object, so
        // the lookup below ends at end() and the built-in colours stay.
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        const auto colors = j.is_object() ? j.find("colors") : j.end();
        if (colors != j.end() && colors->is_array() && colors->size() == 2) {
            const auto a = readColor((*colors)[0]);
            const auto b = readColor((*colors)[1]);
            // Both colours or neither: one bad entry must not pair a new background with the old
            // text colour.
            if (a && b) t.colors = {*a, *b};
        }
        // Copied again after loading, since the member's initialiser took the built-in colours;
        // without this Reset would go back to those and not to the asset's.
        t._backupColors = t.colors;
        return t;
    }();
    return theme;
}

void WelcomePopupTheme::RefreshWelcomePopup() {
    if (!UIScreenController::isInstanced()) return;
    // The cast gives null when the cache has no such screen; a popup shown later picks the colours
    // up in Show.
    if (auto* popup = dynamic_cast<WelcomePopup*>(UIScreenController::GetScreenFromCache(WelcomePopup::NAME)))
        popup->UpdateColors();
}
}  // namespace Info

void WelcomePopup::Show() {
    CharacterPopup::Show();
    SetCharacter(Characters::GetUniqueCharacterInCurrentVersion(), eng::Vec2{43, 5}, true);
    const std::pair<ui::Label*, const char*> texts[] = {
        {titleLine, "POPUP_WELCOME_TITLE_LINE_1"}, {buttonText, "OK"},
        {line1Big, "POPUP_WELCOME_LINE1BIG"},      {line1Small, "POPUP_WELCOME_LINE1SMALL"},
        {line2Big, "POPUP_WELCOME_LINE2BIG"},      {line2Small, "POPUP_WELCOME_LINE2SMALL"},
        {line3Big, "POPUP_WELCOME_LINE3BIG"},      {line3Small, "POPUP_WELCOME_LINE3SMALL"}};
    for (const auto& [label, id] : texts)
        if (label) label->text = Strings::Get(id);
    UpdateColors();
}

void WelcomePopup::UpdateColors() {
    const auto& colors = Info::WelcomePopupTheme::instance().colors;
    for (ui::Sprite* s : {calloutBackgroundSprite, calloutBackgroundTriangleSprite})
        if (s) s->color = colors[0];
    if (calloutText) calloutText->color = colors[1];
}

void WelcomePopup::OkClicked() {
    UIScreenController::ClosePopup();
}
void WelcomePopup::CloseClicked() {
    UIScreenController::ClosePopup();
}

void WelcomePopup::registerType() {
    eng::TypeRegistry::add<WelcomePopup>(
        "WelcomePopup", {CHARACTER_POPUP_FIELDS(WelcomePopup), ENG_FIELD(WelcomePopup, titleLine),
                         ENG_FIELD(WelcomePopup, line1Big), ENG_FIELD(WelcomePopup, line1Small),
                         ENG_FIELD(WelcomePopup, line2Big), ENG_FIELD(WelcomePopup, line2Small),
                         ENG_FIELD(WelcomePopup, line3Big), ENG_FIELD(WelcomePopup, line3Small),
                         ENG_FIELD(WelcomePopup, buttonText), ENG_FIELD(WelcomePopup, calloutText),
                         ENG_FIELD(WelcomePopup, calloutBackgroundSprite),
                         ENG_FIELD(WelcomePopup, calloutBackgroundTriangleSprite)});
}

// Answers true once per version change. With nothing stored and version 2.0 it stores 2.0 and
// returns false; at 2.1 it returns true and stores 2.1; the next call finds them equal and returns
// false.
bool WelcomePopupStarter::ShouldDisplayChangeLog() {
    const std::string current = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    const std::string lastSeen = eng::Prefs::getString(LAST_SEEN_KEY, "");
    bool result = false;
    if (current != lastSeen && !lastSeen.empty()) {
        PlayerInfo::Instance().Prompts().isFreshInstall(false);
        result = true;
    }
    if (current != lastSeen) eng::Prefs::setString(LAST_SEEN_KEY, current);
    return result;
}

void WelcomePopupStarter::ShowPopUpsIfNeeded() {
    if (!ShouldDisplayChangeLog()) return;
    // Tested after the version check, which has already stored the new version: an update first
    // seen during the tutorial is therefore not greeted once the tutorial is done. Swapping the
    // two tests would change that.
    if (!PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>()) return;
    UIScreenController::QueuePopup(WelcomePopup::NAME);
    PlayerInfo::Instance().Prompts().lastTimeAppWasUpdatedOrInstalled(ProfileClock::NowLocal());
}

void WelcomePopupStarter::CheckShowNotice() {
    UIScreenController::PushPopup("NoticePopup");
}

void WelcomePopupStarter::ShowPublicPopUpsIfNeeded() {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (PlayerInfo::firstPlay || !NoticeInformation::isPushNotice()) return;
    const int frequency = OnlineSettings::instance().GetValue("notice_frequency", 1);
    if (frequency == 1) {
        if (profile.DailyRecords().HasShownPublicPopupToday()) return;
        UIScreenController::QueuePopup("Publicpopup");
        // Marked and saved as soon as the popup is queued, so a second call on the same day
        // returns at the test above.
        profile.DailyRecords().HasShownPublicPopupToday(true);
        profile.SaveIfDirty();
    } else if (frequency == 2) {
        UIScreenController::QueuePopup("Publicpopup");
    }
}

void WelcomePopupStarter::ShowShopPopUpsNoticeIfNeeded() {
    if (!NoticeInformation::isPushNoticeFromHB()) return;
    // A static shared by every use of this popup: this path sets it to 1, while the daily notice
    // above queues the same popup without touching it.
    PublicPopup::publicNotice = 1;
    UIScreenController::QueuePopup("Publicpopup");
    PlayerInfo::Instance().SaveIfDirty();
}
