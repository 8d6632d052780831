/*
 * Fetches the daily word from a server and hands it with its remaining seconds to the profile's
 * missions, and works out which day of the reward row the player is on. One script instance lives
 * across scenes; it asks once at start and again when one of two screens opens after the word has
 * run out. Requests run as a routine that is limited by a minimum interval, waits for the
 * transfer, and passes the reply to ReadReply. A failed transfer or an unreadable reply leaves the
 * stored word untouched.
 */
#include "meta/progression/DailyWord.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "data/store/BuildKeys.h"
#include "data/store/Globals.h"
#include "engine/codec/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/net/WebTransfer.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "ui/framework/UIScreenController.h"

namespace {
std::mt19937& Rng() {
    // Its own generator: a key drawn from the engine's stream would shift the seeded draws of the run
    // by every request, and seeded sessions would no longer repeat.
    thread_local std::mt19937 rng{std::random_device{}()};
    return rng;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the given text, so the text must outlive the result.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

// Returns the remembered instance, or searches the world for one and remembers it. Null when no
// engine runs or the world holds none.
DailyWord* DailyWord::Instance() {
    if (DailyWord* d = _instance.get()) return d;
    if (!eng::Engine::hasCurrent()) return nullptr;
    _instance = eng::World::current().findFirst<DailyWord>();
    return _instance.get();
}

// Does nothing when an instance already exists, so repeated calls are harmless. The node is kept
// across scenes, so the script and its screen subscription outlast a scene change.
void DailyWord::Init() {
    if (Instance() != nullptr || !eng::Engine::hasCurrent()) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("DailyWord");
    world.keepAcrossScenes(node);
    node.add<DailyWord>();
}

void DailyWord::awake() {
    // The first instance to wake keeps the place; a later one does not take it over.
    if (!_instance) _instance = this;
}

void DailyWord::start() {
    DownloadDaily();
    _autoSyncer = UIScreenController::OnChangedScreen().subscribeScoped(
        [this](const std::string& screen) { AutoSyncer(screen); });
}

void DailyWord::onDestroy() {
    if (!stoppingFromEditor) _autoSyncer.reset();
    // Only the registered instance clears the link, so destroying another copy leaves the real one
    // reachable.
    if (_instance.get() == this) _instance = nullptr;
}

void DailyWord::DownloadDaily() {
    startRoutine(DownloadRoutine(), "DownloadDaily");
}

void DailyWord::DownloadDailyIfExpired() {
    if (PlayerInfo::Instance().Missions().dailyWordTimeLeftSeconds() <= 0) DownloadDaily();
}

void DailyWord::AutoSyncer(const std::string& screenName) {
    if (screenName == "FrontUI" || screenName == "GameoverUI") DownloadDailyIfExpired();
}

eng::Routine DailyWord::DownloadRoutine() {
    const Tovrik::DateTime now = ProfileClock::NowUtc();
    // Compared in ticks; a request exactly at the interval is still held back, and the next one
    // needs a strictly longer gap.
    if (now.Ticks() - _lastRequestTime.Ticks() <= kRequestIntervalSeconds * Tovrik::TimeSpan::TicksPerSecond)
        co_return;
    // Noted before the wait, so a call made while a request is under way returns at once, and a
    // failed request also uses up the interval.
    _lastRequestTime = now;
    const std::string key = GenerateKey();
    ++requestsSent;
    const std::unique_ptr<net::WebTransfer> transfer =
        net::WebTransfer::postForm(Globals::DAILY_QUEST_URL(), {{"key", key}});
    // The routine's frame owns the transfer through the whole wait, which keeps this plain pointer
    // valid for the lambda.
    const net::WebTransfer* t = transfer.get();
    co_yield eng::WaitUntil{[t] { return t->isDone(); }};
    if (!transfer->error().empty()) {
        // An unreachable server (or the services switched off) was warned of once by the transfer layer:
        // a warning at every request would fill a run without the services.
        if (transfer->unreachable())
            Log("DailyWord.DownloadDaily: " + transfer->error());
        else
            LogWarning("DailyWord.DownloadDaily: " + transfer->error());
        co_return;
    }
    const std::string& reply = transfer->text();
    if (reply.find("word") == std::string::npos) {
        LogError("DailyWord.DownloadDaily: the reply names no word. Checksum failed");
        co_return;
    }
    // a reply of another shape leaves the word and its expiry as they are
    const auto word = ReadReply(reply);
    if (!word) co_return;
    PlayerInfo::Instance().Missions().InitDailyWord(word->word, word->secondsLeft);
}

// Indexes outside the five days are clamped: -1 gives the first day's reward and 7 the fifth.
DailyWord::DailyWordReward DailyWord::GetRewardForDay(int dayIndex) {
    return REWARDS[static_cast<std::size_t>(std::clamp(dayIndex, 0, 4))];
}

DailyWord::DailyWordPayload DailyWord::GetDailyWordPayload() {
    bool today = false;
    const int streak = PlayerInfo::Instance().Missions().GetDailyWordDaysInARow(today);
    DailyWordPayload payload;
    payload.todayCompleted = today;
    // The index counts from 0. With a streak of 3 and today's word done it is 2, the day just
    // completed; with today still open it is 3, the day to play for. A full streak of 5 with today
    // open gives 5, which GetRewardForDay clamps to the last reward.
    payload.activeDayIndex = std::clamp(streak, 0, 5) - (today ? 1 : 0);
    return payload;
}

// Four letters, a number without leading zeros and two letters, so 7 to 9 characters, such as
// ABCD42EF.
std::string DailyWord::GenerateKey() {
    return RandomString(4) + std::to_string(RandomNumber(0, 999)) + RandomString(2);
}

std::string DailyWord::RandomString(int size) {
    std::string out;
    if (size < 1) return out;
    std::uniform_int_distribution<int> letter(0, 25);
    for (int i = 0; i < size; ++i) out += static_cast<char>('A' + letter(Rng()));
    return out;
}

// The upper bound is excluded: 0 and 999 give 0 to 998. An empty or reversed range returns min.
int DailyWord::RandomNumber(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Rng());
}

// Replaces byte by byte, so a character that takes three bytes in UTF-8 becomes three question
// marks before hashing.
std::string DailyWord::GetSHA1Hash(std::string_view dataString) {
    std::string ascii(dataString);
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) > 0x7f) c = '?';
    return codec::sha1Hex(ascii);
}

// Needs at least ten parts. The hash runs over parts 0 to 2, the key, the build's check value and
// parts 4 to 9, in that order, and must equal part 3. Without a check value in the build, nothing
// passes.
bool DailyWord::SHA1HashCheck(const std::vector<std::string>& rawData, std::string_view key) {
    if (rawData.size() < 10) return false;
    const std::string& check = BuildKeys::Get(BuildKeys::kDailyQuest);
    if (check.empty()) return false;
    std::string joined = rawData[0] + rawData[1] + rawData[2];
    joined += key;
    joined += check;
    for (std::size_t i = 4; i <= 9; ++i) joined += rawData[i];
    return GetSHA1Hash(joined) == rawData[3];
}

// Reads by position between colons, not as JSON. For instance
// {"a":1,"b":2,"c":{"word":"tree","d":3600}} splits so that part 4 is "tree","d" and part 5 is
// 3600}}, which gives tree and 3600. One more or one fewer colon before the word shifts both
// parts. The reason is filled only on failure and may be left null.
std::optional<DailyWord::ServerWord> DailyWord::ReadReply(std::string_view replyText, std::string* reason) {
    const auto fail = [&](std::string why) -> std::optional<ServerWord> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (replyText.find("word") == std::string_view::npos) return fail("the reply names no word");
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t colon = replyText.find(':', from);
        pieces.push_back(replyText.substr(from, colon == std::string_view::npos ? colon : colon - from));
        if (colon == std::string_view::npos) break;
        from = colon + 1;
    }
    if (pieces.size() < 6) return fail("the reply has too few parts");
    const std::string_view quoted = pieces[4].substr(0, pieces[4].find(','));
    // the word stands between two quotation marks, which may enclose nothing
    if (quoted.size() < 2) return fail("the reply's word is not quoted");
    ServerWord out;
    out.word = std::string(quoted.substr(1, quoted.size() - 2));
    std::string seconds(pieces[5]);
    // The closing braces of the reply hang on the last number and must go before it is parsed.
    for (std::size_t at; (at = seconds.find("}}")) != std::string::npos;) seconds.erase(at, 2);
    std::string_view number = trimmed(seconds);
    // an integer may carry its sign, a plus as well as a minus
    if (number.size() > 1 && number.front() == '+' && number[1] != '-') number.remove_prefix(1);
    // from_chars takes neither leading blanks nor a plus sign, hence the trimming above. The whole
    // text must be used up, so 36x fails, as does a number too large for the field.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out.secondsLeft);
    if (number.empty() || ec != std::errc{} || end != number.data() + number.size())
        return fail("the reply's seconds left are no number");
    return out;
}

// With a context node, its name follows the message in parentheses; the two functions below do the
// same at their own level.
void DailyWord::LogError(const std::string& msg, const eng::Node* context) {
    eng::Log::error(context ? msg + " (" + context->name() + ")" : msg);
}
void DailyWord::LogWarning(const std::string& msg, const eng::Node* context) {
    eng::Log::warning(context ? msg + " (" + context->name() + ")" : msg);
}
void DailyWord::Log(const std::string& msg, const eng::Node* context) {
    eng::Log::info(context ? msg + " (" + context->name() + ")" : msg);
}
