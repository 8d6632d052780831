#pragma once
// The chat layer in front of the friend-room transport: the chat table "RealPVPChat" (which emojis and
// fixed words exist, where each may be offered and in which order), the banned words of a room's free
// text ("Config/BannedWord", one a line, lines ending in "\r\n"), and one cool-down shared by every
// outgoing chat, room or race.
//
// One instance for the process; the table is read when it is first used. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/store/DataConfigReader.h"
#include "pvp/rooms/HRealPVPRoomManager.h"

struct RealPVPChatConfig {
    enum class ChatType : std::int32_t { Invalid = 0, Emoji = 1, Word = 2 };
    enum class ChatPlace : std::int32_t { All = 0, Room = 1, Game = 2 };
    enum class ChatInGamePlace : std::int32_t { Invalid = 0, GameStart = 1, Gaming = 2, GameEnd = 3 };

    std::int32_t ChatId = 0;
    std::int32_t Type = 0;
    std::int32_t Place = 0;
    std::int32_t InGamePlace = 0;
    std::int32_t Order = 0;
    std::string Content;
    std::string SpriteName;
    std::string audio;

    // The words shown for a fixed-word row in the chosen language: the text table's
    // "REAL_PVP_CHAT_<ChatId>" when it has one, else the row's own Content.
    std::string Words() const;

    std::string GetID() const { return std::to_string(ChatId); }
    bool CanShow(ChatPlace placeType, ChatInGamePlace ingamePlaceType) const {
        return (Place == static_cast<std::int32_t>(ChatPlace::All) ||
                Place == static_cast<std::int32_t>(placeType)) &&
               InGamePlace == static_cast<std::int32_t>(ingamePlaceType);
    }
};

template <>
struct CsvRecord<RealPVPChatConfig> {
    static constexpr std::string_view kTypeName = "RealPVPChat";
    static void Describe(CsvFieldTable<RealPVPChatConfig>& t);
};

class RealPVPChatManager {
  public:
    static constexpr float kChatCooldown = 2.0f;
    static constexpr const char* kBannedWordPath = "Config/BannedWord";

    static RealPVPChatManager& instance();
    RealPVPChatManager(const RealPVPChatManager&) = delete;
    RealPVPChatManager& operator=(const RealPVPChatManager&) = delete;

    const CsvTable<RealPVPChatConfig>& ConfigDict() const { return m_configDict; }
    const RealPVPChatConfig* GetChatConfig(std::int32_t chatId) const;

    // Sends to every racer of the race room; false (with the refusal's slide-in) when the last accepted
    // chat, room or race, is less than two seconds of real time old. Race chat is emojis and fixed words
    // with empty text, so no banned word is looked for.
    bool SendGameChat(RealPVPChatType type, std::int32_t chatId, const std::string& content);
    // The cool-down as above, after free text is refused when it holds a banned word; then the chat to
    // every member of the current room, this phone included.
    bool SendRoomChat(RealPVPChatType type, std::int32_t chatId, const std::string& content);
    // The same checks, then the chat to the receivers given (a lobby's members, this phone included).
    bool SendRoomChat(std::vector<std::string> receivers, RealPVPChatType type, std::int32_t chatId,
                      const std::string& content);

    // Whether the text holds a banned word, compared ordinally without regard to letter case. An empty
    // line of the list (a trailing line break too) is a word every text holds. Without the word list
    // every text counts as banned: free text is refused rather than let through unchecked.
    bool IsBannedWord(std::string_view content);
    // Whether a received race message may be shown: an emoji or fixed word only with its row.
    bool CanShowReceived(const HChatData& chat) const;

    // ---- the parts the sends are made of (tests) ----
    // Starts the cool-down at now and answers true, or answers false and leaves it.
    bool TakeCooldown(float now);
    // Reads the table and the words from texts instead of the resources; a missing word list is nullopt.
    void Load(std::string_view table, std::optional<std::string> bannedWords);
    // As if the last accepted chat were long past.
    void ResetCooldown() { m_lastChatTime = -kChatCooldown; }
    const std::vector<std::string>& bannedWords() const { return m_bannedWordList; }

  private:
    RealPVPChatManager();
    void LoadBannedWords();
    CsvTable<RealPVPChatConfig> m_configDict;
    // The lines of the word list in order, empty ones kept; each kept in capitals for the comparison.
    std::vector<std::string> m_bannedWordList;
    std::string m_folded;
    bool m_bannedWordsTried = false;
    bool m_bannedWordsLoaded = false;
    // Real time since start of the last accepted chat; 0 at first.
    float m_lastChatTime = 0.0f;
};
