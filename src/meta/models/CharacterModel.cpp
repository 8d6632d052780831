#include "meta/models/CharacterModel.h"

#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "framework/scene/TransformUtility.h"
#include "meta/models/ChangeCharacters.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/SpecialOutfitProps.h"

CharacterModel::CharacterModel(const CharacterModel& o)
    : eng::Script(o),
      ExcludedAnimationsNames(o.ExcludedAnimationsNames),
      blobShadowName(o.blobShadowName),
      sprayCanName(o.sprayCanName),
      jetpackThrustersName(o.jetpackThrustersName),
      meshJetpackName(o.meshJetpackName),
      meshPogostickName(o.meshPogostickName),
      meshSuperSneakerName(o.meshSuperSneakerName),
      doubleJumpersName(o.doubleJumpersName),
      bodyName(o.bodyName),
      outfitName(o.outfitName),
      headName(o.headName),
      hoverboardName(o.hoverboardName),
      customBoardPartsName(o.customBoardPartsName) {}

eng::Node* CharacterModel::Part(const std::string& name) const {
    if (!hasNode() || name.empty()) return nullptr;
    return Tovrik::Common::TransformUtility::FindChild(node(), name);
}

eng::MeshRenderer* CharacterModel::Renderer(const std::string& name) const {
    eng::Node* n = Part(name);
    return n ? n->get<eng::MeshRenderer>() : nullptr;
}

eng::ClipPlayer* CharacterModel::CharacterAnimation() const {
    return hasNode() ? node().findInTree<eng::ClipPlayer>(true) : nullptr;
}

std::vector<eng::Node*> CharacterModel::JetpackThrusters() const {
    std::vector<eng::Node*> out;
    if (eng::Node* root = Part(jetpackThrustersName))
        for (const auto& c : root->children()) out.push_back(c.get());
    return out;
}

eng::Node* CharacterModel::CurrentHoverboard() const {
    if (eng::Node* n = _currentBoard.get(); n && !n->isDestroyed()) return n;
    return Part(hoverboardName);
}

std::vector<eng::Node*> CharacterModel::CurrentCustomBoardModels() const {
    std::vector<eng::Node*> out;
    for (const auto& m : _customBoardModels)
        if (eng::Node* n = m.get(); n && !n->isDestroyed()) out.push_back(n);
    if (!out.empty()) return out;
    if (eng::Node* root = Part(customBoardPartsName))
        for (const auto& c : root->children()) out.push_back(c.get());
    return out;
}

std::vector<eng::MeshRenderer*> CharacterModel::CurrentCustomBoardModelsRenderes() const {
    std::vector<eng::MeshRenderer*> out;
    for (eng::Node* n : CurrentCustomBoardModels()) out.push_back(n->findInTree<eng::MeshRenderer>(true));
    return out;
}

void CharacterModel::registerParts() {
    // The avatar template carries the character part's component (it is also the bundled part).
    ::CharacterAssetsBundle::registerType();
    ::CharacterCustomizationBundle::registerType();
    ::CharacterIdlesBundle::registerType();
    ::CharacterRig::registerType();
    ::CharacterCustomization::registerType();
    SpecialOutfitProps::registerTypes();
    eng::TypeRegistry::add<::ChangeCharacters>(
        "ChangeCharacters", {ENG_FIELD(::ChangeCharacters, pirates1), ENG_FIELD(::ChangeCharacters, pirates),
                             ENG_FIELD(::ChangeCharacters, model)});
    eng::TypeRegistry::add<CharacterModel>(
        "CharacterModel",
        {ENG_FIELD(CharacterModel, blobShadowName), ENG_FIELD(CharacterModel, sprayCanName),
         ENG_FIELD(CharacterModel, jetpackThrustersName), ENG_FIELD(CharacterModel, meshJetpackName),
         ENG_FIELD(CharacterModel, meshPogostickName), ENG_FIELD(CharacterModel, meshSuperSneakerName),
         ENG_FIELD(CharacterModel, doubleJumpersName), ENG_FIELD(CharacterModel, bodyName),
         ENG_FIELD(CharacterModel, outfitName), ENG_FIELD(CharacterModel, headName),
         ENG_FIELD(CharacterModel, hoverboardName), ENG_FIELD(CharacterModel, customBoardPartsName),
         ENG_FIELD(CharacterModel, ExcludedAnimationsNames)});
}

::CharacterRig* CharacterModel::CharacterRig() const {
    if (!_rig && hasNode()) _rig = node().findInTree<::CharacterRig>(true);
    return _rig.get();
}

namespace {
eng::Node* RigPoint(const CharacterModel& m, CharacterRig::Point p) {
    const CharacterRig* rig = m.CharacterRig();
    return rig ? rig->Get(p) : nullptr;
}
}  // namespace

eng::Node* CharacterModel::Hip() const {
    return RigPoint(*this, ::CharacterRig::Point::Hip);
}
eng::Node* CharacterModel::HeadJoint() const {
    return RigPoint(*this, ::CharacterRig::Point::HeadJoint);
}
eng::Node* CharacterModel::LeftFoot() const {
    return RigPoint(*this, ::CharacterRig::Point::LeftFoot);
}
eng::Node* CharacterModel::RightFoot() const {
    return RigPoint(*this, ::CharacterRig::Point::RightFoot);
}
eng::Node* CharacterModel::AttachPoint1() const {
    return RigPoint(*this, ::CharacterRig::Point::AttachPoint1);
}
eng::Node* CharacterModel::ShoulderTransform() const {
    return RigPoint(*this, ::CharacterRig::Point::Shoulder);
}
eng::Node* CharacterModel::SpineTransform() const {
    return RigPoint(*this, ::CharacterRig::Point::SpineTransform);
}
eng::Node* CharacterModel::leftToe() const {
    return RigPoint(*this, ::CharacterRig::Point::LeftToe);
}
eng::Node* CharacterModel::rightToe() const {
    return RigPoint(*this, ::CharacterRig::Point::RightToe);
}

namespace {

// Marks a custom board model so that the board-model sweep finds it.
class CustomBoardModelMark : public eng::Script {};

eng::Node& placeAt(eng::Node& n) {
    n.xform().setLocalPosition(eng::Vec3::zero());
    n.xform().setLocalRotation(eng::Quat::identity());
    return n;
}

}  // namespace

eng::Node& CharacterModel::FirstAttachPoint(eng::Node& runner) {
    if (eng::Node* found = runner.findChild("AttachPoint0")) return *found;
    eng::Node& point = runner.world().create("AttachPoint0", &runner);
    placeAt(point);
    return point;
}

eng::Node& CharacterModel::AddHoverboardModel(eng::Node& runner, const eng::Template& board) {
    eng::Node& point = FirstAttachPoint(runner);
    return placeAt(board.instantiate(runner.world(), &point, board.name(), nullptr, nullptr));
}

eng::Node& CharacterModel::AddCustomHoverboardModel(const eng::Template& model, bool forMenu,
                                                    eng::Node& under) {
    (void)forMenu;
    eng::Node& n = placeAt(model.instantiate(under.world(), &under, model.name(), nullptr, nullptr));
    n.xform().setLocalScale(eng::Vec3::one());
    n.add<CustomBoardModelMark>();
    return n;
}

namespace {
void setLayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) setLayerInTree(*c, layer);
}
void destroyBoardNode(eng::Node* n) {
    if (!n || n->isDestroyed()) return;
    n->activate(false);
    n->world().destroy(*n);
}
}  // namespace

eng::Node& CharacterModel::SetNewHoverboard(eng::Node& root, const eng::Template& newBoard,
                                            const std::string& boardName) {
    destroyBoardNode(CurrentHoverboard());
    for (const auto& m : _customBoardModels) destroyBoardNode(m.get());
    _customBoardModels.clear();
    eng::Node& board = placeAt(newBoard.instantiate(root.world(), &root, boardName, nullptr, nullptr));
    board.xform().setLocalScale(eng::Vec3::one());
    board.setName(boardName);
    board.activate(true);
    setLayerInTree(board, Layers::Instance()._3DGUI);
    _currentBoard = &board;
    return board;
}

eng::MeshRenderer* CharacterModel::AddCustomHoverboardModel(const eng::Template* modelPrefab, bool isMenu,
                                                            eng::Node& parent) {
    if (!modelPrefab) return nullptr;
    eng::Node& n =
        placeAt(modelPrefab->instantiate(parent.world(), &parent, modelPrefab->name(), nullptr, nullptr));
    n.xform().setLocalScale(eng::Vec3::one());
    if (isMenu) setLayerInTree(n, Layers::Instance()._3DGUI);
    _customBoardModels.emplace_back(&n);
    return n.findInTree<eng::MeshRenderer>(true);
}

void CharacterModel::AddCustomHoverboardVanityMenuFX(const eng::Template* modelPrefab, eng::Node& parent) {
    if (!modelPrefab) return;
    eng::Node& n =
        placeAt(modelPrefab->instantiate(parent.world(), &parent, modelPrefab->name(), nullptr, nullptr));
    n.xform().setLocalScale(eng::Vec3::one());
    _customBoardModels.emplace_back(&n);
}

void CharacterModel::DeleteBoardModels(eng::Node& runner) {
    std::vector<CustomBoardModelMark*> marks;
    runner.findAllInTree(marks, true);
    for (CustomBoardModelMark* m : marks) {
        eng::Node& n = m->node();
        // Hidden at once: the world frees it only at the end of the frame.
        n.activate(false);
        n.world().destroy(n);
    }
}

void CharacterModel::ChangeCharacterModel(const std::string& modelName, int outfit, bool useSpecialAsset,
                                          bool deleteSpecialAsset, bool third, bool useAssetInGameInterface) {
    currentModelName = modelName;
    currentOutfit = outfit;
    StandInTrace::Record("CharacterModel.ChangeCharacterModel:" + modelName + ":" + std::to_string(outfit) +
                         ":" + (useSpecialAsset ? "1" : "0") + (deleteSpecialAsset ? "1" : "0") +
                         (third ? "1" : "0") + (useAssetInGameInterface ? "1" : "0"));
}
