#include "ui/framework/ScreenFrameworkTypes.h"

#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/PublicTipsPopup.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIMessageHelper.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/slidein/UISlideIn.h"
#include "ui/framework/widgets/WidgetTypes.h"

namespace uiframework {
void registerTypes() {
    UIScreen::registerTypes();
    UIScreenController::registerTypes();
    registerButtonTypes();
    BackBtnBehaviourAndroid::registerType();
    HUIModal::registerType();
    PublicTipsPopup::registerType();
    uiwidgets::registerTypes();
    CelebrationPopup::registerType();
    MysteryBoxDoubleUpButton::registerType();
    MysteryBoxDoubleUpPopup::registerType();
    MysterBoxDoubleUpConfirmP::registerType();
    slidein::registerTypes();
    TopBar::registerType();
    UIMessageHelper::registerType();
}
}  // namespace uiframework
