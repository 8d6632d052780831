#pragma once
// The scratch card "ScratchPopup": an opaque cover over the drawn award, rubbed off by a finger; past
// 40 % cleared the award button shows, whose label and action follow the card's flags (collect, claim
// the real prize, try the outfit or board theme, or share for a second card). The rubbed cover is a
// picture "ScratchTexture" of the picture cache, saved when the popup hides, when the game quits and
// when it is reset; the award and the flags live in the preference store (ScratchActivityManager.h).
//
// The cleared share is counted as the brush goes (each pixel the brush clears counts once), so a frame
// of scratching costs the brush's area, not the cover's.
//
// A board award's 3D preview stands on the popup's model stage over "Card/Container5Bg", drawn under
// the cover, and is made only while the popup shows: an award drawn while it is closed shows its
// preview when the popup opens again. Without a preview for the board the award keeps its picture.
//
// Widgets are found by name in the layout (tools/layouts/lottery_layouts.py). Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Texture2D.h"
#include "events/lottery/ScratchActivityManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}  // namespace eng
namespace ui {
class Picture;
}  // namespace ui
class UIModelStage;

// A card whose cover is rubbed: the texture, its cleared count and the brush.
class ScratchCover {
  public:
    static constexpr int kWidth = 610, kHeight = 410;
    static constexpr float kBrush = 0.08f, kReveal = 0.4f;

    // A fully covered card of the default size in the cover's colour.
    ScratchCover();
    // Takes the pixels of a picture; false (the cover unchanged) for none.
    bool Load(const eng::Texture2D* picture);
    std::shared_ptr<eng::Texture2D> texture() const { return tex_; }
    // Every pixel opaque again (colour kept).
    void CoverAll();
    // Clears the brush's circle at a texture-relative point (0 to 1 both ways); answers the pixels it
    // cleared now. Allocates nothing.
    int Brush(float u, float v, float size = kBrush);
    int cleared() const { return cleared_; }
    float ClearedFraction() const;
    bool Revealed() const { return ClearedFraction() > kReveal; }
    // Counts the cleared pixels over the whole cover (after a load).
    void Recount();

  private:
    std::shared_ptr<eng::Texture2D> tex_;
    int cleared_ = 0;
};

class ScratchActivityPopup : public UIPopUpScreen {
    ENG_MESSAGES(ScratchActivityPopup, M("OnClickAwardButton", &ScratchActivityPopup::OnClickAwardButton),
                 M("OnClickRuleButton", &ScratchActivityPopup::OnClickRuleButton),
                 M("OnClickScratchButton", &ScratchActivityPopup::OnClickScratchButton),
                 M("OnCloseButton", &ScratchActivityPopup::OnCloseButton))
  public:
    static constexpr const char* kCoverPicture = "ScratchTexture";

    // One row of the award button table.
    struct ButtonState {
        std::optional<std::string> label;  // none: the label stays as it was
        bool enabled = true;
        bool greyed = false;
    };
    static ButtonState AwardButtonState(bool hasAward, bool gotAward, bool shared,
                                        std::optional<ScratchGenerateAwardType> stored, bool storedPresent);

    // The board award's preview: moved by this offset (interface units), turned by these Euler angles
    // (degrees) and scaled by this scale over the award's place on the card.
    static constexpr eng::Vec3 kBoardOffset{0, -40, -5}, kBoardRotation{65, -166, 5}, kBoardScale{20, 20, 20};

    int testInt = 0;
    std::optional<ScratchGenerateAward> scratchAward;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override { SaveCover(); }
    // The popup's brush at a screen point (pixels, origin bottom-left); false off the card.
    bool CheckPoint(eng::Vec2 screenPosition);
    // The brush at a point of the cover widget's own units (origin at its centre); false off the card.
    bool CheckLocalPoint(float x, float y);
    float calcSratchArea() const { return cover_.ClearedFraction(); }
    void ShowAwardButton();
    void SetupCharacter();
    void ResetAllProfile();
    void InScratchAward(ScratchGenerateAwardType type);
    void OnClickAwardButton();
    void OnClickRuleButton();
    void OnClickScratchButton();
    void OnCloseButton();
    void SaveCover() const;
    // Makes the board's preview with the theme and stands it over the award's place one frame later
    // (once the layout has settled); false, the award's picture kept, when no preview can be made.
    bool SetupBoardModel(Rovurirediz::BoardType board, int themeIndex, eng::Vec3 positionOffset,
                         eng::Vec3 rotationOffset, eng::Vec3 scale);
    // An outfit award shows nothing of its own under the cover.
    void SetupCharacterModel() {}
    // Shows or hides the award's preview (and the picture it is drawn into).
    void Show3DElements(bool show);
    eng::Node* container5Model() const { return container5Model_.get(); }
    UIModelStage* modelStage() const;
    ScratchCover& cover() { return cover_; }
    static void registerType();

  private:
    void SetupContainer5(const ScratchGenerateAward& award);
    void GetScratchAward();
    void ShowAward(ScratchGenerateAwardType type, int goodsId, const std::string& name, int index);
    void ActivateStars(int set);
    void Touches();
    void CheckReveal();
    void DestroyBoardModel();
    // The positioning routine: stands the waiting model where its host shows now.
    void DelayPositioning();
    int callback_ = 0;
    eng::Ref<eng::Node> container5Model_;
    eng::Vec3 offset_, rotation_, scale_{1, 1, 1};
    int placeIn_ = -1;  // frames until the preview is placed; -1 when none waits
    // Alive while the popup is: its close handler in the manager's list checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ScratchCover cover_;
    bool loaded_ = false;
};

namespace scratchpopup {
void registerTypes();
}  // namespace scratchpopup
