#pragma once
// The server's schedule of sales popups for this player ("/game/getGamePop"): which kinds of sales
// popup are on, on which screen each may show, how often, and how its buttons look. It is asked once
// per application run, as soon as the publisher SDK reports a user id, and kept in memory only. It
// never shows a popup itself: the front and game-over screens, the offer popups and the catalogue ask
// its queries and apply the frequency themselves. Until a reply is read the schedule is empty and every
// query answers its default.
//
// The request is the one game-server call without the signing checksum; it is sent over HTTPS only (a
// plain address is refused, logged, unless it is this machine's own loopback).
//
// Main thread only: the request is a routine on the kept object "PopupManager".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

// The kind of a sales popup.
enum class PopupPopType : int32_t {
    None = 0,
    DoubleCoin = 1,
    Characters = 2,
    Rovurirediz = 3,
    MonthCard = 4,
    Effects = 5,
    ReviveRelay = 6,
    LuckyGift = 7,
    NewbeeGift = 8,
    SpecialHoverboard = 9,
    LimitTimeGift_Board_Character = 10,
    ChineseCharacter = 11,
    TenTimesScore = 12,
};

// One entry of the schedule.
struct PopupListEntry {
    int32_t type = 0;
    PopupPopType popType = PopupPopType::None;
    std::string title{};
    bool startActivity = false;
    int32_t popPlace = 0;   // 1 the front screen, 2 the game-over screen
    int32_t frequency = 0;  // 1 once a day, 2 once per start, 3 every time
    std::string payType{};
    int32_t rules = 0;
    int32_t useCoins = 0;  // 1: may also be bought with coins
    int32_t buttonType = 0;
    int32_t clickTitle = 0;
    bool newPopup = false;
    int32_t MonthCardType = 0;
    // The returning characters, shared with the offer that adopts them (Characters).
    Characters::SharedCharacterList characters = Characters::MakeCharacterList();
    std::vector<Rovurirediz::BoardType> rovurirediz{};
};

class PopupManager : public eng::Script {
  public:
    static constexpr std::string_view POPUPACTIVITY_URL = "/game/getGamePop";
    // Seconds the reply is waited for before the request is read as it stands.
    static constexpr int kMaxPolls = 20;

    using PopType = PopupPopType;
    using PopupActivity = PopupListEntry;

    // The schedule, in reply order.
    static inline std::vector<PopupActivity> PopupList;

    // Makes the kept object with the manager and subscribes askData to the user-id event.
    static void Init();
    static PopupManager& instance();
    // User-id handler: leaves the event and starts the one request of the run.
    void askData();
    // Reads a reply text into the schedule: code 0 loads "data", any other code empties it; an
    // unreadable reply or entry is logged and stops the loading where it is.
    static void ReadReply(std::string_view text);
    // The request routine has ended (it ends with an answer, a failure or the time-out).
    static bool requestDone() { return requestDone_; }

    // ---- queries
    static int32_t MonthCardType();
    static int32_t showDoubleCoinsTimes();
    static int32_t showEffectsTimes();
    static int32_t showMonthCardTimes();
    static int32_t showCharacterAdTimes();
    static int32_t showHoverboardAdTimes();
    static bool showFirstPayPopupOnceADay();
    static bool showFirstPayPopupOnceAStart();
    static bool showFirstPayPopupOnceEveryTime();
    static bool AnyDoubleCoins();
    static bool DoubleCoinsPopupInGameOver();
    static bool DoubleCoinsPopupInFrontUI();
    static bool AnyMonthCard();
    static bool monthCardPopupInGameOver();
    static bool AnyReviveRelay();
    static bool ReviveRelayPopupInGameOver();
    static bool AnyTenTimesScore();
    static bool TenTimesScorePopupInGameOver();
    static bool AnyEffects() { return false; }
    static bool EffectsPopupInGameOver() { return false; }
    static bool LimitTimeGift_Board_CharacterInGameOver();
    static bool AnyHoverboardAd();
    static bool ShowHoverboardAd();
    static bool ShowHoverboardAdInFrontUI();
    static bool AnyCharacterAd();
    static bool ShowCharacterAdInGameOverUI();
    static bool ShowCharacterAdInFrontUI();
    static int32_t GetClickTitle(PopType type);
    static bool IsNewPopup(PopType type);
    static std::string GetCloseButtonType(PopType type);
    // Any first-pay kind wanted on the game-over screen.
    static bool AnyFirstPayInGameOver();
    // The first entry of that kind, or null.
    static const PopupActivity* FirstOfKind(PopType type);
    static std::vector<PopupActivity> data();

    void awake() override;
    void onDestroy() override;
    static void ResetForTests();

  private:
    static eng::Routine OnRequestPopupData(eng::Ref<PopupManager> self);
    static void LoadData(const nlohmann::ordered_json& list);

    eng::Connection userId_ = 0;
    static inline bool requestDone_ = false;
    static inline eng::Ref<PopupManager> _instance;
};
