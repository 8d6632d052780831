#include "meta/progression/MissionsData.h"

#include <stdexcept>
#include <string>

namespace MissionsData {
namespace {

constexpr Mission M(MissionType type, int32_t goal) {
    return Mission(type, goal);
}

constexpr MissionTemplate T(MissionTarget target, bool singleRun, bool completeIfLess, bool completeIfEqual,
                            bool resetDuringRun, std::string_view description,
                            std::string_view descriptionSingle, std::string_view ultraShort,
                            std::string_view ultraShortSingle) {
    return MissionTemplate{description, descriptionSingle, ultraShort,      ultraShortSingle, target,
                           singleRun,   completeIfLess,    completeIfEqual, resetDuringRun};
}

// clang-format off
constexpr std::array<MissionTemplate, kTemplateCount> kTemplates{{
        T(MissionTarget::none, false, false, false, false, "", "", "", ""),  // 0 none
        T(MissionTarget::EarnCoin, false, false, false, false, "MISSION_EARNCOIN_DESCRIPTION", "MISSION_EARNCOIN_DESCRIPTION_SINGLE", "MISSION_EARNCOIN_ULTRASHORT_DESCRIPTION", "MISSION_EARNCOIN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 1 EarnCoin
        T(MissionTarget::EarnCoin, true, false, false, false, "MISSION_EARNCOIN_SINGLERUN_DESCRIPTION", "MISSION_EARNCOIN_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_EARNCOIN_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_EARNCOIN_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 2 EarnCoinSingleRun
        T(MissionTarget::SpendCoin, false, false, false, false, "MISSION_SPENDCOIN_DESCRIPTION", "MISSION_SPENDCOIN_DESCRIPTION_SINGLE", "MISSION_SPENDCOIN_ULTRASHORT_DESCRIPTION", "MISSION_SPENDCOIN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 3 SpendCoin
        T(MissionTarget::Score, false, false, false, false, "MISSION_SCORE_DESCRIPTION", "MISSION_SCORE_DESCRIPTION_SINGLE", "MISSION_SCORE_ULTRASHORT_DESCRIPTION", "MISSION_SCORE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 4 Score
        T(MissionTarget::JumpTrain, false, false, false, false, "MISSION_JUMPTRAIN_DESCRIPTION", "MISSION_JUMPTRAIN_DESCRIPTION_SINGLE", "MISSION_JUMPTRAIN_ULTRASHORT_DESCRIPTION", "MISSION_JUMPTRAIN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 5 JumpTrain
        T(MissionTarget::JumpTrain, true, false, false, false, "MISSION_JUMPTRAIN_SINGLERUN_DESCRIPTION", "MISSION_JUMPTRAIN_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_JUMPTRAIN_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_JUMPTRAIN_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 6 JumpTrainSingleRun
        T(MissionTarget::Jump, false, false, false, false, "MISSION_JUMP_DESCRIPTION", "MISSION_JUMP_DESCRIPTION_SINGLE", "MISSION_JUMP_ULTRASHORT_DESCRIPTION", "MISSION_JUMP_ULTRASHORT_DESCRIPTION_SINGLE"),  // 7 Jump
        T(MissionTarget::Jump, true, false, false, false, "MISSION_JUMP_SINGLERUN_DESCRIPTION", "MISSION_JUMP_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_JUMP_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_JUMP_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 8 JumpSingleRun
        T(MissionTarget::Roll, false, false, false, false, "MISSION_ROLL_DESCRIPTION", "MISSION_ROLL_DESCRIPTION_SINGLE", "MISSION_ROLL_ULTRASHORT_DESCRIPTION", "MISSION_ROLL_ULTRASHORT_DESCRIPTION_SINGLE"),  // 9 Roll
        T(MissionTarget::Roll, true, false, false, false, "MISSION_ROLL_SINGLERUN_DESCRIPTION", "MISSION_ROLL_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_ROLL_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_ROLL_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 10 RollSingleRun
        T(MissionTarget::RollLeft, false, false, false, false, "MISSION_ROLL_LEFT_DESCRIPTION", "MISSION_ROLL_LEFT_DESCRIPTION_SINGLE", "MISSION_ROLL_LEFT_ULTRASHORT_DESCRIPTION", "MISSION_ROLL_LEFT_ULTRASHORT_DESCRIPTION_SINGLE"),  // 11 RollLeft
        T(MissionTarget::RollCenter, false, false, false, false, "MISSION_ROLL_CENTER_DESCRIPTION", "MISSION_ROLL_CENTER_DESCRIPTION_SINGLE", "MISSION_ROLL_CENTER_ULTRASHORT_DESCRIPTION", "MISSION_ROLL_CENTER_ULTRASHORT_DESCRIPTION_SINGLE"),  // 12 RollCenter
        T(MissionTarget::RollRight, false, false, false, false, "MISSION_ROLL_RIGHT_DESCRIPTION", "MISSION_ROLL_RIGHT_DESCRIPTION_SINGLE", "MISSION_ROLL_RIGHT_ULTRASHORT_DESCRIPTION", "MISSION_ROLL_RIGHT_ULTRASHORT_DESCRIPTION_SINGLE"),  // 13 RollRight
        T(MissionTarget::RollUnderBarriers, false, false, false, false, "MISSION_ROLL_UNDERBARRIERS_DESCRIPTION", "MISSION_ROLL_UNDERBARRIERS_DESCRIPTION_SINGLE", "MISSION_ROLL_UNDERBARRIERS_ULTRASHORT_DESCRIPTION", "MISSION_ROLL_UNDERBARRIERS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 14 RollUnderBarriers
        T(MissionTarget::JumpBarriers, false, false, false, false, "MISSION_JUMP_BARRIERS_DESCRIPTION", "MISSION_JUMP_BARRIERS_DESCRIPTION_SINGLE", "MISSION_JUMP_BARRIERS_ULTRASHORT_DESCRIPTION", "MISSION_JUMP_BARRIERS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 15 JumpBarriers
        T(MissionTarget::DieToTrain, false, false, false, false, "MISSION_DIETOTRAIN_DESCRIPTION", "MISSION_DIETOTRAIN_DESCRIPTION_SINGLE", "MISSION_DIETOTRAIN_ULTRASHORT_DESCRIPTION", "MISSION_DIETOTRAIN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 16 DieToTrain
        T(MissionTarget::Jetpack, false, false, false, false, "MISSION_JETPACK_DESCRIPTION", "MISSION_JETPACK_DESCRIPTION_SINGLE", "MISSION_JETPACK_ULTRASHORT_DESCRIPTION", "MISSION_JETPACK_ULTRASHORT_DESCRIPTION_SINGLE"),  // 17 Jetpack
        T(MissionTarget::Jetpack, true, false, false, false, "MISSION_JETPACK_SINGLERUN_DESCRIPTION", "MISSION_JETPACK_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_JETPACK_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_JETPACK_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 18 JetpackSingleRun
        T(MissionTarget::SuperSneakers, false, false, false, false, "MISSION_SUPERSNEAKERS_DESCRIPTION", "MISSION_SUPERSNEAKERS_DESCRIPTION_SINGLE", "MISSION_SUPERSNEAKERS_ULTRASHORT_DESCRIPTION", "MISSION_SUPERSNEAKERS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 19 SuperSneakers
        T(MissionTarget::SuperSneakers, true, false, false, false, "MISSION_SUPERSNEAKERS_SINGLERUN_DESCRIPTION", "MISSION_SUPERSNEAKERS_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_SUPERSNEAKERS_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_SUPERSNEAKERS_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 20 SuperSneakersSingleRun
        T(MissionTarget::Letters, false, false, false, false, "MISSION_LETTERS_DESCRIPTION", "MISSION_LETTERS_DESCRIPTION_SINGLE", "MISSION_LETTERS_ULTRASHORT_DESCRIPTION", "MISSION_LETTERS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 21 Letters
        T(MissionTarget::Magnets, false, false, false, false, "MISSION_MAGNETS_DESCRIPTION", "MISSION_MGANETS_DESCRIPTION_SINGLE", "MISSION_MAGNETS_ULTRASHORT_DESCRIPTION", "MISSION_MAGNETS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 22 Magnets
        T(MissionTarget::Magnets, true, false, false, false, "MISSION_MAGNETS_SINGLERUN_DESCRIPTION", "MISSION_MGANETS_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_MAGNETS_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_MAGNETS_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 23 MagnetsSingleRun
        T(MissionTarget::MysteryBoxes, false, false, false, false, "MISSION_MYSTERYBOXES_DESCRIPTION", "MISSION_MYSTERYBOXES_DESCRIPTION_SINGLE", "MISSION_MYSTERYBOXES_ULTRASHORT_DESCRIPTION", "MISSION_MYSTERYBOXES_ULTRASHORT_DESCRIPTION_SINGLE"),  // 24 MysteryBoxes
        T(MissionTarget::BeatFriends, false, false, false, false, "MISSION_BEATFRIENDS_DESCRIPTION", "MISSION_BEATFRIENDS_DESCRIPTION_SINGLE", "MISSION_BEATFRIENDS_ULTRASHORT_DESCRIPTION", "MISSION_BEATFRIENDS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 25 BeatFriends
        T(MissionTarget::AddFriends, false, false, false, false, "MISSION_ADDFRIENDS_DESCRIPTION", "MISSION_ADDFRIENDS_DESCRIPTION_SINGLE", "MISSION_ADDFRIENDS_ULTRASHORT_DESCRIPTION", "MISSION_ADDFRIENDS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 26 AddFriends
        T(MissionTarget::BeatFriends, true, false, false, false, "MISSION_BEATFRIENDS_SINGLERUN_DESCRIPTION", "MISSION_BEATFRIENDS_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_BEATFRIENDS_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_BEATFRIENDS_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 27 BeatFriendsSingleRun
        T(MissionTarget::DailyQuests, false, false, false, false, "MISSION_DAILYQUESTS_DESCRIPTION", "MISSION_DAILYQUESTS_DESCRIPTION_SINGLE", "MISSION_DAILYQUESTS_ULTRASHORT_DESCRIPTION", "MISSION_DAILYQUESTS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 28 DailyQuests
        T(MissionTarget::Tokens, false, false, false, false, "MISSION_TOKENS_DESCRIPTION", "MISSION_TOKENS_DESCRIPTION_SINGLE", "MISSION_TOKENS_ULTRASHORT_DESCRIPTION", "MISSION_TOKENS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 29 Tokens
        T(MissionTarget::DodgeBarriers, false, false, false, false, "MISSION_DODGE_BARRIERS_DESCRIPTION", "MISSION_DODGE_BARRIERS_DESCRIPTION_SINGLE", "MISSION_DODGE_BARRIERS_ULTRASHORT_DESCRIPTION", "MISSION_DODGE_BARRIERS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 30 DodgeBarriers
        T(MissionTarget::CrashBarriers, false, false, false, false, "MISSION_CRASH_BARRIERS_DESCRIPTION", "MISSION_CRASH_BARRIERS_DESCRIPTION_SINGLE", "MISSION_CRASH_BARRIERS_ULTRASHORT_DESCRIPTION", "MISSION_CRASH_BARRIERS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 31 CrashBarriers
        T(MissionTarget::CrashBarriers, true, false, false, false, "MISSION_CRASH_BARRIERS_SINGLERUN_DESCRIPTION", "MISSION_CRASH_BARRIERS_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_CRASH_BARRIERS_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_CRASH_BARRIERS_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 32 CrashBarriersSingleRun
        T(MissionTarget::CrashTrains, false, false, false, false, "MISSION_CRASH_TRAINS_DESCRIPTION", "MISSION_CRASH_TRAINS_DESCRIPTION_SINGLE", "MISSION_CRASH_TRAINS_ULTRASHORT_DESCRIPTION", "MISSION_CRASH_TRAINS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 33 CrashTrains
        T(MissionTarget::BumpTrain, true, false, false, false, "MISSION_CRASH_TRAINS_SINGLERUN_DESCRIPTION", "MISSION_CRASH_TRAINS_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_CRASH_TRAINS_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_CRASH_TRAINS_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 34 BumpTrainSingleRun
        T(MissionTarget::Powerups, false, false, false, false, "MISSION_POWERUPS_DESCRIPTION", "MISSION_POWERUPS_DESCRIPTION_SINGLE", "MISSION_POWERUPS_ULTRASHORT_DESCRIPTION", "MISSION_POWERUPS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 35 Powerups
        T(MissionTarget::Headstart, false, false, false, false, "MISSION_HEADSTART_DESCRIPTION", "MISSION_HEADSTART_DESCRIPTION_SINGLE", "MISSION_HEADSTART_ULTRASHORT_DESCRIPTION", "MISSION_HEADSTART_ULTRASHORT_DESCRIPTION_SINGLE"),  // 36 Headstart
        T(MissionTarget::CoinsWithMagnet, false, false, false, false, "MISSION_COINS_WITH_MAGNET_DESCRIPTION", "MISSION_COINS_WITH_MAGNET_DESCRIPTION_SINGLE", "MISSION_COINS_WITH_MAGNET_ULTRASHORT_DESCRIPTION", "MISSION_COINS_WITH_MAGNET_ULTRASHORT_DESCRIPTION_SINGLE"),  // 37 CoinsWithMagnet
        T(MissionTarget::BuyMysterybox, false, false, false, false, "MISSION_BUY_MISTERYBOX_DESCRIPTION", "MISSION_BUY_MISTERYBOX_DESCRIPTION_SINGLE", "MISSION_BUY_MISTERYBOX_ULTRASHORT_DESCRIPTION", "MISSION_BUY_MISTERYBOX_ULTRASHORT_DESCRIPTION_SINGLE"),  // 38 BuyMysterybox
        T(MissionTarget::CollectCoinPouch, false, false, false, false, "MISSION_COLLECTCOIN_POUCH_DESCRIPTION", "MISSION_COLLECTCOIN_POUCH_DESCRIPTION_SINGLE", "MISSION_COLLECTCOIN_POUCH_ULTRASHORT_DESCRIPTION", "MISSION_COLLECTCOIN_POUCH_ULTRASHORT_DESCRIPTION_SINGLE"),  // 39 CollectCoinPouch
        T(MissionTarget::TimeDeath, true, true, false, false, "MISSION_TIMEDEATH_DESCRIPTION", "MISSION_TIMEDEATH_DESCRIPTION_SINGLE", "MISSION_TIMEDEATH_ULTRASHORT_DESCRIPTION", "MISSION_TIMEDEATH_ULTRASHORT_DESCRIPTION_SINGLE"),  // 40 TimeDeath
        T(MissionTarget::BumpTrain, false, false, false, false, "MISSION_BUMP_TRAIN_DESCRIPTION", "MISSION_BUMP_TRAIN_DESCRIPTION_SINGLE", "MISSION_BUMP_TRAIN_ULTRASHORT_DESCRIPTION", "MISSION_BUMP_TRAIN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 41 BumpTrain
        T(MissionTarget::BumpBush, false, false, false, false, "MISSION_BUMP_BUSH_DESCRIPTION", "MISSION_BUMP_BUSH_DESCRIPTION_SINGLE", "MISSION_BUMP_BUSH_ULTRASHORT_DESCRIPTION", "MISSION_BUMP_BUSH_ULTRASHORT_DESCRIPTION_SINGLE"),  // 42 BumpBush
        T(MissionTarget::BumpLightSignal, false, false, false, false, "MISSION_BUMP_LIGHTSIGNAL_DESCRIPTION", "MISSION_BUMP_LIGHTSIGNAL_DESCRIPTION_SINGLE", "MISSION_BUMP_LIGHTSIGNAL_ULTRASHORT_DESCRIPTION", "MISSION_BUMP_LIGHTSIGNAL_ULTRASHORT_DESCRIPTION_SINGLE"),  // 43 BumpLightSignal
        T(MissionTarget::BumpBarrier, false, false, false, false, "MISSION_BUMP_BARRIER_DESCRIPTION", "MISSION_BUMP_BARRIER_DESCRIPTION_SINGLE", "MISSION_BUMP_BARRIER_ULTRASHORT_DESCRIPTION", "MISSION_BUMP_BARRIER_ULTRASHORT_DESCRIPTION_SINGLE"),  // 44 BumpBarrier
        T(MissionTarget::Score, true, false, false, false, "MISSION_SCORE_SINGLERUN_DESCRIPTION", "MISSION_SCORE_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_SCORE_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_SCORE_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 45 ScoreSingleRun
        T(MissionTarget::HoverBoard, false, false, false, false, "MISSION_HOVERBOARD_DESCRIPTION", "MISSION_HOVERBOARD_DESCRIPTION_SINGLE", "MISSION_HOVERBOARD_ULTRASHORT_DESCRIPTION", "MISSION_HOVERBOARD_ULTRASHORT_DESCRIPTION_SINGLE"),  // 46 HoverBoard
        T(MissionTarget::HoverBoardExpire, false, false, false, false, "MISSION_HOVERBOARD_EXPIRE_DESCRIPTION", "MISSION_HOVERBOARD_EXPIRE_DESCRIPTION_SINGLE", "MISSION_HOVERBOARD_EXPIRE_ULTRASHORT_DESCRIPTION", "MISSION_HOVERBOARD_EXPIRE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 47 HoverBoardExpire
        T(MissionTarget::NoCoinsWithoutScore, true, false, false, true, "MISSION_NOCOINS_WITHOUTSCORE_DESCRIPTION", "MISSION_NOCOINS_WITHOUTSCORE_DESCRIPTION_SINGLE", "MISSION_NOCOINS_WITHOUTSCORE_ULTRASHORT_DESCRIPTION", "MISSION_NOCOINS_WITHOUTSCORE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 48 NoCoinsWithoutScore
        T(MissionTarget::DoubleMultiplier, true, false, false, false, "MISSION_DOUBLE_MULTIPLIER_SINGLERUN_DESCRIPTION", "MISSION_DOUBLE_MULTIPLIER_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_DOUBLE_MULTIPLIER_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_DOUBLE_MULTIPLIER_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 49 DoubleMultiplierSingleRun
        T(MissionTarget::ReachMissionSet, false, false, false, false, "", "", "", ""),  // 50 ReachMissionSet
        T(MissionTarget::GuardJump, false, false, false, false, "", "", "", ""),  // 51 GuardJump
        T(MissionTarget::HaveUpgrades, false, false, false, false, "", "", "", ""),  // 52 HaveUpgrades
        T(MissionTarget::HaveHeadStartLarge, false, false, false, false, "", "", "", ""),  // 53 HaveHeadStartLarge
        T(MissionTarget::HaveTrophiesFirstAchievements, false, false, false, false, "", "", "", ""),  // 54 HaveTrophiesFirstAchievements
        T(MissionTarget::HaveKing, false, false, false, false, "", "", "", ""),  // 55 HaveKing
        T(MissionTarget::HaveLucy, false, false, false, false, "", "", "", ""),  // 56 HaveLucy
        T(MissionTarget::HaveNinja, false, false, false, false, "", "", "", ""),  // 57 HaveNinja
        T(MissionTarget::HaveFrank, false, false, false, false, "", "", "", ""),  // 58 HaveFrank
        T(MissionTarget::HaveTousle, false, false, false, false, "", "", "", ""),  // 59 HaveTousle
        T(MissionTarget::PokeFriend, false, false, false, false, "MISSION_POKE_ONE_FRIEND_DESCRIPTION", "MISSION_POKE_ONE_FRIEND_DESCRIPTION_SINGLE", "MISSION_POKE_ONE_FRIEND_ULTRASHORT_DESCRIPTION", "MISSION_POKE_ONE_FRIEND_ULTRASHORT_DESCRIPTION_SINGLE"),  // 60 PokeFriend
        T(MissionTarget::HaveTag, false, false, false, false, "", "", "", ""),  // 61 HaveTag
        T(MissionTarget::HaveZovuz, false, false, false, false, "", "", "", ""),  // 62 HaveZovuz
        T(MissionTarget::HaveZoz, false, false, false, false, "", "", "", ""),  // 63 HaveZoz
        T(MissionTarget::HaveZudid, false, false, false, false, "", "", "", ""),  // 64 HaveZudid
        T(MissionTarget::HaveVuradiZ, false, false, false, false, "", "", "", ""),  // 65 HaveVuradiZ
        T(MissionTarget::HaveKestrel, false, false, false, false, "", "", "", ""),  // 66 HaveKestrel
        T(MissionTarget::DodgeBarriers, true, false, false, false, "MISSION_DODGEBARRIERS_SINGLERUN_DESCRIPTION", "MISSION_DODGEBARRIERS_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_DODGEBARRIERS_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_DODGEBARRIERS_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 67 DodgeBarriersSingleRun
        T(MissionTarget::HoverBoardExpire, true, false, false, false, "MISSION_HOVERBOARD_EXPIRE_SINGLERUN_DESCRIPTION", "MISSION_HOVERBOARD_EXPIRE_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_HOVERBOARD_EXPIRE_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_HOVERBOARD_EXPIRE_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 68 HoverBoardExpireSingleRun
        T(MissionTarget::BumpBarrier, true, false, false, false, "MISSION_BUMPBARRIER_SINGLERUN_DESCRIPTION", "MISSION_BUMPBARRIER_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_BUMPBARRIER_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_BUMPBARRIER_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 69 BumpBarrierSingleRun
        T(MissionTarget::BumpLightSignal, true, false, false, false, "MISSION_BUMP_LIGHTSIGNAL_SINGLERUN_DESCRIPTION", "MISSION_BUMP_LIGHTSIGNAL_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_BUMP_LIGHTSIGNAL_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_BUMP_LIGHTSIGNAL_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 70 BumpLightSignalSingleRun
        T(MissionTarget::FacebookLoggedIn, false, false, false, false, "", "", "", ""),  // 71 FacebookLoggedIn
        T(MissionTarget::MysteryBoxGrandPrize, false, false, false, false, "", "", "", ""),  // 72 MysteryBoxGrandPrize
        T(MissionTarget::MissionSet, true, false, false, false, "", "", "", ""),  // 73 MissionSetSingleRun
        T(MissionTarget::ActivePowerups, false, false, false, false, "MISSION_ACTIVE_POWERUPS_DESCRIPTION", "MISSION_ACTIVE_POWERUPS_DESCRIPTION_SINGLE", "MISSION_ACTIVE_POWERUPS_ULTRASHORT_DESCRIPTION", "MISSION_ACTIVE_POWERUPS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 74 ActivePowerups
        T(MissionTarget::LandOnTrainInRow, false, false, false, false, "MISSION_JUMPONTRAIN_INROW_DESCRIPTION", "MISSION_JUMPONTRAIN_INROW_DESCRIPTION_SINGLE", "MISSION_JUMPONTRAIN_INROW_ULTRASHORT_DESCRIPTION", "MISSION_JUMPONTRAIN_INROW_ULTRASHORT_DESCRIPTION_SINGLE"),  // 75 LandOnTrainInRow
        T(MissionTarget::StayInOneLane, true, false, false, true, "MISSION_STAYIN_ONELINE_DESCRIPTION", "MISSION_STAYIN_ONELINE_DESCRIPTION_SINGLE", "MISSION_STAYIN_ONELINE_ULTRASHORT_DESCRIPTION", "MISSION_STAYIN_ONELINE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 76 StayInOneLane
        T(MissionTarget::DailyQuestInRow, false, false, false, false, "MISSION_DAILYQUEST_INROW_DESCRIPTION", "MISSION_DAILYQUEST_INROW_DESCRIPTION_SINGLE", "MISSION_DAILYQUEST_INROW_ULTRASHORT_DESCRIPTION", "MISSION_DAILYQUEST_INROW_ULTRASHORT_DESCRIPTION_SINGLE"),  // 77 DailyQuestInRow
        T(MissionTarget::NoJumpsWithoutScore, true, false, false, true, "MISSION_NOJUMPS_WITHOUT_SCORE_DESCRIPTION", "MISSION_NOJUMPS_WITHOUT_SCORE_DESCRIPTION_SINGLE", "MISSION_NOJUMPS_WITHOUT_SCORE_ULTRASHORT_DESCRIPTION", "MISSION_NOJUMPS_WITHOUT_SCORE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 78 NoJumpsWithoutScore
        T(MissionTarget::NoRollsWithoutScore, true, false, false, true, "MISSION_NOROLLS_WITHOUT_SCORE_DESCRIPTION", "MISSION_NOROLLS_WITHOUT_SCORE_DESCRIPTION_SINGLE", "MISSION_NOROLLS_WITHOUT_SCORE_ULTRASHORT_DESCRIPTION", "MISSION_NOROLLS_WITHOUT_SCORE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 79 NoRollsWithoutScore
        T(MissionTarget::NoPowerUpsWithoutScore, true, false, false, true, "MISSION_NOPOWERUPS_WITHOUT_SCORE_DESCRIPTION", "MISSION_NOPOWERUPS_WITHOUT_SCORE_DESCRIPTION_SINGLE", "MISSION_NOPOWERUPS_WITHOUT_SCORE_ULTRASHORT_DESCRIPTION", "MISSION_NOPOWERUPS_WITHOUT_SCORE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 80 NoPowerUpsWithoutScore
        T(MissionTarget::OneOfEachPowerup, true, false, false, false, "MISSION_ONE_OF_EACH_POWERUP_DESCRIPTION", "MISSION_ONE_OF_EACH_POWERUP_DESCRIPTION_SINGLE", "MISSION_ONE_OF_EACH_POWERUP_ULTRASHORT_DESCRIPTION", "MISSION_ONE_OF_EACH_POWERUP_ULTRASHORT_DESCRIPTION_SINGLE"),  // 81 OneOfEachPowerup
        T(MissionTarget::ScoreBooster, false, false, false, false, "MISSION_SCOORE_BOOSTER_DESCRIPTION", "MISSION_SCOORE_BOOSTER_DESCRIPTION_SINGLE", "MISSION_SCOORE_BOOSTER_ULTRASHORT_DESCRIPTION", "MISSION_SCOORE_BOOSTER_ULTRASHORT_DESCRIPTION_SINGLE"),  // 82 ScoreBooster
        T(MissionTarget::BeatOwnHighscore, false, false, false, false, "MISSION_BEATOWN_HIGHSCORE_DESCRIPTION", "MISSION_BEATOWN_HIGHSCORE_DESCRIPTION_SINGLE", "MISSION_BEATOWN_HIGHSCORE_ULTRASHORT_DESCRIPTION", "MISSION_BEATOWN_HIGHSCORE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 83 BeatOwnHighscore
        T(MissionTarget::GetExactlyAmountOfCoins, false, false, true, false, "MISSION_GET_AMOUNT_OF_COINS_DESCRIPTION", "MISSION_GET_AMOUNT_OF_COINS_DESCRIPTION_SINGLE", "MISSION_GET_AMOUNT_OF_COINS_ULTRASHORT_DESCRIPTION", "MISSION_GET_AMOUNT_OF_COINS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 84 GetExactlyAmountOfCoins
        T(MissionTarget::CoinsWithJetpack, false, false, false, false, "MISSION_COINSWITH_JETPACK_DESCRIPTION", "MISSION_COINSWITH_JETPACK_DESCRIPTION_SINGLE", "MISSION_COINSWITH_JETPACK_ULTRASHORT_DESCRIPTION", "MISSION_COINSWITH_JETPACK_ULTRASHORT_DESCRIPTION_SINGLE"),  // 85 CoinsWithJetpack
        T(MissionTarget::ScoreWithScorebooster, false, false, false, false, "MISSION_SCOOREWITH_SCORE_BOOSTER_DESCRIPTION", "MISSION_SCOOREWITH_SCORE_BOOSTER_DESCRIPTION_SINGLE", "MISSION_SCOOREWITH_SCORE_BOOSTER_ULTRASHORT_DESCRIPTION", "MISSION_SCOOREWITH_SCORE_BOOSTER_ULTRASHORT_DESCRIPTION_SINGLE"),  // 86 ScoreWithScorebooster
        T(MissionTarget::EarnCoinWithoutTouchingGround, true, false, false, true, "MISSION_EARNCOIN_WITHOUT_TOUCHING_GROUND_DESCRIPTION", "MISSION_EARNCOIN_WITHOUT_TOUCHING_GROUND_DESCRIPTION_SINGLE", "MISSION_EARNCOIN_WITHOUT_TOUCHING_GROUND_ULTRASHORT_DESCRIPTION", "MISSION_EARNCOIN_WITHOUT_TOUCHING_GROUND_ULTRASHORT_DESCRIPTION_SINGLE"),  // 87 EarnCoinWithoutTouchingGround
        T(MissionTarget::SkipMission, false, false, false, false, "MISSION_SKIP_MISSION_DESCRIPTION", "MISSION_SKIP_MISSION_DESCRIPTION_SINGLE", "MISSION_SKIP_MISSION_ULTRASHORT_DESCRIPTION", "MISSION_SKIP_MISSION_ULTRASHORT_DESCRIPTION_SINGLE"),  // 88 SkipMission
        T(MissionTarget::PickupKeys, true, false, false, false, "MISSION_PICKUP_KEYS_SINGLERUN_DESCRIPTION", "MISSION_PICKUP_KEYS_SINGLERUN_DESCRIPTION_SINGLE", "MISSION_PICKUP_KEYS_SINGLERUN_ULTRASHORT_DESCRIPTION", "MISSION_PICKUP_KEYS_SINGLERUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 89 PickupKeysSingleRun
        T(MissionTarget::PickupKeys, false, false, false, false, "MISSION_PICKUP_KEYS_DESCRIPTION", "MISSION_PICKUP_KEYS_DESCRIPTION_SINGLE", "MISSION_PICKUP_KEYS_ULTRASHORT_DESCRIPTION", "MISSION_PICKUP_KEYS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 90 PickupKeys
        T(MissionTarget::SpendKeys, false, false, false, false, "MISSION_SPEND_KEYS_DESCRIPTION", "MISSION_SPEND_KEYS_DESCRIPTION_SINGLE", "MISSION_SPEND_KEYS_ULTRASHORT_DESCRIPTION", "MISSION_SPEND_KEYS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 91 SpendKeys
        T(MissionTarget::CollectCoinsLeftLane, false, false, false, false, "MISSION_COLLECT_COINS_LEFTLANE_DESCRIPTION", "MISSION_COLLECT_COINS_LEFTLANE_DESCRIPTION_SINGLE", "MISSION_COLLECT_COINS_LEFTLANE_ULTRASHORT_DESCRIPTION", "MISSION_COLLECT_COINS_LEFTLANE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 92 CollectCoinsLeftLane
        T(MissionTarget::CollectCoinsCenterLane, false, false, false, false, "MISSION_COLLECT_COINS_CENTERLANE_DESCRIPTION", "MISSION_COLLECT_COINS_CENTERLANE_DESCRIPTION_SINGLE", "MISSION_COLLECT_COINS_CENTERLANE_ULTRASHORT_DESCRIPTION", "MISSION_COLLECT_COINS_CENTERLANE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 93 CollectCoinsCenterLane
        T(MissionTarget::CollectCoinsRightLane, false, false, false, false, "MISSION_COLLECT_COINS_RIGHTLANE_DESCRIPTION", "MISSION_COLLECT_COINS_RIGHTLANE_DESCRIPTION_SINGLE", "MISSION_COLLECT_COINS_RIGHTLANE_ULTRASHORT_DESCRIPTION", "MISSION_COLLECT_COINS_RIGHTLANE_ULTRASHORT_DESCRIPTION_SINGLE"),  // 94 CollectCoinsRightLane
        T(MissionTarget::PickUpPowerJumpers, false, false, false, false, "MISSION_PICKUP_POWER_JUMPERS_DESCRIPTION", "MISSION_PICKUP_POWER_JUMPERS_DESCRIPTION_SINGLE", "MISSION_PICKUP_POWER_JUMPERS_ULTRASHORT_DESCRIPTION", "MISSION_PICKUP_POWER_JUMPERS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 95 PickUpPowerJumpers
        T(MissionTarget::PickUpPowerJumpersSingleRun, true, false, false, false, "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN_DESCRIPTION", "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN_DESCRIPTION_SINGLE", "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN_ULTRASHORT_DESCRIPTION", "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN_ULTRASHORT_DESCRIPTION_SINGLE"),  // 96 PickUpPowerJumpersSingleRun
        T(MissionTarget::CollectCoinsWithPowerJumper, false, false, false, false, "MISSION_COLLECT_COINS_WITH_POWER_JUMPER_DESCRIPTION", "MISSION_COLLECT_COINS_WITH_POWER_JUMPER_DESCRIPTION_SINGLE", "MISSION_COLLECT_COINS_WITH_POWER_JUMPER_ULTRASHORT_DESCRIPTION", "MISSION_COLLECT_COINS_WITH_POWER_JUMPER_ULTRASHORT_DESCRIPTION_SINGLE"),  // 97 CollectCoinsWithPowerJumper
        T(MissionTarget::WinDuels, false, false, false, false, "MISSION_WIN_DUELS_DESCRIPTION", "MISSION_WIN_DUELS_DESCRIPTION_SINGLE", "MISSION_WIN_DUELS_ULTRASHORT_DESCRIPTION", "MISSION_WIN_DUELS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 98 WinDuels
        T(MissionTarget::WinDuelsInARow, false, false, false, false, "MISSION_WIN_DUELS_IN_A_ROW_DESCRIPTION", "MISSION_WIN_DUELS_IN_A_ROW_DESCRIPTION_SINGLE", "MISSION_WIN_DUELS_IN_A_ROW_ULTRASHORT_DESCRIPTION", "MISSION_WIN_DUELS_IN_A_ROW_ULTRASHORT_DESCRIPTION_SINGLE"),  // 99 WinDuelsInARow
        T(MissionTarget::DuelFriends, false, false, false, false, "MISSION_DUEL_FRIENDS_DESCRIPTION", "MISSION_DUEL_FRIENDS_DESCRIPTION_SINGLE", "MISSION_DUEL_FRIENDS_ULTRASHORT_DESCRIPTION", "MISSION_DUEL_FRIENDS_ULTRASHORT_DESCRIPTION_SINGLE"),  // 100 DuelFriends
        T(MissionTarget::UseRole, false, false, false, false, "MISSION_USE_ROLE_DESCRIPTION", "MISSION_USE_ROLE", "MISSION_USE_ROLE_SHORT_DESCRIPTION", "MISSION_USE_ROLE_SHORT"),  // 101 UseRole
        T(MissionTarget::BuyInShop, false, false, false, false, "MISSION_BUY_IN_SHOP_DESCRIPTION", "MISSION_BUY_IN_SHOP", "MISSION_BUY_IN_SHOP_SHORT_DESCRIPTION", "MISSION_BUY_IN_SHOP_SHORT"),  // 102 BuyInShop
        T(MissionTarget::PlayPvp, false, false, false, false, "MISSION_PLAY_PVP_DESCRIPTION", "MISSION_PLAY_PVP", "MISSION_PLAY_PVP_SHORT_DESCRIPTION", "MISSION_PLAY_PVP_SHORT"),  // 103 PlayPvp
        T(MissionTarget::Share, false, false, false, false, "MISSION_SHARE_DESCRIPTION", "MISSION_SHARE", "MISSION_SHARE_SHORT_DESCRIPTION", "MISSION_SHARE_SHORT"),  // 104 Share
        T(MissionTarget::CollectPowerups, false, false, false, false, "COLLECT_POWER_UPS", "COLLECT_POWER_UPS", "COLLECT_POWER_UPS_DESCRIPTION", "COLLECT_POWER_UPS_DESCRIPTION"),  // 105 CollectPowerups
}};

constexpr std::array<MissionSet, 29> kStoryline{{
        {{M(MissionType::EarnCoin, 100), M(MissionType::ScoreSingleRun, 1000), M(MissionType::Powerups, 1)}},  // 0
        {{M(MissionType::EarnCoinSingleRun, 100), M(MissionType::Jump, 10), M(MissionType::ScoreSingleRun, 2000)}},  // 1
        {{M(MissionType::EarnCoin, 500), M(MissionType::Roll, 15), M(MissionType::ScoreSingleRun, 3000)}},  // 2
        {{M(MissionType::CoinsWithMagnet, 20), M(MissionType::DodgeBarriers, 10), M(MissionType::ScoreSingleRun, 6000)}},  // 3
        {{M(MissionType::EarnCoin, 1000), M(MissionType::JumpSingleRun, 15), M(MissionType::ScoreSingleRun, 10000)}},  // 4
        {{M(MissionType::HoverBoard, 1), M(MissionType::Magnets, 2), M(MissionType::BeatOwnHighscore, 1)}},  // 5
        {{M(MissionType::Jetpack, 2), M(MissionType::DailyQuests, 1), M(MissionType::Headstart, 1)}},  // 6
        {{M(MissionType::BumpTrainSingleRun, 3), M(MissionType::AddFriends, 1), M(MissionType::TimeDeath, 10)}},  // 7
        {{M(MissionType::HoverBoardExpire, 1), M(MissionType::SuperSneakers, 2), M(MissionType::RollSingleRun, 15)}},  // 8
        {{M(MissionType::ScoreSingleRun, 20000), M(MissionType::Powerups, 12), M(MissionType::JumpTrain, 2)}},  // 9
        {{M(MissionType::NoCoinsWithoutScore, 4000), M(MissionType::RollCenter, 20), M(MissionType::EarnCoin, 5000)}},  // 10
        {{M(MissionType::DailyQuests, 1), M(MissionType::DodgeBarriers, 40), M(MissionType::SuperSneakers, 5)}},  // 11
        {{M(MissionType::ScoreBooster, 4), M(MissionType::CoinsWithMagnet, 160), M(MissionType::MagnetsSingleRun, 2)}},  // 12
        {{M(MissionType::PickUpPowerJumpers, 4), M(MissionType::RollSingleRun, 20), M(MissionType::EarnCoinSingleRun, 400)}},  // 13
        {{M(MissionType::Score, 100000), M(MissionType::Jetpack, 5), M(MissionType::BumpLightSignal, 6)}},  // 14
        {{M(MissionType::DailyQuests, 3), M(MissionType::SuperSneakersSingleRun, 3), M(MissionType::JumpTrain, 4)}},  // 15
        {{M(MissionType::ScoreSingleRun, 50000), M(MissionType::SpendCoin, 4000), M(MissionType::Magnets, 15)}},  // 16
        {{M(MissionType::JetpackSingleRun, 2), M(MissionType::BumpTrainSingleRun, 6), M(MissionType::HoverBoardExpire, 3)}},  // 17
        {{M(MissionType::PickupKeys, 3), M(MissionType::MagnetsSingleRun, 3), M(MissionType::Tokens, 5)}},  // 18
        {{M(MissionType::Score, 250000), M(MissionType::JumpSingleRun, 40), M(MissionType::PickUpPowerJumpersSingleRun, 4)}},  // 19
        {{M(MissionType::BumpBarrier, 15), M(MissionType::BuyMysterybox, 3), M(MissionType::CoinsWithMagnet, 240)}},  // 20
        {{M(MissionType::DodgeBarriers, 80), M(MissionType::SpendCoin, 8000), M(MissionType::SuperSneakersSingleRun, 4)}},  // 21
        {{M(MissionType::BeatOwnHighscore, 1), M(MissionType::JumpTrain, 10), M(MissionType::Jetpack, 15)}},  // 22
        {{M(MissionType::CollectCoinsWithPowerJumper, 500), M(MissionType::RollCenter, 200), M(MissionType::DailyQuests, 4)}},  // 23
        {{M(MissionType::EarnCoin, 15000), M(MissionType::ScoreSingleRun, 120000), M(MissionType::JumpTrainSingleRun, 3)}},  // 24
        {{M(MissionType::RollSingleRun, 50), M(MissionType::Score, 500000), M(MissionType::NoCoinsWithoutScore, 12000)}},  // 25
        {{M(MissionType::Tokens, 10), M(MissionType::BuyMysterybox, 6), M(MissionType::BumpLightSignal, 20)}},  // 26
        {{M(MissionType::JumpSingleRun, 50), M(MissionType::HoverBoard, 12), M(MissionType::HoverBoardExpire, 4)}},  // 27
        {{M(MissionType::EarnCoinSingleRun, 750), M(MissionType::BumpBarrier, 25), M(MissionType::ScoreSingleRun, 250000)}},  // 28
}};

constexpr std::array<MissionSet, 44> kRepeatable{{
        {{M(MissionType::JumpTrainSingleRun, 4), M(MissionType::JetpackSingleRun, 3), M(MissionType::CoinsWithMagnet, 1200)}},  // 29
        {{M(MissionType::ActivePowerups, 3), M(MissionType::ScoreBooster, 5), M(MissionType::CollectCoinsLeftLane, 1500)}},  // 30
        {{M(MissionType::DodgeBarriersSingleRun, 30), M(MissionType::MagnetsSingleRun, 5), M(MissionType::Headstart, 10)}},  // 31
        {{M(MissionType::TimeDeath, 5), M(MissionType::SpendKeys, 4), M(MissionType::RollLeft, 400)}},  // 32
        {{M(MissionType::OneOfEachPowerup, 1), M(MissionType::EarnCoinWithoutTouchingGround, 100), M(MissionType::CollectCoinsRightLane, 1500)}},  // 33
        {{M(MissionType::HoverBoardExpireSingleRun, 4), M(MissionType::DoubleMultiplierSingleRun, 4), M(MissionType::DailyQuestInRow, 3)}},  // 34
        {{M(MissionType::GetExactlyAmountOfCoins, 300), M(MissionType::SkipMission, 1), M(MissionType::ScoreWithScorebooster, 2000000)}},  // 35
        {{M(MissionType::BumpBush, 5), M(MissionType::MysteryBoxes, 10), M(MissionType::Roll, 300)}},  // 36
        {{M(MissionType::GetExactlyAmountOfCoins, 512), M(MissionType::PickUpPowerJumpersSingleRun, 15), M(MissionType::PickupKeysSingleRun, 3)}},  // 37
        {{M(MissionType::StayInOneLane, 30), M(MissionType::Jetpack, 20), M(MissionType::CoinsWithJetpack, 2000)}},  // 38
        {{M(MissionType::JumpSingleRun, 70), M(MissionType::SuperSneakersSingleRun, 5), M(MissionType::NoPowerUpsWithoutScore, 120000)}},  // 39
        {{M(MissionType::MagnetsSingleRun, 5), M(MissionType::RollSingleRun, 100), M(MissionType::PickupKeys, 5)}},  // 40
        {{M(MissionType::StayInOneLane, 20), M(MissionType::BumpTrainSingleRun, 12), M(MissionType::SpendCoin, 9000)}},  // 41
        {{M(MissionType::ScoreSingleRun, 300000), M(MissionType::NoJumpsWithoutScore, 25000), M(MissionType::Score, 5000000)}},  // 42
        {{M(MissionType::BumpBarrier, 40), M(MissionType::BumpBarrierSingleRun, 4), M(MissionType::Jump, 300)}},  // 43
        {{M(MissionType::GetExactlyAmountOfCoins, 200), M(MissionType::CollectCoinsCenterLane, 1500), M(MissionType::NoPowerUpsWithoutScore, 120000)}},  // 44
        {{M(MissionType::EarnCoinSingleRun, 800), M(MissionType::OneOfEachPowerup, 1), M(MissionType::Letters, 12)}},  // 45
        {{M(MissionType::JumpTrain, 50), M(MissionType::NoCoinsWithoutScore, 10000), M(MissionType::CollectCoinsWithPowerJumper, 1000)}},  // 46
        {{M(MissionType::RollSingleRun, 70), M(MissionType::BuyMysterybox, 10), M(MissionType::EarnCoin, 20000)}},  // 47
        {{M(MissionType::LandOnTrainInRow, 10), M(MissionType::NoRollsWithoutScore, 25000), M(MissionType::DodgeBarriers, 150)}},  // 48
        {{M(MissionType::SpendKeys, 5), M(MissionType::Magnets, 20), M(MissionType::PickupKeys, 10)}},  // 49
        {{M(MissionType::HoverBoard, 20), M(MissionType::HoverBoardExpire, 8), M(MissionType::Powerups, 50)}},  // 50
        {{M(MissionType::BumpLightSignalSingleRun, 5), M(MissionType::RollCenter, 200), M(MissionType::BumpLightSignal, 40)}},  // 51
        {{M(MissionType::OneOfEachPowerup, 1), M(MissionType::DoubleMultiplierSingleRun, 5), M(MissionType::NoPowerUpsWithoutScore, 140000)}},  // 52
        {{M(MissionType::Headstart, 5), M(MissionType::BumpBarrierSingleRun, 8), M(MissionType::EarnCoinWithoutTouchingGround, 200)}},  // 53
        {{M(MissionType::Jetpack, 12), M(MissionType::JetpackSingleRun, 4), M(MissionType::Headstart, 12)}},  // 54
        {{M(MissionType::BumpTrainSingleRun, 18), M(MissionType::CollectCoinsWithPowerJumper, 2000), M(MissionType::ActivePowerups, 4)}},  // 55
        {{M(MissionType::EarnCoinSingleRun, 1000), M(MissionType::CoinsWithMagnet, 1500), M(MissionType::EarnCoin, 20000)}},  // 56
        {{M(MissionType::Jump, 400), M(MissionType::SuperSneakers, 20), M(MissionType::NoJumpsWithoutScore, 70000)}},  // 57
        {{M(MissionType::HoverBoardExpireSingleRun, 5), M(MissionType::BuyMysterybox, 10), M(MissionType::SpendCoin, 12000)}},  // 58
        {{M(MissionType::ScoreBooster, 5), M(MissionType::RollCenter, 100), M(MissionType::Score, 3000000)}},  // 59
        {{M(MissionType::StayInOneLane, 30), M(MissionType::MagnetsSingleRun, 5), M(MissionType::Magnets, 20)}},  // 60
        {{M(MissionType::DoubleMultiplierSingleRun, 6), M(MissionType::LandOnTrainInRow, 12), M(MissionType::BeatOwnHighscore, 1)}},  // 61
        {{M(MissionType::NoJumpsWithoutScore, 30000), M(MissionType::NoRollsWithoutScore, 30000), M(MissionType::NoPowerUpsWithoutScore, 160000)}},  // 62
        {{M(MissionType::MysteryBoxes, 10), M(MissionType::PickupKeysSingleRun, 2), M(MissionType::DailyQuests, 3)}},  // 63
        {{M(MissionType::RollRight, 100), M(MissionType::PickUpPowerJumpersSingleRun, 10), M(MissionType::ScoreWithScorebooster, 1000000)}},  // 64
        {{M(MissionType::LandOnTrainInRow, 12), M(MissionType::HoverBoardExpireSingleRun, 10), M(MissionType::Powerups, 40)}},  // 65
        {{M(MissionType::GetExactlyAmountOfCoins, 200), M(MissionType::EarnCoinWithoutTouchingGround, 300), M(MissionType::BeatOwnHighscore, 1)}},  // 66
        {{M(MissionType::BumpBarrierSingleRun, 6), M(MissionType::BuyMysterybox, 15), M(MissionType::Letters, 15)}},  // 67
        {{M(MissionType::NoCoinsWithoutScore, 16000), M(MissionType::NoRollsWithoutScore, 32000), M(MissionType::CoinsWithMagnet, 4000)}},  // 68
        {{M(MissionType::JumpSingleRun, 90), M(MissionType::DodgeBarriersSingleRun, 40), M(MissionType::DodgeBarriers, 200)}},  // 69
        {{M(MissionType::BumpLightSignalSingleRun, 8), M(MissionType::MysteryBoxes, 12), M(MissionType::Roll, 400)}},  // 70
        {{M(MissionType::HoverBoard, 30), M(MissionType::HoverBoardExpireSingleRun, 8), M(MissionType::CoinsWithJetpack, 3000)}},  // 71
        {{M(MissionType::SuperSneakers, 24), M(MissionType::SuperSneakersSingleRun, 6), M(MissionType::DailyQuests, 4)}},  // 72
}};
// clang-format on

}  // namespace

const std::vector<MissionReplacement>& missionsModificationsForStoryline() {
    static const std::vector<MissionReplacement> list{{1, 6, 2}, {1, 13, 0}, {1, 19, 0}, {1, 23, 0}};
    return list;
}

const std::map<int32_t, std::vector<int32_t>>& missionsInsertedForRepeatable() {
    static const std::map<int32_t, std::vector<int32_t>> inserted{
        {1, {2, 4, 5, 7, 10, 12, 16, 21, 25, 29, 31, 33, 35, 38, 39, 40, 41, 42, 43, 44}},
        {2, {9, 18, 27, 36}},
    };
    return inserted;
}

const std::array<MissionSet, 44>& repeatableMissions() {
    return kRepeatable;
}

const std::array<MissionSet, 29>& storylineMissions() {
    return kStoryline;
}

bool HasTemplate(MissionType type) {
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i < kTemplateCount;
}

const MissionTemplate& GetTemplate(MissionType type) {
    if (!HasTemplate(type))
        throw std::out_of_range("no mission template for kind " + std::to_string(static_cast<int32_t>(type)));
    return kTemplates[static_cast<std::size_t>(type)];
}

}  // namespace MissionsData
