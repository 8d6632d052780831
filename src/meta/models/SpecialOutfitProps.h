#pragma once
// The outfit props that hang on a node of the avatar's rig (a ring, a snowball, a stick horse, magic
// cards, or any prop on a chosen node), the effect maker that adds an effect object to a prop, and the
// blend-shape follower of a skinned prop.
//
// Standard placement: the prop becomes a child of the node with local position zero, identity
// rotation and scale one. A prop whose node the rig lacks keeps its parent and is still reset.
//
// Ownership: components of props templates; the customisation owns the props' objects. The card show
// is a routine of its prop and stops with it. Main thread.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterCustomizationProp.h"

namespace eng {
class Node;
}
class AvatarAnimations;

// Puts the prop's node under `point` (none keeps its parent) at the standard placement.
void PlaceProp(eng::Node& prop, eng::Node* point);

class NeZhaRing : public CharacterCustomizationProp {
  public:
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
};

class Snowball : public CharacterCustomizationProp {
  public:
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
};

class StickHorse : public CharacterCustomizationProp {
  public:
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
};

// Four cards shown in two pairs once per set-up: the first pair 1.32 s after it for 0.96 s, the second
// 0.4 s later for 1.28 s (scaled time). With alternateSetup the cards stay hidden.
class MagicCards : public CharacterCustomizationProp {
  public:
    static constexpr float FirstWait = 1.32f, FirstShow = 0.96f, Pause = 0.4f, SecondShow = 1.28f;

    MagicCards() = default;
    MagicCards(const MagicCards& o);
    void remapReferences(const eng::CloneMap& m) override;
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;
    eng::Routine Play();

    eng::Ref<eng::MeshRenderer> _card1, _card2, _card3, _card4;

  private:
    void Show(bool one, bool two, bool three, bool four);
};

class SpecialAssetAttachment : public CharacterCustomizationProp {
  public:
    // The rig keeps no left-hand node: LeftHand hangs the prop on the left foot.
    enum class AttachmentPoint {
        LeftHand = 0,
        RightHand = 1,
        Head = 2,
        AttachmentPoint1 = 3,
        AttachmentPoint2 = 4,
        AttachmentPoint3 = 5,
        AttachmentPoint4 = 6,
        AttachmentPoint5 = 7,
        AttachmentPoint6 = 8,
        AttachmentPoint7 = 9,
        AttachmentPoint8 = 10,
        AttachmentPoint9 = 11,
    };
    SpecialAssetAttachment() = default;
    SpecialAssetAttachment(const SpecialAssetAttachment& o)
        : CharacterCustomizationProp(o), attachmentPoint(o.attachmentPoint) {}
    // The rig's node for a value; none for a value outside the table.
    static eng::Node* NodeFor(const CharacterRig& rig, AttachmentPoint point);
    void Initialize(CharacterRig& characterRig, bool alternateSetup) override;

    AttachmentPoint attachmentPoint = AttachmentPoint::AttachmentPoint1;
};

// Adds the effect template at m_effectPath (a resource path) under its own object when it starts, on
// its object's layer. An empty path or a missing template adds nothing.
class SpecialAssetEffectMaker : public eng::Script {
  public:
    SpecialAssetEffectMaker() = default;
    SpecialAssetEffectMaker(const SpecialAssetEffectMaker& o)
        : eng::Script(o), m_effectPath(o.m_effectPath) {}
    void start() override;
    std::string m_effectPath;
};

// Makes a skinned prop's blend shapes follow the character's blend-shape channels: each frame every
// link sets the prop's shape to the channel's normalised value times 100 (0, or 10 to 100). The
// character is the nearest idle player above the prop's parent, found when the prop starts.
class PropBlendShapeController : public eng::Script {
  public:
    struct BlendShapeLink {
        int BlendShapeIndex = 0;
        int BlendShapeControllerIndex = 0;
        ENG_RECORD(BlendShapeLink, ENG_FIELD(BlendShapeLink, BlendShapeIndex),
                   ENG_FIELD(BlendShapeLink, BlendShapeControllerIndex))
    };
    PropBlendShapeController() = default;
    PropBlendShapeController(const PropBlendShapeController& o)
        : eng::Script(o), _blendShapeLinks(o._blendShapeLinks) {}
    void start() override;
    void update() override;
    bool Following() const { return _avatarAnimations.get() != nullptr; }

    std::vector<BlendShapeLink> _blendShapeLinks;

  private:
    eng::Ref<eng::MeshRenderer> _renderer;
    eng::Ref<AvatarAnimations> _avatarAnimations;
};

namespace SpecialOutfitProps {
// Registers the props, the effect maker and the attachment enumeration for templates (idempotent).
void registerTypes();
}  // namespace SpecialOutfitProps
