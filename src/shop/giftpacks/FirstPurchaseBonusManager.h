#pragma once
// The first-purchase bonus: a player who has not bought a coin product yet is promised the bonus
// character; the first coin product bought grants it in full and the bonus ends. The state is read
// afresh from the profile every time (no coin purchase recorded and the character not owned: active),
// and a routine stepped once a frame watches it: when it turns from active to inactive because a coin
// purchase was recorded, the character is granted and saved, the slide-in announces it and
// onFirstPurchaseBonusBecameInactive is raised. The grant follows an observed change only, so a start
// that finds a purchase already recorded grants nothing, and once the character is owned the state
// never turns back: the character is granted once.
//
// FirstPurchaseBonusCharacterHelper is the banner that advertises the bonus in the coin shop and the
// second-confirm popups; it removes itself once the bonus was granted.
//
// Class-wide state; main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "shop/giftpacks/bonus/FirstPurchaseBonusRenderTextureSetup.h"

namespace ui {
class Label;
}

class FirstPurchaseBonusManager {
  public:
    // Offered: no coin purchase recorded and the bonus character not owned.
    static bool isFirstPurchaseBonusActive();
    // Bought, the character not granted yet.
    static bool isCollectingFirstPurchaseBonus();
    static bool running() { return _running; }
    // Raised once, after the bought bonus was granted and saved.
    static inline eng::Event<> onFirstPurchaseBonusBecameInactive;

    // Starts the watching routine on the current engine; later calls do nothing.
    static void StartStateCheckCoroutine();
    // One step of the routine (the routine's body; tests step it by hand).
    static void Step();
    // The bonus popup sent the player to the coin shop: a purchase made there is logged as its own.
    static void GotoCoinShop();
    static void LeaveCoinShop();

    static void ResetForTests();

  private:
    static inline bool _running = false;
    static inline bool _lastIsFirstPurchaseBonusActive = false;
    static inline eng::Connection purchased_ = 0;
};

class FirstPurchaseBonusCharacterHelper : public eng::Script {
  public:
    ui::Label* _title = nullptr;
    // The banner's root: removed when the bonus has been granted.
    eng::Node* _rootGo = nullptr;
    eng::Node* _arrow = nullptr;
    // The character's still picture, shown with the live one.
    eng::Node* _character = nullptr;
    // The live character; without a stage of its own it stands on the stage of the screen the banner
    // is on, and shows nothing where that screen has none.
    UI::RenderTexture::FirstPurchaseBonusRenderTextureSetup _firstPurchaseBonusRenderTextureSetup;

    void SetTitle(const std::string& text);
    void SetArrowPos(float x, float y);
    // Shows the character again (as when the banner is enabled).
    void Show();
    // The character's picture runs while the banner is not covered by another popup.
    void ActivateFirstPurchaseBonusBannerAnimation();
    void DeactivateFirstPurchaseBonusBannerAnimation();

    void awake() override;
    void onEnable() override;
    // The character is released with the banner whatever the bonus state: its model stands on the
    // screen's stage, which would keep showing it after the grant has removed the banner.
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // A host lays the banner out after making it (a table, a layout aligned again at the next frame):
    // the character stands again over its place once two frames have ended.
    eng::Routine StandWhenPlaced();
    eng::ScopedConnection ended_;
};
