/*
 * Keeps the list of active modifiers and drives their routines. Add lists a modifier and gives it
 * a fresh routine, Update steps the routines and drops the ended ones, and the stop, pause and
 * resume calls go through the list and announce what they did. Stop requests only set a signal, so
 * a stopped modifier stays listed until its routine ends in a later Update. Event handlers may
 * change the list while it is being walked, which is why the loops go by index and read the size
 * again.
 */
#include "run/character/modifiers/CharacterModifierCollection.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace {

// The one object of the type in the host's world (inactive ones too), else a new one under the host.
template <typename T>
T* findOrMake(eng::Node& host, const char* name) {
    // The search includes inactive objects, so a modifier switched off in the scene is reused and
    // not made a second time.
    if (T* found = host.world().findFirst<T>(true)) return found;
    return &host.world().create(name, &host).add<T>();
}

}  // namespace

CharacterModifierCollection::CharacterModifierCollection(eng::Node& host) {
    modifiers.reserve(16);
    deadModifiers.reserve(16);
    // The leading :: is needed here: the class has member functions such as CoinMagnet() and
    // Shield() that hide the types of the same name.
    coinMagnet = findOrMake<::CoinMagnet>(host, "CoinMagnet");
    superSneakers = findOrMake<::SuperSneakers>(host, "SuperSneakers");
    hoverboard = findOrMake<::Hoverboard>(host, "Hoverboard");
    doubleScoreMultiplier = findOrMake<::DoubleScoreMultiplier>(host, "DoubleScoreMultiplier");
    swapCharacter = findOrMake<::SwapCharacter>(host, "SwapCharacter");
    doubleCoins = findOrMake<::DoubleCoins>(host, "DoubleCoins");
    doubleJump = findOrMake<::DoubleJump>(host, "DoubleJump");
    plusMultiplier = findOrMake<::PlusMultiplier>(host, "PlusMultiplier");
    shield = findOrMake<::Shield>(host, "Shield");
    unmatched = findOrMake<::Unmatched>(host, "Unmatched");
    unmatchedex = findOrMake<::UnmatchedEx>(host, "UnmatchedEx");
    // Not a named member, but the guarded add and the speed settings reach it through its Instance.
    findOrMake<::ChangeSpeed>(host, "ChangeSpeed");
}

void CharacterModifierCollection::raise(CharacterModifierCollectionChangeType type, ::CharacterModifier& m) {
    RaiseOnEventChanged(CharacterModifierCollectionChangedEventArgs(type, m));
}

void CharacterModifierCollection::RaiseOnEventChanged(
    const CharacterModifierCollectionChangedEventArgs& args) {
    if (!OnChanged.empty()) OnChanged.invoke(*this, args);
}

void CharacterModifierCollection::Add(::CharacterModifier& modifier) {
    if (IsActive(modifier)) {
        // Undoes the running effect before the new routine starts. The entry keeps its place in
        // the list, so a modifier is never listed twice.
        modifier.Reset();
        raise(CharacterModifierCollectionChangeType::Reset, modifier);
    } else {
        modifiers.push_back(&modifier);
        // Handlers run before Prepare and Begin, so at this point the modifier does not have its
        // new routine yet.
        raise(CharacterModifierCollectionChangeType::Added, modifier);
    }
    modifier.Prepare();
    // The routine that ran before is dropped without its ending; the new one applies the start anew.
    modifier.Current(modifier.Begin());
}

void CharacterModifierCollection::Update() {
    if (modifiers.empty()) return;
    deadModifiers.clear();
    // Index walk: a routine's own step never adds a modifier, but an event handler might; new entries
    // then wait for the next step.
    const std::size_t count = modifiers.size();
    // Two limits: count keeps out entries added during the walk, and size() ends it if a handler
    // empties the list. With three active and a fourth added at i = 1, the walk still ends after
    // the third.
    for (std::size_t i = 0; i < count && i < modifiers.size(); ++i) {
        ::CharacterModifier* m = modifiers[i];
        // A paused modifier is not stepped but also not counted as ended, so it stays in the list.
        if (m->Paused()) continue;
        // Stays false when the step throws, so a failed routine is logged and then removed like
        // one that ended.
        bool running = false;
        try {
            running = m->Current().step();
        } catch (const std::exception& e) {
            eng::Log::error("Power-up routine failed: " + m->ToString() + ": " + e.what());
        } catch (...) {
            eng::Log::error("Power-up routine failed: " + m->ToString());
        }
        if (!running) deadModifiers.push_back(m);
    }
    // Removal waits until the stepping is done, because erasing during the walk would shift the
    // later entries and skip one.
    for (::CharacterModifier* m : deadModifiers) {
        auto it = std::find(modifiers.begin(), modifiers.end(), m);
        // A handler may already have taken the modifier out, for example through Reset; then no
        // Removed event is raised for it.
        if (it == modifiers.end()) continue;
        modifiers.erase(it);
        // Raised after the erase, so IsActive is false for this modifier in the handler, unless it
        // has been added again.
        raise(CharacterModifierCollectionChangeType::Removed, *m);
    }
}

bool CharacterModifierCollection::IsActive(const ::CharacterModifier& modifier) const {
    return std::find(modifiers.begin(), modifiers.end(), &modifier) != modifiers.end();
}

void CharacterModifierCollection::Stop() {
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        // A paused modifier does not react until it is resumed, since Update does not step it.
        modifiers[i]->Stop(::CharacterModifier::StopSignal::STOP);
        raise(CharacterModifierCollectionChangeType::Stopped, *modifiers[i]);
    }
}

void CharacterModifierCollection::StopWithNoEnding() {
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        // Replaces an earlier STOP that the routine has not read yet: the last request wins.
        modifiers[i]->Stop(::CharacterModifier::StopSignal::STOP_NO_ENDING);
        raise(CharacterModifierCollectionChangeType::StoppedNoEnding, *modifiers[i]);
    }
}

void CharacterModifierCollection::ExpireSoon() {
    // Modifiers that keep the empty base version run on unchanged, and no event is raised.
    for (std::size_t i = 0; i < modifiers.size(); ++i) modifiers[i]->ExpireSoon();
}

void CharacterModifierCollection::Pause() {
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        modifiers[i]->Pause();
        raise(CharacterModifierCollectionChangeType::Paused, *modifiers[i]);
    }
}

void CharacterModifierCollection::PauseInJetpackMode() {
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        // The base class answers false, so a modifier has to override this to be paused here.
        if (!modifiers[i]->ShouldPauseInJetpack()) continue;
        modifiers[i]->Pause();
        raise(CharacterModifierCollectionChangeType::Paused, *modifiers[i]);
    }
}

void CharacterModifierCollection::PauseInAlternateRoutes() {
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        if (!modifiers[i]->ShouldPauseInAlternateRoutes()) continue;
        modifiers[i]->Pause();
        raise(CharacterModifierCollectionChangeType::Paused, *modifiers[i]);
    }
}

void CharacterModifierCollection::Resume() {
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        // Reaches modifiers that were never paused as well, and undoes a pause from any of the
        // three pause calls, so a Resume override must cope with a modifier that is still running.
        modifiers[i]->Resume();
        raise(CharacterModifierCollectionChangeType::Resumed, *modifiers[i]);
    }
}

void CharacterModifierCollection::Reset() {
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        modifiers[i]->Reset();
        // The modifier is still listed while its handler runs. The list is emptied after the loop,
        // and no Removed event follows.
        raise(CharacterModifierCollectionChangeType::Reset, *modifiers[i]);
    }
    modifiers.clear();
}
