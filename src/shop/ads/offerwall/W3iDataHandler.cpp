/*
 * Sends W3i offer-wall calls as JSON POSTs and turns the replies into records. A call builds an
 * ordered body, wraps the caller's callback in a completion that holds the matching reader, and
 * gives both to Post, which starts a routine on a host node made on first use. The routine looks
 * at the request once a frame until it ends or times out, then runs the completion, which calls
 * back with a record or with nothing. List readers skip an entry that lacks a required field,
 * while the reply readers refuse the whole reply when its required list or receipt is missing. The
 * host reference and the timeout are shared between calls, and a session has to be created before
 * the other calls have an id to send.
 */
#include "shop/ads/offerwall/W3iDataHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "online/transport/Request.h"
#include "online/transport/WebClient.h"
#include "shop/ads/offerwall/OfferJsonText.h"

namespace {
using Json = nlohmann::json;
// 1 << 20 is 1,048,576 bytes, one MiB. Request sets it as the body limit before it starts the
// fetch.
constexpr std::size_t kMaxReplyBytes = 1u << 20;

// Numbers and bools are read from the value's text form, so a number sent as a JSON string counts too.
std::string textForm(const Json& v) {
    return Tovrik::Monetization::Offerwall::Internal::JsonTextForm(v);
}

// The digits of a number's text: blanks around it and one leading sign allowed.
std::string_view numberText(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // from_chars takes a leading minus but no plus, so the plus is dropped here and "+5" reads as
    // 5. "+-5" keeps its plus and is then rejected instead of passing as -5. A lone "+" also stays
    // and fails.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

// Nothing unless the whole text is one integer that fits I: "12" gives 12, "12abc" and "12.5" stop
// before the end of the text, and "3000000000" is out of range for int32_t. Callers choose between
// dropping the record and falling back to 0.
template <typename I>
std::optional<I> integerOf(const Json& v) {
    // Kept in a named string because the view on the next line points into it; a temporary would
    // be gone before from_chars reads the characters.
    const std::string text = textForm(v);
    const std::string_view s = numberText(text);
    I out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return out;
}

// A finite number only: "inf" and "nan" are no numbers of a reply.
std::optional<double> numberOf(const Json& v) {
    const std::string text = textForm(v);
    const std::string_view s = numberText(text);
    double out = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars reads the words inf and nan as doubles without reporting an error, so the finite
    // check stands on its own. A number too large for a double, such as "1e999", already fails
    // through ec.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(out))
        return std::nullopt;
    return out;
}

// Only the word true, in any letter case, counts as true. Other text such as "1" or "yes" reads as
// false, so an odd flag does not drop the record that holds it.
bool boolOf(const Json& v) {
    std::string s = textForm(v);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s == "true";
}

// The pointer leads into the object itself, so it is good only while that object lives unchanged.
// Null means the key is absent; a key whose value is JSON null still gives a pointer, so callers
// test the kind of value as well.
const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A text field; a value of another kind reads as none.
std::optional<std::string> textOf(const Json& object, const char* key) {
    const Json* v = member(object, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

// An absent text and an empty one look the same in the text form.
std::string shown(const std::optional<std::string>& s) {
    return s.value_or("");
}
std::string shown(bool b) {
    return b ? "True" : "False";
}
std::string shown(double d) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

// By name, as the record's text form shows it; a number outside the names as the number.
std::string shown(W3iOffer::PayoutConversion kind) {
    switch (kind) {
        case W3iOffer::PayoutConversion::CostPerInstall:
            return "CostPerInstall";
        case W3iOffer::PayoutConversion::CostPerClick:
            return "CostPerClick";
        case W3iOffer::PayoutConversion::CostPerAction:
            return "CostPerAction";
    }
    return std::to_string(static_cast<int>(kind));
}

// The text begins with a line break even for an empty list, and the separator also follows the
// last item: A and B with a line break after each give "\nA\nB\n".
template <typename T, typename Show>
std::string listed(const std::vector<T>& items, Show show, const char* after) {
    std::string out = "\n";
    for (const T& item : items) out += show(item) + after;
    return out;
}

// Parsing runs with exceptions off, so malformed text gives a discarded value, which is no object.
// Malformed text and valid JSON of another kind both come back as a null value, and callers need
// just one is_object test for the two.
Json parsedObject(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    return j.is_object() ? j : Json();
}
}  // namespace

// --- records -------------------------------------------------------------------------------------

std::string W3iOffer::W3iCurrency::ToString() const {
    return "[W3iCurrency: DisplayName=" + shown(_displayName) +
           ", ExternalCurrencyId=" + shown(_externalCurrencyId) + ", Id=" + std::to_string(_id) +
           ", IsDefault=" + shown(_isDefault) + ", DevicePayoutAmount=" + shown(_payoutAmount) + "]";
}

// An entry needs an Id that fits int32_t and a finite DevicePayoutAmount; without either it is
// skipped and the rest keep their order. The names and IsDefault are optional. A value that is no
// array gives an empty list, so an offer with unusable currencies is still an offer.
std::vector<W3iOffer::W3iCurrency> W3iOffer::W3iCurrency::ParseCurrencyFromList(const Json& list) {
    std::vector<W3iCurrency> out;
    if (!list.is_array()) return out;
    for (const Json& e : list) {
        if (!e.is_object()) continue;
        const Json* id = member(e, "Id");
        const Json* payout = member(e, "DevicePayoutAmount");
        const auto idValue = id ? integerOf<int32_t>(*id) : std::nullopt;
        const auto payoutValue = payout ? numberOf(*payout) : std::nullopt;
        if (!idValue || !payoutValue) continue;
        W3iCurrency c;
        c._id = *idValue;
        c._externalCurrencyId = textOf(e, "ExternalCurrencyId");
        c._displayName = textOf(e, "DisplayName");
        c._payoutAmount = *payoutValue;
        if (const Json* d = member(e, "IsDefault")) c._isDefault = boolOf(*d);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<W3iOffer::W3iCurrency> W3iOffer::W3iCurrency::CreateDummyCurrencies() {
    W3iCurrency c;
    c._id = 123;
    c._externalCurrencyId = "cash";
    c._displayName = "Cash";
    c._payoutAmount = 400;
    c._isDefault = true;
    return {c};
}

// Setting the picture already held is silent. For a new one the field changes before the event
// fires, so a handler that asks for the texture gets the new picture.
void W3iOffer::texture(std::shared_ptr<eng::Texture2D> picture) {
    if (picture == _texture) return;
    _texture = std::move(picture);
    _textureChanged.invoke();
}

// Keep the returned connection, since RemoveTextureChagedHandler takes it to unsubscribe. An empty
// handler is not subscribed and gives 0.
eng::Connection W3iOffer::AddTextureChangedHandler(std::function<void()> handler) {
    return handler ? _textureChanged.subscribe(std::move(handler)) : 0;
}

void W3iOffer::RemoveTextureChagedHandler(eng::Connection handler) {
    _textureChanged.unsubscribe(handler);
}

std::string W3iOffer::ToString() const {
    return "[W3iOffer: Id=" + std::to_string(_id) + ", DisplayName=" + shown(_displayName) +
           ", IsFeatured=" + shown(_isFeatured) + ", SmallIconUrl=" + shown(_smallIconUrl) +
           ", PurchasePrice=" + shown(_purchasePrice) +
           ", PublisherPayoutAmount=" + shown(_publisherPayoutAmount) +
           ", ShortConversionActionMessage=" + shown(_shortMessage) +
           ", FullConversionActionMessage=" + shown(_fullMessage) +
           ", SaveOfferClickUrl=" + shown(_saveOfferUrl) + ", Currencies=" +
           listed(
               _currencies, [](const W3iCurrency& c) { return c.ToString(); }, "\n") +
           ", PayoutConversionType=" + shown(_payoutConversionType) + "]";
}

// An offer is kept only with a readable Id, PurchasePrice and PayoutConversionType and a non-empty
// DisplayName and ShortConversionActionMessage. One bad entry costs only itself, so the result can
// be shorter than the array in the reply. Entries with the same Id are both kept.
std::vector<std::shared_ptr<W3iOffer>> W3iOffer::ParseOffersFromList(const Json& list) {
    std::vector<std::shared_ptr<W3iOffer>> out;
    if (!list.is_array()) return out;
    for (const Json& e : list) {
        if (!e.is_object()) continue;
        const Json* id = member(e, "Id");
        const Json* price = member(e, "PurchasePrice");
        const Json* conversion = member(e, "PayoutConversionType");
        const auto idValue = id ? integerOf<int32_t>(*id) : std::nullopt;
        const auto priceValue = price ? numberOf(*price) : std::nullopt;
        const auto conversionValue = conversion ? integerOf<int32_t>(*conversion) : std::nullopt;
        auto name = textOf(e, "DisplayName");
        auto shortMessage = textOf(e, "ShortConversionActionMessage");
        if (!idValue || !priceValue || !conversionValue || !name || name->empty() || !shortMessage ||
            shortMessage->empty())
            continue;
        auto offer = std::make_shared<W3iOffer>();
        offer->_id = *idValue;
        offer->_displayName = std::move(name);
        if (const Json* f = member(e, "IsFeatured")) offer->_isFeatured = boolOf(*f);
        offer->_smallIconUrl = textOf(e, "SmallIconUrl");
        offer->_purchasePrice = *priceValue;
        // Unlike the purchase price, the payout is optional: one that is present but unreadable
        // counts as 0 and the offer stays.
        if (const Json* p = member(e, "PublisherPayoutAmount"))
            offer->_publisherPayoutAmount = numberOf(*p).value_or(0);
        offer->_shortMessage = std::move(shortMessage);
        offer->_fullMessage = textOf(e, "FullConversionActionMessage");
        offer->_saveOfferUrl = textOf(e, "SaveOfferClickUrl");
        // The reply's integer is kept even when it matches none of the named kinds; the text form
        // then shows the number itself.
        offer->_payoutConversionType = static_cast<PayoutConversion>(*conversionValue);
        if (const Json* c = member(e, "Currencies"))
            offer->_currencies = W3iCurrency::ParseCurrencyFromList(*c);
        out.push_back(std::move(offer));
    }
    return out;
}

// The samples are built directly and do not pass through the reader's checks. Their icon, click
// address, featured flag and conversion type stay at the record's defaults, and each offer gets
// its own copy of the one sample currency.
std::vector<std::shared_ptr<W3iOffer>> W3iOffer::CreateDummyOffers() {
    const std::vector<W3iCurrency> currencies = W3iCurrency::CreateDummyCurrencies();
    struct Sample {
        int32_t id;
        const char* name;
        double price, payout;
        const char* message;
    };
    const Sample samples[] = {{1001, "Sample Puzzle Game", 0.0, 0.35, "Install and open"},
                              {1002, "Sample Racing Game", 0.99, 0.60, "Install and finish the first race"},
                              {1003, "Sample Survey", 0.0, 0.20, "Answer ten questions"}};
    std::vector<std::shared_ptr<W3iOffer>> out;
    for (const Sample& s : samples) {
        auto o = std::make_shared<W3iOffer>();
        o->_id = s.id;
        o->_displayName = s.name;
        o->_purchasePrice = s.price;
        o->_publisherPayoutAmount = s.payout;
        o->_shortMessage = s.message;
        o->_fullMessage = std::string(s.message) + " to earn cash.";
        o->_currencies = currencies;
        out.push_back(std::move(o));
    }
    return out;
}

std::string W3iBalance::ToString() const {
    return "[W3iBalance: DisplayName=" + shown(_displayName) +
           ", ExternalCurrencyId=" + shown(_externalCurrencyId) + ", Id=" + std::to_string(_id) +
           ", Amount=" + shown(_payoutAmount) + "]";
}

// Id and Amount are required and an entry without a readable one is skipped; both names may be
// absent. Balances are neither merged nor sorted: two entries of one currency stay two records.
std::vector<W3iBalance> W3iBalance::GetBalancesFromList(const Json& list) {
    std::vector<W3iBalance> out;
    if (!list.is_array()) return out;
    for (const Json& e : list) {
        if (!e.is_object()) continue;
        const Json* id = member(e, "Id");
        const Json* amount = member(e, "Amount");
        const auto idValue = id ? integerOf<int32_t>(*id) : std::nullopt;
        const auto amountValue = amount ? numberOf(*amount) : std::nullopt;
        if (!idValue || !amountValue) continue;
        W3iBalance b;
        b._id = *idValue;
        b._displayName = textOf(e, "DisplayName");
        b._externalCurrencyId = textOf(e, "ExternalCurrencyId");
        b._payoutAmount = *amountValue;
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<W3iBalance> W3iBalance::CreateDummyBalances() {
    std::vector<W3iBalance> out(2);
    out[0]._id = 3458, out[0]._displayName = "Cash", out[0]._externalCurrencyId = "cash",
    out[0]._payoutAmount = 350;
    out[1]._id = 6734, out[1]._displayName = "Coins", out[1]._externalCurrencyId = "coins",
    out[1]._payoutAmount = 750;
    return out;
}

std::string W3iSessionResponse::ToString() const {
    return "[W3iSessionResponse: SessionId=" + std::to_string(SessionId) +
           ", W3iDeviceId=" + std::to_string(W3iDeviceId) +
           ", IsAfppOfferwallEnabled=" + shown(IsAfppOfferwallEnabled) + "]";
}

// Refuses text that is no JSON object, and a Session object without SessionId. A reply with no
// Session object at all still gives a record, whose SessionId keeps its default. The device id and
// the offer-wall flag are optional.
std::optional<W3iSessionResponse> W3iSessionResponse::DeserializeJsonSession(const std::string& text) {
    const Json j = parsedObject(text);
    if (!j.is_object()) return std::nullopt;
    W3iSessionResponse r;
    if (const Json* session = member(j, "Session"); session && session->is_object()) {
        const Json* id = member(*session, "SessionId");
        if (!id) {
            eng::Log::error("W3iSessionResponse json response does not contain SessionId field");
            return std::nullopt;
        }
        // Read as 64 bits because session ids can exceed 32: the sample's 837274836543 would not
        // fit int32_t. An id that is present but unreadable becomes 0.
        r.SessionId = integerOf<int64_t>(*id).value_or(0);
    }
    if (const Json* device = member(j, "W3iDeviceId"))
        r.W3iDeviceId = integerOf<int64_t>(*device).value_or(0);
    if (const Json* enabled = member(j, "IsAfppOfferwallEnabled"))
        r.IsAfppOfferwallEnabled = boolOf(*enabled);
    return r;
}

W3iSessionResponse W3iSessionResponse::CreateDummySessionResponse() {
    return {837274836543, -1, true};
}

std::string W3iQualifiedOffersResponse::ToString() const {
    return "[W3iQualifiedOffersResponse: Offers=" +
           listed(
               Offers, [](const std::shared_ptr<W3iOffer>& o) { return o ? o->ToString() : std::string(); },
               "\n\n") +
           ", TotalOfferCount=" + std::to_string(TotalOfferCount) + "]";
}

// An Offers array is required, but it may be empty: that is a good reply with no offers.
// TotalOfferCount is taken as the service states it and is not compared with the list, which may
// be shorter once unusable entries are skipped; an unreadable total becomes 0.
std::optional<W3iQualifiedOffersResponse> W3iQualifiedOffersResponse::DeserializeJsonOffers(
    const std::string& text) {
    const Json j = parsedObject(text);
    if (!j.is_object()) return std::nullopt;
    const Json* offers = member(j, "Offers");
    if (!offers || !offers->is_array()) {
        eng::Log::error("W3iQualifiedOffersResponse the response dictionary does not contain Offers field");
        return std::nullopt;
    }
    W3iQualifiedOffersResponse r;
    r.Offers = W3iOffer::ParseOffersFromList(*offers);
    if (const Json* total = member(j, "TotalOfferCount"))
        r.TotalOfferCount = integerOf<int32_t>(*total).value_or(0);
    return r;
}

W3iQualifiedOffersResponse W3iQualifiedOffersResponse::CreateDummyQualifiedOffersResponse() {
    return {W3iOffer::CreateDummyOffers(), -1};
}

// Balances is itself optional here: an absent list shows as nothing, while an empty one shows as a
// single line break from listed.
std::string W3iAvailableBalancesResponse::ToString() const {
    return "[W3iAvailableBalancesResponse: BalanceDateTime=" + shown(BalanceDateTime) + ", Balances=" +
           (Balances ? listed(
                           *Balances, [](const W3iBalance& b) { return b.ToString(); }, "\n")
                     : std::string()) +
           "]";
}

std::optional<W3iAvailableBalancesResponse> W3iAvailableBalancesResponse::DeserializeJsonBalances(
    const std::string& text) {
    const Json j = parsedObject(text);
    if (!j.is_object()) return std::nullopt;
    const Json* balances = member(j, "Balances");
    if (!balances || !balances->is_array()) {
        eng::Log::error(
            "W3iAvailableBalancesResponse json does not contain Balances field which is a required field");
        return std::nullopt;
    }
    W3iAvailableBalancesResponse r;
    r.Balances = W3iBalance::GetBalancesFromList(*balances);
    // The moment stays the text the service sent and is not parsed. GetAvailableBalances and
    // RedeemBalance take a moment in the same text form, so it can go back unchanged.
    r.BalanceDateTime = textOf(j, "BalanceDateTime");
    return r;
}

W3iAvailableBalancesResponse W3iAvailableBalancesResponse::CreateDummyBalanceResponse() {
    return {"/Date(928167600000-0500)/", W3iBalance::CreateDummyBalances()};
}

std::string W3iRedeemBalanceResponse::ToString() const {
    return "[W3iRedeemBalanceResponse: ReceiptId=" + ReceiptId + "]";
}

std::optional<W3iRedeemBalanceResponse> W3iRedeemBalanceResponse::DeserializeJsonRedeemBalance(
    const std::string& text) {
    const Json j = parsedObject(text);
    if (!j.is_object()) return std::nullopt;
    const Json* receipt = member(j, "ReceiptId");
    if (!receipt) {
        eng::Log::error("W3iRedeemBalanceResponse json does not contain required field: ReceiptId");
        return std::nullopt;
    }
    // The receipt id may come as a string or as another kind such as a number, since its text form
    // is used. JSON null is tested by itself so that its text form cannot pass for an id. A
    // success therefore carries a non-empty ReceiptId.
    const std::string id = receipt->is_null() ? std::string() : textForm(*receipt);
    if (id.empty()) {
        eng::Log::error("W3iRedeemBalanceResponse receipt id is null.");
        return std::nullopt;
    }
    return W3iRedeemBalanceResponse{id};
}

W3iRedeemBalanceResponse W3iRedeemBalanceResponse::CreateDummyRedeemBalance() {
    return {"asd3t34tnkl"};
}

// --- requests ------------------------------------------------------------------------------------

void W3iDataHandler::AppendFormatToStringBuilder(std::string& builder, const std::string& key,
                                                 const std::string& val, bool shouldIncludeQuotes,
                                                 bool shouldIncludeComma) {
    // Appends one pair and no braces. Key Id with value 7 and a comma gives "Id":7, and with
    // quotes "Id":"7", instead. Key and value go in exactly as given, so they must already be in
    // the form JSON needs.
    builder += '"';
    builder += key;
    builder += "\":";
    AppendToStringBuilder(builder, val, shouldIncludeQuotes);
    if (shouldIncludeComma) builder += ',';
}

void W3iDataHandler::AppendToStringBuilder(std::string& builder, const std::string& val,
                                           bool shouldIncludeQuotes) {
    if (shouldIncludeQuotes) builder += '"';
    builder += val;
    if (shouldIncludeQuotes) builder += '"';
}

nlohmann::ordered_json W3iDataHandler::SessionBody(
    const std::string& appId, std::optional<bool> isHacked, const std::string& deviceGenInfo,
    std::optional<bool> isUsingSdk, const std::string& publisherSdkVersion,
    const std::string& publisherUserId, const std::string& OSVersion, const std::string& ClientIp,
    const nlohmann::ordered_json& listUdids, const std::string& lastSessionEndTimeUTC,
    std::optional<bool> isOnCellular) {
    // An ordered object keeps its keys in the order they are added, so these lines also set the
    // order of the fields sent. An unset option or an empty user id, client address or last
    // session end is left out altogether, not sent as null.
    nlohmann::ordered_json body;
    body["AppId"] = appId;
    if (isHacked) body["IsHacked"] = *isHacked;
    body["DeviceGenerationInfo"] = deviceGenInfo;
    if (isUsingSdk) body["IsUsingSdk"] = *isUsingSdk;
    body["PublisherSDKVersion"] = publisherSdkVersion;
    if (!publisherUserId.empty()) body["PublisherUserId"] = publisherUserId;
    // This field and UDIDs are sent in every case: an empty version goes out as "0", and a device
    // id list that is no array as an empty array.
    body["OSVersion"] = OSVersion.empty() ? std::string("0") : OSVersion;
    if (!ClientIp.empty()) body["ClientIp"] = ClientIp;
    body["UDIDs"] = listUdids.is_array() ? listUdids : nlohmann::ordered_json::array();
    if (!lastSessionEndTimeUTC.empty()) body["PreviousSessionEndTimeUtc"] = lastSessionEndTimeUTC;
    if (isOnCellular) body["IsOnCellular"] = *isOnCellular;
    return body;
}

namespace {
// Callers hold the session id as text, but it is sent as a number: "837274836543" goes out as
// 837274836543. Empty or unreadable text is sent as 0.
nlohmann::ordered_json sessionOf(const std::string& sessionId) {
    nlohmann::ordered_json session;
    session["SessionId"] = integerOf<int64_t>(Json(sessionId)).value_or(0);
    return session;
}

// The completion every request kind shares: the sample for "debug", a warning for a failure, else the
// kind's reader; then the callback.
template <typename R>
std::function<void(W3iDataHandler::WWWRequestResult, const std::optional<std::string>&)> completion(
    const char* kind, std::optional<R> (*parse)(const std::string&), R (*sample)(),
    W3iDataHandler::Callback<R> callback) {
    // The returned function runs frames after the call that made it, so it owns the callback and
    // copies the two function pointers. The kind is a bare pointer and must outlive it, which the
    // string literals passed below do.
    return [kind, parse, sample, callback = std::move(callback)](W3iDataHandler::WWWRequestResult result,
                                                                 const std::optional<std::string>& text) {
        std::optional<R> response;
        if (text && *text == "debug")
            response = sample();
        else if (result != W3iDataHandler::WWWRequestResult::Success || !text)
            eng::Log::warning(std::string("W3iDataHandler WWW") + kind + "Completed request has failed");
        else
            response = parse(*text);
        // Runs after a failure too, with an empty response, so a waiting caller hears back in
        // either case. A failed request and a reply the reader refused look the same to the
        // callback.
        if (callback) callback(response);
    };
}
}  // namespace

// Gives the script that runs the request routines, and makes a new one only when the reference
// holds none, which needs a current world. The node is kept across scenes so that a scene change
// does not end a request halfway.
eng::Script& W3iDataHandler::Host() {
    if (eng::Script* host = _host.get()) return *host;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("W3iDataHandler");
    world.keepAcrossScenes(node);
    eng::Script& host = node.add<Tovrik::Monetization::Offerwall::Internal::DownloadRoutineHost>();
    _host = eng::Ref<eng::Script>(host);
    return host;
}

// Invalid UTF-8 in a value is replaced, because dump would otherwise throw on it and the request
// would never start. Post returns once the routine is started; the outcome comes through done.
void W3iDataHandler::Post(const std::string& path, const nlohmann::ordered_json& body,
                          std::function<void(WWWRequestResult, const std::optional<std::string>&)> done) {
    // Every character outside printable ASCII escaped: the length in characters is the length in bytes.
    std::string json = body.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    Host().startRoutine(Request(path, std::move(json), std::move(done)));
}

// Path, body and completion are taken by value because the routine goes on after Post has
// returned, when references to Post's locals would dangle. Every path that runs to its end calls
// done exactly once.
eng::Routine W3iDataHandler::Request(
    std::string path, std::string json,
    std::function<void(WWWRequestResult, const std::optional<std::string>&)> done) {
    const double started = net::NetClock::nowSeconds();
    std::shared_ptr<Tovrik::HTTP::IRequest> request;
    try {
        // An exception thrown while the request is made becomes an Error result, so the caller
        // still gets its callback.
        request = Tovrik::HTTP::WebClient::CreatePost(baseAddress + path);
    } catch (const std::exception& e) {
        eng::Log::info(std::string("W3iDataHandler  request error: ") + e.what());
        done(WWWRequestResult::Error, std::nullopt);
        co_return;
    }
    // The headers come before setBytes because Content-Length is taken from json, which is moved
    // away there. The size is right in bytes since the body is pure ASCII.
    request->headers()
        .Set("Content-Type", "text/json")
        .Set("Content-Length", std::to_string(json.size()))
        .Set("Accept", "application/json")
        .Set("Connection", "close");
    request->setBytes(std::move(json));
    // The size limit is a field of the concrete request and not reached through the interface,
    // hence the cast; another implementation skips this step. It has to be set before the fetch
    // begins.
    if (auto* concrete = dynamic_cast<Tovrik::HTTP::Internal::Request*>(request.get()))
        concrete->limits.maxBodyBytes = kMaxReplyBytes;
    request->FetchResponseAsync();
    while (!request->isFinished()) {
        // Time counts from the start of the routine, and a timeout of 0 or less means no limit.
        // With 30 the request is canceled on the first look at which 30 seconds or more have
        // passed. The loop tests isFinished first, so a reply that is already there is still used
        // even if it came late.
        if (_timeout > 0 && net::NetClock::secondsSince(started) >= _timeout) {
            request->setState(Tovrik::HTTP::RequestState::Canceled);
            done(WWWRequestResult::Error, std::nullopt);
            co_return;
        }
        co_yield eng::NextFrame{};
    }
    if (!request->isSuccessful()) {
        eng::Log::info("W3iDataHandler  request error: " + request->statusMessage());
        done(WWWRequestResult::Error, std::nullopt);
        co_return;
    }
    // Stays unset when the response is missing or its body is empty, and the result is then Error
    // even though the request itself succeeded. Success thus means that there is text to read.
    std::optional<std::string> text;
    if (auto response = request->response(); response && response->bytes() && !response->bytes()->empty())
        text = *response->bytes();
    done(text ? WWWRequestResult::Success : WWWRequestResult::Error, text);
}

// The call to make first: its reply carries the SessionId that the other three calls put in their
// bodies. The id arrives as a number and those calls take text, so it has to be converted in
// between.
void W3iDataHandler::CreateSession(const std::string& appId, std::optional<bool> isHacked,
                                   const std::string& deviceGenInfo, std::optional<bool> isUsingSdk,
                                   const std::string& publisherSdkVersion, const std::string& publisherUserId,
                                   const std::string& OSVersion, const std::string& ClientIp,
                                   const nlohmann::ordered_json& listUdids,
                                   const std::string& lastSessionEndTimeUTC, std::optional<bool> isOnCellular,
                                   Callback<W3iSessionResponse> callbackMethod) {
    Post(kSessionPath,
         SessionBody(appId, isHacked, deviceGenInfo, isUsingSdk, publisherSdkVersion, publisherUserId,
                     OSVersion, ClientIp, listUdids, lastSessionEndTimeUTC, isOnCellular),
         completion<W3iSessionResponse>("CreateSession", &W3iSessionResponse::DeserializeJsonSession,
                                        &W3iSessionResponse::CreateDummySessionResponse,
                                        std::move(callbackMethod)));
}

void W3iDataHandler::GetQualifiedOffers(const std::string& sessionId, int offerIndexStart, int offerIndexStop,
                                        SortColumn sortColumn, SortDirection sortDirection,
                                        Callback<W3iQualifiedOffersResponse> callbackMethod) {
    nlohmann::ordered_json body;
    body["Session"] = sessionOf(sessionId);
    nlohmann::ordered_json inputs;
    inputs["OfferIndexStart"] = offerIndexStart;
    inputs["OfferIndexStop"] = offerIndexStop;
    // The sort column and direction are sent as their numeric values, so those values are part of
    // the exchange with the service: renumbering or reordering the enumerators would change what
    // is asked for.
    inputs["SortColumn"] = static_cast<int>(sortColumn);
    inputs["SortDirection"] = static_cast<int>(sortDirection);
    body["GetQualifiedOffersInputs"] = inputs;
    Post(kQualifiedOffersPath, body,
         completion<W3iQualifiedOffersResponse>(
             "GetQualifiedOffers", &W3iQualifiedOffersResponse::DeserializeJsonOffers,
             &W3iQualifiedOffersResponse::CreateDummyQualifiedOffersResponse, std::move(callbackMethod)));
}

void W3iDataHandler::GetAvailableBalances(const std::string& sessionId,
                                          const std::optional<std::string>& previousBalanceDateTime,
                                          Callback<W3iAvailableBalancesResponse> callbackMethod) {
    nlohmann::ordered_json body;
    body["Session"] = sessionOf(sessionId);
    // An absent or empty moment is left out, so the body then holds only the session.
    if (previousBalanceDateTime && !previousBalanceDateTime->empty())
        body["PreviousBalanceDateTime"] = *previousBalanceDateTime;
    Post(kBalancesPath, body,
         completion<W3iAvailableBalancesResponse>(
             "GetAvailableBalances", &W3iAvailableBalancesResponse::DeserializeJsonBalances,
             &W3iAvailableBalancesResponse::CreateDummyBalanceResponse, std::move(callbackMethod)));
}

void W3iDataHandler::RedeemBalance(const std::string& sessionId,
                                   const std::optional<std::string>& balanceDateTime,
                                   Callback<W3iRedeemBalanceResponse> callbackMethod) {
    nlohmann::ordered_json body;
    body["Session"] = sessionOf(sessionId);
    // Here the key is BalanceDateTime, while the balance query sends its moment as
    // PreviousBalanceDateTime. An absent or empty one is left out in the same way.
    if (balanceDateTime && !balanceDateTime->empty()) body["BalanceDateTime"] = *balanceDateTime;
    Post(kRedeemPath, body,
         completion<W3iRedeemBalanceResponse>(
             "RedeemBalance", &W3iRedeemBalanceResponse::DeserializeJsonRedeemBalance,
             &W3iRedeemBalanceResponse::CreateDummyRedeemBalance, std::move(callbackMethod)));
}

// The end time is fixed once, so uneven frames do not add up to a drift: 2 seconds from 100.0 ends
// on the first frame at or after 102.0. With 0 or fewer seconds the handler is called without
// waiting a frame. The result, output and cookie are held by value until then.
eng::Routine W3iDataHandler::DoAfterSeconds(int seconds, Completion handler, WWWRequestResult result,
                                            std::optional<std::string> output, std::any cookie) {
    const double until = net::NetClock::nowSeconds() + seconds;
    while (net::NetClock::nowSeconds() < until) co_yield eng::NextFrame{};
    if (handler) handler(result, output, cookie);
}

// The order matters: routines are stopped while the host still exists, its node is destroyed next,
// and the reference is cleared last, so the next Host call makes a new node. Without a current
// engine there is no world to destroy the node in. The timeout returns to 30 seconds.
void W3iDataHandler::ResetForTests() {
    if (eng::Script* host = _host.get()) {
        host->stopAllRoutines();
        if (eng::Engine::hasCurrent()) eng::World::current().destroy(host->node());
    }
    _host.reset();
    _timeout = 30.0f;
}

// Gives 0 when nothing was subscribed, either for an empty handler or on a platform without
// support.
eng::Connection W3iImagesDownloader::AddOnImageDownloadCompleteHandler(Handler handler) {
    if (!handler || !isSupportedOnPlatform()) return 0;
    return onImageDownloaded().subscribe(std::move(handler));
}

// Ignores that 0, so a caller can pass back whatever the add call returned without checking it
// first.
void W3iImagesDownloader::RemoveOnImageDownloadCompleteHandler(eng::Connection handler) {
    if (handler == 0 || !isSupportedOnPlatform()) return;
    onImageDownloaded().unsubscribe(handler);
}
