// The component types of the red packets, the red-envelope page, the gift-code popup, the marquee and
// the redeem-code button.
#include "events/holiday/CorvalaActivity.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "events/holiday/LoginBoxPopup.h"
#include "events/holiday/MarqueePopup.h"
#include "events/holiday/Print3D.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "events/holiday/RedEnvelopesPage.h"
#include "events/holiday/RedPacketPopup.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "events/holiday/Signed4399GiftPopup.h"

// Forwards to the static registerType of each class, so the names and serialised fields stay
// beside the classes and this function holds only the list. It takes no arguments and returns
// nothing, so a caller learns nothing about single types. A component added to this group needs
// its own call here to be registered with the rest.
void redpacket::registerTypes() {
    RedPacketPopup::registerType();
    RedEnvelopes::RedEnvelopesManager::registerType();
    RedEnvelopes::RedEnvelopesPage::registerType();
    Signed4399GiftPopup::registerType();
    MarqueePopup::registerType();
    LoginBoxPopup::registerType();
    LoginOPPOPopup::registerType();
    LoginVIVOPopup::registerType();
    FrontUIActCenterPopup::registerType();
    ActivityPopup::registerType();
    Print3DPopup::registerType();
    RedemptionCodeBtn::registerType();
}
