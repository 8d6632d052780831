#pragma once
// The treasure screen ("TreasureScreen": the four worn slots, the grid count, the draw, upgrade and
// slot hints) and the draw popup ("TreasureLotteryPop": the hero and myth chests, their prices,
// tickets, free timers on the server's clock and guarantee labels). Both read everything from the
// profile and the treasure manager at each redraw; the draws themselves are TreasureMgr::Draw.
//
// Ownership: components of their layouts; widget fields are links into them. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
class WearTreasureItem;
class TreasureDesItem;

class TreasureScreen : public UIScreen {
    ENG_MESSAGES(TreasureScreen, M("OnClickSlot1", &TreasureScreen::OnClickSlot1),
                 M("OnClickSlot2", &TreasureScreen::OnClickSlot2),
                 M("OnClickSlot3", &TreasureScreen::OnClickSlot3),
                 M("OnClickSlot4", &TreasureScreen::OnClickSlot4),
                 M("OnClickMgr", &TreasureScreen::OnClickMgr),
                 M("OnClickTujian", &TreasureScreen::OnClickTujian),
                 M("OnClickUpgrade", &TreasureScreen::OnClickUpgrade),
                 M("OnClickLottery", &TreasureScreen::OnClickLottery),
                 M("OnClickRule", &TreasureScreen::OnClickRule))
  public:
    static inline TreasureScreen* Instance = nullptr;
    std::vector<WearTreasureItem*> WearTreasureSet;
    ui::Label* TreasureNumLabel = nullptr;
    eng::Node* UpdategradeTip = nullptr;
    eng::Node* LotteryFree = nullptr;
    eng::Node* LotteryAdd = nullptr;
    std::vector<eng::Node*> selectRedTip;
    eng::Node* TurboBg = nullptr;

    void start() override { Instance = this; }
    void onDestroy() override;
    void Show() override;
    void UpdateUI();
    void UpdateWearTreasureItems();
    void UpdateWearTreasureItem(int pos, int nId);
    void UpdateUnWearTreasureItem(int pos);
    // A slot's choose or change button (slot number + 1): the select popup for that slot.
    void OnClickSlot(int slot);
    void OnClickSlot1() { OnClickSlot(1); }
    void OnClickSlot2() { OnClickSlot(2); }
    void OnClickSlot3() { OnClickSlot(3); }
    void OnClickSlot4() { OnClickSlot(4); }
    void OnClickMgr();
    void OnClickTujian();
    void OnClickUpgrade();
    void OnClickLottery();
    void OnClickRule();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    WearTreasureItem* Cell(int pos) const;
};

class TreasureLotteryPop : public UIPopUpScreen {
    ENG_MESSAGES(TreasureLotteryPop, M("OnClickHeroLottery", &TreasureLotteryPop::OnClickHeroLottery),
                 M("OnClickMythLottery", &TreasureLotteryPop::OnClickMythLottery),
                 M("OnClickAddTreasureKey", &TreasureLotteryPop::OnClickAddTreasureKey),
                 M("OnClickTreasureMgrBtn", &TreasureLotteryPop::OnClickTreasureMgrBtn),
                 M("OnClickTujianBtn", &TreasureLotteryPop::OnClickTujianBtn),
                 M("OnClickCloseBtn", &TreasureLotteryPop::OnClickCloseBtn),
                 M("ClickProbabilityHandler", &TreasureLotteryPop::ClickProbabilityHandler),
                 M("OnClickMessageItemBox", &TreasureLotteryPop::OnClickMessageItemBox),
                 M("ShowBuyMessagebox", &TreasureLotteryPop::ShowBuyMessagebox),
                 M("OnclickMessageboxOk", &TreasureLotteryPop::OnclickMessageboxOk),
                 M("OnClickMessageboxClose", &TreasureLotteryPop::OnClickMessageboxClose))
  public:
    static constexpr const char* SERVER_TIME = "/game/systime";
    static inline TreasureLotteryPop* Instance = nullptr;
    ui::Label* treasureKeyLabel = nullptr;
    ui::Label* treasureNumLabel = nullptr;
    ui::Label* heroPriceLabel = nullptr;
    ui::Label* mythPriceLabel = nullptr;
    eng::Node* heroFreeMark = nullptr;
    eng::Node* mythFreeMark = nullptr;
    ui::Label* heroTicketLabel = nullptr;
    ui::Label* mythTicketLabel = nullptr;
    eng::Node* heroNoTicket = nullptr;
    eng::Node* mythNoTicket = nullptr;
    ui::Label* heroCountdown = nullptr;
    ui::Label* mythCountdown = nullptr;
    ui::Label* heroGuarantee = nullptr;
    ui::Label* mythGuarantee = nullptr;
    ui::Label* mythDaysLabel = nullptr;
    eng::Node* probAddPanel = nullptr;
    eng::Node* doubleBanner = nullptr;
    // The currency icons beside the prices; a free chest shows its price text without one.
    eng::Node* heroPriceIcon = nullptr;
    eng::Node* mythPriceIcon = nullptr;
    // The raised-odds panel's three cells: the treasures of the server's weights, each cell's node
    // named after the real id it shows ("-1" when empty); a tap shows that treasure in the detail box.
    std::vector<TreasureDesItem*> probCells;
    eng::Node* messageItemBox = nullptr;
    TreasureDesItem* messageItem = nullptr;
    // The popup's frame, where the treasure-key box is anchored.
    ui::Widget* outline = nullptr;
    // The purchase box: its question, and the treasure-key product it offers (1 to 3).
    eng::Node* buyMessageBox = nullptr;
    ui::Label* buyMessageLabel = nullptr;
    int buyKeyType = 0;
    // A purchase started from the box: the popup reopens itself once its keys are delivered.
    bool isNeedPopUI = false;

    bool isHeroLotteryFree = false;
    bool isMythLotteryFree = false;
    bool hadOnline = false;
    bool hadMythOnline = false;
    std::int64_t serverTime = 0;

    static void Open();
    void start() override;
    void onDestroy() override;
    void Init() override;
    void Show() override;
    void update() override;
    void UpdateUI();
    void RequestServerTime();
    // The server's clock arrived (seconds since 1970 UTC): decides which chest is free and starts the
    // countdowns. Nothing when the popup is not visible.
    void OnServerTime(std::int64_t systime);
    // The guarantee label of a chest for a draw count.
    static std::string GuaranteeText(bool hero, int count);
    void OnClickHeroLottery();
    void OnClickMythLottery();
    void OnClickAddTreasureKey();
    void OnClickTreasureMgrBtn();
    void OnClickTujianBtn();
    void OnClickCloseBtn();
    void ClickProbabilityHandler();
    // A raised-odds cell: its treasure's level-0 entry in the detail box (nothing for an empty cell).
    void OnClickItem(eng::Node& cell);
    void OnClickMessageItemBox();
    // The purchase box for treasure-key product 1, 2 or 3: price and amount (with a running sale's bonus
    // of its tier); another type does nothing.
    void ShowBuyMessagebox(int keytype);
    // Starts the offered product's payment; the box hides in any case.
    void OnclickMessageboxOk();
    void OnClickMessageboxClose();
    // Treasure keys were bought while the popup exists: the balances and chests are drawn again, and a
    // purchase started from the box reopens the popup a moment later.
    void BuyCallBack();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // The cells' taps and the purchases; a copy of the popup (a clone) starts without any.
    struct Subscriptions {
        std::vector<eng::ScopedConnection> list;
        Subscriptions() = default;
        Subscriptions(const Subscriptions&) {}
        Subscriptions& operator=(const Subscriptions&) { return *this; }
    } subs_;
    void DoLottery(bool hero);
    void ShowProbCells();
    // A chest's price with its currency icon, or the free text alone.
    void PricedLook(ui::Label* price, eng::Node* icon, std::optional<eng::Vec3>& at, bool priced);
    std::optional<eng::Vec3> heroPriceAt_, mythPriceAt_;
    void ShowCountdowns();
    double serverTimeAt_ = 0;  // real seconds when serverTime arrived
    double reopenAt_ = -1;     // real seconds when the popup reopens after a purchase (-1: none)
    std::int64_t shownSecond_ = -1;
};

class TreasureRulePopup : public UIPopUpScreen {
    ENG_MESSAGES(TreasureRulePopup, M("OnClickCloseBtn", &TreasureRulePopup::OnClickCloseBtn))
  public:
    static void Open();
    void OnClickCloseBtn();
    static void registerType();
};

namespace treasurescreens {
void registerTypes();
}
