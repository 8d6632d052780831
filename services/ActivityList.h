#pragma once
// The running activities the local services announce ("/game/getnewactivity") and the configuration
// digests ("/game/readActMd5"). The list is the JSON file "activities.json" in the services' data
// folder, written with a default list on first use and read again on every request, so an operator
// may edit it while the services run:
//
//   {"list": [{"id": 2001, "sortid": 5, "type": 0, "title": "...", "content": "..."},
//             {"id": 1, "sortid": 1, "title": "...", "content": "...", "starttime": 0, "endtime": 0,
//              "actlist": [{"name": "slick", "score": 20000, "prizetype": 3, "prizenum": 500}, ...]}]}
//
// A text ("title", "content" or any other) may be a plain string or an object of texts by language,
// sent as the asked language's string (services/Languages.h).
// An entry without "starttime" runs since yesterday and one without "endtime" for another week, both
// counted from the request. The reply is the checksum line (the request checksum of the JSON text)
// followed by {"code":0,"msg":"","data":{"systime":now,"list":[...]}}; an unreadable file answers
// code 1 with its reason, so the game keeps its cached list.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

class Languages;

class ActivityList {
  public:
    static constexpr const char* kFileName = "activities.json";
    // The file beyond this size is refused (it is an operator's hand-written list).
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    explicit ActivityList(std::string dataDir);

    // The whole signed reply text of the list download at a time (seconds since the epoch), its texts
    // in the asked languages.
    std::string Reply(std::int64_t now, const Languages& languages) const;
    // The entries as the list reply gives them at that time (times filled in, texts in the fallback
    // language); empty when unreadable.
    nlohmann::ordered_json Entries(std::int64_t now) const;
    // The digests reply: one digest per configuration kind, changing when the list file changes and
    // with the asked languages.
    nlohmann::ordered_json DigestsReply(const Languages& languages) const;
    // The default list the file starts with.
    static nlohmann::ordered_json DefaultList();
    // The default list of earlier versions (its texts in one language each): a file that still holds
    // it is written again with DefaultList().
    static nlohmann::ordered_json ChineseOnlyDefault();
    std::string path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace services
