#pragma once
// "CollectPopup", the permanent collect sets: a row of the sets' rewards with the current set in focus
// (the last completed one before it with its completed mark), the large model of the current set's
// pickup item, today's pickups against the daily limit, the reward's name, the running event's
// countdown and the wardrobe action for the current reward. The next button scrolls the row one set on.
//
// Ownership: the popup's layout. The row's slots are made from "Prefabs/UI/Collect/SetCard" under the
// scroll anchor at each showing and destroyed on hiding; each slot is the guide of its reward's 3D
// model (the board's preview or the character's menu avatar), and the large item model stands at its
// own guide. The models stand on the popup's model stage, which destroys them on hiding.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "events/collection/CollectManager.h"
#include "ui/framework/UIScreen.h"

class UIModelStage;
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

class ActivateItemButton;

class CollectPopup : public UIPopUpScreen {
    ENG_MESSAGES(CollectPopup, M("OnSkipClicked", &CollectPopup::OnSkipClicked),
                 M("ClickClose", &CollectPopup::ClickClose),
                 M("OnActionClicked", &CollectPopup::OnActionClicked),
                 M("OnCharacterActionClicked", &CollectPopup::OnCharacterActionClicked))

  public:
    static constexpr const char* kScreenName = "CollectPopup";
    static constexpr const char* kCardTemplate = "Prefabs/UI/Collect/SetCard";
    // The row in the layout's units: a card every 180, the focused card larger and higher.
    static constexpr float SPACING_BETWEEN_CHARACTERS = 180.0f;
    static constexpr float DEFAULT_SCALE_FACTOR = 0.75f;
    static constexpr float FOCUSED_SCALE_FACTOR = 1.3f;
    static constexpr float DEFAULT_Y_POSITION_ON_SCROLL = -20.0f;
    static constexpr float FOCUSED_Y_POSITION_ON_SCROLL = -9.0f;
    static constexpr float ANIMATION_SPEED_FACTOR = 2.0f;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void OnSkipClicked() { ScrollToNextCollectItem(); }
    void ClickClose();
    void OnActionClicked();
    // A press of the wardrobe button of a character set; the button then shows the set afresh.
    void OnCharacterActionClicked();
    void ScrollToNextCollectItem();
    void SetTheClock();

    // The sets shown in the row, in row order, and the focus.
    std::vector<CollectItem> tempCollectList;
    int currentlyFocusedIndex = 0;
    int scrollPopulationStartFromSlot = 0;
    bool isFirstFocused = false, isLastFocused = false;
    const std::vector<eng::Node*>& cards() const { return cards_; }
    // The row's models, one per card (null where the reward has no model), and the large item model.
    const std::vector<eng::Node*>& models() const { return models_; }
    eng::Node* itemModel() const { return collectitemModel_.get(); }
    float ScrollX() const;
    bool Animating() const { return scroll_ < 1.0f; }

    ui::Label *collectName = nullptr, *eventTitleLine2 = nullptr, *PickupNumPerDay = nullptr,
              *timerLabel = nullptr, *actionLabel = nullptr;
    // The wardrobe button shown for a character set, and the plain action button of a board set.
    ActivateItemButton* characterButton_ = nullptr;
    eng::Node* actionButton_ = nullptr;
    std::array<ui::Label*, 3> itemNames{};
    eng::Node *startArrow = nullptr, *endArrow = nullptr, *completeSignWidget = nullptr,
              *skipButton = nullptr;
    static void registerTypes();

  private:
    void InitScrollWithCharacterModels();
    void InsertCollectModelsList(const CollectItem& set, int focusedIndex);
    void EnableUIElementsForList();
    void RefreshDescriptionBox();
    void ReloadSelectButton();
    void ScrollListTo(int n);
    void PlaceCard(std::size_t index, float scale, float y);
    eng::Node* MakeRewardModel(const CollectItem& set);

    eng::Node* scrollAnchor_ = nullptr;
    eng::Node* itemGuide_ = nullptr;
    eng::Node* frame_ = nullptr;
    UIModelStage* modelStage_ = nullptr;
    std::vector<eng::Node*> cards_;
    std::vector<eng::Node*> models_;
    std::vector<bool> boards_;
    eng::Ref<eng::Node> collectitemModel_;
    // The scroll animation: anchor x from -> to, the shrinking and growing cards.
    float scroll_ = 1.0f, scrollFrom_ = 0, scrollTo_ = 0;
    int shrinking_ = -1, growing_ = -1;
};
