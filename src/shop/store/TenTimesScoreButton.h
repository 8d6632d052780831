#pragma once
// The ten-times score item: a permanent purchase that adds ten to every run's score multiplier while it
// is switched on. TenTimesScoreButton is its row in the skill shop "UpgradesUI_shop_Permanent" (and in
// the premium shop): title, contents and price, the purchase, and once owned the on and off switches.
// TenTimesScorePopup explains the item with a character beside the text; another popup opened on top
// hides the character until a popup closes.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Tween.h"
#include "shop/store/FirstPayOrderWatch.h"
#include "ui/front/CharacterPopup.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui

class TenTimesScoreButton : public eng::Script {
    ENG_MESSAGES(TenTimesScoreButton, M("OnClick", &TenTimesScoreButton::OnClick),
                 M("OnClickBuy", &TenTimesScoreButton::OnClickBuy),
                 M("OnClickTurnOn", &TenTimesScoreButton::OnClickTurnOn),
                 M("OnClickTurnOff", &TenTimesScoreButton::OnClickTurnOff))
  public:
    static constexpr const char* kShopScreen = "UpgradesUI_shop_Permanent";

    ui::Label* labelTitle = nullptr;
    ui::Label* labelSubTitle = nullptr;
    ui::Label* labelPrice = nullptr;
    ui::Label* labelCoins = nullptr;
    ui::Label* labelKeys = nullptr;
    ui::Label* labelheadStarts = nullptr;
    ui::Label* labelScoreBoosters = nullptr;
    eng::Node* goNewProduct = nullptr;
    eng::Node* goAfterBuy = nullptr;
    eng::Node* goOpenSkillIcon = nullptr;
    eng::Node* goCloseSkillIcon = nullptr;
    eng::Node* goOpenSkillButton = nullptr;
    eng::Node* goCloseSkillButton = nullptr;
    ui::Widget* selfBoxCollider = nullptr;
    eng::Node* goGreenFill = nullptr;
    eng::Node* goAward = nullptr;
    eng::Node* goSelected = nullptr;

    void onEnable() override;
    void Init();
    void Refresh();
    void OnClick() { OnClickBuy(); }
    void OnClickBuy();
    void SuccessfulBuy();
    void OnClickTurnOn();
    void OnClickTurnOff();
    // A purchase of this row is on its way.
    bool buying() const { return order_.watching(); }
    static void registerType();

    // The row's tween players, collected at set-up and kept still.
    std::vector<ui::Tweener*> uiPlayTweens;

  private:
    bool _hasInited = false;
    FirstPayOrderWatch order_;
};

class TenTimesScorePopup : public CharacterPopup {
    ENG_MESSAGES(TenTimesScorePopup, M("CloseClicked", &TenTimesScorePopup::CloseClicked))
  public:
    static constexpr const char* NAME = "TenTimesScorePopup";
    ui::Label* topTitle = nullptr;
    ui::Label* centerTitle = nullptr;
    ui::Label* bottomTitle = nullptr;
    ui::Label* line1Big = nullptr;
    ui::Label* line1Small = nullptr;
    ui::Label* line2Big = nullptr;
    ui::Label* line2Small = nullptr;
    ui::Label* line3Big = nullptr;
    ui::Label* line3Small = nullptr;
    // The item's picture, made once under the popup from this template.
    std::string tenTimesScorePrefab;

    void Show() override;
    bool ShouldShowTopBar() override { return false; }
    void Hide() override;
    TenTimesScorePopup() = default;
    TenTimesScorePopup(const TenTimesScorePopup& o) = default;
    void CloseClicked();
    eng::Node* tenTimesScore() const { return tenTimesScore_.get(); }
    static void registerType();

  private:
    eng::Ref<eng::Node> tenTimesScore_;
};
