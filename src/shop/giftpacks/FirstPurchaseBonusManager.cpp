/*
 * Runs a small state machine over the player's profile and drives a banner that follows it. Two
 * questions are answered from the recorded coin purchase and the bonus character's collection; the
 * per-frame step remembers the last answer and grants on the change. The grant then raises an
 * event, on which enabled banners destroy themselves. A separate one-shot purchase subscription
 * serves the analytics log alone and has no part in the grant. The banner shows its character when
 * enabled, places it again after two ended frames and releases it when disabled.
 */
#include "shop/giftpacks/FirstPurchaseBonusManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {
// The checks and the grant must name the same character: granting another would leave
// isCollectingFirstPurchaseBonus true after the grant.
constexpr Characters::CharacterType kBonusCharacter =
    Characters::CharacterType::firstPurchaseBonusCharacter01;
}  // namespace

bool FirstPurchaseBonusManager::isFirstPurchaseBonusActive() {
    PlayerInfo& p = PlayerInfo::Instance();
    return !p.Purchases().hasPurchaseCoin() && !p.Collection().IsCollectionComplete(kBonusCharacter);
}

bool FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus() {
    // Differs from the active check only in the purchase, so for one profile state the two are
    // never true together: not owned and no purchase is active, not owned with a purchase is
    // collecting, owned is neither.
    PlayerInfo& p = PlayerInfo::Instance();
    return p.Purchases().hasPurchaseCoin() && !p.Collection().IsCollectionComplete(kBonusCharacter);
}

void FirstPurchaseBonusManager::StartStateCheckCoroutine() {
    // Without a current engine the flag stays false, so a later call can still start the watch.
    if (_running || !eng::Engine::hasCurrent()) return;
    _running = true;
    eng::Engine::current().track([] {
        if (!_running) return false;
        Step();
        return true;
    });
}

void FirstPurchaseBonusManager::Step() {
    const bool active = isFirstPurchaseBonusActive();
    PlayerInfo& p = PlayerInfo::Instance();
    // Only true followed by false counts, and only with a purchase. Last true, now false, purchase
    // recorded: granted. Last false, which is also the start value, and now false: nothing. A
    // character obtained without a purchase turns the state inactive but grants nothing.
    if (_lastIsFirstPurchaseBonusActive != active && !active && p.Purchases().hasPurchaseCoin()) {
        UIScreenController::QueueSlideIn(
            UIScreenController::SlideIn(UIScreenController::SlideInType::FirstPurchaseBonus));
        // A character without a catalogue row is collected at defaultPrice tokens.
        const auto row = Characters::Find(kBonusCharacter);
        // The whole token price completes the collection: from now on the state reads inactive, so
        // this grant cannot repeat.
        p.Collection().CollectToken(kBonusCharacter, row ? row->Price : Characters::defaultPrice, false,
                                    true);
        p.SaveIfDirty();
        onFirstPurchaseBonusBecameInactive.invoke();
    }
    _lastIsFirstPurchaseBonusActive = isFirstPurchaseBonusActive();
}

void FirstPurchaseBonusManager::GotoCoinShop() {
    // A second visit replaces the earlier subscription, which keeps one purchase from being logged
    // twice.
    InAppManager::OnPurchaseSuccsssCallback.unsubscribe(std::exchange(purchased_, 0));
    purchased_ = InAppManager::OnPurchaseSuccsssCallback.subscribe([](const PurchaseOrder& order) {
        // Unsubscribing first makes this one-shot: of two purchases in one visit the first alone
        // is logged, until GotoCoinShop subscribes again.
        InAppManager::OnPurchaseSuccsssCallback.unsubscribe(std::exchange(purchased_, 0));
        EventLog::LogStr(EventLogType::DodizadUI, "PurchaseSucceedByDodizad", order.productId);
    });
}

void FirstPurchaseBonusManager::LeaveCoinShop() {
    InAppManager::OnPurchaseSuccsssCallback.unsubscribe(std::exchange(purchased_, 0));
}

void FirstPurchaseBonusManager::ResetForTests() {
    LeaveCoinShop();
    _running = false;
    _lastIsFirstPurchaseBonusActive = false;
    onFirstPurchaseBonusBecameInactive.clear();
}

// ---- the banner ----

void FirstPurchaseBonusCharacterHelper::awake() {
    // Once the bonus was granted the banner has nothing left to offer.
    // The event may reach a banner its other listeners have just removed: the handler holds it weakly.
    ended_ = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.subscribeScoped(
        [self = eng::Ref<FirstPurchaseBonusCharacterHelper>(*this)] {
            FirstPurchaseBonusCharacterHelper* banner = self.get();
            if (!banner) return;
            eng::Node* root = banner->_rootGo ? banner->_rootGo : &banner->node();
            banner->ended_.reset();
            root->world().destroy(*root);
        });
}

void FirstPurchaseBonusCharacterHelper::onEnable() {
    ActivateFirstPurchaseBonusBannerAnimation();
}

void FirstPurchaseBonusCharacterHelper::onDestroy() {
    ended_.reset();
}

void FirstPurchaseBonusCharacterHelper::SetTitle(const std::string& text) {
    if (_title) _title->text = text;
}

void FirstPurchaseBonusCharacterHelper::SetArrowPos(float x, float y) {
    if (!_arrow) return;
    const eng::Vec3 p = _arrow->xform().localPosition();
    _arrow->xform().setLocalPosition({x, y, p.z});
}

void FirstPurchaseBonusCharacterHelper::onDisable() {
    // A placement still waiting for its frames must not run once the picture is released.
    stopRoutines("StandWhenPlaced");
    _firstPurchaseBonusRenderTextureSetup.ReleaseRenderTexture();
}

void FirstPurchaseBonusCharacterHelper::Show() {
    ActivateFirstPurchaseBonusBannerAnimation();
}

void FirstPurchaseBonusCharacterHelper::ActivateFirstPurchaseBonusBannerAnimation() {
    if (_character) _character->activate(true);
    auto& setup = _firstPurchaseBonusRenderTextureSetup;
    if (!setup._modelStage) setup._modelStage = node().findInParents<UIModelStage>(true);
    setup.Setup(nullptr, true);
    if (setup.onStage()) startRoutine(StandWhenPlaced(), "StandWhenPlaced");
}

eng::Routine FirstPurchaseBonusCharacterHelper::StandWhenPlaced() {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    auto& setup = _firstPurchaseBonusRenderTextureSetup;
    eng::Node* model = setup._objectInstance.get();
    const ui::Picture* guide = setup._texture.get();
    // Checked after the wait, because two frames are enough for the model, the guide or the stage
    // to go.
    if (!setup.onStage() || !model || !guide || !setup._modelStage) co_return;
    // One number scales all three axes: a _scale of 2 gives {2, 2, 2}.
    setup._modelStage->Place(*model, *guide, setup._position, setup._rotation,
                             {setup._scale, setup._scale, setup._scale});
}

void FirstPurchaseBonusCharacterHelper::DeactivateFirstPurchaseBonusBannerAnimation() {
    stopRoutines("StandWhenPlaced");
    if (_character) _character->activate(false);
    _firstPurchaseBonusRenderTextureSetup.ReleaseRenderTexture();
}

void FirstPurchaseBonusCharacterHelper::remapReferences(const eng::CloneMap& map) {
    // A new reference into the banner's tree has to be mapped here too, or a copied banner would
    // keep the source's node.
    _title = map.map(_title);
    _rootGo = map.map(_rootGo);
    _arrow = map.map(_arrow);
    _character = map.map(_character);
    _firstPurchaseBonusRenderTextureSetup.remapReferences(map);
}

void FirstPurchaseBonusCharacterHelper::registerType() {
    using T = FirstPurchaseBonusCharacterHelper;
    eng::TypeRegistry::add<T>(
        "FirstPurchaseBonusCharacterHelper",
        {ENG_FIELD(T, _title), ENG_FIELD(T, _rootGo), ENG_FIELD(T, _arrow), ENG_FIELD(T, _character),
         ENG_FIELD(T, _firstPurchaseBonusRenderTextureSetup)});
}
