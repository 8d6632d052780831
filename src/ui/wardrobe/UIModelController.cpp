/*
 * Keeps the character, outfit and board being shown in the menus, and builds, dresses, places and
 * clears the 3D avatars that stand on the scene's anchors. Selecting writes the profile first,
 * then re-skins the runner from it, then tells the subscribers. Showing goes through
 * _ActivateModel, which takes anchor, placement and dressing flags for a ModelScreen, clones an
 * avatar, dresses it, starts its idles or eyes and may remember it as _cachedActiveModel for later
 * in-place changes. Celebration avatars are additionally moved by routines that read shared flags
 * on every step, so the flags must be set before a routine starts. Without a registered controller
 * the popup anchor still works through a file-level reference.
 */
#include "ui/wardrobe/UIModelController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/screen/HNotchSupport.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshRenderer.h"
#include "events/festival/FestivalRunHooks.h"
#include "framework/analytics/SDebug.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/BundledModel.h"
#include "meta/models/CharacterAnimationControl.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterEffect.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/celebration/CelebrationBackgrounds.h"
#include "ui/framework/UIScreenController.h"

namespace {

using CharacterType = Characters::CharacterType;
using ModelScreen = UIModelController::ModelScreen;

// The controller that Instance() hands out. It is claimed in awake and released in onDestroy, and
// it is null while no controller holds it, so callers have to test it.
eng::Ref<UIModelController> registered;
// The popup anchor made on first use while no scene set one.
eng::Ref<eng::Node> madeTutorialAnchor;

// Empties an anchor but keeps the anchor itself. A null anchor is accepted, which lets the
// clearing methods pass optional scene references straight through.
void DestroyChildren(eng::Node* anchor) {
    if (!anchor) return;
    // The children are gathered before any is destroyed, because destroying one takes it out of
    // the list that the loop walks. Nodes already marked destroyed are left out, so none is
    // destroyed twice.
    std::vector<eng::Node*> models;
    for (const auto& c : anchor->children())
        if (!c->isDestroyed()) models.push_back(c.get());
    for (eng::Node* m : models) anchor->world().destroyNow(*m);
}

// Looks the model name up in the character table. An empty string means the table has no row for
// the character, and callers treat it as "cannot be shown".
std::string ModelNameOf(CharacterType c) {
    const auto row = Characters::Find(c);
    return row ? row->modelName : std::string{};
}

// Puts the profile's current character on the runner: the run's avatar when a run is loaded, else the
// remembered last swap that the next runner build reads.
void ReskinRunner(bool useSpecialAsset, bool deleteSpecialAsset) {
    // The character and outfit come from the profile and not from parameters, so WriteProfile has
    // to run before this function or the runner gets the previous choice.
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    const std::string name = ModelNameOf(collection.currentCharacter());
    // A character without a table row leaves the runner and the remembered swap as they were.
    if (name.empty()) return;
    const int outfit = collection.currentThemeIndex();
    if (CharacterModel* runner = CharacterModel::Runner()) {
        runner->ChangeCharacterModel(name, outfit, useSpecialAsset, deleteSpecialAsset, false, true);
        return;
    }
    // No runner exists yet, so name and outfit are stored together; setting just one would pair
    // the new model with the old character's outfit.
    CharacterModel::currentModelName = name;
    CharacterModel::currentOutfit = outfit;
}

// Character first, outfit second: the outfit index only has meaning for the character it is stored
// with, so both are written on each selection.
void WriteProfile(CharacterType c, int themeIndex) {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    collection.currentCharacter(c);
    collection.currentThemeIndex(themeIndex);
}

// A menu avatar with a character rig is dressed by the menu's own dressing (outfit, prop, idles,
// eyes); any other avatar through its avatar model's character swap.
void Dress(eng::Node& avatar, CharacterModel& model, const std::string& name, int version,
           bool useSpecialAsset, bool deleteSpecialAsset) {
    // The rig is looked for on the avatar node itself, not in its children. The choice made here
    // is repeated in StartMenuIdles and StartMenuEyes, which do nothing for an avatar without a
    // rig.
    if (avatar.get<CharacterRig>()) {
        UIModelController::DressMenuAvatar(avatar, name, version, useSpecialAsset, deleteSpecialAsset);
        return;
    }
    model.ChangeCharacterModel(name, version, useSpecialAsset, deleteSpecialAsset, false, false);
}

// Local position, Euler rotation and one uniform scale, all relative to the anchor. The scale is a
// single number because Place applies it to all three axes.
struct Placement {
    eng::Vec3 position;
    eng::Vec3 rotation;
    float scale = 21;
};

// The idles (with the eyes), or the eyes alone, of an avatar on `screen`: its avatar model's, and a
// menu avatar's own.
void StartIdles(eng::Node& avatar, CharacterModel& model, ModelScreen screen) {
    // Both starts are called without a test for the kind of avatar: the menu start returns at once
    // when there is no CharacterRig.
    model.StartIdleAnimations(screen);
    UIModelController::StartMenuIdles(avatar);
}

void StartEyes(eng::Node& avatar, CharacterModel& model, ModelScreen screen) {
    model.StartEyeAnimations(screen);
    UIModelController::StartMenuEyes(avatar);
}

void Place(eng::Node& n, const Placement& p) {
    n.xform().setLocalPosition(p.position);
    n.xform().setLocalScale({p.scale, p.scale, p.scale});
    n.xform().setLocalRotation(eng::Quat::euler(p.rotation));
}

}  // namespace

// Copies the scene set-up only: anchors, background helper, avatar template, popup setting. The
// active model, the saved home positions, the shown selection and the event subscribers are not
// copied, so a clone starts without claiming the source's avatars or listeners. As the list is
// written by hand, a new scene reference has to be added here and in remapReferences, or clones
// lose it.
UIModelController::UIModelController(const UIModelController& o)
    : eng::Script(o),
      CharacterAnchor(o.CharacterAnchor),
      GameOverAnchor(o.GameOverAnchor),
      CelebrationPopupAnchor(o.CelebrationPopupAnchor),
      DuelsCharacterAnchor(o.DuelsCharacterAnchor),
      DuelRuleIconAnchor(o.DuelRuleIconAnchor),
      HuntPrizeAnchor(o.HuntPrizeAnchor),
      PauseScreenAnchor(o.PauseScreenAnchor),
      RT3DGUIAnchor(o.RT3DGUIAnchor),
      RT3DClipAnchor(o.RT3DClipAnchor),
      RT3DAnchor(o.RT3DAnchor),
      BoardPopupAnchor(o.BoardPopupAnchor),
      DivizedBoardAnchor(o.DivizedBoardAnchor),
      WeeklyHuntRewardAnchor(o.WeeklyHuntRewardAnchor),
      DailyChallengeRewardAnchor(o.DailyChallengeRewardAnchor),
      celebrationBackgroundHelper(o.celebrationBackgroundHelper),
      avatarTemplate(o.avatarTemplate),
      willRemoveAllTutorialModalsWhenClosePopup(o.willRemoveAllTutorialModalsWhenClosePopup),
      _tutorialPopupAnchor(o._tutorialPopupAnchor),
      _limitedCharacterPopupAnchor(o._limitedCharacterPopupAnchor),
      _limitedBoardPopupAnchor(o._limitedBoardPopupAnchor) {}

// After a clone the copied references still point into the source tree; each one is replaced by
// what the clone map gives for it. avatarTemplate is not remapped and keeps the copied value.
void UIModelController::remapReferences(const eng::CloneMap& m) {
    for (eng::Ref<eng::Node>* r :
         {&CharacterAnchor, &GameOverAnchor, &CelebrationPopupAnchor, &DuelsCharacterAnchor,
          &DuelRuleIconAnchor, &HuntPrizeAnchor, &PauseScreenAnchor, &RT3DGUIAnchor, &RT3DClipAnchor,
          &RT3DAnchor, &BoardPopupAnchor, &DivizedBoardAnchor, &WeeklyHuntRewardAnchor,
          &DailyChallengeRewardAnchor, &_tutorialPopupAnchor, &_limitedCharacterPopupAnchor,
          &_limitedBoardPopupAnchor})
        *r = m.map(r->get());
    celebrationBackgroundHelper = m.map(celebrationBackgroundHelper.get());
}

// ---- access ----

UIModelController* UIModelController::Instance() {
    return registered.get();
}

// The first controller to wake keeps the slot; a second one waking while it is held does not
// replace it.
void UIModelController::awake() {
    if (!registered) registered = this;
}

// Only the holder may release the slot. Without the comparison, destroying a second controller
// would unregister the first one while it is still in use.
void UIModelController::onDestroy() {
    if (registered.get() == this) registered = nullptr;
}

void UIModelController::onEnable() {
    // A current character that is neither owned nor in its free trial falls back to the default one.
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    // Read once, since the two tests that follow must judge the same character. Passing either
    // one, trial or complete collection, keeps the player's choice and skips the fallback.
    const CharacterType current = collection.currentCharacter();
    if (FreeCharacterManager::Instance().CurrentCharacter() == current ||
        collection.IsCollectionComplete(current))
        return;
    // The shown pair is set before the call because SelectCurrentModel() takes its input from
    // these fields. The fallback is therefore a full selection: profile, runner and event all
    // change, with outfit 0.
    currentlyShownTheme = 0;
    currentlyShownModel = CharacterType::slick;
    SelectCurrentModel();
}

// Can be used before any controller has woken. The order is the controller's own anchor, then the
// one made earlier, then a new node in the current world.
eng::Node& UIModelController::TutorialPopupAnchor() {
    if (UIModelController* c = Instance()) return c->PopupAnchorOrMake();
    if (eng::Node* a = madeTutorialAnchor.get()) return *a;
    eng::World& world = eng::World::current();
    eng::Node& a = world.create("TutorialPopupAnchor");
    a.setLayer(TutorialPopupLayer);
    // The node has to outlive scene changes because madeTutorialAnchor keeps pointing at it and
    // later scenes without an anchor of their own use it again.
    world.keepAcrossScenes(a);
    madeTutorialAnchor = &a;
    return a;
}

// The lookup that never creates: it gives null when the scene set no anchor and none was made.
// Clearing and hiding use it so that they do not bring an empty anchor into being.
eng::Node* UIModelController::PopupAnchor() const {
    if (eng::Node* a = _tutorialPopupAnchor.get()) return a;
    return madeTutorialAnchor.get();
}

// The lookup for code about to put something on the popup anchor. The scene's anchor wins over a
// made one, and a made one is shared with the static TutorialPopupAnchor through the same
// reference, so both paths end at one node.
eng::Node& UIModelController::PopupAnchorOrMake() {
    if (eng::Node* a = _tutorialPopupAnchor.get()) return *a;
    if (eng::Node* a = madeTutorialAnchor.get()) return *a;
    eng::World& w = world();
    eng::Node& a = w.create("TutorialPopupAnchor");
    a.setLayer(TutorialPopupLayer);
    w.keepAcrossScenes(a);
    madeTutorialAnchor = &a;
    return a;
}

// The anchors that Hide3DElements parks and Show3DElements brings back. Positions are matched by
// slot number, so unset anchors stay in the array as nulls instead of being skipped, and the order
// must be the same for both calls.
std::array<eng::Node*, 13> UIModelController::Anchors() const {
    return {CharacterAnchor.get(),   GameOverAnchor.get(),       CelebrationPopupAnchor.get(),
            PopupAnchor(),           DuelsCharacterAnchor.get(), DuelRuleIconAnchor.get(),
            HuntPrizeAnchor.get(),   PauseScreenAnchor.get(),    RT3DGUIAnchor.get(),
            RT3DClipAnchor.get(),    RT3DAnchor.get(),           BoardPopupAnchor.get(),
            DivizedBoardAnchor.get()};
}

// Tells ClearScreenAnchor which anchor to empty for a screen. Screens without a case of their own
// share CharacterAnchor. The result can be null when the scene leaves the anchor unset.
eng::Node* UIModelController::GetScreenAnchor(ModelScreen screen) const {
    switch (screen) {
        case ModelScreen::GameOver:
            return GameOverAnchor.get();
        case ModelScreen::TutorialPopup:
        case ModelScreen::CelebrationCharacterUnlock:
        case ModelScreen::CelebrationBoardUnlock:
        case ModelScreen::CelebrationHighScore:
        case ModelScreen::CelebrationTopRun:
            return PopupAnchor();
        case ModelScreen::LimitedCharacterPopup:
            return _limitedCharacterPopupAnchor.get();
        case ModelScreen::LimitedBoardPopup:
            return _limitedBoardPopupAnchor.get();
        default:
            return CharacterAnchor.get();
    }
}

// ---- events ----

eng::Connection UIModelController::AddOnChangedCurrentlyShownCharacterHandler(std::function<void()> handler) {
    return onShownCharacterChanged.subscribe(std::move(handler));
}

void UIModelController::RemoveOnChangedCurrentlyShownCharacterHandler(eng::Connection c) {
    onShownCharacterChanged.unsubscribe(c);
}

eng::Connection UIModelController::AddOnChangedCurrentlyShownHoverboardHandler(
    std::function<void()> handler) {
    // An empty handler is turned away here because the lambda below would hide its emptiness: the
    // event would see a valid callback, and calling the empty std::function inside it would throw.
    // Zero is returned in place of a connection.
    if (!handler) return 0;
    // The event carries the board, while these handlers take no argument, so the wrapper drops it.
    // The handler is moved into the wrapper, which owns it for as long as the subscription lasts.
    return onShownBoardChanged.subscribe([h = std::move(handler)](Rovurirediz::BoardType) { h(); });
}

void UIModelController::RemoveOnChangedCurrentlyShownHoverboardHandler(eng::Connection c) {
    onShownBoardChanged.unsubscribe(c);
}

void UIModelController::RaiseShownCharacterChanged() {
    if (!onShownCharacterChanged.empty()) onShownCharacterChanged.invoke();
}

void UIModelController::RaiseShownBoardChanged(Rovurirediz::BoardType board) {
    if (!onShownBoardChanged.empty()) onShownBoardChanged.invoke(board);
}

// ---- selection ----

void UIModelController::SelectCurrentModel() {
    // Commits whatever is being shown. The profile comes first because ReskinRunner reads it back,
    // and the event comes last so that handlers see the profile and the runner already changed.
    WriteProfile(currentlyShownModel, currentlyShownTheme);
    ReskinRunner(false, true);
    RaiseShownCharacterChanged();
}

// Sets the shown pair and commits it in one go. Unlike the version without parameters it asks the
// runner not to delete the special asset. The number is cast without a range check; for one that
// has no table row ReskinRunner leaves the runner's look alone.
void UIModelController::SelectCurrentModel(int _currentCharacter, int _currentThemeIndex) {
    currentlyShownModel = static_cast<CharacterType>(_currentCharacter);
    currentlyShownTheme = _currentThemeIndex;
    WriteProfile(currentlyShownModel, currentlyShownTheme);
    ReskinRunner(false, false);
    RaiseShownCharacterChanged();
}

void UIModelController::SelectThemeForCurrentModel(int themeVersion) {
    // Only the outfit changes; the character stays the one shown, and the pair is then committed
    // as a normal selection.
    currentlyShownTheme = themeVersion;
    SelectCurrentModel();
}

// Selects for the run without touching currentlyShownModel or currentlyShownTheme, so what a menu
// is showing stays as it was. Profile and runner are updated even with no controller registered;
// only the event needs one.
void UIModelController::SelectCharacterForPlay(CharacterType characterType, int themeIndex) {
    WriteProfile(characterType, themeIndex);
    ReskinRunner(false, true);
    if (UIModelController* c = Instance()) c->RaiseShownCharacterChanged();
}

void UIModelController::SelectModelForPlay(CharacterType charType, int themeIndex) {
    SelectCharacterForPlay(charType, themeIndex);
}

void UIModelController::SelectCurrentModelForPlay() {
    SelectCharacterForPlay(currentlyShownModel, currentlyShownTheme);
}

void UIModelController::SelectCurrentlyShownBoard(Rovurirediz::BoardType currentlyShownBoard) {
    // The board is stored in the profile and handed to the manager before the event goes out, so a
    // handler that asks either of them gets the new board. _currentlyShownHoverboard is not
    // changed here; ShowHoverboardMenuModel sets it.
    PlayerInfo::Instance().Boards().currentHoverboard(currentlyShownBoard);
    HoverboardManager::Instance().Hover_board(currentlyShownBoard);
    RaiseShownBoardChanged(currentlyShownBoard);
}

// Changes only the shown pair and raises the event: nothing is saved in the profile and no avatar
// is built or re-skinned. SelectCurrentModel() can commit the pair afterwards.
void UIModelController::ShowModel(CharacterType t, int themeIndex) {
    currentlyShownModel = t;
    currentlyShownTheme = themeIndex;
    RaiseShownCharacterChanged();
}

// ---- avatars on model screens ----

void UIModelController::ActivateCharacterModel() {
    // Starts again from the profile, so a character that was only being browsed is forgotten. The
    // event follows the build, which lets a handler fetch the new avatar through
    // GetActiveCharacterModel.
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    currentlyShownModel = collection.currentCharacter();
    currentlyShownTheme = collection.currentThemeIndex();
    _ActivateModel(currentlyShownModel, currentlyShownTheme, ModelScreen::Character);
    RaiseShownCharacterChanged();
}

// Same start from the profile as ActivateCharacterModel, but the board event is raised, with the
// board last passed to ShowHoverboardMenuModel. No board is put under the avatar here.
void UIModelController::ActivateHoverboardModel(ModelScreen screen) {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    currentlyShownModel = collection.currentCharacter();
    currentlyShownTheme = collection.currentThemeIndex();
    _ActivateModel(currentlyShownModel, currentlyShownTheme, screen);
    RaiseShownBoardChanged(_currentlyShownHoverboard);
}

// Shows the profile's character without changing the shown pair and without raising an event, as
// do the two result methods below. A menu's browsing state therefore survives a result screen.
void UIModelController::ActivateGameOverModel() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    _ActivateModel(collection.currentCharacter(), collection.currentThemeIndex(), ModelScreen::GameOver);
}

eng::Node* UIModelController::ActivatePVPResult() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    return _ActivateModel(collection.currentCharacter(), collection.currentThemeIndex(),
                          ModelScreen::PVPResult);
}

// Gives nothing back, in line with the DuelResultPopup row in _ActivateModel, which has
// returnsObject false.
void UIModelController::ActivateDuelResultModels() {
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    _ActivateModel(collection.currentCharacter(), collection.currentThemeIndex(),
                   ModelScreen::DuelResultPopup);
}

void UIModelController::ShowMenuModel(CharacterType charType, int themeVersion, ModelScreen screen) {
    // The third condition matters after a clear: if the pair is unchanged but no avatar is active,
    // the call must go on and build one. With an avatar present, asking for the same pair again
    // neither restarts its idles nor raises the event.
    if (charType == currentlyShownModel && themeVersion == currentlyShownTheme && _cachedActiveModel) return;
    currentlyShownModel = charType;
    currentlyShownTheme = themeVersion;
    _SwitchModel(charType, themeVersion, screen);
    RaiseShownCharacterChanged();
}

void UIModelController::ShowHoverboardMenuModel(Rovurirediz::BoardType currentlyShownBoard,
                                                bool willUpdateAnimation, bool willAllowSignatureAnimation,
                                                Hoverboard::BoardAbility boardAbility) {
    // Recorded first, so the board is remembered even when no avatar can be built to stand on it.
    _currentlyShownHoverboard = currentlyShownBoard;
    if (!_cachedActiveModel) {
        PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
        _ActivateModel(collection.currentCharacter(), collection.currentThemeIndex(), ModelScreen::Boards);
    }
    // Tested again because the activation above can fail, for example on an unknown character or
    // an unset anchor. The event is raised either way, so the menu's texts can follow the board
    // without a model.
    if (CharacterModel* avatar = _cachedActiveModel.get())
        PutBoardUnder(*avatar, currentlyShownBoard, willUpdateAnimation, willAllowSignatureAnimation,
                      boardAbility);
    RaiseShownBoardChanged(currentlyShownBoard);
}

// The factory needs the avatar's board node to fill and its clip player to animate. If one of the
// three is missing the avatar is left exactly as it was, with no partial change.
void UIModelController::PutBoardUnder(CharacterModel& avatar, Rovurirediz::BoardType board,
                                      bool willUpdateAnimation, bool willAllowSignatureAnimation,
                                      Hoverboard::BoardAbility ability) {
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    eng::Node* boardObject = avatar.GetHoverboardGameObject();
    eng::ClipPlayer* animation = avatar.CharacterAnimation();
    if (!factory || !boardObject || !animation) return;
    factory->ChangeHoverboard(board, *boardObject, *animation, willUpdateAnimation,
                              willAllowSignatureAnimation, ability);
    // The board's parts come in on the factory's layer: they follow the avatar's.
    HTransformUtil::SetLayerRecursively(*boardObject, avatar.node().layer());
}

// Tries three sources in order: the template set on the controller, the bundle, then the prefab in
// the resources. The first that yields a node wins, and null means that all three failed. A null
// parent gives an avatar that hangs under nothing.
eng::Node* UIModelController::InstantiateAvatar(eng::Node* parent) {
    if (avatarTemplate) return &world().clone(*avatarTemplate, parent);
    if (eng::Node* fromBundle =
            BundledModel::InstantiateFromBundle(AvatarBundle, parent ? *parent : node())) {
        // The bundle call takes its parent by reference, so the controller's own node stood in for
        // the missing one. The avatar is detached again here, or it would move and die with the
        // controller.
        if (!parent) fromBundle->setParent(nullptr, false);
        return fromBundle;
    }
    const auto tpl = eng::Resources::loadTemplate(AvatarPrefab);
    if (!tpl) return nullptr;
    return &world().clone(*tpl, parent);
}

// Can be called again on the same avatar: components and the focus node are reused when present,
// so a re-skin adds no duplicates. It leaves idles and eyes prepared but not running;
// StartMenuIdles or StartMenuEyes has to follow.
void UIModelController::DressMenuAvatar(eng::Node& avatar, const std::string& modelName, int outfit,
                                        bool useSpecialAsset, bool deleteSpecialAsset) {
    // The run's power-up parts stay hidden on a menu avatar.
    for (const char* part : {"MeshJetpack", "MeshPogostick", "MeshSuperSneaker", "DoubleJumpers",
                             "BlobShadow", "JetpackThrusters"})
        if (eng::Node* n = avatar.findChild(part)) n->activate(false);
    CharacterRig* rig = avatar.get<CharacterRig>();
    // The hiding above applies to all avatars passed in, while the dressing below needs the rig's
    // model parts, so an avatar without a rig ends here.
    if (!rig) return;
    // The looks change under still idles and eyes: what fits the screen starts them again.
    if (AvatarAnimations* idles = avatar.get<AvatarAnimations>()) idles->StopIdleAnimations();
    if (AvatarEyeAnimation* eyes = avatar.get<AvatarEyeAnimation>()) eyes->StopAnimatingEyes();
    CharacterCustomization& dress = avatar.getOrAdd<CharacterCustomization>();
    // The outfit's in-run prop is the runner's alone: a menu avatar never carries it.
    dress.Customize(modelName, outfit, rig->Model(), rig->OutfitModel(), rig->HeadModel(), rig,
                    useSpecialAsset, deleteSpecialAsset, false, false);
    eng::ClipPlayer* animation = rig->CharacterAnimation();
    // The face whose shapes and eye material the idles and the eyes drive: the rig's head, else the
    // generated runner's own face mesh (kept apart from the head the outfits paint).
    eng::MeshRenderer* face = rig->HeadModel();
    if (eng::Node* joint = rig->HeadJoint(); !face && joint)
        if (eng::Node* eyesNode = joint->findChild("Head/Eyes")) face = eyesNode->get<eng::MeshRenderer>();
    // Idles are prepared only when the rig has a clip player to drive. The fields are filled
    // before Initialize is called, so that it can rely on them.
    if (animation) {
        AvatarAnimations& idles = avatar.getOrAdd<AvatarAnimations>();
        idles.Target(animation);
        idles.Head(face);
        idles.BlendshapeController(rig->BlendShapeController());
        idles.modelName = modelName;
        idles.Initialize(avatar.get<CharacterAssetsBundle>(), outfit, eng::Clip::load(BreathClip));
    }
    // The eyes need the rig's eye switch; a rig without one has nothing for them to drive.
    if (rig->EyeSwitch() && rig->HeadJoint()) {
        // The face looks along the model's -z: the focus stands there, where the menu camera is.
        eng::Node* madeFocus = avatar.findChild(MenuEyeFocus);
        // The focus is a child of the avatar and is looked up by name first. A second dressing
        // moves the existing node instead of adding another, and StartMenuEyes finds it by the
        // same name.
        eng::Node& focus = madeFocus ? *madeFocus : avatar.world().create(MenuEyeFocus, &avatar);
        // Set in world space from the head joint, 40 units against the avatar's forward. As a
        // child it then keeps its place before the face when the avatar moves or turns.
        focus.xform().setPosition(rig->HeadJoint()->xform().position() - avatar.xform().forward() * 40.0f);
        AvatarEyeAnimation& eyes = avatar.getOrAdd<AvatarEyeAnimation>();
        // The menu stage is a few metres across: the focus wanders within a small part of the gaze
        // limits instead of the wide jitter meant for screen-sized placements.
        eyes.maxLookOffset = {6.0f, 4.0f};
        // The runner's eye texture is one whole eye, not a cell of a face atlas: a wider shift per
        // radian reads as a glance.
        eyes.shiftEyeHorizontalMultiplier = eyes.shiftEyeVerticalMultiplier = 0.6f;
        eyes.Initialize(&focus, rig->HeadJoint(), rig->EyeSwitch(), rig->EyeFocusOrigin(),
                        rig->EyeFocusTarget(), rig->BlendShapeController(), face, 1);
    }
}

// Starts the eyes as well, so callers need not call StartMenuEyes after it. An avatar that was
// never dressed has no AvatarAnimations, and that part is skipped.
void UIModelController::StartMenuIdles(eng::Node& avatar) {
    if (!avatar.get<CharacterRig>()) return;
    if (AvatarAnimations* idles = avatar.get<AvatarAnimations>()) idles->StartIdleAnimations();
    StartMenuEyes(avatar);
}

void UIModelController::StartMenuEyes(eng::Node& avatar) {
    if (!avatar.get<CharacterRig>()) return;
    AvatarEyeAnimation* eyes = avatar.get<AvatarEyeAnimation>();
    eng::Node* focus = avatar.findChild(MenuEyeFocus);
    // Both exist only after DressMenuAvatar found an eye switch and a head joint on the rig;
    // otherwise there is nothing to start.
    if (!eyes || !focus) return;
    // No placement of its own: the focus stays in front of the face, where the dressing put it.
    eyes->AnimateEyes(ModelScreen::GameOver);
    // Assigned after AnimateEyes so that nothing the start does to the field can replace it. The
    // position is local because the focus hangs under the avatar.
    eyes->originalPosition = focus->xform().localPosition();
}

// Builds an avatar outside the anchors and gives it to the caller. It is neither cached as the
// active model nor parented, so ClearModels will not remove it unless the caller puts it under one
// of the cleared anchors. Null means an unknown character or no avatar source. Only the eyes are
// started, not the idles.
eng::Node* UIModelController::CreateModel(CharacterType characterName, int modelVersion, ModelScreen screen,
                                          bool useSpecialAsset) {
    const std::string name = ModelNameOf(characterName);
    if (name.empty()) return nullptr;
    eng::Node* avatar = InstantiateAvatar(nullptr);
    if (!avatar) return nullptr;
    avatar->xform().setLocalPosition({-30, -56, 100});
    // The avatar has no parent to take a layer from, so it borrows the one of the character
    // anchor. Without that anchor it keeps the layers it was cloned with.
    if (eng::Node* layerOf = CharacterAnchor.get())
        HTransformUtil::SetLayerRecursively(*avatar, layerOf->layer());
    avatar->xform().setLocalScale({21, 21, 21});
    avatar->xform().setLocalRotation(eng::Quat::euler(12, 154.5f, 358));
    if (CharacterModel* model = avatar->findInTree<CharacterModel>(true)) {
        Dress(*avatar, *model, name, modelVersion, useSpecialAsset, true);
        model->HideAllPowerups();
        StartEyes(*avatar, *model, screen);
    }
    return avatar;
}

eng::Node* UIModelController::CreateModel_DiamondVip(CharacterType characterName, int modelVersion,
                                                     ModelScreen screen) {
    return CreateModel(characterName, modelVersion, screen, true);
}

CharacterModel* UIModelController::GetActiveCharacterModel() const {
    return _cachedActiveModel.get();
}

void UIModelController::CachedActiveModel(CharacterModel* m) {
    _cachedActiveModel = m;
}

// The shared path behind the screens: clear, look up the row for the screen, clone, place, dress,
// start, remember. Null is the answer on failure, but also for a row that does not return its
// object, so a null result alone does not prove that nothing was built.
eng::Node* UIModelController::_ActivateModel(CharacterType characterName, int modelVersion,
                                             ModelScreen screen) {
    // isShownInMysteryBox works for one call. ShowCharacterInCelebration sets it, so this call
    // skips the clearing and the avatars already standing stay; the flag is then put back to
    // false, and the next ordinary activation clears again if an active model is cached.
    if (_cachedActiveModel && !isShownInMysteryBox)
        ClearModels();
    else
        isShownInMysteryBox = false;
    // A character the table lacks cannot be shown: nothing is built in place of the cleared models.
    const std::string modelName = ModelNameOf(characterName);
    // Tested after the clearing, so a failed lookup still leaves the anchors emptied if an active
    // model was cached.
    if (modelName.empty()) {
        SDebug::LogError("UIModelController: no character " + std::to_string(static_cast<int>(characterName)),
                         &node());
        return nullptr;
    }
    // AnimateUnlockBackground reads this to tell the high score celebration from the others, so it
    // has to be set before that routine is started further down.
    _currentActivatedScreenModel = screen;

    // What one screen needs to show an avatar. The defaults fit the plain menu screens, so their
    // rows give only anchor, layer source and placement; the others list the flags in declaration
    // order. active decides whether the avatar becomes _cachedActiveModel, and returnsObject
    // whether the caller gets the node.
    struct Row {
        eng::Node* anchor = nullptr;
        eng::Node* layerOf = nullptr;
        Placement placement;
        bool useSpecial = true, deleteSpecial = true;
        bool active = true, returnsObject = true;
    };
    Row row;
    switch (screen) {
        case ModelScreen::Character:
            row = {CharacterAnchor.get(), CharacterAnchor.get(), {{0, 0, 0}, {0, 180, 0}, 21}};
            break;
        case ModelScreen::GameOver:
            // Special assets are used but not deleted here, as the fourth and fifth values say. On
            // a notched screen the avatar stands 12 units lower.
            row = {GameOverAnchor.get(),
                   GameOverAnchor.get(),
                   {{0, HNotchSupport::isNotch() ? -12.0f : 0.0f, 0}, {0, 180, 0}, 18},
                   true,
                   false};
            break;
        case ModelScreen::Boards:
            row = {CharacterAnchor.get(), CharacterAnchor.get(), {{-20, 0, 100}, {20, 154.5f, 358}, 21}};
            break;
        case ModelScreen::CelebrationCharacterUnlock:
        case ModelScreen::CelebrationTopRun: {
            // Placed on the popup anchor, which is made if needed. The avatar is not made active,
            // so the menu's cached model stays the one that later re-skins act on. Special assets
            // are used for the character unlock but not for the top run.
            row = {&PopupAnchorOrMake(),
                   &PopupAnchorOrMake(),
                   {{-85, -110, -200}, {0, 180, 0}, 21},
                   screen == ModelScreen::CelebrationCharacterUnlock,
                   true,
                   false,
                   true};
            // A character may bring its own popup transform, which then replaces the whole default
            // placement. Only the first scale component is used, because Placement scales
            // uniformly.
            if (screen == ModelScreen::CelebrationCharacterUnlock)
                if (const auto t = Characters::UnlockPopupTransform(characterName))
                    row.placement = {{t->position[0], t->position[1], t->position[2]},
                                     {t->rotation[0], t->rotation[1], t->rotation[2]},
                                     t->scale[0]};
            break;
        }
        case ModelScreen::CelebrationBoardUnlock:
        case ModelScreen::CelebrationHighScore:
        case ModelScreen::CelebrationCharacterAndBoardUnlock:
            // Shared by the board celebrations and the high score. This is just the starting pose:
            // the routines started below take over position and rotation.
            row = {&PopupAnchorOrMake(),
                   &PopupAnchorOrMake(),
                   {{-80, -100, 0}, {30, 210, 10}, 21},
                   false,
                   false,
                   false,
                   true};
            break;
        case ModelScreen::DuelResultPopup:
            row = {&PopupAnchorOrMake(),
                   &PopupAnchorOrMake(),
                   {{-200, -120, 0}, {0, 180, 0}, 20},
                   true,
                   true,
                   true,
                   false};
            break;
        case ModelScreen::LimitedCharacterPopup:
            // Parent and layer come from different nodes: the avatar hangs under the popup's
            // anchor but is drawn on the layer of the character anchor. If that one is unset, the
            // layer of the popup's anchor is used.
            row = {
                _limitedCharacterPopupAnchor.get(), CharacterAnchor.get(), {{0, -56, 0}, {-8, 180, 0}, 21}};
            break;
        case ModelScreen::LimitedBoardPopup:
            row = {_limitedBoardPopupAnchor.get(),
                   CharacterAnchor.get(),
                   {{-30, -56, 100}, {12, 154.5f, 358}, 21},
                   false,
                   true};
            break;
        case ModelScreen::PVPResult:
            row = {&PopupAnchorOrMake(),
                   &PopupAnchorOrMake(),
                   {{-85, -110, -200}, {0, 180, 0}, 15},
                   true,
                   true,
                   false,
                   true};
            break;
        case ModelScreen::TutorialPopup:
        case ModelScreen::Popup:
        default:
            // These screens have no avatar of their own. Since the clearing has already run, such
            // a call can still remove the models that were standing.
            return nullptr;
    }
    // Only anchors set by the scene can be missing here; the rows that use PopupAnchorOrMake
    // always have one.
    if (!row.anchor) {
        SDebug::LogWarning("UIModelController: the scene sets no anchor for model screen " +
                               std::to_string(static_cast<int>(screen)),
                           &node());
        return nullptr;
    }
    eng::Node* avatar = InstantiateAvatar(row.anchor);
    if (!avatar) {
        SDebug::LogError(std::string("UIModelController: no avatar template ") + AvatarPrefab, &node());
        return nullptr;
    }
    const bool boardCelebration = screen == ModelScreen::CelebrationBoardUnlock ||
                                  screen == ModelScreen::CelebrationHighScore ||
                                  screen == ModelScreen::CelebrationCharacterAndBoardUnlock;
    const int layer = row.layerOf ? row.layerOf->layer() : row.anchor->layer();
    // The duel avatar takes its layer before it is placed, the board celebrations after their board is
    // attached (the board's parts must get it too); every other one between position and scale.
    if (!boardCelebration) HTransformUtil::SetLayerRecursively(*avatar, layer);
    Place(*avatar, row.placement);

    CharacterModel* model = avatar->findInTree<CharacterModel>(true);
    if (model) {
        Dress(*avatar, *model, modelName, modelVersion, row.useSpecial, row.deleteSpecial);
        // The game over idles start before the power-ups are hidden, those of the other screens
        // after. That is why GameOver has no case in the switch below.
        if (screen == ModelScreen::GameOver) StartIdles(*avatar, *model, screen);
        model->HideAllPowerups();
        switch (screen) {
            case ModelScreen::Character:
            case ModelScreen::DuelResultPopup:
            case ModelScreen::LimitedCharacterPopup:
                StartIdles(*avatar, *model, screen);
                break;
            case ModelScreen::Boards:
            case ModelScreen::LimitedBoardPopup:
                StartEyes(*avatar, *model, screen);
                break;
            case ModelScreen::PVPResult:
                // The eyes take the settings of the top run celebration, while the idles use the
                // result screen's own.
                StartEyes(*avatar, *model, ModelScreen::CelebrationTopRun);
                StartIdles(*avatar, *model, ModelScreen::PVPResult);
                break;
            default:
                break;
        }
    }
    // An avatar without a CharacterModel stores null here, so the cache never goes on naming the
    // model of an earlier avatar.
    if (row.active) _cachedActiveModel = model;

    eng::Ref<eng::Node> avatarRef(avatar);
    switch (screen) {
        case ModelScreen::CelebrationCharacterUnlock:
        case ModelScreen::CelebrationTopRun:
            if (model) StartEyes(*avatar, *model, ModelScreen::CelebrationTopRun);
            if (screen == ModelScreen::CelebrationCharacterUnlock) {
                if (model) StartIdles(*avatar, *model, screen);
                if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get())
                    bg->Show(eng::Quat::euler(_discoBgRotation), false, true);
                // These flags are shared with swing routines that may still run for earlier
                // boards. They read them on each step, so a character shown after a board changes
                // the poses and the background of those routines too.
                celebrationShouldAnimateStripes = false;
                _isCelebrationBackgroundRotating = true;
            } else if (model && model->TopRunIdleAnimation()) {
                model->TopRunIdleAnimation()->TR_ActivateIdle();
            } else if (model) {
                // The avatar has no top-run sequence of its own: it stands in its idles.
                SDebug::Log("default to idle animation", &node());
                StartIdles(*avatar, *model, screen);
            }
            _isCelebrationCharacterScreen = true;
            break;
        case ModelScreen::CelebrationBoardUnlock:
        case ModelScreen::CelebrationCharacterAndBoardUnlock:
        case ModelScreen::CelebrationHighScore:
            // The high score celebration shows the avatar running, without a board. For the others
            // the board is the one that ActivateCelebrationBoardWithStripes stored just before
            // activating.
            if (model && screen != ModelScreen::CelebrationHighScore)
                PutBoardUnder(*model, currentMysteryBoxBoardType, true, false,
                              Hoverboard::BoardAbility::None);
            HTransformUtil::SetLayerRecursively(*avatar, layer);
            celebrationShouldAnimateStripes = true;
            _isCelebrationCharacterScreen = false;
            _isCelebrationBackgroundRotating = false;
            // Each board celebration swings (and runs) its own avatar until the celebration's models go:
            // several boards shown in one celebration all move, and all turn the shared background.
            startRoutine(AnimateUnlockBackground(avatarRef), "AnimateUnlockBackground");
            // The high score avatar gets two routines: the one above sets its rotation and the
            // background once and ends, and this one then moves it frame by frame.
            if (screen == ModelScreen::CelebrationHighScore) {
                startRoutine(AnimateRunningCharacterForBragCelebration(avatarRef),
                             "AnimateRunningCharacterForBragCelebration");
            }
            break;
        case ModelScreen::PVPResult:
            _isCelebrationCharacterScreen = true;
            break;
        default:
            break;
    }
    return row.returnsObject ? avatarRef.get() : nullptr;
}

void UIModelController::_SwitchModel(CharacterType characterName, int themeVersion, ModelScreen screen) {
    // A brand-new model is needed only on one old phone family, which this build does not run on: the
    // active avatar is re-skinned in place.
    if (CharacterModel* model = _cachedActiveModel.get()) {
        const std::string name = ModelNameOf(characterName);
        // An unknown character leaves the current avatar standing in its old look instead of
        // clearing it.
        if (name.empty()) return;
        Dress(model->node(), *model, name, themeVersion, true, true);
        model->HideAllPowerups();
        // A re-skinned avatar gets the Character idles whatever screen was asked for; the screen
        // parameter only counts when a new avatar is built below.
        StartIdles(model->node(), *model, ModelScreen::Character);
        return;
    }
    _ActivateModel(characterName, themeVersion, screen);
}

void UIModelController::ClearScreenAnchor(ModelScreen screen) {
    // The cached model is dropped before its node can be destroyed, so nothing reaches it through
    // the cache afterwards.
    _cachedActiveModel = nullptr;
    // Calls itself once at most. For example, GameOver first empties the character anchor and then
    // its own, while Character goes straight to its own. A screen that shares the character anchor
    // just empties it twice, and the second pass finds nothing.
    if (screen != ModelScreen::Character) ClearScreenAnchor(ModelScreen::Character);
    DestroyChildren(GetScreenAnchor(screen));
}

// ---- clearing and hiding ----

void UIModelController::ClearModels() {
    // The effect component is cleared and removed while its avatar still exists; the avatar itself
    // goes with the children of its anchor below.
    if (CharacterModel* active = _cachedActiveModel.get()) {
        if (CharacterEffect* effect = active->node().get<CharacterEffect>()) {
            effect->Clear();
            world().destroyNow(*effect);
        }
        _cachedActiveModel = nullptr;
    }
    for (eng::Node* a :
         {CharacterAnchor.get(), GameOverAnchor.get(), PopupAnchor(), CelebrationPopupAnchor.get(),
          _limitedCharacterPopupAnchor.get(), _limitedBoardPopupAnchor.get()})
        DestroyChildren(a);
}

void UIModelController::ClearTutorialPopup() {
    UIModelController* c = Instance();
    // PopupAnchor is used rather than the making variant, since an anchor that does not exist has
    // nothing to clear.
    eng::Node* anchor = c ? c->PopupAnchor() : madeTutorialAnchor.get();
    if (!anchor) return;
    // Without a controller there is no setting to ask, so everything under the anchor goes. With
    // one, the setting chooses between that and the selective clearing below.
    if (!c || c->willRemoveAllTutorialModalsWhenClosePopup) {
        DestroyChildren(anchor);
        return;
    }
    if (UIScreenController* screens = UIScreenController::Instance(); screens && !screens->isCamera3DEnable())
        return;
    // A screen's own models parked at z -999 and below, and hidden ones, outlive the popup.
    std::vector<eng::Node*> doomed;
    // Three things must hold for a child to go: not yet destroyed, active itself, and in front of
    // the parking depth. An avatar at z -200 is removed, one at -999 or -1000 stays, as the
    // comparison is strict.
    for (const auto& child : anchor->children())
        if (!child->isDestroyed() && child->isActiveSelf() && child->xform().localPosition().z > -999.0f)
            doomed.push_back(child.get());
    for (eng::Node* n : doomed) anchor->world().destroyNow(*n);
}

void UIModelController::DeactivateBoardPopupModels() {
    DestroyChildren(BoardPopupAnchor.get());
}

void UIModelController::DeactivateDivizedBoardPopupModels() {
    DestroyChildren(DivizedBoardAnchor.get());
}

void UIModelController::Hide3DElements() {
    // A second call while hidden must do nothing: it would record -1000, -1000, -1000 as the home
    // position, and Show3DElements would then leave everything parked there.
    if (_homePositions) return;
    const auto anchors = Anchors();
    _homePositions.emplace(anchors.size());
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (!anchors[i]) continue;
        (*_homePositions)[i] = anchors[i]->xform().localPosition();
        // The anchors are moved away instead of being deactivated, so their models stay active and
        // keep their local places.
        anchors[i]->xform().setLocalPosition({-1000, -1000, -1000});
    }
}

void UIModelController::Show3DElements() {
    const auto anchors = Anchors();
    if (_homePositions && _homePositions->size() == anchors.size())
        for (std::size_t i = 0; i < anchors.size(); ++i)
            if (anchors[i]) anchors[i]->xform().setLocalPosition((*_homePositions)[i]);
    // Forgetting the positions is what allows the next hide to record new ones. A call without an
    // earlier hide changes nothing.
    _homePositions.reset();
}

// ---- celebrations and results ----

eng::Node* UIModelController::ShowCharacterInCelebration(CharacterType charType, int themeIndex,
                                                         ModelScreen screen) {
    // Tells the activation to leave standing models alone, so a celebration can show several in a
    // row.
    isShownInMysteryBox = true;
    return _ActivateModel(charType, themeIndex, screen);
}

void UIModelController::ActivateCelebrationBoardWithStripes(Rovurirediz::BoardType boardType,
                                                            ModelScreen screen, bool showSpecialCharacter,
                                                            CharacterType specialCharacterType) {
    isShownInMysteryBox = true;
    // Must be set before _ActivateModel, which reads it when it puts the board under the avatar.
    currentMysteryBoxBoardType = boardType;
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    CharacterType character = collection.currentCharacter();
    int outfit = collection.currentThemeIndex();
    // A board unlocked on top of the game over screen is shown with the player's own character, as
    // are the combined unlock and the high score. The special character is used only outside these
    // cases and only when asked for, always with outfit 0: a CelebrationBoardUnlock over another
    // screen with showSpecialCharacter set shows specialCharacterType.
    const bool overGameOver = screen == ModelScreen::CelebrationBoardUnlock &&
                              UIScreenController::GetTopScreenName() == "GameoverUI";
    const bool ownCharacter = overGameOver || screen == ModelScreen::CelebrationCharacterAndBoardUnlock ||
                              screen == ModelScreen::CelebrationHighScore;
    if (!ownCharacter && showSpecialCharacter) {
        character = specialCharacterType;
        outfit = 0;
    }
    _ActivateModel(character, outfit, screen);
}

void UIModelController::DeactivateCelebrationPopupModels() {
    // The routines are stopped by name, which ends those of all boards shown in this celebration.
    // The swing has no end of its own outside the high score, so it would otherwise keep stepping
    // after its avatar is gone.
    stopRoutines("AnimateUnlockBackground");
    stopRoutines("AnimateRunningCharacterForBragCelebration");
    isShownInMysteryBox = false;
    DestroyChildren(PopupAnchor());
    if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get()) bg->Hide();
}

void UIModelController::SetDiscoLightBackground() {
    // The two flags have the order used in UpdateCelebrationRotation: stripes first, then
    // rotation. Here the background turns without stripes; the tunnel below has neither, and the
    // duel result has stripes but no turning.
    if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get())
        bg->Show(eng::Quat::euler(_discoBgRotation), false, true);
}

void UIModelController::ActivateCelebrationTunnel() {
    if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get())
        bg->Show(eng::Quat::euler(_tunnerBgRotationNormal), false, false);
}

void UIModelController::DeactivateCelebrationTunnel() {
    if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get()) bg->Hide();
}

void UIModelController::ShowCelebrationBackgroundForDuelResult() {
    if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get()) {
        bg->Show(eng::Quat::euler(_duelResultRotation), true, false);
        bg->InvertParticlesDirection(true);
    }
}

void UIModelController::HideCelebrationBackgroundForDuelResult() {
    if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get()) bg->Hide();
}

void UIModelController::UpdateCelebrationRotation(const eng::Ref<eng::Node>& go, eng::Vec3 charRotation,
                                                  eng::Vec3 charPosition, eng::Vec3 charPositionOffset,
                                                  eng::Vec3 backgroundRotationOffset,
                                                  bool shouldAnimateStripes, bool rotateBackground) {
    eng::Node* n = go.get();
    // Checked before the background is touched, so a routine whose avatar is gone no longer turns
    // the background that other avatars share.
    if (!n || n->isDestroyed()) return;
    n->xform().setLocalRotation(eng::Quat::euler(charRotation));
    // The background follows the avatar: its angles are the avatar's plus an offset. For the first
    // lone pose, 0, 130, 0 plus 35, 20, 0 gives 35, 150, 0.
    if (CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get())
        bg->Show(eng::Quat::euler(charRotation + backgroundRotationOffset), shouldAnimateStripes,
                 rotateBackground);
    n->xform().setLocalPosition(charPosition + charPositionOffset);
}

eng::Routine UIModelController::AnimateUnlockBackground(eng::Ref<eng::Node> go) {
    // One pose of the swing, in two variants: the alone values for a character by itself and the
    // board values for an avatar standing on a board.
    struct Step {
        eng::Vec3 aloneRotation, aloneOffset, backgroundOffset, boardRotation, boardOffset;
    };
    static constexpr std::array<Step, 3> kSteps{{
        {{0, 130, 0}, {-10, 0, -180}, {35, 20, 0}, {27, 205, 16}, {0, 0, -30}},
        {{0, 180, 0}, {0, 0, -200}, {35, 0, 0}, {350, 140, 10}, {0, 0, -170}},
        {{0, 240, 0}, {5, 0, -200}, {35, -30, 0}, {5, 210, 0}, {0, 0, -100}},
    }};
    // The high score needs a single pose only. Position -80, -100, 0 plus the offset 0, 0, -100
    // places the avatar at -80, -100, -100 and the routine ends, leaving the movement to the
    // running routine.
    if (_currentActivatedScreenModel == ModelScreen::CelebrationHighScore) {
        UpdateCelebrationRotation(go, {5, 210, 0}, {-80, -100, 0}, {0, 0, -100}, {0, 0, 350},
                                  celebrationShouldAnimateStripes, _isCelebrationBackgroundRotating);
        co_return;
    }
    eng::Vec3 backgroundOffset;
    // Runs until it is stopped from outside. The remainder wraps the poses, so index 3 shows the
    // first one again. On a board, that pose stands at -80, -100, -30 and the next at -80, -100,
    // -170.
    for (std::size_t index = 0;; ++index) {
        const Step& s = kSteps[index % kSteps.size()];
        const bool alone = _isCelebrationCharacterScreen;
        // Updated only while a character is alone. Back on a board pose, the background keeps the
        // last offset it was given.
        if (alone) backgroundOffset = s.backgroundOffset;
        UpdateCelebrationRotation(go, alone ? s.aloneRotation : s.boardRotation,
                                  alone ? eng::Vec3{-85, -110, 0} : eng::Vec3{-80, -100, 0},
                                  alone ? s.aloneOffset : s.boardOffset, backgroundOffset,
                                  celebrationShouldAnimateStripes, _isCelebrationBackgroundRotating);
        co_yield eng::ScaledSeconds{kSwingStepSeconds};
    }
}

// Moves the avatar from CHAR_FROM_POS to CHAR_TO_POS over DURATION while its run and the particles
// slow down. The background helper and the animation control are both optional: without the helper
// the movement is linear, and without the control the avatar slides with no change of run speed.
eng::Routine UIModelController::AnimateRunningCharacterForBragCelebration(eng::Ref<eng::Node> model) {
    eng::Ref<CharacterAnimationControl> control;
    if (eng::Node* m = model.get()) {
        control = m->findInTree<CharacterAnimationControl>(true);
        // Puts the avatar at the start before the first step.
        m->xform().setLocalPosition(CHAR_FROM_POS);
    }
    float progress = 0;
    while (true) {
        eng::Node* m = model.get();
        // Fetched and tested again on every frame, because the celebration can be cleared while
        // the routine waits.
        if (!m || m->isDestroyed()) co_return;
        progress = std::clamp(progress + eng::Time::delta() / DURATION, 0.0f, 1.0f);
        CelebrationBackgroundHelper* bg = celebrationBackgroundHelper.get();
        const float curve = bg ? bg->GetBragCelebrationAnimationCurveValue(progress) : progress;
        if (bg)
            bg->SetParticleAnimationSpeed(
                PARTICLE_ANIMATION_SPEED_FACTOR_LOW +
                (PARTICLE_ANIMATION_SPEED_FACTOR_HIGH - PARTICLE_ANIMATION_SPEED_FACTOR_LOW) *
                    (1.0f - progress));
        // progress times DURATION is the elapsed time, so half of it reaches 1 after two seconds:
        // the run has slowed to RUNNING_SPEED_LOW by then if DURATION is at least that long,
        // whereas the particles slow over the whole of it.
        const float t = std::clamp(progress * DURATION * 0.5f, 0.0f, 1.0f);
        const float runSpeed = RUNNING_SPEED_HIGH + (RUNNING_SPEED_LOW - RUNNING_SPEED_HIGH) * t;
        if (CharacterAnimationControl* run = control.get()) {
            run->Play();
            run->Speed(runSpeed);
        }
        // The curve value is limited to 0 to 1, so a curve that overshoots cannot carry the avatar
        // past either end.
        const float c = std::clamp(curve, 0.0f, 1.0f);
        m->xform().setLocalPosition(CHAR_FROM_POS + (CHAR_TO_POS - CHAR_FROM_POS) * c);
        co_yield eng::NextFrame{};
        // Tested after the wait, so the final position is applied and shown for a frame before the
        // routine ends.
        if (progress >= 1.0f) co_return;
    }
}

// Lists the fields that the type registry knows for this class. Members left out, such as the
// active model and the celebration flags, are run-time state.
void UIModelController::registerType() {
    eng::TypeRegistry::add<UIModelController>(
        "UIModelController",
        {ENG_FIELD(UIModelController, CharacterAnchor), ENG_FIELD(UIModelController, GameOverAnchor),
         ENG_FIELD(UIModelController, CelebrationPopupAnchor),
         ENG_FIELD(UIModelController, DuelsCharacterAnchor), ENG_FIELD(UIModelController, DuelRuleIconAnchor),
         ENG_FIELD(UIModelController, HuntPrizeAnchor), ENG_FIELD(UIModelController, PauseScreenAnchor),
         ENG_FIELD(UIModelController, RT3DGUIAnchor), ENG_FIELD(UIModelController, RT3DClipAnchor),
         ENG_FIELD(UIModelController, RT3DAnchor), ENG_FIELD(UIModelController, BoardPopupAnchor),
         ENG_FIELD(UIModelController, DivizedBoardAnchor),
         ENG_FIELD(UIModelController, WeeklyHuntRewardAnchor),
         ENG_FIELD(UIModelController, DailyChallengeRewardAnchor),
         ENG_FIELD(UIModelController, celebrationBackgroundHelper),
         ENG_FIELD(UIModelController, willRemoveAllTutorialModalsWhenClosePopup)});
}
