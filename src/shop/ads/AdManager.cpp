/*
 * Decides whether ads may be shown and passes the requests on to Corvala. Interstitials and native
 * content depend on the online ad switch and on Corvala::commitUID being unset, while videos go
 * through a switch chosen by placement. Shows and native clicks are also written to the event log;
 * closing is not.
 */
#include "shop/ads/AdManager.h"

#include <memory>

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

namespace {
std::unique_ptr<AdManager>& held() {
    // The slot is a function static, built on first use. Resetting it destroys the manager, so a
    // reference taken from Instance() before that must not be used afterwards.
    static std::unique_ptr<AdManager> m;
    return m;
}
}  // namespace

AdManager& AdManager::Instance() {
    auto& m = held();
    if (!m) m = std::make_unique<AdManager>();
    return *m;
}

void AdManager::ResetForTests() {
    held().reset();
}

bool AdManager::ShouldShowInterstitialads() const {
    // The Google channel is asked the same two questions as every other channel.
    return tutorialDone() && OnlineSettings::instance().AdSwitchOn();
}

void AdManager::ShowInterstitialadsIfNeed(std::string_view adId) const {
    if (Corvala::commitUID) return;
    if (ShouldShowInterstitialads()) ShowShowInterstitialads(adId);
}

// Asks no questions of its own: a direct caller skips the tutorial, switch and commitUID checks
// made in ShowInterstitialadsIfNeed.
void AdManager::ShowShowInterstitialads(std::string_view adId) const {
    Corvala::GotoInterstitialads(adId);
    EventLog::LogStr(EventLogType::Ad, text(adId), "1");
}

std::string AdManager::GetNativeads(std::string_view adId) const {
    if (!OnlineSettings::instance().AdSwitchOn() || Corvala::commitUID) return {};
    return Corvala::GetNativeads(adId);
}

void AdManager::ShowNativeAds(std::string_view adId) const {
    EventLog::LogStr(EventLogType::Ad, text(adId), "1");
    Corvala::ShowNativeads(adId);
}

void AdManager::ClickNativeAds(std::string_view adId) const {
    EventLog::LogStr(EventLogType::Ad, "ClickNativeAds", text(adId));
    Corvala::ClickNativeads(adId);
}

void AdManager::CloseNativeAds(std::string_view adId) const {
    Corvala::CloseNativeads(adId);
}

bool AdManager::VideoPlacementSwitchOn(std::string_view adId) const {
    const OnlineSettings& s = OnlineSettings::instance();
    // This placement needs a SIM card on every channel, and its own switch decides in place of the
    // general one.
    if (adId == Corvala::videoAd_07) return Globals::hasSIM && s.VideoBoxOn();
    // Only the Google channel lets the race box follow the general switch.
    if (!Corvala::Version_GOOGLE() && adId == Corvala::videoAd_10)
        return Globals::hasSIM && s.RealPVPVideoBoxOn();
    // On the Google channel videoAd_10 ends here too, so there it needs no SIM card.
    return s.ShowVideoAd();
}

bool AdManager::ShouldShowVedioAd(std::string_view adId) const {
    if (!tutorialDone()) return false;
    if (!VideoPlacementSwitchOn(adId)) return false;
    return Corvala::HasVideoAd(adId);
}
