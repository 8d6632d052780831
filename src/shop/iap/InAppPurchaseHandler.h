#pragma once
// The iOS store bridge's gatekeeper: each kind of request (purchases, product queries, restores) must
// be set up before use; misuse writes one error line and changes nothing. On this platform nothing is
// sent to a store. Main thread only.
#include <string>
#include <string_view>

namespace eng {
class Node;
}

class InAppPurchaseHandler {
  public:
    static bool isInitializedForPurchase() { return initializedForPurchase; }
    static bool isInitializedForProductRequest() { return initializedForProductRequest; }
    static bool isInitializedForRestore() { return initializedForRestore; }
    static void initPurchase(const std::string& gameobjectName, const std::string& onSuccessMethodName,
                             const std::string& onFailureMethodName);
    static void initProductRequest(const std::string& gameobjectName, const std::string& onSuccessMethodName,
                                   const std::string& onFailureMethodName);
    static void initRestore(const std::string& gameobjectName, const std::string& onSuccessMethodName,
                            const std::string& onFailureMethodName);
    static void resetForPurchase() { initializedForPurchase = false; }
    static void resetForProductRequest() { initializedForProductRequest = false; }
    static void resetForRestore() { initializedForRestore = false; }
    static void startPurchase(const std::string& productIdentifier);
    static void callbackHasBeenHandled(const std::string& transactionAndProductIdentifier);
    static void startRestore();
    static void queryProducts(const std::string& productIds);
    // The second comma-separated part of "order id,product id[,...]"; empty when there is none.
    static std::string parseProductIdFromCallbackString(const std::string& transactionAndProductId);
    static bool canMakePayments() { return false; }
    // Lines in the engine log at info, warning and error level; `context`, when given, is the scene
    // object the line is about and is named after the message. The misuse lines above are errors
    // written without a context.
    static void Log(std::string_view msg, const eng::Node* context = nullptr);
    static void LogWarning(std::string_view msg, const eng::Node* context = nullptr);
    static void LogError(std::string_view msg, const eng::Node* context = nullptr);

  private:
    static inline bool initializedForPurchase = false, initializedForProductRequest = false,
                       initializedForRestore = false;
};
