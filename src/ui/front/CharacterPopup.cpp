#include "ui/front/CharacterPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "meta/models/CharacterModel.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
void setLayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) setLayerInTree(*c, layer);
}
}  // namespace

void CharacterPopup::Init() {
    UIPopUpScreen::Init();
}

void CharacterPopup::SetCharacter(Characters::CharacterType character,
                                  std::optional<eng::Vec2> offsetFromAnchor, bool) {
    // The anchor holds one tip character at a time: the previous popup's model goes.
    UIModelController::ClearTutorialPopup();
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    if (!characterModel_) {
        const auto tpl = eng::Resources::loadTemplate(UIModelController::ModelPrefab);
        if (!tpl) {
            eng::Log::error(std::string("CharacterPopup: no model template ") +
                            UIModelController::ModelPrefab);
            return;
        }
        const eng::Vec2 offset = offsetFromAnchor.value_or(DefaultOffset);
        eng::Node& model = anchor.world().clone(*tpl, &anchor);
        setLayerInTree(model, anchor.layer());
        model.xform().setLocalPosition({offset.x, offset.y, ModelDepth});
        model.xform().setLocalScale({ModelScale, ModelScale, ModelScale});
        model.xform().setLocalRotation(eng::Quat::euler(50, 200, 0));
        characterModel_ = &model;
    }
    if (const auto row = Characters::characterData.TryGet(character)) shownModelName_ = row->modelName;
    characterModel_->activate(true);
}

void CharacterPopup::HideCharacter() {
    UIModelController::TutorialPopupAnchor().activate(false);
    _characterHidden = true;
}

void CharacterPopup::ShowCharacter() {
    if (!_characterHidden) return;
    UIModelController::TutorialPopupAnchor().activate(true);
    startRoutine(AnimateCharacterModelCoroutine(), "AnimateCharacterModel");
    _characterHidden = false;
}

eng::Routine CharacterPopup::AnimateCharacterModelCoroutine() {
    co_yield eng::NextFrame{};
    // The popup idle animations start again once the anchor is back.
    if (characterModel_) characterModel_->activate(true);
}

void CharacterPopup::HideModel() {
    if (eng::Node* m = characterModel_.get()) m->activate(false);
}

void CharacterPopup::onDisable() {
    if (!UIScreenController::isInstanced()) return;
    UIModelController::ClearTutorialPopup();
    characterModel_ = nullptr;
}
