#pragma once
// The new-login award: a server-configured activity with a start and an end. While it runs the player
// claims one award set per server day, following login days 1, 2, 3 and so on, whatever number of
// calendar days passed between claims. The activity (window, id, title, text, the awards of each day)
// is downloaded when its digest changed, else read back from the copy kept in the profile; each load
// replaces the award list.
//
// A claim uploads the cloud backup first and is made only once the upload succeeds; the day is then
// marked and the profile saved before the rewards go to the reward keeper.
//
// Ownership: one object for the whole run (Instance). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/DateTime.h"

enum class ActivityMD5Type : int32_t;

class NewLoginAward {
  public:
    struct LoginAward {
        int day = 0;
        int type = 0;
        int num = 0;
        friend bool operator==(const LoginAward&, const LoginAward&) = default;
    };
    static constexpr const char* kPath = "/game/getTreasureProb";

    static NewLoginAward& Instance();

    std::string title;
    std::string sbuTitle;
    Tovrik::DateTime startTime, endTime;
    int pid = 0;
    std::vector<LoginAward> LoginAwardList;

    void GetLoginAwardInfo();
    void OnReadMD5KeySuccess(ActivityMD5Type type, bool isSame);
    void LoadLocalData();
    void LoadDataFromServer();
    void On_LoginInfoBack(int32_t resultCode, int32_t contentCode, const MyJsonData::Json* reply);
    // Loads one activity document; false when a value did not parse (the fields before it stay).
    bool LoadData(const MyJsonData::Json& data);
    bool IsInActivity() const;
    bool CanGetNewLoginAward() const;
    WelfareButton::ButtonState GetState(int day) const;
    int GetMaxDayLogin() const;
    void ResetAct();
    static Tovrik::DateTime ConvertSecondsToDateTime(int64_t seconds);
    Tovrik::TimeSpan GetTimeLeft() const;
    // The awards of one day, in list order.
    std::vector<LoginAward> AwardsOf(int day) const;
    // Marks the day claimed and saves, then queues its first two awards for the celebration. False
    // (nothing done) when the day is not claimable.
    bool Claim(int day);
    // Queues one award's reward (types 6 and 7 roll num boxes); other types queue nothing.
    static void PayAward(int type, int num);
    // Raised after a claim (the panel rebuilds its list).
    eng::Event<> claimed;

    static void ResetForTests();

  private:
    eng::ScopedConnection digest_;
};
