/*
 * Fills the mission popup from the mission manager and the player's profile, and redraws only when
 * something it compares has changed. Init writes the fixed captions, while Show leads into
 * RefreshContents, which compares the current missions with the cached copy and then rewrites
 * texts, numbers, progress and reward lines. The check boxes follow in a routine a frame later.
 * LabelAndNumberUpdate can drop the cache for a mission whose text depends on the running time, so
 * the next refresh draws again. Labels the layout leaves out are skipped.
 */
#include "ui/celebration/MissionPopup.h"

#include <charconv>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/celebration/UIPanelStaticDelayer.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

// If Strings::Format reports failure, the unfilled text is returned and the output dropped, so the
// label still shows something.
std::string Format(std::string_view id, const std::vector<std::string>& args) {
    std::string out;
    // A mission text the table does not carry reads as the general mission text.
    const std::string text = Strings::Get(!id.empty() && Strings::Exists(id) ? id : "PAUSE_MISSION_FALLBACK");
    return Strings::Format(text, args, out) ? out : text;
}

// The layout may list fewer than three entries; a missing one comes back as null, which callers
// have to check before use.
template <typename T>
T* At(const std::vector<T*>& v, std::size_t i) {
    return i < v.size() ? v[i] : nullptr;
}

void Set(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

}  // namespace

// Counts the pickup counters that are still zero. With one magnet and two jetpacks picked up and
// nothing else, the result is 2; repeated pickups of one kind count once.
int MissionPopup::oneOfEach() {
    Game* game = Game::Instance();
    GameStats* stats = GameStats::Instance();
    if (!game || !game->IsInGame.Value() || !stats) return 4;
    int n = 0;
    for (int picked : {stats->doubleMultiplierPickups(), stats->coinMagnetsPickups(),
                       stats->superSneakerPickups(), stats->jetpackPickups()})
        n += picked == 0 ? 1 : 0;
    return n;
}

std::string MissionPopup::Title() {
    return Strings::Get("MISSION_POPUP_MISSION_SET_NUMBER") + " " +
           std::to_string(PlayerInfo::Instance().Missions().missionCompletedSum());
}

// These captions do not depend on mission state, so RefreshContents leaves them alone. The title
// is the exception: it carries the number of completed sets and is written again on each redraw.
void MissionPopup::Init() {
    UIPopUpScreen::Init();
    Set(goshop, Strings::Get("MISSION_OPEN_STORE"));
    if (popupMainTitleLabel) {
        Set(popupMainTitleLabel, Title());
        Set(rewardTitleShadow, Title());
    }
    Set(missionsDescriptionLabel, Strings::Get("MISSION_POPUP_DESCRIPTION"));
    Set(rewardLabel, Strings::Get("MISSION_POPUP_REWARD"));
}

void MissionPopup::Show() {
    UIPopUpScreen::Show();
    // Runs before the refresh, so that whatever it changes in the mission state is already in what
    // gets compared and drawn.
    PlayerInfo::Instance().Missions().CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    RefreshContents();
}

void MissionPopup::RefreshContents() {
    auto& manager = MissionsManager::Instance();
    _currentMissions = manager.GetMissionInfo();
    if (hasCached) {
        // The set number is compared as well as the missions, because a new set can carry the same
        // values as the old one, for example no progress and nothing complete in all three.
        bool same = _cachedMissionSet == manager.currentMissionSet();
        for (std::size_t i = 0; i < 3 && same; ++i)
            same = _cachedMissionInfo[i].progress == _currentMissions[i].progress &&
                   _cachedMissionInfo[i].complete == _currentMissions[i].complete;
        if (same) return;
    }
    ++_redraws;
    auto& p = PlayerInfo::Instance();
    const int level = p.Missions().missionCompletedSum();
    if (popupMainTitleLabel) {
        Set(popupMainTitleLabel, Title());
        Set(rewardTitleShadow, Title());
    }
    if (node().isActiveInTree()) {
        // The panel redraws while the rows change, then settles again.
        if (auto* panel = node().get<ui::Panel>()) {
            panel->isStatic = false;
            // Started after the panel stops being static, so the check boxes change while it still
            // redraws.
            startRoutine(_changeMissionCheckboxes(1));
            if (auto* delayer = node().get<UIPanelStaticDelayer>())
                delayer->startRoutine(delayer->SetStaticDelayed(3, panel));
        }
    }
    // Must come before the loop below: LabelAndNumberUpdate may set this back to false, and
    // setting it afterwards would undo that and freeze the run time in the text.
    hasCached = true;
    for (std::size_t i = 0; i < 3; ++i)
        LabelAndNumberUpdate(static_cast<int>(i), At(MissionLabel, i), At(MissionNumber, i));
    int done = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Completed missions are dimmed to half. The full value is written too, since the same
        // label may have been dimmed for an earlier set.
        if (auto* l = At(MissionLabel, i)) l->setAlpha(_currentMissions[i].complete ? 0.5f : 1);
        done += _currentMissions[i].complete ? 1 : 0;
    }
    _cachedMissionInfo = _currentMissions;
    _cachedMissionSet = manager.currentMissionSet();
    // The share of completed missions, not of their progress: two complete out of three give about
    // 0.667, however far the third has come.
    const float f = static_cast<float>(done) / 3.0f;
    if (missionProgressSlider) missionProgressSlider->setValue(f);
    char fraction[16];
    // to_chars writes no terminating zero, so the string is built from the start and end pointers.
    // One third becomes "0.33333334", which fits the buffer.
    const auto end = std::to_chars(fraction, fraction + sizeof fraction, f).ptr;
    Set(progressLabel, Format("MISSION_POPUP_PROGRESS_DONE", {std::string(fraction, end)}));
    Set(MissionSetLabel,
        Strings::Get(level <= 30 ? "MISSION_POPUP_MISSION_SET_TIP" : "MISSION_POPUP_MISSION_SET_TIP2"));
    // Below the top value the reward is the next multiplier: 4 shows "x5" and 29 shows "x30". At
    // 30 both goal labels are emptied and the sprite takes their place.
    const int r = p.Powerups().rawMultiplier();
    const bool top = r == 30;
    // Each shadow is written before its label.
    const std::string line1 = Strings::Get(top ? "MISSION_POPUP_SUPER" : "MISSION_POPUP_SCORE");
    const std::string line2 = Strings::Get(top ? "MISSION_POPUP_MYSTERY_BOX" : "MISSION_POPUP_MULTIPLIER");
    Set(rewardTextLine1Shadow, line1);
    Set(RewardExplanationLine1, line1);
    Set(rewardTextLine2Shadow, line2);
    Set(RewardExplanationLine2, line2);
    Set(missionGoalLabel, top ? std::string() : "x" + std::to_string(r + 1));
    Set(missionGoalLabelLine2, top ? std::string() : Strings::Get("MISSION_POPUP_SCORE"));
    if (MissionGoalSprite) MissionGoalSprite->node().activate(top);
}

// A complete mission gets its ultra-short text, filled with the goal alone, and no number.
// Otherwise the text gets the goal and a second value that depends on the mission type. A goal of
// 1 selects the singular wording in both cases.
void MissionPopup::LabelAndNumberUpdate(int k, ui::Label* text, ui::Label* number) {
    const MissionInfo& m = _currentMissions[static_cast<std::size_t>(k)];
    const int g = m.mission.goal;
    if (m.complete) {
        Set(text, Format(g == 1 ? m.template_.ultraShortDescriptionSingle : m.template_.ultraShortDescription,
                         {std::to_string(g)}));
        Set(number, "");
        return;
    }
    // By default the amount still missing: goal 10 with progress 4 gives 6.
    int second = g - m.progress;
    if (m.mission.type == MissionType::TimeDeath) {
        second = 0;
        if (UIScreenController::GetTopScreenName() == "PauseUI") {
            if (Game* game = Game::Instance()) second = static_cast<int>(game->GetDuration());
            // The run time changes under the pause screen: the next show redraws.
            hasCached = false;
        }
    } else if (m.mission.type == MissionType::OneOfEachPowerup) {
        // Taken from the run's pickup counters instead of the stored progress.
        second = oneOfEach();
    }
    Set(text, Format(g == 1 ? m.template_.descriptionSingle : m.template_.description,
                     {std::to_string(g), std::to_string(second)}));
    Set(number, std::to_string(k + 1));
}

eng::Routine MissionPopup::_changeMissionCheckboxes(int delayFrames) {
    for (int i = 0; i < delayFrames; ++i) co_yield eng::NextFrame{};
    // The missions are read after the wait, so a refresh in between is reflected in the boxes.
    for (std::size_t i = 0; i < 3; ++i)
        if (auto* t = At(MissionCheckBox, i)) t->setValue(_currentMissions[i].complete);
}

// Also bound by name in ENG_MESSAGES in the header, so a rename has to cover both.
void MissionPopup::GoShop() {
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("UpgradesUI_shop");
}

// Swaps each widget pointer for its counterpart in the clone map. A new widget field has to be
// added here as well as in registerType, or a cloned popup would keep pointing at the source's
// widget. The cached missions are plain values and need no mapping.
void MissionPopup::remapReferences(const eng::CloneMap& map) {
    for (auto*& t : MissionCheckBox) t = map.map(t);
    for (auto*& l : MissionLabel) l = map.map(l);
    for (auto*& l : MissionNumber) l = map.map(l);
    missionProgressSlider = map.map(missionProgressSlider);
    for (ui::Label** l : {&progressLabel, &missionGoalLabel, &missionGoalLabelLine2, &MissionSetLabel,
                          &RewardExplanationLine1, &RewardExplanationLine2, &popupMainTitleLabel,
                          &rewardTextLine1Shadow, &rewardTextLine2Shadow, &rewardTitleShadow, &goshop,
                          &missionsDescriptionLabel, &rewardLabel, &missionsLabel})
        *l = map.map(*l);
    MissionGoalSprite = map.map(MissionGoalSprite);
}

void MissionPopup::registerType() {
    // The layout lists the three check boxes, labels and numbers in mission order.
    eng::TypeRegistry::add<MissionPopup>("MissionPopup", {UISCREEN_FIELDS(MissionPopup),
                                                          ENG_FIELD(MissionPopup, MissionCheckBox),
                                                          ENG_FIELD(MissionPopup, MissionLabel),
                                                          ENG_FIELD(MissionPopup, MissionNumber),
                                                          ENG_FIELD(MissionPopup, missionProgressSlider),
                                                          ENG_FIELD(MissionPopup, progressLabel),
                                                          ENG_FIELD(MissionPopup, missionGoalLabel),
                                                          ENG_FIELD(MissionPopup, missionGoalLabelLine2),
                                                          ENG_FIELD(MissionPopup, MissionGoalSprite),
                                                          ENG_FIELD(MissionPopup, MissionSetLabel),
                                                          ENG_FIELD(MissionPopup, RewardExplanationLine1),
                                                          ENG_FIELD(MissionPopup, RewardExplanationLine2),
                                                          ENG_FIELD(MissionPopup, popupMainTitleLabel),
                                                          ENG_FIELD(MissionPopup, rewardTextLine1Shadow),
                                                          ENG_FIELD(MissionPopup, rewardTextLine2Shadow),
                                                          ENG_FIELD(MissionPopup, rewardTitleShadow),
                                                          ENG_FIELD(MissionPopup, goshop),
                                                          ENG_FIELD(MissionPopup, missionsDescriptionLabel),
                                                          ENG_FIELD(MissionPopup, rewardLabel),
                                                          ENG_FIELD(MissionPopup, missionsLabel)});
}
