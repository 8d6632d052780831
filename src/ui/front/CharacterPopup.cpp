#include "ui/front/CharacterPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/models/CharacterModel.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/CharacterScaler.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// The tip camera, in the model's own units (the avatar stands about 18 tall): in front of the
// character's chest, looking back at its face, the whole figure in view.
const eng::Vec3 kCameraLocal{0.0f, 12.0f, 46.0f};
const eng::Vec3 kStagePosition{0, -200000, 0};
constexpr float kCameraFov = 36.0f;
}  // namespace

void CharacterPopup::Init() {
    UIScreen::Init();
    uimodelController = UIModelController::Instance();
    if (characterView) {
        _viewTarget = std::make_shared<eng::RenderTarget>(VIEW_WIDTH, VIEW_HEIGHT);
        characterView->renderTarget = _viewTarget;
    }
}

void CharacterPopup::PlaceCamera(eng::Node& holder) {
    if (!_viewTarget || _camera) return;
    eng::Node& n = holder.world().create("TipCamera", &holder);
    n.setLayer(holder.layer());
    n.xform().setLocalPosition(kCameraLocal);
    n.xform().setLocalRotation(eng::Quat::euler(0, 180, 0));
    eng::Camera& cam = n.add<eng::Camera>();
    cam.fieldOfView = kCameraFov;
    // Clip planes in world units: the camera sits inside the model's scale.
    cam.nearClip = 10.0f;
    cam.farClip = 3000.0f;
    cam.clearFlags = eng::CameraClear::Depth;
    cam.cullingMask = 1u << UIModelController::TutorialPopupLayer;
    cam.targetTexture = _viewTarget;
    cam.fogged = false;  // the run's fog stays in the run
    // Drawn by hand in lateUpdate, into the picture only.
    cam.setEnabled(false);
    _camera = &cam;
}

void CharacterPopup::lateUpdate() {
    // Only when a frame is shown: headless nothing looks at the picture. It starts transparent so
    // that the frame shows around the character.
    eng::Camera* cam = _camera.get();
    if (!cam || !_viewTarget || eng::Engine::current().renderHook.empty()) return;
    _viewTarget->clear({0, 0, 0, 0});
    if (!UIModelController::TutorialPopupAnchor().isActiveSelf()) return;
    cam->render();
}

void CharacterPopup::SetCharacter(Characters::CharacterType character,
                                  std::optional<eng::Vec2> offsetFromAnchor, bool useSpecialAsset) {
    // The anchor holds one tip character at a time: the previous popup's model goes.
    UIModelController::ClearTutorialPopup();
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    // Far from everything else the world shows, so only the tip camera sees the character.
    if (anchor.parent() == nullptr) anchor.xform().setPosition(kStagePosition);
    if (!characterModel) {
        const auto tpl = eng::Resources::loadTemplate(UIModelController::ModelPrefab);
        if (!tpl) {
            eng::Log::error(std::string("CharacterPopup: no model template ") +
                            UIModelController::ModelPrefab);
            return;
        }
        const eng::Vec2 offset = offsetFromAnchor.value_or(DefaultOffset);
        eng::Node& model = anchor.world().clone(*tpl, &anchor);
        CharacterModel* made = model.get<CharacterModel>();
        if (!made) {
            eng::Log::error(std::string("CharacterPopup: ") + UIModelController::ModelPrefab +
                            " has no character model on its root");
            anchor.world().destroyNow(model);
            return;
        }
        characterModel = made;
        HTransformUtil::SetLayerRecursively(model, anchor.layer());
        model.xform().setLocalPosition({offset.x, offset.y, ModelDepth});
        model.xform().setLocalScale({ModelScale, ModelScale, ModelScale});
        model.xform().setLocalRotation(eng::Quat::euler(50, 200, 0));
        made->HideBlobShadow();
        _camera = nullptr;
        PlaceCamera(model);
    }
    CharacterModel& model = *characterModel;
    const auto row = Characters::characterData.TryGet(character);
    if (!row) return;
    shownModelName_ = row->modelName;
    model.node().activate(true);
    model.ChangeCharacterModel(shownModelName_, 0, useSpecialAsset, false, false, false);
    // The parts the swap brought in take the anchor's layer too.
    HTransformUtil::SetLayerRecursively(model.node(), anchor.layer());
    model.HideAllPowerups();
    model.StartIdlePopupAnimations();
    if (auto* scaler = anchor.get<CharacterScaler>()) scaler->lookAtCamera = true;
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

void CharacterPopup::HideCharacterUnderOtherPopups(const std::string& ownName) {
    StopHidingUnderOtherPopups();
    popupWatch_.ownName = ownName;
    popupWatch_.shown = UIScreenController::OnPopupShown().subscribe(
        [this](const std::string& popupName) { OnNewPopupShown(popupName); });
    popupWatch_.closed = UIScreenController::OnPopupClosed().subscribe(
        [this](const std::string& popupName) { OnNewPopupClosed(popupName); });
}

void CharacterPopup::OnNewPopupShown(const std::string& popupName) {
    if (popupName != popupWatch_.ownName) HideCharacter();
}

void CharacterPopup::OnNewPopupClosed(const std::string&) {
    ShowCharacter();
}

void CharacterPopup::StopHidingUnderOtherPopups() {
    // Popups that never watched leave the controller's events alone (they may be gone at exit).
    if (!popupWatch_.shown && !popupWatch_.closed) return;
    UIScreenController::OnPopupShown().unsubscribe(popupWatch_.shown);
    UIScreenController::OnPopupClosed().unsubscribe(popupWatch_.closed);
    popupWatch_.shown = popupWatch_.closed = 0;
}

eng::Routine CharacterPopup::AnimateCharacterModelCoroutine() {
    co_yield eng::NextFrame{};
    // The popup idle animations start again once the anchor is back.
    if (CharacterModel* model = characterModel.get()) model->StartIdlePopupAnimations();
}

void CharacterPopup::HideModel() {
    if (CharacterModel* model = characterModel.get()) model->node().activate(false);
}

void CharacterPopup::onDisable() {
    // Nothing to clear while the application quits.
    if (!UIScreenController::isInstanced() || (eng::Engine::hasCurrent() && eng::Engine::current().hasQuit()))
        return;
    UIModelController::ClearTutorialPopup();
    characterModel = nullptr;
}
