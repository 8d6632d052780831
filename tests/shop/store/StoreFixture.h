#pragma once
// A purchase on the simulated phone (PlatformFixture): the purchase manager and the direct payments start
// afresh over the built catalogue, the phone's store takes "PurchaseProduct" and "WeixinPayProduct" and
// answers through the SDK's receiver in the scene. The tear-down leaves no purchase, online switch or
// text table behind.
#include <cstddef>

#include "data/settings/OnlineSettings.h"
#include "engine/native/Simulator.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"

class StoreFixture : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // the catalogue names its products in the loaded table
        if (shippedStrings()) UseShippedStrings();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        InAppData::Build();
        sdk = &phone().returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
    }
    void TearDown() override {
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        OnlineSettings::SetForTests({});
        Strings::SetLoader(nullptr);
        Strings::Unload();
        PlatformFixture::TearDown();
    }
    // Tests that read what the rows and popups say load the game's own English table first.
    virtual bool shippedStrings() const { return false; }

    // The payments the phone's store was asked for.
    std::size_t purchases() const { return sdk->callsOf("PurchaseProduct").size(); }

    native::Simulator* sdk = nullptr;
};
