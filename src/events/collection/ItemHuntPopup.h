#pragma once
// "ItemHuntPopup", the weekly hunt at a glance: a title block with the hunt token over a speech bubble,
// one cell per offered period stacked from the top (the running period's cell taller, with its progress
// bar, prize title, prize model and a countdown sticker), and at the bottom a countdown to the end of
// the whole hunt or the texts that say it is over or has not begun. It reads the hunt only, besides
// settling the alternate prizes when it shows.
//
// Ownership: the popup's layout. The cells are made from "Prefabs/UI/ItemHunt/PeriodCell" under the
// popup anchor at the first showing and kept; the 3D models stand on the popup's model view's stage.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "events/collection/WeeklyHuntManager.h"
#include "framework/text/DateTime.h"
#include "ui/framework/UIScreen.h"

class PrizeIconPrefabReferences;
class PrizeModelView;
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic

class ItemHuntPopupCell : public eng::Script {
  public:
    ui::Sprite* cellBackground = nullptr;
    eng::Node* activeLabels = nullptr;
    ui::Label* activePeriodTitle = nullptr;
    ui::Label* activeMainTitle = nullptr;
    eng::Node* inactiveLabels = nullptr;
    ui::Label* inactivePeriodTitle = nullptr;
    ui::Label* inactiveMainTitle = nullptr;
    eng::Node* iconsGroup = nullptr;
    ui::Sprite* spriteCircleBg = nullptr;
    ui::Sprite* spriteCirclePrizeCompleted = nullptr;
    ui::Sprite* spriteCirclePrizeFailed = nullptr;
    ui::Sprite* spriteCirclePrizeUnknown = nullptr;
    eng::Node* activeProgressSlider = nullptr;
    ui::Sprite* activeProgressFill = nullptr;
    ui::Label* activeProgressText = nullptr;
    eng::Node* inactiveProgressGroup = nullptr;
    ui::Label* inactiveProgressText = nullptr;
    eng::Node* stickerGroup = nullptr;
    ui::Label* stickerTextTop = nullptr;
    ui::Label* stickerTextBot = nullptr;

    static constexpr float kBarWidth = 200.0f;

    // The bar at current / total (1 for a total of 0) and "{0} / {1}".
    void RefreshProgressBar(int currentItemAmount, int totalItemAmount);
    // Days left on the sticker, or the clock once less than a day is left.
    void SetTheStickerContent(Tovrik::TimeSpan timeLeft);
    void UpdateStickerCounter();
    // Hides the prize model and the present where they were made.
    void HidePrizeIcon();
    float ProgressValue() const { return progress_; }

    // The prize model or present made for the cell, reused while it exists.
    eng::Ref<eng::Node> prizeIcon, presentIcon;
    Tovrik::TimeSpan expireTime{};
    int _totalSeconds = -1;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    float progress_ = 0;
};

class ItemHuntPopup : public UIPopUpScreen {
  public:
    static constexpr const char* kScreenName = "ItemHuntPopup";
    static constexpr const char* kCellTemplate = "Prefabs/UI/ItemHunt/PeriodCell";
    static constexpr float FIRST_CELL_STARTING_Y = 130;
    static constexpr float DEFAULT_CELL_HEIGHT = 73;
    static constexpr float ACTIVE_CELL_HEIGHT = 113;
    static constexpr float GAP_CELLS = 7;
    static constexpr int SHORT_OUTLINE_Y = 388;
    static constexpr int SHORT_FILL_Y = 375;
    static inline const eng::Vec3 _bottomTextOriginalPosition{0, 0, 0};
    static inline const eng::Vec3 _bottomTextShortPosition{0, 71, 0};

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;

    ItemHuntPopupCell* Cell(int period) const { return cells_[static_cast<std::size_t>(period - 1)]; }
    ItemHuntPopupCell* currentActiveCell = nullptr;
    ui::Label* mainTitle = nullptr;
    ui::Label* mainSubtitle = nullptr;
    ui::Label* bottomTitle = nullptr;
    ui::Label* bottomSubtitle = nullptr;
    eng::Node* bottomtext = nullptr;
    ui::Sprite* bubbleSpriteShadow = nullptr;
    ui::Sprite* bgOutline = nullptr;
    ui::Sprite* bgFill = nullptr;
    eng::Node* m_endTimer = nullptr;
    ui::Label* m_endTimerLabel = nullptr;
    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    // Gives the prize model template of each period's prize (on the popup's own object).
    PrizeIconPrefabReferences* iconReferences = nullptr;
    eng::Node* huntIcon() const { return huntIcon_.get(); }

    static void registerTypes();

  private:
    void HandleData();
    void UpdateCell(ItemHuntPopupCell& cell, const WeeklyHuntManager::WeeklyHuntPeriodData& data,
                    WeeklyHuntManager::PrizePeriodId period);
    void Show3dPrizeIcon(ItemHuntPopupCell& cell, WeeklyHuntManager::PrizePeriodId period,
                         bool showPresentIcon);
    void ResetCell(ItemHuntPopupCell* cell);
    void PlaceHuntIcon();
    void InitTimer();

    eng::Node* popupAnchor_ = nullptr;
    eng::Node* bubble_ = nullptr;
    PrizeModelView* modelView_ = nullptr;
    std::array<ItemHuntPopupCell*, 4> cells_{};
    bool _instantiatedPeriodCells = false;
    float _currentHeight = FIRST_CELL_STARTING_Y;
    int _originalBGOutlineScale = 0, _originalBGFillScale = 0;
    Tovrik::DateTime endDate{};
    eng::Ref<eng::Node> huntIcon_;
};
