#pragma once
// The active power-up modifiers of the run, in the order they were added, stepped once per run tick.
// The movement states pause and resume them, the run start and the way back to the menu stop them,
// and every change is announced through OnChanged.
//
// Ownership: a plain object owned by the run controller, made in its wake-up step and reused for every
// run. It links to the one scene object of each named modifier: found in the scene when the collection
// is made, or made then on a new child of the host node (which then owns it). The modifiers must
// outlive the collection's use of them, which the host's lifetime gives.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/ChangeSpeed.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/character/modifiers/CoinMagnet.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/character/modifiers/DoubleJump.h"
#include "run/character/modifiers/DoubleScoreMultiplier.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/character/modifiers/Shield.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/character/modifiers/SwapCharacter.h"
#include "run/character/modifiers/Unmatched.h"
#include "run/character/modifiers/UnmatchedEx.h"

namespace eng {
class Node;
}

enum class CharacterModifierCollectionChangeType : int32_t {
    Added = 0,
    Removed = 1,
    Paused = 2,
    Resumed = 3,
    Reset = 4,
    Stopped = 5,
    StoppedNoEnding = 6,
};

class CharacterModifierCollectionChangedEventArgs {
  public:
    CharacterModifierCollectionChangedEventArgs(::CharacterModifierCollectionChangeType type,
                                                ::CharacterModifier& modifier)
        : _characterModifierCollectionChangeType(type), _characterModifier(&modifier) {}
    ::CharacterModifierCollectionChangeType CharacterModifierCollectionChangeType() const {
        return _characterModifierCollectionChangeType;
    }
    ::CharacterModifier& CharacterModifier() const { return *_characterModifier; }

  private:
    ::CharacterModifierCollectionChangeType _characterModifierCollectionChangeType;
    ::CharacterModifier* _characterModifier;
};

class CharacterModifierCollection {
  public:
    // The time left that ExpireSoon gives a timed modifier, seconds.
    static constexpr float TIME_LEFT_FOR_EXPIRE_SOON = 1.0f;

    // Looks up (or makes under `host`) the one scene object of each named modifier.
    explicit CharacterModifierCollection(eng::Node& host);
    CharacterModifierCollection(const CharacterModifierCollection&) = delete;
    CharacterModifierCollection& operator=(const CharacterModifierCollection&) = delete;

    // Starts a modifier, or restarts one that is already active (Reset, not a second entry). Its
    // routine's first step runs at the next Update, not here.
    void Add(::CharacterModifier& modifier);
    // Steps every active, unpaused modifier once, then removes those whose routine ended, in list order.
    void Update();
    // A paused modifier is active.
    bool IsActive(const ::CharacterModifier& modifier) const;
    int ActiveCount() const { return static_cast<int>(modifiers.size()); }
    const std::vector<::CharacterModifier*>& ActiveModifiers() const { return modifiers; }

    // Requests only: each routine reacts at its next step.
    void Stop();
    void StopWithNoEnding();
    void ExpireSoon();
    void Pause();
    void PauseInJetpackMode();
    void PauseInAlternateRoutes();
    void Resume();
    // Resets each active modifier and empties the list without running any ending.
    void Reset();
    void RaiseOnEventChanged(const CharacterModifierCollectionChangedEventArgs& args);

    ::CoinMagnet& CoinMagnet() const { return *coinMagnet; }
    ::Shield& Shield() const { return *shield; }
    ::Unmatched& Unmatched() const { return *unmatched; }
    ::UnmatchedEx& UnmatchedEx() const { return *unmatchedex; }
    ::SuperSneakers& SuperSneakes() const { return *superSneakers; }
    ::Hoverboard& Hoverboard() const { return *hoverboard; }
    ::DoubleScoreMultiplier& DoubleScoreMultiplier() const { return *doubleScoreMultiplier; }
    ::SwapCharacter& SwapCharacter() const { return *swapCharacter; }
    ::DoubleCoins& DoubleCoins() const { return *doubleCoins; }
    ::DoubleJump& DoubleJump() const { return *doubleJump; }
    ::PlusMultiplier& PlusMultiplier() const { return *plusMultiplier; }

    // Raised for every change, fired after the change is made; the sender is the collection.
    eng::Event<const CharacterModifierCollection&, const CharacterModifierCollectionChangedEventArgs&>
        OnChanged;

  private:
    void raise(CharacterModifierCollectionChangeType type, ::CharacterModifier& modifier);

    ::CoinMagnet* coinMagnet = nullptr;
    ::SuperSneakers* superSneakers = nullptr;
    ::Hoverboard* hoverboard = nullptr;
    ::DoubleScoreMultiplier* doubleScoreMultiplier = nullptr;
    ::SwapCharacter* swapCharacter = nullptr;
    ::DoubleCoins* doubleCoins = nullptr;
    ::DoubleJump* doubleJump = nullptr;
    ::PlusMultiplier* plusMultiplier = nullptr;
    ::Shield* shield = nullptr;
    ::Unmatched* unmatched = nullptr;
    ::UnmatchedEx* unmatchedex = nullptr;
    std::vector<::CharacterModifier*> modifiers;
    // Scratch list of the modifiers whose routine ended in this step; reused, never re-made.
    std::vector<::CharacterModifier*> deadModifiers;
};
