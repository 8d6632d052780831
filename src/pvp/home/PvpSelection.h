#pragma once
// "PvpSelection", the multiplayer hub: the ranked prop race (while its switch is on, the season runs
// and the player has played enough), the friend match (its two switches and the same experience),
// a "more" button, the league's entry, and one native advert. The trophy duel's button is never shown here.
// Also the small room-kind screen "RealPVPEntry" that opens the matching screen for an ordinary race.
//
// Ownership: the screen controller owns both nodes; the buttons are the layout's.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "shop/ads/AdsOriginal.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Sprite;
}  // namespace ui

class PvpSelection : public UIScreen {
    ENG_MESSAGES(PvpSelection, M("GoToRealPVP", &PvpSelection::GoToRealPVP),
                 M("GoToFriendMatch", &PvpSelection::GoToFriendMatch), M("GoToPVP", &PvpSelection::GoToPVP),
                 M("GoToFrontUI", &PvpSelection::GoToFrontUI))
  public:
    ui::Grid* _uiGrid = nullptr;
    eng::Node* _btnPVP = nullptr;
    eng::Node* _btnRealPVP = nullptr;
    eng::Node* _btnFriendMatch = nullptr;
    eng::Node* _btnMore = nullptr;
    // The native advert of the PVP placement (AdManager::Instance().pvpNativeAd), shown while adverts are on.
    eng::Node* _nativeAd = nullptr;
    ui::Label* _nativeAdText = nullptr;
    // The card's behaviour, which fills it; null: the card shows no advert.
    AdsOriginal* _nativeAdCard = nullptr;

    struct Buttons {
        bool realPvp = false, friendMatch = false, more = false, advert = false;
    };
    // Which buttons show for the switches, the season and the player's progress now.
    static Buttons ButtonRules(const std::string& advertText);
    static bool Experienced();

    void awake() override;
    void onDisable() override;
    void Show() override;
    void GoToRealPVP();
    void GoToFriendMatch();
    void GoToPVP();
    void GoToFrontUI();
    bool waiting() const { return _isWaitRealPVP; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool _isWaitRealPVP = false;
};

class RealPVPEntryScreen : public UIScreen {
    ENG_MESSAGES(RealPVPEntryScreen, M("OnButtonFight1", &RealPVPEntryScreen::OnButtonFight1),
                 M("OnButtonFight2", &RealPVPEntryScreen::OnButtonFight2),
                 M("OnButtonFight3", &RealPVPEntryScreen::OnButtonFight3),
                 M("OnButtonFight", &RealPVPEntryScreen::OnButtonFight))
  public:
    std::vector<ui::Sprite*> pvpModelSelSpriteObj;
    static inline eng::Ref<RealPVPEntryScreen> Instance;

    void start() override;
    void Show() override;
    void OnButtonFight1() { Choose(1); }
    void OnButtonFight2() { Choose(2); }
    void OnButtonFight3() { Choose(3); }
    void OnButtonFight();
    void UpdateUI();
    int roomType() const { return _roomType; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Choose(int kind);
    // KP1 1, KP2 2 (the default), KP3 3.
    int _roomType = 2;
};
