/*
 * Plays the platform's store by sending its callbacks, by name, to the SDK controller's receiver.
 * A purchase is given an order id first, then Reply turns the configured answer into a callback;
 * when the local services are in play, a paid purchase goes through PayThroughServices and the
 * network result decides between success and failure. Query shares Reply but marks the product as
 * not freshly bought, so it does not reach the services.
 */
#include "app/StoreSimulator.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/native/Receivers.h"
#include "engine/platform/WallClock.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/iap/InAppManager.h"

namespace velmor_app {

namespace {
// about half a second at the window's rate: the payment page is "seen" before the answer
constexpr int kAnswerFrames = 30;
}  // namespace

// The words are matched exactly, case included; other text, the empty one too, gives nullopt, so a
// caller can tell a mistyped setting from an answer.
std::optional<StoreSimulator::Answer> StoreSimulator::Parse(std::string_view text) {
    if (text == "pay") return Answer::Pay;
    if (text == "refuse") return Answer::Refuse;
    if (text == "cancel") return Answer::Cancel;
    return std::nullopt;
}

// Clears both hooks without checking who set them. The destructor runs it too, so that neither
// hook is left pointing at a destroyed simulator.
void StoreSimulator::Uninstall() {
    Corvala::UseStoreStandIn(nullptr);
    StoreQuery::UseAnswerer(nullptr);
}

// The clock is read at each call, and the counter, raised before use, tells apart two ids made in
// the same millisecond: the first id of a run ends in ".1". An id holds no comma, which matters
// because the messages join product and order with one.
std::string StoreSimulator::NextOrderId() {
    // the start's time keeps the ids of one run apart from every earlier run's
    return "SIM." + std::to_string(eng::WallClock::nowUtcMs()) + "." + std::to_string(++issued_);
}

void StoreSimulator::PayThroughServices(const std::string& productId, const std::string& storeOrderId) {
    const char* receiver = CorvalaSDKController::OBJECT_NAME;
    const bool named = !storeOrderId.empty();
    const std::string text = named ? productId + "," + storeOrderId : productId;
    // The services' store pays an order of the ledger, once: a purchase the ledger holds no order for
    // has nothing to be paid.
    const PurchaseOrder* order =
        InAppManager::Instance().Ledger().NewestPending(PurchaseOrder::Kind::Purchase, productId);
    if (!order) {
        eng::Log::info("store simulator: no pending order of " + productId + " to pay");
        native::sendMessage(receiver, named ? "onPurchaseProductFailWithOrder" : "onPurchaseProductFail",
                            text, 1);
        return;
    }
    // to_chars writes no terminator, so the text runs from the buffer's start to the returned end
    // pointer. The one priceText goes into both the form and the checksum, so the two cannot
    // differ.
    std::array<char, 32> digits{};
    const std::string priceText(
        digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), order->price).ptr);
    GenericNetworkManager::NetworkRequest request;
    request.url = kPayPath;
    request.wwwform = {{"order", order->id}, {"productId", productId}, {"price", priceText}};
    request.checksumArray = {Corvala::_userid(), order->id, productId, priceText};
    eng::Log::info("store simulator: pays " + productId + " at the local services' store");
    // The callback may run after this method has returned, so it holds its own copies of the
    // strings. The order pointer belongs to the ledger and is deliberately left out of the
    // capture.
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), [productId, named, text,
                                                                          receiver](const auto& result) {
        if (result.succeeded()) {
            native::sendMessage(
                receiver, named ? "onPurchaseProductSuccessWithOrder" : "onPurchaseProductSuccess", text, 1);
            return;
        }
        eng::Log::warning("store simulator: the local services' store did not confirm " + productId +
                          " (code " + std::to_string(result.contentCode) + ")");
        native::sendMessage(receiver, named ? "onPurchaseProductFailWithOrder" : "onPurchaseProductFail",
                            text, 1);
    });
}

// The order message is due after 15 frames and Reply's own answers after 30, so there the receiver
// knows the order id before it is told the outcome.
void StoreSimulator::Purchase(const std::string& productId) {
    const std::string order = NextOrderId();
    native::sendMessage(CorvalaSDKController::OBJECT_NAME, "onPurchaseProductOrder", productId + "," + order,
                        kAnswerFrames / 2);
    Reply(productId, order, true);
}

bool StoreSimulator::Query(const std::string& productId, const std::string& storeOrderId) {
    eng::Log::info("store simulator: asked about a waiting payment of " + productId);
    // paid, if at all, when it was bought: the answer pays nothing at the services again
    Reply(productId, storeOrderId, false);
    // True for each of the three settings: the outcome itself comes later, as a message to the
    // receiver.
    return true;
}

void StoreSimulator::Reply(const std::string& productId, const std::string& storeOrderId, bool bought) {
    const char* receiver = CorvalaSDKController::OBJECT_NAME;
    // an order the store never numbered is answered by its product
    const bool named = !storeOrderId.empty();
    const std::string text = named ? productId + "," + storeOrderId : productId;
    switch (answer_) {
        case Answer::Pay:
            // Only a fresh purchase answered with Pay goes to the services; Refuse and Cancel are
            // answered here even when atServices_ is set.
            if (atServices_ && bought) {
                PayThroughServices(productId, storeOrderId);
                return;
            }
            eng::Log::info("store simulator: pays " + productId);
            native::sendMessage(receiver,
                                named ? "onPurchaseProductSuccessWithOrder" : "onPurchaseProductSuccess",
                                text, kAnswerFrames);
            return;
        case Answer::Refuse:
            eng::Log::info("store simulator: refuses " + productId);
            native::sendMessage(receiver, named ? "onPurchaseProductFailWithOrder" : "onPurchaseProductFail",
                                text, kAnswerFrames);
            return;
        case Answer::Cancel:
            eng::Log::info("store simulator: the player cancels " + productId);
            // The cancel is queued ahead of the failure with the same delay, and it carries the
            // bare product even when the order has an id.
            native::sendMessage(receiver, "onPurchaseCancel", productId, kAnswerFrames);
            native::sendMessage(receiver, named ? "onPurchaseProductFailWithOrder" : "onPurchaseProductFail",
                                text, kAnswerFrames);
            return;
    }
}

}  // namespace velmor_app
