/*
 * Turns the current missions into panel text and skips the work when the last fill still holds.
 * Update fetches the missions, compares them with its cached copy and, on a difference, rewrites
 * boxes, lines, progress and goal. LabelAndNumberUpdate builds a line from the missions Update has
 * stored, so Update has to come first; it can also drop the cache to force another fill.
 */
#include "ui/ingame/MissionLines.h"

#include <cstdio>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

std::string formatted(std::string_view key, const std::vector<std::string>& args) {
    std::string out;
    const std::string text = Strings::Get(key);
    // When the arguments cannot be filled in, the unformatted text is shown instead.
    return Strings::Format(text, args, out) ? out : text;
}

// A mission's text; the generic line with its goal when the text table lacks the mission's own.
std::string missionText(std::string_view key, const std::vector<std::string>& args) {
    // The goal must be the first argument, so args may not be empty.
    if (key.empty() || !Strings::Exists(key)) return formatted("PAUSE_MISSION_FALLBACK", {args.front()});
    return formatted(key, args);
}

}  // namespace

std::string MissionLines::GoalText(int rawMultiplier) {
    // 29 gives "x30", while 30 and above give an empty text.
    return rawMultiplier >= 30 ? std::string() : "x" + std::to_string(rawMultiplier + 1);
}

int MissionLines::OneOfEach() {
    const GameStats* s = GameStats::Instance();
    // Each comparison adds 1 for a kind with no pickup: counts of 0, 2, 0 and 1 give 2. Without
    // stats all four count as missing.
    return s ? (s->doubleMultiplierPickups() == 0) + (s->coinMagnetsPickups() == 0) +
                   (s->superSneakerPickups() == 0) + (s->jetpackPickups() == 0)
             : 4;
}

void MissionLines::Update(const Widgets& w) {
    MissionsManager& manager = MissionsManager::Instance();
    _currentMissions = manager.GetMissionInfo();
    if (hasCached) {
        // A one-of-each mission rules out a match because its line counts pickups from GameStats,
        // which the progress compared here need not show.
        bool same = _cachedMissionSet == manager.currentMissionSet();
        for (int i = 0; i < 3 && same; ++i)
            same = _currentMissions[i].progress == _cachedMissionInfo[i].progress &&
                   _currentMissions[i].complete == _cachedMissionInfo[i].complete &&
                   _currentMissions[i].mission.type != MissionType::OneOfEachPowerup;
        if (same) return;
    }
    _cachedMissionInfo = _currentMissions;
    _cachedMissionSet = manager.currentMissionSet();
    // Set before the lines are written, since LabelAndNumberUpdate may clear it again.
    hasCached = true;
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        const bool complete = _currentMissions[i].complete;
        done += complete ? 1 : 0;
        if (ui::Toggle* box = w.checkBoxes[i]) box->setValue(complete);
        LabelAndNumberUpdate(i, w.labels[i], w.numbers[i]);
        if (ui::Label* l = w.labels[i]) l->color.a = complete ? 0.5f : 1.0f;
    }
    // Two of three done fills the bar to two thirds and passes "0.666667" to the label.
    const float share = static_cast<float>(done) / 3.0f;
    if (w.progressSlider) w.progressSlider->fillAmount = share;
    if (w.progressLabel) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(share));
        w.progressLabel->text = formatted("PAUSE_SCREEN_PROGRESS_DONE", {buf});
    }
    const int raw = PlayerInfo::Instance().Powerups().rawMultiplier();
    if (w.goalLabel) w.goalLabel->text = GoalText(raw);
    if (w.goalSprite) w.goalSprite->activate(raw >= 30);
}

void MissionLines::LabelAndNumberUpdate(int i, ui::Label* label, ui::Label* number) {
    const MissionInfo& m = _currentMissions[static_cast<std::size_t>(i)];
    const int g = m.mission.goal;
    const bool single = g == 1;
    if (m.complete) {
        const std::string_view key =
            single ? m.template_.ultraShortDescriptionSingle : m.template_.ultraShortDescription;
        if (label) label->text = missionText(key, {std::to_string(g)});
        if (number) number->text.clear();
        return;
    }
    // What is left to do: a goal of 10 with progress 4 gives 6.
    int second = g - m.progress;
    if (m.mission.type == MissionType::TimeDeath) {
        second = 0;
        if (UIScreenController::GetTopScreenName() == "PauseUI") {
            if (const Game* game = Game::Instance()) second = static_cast<int>(game->GetDuration());
            // The run's duration is not among the cached values, so the next fill must not be
            // skipped.
            hasCached = false;
        }
    } else if (m.mission.type == MissionType::OneOfEachPowerup) {
        second = OneOfEach();
    }
    const std::string_view key = single ? m.template_.descriptionSingle : m.template_.description;
    if (label) label->text = missionText(key, {std::to_string(g), std::to_string(second)});
    if (number) number->text = std::to_string(i + 1);
}
