#pragma once
// The weekly hunt outside its popup: the prize icon asset that maps a prize to its model template
// ("Info/PrizeIconPrefabData"), the counter label that keeps "collected/target" and its background in
// step with the hunt, and the placer that sizes and places a 2D hunt token icon for its screen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "events/collection/WeeklyHuntManager.h"

namespace eng {
class Template;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

namespace WeeklyHunt {

// One template path per prize kind; Coin and NotAvailable have none.
class PrizeIconPrefabData {
  public:
    static constexpr const char* RESOURCE_PATH = "Info/PrizeIconPrefabData";
    static const PrizeIconPrefabData& instance();
    // The template path of the prize's kind, empty for none.
    const std::string& PathOf(const WeeklyHuntManager::PrizeData& prize) const;
    std::shared_ptr<const eng::Template> GetPrefab(const WeeklyHuntManager::PrizeData& prize) const;
    // The asset's field names, in the kinds' order (Key ... TokenMysteryBox by WeeklyHuntPrize value).
    std::array<std::string, 12> paths;
    static void ReloadForTests();
};

}  // namespace WeeklyHunt

// The authoring tool's settings for sampling the sales and hunt palettes from two pictures. Nothing
// reads it while the game runs: the hunt's screens draw in the fixed tables of GlobalColors.
struct WeeklyHuntColorImporterSettings {
    std::string salesTexture, huntTexture;
    std::vector<eng::Vec2> salesPixelSamplers, huntPixelSamplers;
    std::vector<eng::Color32> miscColors, salesColors, huntColors;
};

// "collected/target" of the running period (the last period while none runs), its x offset by the
// digits outside a run and its background's width by the digits on the in-run counter.
class UIWeeklyHuntLabelChanger : public eng::Script {
  public:
    ui::Label* amountLabel = nullptr;
    ui::Sprite* labelBg = nullptr;
    bool isInGameCounter = false;
    int collectedItems = 0, maxItems = 0;

    static float LabelX(int collected, int max);
    static float BackgroundScaleX(int collected, int max);
    void SincronizeData();
    void UpdateLabel();
    void start() override { UpdateLabel(); }
    void onEnable() override;
    void onDisable() override {
        _count = {};
        _resumed = {};
    }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::ScopedConnection _count, _resumed;
};

// Sizes the hunt token icon to its screen's height and puts it at the screen's spot, once.
class WeeklyHuntIconPositioning : public eng::Script {
  public:
    enum class IconPlacement {
        NotSet = 0,
        FrontUIButton = 1,
        CelebrationPopup = 2,
        WeeklyHuntPopupActive = 3,
        WeeklyHuntPopupInactive = 4,
        SlideIn = 5,
        IngameCounter = 6,
        IngameCounterBackground = 7,
        WeeklyHuntPageProgress = 8
    };
    IconPlacement _placement = IconPlacement::NotSet;

    // Placed once: the component disables itself after its first placement.
    static constexpr bool RUN_ONCE = true;
    static constexpr int CELEBRATION_POPUP_ICON_PADDING = 4;
    static constexpr float CELEBRATION_POPUP_ICON_Y_OFFSET = 1.0f;
    static constexpr eng::Vec3 FRONT_UI_ICON_POSITION{0, 0, 0};
    static constexpr eng::Vec3 HUNTPOPUP_ACTIVE_ICON_POSITION{75.3f, 8, 0};
    static constexpr eng::Vec3 HUNTPOPUP_INACTIVE_ICON_POSITION{76, -45, 0};
    static constexpr eng::Vec2 SLIDEIN_ICON_POSITION{36, 1};
    static constexpr eng::Vec2 INGAME_COUNTER_ICON_POSITION{-19, -16};
    static constexpr eng::Vec2 INGAME_COUNTER_BACKGROUND_POSITION{-28.7f, 0};
    static constexpr eng::Vec2 PAGE_ICON_POSITION{8, 0};
    static constexpr int HEIGHT_FRONT_UI_BUTTON = 34;
    static constexpr int HEIGHT_CELEBRATION_POPUP = 34;
    static constexpr int HEIGHT_PERIOD_CELL_ACTIVE = 34;
    static constexpr int HEIGHT_PERIOD_CELL_INACTIVE = 26;
    static constexpr int HEIGHT_SLIDE_IN = 36;
    static constexpr int HEIGHT_INGAME = 34;
    static constexpr int HEIGHT_PAGE_PROGRESS = 34;

    // The icon's height on its screen; 0 (left as it is) for NotSet and the counter's background.
    static int HeightOf(IconPlacement p);
    void SetSize();
    void SetPosition();
    void ForceUpdate();
    void awake() override;
    void update() override;
    static void registerType();
};
