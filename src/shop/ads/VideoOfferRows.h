#pragma once
// The rows of the shop's video section: the prize-cycle video item and one button per free-stuff
// offer. Each row is the widget of its button's logic (PrizeCycleVideoButton, RewardForVideoButton):
// the shop makes the row from its template and sets it up; the row's click plays the video, and the
// logic pays when that video finishes. A row destroyed while it waits takes its handler with it.
//
// The section shows when a video may play for the item's placement or for any offer's; the item only
// when its own placement may show one, the offers each for their own, in table order. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "shop/ads/EarnCoinButtonPrizeIconSetup.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/ads/VideoButtons.h"
#include "ui/framework/widgets/Buttons.h"

// The prize-cycle video item. Its prize's icons are sprites it makes under _prizeContent from the
// hidden template _prizeIcon, on demand, and reuses for later prizes; each icon set-up of the prize's
// kind gets the next of them, the set-ups of the other kinds are deactivated.
class CoinEarnerVideoAds : public eng::Script {
    ENG_MESSAGES(CoinEarnerVideoAds, M("OnClick", &CoinEarnerVideoAds::OnClick))
  public:
    ui::Label* _title = nullptr;
    ui::Label* _description = nullptr;
    // The icon template (a sprite of the row that is not shown) and the parent of the made icons.
    ui::Sprite* _prizeIcon = nullptr;
    eng::Node* _prizeContent = nullptr;
    int _prizeIconDepth = 3;
    std::vector<EarnCoinButtonPrizeIconSetup> _prizeIconSetups;
    // The animated television of a video offer (a template) and the widget it is fitted into.
    std::string _animatedTVIconPrefab;
    ui::Widget* _tvContainer = nullptr;

    CoinEarnerVideoAds() = default;
    CoinEarnerVideoAds(const CoinEarnerVideoAds& o);

    // Puts the animated television into its container (once) and chooses the prize to show and
    // shows it.
    void Init();
    void OnClick();
    const PrizeCycleVideoButton& button() const { return button_; }
    // The icons made so far, in order.
    const std::vector<eng::Ref<ui::Sprite>>& prizeIcons() const { return _prizeIcons; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetPrize(const UI::VideoAdPrizes::VideoAdPrize& prize);
    ui::Sprite* GetPrizeIcon(std::size_t index);
    void CreateTVIcon();
    std::vector<eng::Ref<ui::Sprite>> _prizeIcons;
    eng::Ref<eng::Node> _tvIcon;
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
    // The pressed-colour behaviours of the row's own object: the first fill's, then the second's.
    std::vector<UI::Generic::ButtonPressedColorChange*> _colorPressedManager;

    void Init(UI::FreeStuff::VideoButtonPayload payload);
    void OnClick() { button_.OnClick(); }
    const UI::FreeStuff::RewardForVideoButton& button() const { return button_; }
    static void registerType();

  private:
    UI::FreeStuff::RewardForVideoButton button_;
};

// The shop's own video button row: today's first video pays 2 keys (its key offer shows), every later one
// a mystery box (its box offer shows). A click hides the row and lays the list out again.
class VideoButtonRow : public eng::Script {
    ENG_MESSAGES(VideoButtonRow, M("OnClick", &VideoButtonRow::OnClick))
  public:
    eng::Node* keyContainer = nullptr;
    eng::Node* boxContainer = nullptr;

    void onEnable() override;
    void OnClick();
    const VideoButtonHelper& button() const { return button_; }
    static void registerType();

  private:
    VideoButtonHelper button_;
};

// The quick video button of a screen (the coin shop's): the prize cycle's icon, drawn by the icon
// set-ups of the prize's kind (turned as the layout says, with a glint that stays upright); hidden with
// the objects the layout lists while any popup shows, and back when the last one closes.
class QuickVideoButtonHelper : public eng::Script {
    ENG_MESSAGES(QuickVideoButtonHelper, M("OnClick", &QuickVideoButtonHelper::OnClick))
  public:
    std::vector<eng::Node*> _hideWhenPopupsActive;
    // What a set-up of the layout leaves out: the icon sprite, the mask panel and the glint.
    ui::Sprite* _defaultIconSprite = nullptr;
    ui::Panel* _defaultMaskPanel = nullptr;
    eng::Node* _defaultRotateGlint = nullptr;
    std::vector<QuickVideoButtonPrizeIconSetup> _prizeIconSetups;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void OnClick();
    void OnPopupShown(const std::string& popupName);
    void OnLastPopupClosed();
    // Every set-up without an icon sprite, mask panel or glint takes the button's default.
    void SetDefaultPrizeIconProperties();
    const PrizeCycleVideoButton& button() const { return button_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetPrize(const UI::VideoAdPrizes::VideoAdPrize& prize);
    PrizeCycleVideoButton button_{PrizeCycleVideoButton::Kind::QuickButton};
    eng::ScopedConnection popupShown_, lastClosed_;
};

// A video button of the revive offer, on the revive placement: its click hides it, and its own video
// finished revives the runner. The revive popup plays its video itself, so no click subscribes this
// button's handler in the game; it stands ready for a layout that places it.
class VideoSaveMe : public eng::Script {
    ENG_MESSAGES(VideoSaveMe, M("OnClick", &VideoSaveMe::OnClick))
  public:
    ui::Label* saveMeTitle = nullptr;

    void awake() override;
    void OnClick();
    // Removes itself; for the revive placement: the runner revives, the popup on screen closes, the
    // in-run purchase flags clear, the player hears of it and the run counts a revive by video.
    void VideoSuccess(const std::string& id);
    static void registerType();

  private:
    VideoFinishHook hook_;
};

namespace videooffers {
// Whether the section shows at all, and what it holds.
struct Section {
    bool prizeItem = false;
    // The shop's own video button, on the shop's placement.
    bool videoButton = false;
    std::vector<const UI::FreeStuff::VideoButtonPayload*> offers;
    bool empty() const { return !prizeItem && !videoButton && offers.empty(); }
};
Section AvailableNow();
void registerTypes();
}  // namespace videooffers
