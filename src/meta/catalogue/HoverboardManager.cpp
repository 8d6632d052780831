#include "meta/catalogue/HoverboardManager.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"

Rovurirediz::BoardType HoverboardManager::CurrentlyEquippedHoverboard() const {
    return PlayerInfo::Instance().Boards().currentHoverboard();
}
