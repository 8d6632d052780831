/*
 * Sends one signed form to the game server and turns the outcome into the state that the result
 * getters read. The routine joins the base address and the path, posts what SignedForm builds, and
 * looks at the transfer once a frame. Both ways out set finished_ after error_, so a reader that
 * sees the object finished also sees its final error.
 */
#include "shop/iap/WWWObject.h"

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"

namespace {
// Text returns a reference, so the "no reply" answer needs a string that outlives the call.
const std::string kNoText;
}

const std::string& WWWObject::Text() const {
    return Succeeded() && wText ? wText->text() : kNoText;
}

net::FormFields WWWObject::SignedForm() {
    const std::string identifier = SocialManager::GetRandomIdentifier();
    const std::string& userId = Corvala::_userid();
    const std::string& channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    const std::string lastPayType = PlayerInfo::Instance().Purchases().lastPayType();
    // The five values are joined without separators, so their order is part of the checksum's
    // input.
    const std::string checksum =
        SocialManager::GetChecksum(identifier + userId + channel + version + lastPayType);
    return {{"identifier", identifier}, {"userid", userId},        {"t", channel},
            {"version", version},       {"operator", lastPayType}, {"checksum", checksum}};
}

eng::Routine WWWObject::DownLoadData() {
    const std::string address = Globals::BASE_URL() + url;
    co_yield eng::NextFrame{};
    net::TransferOptions options;
    options.maxBodyBytes = kMaxReplyBytes;
    // The transfer's own limit lies a little beyond the polls, so a silent server holds no connection
    // for long after the owner has given up.
    options.timeoutMs = (kMaxPolls + 5) * 1000;
    wText = net::WebTransfer::postForm(address, SignedForm(), options);
    // Real seconds (the network's clock): frame time runs far ahead in headless play.
    const double started = net::NetClock::nowSeconds();
    while (!wText->isDone()) {
        // kMaxPolls counts seconds, not looks: at 20 the routine gives up after 20 s, the transfer
        // after 25000 ms.
        if (net::NetClock::secondsSince(started) >= kMaxPolls) {
            eng::Log::info("onlinesetting---------- timeout");
            error_ = "timeout";
            finished_ = true;
            co_return;
        }
        co_yield eng::NextFrame{};
    }
    if (!wText->error().empty()) {
        error_ = wText->error();
        eng::Log::warning("OnlineSettings download failed: " + error_);
    }
    finished_ = true;
}
