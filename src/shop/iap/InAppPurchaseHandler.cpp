/*
 * Keeps one set-up flag per request kind and logs calls that come out of order. The init methods
 * raise a flag through a shared helper, the start and query methods only test it, and the header's
 * resets lower it for another set-up. The string arguments of those calls are unnamed because
 * nothing here reads them.
 */
#include "shop/iap/InAppPurchaseHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {
// The context is read only for its name during the call: "late" about a node named "Shop" is
// written as "late (Shop)".
void logAbout(eng::LogLevel level, std::string_view msg, const eng::Node* context) {
    if (!context) {
        eng::Log::write(level, msg);
        return;
    }
    eng::Log::write(level, std::string(msg) + " (" + context->name() + ")");
}

// Returns true only for the call that raises the flag. The init methods ignore the result, so a
// repeated set-up shows only as the error line.
bool init(bool& flag, const char* already) {
    if (flag) {
        InAppPurchaseHandler::LogError(already);
        return false;
    }
    flag = true;
    return true;
}
}  // namespace

void InAppPurchaseHandler::initPurchase(const std::string&, const std::string&, const std::string&) {
    init(initializedForPurchase, "PurchaseHandler already initialized for purchase");
}

void InAppPurchaseHandler::initProductRequest(const std::string&, const std::string&, const std::string&) {
    init(initializedForProductRequest, "PurchaseHandler already initialized for product request");
}

void InAppPurchaseHandler::initRestore(const std::string&, const std::string&, const std::string&) {
    init(initializedForRestore, "PurchaseHandler already initialized for restore");
}

void InAppPurchaseHandler::startPurchase(const std::string&) {
    if (!initializedForPurchase) LogError("PurchaseHandler not initialized for purchase");
}

void InAppPurchaseHandler::callbackHasBeenHandled(const std::string&) {
    // every delivery comes here, set up or not: a normal purchase's line
    if (!initializedForPurchase) Log("PurchaseHandler not initialized for purchase");
}

void InAppPurchaseHandler::startRestore() {
    if (!initializedForRestore) LogError("PurchaseHandler not initialized for restore");
}

void InAppPurchaseHandler::queryProducts(const std::string&) {
    if (!initializedForProductRequest) LogError("PurchaseHandler not initialized for product request");
}

std::string InAppPurchaseHandler::parseProductIdFromCallbackString(const std::string& text) {
    // For "A1,coins,7" the commas are at 2 and 8, so 8 - 2 - 1 = 5 characters from index 3 give
    // "coins".
    const auto first = text.find(',');
    if (first == std::string::npos) return {};
    const auto second = text.find(',', first + 1);
    // Without a second comma the rest of the text is taken; "A1," gives an empty string, since
    // substr accepts a start equal to the length.
    return text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void InAppPurchaseHandler::Log(std::string_view msg, const eng::Node* context) {
    logAbout(eng::LogLevel::Info, msg, context);
}

void InAppPurchaseHandler::LogWarning(std::string_view msg, const eng::Node* context) {
    logAbout(eng::LogLevel::Warning, msg, context);
}

void InAppPurchaseHandler::LogError(std::string_view msg, const eng::Node* context) {
    logAbout(eng::LogLevel::Error, msg, context);
}
