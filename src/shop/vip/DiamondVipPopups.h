#pragma once
// The popups that sell the new diamond cards and the carrier super gold card, with their reward shown
// as 3D models placed over the reward slot after the layout has settled (two ends of frame):
// - DiamondVipPopup ("DiamondVipPopup"): the new diamond card and its dragon; a holder sees it active.
// - DiamondVipPopup2 ("DiamondVipPopup2"): the second new diamond card; a holder collects the daily keys
//   and coins (paid through the celebration, on the answer of this popup's own update request alone),
//   and after a collect in a later calendar month than the last purchase the card is offered again when
//   the popup reopens (bought only on a tap).
// - SuperGoldVipPopup ("SuperGoldVipPopup"): by the SIM operator the super gold card (China Unicom) or
//   the diamond CT card (China Telecom); it shows, sells and announces that variant's card, its
//   character standing on its board with key and board props.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Button;
class Label;
class Sprite;
class Table;
}  // namespace ui
class UIModelStage;
class VIP;
struct PurchaseOrder;
struct CustomizationDataStruct;

// The widgets the three popups share.
class VipOfferPopupBase : public UIPopUpScreen {
  public:
    ui::Label* title = nullptr;
    ui::Label* subtitle = nullptr;
    ui::Sprite* background = nullptr;
    ui::Sprite* outline = nullptr;
    ui::Sprite* closeButton = nullptr;
    eng::Node* connectButton = nullptr;
    ui::Button* connectButtonAnchor = nullptr;
    ui::Label* connectButtonLabel = nullptr;
    ui::Sprite* connectButtonFillSprite = nullptr;
    ui::Sprite* connectButtonOverlaySprite = nullptr;
    eng::Node* checkSpriteObj = nullptr;
    ui::Sprite* container5Bg = nullptr;
    ui::Sprite* container5Glow = nullptr;
    std::vector<ui::Sprite*> container5Rays;
    eng::Node* container5Check = nullptr;
    eng::Node* container5Anchor = nullptr;
    ui::Label* container5Line1 = nullptr;
    ui::Label* container5Line2 = nullptr;
    eng::Node* stars1 = nullptr;
    eng::Node* stars2 = nullptr;
    eng::Node* stars3 = nullptr;
    UIModelStage* modelStage = nullptr;
    // The diamond popups' slot: its anchor's pixel offset in the popup and its background's size.
    eng::Vec3 slotAnchorOffset{-180, -10, 0};
    int slotWidth = 260, slotHeight = 250;
    eng::Vec3 modelOffset{0, -60, 0};
    eng::Vec3 modelRotation{10, 160, 0};
    eng::Vec3 modelScale{22, 22, 22};
    float titleWithSubtitleY = 150, titleWithoutSubtitleY = 135;
    eng::Ref<eng::Node> container5Model;

    void remapReferences(const eng::CloneMap& map) override;

  protected:
    void Titles(const std::string& text, bool withSubtitle, const std::string& sub);
    // The frame: the background 11 units inside the outline each way.
    void SizeFrame();
    // The slot's lines, the character model over the slot's background and the first star look.
    // `sizeFrame`: the frame takes its size from the outline (the diamond popups); otherwise it keeps
    // the layout's.
    void SetupSlot(eng::Node* model, const std::string& line2, bool sizeFrame = true);
    void DropModels();
};

#define VIP_OFFER_FIELD(T, m) \
    ::eng::field<T>(#m, static_cast<decltype(VipOfferPopupBase::m) T::*>(&VipOfferPopupBase::m))
#define VIP_OFFER_FIELDS(T)                                                                           \
    UISCREEN_FIELDS(T), VIP_OFFER_FIELD(T, title), VIP_OFFER_FIELD(T, subtitle),                      \
        VIP_OFFER_FIELD(T, background), VIP_OFFER_FIELD(T, outline), VIP_OFFER_FIELD(T, closeButton), \
        VIP_OFFER_FIELD(T, connectButton), VIP_OFFER_FIELD(T, connectButtonAnchor),                   \
        VIP_OFFER_FIELD(T, connectButtonLabel), VIP_OFFER_FIELD(T, connectButtonFillSprite),          \
        VIP_OFFER_FIELD(T, connectButtonOverlaySprite), VIP_OFFER_FIELD(T, checkSpriteObj),           \
        VIP_OFFER_FIELD(T, container5Bg), VIP_OFFER_FIELD(T, container5Glow),                         \
        VIP_OFFER_FIELD(T, container5Rays), VIP_OFFER_FIELD(T, container5Check),                      \
        VIP_OFFER_FIELD(T, container5Anchor), VIP_OFFER_FIELD(T, container5Line1),                    \
        VIP_OFFER_FIELD(T, container5Line2), VIP_OFFER_FIELD(T, stars1), VIP_OFFER_FIELD(T, stars2),  \
        VIP_OFFER_FIELD(T, stars3), VIP_OFFER_FIELD(T, modelStage), VIP_OFFER_FIELD(T, modelOffset),  \
        VIP_OFFER_FIELD(T, slotAnchorOffset), VIP_OFFER_FIELD(T, slotWidth), VIP_OFFER_FIELD(T, slotHeight), \
        VIP_OFFER_FIELD(T, modelRotation), VIP_OFFER_FIELD(T, modelScale)

class DiamondVipPopup : public VipOfferPopupBase {
    ENG_MESSAGES(DiamondVipPopup, M("OnConnectClicked", &DiamondVipPopup::OnConnectClicked),
                 M("OnClickBigCollider", &DiamondVipPopup::OnClickBigCollider),
                 M("ClickClose", &DiamondVipPopup::ClickClose))
  public:
    static constexpr const char* NAME = "DiamondVipPopup";
    eng::Node* DragonLabel = nullptr;
    // The privilege lines with the dragon note; laid out again at each show. Without the note the
    // lines close up: the table moves up by tightTextTableRaise and its rows' padding shrinks to
    // tightTextTablePaddingY (layout units), from the place and padding of its layout.
    ui::Table* TextTable = nullptr;
    float tightTextTableRaise = 16.0f;
    float tightTextTablePaddingY = 1.0f;
    std::vector<eng::Node*> carrierDecorations;

    // Queues the popup unless the ten-times score item is bought.
    static void ShowPopup();
    static void ShowPopup2();
    static std::string ButtonLabel();

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnConnectClicked();
    void OnClickBigCollider();
    void ClickClose();
    void RefreshUI();
    void VipBuyCallback(int code);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // The note shown or the lines closed up, from the table's layout place and padding.
    void LayOutTextTable(bool withNote);

    eng::ScopedConnection buy_;
    // The text table's place and padding as laid out, taken at its first layout.
    bool tableTaken_ = false;
    eng::Vec3 tableOrigin_;
    eng::Vec2 tablePadding_;
};

class DiamondVipPopup2 : public VipOfferPopupBase {
    ENG_MESSAGES(DiamondVipPopup2, M("OnConnectClicked", &DiamondVipPopup2::OnConnectClicked),
                 M("OnClickBigCollider", &DiamondVipPopup2::OnClickBigCollider),
                 M("ClickClose", &DiamondVipPopup2::ClickClose))
  public:
    static constexpr const char* NAME = "DiamondVipPopup2";
    static inline std::function<void()> onShow_;
    eng::Color btnDisableColor_{0.51f, 0.51f, 0.51f, 1};

    static std::string ButtonLabel(bool reBuyOffered);
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnConnectClicked();
    void OnClickBigCollider();
    void ClickClose();
    void RefreshUI();
    void VipBuyCallback(int code);
    void GetDaily_Diamond();
    void SetReBuy();
    // The re-buy check of the reopened popup: offered (and marked) in a later calendar month.
    bool ReBuyCheck();
    bool reBuyOffered() const { return reBuyOffered_; }
    bool collectInFlight() const { return !canGetDaily_; }
    static void registerType();
    // Today's keys and coins, kept with the rewards waiting to be revealed and the paid mark (saved);
    // needs no popup.
    static void KeepDailyRewards();

  private:
    void Buy(bool countClick);
    eng::Color btnOriginColor_{1, 1, 1, 1}, btnOverlayOriginColor{1, 1, 1, 1};
    bool canGetDaily_ = true;
    bool reBuyOffered_ = false;
    // The status read after a collect this popup paid is still to come.
    bool readAfterCollect_ = false;
    eng::ScopedConnection buy_, update_;
};

class SuperGoldVipPopup : public VipOfferPopupBase {
    ENG_MESSAGES(SuperGoldVipPopup, M("OnConnectClicked", &SuperGoldVipPopup::OnConnectClicked),
                 M("OnClickBigCollider", &SuperGoldVipPopup::OnClickBigCollider),
                 M("ClickClose", &SuperGoldVipPopup::ClickClose),
                 M("ShowSuperGoldTipPopup", &SuperGoldVipPopup::ShowSuperGoldTipPopup))
  public:
    static constexpr const char* NAME = "SuperGoldVipPopup";
    std::string keysTemplate = "Prefabs/Celebration/Rewards/Key";
    std::string boardTemplate = "Prefabs/Celebration/Rewards/PowerupHoverboard";
    ui::Sprite* keysBg = nullptr;
    ui::Sprite* boardBg = nullptr;
    eng::Vec3 offsetKeys{0, 0, 0}, rotationKeys{0, 150, 0}, scaleKeys{160, 160, 160};
    eng::Vec3 offsetBoard{0, 0, 0}, rotationBoard{0, 120, 20}, scaleBoard{160, 160, 160};
    eng::Node* CuObj = nullptr;
    eng::Node* CTObj = nullptr;
    eng::Ref<eng::Node> keysModel, boardModel;
    // A coin prop the layout may carry: the popup never makes one, and Hide clears one it finds.
    std::string coinsTemplate;
    ui::Sprite* coinsBg = nullptr;
    eng::Vec3 offsetCoins{0, 0, 0}, rotationCoins{0, 0, 0}, scaleCoins{160, 160, 160};
    eng::Ref<eng::Node> coinsModel;

    // The card the popup sells by the SIM: the diamond CT card with a China Telecom SIM, else super gold.
    static bool TelecomVariant();
    // The offer it shows (package, label, exposure): the diamond CT card's for every SIM but China
    // Unicom's (a China Mobile SIM sees the diamond CT card's price and buys super gold).
    static bool ShowsTelecom();
    // The diamond CT card and its product, or the super gold card and its China Unicom product.
    static VIP& Card(bool telecom);
    static std::string Product(bool telecom);
    static int VariantPackageType();
    static std::string ButtonLabel();

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnConnectClicked();
    void OnClickBigCollider();
    void ClickClose();
    void ShowSuperGoldTipPopup();
    void RefreshUI();
    void VipBuyCallback(const PurchaseOrder& order);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetupProp(eng::Ref<eng::Node>& slot, const std::string& path, ui::Sprite* host, eng::Vec3 offset,
                   eng::Vec3 rotation, eng::Vec3 scale);
    void SetupCharacterSlot();
    std::string orderId_;
    eng::ScopedConnection bought_;
};
