/*
 * Keeps the lottery records in LotteryData and converts them to and from one stored text. Lottery
 * writes each record as type and three flags, closed by "||"; SetLottery splits such a text and
 * replaces the list through ParseRecord. AskAwards sends requests for the records with open flags,
 * and deleteLottery drops those whose award has arrived.
 */
#include "events/lottery/LotteryManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "online/account/NoticeOnlineSetting.h"

namespace {
// Ignores case, so the "True" and "False" that FlagText writes read back. The word passed to is()
// must be lower case, since only the text is lowered.
std::optional<bool> ParseFlag(std::string_view s) {
    auto is = [&s](std::string_view word) {
        return s.size() == word.size() && std::equal(s.begin(), s.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

const char* FlagText(bool v) {
    return v ? "True" : "False";
}
}  // namespace

std::optional<std::string> LotteryManager::GetLottery() const {
    return Lottery();
}

// The text is rebuilt on each call into text_, so the returned reference changes with the next
// call; GetLottery hands out a copy. One record of type 3 with only its user id sent gives
// "3|True|False|False||", and no records give no text.
const std::optional<std::string>& LotteryManager::Lottery() const {
    if (LotteryData.empty()) {
        text_.reset();
        return text_;
    }
    eng::Log::info("lotterydata+++++" + std::to_string(LotteryData.size()));
    if (!text_) text_.emplace();
    std::string& out = *text_;
    out.clear();
    for (const LotteryEntry& l : LotteryData) {
        out += std::to_string(l.activityType);
        out += '|';
        out += FlagText(l.hasSendUserId);
        out += '|';
        out += FlagText(l.hasSendPhoneNumber);
        out += '|';
        out += FlagText(l.hasGetAward);
        out += "||";
    }
    return text_;
}

// Reads up to four parts and ignores the rest. A bad type gives a default record; a bad or missing
// flag stops the reading but keeps what came before: "3|True|x|True" keeps type 3 and the first
// flag, and the last is not read.
LotteryManager::LotteryEntry LotteryManager::ParseRecord(std::string_view piece) {
    LotteryEntry record;
    std::string_view parts[4];
    std::size_t n = 0;
    for (std::size_t start = 0; n < 4;) {
        const std::size_t bar = piece.find('|', start);
        parts[n++] =
            piece.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    const auto fail = [] { eng::Log::error("setlottery error!!"); };
    int type = 0;
    const auto [p, ec] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), type);
    // The end pointer must reach the end of the part, so "3a" is refused and not read as 3.
    if (n < 1 || parts[0].empty() || ec != std::errc() || p != parts[0].data() + parts[0].size()) {
        fail();
        return record;
    }
    record.activityType = type;
    bool* flags[3] = {&record.hasSendUserId, &record.hasSendPhoneNumber, &record.hasGetAward};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<bool> v = i + 1 < n ? ParseFlag(parts[i + 1]) : std::nullopt;
        if (!v) {
            fail();
            return record;
        }
        *flags[i] = *v;
    }
    return record;
}

// No text leaves the records alone, while an empty text clears them.
// "3|True|False|False||5|False|False|False||" splits into three pieces, the last one empty, and
// gives two records.
void LotteryManager::SetLottery(const std::optional<std::string>& text) {
    if (!text) return;
    const std::string_view str = *text;
    eng::Log::info("setLottery" + *text);
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t sep = str.find("||", start);
        pieces.push_back(
            str.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start));
        if (sep == std::string_view::npos) break;
        start = sep + 2;
    }
    eng::Log::info("splitstrLength::::::::" + std::to_string(pieces.size()));
    // The stored text is the whole state: loading it again must not double the records.
    LotteryData.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The empty rest after the final "||" is no record; a last record whose "||" was cut off is.
        if (i + 1 == pieces.size() && pieces[i].empty()) break;
        // A piece that fails to parse still adds its record.
        LotteryData.push_back(ParseRecord(pieces[i]));
    }
    for (const LotteryEntry& l : LotteryData)
        eng::Log::info("atype: " + std::to_string(l.activityType) + "  userid  " + FlagText(l.hasSendUserId) +
                       "  phone:::  " + FlagText(l.hasSendPhoneNumber) + "   getaward  " +
                       FlagText(l.hasGetAward));
}

// One record can send both requests. The loop walks LotteryData itself, so the list must not grow
// or shrink while it runs.
void LotteryManager::AskAwards() {
    for (const LotteryEntry& l : LotteryData) {
        if (!l.hasSendUserId) NoticeOnlineSetting::instance().SendUserId(std::to_string(l.activityType));
        if (!l.hasGetAward) NoticeOnlineSetting::instance().HasGetAward(std::to_string(l.activityType));
    }
}

// Keeps the records still waiting for an award; once the last one is gone, Lottery gives no text.
void LotteryManager::deleteLottery() {
    std::erase_if(LotteryData, [](const LotteryEntry& l) { return l.hasGetAward; });
}
