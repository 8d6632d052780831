#include "ui/framework/PublicTipsPopup.h"

#include "engine/core/Node.h"
#include "ui/framework/UIScreenController.h"

void PublicTipsPopup::Show() {
    UIPopUpScreen::Show();
    UIScreenController* c = UIScreenController::Instance();
    if (_title) {
        _title->text = c ? c->queuePopupMessageString : std::string();
        _title->printedSize();  // the label takes its printed height
    }
    if (bgFill) bgFill->width = 250;
    if (outLine) outLine->width = 260;
    const int h = _title ? _title->height : 0;
    struct Size {
        int fill, line;
        float buttonY;
    };
    const Size size = h > 100  ? Size{162, 173, -44.3f}
                      : h > 60 ? Size{137, 148, -33.6f}
                               : Size{112, 123, -21.52f};
    if (bgFill) bgFill->height = size.fill;
    if (outLine) outLine->height = size.line;
    if (yesBtn) yesBtn->xform().setLocalPosition({0, size.buttonY, 0});
}

void PublicTipsPopup::SureButton() {
    if (UIScreenController* c = UIScreenController::Instance())
        if (c->PublicTipsPopupOnSureBtn) c->PublicTipsPopupOnSureBtn();
}

void PublicTipsPopup::registerType() {
    eng::TypeRegistry::add<PublicTipsPopup>(
        "PublicTipsPopup", {UISCREEN_FIELDS(PublicTipsPopup), ENG_FIELD(PublicTipsPopup, bgFill),
                            ENG_FIELD(PublicTipsPopup, outLine), ENG_FIELD(PublicTipsPopup, _title),
                            ENG_FIELD(PublicTipsPopup, yesBtn)});
}
