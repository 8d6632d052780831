#include "pvp/home/PvpHomeTypes.h"

#include "pvp/home/PvpSelection.h"
#include "pvp/home/RankWidgets.h"
#include "pvp/home/RealPVPSinglePropPopup.h"
#include "pvp/home/RealPvpRankListPopup.h"
#include "pvp/home/RealPvpSeasonPopups.h"
#include "pvp/league/LeagueTypes.h"

namespace pvphome {
void registerTypes() {
    RankBox::registerType();
    AnglePvpStars::registerType();
    PvpStars::registerType();
    PvpIntegralLevel::registerType();
    PvpIntegralLevelDetail::registerType();
    RealPVPRewardItem::registerType();
    RealPvpSeasonRewardPopup::registerType();
    RealPvpSeasonAnnouncementPopup::registerType();
    RealPVPSeasonTitle::registerType();
    AwardListItem::registerType();
    AwardListPopup::registerType();
    RealPvpRankList::registerType();
    RealPvpRankTab::registerType();
    RealPvpRankListPopup::registerType();
    RealPVPSinglePropRules::registerType();
    SeaonRankReward::registerType();
    RealPVPSingleRewardHelp::registerType();
    RealPVPSinglePropPopup::registerType();
    PvpSelection::registerType();
    RealPVPEntryScreen::registerType();
    league::registerTypes();
}
}  // namespace pvphome
