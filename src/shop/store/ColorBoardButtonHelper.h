#pragma once
// The front screen's colour-board pack button: shown while the pack (package type 64) is on sale, it
// offers one of three boards, moving on by one each start of the game (a new button object) and
// whenever the offered board is owned, skipping owned boards. The choice is kept in the preference
// "LastShowColorBoard" and written into the pack for its popup.
//
// Ownership: a component on its button; the title and the picture items are children of the same layout.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Label.h"
#include "meta/catalogue/Rovurirediz.h"

class ATeleboardMenuEffect;
class UIModelStage;
namespace eng {
class ParticleEmitter;
}  // namespace eng

class ColorBoardButtonHelper : public eng::Script {
    ENG_MESSAGES(ColorBoardButtonHelper, M("OnClick", &ColorBoardButtonHelper::OnClick))
  public:
    static constexpr int ColorBoard_Pack = 64;
    static constexpr const char* LAST_BOARD_KEY = "LastShowColorBoard";
    ui::Label* m_title = nullptr;
    // One picture item per board, index-aligned with the board list.
    std::vector<eng::Node*> m_itemList;

    // Shows or hides the button and picks the board (the front screen's right-column refresh).
    void CheckShowBoard();
    // Moves the choice to the first board still locked, from the current one on, then from the start.
    void ChooseShowBoard();
    void OnClick();
    // The index of the offered board; -1 when none was stored.
    static int LastShowBoard();
    const std::vector<Rovurirediz::BoardType>& boards() const { return m_boardTypeList; }
    static void registerType();

  private:
    static void LastShowBoard(int index);
    std::vector<Rovurirediz::BoardType> m_boardTypeList{Rovurirediz::BoardType::mumbaiBoard02,
                                                        Rovurirediz::BoardType::starterPackBoard01,
                                                        Rovurirediz::BoardType::rioBoard03};
    bool m_firstShowFlag = true;
};

// The animated board of the colour-board button: a 3D preview of mumbaiBoard02 standing over the
// button's anchor, which every few seconds vanishes for a flash and comes back. It hides while any
// popup is on screen or queued, and comes back within half a second of the queue emptying (or at once
// when the last popup closes).
//
// Ownership: a component of the button. The preview is built once, on the screen's model stage, which
// owns it (the item keeps a weak link); the anchor is a node of the button's layout.
class ColorBoardButtonItem : public eng::Script {
  public:
    static constexpr float DEFAULT_SCALE_FACTOR = 5.0f;
    static constexpr float TRAIL_PARTICLE_SYSTEM_RATE_OVER_TIME = 3.0f;
    // The trail's particles start turned between these (degrees).
    static constexpr float TRAIL_PARTICLE_SYSTEM_START_ROTATION = 150.0f;
    static constexpr float TRAIL_PARTICLE_SYSTEM_END_ROTATION = 210.0f;
    static constexpr float CHECK_INTERVAL = 0.5f;
    static inline const eng::Vec3 TRAIL_SCALE{1.76f, 1, 1};
    static inline const eng::Vec3 TRAIL_ROTATION{-49.18f, 2.7f, 16.308f};
    static inline const eng::Vec3 TRAIL_PARTICLE_SYSTEM_POSITION{3, -2, 1};
    static constexpr Rovurirediz::BoardType kBoard = Rovurirediz::BoardType::mumbaiBoard02;
    static inline const eng::Vec3 MODEL_LOCAL_ROTATION{28, -160, 15};

    // The place in the button over which the board stands; shown and hidden as a whole.
    eng::Node* _boardAnchor = nullptr;
    // The screen's model stage that draws the board.
    UIModelStage* stage = nullptr;

    // Shows the board unless a popup is queued; builds it the first time, restarts the flash later.
    void Show();
    void Hide();
    void OnPopupShow(const std::string& popupName);
    void OnLastPopupClose();
    // Whether the board shows now (the anchor is active and the preview stands at its size).
    bool boardShown() const;
    bool built() const { return _inited; }
    // The board's trail (the menu effect of its second colour set) and its particles.
    static void SetupTrail(eng::Node& trail);
    static void SetupTrailParticleSystem(eng::ParticleEmitter& particles);
    // Whether the board flashes away now and then (its third colour set has a menu flash effect).
    bool flashes() const { return _teleboardMenuEffect.get() != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetupBoard();
    // The trail and the flash of the board's colour sets, when it has them.
    void SetupEffects(eng::Node& preview);
    void RestartFlash();
    // Stops the routines of the effect object (the flash among them).
    void StopFlash();
    void ShowPreview(bool on);
    eng::Routine Place();
    eng::Routine TeleboardEffect();
    eng::Ref<eng::Node> _boardRoot;
    eng::Ref<ATeleboardMenuEffect> _teleboardMenuEffect;
    eng::Vec3 placedScale_{1, 1, 1};
    bool placed_ = false;
    bool _inited = false;
    float m_checkInterval = 0;
    eng::ScopedConnection popupShown_, lastClosed_;
};
