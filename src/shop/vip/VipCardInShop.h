#pragma once
// The shop entry of one VIP membership card, in the upgrades shop and the advanced shop popup. One class
// serves five kinds: the gold card, the white gold card (the month card), the super gold card (China
// Unicom), the diamond CT card (China Telecom) and the super VIP card. A card shows its title, price
// line, description and icon, switches between its buy, collect and collected looks, starts purchases
// through the purchase manager, and sends the daily collect to the VIP server.
//
// Money and rewards: a purchase is paid by the VIP manager (or the month card's manager) once, on its
// own order; the card's announcement and a caller's completion step run only once that very order was
// delivered and the server confirmed the card, and are dropped when the order fails. A daily collect
// grants only on the answer of its own update request, and a failed one drops the pending grant. The
// monthly re-buy after a collect is an offer: the card's buy look and an "again" line, paid only when the
// player taps (the desktop store stand-in pays a started purchase with no confirming tap, so starting
// one from a collect would charge the player unasked). Main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui
class VIP;
struct PurchaseOrder;

class VipCardInShop : public eng::Script {
    ENG_MESSAGES(VipCardInShop, M("OnClick", &VipCardInShop::OnClick),
                 M("OnClickCTVipRule", &VipCardInShop::OnClickCTVipRule))
  public:
    enum class CardType : std::int32_t {
        Gold = 0,
        WhiteGold = 1,
        SuperGold = 2,
        DiamondCT = 3,
        SuperVip = 4
    };
    static constexpr int kKinds = 5;

    // What a refresh draws, worked out from the state alone (the tests read it without a layout).
    struct Look {
        std::string title, priceLine, description, icon, iconBg;
        int state = 0;            // 0 buy, 1 collect, 2 collected
        int clickState = -1;      // -1 nothing, 0 buy, 1 collect
        bool storePrice = false;  // the price line is the store's price (Google channel)
        bool waiting = false;     // the price is still loading (Google channel)
        bool showIcon = false;    // the super gold card's extra icon
        bool showRule = false;    // the diamond CT card's rule button
        bool touchable = true;
    };
    static Look LookOf(CardType type);
    // The fixed look of each kind: title string id, icon and icon background sprites, and the buy
    // look's description string id (gold, white gold and super VIP cards).
    static const std::map<CardType, std::string>& TitleDict();
    static const std::map<CardType, std::string>& IconDict();
    static const std::map<CardType, std::string>& IconBGDict();
    static const std::map<CardType, std::string>& DescDict();

    ui::Label* labelTitle = nullptr;
    ui::Label* labelTitleRight = nullptr;
    ui::Label* labelDescription = nullptr;
    ui::Label* labelCoins = nullptr;
    ui::Label* labelKeys = nullptr;
    ui::Label* labelWithoutAd = nullptr;
    ui::Label* labelReward = nullptr;
    ui::Label* labelRewardTitle = nullptr;
    ui::Label* labelRewardCoins = nullptr;
    ui::Label* labelRewardKeys = nullptr;
    ui::Label* labelRewardCoins_2 = nullptr;
    ui::Label* labelNetworkProblemLeft = nullptr;
    ui::Label* labelNetworkProblemRight = nullptr;
    ui::Label* labelNetworkConnectingLeft = nullptr;
    ui::Label* labelNetworkConnectingRight = nullptr;
    ui::Label* discountLabel = nullptr;
    ui::Label* labelReBuy = nullptr;
    eng::Node* goToBuy = nullptr;
    eng::Node* goToCollect = nullptr;
    eng::Node* goCollected = nullptr;
    eng::Node* Collect_CoinObj = nullptr;
    eng::Node* Collect_KeyObj = nullptr;
    eng::Node* goIcon = nullptr;
    eng::Node* goDiscount = nullptr;
    eng::Node* m_waitObject = nullptr;
    eng::Node* m_btnCTRule = nullptr;
    ui::Sprite* IconSprite = nullptr;
    ui::Sprite* IconBgSprite = nullptr;
    ui::Sprite* sprite1Fill = nullptr;
    ui::Sprite* discountSticker = nullptr;
    ui::Button* touchArea = nullptr;

    int buttonClickState = -1;

    void Init(CardType ct);
    void Refresh();
    void RefreshWhiteGold() { Refresh(); }
    CardType type() const { return cardType_; }
    int CardState() const { return StateOf(cardType_); }
    int Price() const { return PriceOf(cardType_); }
    std::string GetDescText(int state) const { return DescOf(cardType_, state); }
    void SwitchButtonState(int state);
    void OnClick();
    void OnClickCTVipRule();
    // The product that buys the card (the white gold card: the month card on sale).
    std::string productId() const;
    // The shop's card of a kind, while one lives.
    static VipCardInShop* ShopCard(CardType type);

    static int StateOf(CardType type);
    static int PriceOf(CardType type);
    static std::string DescOf(CardType type, int state);
    static VIP* CardOf(CardType type);

    // Purchase starters; `callback` runs once after this purchase's own order was delivered and the VIP
    // server confirmed the card. A second start within 0.2 s of real time is ignored. False when
    // nothing was started.
    static bool BuyGold(const std::string& title, std::function<void()> callback);
    static bool BuySuperGold(const std::string& title, std::function<void()> callback);
    static bool BuyDiamondCT(const std::string& title, std::function<void()> callback);
    void BuyWhiteGold();

    // The monthly re-buy after a collect: in a later calendar month than the last purchase and the last
    // offer, the card is offered again (marked, and shown in its buy look with the "again" line); the
    // purchase waits for the player's tap. True when the offer was made.
    static bool ReBuy_Gold();
    static bool ReBuy_SuperGold();
    static bool ReBuy_DiamondCT();
    static bool ReBuy_WhiteGold();
    // The offer stands (kept in the preference store) until the player taps the card, or until a
    // purchase of the card is delivered in the current month by any road.
    static bool ReBuyOffered(CardType type);

    // Daily grants (run by the card's own successful collect).
    static void GetDaily_Gold();
    static void GetDaily_SuperGold();
    static void GetDaily_DiamondCT();
    // Whether a collect or a buy of the kind waits for its answer.
    static bool CollectPending(CardType type) {
        const std::function<void()>* c = CollectActionOf(type);
        return c && static_cast<bool>(*c);
    }
    static bool BuyPending(CardType type) {
        const PendingBuy* b = BuyActionOf(type);
        return b && !b->orderId.empty();
    }
    // The status read after a month card purchase redraws the card that bought it.
    static bool MonthCardRedrawPending() {
        return static_cast<bool>(checkCollectMonthCardRewardCallbackAction_);
    }

    static void ResetForTests();
    void onEnable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    struct PendingBuy {
        std::string orderId;
        std::function<void()> action;
        eng::ScopedConnection confirmed, failed;
    };
    static std::size_t Slot(CardType t) { return static_cast<std::size_t>(t); }
    // The pending buy and collect of a kind that has them (the gold, super gold and diamond CT cards);
    // null for the others.
    static PendingBuy* BuyActionOf(CardType type);
    static std::function<void()>* CollectActionOf(CardType type);
    // The one-shot listener for the status read after a taken collect (gold, super gold, diamond CT).
    static eng::ScopedConnection& CollectReadOf(CardType type);
    static void AfterCollectRead(CardType type, int code);
    static inline eng::ScopedConnection collectRead_[3];
    static void CheckCollectMonthCardRewardCallback();
    static bool StartBuy(CardType type, const std::string& title, std::function<void()> callback);
    static void StartCollect(CardType type);
    static void OnBuyConfirmed(CardType type, int code);
    static void Announce(CardType type);
    static bool ReBuy(CardType type);
    static std::string ReBuyOfferedKey(CardType type);
    static void SetReBuyOffered(CardType type, bool on);
    void CollectMonthCardRewardCallback(bool ok);
    void BuyMonthCardFromSDKSuccessfullyCallback(const PurchaseOrder& order);
    void FillMonthCardTexts();

    CardType cardType_ = CardType::Gold;
    bool inited_ = false;
    bool firstEnable_ = true;
    std::string whiteGoldOrder_;
    eng::ScopedConnection googlePrice_, monthBought_, monthCollect_;
    // The shop's card of each kind (the last one made); empty once that card is gone.
    static inline eng::Ref<VipCardInShop> instance_, instance_WhiteGold_, instance_SuperGold_,
        instance_DiamondCT_, instance_SuperVip_;
    static eng::Ref<VipCardInShop>& InstanceOf(CardType type);
    // Each holds at most one action: a buy waits for its own order (a new buy replaces it), a collect
    // for the answer of its own request (a second collect of the kind is refused meanwhile).
    static inline PendingBuy vipBuyAction_, vipSuperGoldBuyAction_, vipDiamondCTBuyAction_;
    static inline std::function<void()> vipCallbackAction_, vipSuperGoldCallbackAction_,
        vipDiamondCTCallbackAction_, checkCollectMonthCardRewardCallbackAction_;
    static inline eng::ScopedConnection checkCollectMonthCardReward_;
    static inline double lastTime_ = -1000;
};
