#pragma once
// One friend of the legacy social layer: a Facebook, Game Center, Weibo or channel friend, or an entry
// of the cached friend leaderboard. A plain record with a few derived properties; no input or output.
//
// Ownership: the social hub's list owns its friends; the profiles are shared with the hub's profile
// table, and `status` is the very object of the hub's status table, so a poke time or a cashed-in
// count written through a friend is what the social data file stores. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text/DateTime.h"
#include "online/social/SocialProfiles.h"

class Friend {
  public:
    enum class Medal { none = 0, bronze = 1, silver = 2, gold = 3 };

    // The lasting part of a friend, kept in the social data file.
    struct Status {
        // Universal time of the last poke (or of the first sighting in the crew list); MinValue = never.
        Tovrik::DateTime lastPokeTime = Tovrik::DateTime::MinValue();
        // The friend's game count at the last friend-reward collect.
        int32_t gamesCashedIn = 0;
    };

    static constexpr int32_t RELATION_FACEBOOK_MASK = 1;
    static constexpr int32_t RELATION_GAMECENTER_MASK = 2;
    static const std::array<std::string_view, 21> romanRanks;
    static std::string_view medalSpriteString(Medal medal);

    std::string userid = "0";
    std::string openid = "0";
    int32_t score = 0;
    int32_t meters = 0;
    int32_t games = 0;
    int32_t rank = 0;
    int32_t isSelf = 0;
    std::optional<std::string> avatarURL;
    std::shared_ptr<GameCenterProfile> gcProfile;
    std::shared_ptr<FacebookProfile> fbProfile;
    std::shared_ptr<OfflineProfile> offlineProfile;
    std::shared_ptr<Status> status;

    // The Facebook name, else the Game Center alias, else the offline name: the first profile that
    // exists decides, even when its text is absent. Logs "Friend not initialized" without any profile.
    std::optional<std::string> name() const;
    // Ignored when a Facebook profile exists; otherwise stored in the offline profile (made when missing).
    void name(std::string value);
    bool CheckIsSelf() const { return isSelf == 1; }
    // The Facebook picture, else the Game Center one; an existing profile without a picture gives none.
    std::shared_ptr<eng::Texture2D> image() const;
    int32_t relation() const;
    std::optional<std::string> id() const;
    // games minus the cashed-in count. A server count that went below the cashed-in count is repaired
    // (logged as a warning): the cashed-in count restarts from the new game count and 0 is answered.
    // A friend without a status (cached leaderboard entries) has nothing to cash in.
    int32_t gamesToCashIn();

    using UpdatedHandler = std::function<void()>;
    // Returns the registration's id for RemoveUpdatedHandler.
    uint64_t AddUpdatedHandler(UpdatedHandler handler);
    // Removes that registration; unknown ids are ignored.
    void RemoveUpdatedHandler(uint64_t id);
    // Calls the handlers in registration order (a handler may remove itself while called).
    void InvokeUpdatedHandler();

  private:
    std::vector<std::pair<uint64_t, UpdatedHandler>> _updatedHandler;
    uint64_t nextHandlerId_ = 1;
};
