/*
 * Runs a tester's panel. The constructor builds a table of entries, each with a kind, a type and a
 * display name, and a press comes back as a type with either typed text (OnClickSureButton) or a
 * switch value (OnClickBoolButton). Both ask GateOpen first and return true when the entry was
 * handled, false when it was not. Typed numbers pass strict parsers, and text that does not fit
 * goes to Refuse, before the profile or a manager is changed. PauseForPanel, PanelShown and
 * PanelHidden share one saved time scale, which the GameSpeed entry can overrule.
 */
#include "debug/DebugSystemManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/collection/CollectManager.h"
#include "events/collection/GatherExchangeManager.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/FreeCharacterManager.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/DailyTaskUI.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/AvatarFrameManager.h"
#include "online/friends/FriendGiftManager.h"
#include "online/leaderboards/TopRunRewards.h"
#include "pvp/opponents/HPowerupManager.h"
#include "run/control/Game.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/SpawnPointManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using B = DebugSystemManager::DebugButtonType;
using T = DebugSystemManager::DebugType;

// Lists the six blanks by hand, so the answer does not depend on the locale and a negative char is
// no problem, as it would be for std::isspace.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Narrows the view without copying, so the result still points into the caller's text. Text made
// only of blanks comes back empty, which the parsers test for after the call.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The typed letters as UTF-16 units, one per character of the name's alphabet (every name letter lies
// in the basic plane); broken bytes and characters beyond it are skipped.
std::u16string Utf16Letters(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading byte tells how many continuation bytes follow. 0xC3 shifted right by 5 gives
        // 6, so one more byte is expected; a stray continuation byte such as 0xA9 matches no
        // pattern and gives -1.
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        // The negative case must be tested first, since -1 cast to size_t would be huge. The
        // second test catches a character cut off at the end of the text, so the loop below never
        // reads past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        // Keeps only the payload bits of the leading byte; each continuation byte then adds six.
        // For the bytes C3 A9 this starts at 3, and (3 << 6) | 0x29 gives 0xE9.
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        // Only the leading byte is dropped, so the byte that broke the sequence is looked at
        // again: C3 41 still yields the letter 0x41.
        if (!ok) {
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Surrogate values are not characters, and anything above 0xFFFF would need two units,
        // which would break the rule of one unit per letter.
        if (cp <= 0xFFFF && (cp < 0xD800 || cp > 0xDFFF)) out.push_back(static_cast<char16_t>(cp));
    }
    return out;
}

// The pickup manager's debug switches flip; the panel asks for a state instead.
void SetPickupSwitch(PickupManager& m, std::initializer_list<SpawnSetup::SpawnPrefabType> kinds, bool on,
                     void (PickupManager::*flip)()) {
    // One flip serves the whole group, so the group counts as on as soon as one of its kinds is
    // on. Flipping only on a difference makes a repeated request harmless: asking for on twice
    // calls the flip once, provided that flip turned a listed kind on.
    bool now = false;
    for (SpawnSetup::SpawnPrefabType k : kinds) now = now || m.IsDebugProbabilityOn(k);
    if (now != on) (m.*flip)();
}

// Switches collisions between the character layer and one other layer off when ignore is true and
// back on when it is false. Without a current engine, or with a negative layer index, it returns
// without touching physics.
void IgnoreRunnerCollisions(int otherLayer, bool ignore) {
    if (!eng::Engine::hasCurrent()) return;
    const int character = Layers::Instance().Character;
    if (character < 0 || otherLayer < 0) return;
    eng::Physics::current().ignoreLayerCollision(character, otherLayer, ignore);
}

// Maps the achievement entries to their counters. The default stands for MissionPvpFight, the one
// such entry without a case of its own, so a new counter entry needs a case here or it would add
// to PVP_WIN.
Stat StatOf(T type) {
    switch (type) {
        case T::MissionGiveFriendSkateboard:
            return Stat::Give_Friend_Skateboard_Count;
        case T::MissionPvpKing:
            return Stat::PVP_King;
        case T::REAL_PVP_FIGHT_Beyond:
            return Stat::REAL_PVP_FIGHT_Beyond;
        case T::REAL_PVP_FIGHT_Beyond_Self:
            return Stat::REAL_PVP_FIGHT_Beyond_Self;
        case T::REAL_PVP_FIGHT_NumberOne:
            return Stat::REAL_PVP_FIGHT_NumberOne;
        case T::REAL_PVP_FIGHT_WIN_MAX:
            return Stat::REAL_PVP_FIGHT_WIN_MAX;
        case T::REAL_PVP_FIGHT_Friend:
            return Stat::REAL_PVP_FIGHT_Friend;
        default:
            return Stat::PVP_WIN;
    }
}

}  // namespace

// The first call builds the table and fetches its names, so the texts must be available by then.
DebugSystemManager& DebugSystemManager::Instance() {
    static DebugSystemManager manager;
    return manager;
}

DebugSystemManager::DebugSystemManager() {
    // Appends to the table, so the order of the calls below is the order of the entries. The kind
    // has to match the handler that knows the type: inputButton entries are handled by
    // OnClickSureButton, boolButton and OneButton entries by OnClickBoolButton. The names are
    // looked up here once and kept as they were at that moment.
    const auto add = [this](B kind, T type, std::string name) {
        debugSystemData.emplace_back(kind, type, std::move(name));
    };
    add(B::boolButton, T::UseLocalTime, Strings::Get(std::string_view("DEBUG_SYSTEM_USE_LOCAL_TIME")));
    add(B::inputButton, T::RewardAvatarFrame,
        Strings::Get(std::string_view("DEBUG_SYSTEM_REWARD_AVATAR_FRAME")));
    add(B::boolButton, T::RefreshDailyMission,
        Strings::Get(std::string_view("DEBUG_SYSTEM_REFRESH_DAILY_MISSION")));
    add(B::boolButton, T::HuntToken, Strings::Get("DEBUG_SYSTEM_WEEK_TOKEN"));
    add(B::boolButton, T::VideoMysteryBox, Strings::Get(std::string_view("DEBUG_SYSTEM_VIDEO_MYSTERY_BOX")));
    add(B::boolButton, T::WeekendProbabilty, Strings::Get("DEBUG_SYSTEM_WEEK_CHARACTER"));
    add(B::inputButton, T::WeekendCharacterWord, Strings::Get("DEBUG_SYSTEM_WEEK_CHARACTER_WORD"));
    add(B::inputButton, T::MissionLevel, Strings::Get("MISSION_POPUP_MISSION_SET_NUMBER") + "+?");
    add(B::inputButton, T::OpenMysteryBoxTimes, Strings::Get("UPGRADES_MYSTERY_BOX"));
    add(B::inputButton, T::OpenSuperMysteryBoxTimes, Strings::Get("UPGRADES_SUPER_MYSTERY_BOX"));
    add(B::boolButton, T::GreatWall, Strings::Get(std::string_view("DEBUG_SYSTEM_GREAT_WALL")));
    add(B::boolButton, T::GreatWallRaward, Strings::Get(std::string_view("DEBUG_SYSTEM_GREAT_WALL_REWARD")));
    add(B::boolButton, T::NeverDie, Strings::Get(std::string_view("DEBUG_SYSTEM_NEVER_DIE")));
    add(B::boolButton, T::NeverPickup, Strings::Get(std::string_view("DEBUG_SYSTEM_NEVER_PICKUP")));
    add(B::inputButton, T::GameSpeed, Strings::Get(std::string_view("DEBUG_SYSTEM_GAME_SPEED")));
    add(B::boolButton, T::SuperMysteryBox, Strings::Get(std::string_view("DEBUG_SYSTEM_SUPER_MYSTERY_BOX")));
    add(B::boolButton, T::MysteryBox, Strings::Get(std::string_view("DEBUG_SYSTEM_MYSTERY_BOX")));
    add(B::inputButton, T::AddMedals, Strings::Get(std::string_view("DEBUG_SYSTEM_ADD_MEDALS")));
    add(B::OneButton, T::UnlockCharactersAndHoverboard,
        Strings::Get(std::string_view("DEBUG_SYSTEM_UNLOCK_ALL")));
    add(B::OneButton, T::DeleteAllCharacter,
        Strings::Get(std::string_view("DEBUG_SYSTEM_DELETE_ALL_CHARACTERS")));
    add(B::OneButton, T::DeleteAllHoverboard,
        Strings::Get(std::string_view("DEBUG_SYSTEM_DELETE_ALL_BOARDS")));
    add(B::inputButton, T::AddKeys, Strings::Get(std::string_view("DEBUG_SYSTEM_KEYS")));
    add(B::inputButton, T::Coins, Strings::Get(std::string_view("DEBUG_SYSTEM_COINS")));
    add(B::inputButton, T::FreeCharacterTime,
        Strings::Get(std::string_view("DEBUG_SYSTEM_FREE_CHARACTER_TIME")));
    add(B::boolButton, T::MysteriousMallTest, Strings::Get(std::string_view("DEBUG_SYSTEM_MYSTERIOUS_MALL")));
    add(B::inputButton, T::ZeveCoin, Strings::Get(std::string_view("DEBUG_SYSTEM_ZEVE_COINS")));
    add(B::boolButton, T::ActivityTrip, Strings::Get(std::string_view("DEBUG_SYSTEM_ACTIVITY_TRIP")));
    add(B::inputButton, T::Treasure, Strings::Get(std::string_view("DEBUG_SYSTEM_TREASURE")));
    add(B::inputButton, T::TreasurePiece, Strings::Get(std::string_view("DEBUG_SYSTEM_TREASURE_PIECES")));
    add(B::inputButton, T::ActivityCollectReward,
        Strings::Get(std::string_view("DEBUG_SYSTEM_COLLECT_DRAW")));
    add(B::OneButton, T::WelcomePopup, Strings::Get(std::string_view("DEBUG_SYSTEM_WELCOME_POPUP")));
    add(B::inputButton, T::GatherExchangeCakeNum,
        Strings::Get(std::string_view("DEBUG_SYSTEM_GATHER_CAKES")));
    add(B::inputButton, T::GatherExchangeCakeNumDay,
        Strings::Get(std::string_view("DEBUG_SYSTEM_GATHER_CAKES_DAY")));
    add(B::OneButton, T::GatherExchangeCake_Probabilty,
        Strings::Get(std::string_view("DEBUG_SYSTEM_GATHER_CAKES_OFTEN")));
    add(B::inputButton, T::CollectItem, Strings::Get(std::string_view("DEBUG_SYSTEM_COLLECT_ITEMS")));
    add(B::boolButton, T::CollectItemProbabilty,
        Strings::Get(std::string_view("DEBUG_SYSTEM_COLLECT_ITEMS_OFTEN")));
    add(B::inputButton, T::FriendGiftMail, Strings::Get(std::string_view("DEBUG_SYSTEM_FRIEND_GIFT_MAIL")));
    add(B::boolButton, T::TopRun1, Strings::Get(std::string_view("DEBUG_SYSTEM_TOP_RUN_TEST")));
    add(B::boolButton, T::RealPVPFullEnergy, Strings::Get(std::string_view("DEBUG_SYSTEM_PVP_FULL_ENERGY")));
    add(B::inputButton, T::MissionPvpFight, Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_PVP_WINS")));
    add(B::inputButton, T::MissionGiveFriendSkateboard,
        Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_FRIEND_BOARDS")));
    add(B::inputButton, T::MissionPvpKing, Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_PVP_KING")));
    add(B::inputButton, T::REAL_PVP_FIGHT_Beyond,
        Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_OVERTAKER")));
    add(B::inputButton, T::REAL_PVP_FIGHT_Beyond_Self,
        Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_BEYOND_SELF")));
    add(B::inputButton, T::REAL_PVP_FIGHT_NumberOne,
        Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_NUMBER_ONE")));
    add(B::inputButton, T::REAL_PVP_FIGHT_WIN_MAX,
        Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_FAR_AHEAD")));
    add(B::inputButton, T::REAL_PVP_FIGHT_Friend,
        Strings::Get(std::string_view("DEBUG_SYSTEM_STAT_FRIEND_RACES")));
    add(B::inputButton, T::HolidayMission, Strings::Get(std::string_view("DEBUG_SYSTEM_HOLIDAY_MISSION")));
}

// ---- reading what was typed ---------------------------------------------------------------------------

std::optional<int32_t> DebugSystemManager::ParseWholeNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed by hand. The sign test
    // after it keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12.5" stops at the dot and is refused, and 2147483648 is
    // refused because it does not fit 32 bits. " +12 " gives 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> DebugSystemManager::ParseDecimal(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also reads "inf" and "nan", so the finite test is needed. A NaN would slip
    // through the range check in OnClickSureButton, because every ordered comparison with it is
    // false.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads whole numbers separated by exactly one space: "3 5 10" gives {3, 5, 10}. It is all or
// nothing, so one bad or negative part rejects the list and the caller never sees half of it. Zero
// is accepted.
std::optional<std::vector<int>> DebugSystemManager::ParseDurations(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        const std::string_view part =
            text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        // An empty part means a leading, trailing or doubled space. For "3 " the second part
        // starts at the end of the text, where substr yields an empty view and does not throw.
        const std::optional<int32_t> n = part.empty() ? std::nullopt : ParseWholeNumber(part);
        if (!n || *n < 0) return std::nullopt;
        out.push_back(*n);
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return out;
}

// Adds in 64 bits and brings the result back between floor and the largest 32-bit value, so a
// typed amount cannot wrap a balance round: 2147483000 plus 1000 gives 2147483647. A sum below
// floor gives floor.
int32_t DebugSystemManager::AddSaturated(int32_t current, int64_t delta, int32_t floor) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // delta is at most a 64-bit value added to a 32-bit one: clamp delta first so the sum cannot wrap.
    const int64_t d = delta > 2 * kMax ? 2 * kMax : delta < -2 * kMax ? -2 * kMax : delta;
    int64_t sum = static_cast<int64_t>(current) + d;
    if (sum < floor) sum = floor;
    if (sum > kMax) sum = kMax;
    return static_cast<int32_t>(sum);
}

// Takes the first three runs of digits as year, month and day and ignores whatever separates them,
// so "2024/3/5 10:20" is shown as 2024-03-05. Too few runs or a value out of range gives the text
// for an unknown time.
std::string DebugSystemManager::ServerDateText(std::string_view shareSystime) {
    int parts[3] = {0, 0, 0};
    int found = 0;
    std::size_t i = 0;
    while (found < 3 && i < shareSystime.size()) {
        if (shareSystime[i] < '0' || shareSystime[i] > '9') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < shareSystime.size() && shareSystime[j] >= '0' && shareSystime[j] <= '9') ++j;
        int v = 0;
        const auto [end, ec] = std::from_chars(shareSystime.data() + i, shareSystime.data() + j, v);
        // A run too long for an int, such as 20240305101500, ends the scan. Fewer than three parts
        // are then found, and the date counts as unknown.
        if (ec != std::errc()) break;
        parts[found++] = v;
        i = j;
    }
    const bool valid = found == 3 && parts[0] >= 1 && parts[0] <= 9999 && parts[1] >= 1 && parts[1] <= 12 &&
                       parts[2] >= 1 && parts[2] <= 31;
    if (!valid)
        return Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME"),
                            {Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME_UNKNOWN"))});
    // The range checks above limit the text to ten characters, so it fits the buffer and n can
    // serve as the string's length.
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", parts[0], parts[1], parts[2]);
    return Strings::Get(std::string_view("DEBUG_SYSTEM_SERVER_TIME"),
                        {std::string(buf, static_cast<std::size_t>(n))});
}

// The view points into the table's own entry, so it must not outlive that entry. A type missing
// from the table gets a general name, so a refusal can still be worded.
std::string_view DebugSystemManager::NameOf(DebugType debugType) const {
    for (const DebugTemplate& entry : debugSystemData)
        if (entry.debugType == debugType) return entry.showName;
    return "debug entry";
}

// ---- the gate and refusals ------------------------------------------------------------------------------

bool DebugSystemManager::GateOpen() {
    // Asked afresh on each press, so switching the debug system off takes effect even while the
    // panel is open.
    if (OnlineSettings::instance().HasDebugSystemOn()) return true;
    eng::Log::warning("DebugSystemManager: the debug system is off; the entry does nothing");
    return false;
}

// Reports rejected input twice: the log gets the reason's id, which reads the same in every
// language, and the player's screen gets the translated reason. It changes nothing else; the
// caller still has to return false.
void DebugSystemManager::Refuse(std::string_view entry, std::string_view text, std::string_view whyId) {
    eng::Log::error("DebugSystemManager: " + std::string(entry) + ": \"" + std::string(text) +
                    "\" refused (" + std::string(whyId) + ")");
    UIScreenController::QueueErrorMessageSlidein(
        Strings::Get(std::string_view("DEBUG_SYSTEM_REFUSED"),
                     {std::string(entry), std::string(text), Strings::Get(whyId)}));
}

// ---- the time scale around the panel --------------------------------------------------------------------

void DebugSystemManager::PauseForPanel() {
    // Only the first call saves the scale. A second call before PanelHidden would otherwise save
    // the 0 set below, and closing the panel would leave the game frozen.
    if (!scaleToRestore_) scaleToRestore_ = eng::Time::timeScale();
    scaleSetByTester_ = false;
    eng::Time::setTimeScale(0.0f);
}

void DebugSystemManager::PanelShown() {
    // Covers a panel opened without PauseForPanel: the current scale is saved but not changed.
    // After PauseForPanel a value is already held, and it must stay, since the current scale is 0
    // by then.
    if (!scaleToRestore_) {
        scaleToRestore_ = eng::Time::timeScale();
        scaleSetByTester_ = false;
    }
}

void DebugSystemManager::PanelHidden() {
    // Puts back the scale from before the panel unless GameSpeed set one meanwhile. With 1.0
    // saved, closing returns to 1.0, but after a typed 2 the game goes on at 2. Clearing the saved
    // value afterwards lets the next opening save afresh.
    if (scaleToRestore_ && !scaleSetByTester_) eng::Time::setTimeScale(*scaleToRestore_);
    scaleToRestore_.reset();
    scaleSetByTester_ = false;
}

// Resets this class's own state only. The saved scale is dropped without being applied, and what
// entries changed elsewhere, such as layer collisions or pickup switches, stays as it is.
void DebugSystemManager::ResetForTests() {
    NeverDie = false;
    UseLocalTime = false;
    OpenMysteryBoxTimes = 0;
    OpenSuperMysteryBoxTimes = 0;
    Instance().scaleToRestore_.reset();
    Instance().scaleSetByTester_ = false;
}

// ---- the actions ----------------------------------------------------------------------------------------

bool DebugSystemManager::OnClickSureButton(DebugType debugType, const std::string& str) {
    // Handles the entries whose text is not a whole number; the rest go on to RunNumberEntry. The
    // gate comes before everything, so a closed gate also means no refusal message.
    if (!GateOpen()) return false;
    switch (debugType) {
        case T::WeekendCharacterWord: {
            IEventManager* active =
                TGEventsManagerController::instance().GetActiveEventManager(TGEventType::CharacterName);
            auto* names = dynamic_cast<CharacterNameEventManager*>(active);
            // The cast gives null both when no event is active and when the active one is of
            // another class, so one test covers the two.
            if (!names) return false;
            // Feeds the letters in one by one in typed order, as if each had been picked up in a
            // run.
            for (char16_t letter : Utf16Letters(str)) names->OnPickup(letter);
            return true;
        }
        case T::FriendGiftMail:
            FriendGiftManager::instance().DebugGiveFriendGift(str);
            return true;
        case T::FreeCharacterTime: {
            // An empty field counts as nothing entered and returns quietly; only text that cannot
            // be read is worth a message.
            if (str.empty()) return false;
            const std::optional<std::vector<int>> times = ParseDurations(str);
            if (!times) {
                Refuse(NameOf(debugType), str, "DEBUG_SYSTEM_REFUSE_DURATIONS");
                return false;
            }
            FreeCharacterManager::Instance().ResetFreeStateTime(*times);
            return true;
        }
        case T::GameSpeed: {
            const std::optional<float> scale = ParseDecimal(str);
            // Both limits are allowed values, so 0 is accepted and freezes the game on purpose.
            if (!scale || *scale < 0.0f || *scale > kMaxTimeScale) {
                Refuse(NameOf(debugType), str, "DEBUG_SYSTEM_REFUSE_TIME_SCALE");
                return false;
            }
            eng::Time::setTimeScale(*scale);
            // Tells PanelHidden to keep this scale and not put the saved one back.
            scaleSetByTester_ = true;
            return true;
        }
        default:
            return RunNumberEntry(debugType, str);
    }
}

bool DebugSystemManager::RunNumberEntry(DebugType debugType, const std::string& str) {
    // Settles whether the type has a number field before the text is looked at, so a switch entry
    // returns false without a misleading refusal. A new number entry has to be listed here and
    // also get a case in the second switch; otherwise it is either ignored or treated as an
    // achievement counter.
    switch (debugType) {
        case T::RewardAvatarFrame:
        case T::MissionLevel:
        case T::OpenMysteryBoxTimes:
        case T::OpenSuperMysteryBoxTimes:
        case T::AddMedals:
        case T::AddKeys:
        case T::Coins:
        case T::ZeveCoin:
        case T::Treasure:
        case T::TreasurePiece:
        case T::ActivityCollectReward:
        case T::GatherExchangeCakeNum:
        case T::GatherExchangeCakeNumDay:
        case T::CollectItem:
        case T::MissionPvpFight:
        case T::MissionGiveFriendSkateboard:
        case T::MissionPvpKing:
        case T::REAL_PVP_FIGHT_Beyond:
        case T::REAL_PVP_FIGHT_Beyond_Self:
        case T::REAL_PVP_FIGHT_NumberOne:
        case T::REAL_PVP_FIGHT_WIN_MAX:
        case T::REAL_PVP_FIGHT_Friend:
        case T::HolidayMission:
            break;
        default:
            return false;  // no text field
    }
    if (str.empty()) return false;
    const std::optional<int32_t> parsed = ParseWholeNumber(str);
    if (!parsed) {
        Refuse(NameOf(debugType), str, "DEBUG_SYSTEM_REFUSE_NOT_WHOLE");
        return false;
    }
    const int32_t n = *parsed;
    PlayerInfo& profile = PlayerInfo::Instance();
    switch (debugType) {
        case T::RewardAvatarFrame: {
            // The number is only cast here, so it may match no frame; IsDefined has to pass before
            // the id is handed on.
            const auto id = static_cast<AvatarFrameId>(n);
            if (!AvatarFrameManager::IsDefined(id)) {
                Refuse(NameOf(debugType), str, "DEBUG_SYSTEM_REFUSE_NO_FRAME");
                return false;
            }
            AvatarFrameManager::instance().RewardAvatarFrame(id);
            return true;
        }
        case T::MissionLevel: {
            MissionsManager& missions = MissionsManager::Instance();
            // Each step skips a whole set, so the count is capped to keep a large number from
            // holding up the frame. A negative number skips nothing and still counts as handled.
            const int times = n < 0 ? 0 : n > kMaxMissionSkips ? kMaxMissionSkips : n;
            for (int i = 0; i < times; ++i) missions.SkipAllMission();
            return true;
        }
        case T::OpenMysteryBoxTimes:
            // Numbers below 1 leave the previous setting in place but still return true, without a
            // refusal.
            if (n >= 1) OpenMysteryBoxTimes = n;
            return true;
        case T::OpenSuperMysteryBoxTimes:
            if (n >= 1) OpenSuperMysteryBoxTimes = n;
            return true;
        case T::AddMedals:
            // Medals can only be added. For keys, coins and treasure pieces below, a negative
            // number takes away, down to the lower limit AddSaturated applies.
            if (n > 0) profile.AmountOfMedals(AddSaturated(profile.AmountOfMedals(), n));
            return true;
        case T::AddKeys:
            profile.amountOfKeys(AddSaturated(profile.amountOfKeys(), n));
            return true;
        case T::Coins:
            profile.amountOfCoins(AddSaturated(profile.amountOfCoins(), n));
            return true;
        case T::ZeveCoin:
            profile.amountOfZeveCoins(AddSaturated(profile.amountOfZeveCoins(), n));
            return true;
        case T::TreasurePiece: {
            PlayerInfoTreasures& t = profile.Treasures();
            t.treasureTokenNum(AddSaturated(t.treasureTokenNum(), n));
            return true;
        }
        case T::Treasure: {
            // A treasure's key is its id times 10000 plus its level: an id beyond that range names none.
            constexpr int32_t kMaxTreasureId = (std::numeric_limits<int32_t>::max() - 10) / 10000;
            const TreasureMgr& catalogue = TreasureMgr::Instance();
            // The range test must come first, as the lookups build a key from the id. The highest
            // id let through is 214748, whose key of about 2147480000 still fits 32 bits, while
            // 214749 would overflow. An entry at level 1 or level 0 is enough for the treasure to
            // exist.
            if (n < 0 || n > kMaxTreasureId ||
                (!catalogue.GetTreasureConfig(n, 1) && !catalogue.GetTreasureConfig(n, 0))) {
                Refuse(NameOf(debugType), str, "DEBUG_SYSTEM_REFUSE_NO_TREASURE");
                return false;
            }
            profile.Treasures().CollectTreasure(n, 1);
            return true;
        }
        case T::ActivityCollectReward:
            LuckyHolidayManager::Instance().SubmitDataTest(n);
            return true;
        case T::GatherExchangeCakeNum:
        case T::GatherExchangeCakeNumDay:
            // Refused here because the limit further down works only upwards: std::min would let a
            // negative number through.
            if (n < 0) {
                Refuse(NameOf(debugType), str, "DEBUG_SYSTEM_REFUSE_NEGATIVE");
                return false;
            }
            try {
                // The activity's counts stay within the 32-bit range, however many are typed.
                const int held = std::max(GatherExchangeManager::CollectNumInServer(),
                                          GatherExchangeManager::CollectNumInServerDay());
                // The larger of the two counts sets the room, so neither can pass the limit
                // whichever one grows. With 2147483000 held, the room is 647, and a typed 1000
                // adds 647.
                const int room = AddSaturated(0, int64_t{std::numeric_limits<int32_t>::max()} - held);
                GatherExchangeManager::AddCollectNum(std::min(n, room),
                                                     debugType == T::GatherExchangeCakeNum);
            } catch (const std::exception& e) {
                // A failure stays inside the panel: it is logged and reported as false, so a debug
                // press does not bring the game down.
                eng::Log::error(std::string("DebugSystemManager: the gather exchange failed: ") + e.what());
                return false;
            }
            return true;
        case T::CollectItem: {
            if (n < 0) {
                Refuse(NameOf(debugType), str, "DEBUG_SYSTEM_REFUSE_NEGATIVE");
                return false;
            }
            // The same limit as for the gather exchange, here with a single count. The subtraction
            // is done in 64 bits, so even a negative count could not overflow it.
            const int room = AddSaturated(
                0, int64_t{std::numeric_limits<int32_t>::max()} - CollectManager::GetCurrentCollectItemNum());
            CollectManager::UnlockCurrentCollectItem(std::min(n, room));
            return true;
        }
        case T::HolidayMission:
            HolidayMissionManager::Instance().DebugCompleteMission(n);
            return true;
        // Only the achievement counters get here, because every other type let through by the
        // first switch has its own case above.
        default: {
            // The achievement counters: the setter runs their watchers, so awards and missions advance.
            const Stat stat = StatOf(debugType);
            PlayerInfoRewards& rewards = profile.Rewards();
            // The number is added to the count and does not replace it: 7 with a typed 5 becomes
            // 12.
            rewards.SetStat(stat, AddSaturated(rewards.StatCount(stat), n));
            return true;
        }
    }
}

// Handles switches and one-press entries alike; a one-press entry ignores the value. Each pickup
// case tests for a manager itself, so the other entries keep working when no run is loaded.
bool DebugSystemManager::OnClickBoolButton(DebugType debugType, bool _bool) {
    if (!GateOpen()) return false;
    PickupManager* pickups = PickupManager::Instance();
    // Called first in each case that uses the pointer, which may be null. The request is not
    // remembered, so the tester has to press again once a run is loaded.
    const auto needPickups = [pickups] {
        if (!pickups)
            eng::Log::warning("DebugSystemManager: no run is loaded; the pickup switch waits for none");
        return pickups != nullptr;
    };
    using S = SpawnSetup::SpawnPrefabType;
    switch (debugType) {
        case T::UseLocalTime:
            UseLocalTime = _bool;
            return true;
        case T::RefreshDailyMission:
            // Only announces the request; the work is left to whoever listens. The value travels
            // as a bool inside std::any, so a listener has to cast it to exactly that type.
            EventDispatcher::GameWorld().DispatchEvent(DailyTaskUI::kRefreshButtonEvent, {std::any(_bool)});
            return true;
        case T::HuntToken:
            if (!needPickups()) return false;
            SetPickupSwitch(*pickups, {S::HuntToken}, _bool, &PickupManager::DebgHuntTokenProbabilty);
            return true;
        case T::VideoMysteryBox:
            if (!needPickups()) return false;
            SetPickupSwitch(*pickups, {S::VideoMysteryBox}, _bool,
                            &PickupManager::DebgVideoMysteryBoxProbabilty);
            return true;
        case T::GreatWall:
            if (!needPickups()) return false;
            // Five kinds share one flip, so any of them being on makes the switch count as on.
            SetPickupSwitch(*pickups,
                            {S::YuanBao, S::HongBao, S::GreatWall, S::LuckyHoliday_JiangBingRen, S::GoldBox},
                            _bool, &PickupManager::DebgGreatWallProbabilty);
            return true;
        case T::SuperMysteryBox:
            if (!needPickups()) return false;
            SetPickupSwitch(*pickups, {S::SuperMysteryBox}, _bool,
                            &PickupManager::DebgSuperMysteryBoxProbabilty);
            return true;
        case T::CollectItemProbabilty:
            if (!needPickups()) return false;
            SetPickupSwitch(*pickups, {S::CollectItem}, _bool, &PickupManager::DebgCollectItemProbabilty);
            return true;
        case T::GatherExchangeCake_Probabilty:
            if (!needPickups()) return false;
            try {
                // Sets fixed figures and does not flip anything, so pressing again repeats the
                // same request. This entry is a single button, and its value is not read.
                pickups->SetSpawnSetupProbabilty(S::GatherExchange_Cake, 1, 1, 5);
            } catch (const std::exception& e) {
                eng::Log::error(std::string("DebugSystemManager: the cake spawn failed: ") + e.what());
                return false;
            }
            return true;
        case T::WeekendProbabilty:
            SpawnPointManager::Instance().DebugPickUpCharacterLettersProbabilty(_bool);
            return true;
        case T::MysteryBox:
            SpawnPointManager::Instance().DebugPickUpMysteryBoxProbabilty(_bool);
            return true;
        case T::GreatWallRaward:
            CollectGreatWallManager::Instance().isDebugSystem(_bool);
            return true;
        case T::NeverDie:
            // The flag is set even when no engine is current, in which case the collision change
            // is skipped.
            NeverDie = _bool;
            IgnoreRunnerCollisions(Layers::Instance().Hit, _bool);
            return true;
        case T::NeverPickup:
            IgnoreRunnerCollisions(Layers::Instance().Pickup, _bool);
            return true;
        case T::UnlockCharactersAndHoverboard:
            PlayerInfo::Instance().Boards().DebugUnlockCharactersAndHoverboard(true);
            return true;
        case T::DeleteAllCharacter: {
            PlayerInfo& p = PlayerInfo::Instance();
            p.Collection().DebugDeleteAllCharacter();
            // The selection is reset after the deletion, so it does not keep pointing at a
            // character that is gone. Saving comes last, when both changes are in the profile. The
            // hoverboard case below keeps the same order.
            p.Collection().currentCharacter(static_cast<Characters::CharacterType>(0));
            p.SaveIfDirty();
            return true;
        }
        case T::DeleteAllHoverboard: {
            PlayerInfo& p = PlayerInfo::Instance();
            p.Boards().DebugDeleteAllHoverboard();
            p.Boards().currentHoverboard(Rovurirediz::BoardType::normal);
            p.SaveIfDirty();
            return true;
        }
        case T::MysteriousMallTest:
            MysteriousMallManager::Instance().IsDebug = _bool;
            return true;
        case T::ActivityTrip:
            Game::isDebugActivityTrip = _bool;
            return true;
        case T::WelcomePopup:
            UIScreenController::ClosePopup();
            UIScreenController::QueuePopup("WelcomePopup");
            return true;
        case T::TopRun1:
            // Either button: the test reward does not depend on the value.
            UIScreenController::ClosePopup();
            TopRunRewardHelper::PrepareAndCallCelebrationScreenTest();
            return true;
        case T::RealPVPFullEnergy:
            HPowerupManager::instance().FullEnergyModel(_bool);
            return true;
        // Entries with a text field end up here, since their work is done by OnClickSureButton.
        default:
            return false;  // a text-field entry, or none
    }
}
