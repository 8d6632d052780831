/*
 * Fetches player profiles from the server and caches them by user id. A request takes the lock and
 * remembers the id; the reply releases the lock, is read into a record, stored under that id and
 * announced by an event. A failed reply queues a banner instead, and an unreadable one is only
 * logged. Since a single remembered id links reply to player, the lock is what keeps a record from
 * landing under the wrong id.
 */
#include "online/account/profile/PlayerInfoManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
using Json = MyJsonData::Json;

// Holds the instance outside the class so that ResetForTests can drop it and a late reply can see
// that it is gone without creating a new one.
std::unique_ptr<PlayerInfoManager>& slot() {
    static std::unique_ptr<PlayerInfoManager> s;
    return s;
}

// The integer rule: the value's text as a 32-bit integer; 0 when absent or not an integer. An absent,
// null or empty text gives 0 as well, so the text rule of the reply reads the same way.
int32_t intRule(const Json& data, std::string_view key) {
    return MyJsonData::GetInt(data, key);
}
// The presence rule: the integer rule, only when the key is there.
int32_t presenceRule(const Json& data, std::string_view key) {
    return MyJsonData::Find(data, key) ? intRule(data, key) : 0;
}

// Empty pieces are kept, because callers read meaning from the position: "a,,b" gives three pieces
// and "a," gives two. An empty text gives one empty piece, so callers test for that first.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A threshold of the week's top-run tournament: a whole 32-bit integer, blanks around allowed.
int32_t threshold(const std::string& piece) {
    const auto first = piece.find_first_not_of(" \t\r\n");
    const auto last = piece.find_last_not_of(" \t\r\n");
    int32_t v = 0;
    if (first != std::string::npos) {
        const char* b = piece.data() + first;
        const char* e = piece.data() + last + 1;
        // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
        if (*b == '+') ++b;
        const auto [ptr, ec] = std::from_chars(b, e, v);
        // The whole piece must be consumed: " 1200 " is read as 1200, while "12a", a blank piece
        // or a number beyond 32 bits ends in the exception.
        if (ec == std::errc() && ptr == e) return v;
    }
    throw std::runtime_error("the top-run threshold \"" + piece + "\" is not an integer");
}

// The real-time PVP major level of a full rank value: its hundred-millions, at least 1.
int32_t rankLevel(int32_t value) {
    // For example 350000000 gives level 3, and 0 for an absent value gives level 1.
    return std::max(1, value / 100000000);
}
}  // namespace

PlayerInfoManager& PlayerInfoManager::Instance() {
    if (!slot()) slot() = std::make_unique<PlayerInfoManager>();
    return *slot();
}

void PlayerInfoManager::ResetForTests() {
    slot().reset();
}

eng::Event<const std::string&>& PlayerInfoManager::OnGetPlayerInfoDataSuccess() {
    static eng::Event<const std::string&> e;
    return e;
}

// The manager keeps ownership. The pointer stays good until a new record is stored under the same
// id, which destroys the old one, so a holder must look it up again when the arrival event names
// that id.
PlayerInfoData* PlayerInfoManager::GetData(const std::string& userId) {
    const auto it = m_data.find(userId);
    return it == m_data.end() ? nullptr : it->second.get();
}

void PlayerInfoManager::Store(const std::string& playerId, PlayerInfoData data) {
    // Stored before the event is raised, so a subscriber calling GetData from its handler finds
    // the new record.
    m_data[playerId] = std::make_unique<PlayerInfoData>(std::move(data));
    OnGetPlayerInfoDataSuccess().invoke(playerId);
}

void PlayerInfoManager::RequestPlayerInfo(const std::string& playerId) {
    // The caller gets no sign that its request was dropped; requesting() tells beforehand whether
    // one is running.
    if (m_requestLock) return;
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/getUserInfo";
    const std::string channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    request.wwwform = {{"playerId", playerId},
                       {"t", channel},
                       {"version", version},
                       {"sortId", RealPVPManager::Instance().ActivityID()}};
    request.checksumArray = {playerId, channel, version};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request),
                                                     [](const GenericNetworkManager::NetworkResult& nr) {
                                                         // Looked up again: the reply comes frames later.
                                                         if (slot()) slot()->OnRequestPlayerInfoCallback(nr);
                                                     });
    // The id and the lock may be set after the call only because the reply comes in a later frame.
    // The callback reads this id to file the record, so it must not change while the lock is held.
    m_playerId = playerId;
    m_requestLock = true;
}

// Works in two steps: the values are read one by one, then the counts and bests are corrected
// against each other. The order matters, as the corrections need the week's trophy and the season
// grade already worked out.
PlayerInfoData PlayerInfoManager::ReadPlayerInfoData(const Json& data) {
    if (!data.is_object()) throw std::runtime_error("the reply has no \"data\" object");
    PlayerInfoData d;
    const std::string grade = MyJsonData::GetString(data, "grade");
    // A missing grade means level 1, whereas a grade that is present but not an integer gives 0
    // through the integer rule.
    d.level = grade.empty() ? 1 : intRule(data, "grade");
    d.maxScore = intRule(data, "hscore");
    d.highScoreMonthRank = intRule(data, "rank");
    d.highScoreMaxRank = intRule(data, "MaxHighRank");
    d.topRunMaxTrophy = intRule(data, "MaxTopRunTrophy");
    d.pvpSeasonGrade =
        PVPManager::GetPvpLevelFromCup(presenceRule(data, "trophy"), presenceRule(data, "trophyRank")).Rank;
    d.pvpMaxGrade =
        PVPManager::GetPvpLevelFromCup(presenceRule(data, "MaxPvpGrade"), presenceRule(data, "MaxPvpRank"))
            .Rank;
    d.hasCharacters = intRule(data, "roleNum");
    d.hasRovurirediz = intRule(data, "skidsNum");
    d.hasTreasures = intRule(data, "collectednum");
    d.currentCharacter = intRule(data, "Character");
    d.currentHoverboard = intRule(data, "Hoverboard");
    d.characterTheme = intRule(data, "CharacterTheme");
    d.hoverboardTheme = intRule(data, "HoverboardTheme");
    d.SuperVIP = intRule(data, "SuperVIP");
    d.TenTimesScore = intRule(data, "TenTimesScore");
    d.Revive = intRule(data, "ReviveRelay");
    d.DoubleCoin = intRule(data, "doubleCoin");
    d.realPvpLevel = rankLevel(intRule(data, "RealPvpLevel"));
    // The best level can't fall below the current one: a stored best of 2 with a current level of
    // 3 becomes 3.
    d.realPvpMaxLevel = std::max(intRule(data, "MaxRealPvpLevel"), d.realPvpLevel);
    // The text "10003,,20001" gives three slots with the middle one empty. Without the key the
    // optional stays unset, which readers must tell apart from a list of empty slots.
    if (const std::string wear = MyJsonData::GetString(data, "wearId"); !wear.empty())
        d.wearTreasure = split(wear, ',');

    // The week's trophy: the position of the first threshold the score reaches; they come best first.
    const int32_t score = intRule(data, "score");
    if (const std::string scores = MyJsonData::GetString(data, "scores"); !scores.empty()) {
        const std::vector<std::string> pieces = split(scores, ',');
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // An empty piece is passed over but still uses up its position. With "5000,,1000" and
            // a score of 1200 the first threshold is too high, the second is skipped and the third
            // is reached, so the trophy is 3. Pieces after the first match are never parsed, so a
            // bad one there does not throw.
            if (pieces[i].empty()) continue;
            if (threshold(pieces[i]) <= score) {
                d.topRunWeekTrophy = static_cast<int32_t>(i + 1);
                break;
            }
        }
    }

    // The counts of characters and boards are shown as at least 1, even when the reply lacks them.
    d.hasCharacters = std::max(d.hasCharacters, 1);
    d.hasRovurirediz = std::max(d.hasRovurirediz, 1);
    if (d.highScoreMaxRank == 0 || d.highScoreMonthRank < d.highScoreMaxRank)
        d.highScoreMaxRank = d.highScoreMonthRank;
    if (d.topRunMaxTrophy == 0 || d.topRunWeekTrophy < d.topRunMaxTrophy)
        d.topRunMaxTrophy = d.topRunWeekTrophy;
    // A larger grade is better here, so a season grade of 5 lifts a best of 3 to 5.
    if (d.pvpMaxGrade == 0 || d.pvpSeasonGrade > d.pvpMaxGrade) d.pvpMaxGrade = d.pvpSeasonGrade;
    return d;
}

void PlayerInfoManager::OnRequestPlayerInfoCallback(const GenericNetworkManager::NetworkResult& nr) {
    // Released before anything else, so the lock is freed on failure too and a subscriber of the
    // arrival event can start the next fetch from its handler.
    m_requestLock = false;
    // Both codes must be 0: a failure in either one ends here, and records cached earlier stay
    // untouched.
    if (nr.resultCode != 0 || nr.contentCode != 0) {
        // The month-card banner in its network-error form: the error text in place of its title, and no
        // awards, whatever an earlier banner left in its list.
        UISlideInMonthCard::listAwards.reset();
        UISlideInMonthCard::strNetError = Strings::Get("ACTIVITY_NETWORK_ERROR");
        UIScreenController::QueueSlideIn(SlideInType::MonthCard, Strings::Get("MONTH_CARD_TO_COLLECT"));
        return;
    }
    try {
        const Json* data = nr.jsonData ? MyJsonData::Find(*nr.jsonData, "data") : nullptr;
        if (!data) throw std::runtime_error("the reply has no \"data\" object");
        // The record is built completely before it enters the map, so a reply that throws while
        // being read leaves the previous record in place.
        auto record = std::make_unique<PlayerInfoData>(ReadPlayerInfoData(*data));
        m_data[m_playerId] = std::move(record);
        // A copy: a subscriber may ask for another player, which rewrites m_playerId.
        const std::string id = m_playerId;
        OnGetPlayerInfoDataSuccess().invoke(id);
    } catch (const std::exception& e) {
        // Exceptions thrown by subscribers end up here too, since the event is raised inside the
        // try block; by then the record is already stored.
        eng::Log::error(std::string("OnRequestPlayerInfoCallback Error Msg = ") + e.what());
    }
}
