#pragma once
// "EventsPopup": the running server-scheduled event. Two title lines, two description lines (the two
// jackpot amounts for the bigger jackpot), a countdown to the end, the event's 3D element (the lent or
// returning board, the returning or featured character, the mystery power-up, the red packet) over the
// top splat, and a go-to button to the event's item. The front screen's events button opens it while an
// event runs (the letter event has its own popup). Every fact comes from the event controller; the popup
// keeps its layout and the elements it built.
//
// The 3D element stands on the popup's model stage: the splat's place in the layout is carried over to
// the stage camera a frame after the show, once the layout has settled, then moved by the placement
// settings. An element is kept for the event element it shows and built again when that changes (another
// board or character of a later event). The popup closes itself when the event ends while it shows.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "events/festival/IEventManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic
class UIModelStage;

class TGEventsPopup : public UIPopUpScreen {
    ENG_MESSAGES(TGEventsPopup, M("GoToEventItem", &TGEventsPopup::GoToEventItem),
                 M("ClickClose", &TGEventsPopup::ClickClose))
  public:
    static constexpr const char* NAME = "EventsPopup";
    static constexpr std::string_view ONLINE_SETTING_EVENT_ELEMENT_NEW_POSITION_OFFSET =
        "event_popup_element_new_position_offset";
    static constexpr std::string_view ONLINE_SETTING_EVENT_ELEMENT_NEW_ROTATION =
        "event_popup_element_new_rotation";
    static constexpr std::string_view ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE =
        "event_popup_element_new_scale";
    static constexpr float COIN_SPRITE_OFFSET = 2.0f;

    struct Placement {
        eng::Vec3 offset, rotation, scale;
    };
    static Placement DefaultsFor(TGEventType type);

    // Scene fields.
    ui::Label* _hoursLabel = nullptr;
    ui::Label* _titleLabel = nullptr;
    ui::Label* _clockLabel = nullptr;
    ui::Label* _messageTitleLabel = nullptr;
    ui::Label* _messageSecondTitleLabel = nullptr;
    ui::Label* _checkItOutLabel = nullptr;
    ui::Label* _jackpotsDescriptionLabel = nullptr;
    ui::Label* _MBJackpotLabel = nullptr;
    ui::Label* _SMBJackpotLabel = nullptr;
    eng::Node* _twoLinesDescription = nullptr;
    eng::Node* _jackpotBottomElements = nullptr;
    eng::Node* _jackpotTopElements = nullptr;
    eng::Node* _goToItemButton = nullptr;
    ui::Widget* _bgFill = nullptr;
    ui::Widget* _bgOutline = nullptr;
    eng::Node* _coinLeft = nullptr;
    eng::Node* _coinRight = nullptr;
    ui::Widget* _bottomDescriptionBoxSprite = nullptr;
    ui::Widget* _topSplatSprite = nullptr;
    ui::Widget* _glowEffectSprite = nullptr;
    eng::Node* _stripes = nullptr;
    eng::Node* _stateGroups = nullptr;
    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    UIModelStage* modelStage = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void GoToEventItem();
    void ClickClose();
    // Opens the popup by itself once per event id (nothing of the game calls it).
    static void ShowIfNeeded();
    void HidePopupfNeeded();

    // Reads a placement vector of the settings: three numbers separated by ","; the default otherwise
    // (a warning when a part does not read as a number).
    static eng::Vec3 VerifySettingOnline(std::string_view key, eng::Vec3 defaultVal);
    // The second title line is fitted by its length: longer than six characters it shrinks from its
    // layout size by 4.3 a character and rises by a third of that.
    void setTitleLabel(ui::Label* label);

    TGEventType currentlyActiveEventType() const { return _currentlyActiveEventType; }
    // The element shown, and what it shows ("" when none).
    eng::Node* CurrentElement() const { return element_.get(); }
    const std::string& CurrentElementKey() const { return elementKey_; }
    bool ElementPlaced() const { return placed_; }

    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void registerType();

  private:
    void UpdateUIElements();
    void SetLabelsTexts();
    void PresentCurrentEventAvailable();
    void SetExtraSettingsForState(TGEventType type);
    void DisableAllStates();
    // The 3D element of each kind: the board, the character, the power-up, the red packet.
    void AddSpecialPowerBoardEvent3dElements();
    void AddLimitedCharacter3dElements(TGEventType type);
    void PositionMysteryPowerup3dElements();
    void PositionWechatHongbao3dElements();
    // Keeps the element while it shows `key`, else builds it with `make`; then places it for `type`.
    template <typename Make>
    void ShowElement(TGEventType type, const std::string& key, Make make);
    // Places the element over the splat once the layout has settled.
    void PositionModelOnSprite(eng::Ref<eng::Node> element, Placement placement);
    void PositionCoinIcons();
    void SetTheClock();
    eng::Routine DelayPositioning(eng::Ref<eng::Node> element, Placement placement);
    void HideElement();

    TGEventType _currentlyActiveEventType = TGEventType::None;
    int titleFontSize_ = 0;
    // The second title line's place in the layout, read with its size before the first fitting.
    eng::Vec3 titlePosition_{};
    bool titlePositionRead_ = false;
    eng::Ref<eng::Node> element_;
    std::string elementKey_;
    bool placed_ = false;
    eng::ScopedConnection finished_, resumed_;
};
