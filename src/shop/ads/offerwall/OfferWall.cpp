/*
 * Connects the wall's listeners to one active offer provider and forwards refresh and reward
 * requests to it. Initialize stores the data manager and the providers, then, where offers are
 * allowed, sets up the first provider. Received offers pass through the wall's own handler, which
 * raises them again; listeners of the other four events are attached straight to the provider. The
 * connections are kept in attached_, so they can come off before a provider is replaced or the
 * wall is destroyed.
 */
#include "shop/ads/offerwall/OfferWall.h"

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Tovrik::Monetization::Offerwall {

namespace {
// Hands each listener to the provider's event; answers the connections to take off later.
template <typename... Args>
std::vector<eng::Connection> attachAll(const Internal::ListenerSet<Args...>& listeners,
                                       eng::Event<Args...>& to) {
    std::vector<eng::Connection> out;
    for (auto& h : listeners.snapshot()) out.push_back(to.subscribe(std::move(h)));
    return out;
}

template <typename... Args>
void detachAll(std::vector<eng::Connection>& connections, eng::Event<Args...>& from) {
    for (eng::Connection c : connections) from.unsubscribe(c);
    // Emptied so that a later detach does not unsubscribe the same connections again.
    connections.clear();
}
}  // namespace

// Android phones other than Kindle devices; this engine has no editor, so nothing else.
bool OfferWall::IsSupportedOnPlatform() {
    return eng::Application::platform() == eng::PlatformKind::Android &&
           !Tovrik::Plugins::DeviceUtility::DeviceUtility::isKindleDevice();
}

// Without a data manager it logs an error and answers false, that is, not disabled. Callers that
// need the manager must check for it themselves, as Initialize does.
bool OfferWall::IsOfferWallDisabled() const {
    if (!_dataManager) {
        LogError("The OfferWall needs to be initialized first!");
        return false;
    }
    return _dataManager->isOfferWallDisabled();
}

bool OfferWall::AreOffersAllowedOnDevice() const {
    // The platform is asked first, so on an unsupported device the data manager is not consulted
    // and no error is logged.
    return IsSupportedOnPlatform() && !IsOfferWallDisabled();
}

void OfferWall::Initialize(IOfferWallDataManager* dataManager,
                           std::vector<IOfferWallProvider*> possibleProviders) {
    // Stored before the check below, because that check reads the manager.
    _dataManager = dataManager;
    _providers = std::move(possibleProviders);
    if (!AreOffersAllowedOnDevice()) return;
    if (!_dataManager) {
        LogError("The OfferWall cannot be initialized due to faulty parameters!");
        return;
    }
    ChangeActiveProvider();
}

void OfferWall::ChangeActiveProvider() {
    // Only the first entry is considered. An empty list or a null first entry leaves the active
    // provider as it was.
    if (!_providers.empty() && _providers.front()) SetUpActiveProvider(_providers.front());
}

// Needs an active provider, which both callers check. Each connection must come off the same event
// it was made on.
void OfferWall::DetachFromActiveProvider() {
    IOfferWallProvider& p = *_activeProvider;
    p.onOffersReceived().unsubscribe(attached_.offersReceived);
    attached_.offersReceived = 0;
    detachAll(attached_.requestFailed, p.onOffersRequestFailed());
    detachAll(attached_.rewardsReceived, p.onPendingRewardsReceived());
    detachAll(attached_.rewardsFailed, p.onPendingRewardsRequestFailed());
    detachAll(attached_.counts, p.notifyOffersReceivedVSOffersRequested());
}

OfferWall::~OfferWall() {
    // The offers handler captures this, so it must not stay on a provider that outlives the wall.
    // The provider is detached but not unloaded, and must still exist here.
    if (_activeProvider) DetachFromActiveProvider();
}

void OfferWall::SetUpActiveProvider(IOfferWallProvider* newProvider) {
    // A provider of the same kind stays loaded, but the wall's own listeners come off it before they are
    // attached again, so that each delivery is heard once.
    if (_activeProvider) {
        DetachFromActiveProvider();
        if (!newProvider || newProvider->providerID() != _activeProvider->providerID())
            _activeProvider->UnloadProvider();
    }
    _activeProvider = newProvider;
    // Null is allowed: the old provider is detached and unloaded, and the wall is left without
    // one.
    if (!newProvider) return;
    attached_.offersReceived = newProvider->onOffersReceived().subscribe(
        [this](const OfferList& offers, bool cached) { OnOffersReceived(offers, cached); });
    attached_.requestFailed = attachAll(onOffersRequestFailed_, newProvider->onOffersRequestFailed());
    attached_.rewardsReceived = attachAll(onPendingRewardsReceived_, newProvider->onPendingRewardsReceived());
    attached_.rewardsFailed =
        attachAll(onPendingRewardsRequestFailed_, newProvider->onPendingRewardsRequestFailed());
    attached_.counts = attachAll(notifyOffersReceivedVSOffersRequested_,
                                 newProvider->notifyOffersReceivedVSOffersRequested());
    // Comes last, so that events raised during the provider's initialisation already find the
    // listeners attached.
    newProvider->InitProvider(_dataManager);
}

void OfferWall::OnOffersReceived(const OfferList& offers, bool cached) {
    onOffersReceived_.invoke(offers, cached);
}

void OfferWall::RefreshOffers(bool bypassTimeLimitsEnforcedByOutside) {
    // Where offers are not allowed the request ends silently; the error below is for an allowed
    // device whose wall is not initialised.
    if (!AreOffersAllowedOnDevice()) return;
    if (IsInitialized())
        _activeProvider->RefreshOffers(bypassTimeLimitsEnforcedByOutside);
    else
        LogError("The OfferWall needs initializing before it can RefreshOffers.");
}

void OfferWall::GetPendingRewards(bool bypassTimeLimitsEnforcedByOutside) {
    if (!AreOffersAllowedOnDevice()) return;
    if (IsInitialized())
        _activeProvider->GetPendingRewards(bypassTimeLimitsEnforcedByOutside);
    else
        LogError("The OfferWall needs initializing before it can GetPendingRewards.");
}

void OfferWall::Log(std::string_view message) {
    // Appending with += accepts a string_view directly, which operator+ on std::string does not
    // before C++26.
    eng::Log::info(std::string("OfferWall: ") += message);
}
void OfferWall::LogWarning(std::string_view message) {
    eng::Log::warning(std::string("OfferWall: ") += message);
}
void OfferWall::LogError(std::string_view message) {
    eng::Log::error(std::string("OfferWall: ") += message);
}

}  // namespace Tovrik::Monetization::Offerwall
