/*
 * Turns game events into calls on the installed AnalyticsHooks and numbers them with fixed code
 * tables. A report first asks silent(), then passes its values on; MoneyFlow also reads
 * ScreenState to add a place text. The place getters send nothing: they map the current screen and
 * popup to a name in CurrencyReason and return its code. Item ids live in the one table that
 * changes, which fillPropsId fills from the hooks, so the hooks must be installed before it runs.
 */
#include "framework/analytics/EventLog.h"

#include <exception>
#include <initializer_list>
#include <vector>

#include "data/device/PublisherSdk.h"
#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/core/ScreenState.h"
#include "framework/util/EnumNames.h"

namespace {
// Fetched anew for each use and not copied, so a hook installed later takes effect with the next
// report.
AnalyticsHooks& sdk() {
    return AnalyticsHooks::current();
}
ScreenState& screens() {
    return ScreenState::current();
}
// The WC edition reports nothing.
bool silent() {
    // Asked on each report, before any hook or screen is touched; a new report method has to make
    // the same check itself.
    return PublisherSdk::current().isEdition(PublisherSdk::Edition::WC);
}
}  // namespace

EventLog& EventLog::Instance() {
    static EventLog instance;
    return instance;
}

// Codes must keep two digits, because popup codes are joined on as text: in "1015" the first two
// characters are FrontUI and the rest is SaveMePopup. No screen may take 30, which stands for an
// unknown or missing one.
const EventLog::CodeTable& EventLog::ScreenType() {
    static const CodeTable t{
        {"FrontUI", 10},      {"RealRankUI", 11},      {"TopRunUI", 12},
        {"FriendsUI", 13},    {"CharacterScreen", 14}, {"BoardScreen", 15},
        {"AwardsScreen", 16}, {"UpgradesUI_shop", 17}, {"UpgradesUI_shop_Permanent", 18},
        {"CoinsUI_shop", 19}, {"IngameUI", 20},        {"PauseUI", 21},
        {"GameoverUI", 22},   {"PVPEntry", 23},
    };
    return t;
}

// These codes have one or two digits and follow the screen code. MoneyFlow fetches
// NotEnoughCurrencyPopup with at(), which throws when the name is absent, so that entry has to
// stay or such reports are lost.
const EventLog::CodeTable& EventLog::EventlogPopupType() {
    // The empty key is what the screen controller answers as the top popup when none is queued.
    static const CodeTable t{
        {"", 0},
        {"NotEnoughCurrencyPopup", 1},
        {"CoinsUI_quick", 2},
        {"CoinsUI_quick_Pause", 3},
        {"UpgradesUI_quick", 4},
        {"UpgradesPermanentPopup", 5},
        {"CustomizeGiftNewPopup", 6},
        {"FirstPayPopup", 7},
        {"CharacterNameEventPopup", 8},
        {"LimitedCharacterPopup", 9},
        {"EventsPopup2", 10},
        {"EventsPopup", 11},
        {"EventsPopupAd", 12},
        {"LimitedBoardPopup", 13},
        {"HoverboardPopup", 14},
        {"SaveMePopup", 15},
        {"NotEnoughKeysPopup", 16},
        {"WeiXinAttentionPopup", 17},
        {"GiftPopupSingapore", 18},
        {"MoneyGiftSingapore_Character", 19},
        {"MoneyGiftSingapore_Board", 20},
        {"InsiderPopup", 21},
        {"DiamondVipPopup", 22},
        {"DiamondVipPopup2", 23},
        {"SpecialGiftPopup", 24},
        {"SuperVipPopup", 25},
        {"TutorialDoubleCoinsPopup", 24},  // shares the code of SpecialGiftPopup
    };
    return t;
}

// The constants are string_views, which do not convert to std::string implicitly, hence the
// explicit construction. Look codes up through the constants: the key GOLDkEY has a lower-case k,
// and codeOf answers 0 for any other spelling.
const EventLog::CodeTable& EventLog::CurrencyType() {
    static const CodeTable t{
        {std::string(RMB), 99}, {std::string(KEY), 1}, {std::string(GOLD), 2}, {std::string(GOLDkEY), 3}};
    return t;
}

const EventLog::CodeTable& EventLog::CurrencyReason() {
    // Codes 61 and 62 are unused; SHANGDIANTEXIAO shares 25 with BUYEFFECTSKILL1.
    static const CodeTable t = [] {
        // A name used by a place getter must be listed here, or its code becomes 0. No entry uses
        // 0, so that value keeps meaning "not listed".
        const std::vector<std::pair<std::string_view, int32_t>> entries{
            {BUYKEYS, 1},
            {BUYCOINS, 2},
            {BUYCHARACTERS, 3},
            {BUYROVURIREDIZ, 4},
            {BUYDOUBLECOINS, 5},
            {BUYPACKAGES, 6},
            {BUYHOVERBOARDNUM, 7},
            {PLAYGAMES, 8},
            {MYSTERYBOX, 9},
            {DAILYCHALLENGE, 10},
            {WEEKLYCHALLENGE, 11},
            {LOGIN, 12},
            {TOPRUN, 13},
            {BUYCHARACTERTHEME, 14},
            {BUYHOVERBOARDTHEME, 15},
            {BUYHEADSTART, 16},
            {BUYSCOREBOOSTER, 17},
            {JETPACK, 18},
            {SUPERSNEAKER, 19},
            {COINMAGNET, 20},
            {DOUBLEMUTIPLIER, 21},
            {SKIPMISSIONS, 22},
            {CHANGENAME, 23},
            {BUYMONTHCARD, 24},
            {BUYEFFECTSKILL1, 25},
            {REVIVE, 26},
            {BUYSUPERBOX, 27},
            {BUYREVIVERELAY, 28},
            {BUYHOVERBOARD_FRONTSCREEN, 29},
            {BUYHOVERBOARD_INGAME, 30},
            {MYSTERYBOX_MESCREEN, 31},
            {SUPERBOX_MESCREEN, 32},
            {BUYVIPGOLD, 33},
            {BUYVIPDIAMOND, 34},
            {BUY_LUCKY_LIMIT_REWARD_GIFT, 35},
            {BUY_LIMIT_TIME_CHARACTER, 36},
            {BUY_LIMIT_TIME_HOVERBOARD, 37},
            {BUYVIPSUPERGOLD, 38},
            {BUYVIPSUPERGOLDCU, 39},
            {BUYVIPDIAMONDCT, 40},
            {BUYFIVEREVIVERELAY, 41},
            {YXZDJ, 42},
            {SDDJ, 43},
            {JSDJ, 44},
            {SDRW, 45},
            {JSDJBX, 46},
            {YXZBX, 47},
            {JSDJCJBX, 48},
            {YXZCJBX, 49},
            {HUODONG, 50},
            {FL, 51},
            {DZ, 52},
            {CJ, 53},
            {HY, 54},
            {ZMRW, 55},
            {ZJMJS, 56},
            {ZJMJSZB, 57},
            {ZJMHB, 58},
            {ZJMHBJN, 59},
            {SHANGDIANJINENG, 60},
            {BUYGOLDKEY, 63},
            {HeroBox, 64},
            {LegendBox, 65},
            {LegendBox8Zhe, 66},
            {TreasureUpgrade, 67},
            {TreasureBless, 68},
            {MAINMENU, 69},
            {GAMEOVERSCREEN, 70},
            {PAUSESCREEN, 71},
            {PVPSCREEN, 72},
            {REVIVESCREEN, 73},
            {SHOPSCREEN, 74},
            {MESCREEN, 75},
            {SHANGDIANTEXIAO, 25},
            {AWARDS, 76},
            {GOLDKEYFromFriend, 77},
            {GOLDKEYFromPackageCenter, 78},
            {PACKAGECENTER, 79},
            {BUYSUPERVIP, 80},
            {WelfareLottery, 81},
            {WelfareLotteryRefresh, 82},
            {DOUBLECOIN, 83},
            {TENTIMESSCORE, 84},
            {REVIVEPOPUP, 85},
            {MYINFOSCREEN, 86},
            {MYINFOPOPUP, 87},
            {PLAYERINFOPOPUP, 88},
        };
        CodeTable table;
        // A name listed twice would keep its first code and the second entry would be dropped
        // without notice.
        for (const auto& [k, v] : entries) table.emplace(std::string(k), v);
        return table;
    }();
    return t;
}

// Gives an item's category, where propsData gives its own number: jetpack is 5 here and 50001
// there. The category can't be computed from that number, since skipmission1 is 6 here but 90001
// there.
const EventLog::CodeTable& EventLog::propsType() {
    static const CodeTable t{
        {"CHARACTERTYPEID", 1}, {"HOVERBOARDTYPEID", 2}, {"HOVERBOARDTHEMEID", 4}, {"CHARACTERTHEMEID", 3},
        {"MYSTERYBOXID", 7},    {"REVIVEID", 8},         {"skipmission1", 6},      {"skipmission2", 6},
        {"skipmission3", 6},    {"doubleMultiplier", 5}, {"supersneakers", 5},     {"jetpack", 5},
        {"coinmagnet", 5},      {"hoverboard", 6},       {"scorebooster", 6},      {"headstart2000", 6},
        {"mysterybox", 7},      {"supermysterybox", 7},  {"BUYEFFECTSKILL1", 9},
    };
    return t;
}

// Holds two kinds of entries: upper-case category names with small codes, and single items with
// five-digit ones. BUYEFFECTSKILL1 is the exception, an upper-case name with an item number.
const EventLog::CodeTable& EventLog::propsData() {
    static const CodeTable t{
        {"CHARACTERTYPEID", 1},      {"HOVERBOARDTYPEID", 2},  {"HOVERBOARDTHEMEID", 4},
        {"CHARACTERTHEMEID", 3},     {"UPGRADESID", 5},        {"USEID", 6},
        {"MYSTERYBOXID", 7},         {"REVIVEID", 8},          {"TREASUREID", 10},
        {"skipmission1", 90001},     {"skipmission2", 90002},  {"skipmission3", 90003},
        {"doubleMultiplier", 50004}, {"supersneakers", 50002}, {"jetpack", 50001},
        {"coinmagnet", 50003},       {"hoverboard", 60001},    {"scorebooster", 60002},
        {"headstart2000", 60003},    {"mysterybox", 70001},    {"supermysterybox", 70002},
        {"tokenmysterybox", 70003},  {"saveMeToken", 80001},   {"BUYEFFECTSKILL1", 30001},
    };
    return t;
}

// The only writable access to the id table. propsId() hands out the same object as const, so a
// reference taken before fillPropsId sees the later entries, but iterators may be invalidated when
// entries are added.
EventLog::CodeTable& EventLog::propsIdTable() {
    static CodeTable t;
    return t;
}

const EventLog::CodeTable& EventLog::propsId() {
    return propsIdTable();
}

void EventLog::ResetPropsIdForTests() {
    // Needed between tests because a refill never overwrites: names left from an earlier fill
    // would keep their old codes.
    propsIdTable().clear();
}

void EventLog::LogStr(EventLogType logType, const std::string& key, const std::string& val,
                      const std::string& addinfo) {
    if (silent()) return;
    sdk().simpleStr(std::string(ToString(logType)), key, val, addinfo);
}

void EventLog::LogInt(EventLogType logType, const std::string& key, int32_t val,
                      const std::optional<std::string>& addinfo) {
    if (silent()) return;
    // Every other type is sent as it is, and addinfo is ignored for it.
    if (logType != EventLogType::BuyCharactor) {
        sdk().simpleInt(std::string(ToString(logType)), key, val);
        return;
    }
    // Characters are checked only after silent(), so a silent edition does not log these errors
    // either.
    const std::optional<int> character = sdk().characterNumber(key);
    if (!character) {
        eng::Log::error("log event error:" + key + " is not a character");
        return;
    }
    if (!addinfo) {
        eng::Log::error("log event error:no extra information for " + key);
        return;
    }
    const int number = *character;
    // Integer division spreads characters over events in groups of five: numbers 0 to 4 go to
    // BuyCharactor0, and number 7 goes to BuyCharactor1. With key "abc" and addinfo "_x" the key
    // sent is "abc_x".
    sdk().simpleInt("BuyCharactor" + std::to_string(number / BuyCharactorSize), key + *addinfo, val);
}

void EventLog::MoneyFlow(int32_t addOrReduce, int32_t afterMoney, int32_t iMoney, int32_t reason,
                         int32_t iMoneyType, int32_t level, const std::string& productid) {
    if (silent()) return;
    // A standard exception from the screen state, a lookup or the hook is logged and the report
    // dropped, so the caller's money handling goes on. The other reports have no such guard.
    try {
        std::string place = "30";
        const std::string screen = screens().topScreen();
        if (!screen.empty()) {
            auto it = ScreenType().find(screen);
            if (it != ScreenType().end()) place = std::to_string(it->second);
        }
        // Reading clears the flag, so it is read once per report and must not be tested again
        // further down. When set, it replaces the popup actually on top: on FrontUI the place is
        // "101", whatever popup is showing.
        if (sdk().takeSecondConfirm()) {
            place += std::to_string(EventlogPopupType().at("NotEnoughCurrencyPopup"));
        } else {
            // An unlisted popup adds nothing: the place is the screen code alone.
            auto it = EventlogPopupType().find(screens().topPopup());
            // On FrontUI, no popup gives "100", SaveMePopup gives "1015" and an unlisted popup
            // gives "10".
            if (it != EventlogPopupType().end()) place += std::to_string(it->second);
        }
        sdk().moneyFlow(addOrReduce, afterMoney, iMoney, reason, iMoneyType, level, productid, place);
    } catch (const std::exception& e) {
        eng::Log::error(e.what());
    }
}

// The arguments are all int32_t, so a swapped pair still compiles; keep the order equal to that of
// the hook. No place is added here.
void EventLog::ItemMoneyFlow(int32_t iGoodsType, int32_t iGoodsId, int32_t Count, int32_t iMoney,
                             int32_t reason, int32_t Level, int32_t iMoneyType) {
    if (silent()) return;
    sdk().itemMoneyFlow(iGoodsType, iGoodsId, Count, iMoney, reason, Level, iMoneyType);
}

void EventLog::RoundFlow(int32_t score, int32_t rank, int32_t time, int32_t goldNumber,
                         const std::string& extStr) {
    if (silent()) return;
    sdk().roundFlow(score, rank, time, goldNumber, extStr);
}

void EventLog::PlayerExpFlow(int32_t level) {
    if (silent()) return;
    sdk().playerExpFlow(level);
}

void EventLog::LoadingCompleted(int32_t value) {
    if (silent()) return;
    sdk().loadingCompleted(value);
}

// Works on the given ids alone and reads no screen state. It differs from MoneyFlow for an
// unlisted popup, which adds "0" here: FrontUI gives "100", the same as with no popup. A missing
// screen with SaveMePopup gives "3015".
std::string EventLog::CheckScreenAndPopupIds(const std::optional<std::string>& screenId,
                                             const std::string& popupId) {
    std::string place = "30";
    if (screenId) {
        auto it = ScreenType().find(*screenId);
        if (it != ScreenType().end()) place = std::to_string(it->second);
    }
    auto popup = EventlogPopupType().find(popupId);
    return place + (popup != EventlogPopupType().end() ? std::to_string(popup->second) : "0");
}

std::string EventLog::GetProduct(const std::optional<std::string>& appdataId) {
    if (!appdataId || appdataId->empty()) return "";
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto dot = appdataId->find('.', start);
        // For the last part dot is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.push_back(appdataId->substr(start, dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Three parts or fewer hold no product: "a.b.c" gives an empty text, while "a.b.c.gold.big"
    // gives "gold.big".
    if (parts.size() <= 3) return "";
    std::string out = parts[3];
    for (std::size_t i = 4; i < parts.size(); ++i) out += "." + parts[i];
    return out;
}

namespace {
// Goes through codeOf, so an unlisted name yields 0 instead of an exception.
int32_t reasonCode(std::string_view name) {
    return EventLog::CurrencyReason().codeOf(name);
}
}  // namespace

int32_t EventLog::GetCharacterPlace(bool isTheme) {
    const std::string screen = screens().topScreen();
    // The theme case ends here, so popups matter only for the character itself. Themes give 14 on
    // CharacterScreen and 57 elsewhere.
    if (isTheme) return reasonCode(screen == "CharacterScreen" ? BUYCHARACTERTHEME : ZJMJSZB);
    if (screen == "CharacterScreen") return reasonCode(BUYCHARACTERS);
    // Both conditions are needed: the same popup over another screen falls through to ZJMJS, code
    // 56.
    if (screen == "FrontUI" && screens().topPopup() == "CharacterNameEventPopup") return reasonCode(ZMRW);
    return reasonCode(ZJMJS);
}

// Only the screen counts: BoardScreen gives 15 for a theme and 4 for a board, any other screen 59
// and 58.
int32_t EventLog::GetHoverboardPlace(bool isTheme) {
    if (screens().topScreen() == "BoardScreen")
        return reasonCode(isTheme ? BUYHOVERBOARDTHEME : BUYROVURIREDIZ);
    return reasonCode(isTheme ? ZJMHBJN : ZJMHB);
}

int32_t EventLog::GetMysteryBoxPlace(bool isSuper) {
    const std::string screen = screens().topScreen();
    if (screen == "BoardScreen" || screen == "CharacterScreen")
        return reasonCode(isSuper ? SUPERBOX_MESCREEN : MYSTERYBOX_MESCREEN);
    if (screen == "GameoverUI") {
        // On GameoverUI a queued UpgradesUI_quick separates two sources: with it a super box is 48
        // and a plain one 46, without it 49 and 47.
        if (screens().popupQueued("UpgradesUI_quick")) return reasonCode(isSuper ? JSDJCJBX : JSDJBX);
        return reasonCode(isSuper ? YXZCJBX : YXZBX);
    }
    return reasonCode(isSuper ? BUYSUPERBOX : MYSTERYBOX);
}

int32_t EventLog::GetDaoJuPlace(std::string_view type) {
    const std::string screen = screens().topScreen();
    // Compares whole names, case included.
    auto among = [&](std::initializer_list<std::string_view> names) {
        for (auto n : names)
            if (n == type) return true;
        return false;
    };
    if (among({"hoverboard", "hoverboard125", "headstart500", "headstart2000", "scorebooster"})) {
        if (screen == "IngameUI") return reasonCode(YXZDJ);
        if (screen == "GameoverUI") return reasonCode(JSDJ);
        return reasonCode(SDDJ);
    }
    // Boxes have their own place rules, which read the screen again.
    if (type == "mysterybox") return GetMysteryBoxPlace(false);
    if (type == "supermysterybox") return GetMysteryBoxPlace(true);
    if (among({"jetpack", "supersneakers", "coinmagnet", "letters", "doubleMultiplier"}))
        return reasonCode(screen == "GameoverUI" ? JSDJ : SHANGDIANJINENG);
    if (among({"skipmission1", "skipmission2", "skipmission3"})) return reasonCode(SDRW);
    // An unknown name gets 43, the same code as a hoverboard bought outside a run and the
    // game-over screen, so the result doesn't reveal a misspelled name.
    return reasonCode(SDDJ);
}

// The first match wins, so the order is part of the rule: the package centre popup counts before
// any screen, and the three offer popups before the screen beneath them. The code is returned as
// text, unlike in the other place getters.
std::string EventLog::GetPackagePlace() {
    const std::string screen = screens().topScreen();
    const std::string popup = screens().topPopup();
    auto code = [](std::string_view name) { return std::to_string(reasonCode(name)); };
    if (popup == "PackageCenterPopup") return code(PACKAGECENTER);
    if (screen == "MyInfoScreen") return code(MYINFOSCREEN);
    if (popup == "TutorialDoubleCoinsPopup" || popup == "TenTimesScorePopup" || popup == "RevivePopup") {
        // The top popup is already one of the three offers, so the popup it was opened over has to
        // be looked for in the queue. Over MyInfoPopup all three give 87, over PlayerInfoPopup 88;
        // only otherwise does the offer's own code count.
        if (screens().popupQueued("MyInfoPopup")) return code(MYINFOPOPUP);
        if (screens().popupQueued("PlayerInfoPopup")) return code(PLAYERINFOPOPUP);
        if (popup == "TutorialDoubleCoinsPopup") return code(DOUBLECOIN);
        if (popup == "TenTimesScorePopup") return code(TENTIMESSCORE);
        return code(REVIVEPOPUP);
    }
    if (screen == "IngameUI") return code(REVIVESCREEN);
    if (screen == "FrontUI") return code(MAINMENU);
    if (screen == "GameoverUI") return code(GAMEOVERSCREEN);
    if (screen == "PVPEntry") return code(PVPSCREEN);
    if (screen == "CharacterScreen" || screen == "BoardScreen") return code(MESCREEN);
    if (screen == "CoinsUI_shop" || screen == "UpgradesUI_shop_Permanent") return code(SHOPSCREEN);
    // PauseUI has no test of its own and lands here, as does every screen not named above, all
    // with code 71.
    return code(PAUSESCREEN);
}

// Codes come from list positions, so lists may only grow at the end between calls. After "a", "b"
// have 10011 and 10012, a later list "c", "a", "b" would give "c" 10011 as well. Characters go
// first, so a board with a character's name keeps the character's code. A list that is still empty
// adds nothing, and a later call can fill it.
void EventLog::fillPropsId() {
    CodeTable& table = propsIdTable();
    const auto characters = sdk().characterNames();
    for (std::size_t i = 0; i < characters.size(); ++i)
        table.try_emplace(characters[i], static_cast<int32_t>(10011 + i));
    const auto boards = sdk().boardNames();
    for (std::size_t i = 0; i < boards.size(); ++i)
        table.try_emplace(boards[i], static_cast<int32_t>(20011 + i));
    const auto treasures = sdk().treasureIds();
    // The key carries the treasure's id but the code its position: ids 7 and 9 become treasure_7
    // with 40000 and treasure_9 with 40001.
    for (std::size_t i = 0; i < treasures.size(); ++i)
        table.try_emplace("treasure_" + std::to_string(treasures[i]), static_cast<int32_t>(40000 + i));
}
