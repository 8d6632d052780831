#include "events/collection/WeeklyHuntManager.h"

#include "engine/core/Log.h"

WeeklyHuntPrize WeeklyHuntManager::DeterminePrize(const PrizeData& prize) {
    using O = ::CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    using B = Rovurirediz::BoardType;
    if (prize.CelebrationRewardOrigin == O::WeeklyChallengeSuperMysteryBox)
        return WeeklyHuntPrize::SuperMysteryBox;
    if (prize.CelebrationRewardOrigin == O::WeeklyChallengeTokenMysteryBox)
        return WeeklyHuntPrize::TokenMysteryBox;
    if (prize.rewardType == T::specialBoard) {
        switch (prize.boardType) {
            case B::cherry:
                return WeeklyHuntPrize::CherryBoard;
            case B::londonBoard01:
                return WeeklyHuntPrize::ChristmasBoard;
            case B::londonBoard03:
                return WeeklyHuntPrize::NorthpoleBoard2016;
            case B::rioBoard02:
                return WeeklyHuntPrize::RioBoard2;
            default:
                eng::Log::error("Unknown BoardType");
                break;
        }
    } else if (prize.rewardType == T::keys) {
        return WeeklyHuntPrize::Key;
    } else if (prize.rewardType == T::coins) {
        return WeeklyHuntPrize::Coin;
    }
    switch (prize.powerupType) {
        case PowerupType::hoverboard:
            return WeeklyHuntPrize::Hoverboard;
        case PowerupType::headstart2000:
            return WeeklyHuntPrize::Headstart;
        case PowerupType::scorebooster:
            return WeeklyHuntPrize::ScoreBooster;
        default:
            return WeeklyHuntPrize::NotAvailable;
    }
}
