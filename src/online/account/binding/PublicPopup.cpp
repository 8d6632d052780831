/*
 * Fills the notice popup and leads on from its OK button. Show() picks one of two sources, the
 * platform's notice or the online settings, and brings both to the same title, text and optional
 * pair of dates, which DateLine turns into a heading line. The notice type from NoticeInformation
 * decides the buttons in Show() and the destination in OkClicked(); it is read afresh each time
 * and not stored.
 */
#include "online/account/binding/PublicPopup.h"

#include <optional>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/account/NoticeManager.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {

// A yyyyMMdd setting as a day; a value that is no date gives none, and then no date line shows.
std::optional<Tovrik::DateTime> SettingDay(const char* key) {
    // A missing key counts as 20140101, so it still yields a day.
    const int v = OnlineSettings::instance().GetValue(key, 20140101);
    // Lets through only eight-digit values with a year from 1000 to 9999. Month and day are left
    // to TryFromParts.
    if (v < 10000101 || v > 99991231) return std::nullopt;
    // 20140305 splits into 20140305 / 10000 = 2014, then 201403 % 100 = 3, then 20140305 % 100 =
    // 5.
    return Tovrik::DateTime::TryFromParts(v / 10000, v / 100 % 100, v % 100);
}

}  // namespace

// A window from 5 to 12 March passes 3, 5, 3, 12 to the two-day text, and one that starts and ends
// at the same moment passes 3, 5 to the one-day text. The year is not shown. An empty result tells
// Show() to leave the line out.
std::string PublicPopup::DateLine(const Tovrik::DateTime& start, const Tovrik::DateTime& end) {
    if (end < start) return {};
    if (start < end)
        return Strings::Get("POPUP_PUBLICNOTICE_DAYS",
                            {std::to_string(start.Month()), std::to_string(start.Day()),
                             std::to_string(end.Month()), std::to_string(end.Day())});
    return Strings::Get("POPUP_PUBLICNOTICE_DAYS1",
                        {std::to_string(start.Month()), std::to_string(start.Day())});
}

void PublicPopup::Show() {
    CharacterPopup::Show();
    SetCharacter(Characters::GetUniqueCharacterInCurrentVersion(), eng::Vec2{43, 18}, true);
    const NoticeInformation::NoticeType type = NoticeInformation::currentType();
    const std::string& identy = Corvala::notice_identy;
    // Notices marked "start" or "mall" keep the plain OK button even when their type is a
    // character or board. Other notices of those two types swap OK for the "go to" button and gain
    // a close button.
    if (identy != "start" && identy != "mall" &&
        (type == NoticeInformation::NoticeType::character ||
         type == NoticeInformation::NoticeType::hoverboard)) {
        if (_goToCharacterButton) _goToCharacterButton->activate(true);
        if (_okButton) _okButton->activate(false);
        if (_closeButton) _closeButton->activate(true);
    }
    std::string title, text;
    std::optional<Tovrik::DateTime> start, end;
    // Both conditions are needed: the platform's notice must be the "start" one and the opener
    // must have asked for it. In all other cases the online settings supply the content.
    if (identy == "start" && publicNotice == 1) {
        title = Corvala::notice_title;
        text = Corvala::notice_content;
        start = Corvala::notice_startTime;
        end = Corvala::notice_endTime;
    } else {
        // Stands in for the title and the text separately, so one missing setting does not hide
        // the other.
        const std::string failed = Strings::Get("UI_SCREEN_FAILED_TO_READ");
        title = OnlineSettings::instance().GetValue("notice_title", failed);
        text = OnlineSettings::instance().GetValue("notice_value", failed);
        start = SettingDay("notice_start_time");
        end = SettingDay("notice_end_time");
    }
    if (titleLine1) titleLine1->text = title;
    // One unreadable day is enough to drop the whole date line.
    const std::string dates = start && end ? DateLine(*start, *end) : std::string();
    // Without dates the text stands alone, so no blank first line appears.
    if (line1Big) line1Big->text = dates.empty() ? text : dates + "\n" + text;
    if (buttonText) buttonText->text = Strings::Get("OK");
}

// The notice closes first and the target screen is pushed after it. A character or board the
// player already has in full opens nothing, while both coin types open the shop without a
// condition.
void PublicPopup::OkClicked() {
    UIScreenController::ClosePopup();
    PlayerInfo& p = PlayerInfo::Instance();
    switch (NoticeInformation::currentType()) {
        case NoticeInformation::NoticeType::character:
            if (!p.Collection().IsCollectionComplete(NoticeInformation::HolidayCharacter)) {
                // Set before the push, so the flag is already up when the screen opens.
                CharacterScreen::forceCenterOnHolidayCharacter = true;
                UIScreenController::PushScreen("CharacterScreen");
            }
            break;
        case NoticeInformation::NoticeType::hoverboard:
            if (!p.Boards().isHoverboardUnlocked(NoticeInformation::HolidayBoard)) {
                BoardScreen::forceCenterOnHolidayEvent = true;
                UIScreenController::PushScreen("BoardScreen");
            }
            break;
        case NoticeInformation::NoticeType::coin:
        case NoticeInformation::NoticeType::shopNotice:
            UIScreenController::PushScreen("CoinsUI_shop");
            break;
        case NoticeInformation::NoticeType::none:
            break;
    }
}

// Closes without following the notice to its screen.
void PublicPopup::CloseClicked() {
    UIScreenController::ClosePopup();
}

// Show() puts nothing into titleLine2, titleLine3 or line2Small, though they are registered with
// the rest.
void PublicPopup::registerType() {
    eng::TypeRegistry::add<PublicPopup>(
        "PublicPopup", {CHARACTER_POPUP_FIELDS(PublicPopup), ENG_FIELD(PublicPopup, titleLine1),
                        ENG_FIELD(PublicPopup, line1Big), ENG_FIELD(PublicPopup, buttonText),
                        ENG_FIELD(PublicPopup, titleLine2), ENG_FIELD(PublicPopup, titleLine3),
                        ENG_FIELD(PublicPopup, line2Small), ENG_FIELD(PublicPopup, _goToCharacterButton),
                        ENG_FIELD(PublicPopup, _okButton), ENG_FIELD(PublicPopup, _closeButton)});
}
