#include "run/character/modifiers/CharacterModifierCollection.h"

#include <algorithm>

#include "run/control/PvpBehaviour.h"

CharacterModifierCollection::CharacterModifierCollection() {
    active_.reserve(16);
}

void CharacterModifierCollection::Add(CharacterModifier& m) {
    m.Begin();
    if (std::find(active_.begin(), active_.end(), &m) == active_.end()) active_.push_back(&m);
    OnChanged.invoke();
}

void CharacterModifierCollection::Update() {
    const float dt = PvpBehaviour::Time::deltaTime();
    bool changed = false;
    for (std::size_t i = active_.size(); i-- > 0;) {
        if (!active_[i]->Step(dt)) {
            active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    if (changed) OnChanged.invoke();
}

void CharacterModifierCollection::Stop() {
    for (CharacterModifier* m : active_) m->End();
}
void CharacterModifierCollection::StopWithNoEnding() {
    Stop();
}
void CharacterModifierCollection::Reset() {
    for (CharacterModifier* m : active_) m->End();
    active_.clear();
}
