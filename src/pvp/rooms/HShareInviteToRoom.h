#pragma once
// Room invitations by share link: the room's share data (a small "key=value&..." text the room screen
// hands to the platform's share), and the handler that reads what an opened link left with the SDK
// under "roomGame" when the main menu first shows and whenever the game returns to the foreground,
// checks it and offers to join the room.
//
// The text comes from outside, so it is read strictly: keys match whole, each value is capped, the
// name must be valid Base64 of UTF-8; expired, own and other-version links are dropped. Whatever the
// outcome, the data is cleared once read, so a link is offered at most once.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"

struct RoomShareData {
    std::string playerId;
    std::string roomId;
    std::string playerName;
    std::int64_t closeTime = 0;
    std::string bundleVersion;

    static constexpr std::size_t kMaxTextBytes = 1024;
    static constexpr std::size_t kMaxValueBytes = 128;
    static constexpr const char* kShareKey = "roomGame";

    // "playerId=..&roomId=..&playerName=<Base64>&closeTime=..&bundleVersion=..".
    std::string Build() const;
    // Every part that reads; unknown or overlong parts are skipped, a later part replaces an earlier.
    static RoomShareData Parse(const std::string& text);
    // Worth offering: a room and a name, still open, someone else's, the same version.
    bool Offerable(std::int64_t serverNow, const std::string& ownId, const std::string& ownVersion) const;
};

// One handler for the process, made on first use.
class HShareInviteToRoom {
  public:
    static HShareInviteToRoom& instance();
    bool isFirstIn = true;

    // The main menu calls it each time it shows; only the first call reads, and from then on each
    // return to the foreground reads again.
    void FirstTryRoomGameData();
    // A return from the background.
    void OnResume();
    // The SDK's answer with the stored text (empty: none).
    void OnReadFeatureShareData(const std::string& data);

    // Back to a fresh process (tests).
    void ResetForTests();

  private:
    HShareInviteToRoom() = default;
    void _TryRoomGameData();
    void _Offer(const RoomShareData& data);
    eng::ScopedConnection readHandler_;
    eng::ScopedConnection resumeHandler_;
};
