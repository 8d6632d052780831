#pragma once
// The rows of the shop's video section: the prize-cycle video item and one button per free-stuff
// offer. Each row is the widget of its button's logic (PrizeCycleVideoButton, RewardForVideoButton):
// the shop makes the row from its template and sets it up; the row's click plays the video, and the
// logic pays when that video finishes. A row destroyed while it waits takes its handler with it.
//
// The section shows when a video may play for the item's placement or for any offer's; the item only
// when its own placement may show one, the offers each for their own, in table order. Main thread only.
#include <vector>

#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/ads/VideoButtons.h"

class CoinEarnerVideoAds : public eng::Script {
    ENG_MESSAGES(CoinEarnerVideoAds, M("OnClick", &CoinEarnerVideoAds::OnClick))
  public:
    ui::Label* _title = nullptr;
    ui::Label* _description = nullptr;
    ui::Sprite* _prizeIcon = nullptr;

    // Chooses the prize to show and shows it.
    void Init();
    void OnClick();
    const PrizeCycleVideoButton& button() const { return button_; }
    static void registerType();

  private:
    void SetPrize(const UI::VideoAdPrizes::VideoAdPrize& prize);
    PrizeCycleVideoButton button_{PrizeCycleVideoButton::Kind::ShopItem};
};

// One free-stuff offer's row: icon, texts and the two fills in the offer's colours.
class FreeStuffVideoRow : public eng::Script {
    ENG_MESSAGES(FreeStuffVideoRow, M("OnClick", &FreeStuffVideoRow::OnClick))
  public:
    ui::Sprite* _firstFill = nullptr;
    ui::Sprite* _firstFillHighlight = nullptr;
    ui::Sprite* _secondFill = nullptr;
    ui::Sprite* _secondFillHighlight = nullptr;
    ui::Sprite* _rewardIcon = nullptr;
    ui::Sprite* _rewardIconBackground = nullptr;
    ui::Label* _title = nullptr;
    ui::Label* _description = nullptr;

    void Init(UI::FreeStuff::VideoButtonPayload payload);
    void OnClick() { button_.OnClick(); }
    const UI::FreeStuff::RewardForVideoButton& button() const { return button_; }
    static void registerType();

  private:
    UI::FreeStuff::RewardForVideoButton button_;
};

namespace videooffers {
// Whether the section shows at all, and what it holds.
struct Section {
    bool prizeItem = false;
    std::vector<const UI::FreeStuff::VideoButtonPayload*> offers;
    bool empty() const { return !prizeItem && offers.empty(); }
};
Section AvailableNow();
void registerTypes();
}  // namespace videooffers
