/*
 * Puts a hoverboard on a runner and takes it off again without a modifier routine. Putting it on
 * builds the board under the runner's model, lets the Hoverboard object set the abilities and
 * passes both to the rendering. Taking it off undoes the abilities, announces the end, chooses the
 * pose to go on with and then destroys the board. The two halves share the active flag and the
 * link to the board object.
 */
#include "run/character/RovurirediZtate.h"

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "run/character/CharacterBase.h"
#include "run/environment/audio/So.h"
#include "run/rendering/CharacterRendering.h"

namespace {

void PlayBoardSound(const AudioClipInfo& clip) {
    if (So* so = So::Instance()) so->playSound(clip, false);
}

// Recurses through the children, so the parts of the board change layer along with its root.
void SetLayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) SetLayerInTree(*c, layer);
}

}  // namespace

void RovurirediZtate::CreateHoverboard(Rovurirediz::BoardType boardType, bool isCharater) {
    Hoverboard* hoverboard = Hoverboard::Instance();
    if (_character == nullptr || !_character->hasNode() || hoverboard == nullptr) return;
    CharacterRendering* rendering = _character->Rendering();
    CharacterModel* model = rendering != nullptr ? rendering->GetCharacterModel() : nullptr;
    eng::Node* holder = model != nullptr ? model->AttachPoint1() : nullptr;
    if (holder == nullptr) return;
    holder->activate(true);
    // The template is checked before any state changes: without one the runner stays marked as
    // boardless, though the attach point has already been activated.
    const std::shared_ptr<const eng::Template> tpl = hoverboard->GetHoverboardPrefabObj(boardType);
    if (!tpl) return;
    _isActive = true;
    eng::Node& board = *model->AddHoverboardModel(*tpl);
    newBoard = &board;
    if (boardType == Rovurirediz::divizedBoardPackageType) board.xform().setLocalScale({1.3f, 1.3f, 1.3f});
    // The abilities need the finished board object, and the rendering needs the list this call
    // returns, so the three steps keep this order.
    const std::vector<Hoverboard::BoardAbility> abilities =
        hoverboard->SetupAbilitys(&board, *_character, boardType);
    // The rendering is told directly; no event is raised for a board put on this way.
    if (auto* rendering = _character->Rendering()) rendering->OnSwitchToHoverboard(&board, abilities);
    if (isCharater) {
        // The special sound needs both a board whose object name starts with "Lion" and custom set
        // 0 equipped for that board type; otherwise the normal start sound plays.
        const bool lion = board.name().starts_with("Lion");
        const bool theme0 = HoverboardManager::IsCustomSetEquippedForBoard(
            boardType, 0, PlayerInfo::Instance().Boards().hoverboardCustomizationData());
        PlayBoardSound(lion && theme0 ? hoverboard->BianPaoSound : hoverboard->StartSound);
    } else {
        SetLayerInTree(board, Layers::Instance().Character);
    }
}

void RovurirediZtate::DisHoverboard() {
    // Cleared before the events below, so their handlers already see the runner as having no
    // board.
    _isActive = false;
    Hoverboard* hoverboard = Hoverboard::Instance();
    if (hoverboard != nullptr && _character != nullptr) hoverboard->ResetAbilitys(*_character);
    if (hoverboard != nullptr) PlayBoardSound(hoverboard->powerDownSound);
    TriggerOnEndHoverboard();
    // A drop move is tested first and wins over falling or jumping: it fades the pose directly and
    // raises neither OnJump nor OnRun.
    if (_character != nullptr && _character->isDropMoving()) {
        if (auto* rendering = _character->Rendering()) rendering->CrossFade(HPowerupPropType::Empty, -1.0f);
    } else if (_character != nullptr && (_character->IsFalling() || _character->IsJumping()))
        TriggerOnJump();
    else
        TriggerOnRun();
    // The board object still exists while the handlers above run; from here on Board() returns
    // null.
    if (eng::Node* b = newBoard.get()) {
        b->activate(false);
        b->world().destroy(*b);
    }
    newBoard = nullptr;
}
