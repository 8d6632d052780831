#pragma once
// "HoverboardPopup" sells one consumable: hoverboards (ten at a time), a head start or a score
// booster. Over a run it sells the consumable the opener asked for (the run stays paused while it is
// up, and closing it brings the HUD back, whose countdown resumes the run); outside a run it always
// sells hoverboards. The item stands beside its texts as a 3D model, rebuilt at every show and placed
// two frames later, once the layout has settled. A coin purchase or a rewarded video plays a short
// glow-and-pulse animation shaped by the layout's curve; the video offered is the one that pays the
// consumable on sale. Hiding the popup raises no completed event of SellConsumable: only
// SellConsumablesHelper::DidHideConsumablesPopup would, and nothing calls it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/ingame/SellConsumable.h"

class UIModelStage;
namespace ui {
class Widget;
}

// The popup's purchase, made once when the popup is first loaded. A coin purchase is settled before
// PurchaseHoverboard returns, so nothing is left waiting for an answer that may never come (family mode
// answers neither way).
class SellConsumablesHelper {
  public:
    explicit SellConsumablesHelper(UIScreenController& screenController)
        : _screenController(screenController) {}
    static const SellableConsumable* activeConsumable() { return SellConsumable::activeConsumable; }
    void DidShowConsumablesPopup();
    // True when the purchase went through.
    bool MakePurchase(bool isInRun);
    // Pushes "IngameUI" and raises SellConsumable's completed event with the active consumable's type
    // and the purchases made. The popup does not call it.
    void DidHideConsumablesPopup();
    // The answers of a purchase: a success counts it. The purchase MakePurchase starts answers through
    // its own callbacks, which only settle it.
    void OnPurchaseSuccessful();
    void OnPurchaseFailure();
    int purchaseCount() const { return _purchaseCount; }
    // "[SellConsumablesHelper] " and the message to the error log; Log and LogPurchases write nothing.
    static void LogError(std::string_view msg);
    static void Log(std::string_view) {}
    static void LogPurchases(std::string_view) {}

  private:
    int _purchaseCount = 0;
    bool _purchaseInProgress = false;
    UIScreenController& _screenController;
};

class HoverboardPopup : public UIPopUpScreen {
    ENG_MESSAGES(HoverboardPopup, M("OnBuyClick", &HoverboardPopup::OnBuyClick),
                 M("OnClickBtnWatch", &HoverboardPopup::OnClickBtnWatch),
                 M("OnCloseClick", &HoverboardPopup::OnCloseClick))
  public:
    ui::Label* _consumableTitle = nullptr;
    ui::Label* _consumablePrice = nullptr;
    ui::Label* _consumableDescription = nullptr;
    ui::Label* _consumableDescription2 = nullptr;
    ui::Label* _consumableCount = nullptr;
    ui::Sprite* _glowSprite = nullptr;
    eng::Node* _btnWatch = nullptr;
    ui::Label* _videoFreeLabel = nullptr;
    // Lines up the buy and video buttons; aligned again when the video button comes or goes.
    UI::Generic::Layout::HorizontalLayout* _btnLayout = nullptr;
    // The purchase animation's shape over its length (0 to 1 both ways; the layout sets it, a bell by
    // default), its length in seconds and the peak scales of the glow and the model.
    eng::Curve _animCurve{{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
    float _animationTime = 0.6f;
    float _glowAnimScaling = 1.4f;
    float _modelAnimScaling = 1.25f;
    // The 3D item: its templates, the area of the layout it stands on, and its pose there (offset in
    // layout units, Euler angles in degrees, scale).
    std::string Prefab_Board = "Prefabs/Celebration/Rewards/PowerupHoverboard";
    std::string _headstartPrefab = "Prefabs/Celebration/Rewards/PowerupHeadstart2000";
    std::string _scoreboosterPrefab = "Prefabs/Celebration/Rewards/PowerupScoreBooster";
    ui::Widget* boardBg = nullptr;
    eng::Vec3 offsetBoard{0, 80, 0}, rotationBoard{-35, -44, 26}, scaleBoard{30, 30, 30};
    eng::Vec3 offsetHeadstart{0.7f, 60, 0}, rotationHeadstart{3.2f, -5.7f, -50.6f},
        scaleHeadstart{24, 24, 24};
    eng::Vec3 offsetScorebooster{0.7f, 80, 0}, rotationScorebooster{15.5f, 9.9f, -75},
        scaleScorebooster{22, 22, 22};

    // In a run (the run controller's in-game flag) once the popup has been loaded.
    bool isInRun() const;
    void Init() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return !isInRun(); }
    void Setup(const SellableConsumable* consumable);
    void OnBuyClick();
    void OnClickBtnWatch();
    void VideoSuccess(const std::string& id);
    // The stock of a type changed: over a run only the consumable on sale counts, outside a run only
    // the boards; the stock line shows the new amount.
    void OnPowerupAmountChanged(PowerupType type, int amount);
    void OnCloseClick();
    static int GetVideoFreeCount(PowerupType type) { return type == PowerupType::hoverboard ? 3 : 1; }
    const SellableConsumable* shown() const { return shown_; }
    int animationsPlayed() const { return animationsPlayed_; }
    const std::string& videoPlacement() const { return _androidAd; }
    // The model instance of a consumable type; null when none is built.
    eng::Node* model(PowerupType type) const;
    static void registerType();

  private:
    // A consumable's model instance with the template and pose it is built from.
    struct ModelSlot {
        eng::Ref<eng::Node>& instance;
        const std::string& prefab;
        const eng::Vec3 &offset, &rotation, &scale;
    };
    std::optional<ModelSlot> slotOf(PowerupType type);
    void Setup3DModels(PowerupType type);
    void SetupModel(PowerupType type);
    eng::Routine DelayPositioning(PowerupType type);
    void Show3DModel(PowerupType type);
    void Hide3DModels();
    void HideAllAnchor();
    // Destroys the model a field holds, when it holds one, and clears the field.
    void DestroyIfNotNull(eng::Ref<eng::Node>& model);
    void Reset3DModelScales();
    eng::Routine PerformAnimation();
    void StartAnimation();

    UIModelStage* stage_ = nullptr;
    eng::Ref<eng::Node> _hoverboardUIModel, _headstartUIModel, _scoreboosterUIModel;

    void AlignButtons();

    // Made once, at the first load.
    std::unique_ptr<SellConsumablesHelper> _consumablesHelper;
    const SellableConsumable* shown_ = nullptr;
    std::string _androidAd;
    float _originalGlowAlpha = 1.0f;
    eng::Vec3 _originalGlowScale{1, 1, 1};
    int animationsPlayed_ = 0;
    eng::ScopedConnection amounts_, video_;
};

// A close control of the popup: the same as the popup's own close.
class HoverBoardCloseBtnClick : public eng::Script {
    ENG_MESSAGES(HoverBoardCloseBtnClick, M("OnClick", &HoverBoardCloseBtnClick::OnClick))
  public:
    void OnClick();
    static void registerType();
};
