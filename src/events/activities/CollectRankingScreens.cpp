/*
 * Runs the activity screens: a collecting ranking shown in a popup or a page, the screen that
 * picks the page, and a popup that opens gold boxes. The ranking view looks up its widgets once,
 * then fills them from the wall manager, the activity list and the player's profile; server
 * replies rerun the same refresh methods through a set of subscriptions its host holds. Hosts bind
 * first, subscribe before showing, and drop the subscriptions on hiding. Tier payments share a
 * mask in the profile and a pending gift amount in the manager, so the order of the refreshes
 * matters. The gold box popup turns the box count and remaining time into one of four button
 * states and counts down each frame.
 */
#include "events/activities/CollectRankingScreens.h"

#include <cmath>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/ActivityFriendCell.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/ActivityTabHelper.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/GotFreeGiftPopupHelper.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/lottery/LotteryManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/TimerManager.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/progression/MysteryBox.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/leaderboards/TopRunScreen.h"
#include "online/platform/Corvala.h"
#include "online/platform/PrintScreen.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/LoopScrollView.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/front/FrontScreen.h"

namespace {

// Accepts null so that the result of a lookup can be passed straight in: a layout that lacks a
// node simply shows nothing there.
void SetShown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

using activitypage::CloseRules;
using activitypage::Find;
using activitypage::FirstEntry;
using activitypage::InPrizePhase;
using activitypage::SetText;
using activitypage::ShowRuleOrPrize;
using activitypage::ToggleRules;

// The countdown sticker's colours: white words on the activities' blue.
constexpr eng::Color32 kStickerColor{48, 175, 214, 255};
constexpr eng::Color32 kStickerLabelColor{255, 255, 255, 255};

// Builds a reward of whatever type is passed, not just keys: the ranking prize also uses it for
// coins and powerups. The current character and theme index are stamped on at the time of the
// call, so a later change of character does not alter a reward already built.
CelebrationReward KeysReward(CelebrationRewardOrigin origin, CelebrationRewardType type, int amount) {
    PlayerInfo& profile = PlayerInfo::Instance();
    CelebrationReward r(origin, type, amount, static_cast<int>(profile.Collection().currentCharacter()), 0);
    r.characterOutfitIndex = profile.Collection().currentThemeIndex();
    return r;
}

}  // namespace

// ---- the shared view ---------------------------------------------------------------------------------

void CollectRankingView::Bind(eng::Node& root) {
    // Each lookup may come back empty when a layout lacks the node, which is why the methods below
    // test a pointer or go through a null-tolerant helper before using it.
    mainTitle = Find<ui::Label>(root, "Ranking/Title");
    mainSubtitle = Find<ui::Label>(root, "Ranking/MyRank");
    myScore = Find<ui::Label>(root, "Ranking/MyScore");
    restDaysText0 = Find<ui::Label>(root, "Ranking/Days/Left0");
    restDaysText = Find<ui::Label>(root, "Ranking/Days/Left");
    restDaysText2 = Find<ui::Label>(root, "Ranking/Days/Left2");
    restDaysClosed = Find<ui::Label>(root, "Ranking/Days/Closed");
    collectTimeTitle = Find<ui::Label>(root, "Ranking/Days/Dates");
    buttonText = Find<ui::Label>(root, "Ranking/RuleButton/Label");
    rulePanel = root.findChild("Ranking/RulePanel");
    ruleTitle = Find<ui::Label>(root, "Ranking/RulePanel/Title");
    ruleText = Find<ui::Label>(root, "Ranking/RulePanel/Text");
    grid = Find<ui::Grid>(root, "Ranking/List/Grid");
    rankRow = Find<ChallengeRankHelper>(root, "Ranking/RankRow");
    loopList = Find<LoopScrollView_QM>(root, "Ranking/List/Grid");
    scroller = Find<ui::Scroller>(root, "Ranking/List");
    // The unscrolled position has to be read here, before the player moves the list.
    // AddListOfRealRank scrolls back to it at every refill.
    if (scroller) listHome = scroller->node().xform().localPosition();
    offlineState = root.findChild("Ranking/Offline");
    emptyLabel = Find<ui::Label>(root, "Ranking/List/Empty");
    // The layout numbers its ladder from Tier0 to Tier4, matching the indexes of the manager's
    // tiers. RefreshTopContainer stops at five for the same reason.
    for (int i = 0; i < 5; ++i) {
        const std::string tier = "Ranking/Ladder/Tier" + std::to_string(i);
        labelDistance[i] = Find<ui::Label>(root, (tier + "/Distance").c_str());
        keyLabel[i] = Find<ui::Label>(root, (tier + "/Keys").c_str());
        checkMark[i] = root.findChild(tier + "/Check");
    }
    friendGrid = Find<ui::Grid>(root, "Ranking/Friends/Grid");
    friendRow = root.findChild("Ranking/FriendRow");
    giftPanel = Find<GotFreeGiftPopupHelper>(root, "Ranking/Gifts");
    bell = root.findChild("Ranking/Bell");
    shareObj = root.findChild("Ranking/Share");
    qqShareReward = root.findChild("Ranking/Share/QQ/Reward");
    wxShareReward = root.findChild("Ranking/Share/WX/Reward");
    qqShareButton = Find<ActivityShareButton>(root, "Ranking/Share/QQ");
    wxShareButton = Find<ActivityShareButton>(root, "Ranking/Share/WX");
    timerHelper = Find<UI::Generic::TimerHelper>(root, "Ranking/Days/Timer");
    // The first colour is for the words and the second for the sticker behind them; swapping the
    // arguments would give blue words on white.
    if (timerHelper) timerHelper->SetTimerColors(eng::Color(kStickerLabelColor), eng::Color(kStickerColor));
    m_collectSuffix = root.findChild("Ranking/ScoreSuffix/Collect");
    m_scoreSuffix = root.findChild("Ranking/ScoreSuffix/Score");
    listPanel = Find<ui::Panel>(root, "Ranking/List");
    tabs = Find<ActivityTabHelper>(root, "Ranking/Tabs");
    // Kept as the untouched starting value. RefreshShareStrip works from this copy each time, so
    // repeated refreshes do not shrink the list again and again.
    if (listPanel) noShareClip = listPanel->clipRegion;
}

// Counts calendar days with the last one included, by comparing dates without their time of day.
// With an end date of 10 May, 8 May gives 2 + 1 = 3, 10 May gives 1 and 11 May gives 0; later days
// go negative, and RefreshHeader clamps them. Without an activity the answer is 0.
int CollectRankingView::DaysLeft() {
    const SpecificActivitySystem* first = FirstEntry();
    if (!first) return 0;
    const Tovrik::DateTime end = first->activityEndTime.Date();
    const Tovrik::DateTime today = SpecificActivity::Instance().ServerTime().Date();
    return static_cast<int>((end - today).Days()) + 1;
}

// The division drops the remainder: 30000 is written with 3, 25000 with 2, and any amount from 0
// to 9999 with 0. Thresholds that are not whole multiples of 10000 therefore read lower than they
// are.
std::string CollectRankingView::TenThousands(int amount) {
    return Strings::Get(std::string_view("COLLECT_TEN_THOUSAND_POINTS"), {std::to_string(amount / 10000)});
}

// Brings the whole view up to date in one pass, and can be called again at each showing. Bell and
// gift panel are hidden first because ShowGifts may reveal the panel again a few lines later. The
// coin mode skips gifts, friends and the server's gift request altogether.
void CollectRankingView::Show(eng::World& world) {
    const bool scoreRanking = CollectGreatWallManager::IsScoreActivity();
    SetShown(m_collectSuffix, !scoreRanking);
    SetShown(m_scoreSuffix, scoreRanking);
    if (tabs) tabs->LeaderboardTapped();
    SetShown(bell, false);
    if (giftPanel) SetShown(&giftPanel->node(), false);
    if (mode != Mode::Coin) {
        ShowGifts();
        // The friends' requests and gifts as the server has them now (shown when the reply comes).
        if (CollectGreatWallManager::Instance().IsNetworkConnected && !InPrizePhase())
            ActivityDataManager::instance().GotAndAskedActivity();
        // Every ten minutes after, while the ranking is online and running; one timer for every screen.
        if (!TimerManager::Has("refreshAward"))
            TimerManager::Register(
                "refreshAward", -1, 600,
                [](int tick) {
                    // Returning skips the request of this tick and leaves the timer registered.
                    // Asking resumes at a later tick if the connection is back and the activity
                    // still runs.
                    if (!CollectGreatWallManager::Instance().IsNetworkConnected ||
                        SpecificActivity::Instance().IsActivityFinished)
                        return;
                    eng::Log::info("refreshAward : " + std::to_string(tick));
                    ActivityDataManager::instance().GotAndAskedActivity();
                },
                [] { eng::Log::info("refreshAward end callback !"); });
    }
    RefreshShareStrip();
    SetPanelTargetsDependingOnTheState(world);
    RefreshHeader();
    updateTimerSticker();
    RefreshTopContainer();
    if (mode != Mode::Coin) loadFriendToList(world);
    updatePrizeState();
    SetShown(rulePanel, false);
}

// The page shows the strip on every channel, the popup leaves it out on the two channels tested
// here, and the coin mode never has it; the online setting can switch it off for all. The reward
// marks need more: a running activity and a day not yet rewarded.
void CollectRankingView::RefreshShareStrip() {
    const bool channelShares = mode == Mode::Page || !(Corvala::Version_CM() || Corvala::Version_JL());
    const bool on = mode != Mode::Coin && channelShares && OnlineSettings::instance().OnActivityShare();
    SetShown(shareObj, on);
    const PlayerInfoCollect& collect = PlayerInfo::Instance().Collect();
    const bool running = !SpecificActivity::Instance().IsActivityFinished;
    ShowShareReward(true, on && running && collect.HasCollectActivityQQShareReward());
    ShowShareReward(false, on && running && collect.HasCollectActivityWXShareReward());
    if (!listPanel) return;
    // The strip takes its height off the bottom of the ranking.
    eng::Vec4 clip = noShareClip;
    // The clip holds a centre in y and a height in w, so taking height off the bottom means
    // raising the centre by half of it. With centre 0, height 600 and a strip of 100, the result
    // is centre 50 and height 500: the top edge stays at 300 and the bottom edge moves from -300
    // to -200.
    if (on && shareObj) {
        clip.y += kShareStripHeight / 2;
        clip.w -= kShareStripHeight;
    }
    listPanel->clipRegion = clip;
}

// Prefers the button component, which also shifts its share panel. Where the layout has no such
// component, the plain reward node is switched instead.
void CollectRankingView::ShowShareReward(bool qq, bool due) {
    if (ActivityShareButton* button = qq ? qqShareButton : wxShareButton)
        button->SetAwardAvailable(due);
    else
        SetShown(qq ? qqShareReward : wxShareReward, due);
}

// Opens the chosen share channel and then deals with the daily reward, which follows two routes:
// the page pays a key on the spot, while the popup waits for the server in ShareCallBack. Without
// a reachable server it stops after the log entry and an error message, so nothing is shared or
// marked.
void CollectRankingView::Share(bool qq) {
    EventLog::LogStr(qq ? EventLogType::ActivityQQShare : EventLogType::ActivityWXShare,
                     qq ? "ActivityQQShare" : "ActivityWXShare", "1");
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view(qq ? "ACTIVITY_NETWORK_ERROR" : "GATHER_EXCHANGE_SHARE_ERROR")));
        return;
    }
    if (qq) eng::Log::info("collect qqshare 1.0");
    const std::string url = OnlineSettings::instance().ShareUrl();
    // The icon bytes come from the screenshot helper only if an instance already exists; otherwise
    // an empty logo is handed on, and the share still goes ahead.
    const std::string logo =
        PrintScreen::HasInstance() ? PrintScreen::Instance().GetIconByte() : std::string();
    if (qq)
        Corvala::OnQQShareCustom(url, logo);
    else
        Corvala::OnWeChatInviteCustom(url, logo);
    PlayerInfo& p = PlayerInfo::Instance();
    const bool due =
        qq ? p.Collect().HasCollectActivityQQShareReward() : p.Collect().HasCollectActivityWXShareReward();
    // A second share on a day already rewarded ends here, as does a share after the activity has
    // finished: the share itself has been made, but no reward follows.
    if (!due || SpecificActivity::Instance().IsActivityFinished) return;
    if (mode == Mode::Page) {
        // The page's reward is one key at once; the day is marked in the same save.
        ShowShareReward(qq, false);
        const std::string day = ProfileClock::ShortDate(OnlineSettings::instance().ServerTime());
        if (qq)
            p.Collect().CollectActivityShareQQDate(day);
        else
            p.Collect().CollectActivityShareWXDate(day);
        p.amountOfKeys(p.amountOfKeys() + 1);
        p.SaveIfDirty();
        UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
            SlideInType::finishSurvey, Strings::Get(std::string_view("UI_YOU_GOT")),
            Strings::Get(std::string_view("UPGRADES_KEY")), 1));
        EventLog::LogStr(EventLogType::ActivityGreateWall, qq ? "GreateWallQQShare" : "GreateWallWechatShare",
                         "1");
        return;
    }
    // The popup's reward waits for the upload of the three shared items; one upload at a time.
    shareUpload_ = ActivityDataManager::instance().UploadDataHandler.subscribeScoped(
        [this, qq](bool ok) { ShareCallBack(qq, ok); });
    ActivityDataManager::instance().StartCoroutineGreatWallSubmitScore(3, "ShareReward");
}

// Finishes the popup's share reward once the upload has answered. The subscription is released
// first, whatever the result, so a later upload for some other purpose does not land here. A
// failed upload leaves the day unmarked, and the player can share again for the reward.
void CollectRankingView::ShareCallBack(bool qq, bool isOk) {
    shareUpload_ = {};
    if (!isOk) return;
    PlayerInfo& p = PlayerInfo::Instance();
    // A second answer on the same server day finds the day marked and pays nothing.
    const bool due =
        qq ? p.Collect().HasCollectActivityQQShareReward() : p.Collect().HasCollectActivityWXShareReward();
    if (!due) return;
    ShowShareReward(qq, false);
    const std::string day = ProfileClock::ShortDate(OnlineSettings::instance().ServerTime());
    if (qq)
        p.Collect().CollectActivityShareQQDate(day);
    else
        p.Collect().CollectActivityShareWXDate(day);
    // The day mark is saved by itself before the three items are added, so it does not depend on
    // what happens during the adding or on the second save below.
    p.SaveIfDirty();
    CollectGreatWallManager::Instance().AddCollectNum(3, true);
    p.SaveIfDirty();
    SocialManager::instance().SaveRestoreData(true);
    UIScreenController::QueueSlideIn(
        UIScreenController::SlideIn(SlideInType::AwardFinish, UIScreenController::AwardFinshType::Activity,
                                    Strings::Get(std::string_view("AWARDFINISH_SLIDEIN_LINE1")), "", 3));
}

// Chooses between the running countdown and the plain dates, which stand in for each other. Coin
// mode and an empty activity list show the dates; a running activity shows the countdown and hides
// them; once the time is up the sticker stays and carries the ended text.
void CollectRankingView::updateTimerSticker() {
    if (!timerHelper) return;
    const SpecificActivitySystem* first = FirstEntry();
    if (mode == Mode::Coin || !first) {
        timerHelper->StopTimer();
        timerHelper->node().activate(false);
        SetShown(collectTimeTitle ? &collectTimeTitle->node() : nullptr, true);
        return;
    }
    // The last day counts whole: the activity ends when it is over.
    const Tovrik::TimeSpan left =
        (first->activityEndTime + Tovrik::TimeSpan::FromDays(1)) - SpecificActivity::Instance().ServerTime();
    timerHelper->node().activate(true);
    if (left.ticks > 0) {
        timerHelper->StartTimer(left);
        SetShown(collectTimeTitle ? &collectTimeTitle->node() : nullptr, false);
    } else {
        timerHelper->StopTimer();
        timerHelper->SetTimerText(Strings::Get(std::string_view("COLLECT_ACTIVITY_ENDED")));
    }
}

// Fills the title, days, dates and rule texts. It runs again when the ranking arrives, so it must
// cope with an activity list that is still empty: title and rules are then blank, and the date
// label keeps its text.
void CollectRankingView::RefreshHeader() {
    const SpecificActivitySystem* first = FirstEntry();
    SetText(mainTitle, first ? first->activityTitle : std::string());
    // Remembers on the device that the player opened the ranking while it was running.
    // updatePrizeState reads this flag in the prize phase, and without it the button offers the
    // rules instead of a prize.
    if (!InPrizePhase()) eng::Prefs::setInt(CollectGreatWallActivityPopup::KEY_ATTEND_ACTIVITY, 1);
    // The closed label and the three-part days text share one place, so each branch empties what
    // the other one fills. Leaving out the empty strings would let both texts stand together when
    // the phase changes between two refreshes.
    if (InPrizePhase()) {
        SetText(restDaysClosed, Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_OVER_LABEL"));
        SetText(restDaysText0, "");
        SetText(restDaysText, "");
        SetText(restDaysText2, "");
    } else {
        SetText(restDaysText0, Strings::Get(std::string_view("UI_LAYOUT_DAYS_LEFT")));
        // The number stands white, whatever the label's tint.
        SetText(restDaysText, "[ffffffff]" + std::to_string(std::max(0, DaysLeft())) + "[-]");
        SetText(restDaysText2, Strings::Get(std::string_view("UI_LAYOUT_DAYS_SUFFIX")));
        SetText(restDaysClosed, "");
    }
    if (collectTimeTitle && first) {
        const auto& s = first->activityStartTime;
        const auto& e = first->activityEndTime;
        SetText(collectTimeTitle,
                Strings::Get("ACTIVITY_SYSTEM_TIME", {std::to_string(s.Month()), std::to_string(s.Day()),
                                                      std::to_string(e.Month()), std::to_string(e.Day())}));
    }
    SetText(ruleText, first ? first->content : std::string());
    SetText(ruleTitle, Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_RULE_BUTTON_LABEL"));
}

// Writes the player's own rank and score, then decides between the list and the offline notice.
// Rows loaded earlier are still shown when the connection is gone; the notice appears when there
// are neither rows nor a connection.
void CollectRankingView::SetPanelTargetsDependingOnTheState(eng::World& world) {
    const CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    const auto& me = wall.GreatWallLeaderboard.Me();
    SetText(mainSubtitle, Strings::Get(std::string_view("COLLECT_MY_RANK"), {std::to_string(me.Rank())}));
    SetText(myScore, mode == Mode::Popup ? Strings::Get(std::string_view("COLLECT_SCORE_POINTS"),
                                                        {std::to_string(me.Score())})
                                         : std::to_string(me.Score()));
    const bool haveRows = !wall.GreatWallLeaderboard.GreatWallPlayers().empty();
    if (haveRows || wall.IsNetworkConnected) {
        AddListOfRealRank(world);
        SetShown(offlineState, false);
    } else {
        // The list is refilled even though it has no players: this switches off rows left from an
        // earlier list and returns the scroller to its start.
        AddListOfRealRank(world);
        SetShown(offlineState, true);
        // The refill just above has turned the empty-list label on, because no row was shown. It
        // goes off again here so that it does not stand together with the offline notice, which
        // means this line must follow the refill.
        if (emptyLabel) emptyLabel->node().activate(false);
        // Its retry asks for the great-wall ranking, and it offers the retry whatever it showed last.
        if (auto* offline =
                offlineState ? Find<TopRunOfflineStateHelper>(*offlineState, "TryAgain") : nullptr) {
            offline->fromGreatWall(true);
            offline->SetState(RealRankOfflineStateHelper::OfflineState::TryAgain);
        }
    }
}

// Counts the rows in use. Rows are kept and switched off rather than destroyed when a list gets
// shorter, so the child count alone would be too high.
int CollectRankingView::rowCount() const {
    if (!grid) return 0;
    int n = 0;
    for (int i = 0; i < grid->node().childCount(); ++i) n += grid->node().child(i)->isActiveSelf() ? 1 : 0;
    return n;
}

// Fills the ranking from a fixed pool of rows. Missing rows are cloned up to RankRows() and reused
// from then on; rows beyond the number of players are switched off. When there are at least as
// many players as rows, the looping list takes over and refills rows while the player scrolls.
void CollectRankingView::AddListOfRealRank(eng::World& world) {
    if (!grid || !rankRow) return;
    const auto& players = CollectGreatWallManager::Instance().GreatWallLeaderboard.GreatWallPlayers();
    const std::size_t rows = RankRows();
    const std::size_t shown = std::min(players.size(), rows);
    eng::Node& g = grid->node();
    for (std::size_t i = static_cast<std::size_t>(g.childCount()); i < rows; ++i)
        world.clone(rankRow->node(), &g, false);
    // The looping list moved and renamed the rows while the last list scrolled: they stand again in
    // their order, named by place, the list unscrolled.
    for (int i = 0; i < g.childCount(); ++i) {
        eng::Node* row = g.child(i);
        char name[24];
        // Zero padding keeps the order of the names equal to the order of the places: 002 sorts
        // before 010, which plain 2 and 10 would not do as text.
        std::snprintf(name, sizeof name, "%03d", i);
        row->setName(name);
        const bool used = static_cast<std::size_t>(i) < shown;
        row->activate(used);
        if (used)
            if (auto* helper = row->get<ChallengeRankHelper>())
                helper->InitFriend(*players[static_cast<std::size_t>(i)], false);
    }
    if (scroller) {
        // Any leftover motion is stopped before the list is put back; otherwise it could carry the
        // list away from its start again. The move is relative, hence the difference between the
        // home position and the present one.
        scroller->stopMoving();
        scroller->moveRelative(listHome - scroller->node().xform().localPosition());
    }
    if (emptyLabel) emptyLabel->node().activate(shown == 0);
    grid->reposition();
    // A list exactly as long as the pool already counts as looping. With 10 rows, 10 players loop
    // and 9 do not. The full player count is passed on here, whereas the other branch passes the
    // number of rows shown.
    if (loopList && players.size() >= rows) {
        loopList->Init(true);
        loopList->UpdateListItem(static_cast<int>(players.size()));
        // Looked up again at every refill: the manager's list may have been replaced since.
        loopList->SetDelegate([](eng::Node& row, int i) {
            const auto& list = CollectGreatWallManager::Instance().GreatWallLeaderboard.GreatWallPlayers();
            // The row index comes from the scrolling list, which was told an earlier length. If
            // the manager's list has since become shorter, the row keeps its old content instead
            // of reading past the end.
            if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return;
            if (auto* helper = row.get<ChallengeRankHelper>())
                helper->InitFriend(*list[static_cast<std::size_t>(i)], false);
        });
    } else if (loopList) {
        // Fewer players than rows: nothing loops, and no row keeps an index of an older, longer list.
        loopList->Init(false);
        loopList->UpdateListItem(static_cast<int>(shown));
    }
}

// Refreshes the ladder of tiers: it brings the count of paid tiers up to the total where needed,
// then writes the labels and check marks. It also uses up the pending gift amount, so a caller
// that needs that amount must read it beforehand, as RefreshDataFromFreeGift does.
void CollectRankingView::RefreshTopContainer() {
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    const auto& tiers = wall.Tiers();
    const int current = wall.GreatWallLeaderboard.Me().Score();
    const int extra = wall.gotGiftAmountNow;
    // Cleared as soon as it has been read, so the next refresh does not count the same gifts a
    // second time.
    wall.gotGiftAmountNow = 0;
    auto collect = PlayerInfo::Instance().Collect();
    if (!InPrizePhase() && tiers.size() >= 5 && current + extra < tiers[4]._ModelsNum) {
        // Tiers the total reached by runs were paid in the runs: the walk only catches the count up.
        const int total = current + extra;
        // The mask holds how many tiers count as paid, so index i belongs to the value i + 1. With
        // thresholds of 10, 20, 30, 40 and 50 and a total of 25, the walk sets 1, then 2, and
        // stops at index 2, the first tier not reached.
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            if (total < tiers[i]._ModelsNum && static_cast<int>(i) == collect.RankCollectMaskAward()) break;
            if (total >= tiers[i]._ModelsNum) collect.RankCollectMaskAward(static_cast<int>(i) + 1);
        }
        PlayerInfo::Instance().SaveIfDirty();
    }
    const bool score = CollectGreatWallManager::IsScoreActivity();
    // Check marks go by the collected total in the profile, not by the leaderboard score used
    // above. The two may differ, for example while the ranking has not been loaded.
    const int have = collect.TotalHolidayCollect();
    for (std::size_t i = 0; i < tiers.size() && i < 5; ++i) {
        // The page has room for one figure per tier: the distance in a score activity, the keys in
        // a collecting one. The popup and the coin mode show both. The coin mode prints thresholds
        // in full, the others in units of ten thousand.
        const bool showDistance = mode != Mode::Page || score;
        const bool showKeys = mode != Mode::Page || !score;
        if (showDistance)
            SetText(labelDistance[i], mode == Mode::Coin ? std::to_string(tiers[i]._ModelsNum)
                                                         : TenThousands(tiers[i]._ModelsNum));
        else
            SetText(labelDistance[i], "");
        SetText(keyLabel[i], showKeys ? "x" + std::to_string(tiers[i]._rewardKeysNum) : std::string());
        if (have >= tiers[i]._ModelsNum) SetShown(checkMark[i], true);
    }
}

// Pays the tiers that received gifts have lifted the player over. The total is the ranking score
// plus the gifts not yet counted in, and each tier reached is marked and its keys and box
// collected in one walk. Runs when the server reports new gifts.
void CollectRankingView::RefreshDataFromFreeGift() {
    SetShown(bell, true);
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    const auto& tiers = wall.Tiers();
    // Widened before the addition, so a large score plus a large gift amount cannot overflow an
    // int.
    const long long total =
        static_cast<long long>(wall.GreatWallLeaderboard.Me().Score()) + wall.gotGiftAmountNow;
    PlayerInfo& profile = PlayerInfo::Instance();
    int keys = 0;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // Read afresh in each pass because the payment below raises it; that is how one large gift
        // can pay several tiers. With thresholds of 10, 20 and 30, a mask of 1 and a total of 25,
        // index 0 is skipped as paid, index 1 is paid and raises the mask to 2, and index 2 is not
        // reached.
        const int mask = profile.Collect().RankCollectMaskAward();
        if (total < tiers[i]._ModelsNum || static_cast<int>(i) != mask) continue;
        // Marked first: the reward keeper's save carries the mark with the reward.
        profile.Collect().RankCollectMaskAward(mask + 1);
        keys += tiers[i]._rewardKeysNum;
        // Box type 2 gives the super box and type 1 the normal one; with any other value the tier
        // pays its keys alone.
        if (tiers[i]._rewardBoxType == 1 || tiers[i]._rewardBoxType == 2) {
            CelebrationReward box = MysteryBox::Roll(tiers[i]._rewardBoxType == 2 ? MysteryBox::Type::Super
                                                                                  : MysteryBox::Type::Normal);
            box.origin = CelebrationRewardOrigin::CollectActivityVirtualRaward;
            RewardManager::AddRewardToUnlock(box, true);
            RewardManager::QueuePendingMysteryboxesIfNeeded();
        }
        // Event names count from one, so the tier at index 0 logs as CollectCandyActivityMission1.
        // Names the event parser does not know are left out of the log.
        const std::string name = "CollectCandyActivityMission" + std::to_string(mask + 1);
        if (ParseEventLogTypeDetail(name))
            EventLog::LogStr(EventLogType::CollectCandyActivity, "CollectCandyActivity", name);
    }
    // Must come after the walk above. The refresh zeroes the pending gift amount and can itself
    // mark reached tiers without paying them, so calling it earlier would leave the walk with
    // nothing to pay.
    RefreshTopContainer();
    // The keys of the tiers just marked are paid whenever the ranking is online: a tier marked paid
    // must not leave its keys behind.
    if (keys > 0 && wall.IsNetworkConnected) {
        CelebrationReward reward = KeysReward(CelebrationRewardOrigin::CollectActivityVirtualRaward,
                                              CelebrationRewardType::keys, keys);
        RewardManager::AddRewardToUnlock(reward, true);
        UIScreenController::QueueMysteryBox();
    }
    profile.SaveIfDirty();
}

// The prize button needs three things together: the prize phase, a result waiting in the manager,
// and the flag saying this device opened the ranking while it ran. The outcome is kept in
// prizeDue_ so that the button's text and its click handler agree until the next refresh.
void CollectRankingView::updatePrizeState() {
    prizeDue_ = InPrizePhase() && CollectGreatWallManager::Instance().HasReward() &&
                eng::Prefs::getInt(CollectGreatWallActivityPopup::KEY_ATTEND_ACTIVITY, 0) == 1;
    ShowRuleOrPrize(buttonText, prizeDue_);
}

void CollectRankingView::OnClickRuleOrPrize() {
    if (prizeDue_)
        OnClickGetPrizeButton();
    else
        OnClickRuleButton();
}

void CollectRankingView::OnClickRuleButton() {
    ToggleRules(rulePanel);
}

bool CollectRankingView::CloseRulePanel() {
    return CloseRules(rulePanel);
}

// Pays out the ranking result. A prize of type 1 is an in-game reward, queued here as keys, coins,
// a powerup or boxes; type 2 adds a lottery award entry and asks for a phone number. An open rule
// panel blocks the tap, and other types do nothing.
void CollectRankingView::OnClickGetPrizeButton() {
    if (rulePanel && rulePanel->isActiveSelf()) return;
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    if (!wall.HasReward()) {
        eng::Log::error(
            "Torunament is null or doesn't have a result. Please make sure this button is never shown unless "
            "tournament results are available.");
        return;
    }
    // Taken as a copy, so the amounts used below do not depend on what the manager holds after the
    // result has been cleared.
    const GreatWallReward reward = wall.greatWallReward;
    if (reward.Type == 1) {
        // The claim is stored before the prize is queued: a crash in between loses nothing twice.
        wall.HasReward(false);
        UIScreenController::ClosePopup();
        // Below 4 the prize is a single reward: 3 is coins, 2 is a powerup, and the rest are keys.
        // From 4 upwards it is boxes, where 5 means super boxes and other values normal ones.
        if (reward.VirtualRewardType < 4) {
            const CelebrationRewardType type = reward.VirtualRewardType == 3 ? CelebrationRewardType::coins
                                               : reward.VirtualRewardType == 2
                                                   ? CelebrationRewardType::powerup
                                                   : CelebrationRewardType::keys;
            CelebrationReward r = KeysReward(CelebrationRewardOrigin::GreatWall, type, reward.Amount);
            if (type == CelebrationRewardType::powerup) r.powerupType = PowerupType::hoverboard;
            RewardManager::AddRewardToUnlock(r, true);
            UIScreenController::QueuePopup("CelebrationPopup", true);
        } else {
            const bool super = reward.VirtualRewardType == 5;
            // One reward is queued per box, with a ceiling of 20: an amount of 3 queues three
            // boxes, an amount of 25 queues 20, and zero or less queues none.
            for (int i = 0; i < std::min(reward.Amount, 20); ++i)
                RewardManager::AddRewardToUnlock(super ? CelebrationRewardOrigin::SuperMysteryBox
                                                       : CelebrationRewardOrigin::MysteryBox);
            RewardManager::QueuePendingMysteryboxesIfNeeded();
            UIScreenController::QueueMysteryBox();
        }
        updatePrizeState();
    } else if (reward.Type == 2) {
        UIScreenController::ClosePopup();
        LotteryManager::Instance().award.push_back(5);
        UIScreenController::QueuePopup("PhoneNumberPopup");
    }
}

// Builds the friend list from scratch: the old rows are cleared, then one row is cloned for each
// entry that is kept. Because the clones are new each time, pointers to rows must not be held
// across a call.
void CollectRankingView::loadFriendToList(eng::World& world) {
    if (!friendGrid || !friendRow) return;
    eng::Node& g = friendGrid->node();
    ClearListRows(g);
    const CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    // The friends who wait for an answer first (their records are marked so), then those not asked
    // yet, then the asked ones.
    std::vector<GActivity> rows(wall.beAskedList.begin(), wall.beAskedList.end());
    const auto& friends = SocialSystemManager::Instance().activtyList;
    // One pass per ask state puts the friends not yet asked ahead of those already asked, while
    // the order inside each group stays as received. For A asked, B not asked and C not asked, the
    // result is B, C, A. Friends with a handleState of 1 are left out.
    for (int ask = 0; ask <= 1; ++ask)
        for (const GActivity& f : friends)
            if (f.askState == ask && f.handleState != 1) rows.push_back(f);
    // The cap cuts from the end of the list, so friends waiting for an answer are the last to lose
    // their place.
    for (std::size_t i = 0; i < rows.size() && i < kMaxRows; ++i) {
        eng::Node& made = world.clone(*friendRow, &g, false);
        char name[24];
        std::snprintf(name, sizeof name, "%03zu", i);
        made.setName(name);
        made.activate(true);
        if (auto* cell = made.get<ActivityFriendCell>())
            cell->LoadActivityFriendInfo(rows[i], static_cast<int>(i));
    }
    friendGrid->reposition();
}

// Reveals the gift panel and fills it when gifts have been received. With an empty list it does
// nothing, so a panel hidden by Show stays hidden.
void CollectRankingView::ShowGifts() {
    if (CollectGreatWallManager::Instance().gotGiftList.empty() || !giftPanel) return;
    SetShown(&giftPanel->node(), true);
    giftPanel->LoadFreeGifts();
}

// Ties server events to the view's refresh methods. The callbacks hold a reference to the view and
// a pointer to the world, so both must live until Clear is called or these subscriptions are
// destroyed. Connecting again replaces the earlier subscriptions instead of adding to them.
void CollectRankingSubscriptions::Connect(CollectRankingView& view, eng::World& world, bool withGifts) {
    ActivityDataManager& server = ActivityDataManager::instance();
    eng::World* w = &world;
    rank_ = server.greatwallGetRankEventHandler.subscribeScoped([&view, w] {
        // The list may have come after the screen showed: its title and days too.
        view.RefreshHeader();
        view.updateTimerSticker();
        view.SetPanelTargetsDependingOnTheState(*w);
        view.RefreshTopContainer();
        view.updatePrizeState();
    });
    // The coin popup passes false here, as it shows neither gifts nor friends and has no use for
    // these two events.
    if (withGifts) {
        gifts_ =
            ActivityDataManager::hasGotGifts().subscribeScoped([&view] { view.RefreshDataFromFreeGift(); });
        // An answered ask or request changes its own row (ActivityFriendCell); the list is laid anew
        // with the next lists from the server.
        lists_ = ActivityDataManager::giftListsLoaded().subscribeScoped([&view, w] {
            view.loadFriendToList(*w);
            view.ShowGifts();
        });
    }
}

// Assigning an empty value releases a subscription. The hosts call this when they hide, so a late
// server reply does not refresh a view that is no longer on show.
void CollectRankingSubscriptions::Clear() {
    rank_ = {};
    gifts_ = {};
    lists_ = {};
    back_ = {};
}

// ---- the popups --------------------------------------------------------------------------------------

void CollectGreatWallActivityPopup::Init() {
    UIScreen::Init();
    // The mode must be in place before the first Show, because nearly every refresh in the view
    // branches on it.
    view.mode = mode();
    view.Bind(node());
}

// Subscribes before filling the view, since view.Show may itself send a request whose reply has to
// find a listener.
void CollectGreatWallActivityPopup::Show() {
    UIPopUpScreen::Show();
    subs_.Connect(view, world(), mode() != CollectRankingView::Mode::Coin);
    // The back key closes the rule panel first, then the popup; the slot is emptied when it hides.
    CollectGreatWallManager::Instance().onClickBackButton = [this] { OnClickCloseButton(); };
    // The action registered under the screen's name captures nothing and goes through the
    // manager's slot. Once the slot has been emptied it does nothing, so it cannot call into a
    // popup that is gone.
    BackBtnBehaviourAndroid::FeatureBackActions()[kScreenName] = [] {
        if (CollectGreatWallManager::Instance().onClickBackButton)
            CollectGreatWallManager::Instance().onClickBackButton();
    };
    view.Show(world());
    if (mode() != CollectRankingView::Mode::Coin)
        EventLog::LogStr(EventLogType::ActivityGreateWall, "ActivityGreateWall", "1");
}

// Undoes what Show set up. The manager's slot holds a callback with a pointer to this popup, so it
// has to be emptied before the popup can go away.
void CollectGreatWallActivityPopup::Hide() {
    subs_.Clear();
    CollectGreatWallManager::Instance().onClickBackButton = nullptr;
    BackBtnBehaviourAndroid::FeatureBackActions().erase(kScreenName);
    UIPopUpScreen::Hide();
}

// Offers the popup by itself at most once per session and once per day. It stays away when the
// activity is over or the popup is already up, and also while a challenge tip is showing.
void CollectRankingOpening::ShowIfNeeded() {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (SpecificActivity::Instance().IsActivityFinished || isACPopupNowOnScreen || _hasShownThisSession ||
        _hasShownACPopup || profile.Events().HasShownACPopupToday() || FrontScreen::isChallengeTipShowing)
        return;
    UIScreenController::QueuePopup(CollectGreatWallActivityPopup::kScreenName);
    // Set when the popup is queued, not when it appears, so a second call before it opens does not
    // queue it twice. The day's mark goes into the profile and therefore also holds after a
    // restart.
    isACPopupNowOnScreen = _hasShownThisSession = _hasShownACPopup = true;
    profile.Events().HasShownACPopupToday(true);
    profile.SaveIfDirty();
}

void CollectGreatWallActivityPopup::OnClickCloseButton() {
    if (view.CloseRulePanel()) return;
    UIScreenController::ClosePopup();
}

void ActivityPage::Show() {
    node().activate(true);
    // Opening the page uses up the same breadcrumb event that GetButtonPayload attaches to the
    // footer button.
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::Activity);
}

void ActivityPage::Hide() {
    node().activate(false);
}

FooterButton::FooterPayload ActivityPage::GetButtonPayload() const {
    FooterButton::FooterPayload p;
    p.iconName = "icon_recommended";
    p.width = 72;
    p.title = Strings::Get("ACTIVITY_TITLE");
    p.breadcrumbEvents = {Breadcrumb::BreadcrumbEvent::Activity};
    p.colorScheme.light = UI::ColorData::Get(&UI::ColorData::myTourFooterColorLight);
    p.colorScheme.selected = UI::ColorData::Get(&UI::ColorData::myTourFooterColorSelected);
    p.colorScheme.original = UI::ColorData::Get(&UI::ColorData::myTourFooterColorMain);
    return p;
}

void CollectGreatWallPage::Init(ui::Widget* pageGuideWidget) {
    TopAlign(pageGuideWidget);
    view.mode = CollectRankingView::Mode::Page;
    view.Bind(node());
    bound_ = true;
}

void CollectGreatWallPage::Show() {
    ActivityPage::Show();
    // A page shown without a prior Init call binds itself here. bound_ keeps the lookups to one
    // time, which also protects the list's home position from being read again after scrolling.
    if (!bound_) {
        view.mode = CollectRankingView::Mode::Page;
        view.Bind(node());
        bound_ = true;
    }
    subs_.Connect(view, world(), true);
    view.Show(world());
    EventLog::LogStr(EventLogType::ActivityGreateWall, "GreateWallUI", "");
}

void CollectGreatWallPage::Hide() {
    subs_.Clear();
    ActivityPage::Hide();
}

// ---- the activity screen -----------------------------------------------------------------------------

std::string ActivityScreen::GetActivityPageName() {
    const SpecificActivitySystem* first = FirstEntry();
    if (!first) return {};
    if (first->sortId == 5) return "CollectGreatWallPage";
    if (LuckyHolidayManager::Instance().HasActivity()) return "LuckyHolidayPage";
    return {};
}

// Rebuilds the page list with at most one page before the base class initialises, so that the base
// finds the list complete. A page whose template cannot be loaded is logged and left out, which
// leaves the screen without pages instead of with a broken one.
void ActivityScreen::Init() {
    pageTemplates.clear();
    const std::string name = GetActivityPageName();
    if (!name.empty()) {
        const std::string path = std::string(kPagePath) + name;
        if (eng::Resources::loadTemplate(path))
            pageTemplates.push_back(path);
        else
            eng::Log::warning("ActivityScreen: no page " + path);
    }
    ChallengesScreen::Init();
}

void ActivityScreen::Show() {
    // The notebook decal is switched off before the screen appears and back on after it has
    // hidden. The two calls must stay paired, or the decal remains off for other screens.
    NotebookScreen::SetDecalState(false);
    ChallengesScreen::Show();
}

void ActivityScreen::Hide() {
    ChallengesScreen::Hide();
    NotebookScreen::SetDecalState(true);
}

FooterButton::FooterPayload ActivityScreen::PayloadOf(const std::string& pageTemplate) const {
    // Compared by ending because the list holds full template paths, with the page name last. The
    // temporary page is made just to ask for its payload, which reads no member of the page and so
    // needs no bound node.
    if (pageTemplate.ends_with("CollectGreatWallPage") || pageTemplate.ends_with("LuckyHolidayPage"))
        return ActivityPage().GetButtonPayload();
    return ChallengesScreen::PayloadOf(pageTemplate);
}

// With a reward due, the share panel stands at x 0 and the award panel is shown; without one, the
// share panel moves to x 15 and the award panel is hidden. Both panels are optional.
void ActivityShareButton::SetAwardAvailable(bool available) {
    if (m_sharePanel) {
        eng::Vec3 at = m_sharePanel->xform().localPosition();
        at.x = available ? 0.0f : 15.0f;
        m_sharePanel->xform().setLocalPosition(at);
    }
    if (m_awardPanel) m_awardPanel->activate(available);
}

// Sets the activity button's text and icon once at start, according to the activity that is on.
// When nothing applies it returns early and the button keeps the look of its layout.
void ActivityButtonHelper::start() {
    const auto& list = SpecificActivity::listActivitySystem;
    if (SpecificActivity::Instance().IsActivityFinished && list.empty()) return;
    auto* title = Find<ui::Label>(node(), "Label");
    eng::Node* collect = node().findChild("CollectIcon");
    eng::Node* score = node().findChild("ScoreIcon");
    auto look = [&](std::string_view textId, bool scoreLook) {
        SetText(title, Strings::Get(textId));
        SetShown(collect, !scoreLook);
        SetShown(score, scoreLook);
    };
    // The lucky holiday is tested before the activity list, so its look wins even when a ranking
    // activity is listed as well.
    if (LuckyHolidayManager::Instance().HasActivity()) return look("ACTIVITY_BUTTON_COLLECT_DRAW", false);
    if (list.empty() || list.front().sortId != 5) return;
    // Four activity ids get the high-score look and the rest the collecting look. The same test
    // picks both the text and the icon, so a new score activity has to be added in both places
    // below.
    const int id = list.front().activityId;
    look(id == 1 || id == 5 || id == 6 || id == 7 ? "ACTIVITY_BUTTON_HIGH_SCORE" : "ACTIVITY_BUTTON_COLLECT",
         id == 1 || id == 5 || id == 6 || id == 7);
}

// ---- the gold box popup ------------------------------------------------------------------------------

void CollectGoldBoxActivityPopup::FormatCountdown(float seconds, char (&out)[16]) {
    const int t = std::max(0, static_cast<int>(seconds));
    const int h = t / 3600;
    const int m = (t - 3600 * h) / 60;
    const int s = t - 3600 * h - 60 * m;
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", h % 100, m % 60, s % 60);
}

void CollectGoldBoxActivityPopup::Init() {
    UIPopUpScreen::Init();
    eng::Node& root = node();
    mainTitle = Find<ui::Label>(root, "Title");
    activityTime = Find<ui::Label>(root, "Time");
    countdownLabel = Find<ui::Label>(root, "Countdown");
    ruleTitle = Find<ui::Label>(root, "RulePanel/Title");
    ruleContent = Find<ui::Label>(root, "RulePanel/Text");
    // The layout counts its boxes from Box1 to Box4, while the array starts at 0.
    for (int i = 0; i < 4; ++i)
        box[i] = Find<ui::Sprite>(root, ("Boxes/Box" + std::to_string(i + 1)).c_str());
    notHaveBoxBtn = root.findChild("NotHaveBox");
    startBtn = root.findChild("Start");
    countdownBtn = root.findChild("OpenNow");
    freeBtn = root.findChild("OpenFree");
    rulePopup = root.findChild("RulePanel");
    loadingOverlay = root.findChild("Loading");
    background = Find<ui::Widget>(root, "BoxAnchor");
    modelView = Find<PrizeModelView>(root, "PrizeModelView");
}

// Makes a new box model for this showing. The model is a child of its anchor, so destroying the
// old anchor removes both, and the pointers are cleared at once so an early return leaves none
// dangling. Without a model view or template the popup works on with no model.
void CollectGoldBoxActivityPopup::AddGoldBoxModel() {
    // The box of the last show goes with its anchor.
    if (eng::Node* old = modelAnchor_.get()) world().destroy(*old);
    modelAnchor_ = nullptr;
    goldBoxModel = nullptr;
    if (!modelView) return;
    const auto tpl = eng::Resources::loadTemplate(GOLD_BOX_TEMPLATE);
    if (!tpl) {
        eng::Log::error(std::string("CollectGoldBoxActivityPopup: no box template ") + GOLD_BOX_TEMPLATE);
        return;
    }
    eng::Node& anchor = modelView->InterfaceAnchor(background, 12);
    eng::Node& model = world().clone(*tpl, &anchor);
    HTransformUtil::SetLayerRecursively(model, anchor.layer());
    // Starts hidden: until the server has told the box count there may be no box to show, and
    // RefreshUI switches it on when there is.
    model.activate(false);
    modelAnchor_ = &anchor;
    goldBoxModel = &model;
    // A placement still waiting from an earlier call is stopped first, so that two of them do not
    // run for the same popup.
    stopRoutines("PlaceGoldBoxModel");
    startRoutine(PlaceGoldBoxModel(), "PlaceGoldBoxModel");
}

// Puts the model in its final place after layout. A second anchor is made just to learn where an
// anchor belongs now; its position, rotation and scale are copied to the real one and it is
// destroyed again.
eng::Routine CollectGoldBoxActivityPopup::PlaceGoldBoxModel() {
    // Placed once the layout has settled at the end of the frame.
    co_yield eng::EndOfFrame{};
    eng::Node* anchor = modelAnchor_.get();
    // Checked again after the wait, because the anchor or the model may have gone in the meantime.
    if (!anchor || !goldBoxModel || !modelView) co_return;
    // The model's visibility is read before placement and put back at the end, so a refresh that
    // came during the wait keeps its effect.
    const bool shown = goldBoxModel->isActiveSelf();
    eng::Node& fresh = modelView->InterfaceAnchor(background, 12);
    anchor->xform().setPosition(fresh.xform().position());
    anchor->xform().setRotation(fresh.xform().rotation());
    anchor->xform().setLocalScale(fresh.xform().localScale());
    world().destroy(fresh);
    goldBoxModel->xform().setLocalPosition(goldBoxOffset);
    goldBoxModel->xform().setLocalRotation(eng::Quat::euler(goldBoxRotation));
    goldBoxModel->xform().setLocalScale(eng::Vec3::one() * goldBoxScale);
    goldBoxModel->activate(shown);
}

// Asks for the box count and the server time, which may answer in either order; each successful
// answer calls RefreshUI with whatever is known by then. Both listeners are in place before the
// requests go out. A failed time request shows an error, a failed count request does not.
void CollectGoldBoxActivityPopup::Request() {
    CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    num_ = m.OnRequestNumFinished.subscribeScoped([this](bool ok) {
        num_ = {};
        if (ok) RefreshUI();
    });
    // The popup listens for its own tags: a server-time reply for another feature changes nothing here.
    time_ = m.OnRequestTimeFinished.subscribeScoped([this](bool ok, const std::string& from) {
        // The tag is tested before the subscription is released, so a reply meant for another
        // feature leaves this popup still listening for its own.
        if (from != REQUESTSERVERTIME_NORMAL && from != REQUESTSERVERTIME_COUNTDOWN) return;
        time_ = {};
        CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
        if (!ok) {
            UIScreenController::QueueErrorMessageSlidein(Strings::Get("ACTIVITY_NETWORK_ERROR"));
            return;
        }
        const std::int64_t deadline = PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox();
        // Seconds left until the stored deadline, measured on the server's clock: a deadline of
        // 1000 and a server time of 400 give 600. A deadline that has passed, or one of 0, gives
        // exactly 0, the value RefreshUI tests for a free box.
        boxes.ExpireTime = static_cast<float>(std::max<std::int64_t>(0, deadline - boxes.ServerTime));
        RefreshUI();
    });
    m.RequestGoldBoxNumFromServer();
    m.RequestServerTime(REQUESTSERVERTIME_NORMAL);
}

void CollectGoldBoxActivityPopup::Show() {
    UIPopUpScreen::Show();
    // This showing makes its own request below. A flag left over from before would make update
    // reset the popup and ask again.
    CollectGoldBoxManager::Instance().IsNeedRefresh = false;
    // The model is made before DefaultUI, which hides it, and before any reply can make RefreshUI
    // show it.
    AddGoldBoxModel();
    DefaultUI();
    Request();
    const SpecificActivitySystem* first = FirstEntry();
    SetText(mainTitle,
            first ? first->activityTitle : Strings::Get(std::string_view("CELEBRATION_ITEM_HUNT_TOP_TITLE")));
    if (first)
        SetText(activityTime,
                Strings::Get("ACTIVITY_SYSTEM_TIME", {std::to_string(first->activityStartTime.Month()),
                                                      std::to_string(first->activityStartTime.Day()),
                                                      std::to_string(first->activityEndTime.Month()),
                                                      std::to_string(first->activityEndTime.Day())}));
    SetShown(rulePopup, false);
    SetText(ruleTitle, Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_RULE_BUTTON_LABEL"));
    // The activity's own text is used if it has one; an empty text or a missing activity falls
    // back to the built-in rules.
    SetText(ruleContent, first && !first->content.empty()
                             ? first->content
                             : Strings::Get(std::string_view("COLLECT_GOLD_BOX_RULES")));
}

void CollectGoldBoxActivityPopup::Hide() {
    num_ = {};
    time_ = {};
    open_ = {};
    // The lock on the open buttons has to be lifted here: the subscription that would have lifted
    // it was just dropped, and without this line the buttons would stay dead at the next showing.
    bClickOpen = false;
    UIPopUpScreen::Hide();
}

// Shows the popup as it looks with no box, which is what the player sees until the server has
// answered. It is also used again when a refresh is asked for in mid-display.
void CollectGoldBoxActivityPopup::DefaultUI() {
    SetShown(countdownLabel ? &countdownLabel->node() : nullptr, false);
    SetShown(goldBoxModel, false);
    if (box[0]) box[0]->spriteName = ICONGOLDBOX_NORMAL;
    for (int i = 1; i < 4; ++i)
        if (box[i]) box[i]->color = eng::Color(51 / 255.0f, 51 / 255.0f, 51 / 255.0f, 170 / 255.0f);
    SetShown(notHaveBoxBtn, true);
    SetShown(startBtn, false);
    SetShown(countdownBtn, false);
    SetShown(freeBtn, false);
    SetShown(loadingOverlay, false);
    // No real second is -1, so the next countdown frame writes its label even if the number equals
    // the last one shown.
    shownSecond_ = -1;
}

// Derives the whole look from the box count, the stored deadline and the time left. The tests run
// in order: no box, then no deadline stored, which offers Start, then time left, which offers
// opening with keys, then a remaining time of exactly 0, which offers the free opening.
void CollectGoldBoxActivityPopup::RefreshUI() {
    const CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    const int n = m.GoldBoxNumFromServer;
    SetShown(countdownLabel ? &countdownLabel->node() : nullptr, n >= 1 && m.ExpireTime > 0);
    if (n < 1)
        btnState = BoxButtonState::NotHaveBox;
    else if (PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox() <= 0)
        btnState = BoxButtonState::Start;
    else if (m.ExpireTime > 0)
        btnState = BoxButtonState::Countdown;
    else if (m.ExpireTime == 0)
        btnState = BoxButtonState::Free;
    SetShown(notHaveBoxBtn, btnState == BoxButtonState::NotHaveBox);
    SetShown(startBtn, btnState == BoxButtonState::Start);
    SetShown(countdownBtn, btnState == BoxButtonState::Countdown);
    SetShown(freeBtn, btnState == BoxButtonState::Free);
    if (box[0]) box[0]->spriteName = ICONGOLDBOX_NORMAL;
    if (box[0]) box[0]->color = n >= 1 ? eng::Color::white() : eng::Color(0.2f, 0.2f, 0.2f, 0.67f);
    // Box i is lit when more than i boxes are held: with a count of 2, boxes 0 and 1 are lit and
    // boxes 2 and 3 stay dim.
    for (int i = 1; i < 4; ++i)
        if (box[i])
            box[i]->color =
                n > i ? eng::Color::white() : eng::Color(51 / 255.0f, 51 / 255.0f, 51 / 255.0f, 170 / 255.0f);
    // The model stays hidden while the rule panel is open, even if a server reply refreshes the
    // popup in the meantime.
    SetShown(goldBoxModel,
             btnState != BoxButtonState::NotHaveBox && !(rulePopup && rulePopup->isActiveSelf()));
}

void CollectGoldBoxActivityPopup::update() {
    CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    if (m.GoldBoxNumFromServer < 1) return;
    // A box that opens for free wiggles.
    if (goldBoxModel && goldBoxModel->isActiveSelf()) {
        // Time gathers while the box is free and falls back to 0 in any other state, which returns
        // the model to its resting angle. The sine swings it by up to 8 to either side.
        wiggle_ = btnState == BoxButtonState::Free ? wiggle_ + eng::Time::delta() : 0;
        const float z = goldBoxRotation.z + (wiggle_ > 0 ? 8 * std::sin(wiggle_ * 12) : 0);
        goldBoxModel->xform().setLocalRotation(eng::Quat::euler(goldBoxRotation.x, goldBoxRotation.y, z));
    }
    if (m.IsNeedRefresh) {
        m.IsNeedRefresh = false;
        DefaultUI();
        Request();
        return;
    }
    if (m.ExpireTime <= 0) return;
    m.ExpireTime -= eng::Time::delta();
    if (m.ExpireTime <= 0) {
        // Set to exactly 0 because the subtraction normally lands slightly below, and RefreshUI
        // offers the free opening on an exact 0.
        m.ExpireTime = 0;
        RefreshUI();
        return;
    }
    // The label changes once a second; the frames between write nothing.
    const int second = static_cast<int>(m.ExpireTime);
    // The fraction is cut off before comparing: 59.98 and 59.02 both give 59, so the label is
    // written on the first of those frames alone.
    if (second == shownSecond_ || !countdownLabel) return;
    shownSecond_ = second;
    char text[16];
    FormatCountdown(m.ExpireTime, text);
    countdownLabel->text.assign(text);
}

// Starts the countdown for a box by asking for the server time under the countdown tag. The new
// listener replaces the one Request may have left waiting and ignores ordinary time replies. The
// deadline is read from the profile when the reply arrives, not when the button is tapped.
void CollectGoldBoxActivityPopup::OnStartOpen() {
    CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    time_ = m.OnRequestTimeFinished.subscribeScoped([this](bool ok, const std::string& from) {
        if (from != REQUESTSERVERTIME_COUNTDOWN) return;
        time_ = {};
        if (!ok) {
            UIScreenController::QueueErrorMessageSlidein(Strings::Get("ACTIVITY_NETWORK_ERROR"));
            return;
        }
        CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
        const std::int64_t deadline = PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox();
        boxes.ExpireTime = static_cast<float>(std::max<std::int64_t>(0, deadline - boxes.ServerTime));
        RefreshUI();
    });
    m.RequestServerTime(REQUESTSERVERTIME_COUNTDOWN);
    EventLog::LogStr(EventLogType::GoldBox, "GoldBox", "GoldBox_Start");
}

// Opens a box before its time for keys. With enough keys it submits the opening and waits; the
// keys are taken in OpenBoxFromServer once the server has agreed, so a failed request costs
// nothing. With too few, it leads to a purchase offer instead.
void CollectGoldBoxActivityPopup::OnOpenBoxNeedKey() {
    // Both open buttons share this lock, so a second tap, or a tap on the other one, is ignored
    // until the answer comes or the popup hides.
    if (bClickOpen) return;
    bClickOpen = true;
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.amountOfKeys() >= COSTNUMBER) {
        open_ = ActivityDataManager::instance().OnGoldBoxSubmitScoreFinished.subscribeScoped(
            [this](bool ok, std::string from) { OpenBoxFromServer(ok, from); });
        ActivityDataManager::instance().StartCoroutineGoldBoxNum(-1, ActivityDataManager::GetUserInfo(),
                                                                 OPEN_NEEDKEY);
    } else {
        if (OnlineSettings::instance().NeedToPop()) {
            // The confirmation offers the keys the box still needs.
            SecondConfirmManager& confirm = SecondConfirmManager::instance();
            confirm.clearProfile();
            confirm.confirmType = SecondConfirmType::keys;
            // With a price of 10 and 4 keys held, the confirmation would be given 6. The native
            // offer in the other branch receives the full price instead.
            confirm.notEnoughKeys = COSTNUMBER - profile.amountOfKeys();
            UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
        } else if (!ParentsModelManager::Instance().IsOn()) {
            InAppManager::Instance().SetupNativePopup(
                COSTNUMBER, Strings::Get(std::string_view("CELEBRATION_ITEM_HUNT_TOP_TITLE")),
                InAppData::DataType::Key);
        }
        // No request is on its way in this branch, so no answer would come to lift the lock.
        bClickOpen = false;
    }
    EventLog::LogStr(EventLogType::GoldBox, "GoldBox", "GoldBox_OpenWithKey");
}

// Follows the same route as the opening with keys. The tag is what differs, and it tells
// OpenBoxFromServer to take no keys.
void CollectGoldBoxActivityPopup::OnOpenBoxFree() {
    if (bClickOpen) return;
    bClickOpen = true;
    open_ = ActivityDataManager::instance().OnGoldBoxSubmitScoreFinished.subscribeScoped(
        [this](bool ok, std::string from) { OpenBoxFromServer(ok, from); });
    ActivityDataManager::instance().StartCoroutineGoldBoxNum(-1, ActivityDataManager::GetUserInfo(),
                                                             OPEN_FREE);
    EventLog::LogStr(EventLogType::GoldBox, "GoldBox", "GoldBox_OpenFree");
}

// Completes either kind of opening after the server's answer. Replies with other tags are ignored
// and leave the lock and the subscription in place; a failure lifts the lock, so the player can
// try again.
void CollectGoldBoxActivityPopup::OpenBoxFromServer(bool ok, const std::string& from) {
    if (from != OPEN_NEEDKEY && from != OPEN_FREE) return;
    bClickOpen = false;
    open_ = {};
    if (!ok) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("ACTIVITY_NETWORK_ERROR"));
        return;
    }
    CollectGoldBoxManager& m = CollectGoldBoxManager::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    // The balance is read again here because it may have changed while the request was under way;
    // the floor at 0 keeps it from going negative.
    if (from == OPEN_NEEDKEY) profile.amountOfKeys(std::max(0, profile.amountOfKeys() - COSTNUMBER));
    // Together with the cleared deadline this ends the countdown of the opened box. If further
    // boxes remain, RefreshUI finds no deadline and offers Start for the next one.
    m.ExpireTime = 0;
    m.GoldBoxNumFromServer = std::max(0, m.GoldBoxNumFromServer - 1);
    profile.Collect().CountdownOfOpenGoldBox(0);
    OpenBox();
}

// Rolls the prize and hands over to the celebration. The key, count and deadline changes made just
// before are not saved on their own; they go out with the save that comes with the reward, so this
// call must follow them.
void CollectGoldBoxActivityPopup::OpenBox() {
    CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Super);
    reward.origin = CelebrationRewardOrigin::GoldBox;
    reward.description = Strings::Get("CELEBRATION_ITEM_HUNT_TOP_TITLE");
    // The reward keeper saves the profile with the opened box and the reward together.
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("CelebrationPopup");
    // Back to the activity once the reward was revealed.
    CelebrationPopup::onClose = [] { UIScreenController::QueuePopup(kScreenName); };
}

// Works as a toggle on the panel. The model is hidden in either case, and comes back through
// RefreshUI, for instance when OnCloseRule runs.
void CollectGoldBoxActivityPopup::OnOpenRule() {
    if (rulePopup) rulePopup->activate(!rulePopup->isActiveSelf());
    SetShown(goldBoxModel, false);
}

void CollectGoldBoxActivityPopup::OnCloseRule() {
    // The panel must be off before the refresh, because RefreshUI keeps the model hidden for as
    // long as the panel is active.
    SetShown(rulePopup, false);
    RefreshUI();
}

// One call registers the whole family, including the gold box popup, the activity screen and the
// cells defined elsewhere, so none of them needs a call of its own. The share button exposes its
// two panels as fields, and SetAwardAvailable copes with either being unset.
void CollectGreatWallActivityPopup::registerTypes() {
    ActivityTabHelper::registerType();
    ActivityFriendCell::registerType();
    FreeGiftInfoCell::registerType();
    GotFreeGiftPopupHelper::registerType();
    eng::TypeRegistry::add<ActivityButtonHelper>("ActivityButtonHelper");
    eng::TypeRegistry::add<ActivityShareButton>(
        "ActivityShareButton",
        {ENG_FIELD(ActivityShareButton, m_sharePanel), ENG_FIELD(ActivityShareButton, m_awardPanel)});
    eng::TypeRegistry::add<CollectGreatWallActivityPopup>("CollectGreatWallActivityPopup",
                                                          {UISCREEN_FIELDS(CollectGreatWallActivityPopup)});
    eng::TypeRegistry::add<CollectCoinActivityPopup>("CollectCoinActivityPopup",
                                                     {UISCREEN_FIELDS(CollectCoinActivityPopup)});
    eng::TypeRegistry::add<CollectGreatWallPage>("CollectGreatWallPage", {PAGE_FIELDS(CollectGreatWallPage)});
    eng::TypeRegistry::add<ActivityScreen>("ActivityScreen", {CHALLENGES_SCREEN_FIELDS(ActivityScreen)});
    eng::TypeRegistry::add<CollectGoldBoxActivityPopup>("CollectGoldBoxActivityPopup",
                                                        {UISCREEN_FIELDS(CollectGoldBoxActivityPopup)});
}
