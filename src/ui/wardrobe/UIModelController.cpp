#include "ui/wardrobe/UIModelController.h"

#include "engine/core/Ref.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"

namespace {
eng::Ref<UIModelController> registered;
}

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
