#pragma once
// Four near-copies introduce one featured character or board each: a title and subtitle, a glowing
// reward panel with rays and three blinking star groups, the item's 3D model on the panel, its name
// under it and one main button. MonkeyKingPopup (monkeyking), NinjaPopup (ninja), GWWakeboardPopup
// (the board greatWhiteWakeboard) and DragonPopup (facebookRewardCharacter01, with a sign-in button).
//
// Each class's show check queues its popup at most once per run and only while the item is not owned
// and the first-play gift has been queued. Each showing starts one more repeating star call (none is
// cancelled) and builds one model; hiding destroys the model.
//
// Ownership: the layout owns the widgets; the popup's model stage owns the model.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Anchor;
class Label;
class Sprite;
}  // namespace ui
class UIModelStage;

class ThemedIntroPopup : public UIScreen {
  public:
    // The class-wide flags of one popup: set together when the popup is queued, never cleared.
    struct Flags {
        bool isDPNowOnScreen = false;
        bool _hasShownThisSession = false;
        bool _hasShownDPopup = false;
    };
    // Seconds before the first star step and between steps.
    static constexpr float kStarsDelay = 1.0f;
    static constexpr float kStarsInterval = 0.68f;

    ui::Label* title = nullptr;
    ui::Label* subtitle = nullptr;
    ui::Label* ok = nullptr;
    ui::Sprite* background = nullptr;
    ui::Sprite* outline = nullptr;
    ui::Sprite* container5Bg = nullptr;
    std::vector<ui::Sprite*> container5Rays;
    ui::Sprite* container5Glow = nullptr;
    ui::Label* container5Line1 = nullptr;
    ui::Label* container5Line2 = nullptr;
    eng::Node* container5Anchor = nullptr;
    // Where the model stands on the reward panel.
    eng::Node* modelPlace = nullptr;
    eng::Node* stars1 = nullptr;
    eng::Node* stars2 = nullptr;
    eng::Node* stars3 = nullptr;
    UIModelStage* modelStage = nullptr;

    void Show() override;
    void Hide() override;
    // The star phase before the next step (0 to 3).
    int setStar() const { return setStar_; }
    void ActivateStars();
    // The model built for this showing (null when none).
    eng::Node* container5Model() const { return container5Model_.get(); }
    static void ResizeReward(ui::Sprite* bg, ui::Sprite* glow, const std::vector<ui::Sprite*>& rays,
                             int width, int height);
    // Places the item's name by the pixel offset of its screen anchor: the full-screen offset or the
    // small one.
    void SetupCharacterTitle(bool isFullscreen);
    // Hides a reward panel: its anchor's object and, when given, its model.
    static void DisableContainer(ui::Anchor* containerAnchor, eng::Node* containerModel);
    void remapReferences(const eng::CloneMap& map) override;

  protected:
    // Queues the popup when the item is not owned, the first-play gift was queued and it has not been
    // queued this run; records the day in the profile's shown-today flag.
    static bool QueueIfNeeded(Flags& flags, bool owned, const char* name, void (*markToday)());
    virtual std::string TitleId() const = 0;
    virtual std::string SubtitleId() const = 0;
    virtual std::string OkId() const = 0;
    virtual std::string ItemName() const = 0;
    // Builds the item's model on the stage over the panel (characters); the board popup overrides it.
    virtual eng::Node* BuildModel();
    virtual Characters::CharacterType Character() const { return Characters::CharacterType::slick; }
    eng::Ref<eng::Node> container5Model_;

  private:
    void ResizePopup(int width, int height);
    int setStar_ = 0;
};

#define THEMED_INTRO_MESSAGES(T) \
    ENG_MESSAGES(T, M("OnClick", &T::OnClick), M("ActivateStars", &T::ActivateStars))

class MonkeyKingPopup : public ThemedIntroPopup {
    THEMED_INTRO_MESSAGES(MonkeyKingPopup)
  public:
    static constexpr const char* NAME = "MonkeyKingPopup";
    static inline Flags flags;
    static bool ShowMonkeyKingPopUpIfNeeded();
    void OnClick();
    static void registerType();

  protected:
    std::string TitleId() const override { return "MONKEY_KING_POPUP_TITLE"; }
    std::string SubtitleId() const override { return "MONKEY_KING_POPUP_SUB_TITLE"; }
    std::string OkId() const override { return "MONKEY_POPUP_BUTTON_TITLE"; }
    std::string ItemName() const override;
    Characters::CharacterType Character() const override { return Characters::CharacterType::monkeyking; }
};

class NinjaPopup : public ThemedIntroPopup {
    THEMED_INTRO_MESSAGES(NinjaPopup)
  public:
    static constexpr const char* NAME = "NinjaPopup";
    static inline Flags flags;
    static bool ShowNinjaPopUpIfNeeded();
    void OnClick();
    static void registerType();

  protected:
    std::string TitleId() const override { return "NINJA_POPUP_TITLE"; }
    std::string SubtitleId() const override { return "NINJA_POPUP_SUB_TITLE"; }
    std::string OkId() const override { return "BUTTON_TITLE_START_RUN"; }
    std::string ItemName() const override;
    Characters::CharacterType Character() const override { return Characters::CharacterType::ninja; }
};

class GWWakeboardPopup : public ThemedIntroPopup {
    THEMED_INTRO_MESSAGES(GWWakeboardPopup)
  public:
    static constexpr const char* NAME = "GWWakeboardPopup";
    static constexpr eng::Vec3 SPECIAL_POWER_BOARD_POSITION_OFFSET{-3, 5, 0};
    static constexpr eng::Vec3 SPECIAL_POWER_BOARD_ROTATION{17.5f, 124, -52.6f};
    static constexpr eng::Vec3 SPECIAL_POWER_BOARD_SCALE{8, 8, 8};
    static constexpr eng::Vec3 NEW_SPECIAL_POWER_BOARD_SCALE{7, 7, 7};
    static inline Flags flags;
    Rovurirediz::BoardType mCurrentType = Rovurirediz::BoardType::greatWhiteWakeboard;
    static bool ShowGWWboardPopUpIfNeeded();
    void Show() override;
    void OnClick();
    static void registerType();

  protected:
    std::string TitleId() const override { return "GW_WAKE_BOARD_POPUP_TITLE"; }
    std::string SubtitleId() const override { return "GW_WAKE_BOARD_POPUP_SUB_TITLE"; }
    std::string OkId() const override { return "BUTTON_TITLE_START_RUN"; }
    std::string ItemName() const override;
    // The family's panel holds no character here: the board is built after the family's steps.
    eng::Node* BuildModel() override { return nullptr; }
    eng::Node* AddSpecialPowerBoardEvent3dElements();
};

class DragonPopup : public ThemedIntroPopup {
    ENG_MESSAGES(DragonPopup, M("OnClick", &DragonPopup::OnClick),
                 M("OnConnectClicked", &DragonPopup::OnConnectClicked),
                 M("OnRetrieveClicked", &DragonPopup::OnRetrieveClicked),
                 M("ActivateStars", &DragonPopup::ActivateStars))
  public:
    static constexpr const char* NAME = "DragonPopup";
    static constexpr Characters::CharacterType DragonPopupCharacter =
        Characters::CharacterType::facebookRewardCharacter01;
    static inline Flags flags;
    static bool ShowDragonPopUpIfNeeded();
    void OnClick();
    void OnConnectClicked();
    void OnRetrieveClicked();
    static void registerType();

  protected:
    std::string TitleId() const override { return "DRAGON_POPUP_TITLE"; }
    std::string SubtitleId() const override { return "DRAGON_POPUP_SUB_TITLE"; }
    std::string OkId() const override { return "DRAGON_POPUP_BUTTON_TITLE"; }
    std::string ItemName() const override;
    Characters::CharacterType Character() const override { return DragonPopupCharacter; }
};

namespace themedintros {
void registerTypes();
}  // namespace themedintros
