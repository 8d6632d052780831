/*
 * Gathers the registration of the limited offers' components behind one call. The work itself
 * stays with each component's own registerType; the character and board tabs, for example, hand
 * the engine's type registry their name and their layout fields there.
 */
#include "shop/offers/LimitedOfferTypes.h"

#include "shop/offers/CharactersAdPopup.h"
#include "shop/offers/MoneyGiftSingapore.h"
#include "shop/offers/OfferBadges.h"
#include "shop/offers/PackageCenterPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "ui/front/PackageGiftButtonHelper.h"

void limitedoffers::registerTypes() {
    CharactersAdPopup::registerType();
    TGEventsPopupAd::registerType();
    MoneyGiftSingaporeCharacter::registerType();
    MoneyGiftSingaporeBoard::registerType();
    PackageCenterPopup::registerType();
    PackageCenterTagHelper::registerType();
    PackageCenterButtonHelper::registerType();
    GiftBreadCharacters::registerType();
    GiftBreadRovurirediz::registerType();
    TeleboardAdPopup::registerType();
    LDTVPopup::registerType();
    SanyaPackageButtonHelper::registerType();
}
