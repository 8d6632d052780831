#include "pvp/rooms/RealPVPChatManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void CsvRecord<RealPVPChatConfig>::Describe(CsvFieldTable<RealPVPChatConfig>& t) {
    using C = RealPVPChatConfig;
    t.field("ChatId", &C::ChatId)
        .field("Type", &C::Type)
        .field("Place", &C::Place)
        .field("InGamePlace", &C::InGamePlace)
        .field("Order", &C::Order)
        .field("Content", &C::Content)
        .field("SpriteName", &C::SpriteName)
        .field("audio", &C::audio);
}

RealPVPChatManager& RealPVPChatManager::instance() {
    static RealPVPChatManager manager;
    return manager;
}

RealPVPChatManager::RealPVPChatManager() {
    if (!DataConfigReader::ReadCSV(m_configDict))
        eng::Log::error("RealPVPChatManager: table RealPVPChat not read; no emoji or word can be sent");
}

const RealPVPChatConfig* RealPVPChatManager::GetChatConfig(std::int32_t chatId) const {
    auto it = m_configDict.find(std::to_string(chatId));
    return it == m_configDict.end() ? nullptr : &it->second;
}

bool RealPVPChatManager::TakeCooldown(float now) {
    if (m_lastChatTime && now - *m_lastChatTime < kChatCooldown) return false;
    m_lastChatTime = now;
    return true;
}

bool RealPVPChatManager::SendGameChat(RealPVPChatType type, std::int32_t chatId, const std::string& content) {
    // The race panel sends only emojis and fixed words; free text would go past the word check.
    if (type == RealPVPChatType::FreeWord && IsBannedWord(content)) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("CHAT_REJECTED"), {"\n"}));
        return false;
    }
    if (!TakeCooldown(static_cast<float>(eng::Time::realtimeSinceStartup()))) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("CHAT_TOO_SOON")));
        return false;
    }
    HRealPVPRoomManager::CommitGameChat(type, chatId, content);
    return true;
}

bool RealPVPChatManager::SendRoomChat(RealPVPChatType type, std::int32_t chatId, const std::string& content) {
    const HRoomData* room = HRealPVPRoomManager::instance().roomData();
    if (room == nullptr) return false;
    std::vector<std::string> receivers;
    for (const auto& slot : room->members)
        if (slot) receivers.push_back(slot->id());
    return SendRoomChat(std::move(receivers), type, chatId, content);
}

bool RealPVPChatManager::SendRoomChat(std::vector<std::string> receivers, RealPVPChatType type,
                                      std::int32_t chatId, const std::string& content) {
    if (type == RealPVPChatType::FreeWord && IsBannedWord(content)) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("CHAT_REJECTED"), {"\n"}));
        return false;
    }
    if (!TakeCooldown(static_cast<float>(eng::Time::realtimeSinceStartup()))) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("CHAT_TOO_SOON")));
        return false;
    }
    HRealPVPRoomManager::instance().CommitRoomChat(std::move(receivers), type, chatId, content);
    return true;
}

namespace {
// ASCII letters fold to lower case; other bytes, Chinese among them, stay as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

void RealPVPChatManager::LoadBannedWords() {
    if (m_bannedWordsTried) return;
    m_bannedWordsTried = true;
    auto text = DataConfigReader::LoadText(kBannedWordPath);
    if (!text) {
        eng::Log::error("RealPVPChatManager: the banned word list is missing; free text is refused");
        return;
    }
    Load({}, std::move(text));
}

std::string RealPVPChatConfig::Words() const {
    const std::string id = "REAL_PVP_CHAT_" + std::to_string(ChatId);
    return Strings::Exists(id) ? Strings::Get(std::string_view(id)) : Content;
}

void RealPVPChatManager::Load(std::string_view table, std::optional<std::string> bannedWords) {
    if (!table.empty()) {
        try {
            DataConfigReader::ParseCSV(m_configDict, table, CsvRecord<RealPVPChatConfig>::kTypeName);
        } catch (const CsvConversionError& e) {
            eng::Log::error(std::string("RealPVPChatManager: ") + e.what());
        }
    }
    m_bannedWordsTried = true;
    m_bannedWordsLoaded = bannedWords.has_value();
    m_bannedWordList.clear();
    if (!bannedWords) return;
    const std::string clean = DataConfigReader::StripCarriageReturns(*bannedWords);
    // A line of blanks alone is no word: kept, it would ban every text with a space in it.
    auto blank = [](std::string_view line) {
        return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
    };
    for (std::string_view line : DataConfigReader::SplitLines(clean))
        if (!blank(line)) {
            std::string& word = m_bannedWordList.emplace_back(line);
            for (char& c : word) c = Lower(c);
        }
}

bool RealPVPChatManager::IsBannedWord(std::string_view content) {
    LoadBannedWords();
    if (!m_bannedWordsLoaded) return true;
    // Ordinal, letter case aside: the words are kept folded, the text is folded once per check.
    m_folded.assign(content);
    for (char& c : m_folded) c = Lower(c);
    for (const std::string& word : m_bannedWordList)
        if (m_folded.find(word) != std::string::npos) return true;
    return false;
}

bool RealPVPChatManager::CanShowReceived(const HChatData& chat) {
    switch (chat.chatType) {
        case RealPVPChatType::Emoji:
        case RealPVPChatType::FixedWord:
            return GetChatConfig(chat.chatId) != nullptr;
        case RealPVPChatType::FreeWord:
            return !IsBannedWord(chat.content);
        default:
            return false;
    }
}
