// The readers of the Game Center result messages: field counts, numbers, flags, dates and the escaped
// separator. Pure functions of the text; the receiver (GameCenter.cpp) calls them.
#include <charconv>

#include "online/social/gamecenter/GameCenter.h"

namespace {

using Fields = GameCenter::Fields;

// The whole field must be the number: from_chars stops at the first character it cannot use, so
// "12a" leaves p short of end and is refused, as are a leading space or "+". A value too large for
// T fails through ec instead of wrapping, and an unsigned T refuses "-1".
template <typename T>
std::optional<T> readNumber(std::string_view field) {
    T value{};
    const char* end = field.data() + field.size();
    auto [p, ec] = std::from_chars(field.data(), end, value);
    if (ec != std::errc() || p != end || field.empty()) return std::nullopt;
    return value;
}

// The index counts from zero over the whole message, so a bad rank in a leaderboard's local score
// is reported as field 6.
std::string notANumber(std::size_t index) {
    return "Unreadable answer: field " + std::to_string(index) + " is not a number";
}

std::string countError(std::size_t count) {
    return "Unexpected number of parameters :" + std::to_string(count);
}

// Only the exact text "true" counts; "True", "1" and an empty field all read as false and never
// make a message unreadable.
bool flag(std::string_view field) {
    return field == "true";
}

// The dereference holds because UnescapeResultString returns none only when it is given none, and
// here it always gets a string.
std::string unescaped(std::string_view field) {
    return *GameCenter::UnescapeResultString(std::string(field));
}

std::optional<std::string> noneWhenEmpty(std::string_view field) {
    if (field.empty()) return std::nullopt;
    return std::string(field);
}

// Reads numbers field by field and remembers the first that failed, so one check after a record
// tells whether the record holds.
struct NumberReader {
    // Held by reference, so the fields must outlive the reader.
    const Fields& f;
    std::optional<std::size_t> failed;

    // After a failure reading goes on with T{} in place of the number, so callers need no check
    // per field; finish or ReadDismissal later throws the half-read record away. The index is not
    // checked here, so the field count must have been accepted first.
    template <typename T>
    T number(std::size_t i) {
        if (auto v = readNumber<T>(f[i])) return *v;
        if (!failed) failed = i;
        return T{};
    }
    // Whole seconds from the Unix epoch, read as 32 bits: "0" is the epoch itself, and anything
    // above 2147483647 is out of range and makes the message unreadable.
    Tovrik::DateTime date(std::size_t i) {
        return Tovrik::DateTime::UnixEpoch().AddSeconds(number<int32_t>(i));
    }
    // Takes six fields in a row, at to at + 5; with at = 5 those are fields 5 to 10. The numbers
    // are read in field order, so the failure remembered is the leftmost one.
    GameCenter::Score score(std::size_t at) {
        GameCenter::Score s;
        s.playerID = std::string(f[at]);
        s.rank = number<int32_t>(at + 1);
        s.value = number<int64_t>(at + 2);
        s.formattedValue = unescaped(f[at + 3]);
        s.date = date(at + 4);
        s.context = number<uint64_t>(at + 5);
        return s;
    }
};

// A wrong count leaves `unreadable` false; only a failed number sets it. A caller that must tell
// the two apart can rely on that.
template <typename T>
GameCenter::Read<T> refused(const Fields& f) {
    return {std::nullopt, countError(f.size())};
}

// A failed number wins over the error the message carried, and the value is dropped. Otherwise
// value and error are both passed on, so a result can arrive together with an error.
template <typename T>
GameCenter::Read<T> finish(NumberReader& r, T value, GameCenter::Error error) {
    if (r.failed) return {std::nullopt, notANumber(*r.failed), true};
    return {std::move(value), std::move(error)};
}

}  // namespace

// These texts are the keys under which ENG_MESSAGES registers the handlers, so a changed text here
// no longer matches what the native side sends.
const char* GameCenter::MessageName(Message m) {
    switch (m) {
        case Message::AuthenticationEvent:
            return "OnGameCenterAuthenticationEvent";
        case Message::LoadFriendsComplete:
            return "OnGameCenterLoadFriendsComplete";
        case Message::LoadPlayersComplete:
            return "OnGameCenterLoadPlayersComplete";
        case Message::LoadPhotoComplete:
            return "OnGameCenterLoadPhotoComplete";
        case Message::RequestComplete:
            return "OnGameCenterRequestComplete";
        case Message::LoadLeaderboardComplete:
            return "OnGameCenterLoadLeaderboardComplete";
        case Message::LoadAchievementsComplete:
            return "OnGameCenterLoadAchievementsComplete";
        case Message::LoadAchievementDescriptionsComplete:
            return "OnGameCenterLoadAchievementDescriptionsComplete";
        case Message::ViewDismissed:
            return "OnGameCenterViewDismissed";
    }
    return "OnGameCenterUnknown";
}

// One pass from left to right: for "a&#124;b" the hit is at 1, "a" and "|" are appended, at moves
// to 7 and the tail "b" follows. The output is never longer than the input, so the reserve is
// enough. Text without the escape is returned unchanged.
std::optional<std::string> GameCenter::UnescapeResultString(const std::optional<std::string>& text) {
    if (!text || text->find(ESCAPED_SEPARATION_CHAR) == std::string::npos) return text;
    std::string out;
    out.reserve(text->size());
    std::size_t at = 0;
    for (std::size_t hit; (hit = text->find(ESCAPED_SEPARATION_CHAR, at)) != std::string::npos;) {
        out.append(*text, at, hit - at);
        out += SEPARATION_CHAR;
        at = hit + ESCAPED_SEPARATION_CHAR.size();
    }
    out.append(*text, at, std::string::npos);
    return out;
}

std::string GameCenter::EscapeResultString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == SEPARATION_CHAR)
            out += ESCAPED_SEPARATION_CHAR;
        else
            out += c;
    }
    return out;
}

// The views point into the given text, which must stay alive while the fields are used. An empty
// text gives one empty field, not zero. After a trailing bar at equals the size, where substr is
// still valid and yields the last empty field.
GameCenter::Fields GameCenter::Split(std::string_view text) {
    Fields fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t bar = text.find(SEPARATION_CHAR, at);
        if (bar == std::string_view::npos) {
            fields.push_back(text.substr(at));
            return fields;
        }
        fields.push_back(text.substr(at, bar - at));
        at = bar + 1;
    }
}

// The lower bounds matter because n is unsigned: with n = 1, n - 2 wraps to a multiple of 3, so an
// achievements message without an error field would pass and f[1] would be read past the end.
bool GameCenter::FieldCountAccepted(Message m, std::size_t n) {
    switch (m) {
        case Message::AuthenticationEvent:
        case Message::RequestComplete:
            return n == 2;
        case Message::LoadFriendsComplete:
            return n >= 2;
        case Message::LoadPlayersComplete:
            return n >= 2 && (n - 2) % 4 == 0;
        case Message::LoadPhotoComplete:
            return n == 4;
        case Message::LoadLeaderboardComplete:
            // Five leading fields, then six per score with the local player's first: 11 fields
            // carry no further score, 17 carry one. Without n >= 11 a count of 5 would pass and
            // the local score would be read past the end.
            return n == 2 || (n >= 11 && (n - 5) % 6 == 0);
        case Message::LoadAchievementsComplete:
            return n >= 2 && (n - 2) % 3 == 0;
        case Message::LoadAchievementDescriptionsComplete:
            return n >= 2 && (n - 2) % 8 == 0;
        case Message::ViewDismissed:
            return n == 3;
    }
    return false;
}

std::optional<int32_t> GameCenter::ReadInt32(std::string_view field) {
    return readNumber<int32_t>(field);
}

GameCenter::Error GameCenter::ReadError(std::string_view field) {
    if (field.empty()) return std::nullopt;
    return unescaped(field);
}

// Two fields, the id and the error, mean no list at all, which is not the same as an empty list.
// "7||a|b" gives the friends a and b and no error.
GameCenter::Read<std::vector<std::string>> GameCenter::ReadFriends(const Fields& f) {
    if (!FieldCountAccepted(Message::LoadFriendsComplete, f.size()))
        return refused<std::vector<std::string>>(f);
    Read<std::vector<std::string>> r{std::nullopt, ReadError(f[1])};
    if (f.size() == 2) return r;
    r.value.emplace();
    for (std::size_t i = 2; i < f.size(); ++i) r.value->emplace_back(f[i]);
    return r;
}

GameCenter::Read<std::vector<GameCenter::Player>> GameCenter::ReadPlayers(const Fields& f) {
    if (!FieldCountAccepted(Message::LoadPlayersComplete, f.size())) return refused<std::vector<Player>>(f);
    Read<std::vector<Player>> r{std::nullopt, ReadError(f[1])};
    if (f.size() == 2) return r;
    r.value.emplace();
    // Four fields per player: six fields give one round at 2, then at = 6 fails the test.
    for (std::size_t at = 2; at + 3 < f.size(); at += 4) {
        Player p;
        p.playerID = std::string(f[at]);
        p.alias = unescaped(f[at + 1]);
        p.displayName = unescaped(f[at + 2]);
        if (p.displayName.empty()) p.displayName = p.alias;
        p.isFriend = flag(f[at + 3]);
        r.value->push_back(std::move(p));
    }
    return r;
}

GameCenter::Read<GameCenter::ImageSize> GameCenter::ReadPhoto(const Fields& f) {
    if (!FieldCountAccepted(Message::LoadPhotoComplete, f.size())) return refused<ImageSize>(f);
    NumberReader n{f, std::nullopt};
    // Braces evaluate from left to right, so a bad width is reported before a bad height. Both
    // must be numbers even when the message carries an error.
    ImageSize size{n.number<int32_t>(2), n.number<int32_t>(3)};
    return finish(n, size, ReadError(f[1]));
}

GameCenter::Read<GameCenter::Leaderboard> GameCenter::ReadLeaderboard(const Fields& f) {
    if (!FieldCountAccepted(Message::LoadLeaderboardComplete, f.size())) return refused<Leaderboard>(f);
    if (f.size() == 2) return {std::nullopt, ReadError(f[1])};
    NumberReader n{f, std::nullopt};
    // Category, range and scopes are not in the message and keep their defaults here.
    Leaderboard board;
    board.title = std::string(f[2]);
    board.groupIdentifier = noneWhenEmpty(f[3]);
    board.maxRange = n.number<uint32_t>(4);
    board.localPlayerScore = n.score(5);
    // The division counts the local player's score too, hence the - 1: 23 fields give 18 / 6 - 1 =
    // 2 scores, starting at fields 11 and 17.
    const std::size_t count = (f.size() - 5) / 6 - 1;
    board.scores.reserve(count);
    for (std::size_t k = 0; k < count; ++k) board.scores.push_back(n.score(11 + 6 * k));
    return finish(n, std::move(board), ReadError(f[1]));
}

GameCenter::Read<std::vector<GameCenter::Achievement>> GameCenter::ReadAchievements(const Fields& f) {
    if (!FieldCountAccepted(Message::LoadAchievementsComplete, f.size()))
        return refused<std::vector<Achievement>>(f);
    if (f.size() == 2) return {std::nullopt, ReadError(f[1])};
    NumberReader n{f, std::nullopt};
    std::vector<Achievement> list;
    // Three fields per achievement, so five fields give one. One bad number in any of them
    // discards the whole list.
    for (std::size_t at = 2; at + 2 < f.size(); at += 3) {
        Achievement a;
        a.identifier = std::string(f[at]);
        a.percentComplete = n.number<float>(at + 1);
        a.lastReportedDate = n.date(at + 2);
        list.push_back(std::move(a));
    }
    return finish(n, std::move(list), ReadError(f[1]));
}

GameCenter::Read<std::vector<GameCenter::AchievementDescription>> GameCenter::ReadAchievementDescriptions(
    const Fields& f) {
    if (!FieldCountAccepted(Message::LoadAchievementDescriptionsComplete, f.size()))
        return refused<std::vector<AchievementDescription>>(f);
    if (f.size() == 2) return {std::nullopt, ReadError(f[1])};
    NumberReader n{f, std::nullopt};
    std::vector<AchievementDescription> list;
    // Eight fields per description; only maximumPoints, the fifth, can make the message
    // unreadable.
    for (std::size_t at = 2; at + 7 < f.size(); at += 8) {
        AchievementDescription d;
        d.identifier = std::string(f[at]);
        d.title = unescaped(f[at + 1]);
        d.unachievedDescription = unescaped(f[at + 2]);
        d.achievedDescription = unescaped(f[at + 3]);
        d.maximumPoints = n.number<int32_t>(at + 4);
        d.replayable = flag(f[at + 5]);
        d.hidden = flag(f[at + 6]);
        d.groupIdentifier = noneWhenEmpty(f[at + 7]);
        list.push_back(std::move(d));
    }
    return finish(n, std::move(list), ReadError(f[1]));
}

// This message has neither id nor error, so its data starts at field 0 and finish is not used. The
// numbers are cast without a range check: "-1" becomes Default, and a number without an enumerator
// is kept as it is.
GameCenter::Read<GameCenter::Dismissal> GameCenter::ReadDismissal(const Fields& f) {
    if (!FieldCountAccepted(Message::ViewDismissed, f.size())) return refused<Dismissal>(f);
    NumberReader n{f, std::nullopt};
    Dismissal d;
    d.state = static_cast<ShowViewState>(n.number<int32_t>(0));
    d.category = noneWhenEmpty(f[1]);
    d.timeScope = static_cast<LeaderboardTimeScope>(n.number<int32_t>(2));
    if (n.failed) return {std::nullopt, notANumber(*n.failed), true};
    return {d, std::nullopt};
}
