#pragma once
// The clip pairs of a board: for each board action a list of (character clip, board clip) pairs, and
// the board's default clip. When the runner gets on the board, Initialize sets the runner's board
// name lists from them (the board's own pairs, else the default board's) and registers the clips with
// the two players: the character clip on the avatar, the board clip on the board.
//
// Ownership: a component on a board template; clips are shared assets.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Script.h"
#include "run/character/Hoverboard.h"

namespace NORVAK::Velmor::Characters {
class CharacterRendering;
}

class HoverboardRendering : public eng::Script {
  public:
    struct AnimationPair {
        std::shared_ptr<const eng::Clip> characterAnimationClip;
        // The board's matching clip, or none.
        std::shared_ptr<const eng::Clip> hoverboardAnimationClip;
    };
    using Pairs = std::vector<AnimationPair>;
    struct AbilityAnimationList {
        Hoverboard::BoardAbility ability = Hoverboard::BoardAbility::None;
        // Whether the list may be chosen by its ability when there are several lists.
        bool prio = false;
        std::shared_ptr<const eng::Clip> defaultHoverboardAnimation;
        Pairs runAnimations, landAnimations, jumpAnimations, hangtimeAnimations, rollAnimations,
            dodgeLeftAnimations, dodgeRightAnimations, grindAnimations, grindLandAnimations,
            getOnBoardAnimations;
    };

    // The board's own lists (template content; empty lists take the default board's).
    AbilityAnimationList own;
    // Lists for the board's abilities, chosen by ChooseAbilityList; a chosen list's empty array falls
    // back to the board's own array, then to the default board's.
    std::vector<AbilityAnimationList> abilityAnimationLists;

    // The list for these abilities: with two or more lists, the last one that either has prio and an
    // ability among `abilities` or has the ability None; with one list, that list when its ability is
    // among `abilities`; none otherwise.
    const AbilityAnimationList* ChooseAbilityList(
        const std::vector<Hoverboard::BoardAbility>& abilities) const;

    // Rewrites the runner's board lists (RUN, LAND, BIG_LAND, SMALL_LAND, JUMP, SMALL_JUMP, HANGTIME, ROLL,
    // DODGE_LEFT, DODGE_RIGHT, GRIND, GET_ON_BOARD) with the character clips of the pairs and adds the
    // clips (character clips once, in `addedClipsList`), taking each action's pairs from the chosen
    // ability list, else the board's own, else the default board's. A pair without a character clip is an
    // error, logged "character cannot be null.", that ends the set-up: its action and the later ones keep
    // their lists, and neither the default board clip nor the sounds are set.
    void Initialize(NORVAK::Velmor::Characters::CharacterRendering& characterRendering,
                    eng::ClipPlayer* avatarAnimation, eng::ClipPlayer* hoverboardAnimation,
                    const AbilityAnimationList& defaultAbilityAnimationLists,
                    std::vector<std::shared_ptr<const eng::Clip>>& addedClipsList,
                    const std::vector<Hoverboard::BoardAbility>& abilities);

    // The names of the character clips of `abilityPairs` (when not empty) or else of `pairs`, adding
    // each character clip to the avatar (once per shared list) and each board clip to the board. A pair
    // without a character clip is an error: the names read before it are answered, none when none.
    static std::vector<std::string> GetNamesAddAnimationClips(
        const Pairs& abilityPairs, const Pairs& pairs, eng::ClipPlayer* avaterAnimation,
        eng::ClipPlayer* hoverboardAnimation, std::vector<std::shared_ptr<const eng::Clip>>* addedClipsList,
        bool* failed = nullptr);
    // Adds the clip under its own name; with a list, only a clip the list does not hold yet, which it
    // then records. Nothing for no clip.
    static void AddClipsToAnimationComp(eng::ClipPlayer& animation,
                                        const std::shared_ptr<const eng::Clip>& clip,
                                        std::vector<std::shared_ptr<const eng::Clip>>* addedClipsList);

    static void registerType();

  private:
    // The first binding registers the board's keyframed sounds with the runner's sound player.
    void RegisterSounds(eng::ClipPlayer& avatarAnimation, const Pairs& jumps, const Pairs& landings,
                        const Pairs& rolls);
    // Whether this component has registered its sounds with the runner's sound player.
    bool hasInitializedAnimationSounds = false;
};
