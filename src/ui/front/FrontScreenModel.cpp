/*
 * Keeps a 3D avatar in step with the screen on top and with the player's profile. Navigation
 * events and the first check in start() both lead to SetShown, which switches the camera and the
 * stage, then compares a fresh request with the one last built. A difference leads to a rebuild,
 * either through the scene's UIModelController when it has a character anchor or through
 * BuildMenuAvatar under the stage. Both paths record their result in _avatar, _built and
 * _hasBuilt, which the next call relies on to skip needless work.
 */
#include "ui/front/FrontScreenModel.h"

#include <algorithm>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/events/Layers.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/BundledModel.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/rendering/CharacterRendering.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

// Copies only the two scene links. The avatar, the built request and the subscription start empty,
// so a clone builds its own avatar and subscribes in its own start(); the original's handler is
// tied to the original's this.
FrontScreenModel::FrontScreenModel(const FrontScreenModel& o)
    : eng::Script(o), stage(o.stage), menuCamera(o.menuCamera) {}

// A copied component still points at the original's stage and camera until this swaps them for
// what the clone map gives.
void FrontScreenModel::remapReferences(const eng::CloneMap& m) {
    stage = m.map(stage.get());
    menuCamera = m.map(menuCamera.get());
}

FrontScreenModel::AvatarRequest FrontScreenModel::CurrentRequest() {
    PlayerInfo& profile = PlayerInfo::Instance();
    AvatarRequest r;
    const auto character = profile.Collection().currentCharacter();
    r.modelName = Characters::characterData.Get(character).modelName;
    r.outfit = profile.Collection().currentThemeIndex();
    r.board = HoverboardManager::Instance().CurrentlyEquippedHoverboard();
    return r;
}

eng::Node* FrontScreenModel::BuildMenuAvatar(eng::Node& parent, const AvatarRequest& request,
                                             HoverboardModelPreviewFactory* factory) {
    eng::Node* avatar = BundledModel::InstantiateFromBundle(AvatarBundle, parent);
    if (!avatar) {
        const auto tpl = eng::Resources::loadTemplate(AvatarPrefab);
        if (!tpl) return nullptr;
        avatar = &parent.world().clone(*tpl, &parent);
    }
    avatar->setName("MenuAvatar");
    // Clears whatever placement the template carried, so the avatar stands at its parent's origin,
    // facing the parent's way.
    avatar->xform().setLocalPosition(eng::Vec3::zero());
    avatar->xform().setLocalRotation(eng::Quat::identity());
    HTransformUtil::SetLayerRecursively(*avatar, Layers::Instance()._3DGUI);
    UIModelController::DressMenuAvatar(*avatar, request.modelName, request.outfit, true, true);
    UIModelController::StartMenuIdles(*avatar);
    if (CharacterRig* rig = avatar->get<CharacterRig>()) {
        eng::ClipPlayer* animation = rig->CharacterAnimation();
        // The board needs the factory, the animation player and the attach point together. If one
        // is missing, the avatar is still returned, only without a board.
        if (factory && animation && rig->AttachPoint1())
            factory->ChangeHoverboard(request.board, *rig->AttachPoint1(), *animation, true, false,
                                      Hoverboard::BoardAbility::None);
    }
    return avatar;
}

// Events report only later navigation, so the present top screen is applied by hand; otherwise a
// front screen already open would stay without its avatar.
void FrontScreenModel::start() {
    _navigate = UIScreenController::OnNavigateToScreen().subscribeScoped(
        [this](const std::string& screen) { SetShown(screen == "FrontUI"); });
    SetShown(UIScreenController::GetTopScreenName() == "FrontUI");
}

void FrontScreenModel::onDestroy() {
    // Assigning an empty connection ends the subscription, whose handler holds a bare this.
    _navigate = {};
}

// Hiding keeps the avatar and its request, so coming back with nothing changed needs no rebuild.
// The camera and the stage are each optional, and a missing camera does not stop the avatar from
// being built.
void FrontScreenModel::SetShown(bool shown) {
    if (eng::Camera* cam = menuCamera.get()) {
        cam->node().activate(shown);
        // Over the live track the menu camera draws after the game's camera and keeps its picture,
        // clearing depth only: the avatar stands where the menu camera places it, clear of the
        // screen's buttons. Alone it clears to its own colour, as the scene sets it.
        const eng::Camera* game = shown ? eng::Camera::main(world()) : nullptr;
        // The menu camera is already active here, so the main camera found may be this very one,
        // and it must not be stacked above itself.
        if (game && game != cam) {
            // The depth is only ever raised: with the game at 0, a menu camera at -1 goes to 1,
            // while one at 5 stays at 5.
            cam->depth = std::max(cam->depth, game->depth + 1.0f);
            cam->clearFlags = eng::CameraClear::Depth;
        }
    }
    eng::Node* s = stage.get();
    if (!s) return;
    s->activate(shown);
    if (!shown) return;
    const AvatarRequest request = CurrentRequest();
    // The scene's model controller stands the avatar on its character anchor: the same avatar the
    // wardrobe screens show, dressed and given its board there.
    if (UIModelController* models = UIModelController::Instance(); models && models->CharacterAnchor) {
        PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
        CharacterModel* active = models->GetActiveCharacterModel();
        // An equal request is not enough, because the controller is shared with other screens. Its
        // active model must also be the very node recorded here, and it must still be in the
        // Character mode.
        const bool unchanged =
            _hasBuilt && active && &active->node() == _avatar.get() &&
            models->currentActivatedScreenModel() == UIModelController::ModelScreen::Character &&
            request.modelName == _built.modelName && request.outfit == _built.outfit &&
            request.board == _built.board;
        if (unchanged) return;
        // Another screen may have left its own avatar (or placement) on the anchor: stand a fresh one.
        models->ClearModels();
        models->ShowMenuModel(collection.currentCharacter(), collection.currentThemeIndex(),
                              UIModelController::ModelScreen::Character);
        models->ShowHoverboardMenuModel(request.board, true, false, Hoverboard::BoardAbility::None);
        // Asked for again because the earlier pointer belongs to the models just cleared. If none
        // comes back, _avatar is null and the next showing builds again.
        active = models->GetActiveCharacterModel();
        _avatar = active ? &active->node() : nullptr;
        _built = request;
        _hasBuilt = true;
        return;
    }
    // Without the controller the request alone decides, provided an avatar exists. A failed build
    // leaves _avatar null, so the next showing tries again.
    if (_hasBuilt && _avatar && request.modelName == _built.modelName && request.outfit == _built.outfit &&
        request.board == _built.board)
        return;
    if (eng::Node* old = _avatar.get()) {
        // Switched off before it is destroyed, so the old avatar is not seen beside the new one
        // even if its removal comes later.
        old->activate(false);
        world().destroy(*old);
    }
    _avatar = BuildMenuAvatar(*s, request, HoverboardModelPreviewFactory::Instance());
    _built = request;
    _hasBuilt = true;
}

// Each lookup keeps types that are already known from being added twice. The one for
// AvatarAnimations also stands for AvatarEyeAnimation, so those two must always be registered
// together.
void FrontScreenModel::registerType() {
    if (!eng::TypeRegistry::find("RunnerAnimation"))
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
    if (!eng::TypeRegistry::find("AvatarAnimations")) {
        AvatarAnimations::registerType();
        AvatarEyeAnimation::registerType();
    }
    eng::TypeRegistry::add<FrontScreenModel>(
        "FrontScreenModel", {ENG_FIELD(FrontScreenModel, stage), ENG_FIELD(FrontScreenModel, menuCamera)});
}
