#pragma once
// Super sneakers: higher jumps, the sneaker mesh and the long magnet while it runs; it pauses (with its
// timer) in jetpack and pogo-stick flight.
//
// Ownership: the long magnet is a component on the same object; the sneakers add it when the scene did
// not, and link to it.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class LongMagnet;

class SuperSneakers : public CharacterModifier {
  public:
    static SuperSneakers* Instance();
    void awake() override;
    void onDestroy() override;

    void Prepare() override;
    eng::Routine Begin() override;
    void Reset() override;
    void ExpireSoon() override;
    bool ShouldPauseInJetpack() const override { return true; }
    const char* TypeName() const override { return "SuperSneakers"; }

    void ActivatelongMagnet();
    void DeactivatelongMagnet();
    // Clears isActive and hides the mesh (the stage-menu sequence).
    void StopHack();
    LongMagnet* GetLongMagnet() const { return longMagnet; }

    bool isActive = false;
    AudioClipInfo powerDownSound;
    // Seconds of engine time the sneakers have run unpaused in a row.
    float timeActiveInARow = 0.0f;
    eng::Event<> OnSwitchToSuperSneakers, SuperSneakerOnStop;
    // Invoked at every running step (the sneakers-in-a-row award).
    static inline std::function<void()> OnSupersneakersTimeActiveChange;

  private:
    // A weak handle: a sneakers object gone with its world (a test's, a scene's) reads as none.
    static inline eng::Ref<SuperSneakers> instance;
    LongMagnet* longMagnet = nullptr;
};
