#pragma once
// The offer wall: offers of outside advertisers (install an app, take an action) that pay the player in
// game currency, fetched by one provider behind a common contract so that providers can be exchanged
// without touching the game. The wall takes the game's data manager and a list of candidate providers,
// makes the first one active, passes refreshes and reward checks on to it and republishes its events.
// Nothing in the game creates a wall yet: it stands ready for a host that supplies a data manager and a
// screen. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"

namespace Tovrik::Monetization::Offerwall {

enum class OfferWallProviderID { None = 0, TapJoy = 1 };

// Keys of the filter map.
enum class OfferWallFilterType { none = 0, minReward = 1, maxReward = 2, costForInstall = 3, offerType = 4 };

struct OffersResponseData {
    int32_t offersRequested = 0;
    int32_t offersReceived = 0;
    int32_t offersWeCanUse = 0;
};

// One offer as a screen shows it.
class IDisplayableOffer {
  public:
    virtual ~IDisplayableOffer() = default;
    virtual std::string title() const = 0;
    virtual std::string payoutAmount() const = 0;
    // The icon queue downloads this address and matches cached pictures by it.
    virtual std::string iconToDisplayURL() const = 0;
    virtual std::string actionURL() const = 0;
    virtual std::shared_ptr<eng::Texture2D> texture() const = 0;
    virtual void texture(std::shared_ptr<eng::Texture2D> picture) = 0;
    virtual eng::Event<>& textureChanged() = 0;
    virtual std::string costForInstall() const = 0;
    virtual std::string offerType() const = 0;
};

// Offers are held by the provider's list, the icon queue and a screen at once.
using OfferList = std::vector<std::shared_ptr<IDisplayableOffer>>;

// The game's settings for the wall and its providers.
class IOfferWallDataManager {
  public:
    virtual ~IOfferWallDataManager() = default;
    virtual bool isOfferWallDisabled() const = 0;
    // Seconds.
    virtual int offersRefreshIntervalAfterSuccess() const = 0;
    virtual int offersRefreshIntervalAfterFail() const = 0;
    virtual int rewardsRefreshIntervalAfterSuccess() const = 0;
    virtual int rewardsRefreshIntervalAfterFail() const = 0;
    virtual int requestTimeout() const = 0;
    virtual int GetNumberOfOffersToRequest() const = 0;
    virtual std::string GetSDKAppID(OfferWallProviderID provider) const = 0;
    virtual std::string GetSDKAppKey(OfferWallProviderID provider) const = 0;
    virtual std::string GetSDKEventName(OfferWallProviderID provider) const = 0;
    virtual std::string externalIpUrl() const = 0;
    // minReward and maxReward hold whole numbers as text; the other two are compared ignoring case.
    virtual std::map<OfferWallFilterType, std::string> GetFilters() const = 0;
};

// One offer-wall service. Every outcome of a refresh or a reward check comes through the events.
class IOfferWallProvider {
  public:
    virtual ~IOfferWallProvider() = default;
    // cached: the provider handed back offers it already held.
    virtual eng::Event<const OfferList&, bool>& onOffersReceived() = 0;
    virtual eng::Event<>& onOffersRequestFailed() = 0;
    virtual eng::Event<int32_t>& onPendingRewardsReceived() = 0;
    virtual eng::Event<>& onPendingRewardsRequestFailed() = 0;
    virtual eng::Event<OffersResponseData>& notifyOffersReceivedVSOffersRequested() = 0;
    virtual OfferWallProviderID providerID() const = 0;
    virtual void InitProvider(IOfferWallDataManager* dataManager) = 0;
    // bypassTimeLimitsEnforcedByOutside: ignore the refresh intervals.
    virtual void RefreshOffers(bool bypassTimeLimitsEnforcedByOutside) = 0;
    virtual void GetPendingRewards(bool bypassTimeLimitsEnforcedByOutside) = 0;
    virtual void UnloadProvider() = 0;
};

namespace Internal {
// An event whose listeners can be copied out: the wall hands the listeners it holds at a provider's
// set-up to that provider, so later ones hear nothing until the next set-up.
template <typename... Args>
class ListenerSet {
  public:
    using Handler = std::function<void(Args...)>;
    eng::Connection subscribe(Handler h) {
        if (!h) return 0;
        listeners_.emplace_back(++last_, std::move(h));
        return last_;
    }
    void unsubscribe(eng::Connection c) {
        std::erase_if(listeners_, [c](const auto& l) { return l.first == c; });
    }
    std::vector<Handler> snapshot() const {
        std::vector<Handler> out;
        for (const auto& l : listeners_) out.push_back(l.second);
        return out;
    }
    bool empty() const { return listeners_.empty(); }

  private:
    std::vector<std::pair<eng::Connection, Handler>> listeners_;
    eng::Connection last_ = 0;
};
}  // namespace Internal

class OfferWall {
  public:
    OfferWall() = default;
    OfferWall(const OfferWall&) = delete;
    OfferWall& operator=(const OfferWall&) = delete;
    // The providers outlive the wall: what it attached to the active one comes off with it.
    ~OfferWall();

    // Neither argument is owned: the game keeps them alive while the wall uses them.
    void Initialize(IOfferWallDataManager* dataManager, std::vector<IOfferWallProvider*> possibleProviders);
    void RefreshOffers(bool bypassTimeLimitsEnforcedByOutside);
    void GetPendingRewards(bool bypassTimeLimitsEnforcedByOutside);
    bool AreOffersAllowedOnDevice() const;

    // Every delivery after a subscription is heard.
    eng::Event<const OfferList&, bool>& onOffersReceived() { return onOffersReceived_; }
    // Heard from the provider set up after the subscription.
    Internal::ListenerSet<>& onOffersRequestFailed() { return onOffersRequestFailed_; }
    Internal::ListenerSet<int32_t>& onPendingRewardsReceived() { return onPendingRewardsReceived_; }
    Internal::ListenerSet<>& onPendingRewardsRequestFailed() { return onPendingRewardsRequestFailed_; }
    Internal::ListenerSet<OffersResponseData>& notifyOffersReceivedVSOffersRequested() {
        return notifyOffersReceivedVSOffersRequested_;
    }

    IOfferWallProvider* activeProvider() const { return _activeProvider; }

    static bool IsSupportedOnPlatform();

  private:
    bool IsOfferWallDisabled() const;
    bool IsInitialized() const { return _dataManager && _activeProvider; }
    void ChangeActiveProvider();
    void SetUpActiveProvider(IOfferWallProvider* newProvider);
    void DetachFromActiveProvider();
    void OnOffersReceived(const OfferList& offers, bool cached);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    std::vector<IOfferWallProvider*> _providers;
    IOfferWallProvider* _activeProvider = nullptr;
    IOfferWallDataManager* _dataManager = nullptr;

    eng::Event<const OfferList&, bool> onOffersReceived_;
    Internal::ListenerSet<> onOffersRequestFailed_;
    Internal::ListenerSet<int32_t> onPendingRewardsReceived_;
    Internal::ListenerSet<> onPendingRewardsRequestFailed_;
    Internal::ListenerSet<OffersResponseData> notifyOffersReceivedVSOffersRequested_;

    // What the wall attached to the active provider, to take off again when it is replaced.
    struct Attached {
        eng::Connection offersReceived = 0;
        std::vector<eng::Connection> requestFailed, rewardsReceived, rewardsFailed, counts;
    } attached_;
};

}  // namespace Tovrik::Monetization::Offerwall
