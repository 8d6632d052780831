#pragma once
// Records of bought server gift packages and their text form.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text/DateTime.h"

struct CustomizationGetFlag {
    float price = 0;
    int priceType = 0;
    int version = 0;
    Tovrik::DateTime time;
    friend bool operator==(const CustomizationGetFlag&, const CustomizationGetFlag&) = default;
};

// A server gift package, as far as the pushed-gift popup needs it.
struct CustomizationDataStruct {
    std::string productId;
    int packageType = 0;
    // Whether the catalogue says its new-style popup may show (time window, buyable, not complete).
    bool showNewPopup = true;
    // The title shown on a front-screen button, and whether the package may have one (1).
    std::string name{};
    int showIcon = 0;
    std::string characterName{};
    // How often the package's popup is offered (0: never) and where (1, 2: the end of a run).
    int frequency = 0;
    int popArea = 0;
    // The board a package sells (its enumeration name), and its place among packages competing for one
    // button (lower first).
    std::string boardName{};
    int weight = 0;
    // The floating icon's caption, and 1 for a highlighted (larger) floating package.
    std::string floatTitle{};
    int floatheated = 0;
    // The version of the package list this entry came with.
    int version_num = 0;
    // The pack popups' offer: the price (yuan), the full price before the discount ("0": none), the
    // price factor (0.8 for 20% off), the buy caption style, whether the buy button pulses, the
    // payment types offered (the last one is used), the end of the offer, the subtitle (one part per
    // board, joined by "#"), 1 for a red subtitle, 1 when the enlarged touch area buys.
    float price = 0;
    std::string costPrice = "0";
    float discount = 1;
    int clickTitle = 0;
    bool buttonFlash = false;
    std::vector<int> payType;
    Tovrik::DateTime activityEndTime;
    std::string subTitle{};
    int redcolor = 0;
    int heat = 0;
    // The multi pack's character-and-board pairs, three when the pack is buyable.
    std::vector<std::pair<std::string, std::string>> MultiCharacterAndBoardList;
};

// The package kinds the run asks about.
enum class CUSTOMIZATIONTYPE : int { SuperRerive = 22 };

namespace CustomizationDataManager {
// Whether a package of the type exists, and whether one is marked to show on the revive screen.
bool HasGiftType(CUSTOMIZATIONTYPE type);
bool ShouldShowPopupInRevive(CUSTOMIZATIONTYPE type);
// The kinds marked to show on the revive screen (filled by the packages' configuration).
inline std::vector<int> showInRevive;
// Start-up of the package list (recorded until the offers land).
void Init();
// The server's gift-package lists: the main list, then the package centre.
inline std::vector<CustomizationDataStruct> data;
inline std::vector<CustomizationDataStruct> data2;
// The version of the gift list whose gift was taken last (a backup carries it back).
inline int LastGiftID = 0;
// How often the package centre popped on the menu since start, and how often the server lets it.
inline int PackageCenterShowedTimes = 0;
inline int PackageCenterShowTimes = 0;
// The package centre has packages and may pop once more.
inline bool CheckShowedTimesOK() {
    return !data2.empty() && PackageCenterShowedTimes < PackageCenterShowTimes;
}
// The first package with that product id, main list first; null for an empty id or no match.
const CustomizationDataStruct* GetDataByProductId(std::string_view productId);
// The current run is a try-out of a package.
inline bool IsTryGames = false;
// The package types of the direct payment channels.
bool IsThirdPaymentPack(int packageType);
// The first-recharge package types (filled by the packages' configuration), which have a button of
// their own on the menu.
inline std::vector<int> firstRechargePackTypes;
inline bool IsFirstRechargePack(int packageType) {
    for (int t : firstRechargePackTypes)
        if (t == packageType) return true;
    return false;
}
// The menu's first-recharge button: the first-recharge package (type 45) while the first recharge is
// not bought, else the stage package (46) while that is not bought; each with an icon and on sale.
// Null for none.
const CustomizationDataStruct* GetFirstRechargeShowInButton();
// The red point of that button (set when a first-recharge package with an icon loads for a player who
// has not bought it).
inline bool showFirstRechargeRedPoint = false;
// The menu's direct-payment button: of the direct-payment and ultimate packages with an icon, by
// weight, the first on sale; the first ultimate one (41, 48) ends the search either way.
const CustomizationDataStruct* GetThirdGiftShowInButton();
// A package of the type is in the main list and on sale now.
bool IsPackageAvailable(int packageType);
// The first package of the type in the main list, or null.
const CustomizationDataStruct* GetGiftData(int packageType);
// The remaining packages may have menu icons (set by the packages' configuration).
inline bool ShouldShowIcon_Normal = false;
void RefreshGiftData(const CustomizationDataStruct& package);
bool ShouldShowCustomizeNewPopup(const CustomizationDataStruct& package);

// The special board and character gifts that apply now (set by the gift data until it lands), and
// whether the package popup is wanted on the game-over screen (it is not).
inline int specialGiftCount = 0;
inline int shouldShowSpecialHoverboardAndChineseCharacter() {
    return specialGiftCount;
}
inline bool shouldShowPopupInGoverUI() {
    return false;
}

// The limited character-and-board packages (types 14 and 33) and the super button that offers them.
inline bool ShouldShowIcon_Super = false;
// The current limited character-and-board pair, as the last AnyCCH found it.
inline std::optional<CustomizationDataStruct> CurrentCCH;
// Refreshes CurrentCCH from the first buyable in-window package of types 14 and 33 whose character
// is incomplete and board locked; whether there is one.
bool AnyCCH();
// The packages of the super package popup, in list order.
std::vector<CustomizationDataStruct> CustomizeNewPopupList_Super();
// The double-coins package may be offered: the player does not own double coins yet.
bool CanShowDoubleCoinPopup();
// The package centre's button shows while the centre has packages.
inline bool IsPackageCenterOn() {
    return !data2.empty();
}
// The package centre's information was seen (its button's hint stays away).
inline bool HasShowInfo = false;
// The city-edition gifts: the special boards (board type values) and the Chinese-edition characters
// (character type values) their packages sell, in showcase order (filled by the packages' configuration).
inline std::vector<int> LasVegas_SpecialHovarboardList;
inline std::vector<int> LasVegas_ChineseEditionCharacterList;
// The next position after last whose entry is open, wrapping round (last itself comes last); -1 when
// none is open. A last outside the list starts from the first.
int NextOpenIndex(const std::vector<bool>& open, int last);
// The next unblocked position after last, wrapping round, from the first when last is -1; -1 when
// every position is blocked.
int GetNextIndex(const std::vector<bool>& blocked, int last);
// The packages of the type, in list order.
std::vector<CustomizationDataStruct> PackagesOfType(int packageType);
// Whether a package of the type may show its popup now (from the game-over screen only when wanted
// there).
bool LasVegas_Check(int packageType, bool fromGameOver);

// price "_" priceType "_" version "_" time, records joined by ";".
std::string getStringFromFlags(const std::vector<CustomizationGetFlag>& flags);
// Nothing when a record does not parse (for instance after a change of the device's culture).
std::optional<std::vector<CustomizationGetFlag>> getFlagListFromString(std::string_view text);
}  // namespace CustomizationDataManager
