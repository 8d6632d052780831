#pragma once
// The runner's keyframed sounds: footsteps of the run cycles, the feet hitting the ground on dodges
// and take-offs, jump, landing and roll sounds, the spray can of the menu idle, the falls of the
// death clips and the board sounds of hoverboard jumps, tricks, rolls, landings and grinds. Each
// table entry becomes an animation event at frame / fps of its clip; the event's index picks the
// entry. Take-offs choose their sound when they fire (super sneakers or not), and the spray-paint
// entries sound only while playPaintSound holds (SprayDetectionAwaker mutes them off the front screen).
//
// Entries that share a clip frame with an earlier entry (a take-off and its ground sound at frame 0)
// sound together with it: clips take one event per time and function.
//
// Ownership: a component on the player's object (the animated model is a child); the registered
// tables live as long as it does, and its subscription to the model's broadcaster is scoped.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "run/environment/animation/KeyframeEvents.h"
#include "run/environment/audio/AudioClipInfo.h"

class Game;

class RunnerAnimPlayer : public AnimationSoundPlayer {
  public:
    RunnerAnimPlayer() = default;
    RunnerAnimPlayer(const RunnerAnimPlayer& o);

    // Takes the model's animation and the run controller; for the local runner (isHero) also listens
    // to the model's broadcaster and appends the runner table. A race dummy's avatar stays silent.
    void Initialize(bool isHero);
    // Appends the board table (registered at once when the player has already started).
    void InitializeHoverboardClips();
    // Registers one entry now (the board renderer's ability clips).
    void AddEntry(const KeyFrameAudio& key);

    void PlayOrMutePaintSound(bool doPlay) { playPaintSound = doPlay; }
    bool PlaysPaintSound() const { return playPaintSound; }
    void PlayIdlePaintSound(KeyFrameAudio& info);
    void PlayJumpSound(KeyFrameAudio& info);
    // The entry of that index and the entries sharing its frame.
    void PlayKeyframeAnimation(int soundIndex) override;

    void start() override;

    // Sound descriptions (template content).
    AudioClipInfo run__LeftFoot, run__RightFoot, superRun__LeftFoot, superRun__RightFoot, groundLeft,
        groundRight, jump, roll, landing, h_roll, h_kick, h_miniKick, h_long, h_mid, h_short, h_landingGrind,
        superJump, idlePaintSpray, idlePaintSprayHigh, idlePaintShake, deathMovingTrain, deathBodyfall;

    // The runner table (60 entries) and the board table (51 entries), in registration order.
    std::vector<KeyFrameAudio> RunnerTable();
    std::vector<KeyFrameAudio> HoverboardTable() const;

  private:
    void Append(std::vector<KeyFrameAudio> table);
    void PlayEntry(KeyFrameAudio& entry);
    // Takes an entry whose event an earlier avatar of this name wrote into the shared clip.
    void Adopt(const KeyFrameAudio& key);
    // An entry on the frame of an entry already written sounds with it; false when there is none.
    bool JoinSameFrame(const KeyFrameAudio& key);

    eng::Ref<Game> game;
    bool playPaintSound = true;
    bool _started = false;
    // Entries folded into a registered entry at the same clip frame, by registered index.
    std::vector<std::vector<KeyFrameAudio>> _sameFrame;
    eng::ScopedConnection _broadcast;
};
