/*
 * Chooses one run clip for the character model above this component and plays it on a clip player
 * found in this node's tree. An outfit's named alternate wins over the part's RunIdle, which wins
 * over the default clip; a name that matches no alternate changes nothing. Play records its choice
 * and Speed finds the clip's state by that name, so Speed does nothing until Play has found both a
 * clip and a player.
 */
#include "meta/models/CharacterAnimationControl.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"

void CharacterAnimationControl::Play() {
    CharacterModel* model = node().findInParents<CharacterModel>(true);
    if (!model) return;
    const CharacterAssetsBundle* part = model->node().findInTree<CharacterAssetsBundle>(true);
    if (!part) return;
    ClipPtr clip = part->RunIdle ? part->RunIdle : _runAnimation;
    if (const ::CharacterRig* rig = model->CharacterRig())
        if (const ::CharacterCustomization* dress = rig->CharacterCustomization())
            if (const auto* outfit = dress->OutfitInfo();
                outfit && !outfit->HighscoreAnimationName.Value.empty())
                for (const ClipPtr& alternate : _alternateRunAnimations)
                    if (alternate && alternate->name() == outfit->HighscoreAnimationName.Value) {
                        clip = alternate;
                        break;
                    }
    if (!clip) return;
    // The flag is set before the search, so a tree without a player is searched only once. The
    // copy constructor leaves it out, so a copy searches its own tree.
    if (!_animationLookedUp) {
        _animationLookedUp = true;
        _animationComponent = node().findInTree<eng::ClipPlayer>(true);
    }
    eng::ClipPlayer* animation = _animationComponent.get();
    if (!animation) return;
    _currentAnimation = clip;
    // Clips are stored under their own name; if the player already has that name, its existing
    // clip is the one played.
    if (!animation->has(clip->name())) animation->addClip(clip, clip->name());
    animation->play(clip->name());
}

void CharacterAnimationControl::Speed(float speed) {
    eng::ClipPlayer* animation = _animationComponent.get();
    if (!animation || !_currentAnimation) return;
    if (eng::ClipState* state = animation->state(_currentAnimation->name())) state->setSpeed(speed);
}

void CharacterAnimationControl::registerType() {
    eng::TypeRegistry::add<CharacterAnimationControl>(
        "CharacterAnimationControl", {ENG_FIELD(CharacterAnimationControl, _runAnimation),
                                      ENG_FIELD(CharacterAnimationControl, _alternateRunAnimations)});
}
