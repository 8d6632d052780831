#pragma once
// The four avatar frames and the player's ownership of them: frame id n is owned when bit n-1 of the
// profile's owned-frame mask is set. The manager grants frames as rewards and by itself once the player
// owns 50 characters (frame 3) or 50 boards (frame 4), watching the profile's unlock events until then.
//
// Ownership: one manager, made and set up on the first use of instance(), living to the end of the app.
// Its two watches are scoped subscriptions on the profile's events (ended when reached). Main thread.
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "ui/celebration/CelebrationReward.h"

// One avatar frame of the catalogue: its texts (string ids) and its sprite ("AvatarFrame_" + id).
struct AvatarFrameData {
    int id = 0;
    std::string title;
    std::string description;
    std::string spriteName;
};

class AvatarFrameManager {
  public:
    // The items of a kind that grant the collector's frame.
    static constexpr int CollectorCount = 50;

    static AvatarFrameManager& instance();
    // Forgets the watches and sets the manager up again on the current profile (tests, a restart).
    static void ResetForTests();
    // Whether the id names one of the defined frames.
    static bool IsDefined(AvatarFrameId id);
    // The defined frames by id, in id order.
    const std::map<int, AvatarFrameData>& FrameList() const;
    // The frame's record, or null for an id outside the list.
    const AvatarFrameData* GetFrameData(int id) const;
    // The frame's sprite, or empty for an id outside the list.
    std::string GetFrameSpriteName(int id) const;
    // The bit of the ownership mask that stands for a frame id: (id - 1) mod 32, for any id (so 33
    // shares frame 1's bit and 0 stands on bit 31).
    static int OwnershipBit(int id);
    // Whether the frame's bit is set in the ownership mask.
    bool IsAvatarFrameOwned(int id) const;
    bool IsOwned(AvatarFrameId id) const;
    // Sets the frame's bit when it is clear, saves the profile when that changed it and logs the grant
    // ("AvatarFrameUnlock"); a frame owned already is neither saved nor logged again.
    void RewardAvatarFrame(AvatarFrameId id);

    void OnCharacterUnlocked();
    void OnBoardUnlocked();

  private:
    void Init();
    eng::ScopedConnection characters_, boards_;
};
