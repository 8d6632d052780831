/*
 * Fetches two server replies once a user id is known, one with the direct-payment rules and one
 * with the products and cancel limit, and answers the shop's questions from them. The records are
 * static, while the manager object only carries the subscriptions, the flags and the configuration
 * routine. The configuration goes from the cache file, then from the network, through ApplyData
 * into mdata; the product list goes through LoadThirdPayProductsData into _thirdPayData and may
 * clear the player's cancel counter. Code that touches either record gets it from Config or
 * Products, which give null in family mode, so the pointer has to be tested.
 */
#include "shop/iap/ThirdPaymentManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/BuildKeys.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/iap/WWWObject.h"
#include "shop/vip/ParentsModelManager.h"

using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;
using Json = MyJsonData::Json;

namespace {

// A value given as a JSON string or number, as text; anything else (or a missing key) is an error.
std::string ValueText(const Json& entry, std::string_view key) {
    const Json* v = MyJsonData::Find(entry, key);
    if (!v) throw std::invalid_argument("missing key " + std::string(key));
    if (!v->is_string() && !v->is_number()) throw std::invalid_argument("not a value: " + std::string(key));
    return v->is_string() ? v->get<std::string>() : MyJsonData::TextForm(*v);
}

// Turns a failed parse into an exception, so that a bad number ends the load in the same catch as
// a missing key.
int32_t IntOf(const std::string& text) {
    const std::optional<int32_t> n = Globals::TryParseInt(text);
    if (!n) throw std::invalid_argument("Input string was not in a correct format: " + text);
    return *n;
}

int32_t IntValue(const Json& entry, std::string_view key) {
    return IntOf(ValueText(entry, key));
}

// std::from_chars accepts neither leading blanks nor a plus sign, so both are taken off first: "
// +0.8 " is read as 0.8. The whole text must be used up, which makes "0.8x" an error instead of
// 0.8. The decimal sign is a point whatever the device's locale.
float FloatValue(const Json& entry, std::string_view key) {
    std::string text = ValueText(entry, key);
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("Input string was not in a correct format: " + text);
    return v;
}

// The codes TheSpecialPay may report; 0 is among them because it stands for none.
bool IsSpecialPayCode(int32_t code) {
    return code == 0 || code == 50 || code == 64 || code == 133 || code == 187;
}

}  // namespace

// Compares whole ids exactly, case included; SplitProducts also relies on it to keep the list free
// of duplicates.
bool ThirdPayProducts::Contains(const std::string& productId) const {
    return std::find(products.begin(), products.end(), productId) != products.end();
}

void ThirdPaymentManager::init() {
    if (ThirdPaymentManager* serving = _instance.get()) {
        // Another manager still serves (a reader made it before the start-up call): a second one would
        // only destroy itself, and the object kept must stay the serving one's, which its download ends.
        testObj = eng::Ref<eng::Node>(serving->node());
        return;
    }
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("ThirdPaymentManager");
    world.keepAcrossScenes(node);
    ThirdPaymentManager& manager = node.add<ThirdPaymentManager>();
    testObj = eng::Ref<eng::Node>(node);
    _instance = eng::Ref<ThirdPaymentManager>(manager);
    eng::Event<>& userId = Corvala::getUserIdHandler();
    // Each download has its own connection, because each handler drops only its own when it runs.
    manager.downloadId_ = userId.subscribe([] {
        if (ThirdPaymentManager* m = live()) m->DownLoadNow();
    });
    manager.productsId_ = userId.subscribe([] {
        if (ThirdPaymentManager* m = live()) m->DownThirdPayProductsData();
    });
}

ThirdPaymentManager& ThirdPaymentManager::instance() {
    if (!testObj || !_instance) init();
    return *_instance.get();
}

ThirdPaymentManager* ThirdPaymentManager::live() {
    return _instance.get();
}

// Either id may already be 0 here, since a handler that has run has given its connection up.
void ThirdPaymentManager::onDestroy() {
    eng::Event<>& userId = Corvala::getUserIdHandler();
    userId.unsubscribe(std::exchange(downloadId_, 0));
    userId.unsubscribe(std::exchange(productsId_, 0));
}

// The readers go through instance(): once a download has ended and taken its manager with it, the
// next read makes a new one, which waits for the next user id (an account switch asks again).
ThirdPaymentStruct* ThirdPaymentManager::thirdPayment() {
    // Called for its effect, not its result: it makes sure a manager is there to wait for the next
    // user id.
    instance();
    return Config();
}

ThirdPayProducts* ThirdPaymentManager::thirdPayData() {
    instance();
    return Products();
}

ThirdPaymentStruct* ThirdPaymentManager::Config() {
    // Points at the static record, so the pointer stays valid after the manager is destroyed; null
    // means family mode is on.
    return ParentsModelManager::Instance().IsOn() ? nullptr : &mdata;
}

ThirdPayProducts* ThirdPaymentManager::Products() {
    return ParentsModelManager::Instance().IsOn() ? nullptr : &_thirdPayData;
}

int32_t ThirdPaymentManager::TheSpecialPay() {
    CheckTheSpecialPay();
    return markTheSpecialPay;
}

void ThirdPaymentManager::CheckTheSpecialPay() {
    // The correction is stored, not just returned: a mark of 2 becomes 0 and stays 0 until a
    // configuration sets another.
    if (!IsSpecialPayCode(markTheSpecialPay)) markTheSpecialPay = 0;
}

void ThirdPaymentManager::SetDefaultData() {
    // The flag of the manager that serves; a new one has applied nothing yet.
    const ThirdPaymentManager& manager = instance();
    ThirdPaymentStruct* d = Config();
    if (manager.hasDownloadData || !d) return;
    // Written back after the reset below, which would otherwise leave the struct's own default of
    // 1. The reset also empties payType and lastTimePayType, but markTheSpecialPay is not part of
    // the record and keeps its value.
    const int32_t saleProducts = Corvala::Version_CM() ? 1 : 0;
    *d = ThirdPaymentStruct{};
    d->saleProducts = saleProducts;
}

bool ThirdPaymentManager::DoThirdPay() {
    instance();
    const ThirdPayProducts* data = Products();
    // With a limit of 3, a counter of 2 still allows direct payment and a counter of 3 does not.
    // Until a product list has arrived the limit is 0, so a counter of 0 already answers false.
    return data && PlayerInfo::Instance().Purchases().cancelThirdPayTime() < data->cancelTimes;
}

// ---- the configuration ----

void ThirdPaymentManager::DownLoadNow() {
    // The cached configuration goes in first, so the last known rules apply while the request runs
    // and stay if it fails.
    LoadFromFile();
    Corvala::getUserIdHandler().unsubscribe(std::exchange(downloadId_, 0));
    startRoutine(DownloadRoutine(eng::Ref<ThirdPaymentManager>(*this)), "thirdpayment");
}

eng::Routine ThirdPaymentManager::DownloadRoutine(eng::Ref<ThirdPaymentManager> self) {
    WWWObject request{std::string(URL)};
    co_yield eng::NextFrame{};
    co_yield request.DownLoadData();
    // The manager may have been destroyed during the waits above, and Finish needs a live one.
    if (!self) co_return;
    if (request.Error() == "timeout") CDebugLog::instance().CDLog("---------- timeout");
    self->Finish(request.Error(), request.Text());
}

// Ends the manager's life whether the download worked or not, so a failed request is not repeated
// until a new manager gets a user-id event.
void ThirdPaymentManager::Finish(const std::string& error, const std::string& text) {
    if (!error.empty()) {
        CDebugLog::instance().CDLog("OnlineSettings download failed: " + error);
    } else {
        CDebugLog::instance().CDLog("-------------thirdpayment data:" + text);
        // A reply that throws, such as one with entries in family mode, leaves the earlier cache
        // file as it was.
        if (LoadData(text)) SaveToFile(text);
    }
    // The manager's work is done; the next instance() makes a new one.
    if (testObj) eng::World::current().destroy(*testObj.get());
}

bool ThirdPaymentManager::LoadData(std::string_view text) {
    try {
        ApplyData(text);
        return true;
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLog(std::string("ThirdPaymentManager exception") + e.what());
        return false;
    }
}

// Shared by the network reply and the cache file. It throws so that each caller can log in its own
// way: LoadData turns the exception into false, LoadFromFile tells a missing file from other
// failures.
void ThirdPaymentManager::ApplyData(std::string_view text) {
    const std::optional<Json> reply = MyJsonData::Parse(text);
    if (!reply) throw std::invalid_argument("the reply is not a JSON object");
    // A missing code counts as success; one that is present must be an integer.
    if (const Json* code = MyJsonData::Find(*reply, "code")) {
        if (!code->is_number_integer()) throw std::invalid_argument("code is not an integer");
        if (code->get<int64_t>() != 0) return;
    }
    const Json* data = MyJsonData::GetList(*reply, "data");
    if (!data) throw std::invalid_argument("the reply holds no data list");
    for (const Json& entry : *data) {
        if (!entry.is_object()) throw std::invalid_argument("an entry is not an object");
        ThirdPaymentStruct* record = Config();
        if (!record) throw std::runtime_error("family mode is on");
        // Work goes on in a copy, and the record is replaced only when the whole entry has been
        // read. The copy also carries over what the entry does not set: lastTimePayType, and
        // payType when confirmType is not 2.
        ThirdPaymentStruct next = *record;
        int32_t special = markTheSpecialPay;
        next.coinEmpty = IntValue(entry, "coinEmpty");
        next.gameover = IntValue(entry, "gameover");
        next.confirmType = IntValue(entry, "confirmType");
        next.firstDiscount = FloatValue(entry, "firstDiscount");
        next.discount = FloatValue(entry, "discount");
        next.saleProducts = IntValue(entry, "saleProducts");
        next.revive = IntValue(entry, "revive");
        next.openAll = IntValue(entry, "openAll");
        if (next.confirmType == 2) {
            const Json* codes = MyJsonData::GetList(entry, "payType");
            if (!codes) throw std::invalid_argument("payType is not a list");
            // Each list replaces the one before; without this, the codes of the cached reply and
            // of the fresh one would pile up.
            next.payType.clear();
            for (const Json& c : *codes) {
                if (!c.is_string()) throw std::invalid_argument("a pay type is not text");
                // The last code in the list becomes the mark. "1", "2", "64" leave 64, which
                // TheSpecialPay reports; "64", "2" leave 2, which it turns into 0. An empty list
                // keeps the earlier mark.
                special = IntOf(c.get<std::string>());
                next.payType.push_back(special);
            }
        }
        *record = std::move(next);
        // Taken together with the record, after the last step that can reject the entry, so the
        // mark and payType come from the same entry.
        markTheSpecialPay = special;
        // A cached reply sets the flag too, as LoadFromFile also comes through here; from then on
        // SetDefaultData leaves the record alone.
        if (ThirdPaymentManager* manager = live()) manager->hasDownloadData = true;
    }
}

std::string ThirdPaymentManager::GetSaveDataPath() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetSavePath() + "/" + std::string(kCacheName);
}

// LoadFromFile reads these fields back in the same order, so a change here needs the same change
// there.
std::string ThirdPaymentManager::CachePayload(const std::string& text) {
    BinaryWriter writer;
    writer.reserve(4096);
    writer.WriteInt32(FILEFORMAT_VERSION);
    writer.WriteString(text);
    return writer.buffer();
}

void ThirdPaymentManager::SaveToFile(const std::string& text) {
    // A failed save is only logged: the configuration is already applied, and just the next start
    // goes without the new cache.
    try {
        const std::string payload = CachePayload(text);
        const std::string path = GetSaveDataPath();
        std::error_code ec;
        // The error_code forms do not throw for file system errors, so a file that can't be
        // removed does not stop the save that follows.
        if (std::filesystem::exists(path, ec)) std::filesystem::remove(path, ec);
        FileUtil::Save(path, payload, BuildKeys::Get(BuildKeys::kOnlineSettings));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Failed to save thirdpayment to file: ") + e.what());
    }
}

void ThirdPaymentManager::LoadFromFile() {
    try {
        const std::string payload =
            FileUtil::Load(GetSaveDataPath(), BuildKeys::Get(BuildKeys::kOnlineSettings));
        BinaryReader reader(payload);
        reader.ReadInt32();  // format version, not checked
        // Calls ApplyData and not LoadData, which would swallow the exceptions that the handlers
        // below sort by cause.
        ApplyData(reader.ReadString());
    } catch (const Tovrik::Common::FileNotFoundError& e) {
        // A fresh install has none yet, until the first configuration is downloaded: a normal start.
        eng::Log::info(std::string("thirdpayment: No file found: ") + e.what());
    } catch (const std::exception& e) {
        const std::string line =
            std::string(
                "thirdpayment: Failed to load OnlineSettings from file (it probably doesn't exist): ") +
            e.what();
        // In family mode a cache with entries stops here too (there is no configuration to apply it
        // to); that is the player's own setting, not a damaged cache.
        if (!Config())
            eng::Log::info(line);
        else
            eng::Log::error(line);
    }
}

// ---- the product list ----

void ThirdPaymentManager::DownThirdPayProductsData() {
    // Gives up only this handler's connection; the configuration download has its own and is not
    // affected.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(productsId_, 0));
    GenericNetworkManager::NetworkRequest request;
    request.url = std::string(THIRD_PAY_URL);
    request.printResult = true;
    request.checksumArray = {Corvala::_userid(), Corvala::ChannelId(),
                             Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion(),
                             PlayerInfo::Instance().Purchases().lastPayType()};
    // The reply is applied even when this manager is gone by then.
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [checked = hasCheckCancelTime](const GenericNetworkManager::NetworkResult& r) {
            // The lambda holds a copy of the shared pointer instead of this, which keeps the flag
            // alive for the reference passed on here.
            LoadThirdPayProductsData(r, *checked);
        });
}

void ThirdPaymentManager::LoadThirdPayProductsData(const GenericNetworkManager::NetworkResult& result,
                                                   bool& hasCheckCancelTime) {
    if (result.resultCode != 0) {
        CDebugLog::instance().CDLog("no thirdPayProductsData:" + std::to_string(result.resultCode));
        return;
    }
    if (result.contentCode != 0 || !result.jsonData) return;
    try {
        const Json* data = MyJsonData::GetList(*result.jsonData, "data");
        if (!data) throw std::invalid_argument("the reply holds no data list");
        for (const Json& entry : *data) {
            if (!entry.is_object()) throw std::invalid_argument("an entry is not an object");
            ThirdPayProducts* products = Products();
            if (!products) throw std::runtime_error("family mode is on");
            // All four values are read and checked before the first is stored, so a damaged entry
            // leaves the record as the entry before it did.
            const int32_t frequency = IntValue(entry, "frequency");
            const int32_t cancelTimes = IntValue(entry, "cancelNum");
            const int32_t id = IntValue(entry, "id");
            const Json* shopping = MyJsonData::Find(entry, "shopping");
            if (!shopping || !shopping->is_string()) throw std::invalid_argument("shopping is not text");
            products->frequency = frequency;
            products->cancelTimes = cancelTimes;
            products->id = id;
            // Adds to the list and does not replace it: products from earlier entries and earlier
            // replies stay.
            SplitProducts(shopping->get<std::string>());
            // Has to follow the assignments above, because it reads the new id and frequency from
            // the record.
            CheckCancelTimes(hasCheckCancelTime);
        }
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLog(std::string("ThirdPaymentManager exception") + e.what());
    }
}

// Cuts the text at each bar, trims blanks and skips ids already listed: "a| b |a" adds a and b.
// Empty pieces count as ids too, so "a||b" also adds an empty one, and an empty text adds just
// that.
void ThirdPaymentManager::SplitProducts(std::string_view text) {
    ThirdPayProducts* products = Products();
    if (!products) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        std::string_view piece = text.substr(start, bar == std::string_view::npos ? text.npos : bar - start);
        // The cast matters because std::isspace is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front())))
            piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back())))
            piece.remove_suffix(1);
        const std::string id(piece);
        if (!products->Contains(id)) products->products.push_back(id);
        // Tested after the piece is stored, so the text behind the last bar, or a text with no
        // bar, is still taken.
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}

// Clears the player's cancel counter for two separate reasons: a changed configuration id, tested
// for every entry, and the frequency rule, applied once per flag. If the profile holds id 7 and
// the entry brings 8, then 8 is stored and the counter becomes 0 whatever the frequency says.
void ThirdPaymentManager::CheckCancelTimes(bool& hasCheckCancelTime) {
    const ThirdPayProducts* products = Products();
    if (!products) return;
    PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
    if (pay.ThirdPayConfigId() != products->id) {
        pay.ThirdPayConfigId(products->id);
        pay.cancelThirdPayTime(0);
    }
    // With several entries in one reply, only the first one's frequency counts, since it sets the
    // flag.
    if (hasCheckCancelTime) return;
    // The profile's date is asked only for frequency 1; 2 clears without it, and other values
    // leave the counter as it is.
    if (products->frequency == 2 || (products->frequency == 1 && pay.LastDateClearCancelThirdPayTime()))
        pay.cancelThirdPayTime(0);
    // Must come after the test above, which reads the state that this call changes.
    pay.LastDateClearCancelThirdPayTime(true);
    hasCheckCancelTime = true;
}

void ThirdPaymentManager::ResetForTests() {
    // The object goes first, while testObj still refers to it; after the reset there would be
    // nothing left to destroy it by.
    if (testObj) eng::World::current().destroyNow(*testObj.get());
    testObj.reset();
    _instance.reset();
    mdata = {};
    _thirdPayData = {};
    markTheSpecialPay = 0;
}
