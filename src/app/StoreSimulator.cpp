#include "app/StoreSimulator.h"

#include "engine/core/Log.h"
#include "engine/native/Receivers.h"
#include "online/platform/CorvalaSDKController.h"

namespace velmor_app {

namespace {
// about half a second at the window's rate: the payment page is "seen" before the answer
constexpr int kAnswerFrames = 30;
}  // namespace

std::optional<StoreSimulator::Answer> StoreSimulator::Parse(std::string_view text) {
    if (text == "pay") return Answer::Pay;
    if (text == "refuse") return Answer::Refuse;
    if (text == "cancel") return Answer::Cancel;
    return std::nullopt;
}

void StoreSimulator::Uninstall() {
    Corvala::UseStoreStandIn(nullptr);
}

void StoreSimulator::Purchase(const std::string& productId) {
    const char* receiver = CorvalaSDKController::OBJECT_NAME;
    switch (answer_) {
        case Answer::Pay:
            eng::Log::info("store simulator: pays " + productId);
            native::sendMessage(receiver, "onPurchaseProductSuccess", productId, kAnswerFrames);
            return;
        case Answer::Refuse:
            eng::Log::info("store simulator: refuses " + productId);
            native::sendMessage(receiver, "onPurchaseProductFail", productId, kAnswerFrames);
            return;
        case Answer::Cancel:
            eng::Log::info("store simulator: the player cancels " + productId);
            native::sendMessage(receiver, "onPurchaseCancel", productId, kAnswerFrames);
            native::sendMessage(receiver, "onPurchaseProductFail", productId, kAnswerFrames);
            return;
    }
}

}  // namespace velmor_app
