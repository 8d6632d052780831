/*
 * Hangs outfit props on the avatar's rig and runs the extra behaviour some of them have. Each
 * prop's Initialize asks the rig for a node and leaves the placement to PlaceProp; the magic cards
 * then start a timed routine. The effect maker and the blend-shape follower are separate scripts
 * that do their set-up in start, and the follower copies channel values to its mesh in update.
 * registerTypes makes all these types, and the two fan props, known to the type registry.
 */
#include "meta/models/SpecialOutfitProps.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/FanFoldOut.h"

// The local values are written after the change of parent, so they are measured from the new node.
// A position, rotation or scale authored on the prop's root is overwritten; an adjustment has to
// sit on a child of it.
void PlaceProp(eng::Node& prop, eng::Node* point) {
    if (point) prop.setParent(point, false);
    prop.xform().setLocalPosition(eng::Vec3::zero());
    prop.xform().setLocalRotation(eng::Quat::identity());
    prop.xform().setLocalScale(eng::Vec3::one());
}

void NeZhaRing::Initialize(CharacterRig& rig, bool) {
    PlaceProp(node(), rig.AttachPoint1());
}

void Snowball::Initialize(CharacterRig& rig, bool) {
    PlaceProp(node(), rig.AttachPoint1());
}

void StickHorse::Initialize(CharacterRig& rig, bool) {
    PlaceProp(node(), rig.AttachPoint1());
}

// The copied references still name the source's cards; remapReferences then passes each through
// the clone map. A card field added later needs a line in both.
MagicCards::MagicCards(const MagicCards& o)
    : CharacterCustomizationProp(o), _card1(o._card1), _card2(o._card2), _card3(o._card3), _card4(o._card4) {}

void MagicCards::remapReferences(const eng::CloneMap& m) {
    _card1 = m.map(_card1.get());
    _card2 = m.map(_card2.get());
    _card3 = m.map(_card3.get());
    _card4 = m.map(_card4.get());
}

// Each call sets all four cards, so no state carries over from the step before. A card reference
// that is not set is skipped.
void MagicCards::Show(bool one, bool two, bool three, bool four) {
    for (auto [card, on] : {std::pair{_card1.get(), one}, std::pair{_card2.get(), two},
                            std::pair{_card3.get(), three}, std::pair{_card4.get(), four}})
        if (card) card->setEnabled(on);
}

void MagicCards::Initialize(CharacterRig& rig, bool alternateSetup) {
    PlaceProp(node(), rig.AttachPoint1());
    // No routine is started on this path, so nothing shows the cards again later.
    if (alternateSetup) {
        Show(false, false, false, false);
        return;
    }
    // On an inactive or disabled prop the routine is not started, and the cards keep the
    // visibility they had.
    if (isActiveAndEnabled()) startRoutine(Play(), "MagicCards");
}

// Counted from the start in scaled seconds: cards 1 and 4 show from 1.32 to 2.28, none until 2.68,
// cards 2 and 3 until 3.96, then none. The first call hides cards that the template left enabled,
// and the last leaves all hidden, since the routine does not loop.
eng::Routine MagicCards::Play() {
    Show(false, false, false, false);
    co_yield eng::ScaledSeconds{FirstWait};
    Show(true, false, false, true);
    co_yield eng::ScaledSeconds{FirstShow};
    Show(false, false, false, false);
    co_yield eng::ScaledSeconds{Pause};
    Show(false, true, true, false);
    co_yield eng::ScaledSeconds{SecondShow};
    Show(false, false, false, false);
}

eng::Node* SpecialAssetAttachment::NodeFor(const CharacterRig& rig, AttachmentPoint point) {
    const int v = static_cast<int>(point);
    switch (point) {
        case AttachmentPoint::LeftHand:
            return rig.LeftFoot();
        case AttachmentPoint::RightHand:
            return rig.RightHand();
        case AttachmentPoint::Head:
            return rig.HeadJoint();
        default:
            // Enumeration values 3 to 11 become the rig's points 1 to 9, so AttachmentPoint4,
            // value 6, asks for point 4. Any other value gives null, which PlaceProp takes as
            // staying under the present parent.
            return v >= 3 && v <= 11 ? rig.AttachPoint(v - 2) : nullptr;
    }
}

void SpecialAssetAttachment::Initialize(CharacterRig& rig, bool) {
    PlaceProp(node(), NodeFor(rig, attachmentPoint));
}

void SpecialAssetEffectMaker::start() {
    // The existence test comes before the load, so a path without a matching file ends here
    // quietly, with no load attempted.
    if (m_effectPath.empty() || !eng::Resources::exists(m_effectPath, ".node.json")) return;
    const auto tpl = eng::Resources::loadTemplate(m_effectPath);
    if (!tpl) return;
    eng::Node& fx = world().clone(*tpl, &node());
    // Position and rotation are reset but the scale is not, so the effect keeps the scale its
    // template gives it.
    fx.xform().setLocalPosition(eng::Vec3::zero());
    fx.xform().setLocalRotation(eng::Quat::identity());
    const int layer = node().layer();
    // The lambda takes itself as a parameter because it cannot call itself by name. It reaches
    // every descendant of the effect. The layer is read once, so a later change of the object's
    // layer is not passed on.
    auto setLayer = [layer](auto& self, eng::Node& n) -> void {
        n.setLayer(layer);
        for (const auto& c : n.children()) self(self, *c);
    };
    setLayer(setLayer, fx);
}

void PropBlendShapeController::start() {
    _renderer = node().get<eng::MeshRenderer>();
    // The search begins at the parent and happens once, so the prop must already hang under its
    // character when it starts; moving it to another character later does not change whom it
    // follows.
    eng::Node* parent = node().parent();
    _avatarAnimations = parent ? parent->findInParents<AvatarAnimations>(true) : nullptr;
}

void PropBlendShapeController::update() {
    eng::MeshRenderer* renderer = _renderer.get();
    const AvatarAnimations* character = _avatarAnimations.get();
    // With either one missing the weights stay as last set.
    if (!renderer || !character) return;
    // The factor turns the normalised value into a percentage: 0.5 becomes a weight of 50. When
    // two links name the same shape, the later one in the list wins.
    for (const BlendShapeLink& link : _blendShapeLinks)
        renderer->setBlendShapeWeight(link.BlendShapeIndex,
                                      AvatarAnimations::NormalizeBlendShape(
                                          character->GetBlendShapeValue(link.BlendShapeControllerIndex)) *
                                          100);
}

void SpecialOutfitProps::registerTypes() {
    using A = SpecialAssetAttachment::AttachmentPoint;
    // This one name stands for the whole set: once it is registered, by whatever caller, nothing
    // below runs.
    if (eng::TypeRegistry::find("SpecialAssetAttachment")) return;
    eng::TypeRegistry::addEnum<A>("SpecialAssetAttachment.AttachmentPoint",
                                  {{"LeftHand", A::LeftHand},
                                   {"RightHand", A::RightHand},
                                   {"Head", A::Head},
                                   {"AttachmentPoint1", A::AttachmentPoint1},
                                   {"AttachmentPoint2", A::AttachmentPoint2},
                                   {"AttachmentPoint3", A::AttachmentPoint3},
                                   {"AttachmentPoint4", A::AttachmentPoint4},
                                   {"AttachmentPoint5", A::AttachmentPoint5},
                                   {"AttachmentPoint6", A::AttachmentPoint6},
                                   {"AttachmentPoint7", A::AttachmentPoint7},
                                   {"AttachmentPoint8", A::AttachmentPoint8},
                                   {"AttachmentPoint9", A::AttachmentPoint9}});
    eng::TypeRegistry::add<NeZhaRing>("NeZhaRing");
    eng::TypeRegistry::add<Snowball>("Snowball");
    eng::TypeRegistry::add<StickHorse>("StickHorse");
    eng::TypeRegistry::add<FanFoldOut>(
        "FanFoldOut",
        {ENG_FIELD(FanFoldOut, _flipTime), ENG_FIELD(FanFoldOut, _foldIn), ENG_FIELD(FanFoldOut, _foldOut)});
    eng::TypeRegistry::add<FanFoldOut_diaochan>(
        "FanFoldOut_diaochan",
        {ENG_FIELD(FanFoldOut_diaochan, _flipTime), ENG_FIELD(FanFoldOut_diaochan, _foldOutlipTime),
         ENG_FIELD(FanFoldOut_diaochan, _foldInlipTime), ENG_FIELD(FanFoldOut_diaochan, _foldIn),
         ENG_FIELD(FanFoldOut_diaochan, _foldOut)});
    eng::TypeRegistry::add<MagicCards>("MagicCards",
                                       {ENG_FIELD(MagicCards, _card1), ENG_FIELD(MagicCards, _card2),
                                        ENG_FIELD(MagicCards, _card3), ENG_FIELD(MagicCards, _card4)});
    eng::TypeRegistry::add<SpecialAssetAttachment>("SpecialAssetAttachment",
                                                   {ENG_FIELD(SpecialAssetAttachment, attachmentPoint)});
    eng::TypeRegistry::add<SpecialAssetEffectMaker>("SpecialAssetEffectMaker",
                                                    {ENG_FIELD(SpecialAssetEffectMaker, m_effectPath)});
    // Just the links are registered as a field; the renderer and the character are looked up in
    // start.
    eng::TypeRegistry::add<PropBlendShapeController>("PropBlendShapeController",
                                                     {ENG_FIELD(PropBlendShapeController, _blendShapeLinks)});
}
