#pragma once
// The bridge to Game Center on iOS: sign-in, friends, player records and photos, scores, leaderboards,
// achievements and the Game Center views. A static facade over one receiver: a request takes the next
// request id, keeps its completion under that id, hands the request to the native plug-in and is
// answered later by a result message to the scene object "GameCenter" (fields separated by "|", a "|"
// inside a field written "&#124;"), which finds and removes the completion, reads the fields and calls
// it.
//
// Off iOS every request fails at once: its completion is called before the request returns, with the
// operation's fixed error text ending in "(not on iOS)". On iOS, until Init has made the receiver, a
// request logs "GameCenter.<Operation> was called before Init" and its completion is never called.
// Init is dormant in this build: it makes no receiver and starts no sign-in, so on iOS no request is
// ever answered. A receiver made on the object "GameCenter" by a native side hands each request to the
// plug-in; a request the plug-in refuses (no plug-in, a thrown error) is answered at once with that
// error.
//
// Result messages are checked before use: a wrong field count or an id without a pending request of
// that kind is logged and dropped; a field that should be a number and is not ends the message there:
// it is logged, the request is gone and its completion is not called.
//
// Ownership: the receiver is one scene component on the object "GameCenter", kept across scene loads;
// it owns the pending completions. The records it builds are copied to, and the
// leaderboards handed over to, the completion that receives them. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/native/Value.h"
#include "framework/text/DateTime.h"

namespace eng {
class Texture2D;
}

class GameCenter : public eng::Script {
  public:
    static constexpr char SEPARATION_CHAR = '|';
    static constexpr std::string_view ESCAPED_SEPARATION_CHAR = "&#124;";
    static constexpr const char* GAMEOBJECT_NAME = "GameCenter";
    // The native plug-in's class on the bridge; its static operations are the requests' native halves.
    static constexpr const char* PLUGIN_CLASS = "GameCenterPlugin";

    enum class PhotoSize : int32_t { Small = 0, Normal = 1 };
    enum class ShowViewState : int32_t { Default = -1, LeaderBoards = 0, Achievements = 1, Challenges = 2 };
    enum class LeaderboardTimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };
    enum class LeaderboardPlayerScope : int32_t { Global = 0, FriendsOnly = 1 };

    // none is success; otherwise what went wrong, as the native side or the bridge wrote it.
    using Error = std::optional<std::string>;

    struct Player {
        std::string playerID;
        std::string alias;
        std::string displayName;
        bool isFriend = false;
        friend bool operator==(const Player&, const Player&) = default;
    };
    struct LocalPlayer {
        std::optional<std::string> playerID;
        std::optional<std::string> alias;
        std::optional<std::string> displayName;
        bool underage = false;
        bool authenticated = false;
    };
    struct Score {
        std::string playerID;
        int32_t rank = 0;
        int64_t value = 0;
        std::string formattedValue;
        Tovrik::DateTime date = Tovrik::DateTime::UnixEpoch();
        uint64_t context = 0;
    };
    struct Leaderboard {
        std::string category;
        int32_t rangeBegin = 0;
        int32_t rangeCount = 0;
        LeaderboardPlayerScope playerScope = LeaderboardPlayerScope::Global;
        LeaderboardTimeScope timeScope = LeaderboardTimeScope::Today;
        Score localPlayerScore;
        std::vector<Score> scores;
        std::optional<std::string> groupIdentifier;
        uint32_t maxRange = 0;
        std::string title;
    };
    struct Achievement {
        std::string identifier;
        float percentComplete = 0;
        Tovrik::DateTime lastReportedDate = Tovrik::DateTime::UnixEpoch();
        bool complete() const { return percentComplete >= 100.0f; }
    };
    struct AchievementDescription {
        std::string identifier;
        std::string title;
        std::string unachievedDescription;
        std::string achievedDescription;
        int32_t maximumPoints = 0;
        bool replayable = false;
        bool hidden = false;
        std::optional<std::string> groupIdentifier;
    };
    struct ImageSize {
        int32_t width = 0;
        int32_t height = 0;
    };

    // An empty function stands for none throughout.
    using LoginViewAction = std::function<void()>;
    using AuthenticateHandler = std::function<void(const LoginViewAction& showLoginView, const Error&)>;
    using LoadFriendsCompletionHandler =
        std::function<void(const std::optional<std::vector<std::string>>& friendIds, const Error&)>;
    using LoadPlayersCompletionHandler =
        std::function<void(const std::optional<std::vector<Player>>& players, const Error&)>;
    using LoadPhotoCompletionHandler = std::function<void(
        const std::string& playerId, const std::shared_ptr<eng::Texture2D>& picture, const Error&)>;
    using InternalLoadPhotoCompletionHandler =
        std::function<void(int32_t width, int32_t height, const Error&)>;
    using ViewDismissedHandler =
        std::function<void(ShowViewState, const std::optional<std::string>& category, LeaderboardTimeScope)>;
    using RequestCompleteHandler = std::function<void(const Error&)>;
    using LoadLeaderboardCompletionHandler =
        std::function<void(std::shared_ptr<Leaderboard> leaderboard, const Error&)>;
    using LoadAchievementsCompletionHandler =
        std::function<void(const std::optional<std::vector<Achievement>>& achievements, const Error&)>;
    using LoadAchievementDescriptionsCompletionHandler = std::function<void(
        const std::optional<std::vector<AchievementDescription>>& descriptions, const Error&)>;

    // The result messages, one per operation of the receiver.
    enum class Message {
        AuthenticationEvent,
        LoadFriendsComplete,
        LoadPlayersComplete,
        LoadPhotoComplete,
        RequestComplete,
        LoadLeaderboardComplete,
        LoadAchievementsComplete,
        LoadAchievementDescriptionsComplete,
        ViewDismissed,
    };
    // "OnGameCenterLoadFriendsComplete", ...
    static const char* MessageName(Message m);

    // ---- requests (static) ----
    // Does nothing on any platform: the handler is dropped, no receiver is made, no sign-in starts.
    static void Init(AuthenticateHandler handler);
    static void LoadFriends(LoadFriendsCompletionHandler handler);
    static void LoadPlayers(const std::vector<std::string>& playerIds, LoadPlayersCompletionHandler handler);
    static void LoadPhoto(const std::string& playerId, PhotoSize size, int32_t textureWidth,
                          int32_t textureHeight, LoadPhotoCompletionHandler handler);
    // Only one view at a time: a second call replaces the stored dismissed handler (logged). Off iOS
    // nothing happens and the handler is never called.
    static void ShowView(ShowViewState state, const std::optional<std::string>& category,
                         LeaderboardTimeScope timeScope, ViewDismissedHandler handler);
    static void ReportScore(const std::string& category, int64_t value, uint64_t context,
                            RequestCompleteHandler handler);
    static void LoadLeaderboard(const std::string& category, LeaderboardPlayerScope playerScope,
                                LeaderboardTimeScope timeScope, int32_t rangeBegin, int32_t rangeCount,
                                LoadLeaderboardCompletionHandler handler);
    static void LoadLeaderboardForIDs(const std::string& category, const std::vector<std::string>& playerIds,
                                      LeaderboardTimeScope timeScope,
                                      LoadLeaderboardCompletionHandler handler);
    static void ReportAchievement(const std::string& identifier, float percent, bool showCompletionBanner,
                                  RequestCompleteHandler handler);
    static void ReportAchievement(const Achievement& achievement, bool showCompletionBanner,
                                  RequestCompleteHandler handler);
    static void ReportAchievements(const std::vector<Achievement>& achievements, bool showCompletionBanner,
                                   RequestCompleteHandler handler);
    static void LoadAchievements(LoadAchievementsCompletionHandler handler);
    static void LoadAchievementDescriptions(LoadAchievementDescriptionsCompletionHandler handler);
    static void ResetAchievements(RequestCompleteHandler handler);

    // Every text none and both flags false off iOS, before Init, and when the native side cannot say;
    // on iOS the native side's "playerID|alias|displayName|underage|authenticated" (a none or empty
    // display name takes the alias).
    static LocalPlayer GetLocalPlayer();
    // The plug-in answers no photo pixels in this build: false everywhere.
    static bool ArePhotosSupported() { return _GameCenterArePhotosSupported(); }
    static std::optional<std::string> UnescapeResultString(const std::optional<std::string>& text);
    static std::string EscapeResultString(std::string_view text);

    // The context names the object a line is about; the engine's log has no place for it, so the line
    // reads the same with or without one.
    static void Log(const std::string& message, const eng::Node* context = nullptr);
    static void LogWarning(const std::string& message, const eng::Node* context = nullptr);
    static void LogError(const std::string& message, const eng::Node* context = nullptr);

    // ---- the answer readers (pure; the receiver's contract) ----
    using Fields = std::vector<std::string_view>;
    // A text cut at every "|"; empty fields count ("7|" is two fields).
    static Fields Split(std::string_view text);
    // The field-count rule of the message.
    static bool FieldCountAccepted(Message m, std::size_t count);
    // A 32-bit decimal (an optional "-", digits only, nothing around).
    static std::optional<int32_t> ReadInt32(std::string_view field);
    // Field 1: unescaped, none when empty.
    static Error ReadError(std::string_view field);
    // What a reader made of a message: the result (none where the message carries none) and the
    // message's own error for the handler. When a field that should be a number is not, `unreadable`
    // is set, the result is none and the error names that field: such a message answers no one. Each
    // reader checks the field count itself and reads no field past the end.
    template <typename T>
    struct Read {
        std::optional<T> value;
        Error error;
        bool unreadable = false;
    };
    static Read<std::vector<std::string>> ReadFriends(const Fields& f);
    static Read<std::vector<Player>> ReadPlayers(const Fields& f);
    static Read<ImageSize> ReadPhoto(const Fields& f);
    static Read<Leaderboard> ReadLeaderboard(const Fields& f);
    static Read<std::vector<Achievement>> ReadAchievements(const Fields& f);
    static Read<std::vector<AchievementDescription>> ReadAchievementDescriptions(const Fields& f);
    struct Dismissal {
        ShowViewState state = ShowViewState::Default;
        std::optional<std::string> category;
        LeaderboardTimeScope timeScope = LeaderboardTimeScope::Today;
    };
    // The three fields of a view-dismissed message; a number that does not read makes it unreadable.
    static Read<Dismissal> ReadDismissal(const Fields& f);

    // ---- the receiver ----
    static GameCenter* Instance() { return _instance.get(); }
    void awake() override;
    void onDestroy() override;
    // Requests waiting for their answer.
    std::size_t pendingCount() const { return _handlers.size(); }
    bool hasViewDismissedHandler() const { return static_cast<bool>(_viewDismissedHandler); }
    // Kept for every later sign-in message; for the native side that makes the receiver (Init keeps
    // nothing).
    void SetAuthenticateHandler(AuthenticateHandler handler);

    // The plug-in's messages: the sign-in event and the view dismissed; each request's answer comes as
    // the message its kind names (MessageName) and is read by the request the answer's id names.
    void OnGameCenterAuthenticationEvent(const std::string& text);
    void OnGameCenterViewDismissed(const std::string& text);

    static void registerType();

  private:
    ENG_MESSAGES(GameCenter,
                 M(MessageName(Message::AuthenticationEvent), &GameCenter::OnGameCenterAuthenticationEvent),
                 AnswerMessage<Message::LoadFriendsComplete>(), AnswerMessage<Message::LoadPlayersComplete>(),
                 AnswerMessage<Message::LoadPhotoComplete>(), AnswerMessage<Message::RequestComplete>(),
                 AnswerMessage<Message::LoadLeaderboardComplete>(),
                 AnswerMessage<Message::LoadAchievementsComplete>(),
                 AnswerMessage<Message::LoadAchievementDescriptionsComplete>(),
                 M(MessageName(Message::ViewDismissed), &GameCenter::OnGameCenterViewDismissed))

    template <Message kind>
    void OnAnswer(const std::string& text) {
        Answer(kind, text);
    }
    template <Message kind>
    static ::eng::MessageEntry AnswerMessage() {
        return M(MessageName(kind), &GameCenter::OnAnswer<kind>);
    }

    // What reads an answer and calls the caller's completion; it returns why it could not read the
    // message (none when the completion was called).
    using Answerer = std::function<Error(const Fields&)>;
    // One pending request: the message kind that answers it and its answerer (empty when the caller
    // gave no completion).
    struct Pending {
        Message kind;
        Answerer answer;
    };

    static bool OnIOS();
    // The native query behind ArePhotosSupported: no plug-in of this build copies photos.
    static bool _GameCenterArePhotosSupported() { return false; }
    // The receiver, or none after logging "GameCenter.<operation> was called before Init".
    static GameCenter* Receiver(std::string_view operation);
    // Takes the next id and keeps the pending request under it.
    int32_t Register(Message kind, Answerer answer);
    // Hands the request to the plug-in; a refusal answers the request now with the refusal's text.
    void HandOver(int32_t id, const std::string& method, native::Args args);
    // One request from start to hand-over: the receiver, a new id kept with its answer, and the plug-in's
    // method called with the id before the rest of its arguments. Nothing without a receiver.
    static void Ask(std::string_view operation, Message kind, Answerer answer, const std::string& method,
                    native::Args rest);
    void Answer(Message kind, const std::string& text);

    int32_t _nextContextId = 0;
    std::map<int32_t, Pending> _handlers;
    AuthenticateHandler _authenticateHandler;
    ViewDismissedHandler _viewDismissedHandler;

    static inline eng::Ref<GameCenter> _instance;
};
