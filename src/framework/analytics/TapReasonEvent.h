#pragma once
// Key moments of the player and the life of an engagement-campaign popup, reported to the engagement
// service behind the SDK facade, whose calls are empty in this edition: the gates, the campaign id and
// the popup opening are what works. "TapReason" gates every report, "TapReasonPopup" the campaigns.
// Static state, main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

enum class TapReasonCustomEventResult {
    INVALID = 0,
    POSITIVE = 1,
    VERY_POSITIVE = 2,
    NEUTRAL = 3,
    NEGATIVE = 4,
    VERY_NEGATIVE = 5
};
enum class TapReasonCampaignMetricTypeEnum {
    INVALID = 0,
    TRIGGER = 1,
    IMPRESSION = 2,
    CLICK = 3,
    DISMISS = 4,
    OTHER = 5,
    CANCELED = 6
};

class TapReasonEventName {
  public:
    // A prefix: callers append the page name ("GAME_PAGE_SettlePage" at game over).
    static constexpr std::string_view EnterGamePage = "GAME_PAGE_";
    static constexpr std::string_view EnterShop = "ENTER_SHOP";
    static constexpr std::string_view UnlockHoverboard = "UNLOCK_NEW_SKATEBOARD";
    static constexpr std::string_view UnlockHoverboardTheme = "UNLOCK_NEW_SKATEBOARD_THEME";
    static constexpr std::string_view UnlockCharacterTheme = "UNLOCK_NEW_CHARACTER_CLOTH";
    static constexpr std::string_view UnlockCharacter = "UNLOCK_CHARACTER";
    static constexpr std::string_view ChangeHoverboard = "CHANGE_SKATEBOARD";
    static constexpr std::string_view ChangeCharacter = "CHANGE_CHARACTER";
    static constexpr std::string_view ChangeCharacterTheme = "CHANGE_CHARACTER_CLOTH";
    static constexpr std::string_view GetFreeHoverboard = "GET_FREE_SKATEBOARD";
    static constexpr std::string_view GetFreeCoin = "GET_FREE_COINS";
    static constexpr std::string_view GetDoubleCoin = "GET_DOUBLE_COINS";
    static constexpr std::string_view OpenMysterbox = "GET_AWARD";
    static constexpr std::string_view OpenDoubleMysterbox = "GET_DOUBLE_AWARD";
    static constexpr std::string_view LevelUp = "LEVEL_UP";
    static constexpr std::string_view MissionComplete = "MISSION_ACCOMPLISHED";
    static constexpr std::string_view NewRecord = "NEW_RECORD";
    static constexpr std::string_view GameStart = "GAME_START";
    static constexpr std::string_view GamePause = "GAME_PAUSE";
    static constexpr std::string_view UseHeadstart = "USE_ROCKET";
    static constexpr std::string_view UseScorebooster = "USE_DOUBLE_POINT";
    static constexpr std::string_view GameFail = "GAME_FAIL";
    static constexpr std::string_view VideoRevive = "VIDEO_AD_CLICK";
    static constexpr std::string_view KeyRevive = "KEY_CLICK";
};

class TapReasonEvent {
  public:
    static void ReportCustomEvent(const std::string& eventName,
                                  TapReasonCustomEventResult result = TapReasonCustomEventResult::INVALID);
    static void ReportActionResult(const std::string& result, TapReasonCampaignMetricTypeEnum type);
    static void ReportActionImpression();
    static void ReportActionDismiss();
    static void ReportActionClick();
    // A campaign message "action id#product" from the SDK: opens the gift-package popup it names on
    // the current screen, or reports why not.
    static void ReceivePopup(const std::string& content);
    // Popup-closed handler: unsubscribes itself and forgets the campaign.
    static void OnPopupClose(const std::string& popupName);

    // Id of the campaign action on screen; 0 is none.
    static inline int64_t ActionId = 0;

    static void ResetForTests();

  private:
    static bool reportsOn();
    static bool actionReportsOn();
    static inline eng::Connection popupClosed_ = 0;
};
