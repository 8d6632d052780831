#include "meta/models/CharacterModel.h"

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
