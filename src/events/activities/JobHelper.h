#pragma once
// One row of the heart ladder popup: step `activeHeartIndexItem` (1 to 5) of the ladder that the list's
// heart activity filled. It shows the step's hearts and keys (the last row names the ladder's grand
// prize with its keys) and a check mark once the player's collected hearts reach the step.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "events/activities/ActivityPrize.h"
#include "events/collection/CollectionRunHooks.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "ui/framework/Strings.h"

class JobHelper {
  public:
    static constexpr int kRows = 5;
    // 1 to 5; any other row shows nothing.
    int activeHeartIndexItem = 1;

    // The step's labels, written when the row first wakes.
    void Wake(eng::Node& row) const {
        const ActivityPrize* step = Step();
        if (!step) return;
        if (auto* hearts = Label(row, "Hearts")) hearts->text = std::to_string(step->_ModelsNum);
        if (auto* keys = Label(row, "Keys"))
            keys->text = activeHeartIndexItem == kRows
                             ? Strings::Get("VALENVTINE_REWARD", {std::to_string(step->_rewardKeysNum)})
                             : "x" + std::to_string(step->_rewardKeysNum);
    }

    // Each time the row is shown: the check mark follows the collected hearts; a reached step stays
    // complete.
    void RefreshJob(eng::Node& row) {
        const ActivityPrize* step = Step();
        if (!step) return;
        const bool reached = PlayerInfo::Instance().Collect().curActivityItemNum() >= step->_ModelsNum;
        if (eng::Node* check = row.findChild("Check")) check->activate(reached);
        if (reached) isCompleteReward = true;
    }

    bool hasValenvtineFinished() const { return isCompleteReward; }
    // Only ever marks the step complete.
    void hasValenvtineFinished(bool v) {
        if (v) isCompleteReward = true;
    }

  private:
    const ActivityPrize* Step() const {
        if (activeHeartIndexItem < 1 || activeHeartIndexItem > kRows) return nullptr;
        return &ActivityData::ActivityPrize[static_cast<std::size_t>(activeHeartIndexItem - 1)];
    }
    static ui::Label* Label(eng::Node& row, const char* path) {
        eng::Node* n = row.findChild(path);
        return n ? n->get<ui::Label>() : nullptr;
    }
    bool isCompleteReward = false;
};
