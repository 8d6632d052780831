/*
 * Shows the awards, the price and the item count on two screens, a popup and an activity page, and
 * starts their draws. Both fill a LuckyHolidayView, which has to be bound to its nodes before
 * Refresh() copies the state of LuckyHolidayManager and the profile into it. The popup refreshes
 * as soon as a draw is answered, while the page first rolls a highlight over the cells and only
 * then refreshes. The page's share and video bonuses add items, submit them and wait for
 * OnSubmitSucceed. Callbacks hold an eng::Ref and test it, because the screen may be gone by then.
 */
#include "events/festival/LuckyHolidayScreens.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/SpecificActivity.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "shop/ads/AdManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using activitypage::Find;
using activitypage::SetText;

namespace {
// The order must match the fields array in LuckyHolidayItem::Show(), which pairs the two by index.
constexpr const char* kIcons[] = {"KeyObj",          "CoinObj",         "HoverboardObj",     "HeadStartObj",
                                  "ScoreBoosterObj", "SuperMysteryBox", "TreasureTickLegend"};
constexpr const char* kMissingEntry = "LuckyHolidayPopup，节日抽奖活动配置为孔";

// Accepts a null node, so a layout that lacks an optional child needs no test at the call, and
// leaves a node alone that is already in the wanted state.
void Shown(eng::Node* n, bool on) {
    if (n && n->isActiveSelf() != on) n->activate(on);
}

std::string ServerDay() {
    return ProfileClock::ShortDate(OnlineSettings::instance().ServerTime());
}

// The replaceable source goes first, which lets a caller fix the outcome of a draw. The generator
// is seeded once, on its first use, and yields values from 0 up to but not including 1.
double Random01() {
    if (LuckyHolidayPage::random) return LuckyHolidayPage::random();
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

// Without a running entry both labels keep the text they had.
void ShowActivity(LuckyHolidayView& v) {
    const SpecificActivitySystem* entry = LuckyHolidayManager::Instance().Activity();
    if (!entry) {
        eng::Log::info(kMissingEntry);
        return;
    }
    SetText(v.TitleLabel, entry->activityTitle);
    SetText(v.SubTitleLabel, LuckyHolidayPopup::TimeToToString(entry->activityStartTime) + "-" +
                                 LuckyHolidayPopup::TimeToToString(entry->activityEndTime));
}
}  // namespace

// ---- the award cell ------------------------------------------------------------------------------

void LuckyHolidayItem::Bind(eng::Node* cell) {
    cell_ = cell;
    m_awardObj = cell ? cell->findChild("types") : nullptr;
    // This becomes the resting scale that Roll() and ResetRoll() start from, so bind while the
    // cell is not enlarged.
    if (m_awardObj) m_origialAwardScale = m_awardObj->xform().localScale();
}

void LuckyHolidayItem::SetAllNotActive() {
    if (!m_awardObj) return;
    for (const char* name : kIcons) Shown(m_awardObj->findChild(name), false);
}

bool LuckyHolidayItem::IconShown(const char* name) const {
    eng::Node* n = m_awardObj ? m_awardObj->findChild(name) : nullptr;
    return n && n->isActiveSelf();
}

void LuckyHolidayItem::Show(const ScoreChallangeAWard& award, bool won) {
    if (!cell_) return;
    // Cells are shown again on every refresh, so the icons are hidden first and only those of this
    // award come back.
    SetAllNotActive();
    const std::optional<int>* fields[] = {&award.key,
                                          &award.coin,
                                          &award.hoverBoard,
                                          &award.headStart,
                                          &award.scoreBooster,
                                          &award.superMysteryBox,
                                          &award.treasureTickLegend};
    for (std::size_t i = 0; i < 7; ++i)
        if (fields[i]->has_value() && m_awardObj) Shown(m_awardObj->findChild(kIcons[i]), true);
    SetText(Find<ui::Label>(*cell_, "NumLabel"), "x" + std::to_string(award.Value()));
    Shown(cell_->findChild("CheckObj"), won);
}

// Scales from the remembered size, not the current one, so repeated calls stay at 1.2 times and do
// not add up.
void LuckyHolidayItem::Roll() {
    if (m_awardObj) m_awardObj->xform().setLocalScale(m_origialAwardScale * 1.2f);
}

void LuckyHolidayItem::ResetRoll() {
    if (m_awardObj) m_awardObj->xform().setLocalScale(m_origialAwardScale);
}

// ---- shared view ---------------------------------------------------------------------------------

void LuckyHolidayView::Bind(eng::Node& root) {
    TitleLabel = Find<ui::Label>(root, "TitleLabel");
    SubTitleLabel = Find<ui::Label>(root, "SubTitleLabel");
    for (int i = 0; i < 3; ++i)
        NumLabel[i] = Find<ui::Label>(root, ("Digits/NumLabel_" + std::to_string(i)).c_str());
    CostLabel = Find<ui::Label>(root, "DrawButton/CostLabel");
    BtnFill_Normal = root.findChild("DrawButton/BtnFill_Normal");
    BtnFill_Gray = root.findChild("DrawButton/BtnFill_Gray");
    BtnOverLay = root.findChild("DrawButton/BtnOverLay");
    // Emptied first, so that binding again does not double the list; its index has to stay equal
    // to the award index.
    LuckyItemList.clear();
    for (std::size_t i = 0; i < LuckyHolidayManager::AwardList.size(); ++i) {
        LuckyHolidayItem item;
        item.Bind(root.findChild(("Awards/Grid/Item" + std::to_string(i)).c_str()));
        LuckyItemList.push_back(item);
    }
}

// The price and the permission come from the caller, because the popup has a fixed price and the
// page one that rises with the draws.
void LuckyHolidayView::Refresh(int cost, bool canDraw) {
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    SetText(CostLabel, std::to_string(cost));
    ShowActivity(*this);
    const std::set<int>& won = PlayerInfo::Instance().Prizes().luckyHoliday_ReceiveAwardIndexSet();
    for (std::size_t i = 0; i < LuckyHolidayManager::AwardList.size() && i < LuckyItemList.size(); ++i)
        LuckyItemList[i].Show(LuckyHolidayManager::AwardList[i], won.contains(static_cast<int>(i)));
    // Exactly one of the two fills is visible; the overlay goes with the normal one.
    Shown(BtnFill_Gray, !canDraw);
    Shown(BtnFill_Normal, canDraw);
    Shown(BtnOverLay, canDraw);
    const auto digits = LuckyHolidayPopup::Digits(m.CollectNumInServer());
    for (int i = 0; i < 3; ++i) SetText(NumLabel[i], digits[static_cast<std::size_t>(i)]);
}

// ---- the popup -----------------------------------------------------------------------------------

std::string LuckyHolidayPopup::TimeToToString(const Tovrik::DateTime& t) {
    char text[24];
    // Month and day are padded to two digits, so the fifth of March ends in .03.05.
    std::snprintf(text, sizeof text, "%d.%02d.%02d", t.Year(), t.Month(), t.Day());
    return text;
}

// Lowest digit first, in the order of the NumLabel_ nodes: 347 gives 7, 4, 3. The last entry is
// not cut to one digit, so 1250 gives 0, 5, 12. A negative count is shown as zeros.
std::array<std::string, 3> LuckyHolidayPopup::Digits(int n) {
    n = std::max(0, n);
    return {std::to_string(n % 10), std::to_string(n % 100 / 10), std::to_string(n / 100)};
}

// Static, so it outlives the popup: an answer that comes after closing still writes to valid
// memory, and a popup opened again meanwhile cannot start a second draw.
LuckyHolidayManager::DrawState& LuckyHolidayPopup::drawState() {
    static LuckyHolidayManager::DrawState state;
    return state;
}

void LuckyHolidayPopup::Init() {
    UIPopUpScreen::Init();
    view_.Bind(node());
}

void LuckyHolidayPopup::Show() {
    UIPopUpScreen::Show();
    Refresh();
}

void LuckyHolidayPopup::Refresh() {
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    view_.Refresh(LuckyHolidayManager::NumPerDraw,
                  m.CollectNumInServer() >= LuckyHolidayManager::NumPerDraw && !m.IsAllAwardGet());
}

// A draw that may not start is ignored without a message. Once answered, the popup refreshes
// whether or not the draw was accepted.
void LuckyHolidayPopup::OnDrawClick() {
    eng::Ref<LuckyHolidayPopup> self(this);
    LuckyHolidayManager::Instance().StartDraw(drawState(), false, Random01(),
                                              [self](bool, int, const std::set<int>&) {
                                                  if (self) self->Refresh();
                                              });
}

void LuckyHolidayPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void LuckyHolidayPopup::onDestroy() {}

void LuckyHolidayPopup::registerType() {
    using P = LuckyHolidayPopup;
    eng::TypeRegistry::add<P>("LuckyHolidayPopup", {UISCREEN_FIELDS(P)});
}

// ---- the page ------------------------------------------------------------------------------------

LuckyHolidayManager::DrawState& LuckyHolidayPage::drawState() {
    static LuckyHolidayManager::DrawState state;
    return state;
}

// Called from Init(), Show() and SharePicture(), whichever comes first; the flag makes later calls
// do nothing.
void LuckyHolidayPage::Bind() {
    if (bound_) return;
    bound_ = true;
    eng::Node& root = node();
    view_.Bind(root);
    m_awardBg = Find<ui::Widget>(root, "Awards/Back");
    m_awardGrid = root.findChild("Awards/Grid");
    m_qqShareBtn = root.findChild("ShareButton");
    m_qqShareAward = root.findChild("ShareButton/Bonus");
    m_videoButton = root.findChild("VideoButton");
    m_shareIcon = Find<ui::Picture>(root, "ShareIcon");
    m_itemRollSprites.clear();
    for (std::size_t i = 0; i < LuckyHolidayManager::AwardList.size(); ++i) {
        eng::Node* glow = root.findChild(("Awards/Grid/Item" + std::to_string(i) + "/Highlight").c_str());
        Shown(glow, false);
        // Stored even when the node is missing, so that the position in the list stays the award
        // index.
        m_itemRollSprites.push_back(glow);
    }
}

void LuckyHolidayPage::Init(ui::Widget* pageGuideWidget) {
    TopAlign(pageGuideWidget);
    // Comes before GridFit() is started, which gives up when the award back or the grid is not
    // bound.
    Bind();
    startRoutine(GridFit(), "GridFit");
}

eng::Routine LuckyHolidayPage::GridFit() {
    co_yield eng::EndOfFrame{};
    // A back of 230 or less keeps the cell height of the layout. Above that a cell takes 30
    // percent of the back, at most 100: a height of 300 gives 90, one of 400 gives 100.
    if (!m_awardBg || !m_awardGrid || m_awardBg->height <= 230) co_return;
    if (auto* grid = m_awardGrid->get<ui::Grid>()) {
        grid->cellHeight = std::min(100.0f, 0.3f * static_cast<float>(m_awardBg->height));
        grid->reposition();
    }
}

void LuckyHolidayPage::Show() {
    ActivityPage::Show();
    Bind();
    EventLog::LogStr(EventLogType::LuckyHolidayActivity, "LuckyHolidayUI", "");
    Refresh();
}

void LuckyHolidayPage::Hide() {
    ActivityPage::Hide();
}

// The share and video buttons are never visible together. A finished activity hides both; a share
// bonus still due comes before the video; the video comes before a share without bonus, which
// appears only while sharing is switched on.
void LuckyHolidayPage::Refresh() {
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    const bool shareDue = p.Collect().HasCollectActivityQQShareReward();
    Shown(m_qqShareAward, shareDue);
    const bool shareOn = OnlineSettings::instance().OnActivityShare();
    if (SpecificActivity::Instance().IsActivityFinished) {
        Shown(m_qqShareBtn, false);
        Shown(m_videoButton, false);
    } else if (shareDue && shareOn) {
        Shown(m_qqShareBtn, true);
        Shown(m_videoButton, false);
    } else if (AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_18)) {
        Shown(m_qqShareBtn, false);
        Shown(m_videoButton, true);
    } else {
        Shown(m_qqShareBtn, shareOn);
        Shown(m_videoButton, false);
    }
    view_.Refresh(LuckyHolidayManager::GetDrawCost(m.DrawNum()), m.CanGetAward());
}

void LuckyHolidayPage::OnDrawClick() {
    // The draw state is free again as soon as the answer is in, so the roll needs a lock of its
    // own.
    if (m_rollingFlag) return;
    eng::Ref<LuckyHolidayPage> self(this);
    LuckyHolidayManager::Instance().StartDraw(drawState(), true, Random01(),
                                              [self](bool ok, int index, const std::set<int>& before) {
                                                  if (self) self->DrawAnswered(ok, index, before);
                                              });
}

void LuckyHolidayPage::DrawAnswered(bool ok, int index, const std::set<int>& before) {
    if (!ok) {
        Refresh();
        return;
    }
    // The roll runs over the cells that were still to win, and stops on the one won.
    m_curRollList.clear();
    // Becomes the one-based place of the won cell among those still open. With 0 and 3 won before
    // and 4 won now, the list is 1, 2, 4, 5, 6, 7, 8 and p is 3.
    int p = 0;
    for (int i = 0; i < static_cast<int>(m_itemRollSprites.size()); ++i) {
        if (before.contains(i)) continue;
        m_curRollList.push_back(i);
        if (i <= index) ++p;
    }
    // With a single open cell there is nothing to roll over, so the result is shown at once.
    if (m_curRollList.size() < 2)
        RollEnd();
    else
        startRoutine(RollCR(p), "RollCR");
}

eng::Routine LuckyHolidayPage::RollCR(int awardIndex) {
    m_rollingFlag = true;
    // Looked up two levels above the page and kept once found; while it is missing, the next roll
    // searches again.
    if (!m_rollMask) {
        eng::Node* grand = node().parent() ? node().parent()->parent() : nullptr;
        m_rollMask = grand ? grand->findChild("mask") : nullptr;
    }
    Shown(m_rollMask, true);
    co_yield eng::RealSeconds{0.1f};
    const int n = static_cast<int>(m_curRollList.size());
    int steps = RollSteps(awardIndex, n);
    std::size_t position = 0;
    // Each step waits 0.01 longer than the one before, and the last three add 0.1 each on top, so
    // the roll slows to a stop. Five steps wait 0.08, 0.09, 0.20, 0.31 and 0.42 seconds.
    float interval = 0.07f;
    int lit = -1;
    while (steps >= 1) {
        lit = m_curRollList[position];
        Shown(m_itemRollSprites[static_cast<std::size_t>(lit)], true);
        view_.LuckyItemList[static_cast<std::size_t>(lit)].Roll();
        interval += 0.01f;
        if (steps <= 3) interval += 0.1f;
        --steps;
        co_yield eng::RealSeconds{interval};
        // After the last step the cell stays lit and enlarged through the pause that follows the
        // loop; only earlier cells are reset here before the position moves on, wrapping at the
        // end of the list.
        if (steps >= 1) {
            Shown(m_itemRollSprites[static_cast<std::size_t>(lit)], false);
            view_.LuckyItemList[static_cast<std::size_t>(lit)].ResetRoll();
            position = (position + 1) % m_curRollList.size();
        }
    }
    co_yield eng::RealSeconds{0.3f};
    // Stays at -1 when no step was taken, and then no cell has to be put back.
    if (lit >= 0) {
        Shown(m_itemRollSprites[static_cast<std::size_t>(lit)], false);
        view_.LuckyItemList[static_cast<std::size_t>(lit)].ResetRoll();
    }
    RollEnd();
    m_rollingFlag = false;
    Shown(m_rollMask, false);
}

const std::string& LuckyHolidayPage::SharePicture() {
    Bind();
    // Encoded once and then reused. If the icon or its texture is missing, the buffer stays empty
    // and the next call tries again.
    if (m_iconBuffer.empty() && m_shareIcon && m_shareIcon->texture)
        m_iconBuffer = m_shareIcon->texture->encodeToPNG();
    return m_iconBuffer;
}

// An accepted draw is refreshed only here, so the check mark and the new price do not give the
// result away during the roll.
void LuckyHolidayPage::RollEnd() {
    Refresh();
    if (RewardManager::rewardsToUnlockCount() > 0) UIScreenController::QueuePopup("CelebrationPopup");
}

// The share itself goes out whenever the server is reachable; the tests after it decide only about
// the bonus.
void LuckyHolidayPage::QQShare() {
    EventLog::LogStr(EventLogType::ActivityQQShare, "ActivityQQShare", "1");
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("ACTIVITY_NETWORK_ERROR"));
        return;
    }
    eng::Log::info("collect qqshare 1.0");
    Corvala::LuckyHolidayQQShare(OnlineSettings::instance().ShareUrl(), SharePicture());
    // One bonus waits at a time: a second tap before the upload is answered adds nothing.
    if (!PlayerInfo::Instance().Collect().HasCollectActivityQQShareReward() ||
        SpecificActivity::Instance().IsActivityFinished || sharePending_)
        return;
    eng::Ref<LuckyHolidayPage> self(this);
    LuckyHolidayManager& m = LuckyHolidayManager::Instance();
    sharePending_ = true;
    // Subscribed before the items are submitted, so the answer cannot come before there is a
    // listener.
    shareWait_ = m.OnSubmitSucceed.subscribeScoped([self] {
        if (self) self->QQShareSucceed();
    });
    m.AddCollectNum(2);
    m.SubmitData("ShareReward");
}

void LuckyHolidayPage::QQShareSucceed() {
    // Later uploads raise the same event, so the connection is dropped to pay this bonus once.
    shareWait_.reset();
    sharePending_ = false;
    PlayerInfo& p = PlayerInfo::Instance();
    Shown(m_qqShareAward, false);
    // Dated by the server's clock rather than the phone's, and saved before the backup is
    // requested and the page refreshed.
    p.Collect().CollectActivityShareQQDate(ServerDay());
    p.SaveIfDirty();
    SocialManager::instance().SaveRestoreData(true);
    UIScreenController::QueueSlideIn(
        UIScreenController::SlideIn(SlideInType::AwardFinish, UIScreenController::AwardFinshType::Activity,
                                    Strings::Get(std::string_view("AWARDFINISH_SLIDEIN_LINE1")), "", 2));
    EventLog::LogStr(EventLogType::LuckyHolidayActivity, "LuckyHolidayQQShareCollect", "2");
    Refresh();
}

void LuckyHolidayPage::OnClickVideo() {
    EventLog::LogStr(EventLogType::LuckyHolidayActivity, "LuckyHolidayVideoCollect", "2");
    eng::Ref<LuckyHolidayPage> self(this);
    // Assigning replaces an earlier subscription, so repeated taps leave one listener. It is in
    // place before the video starts.
    videoFinish_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped([self](const std::string& id) {
        if (!self) return;
        self->videoFinish_.reset();
        if (id != Corvala::videoAd_18) return;
        // Every video watched brings its two items; one award banner waits for the upload that takes them.
        LuckyHolidayManager& m = LuckyHolidayManager::Instance();
        self->videoWait_ = m.OnSubmitSucceed.subscribeScoped([self] {
            if (self) self->VideoAwardSucceed();
        });
        m.AddCollectNum(2);
        m.SubmitData("VideoReward");
    });
    Corvala::ShowVideo(Corvala::videoAd_18);
}

// Unlike the share bonus it records no day, so this handler sets no daily limit.
void LuckyHolidayPage::VideoAwardSucceed() {
    videoWait_.reset();
    UIScreenController::QueueSlideIn(
        UIScreenController::SlideIn(SlideInType::AwardFinish, UIScreenController::AwardFinshType::Activity,
                                    Strings::Get(std::string_view("AWARDFINISH_SLIDEIN_LINE1")), "", 2));
    Refresh();
}

// Ends all three subscriptions, so uploads and videos that finish later no longer call into the
// page.
void LuckyHolidayPage::onDestroy() {
    shareWait_.reset();
    videoWait_.reset();
    videoFinish_.reset();
}

void LuckyHolidayPage::registerType() {
    eng::TypeRegistry::add<LuckyHolidayPage>("LuckyHolidayPage", {PAGE_FIELDS(LuckyHolidayPage)});
}
