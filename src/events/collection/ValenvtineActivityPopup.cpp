/*
 * Shows the heart ladder of the current activity: title, dates, a progress bar and up to five step
 * rows. Init looks up the widgets, then Show fills them from the first activity entry, the
 * profile's heart count and ActivityData. ShowIfNeeded is the automatic way in and uses a flag in
 * the profile so that the popup is not queued again once it has been.
 */
#include "events/collection/ValenvtineActivityPopup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/collection/CollectionRunHooks.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {

using activitypage::Find;
using activitypage::FirstEntry;
using activitypage::SetText;

}  // namespace

void ValenvtineActivityPopup::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    mainTitle = Find<ui::Label>(root, "Title");
    valentineTimeTile = Find<ui::Label>(root, "Dates");
    mainSubtitle = Find<ui::Label>(root, "Subtitle");
    rewardLabel = Find<ui::Label>(root, "Reward");
    heartProgressText = Find<ui::Label>(root, "Progress/Text");
    heartProgressFg = Find<ui::Sprite>(root, "Progress/Fill");
    for (int i = 0; i < 5; ++i)
        jobHelperItems[static_cast<std::size_t>(i)] =
            root.findChild(("Step" + std::to_string(i + 1)).c_str());
}

void ValenvtineActivityPopup::Show() {
    UIPopUpScreen::Show();
    if (const SpecificActivitySystem* a = FirstEntry()) {
        SetText(mainTitle, a->activityTitle);
        SetText(valentineTimeTile,
                Strings::Get(
                    "ACTIVITY_SYSTEM_TIME",
                    {std::to_string(a->activityStartTime.Month()), std::to_string(a->activityStartTime.Day()),
                     std::to_string(a->activityEndTime.Month()), std::to_string(a->activityEndTime.Day())}));
    }
    SetText(mainSubtitle, Strings::Get("VALENTINE_ACTIVITY_SUBTITLE"));
    // The full bar is the last filled step: a ladder of fewer than five steps still has its total.
    totalNum = ActivityData::Total();
    const int current = PlayerInfo::Instance().Collect().curActivityItemNum();
    RefreshHeartProgressBar(current, totalNum);
    SetText(rewardLabel, Strings::Get("SLIDE_IN_KEY_AWARD_TIP_2"));
    for (std::size_t i = 0; i < jobHelperItems.size(); ++i) {
        eng::Node* row = jobHelperItems[i];
        // A layout may lack some step nodes; their rows are skipped.
        if (!row) continue;
        JobHelper& job = jobHelpers[i];
        // The one-based step number has to be in place before the row is woken and refreshed.
        job.activeHeartIndexItem = static_cast<int>(i) + 1;
        // A step without a threshold is unfilled, so its row is hidden.
        row->activate(ActivityData::ActivityPrize[i]._ModelsNum > 0);
        job.Wake(*row);
        job.RefreshJob(*row);
    }
}

void ValenvtineActivityPopup::RefreshHeartProgressBar(int currentHeartAmount, int totalHeartAmount) {
    // The total is checked to avoid dividing by zero: 12 of 30 gives 0.4 and 45 of 30 is held at
    // 1. Hearts with no filled step show a full bar, no hearts an empty one.
    if (currentHeartAmount != 0 && totalHeartAmount > 0)
        barValue_ = std::clamp(static_cast<float>(currentHeartAmount) / static_cast<float>(totalHeartAmount),
                               0.0f, 1.0f);
    else
        barValue_ = currentHeartAmount != 0 ? 1.0f : 0.0f;
    if (heartProgressFg) {
        heartProgressFg->depth = currentHeartAmount != 0 ? 5 : 2;
        // Even an empty bar keeps a width of 1.
        const float w = std::max(1.0f, kBarWidth * barValue_);
        heartProgressFg->width = static_cast<int>(w);
        eng::Vec3 p = heartProgressFg->node().xform().localPosition();
        // Moving the centre by half the width keeps the left end fixed while the bar grows. For a
        // bar 400 wide at 0.25, the width is 100 and x is -150, so it spans -200 to -100.
        heartProgressFg->node().xform().setLocalPosition({-kBarWidth / 2 + w / 2, p.y, p.z});
    }
    SetText(heartProgressText, std::to_string(currentHeartAmount) + " / " + std::to_string(totalHeartAmount));
}

void ValenvtineActivityPopup::ShowIfNeeded() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // A true flag means the popup was already queued. While a challenge tip is showing the flag is
    // left alone, so a later call can still queue it.
    if (!profile.Events().IfNeedShownACPopup() || FrontScreen::isChallengeTipShowing) return;
    UIScreenController::QueuePopup(kScreenName);
    profile.Events().IfNeedShownACPopup(true);
    // Saved at once, so the popup does not come back after a restart.
    profile.SaveIfDirty();
}

void ValenvtineActivityPopup::registerTypes() {
    eng::TypeRegistry::add<ValenvtineActivityPopup>("ValenvtineActivityPopup",
                                                    {UISCREEN_FIELDS(ValenvtineActivityPopup)});
}
