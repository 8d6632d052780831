/*
 * Runs the timed offer shown to a downed runner and the buttons that answer it. Show makes the
 * panel transparent, asks ChooseVariant which kind of revive applies, and starts that variant's
 * routine beside the clock; the routine reveals the panel once the layout has settled. A click
 * goes to its handler, which sends the revive through Revive, or to SaveMeButton when keys or a
 * purchase must pay. Cancelling and running out of time both end in CloseSaveMe. The first-revive
 * variant stops game time, so its buy and close handlers set the scale back to 1.
 */
#include "ui/ingame/SaveMePopup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "events/activities/CollectGreatWallManager.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/random/KRandom.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlatformScreens.h"
#include "run/character/AdditionManager.h"
#include "run/control/Game.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VIPNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScreenFit.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeButton.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// Null nodes are skipped, so callers can pass optional fields without checking them first.
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
// A text of the table with its "{0}" filled.
std::string formatted(std::string_view key, const std::string& arg) {
    // If the formatting reports failure, the raw text is returned with its marker still in it, so
    // the label is not left empty.
    std::string out;
    const std::string text = Strings::Get(key);
    return Strings::Format(text, {arg}, out) ? out : text;
}
void showPauseButton() {
    if (!IngameScreen::Current()) eng::Log::error("IngameScreen == NULL");
    IngameScreen::SetPauseButtonVisibility(true);
}
// One remaining revive on either card is enough to offer the VIP variant.
bool vipHasFreeRevive() {
    const VIPManager& vip = VIPManager::Instance();
    return vip.Diamond().RewardData.FreeReviveTimes > 0 || vip.NewDiamond().RewardData.FreeReviveTimes >= 1;
}
}  // namespace

// Asking has a side effect, since the first call of a day stores the grant. Show uses the answer
// to pick a button and OnClickFreeRecovery asks again before it revives. With the online setting
// off, nothing is stored.
bool SaveMePopup::FreeSave() {
    if (!OnlineSettings::instance().GetValue("FreeSave", false)) return false;
    // The first question of a device day grants that day's revive: the day is marked as asked and the
    // revive left to take.
    PlayerInfoDailyRecords& records = PlayerInfo::Instance().DailyRecords();
    // Later calls return the stored grant, which turns false once OnClickFreeRecovery has used it,
    // so the rest of the day gets no second free revive.
    if (records.HasFreeReviveDataToday()) return records.IsFreeRevive();
    records.HasFreeReviveDataToday(true);
    records.IsFreeRevive(true);
    return true;
}

// The order of the tests is the priority: entitlements the player already holds come before offers
// that cost keys or money. A player with both the relay and a VIP revive gets the relay on the
// first fall; hasRevivedThisRound then rules it out, and the next fall offers the VIP revive.
SaveMePopup::Variant SaveMePopup::ChooseVariant() {
    if (ReviveRelayManager::Instance().HasBoughtReviveRelay() && !SaveMeManager::hasRevivedThisRound)
        return Variant::ReviveRelay;
    if (vipHasFreeRevive()) return Variant::VIPFreeRevive;
    if (AdditionManager::Instance().IsValid(AdditionType::ReviveTimes)) return Variant::AdditionRevive;
    if (SaveMeManager::HasFiveRevives()) return Variant::FiveRevive;
    return Game::shouldShowFirstRevive ? Variant::FirstRevive : Variant::Keys;
}

void SaveMePopup::Init() {
    UIPopUpScreen::Init();
    ingameScreen = dynamic_cast<IngameScreen*>(
        UIScreenController::GetScreenFromCache(UIScreenController::GetTopScreenName()));
    // The animated icon is optional: without a container or a template path the popup works
    // without it.
    if (!_animatedTVIconContainer || _animatedTVIconPrefab.empty()) return;
    const auto tpl = eng::Resources::loadTemplate(_animatedTVIconPrefab);
    if (!tpl) {
        eng::Log::error("SaveMePopup: no template " + _animatedTVIconPrefab);
        return;
    }
    eng::Node& icon = world().clone(*tpl, &_animatedTVIconContainer->node());
    // The clone has to be told which widget to fill before it is fitted, so the container is set
    // first.
    if (auto* fit = icon.get<FitSpriteToWidget>()) {
        fit->setWidgetContainer(_animatedTVIconContainer);
        fit->FitNow();
    }
}

void SaveMePopup::Show() {
    UIPopUpScreen::Show();
    // Unlocks the VIP button in case an earlier showing ended while its request was still waiting
    // for an answer.
    canClickButtonVIPFreeRevive = true;
    // Hidden until the chosen variant's buttons have settled.
    if (auto* panel = node().get<ui::Panel>()) panel->alpha = 0.0f;
    if (keysLabel) keysLabel->text = std::to_string(SaveMeManager::GetNumberOfKeysToSaveMe());
    // Routines left over from an earlier showing are stopped before new ones start. Two clocks
    // running together would both lower timeLeft_, and an old variant routine could switch its own
    // buttons back on.
    for (const char* routine :
         {"startClockAnimation", "SetReviveRelay", "SetVIPFreeRevive", "SetAdditionReviveButton",
          "SetFiveRevive", "SetFirstRevive", "CheckVideoButton"})
        stopRoutines(routine);
    startRoutine(startClockAnimation(), "startClockAnimation");
    // Starts from a state with these buttons hidden, so one used by the previous showing does not
    // remain beside the new variant's button.
    for (eng::Node* n : {goFirstRevive, goReviveRelayButton, goVIPFreeReviveButton, saveMeButton,
                         freeRecoveryButton, m_additionReviveButton})
        activate(n, false);
    // Asked once and kept, because the question itself can grant the day's revive. This is a first
    // choice between the two buttons; the variant routine started below may change it.
    const bool freeSave = FreeSave();
    activate(freeRecoveryButton, freeSave);
    activate(saveMeButton, !freeSave);
    if (UIScreenController::GetTopScreenName() != "IngameUI") eng::Log::error("IngameScreen == NULL");
    // The pause button stays hidden during the offer, and the handlers that revive make it visible
    // again.
    IngameScreen::SetPauseButtonVisibility(false);
    // The coin box is built on the first showing and reused afterwards. The flag is set before the
    // call, so a null result is not retried on the next showing.
    if (!coinboxMade_) {
        coinboxMade_ = true;
        goCoinbox = InitializeCoinbox(_outline, false, false, true, false,
                                      UIScreenController::SAVEME_POPUP_POSITION.x,
                                      UIScreenController::SAVEME_POPUP_POSITION.y, 0.0f, false);
        // The box may be missing or have no children, and in both cases the pointer becomes null.
        trfCoinbox =
            goCoinbox && !goCoinbox->children().empty() ? goCoinbox->children().front().get() : nullptr;
        if (auto* anchor = goCoinbox ? goCoinbox->get<ui::Anchor>() : nullptr) {
            anchor->side = ui::AnchorSide::Top;
            anchor->pixelOffset.y = -67.0f;
        }
    }
    variant_ = ChooseVariant();
    switch (variant_) {
        case Variant::ReviveRelay:
            startRoutine(SetReviveRelay(), "SetReviveRelay");
            break;
        case Variant::VIPFreeRevive:
            startRoutine(SetVIPFreeRevive(), "SetVIPFreeRevive");
            break;
        case Variant::AdditionRevive:
            startRoutine(SetAdditionReviveButton(), "SetAdditionReviveButton");
            break;
        case Variant::FiveRevive:
            startRoutine(SetFiveRevive(), "SetFiveRevive");
            break;
        // Both variants share one routine, which reads Game::shouldShowFirstRevive again to choose
        // its layout.
        case Variant::FirstRevive:
        case Variant::Keys:
            startRoutine(SetFirstRevive(), "SetFirstRevive");
            break;
    }
    // CheckVideoButton waits at least one frame before it decides, so this switch-off comes first
    // and the button appears only in the keys layout.
    activate(videoButton, false);
}

void SaveMePopup::Hide() {
    UIPopUpScreen::Hide();
    // The check waits for the next frame; left running, it could switch the video button on after
    // the popup has closed.
    stopRoutines("CheckVideoButton");
    // Recorded while the flag is still set, so that closing in any way counts as having shown the
    // first-revive offer.
    if (Game::shouldShowFirstRevive) hasShownFirstRevivePopup = true;
    for (eng::Node* n :
         {saveMeButton, freeRecoveryButton, goFirstRevive, goReviveRelayButton, goVIPFreeReviveButton})
        activate(n, false);
}

eng::Routine SaveMePopup::SettleAndShow() {
    // Show set the alpha to 0. Three frame ends pass before it returns to 1, so the player does
    // not see buttons and labels jump while they are switched and laid out.
    for (int i = 0; i < 3; ++i) co_yield eng::EndOfFrame{};
    if (auto* panel = node().get<ui::Panel>()) panel->alpha = 1.0f;
}

// The common layout of the relay and VIP variants: the clock runs, the competing buttons go away,
// and the given button appears with its text plus an exclamation mark.
void SaveMePopup::SetRelayOrVIPButton(eng::Node* button, ui::Label* label, std::string_view textId) {
    activate(saveMeAnimateClock ? &saveMeAnimateClock->node() : nullptr, true);
    activate(saveMeButton, false);
    activate(freeRecoveryButton, false);
    activate(goFirstRevive, false);
    activate(button, true);
    activate(FiveRevives, false);
    setText(label, Strings::Get(textId) + "!");
}

eng::Routine SaveMePopup::SetReviveRelay() {
    SetRelayOrVIPButton(goReviveRelayButton, labelReviveRelayButton, "REVIVE_RELAY_TEXT_0");
    co_yield eng::NextFrame{};
    co_yield SettleAndShow();
}

eng::Routine SaveMePopup::SetVIPFreeRevive() {
    SetRelayOrVIPButton(goVIPFreeReviveButton, labelVIPFreeReviveButton, "VIP_FREE_REVIVE_0");
    co_yield eng::NextFrame{};
    co_yield SettleAndShow();
}

eng::Routine SaveMePopup::SetAdditionReviveButton() {
    activate(saveMeAnimateClock ? &saveMeAnimateClock->node() : nullptr, true);
    activate(saveMeButton, false);
    activate(m_additionReviveButton, true);
    // What the addition grants minus what has been used: a value of 3 with 1 used shows 2. The
    // cast drops any fraction of the value.
    const int left = static_cast<int>(AdditionManager::GetValue(AdditionType::ReviveTimes)) -
                     AdditionManager::Instance().CurrentReviveTimes();
    setText(m_additionReviveTimesLabel, formatted("SAVE_ME_REVIVES_LEFT", std::to_string(left)));
    co_yield eng::NextFrame{};
    co_yield SettleAndShow();
}

eng::Routine SaveMePopup::SetFiveRevive() {
    co_yield eng::NextFrame{};
    activate(goFirstRevive, false);
    activate(saveMeButton, false);
    activate(FiveRevives, true);
    setText(FiveRevivesLabel1, Strings::Get("REVIVE_FIVE_TIMES_LABEL1"));
    // With 3 revives in a pack and 1 used, the label says 2. The purchase itself uses one, so a
    // newly bought pack does not start at the full number here.
    setText(FiveRevivesLabel2,
            formatted("REVIVE_FIVE_TIMES_LABEL2",
                      std::to_string(SaveMeManager::DefaultTimes - SaveMeManager::RevivesTimesUsed)));
    co_yield SettleAndShow();
}

eng::Routine SaveMePopup::SetFirstRevive() {
    activate(saveMeButton, false);
    activate(FiveRevives, false);
    if (Game::shouldShowFirstRevive) {
        // This offer has no countdown, so the clock is hidden; startClockAnimation likewise leaves
        // it off while the flag is set.
        activate(saveMeAnimateClock ? &saveMeAnimateClock->node() : nullptr, false);
        activate(freeRecoveryButton, false);
        if (contentAnchor) contentAnchor->pixelOffset = {0.0f, -70.0f};
        const OnlineSettings& settings = OnlineSettings::instance();
        // OnClickButtonFirstRevive groups the settings in the same way, so a showing and its click
        // are logged under the same name. Change both together.
        if (settings.IsFirstRevive1() || settings.IsFirstRevive3()) {
            EventLog::LogStr(EventLogType::Queuepopup, "SaveMe", "SaveMeOneYuan");
            EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(),
                             EventLog::GetProduct(std::string(InAppProducts::inFirstRevive)));
        } else if (settings.IsFirstRevive2()) {
            EventLog::LogStr(EventLogType::Queuepopup, "SaveMe", "SaveMeTwoYuan");
        }
        setText(labelFirstReviveButton, Strings::Get(Corvala::Version_CM() ? "NOTENOUGHKEYS_FIRSTREVIVE_DESC1"
                                                                           : "FIRSTREVIVE_POPUP_0"));
        setText(labelFirstReviveRewardKeys, "x" + std::to_string(SaveMeManager::firstReviveRewardKeys));
        setText(labelFirstReviveRewardCoins, "x" + std::to_string(SaveMeManager::firstReviveRewardCoins));
        co_yield eng::NextFrame{};
        activate(goFirstRevive, true);
        // The clock stands still until the player chooses.
        eng::Time::setTimeScale(0.0f);
    } else {
        // The popup is reused, so the shift of -70 left by an earlier first-revive showing has to
        // be undone.
        if (contentAnchor) contentAnchor->pixelOffset = {0.0f, 0.0f};
        co_yield eng::NextFrame{};
        EventLog::LogStr(EventLogType::Queuepopup, "SaveMe", "SaveMe");
        activate(goFirstRevive, false);
        activate(saveMeButton, true);
        // Started from here alone, which is why the other variants do not offer a video.
        startRoutine(CheckVideoButton(), "CheckVideoButton");
    }
    co_yield SettleAndShow();
}

eng::Routine SaveMePopup::CheckVideoButton() {
    co_yield eng::NextFrame{};
    // The server's limit, or 1 if it sends none. With a limit of 1, a count of 0 passes the test
    // below; after one rewarded video the count is 1 and the button stays hidden.
    const int allowed = OnlineSettings::instance().GetValue("VedioRevive", 1);
    SetVideoButton(PlayerInfo::Instance().DailyRecords().FreeReviveTimes < allowed &&
                   AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_04));
}

// The row is narrower without the video button, and it has to be aligned again after the width
// changes or the remaining buttons would keep their old positions.
void SaveMePopup::SetVideoButton(bool available) {
    activate(videoButton, available);
    if (!_buttonLayout) return;
    if (auto* row = _buttonLayout->node().get<ui::Widget>()) row->width = available ? 256 : 180;
    _buttonLayout->Align(true);
}

void SaveMePopup::FillSpriteAmount(float amount) {
    if (saveMeAnimateClock) saveMeAnimateClock->FillSpriteAmount(amount);
}

void SaveMeAnimateClock::FillSpriteAmount(float amount) {
    // An unassigned sprite costs the drawing but not the countdown, which runs in the popup.
    if (!clockSprite) {
        eng::Log::warning("ClockSprite == NULL");
        return;
    }
    clockSprite->fillAmount = amount;
}

void SaveMeAnimateClock::registerType() {
    eng::TypeRegistry::add<SaveMeAnimateClock>("SaveMeAnimateClock",
                                               {ENG_FIELD(SaveMeAnimateClock, clockSprite)});
}

void SaveMeCancelButton::OnClick() {
    // Presses are ignored until less than 3 remains on the clock, so a hasty tap just after the
    // fall does not throw the offer away. OnClickCancel keeps the same limit.
    if (saveMePopup && saveMePopup->timeLeft() < 3.0f) CloseSaveMe();
}

void SaveMeCancelButton::registerType() {
    eng::TypeRegistry::add<SaveMeCancelButton>("SaveMeCancelButton",
                                               {ENG_FIELD(SaveMeCancelButton, saveMePopup)});
}

// Counts timeLeft_ down frame by frame, and the cancel buttons read that same value. Reaching the
// end has the effect of a cancel.
eng::Routine SaveMePopup::startClockAnimation() {
    CDebugLog::instance().CDLog("startClockAnimation");
    if (!Game::shouldShowFirstRevive) {
        co_yield eng::NextFrame{};
        if (saveMeAnimateClock) saveMeAnimateClock->node().activate(true);
    }
    timeLeft_ = ANIMATION_DURATION;
    // Running on to -0.2 keeps the empty clock visible for a moment before the popup closes.
    while (timeLeft_ > -0.2f) {
        // The clock is full at 4 or more, half full at 2, and the clamp holds it at 0 during the
        // short tail below zero.
        FillSpriteAmount(std::clamp(timeLeft_ * 0.25f, 0.0f, 1.0f));
        timeLeft_ -= eng::Time::delta();
        co_yield eng::NextFrame{};
    }
    SaveMeCancelButton::CloseSaveMe();
}

// The shared ending for revives already settled elsewhere, by a confirmed VIP spend or a finished
// video. It takes no payment itself, so call it only after that has succeeded.
void SaveMePopup::ReviveClose() {
    showPauseButton();
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    UIScreenController::ClosePopup(&node());
    SaveMeManager::ClearPurchaseFlags();
}

void SaveMePopup::OnClickSaveMe() {
    SaveMeButton* button = saveMeButton ? saveMeButton->get<SaveMeButton>() : nullptr;
    if (button) {
        button->TrySaveMe();
    } else {
        // A temporary button is enough because TrySaveMe writes only its own amount field and
        // otherwise works through statics and singletons. If it came to use the label or the node,
        // this path would fail.
        SaveMeButton fallback;
        fallback.TrySaveMe();
    }
}

void SaveMePopup::OnClickCancel() {
    if (timeLeft_ < 3.0f) SaveMeCancelButton::CloseSaveMe();
}

void SaveMePopup::OnClickFreeRecovery() {
    // Asked again at the moment of the press: after the first press has taken the grant, a second
    // one stops here.
    if (!FreeSave()) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    // The grant is used up before the revive is requested, so it cannot be spent twice.
    profile.DailyRecords().IsFreeRevive(false);
    showPauseButton();
    // A negative balance is raised to zero here; a positive one is left untouched, as this revive
    // costs no keys.
    if (profile.amountOfKeys() < 0) profile.amountOfKeys(0);
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    UIScreenController::ClosePopup(&node());
    SaveMeManager::ClearPurchaseFlags();
}

void SaveMePopup::OnClickCoinScreen() {
    SaveMeCoinScreenButton::OpenCoinScreen();
}

void SaveMeCoinScreenButton::OpenCoinScreen() {
    UIScreenController::ClosePopup();
    // The order matters: the coin shop is queued first and the offer after it, so the player
    // returns to the offer once the shop is closed.
    UIScreenController::QueuePopup("CoinsUI_quick");
    UIScreenController::QueuePopup("SaveMePopup");
}

void SaveMeCoinScreenButton::registerType() {
    eng::TypeRegistry::add<SaveMeCoinScreenButton>("SaveMeCoinScreenButton", {});
}

void SaveMeFreeRecovery::OnClick() {
    if (saveMePopup) saveMePopup->OnClickFreeRecovery();
}

void SaveMeFreeRecovery::registerType() {
    eng::TypeRegistry::add<SaveMeFreeRecovery>("SaveMeFreeRecovery",
                                               {ENG_FIELD(SaveMeFreeRecovery, saveMePopup)});
}

void SaveMePopup::OnClickButtonFirstRevive() {
    // Undoes the stop made by SetFirstRevive. Without it, game time would still stand still after
    // the purchase.
    eng::Time::setTimeScale(1.0f);
    const OnlineSettings& settings = OnlineSettings::instance();
    if (settings.IsFirstRevive1() || settings.IsFirstRevive3()) {
        EventLog::LogStr(EventLogType::ClickButton, "SaveMe", "SaveMeOneYuan");
        EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(),
                         EventLog::GetProduct(std::string(InAppProducts::inFirstRevive)));
    } else if (settings.IsFirstRevive2())
        EventLog::LogStr(EventLogType::ClickButton, "SaveMe", "SaveMeTwoYuan");
    // The first-revive flag is still set at this point, so this starts the first-revive product
    // and not a key purchase. The reward and the revive follow when the order is delivered.
    SaveMeButton::ActivationPurchase();
}

void SaveMePopup::OnClickButtonCloseFirstRevive() {
    SaveMeCancelButton::CloseSaveMe();
    // Marks the offer as shown for an explicit close, whatever state the first-revive flag is in
    // by then.
    hasShownFirstRevivePopup = true;
}

void SaveMePopup::OnClickButtonVIPFreeRevive() {
    // One request at a time: the lock is released by the answer or by the next Show, so a double
    // press does not spend two revives.
    if (!canClickButtonVIPFreeRevive) return;
    canClickButtonVIPFreeRevive = false;
    const VIPManager& vip = VIPManager::Instance();
    // The new card is charged only when it alone is bought. With both bought, or neither, the
    // request names the first card.
    const int type = vip.Diamond().HasBought() || !vip.NewDiamond().HasBought() ? VIPManager::kDiamond
                                                                                : VIPManager::kNewDiamond;
    // The answer of this spend alone: another screen's spend confirmed meanwhile must not revive.
    const std::shared_ptr<bool> alive = vipAlive_;
    // The answer may arrive after the popup is gone. The callback holds its own copy of the shared
    // flag and tests it before it touches this object.
    VIPNetworkManager::Instance().UpdateVIP(type, VIPNetworkManager::kFreeReviveGoodsId,
                                            [this, alive](int code) {
                                                if (*alive) UpdateVIPFreeReviveTimesCallback(code);
                                            });
}

void SaveMePopup::UpdateVIPFreeReviveTimesCallback(int code) {
    canClickButtonVIPFreeRevive = true;
    // Any code but 0 is a failure: the player gets a message, the popup stays open and the button,
    // unlocked above, can be pressed again. Only 0 goes on to revive.
    if (code != 0) {
        PlatformScreens::QueueErrorMessageRestoreDataSlidein(Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                             Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
        return;
    }
    ReviveClose();
}

void SaveMePopup::OnClickButtonReviveRelay() {
    showPauseButton();
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    // From here on ChooseVariant skips the relay until the mark is reset, which limits it to one
    // revive a run.
    SaveMeManager::hasRevivedThisRound = true;
    UIScreenController::ClosePopup(&node());
    SaveMeManager::ClearPurchaseFlags();
}

void SaveMePopup::ReviveRelay() {
    using Characters::CharacterType;
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    const CharacterType current = collection.currentCharacter();
    // Blind draws over every kind until one is another owned character; character 0 once 101 draws
    // have all missed.
    const int kinds = CollectGreatWallManager::Instance().AmountOfCharacter;
    CharacterType drawn = static_cast<CharacterType>(0);
    for (int draw = 0; draw <= 100; ++draw) {
        const auto c = static_cast<CharacterType>(Tovrik::Common::Utility::KRandom::Range(0, kinds));
        // The current character is excluded as well as unowned ones, so a successful draw always
        // changes the runner. A player who owns no other character uses up the draws and gets
        // character 0.
        if (c != current && collection.IsCollectionComplete(c)) {
            drawn = c;
            break;
        }
    }
    // The drawn character with its first outfit becomes the current one, and the runner wears it.
    if (UIModelController* models = UIModelController::Instance()) {
        // With a controller present it makes the whole change, and the direct writes below are
        // skipped.
        models->SelectCurrentModel(static_cast<int>(drawn), 0);
        return;
    }
    collection.currentCharacter(drawn);
    // The outfit index is reset along with the character, since an index chosen for the previous
    // one need not fit the new one.
    collection.currentThemeIndex(0);
}

void SaveMePopup::OnClickButton5tReviveRelay() {
    showPauseButton();
    // FiveRevive sends the revive, counts it against the pack, closes the popup and clears the
    // flags, so nothing is repeated here.
    SaveMeManager::FiveRevive();
}

void SaveMePopup::OnClickAdditionReviveButton() {
    AdditionManager::Instance().Execute(AdditionType::ReviveTimes);
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    IngameScreen::SetPauseButtonVisibility(true);
    SaveMeManager::ClearPurchaseFlags();
    UIScreenController::ClosePopup(&node());
}

void SaveMePopup::OnClickVideo() {
    const std::string slot(Corvala::videoAd_04);
    // With no video ready, the player gets a message and the button goes away, while the offer
    // itself stays open for the other ways to revive.
    if (!Corvala::HasVideoAd(slot)) {
        PlatformScreens::QueueErrorMessage(Strings::Get("SAVE_ME_VIDEO_FAILED"));
        SetVideoButton(false);
        return;
    }
    // Subscribed before the video starts, so that a finish reported straight away is not missed.
    // The subscription is held in a member, and VideoSuccess drops it.
    videoFinished_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoSuccess(id); });
    Corvala::ShowVideo(slot);
    EventLog::LogStr(EventLogType::Ad, "VideoAd", "14");
    SetVideoButton(false);
    if (Game* game = Game::Instance()) game->hasReviveByVideo = true;
}

void SaveMePopup::VideoSuccess(const std::string& id) {
    videoFinished_.reset();
    // The finish event carries the slot it belongs to, and a video from another slot earns no
    // revive here.
    if (id != Corvala::videoAd_04) return;
    // This is the count CheckVideoButton compares with the allowed number, so each rewarded video
    // brings the player closer to the limit.
    ++PlayerInfo::Instance().DailyRecords().FreeReviveTimes;
    ReviveClose();
    PlatformScreens::QueueTwoLineTip(Strings::Get("SAVE_ME_VIDEO_AWARD"));
    if (NewerGuideLogHelper::FirstRunGame)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "ReliveByVideo");
    TapReasonEvent::ReportCustomEvent("VIDEO_AD_CLICK", TapReasonCustomEventResult::POSITIVE);
}

// The one way to decline, shared by the cancel buttons, the expired clock and the first-revive
// close. It is static and closes whatever popup is on top, so it needs no pointer to the offer.
void SaveMeCancelButton::CloseSaveMe() {
    // Needed when the first-revive offer had stopped time; for the other variants it leaves a
    // normal scale as it was.
    eng::Time::setTimeScale(1.0f);
    UIScreenController::CloseTopPopup();
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
    // Puts the cached price back to 1. ReviveTimes is not touched, so the next price query still
    // counts the run's earlier key revives.
    SaveMeManager::ResetSaveMeForNewRun();
}

// Registers the small button and clock scripts along with the popup, so one call makes all the
// types it works with known to the registry.
void SaveMePopup::registerType() {
    SaveMeButton::registerType();
    SaveMeAnimateClock::registerType();
    SaveMeCancelButton::registerType();
    SaveMeFreeRecovery::registerType();
    SaveMeCoinScreenButton::registerType();
    eng::TypeRegistry::add<SaveMePopup>("SaveMePopup", {UISCREEN_FIELDS(SaveMePopup),
                                                        ENG_FIELD(SaveMePopup, _outline),
                                                        ENG_FIELD(SaveMePopup, m_background),
                                                        ENG_FIELD(SaveMePopup, saveMeAnimateClock),
                                                        ENG_FIELD(SaveMePopup, keysLabel),
                                                        ENG_FIELD(SaveMePopup, saveMeButton),
                                                        ENG_FIELD(SaveMePopup, freeRecoveryButton),
                                                        ENG_FIELD(SaveMePopup, goFirstRevive),
                                                        ENG_FIELD(SaveMePopup, labelFirstReviveRewardKeys),
                                                        ENG_FIELD(SaveMePopup, labelFirstReviveRewardCoins),
                                                        ENG_FIELD(SaveMePopup, labelFirstReviveButton),
                                                        ENG_FIELD(SaveMePopup, spriteBGFill),
                                                        ENG_FIELD(SaveMePopup, contentAnchor),
                                                        ENG_FIELD(SaveMePopup, goReviveRelayButton),
                                                        ENG_FIELD(SaveMePopup, labelReviveRelayButton),
                                                        ENG_FIELD(SaveMePopup, goVIPFreeReviveButton),
                                                        ENG_FIELD(SaveMePopup, labelVIPFreeReviveButton),
                                                        ENG_FIELD(SaveMePopup, videoButton),
                                                        ENG_FIELD(SaveMePopup, saveMeTitle),
                                                        ENG_FIELD(SaveMePopup, FiveRevives),
                                                        ENG_FIELD(SaveMePopup, FiveRevivesLabel1),
                                                        ENG_FIELD(SaveMePopup, FiveRevivesLabel2),
                                                        ENG_FIELD(SaveMePopup, m_additionReviveButton),
                                                        ENG_FIELD(SaveMePopup, m_additionReviveTimesLabel),
                                                        ENG_FIELD(SaveMePopup, _buttonLayout),
                                                        ENG_FIELD(SaveMePopup, _animatedTVIconContainer),
                                                        ENG_FIELD(SaveMePopup, _animatedTVIconPrefab)});
}
