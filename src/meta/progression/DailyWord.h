#pragma once
// The daily word challenge: the scene component that fetches the day's word from the game server, the
// five day rewards of a streak and the state of the current day for the pages that show it. The word,
// its letters, expiry and streak live in the profile, which pays the reward when the last letter is
// picked up.
//
// The server's reply is read by its shape, as the server writes it, not by member names: the word is
// the quoted text after the reply's fourth colon, the seconds left the number after its fifth (see
// ReadReply). A reply of any other shape changes nothing. The signed-record check (SHA1HashCheck) is
// kept for the server's signed records; the download does not ask for it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "framework/text/DateTime.h"
#include "meta/progression/MysteryBox.h"

class DailyWord : public eng::Script {
  public:
    enum class DailyWordRewardType { Coins = 0, MysteryBox = 1 };

    struct DailyWordReward {
        DailyWordRewardType type = DailyWordRewardType::Coins;
        int coins = 0;
        MysteryBox::Type mysteryBoxType = MysteryBox::Type::Normal;
    };

    struct DailyWordPayload {
        bool todayCompleted = false;
        int activeDayIndex = 0;
    };

    // The positions of the ten fields of a signed server record.
    enum class DailyWordServerData {
        wordIndex = 0,
        dailyWord = 1,
        year = 2,
        checksum = 3,
        month = 4,
        day = 5,
        hour = 6,
        minute = 7,
        second = 8,
        expireSeconds = 9
    };

    // The word and its seconds left, read from a reply.
    struct ServerWord {
        std::string word;
        int32_t secondsLeft = 0;
    };

    // Day 1 to day 5 of a streak (tests may replace them).
    static inline std::array<DailyWordReward, 5> REWARDS{
        {{DailyWordRewardType::MysteryBox, 0, MysteryBox::Type::Normal},
         {DailyWordRewardType::MysteryBox, 0, MysteryBox::Type::Normal},
         {DailyWordRewardType::Coins, 1050, MysteryBox::Type::Normal},
         {DailyWordRewardType::Coins, 1500, MysteryBox::Type::Normal},
         {DailyWordRewardType::MysteryBox, 0, MysteryBox::Type::Super}}};

    static constexpr int kRequestIntervalSeconds = 120;

    // The component of the scene, or null while there is none.
    static DailyWord* Instance();
    // Adds the component to the scene's kept objects once (the housekeeper at start-up).
    static void Init();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationQuit() override { stoppingFromEditor = true; }

    void DownloadDaily();
    void DownloadDailyIfExpired();
    void AutoSyncer(const std::string& screenName);

    static DailyWordReward GetRewardForDay(int dayIndex);
    static DailyWordPayload GetDailyWordPayload();
    static std::string GenerateKey();
    static std::string RandomString(int size);
    static int RandomNumber(int min, int max);
    static std::string GetSHA1Hash(std::string_view dataString);
    // Whether the record (ten fields in server-data order) carries the checksum of the key sent.
    static bool SHA1HashCheck(const std::vector<std::string>& rawData, std::string_view key);
    // The word of a reply that holds "word": split at every ":", the first ","-separated part of piece
    // 4 without its first and last character (the quotation marks) is the word, piece 5 without its
    // "}}" and trimmed the seconds left (a 32-bit integer). None, with the reason, when the reply has
    // fewer than six pieces, the word is empty, or the seconds are no integer.
    static std::optional<ServerWord> ReadReply(std::string_view replyText, std::string* reason = nullptr);
    // The component's lines in the engine log, as an error, a warning or information; `context` names
    // the object they concern.
    static void LogError(const std::string& msg, const eng::Node* context = nullptr);
    static void LogWarning(const std::string& msg, const eng::Node* context = nullptr);
    static void Log(const std::string& msg, const eng::Node* context = nullptr);

    // Requests sent by this process (tests).
    static inline int requestsSent = 0;

  private:
    eng::Routine DownloadRoutine();

    bool stoppingFromEditor = false;
    Tovrik::DateTime _lastRequestTime = Tovrik::DateTime::MinValue();
    eng::ScopedConnection _autoSyncer;
    // Weak: a world torn down without its destroy steps leaves no dangling instance behind.
    static inline eng::Ref<DailyWord> _instance;
};
