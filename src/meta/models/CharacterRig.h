#pragma once
// The named nodes and meshes of an avatar: the template names each one, the rig finds them once when
// the avatar object wakes and hands them out read-only. Names are compared exactly, on the active
// objects of the avatar only, in hierarchy order (depth first, the root included); every comparison is
// made, so of two objects with the same name the later one wins. A name that matches nothing leaves its
// reference empty. Code that builds an avatar without a template may set the nodes directly.
//
// Ownership: a component on the avatar root; it keeps weak handles to nodes of its own tree, so a node
// destroyed later simply reads as none. powerupMaterial is shared with the template.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
class ClipPlayer;
}
class AvatarAnimations;
class CharacterCustomization;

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
        AttachPoint2,
        AttachPoint3,
        AttachPoint4,
        AttachPoint5,
        AttachPoint6,
        AttachPoint7,
        AttachPoint8,
        AttachPoint9,
        EyeFocusOrigin,
        EyeFocusTarget,
        EyeSwitch,
        BlendShapeController,
        Count
    };
    enum class Mesh { Model, OutfitModel, HeadModel, MeshSuperSneaker, DoubleJumpers, RocketSkates, Count };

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
    // AttachPoint(1) to AttachPoint(9); none outside that range.
    eng::Node* AttachPoint(int n) const;
    eng::Node* AttachPoint2() const { return AttachPoint(2); }
    eng::Node* AttachPoint3() const { return AttachPoint(3); }
    eng::Node* AttachPoint4() const { return AttachPoint(4); }
    eng::Node* AttachPoint5() const { return AttachPoint(5); }
    eng::Node* AttachPoint6() const { return AttachPoint(6); }
    eng::Node* AttachPoint7() const { return AttachPoint(7); }
    eng::Node* AttachPoint8() const { return AttachPoint(8); }
    eng::Node* AttachPoint9() const { return AttachPoint(9); }
    eng::Node* ShoulderTransform() const { return Get(Point::Shoulder); }
    eng::Node* EyeFocusOrigin() const { return Get(Point::EyeFocusOrigin); }
    eng::Node* EyeFocusTarget() const { return Get(Point::EyeFocusTarget); }
    eng::Node* EyeSwitch() const { return Get(Point::EyeSwitch); }
    eng::Node* BlendShapeController() const { return Get(Point::BlendShapeController); }

    eng::MeshRenderer* Model() const { return Get(Mesh::Model); }
    eng::MeshRenderer* OutfitModel() const { return Get(Mesh::OutfitModel); }
    eng::MeshRenderer* HeadModel() const { return Get(Mesh::HeadModel); }
    eng::MeshRenderer* MeshSuperSneaker() const { return Get(Mesh::MeshSuperSneaker); }
    eng::MeshRenderer* DoubleJumpers() const { return Get(Mesh::DoubleJumpers); }
    eng::MeshRenderer* RocketSkates() const { return Get(Mesh::RocketSkates); }
    // The first clip player on the avatar root or below it.
    // (Kept apart from the clip headers: files that use textures include this one.)
    eng::ClipPlayer* CharacterAnimation() const;
    // The outfit component on the avatar root.
    ::CharacterCustomization* CharacterCustomization() const;
    // The idle player on the avatar root, when the avatar has one.
    ::AvatarAnimations* AvatarAnimations() const;

    eng::Node* Get(Point p) const { return _nodes[static_cast<int>(p)].get(); }
    void Set(Point p, eng::Node* n) { _nodes[static_cast<int>(p)] = n; }
    eng::MeshRenderer* Get(Mesh m) const { return _meshes[static_cast<int>(m)].get(); }
    void Set(Mesh m, eng::MeshRenderer* r) { _meshes[static_cast<int>(m)] = r; }

    // Looks every named node and mesh up below the rig's node (see above); the shoe meshes found get
    // powerupMaterial when it is set. Names left empty keep what code set.
    void FindNodes();
    void awake() override { FindNodes(); }

    // Template values: the name of the child object of each node and mesh.
    std::string rootName, effects_posision_name, hipName, leftFootName, rightFootName, leftToeName,
        rightToeName, headJointName, rightHandName, spineTransformName, attachPoint1Name, attachPoint2Name,
        attachPoint3Name, attachPoint4Name, attachPoint5Name, attachPoint6Name, attachPoint7Name,
        attachPoint8Name, attachPoint9Name, rightShoulderTransformName, eyeFocusPointOriginName,
        eyeFocusPointTargetName, eyeSwitchName, blendShapeControllerName;
    std::string modelName, outfitModelName, headModelName, meshSuperSneakerName, doubleJumpersName,
        rocketSkatesName;
    std::shared_ptr<const eng::Material> powerupMaterial;

    static void registerType();

  private:
    const std::string& NameOf(Point p) const;
    const std::string& NameOf(Mesh m) const;
    eng::Ref<eng::Node> _nodes[static_cast<int>(Point::Count)];
    eng::Ref<eng::MeshRenderer> _meshes[static_cast<int>(Mesh::Count)];
    eng::Ref<eng::Script> _characterAnimation;
    eng::Ref<eng::Script> _customization;
};
