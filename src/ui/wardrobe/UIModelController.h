#pragma once
// Stand-in for the scene's UI model controller until the character and board screens land: it holds
// which character the menu model shows. Reached through Instance(), the first controller in the scene.
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"

class UIModelController : public eng::Script {
  public:
    Characters::CharacterType currentlyShownModel{};

    // The registered controller; none when the scene has none.
    static UIModelController* Instance();
    void awake() override;
    void onDestroy() override;
};
