/*
 * Gives mission code its vocabulary and its read-only tables. A Mission pairs a kind with a goal
 * and three of them make a set; the goal says how much, while the MissionTemplate of the kind says
 * which reports count and how the goal is judged. MissionsManager joins the storyline and
 * repeatable sets into one list, takes the current set from it and looks up the template of each
 * kind. The tables are handed out as const references, so readers share them and copy only what
 * they want to keep apart.
 */
#pragma once
// The fixed mission content: the storyline and repeatable mission sets, the rules of every mission kind
// and the two migration lists of the sets changed by updates. Built once on first use, never changed.
// Text ids are kept by their names in the localisation table (empty: no text).
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/util/EnumNames.h"
#include "meta/progression/MissionTarget.h"

// The numbers do more than tell kinds apart: values below kTemplateCount have rules and later ones
// have none, so renumbering can move a kind across that border. A new kind also needs its name in
// EnumNames below.
enum class MissionType : int32_t {
    none = 0,
    EarnCoin = 1,
    EarnCoinSingleRun = 2,
    SpendCoin = 3,
    Score = 4,
    JumpTrain = 5,
    JumpTrainSingleRun = 6,
    Jump = 7,
    JumpSingleRun = 8,
    Roll = 9,
    RollSingleRun = 10,
    RollLeft = 11,
    RollCenter = 12,
    RollRight = 13,
    RollUnderBarriers = 14,
    JumpBarriers = 15,
    DieToTrain = 16,
    Jetpack = 17,
    JetpackSingleRun = 18,
    SuperSneakers = 19,
    SuperSneakersSingleRun = 20,
    Letters = 21,
    Magnets = 22,
    MagnetsSingleRun = 23,
    MysteryBoxes = 24,
    BeatFriends = 25,
    AddFriends = 26,
    BeatFriendsSingleRun = 27,
    DailyQuests = 28,
    Tokens = 29,
    DodgeBarriers = 30,
    CrashBarriers = 31,
    CrashBarriersSingleRun = 32,
    CrashTrains = 33,
    BumpTrainSingleRun = 34,
    Powerups = 35,
    Headstart = 36,
    CoinsWithMagnet = 37,
    BuyMysterybox = 38,
    CollectCoinPouch = 39,
    // A completed mission of this kind is announced only when its goal differs from the last one
    // announced, which MissionsManager keeps in the preferences.
    TimeDeath = 40,
    BumpTrain = 41,
    BumpBush = 42,
    BumpLightSignal = 43,
    BumpBarrier = 44,
    ScoreSingleRun = 45,
    HoverBoard = 46,
    HoverBoardExpire = 47,
    NoCoinsWithoutScore = 48,
    DoubleMultiplierSingleRun = 49,
    ReachMissionSet = 50,
    GuardJump = 51,
    HaveUpgrades = 52,
    HaveHeadStartLarge = 53,
    HaveTrophiesFirstAchievements = 54,
    HaveKing = 55,
    HaveLucy = 56,
    HaveNinja = 57,
    HaveFrank = 58,
    HaveTousle = 59,
    PokeFriend = 60,
    HaveTag = 61,
    HaveZovuz = 62,
    HaveZoz = 63,
    HaveZudid = 64,
    HaveVuradiZ = 65,
    HaveKestrel = 66,
    DodgeBarriersSingleRun = 67,
    HoverBoardExpireSingleRun = 68,
    BumpBarrierSingleRun = 69,
    BumpLightSignalSingleRun = 70,
    FacebookLoggedIn = 71,
    MysteryBoxGrandPrize = 72,
    MissionSetSingleRun = 73,
    ActivePowerups = 74,
    LandOnTrainInRow = 75,
    StayInOneLane = 76,
    DailyQuestInRow = 77,
    NoJumpsWithoutScore = 78,
    NoRollsWithoutScore = 79,
    NoPowerUpsWithoutScore = 80,
    OneOfEachPowerup = 81,
    ScoreBooster = 82,
    BeatOwnHighscore = 83,
    GetExactlyAmountOfCoins = 84,
    CoinsWithJetpack = 85,
    ScoreWithScorebooster = 86,
    EarnCoinWithoutTouchingGround = 87,
    SkipMission = 88,
    PickupKeysSingleRun = 89,
    PickupKeys = 90,
    SpendKeys = 91,
    CollectCoinsLeftLane = 92,
    CollectCoinsCenterLane = 93,
    CollectCoinsRightLane = 94,
    PickUpPowerJumpers = 95,
    PickUpPowerJumpersSingleRun = 96,
    CollectCoinsWithPowerJumper = 97,
    WinDuels = 98,
    WinDuelsInARow = 99,
    DuelFriends = 100,
    UseRole = 101,
    BuyInShop = 102,
    PlayPvp = 103,
    Share = 104,
    CollectPowerups = 105,
    // The first kind without rules. A mission set or achievement holding a kind from here on would
    // make MissionsManager::templates() throw when it fills its slots.
    RealPvp = 106,
    Login = 107,
    LoginTime = 108,
    UnLockRole = 109,
    Run = 110,
    UpgradeLv = 111,
    GiveHoverBoard = 112,
    RunDistance = 113,
};

template <>
struct Tovrik::Common::EnumNames<MissionType> {
    using E = MissionType;
    // The size counts the enumerators, 0 to 113. One entry too many fails to compile, but one too
    // few compiles and leaves a last pair of none with an empty name, so the size and the list
    // must grow together.
    static constexpr std::array<std::pair<E, std::string_view>, 114> entries{{
        {E::none, "none"},
        {E::EarnCoin, "EarnCoin"},
        {E::EarnCoinSingleRun, "EarnCoinSingleRun"},
        {E::SpendCoin, "SpendCoin"},
        {E::Score, "Score"},
        {E::JumpTrain, "JumpTrain"},
        {E::JumpTrainSingleRun, "JumpTrainSingleRun"},
        {E::Jump, "Jump"},
        {E::JumpSingleRun, "JumpSingleRun"},
        {E::Roll, "Roll"},
        {E::RollSingleRun, "RollSingleRun"},
        {E::RollLeft, "RollLeft"},
        {E::RollCenter, "RollCenter"},
        {E::RollRight, "RollRight"},
        {E::RollUnderBarriers, "RollUnderBarriers"},
        {E::JumpBarriers, "JumpBarriers"},
        {E::DieToTrain, "DieToTrain"},
        {E::Jetpack, "Jetpack"},
        {E::JetpackSingleRun, "JetpackSingleRun"},
        {E::SuperSneakers, "SuperSneakers"},
        {E::SuperSneakersSingleRun, "SuperSneakersSingleRun"},
        {E::Letters, "Letters"},
        {E::Magnets, "Magnets"},
        {E::MagnetsSingleRun, "MagnetsSingleRun"},
        {E::MysteryBoxes, "MysteryBoxes"},
        {E::BeatFriends, "BeatFriends"},
        {E::AddFriends, "AddFriends"},
        {E::BeatFriendsSingleRun, "BeatFriendsSingleRun"},
        {E::DailyQuests, "DailyQuests"},
        {E::Tokens, "Tokens"},
        {E::DodgeBarriers, "DodgeBarriers"},
        {E::CrashBarriers, "CrashBarriers"},
        {E::CrashBarriersSingleRun, "CrashBarriersSingleRun"},
        {E::CrashTrains, "CrashTrains"},
        {E::BumpTrainSingleRun, "BumpTrainSingleRun"},
        {E::Powerups, "Powerups"},
        {E::Headstart, "Headstart"},
        {E::CoinsWithMagnet, "CoinsWithMagnet"},
        {E::BuyMysterybox, "BuyMysterybox"},
        {E::CollectCoinPouch, "CollectCoinPouch"},
        {E::TimeDeath, "TimeDeath"},
        {E::BumpTrain, "BumpTrain"},
        {E::BumpBush, "BumpBush"},
        {E::BumpLightSignal, "BumpLightSignal"},
        {E::BumpBarrier, "BumpBarrier"},
        {E::ScoreSingleRun, "ScoreSingleRun"},
        {E::HoverBoard, "HoverBoard"},
        {E::HoverBoardExpire, "HoverBoardExpire"},
        {E::NoCoinsWithoutScore, "NoCoinsWithoutScore"},
        {E::DoubleMultiplierSingleRun, "DoubleMultiplierSingleRun"},
        {E::ReachMissionSet, "ReachMissionSet"},
        {E::GuardJump, "GuardJump"},
        {E::HaveUpgrades, "HaveUpgrades"},
        {E::HaveHeadStartLarge, "HaveHeadStartLarge"},
        {E::HaveTrophiesFirstAchievements, "HaveTrophiesFirstAchievements"},
        {E::HaveKing, "HaveKing"},
        {E::HaveLucy, "HaveLucy"},
        {E::HaveNinja, "HaveNinja"},
        {E::HaveFrank, "HaveFrank"},
        {E::HaveTousle, "HaveTousle"},
        {E::PokeFriend, "PokeFriend"},
        {E::HaveTag, "HaveTag"},
        {E::HaveZovuz, "HaveZovuz"},
        {E::HaveZoz, "HaveZoz"},
        {E::HaveZudid, "HaveZudid"},
        {E::HaveVuradiZ, "HaveVuradiZ"},
        {E::HaveKestrel, "HaveKestrel"},
        {E::DodgeBarriersSingleRun, "DodgeBarriersSingleRun"},
        {E::HoverBoardExpireSingleRun, "HoverBoardExpireSingleRun"},
        {E::BumpBarrierSingleRun, "BumpBarrierSingleRun"},
        {E::BumpLightSignalSingleRun, "BumpLightSignalSingleRun"},
        {E::FacebookLoggedIn, "FacebookLoggedIn"},
        {E::MysteryBoxGrandPrize, "MysteryBoxGrandPrize"},
        {E::MissionSetSingleRun, "MissionSetSingleRun"},
        {E::ActivePowerups, "ActivePowerups"},
        {E::LandOnTrainInRow, "LandOnTrainInRow"},
        {E::StayInOneLane, "StayInOneLane"},
        {E::DailyQuestInRow, "DailyQuestInRow"},
        {E::NoJumpsWithoutScore, "NoJumpsWithoutScore"},
        {E::NoRollsWithoutScore, "NoRollsWithoutScore"},
        {E::NoPowerUpsWithoutScore, "NoPowerUpsWithoutScore"},
        {E::OneOfEachPowerup, "OneOfEachPowerup"},
        {E::ScoreBooster, "ScoreBooster"},
        {E::BeatOwnHighscore, "BeatOwnHighscore"},
        {E::GetExactlyAmountOfCoins, "GetExactlyAmountOfCoins"},
        {E::CoinsWithJetpack, "CoinsWithJetpack"},
        {E::ScoreWithScorebooster, "ScoreWithScorebooster"},
        {E::EarnCoinWithoutTouchingGround, "EarnCoinWithoutTouchingGround"},
        {E::SkipMission, "SkipMission"},
        {E::PickupKeysSingleRun, "PickupKeysSingleRun"},
        {E::PickupKeys, "PickupKeys"},
        {E::SpendKeys, "SpendKeys"},
        {E::CollectCoinsLeftLane, "CollectCoinsLeftLane"},
        {E::CollectCoinsCenterLane, "CollectCoinsCenterLane"},
        {E::CollectCoinsRightLane, "CollectCoinsRightLane"},
        {E::PickUpPowerJumpers, "PickUpPowerJumpers"},
        {E::PickUpPowerJumpersSingleRun, "PickUpPowerJumpersSingleRun"},
        {E::CollectCoinsWithPowerJumper, "CollectCoinsWithPowerJumper"},
        {E::WinDuels, "WinDuels"},
        {E::WinDuelsInARow, "WinDuelsInARow"},
        {E::DuelFriends, "DuelFriends"},
        {E::UseRole, "UseRole"},
        {E::BuyInShop, "BuyInShop"},
        {E::PlayPvp, "PlayPvp"},
        {E::Share, "Share"},
        {E::CollectPowerups, "CollectPowerups"},
        {E::RealPvp, "RealPvp"},
        {E::Login, "Login"},
        {E::LoginTime, "LoginTime"},
        {E::UnLockRole, "UnLockRole"},
        {E::Run, "Run"},
        {E::UpgradeLv, "UpgradeLv"},
        {E::GiveHoverBoard, "GiveHoverBoard"},
        {E::RunDistance, "RunDistance"},
    }};
};

// Finished means that the stored progress is at least the goal, so a default Mission with goal 0
// would count as finished at once. Real entries need a goal above 0, also because progress ratios
// divide by it.
struct Mission {
    MissionType type = MissionType::none;
    // How it is judged depends on the template. With goal 100, a plain kind is done by a total of
    // 130, while a completeIfEqual kind is not.
    int32_t goal = 0;
    constexpr Mission() = default;
    constexpr Mission(MissionType type, int32_t goal) : type(type), goal(goal) {}
    bool operator==(const Mission&) const = default;
};

// The texts are views that own nothing, so copying a template into a slot is cheap, but the
// characters must outlive each copy.
struct MissionTemplate {
    std::string_view description;
    std::string_view descriptionSingle;
    std::string_view ultraShortDescription;
    // Announced in place of ultraShortDescription when the goal is exactly 1.
    std::string_view ultraShortDescriptionSingle;
    // The report this kind listens to: PlayerDidThis passes over each slot whose target differs.
    // Kinds may share a target, and one report then serves each matching slot.
    MissionTarget missionTarget = MissionTarget::none;
    // Counts from zero in each run. Reports outside a run are ignored, and a count still short of
    // the goal stays in the run progress and out of the profile.
    bool singleRun = false;
    // Makes the goal a ceiling. It is tested before completeIfEqual, so it rules if both are set.
    bool completeIfLess = false;
    // Nothing is stored for this kind until a value matches the goal.
    bool completeIfEqual = false;
    // Documents the kinds whose progress restarts within a run; the reporters do the restarting.
    bool resetDuringRun = false;
};

// Names one mission by its set and its place there. The set counts from 1 while
// MissionsManager::missions() is indexed from 0, so storyline set 1 is missions()[0].
struct MissionReplacement {
    int32_t versionNo = 0;
    int32_t missionSet = 0;  // counted from 1
    int32_t missionNumberInSet = 0;
};

using MissionSet = std::array<Mission, 3>;

namespace MissionsData {

// Must equal the length of MissionSet above, where the 3 is written out separately.
inline constexpr int32_t NUMBER_OF_MISSIONS_IN_MISSION_SET = 3;
inline constexpr int32_t MISSIONS_VERSION = 1;
// Kinds 0..105 have rules; the later kinds are known only to features that never track them here.
inline constexpr int32_t kTemplateCount = 106;

const std::vector<MissionReplacement>& missionsModificationsForStoryline();
// Per data version, the ascending 1-based positions of the repeatable sets inserted in it.
const std::map<int32_t, std::vector<int32_t>>& missionsInsertedForRepeatable();
// These follow the 29 storyline sets in MissionsManager::missions() as indexes 29 to 72, and start
// over after the last one.
const std::array<MissionSet, 44>& repeatableMissions();
// Played once, in order, as indexes 0 to 28. Adding or removing a set here moves the index of each
// repeatable set, and the profile stores its current set as such an index.
const std::array<MissionSet, 29>& storylineMissions();

bool HasTemplate(MissionType type);
// The rules of a kind. Throws std::out_of_range for a kind without rules (106 and later): readers of
// outside tables check HasTemplate first.
const MissionTemplate& GetTemplate(MissionType type);

}  // namespace MissionsData
