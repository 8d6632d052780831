/*
 * Posts a form to the game server with the standard identity fields and a checksum added, and
 * hands the outcome to one callback. A call draws a fresh identifier, signs it together with the
 * request's checksum items and starts the transfer. The list of running transfers is what keeps
 * each one alive until its completion handler takes it out.
 */
#include "online/social/GenericNetworkManager.h"

#include <algorithm>
#include <random>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"

namespace {
std::string randomIdentifier() {
    // Seeded once and then shared by later calls; reseeding for each identifier is not needed.
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id.push_back(hex[rng() % 16]);
    return id;
}
}  // namespace

GenericNetworkManager& GenericNetworkManager::Instance() {
    static GenericNetworkManager manager;
    return manager;
}

void GenericNetworkManager::GenericAPICall(NetworkRequest request, Callback callback) {
    net::FormFields form = std::move(request.wwwform);
    const std::string identifier = randomIdentifier();
    std::string signedText = identifier;
    // Joined in the given order without separators: identifier "ab" with items "1" and "20" signs
    // "ab120".
    for (const auto& item : request.checksumArray) signedText += item;
    form.emplace_back("userid", Corvala::_userid());
    form.emplace_back("userId", Corvala::_userid());
    form.emplace_back("identifier", identifier);
    form.emplace_back("checksum", SocialManager::GetChecksum(signedText));
    form.emplace_back("t", Corvala::ChannelId());
    form.emplace_back("version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    form.emplace_back("operator", PlayerInfo::Instance().Get<PlayerInfo::Key::LastPayType>());
    std::shared_ptr<net::WebTransfer> transfer =
        net::WebTransfer::postForm(Globals::BASE_URL() + request.url, form);
    // The handler captures the plain pointer, because a shared one would make the transfer own
    // itself through its own handler and never be freed.
    net::WebTransfer* raw = transfer.get();
    running_.push_back(transfer);
    raw->onDone([this, raw, callback = std::move(callback)](const net::WebTransfer& t) {
        NetworkResult result{t.error().empty(), t.text(), t.error()};
        // Keep the transfer alive until the callback has run, then let it go.
        auto it =
            std::find_if(running_.begin(), running_.end(), [raw](const auto& p) { return p.get() == raw; });
        std::shared_ptr<net::WebTransfer> keep;
        if (it != running_.end()) {
            keep = *it;
            // Taken out before the callback runs, so a callback that starts another call can
            // change the list without disturbing this step.
            running_.erase(it);
        }
        if (callback) callback(result);
    });
}
