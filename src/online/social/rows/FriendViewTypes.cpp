/*
 * Makes the friend views' types known to the engine by calling each type's own registerType once,
 * in a fixed list. The types themselves are defined in the headers included here.
 */
#include "online/social/rows/FriendViewTypes.h"

#include "online/social/gamecenter/FriendsLeaderboardViews.h"
#include "online/social/legacy/BragPopup.h"
#include "online/social/legacy/OfflineScreen.h"
#include "online/social/rows/FriendHandlerBrag.h"
#include "online/social/rows/FriendHelperCrew.h"
#include "online/social/rows/FriendRows.h"
#include "online/social/rows/FriendsOnlineScreen.h"

namespace friendviews {

// A type's fields are described in its own registerType, so a new field is added there and this
// list stays as it is. A new view type needs both its header above and a line here.
void registerTypes() {
    FriendHelperBrag::registerType();
    FriendHelperHighScore::registerType();
    FriendProgressHelper::registerType();
    FriendCrewPokeHelper::registerType();
    FriendHelperCrew::registerType();
    FriendHandlerBrag::registerType();
    FriendsOnlineScreen::registerType();
    FriendsFooter::registerType();
    GameOverFriendsHandler::registerType();
    GameOverLeaderboardHandler::registerType();
    LeaderboardOnlineScreen::registerType();
    BragSendHelper::registerType();
    BragButton::registerType();
    BragButtonClick::registerType();
    UISlideInBrag::registerType();
    BragPopup::registerType();
    OfflineScreen::registerType();
}

}  // namespace friendviews
