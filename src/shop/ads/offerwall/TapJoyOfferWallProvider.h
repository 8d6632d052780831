#pragma once
// The offer-wall provider for Tapjoy, on the Tapjoy facade (TapJoy.h): it fetches the offers the user can
// complete (answering from its last list while a refresh interval has not passed), and collects the
// points the user earned: it reads the points balance, spends the whole balance at once and hands the
// spent amount over as the pending reward. The spent points are paid as coins through a prize order of
// the purchase ledger (InAppManager::OpenPrize), opened and saved before the spend and paid once by
// its answer; what such an order paid is not handed over again: onPendingRewardsReceived carries only
// spent points that no order paid (0 when the ledger paid them all), which a listener gives the player.
// Every wait for the service is a routine that looks once a frame. Nothing in the game creates it yet.
// Main thread only.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "shop/ads/offerwall/OfferWall.h"

namespace Tovrik::Monetization::Offerwall::TapjoyOfferwall {

// One request of the offers service.
class OfferwallRequest {
  public:
    enum class DeviceType { iphone = 0, itouch = 1, ipad = 2, android = 3, windows = 4 };
    static constexpr const char* LIBRARY_VERSION = "server";
    static constexpr const char* SDK_TYPE = "offers";
    // The service's get-offers address, ending in "?" so that the query follows; a setting (tests point
    // it at a local stand-in).
    static inline std::string REQUEST_PREFIX = "https://ws.tapjoyads.com/get_offers?";

    OfferwallRequest(std::string appID, std::string udid, std::string advertisingID, std::string deviceIP,
                     std::string timestamp, std::string verifier, std::string appVersion,
                     std::string publisherUserID, std::string osVersion, int32_t max);

    // The request's address. Each value is percent-encoded: the device's address comes from an outside
    // service, and no value may add a pair of its own to the query.
    std::string FormatToString() const;

    std::string appID, udid, advertisingID, libraryVersion = LIBRARY_VERSION, deviceIP, timestamp, verifier,
                                            deviceType = "android", sdkType = SDK_TYPE, appVersion,
                                            publisherUserID, osVersion;
    int32_t max = 0;
};

class TapjoyOffer : public IDisplayableOffer {
  public:
    enum class TapjoyOfferType {
        None = 0,
        ActionOffer = 1,
        Announcement = 2,
        App = 3,
        DeeplinkOffer = 4,
        EmailOffer = 5,
        GenericOffer = 6,
        MraidOffer = 7,
        OfferpalOffer = 8,
        RatingOffer = 9,
        ReengagementOffer = 10,
        SurveyOffer = 11,
        VideoOffer = 12,
    };

    TapjoyOffer(std::string name, std::string amount, std::string cost, std::string payout,
                std::string iconURL, std::string iconURLMedium, std::string redirectURL, std::string storeID,
                std::string type);

    std::string title() const override { return _name; }
    std::string payoutAmount() const override { return _amount; }
    std::string iconToDisplayURL() const override { return _iconURLMedium; }
    std::string actionURL() const override { return _redirectURL; }
    std::shared_ptr<eng::Texture2D> texture() const override { return _texture; }
    void texture(std::shared_ptr<eng::Texture2D> picture) override;
    eng::Event<>& textureChanged() override { return _textureChanged; }
    std::string costForInstall() const override { return _cost; }
    std::string offerType() const override { return _type; }

    const std::string& payout() const { return _payout; }
    const std::string& iconURL() const { return _iconURL; }
    const std::string& storeID() const { return _storeID; }
    std::string FormatToString() const;

  private:
    std::string _name, _amount, _cost, _payout, _iconURL, _iconURLMedium, _redirectURL, _storeID, _type;
    std::shared_ptr<eng::Texture2D> _texture;
    eng::Event<> _textureChanged;
};

using TapjoyOfferList = std::vector<std::shared_ptr<TapjoyOffer>>;

class TapJoyOfferWallProvider : public IOfferWallProvider {
  public:
    enum class TapJoyOfferwallConnectionState { Disconnected = 0, Connecting = 1, Connected = 2 };
    enum class RequestStates { NotStarted = 0, InProgress = 1, Succeeded = 2, Failed = 3 };

    ~TapJoyOfferWallProvider() override;

    eng::Event<const OfferList&, bool>& onOffersReceived() override { return onOffersReceived_; }
    eng::Event<>& onOffersRequestFailed() override { return onOffersRequestFailed_; }
    eng::Event<int32_t>& onPendingRewardsReceived() override { return onPendingRewardsReceived_; }
    eng::Event<>& onPendingRewardsRequestFailed() override { return onPendingRewardsRequestFailed_; }
    eng::Event<OffersResponseData>& notifyOffersReceivedVSOffersRequested() override { return counts_; }
    OfferWallProviderID providerID() const override { return OfferWallProviderID::TapJoy; }
    void InitProvider(IOfferWallDataManager* dataManager) override { _dataManager = dataManager; }
    void RefreshOffers(bool bypassTimeLimitsEnforcedByOutside) override;
    void GetPendingRewards(bool bypassTimeLimitsEnforcedByOutside) override;
    void UnloadProvider() override;

    static bool IsSupportedOnPlatform();
    bool isManagerSetUp() const { return _dataManager != nullptr; }
    bool allowsSDKInitialize() const {
        return isManagerSetUp() &&
               _offerWallConnectionState == TapJoyOfferwallConnectionState::Disconnected &&
               IsSupportedOnPlatform();
    }
    bool isSDKInitialized() const {
        return _offerWallConnectionState == TapJoyOfferwallConnectionState::Connected;
    }
    bool isSDKInitializing() const {
        return _offerWallConnectionState == TapJoyOfferwallConnectionState::Connecting;
    }

    // The reply reader: an empty list for a reply that is no object or has no "OfferArray"; nothing for
    // a malformed one (a value of the wrong kind) or an "OfferArray" of null.
    static std::optional<TapjoyOfferList> DeserializeJsonOffers(const std::string& jsonstring);
    static std::optional<TapjoyOfferList> ParseOffersFromList(const nlohmann::json* resultObject);
    // The offers that pass every filter of the map, in their order; a filter not in the map passes.
    TapjoyOfferList FilterOffers(const std::optional<TapjoyOfferList>& unfilteredOffers) const;

    // For tests and the debug view.
    RequestStates requestOffersState() const { return _requestOffersState; }
    RequestStates requestRewardState() const { return _requestRewardState; }
    RequestStates spendRewardState() const { return _spendRewardState; }
    TapJoyOfferwallConnectionState connectionState() const { return _offerWallConnectionState; }
    int32_t amountPendingApproval() const { return _amountPendingApprovalToBeRewarded; }
    int32_t amountApproved() const { return _amountApprovedToBeRewarded; }
    const OfferList& downloadedOffers() const { return _downloadedOffers; }
    // Milliseconds since 1970 on the device's clock.
    int64_t lastTimeOffersWereRequested() const { return _lastTimeOffersWereRequested; }

  private:
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::lowest();
    static bool HasTimeIntervalPassedSinceDate(int64_t last, int interval);
    void InitializeSDK();
    eng::Routine OffersRoutine(int count);
    eng::Routine RewardsRoutine();
    void FailOffers();
    void HandOverApproved();
    void PostExternalIpRequest();
    void PostOfferwallRequest(const OfferwallRequest& request);
    OfferwallRequest MakeOfferwallRequest(int count) const;

    void InitializeFinished(const std::string& result);
    void GotPoints(const std::string& amount);
    void SpentPoints();
    void SpendPointsError();
    // A prize order an earlier process left waiting (it ended before the spend's answer): settled by the
    // balance just read, which no longer holds its points when the service took them.
    void SettleLeftPrize(int32_t balance);
    static void LogError(const std::string& message);

    // Moments on the device's clock, in milliseconds since 1970 (kNever: the smallest).
    int64_t _lastTimeOffersWereRequested = kNever;
    int64_t _lastTimeRewardsWereRequested = kNever;
    TapJoyOfferwallConnectionState _offerWallConnectionState = TapJoyOfferwallConnectionState::Disconnected;
    OfferList _downloadedOffers;
    int32_t _amountPendingApprovalToBeRewarded = 0;
    // Spent points that no prize order paid: they wait for the listener.
    int32_t _amountApprovedToBeRewarded = 0;
    std::string _deviceExternalIP;
    IOfferWallDataManager* _dataManager = nullptr;
    RequestStates _requestOffersState = RequestStates::NotStarted;
    RequestStates _requestRewardState = RequestStates::NotStarted;
    RequestStates _spendRewardState = RequestStates::NotStarted;
    RequestStates _requestExternalIpState = RequestStates::NotStarted;
    // The ledger's prize order of the points being spent (empty: no spend waits).
    std::string prizeOrder_;

    eng::Event<const OfferList&, bool> onOffersReceived_;
    eng::Event<> onOffersRequestFailed_;
    eng::Event<int32_t> onPendingRewardsReceived_;
    eng::Event<> onPendingRewardsRequestFailed_;
    eng::Event<OffersResponseData> counts_;

    // Takes one of the provider's handlers off the facade's events.
    std::vector<std::function<void()>> subscriptions_;
    // Answers that come back after the provider is gone find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tovrik::Monetization::Offerwall::TapjoyOfferwall
