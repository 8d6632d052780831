// Hands arbitrary bytes to the offer walls' reply readers: the Tapjoy offers reply and W3i's four
// replies. None throws or crashes, and every offer read has the texts it was kept for.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "shop/ads/offerwall/TapJoyOfferWallProvider.h"
#include "shop/ads/offerwall/W3iDataHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Tovrik::Monetization::Offerwall::TapjoyOfferwall::TapJoyOfferWallProvider;
    if (const auto offers = TapJoyOfferWallProvider::DeserializeJsonOffers(text))
        for (const auto& o : *offers)
            if (!o || o->title().empty() || o->iconToDisplayURL().empty() || o->offerType().empty()) std::abort();
    if (const auto offers = W3iQualifiedOffersResponse::DeserializeJsonOffers(text))
        for (const auto& o : offers->Offers)
            if (!o || !o->DisplayName() || o->DisplayName()->empty()) std::abort();
    (void)W3iSessionResponse::DeserializeJsonSession(text);
    (void)W3iAvailableBalancesResponse::DeserializeJsonBalances(text);
    (void)W3iRedeemBalanceResponse::DeserializeJsonRedeemBalance(text);
    return 0;
}
