/*
 * Pays out last week's tournament placing and drives the popups around it. A click on the results
 * button opens one profile batch in which the collected marks, the friends-beaten statistic, the
 * celebration's reward and the medals are applied, then records the week and saves the
 * preferences. Keys are paid by a separate step that also hooks the celebration's close event, and
 * that hook queues the key popup. Placings come from the shared Tournament and count from 1, so
 * each reward table lookup checks the range and subtracts one.
 */
#include "online/leaderboards/TopRunRewards.h"

#include <string>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/leaderboards/Tournament.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/GameOverScreen.h"

namespace {

// A label that is not set is skipped, so a template may leave it out.
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

// Handle of the hook on the celebration's close event, with 0 meaning none. GiveReward sets it and
// OpenRewardPopup clears it.
eng::Connection gRewardPopupSubscription = 0;

}  // namespace

// ---- TopRunRewardHelper ----

CelebrationReward TopRunRewardHelper::GetPendingReward() {
    const Tournament& t = Tournament::Instance();
    CelebrationReward r;
    r.origin = CelebrationRewardOrigin::TopRun;
    r.rewardType = CelebrationRewardType::topRun;
    r.rank = t.rankOfLastWeek;
    r.score = t.scoreOfLastWeek;
    // The result belongs to the week before the current sequence id: with weekSequenceId 10 the
    // reward is for week 9.
    r.weekNumber = t.weekSequenceId - 1;
    return r;
}

// Starts from the real pending reward so that origin and type stay the same, then replaces the
// three values that vary.
CelebrationReward TopRunRewardHelper::GetPendingRewardTest() {
    CelebrationReward r = GetPendingReward();
    r.rank = 1;
    r.score = 5100000;
    r.weekNumber = 9;
    return r;
}

void TopRunRewardHelper::PrepareAndCallCelebrationScreen() {
    // The reward is handed over before the popup is queued, so it is already waiting when the
    // celebration comes up.
    RewardManager::AddRewardToUnlock(GetPendingReward(), true);
    UIScreenController::QueuePopup("CelebrationPopup");
}

void TopRunRewardHelper::PrepareAndCallCelebrationScreenTest() {
    RewardManager::AddRewardToUnlock(GetPendingRewardTest(), true);
    UIScreenController::QueuePopup("CelebrationPopup");
}

void TopRunRewardHelper::GiveMedals() {
    const int placing = Tournament::Instance().rankOfLastWeek;
    // Placing 2 reads entry 1 of the five medals; placing 0 or 6 returns here and leaves the
    // profile untouched.
    if (placing < 1 || placing > static_cast<int>(toprunRewardMedals.size())) return;
    PlayerInfo& p = PlayerInfo::Instance();
    p.AmountOfMedals(p.AmountOfMedals() + toprunRewardMedals[static_cast<std::size_t>(placing - 1)]);
}

void TopRunRewardHelper::GiveReward() {
    const Tournament& t = Tournament::Instance();
    const int placing = t.rankOfLastWeek;
    // The key table has three entries: a placing outside it earns no keys (and no popup that would
    // read past it).
    if (placing < 1 || placing > static_cast<int>(std::size(t.REWARD_AMOUNT))) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const int amount = t.REWARD_AMOUNT[placing - 1];
    p.amountOfKeys(p.amountOfKeys() + amount);
    // The balance is read after the payout: with 10 keys and an amount of 3 the event carries 13
    // and 3.
    EventLog::MoneyFlow(
        EventLog::add, p.amountOfKeys(), amount, EventLog::CurrencyReason().codeOf(EventLog::TOPRUN),
        EventLog::CurrencyType().codeOf(EventLog::KEY), p.Missions().missionCompletedSum(), "");
    // Subscribes only while no hook is held, so two payouts before the celebration closes still
    // queue one key popup.
    if (gRewardPopupSubscription == 0)
        gRewardPopupSubscription =
            CelebrationPopup::CloseCelebrationPopupEventHandler().subscribe([] { OpenRewardPopup(); });
}

void TopRunRewardHelper::OpenRewardPopup() {
    // The hook works once. The exchange zeroes the handle as it is passed on, which lets the next
    // GiveReward subscribe again. Called without a hook, the method just queues the popup.
    if (gRewardPopupSubscription != 0)
        CelebrationPopup::CloseCelebrationPopupEventHandler().unsubscribe(
            std::exchange(gRewardPopupSubscription, 0));
    UIScreenController::QueuePopup("TopRunRewardPopup");
}

void TopRunRewardHelper::TrackRewardStats(const CelebrationReward& reward) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The placing statistics must stay consecutive and in order from TopRunRank1, because the
    // value is computed: rank 3 gives TopRunRank1 + 2. A rank outside 1 to 10 is counted under
    // NotSet instead.
    if (reward.rank >= 1 && reward.rank <= 10)
        p.Rewards().IncrementStat(static_cast<Stat>(static_cast<int>(Stat::TopRunRank1) + reward.rank - 1));
    else
        p.Rewards().IncrementStat(Stat::NotSet);
    if (reward.rank >= 1 && reward.rank <= 4) p.Rewards().IncrementStat(Stat::TopRunRank5orBetter);
}

// ---- TopRunResultsButton ----

void TopRunResultsButton::SetWeekLabel() {
    // Uses the same "minus one" as GetPendingReward, so the button and the celebration name the
    // same week.
    setText(weekLabel, Strings::Get(std::string_view("TOPRUN_STATE_WEEK"),
                                    {std::to_string(Tournament::Instance().weekSequenceId - 1)}));
    setText(_3buttonLabel, Strings::Get(std::string_view("TOPRUN_RESULT_BUTTON")));
    setText(_4finishedLabel, Strings::Get(std::string_view("TOPRUN_RESULT_FINISH")));
}

void TopRunResultsButton::SetBeatTopRunFriendsAwardProgression(int beatAmount) {
    PlayerInfo& p = PlayerInfo::Instance();
    // An amount of zero or less adds nothing.
    for (int i = 0; i < beatAmount; ++i) p.Rewards().IncrementStat(Stat::TopRunFriendsBeaten);
}

void TopRunResultsButton::OnClick() {
    Tournament& t = Tournament::Instance();
    // The flag tested here is cleared further down, so a second click ends in this branch and pays
    // nothing.
    if (!t.HasReward()) {
        eng::Log::error(
            "Torunament is null or doesn't have a result. Please make sure this button is never shown unless "
            "tournament results are available.");
        return;
    }
    EventLog::LogStr(EventLogType::TopRunMedals, "TopRunMedals", std::to_string(t.rankOfLastWeek));
    {
        // The profile is written once, when the batch closes: the collected mark in it goes to the disk
        // in the same write as the medals, the statistics and the celebration's pending reward, so a
        // stop keeps all of them or none (the preference alone could reach the disk without the prize,
        // or the prize without it).
        PlayerInfo::SaveBatch batch;
        // Cleared before the friends list is refreshed: a player row shows the local player's
        // medal of last week only when HasReward is false.
        t.HasReward(false);
        t.MarkCollectedInProfile();
        // The list is refreshed only while the game-over screen is on top; a failed cast skips it
        // and the payout goes on.
        if (UIScreenController::GetTopScreenName() == "GameoverUI")
            if (auto* over =
                    dynamic_cast<GameOverScreen*>(UIScreenController::GetScreenFromCache("GameoverUI")))
                over->RefreshFriends();
        SetBeatTopRunFriendsAwardProgression(t.GetAmountOfFriendsBeatenLastWeek());
        TopRunRewardHelper::PrepareAndCallCelebrationScreen();
        TopRunRewardHelper::GiveMedals();
        PlayerInfo::Instance().SaveIfDirty();
    }
    // Stores the current sequence id, not the "minus one" week shown to the player.
    t.LastTimeCollectedReward(t.weekSequenceId);
    // The preferences follow the profile to the disk (a failed save logs its own error; the profile's
    // mark already holds).
    eng::Prefs::save();
}

// Swaps each label pointer for the one the clone map gives, so a copied button writes to its own
// labels. A new widget field has to be added here and in registerType.
void TopRunResultsButton::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&weekLabel, &_3buttonLabel, &_4finishedLabel}) *p = map.map(*p);
}

void TopRunResultsButton::registerType() {
    using B = TopRunResultsButton;
    eng::TypeRegistry::add<B>("TopRunResultsButton", {ENG_FIELD(B, weekLabel), ENG_FIELD(B, _3buttonLabel),
                                                      ENG_FIELD(B, _4finishedLabel)});
}

// ---- TopRunRewardPopup ----

void TopRunRewardPopup::Show() {
    UIPopUpScreen::Show();
    const Tournament& t = Tournament::Instance();
    const int placing = t.rankOfLastWeek;
    // Works the amount out again with the range check GiveReward uses, so the popup matches the
    // payout as long as rankOfLastWeek has not changed in between. A placing outside the table
    // reads 0 keys.
    const int keys = placing >= 1 && placing <= static_cast<int>(std::size(t.REWARD_AMOUNT))
                         ? t.REWARD_AMOUNT[placing - 1]
                         : 0;
    setText(labelTitle, Strings::Get(std::string_view("TOPRUN_REWARD_POPUP_TITLE")));
    // The placing is the first text argument and the keys the second; the translated text depends
    // on that order.
    setText(labelContent, Strings::Get(std::string_view("TOPRUN_REWARD_POPUP_CONTENT"),
                                       {std::to_string(placing), std::to_string(keys)}));
    setText(labelButtonOK, Strings::Get(std::string_view("TOPRUN_REWARD_POPUP_BUTTON_OK")));
}

void TopRunRewardPopup::OnButtonOK() {
    UIScreenController::ClosePopup();
}

void TopRunRewardPopup::remapReferences(const eng::CloneMap& map) {
    // The base class remaps the fields it owns; the loop handles only the labels added here.
    UIPopUpScreen::remapReferences(map);
    for (auto* p : {&labelTitle, &labelContent, &labelButtonOK}) *p = map.map(*p);
}

void TopRunRewardPopup::registerType() {
    using P = TopRunRewardPopup;
    eng::TypeRegistry::add<P>("TopRunRewardPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, labelTitle),
                                                    ENG_FIELD(P, labelContent), ENG_FIELD(P, labelButtonOK)});
}

// ---- TopRunPopup ----

void TopRunPopup::Show() {
    UIPopUpScreen::Show();
    setText(_title, Strings::Get(std::string_view("POPUP_TOPRUN_TITLE")));
    setText(line1Big, Strings::Get(std::string_view("POPUP_TOPRUN_LINE1_BIG")));
    setText(line1Small, Strings::Get(std::string_view("POPUP_TOPRUN_LINE1_SMALL")));
    setText(buttonText, Strings::Get(std::string_view("OK")));
    // The order is tied to the text keys: index 0 takes TOPRUN_RANK_1_MEDAL and index 3 takes
    // TOPRUN_RANK_4_MEDAL.
    ui::Label* medals[] = {diamondTitle, goldTitle, silverTitle, bronzeTitle};
    for (int i = 0; i < 4; ++i)
        setText(medals[i], Strings::Get(std::string_view("TOPRUN_RANK_" + std::to_string(i + 1) + "_MEDAL")));
    // Generic because it is used for both sprites and labels.
    auto show = [](auto* w, bool on) {
        if (w) w->node().activate(on);
    };
    auto colour = [](ui::Sprite* s, eng::Color32 c) {
        if (s) s->color = eng::Color(c);
    };
    // The crown's look needs both conditions. It replaces the two introduction lines, so either
    // the crown or the lines are shown, never both.
    const bool king = Globals::hasSIM && OnlineSettings::instance().IsToprunOn();
    show(kingIcon, king);
    show(line1Big, !king);
    show(line1Small, !king);
    // The popup is kept between showings: the crown's title goes with the crown's look.
    show(crownTitle, king);
    if (king) setText(crownTitle, Strings::Get(std::string_view("TOPRUN_RANK_1_MEDAL")));
    colour(_infoTextBackground, king ? GlobalColors::TOPRUN_POPUP_KING_BACKGOUND
                                     : GlobalColors::TOPRUN_POPUP_TEXT_BACKGROUND_PURPLE);
    colour(diamondBackground, GlobalColors::TOPRUN_POPUP_DIAMOND_BACKGROUND);
    colour(goldBackground, GlobalColors::TOPRUN_POPUP_GOLD_BACKGROUND);
    colour(silverBackground, GlobalColors::TOPRUN_POPUP_SILVER_BACKGROUND);
    colour(bronzeBackground, GlobalColors::TOPRUN_POPUP_BRONZE_BACKGROUND);
}

void TopRunPopup::OKClicked() {
    // The popup is closed before the name is read, so the test sees the screen beneath it. Over
    // another screen than "FrontUI", OK only closes the popup.
    UIScreenController::ClosePopup();
    if (UIScreenController::GetTopScreenName() == "FrontUI") UIScreenController::PushScreen("TopRunUI");
}

// Two loops, because one braced list can hold pointers to only one widget type.
void TopRunPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (auto* p : {&_title, &line1Big, &line1Small, &crownTitle, &diamondTitle, &goldTitle, &silverTitle,
                    &bronzeTitle, &buttonText})
        *p = map.map(*p);
    for (auto* p : {&kingIcon, &diamondBackground, &goldBackground, &silverBackground, &bronzeBackground,
                    &_infoTextBackground})
        *p = map.map(*p);
}

void TopRunPopup::registerType() {
    using P = TopRunPopup;
    // The registered names are the member names, so renaming a member also changes the name it is
    // registered under.
    eng::TypeRegistry::add<P>(
        "TopRunPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, _title), ENG_FIELD(P, line1Big), ENG_FIELD(P, line1Small),
         ENG_FIELD(P, crownTitle), ENG_FIELD(P, diamondTitle), ENG_FIELD(P, goldTitle),
         ENG_FIELD(P, silverTitle), ENG_FIELD(P, bronzeTitle), ENG_FIELD(P, buttonText),
         ENG_FIELD(P, kingIcon), ENG_FIELD(P, diamondBackground), ENG_FIELD(P, goldBackground),
         ENG_FIELD(P, silverBackground), ENG_FIELD(P, bronzeBackground), ENG_FIELD(P, _infoTextBackground)});
}
