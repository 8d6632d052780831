/*
 * Expands one list of name and code pairs several times, each time with a small macro that keeps
 * the part it needs, so that key number, name and value code cannot drift apart. A key's number
 * lives in memory, where IndexOf turns it into the slot ProfileKeyTable uses for its text. On the
 * way to a file the number becomes a name through ToString, and on the way back ParseProfileKey
 * finds the number again. The EnumNames specialization at the end hands both directions to the
 * file store's encoding. A new key therefore needs one new line in the list and nothing else here.
 */
#pragma once
// The keys of the profile file and the text form of each key's value. The list below is the one
// declaration of the key table: the enumeration, the names, the value codes and the tests' round-trip
// table are all derived from it. Keys are numbered from 0 in declaration order, but the file stores
// names only, so the order may change freely; a name must never change once files exist.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/store/EnumNames.h"

// Value codes (how a key's value becomes the text of the key table and back):
//   i  32-bit integer, strict: a text that does not parse is a bad value
//   I  32-bit integer, lenient: a bad text gives the absent value
//   Ic 32-bit integer in a value container: a bad text is logged, the container keeps its value
//   b  bool "True"/"False", strict          B  bool, lenient          Bc bool in a value container
//   Y  8-bit unsigned integer, lenient
//   t  text as it is                         d  a date its owner keeps as text
//   M  date and time, lenient                Mc date and time in a value container
//   l  64-bit integer, strict                Fc double in a value container
//   e  enumerator name, strict               E  enumerator name, exact or ignored
//   Ec enumerator name in a value container
//   c  comma array of fixed length           n  integers one per line
//   k  comma table                           j  JSON object
//   s  text form owned by another component  none  declared, never written or read
#define VELMOR_PROFILE_KEYS(X)                                  \
    X(AmountOfCoins, i)                                         \
    X(HighestScore, i)                                          \
    X(DailyWord, t)                                             \
    X(DailyWordUnlockMask, i)                                   \
    X(DailyWordExpireTime, M)                                   \
    X(DailyWordPayedOut, b)                                     \
    X(CurrentCharacter, i)                                      \
    X(CurrentMissionSet, i)                                     \
    X(CurrentMissionSetProgress, c)                             \
    X(CollectedCharacterTokens, c)                              \
    X(CollectedItemNum, c)                                      \
    X(AmountOfMysteryBoxesOpened, i)                            \
    X(TutorialCompleted, b)                                     \
    X(InAppPurchaseCount, i)                                    \
    X(InAppPurchaseRMB, i)                                      \
    X(EarnCurrencyData, t)                                      \
    X(PayBonusFacebook, b)                                      \
    X(PayBonusGameCenter, b)                                    \
    X(Count, none)                                              \
    X(UnlockedTrophies, c)                                      \
    X(AchievementProgress, c)                                   \
    X(DoubleCoins, b)                                           \
    X(DailyWordInRow, i)                                        \
    X(MissionCompletedSum, i)                                   \
    X(NumberOfRunsSinceLastGuideline, i)                        \
    X(HasShownHoverboardPopup, b)                               \
    X(HasShownAwardsIntroductionPopup, b)                       \
    X(HasShownCollectItemPopup, b)                              \
    X(HasShownHoverboardCustmoizationPopup, b)                  \
    X(HasShownTurboHeadstartIntroductionPopup, b)               \
    X(ShouldShowHoverboardPopup, b)                             \
    X(HasShownFacebookPopup, b)                                 \
    X(ShouldShowFacebookPopup, b)                               \
    X(HasShownMission1Popup, b)                                 \
    X(ShouldShowMission1Popup, b)                               \
    X(HasShownCollectPopup, b)                                  \
    X(ShouldShowCollectPopup, b)                                \
    X(HasShownMission2Popup, b)                                 \
    X(ShouldShowMission2Popup, b)                               \
    X(DummyFriendCollected, b)                                  \
    X(DummyFriendShouldShow, b)                                 \
    X(DailyWordLastPayoutDayOfYear, i)                          \
    X(AmountOfSuperMysteryBoxesOpened, i)                       \
    X(HasRovuriredizBeenSeen, k)                                \
    X(UnlockedHoverboardTypes, k)                               \
    X(CurrentHoverboard, E)                                     \
    X(PreviousHoverboard, E)                                    \
    X(ShouldRestoreAfterEvent, b)                               \
    X(ShowPvpRulePopup, b)                                      \
    X(BreadCrumbsShownOnFrontPage, i)                           \
    X(UnreportedGames, i)                                       \
    X(UnreportedGamesTimestamp, l)                              \
    X(HistoryOfInapp, k)                                        \
    X(HasCharacterBeenSeen, k)                                  \
    X(NeverAskForRating, b)                                     \
    X(LastVersionRated, t)                                      \
    X(NumberOfTotalRuns, i)                                     \
    X(AmountOfSeasonalEggs, i)                                  \
    X(HasCollectedFromFriends, b)                               \
    X(AmountOfKeys, i)                                          \
    X(HasFirstMBKey, b)                                         \
    X(HasFirstSMBKey, b)                                        \
    X(LastPlayDate, t)                                          \
    X(HasShownKeysPopup, b)                                     \
    X(MissionsVersionLastUpdate, i)                             \
    X(SpecialChallengeData, t)                                  \
    X(CurrentThemeIndex, none)                                  \
    X(CharacterThemesUnlocked, k)                               \
    X(CharacterLastSelectedThemes, k)                           \
    X(CharacterThemesSeen, k)                                   \
    X(PendingRewards, s)                                        \
    X(playGames, i)                                             \
    X(startExe, i)                                              \
    X(userid, t)                                                \
    X(startPrizeData, t)                                        \
    X(endPrizeData, t)                                          \
    X(canBuyThanksGifts, b)                                     \
    X(thirdLastPayType, i)                                      \
    X(TheUniquePayCode, i)                                      \
    X(CancelPayTime, i)                                         \
    X(showRegisterScreen, b)                                    \
    X(canBuySuperGifts, b)                                      \
    X(canBuyFirstGifts, b)                                      \
    X(superGiftexpired, i)                                      \
    X(curPickYuanBaoNum, i)                                     \
    X(curPickHongBaoNum, i)                                     \
    X(curHeartModelNum, i)                                      \
    X(curMoonCakeNum, i)                                        \
    X(IsFreshInstall, b)                                        \
    X(HasShownWechatPopup, b)                                   \
    X(HasShownMyAccountPopup, b)                                \
    X(DeviceId, t)                                              \
    X(Stats, s)                                                 \
    X(LastShownEventPopupDate, d)                               \
    X(LastShownIntegralWallInfosDate, d)                        \
    X(LastShownDoubleCoinsPopupDate, d)                         \
    X(LastShownMonthCardPopupDate, d)                           \
    X(LastShownEffectsPopupDate, d)                             \
    X(LastShownReviveRelayPopupDate, d)                         \
    X(LastPackageEndTime, d)                                    \
    X(LastSendPlayerInfoDate, d)                                \
    X(LastShownBoardAdPopupDate, d)                             \
    X(LastShownPublicPopupDate, d)                              \
    X(LastPickupHongbaoDate, d)                                 \
    X(LastPickupYuanbaoDate, d)                                 \
    X(LastShownChallengePrizePopupDate, d)                      \
    X(LastShowDopupDate, d)                                     \
    X(LastShowMonkeyKPopupDate, d)                              \
    X(LastShowOPPOPopupDate, d)                                 \
    X(LastShownParentModePopupDate, d)                          \
    X(LastShownACPopupDate, d)                                  \
    X(IsFirstShowWeixinShare, d)                                \
    X(todaySharehongbaoNumber, none)                            \
    X(LastTimeAnEventHasBeenTried, l)                           \
    X(LastTimeEventPopupHasBeenForcedShown, l)                  \
    X(LastEventID, l)                                           \
    X(LastTimeAnEventWasStarted, l)                             \
    X(CurrentlyRunningEventID, none)                            \
    X(LastEventItemID, t)                                       \
    X(IsSaveMePopupEnabled, b)                                  \
    X(NumberOfRuns, i)                                          \
    X(AwardStatus, t)                                           \
    X(HasCollectedFirstAwardReward, b)                          \
    X(hasScratchShareResult, b)                                 \
    X(HasGetScratchAward, b)                                    \
    X(IsScratchAward, b)                                        \
    X(HasGetReward, i)                                          \
    X(HasScratchAward, b)                                       \
    X(PickupCollectNumPerDay, i)                                \
    X(PickupCollectItemDate, d)                                 \
    X(WelfareShareQQDate, d)                                    \
    X(WelfareShareWXDate, d)                                    \
    X(CollectActivityShareQQDate, d)                            \
    X(CollectActivityShareWXDate, d)                            \
    X(hasCloseAd, b)                                            \
    X(activityGameId, i)                                        \
    X(HasSendPhoneNumber, b)                                    \
    X(HasSendUserId, b)                                         \
    X(Lottery, s)                                               \
    X(HasSendHolidayCharacterInfo, b)                           \
    X(HasSendHolidayBoardInfo, b)                               \
    X(IsShowItemHuntGuide, b)                                   \
    X(HoverboardCustomizationData, s)                           \
    X(HasShownHoverboardCustomizationIntroductionPopup, b)      \
    X(IsFirstReviveNew, b)                                      \
    X(isFreeRevive, b)                                          \
    X(FreeReviveDate, d)                                        \
    X(LastBuySuccessDate, d)                                    \
    X(GameOverHoverboardAdIndex, i)                             \
    X(curActivityItemNum, i)                                    \
    X(curPickDebrisNumber, i)                                   \
    X(HasGetCustomizationGift, none)                            \
    X(GetCustomizationGiftFlag, s)                              \
    X(RechargeReturnFlag, none)                                 \
    X(hadChangeNickName, b)                                     \
    X(hasShownOpPopup, b)                                       \
    X(SuperVIP, I)                                              \
    X(OpenSuperVIP, B)                                          \
    X(OpenSuperVIP2, B)                                         \
    X(OpenSuperVIP3, B)                                         \
    X(CollectIndex, I)                                          \
    X(firstTimePlayGame, b)                                     \
    X(firstTimeChangeNickName, b)                               \
    X(playerNickName, t)                                        \
    X(playerPhoneNum, t)                                        \
    X(familyNumber, t)                                          \
    X(weixinAttentionId, t)                                     \
    X(LastShowGameOverPopup, t)                                 \
    X(corvalaUserId, t)                                         \
    X(ChannelId, t)                                             \
    X(AmountOfKeysToOpenSuperMysterybox, i)                     \
    X(LastTimeCollectedViravevGiftDate, d)                      \
    X(LastPurchasedBundle, e)                                   \
    X(LastShownActivityInfos, d)                                \
    X(LastShowSettingInfos, d)                                  \
    X(totalHolidayCollect, i)                                   \
    X(rankCollectMaskAward, i)                                  \
    X(LastShownTopRunIntroPopupVersionNumber, i)                \
    X(HasShownTopRunIntroductionPopup, b)                       \
    X(hasShownFriendCollectInfoIntroductionPopup, b)            \
    X(LastTimeRefreshSuperMysteryBoxRecyclableCharacterDate, d) \
    X(LastSuperMysteryBoxRecyclableCharacter, t)                \
    X(LastShowBBSiDate, d)                                      \
    X(IsUseLocalSimCard, b)                                     \
    X(IsPressSettingInfo, b)                                    \
    X(AmountOfCoinsToOpenMysterybox, i)                         \
    X(HasUnlockedRestore, b)                                    \
    X(HasCheckedBuyDataRestore, b)                              \
    X(RunForSocialSystem, i)                                    \
    X(CharacterNameEventData, t)                                \
    X(dragonBoatActivityData, t)                                \
    X(holidayShareData, t)                                      \
    X(CharacterNameCharacterIndex, i)                           \
    X(AmountOfRiceDumplings, i)                                 \
    X(LastTimeUploadGameDataDate, d)                            \
    X(LastTimeGetLoginBoxDate, d)                               \
    X(LastTimeGetAppDLCoinDate, d)                              \
    X(IsFirstPayBuyThirdPayment, b)                             \
    X(IsFirstQuickBuyThirdPayment, b)                           \
    X(LastTimeCollectedViravevRaffleDate, d)                    \
    X(SocialSystemWeek, i)                                      \
    X(SocialSystemNewScore, i)                                  \
    X(SocialSystemOldScore, i)                                  \
    X(SocialSystemBeatFellowNum, i)                             \
    X(SocialSystemGetSuperbox, i)                               \
    X(LastTimeRefreshedMysteryBoxRecyclableHoverboardDate, d)   \
    X(LastPayType, t)                                           \
    X(DataVersionId, i)                                         \
    X(LastRefreshActivityFDate, d)                              \
    X(TodaySendGiftAmount, i)                                   \
    X(MysteryBoxDay, d)                                         \
    X(MysteryBoxLimitedNum, i)                                  \
    X(SuperMysteryBoxLimitedNum, i)                             \
    X(AmountOfMedals, i)                                        \
    X(CurrentCCHID, i)                                          \
    X(LastBuySuperLimitPackageTime, d)                          \
    X(LasVeGas_LastShowGiftType_SC, t)                          \
    X(Singapore_LastShowGiftType_SC, Ec)                        \
    X(LasVeGas_LastBuyHoverBoard_SC, t)                         \
    X(LasVeGas_LastBuyChineseCharacter_SC, t)                   \
    X(LasVeGas_LastBuyHoverBoard_SC_Singapore, t)               \
    X(LasVeGas_LastBuyChineseCharacter_SC_Singapore, t)         \
    X(LasVeGas_HoverboardIndex, i)                              \
    X(LasVeGas_CharacterIndex, i)                               \
    X(PVP_NotCompleteIdList, s)                                 \
    X(AllBundlesDownloaded, b)                                  \
    X(LatestAvailableBundlesVersion, i)                         \
    X(RewardUnlockCount, i)                                     \
    X(Singapore_RuzuviGift_1, i)                                \
    X(Singapore_RuzuviGift_2, i)                                \
    X(Singapore_RuzuviGift_3, i)                                \
    X(Singapore_Limit_Character_LastRndTime, Mc)                \
    X(Singapore_Limit_Board_LastRndTime, Mc)                    \
    X(Singapore_Limit_LastRndCharacter, tc)                     \
    X(Singapore_Limit_LastRndBoard, tc)                         \
    X(Singapore_Limit_LastBuyCharacterTime, Mc)                 \
    X(Singapore_Limit_LastBuyBoardTime, Mc)                     \
    X(LastChangeCCHDate, d)                                     \
    X(Singapore_IsTier1Buyed, Bc)                               \
    X(Singapore_IsTier2Buyed, Bc)                               \
    X(Singapore_IsTier3Buyed, Bc)                               \
    X(AcCenterId, i)                                            \
    X(HasShownRedHot, b)                                        \
    X(DailyMissionLastResetTime, d)                             \
    X(DailyMissionProgress, s)                                  \
    X(UseRoleNumOneDay, s)                                      \
    X(LastTimeAVideoForKeysWasSeen, d)                          \
    X(ShareTime, d)                                             \
    X(LastTimeReadBasicDataDate, d)                             \
    X(HasBoughtDragonBeforeNewDiamond, Bc)                      \
    X(LastShownGWWakeBoardPopupDate, d)                         \
    X(LastShownNinjaPopupDate, d)                               \
    X(GiftSys_ShowTime, tc)                                     \
    X(GiftSys_ShowTime_count, tc)                               \
    X(HasShownBBSPopup, b)                                      \
    X(HasShownRunningTips, b)                                   \
    X(Welfare_HasInit, Bc)                                      \
    X(Welfare_PayCount, Fc)                                     \
    X(Welfare_NotSendPayCount, Fc)                              \
    X(Welfare_UpgradeStartLevel, Ic)                            \
    X(Welfare_LoginGotDay, Ic)                                  \
    X(Welfare_FirstPayHasGet, Bc)                               \
    X(Welfare_UpgradeGetSet, n)                                 \
    X(Welfare_RechargeGetSet, n)                                \
    X(WelfareTreasureInitShow, Bc)                              \
    X(WelfareTreasureLastRandTime, Mc)                          \
    X(WelfareTreasureLastRandResult, n)                         \
    X(WelfareTreasureRedState, Bc)                              \
    X(Welfare_HuiLiu_ReceiveID, Ic)                             \
    X(Welfare_HuiLiu_LastLoginTime, Mc)                         \
    X(Welfare_HuiLiu_FirstLoginTime, Mc)                        \
    X(Welfare_HuiLiu_ReceiveTime, Mc)                           \
    X(Welfare_TreasureKeysUsedCount, Ic)                        \
    X(WelfareTreasureUsedCountInServer, Ic)                     \
    X(LuckyRoll_LastTime, Mc)                                   \
    X(LuckyRoll_NonVirtualTryCount, Ic)                         \
    X(LuckyHoliday_CollectNumInServer, Ic)                      \
    X(LuckyHoliday_DrawNum, Ic)                                 \
    X(LuckyHOliday_ReceiveAwardIndexSet, n)                     \
    X(GatherExchange_Cake, Ic)                                  \
    X(GatherExchange_Cake_Day, Ic)                              \
    X(GatherExchange_Cake_Day_Time, Ic)                         \
    X(GatherExchange_Cake_ID, Ic)                               \
    X(GatherExchange_Share_Time_QQ, Ic)                         \
    X(GatherExchange_Share_Time_WX, Ic)                         \
    X(GatherExchange_Game_ID, Ic)                               \
    X(ScoreChallange_ReceiveDict, n)                            \
    X(Pvp_IsFirstTimePlay, Bc)                                  \
    X(CollectEffectsList, c)                                    \
    X(TurnOnEffectsList, c)                                     \
    X(TriedEffectsList, c)                                      \
    X(CurrentOpenId, t)                                         \
    X(ShouldUseAlternativeHuntPrizes, t)                        \
    X(LastDateGetEnvelopes, d)                                  \
    X(HasBuySixKeys, B)                                         \
    X(SpecialCancelCount, Ic)                                   \
    X(LastLoginDay, Mc)                                         \
    X(LoginDayCount, Ic)                                        \
    X(HasPayBuyThirdPayment, B)                                 \
    X(HasBoundWeChat, B)                                        \
    X(SelectAvatar, t)                                          \
    X(HasUploadAvatar, B)                                       \
    X(SpecialCancelTimes, none)                                 \
    X(LastLoginDate, d)                                         \
    X(CountdownOfOpenGoldBox, i)                                \
    X(ShowBindingPhoneNumber, B)                                \
    X(BreakRecordCount, I)                                      \
    X(PvpDlogEventDate, M)                                      \
    X(FreeLuckyRollTodayCount, I)                               \
    X(FreeCharacterData, t)                                     \
    X(FrontScreenPvpTips, B)                                    \
    X(LastShownTenTimesScorePopupDate, d)                       \
    X(HasShown3dprint, B)                                       \
    X(MedalNum, none)                                           \
    X(RedeemNum, none)                                          \
    X(AmountOfZeveCoins, i)                                     \
    X(CountdownOfMysterious, i)                                 \
    X(LuckyRollGameID, i)                                       \
    X(MedalNum2, i)                                             \
    X(RedeemNum2, i)                                            \
    X(MysteriousMall_LastTime, Mc)                              \
    X(ActivityMD5Keys, t)                                       \
    X(LuckyRollJsonData, t)                                     \
    X(RealPvpConfigJsonData, t)                                 \
    X(MailStateData, t)                                         \
    X(HasBuyFirstRecharge, b)                                   \
    X(HasBuyStageFirstRecharge, b)                              \
    X(StageFirstRechargeID, i)                                  \
    X(CancelThirdPayTime, I)                                    \
    X(LastDateClearCancelThirdPayTime, d)                       \
    X(ThirdPayConfigId, I)                                      \
    X(LotteryTickNum, I)                                        \
    X(LotteryTimes, I)                                          \
    X(LotteryTakeIndex, I)                                      \
    X(TheLastLotteryDate, I)                                    \
    X(IsTodayLottery, B)                                        \
    X(LotteryActID, I)                                          \
    X(LotteryJsonData, t)                                       \
    X(LotteryMD5Key, t)                                         \
    X(LastDateBuyRevives5Time, d)                               \
    X(LastDateShowAppDl, d)                                     \
    X(TheLotteryClickDate, I)                                   \
    X(HadShowNewPlayerGift, B)                                  \
    X(LastDateShowPackageCenter, d)                             \
    X(ShowPackageCenterPopupTimes, I)                           \
    X(LastDateShowPackageCenterPopup, d)                        \
    X(NoticeVersion, t)                                         \
    X(NoticeList, t)                                            \
    X(NoticeDetials, t)                                         \
    X(NoticePopupData, t)                                       \
    X(TreasureKey, I)                                           \
    X(TreasureTickHero, I)                                      \
    X(TreasureLegendTime, I)                                    \
    X(TreasureHeroTime, I)                                      \
    X(TreasureHeroDate, I)                                      \
    X(TreasureTickLegend, I)                                    \
    X(TreasureCollectedList, c)                                 \
    X(TreasureWearList, c)                                      \
    X(TreasureGridNum, i)                                       \
    X(TreasureTokenNum, I)                                      \
    X(TreasureGuide, I)                                         \
    X(TreasureFree, I)                                          \
    X(TreasureUpdategradeGuid, I)                               \
    X(TreasureHeroLegendTime, none)                             \
    X(TreasureLegendDate, I)                                    \
    X(LastDateShowWelfare, d)                                   \
    X(TreasureLotteryGuide, i)                                  \
    X(LeagueMatch1GotAward, c)                                  \
    X(LeaguieMatch1Times, i)                                    \
    X(LeagueMatchID, i)                                         \
    X(LDTVFirstShow, B)                                         \
    X(LDTVCanShowRedPoint, B)                                   \
    X(StartGameDateTime, d)                                     \
    X(TodayPlayGameTimes, I)                                    \
    X(MaxHighRank, I)                                           \
    X(MaxTopRunTrophy, I)                                       \
    X(MaxPvpGrade, I)                                           \
    X(MaxPvpRank, I)                                            \
    X(MaxRealPvpLevel, I)                                       \
    X(HasFirstShowInviteNewPlayerPop, B)                        \
    X(InviteNewPlayerAward1Index, Y)                            \
    X(InviteNewPlayerAward2Index, Y)                            \
    X(IsPlayerLevel2TVShow, B)                                  \
    X(IsOtherDayFrontUIFirstShow2TVShow, B)                     \
    X(PlayerLevel2DateTime, t)                                  \
    X(HasGotNewLoginAward, d)                                   \
    X(NumDateGetAward, I)                                       \
    X(CurrentNewLoginIde, I)                                    \
    X(NewLoginJsonData, t)                                      \
    X(GiveGiftDay, I)                                           \
    X(GiveGiftFriends, t)                                       \
    X(GotGiftFriends, t)                                        \
    X(GotGiftDay, I)                                            \
    X(GotGiftTimes, I)                                          \
    X(FriendGiftMailData, t)                                    \
    X(NextShowHoverboardTryType, e)                             \
    X(PackageTryTimes, j)                                       \
    X(PackageTryDate, j)                                        \
    X(TodayNewRecordTimes, I)                                   \
    X(TodayNewRecordDate, I)                                    \
    X(LuckyRollRefreshTime, I)                                  \
    X(LuckyRollUndrawList, t)                                   \
    X(LuckyRollFixedAwardList, t)                               \
    X(LuckyRollDrawCount, I)                                    \
    X(LuckyRollRefreshFree, I)                                  \
    X(HasRealNameAuth, B)                                       \
    X(UnfinishOrder, t)                                         \
    X(MissionSaveData, j)                                       \
    X(QuestionnaireFinishUrl, t)                                \
    X(QuestionnaireTipUrl, t)                                   \
    X(DavurPackageDrawTime, I)                                  \
    X(DavurPackageDrawDay, I)                                   \
    X(FrontScreenPvpRed, B)                                     \
    X(HasPurchaseCoin, none)                                    \
    X(ShowAdvanceRedTime, I)                                    \
    X(HasShowAlertBindPhone, B)                                 \
    X(TotalPay, I)                                              \
    X(HolidayMission, t)                                        \
    X(HasFirstMBToken, B)                                       \
    X(HasFreeTokenMysteryBox, B)                                \
    X(AmountOfMiniMysteryBoxesOpened, I)                        \
    X(ShopDiscount, s)                                          \
    X(HasReceivedBirthdayBoard, B)                              \
    X(BirthdayBoxReceiveTime, I)                                \
    X(OwnedAvatarFrame, I)                                      \
    X(UsingAvatarFrame, I)                                      \
    X(RedPacketIndex, I)                                        \
    X(RedPacketHasOpen, B)                                      \
    X(RedPacketOpenTime, I)                                     \
    X(RedPacketOpenAwardIndex, I)                               \
    X(RedPacketShareTime, I)                                    \
    X(HasPayOutACResult, B)                                     \
    X(RedPacketPurchaseLock, t)                                 \
    X(BindPhoneUnifyRewarded, B)                                \
    X(UserMailGrantedIds, t)                                    \
    X(TopRunRewardCollectedWeek, I)                             \
    X(ChallengeRewardCollected, B)                              \
    X(InviterAcceptedIds, t)                                    \
    X(ScoreActivityCollectedGoals, t)                           \
    X(SurveyPaidIds, t)

// The second column of the key list, spelled exactly as the enumerators are, since the list is
// expanded to ProfileValueCode::code. Three families recur: a small letter for the strict form, a
// capital for the lenient one, and a trailing c for a value held in a container; M and Y are
// lenient with no strict partner. The order matters to ToString(ProfileValueCode), which picks its
// text by position, so a code added or moved here must be added or moved there as well.
enum class ProfileValueCode : std::uint8_t {
    // Strict means that the whole text has to be a number: under the strict parser's rule in
    // ProfileCodecs "-12" is read, while "+12" and " 12" are not. An unreadable text is kept apart
    // from a missing entry, which is simply absent.
    i,
    // Takes blanks around the number and a leading plus, so " +12 " reads as 12. Since a bad text
    // gives the absent value, the reader cannot tell a damaged entry from one that was never
    // written.
    I,
    // Absent and unreadable differ here, as in ProfileCodecs::TryRead: a missing entry puts the
    // default into the container, but a text such as "12x" is logged and leaves whatever the
    // container held before. The printed form of this code is "I*", not its enumerator name.
    Ic,
    // Stored as a word, not as 0 or 1. ProfileCodecs has one bool parser, which also takes "true"
    // or " TRUE ", so the strictness does not lie in letter case; it lies in the outcome for a
    // text like "1", which is a bad value here.
    b,
    // The same two words as b, but a text that is neither of them counts as if the key were
    // absent. Moving a key between b and B leaves its stored text valid and changes just the
    // treatment of unreadable ones.
    B,
    // Follows the container rule of Ic with the words of b: a missing entry sets the default,
    // "False" sets false, and "1" is logged while the container stays as it was.
    Bc,
    // Holds 0 to 255 and is written as decimal digits. SaveByte goes through std::to_string, which
    // sees the byte as an integer, so 65 becomes "65" and not the letter A.
    Y,
    // No text can fail to parse here. An empty text is still an entry: ProfileKeyTable::Find
    // returns a pointer to an empty string for it and nullptr for an absent key. Go by the code
    // and not by the key's name, as LuckyRollJsonData is t although its name speaks of JSON.
    t,
    // ToString gives "t" for this code as well, without the star the other container codes get, so
    // the printed code does not tell the two apart; compare the enumerators where the difference
    // counts.
    tc,  // a text in a value container (written as t)
    // The date is parsed when it is tested, not when it is loaded, so a text that is no date can
    // reach the test. ProfileDays shows that the outcome then depends on the question:
    // IsDueOnServerDate answers true for such a text, IsShareRewardDue false.
    d,
    // Unlike d, the owner holds a DateTime, so the text is parsed during the load. One that is not
    // a date gives the absent value, and the original text is then no longer at hand to the owner.
    M,
    // A date and time under the container rule of Ic. Similar names may differ in code:
    // LastLoginDay is Mc and ends up as a parsed value, while LastLoginDate is d and stays a text.
    Mc,
    // For numbers beyond the 32-bit range, which ends at 2147483647: a text of 2147483648 is read
    // under this code but does not fit under i. Widening a key from i to l keeps its old texts
    // readable, while narrowing it may not.
    l,
    // Used for Welfare_PayCount and Welfare_NotSendPayCount. TryRead receives its parser as an
    // argument, so the same absent, bad and good paths serve a double as they serve an integer or
    // a date.
    Fc,
    // Storing the name lets the enumeration be renumbered without touching saved texts, but
    // renaming an enumerator orphans them. ProfileCodecs::SaveEnum falls back to the number when a
    // value has no name, so a nameless value 7 is written as "7".
    e,
    // Used for CurrentHoverboard and PreviousHoverboard. A name that matches no enumerator is
    // dropped in favour of the default, the way ProfileCodecs::LoadEnum does with value_or, so a
    // profile that names a removed enumerator still loads.
    E,
    // Singapore_LastShowGiftType_SC carries this code, while the like-named
    // LasVeGas_LastShowGiftType_SC is a plain t. A name that matches no enumerator is logged and
    // the container keeps its value.
    Ec,
    // Elements are known by position, so the order may not change once texts are stored. Neither
    // the length nor the element type is part of the code; the key's owner has to know both. One
    // bad element spoils the whole array: LoadIntArray and LoadBoolArray then return nothing
    // instead of a shortened array.
    c,
    n,
    // Each entry carries its own key, so it does not depend on its position as an element of c
    // does. Renaming an entry's key, on the other hand, cuts it off from texts already stored.
    k,
    // Carried by PackageTryTimes, PackageTryDate and MissionSaveData. The whole object sits as one
    // text under one key, so a change to any field of it means writing the full text again.
    j,
    // The key table carries the text without knowing its structure, so a change of format belongs
    // in the component that owns it. Reward lists, for instance, go through RewardManager's pair,
    // and JointPvp in ProfileCodecs builds parts such as "abc@True" from "abc" and true.
    s,
    // Such a key still takes a number, a slot in ProfileKeyTable and a name that ParseProfileKey
    // accepts; what it lacks is a value form. It prints as "-". A code placed after this one
    // prints as "?" until the text list of ToString grows with it.
    none
};

// Each enumerator is also an array index, which is why no key has an explicit value: a gap would
// break the match with kProfileKeyCodes, the name array and the slots of ProfileKeyTable. Beware
// of ProfileKey::Count, which is an ordinary key from the list with the number 18 and not the
// number of keys; loops and array sizes must use kProfileKeyCount. Numbers shift when a key is
// inserted, so they must not be stored or sent anywhere that outlives the build.
enum class ProfileKey : std::int32_t {
// Keeps the name and drops the code. The helper macro is undefined again right after its use, so
// it does not leak into the files that include this header.
#define VELMOR_PROFILE_KEY_ENUM(name, code) name,
    // Two list lines with the same name stop the build here, as an enumerator cannot be declared
    // twice. The name lookup in ProfileKeys.cpp relies on that, since its map keeps one key per
    // name.
    VELMOR_PROFILE_KEYS(VELMOR_PROFILE_KEY_ENUM)
#undef VELMOR_PROFILE_KEY_ENUM
};

// Each list line adds one +1 after the leading 0, so a list of three keys would expand to 0 +1 +1
// +1 = 3. Valid key numbers run from 0 to one less than this. Being a constant expression, it can
// size the arrays here and in ProfileKeyTable, which thereby grow with the list by themselves.
inline constexpr std::size_t kProfileKeyCount = 0
#define VELMOR_PROFILE_KEY_COUNT(name, code) +1
    VELMOR_PROFILE_KEYS(VELMOR_PROFILE_KEY_COUNT)
#undef VELMOR_PROFILE_KEY_COUNT
    ;

// Filled from the same list in the same order as the enumeration, so entry n belongs to key n:
// entry 0 is i for AmountOfCoins and entry 4 is M for DailyWordExpireTime. A code in the list that
// is not an enumerator of ProfileValueCode fails to compile here, which catches a misspelt one
// early.
inline constexpr ProfileValueCode kProfileKeyCodes[kProfileKeyCount] = {
#define VELMOR_PROFILE_KEY_CODE(name, code) ProfileValueCode::code,
    VELMOR_PROFILE_KEYS(VELMOR_PROFILE_KEY_CODE)
#undef VELMOR_PROFILE_KEY_CODE
};

// The key has to be one of the enumerators. There is no range check as in ToString(ProfileKey), so
// a number that came from outside must be checked against kProfileKeyCount before it is cast to a
// key and passed in.
constexpr ProfileValueCode CodeOf(ProfileKey key) {
    return kProfileKeyCodes[static_cast<std::size_t>(key)];
}
// ProfileKeyTable uses this number for both its texts and its presence flags, and casts it back to
// a key when it walks the entries, which is what makes the walk follow declaration order. The
// result is a slot just for a declared key: a negative number cast to ProfileKey would turn into a
// huge index.
constexpr std::size_t IndexOf(ProfileKey key) {
    return static_cast<std::size_t>(key);
}

// The enumerator name; nullptr for a number outside the enumeration.
const char* ToString(ProfileKey key);
// Exact (case-sensitive) name match, as the file reader requires.
std::optional<ProfileKey> ParseProfileKey(std::string_view name);

// The profile's key-to-text table is stored with the file store's enumeration-to-text encoding.
template <>
struct Tovrik::Common::EnumNames<ProfileKey> {
    // Gives an empty optional for a number outside the enumeration, so an encoder can notice a key
    // that has no name. The specialization has to be seen before anything uses
    // EnumNames<ProfileKey>, so code that encodes a table keyed by ProfileKey needs this header
    // included first.
    static std::optional<std::string_view> Name(ProfileKey key) {
        const char* name = ToString(key);
        // The null test must come before the view is made, because building a string_view from a
        // null pointer is undefined. The type is spelled out since a plain const char* and nullopt
        // have no common type for the conditional. The view points at a string literal, so it
        // stays valid after the call.
        return name ? std::optional<std::string_view>(name) : std::nullopt;
    }
    // The reverse of Name: each declared key comes back from its own name, as names are unique in
    // the list. "AmountOfCoins" is found, while "amountofcoins" or a name with a blank after it
    // gives nothing, and so does the old name of a renamed key.
    static std::optional<ProfileKey> FromExactName(std::string_view name) { return ParseProfileKey(name); }
};
// Meant for display, as the text is not always the enumerator's name: Ic gives "I*", Mc gives
// "M*", none gives "-", and t and tc share "t". A number outside the enumeration gives "?", so
// unlike the overload for keys it does not return a null pointer.
const char* ToString(ProfileValueCode code);
