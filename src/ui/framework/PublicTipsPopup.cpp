#include "ui/framework/PublicTipsPopup.h"

#include "engine/core/Node.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The tallest title the largest box holds above its button, and the title's place in the layout.
constexpr int kLargestTitle = 120;
constexpr float kTitleY = 20.0f;
}  // namespace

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
    Size size = h > 100 ? Size{162, 173, -44.3f} : h > 60 ? Size{137, 148, -33.6f} : Size{112, 123, -21.52f};
    float titleY = kTitleY;
    if (h > kLargestTitle) {
        // A text taller than the largest box holds would run out of it over the button: the box grows
        // around the text and the button stays under it.
        size.fill = h + 80;
        size.line = size.fill + 11;
        size.buttonY = -static_cast<float>(size.fill) / 2.0f + 28.0f;
        titleY = static_cast<float>(size.fill) / 2.0f - 8.0f - static_cast<float>(h) / 2.0f;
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
