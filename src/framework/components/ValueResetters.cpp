/*
 * Chooses by space type which pair of hooks captures and restores a transform, leaving the values
 * themselves to the subclasses.
 */
#include "framework/components/ValueResetters.h"

namespace Tovrik {

void BaseTransformValueResetter::Init(eng::Xform& t) {
    if (_spaceType == SpaceType::Local)
        OnInitLocalSpace(t);
    else if (_spaceType == SpaceType::World)
        OnInitWorldSpace(t);
}

// Takes the same branch as Init, so a value goes back into the space it was read from.
void BaseTransformValueResetter::ResetValues(eng::Xform& t) {
    if (_spaceType == SpaceType::Local)
        OnResetLocalSpace(t);
    else if (_spaceType == SpaceType::World)
        OnResetWorldSpace(t);
}

}  // namespace Tovrik
