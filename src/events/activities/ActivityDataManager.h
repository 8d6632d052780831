#pragma once
// The activity list's manager as far as the run's screens use it until its subsystem lands: the
// housekeeper's start-up call (recorded) and the collect submissions of the pause and game-over
// screens, posted to "/collect/submit" through the social hub's signed forms.
#include <string>

#include "debug/StandInTrace.h"
#include "engine/platform/Prefs.h"

class ActivityDataManager {
  public:
    static ActivityDataManager& instance() {
        static ActivityDataManager m;
        return m;
    }
    void Init() { StandInTrace::Record("ActivityDataManager.Init"); }
    static inline double LastSubmitTime = 0;
    // The activity entry's info badge may show (preference "ShowActivityInfo", 1 until the entry is
    // pressed).
    static bool ShowActivityInfo() { return eng::Prefs::getInt("ShowActivityInfo", 1) != 0; }
    static void ShowActivityInfo(bool on) { eng::Prefs::setInt("ShowActivityInfo", on ? 1 : 0); }

    static constexpr const char* GREATWALL_SUBMIT_SCORE = "/collect/submit";
    // Adds the score to the player's Great Wall total; an accepted one (code 0 or 6002) marks the
    // run's count as uploaded.
    void StartCoroutineGreatWallSubmitScore(int score, const std::string& userinfo);
    // Adds gold boxes; a failure with an empty from shows the error banner.
    void StartCoroutineGoldBoxNum(int score, const std::string& userinfo, const std::string& from);
    // The four fragment counts of the fragment collection, sent as "1:a,2:b,3:c,4:d".
    void StartCoroutineCollectActivitySubmitFragment(int f1, int f2, int f3, int f4, const std::string& info);

  private:
    void Submit(const std::string& num, const std::string& info, const std::string& debris,
                void (*onDone)(bool accepted, const std::string& from), std::string from);
};
