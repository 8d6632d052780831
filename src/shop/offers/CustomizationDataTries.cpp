// Package tries: one run with a package's board or character in place of the player's own. The
// player's own items are cached in the preference store before they are swapped (and the store saved),
// so that the end of the run, or the next start after a crash, gives them back; board themes are lent
// through the board record's trial, which is never saved.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "run/control/Game.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/GiftManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using M = CustomizationDataManager;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;

namespace {
HoverboardCustomizationData& BoardRecord() {
    return PlayerInfo::Instance().Boards().hoverboardCustomizationData();
}
// Switches on the trial of the board's custom themes in list order, stopping after the first when
// firstOnly is set. A board without custom themes has nothing to lend. ResetAll switches the
// trials off again on a board the player does not own.
void LendThemes(BT board, bool firstOnly) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    if (!themes) return;
    for (const HoverboardThemes::HoverboardTheme& t : *themes) {
        BoardRecord().SetTryThemeActive(board, t.identifier, true);
        if (firstOnly) break;
    }
}
}  // namespace

// The try button needs a known package with try_ set to 1 and tries left. With try_Num 2 it shows
// while the profile counts 0 or 1 tries and goes at 2; with try_Num 0 it never shows. BeginTry
// reports each started try to the same profile part.
bool M::IsShowTryObj(int packageType) {
    const Package* d = GetGiftData(packageType);
    if (!d || d->try_ != 1) return false;
    return PlayerInfo::Instance().Offers().TryTimes(packageType) < d->try_Num;
}

// With nothing cached the default 0 reads as normal. A stored number that is no declared board
// also becomes normal, so callers never get an enum value without a member.
BT M::cacheBoardTryType() {
    const auto b = static_cast<BT>(eng::Prefs::getInt(CACHE_BOARD_TRY_TYPE_KEY, 0));
    return IsDeclared(b) ? b : BT::normal;
}

// The store is saved before this returns, so SwapBoard puts the tried board in place only after
// the player's own one has been written down.
void M::cacheBoardTryType(BT b) {
    eng::Prefs::setInt(CACHE_BOARD_TRY_TYPE_KEY, static_cast<int>(b));
    eng::Prefs::save();
}

// Follows the board's getter: an absent or undeclared number comes back as slick.
CT M::cacheCharacterType() {
    const auto c = static_cast<CT>(eng::Prefs::getInt(CACHE_CHARACTER_TRY_TYPE_KEY, 0));
    return IsDeclared(c) ? c : CT::slick;
}

void M::cacheCharacterType(CT c) {
    eng::Prefs::setInt(CACHE_CHARACTER_TRY_TYPE_KEY, static_cast<int>(c));
    // Saved at once as the board's cache is: a crash during the try must find the player's own
    // character to give back.
    eng::Prefs::save();
}

namespace {
// The common start of the three tries. Both flags are assigned, not just the one in use, so
// ResetAll cannot act on a flag left by an earlier try, and cacheType tells it which package ran.
void BeginTry(int packageType, bool board, bool character) {
    M::tryBoard = board;
    M::tryCharacter = character;
    M::cacheType = static_cast<CUSTOMIZATIONTYPE>(packageType);
    PlayerInfo::Instance().Offers().SetTryTimes(packageType);
    const auto& table = GiftManager::frontCallbackDict();
    const auto action = table.find(packageType);
    // A package without a table entry gets a null action; otherwise the action of an earlier try
    // would still be set.
    GiftManager::TryPopupAction = action != table.end() ? action->second.run : nullptr;
}
// The own board must be cached before the current one is set. The other way round the cache would
// hold the tried board, and ResetAll would hand that back as the player's own.
void SwapBoard(BT board) {
    PlayerInfo& p = PlayerInfo::Instance();
    M::cacheBoardTryType(p.Boards().currentHoverboard());
    p.Boards().currentHoverboard(board);
}
// Keeps the same order as SwapBoard, then selects the character's model for play with theme index
// 0, so that the run shows the tried character and not just the profile's entry.
void SwapCharacter(CT character) {
    PlayerInfo& p = PlayerInfo::Instance();
    M::cacheCharacterType(p.Collection().currentCharacter());
    p.Collection().currentCharacter(character);
    UIModelController::SelectModelForPlay(character, 0);
}
}  // namespace

// Swaps the board and lends its themes before StartGame, because the run has to begin with them in
// place. Here all custom themes of the board are lent.
void M::TryHoverboard(int packageType, BT boardType, bool hasTheme) {
    BeginTry(packageType, true, false);
    SwapBoard(boardType);
    if (hasTheme) LendThemes(boardType, false);
    StartGame();
}

// The last three parameters have no names and no effect; they are accepted and ignored.
void M::TryCharacter(int packageType, CT charType, bool, int, int) {
    BeginTry(packageType, false, true);
    SwapCharacter(charType);
    StartGame();
}

// Each swap fills its own cache, so the order of the two does not matter, but both must come
// before StartGame. Of the board's themes just the first is lent, unlike in TryHoverboard.
void M::TryCharacterAndHoverboard(int packageType, CT charType, BT boardType, bool hasHoverboardTheme) {
    BeginTry(packageType, true, true);
    SwapBoard(boardType);
    SwapCharacter(charType);
    if (hasHoverboardTheme) LendThemes(boardType, true);
    StartGame();
}

// IsTryGames is set before the run starts, so code that runs during the start already sees a try.
// It stays set until ResetAll. Without a Game instance no run is started, yet the in-game screen
// is still pushed.
void M::StartGame() {
    IsTryGames = true;
    if (Game* game = Game::Instance()) game->StartNewRun(GameType::Normal);
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
}

// Gives back what the two flags say was swapped, then clears flags and package type. A second call
// therefore finds nothing to undo and just reaches SaveIfDirty, so it cannot overwrite the
// player's items with the emptied caches.
void M::ResetAll() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (tryBoard) {
        // The board of the run is read before the own one returns, because the lent themes belong
        // to the tried board and could not be found afterwards.
        const BT board = p.Boards().currentHoverboard();
        if (!OwnsBoard(board))
            if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board))
                for (const HoverboardThemes::HoverboardTheme& t : *themes)
                    BoardRecord().SetTryThemeActive(board, t.identifier, false);
        // Restore first, then empty the cache: cleared earlier, the getter would return normal and
        // the player would lose the choice of board.
        p.Boards().currentHoverboard(cacheBoardTryType());
        cacheBoardTryType(BT::normal);
    }
    if (tryCharacter) {
        // Kept in a local because it is needed for the profile and the model, and the cache is
        // reset to slick at the end.
        const CT own = cacheCharacterType();
        p.Collection().currentCharacter(own);
        const UIModelController* models = UIModelController::Instance();
        UIModelController::SelectModelForPlay(own, models ? models->currentlyShownThemeIndex() : 0);
        cacheCharacterType(CT::slick);
    }
    // Some packages also move a pointer in the offers part. For 16 and 17 the index steps back by
    // one while it is 0 or more, so 2 becomes 1, 0 becomes -1, and -1 stays.
    switch (static_cast<int>(cacheType)) {
        case 16:
            if (p.Offers().LasVegasHoverBoardIndex() >= 0)
                p.Offers().LasVegasHoverBoardIndex(p.Offers().LasVegasHoverBoardIndex() - 1);
            break;
        case 17:
            if (p.Offers().LasVeGasCharacterIndex() >= 0)
                p.Offers().LasVeGasCharacterIndex(p.Offers().LasVeGasCharacterIndex() - 1);
            break;
        case 62:
            // SetHoverboardTryData had already moved the next board on. Writing the shown board
            // back makes it the next one again after its try.
            p.Offers().nextShowHoverboardTryType(currentShowTryBoardType);
            break;
        default:
            break;
    }
    cacheType = CUSTOMIZATIONTYPE::None;
    tryBoard = tryCharacter = IsTryGames = false;
    p.SaveIfDirty();
}

// Moves the next try board one step round the list of boards the player does not own. With A, B
// and C unowned, B leads to C and C leads back to A; normal, which stands for no choice yet, leads
// to A.
void M::SetNextTryBoard() {
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    std::vector<BT> candidates;
    for (BT b : TryRovuriredizList())
        if (!OwnsBoard(b)) candidates.push_back(b);
    BT next = offers.nextShowHoverboardTryType();
    // A next board that has been acquired meanwhile is no candidate any more, so the round starts
    // again at the front. With no candidates left, normal is what gets stored.
    if (next != BT::normal && OwnsBoard(next)) next = BT::normal;
    if (!candidates.empty()) {
        // A next board that is neither owned nor in the list is not found here and is stored
        // unchanged.
        const auto at = std::find(candidates.begin(), candidates.end(), next);
        if (next == BT::normal)
            next = candidates.front();
        else if (at != candidates.end())
            next = std::next(at) == candidates.end() ? candidates.front() : *std::next(at);
    }
    offers.nextShowHoverboardTryType(next);
}

// Takes the stored next board as the one to show and moves the stored one on. With A, B and C
// unowned and nothing stored, the first call shows A and stores B, the second shows B and stores
// C. donotSetTryData holds the shown board for one call and is used up by it.
void M::SetHoverboardTryData() {
    if (currentShowTryBoardType != BT::normal && donotSetTryData) {
        donotSetTryData = false;
        return;
    }
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    // Nothing stored yet: one step chooses the first candidate, so that the shown board is not
    // normal while there is something to try.
    if (offers.nextShowHoverboardTryType() == BT::normal && !TryRovuriredizList().empty()) SetNextTryBoard();
    currentShowTryBoardType = offers.nextShowHoverboardTryType();
    SetNextTryBoard();
}

void M::ShowHoverboardTryPopup() {
    if (CanShowHoverboardTry()) UIScreenController::QueuePopup("TryRovuriredizPopup");
}

void M::ShowColorBoardPopup() {
    if (ColorBoardData) UIScreenController::QueuePopup("ColorBoardPopup");
}

// Matches the visible custom sets to the current board's themes: the theme at list position i
// controls set i. A board without themes has sets 0 and 1 switched off, which would otherwise keep
// the state of the board before it.
void M::ResetBoardDesplay() {
    HoverboardManager& boards = HoverboardManager::Instance();
    const BT board = PlayerInfo::Instance().Boards().currentHoverboard();
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    if (!themes) {
        boards.DisplayCustomSet(0, false);
        boards.DisplayCustomSet(1, false);
        return;
    }
    for (std::size_t i = 0; i < themes->size(); ++i)
        boards.DisplayCustomSet(static_cast<int>(i),
                                BoardRecord().IsThemeActive(board, (*themes)[i].identifier));
}

// ---- the try previews ---------------------------------------------------------------------------------

namespace {
// The layer of the 3D interface camera that draws the shared popup anchor.
constexpr int kAnchorLayer = 31;

// The player's character in its current outfit for the boards screen, under the stage or the anchor.
eng::Node* MakeRider(UIModelStage* stage) {
    UIModelController* models = UIModelController::Instance();
    if (!models) return nullptr;
    const PlayerInfoCollection& own = PlayerInfo::Instance().Collection();
    eng::Node* model = models->CreateModel(own.currentCharacter(), own.currentThemeIndex(),
                                           UIModelController::ModelScreen::Boards, false);
    if (!model) return nullptr;
    // A stage counts only when it has its node. Then the model takes that node's layer; in the
    // other case it hangs under the shared anchor on kAnchorLayer.
    if (stage && stage->stage) {
        stage->SetShown(true);
        return &M::PlaceModelUnderAnchor(*model, *stage->stage, stage->stage->layer());
    }
    return &M::PlaceModelUnderAnchor(*model, UIModelController::TutorialPopupAnchor(), kAnchorLayer);
}

// Swaps the rider's board; false when the model carries no board to swap.
bool RideBoard(eng::Node& model, BT board, bool signature, Hoverboard::BoardAbility power) {
    ::CharacterModel* rider = model.findInTree<::CharacterModel>(true);
    eng::Node* boardObject = rider ? rider->GetHoverboardGameObject() : nullptr;
    eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    // The factory takes the board object and the animation by reference, so all three must exist
    // before the call.
    if (!boardObject || !animation || !factory) return false;
    factory->ChangeHoverboard(board, *boardObject, *animation, true, signature, power);
    // The layer is applied after the change, so that whatever now hangs under the board object is
    // drawn with the rest of the model.
    M::SetLayerRecursively(boardObject, model.layer());
    return true;
}

// Turns a theme's position into its identifier and looks up the power listed under it; None when
// the board has no themes or none matches.
Hoverboard::BoardAbility ThemePower(BT board, int index) {
    const auto id = HoverboardThemes::GetThemeIdentifier(board, index);
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board))
        for (const HoverboardThemes::HoverboardTheme& t : *themes)
            if (t.identifier == id) return t.power;
    return Hoverboard::BoardAbility::None;
}

// The stage's copy of the placement: the same two ends of frame, then the model where the host shows
// in the layout; a stage, host or model gone by then: no move, no callback.
eng::Routine PlaceOnStage(eng::Ref<UIModelStage> stage, eng::Ref<eng::Node> host, eng::Ref<eng::Node> model,
                          eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation,
                          std::function<void()> callback) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    UIModelStage* s = stage.get();
    eng::Node* h = host.get();
    eng::Node* m = model.get();
    // The host must carry a widget, as the stage places the model by it. A host without one ends
    // the routine like a missing host.
    const ui::Widget* guide = h ? h->get<ui::Widget>() : nullptr;
    if (!s || !m || !guide) co_return;
    s->Place(*m, *guide, offset, rotation, scale * M::kStageScale);
    if (callback) callback();
}

// Starts the placement of a made rider; the stage's model waits hidden until it is placed.
void StartPlacing(UIModelStage* stage, eng::Node* host, eng::Node& model, eng::Vec3 offset, eng::Vec3 scale,
                  eng::Vec3 rotation, std::function<void()> callback) {
    if (!host) return;
    if (stage && stage->stage) {
        model.activate(false);
        // The routine runs on the stage itself, so this path does not need the manager's instance,
        // which PlaceModel below does.
        stage->startRoutine(PlaceOnStage(stage, host, &model, offset, scale, rotation, std::move(callback)),
                            "DelayPositioning");
        return;
    }
    M::PlaceModel(*host, model, offset, scale, rotation, std::move(callback));
}
}  // namespace

// Placement is started before the board is changed, but its routine waits two ends of frame first,
// so the rider already has the try board when it is moved. The model is returned even if the board
// could not be changed.
eng::Node* M::CreateRovuriredizTryModel(eng::Node* ModelPlace, eng::Vec3 positionOffset,
                                        eng::Vec3 characterScale, eng::Vec3 rotationOffset,
                                        UIModelStage* stage) {
    eng::Node* model = MakeRider(stage);
    if (!model) return nullptr;
    StartPlacing(stage, ModelPlace, *model, positionOffset, characterScale, rotationOffset, {});
    RideBoard(*model, currentShowTryBoardType, false, Hoverboard::BoardAbility::None);
    return model;
}

eng::Node* M::CreateColorBoardModel(eng::Node* ModelPlace, eng::Vec3 positionOffset, eng::Vec3 characterScale,
                                    eng::Vec3 rotationOffset, UIModelStage* stage) {
    eng::Node* model = MakeRider(stage);
    if (!model) return nullptr;
    const std::optional<BT> board =
        ColorBoardData ? BoardByName(ColorBoardData->boardName) : std::optional<BT>();
    // The callback runs frames later, when the model may be gone, so it holds a reference it can
    // test instead of the plain pointer.
    eng::Ref<eng::Node> placed = model;
    // The second colour, with its signature move, once the rider stands in place.
    StartPlacing(stage, ModelPlace, *model, positionOffset, characterScale, rotationOffset, [placed, board] {
        eng::Node* m = placed.get();
        if (!m || !board) return;
        if (RideBoard(*m, *board, false, Hoverboard::BoardAbility::None))
            RideBoard(*m, *board, true, ThemePower(*board, 1));
    });
    return model;
}

// ---- model placement ---------------------------------------------------------------------------------

eng::Node& M::PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer) {
    // The parent is set before the local values, since those are relative to it. The same model is
    // returned so that callers can pass the call's result on.
    SetLayerRecursively(&model, layer);
    model.xform().setParent(&anchor.xform(), false);
    model.xform().setLocalPosition({0, 0, 0});
    model.xform().setLocalRotation(eng::Quat::euler({0, 0, 0}));
    model.xform().setLocalScale({1, 1, 1});
    return model;
}

// Finds the spot of a 2D layout node for a 3D model: the host's world position becomes a screen
// pixel through the 2D camera, and that pixel a world position through the 3D camera. If a node or
// camera is missing after the wait, the model is not moved and the callback does not run.
eng::Routine M::DelayPositioning(eng::Ref<eng::Node> modelHost, eng::Ref<eng::Node> modelToPosition,
                                 eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation,
                                 std::function<void()> callback) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    eng::Node* host = modelHost.get();
    eng::Node* model = modelToPosition.get();
    if (!host || !model) co_return;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens || !screens->Camera2DNormal || !screens->Camera3D) co_return;
    const eng::Vec3 trackerPos = host->xform().position();
    eng::Vec3 pixelPos = screens->Camera2DNormal->worldToScreenPoint(trackerPos);
    // The depth measured by the 2D camera has no meaning for the 3D one, so a fixed depth of 3
    // takes its place.
    pixelPos.z = 3;
    const eng::Vec3 worldPos = screens->Camera3D->screenToWorldPoint(pixelPos);
    ResetTransform(model->xform(), worldPos, offset, rotation, scale);
    if (callback) callback();
}

void M::PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition, eng::Vec3 offset, eng::Vec3 scale,
                   eng::Vec3 rotation, std::function<void()> callback) {
    // Without the manager there is nobody to run the routine: the model stays where it is and the
    // callback is dropped.
    if (!HasInstance()) return;
    instance().startRoutine(
        DelayPositioning(&modelHost, &modelToPosition, offset, scale, rotation, std::move(callback)));
}

// The position is set in world space and the offset then added in the parent's space. Under an
// unrotated parent of scale 2, an offset of 10 moves the model 20 world units. Adding the offset
// before setting the position would lose it.
void M::ResetTransform(eng::Xform& trans, eng::Vec3 newPosition, eng::Vec3 positionOffset,
                       eng::Vec3 newRotation, eng::Vec3 newScale) {
    trans.setPosition(newPosition);
    trans.setLocalPosition(trans.localPosition() + positionOffset);
    trans.setLocalRotation(eng::Quat::euler(newRotation));
    trans.setLocalScale(newScale);
}

void M::SetLayerRecursively(eng::Node* target, int layer) {
    if (!target) return;
    target->setLayer(layer);
    for (const auto& c : target->children()) SetLayerRecursively(c.get(), layer);
}
