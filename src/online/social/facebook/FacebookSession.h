#pragma once
// The bridge to the phone's Facebook session plug-in (a Java object of the plug-in's session class).
// The game keeps one live session: it forwards each operation as a call of a named Java method and
// turns the plug-in's answers, engine messages to the scene object "FacebookSession" carrying one JSON
// object each, into typed callbacks. FacebookError is the error record the plug-in reports with a
// state change, a dialog result or a graph result.
//
// One counter hands out both session ids and request cookies. A state message names its session by
// "cookie": a message for another session is dropped with a log (it must not log the player out).
// Malformed messages are logged and call nothing; a message for an unknown cookie is ignored.
//
// Ownership: the live session is a scene component on its own object, kept across scene loads and
// destroyed only by the next Create after it has closed. It owns its plug-in object and its callback
// table (kept for the session's life: a repeated answer reaches the same callback again). Main thread
// only; callbacks run inside the message's delivery.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/native/Object.h"
#include "framework/text/DateTime.h"

class FacebookError {
  public:
    enum class Category : int32_t {
        INVALID = 0,
        AUTHENTICATION_RETRY = 1,
        AUTHENTICATION_REOPEN_SESSION = 2,
        PERMISSION = 3,
        SERVER = 4,
        THROTTLING = 5,
        CANCELED = 6,
        OTHER = 7,
        BAD_REQUEST = 8,
        CLIENT = 9,
    };
    static constexpr int32_t INVALID_ERROR_CODE = -1;
    static constexpr int32_t INVALID_HTTP_STATUS_CODE = -1;

    Category category = Category::INVALID;
    int32_t requestStatusCode = INVALID_HTTP_STATUS_CODE;
    int32_t errorCode = INVALID_ERROR_CODE;
    int32_t subErrorCode = INVALID_ERROR_CODE;
    std::optional<std::string> errorType;
    std::optional<std::string> errorMessage;
    bool shouldNotifyUser = false;
    std::optional<std::string> userActionMessage;
    std::optional<std::string> exceptionType;
    std::optional<std::string> exceptionMessage;

    // The plug-in's error object. Codes that are not whole numbers, a flag that is not a boolean or a
    // text key that is not a string raise std::invalid_argument (the whole message is then malformed).
    static FacebookError FromJson(const nlohmann::ordered_json& object);
    static std::optional<Category> CategoryFromName(std::string_view name);
    // "FacebookError( category=..." over several lines, ending " )".
    std::string ToString() const;
};

class FacebookSession : public eng::Script {
  public:
    enum class State : int32_t {
        CREATED = 0,
        CREATED_TOKEN_LOADED = 1,
        OPENING = 2,
        OPENED = 3,
        OPENED_TOKEN_UPDATED = 4,
        CLOSED_LOGIN_FAILED = 5,
        CLOSED = 6,
    };
    enum class FacebookDefaultAudience : int32_t { NONE = 0, ONLY_ME = 1, FRIENDS = 2, EVERYONE = 3 };
    enum class HttpMethod : int32_t { GET = 0, POST = 1, DELETE = 2 };
    enum class FacebookLoginType : int32_t {
        NONE = 0,
        SYSTEM_ACCOUNT = 1,
        NATIVE_APP = 2,
        SAFARI = 3,
        WEB_VIEW = 4,
        TEST_USER = 5,
    };
    enum class FacebookLogLevel : int32_t {
        VERBOSE = 2,
        DEBUG = 3,
        INFO = 4,
        WARN = 5,
        ERROR = 6,
        ASSERT = 7
    };

    static constexpr const char* GAMEOBJECT_NAME = "FacebookSession";
    // The plug-in's Java class.
    static constexpr const char* PLUGIN_CLASS = "com.tovrik.plugins.FacebookSession";

    using Result = std::optional<nlohmann::ordered_json>;
    using Error = std::optional<FacebookError>;
    using StatusChangedHandler = std::function<void(State, const Error&)>;
    using DialogCompleteHandler = std::function<void(const Result&, const Error&)>;
    using GraphRequestCompleteHandler = std::function<void(const Result&, const Error&, bool isFromCache)>;
    // Text parameters, sent in this order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static bool IsSupported() { return true; }
    // The live session (replacing a closed one), or none: a session still open or opening is kept
    // (logged), and a plug-in that cannot set a session up leaves no session.
    static FacebookSession* Create(const std::optional<std::string>& permissions,
                                   FacebookDefaultAudience defaultAudience,
                                   StatusChangedHandler statusChangedHandler);
    static FacebookSession* instance() { return _instance.get(); }
    static bool HasOpenInstance();
    static bool IsOpened(State s) { return s == State::OPENED || s == State::OPENED_TOKEN_UPDATED; }
    static bool IsClosed(State s) { return s == State::CLOSED_LOGIN_FAILED || s == State::CLOSED; }
    static void SetLoggingLevel(FacebookLogLevel level);
    static FacebookLogLevel loggingLevel() { return _loggingLevel; }
    // The next id a session or a request with a callback takes.
    static int32_t nextId() { return _nextId; }

    static const char* StateName(State s);
    static std::optional<State> StateFromName(std::string_view name);
    static const char* AudienceName(FacebookDefaultAudience a);
    static const char* MethodName(HttpMethod m);

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // ---- operations on the plug-in ----
    bool OpenForRead();
    void Close(bool clearToken);
    // None when the plug-in cannot say or answers a name that is no state.
    std::optional<State> GetState() const;
    std::optional<std::string> GetAccessToken() const;
    std::optional<Tovrik::DateTime> GetExpirationDateUTC() const;
    std::string GetPermissions() const;
    FacebookLoginType GetLoginType() const { return FacebookLoginType::NONE; }
    bool RequestNewReadPermissions(const std::string& permissions);
    bool RequestNewPublishPermissions(const std::string& permissions,
                                      FacebookDefaultAudience defaultAudience);
    bool ShowDialog(const std::string& action, const Parameters& parameters, DialogCompleteHandler handler);
    bool GraphRequest(const std::string& graphPath, const Parameters& parameters, HttpMethod httpMethod,
                      GraphRequestCompleteHandler handler);
    std::string GetAndroidKeyHash() const;
    void Test();

    int32_t id() const { return _id; }
    std::size_t handlerCount() const { return _handlers.size(); }

    // ---- messages from the plug-in ----
    void OnFacebookSessionStateChanged(const std::string& text);
    void OnFacebookSessionDialogComplete(const std::string& text);
    void OnFacebookSessionGraphRequestComplete(const std::string& text);

    void onDestroy() override;
    static void registerType();

  private:
    ENG_MESSAGES(FacebookSession,
                 M("OnFacebookSessionStateChanged", &FacebookSession::OnFacebookSessionStateChanged),
                 M("OnFacebookSessionDialogComplete", &FacebookSession::OnFacebookSessionDialogComplete),
                 M("OnFacebookSessionGraphRequestComplete",
                   &FacebookSession::OnFacebookSessionGraphRequestComplete))

    using Handler = std::variant<DialogCompleteHandler, GraphRequestCompleteHandler>;

    // The plug-in's answer, or none (logged) when the call failed on the native side.
    std::optional<native::Value> call(const std::string& method, native::Args args) const;
    bool callBool(const std::string& method, native::Args args, const char* errorText) const;
    int32_t takeCookie(Handler handler);
    // The message's object and its cookie's low 32 bits; none after logging the failure.
    static std::optional<std::pair<nlohmann::ordered_json, int32_t>> ReadMessage(const std::string& text,
                                                                                 const char* errorPrefix);

    // The stored callback of the message's kind for its cookie, with the message's object; none when
    // the message is malformed (logged) or names no callback of that kind.
    template <class H>
    std::optional<std::pair<nlohmann::ordered_json, H>> CompletionOf(const std::string& text,
                                                                     const char* errorPrefix) const;

    std::map<int32_t, Handler> _handlers;
    StatusChangedHandler _statusChangedHandler;
    int32_t _id = 0;
    std::optional<native::Object> _facebookSessionJavaObject;

    static inline int32_t _nextId = 1;
    static inline FacebookLogLevel _loggingLevel = FacebookLogLevel::WARN;
    static inline eng::Ref<FacebookSession> _instance;
};
