#pragma once
// The quick coin shop's room for the first-purchase banner. While the bonus is offered, every fill
// of the shop's standard list gives the list its smaller bonus size and puts an empty spacer
// (POPUP_WIDTH x _yOffset) first under the dynamic content, above the list; when the bought bonus
// has been granted the spacer goes and the list gets back the size it had when the popup was made.
//
// Sits on the quick shop popup beside its CoinScreen; _coinScreen, _scrollViewWidget and
// _dynamicContentRoot are parts of the same layout and outlive it. It owns the spacer.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"

namespace ui {
class Widget;
}
class CoinScreen;

class FirstPurchaseBonusQuickShopHelper : public eng::Script {
  public:
    static constexpr int POPUP_WIDTH = 310;
    static constexpr const char* SPACER_NAME = "EmptyWidgetUsedForOffset";

    ui::Widget* _scrollViewWidget = nullptr;
    eng::Node* _dynamicContentRoot = nullptr;
    CoinScreen* _coinScreen = nullptr;
    // The list's size while the bonus is offered.
    eng::Vec2 _firstPurchaseBonusScrollViewWidgetSize{600, 360};
    // The spacer's height.
    float _yOffset = 82;

    FirstPurchaseBonusQuickShopHelper() = default;
    FirstPurchaseBonusQuickShopHelper(const FirstPurchaseBonusQuickShopHelper& o);

    // After a fill of the standard list: the bonus size and the spacer while the bonus is offered.
    void OnCoinScreenHasAppeared();
    // The bonus was granted: no spacer, the starting size.
    void OnFirstPurchaseBonusBecameInactive();
    eng::Node* Spacer() const { return _emptyOffsetWidget.get(); }
    eng::Vec2 StartSize() const { return _startSize; }

    void awake() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Ref<eng::Node> _emptyOffsetWidget;
    eng::Vec2 _startSize;
    eng::ScopedConnection appeared_;
    eng::ScopedConnection ended_;
};
