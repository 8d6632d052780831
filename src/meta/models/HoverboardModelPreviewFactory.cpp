/*
 * Builds the boards that menus show, alone under a fresh root or under a preview character, and
 * switches that character between idle clips and ability showcases. Names are looked up in
 * name2character, which awake fills, so awake must run before a preview is requested. The setup
 * found leads to a template, and GetActiveCustomSets to the board's sets: set 0 is the board's
 * own, set k + 1 belongs to theme k. Both ChangeHoverboard entry points share
 * ChangeHoverboardWith, which ends a running showcase, swaps the board, adds the theme models and
 * then picks the animation. Showcases wind down through the animator's empty state.
 */
#include "meta/models/HoverboardModelPreviewFactory.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/CharacterModel.h"
#include "run/rendering/BoardEffects.h"
#include "run/rendering/TeleboardMenuEffect.h"
#include "ui/framework/UIScreenController.h"

using Rovurirediz::BoardType;

namespace {

eng::Ref<HoverboardModelPreviewFactory> instance;

// Returns null for an empty path, a path containing "..", or one with no .node.json resource.
// Callers use that null as "not provided" and fall back or skip the model, so absence is not
// logged here.
std::shared_ptr<const eng::Template> LoadTemplateIfThere(const std::string& path) {
    if (path.empty() || path.find("..") != std::string::npos) return nullptr;
    if (!eng::Resources::exists(path, ".node.json")) return nullptr;
    return eng::Resources::loadTemplate(path);
}

// Must equal the initial value of intialScale in the header: ChangeHoverboardWith compares against
// it to tell "no scale captured yet" from a real scale.
constexpr eng::Vec3 kUnsetScale{-1, -1, -1};
constexpr std::string_view kPlainBoardBundle = "Hoverboard";

}  // namespace

HoverboardModelPreviewFactory::HoverboardModelPreviewFactory() = default;

// Copies the scene data only. Animator, character and warp links, cached materials and event
// connections start empty in the copy, so two factories do not share a running showcase; awake
// rebuilds the name index and subscribes again.
HoverboardModelPreviewFactory::HoverboardModelPreviewFactory(const HoverboardModelPreviewFactory& o)
    : eng::Script(o),
      rovurirediz(o.rovurirediz),
      menuCustomSets(o.menuCustomSets),
      jumperSignature(o.jumperSignature),
      speederSignature(o.speederSignature),
      doublejumperSignature(o.doublejumperSignature),
      lowriderSignature(o.lowriderSignature),
      teleporterSignature(o.teleporterSignature),
      gliderSignature(o.gliderSignature),
      vanitySignature(o.vanitySignature),
      lowriderRunIdle(o.lowriderRunIdle),
      Hoverboard_M_Run_smal(o.Hoverboard_M_Run_smal),
      teleboardWarpPrefab(o.teleboardWarpPrefab),
      teleboardFXMaterial(o.teleboardFXMaterial) {}

HoverboardModelPreviewFactory::~HoverboardModelPreviewFactory() = default;

HoverboardModelPreviewFactory* HoverboardModelPreviewFactory::Instance() {
    // A destroyed factory counts as none: the link is cleared and the roots of the current world
    // are searched again, so a new scene's factory is picked up. If the search finds nothing, the
    // next call searches again.
    if (HoverboardModelPreviewFactory* f = instance.get(); f && !f->isDestroyed()) return f;
    instance = nullptr;
    eng::World& world = eng::World::current();
    for (const auto& r : world.roots())
        if (auto* f = r->findInTree<HoverboardModelPreviewFactory>(true)) {
            instance = f;
            break;
        }
    return instance.get();
}

void HoverboardModelPreviewFactory::awake() {
    // The first factory to wake keeps the slot; a later one does not displace it while the link
    // holds.
    if (!instance) instance = this;
    // These hashes are compared with the animator's fullPathHash, so they are made from the names
    // with the "Base Layer." prefix, while addState below takes the short names.
    id_Teleboard = eng::StateMachine::hash(TeleportState);
    id_Glider = eng::StateMachine::hash(GliderState);
    animator = node().get<eng::StateMachine>();
    if (!animator) {
        // Without a scene animator the showcases run on this one: the teleport state shrinks the
        // character away on entry and brings it back through the warp when the state ends; the glider
        // state opens the wings and folds them when it ends.
        eng::StateMachine& sm = node().add<eng::StateMachine>();
        sm.addState(EmptyState, 0, {}, 1, 1);
        sm.addState("HoverboardMenuTeleport", 0, {}, 2.2f, 1);
        sm.addState("HoverboardMenuGlider", 0, {}, 2.5f, 1);
        sm.addTransition({"HoverboardMenuTeleport", EmptyState, {}, true, 1, 0});
        sm.addTransition({"HoverboardMenuGlider", EmptyState, {}, true, 1, 0});
        // The behaviours hold a link rather than a bare this, and each one checks it, because the
        // state machine may call them when the factory is already gone.
        eng::Ref<HoverboardModelPreviewFactory> self = this;
        sm.addBehaviour("HoverboardMenuTeleport",
                        [self](eng::StateMachine&, const eng::StateMachine::StateInfo&) {
                            if (auto* f = self.get()) f->TeleboardStart(0.5f);
                        });
        sm.addBehaviour("HoverboardMenuGlider",
                        [self](eng::StateMachine&, const eng::StateMachine::StateInfo&) {
                            if (auto* f = self.get()) f->OpenGlider();
                        });
        // Entering empty is the common end step: a teleport still active gets its 0.6 end, and
        // open wings are folded. _stoppingAnimator skips all of this when ChangeHoverboardWith
        // ends the teleport itself, and _teleportEnding prevents a second end from starting over
        // one already running.
        sm.addBehaviour(EmptyState, [self](eng::StateMachine&, const eng::StateMachine::StateInfo&) {
            auto* f = self.get();
            if (!f || f->_stoppingAnimator) return;
            if (f->teleportFxActive && !f->_teleportEnding) f->TeleboardEnd(0.6f);
            if (f->_gliderOpen) f->CloseGlider();
        });
        animator = &sm;
    }
    // The callbacks capture this directly, which holds only because the scoped connections are
    // members and drop the subscriptions together with the factory.
    _navigate = UIScreenController::OnNavigateToScreen().subscribeScoped([this](const std::string& screen) {
        if (screen == "FrontUI") ResetAnimator();
    });
    _popupShown =
        UIScreenController::OnPopupShown().subscribeScoped([this](const std::string&) { ResetAnimator(); });
    // Resetting the animator alone could leave a timed teleport end running, so the teleport look
    // is put back at once as well.
    _resumed = UIScreenController::OnApplicationResumed().subscribeScoped([this] {
        ResetAnimator();
        ResetTeleportFX();
    });
    // Stores indices into rovurirediz, so the vector must not be reordered or shortened after
    // awake. With duplicate names emplace keeps the first entry, and later ones are unreachable by
    // name.
    name2character.clear();
    for (std::size_t i = 0; i < rovurirediz.size(); ++i) name2character.emplace(rovurirediz[i].name, i);
}

void HoverboardModelPreviewFactory::onDisable() {
    // Cut short: the routines stop with the component, so the look is put back now.
    ResetTeleportFX();
    if (_gliderOpen) CloseGlider();
}

void HoverboardModelPreviewFactory::onDestroy() {
    // The look is restored first, while the warp and the effect object still exist; they are
    // destroyed next.
    ResetTeleportFX();
    if (eng::Node* w = teleboardWarp.get(); w && !w->isDestroyed()) w->world().destroy(*w);
    if (ATeleboardMenuEffect* fx = _teleboardMenuEffect.get()) fx->node().world().destroy(fx->node());
    // Only the registered factory clears the link, so destroying a second one leaves Instance
    // working.
    if (instance.get() == this) instance = nullptr;
}

const HoverboardModelPreviewFactory::HoverboardModelSetup* HoverboardModelPreviewFactory::Setup(
    const std::string& name) const {
    auto it = name2character.find(name);
    return it == name2character.end() ? nullptr : &rovurirediz[it->second];
}

// Fills the setup's cached template on first use and returns a reference to that field, which may
// be null. With assetbundleName "Hoverboard" and name "Foo" it tries Prefabs/Rovurirediz/Foo, then
// Prefabs/Rovurirediz/Hoverboard; with any other bundle it tries the bundle's path only. A failure
// is not remembered, so each later call tries and logs again.
const std::shared_ptr<const eng::Template>& HoverboardModelPreviewFactory::BoardTemplate(
    HoverboardModelSetup& setup) {
    if (!setup.hoverboardPrefab) {
        // A board set on the plain board rides on a template of its own name when the content has one
        // (its own deck and paint); boards on the other bundles keep their bundle's look and ability.
        if (setup.assetbundleName == kPlainBoardBundle && setup.name != setup.assetbundleName)
            setup.hoverboardPrefab = LoadTemplateIfThere(std::string(BoardFolder) + setup.name);
        if (!setup.hoverboardPrefab)
            setup.hoverboardPrefab = LoadTemplateIfThere(std::string(BoardFolder) + setup.assetbundleName);
        if (!setup.hoverboardPrefab)
            eng::Log::error("HoverboardModelPreviewFactory: no board template " + std::string(BoardFolder) +
                            setup.assetbundleName);
    }
    return setup.hoverboardPrefab;
}

// The result is borrowed: do not delete it or keep it beyond the source's life. The run's sets are
// asked for on every call and win when not empty; the scene table is resolved once per board and
// then reused. Null means neither source knows the board, while a table row without sets gives an
// empty list, so callers test for both.
const HoverboardModelPreviewFactory::CustomSets* HoverboardModelPreviewFactory::GetActiveCustomSets(
    BoardType boardType) {
    if (const Hoverboard* h = Hoverboard::Instance())
        if (const auto* sets = h->GetActiveCustomSets(boardType); sets && !sets->empty()) return sets;
    if (auto it = _resolvedMenuSets.find(boardType); it != _resolvedMenuSets.end()) return &it->second;
    for (const MenuBoardSets& row : menuCustomSets) {
        if (row.boardType != boardType) continue;
        CustomSets sets;
        for (const MenuCustomSet& s : row.sets) {
            CustomSet set;
            set.ability = s.ability;
            set.baseModelPrefab = LoadTemplateIfThere(s.baseModelPrefab);
            set.modelPrefab = LoadTemplateIfThere(s.modelPrefab);
            set.VanityMenuFxPrefab = LoadTemplateIfThere(s.VanityMenuFxPrefab);
            set.ExtraMenuFXPrefab = LoadTemplateIfThere(s.ExtraMenuFXPrefab);
            set.useDefaultmodel = s.useDefaultmodel;
            sets.push_back(std::move(set));
        }
        // A std::map keeps its elements in place, so pointers handed out earlier stay valid when
        // other boards are added.
        return &_resolvedMenuSets.emplace(boardType, std::move(sets)).first->second;
    }
    return nullptr;
}

namespace {
// Whether set 0's own model stays with the worn themes t0 and t1.
bool OwnModelStays(const HoverboardModelPreviewFactory::CustomSets& sets, bool t0, bool t1) {
    // A theme that is not worn has no say. A worn one keeps the board's own model only if its set
    // exists and has useDefaultmodel. With t0 true, t1 false and sets[1].useDefaultmodel false,
    // first is false and the own model is dropped.
    const bool first = !t0 || (sets.size() > 1 && sets[1].useDefaultmodel);
    const bool second = !t1 || (sets.size() > 2 && sets[2].useDefaultmodel);
    return first && second;
}
}  // namespace

// Shared first half of both board-alone previews. The name and template are settled before
// anything is created, so a failure returns an empty MenuBoard and leaves no stray root in the
// world. On success the caller of the preview must destroy the root.
HoverboardModelPreviewFactory::MenuBoard HoverboardModelPreviewFactory::CloneMenuBoard(
    const std::string& name, const std::string& missing) {
    auto it = name2character.find(name);
    if (it == name2character.end()) {
        eng::Log::error(missing + name + "'.");
        return {};
    }
    HoverboardModelSetup& setup = rovurirediz[it->second];
    // The scroll-menu template is optional and not stored in the setup; without one the preview
    // uses the same cached template as the board under a character.
    std::shared_ptr<const eng::Template> tpl = LoadTemplateIfThere(setup.hoverboardPrefabScrollMenu);
    if (!tpl) tpl = BoardTemplate(setup);
    if (!tpl) return {};
    eng::Node& previewRoot = world().create("Hoverboard: " + name);
    eng::Node& board = world().clone(*tpl, &previewRoot);
    HTransformUtil::SetLayerRecursively(board, Layers::Instance()._3DGUI);
    return {&setup, &previewRoot, &board};
}

eng::Node* HoverboardModelPreviewFactory::GetHoverboardModelPreview(const std::string& name,
                                                                    BoardType boardType, bool isOtherPlayer,
                                                                    int otherPlayerCustomSetEquippedNum) {
    const MenuBoard made =
        CloneMenuBoard(name, "GetHoverboardModelPreview() could not find preview character model for '");
    if (!made.board) return nullptr;
    HoverboardModelSetup& setup = *made.setup;
    eng::Node& previewRoot = *made.root;
    eng::Node& board = *made.board;
    // Collected before any theme model is cloned in, so that hiding the board's meshes further
    // down cannot hide the models just added.
    std::vector<eng::MeshRenderer*> own;
    board.findAllInTree(own, true);

    if (const CustomSets* sets = GetActiveCustomSets(boardType); sets && !sets->empty()) {
        const HoverboardManager& boards = HoverboardManager::Instance();
        // Theme k needs set k + 1 to exist, otherwise it counts as not worn. For another player
        // the bits decide: a value of 2 has bit 1 set, so theme 1 is worn and set 2 is shown,
        // provided there are at least three sets.
        auto worn = [&](int k) {
            if (static_cast<std::size_t>(k) + 1 >= sets->size()) return false;
            return isOtherPlayer ? (otherPlayerCustomSetEquippedNum & (1 << k)) != 0
                                 : boards.IsCustomSetEquippedForBoard(boardType, k);
        };
        const bool e0 = worn(0), e1 = worn(1);
        if (OwnModelStays(*sets, e0, e1) && (*sets)[0].modelPrefab)
            AddCustomModel((*sets)[0].modelPrefab.get(), board);
        for (std::size_t k = 1; k <= 2; ++k) {
            if (sets->size() <= k || !(k == 1 ? e0 : e1) || !(*sets)[k].modelPrefab) continue;
            // A theme with a base model replaces the board's body: the base goes in, the board's
            // own renderers go off, and the theme's model is added on top. Without a base the body
            // stays visible.
            if ((*sets)[k].baseModelPrefab) {
                AddCustomModel((*sets)[k].baseModelPrefab.get(), board);
                for (eng::MeshRenderer* r : own) r->setEnabled(false);
            }
            AddCustomModel((*sets)[k].modelPrefab.get(), board);
        }
    }
    // Same formula as GetHoverboardDefaultRotation, so a change here has to be made there and in
    // the scratch preview too, or a board reset to its default rotation would jump.
    board.xform().setLocalRotation(eng::Quat::euler(setup.eulerAngles) * eng::Quat::euler(0, 180, 0));
    // The lift is added to the template's own position, not set in its place: a template at y 1
    // with menuYPosition 0.5 ends at 1.5. "Daredevil" stays at its template's height.
    const float lift = setup.name == "Daredevil" ? 0.0f : setup.menuYPosition;
    board.xform().setLocalPosition(board.xform().localPosition() + eng::Vec3{0, lift, 0});
    // A board alone never reacts to the showcase events.
    if (GliderAnimation* wings = board.findInTree<GliderAnimation>(true)) wings->RemoveEventHandling();
    return &previewRoot;
}

// Shows one theme whether or not it is worn: themeIndex 0 adds set 1 and themeIndex 1 adds set 2.
// Another value, such as -1, adds nothing beyond the themes the local player wears.
eng::Node* HoverboardModelPreviewFactory::GetHoverboardModelPreviewForScrachActivity(const std::string& name,
                                                                                     BoardType boardType,
                                                                                     int themeIndex) {
    const MenuBoard made = CloneMenuBoard(name, "could not find preview character model for '");
    if (!made.board) return nullptr;
    HoverboardModelSetup& setup = *made.setup;
    eng::Node& previewRoot = *made.root;
    eng::Node& board = *made.board;
    if (const CustomSets* sets = GetActiveCustomSets(boardType); sets && !sets->empty()) {
        const HoverboardManager& boards = HoverboardManager::Instance();
        auto worn = [&](int k) {
            return static_cast<std::size_t>(k) + 1 < sets->size() &&
                   boards.IsCustomSetEquippedForBoard(boardType, k);
        };
        const bool e0 = worn(0), e1 = worn(1);
        if (OwnModelStays(*sets, e0, e1) && (*sets)[0].modelPrefab)
            AddCustomModel((*sets)[0].modelPrefab.get(), board);
        if (sets->size() > 1 && (*sets)[1].modelPrefab && (themeIndex == 0 || e0))
            AddCustomModel((*sets)[1].modelPrefab.get(), board);
        if (sets->size() > 2 && (*sets)[2].modelPrefab && (themeIndex == 1 || e1))
            AddCustomModel((*sets)[2].modelPrefab.get(), board);
    }
    board.xform().setLocalRotation(eng::Quat::euler(setup.eulerAngles) * eng::Quat::euler(0, 180, 0));
    board.xform().setLocalPosition(board.xform().localPosition() + eng::Vec3{0, setup.menuYPosition, 0});
    if (GliderAnimation* wings = board.findInTree<GliderAnimation>(true)) wings->RemoveEventHandling();
    return &previewRoot;
}

eng::Quat HoverboardModelPreviewFactory::GetHoverboardDefaultRotation(const std::string& name) const {
    if (const HoverboardModelSetup* s = Setup(name))
        return eng::Quat::euler(s->eulerAngles) * eng::Quat::euler(0, 180, 0);
    return eng::Quat::euler(194, 110.5f, 180);
}

CharacterModel* HoverboardModelPreviewFactory::FindCharacterModel(const eng::Node& characterAnimation) {
    return characterAnimation.findInParents<CharacterModel>(true);
}

// Returns null both when the link is empty and when the model is already marked destroyed. Use
// this instead of characterModel.get(), and check the result.
CharacterModel* HoverboardModelPreviewFactory::PreviewCharacter() const {
    CharacterModel* m = characterModel.get();
    return m && !m->isDestroyed() ? m : nullptr;
}

// With the animator built in awake, entering empty also runs its end step, so this call can start
// a teleport's end or fold the wings unless _stoppingAnimator is set.
void HoverboardModelPreviewFactory::ResetAnimator() {
    if (eng::StateMachine* sm = animator.get()) sm->play(EmptyState);
}

void HoverboardModelPreviewFactory::AddCustomModel(const eng::Template* model, eng::Node& parent) {
    if (!model) return;
    eng::Node& n = world().clone(*model, &parent);
    // The template's own placement is discarded so the model sits exactly on its parent. The layer
    // is set again because the clone arrives after the board's tree was given its layer.
    n.xform().setLocalPosition(eng::Vec3::zero());
    n.xform().setLocalRotation(eng::Quat::identity());
    n.xform().setLocalScale(eng::Vec3::one());
    HTransformUtil::SetLayerRecursively(n, Layers::Instance()._3DGUI);
}

// Adds set i to the board under the preview character; it does nothing when the set or the
// character is absent. ChangeHoverboardWith calls it for set 0 first and then for the displayed
// themes.
void HoverboardModelPreviewFactory::AddCustomModelsAndFX(const CustomSets& customSets, std::size_t i,
                                                         eng::Node& hoverboardRoot) {
    if (i >= customSets.size()) return;
    CharacterModel* model = PreviewCharacter();
    if (!model) return;
    const CustomSet& set = customSets[i];
    if (set.ability == BoardAbility::Teleport) CachMaterials();
    if (set.baseModelPrefab) {
        // cachedHoverboard names the body now visible. Each base model hides the previous body and
        // takes its place, so when sets 1 and 2 both bring one, only the base from set 2 stays
        // visible.
        if (eng::MeshRenderer* r = cachedHoverboard.get()) r->setEnabled(false);
        cachedHoverboard = model->AddCustomHoverboardModel(set.baseModelPrefab.get(), true, hoverboardRoot);
    }
    model->AddCustomHoverboardModel(set.modelPrefab.get(), true, hoverboardRoot);
    if (set.ability == BoardAbility::Glider) {
        // Searched after the set's model has been added, so wings that come with that model can be
        // found.
        gliderAnimation = hoverboardRoot.findInTree<GliderAnimation>(true);
        if (GliderAnimation* g = gliderAnimation.get()) g->AddEvents(*this);
    }
    if (set.VanityMenuFxPrefab)
        model->AddCustomHoverboardVanityMenuFX(set.VanityMenuFxPrefab.get(), hoverboardRoot);
}

// The cached argument is the setup's own field, filled here on success. IdleFolder is tried before
// CommonFolder, so a clip present in both comes from the first. An empty name, one containing
// "..", or a missing clip returns the field as it stands, usually null, and a later call looks
// again.
std::shared_ptr<const eng::Clip> HoverboardModelPreviewFactory::IdleClip(
    std::shared_ptr<const eng::Clip>& cached, const std::string& name) {
    if (cached || name.empty() || name.find("..") != std::string::npos) return cached;
    for (const char* folder : {IdleFolder, CommonFolder}) {
        const std::string path = std::string(folder) + name;
        if (eng::Resources::exists(path, ".clip.json")) {
            cached = eng::Resources::loadClip(path);
            if (cached) break;
        }
    }
    return cached;
}

// Passes no other record, so the themes shown are the local player's. The address of boardAbility
// is valid only during this call and must not be stored further down.
void HoverboardModelPreviewFactory::ChangeHoverboard(BoardType boardType, eng::Node& hoverboardGO,
                                                     eng::ClipPlayer& characterAnimation,
                                                     bool willUpdateAnimation,
                                                     bool willAllowSignatureAnimation,
                                                     BoardAbility boardAbility) {
    ChangeHoverboardWith(boardType, hoverboardGO, characterAnimation, willUpdateAnimation,
                         willAllowSignatureAnimation, &boardAbility, nullptr);
}

// Takes the themes from data and passes no ability. With several sets this leads to the idle
// clips; a board with a single set can still play that set's signature.
void HoverboardModelPreviewFactory::ChangeHoverboard_RealPVP(BoardType boardType, eng::Node& hoverboardGO,
                                                             eng::ClipPlayer& characterAnimation,
                                                             bool willUpdateAnimation,
                                                             bool willAllowSignatureAnimation,
                                                             const HoverboardCustomizationData& data) {
    ChangeHoverboardWith(boardType, hoverboardGO, characterAnimation, willUpdateAnimation,
                         willAllowSignatureAnimation, nullptr, &data);
}

// The order matters: the old showcase is ended while characterModel still links the previous
// character, then the new character is linked, the base scale captured, the board replaced, the
// models added and the animation chosen. Of boardAbility and other, the two callers pass exactly
// one; other also decides whose themes count.
void HoverboardModelPreviewFactory::ChangeHoverboardWith(BoardType boardType, eng::Node& hoverboardGO,
                                                         eng::ClipPlayer& characterAnimation,
                                                         bool willUpdateAnimation,
                                                         bool willAllowSignatureAnimation,
                                                         const BoardAbility* boardAbility,
                                                         const HoverboardCustomizationData* other) {
    if (eng::StateMachine* sm = animator.get()) {
        const int state = sm->current().fullPathHash;
        // A teleport cut short cannot wait for its timed end, because the board is about to be
        // replaced. The routines are stopped, the animator goes to empty with its end step muted,
        // and TeleboardEnd(0) ends it now. Clearing _stoppingAnimator straight afterwards keeps
        // later resets working.
        if (state == id_Teleboard && willUpdateAnimation) {
            stopAllRoutines();
            _shrinkRoutine = 0;
            // The end comes at once below, not through the animator's own end step.
            _stoppingAnimator = true;
            ResetAnimator();
            _stoppingAnimator = false;
            TeleboardEnd(0);
        } else if (state == id_Glider) {
            ResetAnimator();
        }
    }
    if (teleportFxActive) ResetTeleportFX();
    if (willUpdateAnimation)
        if (ATeleboardMenuEffect* fx = _teleboardMenuEffect.get()) {
            fx->node().world().destroy(fx->node());
            _teleboardMenuEffect = nullptr;
        }
    // An unknown board type gives an empty model name, which finds no setup unless one has an
    // empty name, so the function returns before the current board is touched.
    const auto entry = Rovurirediz::Find(boardType);
    const std::string modelName = entry ? std::string(entry->boardModelName) : std::string();
    characterModel = FindCharacterModel(characterAnimation.node());
    CharacterModel* model = PreviewCharacter();
    if (!model) {
        eng::Log::error("HoverboardModelPreviewFactory - characterModel was null!");
        return;
    }
    const std::string topScreen = UIScreenController::GetTopScreenName();
    const std::string topPopup = UIScreenController::getTopPup();
    // Captured only while the marker is still in place, so later swaps keep the first scale rather
    // than one a showcase may have changed. NoticePopup counts only for the local player's board.
    if (intialScale == kUnsetScale && (topScreen == "BoardScreen" || topPopup == "MoneyGiftSingapore_Board" ||
                                       (!other && topPopup == "NoticePopup")))
        intialScale = model->node().xform().localScale();
    // Runs after the capture on purpose: with BoardScreen on top under LimitedBoardPopup, a
    // character scale of (1, 1, 1) is captured above and then replaced by (21, 21, 21). Another
    // captured scale is kept.
    if ((intialScale == kUnsetScale || intialScale == eng::Vec3::one()) &&
        (topPopup == "3DPrintPopup" || topPopup == "LimitedBoardPopup"))
        intialScale = {21, 21, 21};

    auto it = name2character.find(modelName);
    if (it == name2character.end()) return;
    HoverboardModelSetup& setup = rovurirediz[it->second];
    // Set on every swap, so the sneakers shown for "Jumpboard" go off again when another board
    // follows.
    if (eng::MeshRenderer* sneakers = model->MeshSuperSneaker())
        sneakers->setEnabled(modelName == "Jumpboard");
    const auto& tpl = BoardTemplate(setup);
    if (!tpl) return;
    eng::Node& board = model->SetNewHoverboard(hoverboardGO, *tpl, BoardUnderCharacterName);
    // The board models run along their own z, the way the runner rides them down the track. A menu
    // character faces the viewer, so its board lies across under its feet and is seen from the side
    // rather than end on.
    board.xform().setLocalRotation(eng::Quat::euler(0, MenuBoardYaw, 0));
    // Has to precede the custom models: AddCustomModelsAndFX hides this renderer when a base model
    // takes over.
    cachedHoverboard = board.findInTree<eng::MeshRenderer>(true);
    // Drops the link to the previous board's wings; it is filled again only if this board or one
    // of its sets has some.
    gliderAnimation = nullptr;
    if (modelName == "gliderboard") {
        gliderAnimation = board.findInTree<GliderAnimation>(true);
        if (GliderAnimation* g = gliderAnimation.get()) g->AddEvents(*this);
    } else if (modelName == "teleboard") {
        CachMaterials();
    }

    const CustomSets* sets = GetActiveCustomSets(boardType);
    // A board without custom sets ends here with its new model in place; no clip or showcase is
    // started for it.
    if (!sets || sets->empty()) return;
    const HoverboardManager& boards = HoverboardManager::Instance();
    // Theme k lives in set k + 1, so with two sets shown(1) is false whatever the player has
    // equipped.
    auto shown = [&](int k) {
        if (static_cast<std::size_t>(k) + 1 >= sets->size()) return false;
        return other ? HoverboardManager::IsCustomSetEquippedForBoard(boardType, k, *other)
                     : boards.ShouldCustomSetBeDisplayed(k);
    };
    const bool d0 = shown(0), d1 = shown(1);
    if (sets->size() == 1)
        AddCustomModelsAndFX(*sets, 0, board);
    else if (OwnModelStays(*sets, d0, d1))
        AddCustomModelsAndFX(*sets, 0, board);
    // With a single set, that set's ability decides the move and the boardAbility argument is not
    // consulted. This comes before the willUpdateAnimation test, so the signature plays even when
    // that flag is false.
    if (sets->size() == 1 && willAllowSignatureAnimation) {
        const BoardAbility ability = (*sets)[0].ability;
        if (ability == BoardAbility::None) return;
        if (ability == BoardAbility::Teleport) CachMaterials();
        PlaySignatureMove(ability, characterAnimation, ability == BoardAbility::Lowrider, sets);
        return;
    }
    if (d0) AddCustomModelsAndFX(*sets, 1, board);
    if (d1) AddCustomModelsAndFX(*sets, 2, board);
    if (!willUpdateAnimation) return;

    bool lowRider = (*sets)[0].ability == BoardAbility::Lowrider;
    // A displayed theme can bring the lowrider stance to a board that lacks it: with set 1 of
    // ability Lowrider and theme 0 displayed, lowRider becomes true. A theme that is not displayed
    // has no influence.
    for (std::size_t k = 1; k < sets->size() && k <= 2; ++k)
        if ((*sets)[k].ability == BoardAbility::Lowrider && shown(static_cast<int>(k) - 1)) lowRider = true;
    const bool glider = (*sets)[0].ability == BoardAbility::Glider;
    // A requested ability replaces the idle clips: both outcomes return, so the hangtime and run
    // clips below play only when no ability was asked for.
    if (boardAbility && *boardAbility != BoardAbility::None) {
        if (willAllowSignatureAnimation)
            PlaySignatureMove(*boardAbility, characterAnimation, lowRider, sets);
        else  // a player's press on a theme he does not own: a normal run
            eng::Log::info(std::string("Ok? willAllowSignatureAnimation is : ") +
                           (willAllowSignatureAnimation ? "True" : "False"));
        return;
    }
    // The hangtime clip runs once, so that the run clip queued behind it gets its turn; a looping
    // clip would hold it back. Clips are added only if the player lacks the name, since the same
    // character goes through many swaps.
    if (auto hang = IdleClip(setup.clipHangtime, setup.clipHangtimeAssetbundle)) {
        if (!characterAnimation.has(hang->name())) characterAnimation.addClip(hang, hang->name());
        if (eng::ClipState* s = characterAnimation.state(hang->name())) s->setWrapMode(eng::WrapMode::Once);
        characterAnimation.play(hang->name());
    }
    // The lowrider stance uses one clip shared by all boards from the scene data, in place of the
    // setup's own run clip.
    std::shared_ptr<const eng::Clip> run =
        lowRider ? lowriderRunIdle : IdleClip(setup.clipRun, setup.clipRunAssetbundle);
    if (run) {
        if (!characterAnimation.has(run->name())) characterAnimation.addClip(run, run->name());
        currentIdleClip = run->name();
        characterAnimation.crossFadeQueued(currentIdleClip, 0.2f);
    }
    if (glider)
        if (eng::StateMachine* sm = animator.get(); sm && sm->current().fullPathHash != id_Glider)
            sm->play(id_Glider);
}

void HoverboardModelPreviewFactory::registerType() {
    if (eng::TypeRegistry::find("HoverboardModelPreviewFactory")) return;
    // Runs before the fields are listed, as the ability in MenuCustomSet is one of Hoverboard's
    // enums. The early return above makes repeated registration harmless.
    Hoverboard::registerEnums();
    using F = HoverboardModelPreviewFactory;
    eng::TypeRegistry::add<F>(
        "HoverboardModelPreviewFactory",
        {ENG_FIELD(F, rovurirediz), ENG_FIELD(F, menuCustomSets), ENG_FIELD(F, jumperSignature),
         ENG_FIELD(F, speederSignature), ENG_FIELD(F, doublejumperSignature), ENG_FIELD(F, lowriderSignature),
         ENG_FIELD(F, teleporterSignature), ENG_FIELD(F, gliderSignature), ENG_FIELD(F, vanitySignature),
         ENG_FIELD(F, lowriderRunIdle), ENG_FIELD(F, Hoverboard_M_Run_smal),
         ENG_FIELD(F, teleboardWarpPrefab), ENG_FIELD(F, teleboardFXMaterial)});
}
