#pragma once
// The front screen's colour-board pack button: shown while the pack (package type 64) is on sale, it
// offers one of three boards, moving on by one each start of the game (a new button object) and
// whenever the offered board is owned, skipping owned boards. The choice is kept in the preference
// "LastShowColorBoard" and written into the pack for its popup.
//
// Ownership: a component on its button; the title and the picture items are children of the same layout.
#include <vector>

#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "meta/catalogue/Rovurirediz.h"

class ColorBoardButtonHelper : public eng::Script {
    ENG_MESSAGES(ColorBoardButtonHelper, M("OnClick", &ColorBoardButtonHelper::OnClick))
  public:
    static constexpr int ColorBoard_Pack = 64;
    static constexpr const char* LAST_BOARD_KEY = "LastShowColorBoard";
    ui::Label* m_title = nullptr;
    // One picture item per board, index-aligned with the board list.
    std::vector<eng::Node*> m_itemList;

    // Shows or hides the button and picks the board (the front screen's right-column refresh).
    void CheckShowBoard();
    // Moves the choice to the first board still locked, from the current one on, then from the start.
    void ChooseShowBoard();
    void OnClick();
    // The index of the offered board; -1 when none was stored.
    static int LastShowBoard();
    const std::vector<Rovurirediz::BoardType>& boards() const { return m_boardTypeList; }
    static void registerType();

  private:
    static void LastShowBoard(int index);
    std::vector<Rovurirediz::BoardType> m_boardTypeList{Rovurirediz::BoardType::mumbaiBoard02,
                                                        Rovurirediz::BoardType::starterPackBoard01,
                                                        Rovurirediz::BoardType::rioBoard03};
    bool m_firstShowFlag = true;
};
