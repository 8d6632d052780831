// Feeds arbitrary text to every reader of the Game Center result messages: a result, or nothing and
// an error, never a crash or a read past the last field; what a reader accepts holds its field-count
// rule.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/social/gamecenter/GameCenter.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

using GC = GameCenter;

// A refused count gives no result and the count's error; an accepted one a result of that many records.
template <typename T>
void countRule(GC::Message m, const GC::Fields& f, const GC::Read<T>& r) {
    if (!GC::FieldCountAccepted(m, f.size())) {
        check(!r.value);
        check(r.error == "Unexpected number of parameters :" + std::to_string(f.size()));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const GC::Fields f = GC::Split(text);
    std::size_t bars = 0;
    for (char c : text) bars += c == '|' ? 1 : 0;
    check(f.size() == bars + 1);

    const auto unescaped = GC::UnescapeResultString(text);
    check(unescaped && unescaped->find(GC::ESCAPED_SEPARATION_CHAR) == std::string::npos);
    check(unescaped->size() <= text.size());
    check(GC::Split(GC::EscapeResultString(text)).size() == 1);

    const std::size_t n = f.size();
    const auto friends = GC::ReadFriends(f);
    countRule(GC::Message::LoadFriendsComplete, f, friends);
    if (friends.value) check(friends.value->size() == n - 2);

    const auto players = GC::ReadPlayers(f);
    countRule(GC::Message::LoadPlayersComplete, f, players);
    if (players.value) {
        check(players.value->size() == (n - 2) / 4);
        for (const auto& p : *players.value) check(!p.displayName.empty() || p.alias.empty());
    }

    countRule(GC::Message::LoadPhotoComplete, f, GC::ReadPhoto(f));

    const auto board = GC::ReadLeaderboard(f);
    countRule(GC::Message::LoadLeaderboardComplete, f, board);
    if (board.value) check(n >= 11 && board.value->scores.size() == (n - 5) / 6 - 1);

    const auto achievements = GC::ReadAchievements(f);
    countRule(GC::Message::LoadAchievementsComplete, f, achievements);
    if (achievements.value) check(achievements.value->size() == (n - 2) / 3);

    const auto descriptions = GC::ReadAchievementDescriptions(f);
    countRule(GC::Message::LoadAchievementDescriptionsComplete, f, descriptions);
    if (descriptions.value) check(descriptions.value->size() == (n - 2) / 8);

    const auto dismissal = GC::ReadDismissal(f);
    countRule(GC::Message::ViewDismissed, f, dismissal);
    if (n == 3) check(dismissal.value.has_value() != dismissal.unreadable);

    if (auto id = GC::ReadInt32(f[0])) check(GC::ReadInt32(std::to_string(*id)) == id);
    (void)GC::ReadError(n > 1 ? f[1] : f[0]);
    return 0;
}
