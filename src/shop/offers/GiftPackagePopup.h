#pragma once
// The frame shared by the three gift package popups ("CustomizeGiftNewPopup", "SpecialGiftPopup",
// "GiftPopupSingapore"): the item containers 1 to 4 (a background with glow and rays, an amount label
// and a 3D model of the reward), the featured container 5 (a character, a character on a board or a
// treasure, with its title line), the picture container 6, the double-coin or ultimate container 7,
// the star groups and the popup frame. The layout resource places every widget once; the popups only
// size, fill, move, show and hide them.
//
// Models stand on the layout's own 3D stage when it has one (drawn into the layout), otherwise under
// the shared popup anchor of the 3D interface camera. Each is placed over its container's background
// two ends of frame after it was asked for; hiding the popup cancels the placements still waiting and
// ends the models. A model that a builder hands over after the popup hid (or was shown again) is
// destroyed at once, never shown over another screen. The layouts' delayed steps (Delay, ActiveStars45,
// ActiveStars67) run once, also after the popup hid: they touch only the popup's own widgets, and a
// popup that is destroyed takes its pending steps with it.
//
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Picture.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "ui/framework/UIScreen.h"
#include "ui/ingame/UIModelStage.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The widgets and model placement of one container, as the layout fills them.
#define GIFT_CONTAINER_FIELDS(N)               \
    eng::Node* container##N##Anchor = nullptr; \
    ui::Sprite* container##N##Bg = nullptr;    \
    ui::Sprite* container##N##Glow = nullptr;  \
    eng::Node* container##N##Rays = nullptr;   \
    ui::Label* container##N##Amount = nullptr; \
    std::string container##N##Prefab;          \
    eng::Ref<eng::Node> container##N##Model;

class GiftPackagePopup : public UIPopUpScreen {
    ENG_MESSAGES(GiftPackagePopup, M("Delay", &GiftPackagePopup::Delay),
                 M("ActiveStars45", &GiftPackagePopup::ActiveStars45),
                 M("ActiveStars67", &GiftPackagePopup::ActiveStars67))
  public:
    using RewardType = CustomizationRewardType;

    // One container seen through its fields.
    struct Slot {
        eng::Node*& anchor;
        ui::Sprite*& bg;
        ui::Sprite*& glow;
        eng::Node*& rays;
        ui::Label*& amount;
        std::string& prefab;
        eng::Ref<eng::Node>& model;
    };
    // Containers 1 to 5 and 7; any other number answers container 1.
    Slot slot(int n);

    // ---- widgets (the layout fills them; each may be missing) -----------------------------------------
    ui::Label *title = nullptr, *subtitle = nullptr;
    ui::Sprite *background = nullptr, *outline = nullptr, *_closeButton = nullptr;
    eng::Node* panelRoot = nullptr;  // the node whose alpha hides the content until it is built
    GIFT_CONTAINER_FIELDS(1)
    GIFT_CONTAINER_FIELDS(2)
    GIFT_CONTAINER_FIELDS(3)
    GIFT_CONTAINER_FIELDS(4)
    GIFT_CONTAINER_FIELDS(5)
    GIFT_CONTAINER_FIELDS(7)
    std::string container3Prefab_2;
    ui::Label *container5Line1 = nullptr, *container5Line2 = nullptr;
    eng::Node* container6Sprite = nullptr;
    ui::Picture* container6Texture = nullptr;
    eng::Node *stars1 = nullptr, *stars2 = nullptr, *stars3 = nullptr, *stars4 = nullptr, *stars5 = nullptr,
              *stars6 = nullptr, *stars7 = nullptr;
    eng::Node* m_particle = nullptr;
    UIModelStage* modelStage = nullptr;

    // Placements by container (the layout may replace the defaults).
    eng::Vec3 offset1{-3, 2, 0}, rotation1{-1, 46, -24}, scale1{13, 13, 13};
    eng::Vec3 offset2{-3, 0, 0}, rotation2{0, 27, -34}, scale2{13, 13, 13};
    eng::Vec3 offset3{0, 6, 0}, rotation3{-22, 22, -11}, scale3{12, 12, 12}, rotation3_2{0, 0, 0};
    eng::Vec3 offset4{0, 0, 0}, rotation4{0, 18.5f, 0}, scale4{7, 7, 7};
    eng::Vec3 offset7{0, -10, 0}, rotation7{0, 0, -34}, scale7{13, 13, 13};
    // Spare item templates by reward kind (GetPrefag), beside the containers' own.
    std::string Prefab_HeadStart, Prefab_Coin, Prefab_Board, Prefab_ScoreBooster, Prefab_Key;
    int fontSizeBig = 25, fontSizeSmall = 20;
    // How much larger a reward template stands on the layout's stage than under the anchor camera (the
    // reward templates are about one unit across, the characters several).
    float itemStageScale = 1;
    float sizeOffset1 = 0.5f, sizeOffset2 = 2, sizeOffset3 = 5, sizeOffset4 = -2, sizeOffset5 = -5,
          sizeOffset6 = 15;

    // ---- container operations --------------------------------------------------------------------------
    // The outline takes the size, the background 11 less on each side.
    void ResizePopup(int width, int height);
    // Background and glow w x h (truncated); every ray h / 2 wide and w / 2 high.
    void ResizeReward(ui::Sprite* bg, ui::Sprite* glow, eng::Node* rays, float w, float h);
    // Shows the container, writes its amount (when given), sizes it, shows or makes its model from the
    // template and starts its placement over the background, and moves the anchor to the pixel offset.
    void SetupContainer(float w, float h, float px, float py, int container,
                        const std::optional<std::string>& amount, const std::string& prefab, eng::Vec3 offset,
                        eng::Vec3 rotation, eng::Vec3 scale);
    void DisableContainer(eng::Node* anchor, eng::Ref<eng::Node>& model);
    // Containers 1 to 5 with their models, container 6's two objects and container 7.
    virtual void HideAllAnchor();
    void Show3DElements(bool show);
    void SetupLabelSize(int size);
    // Stars by set 1, 2 or 3 (any other hides the three); a character-and-board package with a particle
    // effect shows the effect instead.
    virtual void ActivateStars(int set);
    void ActiveStars45();
    void ActiveStars67();
    void Delay();
    // The spare template of a reward kind: keys, boards, head starts and score boosters their own,
    // every other kind the coin's.
    const std::string& GetPrefag(RewardType kind) const;
    // Where a container's anchor stands (its pixel offset).
    static eng::Vec3 AnchorOffset(const eng::Node* anchor);

    // ---- models ----------------------------------------------------------------------------------------
    // Puts a made model where this popup shows its models (stage or anchor) and starts its placement
    // over the host; the model is the popup's until the popup hides.
    void AdoptModel(eng::Node& model, eng::Node* host, eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation);
    // A model made from a template under the stage or the anchor (inactive until placed), or null.
    eng::Node* MakeModel(const std::string& templatePath);
    // For builders that answer later: whether a model handed over now belongs to the showing that
    // asked (the popup still shown and not shown again since). Otherwise the caller destroys it.
    std::uint64_t showingId() const { return showing_; }
    bool StillShowing(std::uint64_t id) const;
    // The answer handler for a builder that hands the featured model over later: the model becomes
    // container 5's, on the layer and placed over the host, when it belongs to the showing that asked
    // (this one, when the handler is made); otherwise, also when the popup itself is gone, it is
    // destroyed. No model logs the warning.
    std::function<void(eng::Node*)> LateFeaturedModel(eng::Node* host, eng::Vec3 offset, eng::Vec3 scale,
                                                      eng::Vec3 rotation, int layer);
    // The item models (made by their containers) whose containers are hidden now.
    std::vector<const eng::Node*> HiddenItemModels();
    // Ends the popup's models (the stage's, or the ones under the anchor), all but the kept ones.
    void EndModels(const std::vector<const eng::Node*>& kept = {});
    // The layer of the popup models: the stage's, else the 3D interface camera's.
    int ModelLayer() const;

    void Show() override;
    void Hide() override;
    void remapReferences(const eng::CloneMap& map) override;
    // The stored fields of the frame, for the registrations of the three popups.
    template <typename P>
    static std::vector<eng::FieldInfo> FrameFields();

    // Test and benchmark view: the frame size last set.
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }

  protected:
    std::uint64_t showing_ = 0;
    bool shown_ = false;
    int frameW_ = 0, frameH_ = 0;
    // Models under the shared anchor that the popup made, ended on hide.
    std::vector<eng::Ref<eng::Node>> anchorModels_;
    // The item model each container made and the template it came from: a container shows a live model
    // again only when it is the one it made from the template asked for now.
    struct MadeModel {
        eng::Ref<eng::Node> model;
        std::string from;
    };
    std::array<MadeModel, 8> made_;
};

// A frame field registered for the popup type P.
#define GIFT_FIELD(P, member) \
    ::eng::field<P>(#member, static_cast<decltype(GiftPackagePopup::member) P::*>(&GiftPackagePopup::member))
#define GIFT_CONTAINER_REG(P, N)                                                                             \
    GIFT_FIELD(P, container##N##Anchor), GIFT_FIELD(P, container##N##Bg), GIFT_FIELD(P, container##N##Glow), \
        GIFT_FIELD(P, container##N##Rays), GIFT_FIELD(P, container##N##Amount),                              \
        GIFT_FIELD(P, container##N##Prefab)

template <typename P>
std::vector<eng::FieldInfo> GiftPackagePopup::FrameFields() {
    return {UISCREEN_FIELDS(P),
            GIFT_FIELD(P, title),
            GIFT_FIELD(P, subtitle),
            GIFT_FIELD(P, background),
            GIFT_FIELD(P, outline),
            GIFT_FIELD(P, _closeButton),
            GIFT_FIELD(P, panelRoot),
            GIFT_CONTAINER_REG(P, 1),
            GIFT_CONTAINER_REG(P, 2),
            GIFT_CONTAINER_REG(P, 3),
            GIFT_CONTAINER_REG(P, 4),
            GIFT_CONTAINER_REG(P, 5),
            GIFT_CONTAINER_REG(P, 7),
            GIFT_FIELD(P, container3Prefab_2),
            GIFT_FIELD(P, container5Line1),
            GIFT_FIELD(P, container5Line2),
            GIFT_FIELD(P, container6Sprite),
            GIFT_FIELD(P, container6Texture),
            GIFT_FIELD(P, stars1),
            GIFT_FIELD(P, stars2),
            GIFT_FIELD(P, stars3),
            GIFT_FIELD(P, stars4),
            GIFT_FIELD(P, stars5),
            GIFT_FIELD(P, stars6),
            GIFT_FIELD(P, stars7),
            GIFT_FIELD(P, m_particle),
            GIFT_FIELD(P, modelStage),
            GIFT_FIELD(P, offset1),
            GIFT_FIELD(P, rotation1),
            GIFT_FIELD(P, scale1),
            GIFT_FIELD(P, offset2),
            GIFT_FIELD(P, rotation2),
            GIFT_FIELD(P, scale2),
            GIFT_FIELD(P, offset3),
            GIFT_FIELD(P, rotation3),
            GIFT_FIELD(P, scale3),
            GIFT_FIELD(P, rotation3_2),
            GIFT_FIELD(P, offset4),
            GIFT_FIELD(P, rotation4),
            GIFT_FIELD(P, scale4),
            GIFT_FIELD(P, itemStageScale),
            GIFT_FIELD(P, Prefab_HeadStart),
            GIFT_FIELD(P, Prefab_Coin),
            GIFT_FIELD(P, Prefab_Board),
            GIFT_FIELD(P, Prefab_ScoreBooster),
            GIFT_FIELD(P, Prefab_Key),
            GIFT_FIELD(P, fontSizeBig),
            GIFT_FIELD(P, fontSizeSmall)};
}

namespace giftpopups {
// Registers the three gift package popups.
void registerTypes();
// "x" and the amount.
std::string AmountText(int amount);
}  // namespace giftpopups
