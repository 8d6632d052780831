/*
 * Builds the avatars that the duel screens stand on a model stage, and positions them over a guide
 * widget. Make does the shared building and returns the avatar inactive. MakeOnStage leaves the
 * placing to its caller, StandOnStage places at once, and ShowOnStage hands the placing to
 * PlaceLater, whose routine waits some frames first. Dress works on an avatar already built and
 * adds its board customisation and effect skills.
 */
#include "pvp/duel/PVPDuelModels.h"

#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/ui/Widget.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "run/character/Character.h"
#include "ui/front/FrontScreenModel.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace pvpmodels {

namespace {

// The weak references are passed by value, so they live in the routine's own frame. They are read
// after the waits because the stage may be cleared or the screen destroyed meanwhile. With
// `frames` at 0 there is no wait.
eng::Routine PlaceAfterFrames(eng::Ref<UIModelStage> stage, eng::Ref<eng::Node> model, eng::Ref<eng::Node> guide,
                              eng::Vec3 offset, eng::Vec3 rotation, eng::Vec3 scale, int frames) {
    for (int i = 0; i < frames; ++i) co_yield eng::EndOfFrame{};
    UIModelStage* s = stage.get();
    eng::Node* m = model.get();
    eng::Node* g = guide.get();
    const ui::Widget* w = g ? g->get<ui::Widget>() : nullptr;
    if (s && m && w) s->Place(*m, *w, offset, rotation, scale);
}

// The avatar under the stage, inactive; on a board only with a board factory, idling for the model
// screen when one is given.
eng::Node* Make(UIModelStage& stage, Characters::CharacterType character, int theme,
                Rovurirediz::BoardType board, HoverboardModelPreviewFactory* boards,
                std::optional<UIModelController::ModelScreen> idle) {
    if (!stage.stage) return nullptr;
    eng::Node& s = *stage.stage;
    stage.SetShown(true);
    const auto row = Characters::characterData.TryGet(character);
    // A character without a catalogue row goes on with an empty model name. If BuildMenuAvatar
    // then returns null, Make ends with the stage already switched to shown.
    const std::string modelName = row ? std::string(row->modelName) : std::string();
    eng::Node* model = FrontScreenModel::BuildMenuAvatar(s, {modelName, theme, board}, boards);
    if (!model) return nullptr;
    model->setParent(&s, false);
    HTransformUtil::SetLayerRecursively(*model, s.layer());
    if (CharacterModel* cm = model->findInTree<CharacterModel>(true)) {
        cm->HideAllPowerups();
        if (idle) cm->StartIdleAnimations(*idle);
    }
    // Kept off until it is placed, so that it does not show at an unplaced position.
    model->activate(false);
    return model;
}

}  // namespace

eng::Node* MakeOnStage(UIModelStage& stage, Characters::CharacterType character, int theme,
                       Rovurirediz::BoardType board, UIModelController::ModelScreen screen) {
    return Make(stage, character, theme, board, HoverboardModelPreviewFactory::Instance(), screen);
}

eng::Node* StandOnStage(UIModelStage& stage, const ui::Widget& guide, Characters::CharacterType character,
                        int theme, eng::Vec3 rotation, float scale) {
    // No factory and no idle screen: the avatar gets no board and Make starts no idle animation.
    // Nothing waits here, so the guide must already be where the layout wants it. A scale of 1.5
    // becomes 1.5 * 0.16 = 0.24 on the stage.
    eng::Node* model = Make(stage, character, theme, Rovurirediz::BoardType::normal, nullptr, std::nullopt);
    if (model) stage.Place(*model, guide, {0, 0, 0}, rotation, eng::Vec3{scale, scale, scale} * kStageScale);
    return model;
}

eng::Node* ShowOnStage(eng::Script& host, UIModelStage* stage, eng::Node* guide,
                       Characters::CharacterType character, int theme, Rovurirediz::BoardType board,
                       eng::Vec3 rotation, float scale) {
    // Checked before building, so that a missing guide does not leave an unplaced avatar on the
    // stage.
    if (!stage || !guide) return nullptr;
    eng::Node* model = MakeOnStage(*stage, character, theme, board);
    if (!model) return nullptr;
    // The layout settles over the first frames of a show.
    PlaceLater(host, stage, *model, guide, {0, 0, 0}, rotation, eng::Vec3{scale, scale, scale} * kStageScale, 2,
               "PlaceDuelModel");
    return model;
}

void PlaceLater(eng::Script& host, UIModelStage* stage, eng::Node& model, eng::Node* guide, eng::Vec3 offset,
                eng::Vec3 rotation, eng::Vec3 scale, int frames, std::string_view name) {
    host.startRoutine(PlaceAfterFrames(eng::Ref<UIModelStage>(stage), eng::Ref<eng::Node>(&model),
                                       eng::Ref<eng::Node>(guide), offset, rotation, scale, frames),
                      name);
}

void Dress(eng::Node& avatar, Rovurirediz::BoardType board, const HoverboardCustomizationData* customization,
           bool own, const std::vector<int>& effects) {
    // The board changes when the customisation, a CharacterRig on the avatar node itself, the
    // factory, the animation player and the attach point all exist; otherwise it stays as built.
    // The effects below do not depend on this.
    if (customization != nullptr)
        if (CharacterRig* rig = avatar.get<CharacterRig>())
            if (HoverboardModelPreviewFactory* boards = HoverboardModelPreviewFactory::Instance())
                if (eng::ClipPlayer* animation = rig->CharacterAnimation(); animation && rig->AttachPoint1())
                    boards->ChangeHoverboard_RealPVP(board, *rig->AttachPoint1(), *animation, true, false,
                                                     *customization);
    CharacterModel* cm = avatar.findInTree<CharacterModel>(true);
    // The own avatar gets the call even with an empty list, while an empty list of another player
    // skips it. Without a local runner neither gets it.
    if (cm != nullptr && (own || !effects.empty()))
        if (Character* runner = Character::Instance()) runner->OnShowEffectSkillforUI(cm, effects);
}

}  // namespace pvpmodels
