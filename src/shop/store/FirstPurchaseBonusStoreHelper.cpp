/*
 * Swaps two heights in a list resizer while an offer runs and puts the recorded ones back when it
 * ends. awake reads the starting heights and onEnable may overwrite them, so awake must come
 * first, or the bonus heights would be kept as the starting ones.
 */
#include "shop/store/FirstPurchaseBonusStoreHelper.h"

#include "data/screen/HNotchSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "ui/framework/widgets/Scaling.h"

void FirstPurchaseBonusStoreHelper::awake() {
    if (_scrollViewHeightResizer) {
        _staticObjectsHeightStartValue = _scrollViewHeightResizer->staticObjectsHeight();
        _topStaticObjectsHeightStartValue = _scrollViewHeightResizer->topStaticObjectsHeight();
    }
    // The bonus end may reach a shop its other listeners have just removed: the handler holds it weakly.
    ended_ = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.subscribeScoped(
        [self = eng::Ref<FirstPurchaseBonusStoreHelper>(*this)] {
            if (FirstPurchaseBonusStoreHelper* h = self.get()) h->OnFirstPurchaseBonusBecameInactive();
        });
    if (HNotchSupport::isNotch())
        if (ui::Widget* widget = node().get<ui::Widget>()) {
            // The step changes the laid-out offset, so it adds up: -10 becomes -46, and a second
            // run would give -82. It therefore stands in awake and not in onEnable.
            widget->topAnchor.absolute -= 36;
            _hasSetiPhoneXOffsetsIfNecessary = true;
        }
}

void FirstPurchaseBonusStoreHelper::onEnable() {
    // Enabling again with the bonus active writes the same fixed settings; with it inactive
    // nothing is written, so restored heights stay.
    if (!_scrollViewHeightResizer || !FirstPurchaseBonusManager::isFirstPurchaseBonusActive()) return;
    _scrollViewHeightResizer->setStaticObjectsHeight(FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT);
    _scrollViewHeightResizer->setTopStaticObjectsHeight(FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT);
}

void FirstPurchaseBonusStoreHelper::OnFirstPurchaseBonusBecameInactive() {
    if (!_scrollViewHeightResizer) return;
    _scrollViewHeightResizer->setStaticObjectsHeight(_staticObjectsHeightStartValue);
    _scrollViewHeightResizer->setTopStaticObjectsHeight(_topStaticObjectsHeightStartValue);
    // Arranging comes last, so it works with both restored heights and not with one old and one
    // new.
    _scrollViewHeightResizer->RearrangeWidgets();
}

void FirstPurchaseBonusStoreHelper::onDestroy() {
    ended_.reset();
}

void FirstPurchaseBonusStoreHelper::remapReferences(const eng::CloneMap& map) {
    _scrollViewHeightResizer = map.map(_scrollViewHeightResizer);
}

void FirstPurchaseBonusStoreHelper::registerType() {
    using T = FirstPurchaseBonusStoreHelper;
    eng::TypeRegistry::add<T>("FirstPurchaseBonusStoreHelper",
                              {ENG_FIELD(T, FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT),
                               ENG_FIELD(T, FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT),
                               ENG_FIELD(T, _scrollViewHeightResizer)});
}
