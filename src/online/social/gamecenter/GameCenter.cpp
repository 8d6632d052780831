// The Game Center requests and the receiver of their result messages.
#include "online/social/gamecenter/GameCenter.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/native/Class.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"

namespace {

using Fields = GameCenter::Fields;
using Message = GameCenter::Message;

// Photos larger than this are not copied: the caller asks for thumbnails.
constexpr int32_t kMaxPhotoSide = 1024;

using Answerer = std::function<GameCenter::Error(const Fields&)>;

// What reads one kind of list answer and calls the caller's completion with it; empty for no completion.
template <typename T, typename H>
Answerer reading(GameCenter::Read<T> (*read)(const Fields&), H handler) {
    // An empty result is still registered by Ask, so the answer to a request without a completion
    // finds its entry and removes it without an error being logged.
    if (!handler) return {};
    return [read, h = std::move(handler)](const Fields& f) -> GameCenter::Error {
        auto r = read(f);
        // Fields that do not read end here and the caller's completion is not called. An error
        // reported by the plug-in is different: it reaches the completion through r.error.
        if (r.unreadable) return r.error;
        h(r.value, r.error);
        return std::nullopt;
    };
}

// What reads a plain completion (an error or none) and calls the caller's; empty for no completion.
Answerer completing(GameCenter::RequestCompleteHandler handler) {
    if (!handler) return {};
    return [h = std::move(handler)](const Fields& f) -> GameCenter::Error {
        // Field 0 is the request id, so the error is field 1. A message with the id alone means
        // success and gives an empty error.
        h(f.size() > 1 ? GameCenter::ReadError(f[1]) : GameCenter::Error{});
        return std::nullopt;
    };
}

// What reads a leaderboard answer, lets `fill` add what the request asked for (the plug-in does not send
// it back) and calls the caller's completion; empty for no completion.
Answerer leaderboardReading(GameCenter::LoadLeaderboardCompletionHandler handler,
                            std::function<void(GameCenter::Leaderboard&)> fill) {
    if (!handler) return {};
    return [h = std::move(handler), fill = std::move(fill)](const Fields& f) -> GameCenter::Error {
        GameCenter::Read<GameCenter::Leaderboard> r = GameCenter::ReadLeaderboard(f);
        if (r.unreadable) return r.error;
        std::shared_ptr<GameCenter::Leaderboard> board;
        // Without a value the completion gets a null board together with the error. With one, the
        // request's own details are filled in before the caller sees it.
        if (r.value) {
            board = std::make_shared<GameCenter::Leaderboard>(std::move(*r.value));
            fill(*board);
        }
        h(std::move(board), r.error);
        return std::nullopt;
    };
}

// Off iOS a request fails before it returns: its completion (none is fine) hears the empty results
// given and "Could not <what> (not on iOS)".
template <typename Handler, typename... Empty>
void refuseOffIOS(const Handler& handler, std::string_view what, const Empty&... empty) {
    // The empty results come first and the error last, in the order of the completion's
    // parameters: LoadPhoto passes the player id and a null picture, so its caller still learns
    // whose photo failed.
    if (handler) handler(empty..., "Could not " + std::string(what) + " (not on iOS)");
}

// The text of a float as the language's default conversion writes it (shortest form that reads back).
std::string floatText(float v) {
    char buf[32];
    // to_chars ignores the locale, so the decimal point is a dot on every device: 12.5 gives
    // "12.5" and 100 gives "100". The result is not null-terminated, hence the string made from
    // the two pointers.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Ids are written as they are, without escaping, so they must not contain the separator. An empty
// list gives an empty string, and a single id has no separator.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += GameCenter::SEPARATION_CHAR;
        out += ids[i];
    }
    return out;
}

// The photo's pixels from the plug-in: texture width x height RGBA bytes, or none when it has none.
std::shared_ptr<eng::Texture2D> photoPixels(int32_t context, int32_t width, int32_t height) {
    // The sides are checked before they are multiplied or sent: at most 1024 x 1024 x 4 = 4194304
    // bytes can be asked for.
    if (width <= 0 || height <= 0 || width > kMaxPhotoSide || height > kMaxPhotoSide) return nullptr;
    native::Value got;
    try {
        got = native::Class(GameCenter::PLUGIN_CLASS)
                  .invokeStatic("_GameCenterGetPhotoPixels", {context, width, height});
    } catch (const native::NativeError& e) {
        GameCenter::LogWarning(std::string("GameCenter: no photo pixels: ") + e.what());
        return nullptr;
    }
    // An answer of another type gives a null pointer here and counts as no photo.
    const auto* bytes = std::get_if<native::Bytes>(&got);
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The size must match exactly, 16384 bytes for 64 x 64. The loop below reads four bytes per
    // pixel without further checks and relies on this.
    if (!bytes || bytes->data.size() != need) return nullptr;
    std::vector<eng::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Read as unsigned, so that channel values above 127 do not turn negative.
        const auto* px = reinterpret_cast<const uint8_t*>(bytes->data.data() + i * 4);
        pixels[i] = eng::Color32{px[0], px[1], px[2], px[3]};
    }
    auto picture = std::make_shared<eng::Texture2D>(width, height);
    if (!picture->setPixels32(pixels)) return nullptr;
    return picture;
}

}  // namespace

// ---- logging ----

void GameCenter::Log(const std::string& message, const eng::Node* /*context*/) {
    // The node is accepted for the callers' sake and not used; only the text is logged.
    eng::Log::info(message);
}
void GameCenter::LogWarning(const std::string& message, const eng::Node* /*context*/) {
    eng::Log::warning(message);
}
void GameCenter::LogError(const std::string& message, const eng::Node* /*context*/) {
    eng::Log::error(message);
}

// ---- the receiver's life ----

void GameCenter::awake() {
    // The first receiver stays. A later one destroys itself and leaves the waiting requests of the
    // first untouched.
    if (GameCenter* other = _instance.get(); other && other != this) {
        world().destroy(*this);
        return;
    }
    _instance = eng::Ref<GameCenter>(this);
}

void GameCenter::onDestroy() {
    // Only the current receiver clears the reference. Without the test, the destruction of a
    // surplus one from awake would unregister the receiver still in use.
    if (_instance.get() == this) _instance.reset();
}

void GameCenter::registerType() {
    eng::TypeRegistry::add<GameCenter>("GameCenter", {});
}

bool GameCenter::OnIOS() {
    return eng::Application::platform() == eng::PlatformKind::IPhone;
}

// Every request on iOS passes through here. On null the request has to stop, as there is no table
// to keep its completion in; that completion is then not called.
GameCenter* GameCenter::Receiver(std::string_view operation) {
    if (GameCenter* gc = _instance.get()) return gc;
    LogError("GameCenter." + std::string(operation) + " was called before Init");
    return nullptr;
}

int32_t GameCenter::Register(Message kind, Answerer answer) {
    // The id ties a request to its later answer: it goes out with the call and comes back as field
    // 0 of the result message. The kind is stored as well, so that Answer can turn down a message
    // of another kind.
    const int32_t id = _nextContextId++;
    _handlers[id] = Pending{kind, std::move(answer)};
    return id;
}

void GameCenter::HandOver(int32_t id, const std::string& method, native::Args args) {
    try {
        native::Class(PLUGIN_CLASS).invokeStatic(method, std::move(args));
    } catch (const native::NativeError& e) {
        // A request the plug-in never took is never answered by it: answer it now with the refusal.
        LogWarning("GameCenter." + method + ": " + e.what());
        // The entry may have been answered already, in which case there is no one left to tell.
        auto it = _handlers.find(id);
        if (it == _handlers.end()) return;
        // The kind is copied out because Answer erases the entry.
        const Message kind = it->second.kind;
        // The refusal is written in the form of a plug-in message, so Answer parses it and removes
        // the entry in the usual way. For id 7 the fields are 7 and the error text; a photo
        // message also needs a width and a height, both 0, which LoadPhoto takes as no picture.
        std::string text = std::to_string(id) + SEPARATION_CHAR + EscapeResultString(e.what());
        if (kind == Message::LoadPhotoComplete) text += "|0|0";
        Answer(kind, text);
    }
}

// The common path of the requests with a completion, except LoadPhoto: find the receiver, store
// the answer under a new id, call the plug-in. Later Answer looks up the id and runs what was
// stored.
void GameCenter::Ask(std::string_view operation, Message kind, Answerer answer, const std::string& method,
                     native::Args rest) {
    GameCenter* gc = Receiver(operation);
    if (!gc) return;
    // Registered before the call, since the id is one of its arguments and HandOver needs the
    // entry if the call is refused.
    const int32_t id = gc->Register(kind, std::move(answer));
    // The id goes in front of the method's own arguments, so a request that passes none still
    // sends one.
    rest.insert(rest.begin(), id);
    gc->HandOver(id, method, std::move(rest));
}

// ---- requests ----

void GameCenter::Init(AuthenticateHandler /*handler*/) {
    // Dormant in this build: no receiver is made and no sign-in is started, so every request on iOS
    // logs that it came before Init and the sign-in handler is never called.
}

void GameCenter::SetAuthenticateHandler(AuthenticateHandler handler) {
    // Replaces the handler set before. An empty one makes OnGameCenterAuthenticationEvent ignore
    // its messages.
    _authenticateHandler = std::move(handler);
}

void GameCenter::LoadFriends(LoadFriendsCompletionHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "load friends", std::nullopt);
    Ask("LoadFriends", Message::LoadFriendsComplete, reading(&ReadFriends, std::move(handler)),
        "_GameCenterLoadFriends", {});
}

void GameCenter::LoadPlayers(const std::vector<std::string>& playerIds,
                             LoadPlayersCompletionHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "load players", std::nullopt);
    Ask("LoadPlayers", Message::LoadPlayersComplete, reading(&ReadPlayers, std::move(handler)),
        "_GameCenterLoadPlayers", {joined(playerIds)});
}

void GameCenter::LoadPhoto(const std::string& playerId, PhotoSize size, int32_t textureWidth,
                           int32_t textureHeight, LoadPhotoCompletionHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "load photo", playerId, nullptr);
    GameCenter* gc = Receiver("LoadPhoto");
    if (!gc) return;
    // Registered with an empty answer first: the real one fetches the pixels under this id, so it
    // can only be built once the id exists. It is put into the entry below, before the plug-in is
    // called.
    const int32_t id = gc->Register(Message::LoadPhotoComplete, {});
    InternalLoadPhotoCompletionHandler internal = [id, playerId, textureWidth, textureHeight,
                                                   h = std::move(handler)](int32_t width, int32_t height,
                                                                           const Error& error) {
        std::shared_ptr<eng::Texture2D> picture;
        // The reported width and height only tell whether there is a photo. The pixels are fetched
        // at the texture size the caller asked for.
        if (width != 0 && height != 0) picture = photoPixels(id, textureWidth, textureHeight);
        // Tested here because the wrapper itself is never empty, even if the caller gave no
        // completion.
        if (h) h(playerId, picture, error);
    };
    gc->_handlers[id].answer = [internal = std::move(internal)](const Fields& f) -> Error {
        const Read<ImageSize> r = ReadPhoto(f);
        if (r.unreadable) return r.error;
        // A readable message without a size falls back to a default ImageSize.
        const ImageSize size = r.value.value_or(ImageSize{});
        internal(size.width, size.height, r.error);
        return std::nullopt;
    };
    gc->HandOver(id, "_GameCenterLoadPhoto", {id, playerId, static_cast<int32_t>(size)});
}

void GameCenter::ShowView(ShowViewState state, const std::optional<std::string>& category,
                          LeaderboardTimeScope timeScope, ViewDismissedHandler handler) {
    if (!OnIOS()) return;
    GameCenter* gc = Receiver("ShowView");
    if (!gc) return;
    if (gc->_viewDismissedHandler)
        LogWarning(
            "GameCenter.ShowView called while a view is already shown. Only one dismissed handler can be "
            "set at a time.");
    // Stored before the view is opened, so the handler is in place for a dismissal and for the
    // refusal below.
    gc->_viewDismissedHandler = std::move(handler);
    try {
        native::Class(PLUGIN_CLASS)
            .invokeStatic("_GameCenterShowView", {static_cast<int32_t>(state), native::toValue(category),
                                                  static_cast<int32_t>(timeScope)});
    } catch (const native::NativeError& e) {
        // A view that never opened is never dismissed: tell the handler now that it is gone.
        LogWarning(std::string("GameCenter.ShowView: ") + e.what());
        // The slot is emptied before the handler runs. If it shows another view, the handler
        // stored by that call is kept.
        if (ViewDismissedHandler h = std::exchange(gc->_viewDismissedHandler, {}))
            h(state, category, timeScope);
    }
}

void GameCenter::ReportScore(const std::string& category, int64_t value, uint64_t context,
                             RequestCompleteHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "report score");
    Ask("ReportScore", Message::RequestComplete, completing(std::move(handler)), "_GameCenterReportScore",
        {category, value, static_cast<int64_t>(context)});
}

void GameCenter::LoadLeaderboard(const std::string& category, LeaderboardPlayerScope playerScope,
                                 LeaderboardTimeScope timeScope, int32_t rangeBegin, int32_t rangeCount,
                                 LoadLeaderboardCompletionHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "load leaderboard", nullptr);
    // Captured by copy, because the answer comes after this call has returned and the reference to
    // category may no longer be valid by then.
    auto answer = leaderboardReading(std::move(handler), [=](Leaderboard& board) {
        board.category = category;
        board.playerScope = playerScope;
        board.timeScope = timeScope;
        board.rangeBegin = rangeBegin;
        board.rangeCount = rangeCount;
    });
    Ask("LoadLeaderboard", Message::LoadLeaderboardComplete, std::move(answer), "_GameCenterLoadLeaderboard",
        {category, static_cast<int32_t>(playerScope), static_cast<int32_t>(timeScope), rangeBegin,
         rangeCount});
}

void GameCenter::LoadLeaderboardForIDs(const std::string& category, const std::vector<std::string>& playerIds,
                                       LeaderboardTimeScope timeScope,
                                       LoadLeaderboardCompletionHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "load leaderboard for ids", nullptr);
    // This request has no range or player scope, so those members of the board are left as
    // ReadLeaderboard gave them.
    auto answer = leaderboardReading(std::move(handler), [=](Leaderboard& board) {
        board.category = category;
        board.timeScope = timeScope;
    });
    Ask("LoadLeaderboardForIDs", Message::LoadLeaderboardComplete, std::move(answer),
        "_GameCenterLoadLeaderboardForIDs", {category, joined(playerIds), static_cast<int32_t>(timeScope)});
}

void GameCenter::ReportAchievement(const std::string& identifier, float percent, bool showCompletionBanner,
                                   RequestCompleteHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "report achievement");
    Ask("ReportAchievement", Message::RequestComplete, completing(std::move(handler)),
        "_GameCenterReportAchievement", {identifier, percent, showCompletionBanner});
}

void GameCenter::ReportAchievement(const Achievement& achievement, bool showCompletionBanner,
                                   RequestCompleteHandler handler) {
    // Only the identifier and the percentage are passed on; the platform check is made by the
    // overload called.
    ReportAchievement(achievement.identifier, achievement.percentComplete, showCompletionBanner,
                      std::move(handler));
}

void GameCenter::ReportAchievements(const std::vector<Achievement>& achievements, bool showCompletionBanner,
                                    RequestCompleteHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "report achievements");
    // All achievements go out as one flat list of identifier and percentage in turn: a at 50 and b
    // at 12.5 become the four fields a, 50, b, 12.5. Identifiers are not escaped, so they must not
    // contain the separator. An empty list sends an empty string.
    std::string pairs;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        if (i) pairs += SEPARATION_CHAR;
        pairs += achievements[i].identifier;
        pairs += SEPARATION_CHAR;
        pairs += floatText(achievements[i].percentComplete);
    }
    Ask("ReportAchievements", Message::RequestComplete, completing(std::move(handler)),
        "_GameCenterReportAchievements", {pairs, showCompletionBanner});
}

void GameCenter::LoadAchievements(LoadAchievementsCompletionHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "load achievements", std::nullopt);
    Ask("LoadAchievements", Message::LoadAchievementsComplete, reading(&ReadAchievements, std::move(handler)),
        "_GameCenterLoadAchievements", {});
}

void GameCenter::LoadAchievementDescriptions(LoadAchievementDescriptionsCompletionHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "load achievement descriptions", std::nullopt);
    Ask("LoadAchievementDescriptions", Message::LoadAchievementDescriptionsComplete,
        reading(&ReadAchievementDescriptions, std::move(handler)), "_GameCenterLoadAchievementDescriptions",
        {});
}

void GameCenter::ResetAchievements(RequestCompleteHandler handler) {
    if (!OnIOS()) return refuseOffIOS(handler, "reset achievements");
    Ask("ResetAchievements", Message::RequestComplete, completing(std::move(handler)),
        "_GameCenterResetAchievements", {});
}

// Unlike the requests, this one asks the plug-in and returns the result at once. Off iOS, without
// a receiver, or when the plug-in refuses, gives nothing or sends a wrong number of fields, the
// caller gets a default LocalPlayer.
GameCenter::LocalPlayer GameCenter::GetLocalPlayer() {
    LocalPlayer player;
    if (!OnIOS() || !_instance.get()) return player;
    std::optional<std::string> text;
    try {
        text =
            native::Class(PLUGIN_CLASS).callStatic<std::optional<std::string>>("_GameCenterGetLocalPlayer");
    } catch (const native::NativeError& e) {
        LogWarning(std::string("GameCenter.GetLocalPlayer: ") + e.what());
        return player;
    }
    if (!text) return player;
    const Fields f = Split(*text);
    // Exactly five fields are needed, as f[0] to f[4] are read below without further checks.
    if (f.size() != 5) {
        LogError("GameCenter.GetLocalPlayer: Unexpected number of parameters :" + std::to_string(f.size()));
        return player;
    }
    // An empty field means no value, so callers can tell a missing name from a present one.
    auto some = [](std::string_view v) { return v.empty() ? std::nullopt : std::optional<std::string>(v); };
    player.playerID = some(f[0]);
    player.alias = UnescapeResultString(some(f[1]));
    player.displayName = UnescapeResultString(some(f[2]));
    // Only the exact text "true" counts; anything else reads as false.
    player.underage = f[3] == "true";
    player.authenticated = f[4] == "true";
    // Comes after both names are read: a player without a display name is shown by the alias,
    // which may be missing too.
    if (!player.displayName) player.displayName = player.alias;
    return player;
}

// ---- result messages ----

void GameCenter::Answer(Message kind, const std::string& text) {
    const std::string name = std::string("GameCenter.") + MessageName(kind);
    const Fields f = Split(text);
    // The count is checked before f[0] is touched. A message with a wrong count is logged and its
    // request stays registered.
    if (!FieldCountAccepted(kind, f.size())) {
        LogError(name + ": Unexpected number of parameters :" + std::to_string(f.size()));
        return;
    }
    // An id that is not a number ends the message, as any field that does not read.
    const std::optional<int32_t> id = ReadInt32(f[0]);
    if (!id) return;
    auto it = _handlers.find(*id);
    // An id of another kind of request is not this message's to answer: that request keeps waiting.
    if (it == _handlers.end() || it->second.kind != kind) {
        if (kind == Message::LoadPhotoComplete || kind == Message::RequestComplete)
            LogError(name + ": Handler not registered: " + std::string(f[0]));
        else
            LogError(name + ": Handler not registered");
        return;
    }
    // Taken out and erased before it runs: the completion may start new requests, which change
    // this table, and a second message with the same id finds nothing to call.
    Answerer answer = std::move(it->second.answer);
    _handlers.erase(it);
    // The entry is gone already: a message whose fields do not read answers no one.
    if (answer) answer(f);
}

void GameCenter::OnGameCenterAuthenticationEvent(const std::string& text) {
    if (!_authenticateHandler) return;
    const Fields f = Split(text);
    if (f.size() != 2) {
        LogError("GameCenter.OnGameCenterAuthenticationEvent: Unexpected number of parameters :" +
                 std::to_string(f.size()));
        // Too many fields are logged, yet the first two are still used. With fewer there is no
        // error field to read, so the message is dropped.
        if (f.size() < 2) return;
    }
    static const LoginViewAction showLoginView = [] {};
    // The action can be called only if field 0 is exactly "true"; otherwise it is empty, and the
    // handler has to test it before calling.
    const LoginViewAction action = f[0] == "true" ? showLoginView : LoginViewAction{};
    // A copy: the handler may sign in again and replace itself.
    AuthenticateHandler handler = _authenticateHandler;
    handler(action, ReadError(f[1]));
}

void GameCenter::OnGameCenterViewDismissed(const std::string& text) {
    const Fields f = Split(text);
    // A message with a wrong count leaves before the stored handler is touched, so the handler
    // stays in place.
    if (f.size() != 3) {
        LogError("GameCenter.OnGameCenterViewDismissed: Unexpected number of parameters :" +
                 std::to_string(f.size()));
        return;
    }
    // Without a handler the fields are not read at all.
    if (_viewDismissedHandler) {
        const Read<Dismissal> r = ReadDismissal(f);
        // A number that does not read ends the message: the handler stays for the view's next dismissal.
        if (r.unreadable) return;
        // A copy runs: the handler may show a view again, which replaces the stored one.
        const ViewDismissedHandler handler = _viewDismissedHandler;
        const Dismissal d = r.value.value_or(Dismissal{});
        handler(d.state, d.category, d.timeScope);
    }
    _viewDismissedHandler = {};
}
