/*
 * Enters the home screens' script classes in the engine's type registry by running their own
 * registerType functions one after another. The rooms, chat and league scripts come in through one
 * call per group, so a single call to registerTypes covers them all.
 */
#include "pvp/home/PvpHomeTypes.h"

#include "pvp/chat/RoomChatBarComponent.h"
#include "pvp/home/HUIQCode.h"
#include "pvp/home/PvpSelection.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/home/RealPVPFeedBack.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "pvp/home/RealPVPResultScreens.h"
#include "pvp/home/RealPVPSinglePropPopup.h"
#include "pvp/home/RealPvpRankListControl.h"
#include "pvp/home/RealPvpRankListPopup.h"
#include "pvp/home/RealPvpSeasonPopups.h"
#include "pvp/league/LeagueTypes.h"
#include "pvp/rooms/HRealPVPRoom.h"

namespace pvphome {
// A class hands its name and its layout fields to the registry inside its registerType, so a new
// script of these screens needs a line here or a place in one of the group functions.
void registerTypes() {
    RankBox::registerType();
    AnglePvpStars::registerType();
    PvpStars::registerType();
    PvpIntegralLevel::registerType();
    // Does not lean on the base widget's entry above: the detail widget lists the inherited fields
    // again in its own registration.
    PvpIntegralLevelDetail::registerType();
    RealPVPRewardItem::registerType();
    RealPvpSeasonRewardPopup::registerType();
    RealPvpSeasonAnnouncementPopup::registerType();
    RealPVPSeasonTitle::registerType();
    AwardListItem::registerType();
    AwardListPopup::registerType();
    RealPvpRankList::registerType();
    RealPvpRankListControl::registerType();
    RealPvpRankTab::registerType();
    RealPvpRankListPopup::registerType();
    RealPVPSinglePropRules::registerType();
    SeaonRankReward::registerType();
    RealPVPSingleRewardHelp::registerType();
    RealPVPSinglePropPopup::registerType();
    RealPvpPlayerInfo::registerType();
    PvpSelection::registerType();
    RealPVPEntryScreen::registerType();
    pvprooms::registerTypes();
    pvpchat::registerTypes();
    PvpMatchingPlayer::registerType();
    RealPVPMatchPopUp::registerType();
    RealPvpControl::registerType();
    RealPVPResultDataScreen::registerType();
    RealPVPResultEntryRankAward::registerType();
    RealPVPResultRoleInfo::registerType();
    HUIQCode::registerType();
    RealPVPResultEntryPlayerInfo::registerType();
    RealPVPResultEntryScreen::registerType();
    RealPVPFeedBack::registerType();
    league::registerTypes();
}
}  // namespace pvphome
