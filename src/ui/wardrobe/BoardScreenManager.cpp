/*
 * Stores the new board before the reset call, and assigns no theme index itself.
 */
#include "ui/wardrobe/BoardScreenManager.h"

#include "meta/catalogue/HoverboardManager.h"

void BoardScreenManager::ChangedDisplayedHoverboard(Rovurirediz::BoardType newBoard) {
    currentlyShownBoard = newBoard;
    HoverboardManager::Instance().ResetDisplayedCustomSets(newBoard);
}
