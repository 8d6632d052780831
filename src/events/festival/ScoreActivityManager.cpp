/*
 * Turns the server's goal list into a ladder, follows the player's counter along it and pays each
 * goal once. LoadEntry feeds LoadData, which rebuilds the ladder and then lets RefreshBasicData
 * reset the stored progress if the activity id has changed. From then on RefreshItemState derives
 * each goal's state from the counter and the collected marks, and Collect acts on that state.
 * Counter and activity id live in the preferences and the marks in the profile, so the id stored
 * in both ties them together.
 */
#include "events/festival/ScoreActivityManager.h"

#include <algorithm>
#include <map>

#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/ProfileCodecs.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {
// A server count larger than this is no count a popup can reveal.
constexpr int kMaxBoxes = 20;
}  // namespace

// The order is the order of giving: CollectAward walks it from the front and stops at the first
// character whose collection is not complete.
const std::vector<int>& ScoreActivityManager::listRewardCharacters() {
    using C = Characters::CharacterType;
    static const std::vector<int> list = {static_cast<int>(C::nationalDayCharacter01),
                                          static_cast<int>(C::summerHolidayCharacter01),
                                          static_cast<int>(C::naZha),
                                          static_cast<int>(C::zombieboy),
                                          static_cast<int>(C::lionMan),
                                          static_cast<int>(C::wuchang),
                                          static_cast<int>(C::pandamm)};
    return list;
}

// Only the front entry is looked at, so a goal activity listed further down does not count.
bool ScoreActivityManager::HasActivityData() const {
    const auto& list = SpecificActivity::listActivitySystem;
    return !list.empty() && list.front().sortId == 3;
}

// The 0 given without data is also a real type, so a caller that must tell the two apart asks
// HasActivityData first.
int ScoreActivityManager::ActivityId() const {
    return HasActivityData() ? SpecificActivity::listActivitySystem.front().activityId : 0;
}

bool ScoreActivityManager::HasReachedTopScore() const {
    if (listScoreItem_.empty()) return true;
    return CurrentScore >= listScoreItem_.back().scoreRequired;
}

// The record's first line is the activity id the marks belong to, then one collected goal a line: a
// record of another activity (one whose reset was saved in the preferences and not yet in the profile)
// holds nothing for the counter's.
std::set<int> ScoreActivityManager::CollectedInProfile() const {
    // For activity 57 with goals 0 and 2 collected the list reads 57, 0, 2. An empty record and
    // one that starts with another id both give the empty set.
    const std::vector<int> record = ProfileCodecs::StringToList(
        PlayerInfo::Instance().Get<PlayerInfo::Key::ScoreActivityCollectedGoals>());
    if (record.empty() || record.front() != LastId) return {};
    return {record.begin() + 1, record.end()};
}

void ScoreActivityManager::WriteCollected(const std::set<int>& goals) const {
    std::string text;
    ProfileCodecs::AppendList(text, {LastId});
    ProfileCodecs::AppendSet(text, goals);
    // An empty set is stored as empty text, without the id line, and reads back as nothing
    // collected.
    PlayerInfo::Instance().Set<PlayerInfo::Key::ScoreActivityCollectedGoals>(goals.empty() ? "" : text);
}

bool ScoreActivityManager::IsCollected(int itemId) const {
    // Earlier versions marked a collected goal in the preference store only.
    return CollectedInProfile().count(itemId) > 0 || eng::Prefs::getInt(CollectKey(itemId), 0) == 1;
}

int ScoreActivityManager::HasCollectedAwardIndex() const {
    // Item ids rise with the required points, so the first hit from the back is the highest goal
    // collected, even if lower ones are still open.
    for (auto it = listScoreItem_.rbegin(); it != listScoreItem_.rend(); ++it)
        if (IsCollected(it->itemId)) return it->itemId;
    return -1;
}

// With goals at 100, 300 and 600, none collected, and a counter of 150, the states become 2, 1 and
// 0: the first is reached, the second lies ahead of a reached one, and the third has an unreached
// goal before it. A collected mark wins over the counter. The states are a snapshot, so they are
// stale once the counter changes.
void ScoreActivityManager::RefreshItemState() {
    const int counter = CurrentScore;
    int previous = 0;
    const std::set<int> collected = CollectedInProfile();
    for (ScoreItem& goal : listScoreItem_) {
        if (collected.count(goal.itemId) > 0 || eng::Prefs::getInt(CollectKey(goal.itemId), 0) == 1)
            goal.state = 3;
        else if (counter >= goal.scoreRequired)
            goal.state = 2;
        else if (counter < previous)
            goal.state = 0;
        else
            goal.state = 1;
        previous = goal.scoreRequired;
    }
}

bool ScoreActivityManager::CanCollectAward() {
    if (!HasActivityData()) return false;
    RefreshItemState();
    return std::any_of(listScoreItem_.begin(), listScoreItem_.end(),
                       [](const ScoreItem& g) { return g.state == 2; });
}

bool ScoreActivityManager::CanCollectChargeActivityAward() {
    if (!HasChargeActivityData()) return false;
    RefreshItemState();
    return std::any_of(listScoreItem_.begin(), listScoreItem_.end(),
                       [](const ScoreItem& g) { return g.state == 2; });
}

bool ScoreActivityManager::Collect(int itemId) {
    RefreshItemState();
    for (ScoreItem& goal : listScoreItem_) {
        if (goal.itemId != itemId) continue;
        if (goal.state != 2) return false;
        // The mark (with the marks earlier versions kept in the preferences) and every award reach the
        // disk in one write: a stop before it leaves the goal collectable, a stop after it finds it
        // collected and its awards waiting.
        eng::Prefs::save();  // the counter and the activity the marks belong to
        PlayerInfo::SaveBatch oneWrite;
        std::set<int> collected = CollectedInProfile();
        // State 3 also covers marks found only in the preferences, so this copies them into the
        // profile record along with the new one.
        for (const ScoreItem& other : listScoreItem_)
            if (other.state == 3) collected.insert(other.itemId);
        collected.insert(itemId);
        goal.state = 3;
        WriteCollected(collected);
        goal.CollectAward();
        PlayerInfo::Instance().SaveIfDirty();
        return true;
    }
    return false;
}

void ScoreActivityManager::LoadData(const MyJsonData::Json* actList) {
    listScoreItem_.clear();
    if (actList && actList->is_array()) {
        // Elements with the same "integral" are one goal with several awards, and the map sorts
        // the goals by it. Elements of 300, 100 and 300 points give goal 0 at 100 with one award
        // and goal 1 at 300 with two.
        std::map<int, ScoreItem> goals;
        for (const MyJsonData::Json& element : *actList) {
            if (!element.is_object()) continue;
            ChargeType = 1;
            const int required = MyJsonData::GetInt(element, "integral");
            ScoreItem& goal = goals[required];
            goal.scoreRequired = required;
            goal.listAward.push_back(
                {MyJsonData::GetInt(element, "awardtype"), MyJsonData::GetInt(element, "awardnum")});
        }
        int id = 0;
        for (auto& [required, goal] : goals) {
            goal.itemId = id++;
            listScoreItem_.push_back(std::move(goal));
        }
    }
    // A stored charge entry takes precedence over the front of the activity list. This runs after
    // the ladder is built because RefreshBasicData clears the marks of the goals it finds there.
    if (ChargeActivityBasicData)
        RefreshBasicData(*ChargeActivityBasicData);
    else if (HasActivityData())
        RefreshBasicData(SpecificActivity::listActivitySystem.front());
}

void ScoreActivityManager::RefreshBasicData(const SpecificActivitySystem& entry) {
    // Set before the early return, so the active flag is renewed on every load while progress is
    // kept as long as the id stays the same.
    isActivityActive_ = SpecificActivity::Instance().IsNewActivityActive(entry);
    if (entry.gameId == LastId) return;
    LastId = entry.gameId;
    CurrentScore = 0;
    for (const ScoreItem& goal : listScoreItem_) {
        eng::Prefs::setInt(CollectKey(goal.itemId), 0);
        eng::Prefs::setInt(SlideInKey(goal.itemId), 0);
    }
    WriteCollected({});
    HasShownGreenInfo(false);
}

void ScoreActivityManager::LoadEntry(const SpecificActivitySystem& entry, const MyJsonData::Json* actList) {
    // Stored before LoadData, which reads it to choose the entry whose activity it follows.
    if (entry.activityId == 2) ChargeActivityBasicData = entry;
    LoadData(actList);
}

void ScoreActivityManager::ScoreItem::CollectConsumablesAward(const Award& award) {
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::CollectActivityVirtualRaward;
    reward.awardTitle = Strings::Get("CHARGE_ACTIVITY_AWARD_TITLE");
    reward.rewardType = award.type == 1   ? CelebrationRewardType::keys
                        : award.type == 2 ? CelebrationRewardType::normalBoard
                                          : CelebrationRewardType::coins;
    reward.amount = award.amount;
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueueMysteryBox();
}

void ScoreActivityManager::ScoreItem::CollectAward() const {
    for (const Award& award : listAward) {
        // A character award needs no amount, so type 8 passes even with 0; other awards of 0 or
        // less pay nothing.
        if (award.amount <= 0 && award.type != 8) continue;
        if (award.type == 1 || award.type == 2 || award.type == 3) {
            CollectConsumablesAward(award);
        } else if (award.type == 7) {
            // A server amount of 500 boxes pays 20.
            const int boxes = std::min(award.amount, kMaxBoxes);
            for (int i = 0; i < boxes; ++i)
                RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
            RewardManager::QueuePendingMysteryboxesIfNeeded();
            UIScreenController::QueueMysteryBox();
        } else if (award.type == 8) {
            PlayerInfo& profile = PlayerInfo::Instance();
            bool given = false;
            // Pays the full price in tokens to the first unfinished character that has a model,
            // then stops, so one award touches one character.
            for (int c : listRewardCharacters()) {
                const auto type = static_cast<Characters::CharacterType>(c);
                if (profile.Collection().IsCollectionComplete(type)) continue;
                const std::optional<Characters::Model> model = Characters::Find(type);
                if (!model) continue;
                profile.Collection().CollectToken(type, model->Price, false, true);
                UIScreenController::ShowUnlockAnimationForCharacter(c, 0);
                CharacterScreen::needToRefreshSuperMysteryBoxRecyclableCharacter = true;
                given = true;
                break;
            }
            // With no character left to give, the award becomes 20 keys.
            if (!given) CollectConsumablesAward({1, 20});
        }
    }
}

// Clears memory only: the counter, the activity id and the marks in the preferences and the
// profile stay as they are.
void ScoreActivityManager::ResetForTests() {
    ChargeActivityBasicData.reset();
    ChargeType = 0;
    isActivityActive_ = false;
    listScoreItem_.clear();
}
