#include "ui/wardrobe/UIModelController.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/wardrobe/WardrobeAvatar.h"

namespace {
eng::Ref<UIModelController> registered;
eng::Ref<eng::Node> anchor;
}  // namespace

UIModelController* UIModelController::Instance() {
    return registered.get();
}

void UIModelController::awake() {
    if (!registered) registered = this;
}

void UIModelController::onDestroy() {
    if (registered.get() == this) registered = nullptr;
}

void UIModelController::SelectCurrentlyShownBoard(Rovurirediz::BoardType currentlyShownBoard) {
    PlayerInfo::Instance().Boards().currentHoverboard(currentlyShownBoard);
    HoverboardManager::Instance().Hover_board(currentlyShownBoard);
    if (!onShownBoardChanged.empty()) onShownBoardChanged.invoke(currentlyShownBoard);
}

void UIModelController::SelectModelForPlay(Characters::CharacterType t, int themeIndex) {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    collection.currentCharacter(t);
    collection.currentThemeIndex(themeIndex);
    WardrobeAvatar::ShowOnRunner(t, themeIndex);
    if (UIModelController* c = Instance()) c->ShowModel(t, themeIndex);
}

void UIModelController::SelectCurrentModel() {
    SelectModelForPlay(currentlyShownModel, currentlyShownTheme);
}

void UIModelController::SelectThemeForCurrentModel(int themeIndex) {
    SelectModelForPlay(currentlyShownModel, themeIndex);
}

void UIModelController::ShowModel(Characters::CharacterType t, int themeIndex) {
    currentlyShownModel = t;
    currentlyShownTheme = themeIndex;
    onShownCharacterChanged.invoke();
}

eng::Node& UIModelController::TutorialPopupAnchor() {
    if (eng::Node* a = anchor.get()) return *a;
    eng::World& world = eng::World::current();
    eng::Node& a = world.create("TutorialPopupAnchor");
    a.setLayer(TutorialPopupLayer);
    world.keepAcrossScenes(a);
    anchor = &a;
    return a;
}

void UIModelController::ClearTutorialPopup() {
    eng::Node* a = anchor.get();
    if (!a) return;
    std::vector<eng::Node*> models;
    for (const auto& child : a->children())
        if (!child->isDestroyed()) models.push_back(child.get());
    for (eng::Node* m : models) a->world().destroyNow(*m);
}
