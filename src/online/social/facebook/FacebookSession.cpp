// The Facebook session plug-in's calls and the receiver of its messages.
#include "online/social/facebook/FacebookSession.h"

#include <array>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/native/Class.h"

namespace {

using json = nlohmann::ordered_json;

// Position i holds the name of the State whose value is i, because StateName indexes the table and
// StateFromName casts the index back. A new state needs its entry at the matching place: "OPENED"
// stands at index 3 and State::OPENED is 3.
constexpr std::array<const char*, 7> kStateNames = {"CREATED", "CREATED_TOKEN_LOADED", "OPENING",
                                                    "OPENED",  "OPENED_TOKEN_UPDATED", "CLOSED_LOGIN_FAILED",
                                                    "CLOSED"};
// The same index rule ties this table to FacebookError::Category: "CANCELED" at index 6 is
// Category::CANCELED. Reordering one without the other makes CategoryFromName and ToString
// disagree with the enum.
constexpr std::array<const char*, 10> kCategoryNames = {"INVALID",
                                                        "AUTHENTICATION_RETRY",
                                                        "AUTHENTICATION_REOPEN_SESSION",
                                                        "PERMISSION",
                                                        "SERVER",
                                                        "THROTTLING",
                                                        "CANCELED",
                                                        "OTHER",
                                                        "BAD_REQUEST",
                                                        "CLIENT"};

// A JSON whole number's low 32 bits (the plug-in writes 64-bit numbers).
std::optional<int32_t> low32(const json& v) {
    // Going through uint32_t keeps the low half and then reads it as signed: 4294967297 (2^32 + 1)
    // gives 1, and 4294967295 gives -1.
    if (v.is_number_integer()) return static_cast<int32_t>(static_cast<uint32_t>(v.get<int64_t>()));
    if (v.is_number_unsigned()) return static_cast<int32_t>(static_cast<uint32_t>(v.get<uint64_t>()));
    return std::nullopt;
}

// An absent key gives -1, but a key that is present must hold a whole number: null, text or a
// fraction such as 4.5 throws, unlike in textOf, where null counts as absent.
int32_t codeOf(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return FacebookError::INVALID_ERROR_CODE;
    if (auto v = low32(*it)) return *v;
    throw std::invalid_argument(std::string("\"") + key + "\" is not a whole number");
}

// Absent and null both mean no text, while an empty string is kept as a text of length zero. Any
// other type throws, which readError turns into a dropped message.
std::optional<std::string> textOf(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

// The quotes tell an absent value from a text that reads null: the first prints errorType=null,
// the second errorType="null". The text goes in unescaped, so the output is for reading and not
// for parsing back.
void appendText(std::string& out, const char* name, const std::optional<std::string>& v) {
    out += "\n    ";
    out += name;
    out += '=';
    if (v) {
        out += '"';
        out += *v;
        out += '"';
    } else {
        out += "null";
    }
}

}  // namespace

// ---- the error record ----

std::optional<FacebookError::Category> FacebookError::CategoryFromName(std::string_view name) {
    // The match is exact, including case: "server" finds nothing, "SERVER" stops at index 4 and
    // returns Category::SERVER.
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i)
        if (name == kCategoryNames[i]) return static_cast<Category>(i);
    return std::nullopt;
}

FacebookError FacebookError::FromJson(const json& object) {
    FacebookError e;
    // An absent category and a name outside the table both end as INVALID, so an unfamiliar name
    // does not cost the rest of the record. A category that is not text still throws.
    if (auto name = textOf(object, "category"))
        e.category = CategoryFromName(*name).value_or(Category::INVALID);
    // codeOf falls back to INVALID_ERROR_CODE here too; that equals INVALID_HTTP_STATUS_CODE (-1),
    // so an absent status matches the field's default.
    e.requestStatusCode = codeOf(object, "requeststatuscode");
    e.errorCode = codeOf(object, "errorcode");
    e.subErrorCode = codeOf(object, "suberrorcode");
    e.errorType = textOf(object, "errortype");
    e.errorMessage = textOf(object, "errormessage");
    // With the key absent the flag keeps its default, false. A null is not a boolean and throws.
    if (auto it = object.find("shouldnotifyuser"); it != object.end()) {
        if (!it->is_boolean()) throw std::invalid_argument("\"shouldnotifyuser\" is not a boolean");
        e.shouldNotifyUser = it->get<bool>();
    }
    e.userActionMessage = textOf(object, "useractionmessage");
    e.exceptionType = textOf(object, "exceptiontype");
    e.exceptionMessage = textOf(object, "exceptionmessage");
    return e;
}

std::string FacebookError::ToString() const {
    std::string out = "FacebookError( category=";
    // The category is used as an index without a range check, so it has to be one of the
    // enumerators. FromJson keeps to that by taking its value from CategoryFromName or INVALID.
    out += kCategoryNames[static_cast<std::size_t>(category)];
    out += "\n    requestStatusCode=" + std::to_string(requestStatusCode);
    out += "\n    errorCode=" + std::to_string(errorCode);
    out += "\n    subErrorCode=" + std::to_string(subErrorCode);
    appendText(out, "errorType", errorType);
    appendText(out, "errorMessage", errorMessage);
    out += std::string("\n    shouldNotifyUser=") + (shouldNotifyUser ? "true" : "false");
    appendText(out, "userActionMessage", userActionMessage);
    appendText(out, "exceptionType", exceptionType);
    appendText(out, "exceptionMessage", exceptionMessage);
    out += " )";
    return out;
}

// ---- names ----

const char* FacebookSession::StateName(State s) {
    // No range check: the argument must be one of the seven enumerators, not an arbitrary number
    // cast to State.
    return kStateNames[static_cast<std::size_t>(s)];
}

std::optional<FacebookSession::State> FacebookSession::StateFromName(std::string_view name) {
    for (std::size_t i = 0; i < kStateNames.size(); ++i)
        if (name == kStateNames[i]) return static_cast<State>(i);
    return std::nullopt;
}

// The returned text is what Create and RequestNewPublishPermissions send to the plug-in in place
// of the enum's number, so changing a spelling here changes the call.
const char* FacebookSession::AudienceName(FacebookDefaultAudience a) {
    switch (a) {
        case FacebookDefaultAudience::NONE:
            return "NONE";
        case FacebookDefaultAudience::ONLY_ME:
            return "ONLY_ME";
        case FacebookDefaultAudience::FRIENDS:
            return "FRIENDS";
        case FacebookDefaultAudience::EVERYONE:
            return "EVERYONE";
    }
    // Reached only by a value outside the enumerators, which then counts as NONE.
    return "NONE";
}

// GraphRequest sends this text as the request's method; a value outside the enumerators falls
// through to GET.
const char* FacebookSession::MethodName(HttpMethod m) {
    switch (m) {
        case HttpMethod::GET:
            return "GET";
        case HttpMethod::POST:
            return "POST";
        case HttpMethod::DELETE:
            return "DELETE";
    }
    return "GET";
}

void FacebookSession::Log(const std::string& message) {
    eng::Log::info(message);
}
void FacebookSession::LogWarning(const std::string& message) {
    eng::Log::warning(message);
}
void FacebookSession::LogError(const std::string& message) {
    eng::Log::error(message);
}

// ---- the live session ----

bool FacebookSession::HasOpenInstance() {
    FacebookSession* s = _instance.get();
    if (!s) return false;
    // The state is asked from the plug-in on each call, nothing is cached. OPENING is neither
    // opened nor closed: this returns false during it, yet Create still refuses a second session.
    // A state that cannot be read also counts as not open.
    const std::optional<State> state = s->GetState();
    return state && IsOpened(*state);
}

void FacebookSession::SetLoggingLevel(FacebookLogLevel level) {
    // Remembered even with no live session, because Create hands this value to the next plug-in
    // object before its init.
    _loggingLevel = level;
    if (FacebookSession* s = _instance.get(); s && s->_facebookSessionJavaObject)
        s->call("setLoggingLevel", {static_cast<int32_t>(level)});
}

FacebookSession* FacebookSession::Create(const std::optional<std::string>& permissions,
                                         FacebookDefaultAudience defaultAudience,
                                         StatusChangedHandler statusChangedHandler) {
    if (FacebookSession* old = _instance.get()) {
        const std::optional<State> state = old->GetState();
        // Only a state known to be closed lets the old session go. If GetState gives none, the
        // session is kept and Create ends at the check below.
        if (state && IsClosed(*state)) {
            // With the status handler and the table emptied, a late message to the old object
            // calls nothing: the state message returns at its first test, and a completion finds
            // no cookie.
            old->_statusChangedHandler = {};
            old->_handlers.clear();
            // Inactive at once, so the new session's messages reach the new object.
            old->node().activate(false);
            old->world().destroy(old->node());
            _instance.reset();
        }
    }
    // Still set when the old session was not closed. The caller gets null rather than the existing
    // session, and the handler passed in is dropped; instance() gives the session that stays.
    if (_instance.get()) {
        LogError(
            "FacebookSession.Init: We already have a FacebookSession which is not closed. Call ignored.");
        return nullptr;
    }
    if (!eng::Engine::hasCurrent()) {
        LogError("FacebookSession.Create: Failed!");
        return nullptr;
    }
    eng::World& world = eng::World::current();
    // The object must carry this exact name, since the same constant goes to the plug-in's init as
    // the place to send its messages.
    eng::Node& node = world.create(GAMEOBJECT_NAME);
    world.keepAcrossScenes(node);
    FacebookSession& session = node.add<FacebookSession>();
    // Handler and id are in place before init runs, so a state message delivered during init would
    // find both.
    session._statusChangedHandler = std::move(statusChangedHandler);
    session._id = _nextId++;
    // A platform without the plug-in (the desktop, as the editor) has no Facebook: no session (its id
    // is spent all the same), and nothing failed, so the line is not a warning here.
    if (!native::Class(PLUGIN_CLASS).exists()) {
        eng::Log::info("FacebookSession.Create: Cannot create in editor mode, requires native bindings!");
        world.destroy(node);
        return nullptr;
    }

    bool ready = false;
    try {
        session._facebookSessionJavaObject.reset();
        session._facebookSessionJavaObject = native::Object::construct(PLUGIN_CLASS);
        // Invoked directly because SetLoggingLevel reaches only the session in _instance, which is
        // not set yet.
        session._facebookSessionJavaObject->invoke("setLoggingLevel", {static_cast<int32_t>(_loggingLevel)});
        // The four arguments are the permissions (empty text when none were given), the audience's
        // name, the object that receives the messages, and the id that state messages must bring
        // back as "cookie".
        const native::Value got = session._facebookSessionJavaObject->invoke(
            "init", {permissions.value_or(std::string()), std::string(AudienceName(defaultAudience)),
                     std::string(GAMEOBJECT_NAME), session._id});
        ready = native::as<bool>(got);
    } catch (const native::NativeError& e) {
        LogWarning(std::string("FacebookSession.Create: ") + e.what());
    }
    // Covers both a native error, already logged as a warning, and an init that answered false.
    // The node goes away and _instance stays empty, so a later Create can try again.
    if (!ready) {
        LogError("FacebookSession.Create: Failed!");
        world.destroy(node);
        return nullptr;
    }
    session._handlers.clear();
    // Published last: until init has succeeded, instance() returns null and HasOpenInstance
    // returns false.
    _instance = eng::Ref<FacebookSession>(&session);
    return &session;
}

void FacebookSession::onDestroy() {
    // The comparison matters when a replaced session is destroyed after its successor went live:
    // the old object must not clear the reference to the new one.
    if (_instance.get() == this) _instance.reset();
}

void FacebookSession::registerType() {
    eng::TypeRegistry::add<FacebookSession>("FacebookSession", {});
}

// ---- calls ----

std::optional<native::Value> FacebookSession::call(const std::string& method, native::Args args) const {
    // Without a plug-in object the result is none and nothing is logged here; a native error gives
    // the same none after a warning. Callers cannot tell the two apart.
    if (!_facebookSessionJavaObject) return std::nullopt;
    try {
        return _facebookSessionJavaObject->invoke(method, std::move(args));
    } catch (const native::NativeError& e) {
        LogWarning("FacebookSession." + method + ": " + e.what());
        return std::nullopt;
    }
}

bool FacebookSession::callBool(const std::string& method, native::Args args, const char* errorText) const {
    const std::optional<native::Value> got = call(method, std::move(args));
    // Only a boolean true counts as success. No answer, false and an answer of another type all
    // log errorText, so a native failure leaves two lines: the warning from call and this error.
    const bool* ok = got ? std::get_if<bool>(&*got) : nullptr;
    if (ok && *ok) return true;
    LogError(errorText);
    return false;
}

bool FacebookSession::OpenForRead() {
    // True says that the plug-in answered true to the call, not that the session is open; states
    // reach the status handler through OnFacebookSessionStateChanged.
    return callBool("openForRead", {}, "FacebookSession.OpenForRead: Error");
}

void FacebookSession::Close(bool clearToken) {
    // The component and _instance stay as they are; the next Create removes them once the state
    // reads as closed. A failed call shows up only in the log.
    call("close", {clearToken});
}

std::optional<FacebookSession::State> FacebookSession::GetState() const {
    const std::optional<native::Value> got = call("getState", {});
    const std::string* name = got ? std::get_if<std::string>(&*got) : nullptr;
    if (!name) return std::nullopt;
    std::optional<State> state = StateFromName(*name);
    // The none returned here reads differently by caller: HasOpenInstance takes it as not open,
    // Create as not closed.
    if (!state) LogError("FacebookSession.GetState: unknown state " + *name);
    return state;
}

std::optional<std::string> FacebookSession::GetAccessToken() const {
    const std::optional<native::Value> got = call("getAccessToken", {});
    if (const std::string* token = got ? std::get_if<std::string>(&*got) : nullptr) return *token;
    return std::nullopt;
}

// The plug-in's number is taken as seconds since 1970-01-01 00:00:00, in either integer width:
// 86400 becomes 1970-01-02 00:00:00. An answer of another type gives none.
std::optional<Tovrik::DateTime> FacebookSession::GetExpirationDateUTC() const {
    const std::optional<native::Value> got = call("getExpirationDate", {});
    if (!got) return std::nullopt;
    int64_t seconds = 0;
    if (const auto* l = std::get_if<int64_t>(&*got))
        seconds = *l;
    else if (const auto* i = std::get_if<int32_t>(&*got))
        seconds = *i;
    else
        return std::nullopt;
    // Beyond the calendar's range the plug-in's answer is not a date.
    constexpr int64_t kMaxSeconds = 253402300799;  // 9999-12-31 23:59:59
    constexpr int64_t kMinSeconds = -62135596800;  // 0001-01-01 00:00:00
    // Both limits are themselves valid: 253402300799 is still a date, 253402300800 gives none. The
    // test comes before AddSeconds, so that call sees only seconds within the calendar.
    if (seconds > kMaxSeconds || seconds < kMinSeconds) return std::nullopt;
    return Tovrik::DateTime::UnixEpoch().AddSeconds(seconds);
}

std::string FacebookSession::GetPermissions() const {
    const std::optional<native::Value> got = call("getPermissions", {});
    if (const std::string* text = got ? std::get_if<std::string>(&*got) : nullptr) return *text;
    // A failed call and an answer that is not text look the same as an empty permission text;
    // GetAccessToken, by contrast, returns none in those cases.
    return std::string();
}

bool FacebookSession::RequestNewReadPermissions(const std::string& permissions) {
    return callBool("requestNewReadPermissions", {permissions},
                    "FacebookSession.RequestNewReadPermissions: Error");
}

bool FacebookSession::RequestNewPublishPermissions(const std::string& permissions,
                                                   FacebookDefaultAudience defaultAudience) {
    return callBool("requestNewPublishPermissions", {permissions, std::string(AudienceName(defaultAudience))},
                    "FacebookSession.RequestNewPublishPermissions: Error");
}

int32_t FacebookSession::takeCookie(Handler handler) {
    // Session ids and cookies share this counter, which starts at 1. If the first session takes id
    // 1, its first request with a callback takes 2, and a later session takes a higher number
    // still.
    const int32_t cookie = _nextId++;
    _handlers[cookie] = std::move(handler);
    return cookie;
}

namespace {
std::string parametersJson(const FacebookSession::Parameters& parameters) {
    // The ordered JSON type keeps insertion order: b=2 followed by a=1 gives {"b":"2","a":"1"}. A
    // repeated key keeps its first place and takes the last value; an empty list gives {}.
    json object = json::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    return object.dump();
}
}  // namespace

bool FacebookSession::ShowDialog(const std::string& action, const Parameters& parameters,
                                 DialogCompleteHandler handler) {
    Log("now  in here -----  ShowDialog----- action   " + action);
    // Cookie 0 stands for no callback. It uses up no id and adds nothing to the table, so an
    // answer that carries it finds no entry and is ignored.
    const int32_t cookie = handler ? takeCookie(std::move(handler)) : 0;
    return callBool("showDialog", {action, parametersJson(parameters), cookie},
                    "FacebookSession.ShowDialog: Error");
}

bool FacebookSession::GraphRequest(const std::string& graphPath, const Parameters& parameters,
                                   HttpMethod httpMethod, GraphRequestCompleteHandler handler) {
    // The same cookie rule as in ShowDialog, but the stored callback has the graph type, and only
    // OnFacebookSessionGraphRequestComplete can find it.
    const int32_t cookie = handler ? takeCookie(std::move(handler)) : 0;
    return callBool("graphRequest",
                    {graphPath, parametersJson(parameters), std::string(MethodName(httpMethod)), cookie},
                    "FacebookSession.GraphRequest: Error");
}

std::string FacebookSession::GetAndroidKeyHash() const {
    const std::optional<native::Value> got = call("getKeyHash", {});
    if (const std::string* text = got ? std::get_if<std::string>(&*got) : nullptr) return *text;
    return std::string();
}

void FacebookSession::Test() {
    call("test", {});
}

// ---- messages ----

std::optional<std::pair<json, int32_t>> FacebookSession::ReadMessage(const std::string& text,
                                                                     const char* errorPrefix) {
    // With the last argument false the parser reports bad text as a discarded value instead of
    // throwing, so the failure ends in the log line below.
    json doc = json::parse(text, nullptr, false);
    std::string failure;
    if (doc.is_discarded() || !doc.is_object()) {
        failure = "not a JSON object";
    } else if (auto it = doc.find("cookie"); it == doc.end()) {
        failure = "no \"cookie\"";
    } else if (std::optional<int32_t> cookie = low32(*it); !cookie) {
        failure = "\"cookie\" is not a whole number";
    } else {
        // Only the cookie has been checked at this point; "state", "error", "result" and
        // "isfromcache" are left to the handler of each message.
        return std::make_pair(std::move(doc), *cookie);
    }
    LogError(std::string(errorPrefix) + failure);
    return std::nullopt;
}

namespace {
// The "error" member when it is an object (anything else is no error); false, logged with the prefix,
// when the error object is malformed (the whole message is then dropped).
bool readError(const json& doc, const char* prefix, FacebookSession::Error& out) {
    auto it = doc.find("error");
    if (it == doc.end() || !it->is_object()) {
        out.reset();
        return true;
    }
    // FromJson throws on a member of the wrong type. Catching it here keeps the exception from
    // leaving the message handler that the engine called.
    try {
        out = FacebookError::FromJson(*it);
        return true;
    } catch (const std::exception& e) {
        FacebookSession::LogError(std::string(prefix) + e.what());
        return false;
    }
}
FacebookSession::Result resultOf(const json& doc) {
    auto it = doc.find("result");
    // A result that is an array, a text, a number or null counts as no result; the callback still
    // runs and sees none.
    if (it == doc.end() || !it->is_object()) return std::nullopt;
    return *it;
}
}  // namespace

template <class H>
std::optional<std::pair<json, H>> FacebookSession::CompletionOf(const std::string& text,
                                                                const char* prefix) const {
    auto message = ReadMessage(text, prefix);
    if (!message) return std::nullopt;
    auto it = _handlers.find(message->second);
    if (it == _handlers.end()) return std::nullopt;
    // The cookie must belong to a callback of this message's kind: a dialog message that names a
    // graph request's cookie gets a null pointer and is ignored without a log line.
    const H* handler = std::get_if<H>(&it->second);
    if (!handler || !*handler) return std::nullopt;
    // Copied: the callback may replace the session (and this component with it).
    return std::make_pair(std::move(message->first), *handler);
}

void FacebookSession::OnFacebookSessionStateChanged(const std::string& text) {
    // With no handler the message is not even parsed, so a malformed one leaves no log line.
    if (!_statusChangedHandler) return;
    static constexpr const char* kPrefix = "FacebookSession.OnFacebookSessionStateChanged: Invalid json: ";
    auto message = ReadMessage(text, kPrefix);
    if (!message) return;
    const auto& [doc, cookie] = *message;
    // While session 5 is live, a message with cookie 3 ends here, before its state is looked at.
    if (cookie != _id) {
        // Another session's news: this one's player has not logged out.
        LogWarning("FacebookSession.OnFacebookSessionStateChanged: dropped a message for session " +
                   std::to_string(cookie) + " (this is " + std::to_string(_id) + ")");
        return;
    }
    auto stateIt = doc.find("state");
    if (stateIt == doc.end() || !stateIt->is_string()) {
        LogError(std::string(kPrefix) + "no \"state\"");
        return;
    }
    const std::optional<State> state = StateFromName(stateIt->get<std::string>());
    if (!state) {
        LogError(std::string(kPrefix) + "unknown state " + stateIt->get<std::string>());
        return;
    }
    Error error;
    // A malformed error drops the whole message, although the state was valid: the handler never
    // sees a state with its error left out.
    if (!readError(doc, kPrefix, error)) return;
    // Copied before the call because the handler may call Create, which empties this object's
    // _statusChangedHandler if the session has closed; the running function must outlive that.
    StatusChangedHandler handler = _statusChangedHandler;
    handler(*state, error);
}

void FacebookSession::OnFacebookSessionDialogComplete(const std::string& text) {
    static constexpr const char* kPrefix = "FacebookSession.OnFacebookSessionDialogComplete: Invalid json: ";
    // The callback is looked up before the error is read, so a message nobody waits for is dropped
    // without complaint about its error object.
    auto completion = CompletionOf<DialogCompleteHandler>(text, kPrefix);
    if (!completion) return;
    Error error;
    if (!readError(completion->first, kPrefix, error)) return;
    completion->second(resultOf(completion->first), error);
}

void FacebookSession::OnFacebookSessionGraphRequestComplete(const std::string& text) {
    static constexpr const char* kPrefix =
        "FacebookSession.OnFacebookSessionGraphRequestComplete: Invalid json: ";
    auto completion = CompletionOf<GraphRequestCompleteHandler>(text, kPrefix);
    if (!completion) return;
    // Refers to the local completion, not to the session, so it stays valid even if the callback
    // replaces the session.
    const json& doc = completion->first;
    Error error;
    if (!readError(doc, kPrefix, error)) return;
    // An absent flag means not from the cache. A flag of another type drops the answer, and the
    // callback is not called for it.
    bool fromCache = false;
    if (auto c = doc.find("isfromcache"); c != doc.end()) {
        if (!c->is_boolean()) {
            LogError(std::string(kPrefix) + "\"isfromcache\" is not a boolean");
            return;
        }
        fromCache = c->get<bool>();
    }
    completion->second(resultOf(doc), error, fromCache);
}
