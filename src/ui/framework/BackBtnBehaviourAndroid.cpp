#include "ui/framework/BackBtnBehaviourAndroid.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "events/welfare/LuckyRollPopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/profile/BindingPhoneButtons.h"
#include "online/account/profile/MyAccountPopup.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "run/control/Game.h"
#include "shop/ads/AdPopups.h"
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
    // isSend / isGet start the cloud-save requests of the account screens once those exist.
    isSend = false;
    isGet = false;
}

namespace {
bool runnerDead() {
    const Game* game = Game::Instance();
    return game && game->isDead;
}
}  // namespace

void BackBtnBehaviourAndroid::Send() {
    if (HUIModal::IsShown() || HUIModal::ExistOtherEscapeUI()) return;
    UIScreenController* c = UIScreenController::Instance();
    const auto popup = [c] { return c ? c->GetCurrentPopupName() : std::string(); };
    const auto top = [c] { return c ? c->GetTopScreenName() : std::string(); };
    const auto close = [c] {
        if (c) c->ClosePopup();
    };

    if (popup() == "ResumeBackupPopup") return;
    if (ScreenNameToOpen == "AndroidExitPopup" && !isExitPopupShowing) return AskExit();
    // The quick coin shop closes through its own close button, which also resumes a revive or a
    // hoverboard sale that sent the player there.
    if (popup() == CoinScreen::COINS_POPUP) {
        UIScreen* shop = c ? c->GetScreenFromCache(CoinScreen::COINS_POPUP) : nullptr;
        if (CoinScreen* coins = shop ? shop->node().get<CoinScreen>() : nullptr)
            coins->OnClickCloseButton();
        else
            close();
        return;
    }
    // Popups whose own screen answers the key (their features register the action); without one the
    // popup simply closes.
    for (const char* own :
         {"DragonBoatSharePopup2", "NoticePopup", "TreasureUpgradePopup", "CollectActivityPopup"}) {
        if (popup() != own) continue;
        auto it = FeatureBackActions().find(own);
        if (it != FeatureBackActions().end() && it->second)
            it->second();
        else
            close();
        return;
    }
    if (popup() == "TryEffectSkillFinishPopup") {
        close();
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
    if (popup() == "RealPVPCreateRoomPopup") {
        close();
        return;
    }
    if (top() == "FriendsUI_online") {
        const bool competition = Corvala::IsCompetitionAvailable();
        if (competition) Game::isFromFrontUIToChallengeScreen = true;
        if (c) c->PushScreen("TopRunUI");
        if (competition && c)
            if (auto* front = dynamic_cast<FrontScreen*>(c->GetScreenFromCache("FrontUI")))
                front->OnButtonChallenge();
        return;
    }
    if (top() == "Alipay_Register_Screen") return;
    if (popup() == "CelebrationPopup") return;
    if (popup() == AdScreens::AD_HOME_POPUP)
        if (auto* ad = node().get<ADHomePopup>()) {
            ad->HideHomeAd();
            return;
        }
    if (popup() == "HoverboardPopup") {
        close();
        const Game* game = Game::Instance();
        if (c && game && game->IsPaused()) c->PushScreen("IngameUI");
        return;
    }
    // The second confirmation declines as its cancel button does: the buyer hears of it, a waiting
    // revive ends.
    if (popup() == UIScreens::SECONDECONFIRM_POPUP) {
        SecondConfirmManager::instance().ClickCancel();
        return;
    }
    if (popup() == "WeiXinAttentionHowToGetPopup") {
        close();
        if (c) c->QueuePopup("WeiXinAttentionPopup");
        return;
    }
    for (const char* feature :
         {"HolidaySharePopup", "CollectGreatWallActivityPopup", "ScratchPopup", "SummerHolidayActivityPopup",
          "RorIzCollectActivityPopup", "ChalleCheckPopup", "CollectActivityPutPhoneNumPopup",
          "CollectActivityCheckPhoneNumPopup", "MysteriousMallPopup"}) {
        if (popup() != feature) continue;
        auto it = FeatureBackActions().find(feature);
        if (it != FeatureBackActions().end() && it->second) it->second();
        return;
    }
    if (popup() == "PublicTipsPopup") {
        if (c && c->PublicTipsPopupOnSureBtn) c->PublicTipsPopupOnSureBtn();
        return;
    }
    if (popup() == "FirstPayPopup" || popup() == "QuicktobuyPopup") {
        close();
        if (c && top() == "IngameUI" && runnerDead()) c->QueuePopup("SaveMePopup");
        return;
    }
    if (popup() == "TutorialRovuriredizPopup") {
        PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 3);
        close();
    }
    if (c && c->IsInAppPurchaseOverlayVisible()) {
        c->HideInAppPurchaseOverlay();
        return;
    }
    // The wheel turning: the key waits for the draw's end.
    if (popup() == "LuckyRollPopup" && LuckyRollPopup::bDraw) return;

    if (popup().empty()) {
        auto it = ScreenPanelBackActions().find(top());
        if (it != ScreenPanelBackActions().end() && it->second && it->second()) return;
    }

    // The general case.
    static constexpr const char* kMessages[] = {"PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup",
                                                "ClosePopup", "ExitGame",     "CloseSaveMe"};
    const int type = static_cast<int>(screenChangeType);
    if (type >= 0 && type < 7) functionName = kMessages[type];
    if (!isActiveAndEnabled()) return;
    using T = ScreenChangeType;
    if (ScreenNameToOpen.empty() &&
        (screenChangeType == T::PushScreen || screenChangeType == T::SwitchScreen ||
         screenChangeType == T::QueuePopup))
        eng::Log::error(node().name() + " tried to send an empty Change Screen message");
    if (functionName == "BackToPrevious" && UIScreenController::screenStack().size() < 2) return;
    if (functionName == "ExitGame") {
        if ((!c || c->IsPopupQueueEmpty()) && !isExitPopupShowing) AskExit();
    } else if (functionName == "CloseSaveMe") {
        // The back key declines the revive at once (the popup's cancel button waits a second).
        if (UIScreenController::GetCurrentPopupName() == "SaveMePopup")
            SaveMeCancelButton::CloseSaveMe();
        else
            close();
    } else {
        if (!target)
            if (MessageCenter* centre = MessageCenter::Instance()) target = &centre->node();
        const Game* game = Game::Instance();
        const bool pushesPause = functionName == "PushScreen" && ScreenNameToOpen == "PauseUI";
        if (target && !(game && game->type_ != GameType::Normal && pushesPause))
            DeliverMessage(*target, functionName, node());
    }
    const std::string shown = !popup().empty() ? popup() : !top().empty() ? top() : std::string("Null");
    Flurry::LogEventWithAParameter("Back button pressed", "Screen Name", shown);
}

void BackBtnBehaviourAndroid::AskExit() {
    // The desktop build has no platform exit dialog: the shared modal dialog asks instead.
    HUIModal* dialog = HUIModal::instance();
    UIScreenController* c = UIScreenController::Instance();
    eng::Node* under = c && c->popupAnchor ? c->popupAnchor : &node();
    if (!dialog) {
        OnExitConfirmed();
        return;
    }
    isExitPopupShowing = true;
    eng::Ref<BackBtnBehaviourAndroid> self(this);
    dialog->Show(
        *under, Strings::Get(std::string_view("QUIT_GAME_QUESTION")),
        [self] {
            if (auto* s = self.get()) s->OnExitConfirmed();
        },
        [self] {
            if (auto* s = self.get()) s->OnExitCanceled();
        },
        Strings::Get(std::string_view("OK")), Strings::Get(std::string_view("UI_LAYOUT_CANCEL")));
}

void BackBtnBehaviourAndroid::OnExitConfirmed() {
    isExitPopupShowing = false;
    PlayerInfoPrompts& prompts = PlayerInfo::Instance().Prompts();
    // How long the very first session lasted.
    if (prompts.firstTimePlayGame() && PlayerInfo::firstPlayDuration) {
        EventLog::LogStr(EventLogType::FirstTimeFormGameStarted, "FirstTimeFormGameStarted",
                         DurationBucket(eng::Time::realtimeSinceStartup()));
        prompts.firstTimePlayGame(false);
    }
    PlayerInfo::Instance().SaveIfDirty();
    if (SocialManager::HasInstance()) SocialManager::instance().SaveIfDirty();
    // The quit waits a second on this screen's node; a screen already gone quits at once.
    if (node().isActiveInTree() && startRoutine(QuitAfterASecond(), "Quit")) return;
    if (eng::Engine::hasCurrent()) eng::Engine::current().requestQuit();
}

void BackBtnBehaviourAndroid::OnExitCanceled() {
    isExitPopupShowing = false;
    eng::Log::info("Exit Canceled!");
}

eng::Routine BackBtnBehaviourAndroid::QuitAfterASecond() {
    co_yield eng::RealSeconds{1.0f};
    if (eng::Engine::hasCurrent()) eng::Engine::current().requestQuit();
}

std::string BackBtnBehaviourAndroid::DurationBucket(double secondsSinceStart) {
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
    if (!eng::Input::getKeyDown(eng::KeyCode::Escape)) return;
    // Quitting at once would lose the profile's unsaved changes: they are saved first.
    PlayerInfo::Instance().SaveIfDirty();
    if (SocialManager::HasInstance()) SocialManager::instance().SaveIfDirty();
    if (eng::Engine::hasCurrent()) eng::Engine::current().requestQuit();
}

void BackBtnBehaviourAndroid::registerType() {
    using T = ScreenChangeType;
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
         ENG_FIELD(BackBtnBehaviourAndroid, ScreenNameToOpen)});
    eng::TypeRegistry::add<QuitOnEscapeOrBack>("QuitOnEscapeOrBack");
}
