#include "meta/models/CharacterRig.h"

#include "framework/scene/TransformUtility.h"

CharacterRig::CharacterRig(const CharacterRig& o)
    : eng::Script(o),
      rootName(o.rootName),
      effects_posision_name(o.effects_posision_name),
      hipName(o.hipName),
      leftFootName(o.leftFootName),
      rightFootName(o.rightFootName),
      leftToeName(o.leftToeName),
      rightToeName(o.rightToeName),
      headJointName(o.headJointName),
      rightHandName(o.rightHandName),
      spineTransformName(o.spineTransformName),
      attachPoint1Name(o.attachPoint1Name),
      shoulderName(o.shoulderName) {}

const std::string& CharacterRig::NameOf(Point p) const {
    switch (p) {
        case Point::Root:
            return rootName;
        case Point::Effects:
            return effects_posision_name;
        case Point::Hip:
            return hipName;
        case Point::LeftFoot:
            return leftFootName;
        case Point::RightFoot:
            return rightFootName;
        case Point::LeftToe:
            return leftToeName;
        case Point::RightToe:
            return rightToeName;
        case Point::HeadJoint:
            return headJointName;
        case Point::RightHand:
            return rightHandName;
        case Point::SpineTransform:
            return spineTransformName;
        case Point::AttachPoint1:
            return attachPoint1Name;
        case Point::Shoulder:
            return shoulderName;
        case Point::Count:
            break;
    }
    static const std::string none;
    return none;
}

void CharacterRig::FindNodes() {
    for (int i = 0; i < static_cast<int>(Point::Count); ++i) {
        const std::string& name = NameOf(static_cast<Point>(i));
        // nodes set by code stay when the template names none
        if (name.empty()) continue;
        _nodes[i] = Tovrik::Common::TransformUtility::FindChild(node(), name);
    }
}
