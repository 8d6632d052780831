#include "shop/ads/AdManager.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"

namespace {
bool tutorialDone() {
    return PlayerInfo::Instance().Prompts().IsTutorialCompleted();
}
// The analytics text of a placement; the event takes owned texts.
std::string text(std::string_view s) {
    return std::string(s);
}
}  // namespace

const std::string& AdManager::imageAd_01() {
    return Corvala::imageAd_01;
}
const std::string& AdManager::imageAd_02() {
    return Corvala::imageAd_02;
}
const std::string& AdManager::imageAd_03() {
    return Corvala::imageAd_03;
}

bool AdManager::ShouldShowInterstitialads() {
    // The Google channel is asked the same two questions as every other channel.
    return tutorialDone() && OnlineSettings::instance().AdSwitchOn();
}

void AdManager::ShowInterstitialadsIfNeed(std::string_view adId) {
    if (Corvala::commitUID) return;
    if (ShouldShowInterstitialads()) ShowShowInterstitialads(adId);
}

void AdManager::ShowShowInterstitialads(std::string_view adId) {
    Corvala::GotoInterstitialads(adId);
    EventLog::LogStr(EventLogType::Ad, text(adId), "1");
}

std::string AdManager::GetNativeads(std::string_view adId) {
    if (!OnlineSettings::instance().AdSwitchOn() || Corvala::commitUID) return {};
    return Corvala::GetNativeads(adId);
}

void AdManager::ShowNativeAds(std::string_view adId) {
    EventLog::LogStr(EventLogType::Ad, text(adId), "1");
    Corvala::ShowNativeads(adId);
}

void AdManager::ClickNativeAds(std::string_view adId) {
    EventLog::LogStr(EventLogType::Ad, "ClickNativeAds", text(adId));
    Corvala::ClickNativeads(adId);
}

void AdManager::CloseNativeAds(std::string_view adId) {
    Corvala::CloseNativeads(adId);
}

bool AdManager::VideoPlacementSwitchOn(std::string_view adId) {
    const OnlineSettings& s = OnlineSettings::instance();
    if (adId == Corvala::videoAd_07) return Globals::hasSIM && s.VideoBoxOn();
    // Only the Google channel lets the race box follow the general switch.
    if (!Corvala::Version_GOOGLE() && adId == Corvala::videoAd_10)
        return Globals::hasSIM && s.RealPVPVideoBoxOn();
    return s.ShowVideoAd();
}

bool AdManager::ShouldShowVedioAd(std::string_view adId) {
    if (!tutorialDone()) return false;
    if (!VideoPlacementSwitchOn(adId)) return false;
    return Corvala::HasVideoAd(adId);
}
