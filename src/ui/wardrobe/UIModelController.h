#pragma once
// Stand-in for the scene's UI model controller until the character and board screens land: it holds
// which character the menu model shows. Reached through Instance(), the first controller in the scene.
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

class UIModelController : public eng::Script {
  public:
    Characters::CharacterType currentlyShownModel{};
    // Raised when SelectCurrentlyShownBoard equips a board.
    eng::Event<Rovurirediz::BoardType> onShownBoardChanged;

    // Makes the board the profile's equipped board and the display manager's, then tells the models.
    void SelectCurrentlyShownBoard(Rovurirediz::BoardType currentlyShownBoard);

    // The registered controller; none when the scene has none.
    static UIModelController* Instance();
    void awake() override;
    void onDestroy() override;
};
