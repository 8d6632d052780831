#include "shop/giftpacks/bonus/FirstPurchaseBonusRenderTextureSetup.h"

#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/ui/Picture.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/AvatarAnimations.h"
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
    // A live picture stands on no ground: no shadow under its feet.
    model->HideBlobShadow();
    std::vector<std::shared_ptr<const eng::Clip>> clips;
    if (_firstPurchaseBonusIdleAnimation) clips.push_back(_firstPurchaseBonusIdleAnimation);
    model->StartCustomAnimation(UIModelController::ModelScreen::Character, true, clips);
    // A menu avatar keeps its idles on itself rather than on its character part, and a bare avatar has
    // none: the clip then loops on the model's own player.
    eng::ClipPlayer* animation = model->CharacterAnimation();
    const std::shared_ptr<const eng::Clip>& idle = _firstPurchaseBonusIdleAnimation;
    if (!idle || !animation || animation->isPlaying(idle->name())) return;
    if (AvatarAnimations* idles = instance->findInTree<AvatarAnimations>(true)) {
        idles->StartCustomAnimations(clips, true);
        return;
    }
    if (!animation->has(idle->name())) animation->addClip(idle, idle->name());
    animation->play(idle->name());
    if (eng::ClipState* state = animation->state(idle->name())) state->setWrapMode(eng::WrapMode::Loop);
}

void FirstPurchaseBonusRenderTextureSetup::remapReferences(const eng::CloneMap& map) {
    _texture = map.map(_texture.get());
    _modelStage = map.map(_modelStage);
}

}  // namespace UI::RenderTexture
