/*
 * Fetches one gift envelope from a web service, keeps its fields and hands the outcome to the
 * caller's callback. A Load call finds or builds the manager through Instance, and LoadProcedure
 * starts the request as a coroutine on the manager's net object. HandleReply parses the answer and
 * goes to OnComplete or OnError, which settle the isLoad and isLoading flags before calling
 * OnLoad. These flags let one request run at a time and stop further requests once one has
 * succeeded. Show opens the page only after that success.
 */
#include "events/holiday/RedEnvelopesManager.h"

#include <ctime>
#include <exception>
#include <stdexcept>

#include "data/store/BuildKeys.h"
#include "data/store/Globals.h"
#include "engine/codec/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rng.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "events/holiday/RedEnvelopesPage.h"

namespace RedEnvelopes {

namespace {
using Json = MyJsonData::Json;

int32_t ReadInt(const Json& v) {
    // A number, or a numeric text; anything else is a malformed reply.
    if (v.is_number_integer()) {
        // Read as 64 bits first so the range can be tested before narrowing: 2147483648 fails the
        // test and falls through to the throw, as does a fraction such as 3.5, which is not an
        // integer to the parser.
        const auto n = v.get<int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
    } else if (v.is_string()) {
        if (const auto n = Globals::TryParseInt(v.get_ref<const std::string&>())) return *n;
    }
    throw std::runtime_error("not a 32-bit integer");
}
}  // namespace

std::string NameOf(NetCode code) {
    switch (code) {
        case NetCode::Success:
            return "Success";
        case NetCode::Unknown:
            return "Unknown";
        case NetCode::PlayerDayMax:
            return "PlayerDayMax";
        case NetCode::GameDayMax:
            return "GameDayMax";
        case NetCode::NotEnoughCDKey:
            return "NotEnoughCDKey";
        case NetCode::ServerClose:
            return "ServerClose";
        case NetCode::NotThisGame:
            return "NotThisGame";
    }
    // A reply may carry a number that has no enumerator, since HandleReply casts whatever it
    // reads; such a code is named by its digits.
    return std::to_string(static_cast<int32_t>(code));
}

// ---- the request --------------------------------------------------------------------------------------

std::string RedEnvelopesNet::GetMD5Hash(const std::string& text) {
    return codec::md5Hex(text);
}

// The salt goes after the data, and the MD5 is taken over the joined text.
std::string RedEnvelopesNet::GetCheckSum(const std::string& data) {
    return GetMD5Hash(data + BuildKeys::Get("redGiftSalt"));
}

net::FormFields RedEnvelopesNet::Form(int identifier, const std::string& userid, const std::string& channel,
                                      const std::string& gameType) {
    // The same text serves the identifier field and the checksum, so the two agree. The checksum
    // joins its parts in a different order from the fields: identifier 7, user 42, game type g and
    // channel c give "742gc" before the salt.
    const std::string id = std::to_string(identifier);
    return {{"userId", userid},
            {"channel", channel},
            {"gameType", gameType},
            {"identifier", id},
            {"checksum", GetCheckSum(id + userid + gameType + channel)},
            {"platform", GetPlatform()}};
}

bool RedEnvelopesNet::AllowedBase(std::string_view url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    // The local stand-ins listen on loopback without TLS.
    return url.rfind("http://127.0.0.1:", 0) == 0;
}

// The strings are taken by value because the coroutine keeps running over later frames, when the
// caller's arguments may be gone.
eng::Routine RedEnvelopesNet::doReauest(std::string uri, std::string userid, std::string channel,
                                        std::string gameType) {
    const int identifier = eng::Rng::global().range(0, 999);
    if (!AllowedBase(URL_ROOT)) {
        // Reported like a failed transfer, so OnError still runs and clears isLoading; a plain
        // return would leave the manager waiting and block later loads.
        HandleReply(uri, "the coupon service has no usable https address", "");
        co_return;
    }
    net::TransferOptions options;
    // Widened before the multiplication, so the milliseconds are computed in 64 bits.
    options.timeoutMs = int64_t{timeoutSeconds} * 1000;
    options.maxBodyBytes = 1u << 16;
    transfer_ =
        net::WebTransfer::postForm(URL_ROOT + uri, Form(identifier, userid, channel, gameType), options);
    while (!transfer_->isDone()) co_yield eng::NextFrame{};
    // Both texts are copied out before the transfer is released, and the release comes before the
    // handlers run.
    const std::string error = transfer_->error(), text = transfer_->text();
    transfer_.reset();
    HandleReply(uri, error, text);
}

// Turns each outcome into one of the two handlers. A transfer error, malformed JSON, a missing
// code or an unreadable number all reach OnError as Unknown; a code other than Success arrives
// there as itself, with the reply's msg or an empty text.
void RedEnvelopesNet::HandleReply(const std::string& path, const std::string& error,
                                  const std::string& text) {
    if (!error.empty()) {
        RedEnvelopesManager::LogWarning("uri:" + path + "; msg:" + error);
        if (OnError) OnError(NetCode::Unknown, error);
        return;
    }
    // The reply carries the envelope's code: only its size is logged.
    RedEnvelopesManager::Log(URL_ROOT + path + " : " + std::to_string(text.size()) + " bytes");
    try {
        const Json reply = Json::parse(text);
        if (!reply.is_object()) throw std::runtime_error("the reply is not a JSON object");
        const auto code = reply.find("code");
        if (code == reply.end()) throw std::runtime_error("the reply has no code");
        const NetCode c = static_cast<NetCode>(ReadInt(*code));
        if (c != NetCode::Success) {
            const auto m = reply.find("msg");
            const std::string message = m == reply.end() ? "" : MyJsonData::TextForm(*m);
            RedEnvelopesManager::LogWarning("Return Error:" + NameOf(c) + "; msg:" + message);
            if (OnError) OnError(c, message);
            return;
        }
        const auto data = reply.find("data");
        // The pointer refers into the local reply, so a handler must copy what it needs before
        // returning. It is null when data is absent or not an object.
        const Json* table = data != reply.end() && data->is_object() ? &*data : nullptr;
        // Called inside the try on purpose: the manager's OnComplete throws on a null table or a
        // bad ifgame, and the catch below turns that into OnError.
        if (OnComplete) OnComplete(table);
    } catch (const std::exception& e) {
        RedEnvelopesManager::LogWarning(std::string("Return Error ; msg:") + e.what());
        if (OnError) OnError(NetCode::Unknown, e.what());
    }
}

// ---- the manager --------------------------------------------------------------------------------------

std::string RedEnvelopesManager::ConfiguredBase() {
    std::string why;
    const auto file =
        eng::readWholeFile(eng::Application::contentPath() + "/build/redgift.json", &why, 1u << 14);
    if (!file) return {};
    // With exceptions turned off, malformed text gives a discarded value, which is not an object;
    // the address then stays empty and is refused below. A file that cannot be read has already
    // returned without a warning.
    const auto j = nlohmann::json::parse(*file, nullptr, false);
    const auto it = j.is_object() ? j.find("baseUrl") : j.end();
    std::string url = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    if (!RedEnvelopesNet::AllowedBase(url)) {
        eng::Log::warning(
            "RedEnvelopesManager: build/redgift.json names no https address; no coupons are asked");
        return {};
    }
    return url;
}

// Returns the living manager or builds one from the template. The result is null when no engine is
// running, the template does not load or it holds no manager, so callers must check it.
RedEnvelopesManager* RedEnvelopesManager::Instance() {
    if (instance_.get() || !eng::Engine::hasCurrent()) return instance_.get();
    if (const auto tpl = eng::Resources::loadTemplate(TEMPLATE_PATH)) {
        eng::Node& made = eng::Engine::current().world().clone(*tpl);
        if (auto* m = made.get<RedEnvelopesManager>()) {
            // Set before Init and Log, because Log reads its switch from instance_ and would drop
            // the line otherwise.
            instance_ = m;
            m->Init();
            Log("Init RedEnvelopesManager");
        } else {
            eng::Engine::current().world().destroyNow(made);
        }
    }
    return instance_.get();
}

void RedEnvelopesManager::awake() {
    // The first manager to wake stays registered; a later copy does not replace it.
    if (!instance_.get()) instance_ = this;
}

void RedEnvelopesManager::onDestroy() {
    // Only the registered manager clears the reference, so destroying a spare copy leaves the
    // current one in place.
    if (instance_.get() == this) instance_ = nullptr;
}

void RedEnvelopesManager::Init() {
    // An address already set is kept; the configuration is read only when there is none. Init
    // replaces net, whose coroutine uses it until the reply is handled, so it must not be called
    // during a request.
    if (URL_ROOT.empty()) URL_ROOT = ConfiguredBase();
    net = std::make_unique<RedEnvelopesNet>();
    net->URL_ROOT = URL_ROOT;
    net->OnComplete = [this](const Json* table) { OnComplete(table); };
    net->OnError = [this](NetCode code, const std::string& text) { OnError(code, text); };
}

void RedEnvelopesManager::ReplaceFont() {
    if (!font) return;
    // A lambda cannot name itself, so it receives itself as an argument to walk the whole tree
    // below this node, hidden or not.
    const auto give = [this](eng::Node& n, const auto& self) -> void {
        if (auto* label = n.get<ui::Label>()) label->font = font;
        for (const auto& child : n.children()) self(*child, self);
    };
    give(node(), give);
}

void RedEnvelopesManager::Load(int userid, const std::string& channel, const std::string& gameType,
                               LoadCallback cb) {
    Load(std::to_string(userid), channel, gameType, std::move(cb));
}

void RedEnvelopesManager::Load(const std::string& userid, const std::string& channel,
                               const std::string& gameType, LoadCallback cb) {
    Log("Load userid:" + userid + "; channel:" + channel + "; gameType:" + gameType);
    if (RedEnvelopesManager* m = Instance()) m->LoadProcedure(userid, channel, gameType, std::move(cb));
}

void RedEnvelopesManager::Load(const std::string& url, int userid, const std::string& channel,
                               const std::string& gameType, LoadCallback cb) {
    Log("Load userid:" + std::to_string(userid) + "; channel:" + channel + "; gameType:" + gameType +
        "; url" + url);
    if (RedEnvelopesManager* m = Instance()) {
        // Assigned after Instance, whose Init may have filled in the configured address. Init gave
        // net its own copy, so both are changed.
        URL_ROOT = url;
        if (m->net) m->net->URL_ROOT = url;
        m->LoadProcedure(std::to_string(userid), channel, gameType, std::move(cb));
    }
}

void RedEnvelopesManager::LoadProcedure(const std::string& userid, const std::string& channel,
                                        const std::string& gameType, LoadCallback cb) {
    Log(std::string("Load isLoad:") + (isLoad ? "True" : "False") +
        ";isLoading:" + (isLoading ? "True" : "False"));
    // Stored before the checks: a call made during a request starts nothing new, but its callback
    // replaces the earlier one and receives the answer.
    OnLoad = std::move(cb);
    if (isLoad) {
        if (OnLoad) OnLoad(NetCode::Success, "");
        return;
    }
    if (isLoading) return;
    // Set before the routine starts, because a refused address can end the request before its
    // first wait; setting it afterwards could then undo the reset made by OnError.
    isLoading = true;
    if (!net) Init();
    startRoutine(net->doReauest(std::string(RedEnvelopesNet::Get_RedGift), userid, channel, gameType));
}

void RedEnvelopesManager::OnComplete(const Json* table) {
    Log("Load OnComplete");
    if (!table) throw std::runtime_error("the reply has no data");
    // Read whole before anything is stored, so a malformed field stores nothing.
    int32_t newIfgame = ifgame;
    if (const auto it = table->find("ifgame"); it != table->end()) newIfgame = ReadInt(*it);
    const auto take = [table](const char* key, std::string& field) {
        // A key missing from the reply leaves the field as it was.
        if (const auto it = table->find(key); it != table->end()) field = MyJsonData::TextForm(*it);
    };
    take("giftType", giftType);
    take("cdk", cdk);
    ifgame = newIfgame;
    take("game", game);
    take("msg", msg);
    take("downloadType", downloadType);
    take("downloadInfo", downloadInfo);
    isLoading = false;
    isLoad = true;
    // The code itself stays out of the log.
    Log("Load giftType:" + giftType + "; cdk:" + (cdk.empty() ? "" : "(set)") +
        "; ifgame:" + std::to_string(ifgame) + "; game:" + game + "; msg:" + msg +
        "; downloadType:" + downloadType + "; downloadInfo:" + downloadInfo);
    // The condition is the whole "IsCDK() || IsCash()"; for other gift types the callback gets
    // Success with an empty text.
    if (OnLoad) OnLoad(NetCode::Success, IsCDK() || IsCash() ? cdk : std::string());
}

void RedEnvelopesManager::OnError(NetCode code, const std::string& text) {
    Log("Load OnError code:" + NameOf(code) + "; msg:" + text);
    // With both flags down, the next Load sends a new request; nothing is retried by itself.
    isLoading = false;
    isLoad = false;
    if (OnLoad) OnLoad(code, text);
}

void RedEnvelopesManager::Show() {
    Log("Show");
    if (!isLoad) return;
    RedEnvelopesManager* m = Instance();
    if (m && m->Page) m->Page->Show();
}

void RedEnvelopesManager::ShowTips(const std::string& text) {
    RedEnvelopesManager* m = Instance();
    if (m && m->Page) m->Page->ShowTips(text);
}

std::string RedEnvelopesManager::GetPath() {
    return eng::Application::persistentDataPath();
}

std::string RedEnvelopesManager::GetPngName(int year, int month, int day, int hour, int minute, int second) {
    // The parts are not padded with zeros: 2024, 1, 2, 3, 4, 5 gives "Screenshots_202412345.png".
    return "Screenshots_" + std::to_string(year) + std::to_string(month) + std::to_string(day) +
           std::to_string(hour) + std::to_string(minute) + std::to_string(second) + ".png";
}

std::string RedEnvelopesManager::GetPngName() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return GetPngName(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

void RedEnvelopesManager::Log(const std::string& text) {
    // Reads instance_ directly, since Instance could build a manager and itself calls Log. Lines
    // written before a manager exists are dropped.
    RedEnvelopesManager* m = instance_.get();
    if (m && m->ShowLog) eng::Log::info(text);
}

void RedEnvelopesManager::LogWarning(const std::string& text) {
    RedEnvelopesManager* m = instance_.get();
    if (m && m->ShowErrLog) eng::Log::warning(text);
}

void RedEnvelopesManager::ResetForTests() {
    URL_ROOT.clear();
    isLoad = isLoading = false;
    giftType.clear(), cdk.clear(), game.clear(), msg.clear(), downloadType.clear(), downloadInfo.clear();
    ifgame = 0;
}

void RedEnvelopesManager::remapReferences(const eng::CloneMap& map) {
    // After cloning, Page must point to the copy's own page instead of the one in the template.
    Page = map.map(Page);
}

void RedEnvelopesManager::registerType() {
    using M = RedEnvelopesManager;
    eng::TypeRegistry::add<M>("RedEnvelopesManager", {ENG_FIELD(M, ShowLog), ENG_FIELD(M, ShowErrLog),
                                                      ENG_FIELD(M, Page), ENG_FIELD(M, font)});
}

}  // namespace RedEnvelopes
