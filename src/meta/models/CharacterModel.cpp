#include "meta/models/CharacterModel.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "framework/scene/TransformUtility.h"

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

std::vector<eng::Node*> CharacterModel::CurrentCustomBoardModels() const {
    std::vector<eng::Node*> out;
    if (eng::Node* root = Part(customBoardPartsName))
        for (const auto& c : root->children()) out.push_back(c.get());
    return out;
}

void CharacterModel::registerParts() {
    eng::TypeRegistry::add<::CharacterRig>(
        "CharacterRig",
        {ENG_FIELD(::CharacterRig, rootName), ENG_FIELD(::CharacterRig, effects_posision_name),
         ENG_FIELD(::CharacterRig, hipName), ENG_FIELD(::CharacterRig, leftFootName),
         ENG_FIELD(::CharacterRig, rightFootName), ENG_FIELD(::CharacterRig, leftToeName),
         ENG_FIELD(::CharacterRig, rightToeName), ENG_FIELD(::CharacterRig, headJointName),
         ENG_FIELD(::CharacterRig, rightHandName), ENG_FIELD(::CharacterRig, spineTransformName),
         ENG_FIELD(::CharacterRig, attachPoint1Name)});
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
eng::Node* CharacterModel::SpineTransform() const {
    return RigPoint(*this, ::CharacterRig::Point::SpineTransform);
}
eng::Node* CharacterModel::leftToe() const {
    return RigPoint(*this, ::CharacterRig::Point::LeftToe);
}
eng::Node* CharacterModel::rightToe() const {
    return RigPoint(*this, ::CharacterRig::Point::RightToe);
}
