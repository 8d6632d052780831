/*
 * Forwards a single call to each festival popup's own registration, counts NewYearItem as a
 * separate type beside its popup, and ends by handing over to themedintros for its group.
 */
#include "shop/offers/FestivalPopupTypes.h"

#include "shop/offers/BirthdayPopup.h"
#include "shop/offers/ChristmasPopup.h"
#include "shop/offers/DavurPackagePopup.h"
#include "shop/offers/NewOrleansCharacterAndBoardPopup.h"
#include "shop/offers/NewYearPopup.h"
#include "shop/offers/ThemedIntroPopups.h"

void festivalpopups::registerTypes() {
    NewYearPopup::registerType();
    NewYearItem::registerType();
    ChristmasPopup::registerType();
    BirthdayPopup::registerType();
    DavurPackagePopup::registerType();
    NewOrleansCharacterAndBoardPopup::registerType();
    themedintros::registerTypes();
}
