#pragma once
// The cloud backup of the local player's profile: the one builder of the backup document (every saved
// section of the profile and of the feature stores that keep their own state, as one JSON object) and
// the one restorer that merges a downloaded document back into them.
//
// A restore is checked whole before anything is applied: every section is read into the parse holders
// first, and a document with a malformed value (a list text, a date or a version that does not parse, an
// award that is not an object) changes nothing and reports why; a section that is not an object only
// skips its own step. Each section then
// merges by its own kind: overwritten, only rising (best score, tiers, mission sets, tokens, awards),
// only switched on (purchases, ownership, per-day flags) or moved by the difference (stocks).
//
// Ownership: one object for the whole process (Instance). Main thread only.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/PowerupType.h"
#include "meta/progression/awards/Award.h"

class DataRestoreManager {
  public:
    using Json = MyJsonData::Json;
    using AwardId = com::tovrik::awards::AwardId;

    static DataRestoreManager& Instance();
    DataRestoreManager();
    ~DataRestoreManager();
    DataRestoreManager(const DataRestoreManager&) = delete;
    DataRestoreManager& operator=(const DataRestoreManager&) = delete;

    // Raised with false after a cloud restore granted double coins.
    static inline eng::Event<bool> eventRefreshDoubleCoin;
    // Raised once after a restore skipped mission sets.
    static inline eng::Event<> eventRefreshSkipMissions;
    // True only while an award restore runs.
    static inline bool NeedToStopAwardsSlideIn = false;
    // A restore changed the owned boards or characters: the board or character screen rebuilds its
    // list at its next refresh and clears the flag.
    static inline bool NeedToRefreshBoardScreen = false;
    static inline bool NeedToRefreshCharacterScreen = false;

    struct ParsedAwardData {
        int awardId = 0;
        int type = 0;
        int status = 0;
        std::string savedString;
        int state = 0;
        std::optional<int> num;
        std::optional<std::vector<int>> nums;
    };
    struct ParsedCharacterData {
        Characters::CharacterType characterType{};
        std::optional<std::vector<int>> themes;
    };
    struct ParsedHoverboardData {
        Rovurirediz::BoardType boardType{};
        std::optional<std::vector<int>> themes;
    };

    // One-shot requests of the once-a-day rewards: the next document carries the key and clears the flag.
    bool NeedToAddShareID = false;
    bool NeedToAddGiftID = false;
    bool NeedToAddCollectBoxTime = false;
    bool NeedToAddVideoTime = false;
    bool NeedToAddShareBoxTime = false;
    bool NeedToAddAppDLTime = false;
    // An automatic upload was started in this run (the backup requests start at most one).
    bool HasSavedRestoreData = false;

    // The whole document of the current profile, as JSON text. Consumes the one-shot flags; changes
    // nothing else but the awards' save. Throws std::runtime_error when the login-box day it must write
    // or the server's date does not parse.
    std::string CreateUploadJson();
    // The document as built, before it is written as text.
    Json CreateUploadDocument();

    // Applies a downloaded document. False (and why, when asked) when it is not an object or holds a
    // malformed value; then nothing at all was applied.
    bool RestoreData(const Json& downloadJson, std::string* why = nullptr);
    // The first group of sections only (ownership, purchases, treasures, activity and share records, the
    // frames and the red packet), with the same whole-document check; RestoreData runs it first.
    bool ParseAndRestoreBasicData(const Json& downloadJson, std::string* why = nullptr);
    // Whether RestoreData would take the document; nothing is applied and the holders are left alone.
    static bool CanRestore(const Json& downloadJson, std::string* why = nullptr);

    // The document of the last build, as built.
    Json uploadJson = Json::object();

    // The parse holders of the last checked document.
    int doubleCoin = 0;
    int missionLevel = 0;
    std::map<PowerupType, int> parsedUpgradeLevels;
    std::vector<ParsedCharacterData> listParsedCharacterData;
    std::vector<ParsedHoverboardData> listParsedHoverboardData;
    std::map<AwardId, ParsedAwardData> parsedAwards;

    // Date texts of the document: the profile's short date with "-" for "/", and back.
    static std::string DocumentDate(std::string text);
    static std::optional<std::string> ProfileDateText(std::string text);

  private:
    struct Checked;
    enum class Sections { None, Basic };
    bool CheckAndApply(const Json& doc, std::string* why, Sections apply);
    void ApplyBasic(const Json& doc, const Checked& checked);
    void ApplyRest(const Json& doc, const Checked& checked);
    // The check of the document the first group was applied from, for the rest of its restore.
    std::unique_ptr<Checked> checked_;
};
