#pragma once
// "HoverboardPopup" sells one consumable: hoverboards (ten at a time), a head start or a score
// booster. Over a run it sells the consumable the opener asked for (the run stays paused while it is
// up, and closing it brings the HUD back, whose countdown resumes the run); outside a run it always
// sells hoverboards. A coin purchase or a rewarded video plays a short glow pulse.
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreen.h"
#include "ui/ingame/SellConsumable.h"

// The popup's purchase: a coin purchase is settled before PurchaseHoverboard returns, so nothing is
// left waiting for an answer that may never come (family mode answers neither way).
class SellConsumablesHelper {
  public:
    void DidShowConsumablesPopup();
    // True when the purchase went through.
    bool MakePurchase(bool isInRun);
    int purchaseCount() const { return _purchaseCount; }

  private:
    int _purchaseCount = 0;
    bool _purchaseInProgress = false;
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
    float _animationTime = 0.6f;
    float _glowAnimScaling = 1.4f;

    bool isInRun() const;
    void Init() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return !isInRun(); }
    void Setup(const SellableConsumable* consumable);
    void OnBuyClick();
    void OnClickBtnWatch();
    void VideoSuccess(const std::string& id);
    void OnCloseClick();
    static int GetVideoFreeCount(PowerupType type) { return type == PowerupType::hoverboard ? 3 : 1; }
    const SellableConsumable* shown() const { return shown_; }
    int animationsPlayed() const { return animationsPlayed_; }
    const std::string& videoPlacement() const { return _androidAd; }
    static void registerType();

  private:
    eng::Routine PerformAnimation();
    void StartAnimation();

    SellConsumablesHelper _consumablesHelper;
    const SellableConsumable* shown_ = nullptr;
    std::string _androidAd;
    float _originalGlowAlpha = 1.0f;
    eng::Vec3 _originalGlowScale{1, 1, 1};
    int animationsPlayed_ = 0;
    eng::ScopedConnection amounts_, video_;
};
