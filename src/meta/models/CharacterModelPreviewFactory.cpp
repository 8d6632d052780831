/*
 * Builds posed or animated preview avatars for the screens that show a character. The public
 * getters share one path: BuildCharacter fetches the character part, clones a preview template,
 * dresses its rig and hands a ModelSetupObject to a callback, in which the getter picks a clip,
 * starts it and passes the finished model to its own caller. All of this finishes before the
 * getter returns, and a failed build reaches the caller as a null model rather than as silence.
 * Ownership of the preview node is not kept here, so whoever receives it has to destroy it.
 */
#include "meta/models/CharacterModelPreviewFactory.h"

#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "framework/scene/HierarchyUtility.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/CharacterScreenController.h"

namespace {

// Destroys the preview's focus object with the preview: the focus lives under the dynamic root, and
// a preview dropped without it would leave one stray object per build.
class PreviewFocusPoint : public eng::Script {
  public:
    eng::Ref<eng::Node> focus;
    // The focus is not a descendant of the preview, so it can be gone before the preview is; the
    // check keeps it from being destroyed twice.
    void onDestroy() override {
        if (eng::Node* f = focus.get(); f && !f->isDestroyed()) f->world().destroy(*f);
    }
};

// Accepts null because a rig may lack any of the optional meshes.
void SetOn(eng::MeshRenderer* r, bool on) {
    if (r) r->setEnabled(on);
}

}  // namespace

// ---- CharacterModelPreview ----

void CharacterModelPreview::awake() {
    // Without a rig path nothing is cloned and _renderes keeps what it held; BuildCharacter then
    // works with whatever CharacterRig is already in the tree.
    if (_rigPrefab.empty()) return;
    const auto tpl = eng::Resources::loadTemplate(_rigPrefab);
    if (!tpl) return;
    eng::Node& rig = world().clone(*tpl, &node());
    // The clone is reset to the identity transform, so an offset, turn or scale saved in the rig
    // template does not shift the avatar against its preview root.
    rig.xform().setLocalPosition(eng::Vec3::zero());
    rig.xform().setLocalRotation(eng::Quat::identity());
    rig.xform().setLocalScale(eng::Vec3::one());
    if (CharacterRig* r = rig.findInTree<CharacterRig>(true)) {
        // The slot order is fixed: 0 body, 1 outfit, 2 head. An entry can be null when the rig
        // lacks that mesh.
        _renderes[0] = r->Model();
        _renderes[1] = r->OutfitModel();
        _renderes[2] = r->HeadModel();
    }
}

void CharacterModelPreview::registerType() {
    eng::TypeRegistry::add<CharacterModelPreview>("CharacterModelPreview",
                                                  {ENG_FIELD(CharacterModelPreview, _rigPrefab)});
}

// ---- the factory ----

CharacterModelPreviewFactory* CharacterModelPreviewFactory::Instance() {
    // The cached factory is used only while it is alive; otherwise the current world is searched
    // again, so a world change heals the cache. The result can still be null when the world holds
    // no factory.
    if (CharacterModelPreviewFactory* f = instance.get(); f && !f->isDestroyed()) return f;
    instance = eng::World::current().findFirst<CharacterModelPreviewFactory>(true);
    return instance.get();
}

void CharacterModelPreviewFactory::onDestroy() {
    // Only the cached factory clears the cache, so destroying a second one does not drop the one
    // in use.
    if (instance.get() == this) instance = nullptr;
}

// Runs onSucess exactly once when it is set, also on failure, then with null. The setup object
// lives on this function's stack, so a callback may read the pointer only during the call and must
// copy out what it wants to keep.
void CharacterModelPreviewFactory::BuildCharacter(
    const std::string& name, int version, bool useSpecialAsset, bool useAnimatedEyes, bool forceLOD0,
    const std::function<void(const ModelSetupObject*)>& onSucess) {
    CharacterAssetsBundle* part = nullptr;
    // The callback writes to a local that is read on the next lines, so the part counts only if it
    // is delivered before GetAssetPrefab returns.
    CharacterAssetFactory::GetAssetPrefab(name, [&](CharacterAssetsBundle* p) { part = p; });
    std::shared_ptr<const eng::Template> tpl = previewTemplate;
    // A template assigned in previewTemplate wins over the path, and the path is loaded only once
    // a part has arrived.
    if (part && !tpl) tpl = eng::Resources::loadTemplate(characterModelPreviewPrefab);
    if (!part || !tpl) {
        // The part is already instantiated when the template turns out to be missing; with no
        // preview to hold it, it would stay behind in the world.
        if (part) part->node().world().destroyNow(part->node());
        eng::Log::error("could not find preview character model for '" + name + "'.");
        if (onSucess) onSucess(nullptr);
        return;
    }
    eng::Node& preview = world().clone(*tpl);
    // From here the part lives and dies with the preview, and searches through the preview's tree
    // also reach the part's components.
    part->node().setParent(&preview, false);
    // The part's own renderers stay off; its eye animation (when it has one) keeps running.
    std::vector<eng::MeshRenderer*> partRenderers;
    // Collected from the part's node, not the preview's, so the rig renderers that will show the
    // character stay on.
    part->node().findAllInTree(partRenderers, true);
    for (eng::MeshRenderer* r : partRenderers) r->setEnabled(false);
    // A rig that comes from _rigPrefab is found only because CharacterModelPreview::awake has
    // cloned it by now. Without a rig the build still succeeds, but body, outfit and eyes are
    // skipped.
    CharacterRig* rig = preview.findInTree<CharacterRig>(true);
    eng::MeshRenderer* body = rig ? rig->Model() : nullptr;
    eng::MeshRenderer* outfit = rig ? rig->OutfitModel() : nullptr;
    eng::MeshRenderer* head = rig ? rig->HeadModel() : nullptr;
    if (body) part->PutBody(*body);
    if (eng::Node* spine = rig ? rig->SpineTransform() : nullptr) part->PutArms(*spine);
    if (head) {
        // A part without a head mesh hides the rig's head, which would otherwise show the mesh it
        // was authored with.
        if (part->HeadMesh)
            part->PutHead(*head);
        else
            head->setEnabled(false);
    }
    if (rig) {
        // Hidden before Customize runs, so that whatever the outfit switches on stays on; in the
        // reverse order these calls would undo it.
        SetOn(outfit, false);
        SetOn(rig->RocketSkates(), false);
        SetOn(rig->MeshSuperSneaker(), false);
        SetOn(rig->DoubleJumpers(), false);
        CharacterCustomization& dress = rig->node().getOrAdd<CharacterCustomization>();
        dress.Customize(name, version, body, outfit, head, rig, useSpecialAsset, false, forceLOD0, false);
    }
    if (useAnimatedEyes && rig)
        if (AvatarEyeAnimation* eyes = preview.findInTree<AvatarEyeAnimation>(true)) {
            eng::Node& focus = world().create("FocusPoint");
            NORVAK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
                focus, NORVAK::Common::Utilities::HierarchyPathType::Dynamic, false);
            // Ties the focus to the preview's lifetime, since reparenting has just moved it out of
            // the preview's tree.
            preview.add<PreviewFocusPoint>().focus = &focus;
            eyes->Initialize(&focus, rig->HeadJoint(), rig->EyeSwitch(), rig->EyeFocusOrigin(),
                             rig->EyeFocusTarget(), rig->BlendShapeController(), head, part->EyeMaterialID);
        }
    ModelSetupObject setup;
    setup.ScrollbarPose = part->ScrollbarPose;
    setup.ScrollbarHeadPose = part->ScrollbarHeadPose;
    setup.EventScreenPose = part->EventScreenPose;
    setup.NameEventScreenIdle = part->NameEventScreenIdle;
    setup.model = &preview;
    if (onSucess) onSucess(&setup);
}

void CharacterModelPreviewFactory::GetCharacterModelPreview(const std::string& name, int version,
                                                            const OnModel& callback) {
    // Capturing by reference is fine here because BuildCharacter calls back before it returns; a
    // deferred call would find name and callback gone.
    BuildCharacter(name, version, false, false, true, [&](const ModelSetupObject* setup) {
        if (!setup) {
            if (callback) callback(nullptr);
            return;
        }
        eng::Node* model = setup->model;
        // A missing pose is logged but not fatal: the caller still gets the model, only unposed,
        // and the head pose is skipped too.
        if (!setup->ScrollbarPose) {
            eng::Log::error("could not find Scrollbar Pose for '" + name + "'.");
        } else {
            eng::ClipPlayer* animation = model->findInTree<eng::ClipPlayer>(true);
            // A player that already has a clip of this name is left as it is, neither restarted
            // nor frozen.
            if (animation && !animation->has(setup->ScrollbarPose->name())) {
                // Frozen in the pose's first frame.
                if (eng::ClipState* s =
                        animation->addClip(setup->ScrollbarPose, setup->ScrollbarPose->name())) {
                    animation->play(setup->ScrollbarPose->name());
                    s->setSpeed(0);
                }
            }
            if (animation && setup->ScrollbarHeadPose)
                if (eng::ClipState* h =
                        animation->addClip(setup->ScrollbarHeadPose, setup->ScrollbarHeadPose->name())) {
                    // The head pose is never started with play, so its state is enabled by hand.
                    // Speed 0 and time 0 hold its first frame, and layer 10 keeps it apart from
                    // the body pose.
                    h->setWeight(1);
                    h->setLayer(10);
                    h->setEnabled(true);
                    h->setSpeed(0);
                    h->setNormalizedTime(0);
                }
        }
        if (callback) callback(model);
    });
}

void CharacterModelPreviewFactory::GetEventScreenModel(const std::string& name, int version,
                                                       const OnModel& callback) {
    BuildCharacter(name, version, false, true, false, [&](const ModelSetupObject* setup) {
        if (!setup) {
            if (callback) callback(nullptr);
            return;
        }
        // The state name follows the choice: a part with its own EventScreenPose plays
        // "eventClip", one without plays the factory's default as "defaultEventClip". With
        // neither, the model is delivered unposed.
        const ClipPtr clip = setup->EventScreenPose ? setup->EventScreenPose : defaultEventScreenPose;
        const char* clipName = setup->EventScreenPose ? "eventClip" : "defaultEventClip";
        if (clip)
            if (eng::ClipPlayer* animation = setup->model->findInTree<eng::ClipPlayer>(true))
                if (eng::ClipState* s = animation->addClip(clip, clipName)) {
                    animation->play(clipName);
                    // Speed 0 turns the clip just started into a still pose.
                    s->setSpeed(0);
                }
        if (callback) callback(setup->model);
    });
}

// Builds outfit version 0 without animated eyes and lets the clip run at its own speed, unlike the
// frozen poses above. A null clip still yields a model, just without an animation.
void CharacterModelPreviewFactory::GetIdleModel(const std::string& name, const ClipPtr& clip,
                                                const char* clipName, const OnModel& callback) {
    BuildCharacter(name, 0, false, false, false, [&](const ModelSetupObject* setup) {
        if (!setup) {
            if (callback) callback(nullptr);
            return;
        }
        if (clip)
            if (eng::ClipPlayer* animation = setup->model->findInTree<eng::ClipPlayer>(true))
                if (animation->addClip(clip, clipName)) animation->play(clipName);
        if (callback) callback(setup->model);
    });
}

void CharacterModelPreviewFactory::GetSecondConfirmModel(const std::string& name, const OnModel& callback) {
    GetIdleModel(name, facebookIdle, "facebookClip", callback);
}

void CharacterModelPreviewFactory::GetFacebookScreenModel(const std::string& name, const OnModel& callback) {
    GetIdleModel(name, facebookIdle, "facebookClip", callback);
}

void CharacterModelPreviewFactory::GetMonkeyKingScreenModel(const std::string& name,
                                                            const OnModel& callback) {
    GetIdleModel(name, monkeyKingIdle, "monkeyKingIdle", callback);
}

void CharacterModelPreviewFactory::GetNinjaModel(const std::string& name, const OnModel& callback) {
    GetIdleModel(name, ninjaIdle, "ninjaIdle", callback);
}

void CharacterModelPreviewFactory::GetWelfareModel(const std::string& name, const OnModel& callback) {
    BuildCharacter(name, 0, false, false, false, [&](const ModelSetupObject* setup) {
        if (!setup) {
            if (callback) callback(nullptr);
            return;
        }
        static constexpr const char* clipName = "welfare_summerHolidayCharacter01_Anim";
        eng::ClipPlayer* animation = setup->model->findInTree<eng::ClipPlayer>(true);
        if (animation && welfare_summerHolidayCharacter01_Anim) {
            if (!animation->has(clipName))
                animation->addClip(welfare_summerHolidayCharacter01_Anim, clipName);
            // The state is matched by its own name or by its clip's name, and the first match is
            // set to loop before play starts it.
            for (const auto& s : animation->states())
                if (s->name() == clipName || s->clip().name() == clipName) {
                    s->setWrapMode(eng::WrapMode::Loop);
                    break;
                }
            animation->play(clipName);
        }
        if (callback) callback(setup->model);
    });
}

void CharacterModelPreviewFactory::GetCharacterEventScreenModel(
    const std::string& name, int version, const std::function<void(CharacterScreenController*)>& callback) {
    // The one getter that asks for the special asset. It answers with the controller added to the
    // preview, so the caller reaches the model through that component.
    BuildCharacter(name, version, true, true, false, [&](const ModelSetupObject* setup) {
        if (!setup) {
            if (callback) callback(nullptr);
            return;
        }
        auto& controller = setup->model->add<CharacterScreenController>();
        controller.Initialize(
            setup->NameEventScreenIdle ? setup->NameEventScreenIdle : defaultEnventScreenIdle,
            eventScreenShader, eventScreenOutfitShader, _nameEventScreenCharacterFadeFactor,
            _nameEventScreenShadowFadeFactor);
        if (callback) callback(&controller);
    });
}

void CharacterModelPreviewFactory::registerType() {
    // Makes repeated calls harmless: once the factory is registered, the two helper types
    // registered below are in place as well.
    if (eng::TypeRegistry::find("CharacterModelPreviewFactory")) return;
    using F = CharacterModelPreviewFactory;
    eng::TypeRegistry::add<PreviewFocusPoint>("PreviewFocusPoint", {});
    CharacterModelPreview::registerType();
    eng::TypeRegistry::add<F>(
        "CharacterModelPreviewFactory",
        {ENG_FIELD(F, characterModelPreviewPrefab), ENG_FIELD(F, facebookIdle), ENG_FIELD(F, monkeyKingIdle),
         ENG_FIELD(F, ninjaIdle), ENG_FIELD(F, defaultEventScreenPose), ENG_FIELD(F, defaultEnventScreenIdle),
         ENG_FIELD(F, welfare_summerHolidayCharacter01_Anim), ENG_FIELD(F, eventScreenShader),
         ENG_FIELD(F, eventScreenOutfitShader), ENG_FIELD(F, _nameEventScreenCharacterFadeFactor),
         ENG_FIELD(F, _nameEventScreenShadowFadeFactor)});
}
