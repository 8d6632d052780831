#pragma once
// What the SDK bridge asks of the screen framework, in one place: popups, slide-ins and the modal OK
// dialog. Everything goes to the controller (which keeps slide-ins asked for before it exists); the modal
// dialog is the shared HUIModal.
#include <functional>
#include <string>
#include <utility>

#include "ui/framework/HUIModal.h"
#include "ui/framework/UIScreenController.h"

class PlatformScreens {
  public:
    static bool isInstanced() { return UIScreenController::isInstanced(); }
    static bool IsPopupQueueEmpty() { return UIScreenController::IsPopupQueueEmpty(); }
    // Appended to the popup queue, opened at once when no popup shows.
    static void QueuePopup(const std::string& name) { UIScreenController::QueuePopup(name); }
    // Shown at once in front of the queue.
    static void PushPopup(const std::string& name) { UIScreenController::PushPopup(name); }
    static void ClosePopup() { UIScreenController::CloseTopPopup(); }
    static void CloseAllPopup() { UIScreenController::CloseAllPopup(); }
    static void HideInAppPurchaseOverlay() {
        if (UIScreenController* c = UIScreenController::Instance()) c->HideInAppPurchaseOverlay();
    }
    static void QueueErrorMessageRestoreDataSlidein(const std::string& message, const std::string& message1) {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(message, message1);
    }
    static void QueueTwoLineTip(const std::string& text) {
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, text);
    }
    static void QueueErrorMessage(const std::string& text) {
        UIScreenController::QueueErrorMessageSlidein(text);
    }

    // The shared modal OK dialog, hung under the popup anchor; nothing shows without the controller.
    static void ShowModal(const std::string& content, std::function<void()> onOK, const std::string& button,
                          bool autoClose, bool isEscEnable) {
        UIScreenController* controller = UIScreenController::Instance();
        if (controller == nullptr || controller->popupAnchor == nullptr) return;
        if (HUIModal* dialog = HUIModal::instance())
            dialog->Show(*controller->popupAnchor, content, std::move(onOK), button, autoClose, isEscEnable);
    }
    static void ClearModal() {
        if (HUIModal::exists()) HUIModal::instance()->ClearModal();
    }
};
