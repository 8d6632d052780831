#include "ui/front/FrontScreenModel.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/events/Layers.h"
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

namespace {
void SetLayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) SetLayerInTree(*c, layer);
}
}  // namespace

FrontScreenModel::FrontScreenModel(const FrontScreenModel& o)
    : eng::Script(o), stage(o.stage), menuCamera(o.menuCamera) {}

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
    avatar->xform().setLocalPosition(eng::Vec3::zero());
    avatar->xform().setLocalRotation(eng::Quat::identity());
    SetLayerInTree(*avatar, Layers::Instance()._3DGUI);
    // The run's power-up parts stay hidden on the menu's avatar.
    for (const char* part : {"MeshJetpack", "MeshPogostick", "MeshSuperSneaker", "DoubleJumpers",
                             "BlobShadow", "JetpackThrusters"})
        if (eng::Node* n = avatar->findChild(part)) n->activate(false);
    if (CharacterRig* rig = avatar->get<CharacterRig>()) {
        CharacterCustomization& dress = avatar->getOrAdd<CharacterCustomization>();
        dress.Customize(request.modelName, request.outfit, rig->Model(), rig->OutfitModel(), rig->HeadModel(),
                        rig, true, true, false, true);
        eng::ClipPlayer* animation = rig->CharacterAnimation();
        if (factory && animation && rig->AttachPoint1())
            factory->ChangeHoverboard(request.board, *rig->AttachPoint1(), *animation, true, false,
                                      Hoverboard::BoardAbility::None);
        // The face whose shapes and eye material the idles and the eyes drive: the rig's head, else the
        // generated runner's own face mesh (kept apart from the head the outfits paint).
        eng::MeshRenderer* face = rig->HeadModel();
        if (eng::Node* joint = rig->HeadJoint(); !face && joint)
            if (eng::Node* eyesNode = joint->findChild("Head/Eyes"))
                face = eyesNode->get<eng::MeshRenderer>();
        if (animation) {
            AvatarAnimations& idles = avatar->getOrAdd<AvatarAnimations>();
            idles.Target(animation);
            idles.Head(face);
            idles.BlendshapeController(rig->BlendShapeController());
            idles.modelName = request.modelName;
            idles.Initialize(avatar->get<CharacterAssetsBundle>(), request.outfit,
                             eng::Clip::load(BreathClip));
            idles.StartIdleAnimations();
        }
        // The eyes need the rig's eye switch; a rig without one has nothing for them to drive.
        if (rig->EyeSwitch() && rig->HeadJoint()) {
            // The face looks along the model's -z: the focus stands there, where the menu camera is.
            eng::Node& focus = parent.world().create("EyeFocus", avatar);
            focus.xform().setPosition(rig->HeadJoint()->xform().position() -
                                      avatar->xform().forward() * 40.0f);
            AvatarEyeAnimation& eyes = avatar->getOrAdd<AvatarEyeAnimation>();
            // The menu stage is a few metres across: the focus wanders within a small part of the gaze
            // limits instead of the wide jitter meant for screen-sized placements.
            eyes.maxLookOffset = {6.0f, 4.0f};
            // The runner's eye texture is one whole eye, not a cell of a face atlas: a wider shift per
            // radian reads as a glance.
            eyes.shiftEyeHorizontalMultiplier = eyes.shiftEyeVerticalMultiplier = 0.6f;
            eyes.Initialize(&focus, rig->HeadJoint(), rig->EyeSwitch(), rig->EyeFocusOrigin(),
                            rig->EyeFocusTarget(), rig->BlendShapeController(), face, 1);
            // The front screen has no placement of its own: the focus stays where it was put.
            eyes.AnimateEyes(UIModelController::ModelScreen::GameOver);
            eyes.originalPosition = focus.xform().localPosition();
        }
    }
    return avatar;
}

void FrontScreenModel::start() {
    _navigate = UIScreenController::OnNavigateToScreen().subscribeScoped(
        [this](const std::string& screen) { SetShown(screen == "FrontUI"); });
    SetShown(UIScreenController::GetTopScreenName() == "FrontUI");
}

void FrontScreenModel::onDestroy() {
    _navigate = {};
}

void FrontScreenModel::SetShown(bool shown) {
    if (eng::Camera* cam = menuCamera.get()) cam->node().activate(shown);
    eng::Node* s = stage.get();
    if (!s) return;
    s->activate(shown);
    if (!shown) return;
    const AvatarRequest request = CurrentRequest();
    if (_hasBuilt && _avatar && request.modelName == _built.modelName && request.outfit == _built.outfit &&
        request.board == _built.board)
        return;
    if (eng::Node* old = _avatar.get()) {
        old->activate(false);
        world().destroy(*old);
    }
    _avatar = BuildMenuAvatar(*s, request, HoverboardModelPreviewFactory::Instance());
    _built = request;
    _hasBuilt = true;
}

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
