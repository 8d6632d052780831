#include "ui/front/CharacterPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/CharacterModel.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreenModel.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
void setLayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) setLayerInTree(*c, layer);
}
}  // namespace

namespace {
// The tip camera, in the model's own units (the avatar stands about 18 tall): in front of the
// character's chest, looking back at its face, the whole figure in view.
const eng::Vec3 kCameraLocal{0.0f, 12.0f, 46.0f};
const eng::Vec3 kStagePosition{0, -200000, 0};
constexpr float kCameraFov = 36.0f;
}  // namespace

void CharacterPopup::Init() {
    UIPopUpScreen::Init();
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
                                  std::optional<eng::Vec2> offsetFromAnchor, bool) {
    // The anchor holds one tip character at a time: the previous popup's model goes.
    UIModelController::ClearTutorialPopup();
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    // Far from everything else the world shows, so only the tip camera sees the character.
    if (anchor.parent() == nullptr) anchor.xform().setPosition(kStagePosition);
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
        _camera = nullptr;
        PlaceCamera(model);
    }
    eng::Node& holder = *characterModel_;
    holder.activate(true);
    const auto row = Characters::characterData.TryGet(character);
    if (!row) return;
    shownModelName_ = row->modelName;
    if (avatar_ && builtModelName_ == shownModelName_) return;
    if (eng::Node* old = avatar_.get()) holder.world().destroyNow(*old);
    // The same avatar the menu builds (outfit version 0, no board, the run's power-up parts hidden),
    // dressed as this character; the template's own stand-in figure shows only without an avatar.
    FrontScreenModel::AvatarRequest request;
    request.modelName = shownModelName_;
    eng::Node* avatar = FrontScreenModel::BuildMenuAvatar(holder, request, nullptr);
    avatar_ = avatar;
    builtModelName_ = avatar ? shownModelName_ : std::string{};
    for (const auto& child : holder.children())
        if (child.get() != avatar && child.get() != (_camera ? &_camera->node() : nullptr))
            child->activate(avatar == nullptr);
    if (avatar) {
        avatar->setName("TipAvatar");
        setLayerInTree(*avatar, anchor.layer());
        avatar->activate(true);
        StartPopupIdles();
    }
}

void CharacterPopup::StartPopupIdles() {
    // A tip character idles as popups do, not as the menu's avatar.
    if (eng::Node* avatar = avatar_.get())
        if (auto* idles = avatar->get<AvatarAnimations>()) idles->StartIdlePopupAnimations();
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
    if (characterModel_) characterModel_->activate(true);
    StartPopupIdles();
}

void CharacterPopup::HideModel() {
    if (eng::Node* m = characterModel_.get()) m->activate(false);
}

void CharacterPopup::onDisable() {
    if (!UIScreenController::isInstanced()) return;
    UIModelController::ClearTutorialPopup();
    characterModel_ = nullptr;
    avatar_ = nullptr;
    builtModelName_.clear();
}
