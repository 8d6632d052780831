#pragma once
// The coin shop's room for the first-purchase banner. While the bonus is offered, each enabling of
// the shop gives its list resizer the bonus heights of the fixed objects (the banner above the list
// takes their place); once the bought bonus has been granted the resizer gets back the heights it had
// when the shop was made and arranges the list again. On a screen with a notch the shop's own widget
// starts 36 units lower at the top.
//
// Sits on the coin shop screen; the resizer is part of the same layout and outlives it (without one
// only the notch step applies).
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class ScrollViewHeightResizer;

class FirstPurchaseBonusStoreHelper : public eng::Script {
  public:
    float FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT = 225;
    float FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT = 90;
    ScrollViewHeightResizer* _scrollViewHeightResizer = nullptr;

    FirstPurchaseBonusStoreHelper() = default;
    // The settings and the link; the recorded heights and the subscription belong to each copy.
    FirstPurchaseBonusStoreHelper(const FirstPurchaseBonusStoreHelper& o)
        : eng::Script(o),
          FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT(o.FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT),
          FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT(o.FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT),
          _scrollViewHeightResizer(o._scrollViewHeightResizer) {}

    // The bonus was granted: the starting heights, the list arranged again.
    void OnFirstPurchaseBonusBecameInactive();
    float staticObjectsHeightStartValue() const { return _staticObjectsHeightStartValue; }
    float topStaticObjectsHeightStartValue() const { return _topStaticObjectsHeightStartValue; }
    bool hasSetiPhoneXOffsetsIfNecessary() const { return _hasSetiPhoneXOffsetsIfNecessary; }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    float _staticObjectsHeightStartValue = 0;
    float _topStaticObjectsHeightStartValue = 0;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    eng::ScopedConnection ended_;
};
