/*
 * Shrinks a coin list and puts an empty spacer at the top of its content while an offer runs, then
 * undoes both. awake records the list's size and takes both subscriptions, so it has to run before
 * the coin screen first appears. An appearance applies the changes and the end event reverses
 * them. The two handlers share only the recorded size and the weak reference to the spacer, which
 * tells whether one stands already.
 */
#include "shop/store/FirstPurchaseBonusQuickShopHelper.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/store/CoinScreen.h"

// The links and layout values are copied; the spacer and the subscriptions belong to each copy.
FirstPurchaseBonusQuickShopHelper::FirstPurchaseBonusQuickShopHelper(const FirstPurchaseBonusQuickShopHelper& o)
    : eng::Script(o),
      _scrollViewWidget(o._scrollViewWidget),
      _dynamicContentRoot(o._dynamicContentRoot),
      _coinScreen(o._coinScreen),
      _firstPurchaseBonusScrollViewWidgetSize(o._firstPurchaseBonusScrollViewWidgetSize),
      _yOffset(o._yOffset) {}

void FirstPurchaseBonusQuickShopHelper::awake() {
    // Without a linked list the size stays at its default, and the later resizing is skipped by
    // the same check.
    if (_scrollViewWidget)
        _startSize = {static_cast<float>(_scrollViewWidget->width), static_cast<float>(_scrollViewWidget->height)};
    // Other listeners of the bonus end may remove this popup first: the handlers hold it weakly.
    ended_ = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.subscribeScoped(
        [self = eng::Ref<FirstPurchaseBonusQuickShopHelper>(*this)] {
            if (FirstPurchaseBonusQuickShopHelper* h = self.get()) h->OnFirstPurchaseBonusBecameInactive();
        });
    if (_coinScreen)
        appeared_ = _coinScreen->coinScreenHasAppeared.subscribeScoped(
            [self = eng::Ref<FirstPurchaseBonusQuickShopHelper>(*this)] {
                if (FirstPurchaseBonusQuickShopHelper* h = self.get()) h->OnCoinScreenHasAppeared();
            });
}

void FirstPurchaseBonusQuickShopHelper::onDestroy() {
    appeared_.reset();
    ended_.reset();
}

void FirstPurchaseBonusQuickShopHelper::OnCoinScreenHasAppeared() {
    // A list already made smaller is not restored here; that is left to the end event.
    if (!FirstPurchaseBonusManager::isFirstPurchaseBonusActive()) return;
    if (_scrollViewWidget)
        _scrollViewWidget->setSize(static_cast<int>(_firstPurchaseBonusScrollViewWidgetSize.x),
                                   static_cast<int>(_firstPurchaseBonusScrollViewWidgetSize.y));
    // Setting the same size again changes nothing, but a second spacer would double the gap, so a
    // live one ends the method.
    if (_emptyOffsetWidget || !_dynamicContentRoot) return;
    eng::Node& spacer = world().create(SPACER_NAME, _dynamicContentRoot);
    spacer.setLayer(_dynamicContentRoot->layer());
    // The height is cut toward zero, as a widget's size is whole units.
    spacer.add<ui::Widget>().setSize(POPUP_WIDTH, static_cast<int>(_yOffset));
    // Index 0 puts the spacer before rows that the fill has already added.
    spacer.setSiblingIndex(0);
    _emptyOffsetWidget = &spacer;
}

void FirstPurchaseBonusQuickShopHelper::OnFirstPurchaseBonusBecameInactive() {
    if (eng::Node* spacer = _emptyOffsetWidget.get()) spacer->world().destroy(*spacer);
    // Clearing the reference lets a later appearance with the bonus active build a new spacer.
    _emptyOffsetWidget = nullptr;
    if (_scrollViewWidget)
        _scrollViewWidget->setSize(static_cast<int>(_startSize.x), static_cast<int>(_startSize.y));
}

// The copy constructor takes the links as they are, so a clone points at the source's parts until
// they are mapped here.
void FirstPurchaseBonusQuickShopHelper::remapReferences(const eng::CloneMap& map) {
    _scrollViewWidget = map.map(_scrollViewWidget);
    _dynamicContentRoot = map.map(_dynamicContentRoot);
    _coinScreen = map.map(_coinScreen);
}

void FirstPurchaseBonusQuickShopHelper::registerType() {
    using T = FirstPurchaseBonusQuickShopHelper;
    eng::TypeRegistry::add<T>("FirstPurchaseBonusQuickShopHelper",
                              {ENG_FIELD(T, _scrollViewWidget), ENG_FIELD(T, _dynamicContentRoot),
                               ENG_FIELD(T, _coinScreen), ENG_FIELD(T, _firstPurchaseBonusScrollViewWidgetSize),
                               ENG_FIELD(T, _yOffset)});
}
