/*
 * Runs a popup that pays one box per day, as a shared base with a default, an OPPO and a VIVO
 * variant. Showing it fills the titles, builds the box model and starts a countdown ticker and a
 * star schedule; hiding it ends the schedule and the model and pauses the ticker. A click passes a
 * chain: the server time must be known, the day must be unmarked, and for some players an upload
 * must be accepted before the box is paid. The day's mark in PlayerInfo is checked both before the
 * upload and again at the payout. The variants supply their own sizes, text ids and ticker key
 * through look(), and the OPPO and VIVO ones send the player to the game centre unless the game
 * was launched from it.
 */
#include "events/holiday/LoginBoxPopup.h"

#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/TimerManager.h"
#include "framework/scene/HTransformUtil.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using activitypage::Find;

namespace {
// The distance goes to the model view when it makes the anchor; the offset and the Euler angles
// are applied to the model beneath that anchor, so they are local to it and not world values.
constexpr float kModelDistance = 12.0f;
const eng::Vec3 kModelOffset{-4.5f, -4.3f, 0.0f};
const eng::Vec3 kModelRotation{15.5f, 143.5f, -6.7f};

std::string Text(const char* id) {
    return Strings::Get(std::string_view(id));
}

void NetworkBanner() {
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Text("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                            Text("MONTH_CARD_NETWORK_PROBLEM_LEFT"));
}
}  // namespace

// ---- the shared popup ---------------------------------------------------------------------------

void LoginBoxPopupBase::Init() {
    // Parts are looked up by path once and may be missing from a layout, so the other methods test
    // each pointer before using it.
    UIPopUpScreen::Init();
    eng::Node& root = node();
    title = Find<ui::Label>(root, "Title");
    subtitle = Find<ui::Label>(root, "Subtitle");
    ok = Find<ui::Label>(root, "RetrieveButton/Label");
    time = Find<ui::Label>(root, "Time");
    outline = Find<ui::Sprite>(root, "Outline");
    background = Find<ui::Sprite>(root, "Outline/Background");
    retrieveButton = Find<ui::Sprite>(root, "RetrieveButton");
    // SetButtonNormal overwrites the sprite's colour with grey, so the layout's own colour has to
    // be kept here to be restored later.
    if (retrieveButton) buttonColour_ = retrieveButton->color;
    container5Bg = Find<ui::Sprite>(root, "Container5/Bg");
    container5Glow = Find<ui::Sprite>(root, "Container5/Glow");
    // Emptied first so that a repeated Init does not list the same rays twice.
    container5Rays.clear();
    for (const char* ray : {"Container5/Ray1", "Container5/Ray2", "Container5/Ray3", "Container5/Ray4"})
        if (auto* s = Find<ui::Sprite>(root, ray)) container5Rays.push_back(s);
    container5Line1 = Find<ui::Label>(root, "Container5/Line1");
    container5Line2 = Find<ui::Label>(root, "Container5/Line2");
    stars1 = root.findChild("Container5/Stars1");
    stars2 = root.findChild("Container5/Stars2");
    stars3 = root.findChild("Container5/Stars3");
    modelView = Find<PrizeModelView>(root, "PrizeModelView");
}

// The OPPO and VIVO variants do not call this Show; they repeat its steps around their launch
// subscription, so a step added here must be added there too.
void LoginBoxPopupBase::Show() {
    UIPopUpScreen::Show();
    InitTitles();
    SetupCharacter();
    // A mark left by an upload that never answered would block the button for good; a late answer
    // still pays at most the day's one box.
    _purchaseInProgress = false;
}

void LoginBoxPopupBase::Hide() {
    UIPopUpScreen::Hide();
    // The showing's box and star schedule end with it: no hidden model piles up under the stage.
    cancelInvoke("ActivateStars");
    // The pending placement has to stop before the anchor and model it works on are destroyed
    // below.
    stopRoutines("DelayPositioning");
    if (eng::Node* m = container5Model.get()) m->activate(false);
    if (modelAnchor_) world().destroy(*modelAnchor_);
    modelAnchor_ = nullptr;
    container5Model = nullptr;
    TimerManager::PauseRegister(look().tickerKey);
}

void LoginBoxPopupBase::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void LoginBoxPopupBase::SetButtonNormal(bool normal) {
    if (!retrieveButton) return;
    retrieveButton->color = normal ? buttonColour_ : eng::Color{0.55f, 0.55f, 0.55f, 1.0f};
}

// Three states, tested in this order: collected wins over launched, launched shows the box as
// ready, and otherwise the button becomes the way to the game centre with the countdown hidden.
// With both flags true the button is grey and the countdown shows.
void LoginBoxPopupBase::InitGameCentreTitles(bool launchedFromCentre, bool collected) {
    if (title) title->text = Text("LOGIN_IN_BOX_POPUP_TITLE");
    TimerToRefresh();
    if (collected) {
        SetCollected();
    } else if (launchedFromCentre) {
        SetCollectable();
    } else {
        if (ok) ok->text = Text("OPPO_GO_TO_CAMECENTER");
        SetButtonNormal(true);
        if (time) time->node().activate(false);
    }
    TimerToRefresh();
}

void LoginBoxPopupBase::SetCollected() {
    SetButtonNormal(false);
    if (ok) {
        ok->text = Text("LOGIN_IN_BOX_POPUP_UNABLE_GIFT");
        // The label is moved up to y 5 here and back to 0 in SetCollectable. Its x is 7 and 0 in
        // the default variant, while variants that set keepOkX_ keep the x their layout gave it.
        const float x = keepOkX_ ? ok->node().xform().localPosition().x : 7.0f;
        ok->node().xform().setLocalPosition({x, 5, 0});
    }
    if (time) time->node().activate(true);
}

void LoginBoxPopupBase::SetCollectable() {
    if (ok) ok->text = Text("LOGIN_IN_BOX_POPUP_GET_GIFT");
    SetButtonNormal(true);
    if (time) time->node().activate(false);
    if (ok) {
        const float x = keepOkX_ ? ok->node().xform().localPosition().x : 0.0f;
        ok->node().xform().setLocalPosition({x, 0, 0});
    }
}

void LoginBoxPopupBase::InitTitles() {
    if (title) title->text = Text("LOGIN_IN_BOX_POPUP_TITLE");
    if (subtitle) subtitle->text = Text("LOGIN_IN_BOX_POPUP_SUB_TITLE");
    if (PlayerInfo::Instance().HasGetLoginBoxToday())
        SetCollected();
    else
        SetCollectable();
    // The button stays clickable when greyed: the collection guard refuses by itself.
    TimerToRefresh();
}

// Applies the variant's look on each showing. The background is 11 units smaller than the outline
// both ways, so 309 x 370 leaves 298 x 359 and the difference shows as the frame.
void LoginBoxPopupBase::SetupCharacter() {
    const Look& l = look();
    if (outline) outline->setSize(l.outlineWidth, l.outlineHeight);
    if (background) background->setSize(l.outlineWidth - 11, l.outlineHeight - 11);
    if (container5Line1) container5Line1->text.clear();
    if (container5Line2) {
        container5Line2->text = Text(l.line2TextId);
        // The variant's offset is added to a base of (0, -60): {0, 5} puts the line at y -55, and
        // {46, 27} puts it at (46, -33).
        container5Line2->node().xform().setLocalPosition({l.line2Offset.x, -60.0f + l.line2Offset.y, 0});
    }
    if (l.resizeReward) {
        const int w = 235, h = 182;
        if (container5Bg) container5Bg->setSize(w, h);
        if (container5Glow) container5Glow->setSize(w, h);
        // Half the frame's height as width and half its width as height: 91 x 117.
        for (ui::Sprite* ray : container5Rays)
            if (ray) ray->setSize(h / 2, w / 2);
    }
    SetupModel();
    // One schedule per showing: the previous one ended when the popup hid.
    cancelInvoke("ActivateStars");
    // Repeating calls run until cancelled; a second schedule beside the first would advance
    // setStar twice per step and make the stars skip.
    invokeRepeating("ActivateStars", kFirstStar, kStarStep);
}

// Builds a new box for each showing. The model is a child of the anchor, so destroying the anchor
// takes the old model with it. Both pointers are cleared before the template is loaded, so a
// failed load leaves them null and DelayPositioning, Hide and ShowDailyReward simply pass over the
// model.
void LoginBoxPopupBase::SetupModel() {
    if (modelAnchor_) world().destroy(*modelAnchor_);
    modelAnchor_ = nullptr;
    container5Model = nullptr;
    const auto tpl = eng::Resources::loadTemplate(superbox);
    if (!modelView || !tpl) {
        eng::Log::warning("Can not instantiate limited character from Online Settings");
        return;
    }
    eng::Node& anchor = modelView->InterfaceAnchor(container5Bg, kModelDistance);
    eng::Node& model = world().clone(*tpl, &anchor);
    // The clone is put on its anchor's layer together with all its children.
    HTransformUtil::SetLayerRecursively(model, anchor.layer());
    // Invisible (scale 0) until placed over the reward frame.
    model.xform().setLocalScale(eng::Vec3::zero());
    modelAnchor_ = &anchor;
    container5Model = &model;
    stopRoutines("DelayPositioning");
    startRoutine(DelayPositioning(), "DelayPositioning");
}

// Places the model once the layout is final. A second, temporary anchor is made from the reward
// frame's settled position; its position, rotation and scale are copied to the real anchor and it
// is destroyed again, so the model keeps its parent.
eng::Routine LoginBoxPopupBase::DelayPositioning() {
    // The layout has placed the reward frame by the end of the frame.
    co_yield eng::EndOfFrame{};
    // The popup may have been hidden or the model rebuilt during the wait, so the pointers are
    // read only after it.
    eng::Node* anchor = modelAnchor_;
    eng::Node* model = container5Model.get();
    if (!anchor || !model || !modelView) co_return;
    eng::Node& fresh = modelView->InterfaceAnchor(container5Bg, kModelDistance);
    anchor->xform().setPosition(fresh.xform().position());
    anchor->xform().setRotation(fresh.xform().rotation());
    anchor->xform().setLocalScale(fresh.xform().localScale());
    world().destroy(fresh);
    // The layout's scale is in its own units; the box is a fraction of the popup's 1800.
    model->xform().setLocalPosition(kModelOffset);
    model->xform().setLocalRotation(eng::Quat::euler(kModelRotation));
    // This is also what makes the model visible, as it stood at scale 0 until now. A look of 1800
    // gives a scale of 100, and 1600 gives about 88.9.
    model->xform().setLocalScale(eng::Vec3::one() * (look().modelScale / 18.0f));
}

// A cycle of four calls: steps 0, 1 and 2 each light one star group and switch the other two off,
// and step 3 leaves all three dark and resets the counter, so the next call lights the first group
// again. Hide does not reset setStar, so a new showing goes on from where the last one stopped.
void LoginBoxPopupBase::ActivateStars() {
    const int step = setStar++;
    if (stars1) stars1->activate(step == 0);
    if (stars2) stars2->activate(step == 1);
    if (stars3) stars3->activate(step == 2);
    if (step < 0 || step > 2) setStar = 0;
}

// The callback holds this popup and runs under the variant's own key, the same one that Hide
// pauses and Tick unregisters, so the variants do not stop each other's tickers.
void LoginBoxPopupBase::TimerToRefresh() {
    TimerManager::Register(
        look().tickerKey, -1, 1.0f, [this](int) { Tick(); },
        [] { eng::Log::info("refreshAward end callback !"); });
}

// Gives the time left today as hours:minutes:seconds without leading zeros: at 21:54:51 the result
// is 2:5:9. It counts only while the server's date equals the local date; a different date, or a
// text that does not parse and so becomes the minimum date, gives 00:00:00 and sets stop. The stop
// pointer may be null.
std::string LoginBoxPopupBase::CountdownText(const std::string& serverDateText, Tovrik::DateTime localNow,
                                             bool* stop) {
    const auto server = ProfileClock::ParseDateTime(serverDateText);
    const Tovrik::DateTime serverDate = server ? server->Date() : Tovrik::DateTime::MinValue();
    const Tovrik::DateTime today = localNow.Date();
    if (serverDate != today) {
        if (stop) *stop = true;
        return "00:00:00";
    }
    if (stop) *stop = false;
    // The server date's midnight minus (now minus one day): the time left to the next local midnight.
    const Tovrik::TimeSpan left = serverDate - (localNow - Tovrik::TimeSpan::FromHours(24));
    return std::to_string(left.Hours()) + ":" + std::to_string(left.Minutes()) + ":" +
           std::to_string(left.Seconds());
}

// The tick that finds the dates apart unregisters the ticker but still writes its 00:00:00; the
// ticker is registered again by the next InitTitles.
void LoginBoxPopupBase::Tick() {
    bool stop = false;
    const std::string serverText =
        OnlineSettings::instance().GetValue("share_systime", PlayerInfo::MinDateText());
    const std::string left = CountdownText(serverText, ProfileClock::NowLocal(), &stop);
    if (stop) TimerManager::UnRegister(look().tickerKey);
    if (time) time->text = Text("EVENTS_POPUP_CLOCK1") + left;
}

// A share_systime of "0", also the value used when the setting is absent, means that no server
// time is known. The click then starts a download and goes on from OnlineSettingsSuccess; while
// settings_ holds a handler, further clicks do nothing.
void LoginBoxPopupBase::OnClick() {
    if (OnlineSettings::instance().GetValue("share_systime", std::string("0")) != "0") {
        CheckAwardCondition();
        return;
    }
    // One handler for the download this click starts; it leaves after its first run.
    if (settings_) return;
    settings_ = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [this] { OnlineSettingsSuccess(); });
    OnlineSettings::instance().DownloadNow();
}

void LoginBoxPopupBase::OnlineSettingsSuccess() {
    // The exchange clears settings_ as it hands the handler over for removal, so if the download
    // brought no server time the next click can start another.
    OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(std::exchange(settings_, 0));
    if (OnlineSettings::instance().GetValue("share_systime", std::string("0")) != "0")
        CheckAwardCondition();
    else
        NetworkBanner();
}

bool LoginBoxPopupBase::UploadsFirst() {
    return DataMigrateManager::Instance().HasBoundPhoneNumber() ||
           PlayerInfo::Instance().HasUnlockedRestore();
}

// Marks the claim as running before anything else, so a second click during the upload is refused.
// On the upload path the mark stays set after this returns and is cleared by GiveAward(code); on
// the direct path the payout has finished when it is cleared here.
void LoginBoxPopupBase::CheckAwardCondition() {
    if (PlayerInfo::Instance().HasGetLoginBoxToday() || _purchaseInProgress) return;
    _purchaseInProgress = true;
    if (UploadsFirst()) {
        DataRestoreManager::Instance().NeedToAddCollectBoxTime = true;
        // Only this upload's own answer decides: a late answer of an earlier upload is not it.
        upload_ = SocialManager::instance().SaveRestoreDataAndAwait([this](int code) { GiveAward(code); });
        return;
    }
    GiveAward();
    _purchaseInProgress = false;
}

// The upload's answer. A refused code pays nothing and leaves the day unmarked, and since the mark
// is cleared on both branches the player can click again.
void LoginBoxPopupBase::GiveAward(int code) {
    upload_.reset();
    if (AcceptedBackupCode(code))
        GiveAward();
    else
        NetworkBanner();
    _purchaseInProgress = false;
}

void LoginBoxPopupBase::LogPayout() {
    EventLog::LogStr(EventLogType::GetLoginBox, "GetLoginBox", ProfileClock::TodayText());
}

// The payout itself, reached directly or after an accepted upload. The order matters: the day is
// marked and the box stored in one batch, the batch ends with its block, and only then are the
// log, the closing and the box's reveal started. Players who upload first therefore send two
// uploads per claim, one before the payout and one after it.
void LoginBoxPopupBase::GiveAward() {
    PlayerInfo& p = PlayerInfo::Instance();
    // A second reply or click of the same server day finds the day marked.
    if (p.HasGetLoginBoxToday()) return;
    {
        // The day's mark and the box, kept by the reward keeper until it is revealed, reach the disk in
        // one write: a stop before it leaves the day's box to collect, a stop after it finds the box
        // waiting, never the day marked and the box lost.
        PlayerInfo::SaveBatch oneWrite;
        p.HasGetLoginBoxToday(true);
        CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Super);
        reward.origin = CelebrationRewardOrigin::SuperMysteryBox;
        RewardManager::AddRewardToUnlock(reward, true);
        p.Save();
    }
    LogPayout();
    SetButtonNormal(false);
    UIScreenController::ClosePopup(&node());
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
    // The backup carries the new collection date; its reply is not awaited.
    if (UploadsFirst()) {
        DataRestoreManager::Instance().NeedToAddCollectBoxTime = true;
        SocialManager::instance().SaveRestoreData(true);
    }
}

// ---- the default channel ------------------------------------------------------------------------

const LoginBoxPopupBase::Look& LoginBoxPopup::look() const {
    static const Look l{
        "refreshLoginBox", 309, 370, 1800, "EVENTS_POPUP_DESCRIPTION_TITLE_SMB", {0, 5}, true};
    return l;
}

// ---- OPPO -----------------------------------------------------------------------------------------

void LoginOPPOPopup::Init() {
    // The base Init must run first, as it finds the parts and the button colour; keepOkX_ then
    // takes effect from the first InitTitles on.
    LoginBoxPopupBase::Init();
    keepOkX_ = true;
    dailyRewardBtn = node().findChild("DailyReward");
    bbsBtn = node().findChild("Bbs");
    if (dailyRewardBtn) dailyRewardBtn->activate(true);
    if (bbsBtn) bbsBtn->activate(false);
}

const LoginBoxPopupBase::Look& LoginOPPOPopup::look() const {
    static const Look l{"refreshOPPOLoginBox", 306, 406, 1600, "CHARACTERS_MONKEYKING", {46, 27}, false};
    return l;
}

// The launch event can arrive while the popup is open, so the titles are subscribed to it and then
// filled once for the present state. ShowDailyReward comes after SetupCharacter because it
// switches on the model made there.
void LoginOPPOPopup::Show() {
    UIPopUpScreen::Show();
    launched_ = CorvalaSDKController::OPPOLoginSuccessedEvent.subscribeScoped([this] { InitTitles(); });
    InitTitles();
    SetupCharacter();
    _purchaseInProgress = false;
    ShowDailyReward(true);
}

void LoginOPPOPopup::Hide() {
    // Dropped before the base hides, so a launch event can no longer call InitTitles, which would
    // register the ticker that the base pauses.
    launched_.reset();
    LoginBoxPopupBase::Hide();
}

void LoginOPPOPopup::InitTitles() {
    // Today's box shows as collected even when the game was not launched from the centre.
    InitGameCentreTitles(CorvalaSDKController::isFromOPPOCenter,
                         PlayerInfo::Instance().HasGetLoginBoxToday());
}

// Only a launch from the centre leads into the shared claim chain; otherwise the click is logged
// and opens the centre. This holds even while the button shows today's box as collected.
void LoginOPPOPopup::OnClick() {
    if (!Corvala::Version_OP()) return;
    if (CorvalaSDKController::isFromOPPOCenter) {
        LoginBoxPopupBase::OnClick();
        return;
    }
    EventLog::LogStr(EventLogType::OPPOLoginbox, "GotoOPPOCenter", ProfileClock::TodayText());
    Corvala::GotoOPPOCenter();
}

// Replaces the base's log entry, so an OPPO payout is recorded under its own event type.
void LoginOPPOPopup::LogPayout() {
    if (Corvala::Version_OP())
        EventLog::LogStr(EventLogType::OPPOLoginbox, "GetOPPOLoginBox", ProfileClock::TodayText());
}

void LoginOPPOPopup::OnDailyRewardBtn() {
    EventLog::LogStr(EventLogType::OPPOLoginbox, "SelectOPPOLoginBox", ProfileClock::TodayText());
    ShowDailyReward(true);
    InitTitles();
}

void LoginOPPOPopup::OnBbsBtn() {
    EventLog::LogStr(EventLogType::OPPOLoginbox, "SelectOPPOBBS", ProfileClock::TodayText());
    ShowDailyReward(false);
}

// Switches between the box page and the forum page. The model is only deactivated when the forum
// page comes up, not destroyed, so coming back shows the same one without a new SetupModel.
void LoginOPPOPopup::ShowDailyReward(bool on) {
    if (dailyRewardBtn) dailyRewardBtn->activate(on);
    // The page coming up is switched on first, then the other off: their hooks run in that order.
    eng::Node* coming = on ? container5Model.get() : bbsBtn;
    eng::Node* going = on ? bbsBtn : container5Model.get();
    if (coming) coming->activate(true);
    if (going) going->activate(false);
}

void LoginOPPOPopup::ShowOppoBBS() {
    EventLog::LogStr(EventLogType::OPPOLoginbox, "GotoOPPOBBS", ProfileClock::TodayText());
    Corvala::ShowOppoBBS();
}

// Queues the popup by itself unless this is the first play or one of the three shown flags is set.
// A passing call sets all three, so a second call queues nothing while they stand, and then notes
// the showing in the daily records and saves them.
void LoginOPPOPopup::ShowOPPOPopUpIfNeeded() {
    if (PlayerInfo::firstPlay || isDPNowOnScreen || _hasShownDPopup || _hasShownThisSession) return;
    UIScreenController::QueuePopup("LoginOppoPopup");
    isDPNowOnScreen = _hasShownThisSession = _hasShownDPopup = true;
    PlayerInfo& p = PlayerInfo::Instance();
    p.DailyRecords().HasShownOPPOPopupToday(true);
    p.SaveIfDirty();
}

// ---- VIVO -----------------------------------------------------------------------------------------

void LoginVIVOPopup::Init() {
    LoginBoxPopupBase::Init();
    keepOkX_ = true;
}

const LoginBoxPopupBase::Look& LoginVIVOPopup::look() const {
    static const Look l{"refreshVIVOLoginBox", 306, 406, 1600, "CHARACTERS_MONKEYKING", {46, 27}, false};
    return l;
}

// Follows the base's Show with the launch subscription added; the subscription ends in Hide, so a
// hidden popup is not refreshed by the event.
void LoginVIVOPopup::Show() {
    UIPopUpScreen::Show();
    launched_ = CorvalaSDKController::VIVOLoginSuccessedEvent.subscribeScoped([this] { InitTitles(); });
    InitTitles();
    SetupCharacter();
    _purchaseInProgress = false;
}

void LoginVIVOPopup::Hide() {
    launched_.reset();
    LoginBoxPopupBase::Hide();
}

void LoginVIVOPopup::InitTitles() {
    // Not launched from the centre, the way there shows even when today's box was taken.
    const bool launched = CorvalaSDKController::isFromVIVOCenter;
    // Collected counts only together with launched. With today's box taken and no launch from the
    // centre, this popup offers the way to the centre, where the OPPO one shows the grey button
    // and the countdown.
    InitGameCentreTitles(launched, launched && PlayerInfo::Instance().HasGetLoginBoxToday());
}

// As with OPPO, the claim chain starts only after a launch from the centre, and the base then
// applies its own guards for the day and for a running claim.
void LoginVIVOPopup::OnClick() {
    if (!Corvala::Version_VV()) return;
    if (CorvalaSDKController::isFromVIVOCenter) {
        eng::Log::error("startVIVOCenter 0.1");
        LoginBoxPopupBase::OnClick();
        return;
    }
    EventLog::LogStr(EventLogType::VIVOLoginbox, "GotoVIVOCenter", ProfileClock::TodayText());
    eng::Log::error("startVIVOCenter 0.0");
    Corvala::GotoVIVOCenter();
}

void LoginVIVOPopup::LogPayout() {
    if (Corvala::Version_VV())
        EventLog::LogStr(EventLogType::VIVOLoginbox, "GetVIVOLoginBox", ProfileClock::TodayText());
}

// ---- types ----------------------------------------------------------------------------------------

void LoginBoxPopup::registerType() {
    // Each variant registers under its own type name with the common screen fields; the parts
    // found in Init are not among those listed here, as they are looked up by path.
    eng::TypeRegistry::add<LoginBoxPopup>("LoginBoxPopup", {UISCREEN_FIELDS(LoginBoxPopup)});
}

void LoginOPPOPopup::registerType() {
    eng::TypeRegistry::add<LoginOPPOPopup>("LoginOPPOPopup", {UISCREEN_FIELDS(LoginOPPOPopup)});
}

void LoginVIVOPopup::registerType() {
    eng::TypeRegistry::add<LoginVIVOPopup>("LoginVIVOPopup", {UISCREEN_FIELDS(LoginVIVOPopup)});
}
