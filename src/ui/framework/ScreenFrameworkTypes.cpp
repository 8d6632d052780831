#include "ui/framework/ScreenFrameworkTypes.h"

#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/PublicTipsPopup.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/WidgetTypes.h"

namespace uiframework {
void registerTypes() {
    UIScreen::registerTypes();
    UIScreenController::registerTypes();
    registerButtonTypes();
    BackBtnBehaviourAndroid::registerType();
    HUIModal::registerType();
    NotebookScreen::registerType();
    PublicTipsPopup::registerType();
    uiwidgets::registerTypes();
    CelebrationPopup::registerType();
    MysteryBoxDoubleUpButton::registerType();
    MysteryBoxDoubleUpPopup::registerType();
    MysterBoxDoubleUpConfirmP::registerType();
}
}  // namespace uiframework
