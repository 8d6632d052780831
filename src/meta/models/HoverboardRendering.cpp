/*
 * Turns a board's clip pairs into the runner's board name lists and registers the clips with the
 * avatar's and the board's players. Initialize settles on an ability list, picks the pairs for an
 * action, and passes them through takePairs to GetNamesAddAnimationClips, which registers the
 * clips and answers their names. One `failed` flag runs through the whole set-up, so a bad pair
 * also stops the actions after it. The `added` list is shared by the actions too and keeps a
 * character clip from going to the avatar twice. Sounds come last and are registered once per
 * component.
 */
#include "meta/models/HoverboardRendering.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimPlayer.h"

namespace {
using Names = std::vector<std::string>;

// An action's names: those the pairs give, or the list as it was when they give none. A pair without a
// character clip ends the set-up: that action and the later ones keep their lists.
Names takePairs(const HoverboardRendering::Pairs& pairs, eng::ClipPlayer* avatar, eng::ClipPlayer* board,
                std::vector<std::shared_ptr<const eng::Clip>>& added, const Names& fallback, bool& failed) {
    // Leaving before the call means that actions after a failure register no clips either.
    if (failed) return fallback;
    Names out = HoverboardRendering::GetNamesAddAnimationClips({}, pairs, avatar, board, &added, &failed);
    // On failure the names are dropped, but clips of the pairs ahead of the bad one stay
    // registered: with pairs A, B and one without a character clip, A and B are on the players
    // while the action keeps its old list.
    return failed || out.empty() ? fallback : out;
}
}  // namespace

void HoverboardRendering::AddClipsToAnimationComp(
    eng::ClipPlayer& animation, const std::shared_ptr<const eng::Clip>& clip,
    std::vector<std::shared_ptr<const eng::Clip>>* addedClipsList) {
    if (!clip) return;
    if (addedClipsList) {
        // Clips are compared by pointer, not by name. The list knows nothing of players: a clip
        // recorded for one avatar is skipped for another given the same list, so a list has to
        // stay with one avatar.
        if (std::find(addedClipsList->begin(), addedClipsList->end(), clip) != addedClipsList->end()) return;
        addedClipsList->push_back(clip);
    }
    animation.addClip(clip, clip->name());
}

Names HoverboardRendering::GetNamesAddAnimationClips(const Pairs& abilityPairs, const Pairs& pairs,
                                                     eng::ClipPlayer* avatar, eng::ClipPlayer* board,
                                                     std::vector<std::shared_ptr<const eng::Clip>>* added,
                                                     bool* failed) {
    // The choice is made for the whole array; ability pairs and ordinary pairs are not mixed.
    const Pairs& use = abilityPairs.empty() ? pairs : abilityPairs;
    Names out;
    for (const auto& p : use) {
        if (!p.characterAnimationClip) {
            eng::Log::error("character cannot be null.");
            if (failed) *failed = true;
            // Without `failed`, a caller sees just a shorter list and cannot tell it from a
            // complete one.
            return out;
        }
        // With no avatar nothing is recorded in `added`, yet the names are still answered.
        if (avatar != nullptr) AddClipsToAnimationComp(*avatar, p.characterAnimationClip, added);
        // The board plays by the character clip's name (every board cross-fade looks that name up), so
        // its half of the pair is registered under it whatever the board clip is called.
        if (p.hoverboardAnimationClip && board != nullptr && !board->has(p.characterAnimationClip->name()))
            board->addClip(p.hoverboardAnimationClip, p.characterAnimationClip->name());
        // The name goes in even when its clip was registered before, so the answer matches the
        // pairs index by index and a clip listed twice appears twice.
        out.push_back(p.characterAnimationClip->name());
    }
    return out;
}

const HoverboardRendering::AbilityAnimationList* HoverboardRendering::ChooseAbilityList(
    const std::vector<Hoverboard::BoardAbility>& abilities) const {
    auto has = [&](Hoverboard::BoardAbility a) {
        return std::find(abilities.begin(), abilities.end(), a) != abilities.end();
    };
    // A single list is judged by its ability alone: `prio` is not asked, and a None list needs
    // None among `abilities`.
    if (abilityAnimationLists.size() == 1)
        return has(abilityAnimationLists.front().ability) ? &abilityAnimationLists.front() : nullptr;
    const AbilityAnimationList* chosen = nullptr;
    // A later match replaces an earlier one. With the lists Jumper (prio), None and the ability
    // Jumper, the None list wins; in the order None, Jumper, the Jumper list does. A None list
    // meant as a fallback therefore belongs first.
    for (const AbilityAnimationList& l : abilityAnimationLists)
        if ((l.prio && has(l.ability)) || l.ability == Hoverboard::BoardAbility::None) chosen = &l;
    return chosen;
}

void HoverboardRendering::Initialize(NORVAK::Velmor::Characters::CharacterRendering& characterRendering,
                                     eng::ClipPlayer* avatar, eng::ClipPlayer* board,
                                     const AbilityAnimationList& defaults,
                                     std::vector<std::shared_ptr<const eng::Clip>>& added,
                                     const std::vector<Hoverboard::BoardAbility>& abilities) {
    // A mismatch is only logged, and only the board's own lists are compared; the set-up goes on.
    if (own.hangtimeAnimations.size() != own.jumpAnimations.size())
        eng::Log::error(
            "Lists of hoverboard jumps and hoverboard hangtime animations does not have the same length");
    auto& a = characterRendering.animations;
    bool failed = false;
    const AbilityAnimationList* chosen = ChooseAbilityList(abilities);
    // An empty list stands in when none was chosen, so the member pointers below can be applied
    // without a null test and fall through to `own`.
    static const AbilityAnimationList none;
    const AbilityAnimationList& ab = chosen ? *chosen : none;
    auto pickFrom = [](const Pairs& ability, const Pairs& mine, const Pairs& fallback) -> const Pairs& {
        if (!ability.empty()) return ability;
        return mine.empty() ? fallback : mine;
    };
    // The member of each list for one action.
    auto pickKind = [&](Pairs AbilityAnimationList::*kind) -> const Pairs& {
        return pickFrom(ab.*kind, own.*kind, defaults.*kind);
    };
    // Sounds come from the chosen list's array when a list was chosen (an empty one registers none),
    // else from the board's own; the shared rendering of boards without lists of their own stands for
    // the default board and sounds its lists.
    auto soundPairs = [&](Pairs AbilityAnimationList::*kind) -> const Pairs& {
        if (chosen) return chosen->*kind;
        return (own.*kind).empty() ? defaults.*kind : own.*kind;
    };
    // The current list is its own fallback: an action with no pairs in any source keeps the names
    // it had.
    a.RUN = takePairs(pickKind(&AbilityAnimationList::runAnimations), avatar, board, added, a.RUN, failed);
    const Pairs& land = pickKind(&AbilityAnimationList::landAnimations);
    a.LAND = takePairs(land, avatar, board, added, a.LAND, failed);
    // Both variants copy LAND, so they must follow its assignment.
    a.BIG_LAND = a.LAND;
    a.SMALL_LAND = a.LAND;
    a.JUMP = takePairs(pickKind(&AbilityAnimationList::jumpAnimations), avatar, board, added, a.JUMP, failed);
    a.SMALL_JUMP = a.JUMP;
    a.HANGTIME = takePairs(pickKind(&AbilityAnimationList::hangtimeAnimations), avatar, board, added,
                           a.HANGTIME, failed);
    a.ROLL = takePairs(pickKind(&AbilityAnimationList::rollAnimations), avatar, board, added, a.ROLL, failed);
    a.DODGE_LEFT = takePairs(pickKind(&AbilityAnimationList::dodgeLeftAnimations), avatar, board, added,
                             a.DODGE_LEFT, failed);
    a.DODGE_RIGHT = takePairs(pickKind(&AbilityAnimationList::dodgeRightAnimations), avatar, board, added,
                              a.DODGE_RIGHT, failed);
    a.GRIND =
        takePairs(pickKind(&AbilityAnimationList::grindAnimations), avatar, board, added, a.GRIND, failed);
    // Grind landings are only registered: the landing handler looks them up by name.
    takePairs(pickKind(&AbilityAnimationList::grindLandAnimations), avatar, board, added, {}, failed);
    a.GET_ON_BOARD = takePairs(pickKind(&AbilityAnimationList::getOnBoardAnimations), avatar, board, added,
                               a.GET_ON_BOARD, failed);
    // The sound flag is still false here, so a later Initialize can register the sounds.
    if (failed) return;
    // With neither clip set, the default name already in `a` stays.
    const auto& def =
        own.defaultHoverboardAnimation ? own.defaultHoverboardAnimation : defaults.defaultHoverboardAnimation;
    if (def) {
        if (board != nullptr && !board->has(def->name())) board->addClip(def, def->name());
        a.DEFAULT_HOVERBOARD_ANIMATION = def->name();
    }
    if (avatar != nullptr && !hasInitializedAnimationSounds)
        RegisterSounds(*avatar, soundPairs(&AbilityAnimationList::jumpAnimations),
                       soundPairs(&AbilityAnimationList::landAnimations),
                       soundPairs(&AbilityAnimationList::rollAnimations));
}

void HoverboardRendering::RegisterSounds(eng::ClipPlayer& avatarAnimation, const Pairs& jumps,
                                         const Pairs& landings, const Pairs& rolls) {
    RunnerAnimPlayer* sounds = avatarAnimation.node().findInTree<RunnerAnimPlayer>(true);
    if (sounds == nullptr) return;
    // Set only once a sound player was found, so an avatar without one leaves the next Initialize
    // free to try again.
    hasInitializedAnimationSounds = true;
    sounds->InitializeHoverboardClips();
    // The board's own jump, landing and roll clips sound like the stock ones.
    auto add = [sounds](const Pairs& pairs,
                        std::initializer_list<std::pair<int, const AudioClipInfo*>> keys) {
        for (const auto& p : pairs) {
            if (!p.characterAnimationClip) continue;
            // Entries are made per clip and key: two jump pairs give four, h_kick at frame 1 and
            // h_long at frame 2 for each clip.
            for (const auto& [frame, audio] : keys) {
                KeyFrameAudio k;
                k.clip = p.characterAnimationClip->name();
                k.KeyFrame = frame;
                k.Audio = *audio;
                sounds->AddEntry(k);
            }
        }
    };
    add(jumps, {{1, &sounds->h_kick}, {2, &sounds->h_long}});
    add(landings, {{0, &sounds->h_kick}});
    add(rolls, {{0, &sounds->h_roll}, {4, &sounds->h_miniKick}});
}

void HoverboardRendering::registerType() {
    eng::TypeRegistry::add<HoverboardRendering>("HoverboardRendering");
}
