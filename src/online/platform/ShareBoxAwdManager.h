#pragma once
// The celebration share and its reward: starts the celebration's screenshot share and, once a day,
// gives one normal mystery box when the platform reports the picture shared. For a player whose data
// is backed up (a bound phone number or unlocked restore) the box waits for the backup's answer.
//
// The day's grant is marked in the profile (HasShareBoxToday) and saved in the same write as the box,
// so a second report, a late answer or a restart gives nothing more that day.
//
// A scene component held by the celebration's share buttons; it owns its routine and its three
// subscriptions, which its destruction ends.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class ShareBoxAwdManager : public eng::Script {
  public:
    ShareBoxAwdManager() = default;
    // A copy (the celebration clones its label template, this component with it) starts idle: its
    // subscriptions are made by its own share, never shared with the source's.
    ShareBoxAwdManager(const ShareBoxAwdManager& other) : eng::Script(other) {}
    ShareBoxAwdManager& operator=(const ShareBoxAwdManager&) = delete;

    // A grant is waiting for the answer of a backup upload.
    bool _purchaseInProgress = false;

    void GotoShareScreenShot();
    // The platform reports the picture shared.
    void GivePrize();
    void ShareResultForWechat(const std::string& result);
    void CheckAwardCondition();
    // The backup's answer: 0 and 3304 grant, anything else shows the restore-data error.
    void GiveAward(int code);
    void GiveAward();

    void onDestroy() override;
    static void registerType();

  private:
    void Grant(bool withExtras);

    eng::ScopedConnection imgShared_;
    eng::ScopedConnection shareResult_;
    eng::ScopedConnection backupResult_;
};
