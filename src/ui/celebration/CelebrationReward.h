#pragma once
// One prize to reveal and pay out. Features fill it, the reward keeper queues it and mirrors it into
// the profile's pending list, the celebration popup reveals and pays it. The numbers of both
// enumerations are written into the saved pending-rewards text, so they never change.
#include <cstdint>
#include <string>
#include <string_view>

#include "meta/progression/PowerupType.h"
#include "meta/progression/awards/Award.h"

enum class CelebrationRewardOrigin {
    Notset = 0,
    MysteryBox = 1,
    SuperMysteryBox = 2,
    VideoMysteryBox = 3,
    WeeklyChallengeNormal = 4,
    WeeklyChallengeMysteryBox = 5,
    WeeklyChallengeSuperMysteryBox = 6,
    WeeklyChallengeHiddenPrize = 7,
    CharacterUnlock = 8,
    BoardUnlock = 9,
    NewHighScore = 10,
    FirstPlayGift = 11,
    Poster = 12,
    Award = 13,
    ActivityAward = 14,
    ValenvtineAward = 15,
    ShareHongbao = 16,
    TopRun = 17,
    Challenge = 18,
    GreatWall = 19,
    TotalCollect = 20,
    CollectActivity = 21,
    CollectActivityVirtualRaward = 22,
    CharacterEventSuperMysteryBox = 23,
    BeatFellowSuperMysteryBox = 24,
    SummerHoliday = 25,
    CollectActivityMysteryBox = 26,
    CollectAcitvitySuperMysteryBox = 27,
    CharacterAndBoardUnlock = 28,
    GoldBox = 29,
    NormalAward = 30,
    TreasureMysteryBox = 31,
    TreasureMysteryBoxCoin = 32,
    RealPVPVideoMysteryBox = 33,
    TokenMysteryBox = 34,
    MysteryBoxMini = 35,
    UnlockItem = 36,
    BirthdayBox = 37,
    WeeklyChallengeTokenMysteryBox = 38,
    AvatarFrameUnlock = 39,
    RedPacket = 40,
};
inline constexpr int kCelebrationRewardOriginCount = 41;

enum class CelebrationRewardType {
    _notset = 0,
    coins = 1,
    powerup = 2,
    token = 3,
    trophy = 4,
    medal = 5,
    keys = 6,
    specialBoard = 7,
    character = 8,
    highscore = 9,
    firstplaygift = 10,
    poster = 11,
    normalBoard = 12,
    hongbao = 13,
    topRun = 14,
    collectActivity = 15,
    boardToken = 16,
    treasure = 17,
    treasureKey = 18,
    treasureTickHero = 19,
    treasureTickLegend = 20,
    pvpRank = 21,
    avatarFrame = 22,
};
inline constexpr int kCelebrationRewardTypeCount = 23;

// The avatar frames an avatar-frame reward can name.
enum class AvatarFrameId {
    Invalid = 0,
    NewYear_2019 = 1,
    Valentine_2019 = 2,
    Own_50_Characters = 3,
    Own_50_Rovurirediz = 4
};

std::string_view NameOf(CelebrationRewardOrigin origin);
std::string_view NameOf(CelebrationRewardType type);

class CelebrationReward {
  public:
    CelebrationReward() = default;
    CelebrationReward(CelebrationRewardOrigin origin, CelebrationRewardType type, int amount,
                      int characterType, std::int64_t uid)
        : origin(origin), rewardType(type), amount(amount), characterType(characterType), Uid(uid) {}

    // The text form: 17 fields joined by ','. A ',', ';' or '\' inside the two free texts is written
    // behind a '\', so that no title from a server can shift or split the fields; texts without them
    // keep the plain form.
    std::string ToString() const;
    // The same text added to the end of `out`.
    void AppendTo(std::string& out) const;
    // Fills the record from a text form. False (the record unchanged) when a field cannot be read;
    // a text of fewer than 9 fields is no error and leaves the record unchanged as well.
    bool PopulateFromString(std::string_view rewardAsString);

    // Field types are the catalogue's enumerations as their numbers, so that this record, which the
    // profile holds, does not pull the catalogue tables into every user of the profile.
    int trophyType = 0;  // Trophies::Trophy
    CelebrationRewardOrigin origin = CelebrationRewardOrigin::Notset;
    CelebrationRewardType rewardType = CelebrationRewardType::_notset;
    int amount = 0;
    int characterType = 0;  // Characters::CharacterType
    int characterOutfitIndex = 0;
    int boardType = 0;  // Rovurirediz::BoardType
    PowerupType powerupType = PowerupType::_notset;
    std::int64_t Uid = 0;
    com::tovrik::awards::AwardTierType awardTierType = com::tovrik::awards::AwardTierType::None;
    std::string awardTitle;
    int rank = 1;
    int score = 0;
    int weekNumber = 0;
    int boardPower = 0;  // Hoverboard::BoardAbility
    int characterEventCompleted = 0;
    std::string description;
    bool isWelfare = false;
    std::string welfareStr;
    bool showBuyTreasure = true;
    bool boardShowSpecialCharacter = false;
    bool birthyDayLuckyHolidayDouble = false;
    bool isRedPacketAward = false;
    bool hasDrawRedPacketAward = false;
    AvatarFrameId avatarFrameType = AvatarFrameId::Invalid;
};
