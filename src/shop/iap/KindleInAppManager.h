#pragma once
// The bridge to the Amazon store on Kindle devices: the facade KindleInAppManager asks the Java class
// "com.tovrik.kindleinapppurchase.KindleManager", and the receiver KindleInAppCallback (the kept object
// "KindleInAppCallback") turns its answers into static events. Nothing calls or subscribes to it in
// this edition (purchases go through the platform SDK); it stays idle, and off Android its requests do
// nothing. Main thread only.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Script.h"
#include "engine/native/Value.h"

class KindleInAppManager {
  public:
    static constexpr const char* JAVA_CLASS = "com.tovrik.kindleinapppurchase.KindleManager";
    // Takes the Java manager and creates the receiver, once; a failure of the Java side is passed on
    // and leaves the facade uninitialised (the next request tries again).
    static void Init();
    static void RequestBuyProduct(const std::string& productId);
    static void InitiateRestore();
    static void InitiateRestoreFromOffset();
    static bool IsInitialized() { return _isInitialized; }
    static void ResetForTests();

  private:
    static void request(const char* method, const std::string& logPrefix, const std::string* productId);
    static inline std::optional<native::ObjectRef> _instanceManager;
    static inline bool _isInitialized = false;
};

class KindleInAppCallback : public eng::Script {
  public:
    static constexpr const char* GAME_OBJECT_NAME = "KindleInAppCallback";
    using TextEvent = eng::Event<const std::string&>;
    using PlainEvent = eng::Event<>;
    static inline TextEvent onSdkAvailable, onPurchaseSuccessful, onPurchasedAlreadyPurchased,
        onProductRevoked;
    static inline PlainEvent onPurchaseFailed, onInvalidSKU, onRestoreFinished, onRestoreFailed;

    // Creates the kept receiver object unless one exists.
    static void Create();
    // A world freed without its destroy steps (an engine's end) skips onDestroy: the receiver forgets
    // itself here too, so the next engine's initialisation creates its own.
    ~KindleInAppCallback() override;
    void awake() override;
    void onDestroy() override;
    const eng::MessageTable* messageTable() const override;

  private:
    static inline KindleInAppCallback* _instance = nullptr;
    static inline bool _creating = false;
};
