#include "app/StoreSimulator.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/native/Receivers.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/iap/InAppManager.h"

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

void StoreSimulator::PayThroughServices(const std::string& productId) {
    const PurchaseOrder* order =
        InAppManager::Instance().Ledger().NewestPending(PurchaseOrder::Kind::Purchase, productId);
    std::array<char, 32> digits{};
    const float price = order ? order->price : 0.0f;
    const std::string priceText(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), price).ptr);
    GenericNetworkManager::NetworkRequest request;
    request.url = kPayPath;
    request.wwwform = {{"productId", productId}, {"price", priceText}};
    request.checksumArray = {Corvala::_userid(), productId, priceText};
    eng::Log::info("store simulator: pays " + productId + " at the local services' store");
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), [productId](const auto& result) {
        const char* receiver = CorvalaSDKController::OBJECT_NAME;
        if (result.succeeded()) {
            native::sendMessage(receiver, "onPurchaseProductSuccess", productId, 1);
            return;
        }
        eng::Log::warning("store simulator: the local services' store did not confirm " + productId + " (code " +
                          std::to_string(result.contentCode) + ")");
        native::sendMessage(receiver, "onPurchaseProductFail", productId, 1);
    });
}

void StoreSimulator::Purchase(const std::string& productId) {
    const char* receiver = CorvalaSDKController::OBJECT_NAME;
    switch (answer_) {
        case Answer::Pay:
            if (atServices_) {
                PayThroughServices(productId);
                return;
            }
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
