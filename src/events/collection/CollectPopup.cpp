/*
 * Builds a row of reward cards with 3D models, fills the popup's texts and buttons from
 * CollectManager and animates the step to the next card. Init looks up the layout's nodes, Show
 * rebuilds the row and texts, update advances the clock and a running scroll, and Hide drops what
 * Show made. cards_, models_ and boards_ run in parallel: one index means the same set in all
 * three, so they must be filled and cleared together. The focus values set while the row is built
 * steer the arrows, names and scrolling, so the row has to be built first.
 */
#include "events/collection/CollectPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/EventLog.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/UIModelController.h"

using activitypage::Find;
using activitypage::SetText;

namespace {

// Any type other than Character is looked up in the board table.
std::string RewardName(const CollectItem& set) {
    if (set.collectItemType == CollectItemType::Character)
        return Strings::Get(Characters::characterData.Get(set.characterType).name);
    return Strings::Get(Rovurirediz::boardData.Get(set.hoverboardType).name);
}

// The models on the stage, in stage units per card scale: a board lies turned towards the player, a
// character stands with its feet at the slot's foot.
constexpr eng::Vec3 kBoardRotation{20, 150, 10};
// PlaceCard multiplies this by the card's scale: a focused board is drawn at 6 * 1.3 = 7.8, the
// others at 6 * 0.75 = 4.5.
constexpr float kBoardScale = 6.0f;
constexpr eng::Vec3 kCharacterRotation{0, 200, 0};
constexpr float kCharacterScale = 2.6f;
// Also multiplied by the card's scale, so the feet keep their place relative to the card as it
// grows: -91 at scale 1.3, -52.5 at 0.75.
constexpr float kCharacterFoot = -70.0f;
// The large item model over its guide.
constexpr eng::Vec3 kItemRotation{-16, 0.9f, -15.6f};
constexpr eng::Vec3 kItemScale{6, 6, 6};
// A slot further than this from the frame's middle is outside the frame: its model is not drawn.
constexpr float kRowHalfWidth = 400.0f;

}  // namespace

// Pointers to the layout's nodes are kept for the popup's later calls. A node the layout lacks
// leaves a null pointer, which is why the other methods test these before use.
void CollectPopup::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    scrollAnchor_ = root.findChild("Row/Anchor");
    itemGuide_ = root.findChild("ItemGuide");
    modelStage_ = root.get<UIModelStage>();
    frame_ = root.findChild("Frame");
    collectName = Find<ui::Label>(root, "Desc/Name");
    eventTitleLine2 = Find<ui::Label>(root, "Desc/Line2");
    PickupNumPerDay = Find<ui::Label>(root, "Today/Count");
    timerLabel = Find<ui::Label>(root, "Timer");
    actionLabel = Find<ui::Label>(root, "ActionButton/Label");
    actionButton_ = root.findChild("ActionButton");
    characterButton_ = Find<ActivateItemButton>(root, "CharacterButton");
    // The layout counts from 1 and the array from 0: "Names/Item1" goes to itemNames[0],
    // "Names/Item3" to itemNames[2].
    for (int i = 0; i < 3; ++i)
        itemNames[static_cast<std::size_t>(i)] =
            Find<ui::Label>(root, ("Names/Item" + std::to_string(i + 1)).c_str());
    startArrow = root.findChild("StartArrow");
    endArrow = root.findChild("EndArrow");
    completeSignWidget = root.findChild("Completed");
    skipButton = root.findChild("SkipButton");
}

void CollectPopup::Show() {
    UIPopUpScreen::Show();
    CollectManager::IsShowCollectPopup = true;
    EventLog::LogStr(EventLogType::CollectItem, "CollectPopup", "1");
    // Has to come before the next calls: EnableUIElementsForList and RefreshDescriptionBox read
    // the focus flags and tempCollectList that are set here.
    InitScrollWithCharacterModels();
    EnableUIElementsForList();
    ReloadSelectButton();
    SetText(Find<ui::Label>(node(), "StartArrow/Label"), Strings::Get("EVENTS_POPUP_START_ARROW_TEXT"));
    SetText(Find<ui::Label>(node(), "EndArrow/Label"), Strings::Get("EVENTS_POPUP_END_ARROW_TEXT"));
    SetText(Find<ui::Label>(node(), "NextButton/Label"), Strings::Get("EVENTS_POPUP_NEXT_ARROW_TEXT"));
    SetText(Find<ui::Label>(node(), "Desc/BoxTitle"), Strings::Get("EVENT_DESCRIPTION_BOX_TITLE"));
    SetText(Find<ui::Label>(node(), "Desc/BoxLine"),
            Strings::Get("CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_PART1"));
    RefreshDescriptionBox();
    // The large model of the current set's pickup item.
    if (collectitemModel_) {
        // Reached when Show runs again without a Hide between, since Hide clears the reference;
        // the model already on the stage is then used again.
        collectitemModel_->activate(true);
    } else if (modelStage_ && itemGuide_) {
        if (const auto* guide = itemGuide_->get<ui::Widget>())
            if (eng::Node* m = modelStage_->AddModel(CollectManager::GetCurrentCollectItemPrefabUIPath())) {
                modelStage_->Place(*m, *guide, {0, 0, 0}, kItemRotation, kItemScale);
                collectitemModel_ = m;
            }
    }
    if (modelStage_) modelStage_->SetShown(true);
    SetTheClock();
}

// Makes the row afresh from the manager's current state. After a Hide the lists are already empty
// and the clean-up loops do nothing; on a repeated Show they remove the former row, which would
// otherwise stay under the anchor.
void CollectPopup::InitScrollWithCharacterModels() {
    for (eng::Node* c : cards_) world().destroy(*c);
    cards_.clear();
    for (eng::Node* m : models_)
        if (m && !m->isDestroyed()) world().destroy(*m);
    models_.clear();
    boards_.clear();
    // 1 means no scroll is running, so a scroll cut short by an earlier showing is not continued
    // on the new cards.
    scroll_ = 1.0f;
    if (scrollAnchor_) {
        const eng::Vec3 p = scrollAnchor_->xform().localPosition();
        // The anchor starts one spacing to the left and the focused card sits at slot 1 in both
        // layouts, so the card ends up at -180 + 180 = 0, the middle of the anchor's parent.
        scrollAnchor_->xform().setLocalPosition({-SPACING_BETWEEN_CHARACTERS, p.y, p.z});
    }
    isFirstFocused = CollectManager::IsShowingFirstElement();
    isLastFocused = CollectManager::IsShowingLastElement();
    // With the first set in focus there is no completed set before it: slot 0 stays empty and card
    // 0 takes slot 1. Otherwise card 0 is the completed set in slot 0 and card 1, the focused one,
    // takes slot 1.
    scrollPopulationStartFromSlot = isFirstFocused ? 1 : 0;
    currentlyFocusedIndex = isFirstFocused ? 0 : 1;
    tempCollectList = CollectManager::CanCollectList();
    const int current = CollectManager::GetCurrentCollectItemIndex();
    const auto& table = CollectManager::CollectList();
    // Puts the set before the current one at the front, which makes the current set index 1 and so
    // matches currentlyFocusedIndex. The test current > 0 keeps the index current - 1 within the
    // table.
    if (!isFirstFocused && current > 0)
        tempCollectList.insert(tempCollectList.begin(), table[static_cast<std::size_t>(current - 1)]);
    // A list of one set gets the table's last set appended, whichever set that is, so the row then
    // has two cards.
    if (tempCollectList.size() <= 1 && !table.empty()) tempCollectList.push_back(table.back());
    for (const CollectItem& set : tempCollectList) InsertCollectModelsList(set, currentlyFocusedIndex);
}

// Returns null when the stage, the model controller or the board factory is absent. The caller
// stores that null, and the card is shown without a model.
eng::Node* CollectPopup::MakeRewardModel(const CollectItem& set) {
    if (!modelStage_ || !modelStage_->stage) return nullptr;
    if (set.collectItemType == CollectItemType::Character) {
        UIModelController* models = UIModelController::Instance();
        return models ? models->CreateModel(set.characterType, 0,
                                            UIModelController::ModelScreen::LimitedCharacterPopup, true)
                      : nullptr;
    }
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (!factory) return nullptr;
    std::string model(Rovurirediz::boardData.Get(set.hoverboardType).boardModelName);
    // A board this build ships no model for is shown with the plain board's.
    if (model.empty() || !factory->Setup(model)) model = "Hoverboard";
    // The fallback replaces only the model's name; the board type passed on is still the set's
    // own.
    return factory->GetHoverboardModelPreview(model, set.hoverboardType);
}

// Sets a card's height and scale, keeps its x, then fits the model to it. The card must be moved
// first, because its widget is the guide the model is placed by. Needs boards_ to hold an entry
// for this index already.
void CollectPopup::PlaceCard(std::size_t index, float scale, float y) {
    eng::Node& card = *cards_[index];
    const eng::Vec3 p = card.xform().localPosition();
    card.xform().setLocalPosition({p.x, y, p.z});
    card.xform().setLocalScale({scale, scale, scale});
    eng::Node* model = index < models_.size() ? models_[index] : nullptr;
    const auto* guide = card.get<ui::Widget>();
    if (!model || model->isDestroyed() || !modelStage_ || !guide) return;
    if (boards_[index])
        modelStage_->Place(*model, *guide, {0, 0, 0}, kBoardRotation,
                           eng::Vec3{1, 1, 1} * (kBoardScale * scale));
    else
        modelStage_->Place(*model, *guide, {0, kCharacterFoot * scale, 0}, kCharacterRotation,
                           eng::Vec3{1, 1, 1} * (kCharacterScale * scale));
    // The row scrolls within the frame: a model whose slot left it is not drawn.
    const float x = node().xform().inverseTransformPoint(card.xform().position()).x;
    // The card's x is converted from world space into the popup's own space, so it includes the
    // anchor's scroll and can be compared with the frame's local x.
    const float middle = frame_ ? frame_->xform().localPosition().x : 0.0f;
    // The limit itself still counts as inside: a model 360 units from the middle is drawn, one at
    // 540 is not. As this runs at each placement, a model can come back when its card scrolls in.
    model->activate(std::abs(x - middle) <= kRowHalfWidth);
}

void CollectPopup::InsertCollectModelsList(const CollectItem& set, int focusedIndex) {
    const auto tpl = eng::Resources::loadTemplate(kCardTemplate);
    // Without the template or the anchor no card is added and the slot counter does not advance,
    // so the three lists stay equally long.
    if (!tpl || !scrollAnchor_) return;
    eng::Node& card = world().clone(*tpl, scrollAnchor_);
    cards_.push_back(&card);
    eng::Node* model = MakeRewardModel(set);
    // Onto the stage now, placed with its card below.
    if (model && modelStage_ && modelStage_->stage)
        if (const auto* guide = card.get<ui::Widget>()) modelStage_->Stand(*model, *guide, {}, {}, {1, 1, 1});
    // Pushed even when null, so that later models keep the same index as their cards.
    models_.push_back(model);
    boards_.push_back(set.collectItemType == CollectItemType::Hoverboard);
    // The card is already in the list, so its index is size - 1: with focusedIndex 1 the second
    // card gives 2 == 1 + 1 and is the focused one.
    const bool focused = static_cast<int>(cards_.size()) == focusedIndex + 1;
    card.xform().setLocalPosition(
        {static_cast<float>(scrollPopulationStartFromSlot) * SPACING_BETWEEN_CHARACTERS, 0, 0});
    // Comes after the pushes to models_ and boards_, as PlaceCard reads both at this index, and
    // after the x is set, as it keeps the x it finds.
    PlaceCard(cards_.size() - 1, focused ? FOCUSED_SCALE_FACTOR : DEFAULT_SCALE_FACTOR,
              focused ? FOCUSED_Y_POSITION_ON_SCROLL : DEFAULT_Y_POSITION_ON_SCROLL);
    if (eng::Node* kind = card.findChild("Board"))
        kind->activate(set.collectItemType == CollectItemType::Hoverboard);
    if (eng::Node* kind = card.findChild("Character"))
        kind->activate(set.collectItemType == CollectItemType::Character);
    ++scrollPopulationStartFromSlot;
}

// Index 0 is in focus only while the first set is and the row has not been scrolled, so the start
// arrow and the completed mark are not shown together. Call it again after any change of the
// focus.
void CollectPopup::EnableUIElementsForList() {
    if (startArrow) startArrow->activate(currentlyFocusedIndex == 0);
    if (endArrow) endArrow->activate(isLastFocused);
    if (completeSignWidget) completeSignWidget->activate(!isFirstFocused);
    if (skipButton) skipButton->activate(false);
}

void CollectPopup::RefreshDescriptionBox() {
    SetText(PickupNumPerDay, std::to_string(PlayerInfo::Instance().Collect().PickupCollectNumPerDay()) + "/" +
                                 std::to_string(CollectManager::PickupNumPerDayTotal));
    if (const CollectItem* c = CollectManager::GetCurrentCollect()) {
        SetText(collectName, CollectManager::GetCurrentCollectItemName());
        SetText(eventTitleLine2,
                Strings::Get(c->collectItemType == CollectItemType::Hoverboard ? "COLLECT_ITEM_GET_TITL2"
                                                                               : "COLLECT_ITEM_GET_TITL1"));
    }
    // All three are emptied first, so a slot that gets no name below does not keep an old one.
    for (ui::Label* l : itemNames) SetText(l, "");
    for (std::size_t i = 0; i < tempCollectList.size(); ++i) {
        // Names follow the cards' slots: with the first set in focus, sets A and B go to slots 1
        // and 2. After the scroll from that set isFirstFocused is false, and they move to slots 0
        // and 1 as the row does. Sets past the third slot get no label.
        const std::size_t slot = isFirstFocused ? i + 1 : i;
        if (slot < itemNames.size()) SetText(itemNames[slot], RewardName(tempCollectList[i]));
    }
}

// Picks which of the two buttons is shown for the current set and what it says. With no current
// set both are left as they are.
void CollectPopup::ReloadSelectButton() {
    const CollectItem* c = CollectManager::GetCurrentCollect();
    if (!c) return;
    const int banked = CollectManager::GetCurrentCollectItemNum();
    const int target = CollectManager::TargetOf(*c);
    // The board screen keeps the board's pose as it is under this popup's board button.
    if (c->collectItemType == CollectItemType::Hoverboard)
        BoardScreenManager::Instance().willResetBoardAnimation = false;
    // A character set has the wardrobe button: collecting (2) until the banked count reaches the target,
    // then collected (3), when its press opens the character's purchase.
    const bool character = c->collectItemType == CollectItemType::Character && characterButton_;
    if (actionButton_) actionButton_->activate(!character);
    if (characterButton_) characterButton_->node().activate(character);
    if (character) {
        ActivateItemButton& b = *characterButton_;
        b.SetOriginState(ActivateItemButton::OriginStates::characters);
        b.CurrentCollectType = banked >= target ? ActivateItemButton::CollectType::Collected
                                                : ActivateItemButton::CollectType::Collect;
        b.CurrentCollectCharacter = c->characterType;
        // Called last, once the state, the collect type and the character are all set on the
        // button.
        b.InitButton(ActivateItemButton::ButtonContext::CollcetPopup);
        return;
    }
    // Collected (3) once the banked count reaches the target: the reward is then bought in the wardrobe.
    SetText(actionLabel, banked >= target ? Strings::Get("INAPP_BUY")
                                          : std::to_string(banked) + "/" + std::to_string(target));
}

void CollectPopup::OnCharacterActionClicked() {
    if (!characterButton_) return;
    characterButton_->OnClick();
    ReloadSelectButton();
}

// Opens the reward's screen whatever the banked count is. The character branch serves a layout
// without the wardrobe button, where the plain button is shown for character sets as well.
void CollectPopup::OnActionClicked() {
    const CollectItem* c = CollectManager::GetCurrentCollect();
    if (!c) return;
    if (c->collectItemType == CollectItemType::Character) {
        CharacterScreen::LocateCharacter(c->characterType);
        UIScreenController::PushScreen("CharacterScreen");
    } else {
        BoardScreen::LocateBoard(c->hoverboardType);
        UIScreenController::PushScreen("BoardScreen");
    }
}

void CollectPopup::SetTheClock() {
    if (!timerLabel) return;
    const long long left = TGEventsManagerController::instance().TimeLeftInSeconds();
    if (left <= 0) {
        SetText(timerLabel, Strings::Get("EVENT_POPUP_EVENT_EXPIRED"));
        return;
    }
    char buf[32];
    // Hours are not wrapped into days: 93784 seconds give 93784 / 3600 = 26, 1563 % 60 = 3 and
    // 93784 % 60 = 4, so "26:03:04".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", left / 3600, (left / 60) % 60, left % 60);
    SetText(timerLabel, Strings::Get("EVENTS_POPUP_CLOCK", {buf}));
}

void CollectPopup::ScrollToNextCollectItem() {
    if (!isLastFocused) {
        // Cleared before RefreshDescriptionBox and EnableUIElementsForList run, since the first
        // takes the name slots from it and the second the completed mark.
        isFirstFocused = false;
        const int n = static_cast<int>(cards_.size());
        if (currentlyFocusedIndex + 1 < n) {
            ++currentlyFocusedIndex;
            ScrollListTo(currentlyFocusedIndex);
        }
        // Tested after the step, so reaching the final card shows the end arrow at once: with
        // three cards, moving from index 1 to 2 gives 2 + 1 == 3. Further presses then no longer
        // scroll.
        if (currentlyFocusedIndex + 1 == n) isLastFocused = true;
        RefreshDescriptionBox();
    }
    EnableUIElementsForList();
}

// Only records the start and end of the move; update carries it out. The row goes one spacing to
// the left whatever n is, so n has to be the card right after the one in focus.
void CollectPopup::ScrollListTo(int n) {
    if (static_cast<int>(cards_.size()) <= n || !scrollAnchor_) return;
    scrollFrom_ = scrollAnchor_->xform().localPosition().x;
    scrollTo_ = scrollFrom_ - SPACING_BETWEEN_CHARACTERS;
    shrinking_ = n - 1;
    growing_ = n;
    // Any value below 1 makes update animate and Animating() return true.
    scroll_ = 0;
    if (skipButton) skipButton->activate(false);
}

float CollectPopup::ScrollX() const {
    return scrollAnchor_ ? scrollAnchor_->xform().localPosition().x : 0;
}

void CollectPopup::update() {
    SetTheClock();
    if (scroll_ >= 1.0f || !scrollAnchor_) return;
    // Progress grows by 2 per second, so a scroll takes half a second. Unscaled time keeps it
    // running when game time is slowed or stopped, and the cap at 1 makes the last step land
    // exactly on scrollTo_.
    scroll_ = std::min(1.0f, scroll_ + ANIMATION_SPEED_FACTOR * eng::Time::unscaledDelta());
    const eng::Vec3 p = scrollAnchor_->xform().localPosition();
    // The anchor moves before the cards are placed, because the models follow the cards' world
    // positions. A first frame of 0.1 s gives progress 0.2: x goes from -180 to -216, the
    // shrinking card to scale 1.19 and the growing one to 0.86.
    scrollAnchor_->xform().setLocalPosition({scrollFrom_ + (scrollTo_ - scrollFrom_) * scroll_, p.y, p.z});
    auto lerp = [&](float a, float b) { return a + (b - a) * scroll_; };
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const eng::Vec3 at = cards_[i]->xform().localPosition();
        const float scale = cards_[i]->xform().localScale().x;
        if (static_cast<int>(i) == shrinking_)
            PlaceCard(i, lerp(FOCUSED_SCALE_FACTOR, DEFAULT_SCALE_FACTOR),
                      lerp(FOCUSED_Y_POSITION_ON_SCROLL, DEFAULT_Y_POSITION_ON_SCROLL));
        else if (static_cast<int>(i) == growing_)
            PlaceCard(i, lerp(DEFAULT_SCALE_FACTOR, FOCUSED_SCALE_FACTOR),
                      lerp(DEFAULT_Y_POSITION_ON_SCROLL, FOCUSED_Y_POSITION_ON_SCROLL));
        else
            PlaceCard(i, scale, at.y);  // carried along by the row
    }
}

void CollectPopup::Hide() {
    UIPopUpScreen::Hide();
    CollectManager::IsShowCollectPopup = false;
    // The cards hang under the scroll anchor and not on the stage, so they are destroyed here one
    // by one.
    for (eng::Node* c : cards_) world().destroy(*c);
    cards_.clear();
    // The stage destroys every model on it: the row's and the item's.
    if (modelStage_) {
        modelStage_->Clear();
        modelStage_->SetShown(false);
    }
    models_.clear();
    boards_.clear();
    // With the reference null, the next Show makes the large model anew for the set that is
    // current by then.
    collectitemModel_ = nullptr;
}

void CollectPopup::ClickClose() {
    // Every other queued popup goes with it.
    UIScreenController::RemoveOtherPopup(kScreenName);
    // From here on the method uses no member of the popup, only the profile, the manager and the
    // screens.
    UIScreenController::CloseTopPopup();
    PlayerInfo& profile = PlayerInfo::Instance();
    // Both conditions must hold for the lead-on: the manager's first-show flag is set and the
    // profile has not recorded it yet.
    if (!CollectManager::firstShowCollectPopup || profile.Collect().hasShownCollectItemPopup()) return;
    // The first visit leads on to the reward's own screen.
    if (const CollectItem* c = CollectManager::GetCurrentCollect()) {
        if (c->collectItemType == CollectItemType::Character) {
            CharacterScreen::LocateCharacter(c->characterType);
            UIScreenController::PushScreen("CharacterScreen");
        } else {
            BoardScreen::LocateBoard(c->hoverboardType);
            UIScreenController::PushScreen("BoardScreen");
        }
    }
    // Recorded even when there was no current set and no screen was opened, so later closes return
    // early.
    profile.Collect().hasShownCollectItemPopup(true);
    CollectManager::firstShowCollectPopup = false;
}

void CollectPopup::registerTypes() {
    eng::TypeRegistry::add<CollectPopup>("CollectPopup", {UISCREEN_FIELDS(CollectPopup)});
}
