#pragma once
// The weekly hunt outside its popup: the prize icon asset that maps a prize to its model template
// ("Info/PrizeIconPrefabData"), the counter label that keeps "collected/target" and its background in
// step with the hunt, and the placer that sizes and places a 2D hunt token icon for its screen.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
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
    static int HeightOf(IconPlacement p);
    void SetSize();
    void SetPosition();
    void ForceUpdate();
    void awake() override;
    void update() override;
    static void registerType();
};
