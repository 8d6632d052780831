#pragma once
// Stand-in for the scene's UI model controller until the character and board screens land: it holds
// which character the menu model shows, and the tutorial-popup anchor under which character tip
// popups place their 3D character. Reached through Instance(), the first controller in the scene.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace eng {
class Node;
}

class UIModelController : public eng::Script {
  public:
    // Every place that shows a 3D avatar; the values only pass between operations.
    enum class ModelScreen {
        Character = 0,
        GameOver = 1,
        TutorialPopup = 2,
        Popup = 3,
        Boards = 4,
        CelebrationCharacterUnlock = 5,
        CelebrationBoardUnlock = 6,
        CelebrationHighScore = 7,
        DuelResultPopup = 8,
        CelebrationTopRun = 9,
        LimitedCharacterPopup = 10,
        LimitedBoardPopup = 11,
        CelebrationCharacterAndBoardUnlock = 12,
        PVPResult = 13,
    };
    // The template of a UI character model.
    static constexpr const char* ModelPrefab = "Prefabs/UI/TipCharacterModel";

    Characters::CharacterType currentlyShownModel{};
    // Raised when SelectCurrentlyShownBoard equips a board.
    eng::Event<Rovurirediz::BoardType> onShownBoardChanged;

    // Makes the board the profile's equipped board and the display manager's, then tells the models.
    void SelectCurrentlyShownBoard(Rovurirediz::BoardType currentlyShownBoard);

    // The registered controller; none when the scene has none.
    static UIModelController* Instance();
    void awake() override;
    void onDestroy() override;

    // The anchor of the tip popups' characters: made on first use (kept across scenes), on the UI
    // model layer.
    static eng::Node& TutorialPopupAnchor();
    // Removes the models left under the anchor.
    static void ClearTutorialPopup();
    // The render layer of the tip popups' characters.
    static constexpr int TutorialPopupLayer = 5;
};
