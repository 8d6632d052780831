/*
 * Keeps the activity list as a JSON file in the data folder and answers requests for it with a
 * checksum line followed by the JSON body. The constructor settles the file once; after that each
 * reply reads it again, so an operator's edit shows in the next reply without a restart. Entries
 * goes through Reply and parses its body back, so both give the same filled-in times. DigestsReply
 * hashes the same source text, which is how a change of the list changes the digests. Without a
 * data folder DefaultList takes the file's place throughout.
 */
#include "services/ActivityList.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "engine/codec/Digest.h"
#include "engine/platform/FileRead.h"
#include "services/GameApi.h"
#include "services/Languages.h"

namespace services {

namespace {
// In seconds, the unit of the `now` passed to the replies.
constexpr std::int64_t kDay = 24 * 3600;
}

ActivityList::ActivityList(std::string dataDir)
    : path_(dataDir.empty() ? std::string() : std::move(dataDir) + "/" + kFileName) {
    if (path_.empty()) return;  // no data folder: the default list, in memory
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
        // A folder made before the list spoke both languages holds the earlier default: untouched by an
        // operator, it becomes the current default; an edited list stays as it is.
        std::string why;
        const std::optional<std::string> text = eng::readWholeFile(path_, &why, kMaxFileBytes);
        // Parsed values are compared, so spacing does not matter, but ordered_json also compares
        // the order of keys: a file with its keys rearranged counts as edited. A file that could
        // not be read is left alone.
        if (!text || nlohmann::ordered_json::parse(*text, nullptr, false) != ChineseOnlyDefault()) return;
    }
    // Reached when no file was found or when it still holds the earlier default; either way the
    // whole file is written anew.
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << DefaultList().dump(2) << "\n";
}

// Serves here only as the value the constructor compares a file with. Changing a text, a number or
// the order of keys would stop untouched old files from matching, and they would never be
// upgraded.
nlohmann::ordered_json ActivityList::ChineseOnlyDefault() {
    using J = nlohmann::ordered_json;
    J items = J::array();
    for (const auto& [name, score, type, num] :
         {std::tuple{"slick", 20000, 3, 500}, std::tuple{"zoz", 50000, 1, 3},
          std::tuple{"king", 100000, 2, 2}})
        items.push_back({{"name", name}, {"score", score}, {"prizetype", type}, {"prizenum", num}});
    J wall = {
        {"id", 2001},
        {"sortid", 5},
        {"type", 0},
        {"title", "长城收集赛"},
        {"content",
         "跑酷中收集长城砖块，收集越多排名越高；达到各档数量即得钥匙奖励，活动结束后前十名获得额外奖励。"}};
    J entry = {{"id", 1001},
               {"sortid", 1},
               {"title", "Runner's Challenge"},
               {"content", "Reach the scores with your runner and collect the prizes."},
               {"actlist", items}};
    return J{{"list", J::array({wall, entry})}};
}

// The entries carry no starttime or endtime, so Reply gives them a window around the current time
// and the default list does not run out. The Bilingual texts stay in both languages in the file
// and are resolved for each reply.
nlohmann::ordered_json ActivityList::DefaultList() {
    using J = nlohmann::ordered_json;
    J items = J::array();
    const struct {
        const char* name;
        int score;
        int prizeType;
        int prizeNum;
    } rewards[] = {{"slick", 20000, 3, 500}, {"zoz", 50000, 1, 3}, {"king", 100000, 2, 2}};
    for (const auto& r : rewards)
        items.push_back(
            {{"name", r.name}, {"score", r.score}, {"prizetype", r.prizeType}, {"prizenum", r.prizeNum}});
    // The collect ranking comes first: the game runs the first entry's ranking.
    J wall = {
        {"id", 2001},
        {"sortid", 5},
        {"type", 0},
        {"title", Bilingual("长城收集赛", "Great Wall Collection")},
        {"content",
         Bilingual(
             "跑酷中收集长城砖块，收集越多排名越高；达到各档数量即得钥匙奖励，活动结束后前十名获得额外奖励。",
             "Collect Great Wall bricks on your runs: the more you collect, the higher you rank. Each "
             "step of bricks earns keys, and the top ten win an extra prize when the event ends.")}};
    J entry = {{"id", 1001},
               {"sortid", 1},
               {"title", Bilingual("跑者挑战", "Runner's Challenge")},
               {"content", Bilingual("用你的跑者达到这些分数，领取奖励。",
                                     "Reach the scores with your runner and collect the prizes.")},
               {"actlist", items}};
    return J{{"list", J::array({wall, entry})}};
}

nlohmann::ordered_json ActivityList::Entries(std::int64_t now) const {
    const std::string reply = Reply(now, Languages());
    // The JSON starts after the first newline, behind the checksum. A failed reply has a code and
    // a message but no "data", and gives an empty array.
    const auto body = nlohmann::ordered_json::parse(reply.substr(reply.find('\n') + 1), nullptr, false);
    if (!body.is_object() || !body.contains("data")) return nlohmann::ordered_json::array();
    return body["data"]["list"];
}

std::string ActivityList::Reply(std::int64_t now, const Languages& languages) const {
    using J = nlohmann::ordered_json;
    J body;
    std::string why;
    const std::optional<std::string> text = path_.empty() ? std::optional<std::string>(DefaultList().dump())
                                                          : eng::readWholeFile(path_, &why, kMaxFileBytes);
    J file = text ? J::parse(*text, nullptr, false) : J();
    // Points into `file`, which must stay alive and unchanged while the entries are read. Null
    // stands for both a failed read and a wrong shape; the message below tells them apart.
    const J* list =
        file.is_object() && file.contains("list") && file["list"].is_array() ? &file["list"] : nullptr;
    if (!list) {
        body = {{"code", 1}, {"msg", text ? "the activity list is not {\"list\": [...]}" : why}};
    } else {
        J entries = J::array();
        // Each entry is copied, so the times and texts filled in here reach neither `file` nor the
        // disk.
        for (J entry : *list) {
            if (!entry.is_object()) continue;
            // A missing time is worked out from `now` at every reply, so the window moves along:
            // at now = 1000000 it runs from 913600 to 1604800. An entry that must really end needs
            // its own endtime.
            if (!entry.contains("starttime")) entry["starttime"] = now - kDay;
            if (!entry.contains("endtime")) entry["endtime"] = now + 7 * kDay;
            languages.resolve(entry);
            // The game reads these two as strings: an object of no language it knows gives its first text.
            for (const char* text : {"title", "content"})
                if (entry.contains(text) && !entry[text].is_string())
                    entry[text] = languages.pick(entry[text]);
            entries.push_back(std::move(entry));
        }
        body = {{"code", 0}, {"msg", ""}, {"data", {{"systime", now}, {"list", std::move(entries)}}}};
    }
    // Signed over the texts in the asked language: the very text sent.
    const std::string json = body.dump();
    return signedChecksum(json) + "\n" + json;
}

nlohmann::ordered_json ActivityList::DigestsReply(const Languages& languages) const {
    std::string why;
    const std::string text = path_.empty()
                                 ? DefaultList().dump()
                                 : eng::readWholeFile(path_, &why, kMaxFileBytes).value_or(std::string());
    // The configurations' texts follow the asked language, so the digests do: a game that changed its
    // language reads them afresh instead of showing what it cached in the other.
    std::string asked;
    // The order of the languages counts: "a" then "b" gives "a,b,", which hashes differently from
    // "b,a,".
    for (const std::string& language : languages.asked()) asked += language + ",";
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // The kind goes into the hash, so the digests differ from one another over the same list. The
    // text is hashed as stored, before Reply fills in times, so the passing of time alone does not
    // change them.
    for (const char* kind : {"readDrawActMd5", "readNewsMd5", "readLoginAwardMd5", "readRealPvpMd5"})
        data[kind] = codec::md5Hex(std::string(kind) + "\n" + asked + "\n" + text);
    return {{"code", 0}, {"msg", ""}, {"data", data}};
}

}  // namespace services
