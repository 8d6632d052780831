// The run controller's crash, death, revive and game-over paths.
#include <algorithm>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "debug/DebugSystemManager.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/platform/Corvala.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/CharacterState.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/RunSettlement.h"
#include "run/environment/MovingTrain.h"
#include "run/environment/animation/SafeAnimation.h"
#include "run/environment/audio/So.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinLayouts.h"
#include "run/rendering/CharacterRendering.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/GiftManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeButton.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/SaveMePopup.h"

namespace {

constexpr float kDieGuardSeconds = 0.4f;
constexpr float kUnskippableSeconds = 0.5f;
constexpr float kGroundedWaitRealSeconds = 5.0f;
const std::string kGameOverAdPopup = "GameOverAdPopup";

// Either diamond card gives free revives, which leaves the decision to the revive popup.
bool VipGivesFreeRevives() {
    const VIPManager& vip = VIPManager::Instance();
    return vip.Diamond().RewardData.FreeReviveTimes > 0 || vip.NewDiamond().RewardData.FreeReviveTimes > 0;
}

// The runner's rendering plays "death_movingTrain" for a death under a moving train.
bool MovingTrainDeathShowing(Character& runner) {
    static const std::string kState = "death_movingTrain";
    NORVAK::Velmor::Characters::CharacterRendering* r = runner.Rendering();
    if (r == nullptr) return false;
    const eng::ClipState* state = r->CharacterSafeAnimation().GetAnimationState(kState);
    return state != nullptr && state->enabled();
}

}  // namespace

// ---- where a death starts -----------------------------------------------------------------------

void Game::OnCriticalHit(Character::CriticalHitType) {
    if (type_ == GameType::RealPVP || characterState == nullptr) return;
    if (So* so = So::Instance()) so->playSound(DieSound, false);
    characterState->HandleCriticalHit();
}

void Game::OnStumble(const std::string&, CharacterBase::StumbleType, CharacterBase::StumbleHorizontalHit,
                     CharacterBase::StumbleVerticalHit, const std::string&, bool safeStumble) {
    // A stumble inside an alternate route is not the runner's fault: it never kills.
    if (safeStumble || type_ == GameType::RealPVP) return;
    // The runner raises the event before it marks itself stumbling, so this is the previous stumble.
    if (character == nullptr || !character->IsStumbling()) return;
    if (characterState == nullptr) return;
    startRoutine(StumbleDeathSequence(), "StumbleDeathSequence");
}

void Game::OnCatchPlayer(const std::string&, float, float) {
    waitTimeBeforeScreen = reviveWaitTime;
}

eng::Routine Game::StumbleDeathSequence() {
    _isInStumbleDeathSequence = true;
    if (character != nullptr) character->SetCurrentSpeed(speed.min);
    co_yield eng::ScaledSeconds{0.2f};
    if (IsInGame.Value() && characterState != jetpack && characterState != pogostick) {
        OnDeath.invoke();
        if (characterState != nullptr) characterState->HandleCriticalHit();
    }
    _isInStumbleDeathSequence = false;
}

// ---- the crash ----------------------------------------------------------------------------------

void Game::Die() {
    const float now = PvpBehaviour::Time::time();
    // One collision often reports several hits: only the first in 0.4 s of run clock counts.
    if (dieTimeSet_ && now - dieTime < kDieGuardSeconds) return;
    dieTime = now;
    dieTimeSet_ = true;
    _Die();
}

void Game::_Die() {
    EventLog::LogStr(EventLogType::playerSenceName, "playerSenceName", "1");
    if (type_ == GameType::RealPVP) {
        if (character != nullptr) character->StopStumble();
        return;
    }
    // After the duel's time limit no power-up saves the runner.
    const bool mayAbsorb = !(type_ == GameType::PVP && pvpIsTimeOut_);
    if (DebugSystemManager::NeverDie) {
        if (character != nullptr) character->Revive();
        return;
    }
    CharacterModifierCollection* m = modifiers.get();
    // The order is fixed: invincibility, then shield, then board; the later ones survive the hit.
    if (mayAbsorb && m != nullptr && (m->IsActive(m->Unmatched()) || m->IsActive(m->UnmatchedEx()))) {
        if (enemies != nullptr) {
            enemies->Restart(false);
            enemies->MuteProximityLoop();
            enemies->ResetCatchUp();
        }
        m->Unmatched().Hit();
        return;
    }
    if (mayAbsorb && m != nullptr && m->IsActive(m->Shield())) {
        if (enemies != nullptr) enemies->Restart(false);
        m->Shield().Stop(CharacterModifier::StopSignal::STOP);
        if (enemies != nullptr) {
            enemies->MuteProximityLoop();
            enemies->ResetCatchUp();
        }
        if (character != nullptr && character->IsStumbling()) character->StopStumble();
        GameStats::Instance()->RemoveShieldPowerup();
        return;
    }
    if (mayAbsorb && m != nullptr && m->IsActive(m->Hoverboard())) {
        if (enemies != nullptr) enemies->Restart(true);
        m->Hoverboard().Stop(CharacterModifier::StopSignal::STOP);
        if (enemies != nullptr) {
            enemies->MuteProximityLoop();
            enemies->ResetCatchUp();
        }
        if (character != nullptr && character->IsStumbling()) character->StopStumble();
        GameStats::Instance()->RemoveHoverBoardPowerup();
        return;
    }
    // The tutorial runner never dies: it goes back to its last checkpoint.
    if (IsRunningOnTutorialTrack) {
        if (!goingBackToCheckpoint) startRoutine(BackToCheckPointSequence(), "BackToCheckPointSequence");
        return;
    }
    isDead = true;
    MovingTrain::ActivateAutoPilot();
    MovingCoin::ActivateAutoPilot();
    if (enemies != nullptr && enemies->isShowing && character != nullptr) {
        if (MovingTrainDeathShowing(*character)) enemies->HitByTrainSequence();
        else enemies->CatchPlayer(character->x - character->GetTrackX());
    }
    GameStats* s = GameStats::Instance();
    s->duration = GetDuration();
    if (enemies != nullptr) enemies->setEnabled(false);
    // A normal run's coins and best are booked and saved now, before any offer: whatever follows (the
    // revive offer left open, the window closed, the celebration) cannot lose them. A revive goes on
    // with the run, and its next settlement books only what it adds.
    if (type_ == GameType::Normal) RunSettlement::Settle();
    OnGameOver.invoke(*s);
    stopAllRoutines();
    // A flight or a bounce the death cut short (the duel's clock running out in the air) gives the
    // runner its movement capsule back: it falls to the ground before the die sequence, instead of
    // hanging in the air until the grounded wait gives up.
    if (JetpackState* jetpack = JetpackState::Instance()) jetpack->AbandonFlight();
    if (PogoStickState* pogo = PogoStickState::Instance()) pogo->AbandonBounce();
    ChangeState(nullptr, GameStateCoroutineType::SwitchToDieStateWhenGrounded);
}

bool Game::CanSaveMe() const {
    // Outside normal runs only while the duel has time left (its clock marks the time-out).
    return type_ == GameType::Normal || !pvpIsTimeOut_;
}

// ---- the die sequence ---------------------------------------------------------------------------

eng::Routine Game::SwitchToDieStateWhenGrounded() {
    const float start = PvpBehaviour::Time::realtimeSinceStartup();
    while (character != nullptr && !character->IsGroundedNow()) {
        if (PvpBehaviour::Time::realtimeSinceStartup() - start < kGroundedWaitRealSeconds) {
            character->MoveWithGravity();
            co_yield nullptr;
        } else {
            eng::Log::error("error trigger : False");
            break;
        }
    }
    ChangeState(nullptr, type_ == GameType::RealPVP ? GameStateCoroutineType::RealPVPDieSequence
                                                    : GameStateCoroutineType::DieSequence);
}

bool Game::TapEnded() {
    // The engine reports no mouse; a touch that ended or was cancelled is the tap.
    if (eng::Input::touchCount() == 0) return false;
    const eng::TouchPhase phase = eng::Input::touch(0).phase;
    return phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Canceled;
}

eng::Routine Game::DieSequence() {
    TapReasonEvent::ReportCustomEvent("GAME_FAIL", TapReasonCustomEventResult::NEGATIVE);
    const float start = PvpBehaviour::Time::time();
    const float wait = start + waitTimeBeforeScreen;
    const float skipTime = start + kUnskippableSeconds;
    bool hasShowPopup = false;
    // Nothing the player does shortens these first 0.5 s.
    while (PvpBehaviour::Time::time() < skipTime) co_yield nullptr;
    // What the runner picked up as it fell (a coin still flying in) is booked before the offer opens.
    if (type_ == GameType::Normal) RunSettlement::Settle();

    amountOfKeysToSaveMe = SaveMeManager::GetNumberOfKeysToSaveMe();
    const int icurrentMiss = amountOfKeysToSaveMe - PlayerInfo::Instance().amountOfKeys();
    // The largest key pack a revive can offer: the server's key rows count for a player who pays
    // through the direct channels.
    largestReviveKeyPack_ = InAppData::mostKey;
    if (StoreDataManager::hasCoinShopForThirdPay() && !Corvala::isSmsUser())
        largestReviveKeyPack_ =
            std::max(InAppData::mostKey, StoreDataManager::instance().getMaxKeyProducts());
    eng::Log::info(std::string("Game15xxCanSaveMe") + (CanSaveMe() ? "True" : "False"));
    bool revivedByBonus = false;
    if (CanSaveMe()) hasShowPopup = BuildReviveOffer(icurrentMiss, revivedByBonus);
    // A bonus revive decides this death: the game-over decision below must not race its landing.
    if (revivedByBonus || !isDead) co_return;

    if (type_ == GameType::PVP && pvpIsTimeOut_) {
        co_yield nullptr;  // out of duel time: no wait
    } else {
        while (PvpBehaviour::Time::time() < wait && !TapEnded()) co_yield nullptr;
    }
    if (!isDead) co_return;  // revived meanwhile (the slot would have been replaced already)

    CDebugLog::instance().CDLog("1629");
    if (CanSaveMe()) {
        const bool popupDecides = (ReviveRelayManager::Instance().HasTurnedOnReviveRelay() &&
                                   !SaveMeManager::hasRevivedThisRound) ||
                                  VipGivesFreeRevives();
        if (!popupDecides && !hasShowPopup) {
            if (type_ == GameType::PVP) {
                CDebugLog::instance().CDLog("1645");
                PVPComplete2();
            } else {
                CDebugLog::instance().CDLog("1633");
                showGameOverScreen(kGameOverAdPopup);
            }
        }
        hasShowPopup = false;
    } else {
        PVPComplete2();
    }
    HRealPVPRoomManager::ChangeState(HMemberState::Online);
}

bool Game::BuildReviveOffer(int icurrentMiss, bool& revivedByBonus) {
    AdditionManager& bonuses = AdditionManager::Instance();
    if (bonuses.IsValid(AdditionType::ReviveTimes)) {
        bonuses.Execute(AdditionType::ReviveTimes);
        revivedByBonus = true;
        if (Revive* revive = Revive::Instance()) revive->SendRevive();
        IngameScreen::SetPauseButtonVisibility(true);
        SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
        SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
        return false;
    }
    GiftManager::OnScreenUIShow();
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_RevivePage", TapReasonCustomEventResult::NEUTRAL);
    PlayerInfo& profile = PlayerInfo::Instance();
    const OnlineSettings& settings = OnlineSettings::instance();
    if (ReviveRelayManager::Instance().HasTurnedOnReviveRelay() && !SaveMeManager::hasRevivedThisRound) {
        UIScreenController::QueuePopup("SaveMePopup");
        return false;
    }
    if (VipGivesFreeRevives()) {
        UIScreenController::QueuePopup("SaveMePopup");
        return false;
    }
    if (!ReviveRelayManager::Instance().HasBoughtReviveRelay() &&
        CustomizationDataManager::HasGiftType(CUSTOMIZATIONTYPE::SuperRerive) &&
        CustomizationDataManager::ShouldShowPopupInRevive(CUSTOMIZATIONTYPE::SuperRerive) &&
        profile.playGames() >= 2 && !ParentsModelManager::Instance().IsOn() &&
        !SaveMeManager::ShowFiveRevivesFirst()) {
        GiftManager::ShowSmallSuperRevive();
        return true;
    }
    if (SaveMeManager::ShouldShowRevive5()) {
        UIScreenController::QueuePopup("Revive5tPopup");
        return true;
    }
    if (!settings.ShowReviveBeforeFour() && profile.playGames() < 5) return false;
    if (!SaveMeManager::HasFiveRevives()) GiftManager::ShowPopupInScreenIfNeed();
    const bool keysMissing = icurrentMiss >= 1;
    if (profile.DailyRecords().IsFirstRevive() && !SaveMePopup::hasShownFirstRevivePopup &&
        ((settings.IsFirstRevive() && profile.amountOfKeys() >= amountOfKeysToSaveMe) ||
         settings.IsFirstRevive3())) {
        shouldShowFirstRevive = true;
        UIScreenController::QueuePopup("SaveMePopup");
        return true;
    }
    if (!keysMissing) {
        UIScreenController::QueuePopup("SaveMePopup");
        return true;
    }
    if (ParentsModelManager::Instance().IsOn()) return false;
    if (settings.SaveMe()) {
        UIScreenController::QueuePopup("SaveMePopup");
        return true;
    }
    if (ThirdPaymentManager::thirdPayment() && ThirdPaymentManager::thirdPayment()->revive == 1) {
        UIScreenController::QueuePopup("NotEnoughKeysPopup");
        return true;
    }
    if (Corvala::show_revival_dialog == 1) {
        UIScreenController::QueuePopup("SaveMePopup");
        return true;
    }
    SaveMeButton::ActivationPurchase();
    return true;
}

// ---- declining the revive -----------------------------------------------------------------------

eng::Routine Game::SkipRevive() {
    co_yield eng::ScaledSeconds{0.1f};
    if (Corvala::Version_WC()) {
        amountOfKeysToSaveMe = SaveMeManager::GetNumberOfKeysToSaveMe();
        if (amountOfKeysToSaveMe - PlayerInfo::Instance().amountOfKeys() >= 1)
            co_yield eng::ScaledSeconds{2.0f};
    }
    if (shouldShowMonthAd()) {
        // The month card's offer first; the game-over screen follows once it closes.
        UIScreenController::QueuePopup(kGameOverAdPopup);
        while (UIScreenController::isShowingPopup()) co_yield nullptr;
    }
    EndRunAfterDecline();
}

eng::Routine Game::CancelRevive() {
    const float wait = PvpBehaviour::Time::time() + waitTimeBeforeScreen;
    while (PvpBehaviour::Time::time() < wait && !TapEnded()) co_yield nullptr;
    EndRunAfterDecline();
}

void Game::EndRunAfterDecline() {
    if (type_ == GameType::PVP) {
        PVPComplete2();
        return;
    }
    ChangeState(nullptr, GameStateCoroutineType::TopMenu);
    startRoutine(DelayGameOverScreen(), "DelayGameOverScreen");
}

// ---- revive -------------------------------------------------------------------------------------

void Game::ResetEnemy() {
    if (enemies == nullptr) return;
    enemies->setEnabled(true);
    enemies->MuteProximityLoop();
    enemies->ResetCatchUp();
    enemies->ResetModelRootPosition();
    enemies->ShowEnemies(false);
}

void Game::gameRevive() {
    ResetEnemy();
    if (character != nullptr) character->Revive();
    Hoverboard::HardReset();
    IsInGame.Value(true);
    stopAllRoutines();
    // The running state's routine replaces whatever the slot held, the die sequence included.
    SetCharacterState(running);
    isDead = false;
    _isInStumbleDeathSequence = false;
    OnGameRevived().invoke();
}

// ---- tutorial -----------------------------------------------------------------------------------

eng::Routine Game::BackToCheckPointSequence() {
    goingBackToCheckpoint = true;
    SetCharacterState(nullptr);
    co_yield eng::ScaledSeconds{backToCheckpointDelayTime};
    if (!IsInGame.Value()) {
        goingBackToCheckpoint = false;
        co_return;
    }
    if (character != nullptr) character->SetBackToCheckPoint(backToCheckpointZoomTime);
    co_yield eng::ScaledSeconds{backToCheckpointZoomTime};
    goingBackToCheckpoint = false;
}

// ---- game over ----------------------------------------------------------------------------------

void Game::showGameOverScreen(const std::string& strPopName) {
    if (strPopName != kGameOverAdPopup) return;
    gameOverPopup_.reset();
    ChangeState(nullptr, GameStateCoroutineType::TopMenu);
    startRoutine(DelayGameOverScreen(), "DelayGameOverScreen");
}

eng::Routine Game::DelayGameOverScreen() {
    if (firstTimeDelay) {
        firstTimeDelay = false;
        GameOverScreen::SetBackground(true);
        if (NotebookScreen* background = NotebookScreen::Instance())
            background->SetJieShuanZhong(true, 10.0f);
    }
    co_yield nullptr;
    GameOverScreen::GameOverTriggered();
    if (SwapCharacter::swapCharacterEnabled && modifiers) {
        modifiers->SwapCharacter().StopSwapCharacter();
        GameStats::Instance()->RemoveSwapCharacter();
    }
}
