#pragma once
// The coin shop: "CoinsUI_shop" (a screen of the shop menu), "CoinsUI_quick" (a popup over any screen
// or a run) and "CoinsUI_quick_Pause" (the pause variant, key packs only). The standard list holds the
// head (the "store" title row, or the first-purchase banner above the list), the sale banner "005"
// into which discounted packs move, the gift-bundle row and one row per coin or key pack of the tier
// list (coins and keys tier 4 only with "shouShowInAppData100", coins tier 555 only with
// "ShowCoinsTier555"). Rows are named by a running counter "000", "001", ...; the head is "004".
// When the server lists direct-payment rows (and the channel is no phone operator's) the shop shows
// the direct-payment view instead: a pay tab of the server rows (those with a running bonus first)
// and a message tab of the packs. The list is rebuilt on every show and on every change of the used
// shop bonuses. Each row buys through its own order (CoinButtonHelper, ThirdCoinButtonHelper).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class FirstPurchaseBonusCharacterHelper;
namespace ui {
class Widget;
}
namespace UI::Generic::Layout {
class VerticalLayout;
}

// The script sits beside the layout's screen component (a screen for "CoinsUI_shop", a popup for the
// two others): it sets up once when first shown, fills at every show and lets go at every hide.
class MonthCardButton;

class CoinScreen : public eng::Script {
    ENG_MESSAGES(CoinScreen, M("OnClickCloseButton", &CoinScreen::OnClickCloseButton),
                 M("OnClickTabXiaoMiPayWeChat", &CoinScreen::OnClickTabXiaoMiPayWeChat),
                 M("OnClickTabXiaoMiPayWeChat1", &CoinScreen::OnClickTabXiaoMiPayWeChat1),
                 M("OnClickTabXiaoMiPayMessage", &CoinScreen::OnClickTabXiaoMiPayMessage))
  public:
    static constexpr const char* COINS_SCREEN = "CoinsUI_shop";
    static constexpr const char* COINS_POPUP = "CoinsUI_quick";
    static constexpr const char* COINS_POPUP_PAUSE = "CoinsUI_quick_Pause";
    static constexpr int FIRST_PURCHASE_BONUS_BANNER_WIDTH = 330;
    static constexpr int FIRST_PURCHASE_BONUS_BANNER_HEIGHT = 82;
    // The VIVO three-tab view: the looks of the two outer tabs, and the hit area of each of them.
    static constexpr int kVivoTabWidth = 197;
    static constexpr int kVivoTabHitWidth = 77;
    static constexpr int kVivoTabHitHeight = 40;
    // The two board products lead the tier list; the pack lists start at the first key tier.
    static constexpr std::size_t kFirstPackTier = 2;

    // Templates.
    std::string coinPrefab = "Prefabs/UI/CoinShop/CoinPackRow";
    std::string thirdProductItemPrefab = "Prefabs/UI/CoinShop/ThirdProductRow";
    // Empty: no treasure-key packs.
    std::string treasureKeyProductItemPrefab;
    std::string listTitleComponent = "Prefabs/UI/CoinShop/ListTitle";
    std::string ShopBanner = "Prefabs/UI/CoinShop/ShopBanner";
    std::string spacerPrefab = "Prefabs/UI/CoinShop/Spacer";
    std::string _firstPurchaseBonusBannerPrefab = "Prefabs/UI/CoinShop/FirstPurchaseBanner";
    // Empty: no such rows. The platform's rows are shown on one channel only.
    std::string NewGiftPrefab;
    // The month card's entry, a row of the standard list in the layout (none in the pause variant): kept
    // by every refill under its own name and redrawn at every show (weak: the row removes itself after
    // the card's last collect).
    eng::Ref<MonthCardButton> monthCardButton;
    // Rows of the standard list that outlive every refill too (may be empty).
    std::vector<eng::Node*> customizationButtonList;
    std::string viravevGiftPrefab;
    std::string viravevRafflePrefab;
    // The standard list and the direct-payment view.
    eng::Node* _table = nullptr;
    eng::Node* _parentDragPanel = nullptr;
    eng::Node* _dynamicContentRoot = nullptr;
    // Stacks the dynamic content above the list: aligned after every standard fill and after the list's
    // geometry changed.
    UI::Generic::Layout::VerticalLayout* _dynamicContentVerticalLayout = nullptr;
    eng::Node* goXiaoMi = nullptr;
    eng::Node* tableWeChat = nullptr;
    eng::Node* parentDragPanelWeChat = nullptr;
    eng::Node* tableMessage = nullptr;
    eng::Node* parentDragPanelMessage = nullptr;
    ui::Sprite* goXiaoMiTabWeChatActive = nullptr;
    ui::Sprite* goXiaoMiTabWeChatInactive = nullptr;
    ui::Label* labelXiaoMiTabWeChat = nullptr;
    ui::Sprite* goXiaoMiTabMessageActive = nullptr;
    ui::Sprite* goXiaoMiTabMessageInactive = nullptr;
    ui::Label* labelXiaoMiTabMessage = nullptr;
    // The second pay tab, shown on the VIVO channel only.
    eng::Node* tableWeChat1 = nullptr;
    eng::Node* parentDragPanelWeChat1 = nullptr;
    ui::Sprite* goXiaoMiTabWeChatActive1 = nullptr;
    ui::Sprite* goXiaoMiTabWeChatInactive1 = nullptr;
    ui::Label* labelXiaoMiTabWeChat1 = nullptr;
    eng::Node* tabWeChat2 = nullptr;
    // Set on the first show on the VIVO channel, never cleared.
    bool isVivoView = false;
    bool isCoins_shop = false;
    bool isCoinScreenPauseUI = false;
    // The quick coin box shows its exchange counter (nothing else of it shows here).
    bool showExChange = false;
    // The coin box's anchor (the top of the screen when unset), the first tab's new-content badge and
    // a container that stays off.
    ui::Widget* _outline = nullptr;
    eng::Node* goXiaoMiTabBreadCrumb = nullptr;
    eng::Node* ThreeWayContainer = nullptr;
    float rowSpacing = 92;

    int numberOfObjects = 0;
    int counterForElementsOnDisplay = 0;
    bool firstRun = true;
    eng::Ref<eng::Node> _firstPurchaseBonusBannerGo;
    // The gift-bundle row of the last fill.
    eng::Node* newGiftButton = nullptr;
    // Raised at the end of every standard fill.
    eng::Event<> coinScreenHasAppeared;
    // The dynamic content was aligned once after a change of the list's geometry.
    bool _hasUpdatedGeometryOnce = false;

    // One-shot statics of the flows that open the quick shop.
    static inline bool isPopupInGame = false;
    static inline bool isPopupInGameForHoverboard = false;
    static inline std::function<void()> onClose;

    void Init();
    void Show();
    void Hide();
    void RefreshCurrencyEarners();
    void FillTable();
    void FillXiaoMiTable();
    void FillXiaoMiTable1();
    void OnRefreshVovoWachatView();
    void OnClickTabXiaoMiPayWeChat1();
    void FillMessageTable();
    bool CheckDiscount() const;
    void OnClickTabXiaoMiPayWeChat();
    void OnClickTabXiaoMiPayMessage();
    void OnClickCloseButton();
    // A platform row was collected: it leaves the list.
    void OnBuyCustomizationSuccess(eng::Node& row);
    // The standard list's geometry changed (its rows were laid out): the dynamic content is aligned on the
    // next frame (the first time, and every time in the shop menu's variant).
    void OnPanelGeometryUpdated();
    // Lets the frames pass, then brings the standard list back to its top.
    eng::Routine MoveScrollPanelAtTop(int delayFrames);
    // Whether the tier list's entry is left out by the tier-4 and tier-555 rules.
    static bool SkipTier(const std::string& id, bool coins555Rule);
    // Whether a row found under the banner's name may take the discounted products of its list in (the
    // sale banner "005" of the standard list, the head "004" of a pay tab): any row but a product's own.
    // The packs of the message tab are named from "005" and the treasure-key packs of the first pay tab
    // from "004"; none of them is a banner.
    static bool GathersProducts(const eng::Node& row);
    // The row of `list` named `name` that gathers products (the last such, as the list is read), or null:
    // where a discounted product of the list moves to.
    static eng::Node* GatheringRow(const eng::Node* list, std::string_view name);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    FirstPurchaseBonusCharacterHelper* Banner() const;
    // Treasure-key packs are sold with a SIM card and the online switch, when the layout has their row.
    bool TreasureKeysOffered() const;
    void MakeTreasureRows(eng::Node& table);
    // A row of the template under the table, named by the counter unless `named` is false (the counter
    // advances either way).
    eng::Node* MakeRow(const std::string& prefab, eng::Node& table, bool named = true);
    // Destroys the table's rows but those of `kept`.
    void ClearTable(eng::Node* table, const std::vector<eng::Node*>& kept = {});
    // Aligns the dynamic content's vertical layout now and, unless once, on the next frame.
    void AlignDynamicContent(bool once);
    void Reposition(eng::Node* table);
    // 0 the first pay tab, 1 the second, 2 the message tab.
    void SelectTab(int tab);
    void FillPayTable(eng::Node& table, int payType, bool treasureKeys);
    // Sizes the row's hit area ("Hit") to 290 by 64; false when the row has none.
    static bool SizeHitArea(eng::Node& row);
    // The sale banner of the standard list's last fill, when it made one.
    eng::Ref<eng::Node> saleBanner_;
    // bonusEnded_ is connected once Show made its one-time subscriptions: from then on the standard list's
    // layout reports its geometry changes.
    eng::ScopedConnection recharge_, purchased_, popupShown_, popupClosed_, bonusEnded_;
    bool inited_ = false;
};

namespace coinshop {
// The coin shop's screen, rows and popups.
void registerTypes();
}  // namespace coinshop
