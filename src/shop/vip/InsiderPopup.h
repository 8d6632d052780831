#pragma once
// "InsiderPopup": the privileges page of the two older VIP cards, gold and diamond, in two tabs: what a
// card gives at once and every day, and one button that collects today's reward of an owned card (it
// never sells; on a card not owned it shows the price and does nothing). The collect pays only on the
// answer of its own update request; a failure drops it. Main thread only.
#include <functional>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class InsiderPopup : public UIPopUpScreen {
    ENG_MESSAGES(InsiderPopup, M("OnTab1Click", &InsiderPopup::OnTab1Click),
                 M("OnTab2Click", &InsiderPopup::OnTab2Click), M("OnBuyClick", &InsiderPopup::OnBuyClick),
                 M("ClickClose", &InsiderPopup::ClickClose))
  public:
    enum class TabType : std::int32_t { Gold = 0, Diamond = 1 };
    static constexpr const char* NAME = "InsiderPopup";

    // The full privileges view applies: VIP is on, and neither the new diamond card nor the ten-times
    // score item is owned.
    static bool CanShowAll() {
        return OnlineSettings::instance().IsVipOn() && !VIPManager::Instance().NewDiamond().HasBought() &&
               !TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore();
    }
    // The old diamond card is owned.
    static bool CanShowOld() { return VIPManager::Instance().Diamond().HasBought(); }

    eng::Node* GoldRootObj = nullptr;
    ui::Label* Gold_ImmediateKeyNumLabel = nullptr;
    ui::Label* Gold_DailyKeyNumLabel = nullptr;
    ui::Label* Gold_DailyCoinNumLabel = nullptr;
    ui::Label* Gold_DailyHoverboardNumLabel = nullptr;
    eng::Node* DiamondRootObj = nullptr;
    ui::Label* Diamond_Label1 = nullptr;
    ui::Label* Diamond_Label2 = nullptr;
    ui::Label* Diamond_HoverboardNumLabel = nullptr;
    ui::Label* Diamond_ScoreBoosterNumLabel = nullptr;
    ui::Label* Diamond_HeadStartNumLabel = nullptr;
    eng::Node* TagObj = nullptr;
    ui::Label* BtnLabel = nullptr;
    ui::Sprite* BtnFillSprite = nullptr;
    ui::Sprite* BtnOverlaySprite = nullptr;
    ui::Label* InfoLabel = nullptr;
    ui::Sprite* Gold_Tab_Active = nullptr;
    ui::Sprite* Gold_Tab_InActive = nullptr;
    ui::Sprite* Diamond_Tab_Active = nullptr;
    ui::Sprite* Diamond_Tab_InActive = nullptr;
    ui::Label* Gold_Tab_Label = nullptr;
    ui::Label* Diamond_Tab_Label = nullptr;
    eng::Color TabTextActiveColor{0.1098f, 0.4039f, 0.6157f, 1};
    eng::Color TabTextInActiveColor{1, 1, 1, 1};
    eng::Color btnDisableColor_{0.51f, 0.51f, 0.51f, 1};
    eng::Color btnOverlayDisableColor{0.51f, 0.51f, 0.51f, 1};

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnTab1Click();
    void OnTab2Click();
    void OnBuyClick();
    void ClickClose();
    void RefreshUI();
    TabType curTab() const { return curTab_; }
    bool collectInFlight() const { return !canGetDaily_; }
    static void GetDaily_Gold();
    static void GetDaily_Diamond();

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void RefreshGold();
    void RefreshDiamond();
    void SetTab(TabType t);
    void CountEventLog();
    void Footer(const VIP& card, bool goldTab);
    TabType curTab_ = TabType::Diamond;
    bool canGetDaily_ = true;
    // The status read after a collect this popup paid is still to come.
    bool readAfterCollect_ = false;
    bool hasCountEventLogGold = false, hasCountEventLogDiamond = false;
    eng::Color btnOriginColor_{1, 1, 1, 1}, btnOverlayOriginColor{1, 1, 1, 1};
    eng::ScopedConnection update_, buy_;
};
