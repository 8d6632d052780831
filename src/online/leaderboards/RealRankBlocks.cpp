/*
 * Fills the parts around the ranking list from ChallengeManager's current state, with every label,
 * sprite and anchor link allowed to be null. The normal block picks one of three looks. The
 * offline block alternates between a try-again look and a timed loading look. The player cell
 * splits on whether the player has a rank, and the result button turns a stored reward into queued
 * popups. Nothing here keeps a copy of the ranking, so each block is only as fresh as its last
 * init, enable or tap. A collected reward must be marked in the profile before the screen on top
 * is asked to lay itself out again.
 */
#include "online/leaderboards/RealRankBlocks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/LotteryManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/RealRankScreen.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/ingame/GameOverScreen.h"

namespace {

// Switches the widget's whole node, so whatever hangs under it goes too; setEnabled, used
// elsewhere here, touches the one component only.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}

void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

// The retry button's background may be the sprite of the helper's own node: then only that sprite is
// hidden, and the node keeps the spinner under it and the routine that ends the loading look.
void showBackground(const eng::Node& helper, ui::Sprite* background, bool on) {
    if (!background) return;
    if (&background->node() == &helper)
        background->setEnabled(on);
    else
        show(background, on);
}

// Moves a widget on its anchor; a widget the layout placed without one stays where it is.
ui::Anchor* anchorOf(ui::Widget* w) {
    return w ? w->node().get<ui::Anchor>() : nullptr;
}
void setAnchorOffset(ui::Widget* w, eng::Vec2 offset) {
    if (ui::Anchor* a = anchorOf(w)) a->pixelOffset = offset;
}

// The string takes three arguments in this order: colour tag, number, end tag. For 3 days they are
// "[B4E0FFFF]", "3" and "[-]", so only the number is coloured.
std::string DaysLeftText(int days) {
    return Strings::Get(std::string_view("REALRANK_STATE_DAYS_LEFT"),
                        {RealRankNormalStateHelper::AWARD_IN_PROGRESS_VALUE_HEX_COLOR, std::to_string(days),
                         RealRankNormalStateHelper::END_COLOR_SYMBOL});
}

// The award kind a physical challenge prize waits under for its contact.
constexpr int kChallengePrizeAward = 3;

}  // namespace

// ---- normal block ------------------------------------------------------------------------------------

void RealRankNormalStateHelper::InitNormalState() {
    // Reward time is tested first and wins over the activity state: a high-score activity that has
    // entered it shows the over text, not its month and days. A state that is neither falls
    // through to the ongoing look.
    hasFetchedTournament = false;
    ChallengeManager& m = ChallengeManager::Instance();
    if (m.EnteredRewardTime)
        SetOverState(m);
    else if (m.ActivityState == ChallengeManager::CHALLENGE_ACTIVITY_STATE::HighScoreActivity)
        SetNormalState(m);
    else
        SetOngoingState(m);
}

// Writes both texts but leaves the anchors alone, so the labels stand where the layout or an
// earlier state put them.
void RealRankNormalStateHelper::SetOverState(ChallengeManager& m) {
    currentState = NormalStateType::Over;
    setText(_weekLabel, Strings::Get(std::string_view("REALRANK_STATE_WEEK"),
                                     {std::to_string(m.ChallengeLeaderboard().Sequence())}));
    setText(_statusLabel, Strings::Get(std::string_view("ACTIVITY_OVER")));
}

// A high-score activity is named by its month, where the ongoing look uses the sequence number.
// Unlike that look, it writes its texts without checking the days left.
void RealRankNormalStateHelper::SetNormalState(ChallengeManager& m) {
    currentState = NormalStateType::Normal;
    ShowWeekAndDaysLeft(m, Strings::Get(std::string_view("HIGH_SCORE_MONTH"),
                                        {std::to_string(m.ChallengeLeaderboard().Month())}));
    PlaceStatus();
}

void RealRankNormalStateHelper::SetOngoingState(ChallengeManager& m) {
    currentState = NormalStateType::Ongoing;
    // With no days left both labels keep the text they already had, rather than announcing 0 days;
    // the status label is still placed below.
    if (m.ChallengeLeaderboard().DaysLeft() > 0)
        ShowWeekAndDaysLeft(m, Strings::Get(std::string_view("REALRANK_STATE_WEEK"),
                                            {std::to_string(m.ChallengeLeaderboard().Sequence())}));
    PlaceStatus();
}

void RealRankNormalStateHelper::ShowWeekAndDaysLeft(ChallengeManager& m, const std::string& weekText) {
    // The offset replaces the anchor's whole pixel offset, y included, so it is applied only for
    // layouts that ask for it. Others keep the position they were drawn with.
    if (hasRecordOffset) setAnchorOffset(_weekLabel, {pixelOffset, -1});
    setText(_weekLabel, weekText);
    if (_statusLabel) _statusLabel->setEnabled(true);
    setText(_statusLabel, DaysLeftText(m.ChallengeLeaderboard().DaysLeft()));
}

void RealRankNormalStateHelper::PlaceStatus() {
    if (!_statusLabel) return;
    // Pivot and anchor side change together: with both on the right, a longer text grows to the
    // left and its right edge stays 7 units inside the container's edge. Changing one without the
    // other would shift the label by its own width or half of it.
    _statusLabel->pivot = ui::Pivot::Right;
    if (ui::Anchor* a = anchorOf(_statusLabel)) {
        // Without a background the anchor keeps the container it has, and only its side and offset
        // change.
        if (_background) a->container = &_background->node();
        a->side = ui::AnchorSide::Right;
        a->pixelOffset = {-7, -1.2f};
    }
}

void RealRankNormalStateHelper::remapReferences(const eng::CloneMap& map) {
    _background = map.map(_background);
    _weekLabel = map.map(_weekLabel);
    _statusLabel = map.map(_statusLabel);
}

// ---- offline block -----------------------------------------------------------------------------------

void RealRankOfflineStateHelper::SetState(OfflineState newState) {
    // The press look of the retry; the button itself keeps taking taps.
    UIButtonOverlayOff* button = node().get<UIButtonOverlayOff>();
    // Both cases set every part they share, so either look can follow the other or itself with the
    // same result. Each case returns, so the log line after the switch is reached only by a value
    // outside the enum, and state_ then stays as it was.
    switch (newState) {
        case OfflineState::Loading:
            state_ = newState;
            show(_offlineOverlay, false);
            showBackground(node(), _tryAgainBackground, false);
            show(_tryAgainText, false);
            show(_spinner, true);
            // The offsets are whole numbers in the layout and floats on the anchor. With the
            // defaults the text moves from 20 to 70 on the way into loading and back again
            // afterwards.
            setAnchorOffset(_offlineText, {static_cast<float>(loadingOfflineLabelOffset), 0});
            setText(_connectionLabel, Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_LOADING")));
            PlaceConnectionLabel(true);
            if (button) button->setEnabled(false);
            return;
        case OfflineState::TryAgain:
            state_ = newState;
            setAnchorOffset(_offlineText, {static_cast<float>(tryAgainOfflineLabelOffset), 0});
            if (_offlineOverlay) {
                _offlineOverlay->node().activate(true);
                // The size is written on each return to this look, so it overrides whatever the
                // layout gave the overlay.
                _offlineOverlay->width = 278;
                _offlineOverlay->height = 33;
            }
            showBackground(node(), _tryAgainBackground, true);
            show(_tryAgainText, true);
            setText(_tryAgainText, Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT_TRY")));
            show(_spinner, false);
            setText(_connectionLabel, Strings::Get(std::string_view("TOPRUN_OFFLINE_BUTTON_TEXT")));
            PlaceConnectionLabel(false);
            if (button) button->setEnabled(true);
            return;
    }
    eng::Log::error("No state found for " + std::to_string(static_cast<int>(newState)) + ".");
}

// Pivot, side and offset form one set. While loading, the label is centred and moved 12 to the
// left; otherwise it starts 55 from the left edge and grows to the right. A label without an
// anchor changes its pivot only.
void RealRankOfflineStateHelper::PlaceConnectionLabel(bool loading) {
    if (!_connectionLabel) return;
    _connectionLabel->pivot = loading ? ui::Pivot::Center : ui::Pivot::Left;
    if (ui::Anchor* a = anchorOf(_connectionLabel)) {
        a->side = loading ? ui::AnchorSide::Center : ui::AnchorSide::Left;
        a->pixelOffset = loading ? eng::Vec2{-12, 0} : eng::Vec2{55, 0};
    }
}

// Taps may come during the wait, so the earlier timer is stopped before a new one starts. With the
// default of 5 seconds, taps at 0 and 3 seconds end the loading look at 8; without the stop, the
// first timer would end it at 5, in the middle of the second wait. stopAllRoutines is not
// selective, so another routine started on this component would be ended by a tap as well.
void RealRankOfflineStateHelper::OnClick() {
    SetState(OfflineState::Loading);
    Retry();
    stopAllRoutines();
    startRoutine(ResetAfterSeconds(loadingTime), "ResetAfterSeconds");
}

void RealRankOfflineStateHelper::Retry() {
    // The screen lays itself out again on the manager's notices (a new state, a loaded ranking); a
    // failed answer leaves it offline and the block goes back to try again at the end of its wait.
    ChallengeManager::Instance().ReqChallengeAnnouncement(false);
}

// Goes back to try again when the time is up, whatever became of the request, so an answer that
// never comes cannot leave the block loading.
eng::Routine RealRankOfflineStateHelper::ResetAfterSeconds(int seconds) {
    co_yield eng::RealSeconds{static_cast<float>(seconds)};
    SetState(OfflineState::TryAgain);
}

void RealRankOfflineStateHelper::remapReferences(const eng::CloneMap& map) {
    // The loops run over addresses of the members, so each link is replaced in place. Labels and
    // sprites need separate lists because an initializer list holds one type. A link added to the
    // class must be added here too, or a clone keeps pointing at the template's widget.
    for (auto* p : {&_offlineText, &_connectionLabel, &_tryAgainText}) *p = map.map(*p);
    for (auto* p : {&_offlineOverlay, &_tryAgainBackground, &_spinner}) *p = map.map(*p);
}

// ---- own-rank cell -----------------------------------------------------------------------------------

void RealRankPlayerCell::InitCell() {
    InitCell(ChallengeManager::Instance().ChallengeLeaderboard().Me());
}

// Rank 0 means unranked and takes its own path. The offset above that test is applied to both
// paths, so the dash of an unranked player stands at 21 like a low rank.
void RealRankPlayerCell::InitCell(const Chall::Interface::IChallengePlayer& me) {
    const int rank = me.Rank();
    // One digit stands further in than two.
    setAnchorOffset(_rank, {rank < 9 ? 21.0f : 5.0f, 0});
    if (rank == 0) return RankIsZero(me);
    SetMedalForRank(rank);
    const PlayerInfo& profile = PlayerInfo::Instance();
    // An empty profile or "0" names no picture, so the sprite already on the widget stays.
    if (spriteProfile && !me.Profile().empty() && me.Profile() != "0")
        spriteProfile->spriteName = me.Profile();
    // A nickname the player chose on this device wins over the name in the ranking entry, which
    // may differ from it.
    setText(_name, profile.hadChangeNickName() ? profile.playerNickName() : me.Name());
    setText(_score, std::to_string(me.Score()));
    if (_name) _name->overflow = ui::Overflow::ResizeFreely;
}

// An unranked player's entry supplies only the picture. Rank and score are fixed texts, and the
// name falls back to the translated "ME", not to the entry's name as it does for a ranked player.
void RealRankPlayerCell::RankIsZero(const Chall::Interface::IChallengePlayer& me) {
    const PlayerInfo& profile = PlayerInfo::Instance();
    setText(_rank, "-");
    setText(_name,
            profile.hadChangeNickName() ? profile.playerNickName() : Strings::Get(std::string_view("ME")));
    setText(_score, "0");
    if (_medal) _medal->setEnabled(false);
    if (spriteProfile && !me.Profile().empty() && me.Profile() != "0")
        spriteProfile->spriteName = me.Profile();
    show(_rank, true);
}

// The rank is written as a number for every place, the first three included, and the medal is
// switched off.
void RealRankPlayerCell::SetMedalForRank(int rank) {
    setText(_rank, std::to_string(rank));
    if (_rank) _rank->setEnabled(true);
    if (_medal) _medal->setEnabled(false);
}

void RealRankPlayerCell::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&_rank, &_name, &_score}) *p = map.map(*p);
    for (auto* p : {&_medal, &spriteProfile, &_background}) *p = map.map(*p);
}

// ---- collect button ----------------------------------------------------------------------------------

void RealRankResultButton::SetWeekLabel() {
    setText(weekLabel,
            Strings::Get(std::string_view("REALRANK_STATE_WEEK"),
                         {std::to_string(ChallengeManager::Instance().ChallengeLeaderboard().Sequence())}));
    setText(_3buttonLabel, Strings::Get(std::string_view("REALRANK_RESULT_BUTTON")));
    setText(_4finishedLabel, Strings::Get(std::string_view("REALRANK_RESULT_FINISH")));
}

void RealRankResultButton::OnClick() {
    ChallengeManager& m = ChallengeManager::Instance();
    const Chall::Interface::IChallengeReward* reward = m.ChallengeReward();
    // Both the flag and the reward record are needed: the flag alone would leave nothing to read
    // the type and amount from, and a record without the flag has nothing left to collect.
    if (!ChallengeManager::HasReward() || !reward) {
        eng::Log::error(
            "Torunament is null or doesn't have a result. Please make sure this button is never shown unless "
            "tournament results are available.");
        return;
    }
    if (reward->Type() == 2) {
        // A physical prize: collectable until the contact upload succeeds. The queue holds its kind once,
        // however often the button is tapped.
        auto& queue = LotteryManager::Instance().award;
        if (std::find(queue.begin(), queue.end(), kChallengePrizeAward) == queue.end())
            queue.push_back(kChallengePrizeAward);
        // The popup is queued on each tap, even when the award is already waiting. The collected
        // mark is not set on this path, so the button still works if the contact is not given.
        UIScreenController::QueuePopup("PhoneNumberPopup");
        return;
    }
    // A type other than 1 or 2 ends here with nothing marked or paid, so the reward stays as it
    // was.
    if (reward->Type() != 1) return;
    // Kind and amount are copied out first, so nothing below reads the reward record once the
    // collected mark has been set.
    const int kind = reward->VirtualRewardType();
    const int amount = reward->Amount();
    {
        // The collected mark and the queued reward go to the profile in one write: a stop keeps both or
        // neither, so the reward is paid exactly once.
        PlayerInfo::SaveBatch batch;
        ChallengeManager::MarkCollectedInProfile();
        // Kinds up to 3 go to the celebration and higher ones to boxes. The mark above is set in
        // either case, so a kind or amount that pays nothing still counts as collected.
        if (kind <= 3)
            OpenCelebrationScreen(kind, amount);
        else
            OpenMysteryBoxOrSuperMysteryBox(kind, amount);
        PlayerInfo::Instance().SaveIfDirty();
    }
    // Then the device's preference, which earlier versions read.
    ChallengeManager::HasReward(false);
    // Comes after the flag is cleared, so a screen that lays itself out again sees the reward as
    // collected.
    RefreshTopScreen();
}

void RealRankResultButton::OpenCelebrationScreen(int kind, int amount) {
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::Challenge;
    // Kind 3 with amount 500 gives 500 coins, and kind 2 with amount 3 gives 3 hoverboards. Kind 0
    // or a negative kind reaches the default.
    switch (kind) {
        case 3:
            reward.rewardType = CelebrationRewardType::coins;
            break;
        case 2:
            reward.rewardType = CelebrationRewardType::powerup;
            reward.powerupType = PowerupType::hoverboard;
            break;
        case 1:
            reward.rewardType = CelebrationRewardType::keys;
            break;
        default:
            // Left without a type: the reward manager skips it.
            break;
    }
    reward.amount = std::max(amount, 0);
    PlayerInfo& profile = PlayerInfo::Instance();
    // The current character and outfit go with every kind of reward, not only with one that
    // concerns a character.
    reward.characterType = static_cast<int>(profile.Collection().currentCharacter());
    reward.characterOutfitIndex = profile.Collection().currentThemeIndex();
    // The reward is added before its popup is queued, so it is already waiting when the popup
    // opens.
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueuePopup("CelebrationPopup");
}

// Only kind 5 gives super boxes; 4, 6 and above give ordinary ones. One entry is added per box:
// kind 5 with amount 2 adds two super entries. The clamp turns -4 into 0 and 5000 into 1000.
void RealRankResultButton::OpenMysteryBoxOrSuperMysteryBox(int kind, int amount) {
    const CelebrationRewardOrigin origin =
        kind == 5 ? CelebrationRewardOrigin::SuperMysteryBox : CelebrationRewardOrigin::MysteryBox;
    const int boxes = std::clamp(amount, 0, kMaxBoxes);
    for (int i = 0; i < boxes; ++i) RewardManager::AddRewardToUnlock(origin);
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
}

void RealRankResultButton::RefreshTopScreen() {
    const std::string top = UIScreenController::GetTopScreenName();
    // Only these two screens are refreshed; with another on top nothing happens. The cast gives
    // null for a missing screen or one of another class, and the refresh is then skipped.
    if (top == "GameoverUI") {
        if (auto* over = dynamic_cast<GameOverScreen*>(UIScreenController::GetScreenFromCache("GameoverUI")))
            over->ReloadChallengeRank();
    } else if (top == "RealRankUI") {
        if (auto* rank = dynamic_cast<RealRankScreen*>(UIScreenController::GetScreenFromCache("RealRankUI")))
            rank->SetPanelTargetsDependingOnTheState();
    }
}

void RealRankResultButton::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&weekLabel, &_3buttonLabel, &_4finishedLabel}) *p = map.map(*p);
}

// ---- registration ------------------------------------------------------------------------------------

void RealRankNormalStateHelper::registerType() {
    using H = RealRankNormalStateHelper;
    // currentState and hasFetchedTournament are left out of the list because InitNormalState and
    // the state setters write them at run time.
    eng::TypeRegistry::add<H>(
        "RealRankNormalStateHelper",
        {ENG_FIELD(H, _background), ENG_FIELD(H, _weekLabel), ENG_FIELD(H, _statusLabel),
         ENG_FIELD(H, pixelOffset), ENG_FIELD(H, hasRecordOffset)});
}

void RealRankOfflineStateHelper::registerType() {
    using H = RealRankOfflineStateHelper;
    eng::TypeRegistry::add<H>("RealRankOfflineStateHelper", {OFFLINE_FIELDS(H)});
}

void ChallengeOffline::registerType() {
    using H = ChallengeOffline;
    // Same fields and behaviour as the base under a second type name. The macro casts the base's
    // member pointers to this class, so a field added to OFFLINE_FIELDS reaches both
    // registrations.
    eng::TypeRegistry::add<H>("ChallengeOffline", {OFFLINE_FIELDS(H)});
}

void RealRankPlayerCell::registerType() {
    using H = RealRankPlayerCell;
    eng::TypeRegistry::add<H>("RealRankPlayerCell",
                              {ENG_FIELD(H, _medal), ENG_FIELD(H, _rank), ENG_FIELD(H, spriteProfile),
                               ENG_FIELD(H, _name), ENG_FIELD(H, _score), ENG_FIELD(H, _background)});
}

void RealRankResultButton::registerType() {
    using H = RealRankResultButton;
    eng::TypeRegistry::add<H>("RealRankResultButton", {ENG_FIELD(H, weekLabel), ENG_FIELD(H, _3buttonLabel),
                                                       ENG_FIELD(H, _4finishedLabel)});
}
