#pragma once
// The named nodes of an avatar: the template names each node, the rig finds them once when the avatar
// object wakes (depth first, first match by name, case-insensitive) and hands them out read-only.
// Code that builds an avatar without a template may set the nodes directly.
//
// Ownership: a component on the avatar root; it keeps weak handles to nodes of its own tree, so a node
// destroyed later simply reads as none.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class CharacterRig : public eng::Script {
  public:
    enum class Point {
        Root,
        Effects,
        Hip,
        LeftFoot,
        RightFoot,
        LeftToe,
        RightToe,
        HeadJoint,
        RightHand,
        SpineTransform,
        AttachPoint1,
        Shoulder,
        Count
    };

    CharacterRig() = default;
    // A copy looks its nodes up again in its own tree when it wakes.
    CharacterRig(const CharacterRig& o);

    eng::Node* Root() const { return Get(Point::Root); }
    eng::Node* Effects() const { return Get(Point::Effects); }
    eng::Node* Hip() const { return Get(Point::Hip); }
    eng::Node* LeftFoot() const { return Get(Point::LeftFoot); }
    eng::Node* RightFoot() const { return Get(Point::RightFoot); }
    eng::Node* LeftToe() const { return Get(Point::LeftToe); }
    eng::Node* RightToe() const { return Get(Point::RightToe); }
    eng::Node* HeadJoint() const { return Get(Point::HeadJoint); }
    eng::Node* RightHand() const { return Get(Point::RightHand); }
    eng::Node* SpineTransform() const { return Get(Point::SpineTransform); }
    eng::Node* AttachPoint1() const { return Get(Point::AttachPoint1); }
    eng::Node* Shoulder() const { return Get(Point::Shoulder); }

    eng::Node* Get(Point p) const { return _nodes[static_cast<int>(p)].get(); }
    void Set(Point p, eng::Node* n) { _nodes[static_cast<int>(p)] = n; }

    // Looks every named node up below the rig's node; a name that matches nothing leaves the node none.
    void FindNodes();
    void awake() override { FindNodes(); }

    // Template values: the name of the child object of each node.
    std::string rootName, effects_posision_name, hipName, leftFootName, rightFootName, leftToeName,
        rightToeName, headJointName, rightHandName, spineTransformName, attachPoint1Name, shoulderName;

  private:
    const std::string& NameOf(Point p) const;
    eng::Ref<eng::Node> _nodes[static_cast<int>(Point::Count)];
};
