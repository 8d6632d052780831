#pragma once
// Small parts of the shop lists:
// - MostPopularStickerHelper: the "most popular" or "most discount" sticker a pack button carries;
// - ShopFooter: the shop screens' footer bar, which labels its buttons once when it is made;
// - CoinsItemList: a grid of pack buttons that fills itself each time it shows (the tier list, coins
//   and keys tier 4 only with their online switch; key packs only in the pause layout), each button
//   buying under its own order with the list's pay type;
// - ForceCoinScreenButton: "more coins": the quick coin shop in place of the popup on screen, the
//   hoverboard offer queued behind it;
// - CoinsForVideoRow: coins for a watched video, the row of a video offer: its reward is rolled when
//   it is set up and paid once, for the video of its own placement.
#include <string>

#include "engine/core/Script.h"
#include "shop/ads/RewardForVideoButtonHelper.h"

namespace ui {
class Label;
class Sprite;
class Panel;
class Scroller;
class Widget;
}  // namespace ui
namespace UI::Generic::Layout {
class Layout;
}

class MostPopularStickerHelper : public eng::Script {
  public:
    ui::Label* _title = nullptr;
    // The sticker's body; the layout sets it, the sticker only holds it.
    ui::Widget* _widget = nullptr;
    UI::Generic::Layout::Layout* _layout = nullptr;
    ui::Panel* _contentPanel = nullptr;
    ui::Panel* _maskPanel = nullptr;

    // The text, then the sticker's children lined up around it (now and on the next frame).
    void SetTitle(const std::string& title);
    void SetDepth(int depth);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class ShopFooter : public eng::Script {
  public:
    ui::Label* menuButtonLabel = nullptr;
    ui::Label* boostsButtonLabel = nullptr;
    ui::Label* boostsCoolDealLabel = nullptr;
    ui::Label* boostsCoolDealSingleLineLabel = nullptr;
    ui::Label* earnCoinsButtonLabel = nullptr;
    ui::Label* storeButtonLabel = nullptr;
    ui::Sprite* storeCoolDealSticker = nullptr;
    ui::Label* storeCoolDealLabel = nullptr;
    ui::Label* storeCoolDealSingleLineLabel = nullptr;

    // Labels the buttons once; a later change of the new second confirmation leaves them.
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class CoinsItemList : public eng::Script {
  public:
    std::string coinPrefab = "Prefabs/UI/CoinShop/CoinPackRow";
    eng::Node* _grid = nullptr;
    // The scroll view the rows drag, and the clipping panel's widget anchored to the surroundings
    // (either may be absent).
    ui::Scroller* _scrollView = nullptr;
    ui::Widget* _scrollPanel = nullptr;
    // The layout's scroll bar, which follows the scroll view by itself.
    eng::Node* _scrollBar = nullptr;
    bool isCoinScreenPauseUI = false;
    // Handed to every button (0 store and carrier purchases, 1 and above a direct pay type).
    int payType = 0;
    float rowSpacing = 92;
    // Never reset: row names keep rising across rebuilds.
    int numberOfObjects = 0;
    // The row made last (none after a clearing).
    eng::Node* go = nullptr;

    void onEnable() override;
    void ReloadList();
    // The clip region fits the current screen before the rows are laid out.
    void ForceUpdateAnchors();
    void ReloadGrid();
    void ClearGrid();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Where the scroll view rests at the list's top (read at the first rebuild).
    eng::Vec3 scrollStart_;
    bool scrollStartKnown_ = false;
};

class ForceCoinScreenButton : public eng::Script {
    ENG_MESSAGES(ForceCoinScreenButton, M("OnClick", &ForceCoinScreenButton::OnClick))
  public:
    void OnClick();
    static void registerType();
};

class CoinsForVideoRow : public eng::Script {
    ENG_MESSAGES(CoinsForVideoRow, M("OnClick", &CoinsForVideoRow::OnClick))
  public:
    ui::Sprite* icon = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Label* descriptionLabel = nullptr;

    void Init(UI::FreeStuff::VideoButtonPayload payload);
    void OnClick();
    const UI::FreeStuff::RewardForVideoButton& button() const { return button_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    UI::FreeStuff::RewardForVideoButton button_;
};
