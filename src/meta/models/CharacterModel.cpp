/*
 * Assembles an avatar from a rig, a character part, an outfit and lazily made props, and drives
 * its idle and eye animations. On waking, the model builds or finds its rig; SetCharacterModel
 * then fetches the character's part, puts its meshes on the rig's renderers, and initialises
 * idles, eyes and outfit in that order. Getters ask the rig first and fall back to named children
 * of the model's own template, so both kinds of template work. Boards are tracked separately from
 * the character and survive a character change. The animation calls do nothing while the model has
 * no body.
 */
#include "meta/models/CharacterModel.h"

#include <vector>

#include "data/store/EnumNames.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Script.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "framework/scene/TransformUtility.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/ChangeCharacters.h"
#include "meta/models/CharacterAnimationControl.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterVisibleListener.h"
#include "meta/models/SpecialOutfitProps.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/CoinMagnet.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/control/Game.h"
#include "run/environment/TransformMovers.h"
#include "run/environment/animation/KeyframeEvents.h"
#include "run/rendering/BoardEffects.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimPlayer.h"

namespace {

// Parent, then zero position, identity rotation and unit scale.
eng::Node& PlaceUnder(eng::Node& n, eng::Node* parent) {
    // A null parent means the node stays where it is and only its local transform is reset. The
    // calls here use it that way, because their clones were already created under the right
    // parent.
    if (parent) n.setParent(parent, false);
    n.xform().setLocalPosition(eng::Vec3::zero());
    n.xform().setLocalRotation(eng::Quat::identity());
    n.xform().setLocalScale(eng::Vec3::one());
    return n;
}

void SetRendererOn(eng::MeshRenderer* r, bool on) {
    if (r) r->setEnabled(on);
}

// Active objects that carry a renderer go to the layer; inactive branches keep theirs.
void MoveRenderersToLayer(eng::Node& n, int layer) {
    // An inactive node ends the descent, so active children below it are not moved either. An
    // active node without a renderer keeps its layer but its children are still visited.
    if (!n.isActiveSelf()) return;
    if (n.get<eng::MeshRenderer>()) n.setLayer(layer);
    for (const auto& c : n.children()) MoveRenderersToLayer(*c, layer);
}

// A character part is data for the rig (meshes, poses) plus its eye animation, which must keep
// running: its own renderers are switched off rather than the whole object.
void HidePartRenderers(CharacterAssetsBundle& part) {
    std::vector<eng::MeshRenderer*> renderers;
    part.node().findAllInTree(renderers, true);
    for (eng::MeshRenderer* r : renderers) r->setEnabled(false);
}

void DestroyObject(eng::Node* n) {
    // Null and already destroyed nodes are accepted, so callers can pass a reference's content
    // without testing it first.
    if (!n || n->isDestroyed()) return;
    // Hidden at once: the world frees it only at the end of the frame.
    n->activate(false);
    n->world().destroy(*n);
}

}  // namespace

// Copies the authored settings. Run-time state such as _awoken, _characterRig and the made flags
// is left out and takes its defaults, so a clone goes through its own awake and makes its own rig
// and props instead of sharing those of its source.
CharacterModel::CharacterModel(const CharacterModel& o)
    : eng::Script(o),
      _rigPrefab(o._rigPrefab),
      focusPoint(o.focusPoint),
      _shadowPrefab(o._shadowPrefab),
      currentHoverboard(o.currentHoverboard),
      _rigController(o._rigController),
      _focusPoint(o._focusPoint),
      _sprayCanPrefab(o._sprayCanPrefab),
      _coinMagnetPrefab(o._coinMagnetPrefab),
      _jetpackPrefab(o._jetpackPrefab),
      _pogostickPrefab(o._pogostickPrefab),
      blobShadowName(o.blobShadowName),
      sprayCanName(o.sprayCanName),
      jetpackThrustersName(o.jetpackThrustersName),
      meshJetpackName(o.meshJetpackName),
      meshPogostickName(o.meshPogostickName),
      meshCoinMagnetName(o.meshCoinMagnetName),
      hoverboardName(o.hoverboardName),
      customBoardPartsName(o.customBoardPartsName),
      ExcludedAnimationsNames(o.ExcludedAnimationsNames) {}

void CharacterModel::remapReferences(const eng::CloneMap& map) {
    // After the copy these links still name objects of the source tree; the map turns them into
    // the clone's counterparts. Prefab paths and child names are plain text and need no mapping.
    focusPoint = map.map(focusPoint.get());
    currentHoverboard = map.map(currentHoverboard);
    _rigController = map.map(_rigController);
    _focusPoint = map.map(_focusPoint.get());
    _topRunIdleAnimation = map.map(_topRunIdleAnimation.get());
}

// ---- wake-up ----

eng::Node* CharacterModel::OwnPart(const std::string& name) const {
    // An empty name means the template has no such part and gives null, so callers can pass their
    // optional name fields directly.
    if (!hasNode() || name.empty()) return nullptr;
    return Tovrik::Common::TransformUtility::FindChild(node(), name);
}

eng::MeshRenderer* CharacterModel::OwnRenderer(const std::string& name) const {
    eng::Node* n = OwnPart(name);
    return n ? n->get<eng::MeshRenderer>() : nullptr;
}

eng::Node* CharacterModel::Instantiate(const std::string& path, eng::Node* parent) {
    // An empty path is an ordinary case, a model without that prefab, and stays silent; a path
    // that names no template is logged. Both give null, which the callers take as the signal to
    // use the template's own part.
    if (path.empty() || !eng::Resources::exists(path, ".node.json")) {
        if (!path.empty()) eng::Log::warning("CharacterModel: no template " + path);
        return nullptr;
    }
    const auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) return nullptr;
    // A missing parent, such as a hand the rig does not have, puts the clone under the model's own
    // node rather than dropping it.
    return &world().clone(*tpl, parent ? parent : &node());
}

void CharacterModel::awake() {
    // Runs once: a second pass would clone another rig, shadow and spray can under the same model.
    if (_awoken) return;
    _awoken = true;
    // The rig comes first because the shadow needs the hip and the spray can needs the right hand,
    // and both are read from the rig.
    BuildRig();
    // The shadow follows the hip's x and z at height zero through the constraint of its template. A
    // rig the model's own template carries wakes after the model: it finds its bones here first.
    if (eng::Node* shadow = Instantiate(_shadowPrefab, &node())) {
        _meshBlobShadow = shadow->findInTree<eng::MeshRenderer>(true);
        if (::CharacterRig* rig = CharacterRig(); rig && !Hip()) rig->FindNodes();
        if (auto* constraint = shadow->get<PointConstraint>()) constraint->master(Hip());
        SetRendererOn(_meshBlobShadow.get(), true);
    } else {
        // Without a shadow template the model's own shadow renderer is used, with the enabled
        // state it was authored with.
        _meshBlobShadow = OwnRenderer(blobShadowName);
    }
    // The spray can's particle systems are the keyframe behaviour's to switch; the can waits hidden.
    if (!_sprayCanPrefab.empty()) {
        // Only a can with its own template is made this early. Otherwise SprayCanModel looks for
        // the authored can when it is first asked for.
        if (eng::Node* can = SprayCanModel()) {
            if (auto* keyframes = node().findInTree<KeyframeBehaviour>(true)) {
                std::vector<eng::ParticleEmitter*> systems;
                can->findAllInTree(systems, true);
                for (auto* p : systems) keyframes->TargetObjects.emplace_back(p);
            }
            // The can is hidden whether or not a keyframe behaviour was found to take its particle
            // systems.
            can->activate(false);
        }
    }
}

void CharacterModel::BuildRig() {
    // The rig hangs under _rigController when the template has one, so it follows whatever moves
    // the controller; otherwise it sits directly under the model.
    if (eng::Node* rig = Instantiate(_rigPrefab, _rigController ? _rigController : &node())) {
        PlaceUnder(*rig, nullptr);
        _characterRig = rig->findInTree<::CharacterRig>(true);
        // The bones are looked up now instead of at the rig's own waking, because the renderer
        // getters just below and the rest of awake already read them.
        if (::CharacterRig* r = _characterRig.get()) r->FindNodes();
        // A fresh rig waits for its character: only the body is on.
        for (eng::MeshRenderer* r :
             {OutfitModel(), HeadModel(), MeshSuperSneaker(), DoubleJumpers(), RocketSkates()})
            SetRendererOn(r, false);
    }
    // A template that carries its own dressed rig keeps the renderers it was authored with.
}

::CharacterRig* CharacterModel::CharacterRig() const {
    // An empty link is searched for again on each call, so a rig that appears after the first call
    // is still found. Once found, it is kept and the tree is not searched again.
    if (!_characterRig && hasNode()) _characterRig = node().findInTree<::CharacterRig>(true);
    return _characterRig.get();
}

eng::Node* CharacterModel::RigNode(::CharacterRig::Point p) const {
    const ::CharacterRig* rig = CharacterRig();
    return rig ? rig->Get(p) : nullptr;
}

eng::MeshRenderer* CharacterModel::RigMesh(::CharacterRig::Mesh m, const std::string& fallback) const {
    // The rig's renderer wins. The named child is used when there is no rig, and also when the rig
    // exists but lacks this one mesh.
    if (const ::CharacterRig* rig = CharacterRig())
        if (eng::MeshRenderer* r = rig->Get(m)) return r;
    return OwnRenderer(fallback);
}

eng::MeshRenderer* CharacterModel::Model() const {
    return RigMesh(::CharacterRig::Mesh::Model, bodyName);
}
eng::MeshRenderer* CharacterModel::OutfitModel() const {
    return RigMesh(::CharacterRig::Mesh::OutfitModel, outfitName);
}
eng::MeshRenderer* CharacterModel::HeadModel() const {
    return RigMesh(::CharacterRig::Mesh::HeadModel, headName);
}
eng::MeshRenderer* CharacterModel::MeshSuperSneaker() const {
    return RigMesh(::CharacterRig::Mesh::MeshSuperSneaker, meshSuperSneakerName);
}
eng::MeshRenderer* CharacterModel::DoubleJumpers() const {
    return RigMesh(::CharacterRig::Mesh::DoubleJumpers, doubleJumpersName);
}
eng::MeshRenderer* CharacterModel::RocketSkates() const {
    // The empty fallback name makes OwnRenderer return null, so skates exist only when the rig has
    // them.
    return RigMesh(::CharacterRig::Mesh::RocketSkates, std::string());
}
eng::Node* CharacterModel::SpineTransform() const {
    // The point getters have no named fallback as the mesh getters do: without a rig they return
    // null, and callers must test for it.
    return RigNode(::CharacterRig::Point::SpineTransform);
}
eng::Node* CharacterModel::ShoulderTransform() const {
    return RigNode(::CharacterRig::Point::Shoulder);
}
eng::Node* CharacterModel::Hip() const {
    return RigNode(::CharacterRig::Point::Hip);
}
eng::Node* CharacterModel::LeftFoot() const {
    return RigNode(::CharacterRig::Point::LeftFoot);
}
eng::Node* CharacterModel::RightFoot() const {
    return RigNode(::CharacterRig::Point::RightFoot);
}
eng::Node* CharacterModel::HeadJoint() const {
    return RigNode(::CharacterRig::Point::HeadJoint);
}
eng::Node* CharacterModel::RightHand() const {
    return RigNode(::CharacterRig::Point::RightHand);
}
eng::Node* CharacterModel::LeftToe() const {
    return RigNode(::CharacterRig::Point::LeftToe);
}
eng::Node* CharacterModel::RightToe() const {
    return RigNode(::CharacterRig::Point::RightToe);
}
eng::Node* CharacterModel::AttachPoint1() const {
    return RigNode(::CharacterRig::Point::AttachPoint1);
}
eng::Node* CharacterModel::AttachPoint2() const {
    return RigNode(::CharacterRig::Point::AttachPoint2);
}
eng::Node* CharacterModel::AttachPoint3() const {
    return RigNode(::CharacterRig::Point::AttachPoint3);
}

void CharacterModel::onDestroy() {
    // The eye animation may have moved the focus object out of this tree: it is destroyed on its own.
    if (eng::Node* f = focusPoint.get(); f && !f->isDestroyed()) f->world().destroy(*f);
    // Tested separately from focusPoint, since both links may name the same object or one may
    // already have gone with the tree.
    if (eng::Node* f = _focusPoint.get(); f && !f->isDestroyed()) f->world().destroy(*f);
}

// ---- building and swapping the character ----

void CharacterModel::InitializeCharacter(int characterID, int customizedVersion, bool isHero) {
    const auto type = static_cast<Characters::CharacterType>(characterID);
    const auto entry = Characters::Find(type);
    // An unknown type is reported and nothing is changed: whatever character the model showed
    // before stays on it.
    if (!entry) {
        // The type's name where the number has one, else the number itself.
        const auto typeName = Tovrik::Common::EnumToName(type);
        eng::Log::error("This character index (" +
                        (typeName ? std::string(*typeName) : std::to_string(characterID)) +
                        ") does not exist on this branch. Stop the scene. In the menu bar press \"Tools -> "
                        "Data files -> Delete PlayerInfo\" and try play the scene again.");
        return;
    }
    // Goes straight to SetCharacterModel, so no earlier part is removed here. The flags ask for no
    // special asset, for deletion of the old one, and for use in the game's UI.
    SetCharacterModel(entry->modelName, customizedVersion, false, true, true);
    if (isHero)
        if (Hoverboard* board = Hoverboard::Instance()) board->intialize();
    // Sounds and keyframes are initialised only after the character is in place, and each is
    // skipped when the tree does not hold it.
    if (auto* sounds = node().findInTree<RunnerAnimPlayer>(true)) sounds->Initialize(isHero);
    if (auto* keyframes = node().findInTree<KeyframeBehaviour>(true)) keyframes->Initialize();
}

void CharacterModel::RecreateCharacter() {
    PlayerInfoCollection& profile = PlayerInfo::Instance().Collection();
    const auto entry = Characters::Find(profile.currentCharacter());
    // A profile whose character is not in the table passes an empty name. ChangeCharacterModel
    // then still takes the old part away before it asks for the new one.
    ChangeCharacterModel(entry ? entry->modelName : std::string(), profile.currentThemeIndex(), false, true,
                         false, false);
    // Sounds are set up as for the hero, because this path rebuilds the character chosen in the
    // player's profile.
    if (auto* sounds = node().findInTree<RunnerAnimPlayer>(true)) sounds->Initialize(true);
    if (auto* keyframes = node().findInTree<KeyframeBehaviour>(true)) keyframes->Initialize();
}

void CharacterModel::ChangeCharacterModel(const std::string& name, int customizedVersion,
                                          bool useSpecialAsset, bool deleteSpecialAsset, bool a,
                                          bool useAssetInGameUI) {
    (void)a;
    // Recorded before the request, so the two fields name the character asked for even when its
    // part cannot be found.
    currentModelName = name;
    currentOutfit = customizedVersion;
    // The idles were initialised with the old part, so they must stop before that part is
    // destroyed below.
    StopIdleAnimations();
    // Outside a run as well: the menus' runner shows the switched-on skills of the new character.
    if (Game::IsInstantiated())
        if (Game* game = Game::Instance()) game->CheckCharactersEffects();
    if (CharacterAssetsBundle* old = _currentModelBundle.get()) {
        // The link is emptied before the object goes, so nothing that runs during the destruction
        // can reach the old part through this model.
        _currentModelBundle = nullptr;
        DestroyObject(&old->node());
    }
    SetCharacterModel(name, customizedVersion, useSpecialAsset, deleteSpecialAsset, useAssetInGameUI);
}

void CharacterModel::SetCharacterModel(const std::string& name, int customizedVersion, bool useSpecialAsset,
                                       bool deleteSpecialAsset, bool useAssetInGameUI) {
    // The request may run code that destroys this model. The reference lets the callback notice
    // that before it touches a member, and the same test is repeated after the request.
    eng::Ref<CharacterModel> self(this);
    // The callback captures its surroundings by reference, name included. That holds only because
    // the factory answers before GetAssetPrefab returns; a later answer would read locals that are
    // gone.
    CharacterAssetFactory::GetAssetPrefab(name, [&](CharacterAssetsBundle* part) {
        CharacterModel* m = self.get();
        if (!m) {
            // Nobody is left to own the delivered part, so it is destroyed here instead of staying
            // in the world.
            if (part) DestroyObject(&part->node());
            return;
        }
        if (!part) {
            eng::Log::warning("Could not find character by the name:- " + name);
            return;
        }
        // Replaces the link without removing an earlier part, so a caller that swaps characters
        // has to destroy the old one first, as ChangeCharacterModel does.
        m->_currentModelBundle = part;
        part->node().setName(name);
        // Once the part is a child of the model it leaves the world together with it.
        part->node().setParent(&m->node(), false);
        HidePartRenderers(*part);
        ::CharacterRig* rig = m->CharacterRig();
        if (eng::MeshRenderer* body = m->Model()) part->PutBody(*body);
        if (eng::Node* spine = rig ? rig->SpineTransform() : nullptr) part->PutArms(*spine);
        if (rig) m->_anim = rig->node().findInTree<AvatarAnimations>(true);
        if (eng::MeshRenderer* head = m->HeadModel()) {
            // The head is off and its mesh empty while the new one is put on, so nothing of the
            // previous character's head remains if the part brings no mesh.
            head->setEnabled(false);
            head->mesh.clear();
            part->PutHead(*head);
            head->setEnabled(true);
        }
        if (AvatarAnimations* idles = m->_anim.get()) {
            // The target and name are set before Initialize, so the idles know the clip player
            // they drive by the time they receive the part.
            if (rig) idles->Target(rig->CharacterAnimation());
            idles->modelName = name;
            idles->Initialize(part, customizedVersion, part->Breath);
        }
        // The part's own link is preferred; the search covers parts whose template left it unset.
        m->_animEye = part->_avatarEyeAnimation ? part->_avatarEyeAnimation.get()
                                                : part->node().findInTree<AvatarEyeAnimation>(true);
        // Comes after the head swap because the eyes are handed the head renderer. Without a rig
        // there are no eye nodes to pass, so the eyes stay uninitialised.
        if (AvatarEyeAnimation* eyes = m->_animEye.get(); eyes && rig)
            eyes->Initialize(m->_focusPoint.get(), m->HeadJoint(), rig->EyeSwitch(), rig->EyeFocusOrigin(),
                             rig->EyeFocusTarget(), rig->BlendShapeController(), m->HeadModel(),
                             part->EyeMaterialID);
        if (rig)
            if (::CharacterCustomization* dress = rig->CharacterCustomization())
                dress->Customize(name, customizedVersion, m->Model(), m->OutfitModel(), m->HeadModel(), rig,
                                 useSpecialAsset, deleteSpecialAsset, false, useAssetInGameUI);
        // An outfit whose first material never arrived would draw the engine's default material.
        if (eng::MeshRenderer* outfit = m->OutfitModel(); outfit && outfit->enabled()) {
            // An empty material list leaves the outfit on. It is switched off when the first slot
            // is null or named "Default-Diffuse"; later slots are not looked at. The check relies
            // on Customize having answered its material requests before returning.
            const auto& mats = outfit->sharedMaterials;
            if (!mats.empty() && (!mats.front() || mats.front()->name == "Default-Diffuse"))
                outfit->setEnabled(false);
        }
        if (m->_rigController)
            if (auto* effects = m->_rigController->get<KeyframeEffectMaker>()) effects->Initialize();
    });
    // Reached even when no part was found, since the returns above leave only the callback. A run
    // with active sneakers then shows them on this model's feet again, because a fresh rig starts
    // with them hidden.
    if (!self) return;
    if (Character::Instance() != nullptr)
        if (SuperSneakers* sneakers = SuperSneakers::Instance(); sneakers && sneakers->isActive)
            SetRendererOn(MeshSuperSneaker(), true);
}

// ---- boards ----

eng::Node* CharacterModel::GetHoverboardGameObject() const {
    return AttachPoint1();
}

eng::Node* CharacterModel::AddHoverboardModel(const eng::Template& prefab) {
    // Without the rig's attach point no board is made and null is returned, so the result must be
    // tested.
    eng::Node* point = AttachPoint1();
    if (!point) return nullptr;
    eng::Node& board = prefab.instantiate(world(), point, prefab.name(), nullptr, nullptr);
    // Only position and rotation are reset; the board keeps its template's scale, unlike one
    // placed by SetNewHoverboard.
    board.xform().setLocalPosition(eng::Vec3::zero());
    board.xform().setLocalRotation(eng::Quat::identity());
    _currentHoverboard = &board;
    return &board;
}

eng::Node& CharacterModel::SetNewHoverboard(eng::Node& root, const eng::Template& newBoard,
                                            const std::string& boardName) {
    // Only a board placed here goes: the template's own board object is not the carried board.
    if (eng::Node* carried = _currentHoverboard.get()) DestroyObject(carried);
    _currentHoverboard = nullptr;
    // Custom parts belong to the board they were added for, so they go with it. New parts must
    // therefore be added after this call, not before.
    if (!_currentCustomBoardModels.empty()) DeleteBoardModels();
    // The clone is created in the world of root, which the caller chooses and which need not lie
    // under this model.
    eng::Node& board = newBoard.instantiate(root.world(), &root, boardName, nullptr, nullptr);
    PlaceUnder(board, nullptr);
    board.setName(boardName);
    // Parts of the board that are inactive at this moment keep their old layer, even if they are
    // activated later.
    MoveRenderersToLayer(board, Layers::Instance()._3DGUI);
    _currentHoverboard = &board;
    return board;
}

eng::MeshRenderer* CharacterModel::AddCustomHoverboardModel(const eng::Template* modelPrefab, bool isMenu,
                                                            eng::Node& parent) {
    if (!modelPrefab) return nullptr;
    eng::Node& n = modelPrefab->instantiate(parent.world(), &parent, modelPrefab->name(), nullptr, nullptr);
    eng::MeshRenderer* first = n.findInTree<eng::MeshRenderer>(true);
    PlaceUnder(n, nullptr);
    _currentCustomBoardModels.emplace_back(&n);
    // Recorded even when the part has no renderer, so the list can hold empty entries.
    _currentCustomBoardModelsRenderes.emplace_back(first);
    if (isMenu) {
        n.setLayer(Layers::Instance()._3DGUI);
        MoveRenderersToLayer(n, Layers::Instance()._3DGUI);
    }
    return first;
}

void CharacterModel::AddCustomHoverboardVanityMenuFX(const eng::Template* modelPrefab, eng::Node& parent) {
    if (!modelPrefab) return;
    eng::Node& n = modelPrefab->instantiate(parent.world(), &parent, modelPrefab->name(), nullptr, nullptr);
    PlaceUnder(n, nullptr);
    // No renderer is recorded for an effect, so the renderer list can be shorter than the model
    // list. With one part and one effect there are two models and one renderer: do not pair the
    // lists by index.
    _currentCustomBoardModels.emplace_back(&n);
}

void CharacterModel::DeleteBoardModels() {
    if (_currentCustomBoardModels.empty()) return;
    for (const auto& m : _currentCustomBoardModels) DestroyObject(m.get());
    // Both lists are emptied together. Leftover renderer entries would make
    // CurrentCustomBoardModelsRenderes report parts that no longer exist.
    _currentCustomBoardModels.clear();
    _currentCustomBoardModelsRenderes.clear();
}

void CharacterModel::ShowCurrentHoverboard() {
    // This is the board object set in the template, not _currentHoverboard, which refers to a
    // board placed at run time.
    if (currentHoverboard) currentHoverboard->activate(true);
}

void CharacterModel::HideCurrentHoverboard() {
    if (currentHoverboard) currentHoverboard->activate(false);
}

eng::Node* CharacterModel::CurrentHoverboard() const {
    // A board already marked destroyed may still be reachable until the frame ends, so it is
    // tested before the template's own board is used instead.
    if (eng::Node* n = _currentHoverboard.get(); n && !n->isDestroyed()) return n;
    return OwnPart(hoverboardName);
}

std::vector<eng::Node*> CharacterModel::CurrentCustomBoardModels() const {
    std::vector<eng::Node*> out;
    for (const auto& m : _currentCustomBoardModels)
        if (eng::Node* n = m.get(); n && !n->isDestroyed()) out.push_back(n);
    // With three recorded parts of which one is destroyed, the two live ones are returned. Only
    // when none is left do the children of the template's own parts node stand in.
    if (!out.empty()) return out;
    if (eng::Node* root = OwnPart(customBoardPartsName))
        for (const auto& c : root->children()) out.push_back(c.get());
    return out;
}

std::vector<eng::MeshRenderer*> CharacterModel::CurrentCustomBoardModelsRenderes() const {
    std::vector<eng::MeshRenderer*> out;
    if (!_currentCustomBoardModelsRenderes.empty()) {
        // Entries may be null, for a part without a renderer or one already gone, and callers must
        // test each one.
        for (const auto& r : _currentCustomBoardModelsRenderes) out.push_back(r.get());
        return out;
    }
    for (eng::Node* n : CurrentCustomBoardModels()) out.push_back(n->findInTree<eng::MeshRenderer>(true));
    return out;
}

// ---- props and shadow ----

void CharacterModel::HideAllPowerups() {
    if (eng::Node* board = _currentHoverboard.get()) board->activate(false);
    // The made flag and the stored link are read instead of calling MeshJetpack, which would
    // create the jetpack only to hide it. The magnet and the can are treated the same way.
    if (_jetpackMade) SetRendererOn(_meshJetpack.get(), false);
    SetRendererOn(MeshSuperSneaker(), false);
    if (_coinMagnetMade) SetRendererOn(_meshCoinMagnet.get(), false);
    if (eng::Node* can = _sprayCanModel.get()) {
        can->activate(false);
        std::vector<eng::ParticleEmitter*> systems;
        can->findAllInTree(systems, true);
        // Emission is switched off as well as the can, so that showing the can again does not
        // start the spray by itself.
        for (auto* p : systems) p->setEmissionEnabled(false);
    }
}

void CharacterModel::HideBlobShadow() {
    SetRendererOn(_meshBlobShadow.get(), false);
}

bool CharacterModel::IsVisibleShadow() const {
    // A model without a shadow counts as one whose shadow is hidden.
    const eng::MeshRenderer* r = _meshBlobShadow.get();
    return r && r->enabled();
}

void CharacterModel::IsVisibleShadow(bool on) {
    SetRendererOn(_meshBlobShadow.get(), on);
}

eng::Node* CharacterModel::SprayCanModel() {
    if (!_sprayCanMade) {
        // Set before the attempt and kept whatever the outcome: a can that could not be made or
        // found is not looked for again.
        _sprayCanMade = true;
        if (eng::Node* can = Instantiate(_sprayCanPrefab, RightHand()))
            _sprayCanModel = &PlaceUnder(*can, nullptr);
        else
            _sprayCanModel = OwnPart(sprayCanName);
    }
    return _sprayCanModel.get();
}

eng::MeshRenderer* CharacterModel::MeshCoinMagnet() {
    if (!_coinMagnetMade) {
        // Set before Initialize is called below. If that call asks for the magnet again, it gets
        // an empty result instead of making a second magnet.
        _coinMagnetMade = true;
        if (eng::Node* magnet = Instantiate(_coinMagnetPrefab, RightHand())) {
            if (CoinMagnet* power = CoinMagnet::Instance()) power->Initialize();
            PlaceUnder(*magnet, nullptr);
            _meshCoinMagnet = magnet->findInTree<eng::MeshRenderer>(true);
            // A magnet made here starts hidden, whereas the template's own renderer in the other
            // branch keeps its authored state.
            SetRendererOn(_meshCoinMagnet.get(), false);
        } else {
            _meshCoinMagnet = OwnRenderer(meshCoinMagnetName);
        }
    }
    return _meshCoinMagnet.get();
}

eng::MeshRenderer* CharacterModel::MeshJetpack() {
    if (!_jetpackMade) {
        _jetpackMade = true;
        if (eng::Node* jetpack = Instantiate(_jetpackPrefab, SpineTransform())) {
            PlaceUnder(*jetpack, nullptr);
            // A clone without its parts component leaves the mesh, cloud positions and thrusters
            // empty, and MeshJetpack then returns null on every later call.
            if (JetpackModel* parts = jetpack->findInTree<JetpackModel>(true)) {
                _meshJetpack = parts->Mesh();
                _jetpackCloudPositionL = parts->JetpackCloudPositionL();
                _jetpackCloudPositionR = parts->JetpackCloudPositionR();
                _jetpackThrusters = parts->JetpackThrusters();
            }
            SetRendererOn(_meshJetpack.get(), false);
        } else {
            // The template's own jetpack is gathered from separate places: the renderer and
            // thrusters by child name, the cloud positions from a parts component anywhere in the
            // model's tree.
            _meshJetpack = OwnRenderer(meshJetpackName);
            if (eng::Node* root = OwnPart(jetpackThrustersName))
                for (const auto& c : root->children()) _jetpackThrusters.emplace_back(c.get());
            if (JetpackModel* parts = node().findInTree<JetpackModel>(true)) {
                _jetpackCloudPositionL = parts->JetpackCloudPositionL();
                _jetpackCloudPositionR = parts->JetpackCloudPositionR();
            }
        }
    }
    return _meshJetpack.get();
}

eng::MeshRenderer* CharacterModel::MeshPogostick() {
    if (!_pogostickMade) {
        _pogostickMade = true;
        // The pogo stick hangs from the same attach point that AddHoverboardModel uses for boards.
        if (eng::Node* pogo = Instantiate(_pogostickPrefab, AttachPoint1())) {
            PlaceUnder(*pogo, nullptr);
            // The renderer is taken from the clone's root only; a pogo stick template that keeps
            // it on a child would give null.
            _meshPogostick = pogo->get<eng::MeshRenderer>();
            SetRendererOn(_meshPogostick.get(), false);
        } else {
            _meshPogostick = OwnRenderer(meshPogostickName);
        }
    }
    return _meshPogostick.get();
}

std::vector<eng::Node*> CharacterModel::JetpackThrusters() const {
    std::vector<eng::Node*> out;
    // Before the jetpack is made this reads the template's own thrusters without creating
    // anything. Afterwards it returns the recorded ones, leaving out any that are gone.
    if (_jetpackMade) {
        for (const auto& t : _jetpackThrusters)
            if (t) out.push_back(t.get());
        return out;
    }
    if (eng::Node* root = OwnPart(jetpackThrustersName))
        for (const auto& c : root->children()) out.push_back(c.get());
    return out;
}

void CharacterModel::ShowMesh(const std::string& mesh, bool on) {
    eng::MeshRenderer* r = nullptr;
    if (mesh == "MeshSuperSneaker")
        r = MeshSuperSneaker();
    else if (mesh == "DoubleJumpers")
        r = DoubleJumpers();
    else if (mesh == "RocketSkates")
        r = RocketSkates();
    else if (mesh == "MeshCoinMagnet")
        r = MeshCoinMagnet();  // made on first use
    // Covers other names as well as known ones whose getter found nothing: "RocketSkates" on a rig
    // without skates ends as a search for a child called "RocketSkates". If that fails too, the
    // call has no effect.
    if (!r) r = OwnRenderer(mesh);
    SetRendererOn(r, on);
}

eng::ClipPlayer* CharacterModel::CharacterAnimation() const {
    // The rig's player is preferred because a search of the whole tree takes the first player it
    // meets, which may belong to something else on the model.
    if (const ::CharacterRig* rig = CharacterRig())
        if (eng::ClipPlayer* p = rig->CharacterAnimation()) return p;
    return hasNode() ? node().findInTree<eng::ClipPlayer>(true) : nullptr;
}

// ---- animation control ----

void CharacterModel::StartIdleAnimations(ModelScreen modelScreen) {
    if (!HasBody()) return;
    // Idles and eyes are separate optional components, so either may run without the other.
    if (AvatarAnimations* a = _anim.get()) a->StartIdleAnimations();
    if (AvatarEyeAnimation* e = _animEye.get()) e->AnimateEyes(modelScreen);
}

void CharacterModel::StartIdlePopupAnimations() {
    if (!HasBody()) return;
    if (AvatarAnimations* a = _anim.get()) a->StartIdlePopupAnimations();
    // Popup idles fix the eye placement to the popup's, so there is no screen to choose here.
    if (AvatarEyeAnimation* e = _animEye.get()) e->AnimateEyes(ModelScreen::Popup);
}

void CharacterModel::StartCustomAnimation(ModelScreen modelScreen, bool useUnscaledTime,
                                          const std::vector<std::shared_ptr<const eng::Clip>>& clips) {
    if (!HasBody()) return;
    // The clips go only to the body's animations; the eyes follow the given screen as they do for
    // ordinary idles.
    if (AvatarAnimations* a = _anim.get()) a->StartCustomAnimations(clips, useUnscaledTime);
    if (AvatarEyeAnimation* e = _animEye.get()) e->AnimateEyes(modelScreen);
}

void CharacterModel::StopIdleAnimations() {
    if (!HasBody()) return;
    // Stops the eyes as well, including eyes started on their own through StartEyeAnimations.
    if (AvatarAnimations* a = _anim.get()) a->StopIdleAnimations();
    if (AvatarEyeAnimation* e = _animEye.get()) e->StopAnimatingEyes();
}

void CharacterModel::PauseIdleAnimations() {
    if (!HasBody()) return;
    // Pausing and resuming affect the body only; the eyes go on as they were.
    if (AvatarAnimations* a = _anim.get()) a->PauseIdleAnimations();
}

void CharacterModel::ResumeIdleAnimations() {
    if (!HasBody()) return;
    if (AvatarAnimations* a = _anim.get()) a->ResumeIdleAnimations();
}

void CharacterModel::StartIdleAnimations_RealPVP(CharacterIdleTypeInRealPVP type,
                                                 const std::function<void()>& onCompleteWithNoIdleAnimation) {
    // A missing body and missing animations are treated alike, so the caller's follow-up is not
    // lost in either case.
    AvatarAnimations* a = HasBody() ? _anim.get() : nullptr;
    if (!a) {
        // Nothing to play the race idles on: the caller's follow-up runs at once.
        if (onCompleteWithNoIdleAnimation) onCompleteWithNoIdleAnimation();
        return;
    }
    a->StartIdleAnimations_RealPVP(type, onCompleteWithNoIdleAnimation);
}

void CharacterModel::StopIdleAnimations_RealPVP() {
    if (!HasBody()) return;
    // The eyes are left alone, matching the start call, which does not start them either.
    if (AvatarAnimations* a = _anim.get()) a->StopIdleAnimations_RealPVP();
}

void CharacterModel::StartPvpRankAnimations(int rankIndex) {
    if (!HasBody()) return;
    if (AvatarAnimations* a = _anim.get()) a->StartPvpRankAnimations(rankIndex);
    // The ranking shows its characters as a popup does: the eyes take the popup's focus placement.
    if (AvatarEyeAnimation* e = _animEye.get()) e->AnimateEyes(ModelScreen::Popup);
}

void CharacterModel::StopPvpRankAnimations() {
    if (!HasBody()) return;
    if (AvatarAnimations* a = _anim.get()) a->StopPvpRankAnimations();
    if (AvatarEyeAnimation* e = _animEye.get()) e->StopAnimatingEyes();
}

void CharacterModel::StartEyeAnimations(ModelScreen modelScreen) {
    if (!HasBody()) return;
    if (AvatarEyeAnimation* e = _animEye.get()) e->AnimateEyes(modelScreen);
}

void CharacterModel::StopEyeAnimations() {
    if (!HasBody()) return;
    if (AvatarEyeAnimation* e = _animEye.get()) e->StopAnimatingEyes();
}

// Returns null when any step from the runner to its model is missing, for example in a scene
// without a runner, so the result must be tested on each use.
CharacterModel* CharacterModel::Runner() {
    Character* runner = Character::Instance();
    if (runner == nullptr || !runner->hasNode()) return nullptr;
    auto* rendering = runner->Rendering();
    return rendering ? rendering->GetCharacterModel() : nullptr;
}

// ---- types ----

void CharacterModel::registerParts() {
    // The avatar template carries the character part's component (it is also the bundled part).
    ::CharacterAssetsBundle::registerType();
    ::CharacterCustomizationBundle::registerType();
    ::CharacterIdlesBundle::registerType();
    ::CharacterRig::registerType();
    ::CharacterCustomization::registerType();
    SpecialOutfitProps::registerTypes();
    ::TopRunIdleAnimation::registerType();
    ::CharacterAnimationControl::registerType();
    ::CharacterVisibleListener::registerType();
    // The blob shadow's template carries a point constraint, the jetpack's its parts.
    NORVAK::Velmor::Level::TransformMovers::Register();
    JetpackModel::registerType();
    eng::TypeRegistry::add<::ChangeCharacters>(
        "ChangeCharacters", {ENG_FIELD(::ChangeCharacters, pirates1), ENG_FIELD(::ChangeCharacters, pirates),
                             ENG_FIELD(::ChangeCharacters, model)});
    // The listed fields are those a template can set by name. Run-time state such as the made
    // flags and the current part is not listed, because the model fills it in itself. Renaming a
    // field here also means changing the templates that use its name.
    eng::TypeRegistry::add<CharacterModel>("CharacterModel",
                                           {ENG_FIELD(CharacterModel, _rigPrefab),
                                            ENG_FIELD(CharacterModel, focusPoint),
                                            ENG_FIELD(CharacterModel, _shadowPrefab),
                                            ENG_FIELD(CharacterModel, currentHoverboard),
                                            ENG_FIELD(CharacterModel, _rigController),
                                            ENG_FIELD(CharacterModel, _focusPoint),
                                            ENG_FIELD(CharacterModel, _sprayCanPrefab),
                                            ENG_FIELD(CharacterModel, _coinMagnetPrefab),
                                            ENG_FIELD(CharacterModel, _jetpackPrefab),
                                            ENG_FIELD(CharacterModel, _pogostickPrefab),
                                            ENG_FIELD(CharacterModel, _topRunIdleAnimation),
                                            ENG_FIELD(CharacterModel, blobShadowName),
                                            ENG_FIELD(CharacterModel, sprayCanName),
                                            ENG_FIELD(CharacterModel, jetpackThrustersName),
                                            ENG_FIELD(CharacterModel, meshJetpackName),
                                            ENG_FIELD(CharacterModel, meshPogostickName),
                                            ENG_FIELD(CharacterModel, meshCoinMagnetName),
                                            ENG_FIELD(CharacterModel, hoverboardName),
                                            ENG_FIELD(CharacterModel, customBoardPartsName),
                                            ENG_FIELD(CharacterModel, ExcludedAnimationsNames)});
}
