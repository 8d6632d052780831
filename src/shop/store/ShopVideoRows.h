#pragma once
// The free video rows of the upgrades shop: the watch-video row (CoinEarnerVideoAds) shows the prize
// of the video cycle (or today's key prize) and plays the shop's video; a reward-for-video row
// (RewardForVideoButtonView) shows one free-stuff offer with its amount fixed at set-up and plays that
// offer's video. Each holds its video button, whose finished-handler goes with the row: a row the shop
// rebuilds and destroys pays nothing for a video that ends later, and a video pays only the row that
// played it, once.
#include "engine/core/Script.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/ads/VideoButtons.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class CoinEarnerVideoAds : public eng::Script {
    ENG_MESSAGES(CoinEarnerVideoAds, M("OnClick", &CoinEarnerVideoAds::OnClick))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelPrize = nullptr;
    ui::Sprite* prizeIcon = nullptr;

    // Chooses and draws the prize on offer.
    void Init();
    void OnClick();
    const PrizeCycleVideoButton& button() const { return button_; }

    void remapReferences(const eng::CloneMap& map) override;

  private:
    PrizeCycleVideoButton button_{PrizeCycleVideoButton::Kind::ShopItem};
};

class RewardForVideoButtonView : public eng::Script {
    ENG_MESSAGES(RewardForVideoButtonView, M("OnClick", &RewardForVideoButtonView::OnClick))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelDescription = nullptr;
    ui::Sprite* icon = nullptr;
    ui::Sprite* iconBackground = nullptr;

    void Init(UI::FreeStuff::VideoButtonPayload payload);
    void OnClick();
    const UI::FreeStuff::RewardForVideoButton& button() const { return button_; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  private:
    UI::FreeStuff::RewardForVideoButton button_;
};
