#pragma once
// "EventsPopup2": the popup that sells the returning character of the returning-character offer. It shows
// the character's model, name, description, a "people using it" line and the price, in one of two layouts
// (the newer one when the schedule marks the offer as new, else the older one with a title block and a
// splash), and one buy button: coins or keys through the shop's purchase handler, or the character's money
// product, in some payment set-ups after a second confirmation. A filled showing moves the offer on (or,
// while the schedule shows it on the front screen, keeps it); a purchase buys the character the popup
// showed ("LastTimeShownReturnCharacter"). The model stands on the popup's own model stage. Main thread.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "events/festival/IEventManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class UIModelStage;

class CharactersAdPopup : public UIPopUpScreen {
    ENG_MESSAGES(CharactersAdPopup, M("GoToEventItem", &CharactersAdPopup::GoToEventItem),
                 M("ClickClose", &CharactersAdPopup::ClickClose))
  public:
    static constexpr std::string_view NAME = "EventsPopup2";
    static constexpr std::string_view POSITION_KEY = "event_popup_element_new_position_offset";
    static constexpr std::string_view ROTATION_KEY = "event_popup_element_new_rotation";
    static constexpr std::string_view SCALE_KEY = "event_popup_element_new_scale";

    // The next showing fills the popup (the openers set it; the showing clears it).
    static inline bool shouldCallShow = false;
    // A second confirmation started here was cancelled: the next showing steps the offer back first.
    static inline bool fromSecondConfirm = false;
    // A bought offer is being celebrated: the front screen's popup chain keeps quiet once.
    static inline bool isFromCharactersAdPopupToCelebration = false;

    struct Placement {
        eng::Vec3 offset, rotation, scale;
    };
    static constexpr Placement LIMITED_CHAR{{0, -37.5f, 0}, {13, -157, 3}, {8, 8, 8}};
    static constexpr Placement CHARACTER_DAY{{-2, -37.5f, 0}, {9, -170, 0}, {8, 8, 8}};
    static constexpr Placement NEW_LAYOUT{{10, -115, 0}, {0, 180, 0}, {26, 26, 26}};

    // ---- widgets ----------------------------------------------------------------------------------------
    eng::Node *newPrefab = nullptr, *oldPrefab = nullptr;
    ui::Label *_newNameTitle = nullptr, *_newDescLabel = nullptr, *_newNumberLabel = nullptr,
              *_newBuyLabel = nullptr, *_tipContent = nullptr;
    ui::Sprite* _newCloseButton = nullptr;
    ui::Widget* container5Bg = nullptr;
    ui::Label *_hoursLabel = nullptr, *_titleLabel = nullptr, *_clockLabel = nullptr,
              *_messageTitleLabel = nullptr, *_messageSecondTitleLabel = nullptr, *_checkItOutLabel = nullptr,
              *labelTitleLine3 = nullptr, *labelTriangle0 = nullptr, *labelTriangle1 = nullptr;
    eng::Node *_twoLinesDescription = nullptr, *_goToItemButton = nullptr, *Triangle = nullptr,
              *CoinsToBuy = nullptr;
    ui::Widget *_bgFill = nullptr, *_bgOutline = nullptr, *_topSplatSprite = nullptr,
               *_bottomDescriptionBoxSprite = nullptr, *_glowEffectSprite = nullptr;
    // The background stripes (the group's widgets), the jackpot blocks the offer hides, and one
    // decoration per event type (the group's children, each named after its type).
    eng::Node *_listBgStripes = nullptr, *_jackpotBottomElements = nullptr, *_jackpotTopElements = nullptr,
              *_states = nullptr;
    ui::Sprite* _closeButton2 = nullptr;
    UIModelStage* modelStage = nullptr;
    // The models of the other event types (a special power board, a mystery power-up, a WeChat red
    // packet), made on the model stage with the popup and never shown by it: it hides them with itself,
    // and the board also when the offer ends.
    eng::Ref<eng::Node> _specialPowerBoard, _mysteryPowerup, _wechatHongbao;

    // Queues the popup to be filled, when the offer runs for a player past the tutorial.
    static void ShowIfNeeded();
    // Reads a placement vector "x,y,z" of the settings; the default otherwise (a warning when three parts
    // do not all read as numbers).
    static eng::Vec3 VerifySettingOnline(std::string_view key, eng::Vec3 defaultVal);

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void GoToEventItem();
    void ClickClose();
    void PurchaseSuccessful();
    void PurchaseFailure();
    void HidePopupfNeeded();
    void UnlockCharacterAnimationCallback();
    // Fits the title label: from the layout's own size at every showing, smaller for a long title.
    void setTitleLabel(ui::Label* label);

    TGEventType currentlyActiveEventType() const { return _currentlyActiveEventType; }
    bool purchaseInProgress() const { return _purchaseInProgress; }
    eng::Node* limitedCharacter() const { return model_.get(); }

    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void registerType();
    static void ResetForTests();

  private:
    void FillNewLayout();
    void FillOldLayout();
    void SizeClose(ui::Sprite* close);
    void ShowModel(Characters::CharacterType c, ui::Widget* host, Placement placement);
    // The older layout's placement of the event type's model: its defaults, each replaced by its
    // online setting when that is valid; all zero for a type without a model of its own.
    static Placement OldLayoutPlacement(TGEventType type);
    void DropModel();
    // Closes the popup while it is open, on screen or queued behind another.
    void CloseOnScreen();
    eng::Routine DelayPositioning(eng::Ref<eng::Node> model, eng::Ref<ui::Widget> host, Placement placement);

    TGEventType _currentlyActiveEventType = TGEventType::None;
    bool _purchaseInProgress = false;
    bool titleFitRead_ = false;
    int titleFontSize_ = 0;
    eng::Ref<eng::Node> model_;
    eng::ScopedConnection finished_, resumed_, celebration_;
};
