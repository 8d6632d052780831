/*
 * Turns the names stored in an avatar's template into weak handles to the nodes and mesh renderers
 * of its own tree. FindNodes does the work in one pass when the rig wakes: it clears the named
 * slots, walks the active nodes, fills each slot whose name matches, then uses the filled slots to
 * set the shoe material and wire up the idle player. The NameOf tables link the enum values to the
 * name fields, so the enums, the tables and the slot arrays must keep the same order.
 */
#include "meta/models/CharacterRig.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/CharacterCustomization.h"
#include "run/environment/animation/KeyframeEvents.h"

// Copies the template values alone. The node, mesh and component handles start empty, because the
// source's handles point into another avatar's tree. Slots filled through Set are not carried over
// either, so a copy with an empty name has nothing there until code sets it again. A new template
// field has to be added here as well as in registerType, or copies lose it.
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
      attachPoint2Name(o.attachPoint2Name),
      attachPoint3Name(o.attachPoint3Name),
      attachPoint4Name(o.attachPoint4Name),
      attachPoint5Name(o.attachPoint5Name),
      attachPoint6Name(o.attachPoint6Name),
      attachPoint7Name(o.attachPoint7Name),
      attachPoint8Name(o.attachPoint8Name),
      attachPoint9Name(o.attachPoint9Name),
      rightShoulderTransformName(o.rightShoulderTransformName),
      eyeFocusPointOriginName(o.eyeFocusPointOriginName),
      eyeFocusPointTargetName(o.eyeFocusPointTargetName),
      eyeSwitchName(o.eyeSwitchName),
      blendShapeControllerName(o.blendShapeControllerName),
      modelName(o.modelName),
      outfitModelName(o.outfitModelName),
      headModelName(o.headModelName),
      meshSuperSneakerName(o.meshSuperSneakerName),
      doubleJumpersName(o.doubleJumpersName),
      rocketSkatesName(o.rocketSkatesName),
      powerupMaterial(o.powerupMaterial) {}

eng::ClipPlayer* CharacterRig::CharacterAnimation() const {
    // The handle is held as a plain Script, so the type is recovered here; an empty handle gives
    // null through the cast.
    return dynamic_cast<eng::ClipPlayer*>(_characterAnimation.get());
}

::AvatarAnimations* CharacterRig::AvatarAnimations() const {
    // Looked up at each call rather than kept by FindNodes; a rig not yet on a node gives null.
    return hasNode() ? node().get<::AvatarAnimations>() : nullptr;
}

::CharacterCustomization* CharacterRig::CharacterCustomization() const {
    return dynamic_cast<::CharacterCustomization*>(_customization.get());
}

// AttachPoint1 is handled apart because Shoulder sits between it and AttachPoint2 in the enum.
// Points 2 to 9 are consecutive, so the rest is an offset: AttachPoint2 has value 12, and n = 5
// gives 12 + 5 - 2 = 15, which is AttachPoint5. Inserting a value among those eight breaks the
// sum.
eng::Node* CharacterRig::AttachPoint(int n) const {
    if (n == 1) return Get(Point::AttachPoint1);
    if (n < 2 || n > 9) return nullptr;
    return Get(static_cast<Point>(static_cast<int>(Point::AttachPoint2) + n - 2));
}

// The reference is to the rig's own field, so it lives as long as the rig. Count is not a valid
// argument: it would index one past the table.
const std::string& CharacterRig::NameOf(Point p) const {
    // Listed in the order of Point, with the shoulder between attach points 1 and 2.
    const std::string* names[] = {&rootName,
                                  &effects_posision_name,
                                  &hipName,
                                  &leftFootName,
                                  &rightFootName,
                                  &leftToeName,
                                  &rightToeName,
                                  &headJointName,
                                  &rightHandName,
                                  &spineTransformName,
                                  &attachPoint1Name,
                                  &rightShoulderTransformName,
                                  &attachPoint2Name,
                                  &attachPoint3Name,
                                  &attachPoint4Name,
                                  &attachPoint5Name,
                                  &attachPoint6Name,
                                  &attachPoint7Name,
                                  &attachPoint8Name,
                                  &attachPoint9Name,
                                  &eyeFocusPointOriginName,
                                  &eyeFocusPointTargetName,
                                  &eyeSwitchName,
                                  &blendShapeControllerName};
    // Catches a missing or extra entry at compile time, but not two entries in the wrong order.
    static_assert(std::size(names) == static_cast<std::size_t>(Point::Count));
    return *names[static_cast<int>(p)];
}

const std::string& CharacterRig::NameOf(Mesh m) const {
    // The same scheme as for points, in the order of Mesh.
    const std::string* names[] = {&modelName,         &outfitModelName, &headModelName, &meshSuperSneakerName,
                                  &doubleJumpersName, &rocketSkatesName};
    static_assert(std::size(names) == static_cast<std::size_t>(Mesh::Count));
    return *names[static_cast<int>(m)];
}

namespace {
// By each object's own flag: the rig wakes while its tree is still being attached.
template <typename F>
void walkActive(eng::Node& n, const F& visit) {
    // An inactive node hides its whole subtree, even children whose own flag is on. If the avatar
    // root itself is inactive, nothing is visited and every named slot stays empty.
    if (n.isDestroyed() || !n.isActiveSelf()) return;
    visit(n);
    for (const auto& c : n.children()) walkActive(*c, visit);
}
}  // namespace

void CharacterRig::FindNodes() {
    eng::Node& root = node();
    _characterAnimation = root.findInTree<eng::ClipPlayer>(true);
    _customization = root.get<::CharacterCustomization>();
    // The clips' keyframe events reach the avatar's listeners through one broadcaster.
    if (!root.findInTree<AnimationEventBroadcaster>(true))
        if (eng::ClipPlayer* anim = CharacterAnimation()) anim->node().add<AnimationEventBroadcaster>();

    constexpr int points = static_cast<int>(Point::Count);
    constexpr int meshes = static_cast<int>(Mesh::Count);
    // Names left empty keep what code set; named ones start empty so that a miss reads as none.
    for (int i = 0; i < points; ++i)
        if (!NameOf(static_cast<Point>(i)).empty()) _nodes[i] = nullptr;
    for (int i = 0; i < meshes; ++i)
        if (!NameOf(static_cast<Mesh>(i)).empty()) _meshes[i] = nullptr;
    // One walk fills both tables. The loops do not stop at a match, so a node whose name is used
    // by several fields fills all of their slots.
    walkActive(root, [&](eng::Node& n) {
        const std::string& name = n.name();
        for (int i = 0; i < points; ++i)
            if (NameOf(static_cast<Point>(i)) == name) _nodes[i] = &n;
        eng::MeshRenderer* r = n.get<eng::MeshRenderer>();
        // Mesh slots need a renderer on the named node itself. A later node with the same name but
        // no renderer leaves an earlier match in place.
        if (!r) return;
        for (int i = 0; i < meshes; ++i)
            if (NameOf(static_cast<Mesh>(i)) == name) _meshes[i] = r;
    });
    // Must follow the walk, since Get reads the slots just filled; shoes the avatar lacks are
    // skipped.
    if (powerupMaterial)
        for (Mesh m : {Mesh::MeshSuperSneaker, Mesh::DoubleJumpers, Mesh::RocketSkates})
            if (eng::MeshRenderer* r = Get(m)) r->setSharedMaterial(powerupMaterial);
    // The idle player drives the avatar's clips and the head's blend shapes from the control bone.
    if (::AvatarAnimations* idles = AvatarAnimations()) {
        // Also depends on the walk and on the clip player found at the top. Any of the three
        // values passed can be null when the avatar lacks that part.
        idles->Target(CharacterAnimation());
        idles->Head(HeadModel());
        idles->BlendshapeController(BlendShapeController());
    }
}

void CharacterRig::registerType() {
    using R = ::CharacterRig;
    // Holds the same fields as the copy constructor. The handles are left out because FindNodes
    // rebuilds them. The attach points run 1 to 9 here, unlike in Point; only the NameOf tables
    // are indexed by the enum.
    eng::TypeRegistry::add<R>("CharacterRig", {ENG_FIELD(R, rootName),
                                               ENG_FIELD(R, effects_posision_name),
                                               ENG_FIELD(R, hipName),
                                               ENG_FIELD(R, leftFootName),
                                               ENG_FIELD(R, rightFootName),
                                               ENG_FIELD(R, leftToeName),
                                               ENG_FIELD(R, rightToeName),
                                               ENG_FIELD(R, headJointName),
                                               ENG_FIELD(R, rightHandName),
                                               ENG_FIELD(R, spineTransformName),
                                               ENG_FIELD(R, attachPoint1Name),
                                               ENG_FIELD(R, attachPoint2Name),
                                               ENG_FIELD(R, attachPoint3Name),
                                               ENG_FIELD(R, attachPoint4Name),
                                               ENG_FIELD(R, attachPoint5Name),
                                               ENG_FIELD(R, attachPoint6Name),
                                               ENG_FIELD(R, attachPoint7Name),
                                               ENG_FIELD(R, attachPoint8Name),
                                               ENG_FIELD(R, attachPoint9Name),
                                               ENG_FIELD(R, rightShoulderTransformName),
                                               ENG_FIELD(R, eyeFocusPointOriginName),
                                               ENG_FIELD(R, eyeFocusPointTargetName),
                                               ENG_FIELD(R, eyeSwitchName),
                                               ENG_FIELD(R, blendShapeControllerName),
                                               ENG_FIELD(R, modelName),
                                               ENG_FIELD(R, outfitModelName),
                                               ENG_FIELD(R, headModelName),
                                               ENG_FIELD(R, meshSuperSneakerName),
                                               ENG_FIELD(R, doubleJumpersName),
                                               ENG_FIELD(R, rocketSkatesName),
                                               ENG_FIELD(R, powerupMaterial)});
}
