/*
 * Turns the back key into one action, chosen by the popup or screen on show, and runs the exit
 * dialogue with the platform. A key press goes through an ordered list of named rules, most of
 * which end the handling, and what is left becomes a message to a target node. An exit request
 * subscribes to the bridge's two answer events first and asks afterwards; a confirmation saves and
 * quits, a cancellation only drops the handlers and, for the back key, clears the shared
 * exit-dialog flag. The plain quit button shares the same subscribing and saving helpers.
 */
#include "ui/framework/BackBtnBehaviourAndroid.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "events/welfare/LuckyRollPopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/account/profile/BindingPhoneButtons.h"
#include "online/account/profile/MyAccountPopup.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "run/control/Game.h"
#include "shop/ads/AdPopups.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/AdScreens.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/SaveMePopup.h"
#include "ui/ingame/SellConsumable.h"

// The map is a function-local static, built on the first call and shared by every instance, so a
// feature can register its action before any back-key component exists.
std::map<std::string, std::function<void()>, std::less<>>& BackBtnBehaviourAndroid::FeatureBackActions() {
    static std::map<std::string, std::function<void()>, std::less<>> actions;
    return actions;
}

std::map<std::string, std::function<bool()>, std::less<>>& BackBtnBehaviourAndroid::ScreenPanelBackActions() {
    static std::map<std::string, std::function<bool()>, std::less<>> actions;
    return actions;
}

void BackBtnBehaviourAndroid::update() {
    if (eng::Input::getKeyDown(eng::KeyCode::Escape)) Send();
    // The flag is cleared before the call, so a request raised while the call runs is kept for the
    // next frame.
    if (std::exchange(isSend, false)) SocialManager::instance().SaveRestoreData(true);
    if (std::exchange(isGet, false)) DataMigrateNetworkManager::Instance().ReadBasicData();
}

namespace {
eng::Routine quitAfterASecond() {
    co_yield eng::RealSeconds{1.0f};
    // The engine is looked up again after the wait, since it may have gone in that second.
    if (eng::Engine::hasCurrent()) eng::Engine::current().requestQuit();
}

// The confirmed exit: what changed is saved, and the quit waits a second on the asking component's
// node (a node already gone quits at once).
void saveAndQuitSoon(eng::Script& asker) {
    PlayerInfo::Instance().SaveIfDirty();
    // The social data is saved only if its manager already exists, so quitting does not create
    // one.
    if (SocialManager::HasInstance()) SocialManager::instance().SaveIfDirty();
    // The routine runs on the asker's node, so that node has to be active; if the routine does not
    // start, the quit follows at once through the line below.
    if (asker.node().isActiveInTree() && asker.startRoutine(quitAfterASecond(), "Quit")) return;
    if (eng::Engine::hasCurrent()) eng::Engine::current().requestQuit();
}

// Subscribes the asker's two handlers to the platform bridge's exit answers.
template <typename Asker>
void listenForExitAnswer(Asker& asker, eng::ScopedConnection& confirmed, eng::ScopedConnection& canceled) {
    // The handlers hold a Ref and not the bare pointer, because the answer can come after the
    // asker was destroyed. Both connections belong to the asker, and asking again replaces them,
    // so one answer is not handled twice.
    eng::Ref<Asker> self(&asker);
    confirmed = CorvalaSDKController::ExitConfirmedEvent.subscribeScoped([self](const std::string&) {
        if (auto* s = self.get()) s->OnExitConfirmed();
    });
    canceled = CorvalaSDKController::ExitCanceledEvent.subscribeScoped([self](const std::string&) {
        if (auto* s = self.get()) s->OnExitCanceled();
    });
}

// Without a running game this is false, so callers need no null check of their own.
bool runnerDead() {
    const Game* game = Game::Instance();
    return game && game->isDead;
}
}  // namespace

// The rules are tried from top to bottom, and the order matters: a rule that returns hides all
// those below it. A rule without a return lets the key go on to the later ones.
void BackBtnBehaviourAndroid::Send() {
    if (HUIModal::IsShown() || HUIModal::ExistOtherEscapeUI()) return;
    UIScreenController* c = UIScreenController::Instance();
    // The names are asked for afresh at each use, so a test made after close() sees what is
    // current by then. Without a controller both are empty strings.
    const auto popup = [c] { return c ? c->GetCurrentPopupName() : std::string(); };
    const auto top = [c] { return c ? c->GetTopScreenName() : std::string(); };
    const auto close = [c] {
        if (c) c->ClosePopup();
    };
    // A popup whose feature answers the key; without a registered action the key does nothing, or
    // closes the popup when `orClose` is set.
    const auto featureAction = [&close](const std::string& name, bool orClose) {
        auto it = FeatureBackActions().find(name);
        // The stored function is tested as well as the entry, since calling an empty std::function
        // throws.
        if (it != FeatureBackActions().end() && it->second)
            it->second();
        else if (orClose)
            close();
    };

    // This popup swallows the key, and it stands before the exit rule so that no exit can be asked
    // for over it.
    if (popup() == "ResumeBackupPopup") return;
    // Here the component's own screen name decides, not the popup on show. While the exit dialog
    // is up the key goes on to the rules below, and the general case refuses a second request by
    // the same flag.
    if (ScreenNameToOpen == "AndroidExitPopup" && !Corvala::isExitPopupShowing) return AskExit();
    // The quick coin shop closes through its own close button, which also resumes a revive or a
    // hoverboard sale that sent the player there.
    if (popup() == CoinScreen::COINS_POPUP) {
        // If the shop is current but its screen or component can't be found, the popup is closed
        // plainly, so the key still works.
        UIScreen* shop = c ? c->GetScreenFromCache(CoinScreen::COINS_POPUP) : nullptr;
        if (CoinScreen* coins = shop ? shop->node().get<CoinScreen>() : nullptr)
            coins->OnClickCloseButton();
        else
            close();
        return;
    }
    if (popup() == "TryEffectSkillFinishPopup") {
        close();
        // Without a game only the popup closes; with one, the pause is lifted before the run moves
        // on to the state that skips the revive.
        if (Game* game = Game::Instance()) {
            game->TriggerPause(false);
            game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
        }
        return;
    }
    if (popup() == "DataMovePopup") {
        close();
        // Back to the page the data move was opened from.
        if (std::exchange(MyAccountPopup::showFromMyAccountPopup, false) && c)
            c->QueuePopup("MyAccountPopup");
        if (std::exchange(BindingPhoneButton::showFromSettingPopup, false) && c)
            c->QueuePopup("SettingsPopup");
        return;
    }
    if (popup() == "NickNamePopup") {
        close();
        if (std::exchange(NickNamePopup::showFormSetting, false) && c) c->QueuePopup("MyAccountPopup");
        return;
    }
    if (top() == "FriendsUI_online") {
        const bool competition = Corvala::IsCompetitionAvailable();
        // The flag is set before the push, so whatever the push runs already sees it. The
        // challenge button is then pressed on the cached front screen, if there is one.
        if (competition) Game::isFromFrontUIToChallengeScreen = true;
        if (c) c->PushScreen("TopRunUI");
        if (competition && c)
            if (auto* front = dynamic_cast<FrontScreen*>(c->GetScreenFromCache("FrontUI")))
                front->OnButtonChallenge();
        return;
    }
    if (top() == "Alipay_Register_Screen") return;
    // There is no return here: once the purchase side has been told, the key goes on to the rules
    // below, where the general case can deliver this component's message.
    if (popup() == "FamilyModePopup") InAppManager::Instance().FamilyModeGateClosed();
    if (popup() == "CelebrationPopup") return;
    if (popup() == AdScreens::AD_HOME_POPUP)
        if (auto* ad = node().get<ADHomePopup>()) {
            ad->HideHomeAd();
            return;
        }
    if (popup() == "RealPVPCreateRoomPopup") {
        close();
        return;
    }
    if (popup() == "HoverboardPopup") {
        close();
        const Game* game = Game::Instance();
        // The run's screen is pushed only over a paused game; opened from elsewhere, the popup
        // just closes.
        if (c && game && game->IsPaused()) c->PushScreen("IngameUI");
        return;
    }
    // The second confirmation declines as its cancel button does: the buyer hears of it, a waiting
    // revive ends.
    if (popup() == UIScreens::SECONDECONFIRM_POPUP) {
        SecondConfirmManager::instance().ClickCancel();
        return;
    }
    if (popup() == "DragonBoatSharePopup2") {
        featureAction("DragonBoatSharePopup2", false);
        return;
    }
    if (popup() == "WeiXinAttentionHowToGetPopup") {
        close();
        if (c) c->QueuePopup("WeiXinAttentionPopup");
        return;
    }
    // The key ends here for each of these popups, whether or not an action is registered, so the
    // general case can't close one whose feature is absent.
    for (const char* feature : {"HolidaySharePopup", "CollectGreatWallActivityPopup", "ScratchPopup",
                                "SummerHolidayActivityPopup", "RorIzCollectActivityPopup", "ChalleCheckPopup",
                                "CollectActivityPutPhoneNumPopup", "CollectActivityCheckPhoneNumPopup"}) {
        if (popup() != feature) continue;
        featureAction(feature, false);
        return;
    }
    if (popup() == "PublicTipsPopup") {
        // The key counts as pressing the popup's confirm button; without a handler it does nothing
        // and the popup stays.
        if (c && c->PublicTipsPopupOnSureBtn) c->PublicTipsPopupOnSureBtn();
        return;
    }
    if (popup() == "FirstPayPopup" || popup() == "QuicktobuyPopup") {
        close();
        // When the runner is dead the purchase popup stood in the way of the revive offer, so that
        // offer is queued again. The top screen is read after the closing.
        if (c && top() == "IngameUI" && runnerDead()) c->QueuePopup("SaveMePopup");
        return;
    }
    if (popup() == "CollectActivityPopup") {
        featureAction("CollectActivityPopup", true);
        return;
    }
    if (popup() == "TutorialRovuriredizPopup") {
        PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 3);
        // The tutorial closes before the sale shows: the sale popup is pushed in front of the popup
        // on screen, and closing after it would close the sale and leave the tutorial up, granting
        // three more boards on every press.
        close();
        SellConsumable::Sell(SellableConsumable::hoverboard);
    }
    if (popup() == "MysteriousMallPopup") {
        featureAction("MysteriousMallPopup", false);
        return;
    }
    if (c && c->IsInAppPurchaseOverlayVisible()) {
        c->HideInAppPurchaseOverlay();
        return;
    }
    // The wheel turning: the key waits for the draw's end.
    if (popup() == "LuckyRollPopup" && LuckyRollPopup::bDraw) return;
    for (const char* own : {"NoticePopup", "TreasureUpgradePopup"}) {
        if (popup() != own) continue;
        featureAction(own, false);
        return;
    }

    // The general case.
    static constexpr const char* kMessages[] = {"PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup",
                                                "ClosePopup", "ExitGame",     "CloseSaveMe"};
    const int type = static_cast<int>(screenChangeType);
    // The table is indexed by the enum's value, so its order must follow the enum. SaveMePopup (6)
    // gives "CloseSaveMe", while HoverboardPopup (7) lies outside and keeps the functionName the
    // layout set.
    if (type >= 0 && type < 7) functionName = kMessages[type];
    // Send is public and can be called on a disabled component; the named rules above run
    // regardless, but the message below needs an active one.
    if (!isActiveAndEnabled()) return;
    using T = ScreenChangeType;
    // Only these three types need a screen name. The log does not stop the message.
    if (ScreenNameToOpen.empty() &&
        (screenChangeType == T::PushScreen || screenChangeType == T::SwitchScreen ||
         screenChangeType == T::QueuePopup))
        eng::Log::error(node().name() + " tried to send an empty Change Screen message");
    if (functionName == "ExitGame") {
        // A missing controller counts as an empty popup queue, so an exit can still be asked for.
        if ((!c || c->IsPopupQueueEmpty()) && !Corvala::isExitPopupShowing) AskExit();
    } else if (functionName == "CloseSaveMe") {
        // The back key declines the revive at once (the popup's cancel button waits a second).
        SaveMeCancelButton::CloseSaveMe();
    } else {
        // A target from the layout wins. Otherwise the message centre's node is looked up and
        // remembered; if there is no centre yet, this message is dropped and the next key looks
        // again.
        if (!target)
            if (MessageCenter* centre = MessageCenter::Instance()) target = &centre->node();
        const Game* game = Game::Instance();
        const bool pushesPause = functionName == "PushScreen" && ScreenNameToOpen == "PauseUI";
        const bool raceResult = top() == "RealPVPResultEntry";
        // The panel hook is called last in its condition because calling it already hides a panel.
        // It must therefore run only when the result screen is on top, and its true answer takes
        // the place of the message.
        auto panels = ScreenPanelBackActions().find("RealPVPResultEntry");
        if (game && game->type_ != GameType::Normal && pushesPause) {
            // A duel or a race cannot be paused.
        } else if (raceResult && panels != ScreenPanelBackActions().end() && panels->second &&
                   panels->second()) {
            // The result screen's feedback or share panel was open and is hidden instead.
        } else if (target) {
            DeliverMessage(*target, functionName, node());
        }
    }
    // The name is read after the action, with the popup preferred to the screen beneath. Keys that
    // a named rule has ended with a return are not logged here.
    const std::string shown = !popup().empty() ? popup() : !top().empty() ? top() : std::string("Null");
    Flurry::LogEventWithAParameter("Back button pressed", "Screen Name", shown);
}

void BackBtnBehaviourAndroid::AskExit() {
    // The answer comes through the platform bridge's two exit events; either one drops both handlers.
    listenForExitAnswer(*this, _exitConfirmed, _exitCanceled);
    if (Corvala::IsEnabled()) {
        Corvala::showExit();
        return;
    }
    // Without the platform's SDK (the desktop build) the shared modal dialog asks in its place, and
    // its buttons answer as the SDK's would.
    HUIModal* dialog = HUIModal::instance();
    if (!dialog) return;
    UIScreenController* c = UIScreenController::Instance();
    eng::Node* under = c && c->popupAnchor ? c->popupAnchor : &node();
    // Set before the dialog shows, so that another key press does not ask again. A cancellation
    // clears it; a confirmation leaves it set, as the application is about to quit.
    Corvala::isExitPopupShowing = true;
    const std::string yes = Strings::Get(std::string_view("OK"));
    const std::string no = Strings::Get(std::string_view("UI_LAYOUT_CANCEL"));
    dialog->Show(
        *under, Strings::Get(std::string_view("QUIT_GAME_QUESTION")),
        [yes] { CorvalaSDKController::ExitConfirmedEvent.invoke(yes); },
        [no] { CorvalaSDKController::ExitCanceledEvent.invoke(no); }, yes, no);
}

void BackBtnBehaviourAndroid::OnExitConfirmed() {
    _exitConfirmed.reset();
    _exitCanceled.reset();
    PlayerInfoPrompts& prompts = PlayerInfo::Instance().Prompts();
    // How long the very first session lasted.
    if (prompts.firstTimePlayGame() && PlayerInfo::firstPlayDuration) {
        EventLog::LogStr(EventLogType::FirstTimeFormGameStarted, "FirstTimeFormGameStarted",
                         DurationBucket(eng::Time::realtimeSinceStartup()));
        prompts.firstTimePlayGame(false);
    }
    saveAndQuitSoon(*this);
}

void BackBtnBehaviourAndroid::OnExitCanceled() {
    _exitConfirmed.reset();
    _exitCanceled.reset();
    Corvala::isExitPopupShowing = false;
    eng::Log::info("Exit Canceled!");
}

std::string BackBtnBehaviourAndroid::DurationBucket(double secondsSinceStart) {
    // Limits are tested from the longest down and are exclusive: 90 seconds are 1.5 minutes and
    // give "1-2分钟", while exactly 600 seconds are not above 10 and give "5-10分钟". The last limit,
    // 0.167 minutes, is about 10 seconds.
    const double m = secondsSinceStart / 60.0;
    if (m > 30) return "30分钟以上";
    if (m > 20) return "20-30分钟";
    if (m > 15) return "15-20分钟";
    if (m > 10) return "10-15分钟";
    if (m > 5) return "5-10分钟";
    if (m > 3) return "3-5分钟";
    if (m > 2) return "2-3分钟";
    if (m > 1) return "1-2分钟";
    if (m > 0.5) return "30-60秒";
    if (m > 0.167) return "10-30秒";
    return "0-10秒";
}

void QuitOnEscapeOrBack::update() {
    // The application's quit writes what the player has (the housekeeper's quit hook).
    if (eng::Input::getKeyDown(eng::KeyCode::Escape) && eng::Engine::hasCurrent())
        eng::Engine::current().requestQuit();
}

void ExitButton::OnClick() {
    // As with the back key, the handlers are in place before the dialog is asked for, but there is
    // no fallback to the shared modal dialog.
    listenForExitAnswer(*this, _exitConfirmed, _exitCanceled);
    Corvala::showExit();
}

// Unlike the back key's confirmation, this one logs no first-session length and goes straight to
// saving and quitting.
void ExitButton::OnExitConfirmed() {
    _exitConfirmed.reset();
    _exitCanceled.reset();
    saveAndQuitSoon(*this);
}

void ExitButton::OnExitCanceled() {
    _exitConfirmed.reset();
    _exitCanceled.reset();
    eng::Log::info("Exit Canceled!");
}

void BackBtnBehaviourAndroid::registerType() {
    using T = ScreenChangeType;
    // The registered names tie each text value to its enumerator. The two one-shot request flags
    // are not among the fields registered below, so they are set from code.
    eng::TypeRegistry::addEnum<T>("BackBtnBehaviourAndroid.ScreenChangeType",
                                  {{"PushScreen", T::PushScreen},
                                   {"SwitchScreen", T::SwitchScreen},
                                   {"BackToPrevious", T::BackToPrevious},
                                   {"QueuePopup", T::QueuePopup},
                                   {"ClosePopup", T::ClosePopup},
                                   {"ExitGame", T::ExitGame},
                                   {"SaveMePopup", T::SaveMePopup},
                                   {"HoverboardPopup", T::HoverboardPopup}});
    eng::TypeRegistry::add<BackBtnBehaviourAndroid>(
        "BackBtnBehaviourAndroid",
        {ENG_FIELD(BackBtnBehaviourAndroid, target), ENG_FIELD(BackBtnBehaviourAndroid, functionName),
         ENG_FIELD(BackBtnBehaviourAndroid, screenChangeType),
         ENG_FIELD(BackBtnBehaviourAndroid, popupLayerAnchor),
         ENG_FIELD(BackBtnBehaviourAndroid, ScreenNameToOpen)});
    eng::TypeRegistry::add<QuitOnEscapeOrBack>("QuitOnEscapeOrBack");
    eng::TypeRegistry::add<ExitButton>("ExitButton");
}
