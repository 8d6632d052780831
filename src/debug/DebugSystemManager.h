#pragma once
// The testers' debug panel: its entries, one row each in "DebugSystemPopup", and what each one does to
// the local profile, the live-event managers, the run's pickup spawns, the runner's collisions, the
// time scale and the clock. Every action reaches the service that owns the state; nothing here keeps
// a copy of it.
//
// Only a tester the server lets in may act: the online gate (OnlineSettings::HasDebugSystemOn) is
// tested again by every action, so the panel reached some other way changes nothing. A typed number
// that does not read as one is refused with a message; sums saturate (currencies and counters never
// go below 0 nor wrap past the 32-bit range).
//
// The class-wide switches are read by the run controller (NeverDie), the celebration popup's buy-again
// offer (OpenMysteryBoxTimes, OpenSuperMysteryBoxTimes) and the server clock (UseLocalTime). None is
// saved: they live until the process ends.
//
// Ownership: one manager, made on the first Instance() call, living to the end of the process. Main
// thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DebugSystemManager {
  public:
    enum class DebugButtonType { inputButton = 0, boolButton = 1, OneButton = 2 };

    // AmountOfCoins and AmountOfKeys belong to no entry and do nothing.
    enum class DebugType {
        AmountOfCoins,
        AmountOfKeys,
        HuntToken,
        VideoMysteryBox,
        WeekendProbabilty,
        WeekendCharacterWord,
        MissionLevel,
        OpenMysteryBoxTimes,
        OpenSuperMysteryBoxTimes,
        GreatWall,
        GreatWallRaward,
        NeverDie,
        NeverPickup,
        GameSpeed,
        SuperMysteryBox,
        MysteryBox,
        AddMedals,
        UnlockCharactersAndHoverboard,
        RefreshDailyMission,
        AddKeys,
        Coins,
        FreeCharacterTime,
        MysteriousMallTest,
        ZeveCoin,
        ActivityTrip,
        ActivityCollectReward,
        TreasurePiece,
        Treasure,
        WelcomePopup,
        GatherExchangeCakeNum,
        GatherExchangeCakeNumDay,
        GatherExchangeCake_Probabilty,
        CollectItem,
        CollectItemProbabilty,
        FriendGiftMail,
        TopRun1,
        RealPVPFullEnergy,
        MissionPvpFight,
        MissionGiveFriendSkateboard,
        MissionPvpKing,
        REAL_PVP_FIGHT_Beyond,
        REAL_PVP_FIGHT_Beyond_Self,
        REAL_PVP_FIGHT_NumberOne,
        REAL_PVP_FIGHT_WIN_MAX,
        REAL_PVP_FIGHT_Friend,
        DeleteAllCharacter,
        DeleteAllHoverboard,
        HolidayMission,
        RewardAvatarFrame,
        UseLocalTime,
    };

    struct DebugTemplate {
        DebugButtonType debugButtonType = DebugButtonType::inputButton;
        DebugType debugType = DebugType::AmountOfCoins;
        std::string showName;

        DebugTemplate() = default;
        DebugTemplate(DebugButtonType buttonType, DebugType type, std::string name)
            : debugButtonType(buttonType), debugType(type), showName(std::move(name)) {}
    };

    // A crash revives the runner at once.
    static inline bool NeverDie = false;
    // The server clock answers the device's own time.
    static inline bool UseLocalTime = false;
    // Boxes the celebration's buy-again offer buys at once; below 1 the offer's own count of 10.
    static inline int OpenMysteryBoxTimes = 0;
    static inline int OpenSuperMysteryBoxTimes = 0;

    static DebugSystemManager& Instance();

    // The entries in the panel's order, filled once by the constructor (six labels from the text table
    // in the language of that moment).
    std::vector<DebugTemplate> debugSystemData;

    // A text-field entry confirmed with the text typed; an on/off or single entry with its button's
    // value. False when nothing was done: the gate is closed, the entry takes no such input, or the text
    // was refused.
    bool OnClickSureButton(DebugType debugType, const std::string& str);
    bool OnClickBoolButton(DebugType debugType, bool _bool);

    // ---- reading what was typed ----------------------------------------------------------------------
    // A signed 32-bit decimal integer, blanks around it allowed, a leading "+" too; nothing else.
    static std::optional<int32_t> ParseWholeNumber(std::string_view text);
    // A finite decimal number.
    static std::optional<float> ParseDecimal(std::string_view text);
    // Whole numbers split at every blank; an empty part (two blanks in a row) or any unreadable or
    // negative part refuses the whole text.
    static std::optional<std::vector<int>> ParseDurations(std::string_view text);
    // current + delta, held within [floor, INT32_MAX].
    static int32_t AddSaturated(int32_t current, int64_t delta, int32_t floor = 0);
    // The server-date label for the "share_systime" text: the date as yyyy-MM-dd from its first three
    // number groups, whatever separators and time follow; the unknown date when empty or unreadable.
    static std::string ServerDateText(std::string_view shareSystime);

    // ---- the time scale around the panel -------------------------------------------------------------
    // The in-run button: remembers the scale and freezes the run while the panel is up.
    void PauseForPanel();
    // The panel shows: remembers the scale it found when nothing paused before it.
    void PanelShown();
    // The panel hides: the remembered scale comes back unless the tester set one in the meantime.
    void PanelHidden();

    // The largest time scale the game-speed entry takes.
    static constexpr float kMaxTimeScale = 100.0f;
    // The most mission sets one confirm skips (the table ends long before).
    static constexpr int kMaxMissionSkips = 1000;

    // Drops the class-wide switches and the remembered time scale (tests).
    static void ResetForTests();

  private:
    DebugSystemManager();
    static bool GateOpen();
    // Logs the refusal and shows it (the reason a text id).
    static void Refuse(std::string_view entry, std::string_view text, std::string_view whyId);
    bool RunNumberEntry(DebugType debugType, const std::string& str);
    std::string_view NameOf(DebugType debugType) const;

    std::optional<float> scaleToRestore_;
    bool scaleSetByTester_ = false;
};
