// Small hooks through which meta-game features reach into a run: the end of an effect-skill trial,
// the score-challenge banner, the super-VIP perks, the character-day animation and the first tip.
#include <string>

#include "events/festival/ScoreChallangeManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/TryEffectSkillFinishPopup.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "run/character/Character.h"
#include "run/character/modifiers/DoubleJump.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void Game::HandleTryEffectSkill() {
    if (!isTryEffectSkill || TryEffectSkillFinishPopup::isShowing) return;
    if (UIScreenController::GetTopScreenName() != "IngameUI" || GetDuration() <= kTryEffectSkillSeconds)
        return;
    UIScreenController::CloseTopPopup();
    // The run stands still under the popup without being paused: its confirm resumes and ends it.
    PvpBehaviour::Time::setTimeScale(0.0f);
    TryEffectSkillFinishPopup::Queue();
}

void Game::HandleScoreChallange() {
    if (type_ != GameType::Normal || hasShowScoreChallangeTips) return;
    const int target = ScoreChallangeManager::Instance().IdInGame();
    const GameStats* s = GameStats::Instance();
    if (target < 0 || s == nullptr || s->score() < target) return;
    ScoreChallangeManager::Instance().ReachScore = true;
    hasShowScoreChallangeTips = true;
    UIScreenController::QueueSlideIn(
        SlideInType::TwoLineTip, Strings::Get("UI_SCORE_CHALLENGE_POINTS", {std::to_string(target)}) + "\n" +
                                     Strings::Get("UI_SCORE_CHALLENGE_DONE"));
}

void Game::CheckSuperVIPStillState() {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (!IsInGame.Value() || character == nullptr) return;
    if (profile.DailyRecords().OpenSuperVIP() &&
        (!DoubleJump::doubleJumpEnabled || !character->IsDoubleJumping()))
        SuperVIPSkill(true);
    if (profile.DailyRecords().OpenSuperVIP2() && !character->IsJumpingHigher()) SuperVIPSkill2(true);
}

void Game::StartCharacterDayAnimationForRun(bool tutorialCompleted) {
    const int current = PlayerInfo::Instance().Get<PlayerInfo::Key::CurrentCharacter>();
    // The day's character and the runner compare as types: a model name is no character name.
    const IEventManager* day =
        TGEventsManagerController::instance().GetActiveEventManager(TGEventType::CharacterDay);
    const auto dayCharacter = day ? day->GetEventValue<Characters::CharacterType>() : std::nullopt;
    if (tutorialCompleted && dayCharacter && static_cast<int>(*dayCharacter) == current)
        startRoutine(EnableCharacterDayEventAnimation(), "EnableCharacterDayEventAnimation");
}

eng::Routine Game::EnableCharacterDayEventAnimation() {
    co_yield eng::EndOfFrame{};
    if (GameStats* s = GameStats::Instance()) s->set_characterDayEventActivated(true);
}

eng::Routine Game::StartTip() {
    co_yield eng::ScaledSeconds{1.5f};
    UIScreenController::QueueMessage(Strings::Text("START_TIP"), 1.0f, false);
}
