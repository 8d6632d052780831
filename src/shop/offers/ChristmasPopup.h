#pragma once
// "ChristmasPopup": six fixed Christmas items sold page by page, two characters and two boards for
// money, a character-and-board pair and a board for keys. A row shows its item's model, name and price
// with a buy button, or a got mark once the item is owned; a countdown runs to the end of elfnimble's
// availability. The show check opens the popup once per installation, while the switch
// "MultiCharAndBoardButton" is on, elfnimble is active and something of the sale is not owned.
//
// Money items buy their own single-item product through the purchase ledger: the delivery of that
// order grants the item, once, and the row hears only that order. Key items are charged and granted
// at once, and the profile saved. Pages round up: a partial last page is reachable and its rows past
// the list are hidden.
//
// Ownership: the layout owns the rows; the popup's model stage owns the rows' models.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "shop/iap/PurchaseLedger.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Clip;
}  // namespace eng
namespace ui {
class Label;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic
namespace UI::Generic::Layout {
class HorizontalLayout;
}  // namespace UI::Generic::Layout
class UIModelStage;
class ChristmasPopup;

// One item of the sale.
struct ChristmasPackageData {
    enum class PriceType { None = 0, Coin = 1, Key = 2, RMB = 3 };
    // The price shown; for key items also the keys charged.
    int price = 0;
    PriceType priceType = PriceType::None;
    std::optional<Characters::CharacterType> characterType;
    std::optional<Rovurirediz::BoardType> boardType;

    // Owned: the character is complete or the board unlocked (a pair counts as owned with either).
    bool Owned() const;
    // The character's and the board's member names joined by ",", as the analytics report them.
    std::string LogText() const;
};

// One row of a page.
class ChristmasItem : public eng::Script {
    ENG_MESSAGES(ChristmasItem, M("OnClickBuy", &ChristmasItem::OnClickBuy))
  public:
    ui::Label* m_nameLabel = nullptr;
    eng::Node* m_bg = nullptr;
    eng::Node* m_buyButton = nullptr;
    eng::Node* m_gotButton = nullptr;
    eng::Node* m_currencyIcon = nullptr;
    ui::Label* m_priceLabel = nullptr;
    // The currency icon and the price, lined up again once the price is set.
    UI::Generic::Layout::HorizontalLayout* m_priceLayout = nullptr;

    // Draws the row for the item; the popup lends its model stage.
    void Init(const ChristmasPackageData& data, ChristmasPopup& popup);
    void OnClickBuy();
    const ChristmasPackageData& data() const { return m_data; }
    // The product of the money purchase waiting for its answer (empty: none).
    const std::string& pendingProduct() const { return product_; }
    // The store product a money item is bought with (empty for a key item or an item no product sells);
    // its booked price is the price the row shows and charges.
    std::string MoneyProduct() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // How long the dance waits for its model to stand.
    static constexpr int kDanceWaitFrames = 30;
    eng::Routine Dance(eng::Ref<eng::Node> model, std::vector<std::shared_ptr<const eng::Clip>> steps);
    void PurchaseCharacter();
    void PurchaseHoverboard();
    void BuyWithKeys();
    void DrawOwnership();
    // The board swapped onto the rider of a board-only row.
    void WearBoard(eng::Node& model, Rovurirediz::BoardType board);
    ChristmasPackageData m_data;
    std::string product_;
};

class ChristmasPopup : public UIPopUpScreen {
    ENG_MESSAGES(ChristmasPopup, M("OnClickPrePage", &ChristmasPopup::OnClickPrePage),
                 M("OnClickNextPage", &ChristmasPopup::OnClickNextPage),
                 M("ClickClose", &ChristmasPopup::ClickClose))
  public:
    static constexpr const char* NAME = "ChristmasPopup";
    static constexpr const char* HAS_CLICK_NEXT_PAGE_KEY = "CristmasHasClickNextPage";
    static constexpr const char* HAS_SHOW_PREFS_KEY = "HasShowChristmasPopup";

    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    eng::Node* m_prePageBtn = nullptr;
    eng::Node* m_nextPageBtn = nullptr;
    eng::Node* m_nextPageRed = nullptr;
    std::vector<ChristmasItem*> m_itemList;
    UIModelStage* modelStage = nullptr;
    // The four dance steps the londonCharacter02 row's model plays in turn.
    std::shared_ptr<const eng::Clip> buddyAnim1, buddyAnim2, buddyAnim3, buddyAnim4;

    // Pushes the popup when it may open by itself; whether it did.
    static bool CheckShowPopup();
    // Everything of the sale is owned (the show check's second test).
    static bool AllOwned();
    static bool HasClickNextPage();
    static void HasClickNextPage(bool v);
    // The six items in row order.
    static std::vector<ChristmasPackageData> Items();
    // Pages of n rows for c items, whole pages only (a partial last page is never reached; at least one).
    static int PageCount(int items, int rows);

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickPrePage();
    void OnClickNextPage();
    void ClickClose();
    int curPage() const { return m_curPage; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void UpdateCurPage();
    std::vector<ChristmasPackageData> m_dataList;
    int m_curPage = 0;
};
