#pragma once
// Keeps the last pushed gift product or jump target, from the SDK's push channel or, once per process,
// from the game server ("/game/getUserPush"), until the front screen's popup chain consumes it.
// One instance, kept across scenes; a second copy removes itself. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class HPushManager : public eng::Script {
  public:
    static constexpr std::string_view USER_PUSH_URL = "/game/getUserPush";

    static HPushManager* instance() { return _instance.get(); }
    // The scene type "HPushManager" (the boot scene's object of that name carries it).
    static void registerType();

    // True when it queued the gift popup; the pending id is forgotten either way.
    bool CheckShowPushProduct();
    // True when it moved to a screen; the pending target is forgotten either way.
    bool CheckJumpToPosition();
    void _ClearPushGiftProductId() { _giftProductId.clear(); }

    const std::string& giftProductId() const { return _giftProductId; }
    const std::string& jumpPosition() const { return _jumpPosition; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    void CorvalaSDKController_OnReceivePushContentEvent(const std::string& data);

  private:
    void HandleGetUserId();
    void OnRequestUserPush(bool success, const std::string& text);
    // Stores one push record; false when one of its three keys is missing.
    bool Store(const void* json, const char* logPrefix);

    std::string _giftProductId;
    std::string _jumpPosition;
    eng::ScopedConnection pushSubscription_;
    eng::ScopedConnection userIdSubscription_;
    static inline eng::Ref<HPushManager> _instance;
};
