/*
 * Gives the offer wall's tests a settings stub and a base class that resets the shared static
 * state around each test. SetUp clears the simulated native side first, then scripts the device
 * bridge's answers, and only then picks the platform, because that step initialises DeviceUtility.
 * TapJoy and the image downloader are reset both before and after a test, so their state does not
 * pass from one test to the next.
 */
#pragma once
// The offer wall's world: an engine that plays, a phone of the chosen kind (Android unless a test says
// otherwise, its device bridge simulated), loopback hosts only, and a data manager whose settings a test
// sets field by field.
#include <functional>
#include <map>
#include <string>

#include "data/device/DeviceUtility.h"
#include "data/device/DeviceUtilityAndroid.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "framework/EngineFixture.h"
#include "online/transport/Hosts.h"
#include "shop/ads/offerwall/OfferWall.h"
#include "shop/ads/offerwall/OfferWallImagesDownloader.h"
#include "shop/ads/offerwall/TapJoy.h"
#include "testkit/FrameWait.h"

// The getters read the fields at each call, so a value changed after the wall was set up is what
// the next question gets. The wall is handed a plain pointer to this object, which therefore has
// to live as long as the wall uses it.
struct TestDataManager : Tovrik::Monetization::Offerwall::IOfferWallDataManager {
    using Id = Tovrik::Monetization::Offerwall::OfferWallProviderID;
    using Filter = Tovrik::Monetization::Offerwall::OfferWallFilterType;
    bool disabled = false;
    // The four refresh intervals all differ, so a mix-up of offers with rewards, or of success
    // with failure, shows up as a wrong number.
    int offersAfterSuccess = 600, offersAfterFail = 60, rewardsAfterSuccess = 300, rewardsAfterFail = 30;
    int timeout = 10, offersToRequest = 20;
    std::string ipUrl;
    std::map<Filter, std::string> filters;

    bool isOfferWallDisabled() const override { return disabled; }
    int offersRefreshIntervalAfterSuccess() const override { return offersAfterSuccess; }
    int offersRefreshIntervalAfterFail() const override { return offersAfterFail; }
    int rewardsRefreshIntervalAfterSuccess() const override { return rewardsAfterSuccess; }
    int rewardsRefreshIntervalAfterFail() const override { return rewardsAfterFail; }
    int requestTimeout() const override { return timeout; }
    int GetNumberOfOffersToRequest() const override { return offersToRequest; }
    // The provider's id is ignored here and in the two getters below: two providers in one test
    // get the same id, key and event name.
    std::string GetSDKAppID(Id) const override { return "app-1"; }
    std::string GetSDKAppKey(Id) const override { return "key-1"; }
    std::string GetSDKEventName(Id) const override { return "event-1"; }
    std::string externalIpUrl() const override { return ipUrl; }
    std::map<Filter, std::string> GetFilters() const override { return filters; }
};

class OfferWallTest : public EngineFixture {
  protected:
    void SetUp() override {
        native::Simulator::resetAll();
        native::Receivers::clear();
        native::Simulator::forClass(
            Tovrik::Plugins::DeviceUtility::Internal::DeviceUtilityAndroid::BRIDGE_CLASS)
            .returns("getDeviceIdentifier", std::string("device-7"))
            .returns("getAndroidAdvertisingID", std::string("ad-9"))
            .returns("getBundleVersion", std::string("1.2.3"))
            .returns("getOSVersion", std::string("14"));
        platform(eng::PlatformKind::Android);
        Tovrik::HTTP::Internal::Hosts::ClearForTesting();
        eng::Application::setPlaying(true);
        Tovrik::Monetization::Tapjoy::TapJoy::ResetForTests();
        Tovrik::Monetization::Offerwall::OfferWallImagesDownloader<>::ResetForTests();
    }
    // Unlike platform(), this resets DeviceUtility without initialising it again; the next SetUp
    // does that through its own platform() call.
    void TearDown() override {
        Tovrik::Monetization::Offerwall::OfferWallImagesDownloader<>::ResetForTests();
        Tovrik::Monetization::Tapjoy::TapJoy::ResetForTests();
        Tovrik::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        eng::Application::setPlaying(false);
        native::Simulator::resetAll();
    }
    // The switch comes before the reset and Init, so DeviceUtility is set up anew under the new
    // kind. A test that changes device should call this rather than setPlatform alone, which would
    // leave DeviceUtility as it was set up for the former kind.
    static void platform(eng::PlatformKind kind) {
        eng::Application::setPlatform(kind);
        Tovrik::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    }
    // Frames until the condition holds, bounded in real time (the exchanges run on workers).
    bool until(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
};
