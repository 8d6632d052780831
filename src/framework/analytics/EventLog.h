#pragma once
// The analytics facade: the one door through which the game reports events, money flows and item
// flows to the publisher SDK (Corvala), and the owner of the code tables that number those reports.
// In the WeChat edition every report returns before doing anything; the tables, place codes and
// counters work in every edition.
//
// The tables are built once on first use and never change, except propsId, which fillPropsId only
// adds to. The run counters belong to the one EventLog::Instance(), made on first use and kept for
// the process. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/analytics/EventLogType.h"

class EventLog {
  public:
    // A code table: names and their codes, walked in the order they were filled; a name given again
    // keeps its first code.
    class CodeTable {
      public:
        using value_type = std::pair<std::string, int32_t>;
        using const_iterator = std::vector<value_type>::const_iterator;

        CodeTable() = default;
        CodeTable(std::initializer_list<value_type> entries) {
            for (const value_type& e : entries) try_emplace(e.first, e.second);
        }
        // Adds the name with its code unless the table has it; true when added.
        bool try_emplace(std::string name, int32_t code) {
            if (index_.count(name) > 0) return false;
            index_.emplace(name, entries_.size());
            entries_.emplace_back(std::move(name), code);
            return true;
        }
        bool emplace(std::string name, int32_t code) { return try_emplace(std::move(name), code); }
        const_iterator find(std::string_view name) const {
            const auto found = index_.find(name);
            return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<long>(found->second);
        }
        // The name's code; std::out_of_range when the table has no such name.
        int32_t at(std::string_view name) const {
            const auto found = index_.find(name);
            if (found == index_.end()) throw std::out_of_range("EventLog::CodeTable: " + std::string(name));
            return entries_[found->second].second;
        }
        // The name's code; 0 when the table has no such name.
        int32_t codeOf(std::string_view name) const {
            const auto found = index_.find(name);
            return found == index_.end() ? 0 : entries_[found->second].second;
        }
        std::size_t count(std::string_view name) const { return index_.count(name) > 0 ? 1 : 0; }
        const_iterator begin() const { return entries_.begin(); }
        const_iterator end() const { return entries_.end(); }
        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        void clear() {
            entries_.clear();
            index_.clear();
        }

      private:
        std::vector<value_type> entries_;
        std::map<std::string, std::size_t, std::less<>> index_;
    };

    static EventLog& Instance();

    // Revives of the current run; the revive routine adds one after each.
    int32_t ActivateTimes() const { return activateTimes; }
    void ActivateTimes(int32_t v) {
        if (v != activateTimes) activateTimes = v;
    }
    // Revives of the current run that followed a key purchase on the revive offer.
    int32_t ActivateTimesWithMoney() const { return activateTimesWithMoney; }
    void ActivateTimesWithMoney(int32_t v) {
        if (v != activateTimesWithMoney) activateTimesWithMoney = v;
    }
    int32_t Consume_Keys() const { return consume_Keys; }
    void Consume_Keys(int32_t v) {
        if (v != consume_Keys) consume_Keys = v;
    }

    static constexpr int32_t BuyCharactorSize = 5;
    // Direction of a money flow.
    static constexpr int32_t add = 0;
    static constexpr int32_t reduce = 1;

    // Currency names.
    static constexpr std::string_view RMB = "RMB";
    static constexpr std::string_view KEY = "KEY";
    static constexpr std::string_view GOLD = "GOLD";
    static constexpr std::string_view GOLDkEY = "GOLDkEY";
    // Reason names; each is the key of its code in CurrencyReason().
    static constexpr std::string_view BUYKEYS = "BUYKEYS";
    static constexpr std::string_view BUYCOINS = "BUYCOINS";
    static constexpr std::string_view BUYCHARACTERS = "BUYCHARACTERS";
    static constexpr std::string_view BUYROVURIREDIZ = "BUYROVURIREDIZ";
    static constexpr std::string_view BUYDOUBLECOINS = "BUYDOUBLECOINS";
    static constexpr std::string_view BUYPACKAGES = "BUYPACKAGES";
    static constexpr std::string_view BUYHOVERBOARDNUM = "BUYHOVERBOARDNUM";
    static constexpr std::string_view PLAYGAMES = "PLAYGAMES";
    static constexpr std::string_view MYSTERYBOX = "MYSTERYBOX";
    static constexpr std::string_view DAILYCHALLENGE = "DAILYCHALLENGE";
    static constexpr std::string_view WEEKLYCHALLENGE = "WEEKLYCHALLENGE";
    static constexpr std::string_view LOGIN = "LOGIN";
    static constexpr std::string_view TOPRUN = "TOPRUN";
    static constexpr std::string_view BUYCHARACTERTHEME = "BUYCHARACTERTHEME";
    static constexpr std::string_view BUYHOVERBOARDTHEME = "BUYHOVERBOARDTHEME";
    static constexpr std::string_view BUYHEADSTART = "BUYHEADSTART";
    static constexpr std::string_view BUYSCOREBOOSTER = "BUYSCOREBOOSTER";
    static constexpr std::string_view JETPACK = "JETPACK";
    static constexpr std::string_view SUPERSNEAKER = "SUPERSNEAKER";
    static constexpr std::string_view COINMAGNET = "COINMAGNET";
    static constexpr std::string_view DOUBLEMUTIPLIER = "DOUBLEMUTIPLIER";
    static constexpr std::string_view SKIPMISSIONS = "SKIPMISSIONS";
    static constexpr std::string_view CHANGENAME = "CHANGENAME";
    static constexpr std::string_view BUYMONTHCARD = "BUYMONTHCARD";
    static constexpr std::string_view BUYEFFECTSKILL1 = "BUYEFFECTSKILL1";
    static constexpr std::string_view REVIVE = "REVIVE";
    static constexpr std::string_view BUYSUPERBOX = "BUYSUPERBOX";
    static constexpr std::string_view BUYREVIVERELAY = "BUYREVIVERELAY";
    static constexpr std::string_view BUYHOVERBOARD_FRONTSCREEN = "BUYHOVERBOARD_FRONTSCREEN";
    static constexpr std::string_view BUYHOVERBOARD_INGAME = "BUYHOVERBOARD_INGAME";
    static constexpr std::string_view MYSTERYBOX_MESCREEN = "MYSTERYBOX_MESCREEN";
    static constexpr std::string_view SUPERBOX_MESCREEN = "SUPERBOX_MESCREEN";
    static constexpr std::string_view BUYVIPGOLD = "BUYVIPGOLD";
    static constexpr std::string_view BUYVIPDIAMOND = "BUYVIPDIAMOND";
    static constexpr std::string_view BUY_LUCKY_LIMIT_REWARD_GIFT = "BUY_LUCKY_LIMIT_REWARD_GIFT";
    static constexpr std::string_view BUY_LIMIT_TIME_CHARACTER = "BUY_LIMIT_TIME_CHARACTER";
    static constexpr std::string_view BUY_LIMIT_TIME_HOVERBOARD = "BUY_LIMIT_TIME_HOVERBOARD";
    static constexpr std::string_view BUYVIPSUPERGOLD = "BUYVIPSUPERGOLD";
    static constexpr std::string_view BUYVIPSUPERGOLDCU = "BUYVIPSUPERGOLDCU";
    static constexpr std::string_view BUYVIPDIAMONDCT = "BUYVIPDIAMONDCT";
    static constexpr std::string_view BUYFIVEREVIVERELAY = "BUYFIVEREVIVERELAY";
    static constexpr std::string_view YXZDJ = "YXZDJ";
    static constexpr std::string_view SDDJ = "SDDJ";
    static constexpr std::string_view JSDJ = "JSDJ";
    static constexpr std::string_view SDRW = "SDRW";
    static constexpr std::string_view JSDJBX = "JSDJBX";
    static constexpr std::string_view YXZBX = "YXZBX";
    static constexpr std::string_view JSDJCJBX = "JSDJCJBX";
    static constexpr std::string_view YXZCJBX = "YXZCJBX";
    static constexpr std::string_view HUODONG = "HUODONG";
    static constexpr std::string_view FL = "FL";
    static constexpr std::string_view DZ = "DZ";
    static constexpr std::string_view CJ = "CJ";
    static constexpr std::string_view HY = "HY";
    static constexpr std::string_view ZMRW = "ZMRW";
    static constexpr std::string_view ZJMJS = "ZJMJS";
    static constexpr std::string_view ZJMJSZB = "ZJMJSZB";
    static constexpr std::string_view ZJMHB = "ZJMHB";
    static constexpr std::string_view ZJMHBJN = "ZJMHBJN";
    static constexpr std::string_view SHANGDIANJINENG = "SHANGDIANJINENG";
    static constexpr std::string_view BUYGOLDKEY = "BUYGOLDKEY";
    static constexpr std::string_view HeroBox = "HeroBox";
    static constexpr std::string_view LegendBox = "LegendBox";
    static constexpr std::string_view LegendBox8Zhe = "LegendBox8Zhe";
    static constexpr std::string_view TreasureUpgrade = "TreasureUpgrade";
    static constexpr std::string_view TreasureBless = "TreasureBless";
    static constexpr std::string_view MAINMENU = "MAINMENU";
    static constexpr std::string_view GAMEOVERSCREEN = "GAMEOVERSCREEN";
    static constexpr std::string_view PAUSESCREEN = "PAUSESCREEN";
    static constexpr std::string_view PVPSCREEN = "PVPSCREEN";
    static constexpr std::string_view REVIVESCREEN = "REVIVESCREEN";
    static constexpr std::string_view SHOPSCREEN = "SHOPSCREEN";
    static constexpr std::string_view MESCREEN = "MESCREEN";
    static constexpr std::string_view SHANGDIANTEXIAO = "SHANGDIANTEXIAO";
    static constexpr std::string_view AWARDS = "AWARDS";
    static constexpr std::string_view GOLDKEYFromFriend = "GOLDKEYFromFriend";
    static constexpr std::string_view GOLDKEYFromPackageCenter = "GOLDKEYFromPackageCenter";
    static constexpr std::string_view PACKAGECENTER = "PACKAGECENTER";
    static constexpr std::string_view BUYSUPERVIP = "BUYSUPERVIP";
    static constexpr std::string_view WelfareLottery = "WelfareLottery";
    static constexpr std::string_view WelfareLotteryRefresh = "WelfareLotteryRefresh";
    static constexpr std::string_view DOUBLECOIN = "DOUBLECOIN";
    static constexpr std::string_view TENTIMESSCORE = "TENTIMESSCORE";
    static constexpr std::string_view REVIVEPOPUP = "REVIVEPOPUP";
    static constexpr std::string_view MYINFOSCREEN = "MYINFOSCREEN";
    static constexpr std::string_view MYINFOPOPUP = "MYINFOPOPUP";
    static constexpr std::string_view PLAYERINFOPOPUP = "PLAYERINFOPOPUP";
    // Item categories.
    static constexpr std::string_view CHARACTERTYPEID = "CHARACTERTYPEID";
    static constexpr std::string_view HOVERBOARDTYPEID = "HOVERBOARDTYPEID";
    static constexpr std::string_view HOVERBOARDTHEMEID = "HOVERBOARDTHEMEID";
    static constexpr std::string_view CHARACTERTHEMEID = "CHARACTERTHEMEID";
    static constexpr std::string_view UPGRADESID = "UPGRADESID";
    static constexpr std::string_view USEID = "USEID";
    static constexpr std::string_view MYSTERYBOXID = "MYSTERYBOXID";
    static constexpr std::string_view REVIVEID = "REVIVEID";
    static constexpr std::string_view TREASUREID = "TREASUREID";
    // Product texts of limited offers.
    static constexpr std::string_view JIESUANDAOJUJN = "JIESUANDAOJUJN";
    static constexpr std::string_view SHANGDIANGBAOXIANG = "XINXIANGBAOXIANG";
    static constexpr std::string_view BUYTENTIMESSCORE = "BUYTENTIMESSCORE";
    static constexpr std::string_view limitedBoard = "velmorhoverboards09";
    static constexpr std::string_view specialBoard = "velmorhoverboards15";
    static constexpr std::string_view limitedCharacter = "velmorcharacter12";

    // The code tables. Codes may repeat within a table; keys do not.
    static const CodeTable& ScreenType();
    static const CodeTable& EventlogPopupType();
    static const CodeTable& CurrencyType();
    static const CodeTable& CurrencyReason();
    static const CodeTable& propsType();
    static const CodeTable& propsData();
    // Characters, boards and treasures; empty until fillPropsId.
    static const CodeTable& propsId();

    // A typed event: Corvala.OnEvent_SimpleStr(name of logType, key, val, addinfo).
    static void LogStr(EventLogType logType, const std::string& key, const std::string& val,
                       const std::string& addinfo = "");
    // A typed integer event. For BuyCharactor, key names a character and addinfo is appended to it;
    // a key that names no character, or no addinfo, logs "log event error:" and sends nothing.
    static void LogInt(EventLogType logType, const std::string& key, int32_t val,
                       const std::optional<std::string>& addinfo = std::nullopt);
    // A currency gain or spend, tagged with the place code of the screen and popup on top.
    static void MoneyFlow(int32_t addOrReduce, int32_t afterMoney, int32_t iMoney, int32_t reason,
                          int32_t iMoneyType, int32_t level, const std::string& productid);
    static void ItemMoneyFlow(int32_t iGoodsType, int32_t iGoodsId, int32_t Count, int32_t iMoney,
                              int32_t reason, int32_t Level, int32_t iMoneyType);
    static void RoundFlow(int32_t score, int32_t rank, int32_t time, int32_t goldNumber,
                          const std::string& extStr);
    static void PlayerExpFlow(int32_t level);
    static void LoadingCompleted(int32_t value);

    // Place code of a report: screen code ("30" when unknown or missing) and popup code ("0" when
    // the popup is not listed).
    static std::string CheckScreenAndPopupIds(const std::optional<std::string>& screenId,
                                              const std::string& popupId);
    // The product part of a store id: the dot-separated parts from the fourth on.
    static std::string GetProduct(const std::optional<std::string>& appdataId);
    static int32_t GetCharacterPlace(bool isTheme);
    static int32_t GetHoverboardPlace(bool isTheme);
    // By the power-up's name: the game has two PowerupType enumerations so far (profile and run),
    // and the names are what both share.
    static int32_t GetDaoJuPlace(std::string_view powerupTypeName);
    static int32_t GetMysteryBoxPlace(bool isSuper);
    static std::string GetPackagePlace();

    // Numbers characters (10011 + position), boards (20011 + position) and handbook treasures
    // (40000 + position); a key already present keeps its code and its position is skipped.
    static void fillPropsId();

    // The screen controller reports page changes here; nothing is sent.
    static void OnEvent_Pause(const std::string&) {}
    static void OnEvent_Resume(const std::string&) {}
    static void UploadActivateTimes(int32_t) {}

    // Empties propsId again (tests).
    static void ResetPropsIdForTests();

  private:
    EventLog() = default;
    static CodeTable& propsIdTable();

    int32_t activateTimes = 0;
    int32_t activateTimesWithMoney = 0;
    int32_t consume_Keys = 0;
};
