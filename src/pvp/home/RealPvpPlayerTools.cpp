/*
 * Builds a racer's model on a stage, later moves it to where a layout widget shows, and dresses it
 * on request. CreatePlayer hands the model back at once and leaves placement to a routine on the
 * host, so the caller holds a model that is not in position yet. The board and effect calls work
 * on the model they are given and change nothing when a part they need is absent.
 */
#include "pvp/home/RealPvpPlayerTools.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/Xform.h"
#include "engine/math/Quat.h"
#include "engine/ui/Widget.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "pvp/duel/PVPDuelModels.h"
#include "run/character/Character.h"
#include "ui/ingame/UIModelStage.h"

namespace {

eng::Routine PlaceWhenSettled(eng::Ref<UIModelStage> stage, eng::Ref<eng::Node> model,
                              eng::Ref<eng::Node> anchor, eng::Vec3 rot, float playerScale) {
    // The layout settles over the first frames of a show.
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // The screen can drop the model or its stage during the wait, so the references are resolved
    // only now, and placement is skipped if one is gone.
    UIModelStage* s = stage.get();
    eng::Node* m = model.get();
    const eng::Node* a = anchor.get();
    if (s && m && a) RealPvpPlayerTools::PlaceModelUnderAnchor(*m, *s, *a, rot, playerScale);
}

}  // namespace

eng::Node* RealPvpPlayerTools::CreatePlayer(eng::Script& host, UIModelStage* stage, eng::Node* anchor,
                                            Characters::CharacterType character, Rovurirediz::BoardType board,
                                            eng::Vec3 rot, int theme, float playerScale) {
    if (!stage || !anchor) return nullptr;
    eng::Node* model = pvpmodels::MakeOnStage(*stage, character, theme, board);
    if (!model) return nullptr;
    host.startRoutine(PlaceWhenSettled(eng::Ref<UIModelStage>(stage), eng::Ref<eng::Node>(model),
                                       eng::Ref<eng::Node>(anchor), rot, playerScale),
                      "PlaceRacerModel");
    return model;
}

void RealPvpPlayerTools::PlaceModelUnderAnchor(eng::Node& model, UIModelStage& stage,
                                               const eng::Node& posAnchor, eng::Vec3 rot, float playerScale) {
    const ui::Widget* widget = posAnchor.get<ui::Widget>();
    if (!widget) return;
    stage.Place(model, *widget, {0, 0, 0}, rot, eng::Vec3{1, 1, 1} * (playerScale * pvpmodels::kStageScale));
}

void RealPvpPlayerTools::ResetTransform(eng::Xform& trans, eng::Vec3 newPosition, eng::Vec3 positionOffset,
                                        eng::Vec3 newRotation, eng::Vec3 newScale) {
    // The order matters: the offset is added to the local position that the world position
    // resolved to. If that is (1, 2, 0) and the offset is (0, 0.5, 0), the node ends at local (1,
    // 2.5, 0); set the other way round, the world position would overwrite the offset.
    trans.setPosition(newPosition);
    trans.setLocalPosition(trans.localPosition() + positionOffset);
    trans.setLocalRotation(eng::Quat::euler(newRotation));
    trans.setLocalScale(newScale);
}

void RealPvpPlayerTools::ShowHoverboard(eng::Node& model, Rovurirediz::BoardType board,
                                        const HoverboardCustomizationData* customization) {
    if (customization == nullptr) return;
    CharacterRig* rig = model.get<CharacterRig>();
    HoverboardModelPreviewFactory* boards = HoverboardModelPreviewFactory::Instance();
    // The attach point is dereferenced below, so a model without one keeps its present board.
    if (!rig || !boards || !rig->AttachPoint1()) return;
    if (eng::ClipPlayer* animation = rig->CharacterAnimation())
        boards->ChangeHoverboard_RealPVP(board, *rig->AttachPoint1(), *animation, true, false,
                                         *customization);
}

void RealPvpPlayerTools::ShowEffectSkill(eng::Node& model, const std::vector<int>& effectList) {
    // Without a Character instance the model stays as it is, with no effects added.
    if (CharacterModel* cm = model.findInTree<CharacterModel>(true))
        if (Character* runner = Character::Instance()) runner->OnShowEffectSkillforUI(cm, effectList);
}
