#pragma once
// Swaps one character's body mesh while a board is ridden and at moments of that character's showcase
// idle: the ridden look of the pirate character (the outfit part named `pirates1`) when a ride starts,
// its normal look (`pirates`) when it ends; and the fan prop's fold-out and fold-in of another
// character's idle.
//
// Ownership: a component of the avatar template. It owns the outfit part it last received and
// listens to the board's start and end events through scoped connections, so an avatar that is
// destroyed stops listening: each ride swaps each living avatar once, never once more per avatar that
// came and went. Main thread.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace eng {
class MeshRenderer;
}
class CharacterCustomizationBundle;
class FanFoldOut_diaochan;

class ChangeCharacters : public eng::Script {
  public:
    static constexpr int ScrollListLayer = 29;

    ChangeCharacters() = default;
    ChangeCharacters(const ChangeCharacters& o)
        : eng::Script(o), pirates1(o.pirates1), pirates(o.pirates), model(o.model) {}
    void remapReferences(const eng::CloneMap& m) override;

    void awake() override;
    void onDestroy() override;

    void InstantiateParticle();
    void InstantiateParticle1();
    void PlayFoldOut();
    void PlayFoldIn();

    std::string pirates1, pirates;
    eng::Ref<eng::MeshRenderer> model;

  private:
    void Swap(const std::string& partName, const char* requiredMesh);
    // The fan prop among the descendants, looked up on the first fold.
    FanFoldOut_diaochan* Fan();
    eng::Ref<CharacterCustomizationBundle> _part;
    eng::Ref<FanFoldOut_diaochan> diaochan;
    bool _diaochanLookedUp = false;
    eng::ScopedConnection _onStart, _onEnd;
};
