#pragma once
// The goal activities of the server's list (sort id 3): a ladder of goals, each a required amount of
// points and its awards. Points gather over many runs or purchases in one stored counter; the entry's
// "type" says how they are earned (0 the runs' final scores, 1 the coins collected under the magnet,
// 2 the keys or coins bought: the charge goals). A goal the counter reaches is collected once, from
// "ScoreActivityPopup" or "ChargeActivityPopup".
//
// The counter, the activity it belongs to and each goal's banner mark live in the preference store; a
// new activity id resets them. The collected marks are a profile record of the activity they belong
// to, written in the same save as the awards they pay, so a stop keeps both or neither; a mark earlier
// versions kept in the preference store still counts. Main thread only.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/platform/Prefs.h"
#include "events/activities/SpecificActivity.h"

class ScoreActivityManager {
  public:
    struct ScoreItem {
        struct Award {
            int type = 0;
            int amount = 0;
        };
        int itemId = 0;
        // 0 a later goal, 1 the goal worked on, 2 reached and collectable, 3 collected.
        int state = 0;
        int scoreRequired = 0;
        std::vector<Award> listAward;
        // Pays every award once; the caller marks the goal collected first.
        void CollectAward() const;
        static void CollectConsumablesAward(const Award& award);
    };
    // An integer preference read and written in place (the key made once: the in-run HUD reads it
    // every frame).
    class PrefInt {
      public:
        explicit PrefInt(const char* key) : key_(key) {}
        operator int() const { return eng::Prefs::getInt(key_, 0); }
        PrefInt& operator=(int v) {
            eng::Prefs::setInt(key_, v);
            return *this;
        }
        PrefInt& operator+=(int v) { return *this = static_cast<int>(*this) + v; }

      private:
        std::string key_;
    };
    static constexpr const char* SAVE_COLLECT_AWARD_KEY = "HasCollectedScoreActivityAward";
    static constexpr const char* SLIDE_IN_MESSAGE_KEY = "ScoreActivitySlideInMessage";

    static ScoreActivityManager& Instance() {
        static ScoreActivityManager m;
        return m;
    }

    // The activity list's first entry is a goal activity.
    bool HasActivityData() const;
    // That entry's "type" (0 when there is none).
    int ActivityId() const;
    bool IsActivityActive() const { return isActivityActive_; }
    bool HasChargeActivityData() const { return ChargeActivityBasicData.has_value(); }
    // The charge-goal entry, once one was listed.
    std::optional<SpecificActivitySystem> ChargeActivityBasicData;
    // What a purchase counts: 0 coins bought, 1 keys bought (1 once a ladder was loaded).
    int ChargeType = 0;
    const std::vector<ScoreItem>& ListScoreItem() const { return listScoreItem_; }
    std::vector<ScoreItem>& ListScoreItem() { return listScoreItem_; }

    PrefInt CurrentScore{"ScoreActivityCurrentScore"};
    PrefInt LastId{"ScoreActivityId"};
    // The charge hint on the front screen was seen.
    static bool HasShownGreenInfo() { return eng::Prefs::getInt("ScoreActivityGreenInfo", 0) == 1; }
    static void HasShownGreenInfo(bool v) { eng::Prefs::setInt("ScoreActivityGreenInfo", v ? 1 : 0); }
    static std::string CollectKey(int itemId) { return SAVE_COLLECT_AWARD_KEY + std::to_string(itemId); }
    static std::string SlideInKey(int itemId) { return SLIDE_IN_MESSAGE_KEY + std::to_string(itemId); }

    // The counter has reached the last goal; an empty ladder counts as topped, so nothing is added to
    // a ladder that has no goal to reach.
    bool HasReachedTopScore() const;
    // The highest goal collected, -1 for none.
    int HasCollectedAwardIndex() const;
    // The goal of the counter's activity was collected.
    bool IsCollected(int itemId) const;
    void RefreshItemState();
    bool CanCollectAward();
    bool CanCollectChargeActivityAward();
    // Collects a goal that is reached and not yet collected: its collected mark and its awards are
    // saved in one profile write. False for any other goal.
    bool Collect(int itemId);

    // Builds the ladder from an entry's "actlist" and then follows its activity (RefreshBasicData).
    void LoadData(const MyJsonData::Json* actList);
    void RefreshBasicData(const SpecificActivitySystem& entry);
    // Called by the list parser for every goal entry.
    void LoadEntry(const SpecificActivitySystem& entry, const MyJsonData::Json* actList);

    // The characters a character award gives, the first not completed.
    static const std::vector<int>& listRewardCharacters();

    void ResetForTests();
    void ActiveForTests(bool v) { isActivityActive_ = v; }

  private:
    // The goals the profile's record holds collected for the counter's activity.
    std::set<int> CollectedInProfile() const;
    void WriteCollected(const std::set<int>& goals) const;

    bool isActivityActive_ = false;
    std::vector<ScoreItem> listScoreItem_;
};
