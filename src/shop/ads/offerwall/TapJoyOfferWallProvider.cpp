/*
 * Fetches a list of offers and turns earned points into coins, each as a coroutine that steps
 * through its stages once per frame. Neither coroutine receives results directly: service events
 * and web replies write the shared state fields, and the waiting coroutine reads them on its next
 * frame. Offers need a connected SDK, then the device's external address, then the offers reply,
 * which is parsed and filtered before listeners hear of it. Rewards need the connection, then the
 * balance, then a saved prize order, and only then the spend. A request that comes too soon is
 * answered from what is already held. Work left waiting when the provider is destroyed stops by
 * watching alive_.
 */
#include "shop/ads/offerwall/TapJoyOfferWallProvider.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/text/CaseMapping.h"
#include "online/transport/Request.h"
#include "online/transport/TovrikWebClient.h"
#include "shop/ads/offerwall/OfferJsonText.h"
#include "shop/ads/offerwall/OfferWallImagesDownloader.h"
#include "shop/ads/offerwall/TapJoy.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"

namespace Tovrik::Monetization::Offerwall::TapjoyOfferwall {

using Tapjoy::TapJoy;
using DeviceUtility = Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {
constexpr std::size_t kMaxOffersReplyBytes = 1u << 20;
constexpr std::size_t kMaxAddressReplyBytes = 256;

// A whole 32-bit number, blanks around it and a sign allowed.
std::optional<int32_t> parseInt32(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // from_chars reads a minus sign but not a plus, so the plus has to be removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The pointer test refuses text that only begins with a number: "12.5" stops at the dot and
    // gives nothing. A value such as "3000000000" does not fit 32 bits and fails through ec.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Equal texts ignoring case, as the game's case mapping folds them: equal in small letters or in
// capitals (the final sigma has a small form of its own and one capital).
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    using Tovrik::Common::ToLowerText;
    using Tovrik::Common::ToUpperText;
    return ToLowerText(a) == ToLowerText(b) || ToUpperText(a) == ToUpperText(b);
}

// Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter becomes two escapes.
// The cast to unsigned char matters: a negative char would be invalid for isalnum and would index
// outside the hex table.
std::string percentEncoded(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// The text form of a JSON value as the reader would print it ("12", "12.5", "True", the text itself).
std::string textForm(const nlohmann::json& v) {
    return Internal::JsonTextForm(v);
}

// An address as the address service reports it: digits, hex digits, dots and colons only.
bool isAddress(std::string_view s) {
    // Tests length and characters, not structure. An HTML error page, for example, already fails
    // at its first "<".
    return !s.empty() && s.size() <= 45 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':';
    });
}

// The limit is a member of the concrete request type, so a request of any other type passes
// through unchanged.
void capBody(Tovrik::HTTP::IRequest& request, std::size_t bytes) {
    if (auto* concrete = dynamic_cast<Tovrik::HTTP::Internal::Request*>(&request))
        concrete->limits.maxBodyBytes = bytes;
}

// Runs a request on a worker and hands its body (none on failure) to `done` once it has finished,
// unless its owner is gone by then.
eng::Routine WatchRequest(std::shared_ptr<Tovrik::HTTP::IRequest> request, std::weak_ptr<bool> owner,
                          std::function<void(std::optional<std::string>)> done) {
    // The coroutine holds its own shared_ptr to the request, so the caller may drop its copy as
    // soon as the watch has started.
    request->FetchResponseAsync();
    while (!request->isFinished()) co_yield eng::NextFrame{};
    // `done` usually captures a raw provider pointer, so the owner has to be tested after the last
    // wait and before the call. When the owner is gone, `done` is not called at all.
    if (owner.expired()) co_return;
    std::optional<std::string> body;
    if (request->isSuccessful())
        if (auto response = request->response(); response && response->bytes()) body = *response->bytes();
    // Reached on failure too, and for a successful request without a body; `done` then gets an
    // empty optional and must handle it.
    done(std::move(body));
}

// Thrown to refuse a whole offers list, where an empty text only skips one entry.
// ParseOffersFromList catches it, so it does not reach the callers.
struct Malformed {};

// The text under a required key: empty for a missing or empty one (the entry is skipped), Malformed
// for a value that is no text.
std::string requiredText(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return {};
    if (!it->is_string()) throw Malformed{};
    return it->get<std::string>();
}
}  // namespace

OfferwallRequest::OfferwallRequest(std::string appID_, std::string udid_, std::string advertisingID_,
                                   std::string deviceIP_, std::string timestamp_, std::string verifier_,
                                   std::string appVersion_, std::string publisherUserID_,
                                   std::string osVersion_, int32_t max_)
    : appID(std::move(appID_)),
      udid(std::move(udid_)),
      advertisingID(std::move(advertisingID_)),
      deviceIP(std::move(deviceIP_)),
      timestamp(std::move(timestamp_)),
      verifier(std::move(verifier_)),
      appVersion(std::move(appVersion_)),
      publisherUserID(std::move(publisherUserID_)),
      osVersion(std::move(osVersion_)),
      max(max_) {}

// Builds the full GET address. Each pair ends in "&", so "max" can follow without a separator of
// its own: a count of 25 ends the text with "&max=25&json=1". The prefix is copied as it is, and
// only the values are percent-encoded.
std::string OfferwallRequest::FormatToString() const {
    // Holds pointers to the members to avoid copying the strings; the table lives only for this
    // call.
    const std::pair<const char*, const std::string*> pairs[] = {{"app_id", &appID},
                                                                {"udid", &udid},
                                                                {"advertising_id", &advertisingID},
                                                                {"library_version", &libraryVersion},
                                                                {"device_ip", &deviceIP},
                                                                {"timestamp", &timestamp},
                                                                {"verifier", &verifier},
                                                                {"device_type", &deviceType},
                                                                {"sdk_type", &sdkType},
                                                                {"app_version", &appVersion},
                                                                {"publisher_user_id", &publisherUserID},
                                                                {"os_version", &osVersion}};
    std::string out = REQUEST_PREFIX;
    for (const auto& [key, value] : pairs) {
        out += key;
        out += '=';
        out += percentEncoded(*value);
        out += '&';
    }
    out += "max=" + std::to_string(max) + "&json=1";
    return out;
}

// All nine parameters are strings, so two swapped arguments still compile. Note that amount comes
// before cost here, while the parser reads cost first.
TapjoyOffer::TapjoyOffer(std::string name, std::string amount, std::string cost, std::string payout,
                         std::string iconURL, std::string iconURLMedium, std::string redirectURL,
                         std::string storeID, std::string type)
    : _name(std::move(name)),
      _amount(std::move(amount)),
      _cost(std::move(cost)),
      _payout(std::move(payout)),
      _iconURL(std::move(iconURL)),
      _iconURLMedium(std::move(iconURLMedium)),
      _redirectURL(std::move(redirectURL)),
      _storeID(std::move(storeID)),
      _type(std::move(type)) {}

// Pictures are compared by pointer, so setting the same one again raises no event. The field is
// set before the event, so a listener that reads the offer finds the new picture.
void TapjoyOffer::texture(std::shared_ptr<eng::Texture2D> picture) {
    if (picture == _texture) return;
    _texture = std::move(picture);
    _textureChanged.invoke();
}

std::string TapjoyOffer::FormatToString() const {
    return "Tapjoy Offer content: name= " + _name + ", cost= " + _cost + ", amount= " + _amount +
           ", payout= " + _payout + ", redirectURL= " + _redirectURL + ", iconURL= " + _iconURL +
           ", iconURLMedium= " + _iconURLMedium + ", storeID= " + _storeID + ", type= " + _type;
}

// The event handlers capture `this`, so they have to be removed before the object goes. Suspended
// coroutines are not stopped here; they find alive_ expired when they resume.
TapJoyOfferWallProvider::~TapJoyOfferWallProvider() {
    UnloadProvider();
}

bool TapJoyOfferWallProvider::IsSupportedOnPlatform() {
    return eng::Application::platform() == eng::PlatformKind::Android && !DeviceUtility::isKindleDevice();
}

void TapJoyOfferWallProvider::LogError(const std::string& message) {
    eng::Log::error("TapJoyOfferWallProvider: " + message);
}

// kNever has to be tested before the subtraction, which would overflow with the lowest 64-bit
// value. The comparison is strict: with an interval of 30, an elapsed 30000 ms has not passed and
// 30001 ms has.
bool TapJoyOfferWallProvider::HasTimeIntervalPassedSinceDate(int64_t last, int interval) {
    // A time never set (lowest()) is far past. The difference is taken in whole milliseconds, so an
    // elapsed time equal to the interval reads as the interval.
    if (last == kNever) return true;
    return static_cast<double>(eng::WallClock::nowUtcMs() - last) / 1000.0 > static_cast<double>(interval);
}

// Clearing the list makes a second call do nothing, which matters because the destructor calls
// this again after an explicit unload.
void TapJoyOfferWallProvider::UnloadProvider() {
    for (auto& unsubscribe : subscriptions_) unsubscribe();
    subscriptions_.clear();
}

// Any result other than the success value counts as Disconnected, which makes a coroutine waiting
// for the connection give up and report failure.
void TapJoyOfferWallProvider::InitializeFinished(const std::string& result) {
    _offerWallConnectionState = result == TapJoy::INITIALIZE_SUCCESS_RETURN_VALUE
                                    ? TapJoyOfferwallConnectionState::Connected
                                    : TapJoyOfferwallConnectionState::Disconnected;
}

void TapJoyOfferWallProvider::GotPoints(const std::string& amount) {
    if (const auto v = parseInt32(amount); v && *v > 0) _amountPendingApprovalToBeRewarded = *v;
    _requestRewardState = RequestStates::Succeeded;
}

// With an order open, the order pays and the approved amount stays as it was. After a spend of 50
// points RewardsRoutine therefore normally reports 0 to its listeners, so that the coins are not
// given twice. The exchange empties prizeOrder_ before the shop is called.
void TapJoyOfferWallProvider::SpentPoints() {
    // The service took the points: their prize order pays the coins, once (a repeated answer finds no
    // order waiting). Only points no order paid wait to be given by the listener.
    if (!prizeOrder_.empty())
        InAppManager::Instance().PrizeConfirmed(std::exchange(prizeOrder_, {}));
    else
        _amountApprovedToBeRewarded += _amountPendingApprovalToBeRewarded;
    // Cleared in both cases, so a repeated answer that finds no order adds 0 to the approved
    // amount.
    _amountPendingApprovalToBeRewarded = 0;
    _spendRewardState = RequestStates::Succeeded;
}

// Decides what became of a prize order whose spend was never answered, by comparing its price with
// the current balance. For an order of 50, a balance of 20 confirms it; a balance of 70 refuses
// it, and RewardsRoutine then spends the full 70 under a new order. An order equal to prizeOrder_
// is skipped because its answer is still expected.
void TapJoyOfferWallProvider::SettleLeftPrize(int32_t balance) {
    InAppManager& shop = InAppManager::Instance();
    const auto left = shop.WaitingPrize(InAppManager::kOfferWallCoins);
    if (!left || left->id == prizeOrder_) return;
    const auto amount = static_cast<int32_t>(left->price);
    if (balance < amount) {
        // The balance no longer holds the spent points: the service took them, and their order pays.
        // (Points earned since the lost answer that reach the spent amount would read as not taken: that
        // order then fails and its points, if the service kept them, are spent again below.)
        eng::Log::warning("TapJoyOfferWallProvider: the answer to a spend of " + std::to_string(amount) +
                          " points was lost; the balance shows it was taken");
        shop.PrizeConfirmed(left->id);
    } else {
        // The points are still there: the spend never reached the service. They are spent again, under
        // an order of their own.
        shop.PrizeRefused(left->id);
    }
}

// Only settles the order and records the state; RewardsRoutine sees Failed on a later frame and
// tells the listeners.
void TapJoyOfferWallProvider::SpendPointsError() {
    _spendRewardState = RequestStates::Failed;
    if (!prizeOrder_.empty()) InAppManager::Instance().PrizeRefused(std::exchange(prizeOrder_, {}));
}

void TapJoyOfferWallProvider::InitializeSDK() {
    if (!allowsSDKInitialize()) return;
    try {
        // Pairs each subscription with the call that undoes it. The event is captured by
        // reference, so it has to outlive subscriptions_.
        auto keep = [this](auto& event, auto handler) {
            const eng::Connection c = event.subscribe(std::move(handler));
            subscriptions_.push_back([&event, c] { event.unsubscribe(c); });
        };
        keep(TapJoy::onInitializeFinished, [this](const std::string& r) { InitializeFinished(r); });
        // News of earned points is ignored; the amount to pay comes only from the balance that
        // GetPoints asks for.
        keep(TapJoy::onEarnPoints, [](const std::string&) {});
        keep(TapJoy::onGetPoints, [this](const std::string& a) { GotPoints(a); });
        keep(TapJoy::onGetPointsError, [this] { _requestRewardState = RequestStates::Failed; });
        keep(TapJoy::onSpendPoints, [this](const std::string&) { SpentPoints(); });
        keep(TapJoy::onSpendPointsError, [this] { SpendPointsError(); });
        // Set before the SDK is asked, because InitializeFinished may run within the next
        // statement. Set afterwards, it would overwrite Connected and leave the coroutines
        // waiting.
        _offerWallConnectionState = TapJoyOfferwallConnectionState::Connecting;
        // An SDK that is already initialized takes the same path as a successful answer, without a
        // second Initialize call.
        if (TapJoy::isInitialized())
            InitializeFinished(TapJoy::INITIALIZE_SUCCESS_RETURN_VALUE);
        else
            TapJoy::Initialize(_dataManager->GetSDKAppID(OfferWallProviderID::TapJoy),
                               _dataManager->GetSDKAppKey(OfferWallProviderID::TapJoy),
                               _dataManager->GetSDKEventName(OfferWallProviderID::TapJoy));
    } catch (const std::exception& e) {
        LogError(e.what());
    }
}

// Either starts a new request or answers at once from the last one. The flag passed with the
// offers is true for a list already held and false for one just downloaded.
void TapJoyOfferWallProvider::RefreshOffers(bool bypass) {
    if (!_dataManager) {
        LogError("RefreshOffers should not be called before setting up the Offerwall");
        _downloadedOffers.clear();
        onOffersRequestFailed_.invoke();
        return;
    }
    // Every state other than Succeeded, including InProgress, uses the interval for failures.
    const int interval = _requestOffersState == RequestStates::Succeeded
                             ? _dataManager->offersRefreshIntervalAfterSuccess()
                             : _dataManager->offersRefreshIntervalAfterFail();
    // The interval is ignored when the caller asks to bypass it, and also while disconnected, so a
    // lost connection is retried on the next call.
    if (!bypass && _offerWallConnectionState != TapJoyOfferwallConnectionState::Disconnected &&
        !HasTimeIntervalPassedSinceDate(_lastTimeOffersWereRequested, interval)) {
        if (!_downloadedOffers.empty())
            onOffersReceived_.invoke(_downloadedOffers, true);
        else
            onOffersRequestFailed_.invoke();
        return;
    }
    Tovrik::Common::CoroutineUtil::StartCoroutine(OffersRoutine(_dataManager->GetNumberOfOffersToRequest()));
}

// The list is emptied before the event, so a later refresh that comes too soon reports failure
// instead of showing old offers.
void TapJoyOfferWallProvider::FailOffers() {
    _downloadedOffers.clear();
    onOffersRequestFailed_.invoke();
    _requestOffersState = RequestStates::Failed;
}

// Runs one refresh from connection to event. The stages have to stay in this order, since each
// uses what the one before it stored.
eng::Routine TapJoyOfferWallProvider::OffersRoutine(int count) {
    // A second run started during the first ends here without raising any event; its caller is
    // served by the event of the running one.
    if (_requestOffersState == RequestStates::InProgress) co_return;
    // The provider may be destroyed while the coroutine is suspended, so this local copy has to be
    // checked after every co_yield, before any member is touched.
    const std::weak_ptr<bool> alive = alive_;
    _downloadedOffers.clear();
    _requestOffersState = RequestStates::InProgress;
    InitializeSDK();
    // If InitializeSDK connected at once, or the connection already stood, the loop body is
    // skipped and no frame is lost.
    while (_offerWallConnectionState != TapJoyOfferwallConnectionState::Connected) {
        co_yield eng::NextFrame{};
        if (alive.expired()) co_return;
        if (_offerWallConnectionState == TapJoyOfferwallConnectionState::Disconnected) {
            FailOffers();
            co_return;
        }
    }
    PostExternalIpRequest();
    // PostExternalIpRequest may already have failed before returning, for instance when the
    // request could not be created; the loop then notices it one frame later.
    while (!(_requestExternalIpState == RequestStates::Succeeded && !_deviceExternalIP.empty())) {
        co_yield eng::NextFrame{};
        if (alive.expired()) co_return;
        if (_requestExternalIpState == RequestStates::Failed ||
            (_requestExternalIpState == RequestStates::Succeeded && _deviceExternalIP.empty())) {
            FailOffers();
            co_return;
        }
    }
    // The request copies _deviceExternalIP when it is built, so it must not be made before the
    // address has arrived.
    PostOfferwallRequest(MakeOfferwallRequest(count));
    while (_requestOffersState != RequestStates::Succeeded) {
        co_yield eng::NextFrame{};
        if (alive.expired()) co_return;
        if (_requestOffersState == RequestStates::Failed) {
            FailOffers();
            co_return;
        }
    }
    // A reply whose offers were all skipped or filtered out still counts as Succeeded up to here.
    // It is turned into a failure so that listeners are told and the next refresh uses the shorter
    // or longer failure interval.
    if (!_downloadedOffers.empty()) {
        OfferWallImagesDownloader<IDisplayableOffer>::DownloadImagesForOffers(_downloadedOffers);
        onOffersReceived_.invoke(_downloadedOffers, false);
    } else {
        onOffersRequestFailed_.invoke();
        _requestOffersState = RequestStates::Failed;
    }
}

void TapJoyOfferWallProvider::PostExternalIpRequest() {
    _requestExternalIpState = RequestStates::InProgress;
    std::shared_ptr<Tovrik::HTTP::IRequest> request;
    try {
        request = Tovrik::HTTP::TovrikWebClient::CreateGet(_dataManager->externalIpUrl());
    } catch (const std::exception& e) {
        LogError(std::string("the address service's address: ") + e.what());
        _requestExternalIpState = RequestStates::Failed;
        return;
    }
    request->setTimeout(static_cast<float>(_dataManager->requestTimeout()));
    request->setAcceptGzip(false);
    capBody(*request, kMaxAddressReplyBytes);
    Tovrik::Common::CoroutineUtil::StartCoroutine(
        WatchRequest(request, alive_, [this](std::optional<std::string> body) {
            // A missing body becomes an empty text, which `ok` below refuses. Blanks are trimmed
            // first because isAddress would reject a reply ending in a newline.
            std::string address = body.value_or("");
            while (!address.empty() && std::isspace(static_cast<unsigned char>(address.back())))
                address.pop_back();
            while (!address.empty() && std::isspace(static_cast<unsigned char>(address.front())))
                address.erase(address.begin());
            // Only an address goes into the offers request: the reply comes from outside.
            const bool ok = body && isAddress(address);
            // A refused reply clears the address, so one from an earlier run cannot slip into the
            // next offers request.
            _deviceExternalIP = ok ? address : "";
            _requestExternalIpState = ok ? RequestStates::Succeeded : RequestStates::Failed;
        }));
}

// The device identifier is sent twice, as the device and as the publisher's user. The timestamp is
// in whole seconds, unlike the millisecond clock used for the refresh intervals.
OfferwallRequest TapJoyOfferWallProvider::MakeOfferwallRequest(int count) const {
    const std::string udid = DeviceUtility::GetDeviceIdentifier();
    return OfferwallRequest(_dataManager->GetSDKAppID(OfferWallProviderID::TapJoy), udid,
                            DeviceUtility::GetAndroidAdvertisingID(), _deviceExternalIP,
                            std::to_string(static_cast<long long>(std::time(nullptr))), "",
                            DeviceUtility::GetBundleVersion(), udid, DeviceUtility::GetOSVersion(), count);
}

void TapJoyOfferWallProvider::PostOfferwallRequest(const OfferwallRequest& offers) {
    // The interval counts from here, so a run that failed while connecting or looking up the
    // address does not delay the next attempt.
    _lastTimeOffersWereRequested = eng::WallClock::nowUtcMs();
    std::shared_ptr<Tovrik::HTTP::IRequest> request;
    try {
        request = Tovrik::HTTP::TovrikWebClient::CreateGet(offers.FormatToString());
    } catch (const std::exception& e) {
        LogError(std::string("the offers address: ") + e.what());
        _requestOffersState = RequestStates::Failed;
        return;
    }
    request->setTimeout(static_cast<float>(_dataManager->requestTimeout()));
    capBody(*request, kMaxOffersReplyBytes);
    Tovrik::Common::CoroutineUtil::StartCoroutine(
        WatchRequest(request, alive_, [this](std::optional<std::string> body) {
            // No value means the reply was refused and the run fails. An empty list is a valid
            // reply and goes on to OffersRoutine, which handles it there.
            const std::optional<TapjoyOfferList> read =
                body ? DeserializeJsonOffers(*body) : std::optional<TapjoyOfferList>{};
            if (!read) {
                _requestOffersState = RequestStates::Failed;
                return;
            }
            // The list is filled before the state becomes Succeeded, since that state is what lets
            // OffersRoutine read it.
            _downloadedOffers.clear();
            for (auto& offer : FilterOffers(read)) _downloadedOffers.push_back(std::move(offer));
            _requestOffersState = RequestStates::Succeeded;
        }));
}

// Answers a request that came before the interval passed. Listeners are called even when nothing
// is waiting, with an amount of 0.
void TapJoyOfferWallProvider::HandOverApproved() {
    if (_amountApprovedToBeRewarded < 0) {
        LogError("The amount approved to be rewarded to the user is: " +
                 std::to_string(_amountApprovedToBeRewarded) + ". It should never be below 0!");
        onPendingRewardsRequestFailed_.invoke();
        return;
    }
    // Cleared before the event: a listener that asks again hears nothing twice.
    const int32_t approved = _amountApprovedToBeRewarded;
    _amountApprovedToBeRewarded = 0;
    onPendingRewardsReceived_.invoke(approved);
}

void TapJoyOfferWallProvider::GetPendingRewards(bool bypass) {
    if (!_dataManager) {
        LogError("GetPendingRewards should not be called before setting up the Offerwall");
        onPendingRewardsRequestFailed_.invoke();
        return;
    }
    // A run that finds no points leaves the spend state alone, so the interval after it still
    // depends on how the last spend ended.
    const bool bothSucceeded =
        _requestRewardState == RequestStates::Succeeded && _spendRewardState == RequestStates::Succeeded;
    const int interval = bothSucceeded ? _dataManager->rewardsRefreshIntervalAfterSuccess()
                                       : _dataManager->rewardsRefreshIntervalAfterFail();
    if (!bypass && _offerWallConnectionState != TapJoyOfferwallConnectionState::Disconnected &&
        !HasTimeIntervalPassedSinceDate(_lastTimeRewardsWereRequested, interval)) {
        HandOverApproved();
        return;
    }
    Tovrik::Common::CoroutineUtil::StartCoroutine(RewardsRoutine());
}

// Turns the balance at the service into coins. The balance is read first, then an order left from
// an earlier spend is settled, and a new order is opened before any points are spent.
eng::Routine TapJoyOfferWallProvider::RewardsRoutine() {
    // Both states are needed: while a spend is waiting for its answer, the balance request already
    // reads Succeeded.
    if (_requestRewardState == RequestStates::InProgress || _spendRewardState == RequestStates::InProgress)
        co_return;
    const std::weak_ptr<bool> alive = alive_;
    _requestRewardState = RequestStates::InProgress;
    InitializeSDK();
    while (_offerWallConnectionState != TapJoyOfferwallConnectionState::Connected) {
        co_yield eng::NextFrame{};
        if (alive.expired()) co_return;
        if (_offerWallConnectionState == TapJoyOfferwallConnectionState::Disconnected) {
            onPendingRewardsRequestFailed_.invoke();
            _requestRewardState = RequestStates::Failed;
            co_return;
        }
    }
    _lastTimeRewardsWereRequested = eng::WallClock::nowUtcMs();
    TapJoy::GetPoints();
    while (_requestRewardState != RequestStates::Succeeded) {
        co_yield eng::NextFrame{};
        if (alive.expired()) co_return;
        if (_requestRewardState == RequestStates::Failed) {
            onPendingRewardsRequestFailed_.invoke();
            co_return;
        }
    }
    // Has to run before OpenPrize: the older order is judged against the balance as it stands
    // before this run spends anything.
    SettleLeftPrize(_amountPendingApprovalToBeRewarded);
    const int32_t pending = _amountPendingApprovalToBeRewarded;
    // An empty balance is a normal result, reported as 0 without an order or a spend.
    if (pending == 0) {
        onPendingRewardsReceived_.invoke(0);
        co_return;
    }
    if (pending < 0) {
        onPendingRewardsRequestFailed_.invoke();
        _requestRewardState = RequestStates::Failed;
        LogError("The amount offered to be rewarded to the user is: " + std::to_string(pending) +
                 ". It should never be below 0!");
        co_return;
    }
    // The points become the player's coins when the service takes them: their prize order is on disk
    // before they are spent, and the spend's answer settles it.
    const PurchaseOrder prize =
        InAppManager::Instance().OpenPrize(InAppManager::kOfferWallCoins, pending, "offerwall");
    // Nothing has been spent yet, so leaving here keeps the points at the service for a later run.
    if (prize.state != PurchaseOrder::State::Pending) {
        onPendingRewardsRequestFailed_.invoke();
        _requestRewardState = RequestStates::Failed;
        LogError("the prize order of the points could not be saved; they stay at the service");
        co_return;
    }
    // The order and the state have to be set before SpendPoints. An answer arriving within that
    // call would otherwise find no order to pay, and its state would be overwritten with
    // InProgress.
    prizeOrder_ = prize.id;
    _spendRewardState = RequestStates::InProgress;
    TapJoy::SpendPoints(pending);
    while (_spendRewardState != RequestStates::Succeeded) {
        co_yield eng::NextFrame{};
        if (alive.expired()) co_return;
        if (_spendRewardState == RequestStates::Failed) {
            onPendingRewardsRequestFailed_.invoke();
            // Marks the whole run as failed although the balance was read, so that the next
            // request uses the failure interval. The order was already refused in
            // SpendPointsError.
            _requestRewardState = RequestStates::Failed;
            co_return;
        }
    }
    const int32_t approved = _amountApprovedToBeRewarded;
    if (approved < 0) {
        onPendingRewardsRequestFailed_.invoke();
        _requestRewardState = RequestStates::Failed;
        LogError("The amount approved to be rewarded to the user is: " + std::to_string(approved) +
                 ". It should never be below 0!");
        co_return;
    }
    // Cleared before the event: a listener that asks again hears nothing twice.
    _amountApprovedToBeRewarded = 0;
    onPendingRewardsReceived_.invoke(approved);
}

// Tells two kinds of bad reply apart. Text that is not a JSON object, or has no OfferArray, gives
// an empty list; an OfferArray that is null or not an array gives no value.
std::optional<TapjoyOfferList> TapJoyOfferWallProvider::DeserializeJsonOffers(const std::string& jsonstring) {
    // With exceptions switched off, unreadable text yields a discarded value, which fails the
    // is_object test below instead of throwing.
    const nlohmann::json reply = nlohmann::json::parse(jsonstring, nullptr, false);
    if (!reply.is_object()) return TapjoyOfferList{};
    const auto it = reply.find("OfferArray");
    if (it == reply.end()) {
        LogError("OfferWallResponse dictionary does not contain OfferArray field");
        return TapjoyOfferList{};
    }
    if (it->is_null()) return std::nullopt;
    if (!it->is_array()) return std::nullopt;
    return ParseOffersFromList(&*it);
}

// An incomplete entry is skipped, but a value of the wrong type refuses the whole list, including
// the offers already collected.
std::optional<TapjoyOfferList> TapJoyOfferWallProvider::ParseOffersFromList(
    const nlohmann::json* resultObject) {
    if (!resultObject || !resultObject->is_array()) return std::nullopt;
    TapjoyOfferList out;
    try {
        for (const nlohmann::json& entry : *resultObject) {
            if (!entry.is_object()) continue;
            // The order of the keys is tied to the positions in `texts` that are unpacked below;
            // change both together.
            static constexpr const char* kKeys[] = {"Name",    "Cost",          "Amount", "RedirectURL",
                                                    "IconURL", "IconURLMedium", "Type"};
            std::string texts[7];
            bool complete = true;
            // Stops at the first missing text, so a wrongly typed value later in the same entry
            // goes unnoticed and the entry is merely skipped.
            for (int i = 0; i < 7 && complete; ++i) {
                texts[i] = requiredText(entry, kKeys[i]);
                complete = !texts[i].empty();
            }
            if (!complete) continue;
            // Numbers and numeric texts are both accepted: 12 and "12" give 12. A missing payout
            // or one that is not a whole number, such as 12.5, gives 0, while null refuses the
            // list.
            int32_t payout = 0;
            if (const auto p = entry.find("Payout"); p != entry.end()) {
                if (p->is_null()) throw Malformed{};
                payout = parseInt32(textForm(*p)).value_or(0);
            }
            std::string storeID;
            // The store ID is optional: missing or null leaves it empty and the offer is kept.
            if (const auto s = entry.find("StoreID"); s != entry.end() && !s->is_null()) {
                if (!s->is_string()) throw Malformed{};
                storeID = s->get<std::string>();
            }
            const auto& [name, cost, amount, redirect, icon, iconMedium, type] =
                std::tie(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
            out.push_back(std::make_shared<TapjoyOffer>(name, amount, cost, std::to_string(payout), icon,
                                                        iconMedium, redirect, storeID, type));
        }
    } catch (const Malformed&) {
        return std::nullopt;
    }
    return out;
}

// An offer has to pass every filter, and with no filters set all offers pass. The order of the
// list is kept.
TapjoyOfferList TapJoyOfferWallProvider::FilterOffers(
    const std::optional<TapjoyOfferList>& unfilteredOffers) const {
    if (!unfilteredOffers || !_dataManager) return {};
    const std::map<OfferWallFilterType, std::string> filters = _dataManager->GetFilters();
    auto passes = [&](const TapjoyOffer& offer) {
        for (const auto& [kind, value] : filters) {
            switch (kind) {
                case OfferWallFilterType::minReward:
                case OfferWallFilterType::maxReward: {
                    const auto limit = parseInt32(value);
                    const auto amount = parseInt32(offer.payoutAmount());
                    // A limit that is not a whole number rejects every offer rather than being
                    // ignored.
                    if (!limit || !amount) return false;
                    // Both limits are inclusive: with a minimum of 10 and a maximum of 100,
                    // payouts of 10 and 100 pass while 9 and 101 do not.
                    if (kind == OfferWallFilterType::minReward ? *amount < *limit : *amount > *limit)
                        return false;
                    break;
                }
                case OfferWallFilterType::costForInstall:
                    if (!equalsIgnoringCase(offer.costForInstall(), value)) return false;
                    break;
                case OfferWallFilterType::offerType:
                    if (!equalsIgnoringCase(offer.offerType(), value)) return false;
                    break;
                case OfferWallFilterType::none:
                    break;
            }
        }
        return true;
    };
    TapjoyOfferList out;
    for (const auto& offer : *unfilteredOffers)
        if (offer && passes(*offer)) out.push_back(offer);
    return out;
}

}  // namespace Tovrik::Monetization::Offerwall::TapjoyOfferwall
