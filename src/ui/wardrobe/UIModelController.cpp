#include "ui/wardrobe/UIModelController.h"

#include "engine/core/Ref.h"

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
