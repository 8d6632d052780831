#pragma once
// The award objects of the local player, built once from the award table and the profile's award text,
// which the manager rewrites after every state change of any award. It answers the awards screen and
// badges, tells the mystery box whether an old trophy can still be won, and builds and applies the award
// part of the cloud backup. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

#include "meta/progression/awards/Award.h"
#include "online/account/DataRestoreManager.h"

class AwardsManager {
  public:
    using Award = com::tovrik::awards::Award;
    using AwardId = com::tovrik::awards::AwardId;

    static AwardsManager& Instance();
    // Deactivates and drops every award (a new profile in tests; the restore rebuilds the same way).
    static void ResetForTests();

    void InitTrophies();
    void InitTrophiesIfNeeded() {
        if (!_hasInited) InitTrophies();
    }

    // The award texts by award, from a saved text; broken, unknown and repeated pieces are skipped.
    static std::map<AwardId, std::string> Parse(std::string_view s);
    std::string ToString();
    void SaveAwards();
    void OnMissionStateChanged(Award& award);

    // Collects the award's active tier as the awards screen does: the award stays shown among the
    // collectible ones (preview), moves its active tier on, and the tier's keys are queued for the
    // celebration, which pays them. False, nothing queued, for an award that is not collectible.
    bool PayOutAward(Award& award);

    std::vector<Award*> GetAwardsForState(AwardState state);
    std::vector<Award*> GetSortedListAwards();
    int GetNumberOfNewVisibleAwards() const;
    Award* GetAwardForId(AwardId id);
    bool ShouldSpawnOldTrophyForStat(Stat stat);
    bool AllowedToInsertFacebookElement() const;
    bool AllowedToInsertGameCenterElement() const;

    nlohmann::ordered_json CreateAwardsUploadData();
    void RestoreAwards(const std::map<AwardId, DataRestoreManager::ParsedAwardData>& parsedAwards);

    const std::vector<std::unique_ptr<Award>>& Awards() const { return _listAwards; }

  private:
    AwardsManager() = default;
    void DropAwards();
    std::string EntryOf(const Award& award) const;

    bool _hasInited = false;
    std::vector<std::unique_ptr<Award>> _listAwards;
    // Run start and end reach every award.
    eng::ScopedConnection _gameStarted, _gameEnded;
};
