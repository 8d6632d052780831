#include "run/character/modifiers/SwapCharacter.h"

#include <vector>

#include "engine/math/Rng.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIMessageHelper.h"

SwapCharacter* SwapCharacter::Instance() {
    return FindSceneInstance(instance);
}
void SwapCharacter::awake() {
    instance = this;
}
void SwapCharacter::onDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine SwapCharacter::Begin() {
    CountPickedUpPowerup();
    _paused = false;
    // The first step is the start: a stop request made between the add and this step is overwritten.
    stop = StopSignal::DONT_STOP;
    _powerup = StartRecord(PowerupType::swapCharacter);
    const float duration = TimeLeft(_powerup);
    // Starts the timer once more (an equal one replaces it) with the model change and the message.
    StartSwapCharacter();
    while (TimeLeft(_powerup) >= 0.0f && stop == StopSignal::DONT_STOP) {
        // A zero duration (a table without the row) would divide by zero: the share is then 0.
        ratio = duration > 0.0f ? TimeLeft(_powerup) / duration : 0.0f;
        co_yield nullptr;
    }
    StopSwapCharacter();
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
}

void SwapCharacter::Reset() {
    StopSwapCharacter();
}

void SwapCharacter::StartSwapCharacter() {
    _powerup = StartRecord(PowerupType::swapCharacter);
    swapCharacterEnabled = true;
    DoTheSwap();
    UIMessageHelper::Show(UIMessageHelper::PowerupName(PowerupType::swapCharacter) + "\n" + newCharacterName,
                          true, 2.0f, false);
}

void SwapCharacter::StopSwapCharacter() {
    swapCharacterEnabled = false;
    DoTheSwap();
}

void SwapCharacter::DoTheSwap() {
    const Game* game = Game::Instance();
    const std::string startName = game != nullptr ? game->startCharacterName : std::string();
    if (!swapCharacterEnabled) {
        if (CharacterModel* model = CharacterModel::Runner())
            model->ChangeCharacterModel(startName, game != nullptr ? game->startCharacterTheme : 0, false,
                                        true, false, true);
        newCharacterName.clear();
        return;
    }
    std::vector<const Characters::Model*> candidates;
    PlayerInfo& profile = PlayerInfo::Instance();
    for (const auto& [type, model] : Characters::characterData) {
        if (model.modelName == startName || model.modelName == "kestrel") continue;
        if (model.hasOnlineSettings && profile.Availability().CharacterExpirationTimespan(type) <= 0)
            continue;
        candidates.push_back(&model);
    }
    if (candidates.empty()) {
        // Nobody to swap in: the runner keeps its character rather than drawing from an empty list.
        newCharacterName.clear();
        return;
    }
    const int pick = eng::Rng::global().range(0, static_cast<int>(candidates.size()));
    const Characters::Model& chosen = *candidates[static_cast<std::size_t>(pick)];
    if (CharacterModel* model = CharacterModel::Runner())
        model->ChangeCharacterModel(chosen.modelName, 0, false, true, false, true);
    newCharacterName = Strings::Get(chosen.name);
}
