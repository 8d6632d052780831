#pragma once
// The shop card of one effect skill: it folds open on a click, buys the skill with keys, starts a
// trial run, and switches an owned skill on or off. The upgrade shop makes one card per entry of the
// manager's shop list and hands it the record through SetProfiles.
//
// The price charged is the table's price of the card's skill, never the number printed on the card:
// a label is a display and may have been localised, shortened or left at its template text.
//
// Ownership: a component of the card's object; the widget fields are links into the card. It
// subscribes to the manager's TurnOffAllEffects while enabled. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "meta/progression/UpgradeHelper.h"

class EffectSkillButton : public eng::Script {
    ENG_MESSAGES(EffectSkillButton, M("OnClick", &EffectSkillButton::OnClick),
                 M("OnClickBuy", &EffectSkillButton::OnClickBuy),
                 M("OnClickTry", &EffectSkillButton::OnClickTry),
                 M("OnClickTurnOn", &EffectSkillButton::OnClickTurnOn),
                 M("OnClickTurnOff", &EffectSkillButton::OnClickTurnOff))
  public:
    using AnimState = UpgradeHelper::AnimState;
    ui::Label *labelTitle = nullptr, *labelSubTitle = nullptr, *labelPrice = nullptr,
              *tryButtonTitle = nullptr, *buyButtonTitle = nullptr;
    eng::Node *goClosedPart = nullptr, *goNewProduct = nullptr, *goPullButton = nullptr,
              *goAfterBuy = nullptr, *goOpenSkillIcon = nullptr, *goCloseSkillIcon = nullptr,
              *goOpenSkillButton = nullptr, *goCloseSkillButton = nullptr, *goTryButton = nullptr,
              *goDisableTryButton = nullptr, *goGreenFill = nullptr, *goAward = nullptr, *goIcon = nullptr,
              *key = nullptr;
    ui::Sprite *selfBoxCollider = nullptr, *tryButtonCollider = nullptr, *buyButtonCollider = nullptr;
    ui::TweenSize *tweenHeightFill0 = nullptr, *tweenHeightOutline = nullptr;
    ui::Sprite *spriteFill0 = nullptr, *spriteOutline = nullptr, *image = nullptr, *background = nullptr;

    // Set by code.
    int index = 0;
    int type = 0;

    void SetProfiles(int effects, const std::string& title, const std::string& subTitle, int price,
                     const std::string& imageName, const std::string& color, eng::Vec2 size, int effectsType,
                     eng::Vec3 offset);
    void Refresh();
    // The fold toggle: a click on the card itself.
    void OnClick();
    // Buys with keys, or opens the key purchase when the player has too few.
    void OnClickBuy();
    // Starts a trial run with the skill shown; the skill is not stored as switched on.
    void OnClickTry();
    void OnClickTurnOn();
    void OnClickTurnOff();
    // The handler of TurnOffAllEffects: switches this card's skill off when it is on in that group.
    void TurnOff(int group);

    AnimState animState() const { return _animState; }
    // The keys a purchase of this card takes.
    int Price() const;

    void onEnable() override;
    void onDisable() override;
    static void registerType();

  private:
    void InitOnce();
    void FoldOrRefresh();
    static void Show(eng::Node* n, bool on);

    bool _hasInited = false;
    AnimState _animState = AnimState::Closed;
    std::vector<ui::Tweener*> uiPlayTweens;
    eng::ScopedConnection _turnOff;
};
