#include "ui/framework/PublicTipsPopup.h"

#include "engine/core/Node.h"
#include "ui/framework/UIScreenController.h"

void PublicTipsPopup::Show() {
    UIPopUpScreen::Show();
    UIScreenController* c = UIScreenController::Instance();
    // A long notice (one that names a folder) gets a wider box, so it stays a few lines.
    const std::string text = c ? c->queuePopupMessageString : std::string();
    const int width = text.size() > 90 ? 400 : 230;
    if (_title) {
        _title->width = width;
        _title->text = text;
        _title->printedSize();  // the label takes its printed height
    }
    if (bgFill) bgFill->width = width + 20;
    if (outLine) outLine->width = width + 30;
    const int h = _title ? _title->height : 0;
    struct Size {
        int fill, line;
        float buttonY;
    };
    Size size = h > 100 ? Size{162, 173, -44.3f} : h > 60 ? Size{137, 148, -33.6f} : Size{112, 123, -21.52f};
    float titleY = 20.0f;
    if (h > 90) {
        // taller than the authored sizes: the box grows around the text, the button under it
        size.fill = h + 80;
        size.line = size.fill + 11;
        titleY = static_cast<float>(size.fill) / 2.0f - 8.0f - static_cast<float>(h) / 2.0f;
        size.buttonY = -static_cast<float>(size.fill) / 2.0f + 28.0f;
    }
    if (_title) _title->node().xform().setLocalPosition({0, titleY, 0});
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
