/*
 * Holds the fixed table of achievements as two parallel arrays, ids and missions, filled once when
 * the singleton is first asked for. Position ties everything together: the same index finds the
 * id, the mission and, shifted by three, the progress that PlayerInfo's missions report. Lookups
 * by mission type scan the table from the start.
 */
#include "meta/progression/Achievements.h"

#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"

namespace {
// The goal of "HaveKestrel": the kestrel's price in the character table, read when this table is built.
int KestrelPrice() {
    // The character table must be filled before the first Achievements::Instance() call, as a
    // later price change does not reach the goal.
    return Characters::characterData.Get(Characters::CharacterType::kestrel).Price;
}
}  // namespace

Achievements& Achievements::Instance() {
    static Achievements instance;
    return instance;
}

Achievements::Achievements() {
    using T = MissionType;
    // Row order is part of the stored data, because progress is kept by index: inserting, removing
    // or moving a row would attach saved progress to another achievement. A row too many fails to
    // compile, but a row too few compiles and leaves an empty id at the end, so change the
    // constant together with the rows.
    const std::pair<std::string_view, Mission> rows[NUMBER_OF_ACHIEVEMENTS] = {
        {"Banker", {T::EarnCoin, 50000}},
        {"MagneticCenter", {T::CoinsWithMagnet, 2000}},
        {"Score_400000_points.", {T::ScoreSingleRun, 400000}},
        {"OverwhelmingPower", {T::Powerups, 100}},
        {"Simon_says_jump", {T::GuardJump, 100}},
        {"ABC", {T::Letters, 26}},
        {"Happy_Birthday", {T::MysteryBoxes, 25}},
        {"Boxing_day", {T::BuyMysterybox, 10}},
        {"Welcome_back", {T::DailyQuests, 10}},
        {"One_legged", {T::BumpBarrier, 50}},
        {"Batter_Up", {T::HoverBoard, 40}},
        {"Grindvale", {T::HoverBoardExpire, 20}},
        {"ItsABird", {T::JetpackSingleRun, 5}},
        {"Attractive", {T::MagnetsSingleRun, 6}},
        {"pussinboots", {T::SuperSneakersSingleRun, 6}},
        {"DoubleorNothing", {T::DoubleMultiplierSingleRun, 6}},
        {"AllMissionsCompleted", {T::ReachMissionSet, 29}},
        {"Elite", {T::HaveUpgrades, 20}},
        {"FullThrottle", {T::HaveHeadStartLarge, 5}},
        {"NimbleTreasure", {T::NoCoinsWithoutScore, 30000}},
        {"MeepMeep", {T::Headstart, 15}},
        {"UnlockKing", {T::HaveKing, 1}},
        {"GothGirl", {T::HaveLucy, 1}},
        {"UnlockNinja", {T::HaveNinja, 1}},
        {"UnlockFrank", {T::HaveFrank, 1}},
        {"FoxyCleopatra", {T::HaveTousle, 1}},
        {"BestFriends", {T::PokeFriend, 10}},
        {"AllTrophiesCollected", {T::HaveTrophiesFirstAchievements, 8}},
        {"HaveChar11", {T::HaveTag, 1}},
        {"HaveChar12", {T::HaveZovuz, 1}},
        {"HaveChar13", {T::HaveZoz, 1}},
        {"HaveChar14", {T::HaveZudid, 1}},
        {"HaveChar15", {T::HaveVuradiZ, 1}},
        {"FacebookLoggedIn", {T::FacebookLoggedIn, 1}},
        {"LandOnTrain", {T::LandOnTrainInRow, 15}},
        {"ActivePowerUps", {T::ActivePowerups, 3}},
        {"MissionSetSingleRun", {T::MissionSetSingleRun, 2}},
        {"ScoreWithoutPowerups", {T::NoPowerUpsWithoutScore, 200000}},
        {"HoverBoardMaster", {T::HoverBoardExpireSingleRun, 6}},
        {"MysteryBoxGrandPrize", {T::MysteryBoxGrandPrize, 1}},
        {"HaveKestrel", {T::HaveKestrel, KestrelPrice()}},
    };
    for (std::size_t k = 0; k < NUMBER_OF_ACHIEVEMENTS; ++k) {
        // The ids are views of string literals, so they stay valid after the local `rows` is gone.
        _achievementIds[k] = rows[k].first;
        _achievementArray[k] = rows[k].second;
    }
}

int Achievements::getAchievementIndexInArray(MissionType type) const {
    for (std::size_t k = 0; k < NUMBER_OF_ACHIEVEMENTS; ++k)
        if (_achievementArray[k].type == type) return static_cast<int>(k);
    return -1;
}

int Achievements::GetNumberOfRovuriredizUsed() {
    const int k = Instance().getAchievementIndexInArray(MissionType::HoverBoard);
    // Mission progress is indexed three places after the achievement index. "Batter_Up" is the
    // first HoverBoard row, at index 10, so its progress is read at 13. HoverBoardExpire is a
    // separate type and does not match.
    return k < 0 ? 0 : PlayerInfo::Instance().Missions().GetCurrentMissionProgress(k + 3);
}
