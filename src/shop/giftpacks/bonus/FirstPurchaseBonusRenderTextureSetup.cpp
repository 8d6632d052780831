#include "shop/giftpacks/bonus/FirstPurchaseBonusRenderTextureSetup.h"

#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/ui/Picture.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace UI::RenderTexture {

void FirstPurchaseBonusRenderTextureSetup::OnSetup() {
    eng::Node* instance = _objectInstance.get();
    CharacterModel* model = instance ? instance->findInTree<CharacterModel>(true) : nullptr;
    _characterModel = model;
    if (!model) return;
    const auto row = Characters::Find(Characters::CharacterType::firstPurchaseBonusCharacter01);
    if (row) model->ChangeCharacterModel(std::string(row->modelName), 0, true, true, false, false);
    model->HideAllPowerups();
    std::vector<std::shared_ptr<const eng::Clip>> clips;
    if (_firstPurchaseBonusIdleAnimation) clips.push_back(_firstPurchaseBonusIdleAnimation);
    model->StartCustomAnimation(UIModelController::ModelScreen::Character, true, clips);
}

void FirstPurchaseBonusRenderTextureSetup::remapReferences(const eng::CloneMap& map) {
    _texture = map.map(_texture.get());
    _modelStage = map.map(_modelStage);
}

}  // namespace UI::RenderTexture
