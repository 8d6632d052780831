#pragma once
// "RedPacketPopup", where the player opens today's next red packet: the avatar, nickname and packets
// left, an open button that shakes (and, for the day's first packets as the online settings say, asks
// for a rewarded video first), a two-second spin while it opens, the rules, and once per UTC day a
// share that gives one key.
//
// RedPacketCelebrationButtonHelper: the free and buy buttons inside the celebration popup while it
// reveals a red-packet award not paid yet. The buy button starts the award's purchase and pays only
// that order's delivery (RedPacketManager fixes the packet when the purchase starts).
//
// Ownership: both are components of their layouts; the video and purchase handlers are connections
// they hold. Main thread only.
#include <string>

#include "engine/codec/Png.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class AvatarItem;
class CelebrationPopup;
class CelebrationReward;
namespace UI::Generic::Layout {
class Layout;
}  // namespace UI::Generic::Layout
struct PurchaseOrder;

class RedPacketPopup : public UIPopUpScreen {
    ENG_MESSAGES(RedPacketPopup, M("OnClickOpen", &RedPacketPopup::OnClickOpen),
                 M("OnClickRule", &RedPacketPopup::OnClickRule),
                 M("OnCloseRule", &RedPacketPopup::OnCloseRule),
                 M("OnClickShare", &RedPacketPopup::OnClickShare), M("OnClose", &RedPacketPopup::OnClose))
  public:
    static constexpr const char* OPEN_SPRITE_NAME = "red_packet_open";
    static constexpr const char* VIDEO_SPRITE_NAME = "red_packet_video";

    eng::Node* m_rulePanel = nullptr;
    ui::Label* m_ruleLabel = nullptr;
    UI::Generic::Layout::Layout* m_ruleLayout = nullptr;
    AvatarItem* m_avatarItem = nullptr;
    ui::Label* m_nameLabel = nullptr;
    ui::Label* m_remainLabel = nullptr;
    ui::Sprite* m_openBtn = nullptr;
    eng::Node* m_shareBtn = nullptr;
    eng::Node* m_maskPanel = nullptr;
    // The picture sent with the share (a red envelope with its gold seal), drawn when the popup is made.
    codec::RgbaImage m_shareIcon;
    std::string m_iconBuffer;
    eng::Vec2 m_originalOpenBtnPos{};

    void Init() override;
    void Show() override;
    void onDisable() override;
    bool CanShowVideo() const;
    void OnClickOpen();
    void VideoSucceed(const std::string& id);
    void StartOpen();
    void OnClickRule();
    void OnCloseRule();
    void OnClickShare();
    void OnClose();
    // The share picture as PNG, made on first use and kept.
    const std::string& GetIconBuffer();
    // The share picture itself.
    static codec::RgbaImage DrawShareIcon();
    // "今日剩 {0} 个"
    static std::string RemainText();
    // Whether the share button shows now: another UTC day than the last share, and the switch on.
    static bool CanShare();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine ShakeAnimation();
    eng::Routine OpenAnimation();
    eng::ScopedConnection video_;
};

class RedPacketCelebrationButtonHelper : public eng::Script {
    ENG_MESSAGES(RedPacketCelebrationButtonHelper,
                 M("OnClickFreeButton", &RedPacketCelebrationButtonHelper::OnClickFreeButton),
                 M("OnClickBuyButton", &RedPacketCelebrationButtonHelper::OnClickBuyButton),
                 M("OnClickCancelButton", &RedPacketCelebrationButtonHelper::OnClickCancelButton))
  public:
    // The row of the buttons: shown or hidden as a whole, lined up again after each showing.
    UI::Generic::Layout::Layout* m_layout = nullptr;
    eng::Node* m_freeButton = nullptr;
    eng::Node* m_buyButton = nullptr;
    ui::Label* m_priceLabel = nullptr;
    ui::Label* m_originalPriceLabel = nullptr;
    CelebrationPopup* m_celebraionPopup = nullptr;

    void ShowButtons(CelebrationPopup* popup, const CelebrationReward& reward);
    void DisableButtons();
    void OnClickFreeButton();
    void OnClickBuyButton();
    void OnClickCancelButton();
    void PurchaseSucceed(const PurchaseOrder& order);
    void PurchaseFail(const PurchaseOrder& order);
    void DrawAward();
    // The order the buy button started (empty: none runs).
    const std::string& orderId() const { return orderId_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Unsubscribe();
    std::string orderId_;
    eng::ScopedConnection delivered_, failed_;
};

namespace redpacket {
void registerTypes();
}
