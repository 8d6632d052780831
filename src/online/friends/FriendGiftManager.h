#pragma once
// Friend gifts sent through the game server: "/game/sendGift" for one friend, recorded in the profile
// when the server takes it, with a banner when the day's limit is reached or the request fails.
//
// Ownership: one manager for the process; its reply looks it up again. Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "online/social/client/GenericNetworkManager.h"

class FriendGiftManager {
  public:
    static constexpr const char* SEND_GIFT_URL = "/game/sendGift";
    // The server's answer when ten friends were given a gift today already.
    static constexpr int kDailyLimitCode = 8001;

    static FriendGiftManager& instance();
    // Raised after each gift request: true when the server took the gift. Every subscriber hears every
    // gift's outcome; a caller subscribes before it sends and unsubscribes in its handler.
    static eng::Event<bool>& OnGiveFriendGift() { return onGiveFriendGift_; }

    void ReqGiveFriendGift(const std::string& friendID);
    // The same request; its answer changes nothing and raises nothing.
    void DebugGiveFriendGift(const std::string& friendID);

  private:
    static inline eng::Event<bool> onGiveFriendGift_;
    static GenericNetworkManager::NetworkRequest Request(const std::string& friendID);
};
