/*
 * Both props are placed on the rig's right hand and switch between two renderers, one for the
 * folded fan and one for the open. FanFoldOut swaps them in a delayed routine, the other class in
 * direct calls.
 */
#include "meta/models/FanFoldOut.h"

#include "engine/core/Node.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/SpecialOutfitProps.h"

namespace {
void SetOn(eng::MeshRenderer* r, bool on) {
    if (r) r->setEnabled(on);
}
}  // namespace

FanFoldOut::FanFoldOut(const FanFoldOut& o)
    : CharacterCustomizationProp(o), _flipTime(o._flipTime), _foldIn(o._foldIn), _foldOut(o._foldOut) {}

// The copy constructor takes over links to the source's renderers; this step swaps them for the
// clone's own, or the copy would flip the original's fan.
void FanFoldOut::remapReferences(const eng::CloneMap& m) {
    _foldIn = m.map(_foldIn.get());
    _foldOut = m.map(_foldOut.get());
}

void FanFoldOut::Initialize(CharacterRig& characterRig, bool alternateSetup) {
    PlaceProp(node(), characterRig.RightHand());
    if (alternateSetup) {
        SetOn(_foldOut.get(), true);
        return;
    }
    // The routine is started only on an active, enabled prop; otherwise the renderers stay as they
    // were.
    if (isActiveAndEnabled()) startRoutine(Open(), "FanFoldOut");
}

eng::Routine FanFoldOut::Open() {
    co_yield eng::ScaledSeconds{_flipTime};
    SetOn(_foldIn.get(), false);
    SetOn(_foldOut.get(), true);
}

FanFoldOut_diaochan::FanFoldOut_diaochan(const FanFoldOut_diaochan& o)
    : CharacterCustomizationProp(o),
      _flipTime(o._flipTime),
      _foldOutlipTime(o._foldOutlipTime),
      _foldInlipTime(o._foldInlipTime),
      _foldIn(o._foldIn),
      _foldOut(o._foldOut) {}

void FanFoldOut_diaochan::remapReferences(const eng::CloneMap& m) {
    _foldIn = m.map(_foldIn.get());
    _foldOut = m.map(_foldOut.get());
}

void FanFoldOut_diaochan::Initialize(CharacterRig& characterRig, bool alternateSetup) {
    PlaceProp(node(), characterRig.RightHand());
    if (alternateSetup) SetOn(_foldOut.get(), true);
}

void FanFoldOut_diaochan::PlayFoldOut() {
    SetOn(_foldIn.get(), false);
    SetOn(_foldOut.get(), true);
}

void FanFoldOut_diaochan::PlayFoldIn() {
    SetOn(_foldIn.get(), true);
    SetOn(_foldOut.get(), false);
}
