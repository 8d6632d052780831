#include "shop/iap/InAppPurchaseHandler.h"

#include "engine/core/Log.h"

namespace {
bool init(bool& flag, const char* already) {
    if (flag) {
        eng::Log::error(already);
        return false;
    }
    flag = true;
    return true;
}
}  // namespace

void InAppPurchaseHandler::initPurchase(const std::string&, const std::string&, const std::string&) {
    init(purchase_, "PurchaseHandler already initialized for purchase");
}

void InAppPurchaseHandler::initProductRequest(const std::string&, const std::string&, const std::string&) {
    init(productRequest_, "PurchaseHandler already initialized for product request");
}

void InAppPurchaseHandler::initRestore(const std::string&, const std::string&, const std::string&) {
    init(restore_, "PurchaseHandler already initialized for restore");
}

void InAppPurchaseHandler::startPurchase(const std::string&) {
    if (!purchase_) eng::Log::error("PurchaseHandler not initialized for purchase");
}

void InAppPurchaseHandler::callbackHasBeenHandled(const std::string&) {
    if (!purchase_) eng::Log::error("PurchaseHandler not initialized for purchase");
}

void InAppPurchaseHandler::startRestore() {
    if (!restore_) eng::Log::error("PurchaseHandler not initialized for restore");
}

void InAppPurchaseHandler::queryProducts(const std::string&) {
    if (!productRequest_) eng::Log::error("PurchaseHandler not initialized for product request");
}

std::string InAppPurchaseHandler::parseProductIdFromCallbackString(const std::string& text) {
    const auto first = text.find(',');
    if (first == std::string::npos) return {};
    const auto second = text.find(',', first + 1);
    return text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}
