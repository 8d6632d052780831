#pragma once
// The memberships against the simulated phone, the purchase manager and the loopback game server: the
// profile and the preference store live in the test's own folder, and the network clock moves only
// when the test moves it.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/vip/MembershipPurchases.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VIPNetworkManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"

class VipFixture : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        resetMemberships();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        SocialManager::Init();
        GenericNetworkManager::Init();
    }
    void TearDown() override {
        resetMemberships();
        OnlineSettings::ResetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlatformFixture::TearDown();
    }
    static void resetMemberships() {
        MembershipPurchases::ResetForTests();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        VIPManager::ResetForTests();
        MonthCardManager::ResetForTests();
        MonthCardCollect::ResetForTests();
        Corvala::simCardTypeForTests.reset();
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
    }
    // The phone pays (or refuses) through the simulated store; the purchase manager listens.
    void phoneStore() {
        phone().returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
        MembershipPurchases::Listen();
    }
    // Short frames while the replies travel, the network clock moved with them; false when the
    // condition never held.
    bool pumpUntil(const std::function<bool()>& done, double secondsPerFrame = 0.0) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            if (secondsPerFrame > 0) clock.advance(secondsPerFrame);
            engine.runFrame(secondsPerFrame > 0 ? secondsPerFrame : 0.0005);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void pumpFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(0.0005);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    int keys() { return PlayerInfo::Instance().amountOfKeys(); }

    testkit::HttpStub stub;
    testkit::HeldNetClock clock;
};
