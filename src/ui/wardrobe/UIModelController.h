#pragma once
// Stand-in for the scene's UI model controller until the character and board screens land: it holds
// which character the menu model shows, and the tutorial-popup anchor under which character tip
// popups place their 3D character. Reached through Instance(), the first controller in the scene.
#include <cstdint>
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
    // Every place that shows a 3D avatar; the value picks the anchor, the idles and the gaze placement.
    // The values only pass between operations (stored nowhere); one outside 0..13 names no screen.
    enum class ModelScreen : std::int32_t {
        Character = 0,                            // the character screen's model
        GameOver = 1,                             // the game-over screen's model
        TutorialPopup = 2,                        // the shared popup anchor
        Popup = 3,                                // a model placed by a popup of its own
        Boards = 4,                               // the board screen's model
        CelebrationCharacterUnlock = 5,           // an unlocked character's celebration
        CelebrationBoardUnlock = 6,               // an unlocked board's celebration
        CelebrationHighScore = 7,                 // a new high score's celebration
        DuelResultPopup = 8,                      // the trophy duel's result popup
        CelebrationTopRun = 9,                    // a top-run rank's celebration
        LimitedCharacterPopup = 10,               // the limited-character offer popup
        LimitedBoardPopup = 11,                   // the limited-board offer popup
        CelebrationCharacterAndBoardUnlock = 12,  // a character unlocked together with a board
        PVPResult = 13,                           // a real-time race's result screen
    };
    // Whether the value names one of the screens above.
    static constexpr bool IsModelScreen(ModelScreen s) {
        return static_cast<std::int32_t>(s) >= 0 && static_cast<std::int32_t>(s) <= 13;
    }

    // The template of a UI character model.
    static constexpr const char* ModelPrefab = "Prefabs/UI/TipCharacterModel";

    Characters::CharacterType currentlyShownModel{};
    // The outfit index of the shown character (0 the default look).
    int currentlyShownTheme = 0;
    // Raised after the shown character or outfit changed (a new model shown, or a selection for play).
    eng::Event<> onShownCharacterChanged;

    // Makes the character and outfit the profile's current choice and puts them on the runner; the
    // registered controller (when there is one) then shows them and raises onShownCharacterChanged.
    static void SelectModelForPlay(Characters::CharacterType t, int themeIndex);
    // Selects the shown character and outfit for play.
    void SelectCurrentModel();
    // Shows the outfit on the shown character and selects both for play.
    void SelectThemeForCurrentModel(int themeIndex);
    // Shows another character (or outfit) without selecting it.
    void ShowModel(Characters::CharacterType t, int themeIndex);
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
