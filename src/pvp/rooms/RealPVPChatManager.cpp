/*
 * Gates outgoing race and room chat and answers lookups in the chat table. A send passes its
 * checks here and is then handed to HRealPVPRoomManager; a refused one queues a slide-in, except a
 * room send without a room, which just returns false. Race and room sends share m_lastChatTime, so
 * either holds back the other. The table is read in the constructor, while the banned words wait
 * for the first IsBannedWord call.
 */
#include "pvp/rooms/RealPVPChatManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/text/CaseMapping.h"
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

// Rows are found by the decimal text of their id, so 302 is looked up as "302". The pointer leads
// into m_configDict; don't keep it across a Load that reads a table.
const RealPVPChatConfig* RealPVPChatManager::GetChatConfig(std::int32_t chatId) const {
    auto it = m_configDict.find(std::to_string(chatId));
    return it == m_configDict.end() ? nullptr : &it->second;
}

// A refused call leaves m_lastChatTime alone, so repeated tries don't lengthen the wait: after a
// chat at 10.0, 11.9 is refused and 12.0 passes. As the field starts at 0, calls in the first two
// seconds are refused too.
bool RealPVPChatManager::TakeCooldown(float now) {
    if (now - m_lastChatTime < kChatCooldown) return false;
    m_lastChatTime = now;
    return true;
}

bool RealPVPChatManager::SendGameChat(RealPVPChatType type, std::int32_t chatId, const std::string& content) {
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
    // Comes before the cool-down, so a text refused for its words doesn't start a new wait. Other
    // chat types skip the check.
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

void RealPVPChatManager::LoadBannedWords() {
    if (m_bannedWordsTried) return;
    // Set before the read, so a missing list is looked for only once; m_bannedWordsLoaded then
    // stays false until Load supplies a list.
    m_bannedWordsTried = true;
    auto text = DataConfigReader::LoadText(kBannedWordPath);
    if (!text) {
        eng::Log::error("RealPVPChatManager: the banned word list is missing; free text is refused");
        return;
    }
    // The empty table argument makes Load leave the chat rows as they are.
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
            // A conversion error is only logged; the word list below is still replaced.
            eng::Log::error(std::string("RealPVPChatManager: ") + e.what());
        }
    }
    // Set even for nullopt, so LoadBannedWords won't later replace what was given here with the
    // resource.
    m_bannedWordsTried = true;
    m_bannedWordsLoaded = bannedWords.has_value();
    m_bannedWordList.clear();
    if (!bannedWords) return;
    // Split at every "\r\n", empty pieces kept; a line end alone ("\n") is part of its word.
    const std::string_view text = *bannedWords;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find("\r\n", start);
        // For the last piece at is npos, so the length is far too large and substr cuts it at the
        // end of the text: "ab\r\ncd" gives "AB" and "CD".
        m_bannedWordList.push_back(Tovrik::Common::ToUpperText(text.substr(start, at - start)));
        if (at == std::string_view::npos) break;
        start = at + 2;
    }
}

bool RealPVPChatManager::IsBannedWord(std::string_view content) {
    LoadBannedWords();
    if (!m_bannedWordsLoaded) return true;
    // Ordinal, letter case aside: the words are kept in capitals, the text is put in capitals once.
    m_folded = Tovrik::Common::ToUpperText(content);
    for (const std::string& word : m_bannedWordList)
        if (m_folded.find(word) != std::string::npos) return true;
    return false;
}

bool RealPVPChatManager::CanShowReceived(const HChatData& chat) const {
    const bool needsRow =
        chat.chatType == RealPVPChatType::Emoji || chat.chatType == RealPVPChatType::FixedWord;
    return !needsRow || GetChatConfig(chat.chatId) != nullptr;
}
