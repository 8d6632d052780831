#include "meta/models/HoverboardRendering.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimPlayer.h"

namespace {
using Names = std::vector<std::string>;

// The pairs' character clips as names, registering every clip of the pairs.
Names takePairs(const HoverboardRendering::Pairs& pairs, eng::ClipPlayer* avatar, eng::ClipPlayer* board,
                std::vector<std::shared_ptr<const eng::Clip>>& added, const Names& fallback) {
    Names out;
    for (const auto& p : pairs) {
        if (!p.character) {
            eng::Log::error("character cannot be null.");
            return out.empty() ? fallback : out;
        }
        if (std::find(added.begin(), added.end(), p.character) == added.end()) {
            added.push_back(p.character);
            if (avatar != nullptr) avatar->addClip(p.character, p.character->name());
        }
        // The board plays by the character clip's name (every board cross-fade looks that name up), so
        // its half of the pair is registered under it whatever the board clip is called.
        if (p.hoverboard && board != nullptr && !board->has(p.character->name()))
            board->addClip(p.hoverboard, p.character->name());
        out.push_back(p.character->name());
    }
    return out.empty() ? fallback : out;
}
}  // namespace

void HoverboardRendering::Initialize(NORVAK::Velmor::Characters::CharacterRendering& characterRendering,
                                     eng::ClipPlayer* avatar, eng::ClipPlayer* board,
                                     const AbilityAnimationList& defaults,
                                     std::vector<std::shared_ptr<const eng::Clip>>& added,
                                     const std::vector<Hoverboard::BoardAbility>& /*abilities*/) {
    auto& a = characterRendering.animations;
    auto pick = [](const Pairs& mine, const Pairs& fallback) -> const Pairs& {
        return mine.empty() ? fallback : mine;
    };
    a.RUN = takePairs(pick(own.runAnimations, defaults.runAnimations), avatar, board, added, a.RUN);
    const Pairs& land = pick(own.landAnimations, defaults.landAnimations);
    a.LAND = takePairs(land, avatar, board, added, a.LAND);
    a.BIG_LAND = a.LAND;
    a.SMALL_LAND = a.LAND;
    a.JUMP = takePairs(pick(own.jumpAnimations, defaults.jumpAnimations), avatar, board, added, a.JUMP);
    a.SMALL_JUMP = a.JUMP;
    a.HANGTIME = takePairs(pick(own.hangtimeAnimations, defaults.hangtimeAnimations), avatar, board, added,
                           a.HANGTIME);
    a.ROLL = takePairs(pick(own.rollAnimations, defaults.rollAnimations), avatar, board, added, a.ROLL);
    a.DODGE_LEFT = takePairs(pick(own.dodgeLeftAnimations, defaults.dodgeLeftAnimations), avatar, board,
                             added, a.DODGE_LEFT);
    a.DODGE_RIGHT = takePairs(pick(own.dodgeRightAnimations, defaults.dodgeRightAnimations), avatar, board,
                              added, a.DODGE_RIGHT);
    a.GRIND = takePairs(pick(own.grindAnimations, defaults.grindAnimations), avatar, board, added, a.GRIND);
    // Grind landings are only registered: the landing handler looks them up by name.
    takePairs(pick(own.grindLandAnimations, defaults.grindLandAnimations), avatar, board, added, {});
    a.GET_ON_BOARD = takePairs(pick(own.getOnBoardAnimations, defaults.getOnBoardAnimations), avatar, board,
                               added, a.GET_ON_BOARD);
    if (avatar != nullptr && !_soundsRegistered)
        RegisterSounds(*avatar, pick(own.jumpAnimations, defaults.jumpAnimations), land,
                       pick(own.rollAnimations, defaults.rollAnimations));
    const auto& def =
        own.defaultHoverboardAnimation ? own.defaultHoverboardAnimation : defaults.defaultHoverboardAnimation;
    if (def) {
        if (board != nullptr && !board->has(def->name())) board->addClip(def, def->name());
        a.DEFAULT_HOVERBOARD_ANIMATION = def->name();
    }
}

void HoverboardRendering::RegisterSounds(eng::ClipPlayer& avatarAnimation, const Pairs& jumps,
                                         const Pairs& landings, const Pairs& rolls) {
    RunnerAnimPlayer* sounds = avatarAnimation.node().findInTree<RunnerAnimPlayer>(true);
    if (sounds == nullptr) return;
    _soundsRegistered = true;
    sounds->InitializeHoverboardClips();
    // The board's own jump, landing and roll clips sound like the stock ones.
    auto add = [sounds](const Pairs& pairs,
                        std::initializer_list<std::pair<int, const AudioClipInfo*>> keys) {
        for (const auto& p : pairs) {
            if (!p.character) continue;
            for (const auto& [frame, audio] : keys) {
                KeyFrameAudio k;
                k.clip = p.character->name();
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
