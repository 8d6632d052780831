// The run controller's phases of a real-time race: intro, ready countdown, finish, death, loss of the
// connection, the submission to the room and the leave. Every phase is a routine of the state slot:
// one step per race logic tick, its waits written as tests against the run clock.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPDisconnectPopup.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/NetPlayerBehavior.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/PropRace.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpDirector.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/environment/audio/So.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/SpawnPointManager.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "ui/framework/NotebookScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/SmallWidgets.h"

using NORVAK::Velmor::Routes::Route;

namespace {
// The race sounds' countdown call, by its name in the race sound table.
constexpr const char* kReadySound = "Ready";
// Real seconds a runner may fall before a phase gives up waiting for the ground.
constexpr float kGroundedWaitSeconds = 5.0f;

float now() {
    return PvpBehaviour::Time::time();
}
using NORVAK::Velmor::Characters::CharacterRendering;
using Animations = CharacterRendering::Animations;

// The local runner fades in 0.2 s to the clip the pick draws from its clip table.
void crossFade(Character* runner, const std::function<std::string(Animations&)>& pick) {
    CharacterRendering* r = runner != nullptr ? runner->Rendering() : nullptr;
    if (r == nullptr) return;
    const std::string clip = pick(r->animations);
    if (!clip.empty()) r->CharacterSafeAnimation().CrossFade(clip, 0.2f);
}
}  // namespace

eng::Event<>& Game::OnRealPvpReady() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& Game::OnRealPvpGameEnded() {
    static eng::Event<> e;
    return e;
}

// The runner's networked transform view shares its position with the room while it is on.
static void netTransformView(Character* runner, bool on) {
    if (runner == nullptr) return;
    if (NetPlayerBehavior* net = runner->NetPlayer()) net->transformViewEnabled = on;
}

int Game::RealPVPLaneIndex() {
    // A player missing from the list (-1) takes lane 0, as the third player does.
    return (NetDirector::PlayerIndexAtList(NetDirector::PlayerID()) + 1) % 3;
}

void Game::SetRunnerFacingCamera(bool facing) {
    if (character == nullptr || character->CharacterRoot() == nullptr) return;
    character->CharacterRoot()->xform().setLocalRotation(facing ? eng::Quat::euler(0.0f, 180.0f, 0.0f)
                                                                : eng::Quat::identity());
}

eng::Routine Game::IntroRealPVPRoutine() {
    realPvpLeaving_ = false;
    PVPModuleMgr::ChangeIntro(true);
    GameStats::Instance()->Reset();
    modifiers->Stop();
    modifiers->Update();
    OnIntroRun.invoke();
    if (AudioStateLoop* music = AudioStateLoop::Instance()) music->ChangeLoop(AudioState::Ingame);
    if (enemies != nullptr) enemies->MuteProximityLoop();
    isDead = false;
    if (character != nullptr) character->PickupParticles().ResetCoinEffect();
    netTransformView(character, true);
    __currentLevelSpeed = Speed(0.0f, currentSpeedInfo);
    _runStartTime = _offsetRunStartTime = now();
    if (character != nullptr) character->InitForRun();
    SpawnPointManager::Instance().Restart();
    const int lane = RealPVPLaneIndex();
    if (character != nullptr) character->InitialTrackIndex(lane);
    DummyMgr::InitialTrackIndex();
    if (characterCamera != nullptr) characterCamera->CrossFade(CharacterCamera::kRaceIntroClips[lane], 0.0f);
    UIScreenController::PushScreen("IngameUI");
    IngameScreen_RealPVP::HideCountdown(0.0f);

    // The intro lasts as long as the middle clip whichever clip plays, on the engine's scaled clock
    // from this first tick; the field of view blends on the race clock.
    const float introStart = now();
    const float timerStart = eng::Time::time();
    float length = realPvpIntroClipLength;
    if (characterCamera != nullptr)
        length = characterCamera->ClipLength(CharacterCamera::kRaceIntroClips[1]).value_or(length);
    float startFov = 60.0f, targetFov = 60.0f;
    if (characterCamera != nullptr) {
        characterCamera->camera.position.x =
            Route::GetCameraPosition(static_cast<float>(Route::GetCameraTrackX(lane)));
        startFov = characterCamera->camera.fieldOfView;
        targetFov = (running != nullptr ? running->cameraFOV : 60.0f) / characterCamera->camera.aspect();
    }
    for (;;) {
        // The slot keeps the finished intro until the ready phase.
        if (eng::Time::time() - timerStart >= length) co_return;
        if (characterCamera != nullptr) {
            const float u = std::min(1.0f, (now() - introStart) * 1.75f);
            characterCamera->camera.fieldOfView = eng::mathf::lerp(startFov, targetFov, u);
        }
        co_yield nullptr;
    }
}

eng::Routine Game::ReadyRealPVPRoutine() {
    const int lane = RealPVPLaneIndex();
    if (characterCamera != nullptr) {
        characterCamera->camera.fieldOfView =
            (running != nullptr ? running->cameraFOV : 60.0f) / characterCamera->camera.aspect();
        characterCamera->CrossFade(CharacterCamera::kRaceReadyClips[lane], 0.0f);
    }
    int countDown = 3;
    float countDownTime = 0.0f, countDownTimeEx = 0.0f;
    if (const HUIResourcer* table = HUIResourcer::instance())
        if (const AudioClipInfo* clip = table->GetAudio(kReadySound))
            if (So* so = So::Instance()) so->playSound(clip, false);
    for (;;) {
        if (countDown < 1) {
            IngameScreen_RealPVP::UpdateCountdownSprite(3.0f);
            IngameScreen_RealPVP::HideCountdown(1.0f);
            HInGameScene::EnableUIStatic();
            IngameScreen_RealPVP::EnableChatPanel(false, RealPVPChatConfig::ChatInGamePlace::Invalid, false);
            GameStats::Instance()->Reset();
            isReadyForSlideinPowerups = true;
            SetCharacterState(running);  // the running state's routine takes the slot from here
            if (character != nullptr)
                if (CharacterRendering* r = character->Rendering()) r->HandleRun();
            DummyMgr::StartRunning();
            PVPHeadInformation::ShowPhotoBarStatic(true);
            OnRealPvpReady().invoke();
            co_return;
        }
        // The engine's frame time, added once per logic tick: the count is tied to the tick rate.
        const float dt = eng::Time::delta();
        countDownTime += dt;
        countDownTimeEx += dt;
        IngameScreen_RealPVP::UpdateCountdownSprite(countDownTimeEx);
        if (countDownTime > 1.0f) {
            countDownTime -= 1.0f;
            if (countDown == 3) {
                crossFade(character, [](Animations& a) { return a.KaiChang(); });
                if (CharacterModel* model = CharacterModel::Runner()) model->StopIdleAnimations_RealPVP();
                DummyMgr::StartKaiChang();
            }
            --countDown;
        }
        co_yield nullptr;
    }
}

eng::Routine Game::RealPVPJieShuRoutine() {
    const float realStart = PvpBehaviour::Time::realtimeSinceStartup();
    // The mover's own contact: the grounded flag of the movement states is not kept up once the running
    // state has handed the runner over, so a runner ending its race in the air never saw it set again.
    while (character != nullptr && !character->IsGroundedNow()) {
        if (PvpBehaviour::Time::realtimeSinceStartup() - realStart >= kGroundedWaitSeconds) {
            eng::Log::error("error trigger : False");
            break;
        }
        character->MoveWithGravity();
        co_yield nullptr;
    }
    IngameScreen_RealPVP::HideCountdown(0.0f);
    crossFade(character, [](Animations& a) { return a.QingZhu_ZD(); });
    netTransformView(character, false);
    float skipTime = now() + 0.5f;
    while (now() < skipTime) co_yield nullptr;
    SetRunnerFacingCamera(true);
    skipTime = now() + 2.133f;
    const int clip =
        PVPModuleMgr::GetsexualAnim(PlayerInfo::Instance().Get<PlayerInfo::Key::CurrentCharacter>());
    crossFade(character, [clip](Animations& a) {
        const auto& finish = a.JIE_SHU;
        if (finish.empty()) return std::string();
        return finish[clip >= 0 && clip < static_cast<int>(finish.size()) ? static_cast<std::size_t>(clip)
                                                                          : 0];
    });
    while (now() < skipTime) co_yield nullptr;
    RealPVPGameOver();
    skipTime += 25.0f;
    while (now() < skipTime) co_yield nullptr;
    RealPVPDisconnectedEnd();
}

void Game::PrepareRaceStart() {
    if (running != nullptr) {
        running->AddRunClipEvents();
        // The runner's listeners are taken in the loading, not in the race's first frame.
        running->subscribeRunner();
    }
    // The finish table is read once a race; its first reader was the race's end.
    PVPModuleMgr::GetsexualAnim(PlayerInfo::Instance().Get<PlayerInfo::Key::CurrentCharacter>());
}

eng::Routine Game::RealPVPDieSequenceRoutine() {
    crossFade(character, [](Animations& a) { return a.QingZhu_ZD(); });
    netTransformView(character, false);
    float skipTime = now() + 0.5f;
    SetCharacterState(nullptr);
    if (characterCamera != nullptr) {
        characterCamera->SetCurrentCharacterState(nullptr);
        characterCamera->animationEnabled = true;
        characterCamera->CrossFade(CharacterCamera::kEndPan, 0.2f);
    }
    while (now() < skipTime) co_yield nullptr;
    const int anim =
        PVPModuleMgr::GetsexualAnim(PlayerInfo::Instance().Get<PlayerInfo::Key::CurrentCharacter>());
    // The runner is looked up when the idles end: a link to it held in the callback would not fit the
    // callback's own room and take a heap block at every race's end.
    auto completeT = [anim] {
        if (Character* c = Character::Instance())
            if (CharacterRendering* r = c->Rendering()) r->CrossFadePVPCompleteT(anim);
    };
    if (CharacterModel* model = CharacterModel::Runner())
        model->StartIdleAnimations_RealPVP(CharacterModel::CharacterIdleTypeInRealPVP::End, completeT);
    else
        completeT();
    SetRunnerFacingCamera(true);
    float minWaitTime = 2.0f;
    for (bool first = true;; first = false) {
        if (!first) minWaitTime -= PvpBehaviour::Time::deltaTime();
        const bool allDone = PVPModuleMgr::IsAllFinishGame() && minWaitTime < 0.0f;
        // The end-game time means something only once the room has entered that stage.
        const bool roomEnded =
            PVPModuleMgr::isEnterEndGameStage && PVPModuleMgr::enterEndGameTime < NetDirector::ServerTime();
        if (allDone || roomEnded) break;
        co_yield nullptr;
    }
    if (CharacterModel* model = CharacterModel::Runner()) model->StopIdleAnimations_RealPVP();
    RealPVPGameOver();
    skipTime += 25.0f;
    while (now() < skipTime) co_yield nullptr;
    RealPVPDisconnectedEnd();
}

eng::Routine Game::RealPVPDisconnectedRoutine() {
    crossFade(character, [](Animations& a) { return a.JieShu(); });
    const float skipTime = now() + RealPVPDisconnectPopup::Open();
    while (now() < skipTime) co_yield nullptr;
    RealPVPDisconnectedEnd();
}

void Game::RealPVPGameOver() {
    IsInGame.Value(false);
    if (characterCamera != nullptr) characterCamera->StopPVPFinishFX();
    IngameScreen_RealPVP::HideCountdown(0.0f);
    UIScreenController::CloseTopPopup();
    const std::string& userId = Corvala::_userid();
    const float z = character != nullptr ? character->GamePosition().z : 0.0f;
    if (z < PVPModuleMgr::ROUTE_LEGNGTH) {
        NetDirector::Rule_PostZ(userId, z);
        NetDirector::PostRoom_EndGame(10.0, NetDirector::PlayerID(), userId);
    }
    NetDirector::Post_GetPvpRank(userId);
    OnRealPvpGameEnded().invoke();
}

void Game::RealPVPDisconnectedEnd() {
    // The quit button, the popup's close button and the phase's own timer may all ask to leave; the
    // first leave stands until the menu stage takes over.
    if (realPvpLeaving_) return;
    realPvpLeaving_ = true;
    UIScreenController::SetBackground(true);
    if (NotebookScreen* background = NotebookScreen::Instance()) background->SetJieShuanZhong(true, 3.0f);
    IsInGame.Value(false);
    SetRunnerFacingCamera(false);
    PVPModuleMgr::ChangeIntro(false);
    if (characterCamera != nullptr) characterCamera->StopPVPFinishFX();
    IngameScreen_RealPVP::HideCountdown(0.0f);
    UIScreenController::CloseTopPopup();
    PvpDirector* director = PvpDirector::Shared();
    using NetDirectorTypes::tLeagueType;
    const tLeagueType league = director != nullptr ? director->leagueType() : tLeagueType::FriendRoom;
    if (league == tLeagueType::League)
        LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
    else if (league == tLeagueType::FriendRoom)
        UIScreenController::PushScreen("PvpSelection");
    else
        UIScreenController::PushScreen("RealPVPSinglePropScreen");
    PVPHeadInformation::HideStatic();
    // The race's prop usage goes to analytics before the prop state is cleared.
    HPowerupManager::instance().LogUsedCount();
    HSpawnerManager::Clear();
    HPowerupManager::instance().Clear();
    if (character != nullptr && character->charSpeed() != nullptr) character->charSpeed()->End();
    DummyMgr::ClearDummy();
    if (director != nullptr) director->LeaveBattle();
    PVPHeadInformation::HideStatic();
    startRoutine(StartTopMenuLater(0.1f), "StartTopMenu");
    HRealPVPRoomManager::ChangeState(HMemberState::Online);
    OnRealPvpGameEnded().invoke();
}

eng::Routine Game::StartTopMenuLater(float seconds) {
    co_yield eng::ScaledSeconds{seconds};
    realPvpLeaving_ = false;
    StartTopMenu();
}
