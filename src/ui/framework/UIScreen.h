#pragma once
// Every screen and popup is a layout whose root carries one UIScreen-derived component. The screen
// controller loads it once by name, calls Init once and then drives it only through these virtual
// operations; screens are shown and hidden by activation, never rebuilt.
#include <any>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class Node;
}
namespace ui {
class Widget;
}
class UIFooterHandler;

class UIScreen : public eng::Script {
  public:
    // Resource paths of templates instantiated under the screen when it is initialised.
    std::vector<std::string> dynamicallyLoadedElements;
    // Resource path of the footer bar's template; empty for none.
    std::string FooterPrefab;
    // 1, 2 or 3 names the footer button shown selected; any other value selects none.
    int selectedFooterButton = 0;
    // Layout data only: no code sets it. CloseActivePopups closes only popups that have it.
    bool _isActive = false;

    bool isActive() const { return _isActive; }
    // The footer built for this screen (null until its first show, or without a footer template).
    eng::Node* footer() const { return _footer; }
    UIFooterHandler* footerHandler() const { return _footerHandler; }
    bool footerInited() const { return _footerInited; }

    virtual void Init();
    // The arguments of a push, before the screen is shown.
    virtual void ScreenData(const std::vector<std::any>& args);
    virtual void Show();
    virtual void Hide();
    virtual bool ShouldShowTopBar() { return true; }
    // Whether a popup has anything to show when its turn in the queue comes. One queued while there
    // was (or opened by name) whose content has gone since, such as an offer of boards the player has
    // all bought meanwhile, leaves the queue unshown rather than show an empty frame.
    virtual bool HasSomethingToShow() const { return true; }
    virtual void LooseFocus() {}
    virtual void GainFocus() {}
    virtual void AdjustToResolution() {}
    virtual void InitFooter();

    static constexpr const char* COINBOX_QUICK_PATH = "Prefabs/DynamicLoad/CoinboxQuick";
    // Adds a copy of the quick coin box under the screen and sets it up: against widgetAnchor (a
    // popup's frame) or the top of the screen when it is null, with the parts asked for and the
    // offsets. The box made, or null (logged) when its template or its sizer is missing.
    eng::Node* InitializeCoinbox(ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled,
                                 bool keysEnabled, bool exChangeEnabled, float xOffset, float yOffset,
                                 float zOffset, bool goldenKenEnabled);

    // True when the screen is taller than 1.75 times its width.
    static bool IsScreenHeightOutOfProportion();
    static void registerTypes();

  protected:
    eng::Node* _footer = nullptr;
    UIFooterHandler* _footerHandler = nullptr;
    bool _footerInited = false;
    // The analytics page name of this screen, worked out at its first show and kept for the later ones
    // (a screen is shown again in play, the game screen each time a popup over it closes).
    std::string _flurryPage;
    bool _flurryPageNamed = false;
};

// The stored fields of every screen type, for the registrations of derived screens.
#define UISCREEN_BASE_FIELD(T, member) \
    ::eng::field<T>(#member, static_cast<decltype(UIScreen::member) T::*>(&UIScreen::member))
#define UISCREEN_FIELDS(T)                                                                   \
    UISCREEN_BASE_FIELD(T, dynamicallyLoadedElements), UISCREEN_BASE_FIELD(T, FooterPrefab), \
        UISCREEN_BASE_FIELD(T, selectedFooterButton), UISCREEN_BASE_FIELD(T, _isActive)

class UIPopUpScreen : public UIScreen {
  public:
    void Show() override;
    void Hide() override;
};

// The names of screens and popups: resource file name, cache key, stack and queue entry.
class UIScreens {
  public:
    static constexpr std::string_view FRONT_SCREEN = "FrontUI";
    static constexpr std::string_view INGAME_SCREEN = "IngameUI";
    static constexpr std::string_view GAMEOVER_SCREEN = "GameoverUI";
    static constexpr std::string_view PAUSE_SCREEN = "PauseUI";
    static constexpr std::string_view MYSTERYBOX_POPUP = "CelebrationPopup";
    static constexpr std::string_view GAMEOVER_POSTER_POPUP = "NotebookPanelPosterPopup";
    static constexpr std::string_view NOTEBOOK_BACKGROUND = "NotebookPanel2";
    static constexpr std::string_view NOTEBOOK_POSTER = "NotebookPanelPoster";
    static constexpr std::string_view RETURN_TOPMENU_POPUP = "ReturnTopMenuFromGame";
    static constexpr std::string_view SAVE_ME_POPUP = "SaveMePopup";
    static constexpr std::string_view NOTENOUGH_POPUP = "NotEnoughKeysPopup";
    static constexpr std::string_view MarqueePopup = "Marquee";
    static constexpr std::string_view BOARD_AD_POPUP = "TeleboardAdPopup";
    static constexpr std::string_view LDTV_POPUP = "LDTVPopup";
    static constexpr std::string_view MONEY_GIFT_SINGAPORE_BOARD = "MoneyGiftSingapore_Board";
    static constexpr std::string_view MONEY_GIFT_SINGAPORE_CHARACTER = "MoneyGiftSingapore_Character";
    static constexpr std::string_view BIRTHDAY_POPUP = "BirthdayPopup";
    static constexpr std::string_view DAVUR_PACKAGE_POPUP = "DavurPackagePopup";
    static constexpr std::string_view DAVUR_AWARD_POPUP = "DavurAwardPopup";
    static constexpr std::string_view MONKEY_KING_POPUP = "MonkeyKingPopup";
    static constexpr std::string_view NINJA_POPUP = "NinjaPopup";
    static constexpr std::string_view GW_WAKE_BOARD_POPUP = "GWWakeboardPopup";
    static constexpr std::string_view DRAGON_POPUP = "DragonPopup";
    static constexpr std::string_view NEW_ORLEANS_CHARACTER_AND_BOARD_POPUP =
        "NewOrleansCharacterAndBoardPopup";
    static constexpr std::string_view CHALLENGEPRIZE_SCREEN = "ChallengePrizeScreen";
    static constexpr std::string_view PVPResult_Screen = "PVPResultScreen2";
    static constexpr std::string_view PVPSeasonResultScreen = "PVPSeasonResultScreen";
    static constexpr std::string_view PVP_RANK_UP_SCREEN = "PVPRankUpScreen";
    static constexpr std::string_view PVP_WAIT_SETTLE_SCREEN = "PVPWaitSettleScreen";
    static constexpr std::string_view PVP_RULE_POPUP = "PVPRulePopup3";
    static constexpr std::string_view RECOVER_DATA_POPUP = "RecoverDataPopup2";
    static constexpr std::string_view RREVIVE_5T_POPUP = "Revive5tPopup";
    static constexpr std::string_view SECONDECONFIRM_POPUP = "NotEnoughCurrencyPopup";

    static inline std::string RECHARGEPACKAGE_POPUP = "RechargePackage";
    static inline std::string RESTORE_POPUP = "RestorePurcharsePopup";
    static inline std::string FRIEND_COLLECT_INFO_POPUP = "FriendCollectInfoPopup";
    static inline std::string REQUEST_POPUP = "RequestsPopup";
    static inline std::string CONFIRM_REMOVE_FRIEND = "ConfirmRemoveFriendPopup";
    static inline std::string FRIENDS_SCREEN = "FriendsUI";

    // The last sub-screen shown in each of the front screen's three menus.
    static inline std::string friendsMenu_lastScreen = "FriendsUI";
    static inline std::string meMenu_lastScreen = "CharacterScreen";
    static inline std::string shopMenu_lastScreen = "UpgradesUI_shop";

    // Every named screen and popup, in declaration order.
    static const std::array<std::string_view, 268> All;

    // "UI Screen <name>" for the first listed name contained in the object's name; empty for none.
    static std::string GetFlurryScreenName(std::string_view goName);
    // "POPUP Screen <base>" for tutorial and notice popups; empty for others.
    static std::string GetFlurryPopUpWithOkAndCloseName(std::string_view goName);
    static void ResetForTests();
};
