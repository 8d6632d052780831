#pragma once
// The popup "AwardsPopup": introduces the awards in three lines beside three 3D cans (gold, silver and
// bronze) and leads to the awards screen. Showing it marks the introduction as seen.
//
// Ownership: the cans stand on the popup's model view's stage and go with it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui
class PrizeModelView;

class AwardsPopup : public UIPopUpScreen {
    ENG_MESSAGES(AwardsPopup, M("OkClicked", &AwardsPopup::OkClicked))
  public:
    struct CanPlacement {
        eng::Vec3 position, rotation, scale;
    };
    // In the layout's units about the cans' guide.
    static constexpr CanPlacement GOLD{{-92, 3.5f, -30}, {10, 180, 0}, {63, 63, 63}};
    static constexpr CanPlacement SILVER{{-57, 6, 0}, {9, 180, 10}, {60, 60, 60}};
    static constexpr CanPlacement BRONZE{{-126, 7, 0}, {9, 180, 350}, {60, 60, 60}};
    // How far in front of the model camera the cans stand.
    static constexpr float CAN_DISTANCE = 10;

    ui::Label* titleLine = nullptr;
    ui::Label* line1Big = nullptr;
    ui::Label* line1Small = nullptr;
    ui::Label* line2Big = nullptr;
    ui::Label* line2Small = nullptr;
    ui::Label* line3Big = nullptr;
    ui::Label* line3Small = nullptr;
    ui::Label* buttonText = nullptr;
    std::string goldCanGO, silverCanGO, bronzeCanGO;
    // Where the cans stand on screen, and the view that draws them.
    ui::Widget* canGuide = nullptr;
    PrizeModelView* modelView = nullptr;

    // The front screen's guide queues the popup while this holds: the introduction was not shown yet
    // and at least one award is collectible.
    static bool ShouldShow();

    void Show() override;
    void Hide() override;
    // The OK button: the next last-popup-closed event is skipped, the popup closes and the awards
    // screen opens.
    void OkClicked();
    void InsertCans();
    eng::Node* goldCan() const { return _goldCan.get(); }
    eng::Node* silverCan() const { return _silverCan.get(); }
    eng::Node* bronzeCan() const { return _bronzeCan.get(); }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Ref<eng::Node> _anchor;
    eng::Ref<eng::Node> _goldCan, _silverCan, _bronzeCan;
};
