/*
 * Registers the script classes of the profile screens in one pass. registerTypes keeps no state
 * and makes one static registerType call per class, with nothing passed between the calls. It has
 * to run before a layout that names one of these scripts is loaded.
 */
#include "online/account/profile/ProfileTypes.h"

#include "online/account/binding/MoveDataPopup.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/BindingPhoneButtons.h"
#include "online/account/profile/MyAccountPopup.h"
#include "online/account/profile/MyAvatarPopup.h"
#include "online/account/profile/MyInfoPopup.h"
#include "online/account/profile/MyInfoScreen.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/account/profile/PlayerInfoPopup.h"

namespace accountprofile {
// Parts are registered beside their popup, not through it: four MyAvatar classes come before
// MyAvatarPopup itself.
void registerTypes() {
    AvatarItem::registerType();
    NickNamePopup::registerType();
    ChangeNickName::registerType();
    ConfirmChangeNickName::registerType();
    NickNameTips::registerType();
    MyAccountPopup::registerType();
    MyAccountButton::registerType();
    MyAvatarPopupCell::registerType();
    MyAvatarFrameItem::registerType();
    MyAvatarFrameDetailPanel::registerType();
    MyAvatarFramePanel::registerType();
    MyAvatarPopup::registerType();
    PlayerInfoPopup::registerType();
    MyInfoPopup::registerType();
    MyInfoScreen::registerType();
    MyInfoPage::registerType();
    BindingPhoneButton::registerType();
    BindPhoneUnifyButton::registerType();
    BoundTelphone::registerType();
    BoundTelphoneNumberPopup::registerType();
    MoveDataPopup::registerType();
}
}  // namespace accountprofile
