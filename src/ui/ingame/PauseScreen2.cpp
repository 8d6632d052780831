/*
 * Drives the classic pause layout, whose top part has two faces: the daily-word streak while the
 * word is open, the top-run countdown with 3D medals once it is complete. Show pauses the run,
 * picks the face by switching one off and the other on, then updates the missions, the promotion
 * picture and the uploads. The medals live on a UIModelStage found in Init; they are made when the
 * top run shows, placed by a routine at the end of the frame, and destroyed when the face changes
 * or the screen hides. Mission lines are left to MissionLines, which receives this screen's
 * widgets.
 */
#include "ui/ingame/PauseScreen2.h"

#include <algorithm>
#include <cmath>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/DailyWord.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "shop/ads/AdManager.h"
#include "shop/offers/GiftManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/MissionLines.h"
#include "ui/ingame/PauseScreenContent.h"
#include "ui/ingame/PauseUploads.h"
#include "ui/ingame/ResumeButtonHelper.h"
#include "ui/ingame/UIModelStage.h"

namespace {

// Takes null, so callers can switch optional layout parts without checking each one.
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// False on either of the two editions named here; Show then leaves the promotion picture's state
// alone.
bool AdsAllowedOnEdition() {
    return !Corvala::Version_CM() && !Corvala::Version_Halvex();
}

}  // namespace

void PauseScreen2::AdjustToResolution() {
    UIScreen::AdjustToResolution();
    UIScreenController* controller = UIScreenController::Instance();
    // Without a controller the root is searched for among the parents instead, and the promotion
    // sizes below are left as they are.
    isOnLoadScreen = controller == nullptr;
    const ui::Root* root = controller ? controller->root : node().findInParents<ui::Root>(true);
    if (!root) {
        eng::Log::info("Root is not set in UIScreenController");
        return;
    }
    const int h = root->manualHeight;
    // Only the part above 480 counts: a height of 620 adds 140 / -70 * 0.01 = -0.02 to the offset,
    // while 480 or less adds nothing.
    if (h > 480 && missionHelperAnchor)
        missionHelperAnchor->relativeOffset.y += static_cast<float>(h - 480) / -70.0f * 0.01f;
    if (isOnLoadScreen || !IsScreenHeightOutOfProportion() || !pauseAdTexture || !BgAdTexture) return;
    // The width follows from the height at 53 : 80, rounded to the nearest whole unit. A node
    // without a widget is left alone.
    const auto fit = [](eng::Node* n, int height) {
        if (auto* w = n->get<ui::Widget>())
            w->setSize(static_cast<int>(std::lround(height * 53.0 / 80.0)), height);
    };
    // With a layout height of 944 the picture is 800 high and 530 wide, its background 809 high
    // and 536 wide, so the background stands out a little around it.
    fit(pauseAdTexture, h - 144);
    fit(BgAdTexture, h - 135);
}

void PauseScreen2::Init() {
    UIScreen::Init();
    shared_ = this;
    // Looked up once here; when it is null the top run still shows its countdown, only without
    // medals.
    stage_ = node().get<UIModelStage>();
    // Show replaces the text of topTitleLabel later, with the top-run title or the collect-letters
    // title, so the one set here lasts only until then.
    auto set = [](ui::Label* l, const char* id) {
        if (l) l->text = Strings::Get(id);
    };
    set(topTitleLabel, "PAUSE_UI_TITLE");
    set(collectLettersLabel, "PAUSE_UI_COLLECT_LETTERS");
    set(missionsLabel, "PAUSE_UI_MISSIONS");
    set(homeButtonLabel, "PAUSE_UI_HOME");
    set(settingsButtonLabel, "COIN_SCREEN_STORE");
    set(resumeButtonLabel, "PAUSE_UI_RESUME");
    set(nextChallengeLable, "PAUSE_UI_NEXT_CHALLENGE");
    set(comeBackLabel, "PAUSE_UI_COME_BACK");
    // The platform facade offers no promotion in this build: the picture stays hidden everywhere.
    activate(pauseAdTexture, false);
    activate(BgAdTexture, false);
    activate(CloseAd, false);
    CreateTimers();
}

// Makes the two countdowns from one template. An empty template name is accepted silently, a name
// that cannot be loaded is logged; in both cases timers not already set stay null, and the code
// that uses them checks for that.
void PauseScreen2::CreateTimers() {
    const auto tpl = _timerPrefab.empty() ? nullptr : eng::Resources::loadTemplate(_timerPrefab);
    if (!tpl) {
        if (!_timerPrefab.empty()) eng::Log::error("PauseScreen2: no countdown template " + _timerPrefab);
        return;
    }
    // Clones the template under the holder and returns its TimerHelper, or null when the holder or
    // the helper is missing.
    const auto make = [&](eng::Node* holder) -> UI::Generic::TimerHelper* {
        if (!holder) return nullptr;
        eng::Node& made = world().clone(*tpl, holder);
        auto* timer = made.get<UI::Generic::TimerHelper>();
        if (!timer) return nullptr;
        timer->SetTimerColors(eng::Color::white(), eng::Color32{133, 201, 0, 255});
        timer->SetAlignment(UI::Generic::TimerHelper::HorizontalAlignment::Center);
        // Puts the clone at its holder's origin, whatever position the template was saved with.
        made.xform().setLocalPosition({0, 0, 0});
        return timer;
    };
    // Both timers are also registered fields, so one may already be set; it is kept, and a
    // repeated call makes no second clone.
    if (!m_activeTimer) m_activeTimer = make(m_activeTimerAuthor);
    if (!m_completedTimer) m_completedTimer = make(m_completedTimerAuthor);
}

void PauseScreen2::onDestroy() {
    // Cleared only by the current holder, so destroying an older copy does not drop a newer one.
    if (shared_ == this) shared_ = nullptr;
}

void PauseScreen2::Show() {
    UIScreen::Show();
    UIScreenController::_ActivateMarquee("Marquee", false);
    if (Game* game = Game::Instance()) {
        game->TriggerPause(true);
        // The lane's clock starts again, as on the other pause screen: a second show (the back key)
        // does not count the same seconds twice.
        PauseUploads::ReportOneLaneSeconds();
    }
    PlayerInfoMissions& missions = PlayerInfo::Instance().Missions();
    // Runs before the daily word is queried and the streak is read, so both faces of the top start
    // from checked progress.
    missions.CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    // The face that is not wanted is switched off first. Both write topTitleLabel or share the
    // top's space, so going from one to the other needs its counterpart's cleanup: a word
    // completed since the last show would otherwise leave reward icons and a running timer behind.
    if (missions.isDailyWordComplete()) {
        DisableDailyChallenge();
        RefreshTopRunTimer();
    } else {
        DisableTopRunTimer();
        RefreshDailyChallenge();
    }
    PauseUploads::TopRunUpload();
    missions.CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    _UpdateMissions();
    // A wait left over from a return from the background ends here, as the screen is being shown
    // anew.
    if (resumeBtnHelper) resumeBtnHelper->EnableButton();
    activate(pauseObject, true);
    if (AdsAllowedOnEdition()) {
        // isCloseAd spares one call: ClosePauseAd has just hidden the picture itself and then
        // calls Show, which skips the hiding here and resets the flag for the next time.
        if (!PlayerInfo::Instance().DailyRecords().hasCloseAd() && !isCloseAd) hidePauseAd();
        isCloseAd = false;
    }
    AdManager::Instance().ShowInterstitialadsIfNeed(Corvala::imageAd_02);
    PauseUploads::ActivityUploads(false);
    GiftManager::OnScreenUIShow();
    GiftManager::ShowPopupInScreenIfNeed();
}

void PauseScreen2::Hide() {
    UIScreen::Hide();
    // The medals are models on the stage rather than part of the flat layout, so they are taken
    // down separately. The run stays paused; hiding does not resume it.
    Destroy3DMedals();
}

bool PauseScreen2::IsWaiting() const {
    // A missing helper counts as not waiting, so a layout without one never holds up the resume.
    if (!resumeBtnHelper) {
        eng::Log::info("Resume button Helper not set in Pause Screen.");
        return false;
    }
    return !resumeBtnHelper->isButtonEnabled();
}

void PauseScreen2::CoinBtnClicked() {
    // Set before the popup is queued, so the flag is already up when the coin shop opens.
    Corvala::isPauseUIClicked = true;
    UIScreenController::QueuePopup("CoinsUI_quick");
}

// ---- the top ----

void PauseScreen2::RefreshDailyChallenge() {
    PlayerInfoMissions& missions = PlayerInfo::Instance().Missions();
    // Filled in by the call below: whether today's word is already done. It decides between the
    // active and the completed widgets and timers.
    bool today = false;
    // The streak is clamped, so long ones stay on the last reward: 2 days give index 2, while 5 or
    // 9 days both give 4.
    const int day = DayIndex(missions.GetDailyWordDaysInARow(today));
    for (std::size_t i = 0; i < rewardIcons.size(); ++i) activate(rewardIcons[i], static_cast<int>(i) == day);
    // Coins show for index 2 and 3 only. Index 0 and 1 light just their icon, and index 4 has the
    // last icon as its reward.
    const bool coinsShown = day != 4 && day > 1;
    // The loop already lights the last icon when there are five; with a shorter or longer list
    // this still lights it for the final reward.
    if (day == 4 && !rewardIcons.empty()) activate(rewardIcons.back(), true);
    if (coinRewardLabel) {
        coinRewardLabel->node().activate(coinsShown);
        // The amount is written even while the label is hidden, so it always matches the current
        // day.
        const DailyWord::DailyWordReward reward = DailyWord::GetRewardForDay(day);
        coinRewardLabel->text = std::to_string(reward.coins);
    }
    activate(coinRewardSprite, coinsShown);
    activate(challengeActiveWidgets, !today);
    activate(challengeCompletedWidgets, today);
    activate(_dailyBubbleSprite, true);
    // Exactly one of the two countdowns is meant to run. The other is stopped as well as hidden,
    // because the state may have changed since the last show.
    UI::Generic::TimerHelper* const shown = today ? m_completedTimer : m_activeTimer;
    UI::Generic::TimerHelper* const hidden = today ? m_activeTimer : m_completedTimer;
    if (hidden) {
        hidden->node().activate(false);
        hidden->StopTimer();
    }
    if (shown) {
        shown->node().activate(true);
        // The time left is read afresh on each refresh, so the countdown does not carry on from an
        // old value.
        shown->StartTimer(missions.dailyWordTimeLeft());
    }
}

// The counterpart of RefreshDailyChallenge: it switches off what that method can switch on. A
// widget added there has to be added here too, or it stays visible behind the top run.
void PauseScreen2::DisableDailyChallenge() {
    activate(challengeActiveWidgets, false);
    activate(challengeCompletedWidgets, false);
    for (eng::Node* icon : rewardIcons) activate(icon, false);
    if (coinRewardLabel) coinRewardLabel->node().activate(false);
    activate(coinRewardSprite, false);
    activate(_dailyBubbleSprite, false);
    for (UI::Generic::TimerHelper* timer : {m_activeTimer, m_completedTimer})
        if (timer) {
            timer->node().activate(false);
            timer->StopTimer();
        }
}

// Can also arrive as a message, outside Show. Medals that already exist are reused, so a repeated
// call does not double them.
void PauseScreen2::RefreshTopRunTimer() {
    activate(topRunTimerObject, true);
    if (topTitleLabel) topTitleLabel->text = Strings::Get("TOPRUN_SCREEN_TITLE");
    Add3DModels();
    if (topRunTimer) topRunTimer->DoTimer();
}

// Also takes the medals down, so the daily challenge never appears with them still on the stage.
void PauseScreen2::DisableTopRunTimer() {
    activate(topRunTimerObject, false);
    if (topTitleLabel) topTitleLabel->text = Strings::Get("PAUSE_UI_COLLECT_LETTERS");
    Destroy3DMedals();
}

eng::Node* PauseScreen2::medal(int index) const {
    // Valid indices are 0 to 3; others give null instead of reading past the array.
    if (index < 0 || index > 3) return nullptr;
    const eng::Ref<eng::Node>* medals[] = {&_diamondMedal, &_goldMedal, &_silverMedal, &_bronzeMedal};
    eng::Node* m = medals[index]->get();
    // A reference can still lead to a node already marked as destroyed. That counts as missing, so
    // Add3DModels makes a new medal instead of waking a dead one.
    return m && !m->isDestroyed() ? m : nullptr;
}

void PauseScreen2::Add3DModels() {
    if (!stage_) return;
    // The stage is switched on before the models are added; Destroy3DMedals switches it off again.
    stage_->SetShown(true);
    const auto medals = topRunMedals();
    for (int i = 0; i < 4; ++i) {
        if (eng::Node* existing = medal(i))
            existing->activate(true);
        else
            *medals[static_cast<std::size_t>(i)] =
                stage_->AddModel(medalTemplates[static_cast<std::size_t>(i)]);
        // Asked again after the creation, so a model that could not be made gets no placement.
        // Reused medals are placed again too, in case the guide has moved.
        if (medal(i)) startRoutine(PlaceMedalAtFrameEnd(i), "PlaceMedal");
    }
}

// The index is taken by value because the routine outlives the loop that starts it.
eng::Routine PauseScreen2::PlaceMedalAtFrameEnd(int index) {
    co_yield eng::EndOfFrame{};
    // The rows follow the medal index, 0 diamond to 3 bronze, the same order as topRunMedals and
    // medalTemplates. Changing one order means changing all of them.
    static constexpr std::array<std::array<eng::Vec3, 3>, 4> kPlacement{{
        {DIAMOND_POSITION, DIAMOND_ROTATION, DIAMOND_SCALE},
        {GOLD_POSITION, GOLD_ROTATION, GOLD_SCALE},
        {SILVER_POSITION, SILVER_ROTATION, SILVER_SCALE},
        {BRONZE_POSITION, BRONZE_ROTATION, BRONZE_SCALE},
    }};
    // Looked up again: the medal may have gone within the frame.
    if (!stage_ || !_topRunBubbleSprite) co_return;
    const auto& [position, rotation, scale] = kPlacement[static_cast<std::size_t>(index)];
    PauseScreenContent::MedalIconPositioning(*stage_, medal(index), *_topRunBubbleSprite, position, rotation,
                                             scale);
}

void PauseScreen2::Destroy3DMedals() {
    // Placements still waiting for the end of the frame are stopped first, so none of them runs
    // for a medal destroyed below. The name must match the one given to startRoutine.
    stopRoutines("PlaceMedal");
    for (eng::Ref<eng::Node>* r : topRunMedals()) {
        // Medals that were never made or are already gone are skipped, so this can be called at
        // any time, for example by Show followed by Hide without a top run.
        if (eng::Node* m = r->get(); m && !m->isDestroyed()) world().destroyNow(*m);
        *r = nullptr;
    }
    if (stage_) stage_->SetShown(false);
}

// Falls back to the daily challenge although the word may be complete. RefreshDailyChallenge then
// finds today done and shows the completed widgets with their own countdown.
void PauseScreen2::FetchingTopRunDataTimedOut() {
    DisableTopRunTimer();
    RefreshDailyChallenge();
}

// ---- missions ----

std::string PauseScreen2::GoalText(int rawMultiplier) {
    return MissionLines::GoalText(rawMultiplier);
}

void PauseScreen2::_UpdateMissions() {
    // The widgets are collected anew on each update, while missionLines_ persists between updates
    // as a member.
    missionLines_.Update(MissionLines::WidgetsOf(*this));
}

void PauseScreen2::LabelAndNumberUpdate(int i, ui::Label* label, ui::Label* number) {
    missionLines_.LabelAndNumberUpdate(i, label, number);
}

// ---- promotion picture ----

void PauseScreen2::hidePauseAd() {
    // Hides the frame, picture and close button together, then drops the texture reference.
    // Activating the node again would therefore not bring the picture back; it needs a new
    // texture.
    activate(BgAdTexture, false);
    activate(pauseAdTexture, false);
    activate(CloseAd, false);
    // The downloaded picture goes with it.
    if (pauseAdTexture)
        if (auto* picture = pauseAdTexture->get<ui::Picture>()) picture->texture.reset();
}

void PauseScreen2::ClosePauseAd() {
    hidePauseAd();
    // The flag has to be up before Show runs, since Show reads and resets it. The full Show also
    // repeats the pause, the uploads and the gift and ad checks.
    isCloseAd = true;
    Show();
}

void PauseScreen2::refreshPauseAd() {
    // Only a picture that is switched on itself is refreshed; a hidden or missing one causes no
    // request.
    if (!pauseAdTexture || !pauseAdTexture->isActiveSelf()) return;
    eng::Log::info("Refresh Pause Ad");
    Corvala::RefreshPromotionAd(Corvala::M_AD_PAUSE_F);
}

void PauseScreen2::disablePauseAd() {
    // The refresh comes first because it looks at whether the picture is active. After hidePauseAd
    // it would return without asking for a new one.
    refreshPauseAd();
    hidePauseAd();
}

void PauseScreen2::onAdClicked() {
    eng::Log::info("OnAdClicked");
    // Passes the slot together with adID, which is empty until something sets it.
    Corvala::PromotionClicked(Corvala::M_AD_PAUSE_F, adID);
}

// Fields listed here can be filled from the layout; the others keep their defaults from the
// header, such as the medal templates. The timers are listed beside their holders, so a layout can
// supply a finished timer or only the place for one.
void PauseScreen2::registerType() {
    eng::TypeRegistry::add<PauseScreen2>("PauseScreen2", {UISCREEN_FIELDS(PauseScreen2),
                                                          ENG_FIELD(PauseScreen2, topTitleLabel),
                                                          ENG_FIELD(PauseScreen2, collectLettersLabel),
                                                          ENG_FIELD(PauseScreen2, settingsButtonLabel),
                                                          ENG_FIELD(PauseScreen2, nextChallengeLable),
                                                          ENG_FIELD(PauseScreen2, comeBackLabel),
                                                          ENG_FIELD(PauseScreen2, _timerPrefab),
                                                          ENG_FIELD(PauseScreen2, missionsLabel),
                                                          ENG_FIELD(PauseScreen2, homeButtonLabel),
                                                          ENG_FIELD(PauseScreen2, resumeButtonLabel),
                                                          ENG_FIELD(PauseScreen2, pauseObject),
                                                          ENG_FIELD(PauseScreen2, resumeBtnHelper),
                                                          ENG_FIELD(PauseScreen2, rewardIcons),
                                                          ENG_FIELD(PauseScreen2, coinRewardLabel),
                                                          ENG_FIELD(PauseScreen2, coinRewardSprite),
                                                          ENG_FIELD(PauseScreen2, challengeActiveWidgets),
                                                          ENG_FIELD(PauseScreen2, challengeCompletedWidgets),
                                                          ENG_FIELD(PauseScreen2, m_activeTimer),
                                                          ENG_FIELD(PauseScreen2, m_completedTimer),
                                                          ENG_FIELD(PauseScreen2, m_activeTimerAuthor),
                                                          ENG_FIELD(PauseScreen2, m_completedTimerAuthor),
                                                          ENG_FIELD(PauseScreen2, missionHelperAnchor),
                                                          ENG_FIELD(PauseScreen2, topRunTimerObject),
                                                          ENG_FIELD(PauseScreen2, topRunTimer),
                                                          ENG_FIELD(PauseScreen2, _topRunBubbleSprite),
                                                          ENG_FIELD(PauseScreen2, MissionCheckBox1),
                                                          ENG_FIELD(PauseScreen2, MissionCheckBox2),
                                                          ENG_FIELD(PauseScreen2, MissionCheckBox3),
                                                          ENG_FIELD(PauseScreen2, MissionLabel1),
                                                          ENG_FIELD(PauseScreen2, MissionLabel2),
                                                          ENG_FIELD(PauseScreen2, MissionLabel3),
                                                          ENG_FIELD(PauseScreen2, MissionNumber1),
                                                          ENG_FIELD(PauseScreen2, MissionNumber2),
                                                          ENG_FIELD(PauseScreen2, MissionNumber3),
                                                          ENG_FIELD(PauseScreen2, missionProgressSlider),
                                                          ENG_FIELD(PauseScreen2, progressLabel),
                                                          ENG_FIELD(PauseScreen2, missionGoalLabel),
                                                          ENG_FIELD(PauseScreen2, MissionGoalSprite),
                                                          ENG_FIELD(PauseScreen2, pauseAdTexture),
                                                          ENG_FIELD(PauseScreen2, BgAdTexture),
                                                          ENG_FIELD(PauseScreen2, CloseAd)});
}
