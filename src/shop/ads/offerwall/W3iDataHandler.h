#pragma once
// The client of W3i's offer-wall web service: a device opens a session, lists the offers it qualifies
// for, reads the currency balances it earned by completing offers and redeems them. Four POSTs of JSON
// whose replies become the records below; a reply of exactly "debug" gives each kind's sample. The
// client keeps no session: the caller keeps the session id and the balances' time stamp. It stands apart
// from the offer-wall contract, and nothing in the game calls it yet. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/render/Texture2D.h"
#include "shop/ads/offerwall/OfferWallImagesDownloader.h"

class W3iOffer {
  public:
    enum class PayoutConversion { CostPerInstall = 1, CostPerClick = 2, CostPerAction = 3 };

    class W3iCurrency {
      public:
        int32_t Id() const { return _id; }
        const std::optional<std::string>& ExternalCurrencyId() const { return _externalCurrencyId; }
        const std::optional<std::string>& DisplayName() const { return _displayName; }
        double DevicePayoutAmount() const { return _payoutAmount; }
        bool IsDefault() const { return _isDefault; }
        std::string ToString() const;

        // Elements that are not objects, or lack "Id" or "DevicePayoutAmount", are left out.
        static std::vector<W3iCurrency> ParseCurrencyFromList(const nlohmann::json& list);
        static std::vector<W3iCurrency> CreateDummyCurrencies();

      private:
        int32_t _id = -1;
        std::optional<std::string> _externalCurrencyId;
        std::optional<std::string> _displayName;
        double _payoutAmount = -1.0;
        bool _isDefault = true;
    };

    // Compares offers by id alone.
    struct W3iComparer {
        bool operator()(const W3iOffer& a, const W3iOffer& b) const { return a.Id() == b.Id(); }
        std::size_t operator()(const W3iOffer& o) const { return static_cast<std::size_t>(o.Id()); }
    };

    int32_t Id() const { return _id; }
    const std::optional<std::string>& DisplayName() const { return _displayName; }
    bool IsFeatured() const { return _isFeatured; }
    const std::optional<std::string>& SmallIconUrl() const { return _smallIconUrl; }
    double PurchasePrice() const { return _purchasePrice; }
    double PublisherPayoutAmount() const { return _publisherPayoutAmount; }
    const std::optional<std::string>& ShortConversionActionMessage() const { return _shortMessage; }
    const std::optional<std::string>& FullConversionActionMessage() const { return _fullMessage; }
    const std::optional<std::string>& SaveOfferClickUrl() const { return _saveOfferUrl; }
    const std::vector<W3iCurrency>& Currencies() const { return _currencies; }
    PayoutConversion PayoutConversionType() const { return _payoutConversionType; }

    // Set by the icon queue: cleared after a downloaded icon, set again after a failed one.
    bool shouldDownloadTexture = true;
    const std::shared_ptr<eng::Texture2D>& texture() const { return _texture; }
    // A picture other than the held one is stored and told.
    void texture(std::shared_ptr<eng::Texture2D> picture);
    eng::Connection AddTextureChangedHandler(std::function<void()> handler);
    void RemoveTextureChagedHandler(eng::Connection handler);

    std::string ToString() const;

    static std::vector<std::shared_ptr<W3iOffer>> ParseOffersFromList(const nlohmann::json& list);
    static std::vector<std::shared_ptr<W3iOffer>> CreateDummyOffers();

  private:
    int32_t _id = 0;
    std::optional<std::string> _displayName;
    bool _isFeatured = false;
    std::optional<std::string> _smallIconUrl;
    double _purchasePrice = -1.0;
    double _publisherPayoutAmount = -1.0;
    std::optional<std::string> _shortMessage;
    std::optional<std::string> _fullMessage;
    std::optional<std::string> _saveOfferUrl;
    std::vector<W3iCurrency> _currencies;
    PayoutConversion _payoutConversionType = PayoutConversion::CostPerInstall;
    std::shared_ptr<eng::Texture2D> _texture;
    eng::Event<> _textureChanged;
};

class W3iBalance {
  public:
    int32_t Id() const { return _id; }
    const std::optional<std::string>& ExternalCurrencyId() const { return _externalCurrencyId; }
    const std::optional<std::string>& DisplayName() const { return _displayName; }
    double Amount() const { return _payoutAmount; }
    std::string ToString() const;

    static std::vector<W3iBalance> GetBalancesFromList(const nlohmann::json& list);
    static std::vector<W3iBalance> CreateDummyBalances();

  private:
    int32_t _id = 0;
    std::optional<std::string> _externalCurrencyId;
    std::optional<std::string> _displayName;
    double _payoutAmount = 0;
};

struct W3iSessionResponse {
    int64_t SessionId = -1;
    int64_t W3iDeviceId = -1;
    bool IsAfppOfferwallEnabled = true;
    std::string ToString() const;
    static std::optional<W3iSessionResponse> DeserializeJsonSession(const std::string& text);
    static W3iSessionResponse CreateDummySessionResponse();
};

struct W3iQualifiedOffersResponse {
    std::vector<std::shared_ptr<W3iOffer>> Offers;
    int32_t TotalOfferCount = -1;
    std::string ToString() const;
    static std::optional<W3iQualifiedOffersResponse> DeserializeJsonOffers(const std::string& text);
    static W3iQualifiedOffersResponse CreateDummyQualifiedOffersResponse();
};

struct W3iAvailableBalancesResponse {
    // The service's time stamp of the balances, handed back unchanged in later requests.
    std::optional<std::string> BalanceDateTime;
    std::optional<std::vector<W3iBalance>> Balances;
    std::string ToString() const;
    static std::optional<W3iAvailableBalancesResponse> DeserializeJsonBalances(const std::string& text);
    static W3iAvailableBalancesResponse CreateDummyBalanceResponse();
};

struct W3iRedeemBalanceResponse {
    std::string ReceiptId;
    std::string ToString() const;
    static std::optional<W3iRedeemBalanceResponse> DeserializeJsonRedeemBalance(const std::string& text);
    static W3iRedeemBalanceResponse CreateDummyRedeemBalance();
};

class W3iDataHandler {
  public:
    enum class SortColumn {
        Default = 0,
        DisplayName = 1,
        PurchasePrice = 2,
        DevicePayout = 3,
        PublisherPayout = 4
    };
    enum class SortDirection { Ascending = 0, Descending = 1 };
    enum class WWWRequestResult { Success = 0, Error = 1 };

    template <typename R>
    using Callback = std::function<void(const std::optional<R>&)>;
    using Completion =
        std::function<void(WWWRequestResult, const std::optional<std::string>&, const std::any&)>;

    static constexpr const char* kSessionPath = "/PublicServices/MobileTrackingApiRestV1.svc/Session/Get";
    static constexpr const char* kQualifiedOffersPath =
        "/PublicServices/AfppApiRestV1.svc/Offer/Qualified/Get";
    static constexpr const char* kBalancesPath =
        "/PublicServices/AfppApiRestV1.svc/Device/Balance/Available/Get";
    static constexpr const char* kRedeemPath = "/PublicServices/AfppApiRestV1.svc/Device/Balance/Redeem/Put";

    // The service's base address; a setting (tests point it at a local stand-in).
    static inline std::string baseAddress = "https://api.w3i.com";

    // Each call starts one request and returns at once; the callback gets the reply's record, or none
    // when the request or its reply failed. A none callback is allowed.
    static void CreateSession(const std::string& appId, std::optional<bool> isHacked,
                              const std::string& deviceGenInfo, std::optional<bool> isUsingSdk,
                              const std::string& publisherSdkVersion, const std::string& publisherUserId,
                              const std::string& OSVersion, const std::string& ClientIp,
                              const nlohmann::ordered_json& listUdids,
                              const std::string& lastSessionEndTimeUTC, std::optional<bool> isOnCellular,
                              Callback<W3iSessionResponse> callbackMethod);
    static void GetQualifiedOffers(const std::string& sessionId, int offerIndexStart, int offerIndexStop,
                                   SortColumn sortColumn, SortDirection sortDirection,
                                   Callback<W3iQualifiedOffersResponse> callbackMethod);
    static void GetAvailableBalances(const std::string& sessionId,
                                     const std::optional<std::string>& previousBalanceDateTime,
                                     Callback<W3iAvailableBalancesResponse> callbackMethod);
    static void RedeemBalance(const std::string& sessionId, const std::optional<std::string>& balanceDateTime,
                              Callback<W3iRedeemBalanceResponse> callbackMethod);

    static eng::Routine DoAfterSeconds(int seconds, Completion handler, WWWRequestResult result,
                                       std::optional<std::string> output, std::any cookie);
    static void AppendFormatToStringBuilder(std::string& builder, const std::string& key,
                                            const std::string& val, bool shouldIncludeQuotes,
                                            bool shouldIncludeComma);
    static void AppendToStringBuilder(std::string& builder, const std::string& val, bool shouldIncludeQuotes);

    // The bodies as they are sent.
    static nlohmann::ordered_json SessionBody(
        const std::string& appId, std::optional<bool> isHacked, const std::string& deviceGenInfo,
        std::optional<bool> isUsingSdk, const std::string& publisherSdkVersion,
        const std::string& publisherUserId, const std::string& OSVersion, const std::string& ClientIp,
        const nlohmann::ordered_json& listUdids, const std::string& lastSessionEndTimeUTC,
        std::optional<bool> isOnCellular);

    static inline float _timeout = 30.0f;

    static void ResetForTests();

  private:
    static eng::Script& Host();
    static void Post(const std::string& path, const nlohmann::ordered_json& body,
                     std::function<void(WWWRequestResult, const std::optional<std::string>&)> done);
    static eng::Routine Request(
        std::string path, std::string json,
        std::function<void(WWWRequestResult, const std::optional<std::string>&)> done);
    static inline eng::Ref<eng::Script> _host;
};

// The W3i offers' icon queue: the offer wall's queue with the offer's small icon, and the offer's
// download flag kept.
namespace Tovrik::Monetization::Offerwall::Internal {
struct W3iOfferIcons {
    static constexpr const char* kHostName = "W3iImagesDownloader";
    static std::string url(const W3iOffer& o) { return o.SmallIconUrl().value_or(""); }
    static void done(W3iOffer& o, bool success) { o.shouldDownloadTexture = !success; }
};
}  // namespace Tovrik::Monetization::Offerwall::Internal

class W3iImagesDownloader : public Tovrik::Monetization::Offerwall::Internal::IconDownloadQueue<
                                W3iOffer, Tovrik::Monetization::Offerwall::Internal::W3iOfferIcons> {
  public:
    using Handler = std::function<void(bool, const std::shared_ptr<W3iOffer>&)>;
    static constexpr int CONCURRENT_DOWNLOADS = MAX_SIMULTANEOUS_ALLOWED_DOWNLOADS;
    // A none handler, or an unsupported platform: nothing.
    static eng::Connection AddOnImageDownloadCompleteHandler(Handler handler);
    static void RemoveOnImageDownloadCompleteHandler(eng::Connection handler);
    static int GetDownloadsRemaining() { return waitingCount(); }
    static int GetRunningDownloads() { return runningCount(); }
};
