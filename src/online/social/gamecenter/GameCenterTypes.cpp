/*
 * Passes one call on to the registerType of four Game Center classes, so a caller needs this
 * function and none of their headers.
 */
#include "online/social/gamecenter/GameCenterTypes.h"

#include "online/social/gamecenter/GameCenter.h"
#include "online/social/gamecenter/GameCenterButton.h"
#include "online/social/gamecenter/GameCenterPayoutPopup.h"
#include "online/social/gamecenter/SocialManagerIOS.h"

namespace gamecenter {
void registerTypes() {
    GameCenter::registerType();
    SocialManagerIOS::registerType();
    GameCenterButton::registerType();
    GameCenterPayoutPopup::registerType();
}
}  // namespace gamecenter
