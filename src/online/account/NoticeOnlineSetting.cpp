#include "online/account/NoticeOnlineSetting.h"

#include <algorithm>
#include <random>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"

namespace {
std::string requestIdentifier() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string id;
    try {
        id = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetDeviceUniqueIdentifier();
    } catch (const std::exception& e) {
        // without the device's identifier the random part alone identifies the request
        eng::Log::warning(std::string("changeUID: no device identifier: ") + e.what());
    }
    for (int i = 0; i < 8; ++i) id.push_back(hex[rng() % 16]);
    return id;
}
}  // namespace

void NoticeOnlineSetting::changeUID(const std::string& olduid, const std::string& newuid) {
    const std::string keep = olduid == "0" ? newuid : olduid;
    std::unique_ptr<net::WebTransfer> transfer;
    try {
        const std::string identifier = requestIdentifier();
        const std::string channel = Corvala::ChannelId();
        const net::FormFields form{
            {"identifier", identifier},
            {"newUserId", newuid},
            {"oldUserId", olduid},
            {"t", channel},
            {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()},
            {"checksum", SocialManager::GetChecksum(identifier + newuid + olduid + channel)},
        };
        transfer = net::WebTransfer::postForm(Globals::BASE_URL() + "/com/submitUid", form);
    } catch (const std::exception& e) {
        // a report that cannot even start still ends in the id this device had
        eng::Log::error(std::string("changeUID  upload failed: ") + e.what());
        Corvala::OnSetNewUID(keep);
        return;
    }
    net::WebTransfer* raw = transfer.get();
    running_.push_back(std::move(transfer));
    raw->onDone([this, raw, keep](const net::WebTransfer& t) {
        if (!t.error().empty()) eng::Log::error("changeUID  upload failed: " + t.error());
        // Whatever the outcome, the player keeps the id this device adopted before.
        Corvala::OnSetNewUID(keep);
        auto it =
            std::find_if(running_.begin(), running_.end(), [raw](const auto& p) { return p.get() == raw; });
        if (it != running_.end()) {
            // the handle goes once this completion has returned
            std::shared_ptr<net::WebTransfer> done(std::move(*it));
            running_.erase(it);
        }
    });
}
