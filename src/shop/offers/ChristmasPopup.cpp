/*
 * Runs a paged sale popup whose rows sell characters and boards for store money or for keys. The
 * popup holds a fixed item list and a current page; opening it or turning a page clears the shared
 * model stage and hands the page's items to the same row objects again. A row then puts up its
 * model, builds the name and chooses between price and owned mark. A press on buy either charges
 * keys and grants at once, or opens a store order whose callbacks finish the job later, perhaps
 * when the row already shows another item or is gone. The callbacks therefore hold a weakly
 * checked row reference and their own copy of the product.
 */
#include "shop/offers/ChristmasPopup.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/anim/Clip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using PT = ChristmasPackageData::PriceType;
using M = CustomizationDataManager;
using festival::SetText;
using festival::Shown;

namespace {
// The row models' placement over their panels.
constexpr eng::Vec3 kRowOffset{0, -85, 0};
// Used for rows with a character, except elfnimble alone, which gets 26; a board-only row passes
// 22 instead.
constexpr float kRowScale = 24;

// Makes the character the player's current one in its first outfit, theme 0. The profile is set
// first and the shown model follows if a model controller exists, so the choice holds without one.
void Select(CT c) {
    PlayerInfo::Instance().Collection().currentCharacter(c);
    PlayerInfo::Instance().Collection().currentThemeIndex(0);
    if (UIModelController* models = UIModelController::Instance())
        models->SelectCurrentModel(static_cast<int>(c), 0);
}
// Same order as for a character: the profile takes the board, then the shown model changes if
// there is a controller.
void SelectBoard(BT b) {
    PlayerInfo::Instance().Boards().currentHoverboard(b);
    if (UIModelController* models = UIModelController::Instance()) models->SelectCurrentlyShownBoard(b);
}
}  // namespace

// ---- an item --------------------------------------------------------------------------------------------

bool ChristmasPackageData::Owned() const {
    // The optional is tested before it is read, so an item without a character or without a board
    // simply gives false for that half. An item with neither counts as not owned.
    const bool character = characterType && M::OwnsCharacter(*characterType);
    const bool board = boardType && M::OwnsBoard(*boardType);
    return character || board;
}

// The comma is added only when a character name precedes it: the pair gives
// "holidayCharacter2016,northpoleBoard02", a board alone just "londonBoard03".
std::string ChristmasPackageData::LogText() const {
    std::string t = characterType ? std::string(NameOf(*characterType)) : std::string();
    if (boardType) t += (t.empty() ? "" : ",") + std::string(NameOf(*boardType));
    return t;
}

// ---- a row ----------------------------------------------------------------------------------------------

void ChristmasItem::WearBoard(eng::Node& model, BT board) {
    // The rider, its board object, its clip player and the preview factory are all needed for the
    // swap; if one is missing, the model keeps the board it was made with.
    CharacterModel* rider = model.findInTree<CharacterModel>(true);
    eng::Node* boardObject = rider ? rider->GetHoverboardGameObject() : nullptr;
    eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (!boardObject || !animation || !factory) return;
    HoverboardManager& boards = HoverboardManager::Instance();
    // Custom sets displayed earlier for this board are reset before the swap, so the preview
    // starts from the plain board.
    boards.ResetDisplayedCustomSets(board);
    factory->ChangeHoverboard(board, *boardObject, *animation, true, false, Hoverboard::BoardAbility::None);
    // The London board is sold in its first custom set, with the power that set brings.
    if (board == BT::londonBoard01) {
        boards.DisplayCustomSet(0, true);
        factory->ChangeHoverboard(board, *boardObject, *animation, true, true,
                                  Hoverboard::BoardAbility::Vanity);
    }
    // Done last, after the final board change, so that the board's parts end up on the same layer
    // as the rider's model.
    CustomizationDataManager::SetLayerRecursively(boardObject, model.layer());
}

// Runs across frames and looks the model up again after each wait, because a page turn or a close
// may remove it in between. The steps are taken by value so that they outlive the caller's list.
eng::Routine ChristmasItem::Dance(eng::Ref<eng::Node> model, std::vector<std::shared_ptr<const eng::Clip>> steps) {
    // The model is dressed and stood over its row a few frames after it was asked for; its clips start
    // once it stands.
    for (int i = 0; i < kDanceWaitFrames; ++i) {
        // A model that is gone ends the routine. One that is still inactive after 30 frames does
        // not: the loop runs out and the clips are started anyway.
        eng::Node* m = model.get();
        if (!m) co_return;
        if (m->isActiveInTree()) break;
        co_yield eng::NextFrame{};
    }
    // One more frame passes after the model is found active, before its idles are replaced.
    co_yield eng::NextFrame{};
    // A menu avatar's clips are its own idles' (the dressing sets them up on the avatar itself).
    if (eng::Node* m = model.get())
        if (AvatarAnimations* idles = m->findInTree<AvatarAnimations>(true)) idles->StartCustomAnimations(steps, false);
}

// Called again on the same row at each page turn. It replaces the item but leaves product_ alone,
// so an order still waiting for its answer stays known to the row.
void ChristmasItem::Init(const ChristmasPackageData& data, ChristmasPopup& popup) {
    m_data = data;
    UIModelStage* stage = popup.modelStage;
    if (data.characterType) {
        // A character alone faces the player in its special assets; the pair turns a little.
        const eng::Vec3 rotation = data.boardType ? eng::Vec3{10, 165, 0} : eng::Vec3{0, 180, 0};
        // The larger scale is for elfnimble sold alone; in a pair the character would get the
        // common 24.
        const float scale = !data.boardType && *data.characterType == CT::elfnimble ? 26 : kRowScale;
        eng::Node* model =
            festival::ShowRider(*this, stage, m_bg, *data.characterType, 0, data.boardType.value_or(BT::normal),
                                kRowOffset, rotation, scale, !data.boardType);
        // The buddy dances its four steps in place of its idles.
        if (model && !data.boardType && *data.characterType == CT::londonCharacter02) {
            std::vector<std::shared_ptr<const eng::Clip>> steps;
            // Clips not set in the layout are left out, so the dance runs with fewer steps; with
            // none set it is not started and the model keeps its idles.
            for (const auto& clip : {popup.buddyAnim1, popup.buddyAnim2, popup.buddyAnim3, popup.buddyAnim4})
                if (clip) steps.push_back(clip);
            if (!steps.empty()) startRoutine(Dance(eng::Ref<eng::Node>(*model), std::move(steps)), "Dance");
        }
    } else if (data.boardType) {
        // A board alone is ridden by the player's own character in the outfit worn.
        const PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
        // Character and outfit come from the profile at drawing time, so a later draw of the row
        // follows a changed selection.
        eng::Node* model =
            festival::ShowRider(*this, stage, m_bg, collection.currentCharacter(), collection.currentThemeIndex(),
                                *data.boardType, kRowOffset, {10, 165, 0}, 22);
        if (model) WearBoard(*model, *data.boardType);
    }
    // A pair reads as both display names joined by "+", a single item as its own name without the
    // sign.
    std::string name;
    if (data.characterType) name = festival::CharacterName(*data.characterType);
    if (data.characterType && data.boardType) name += "+";
    if (data.boardType) name += festival::BoardName(*data.boardType);
    SetText(m_nameLabel, name);
    DrawOwnership();
}

// Draws from the current profile, so it can be called after a grant or a refused press. For an
// owned item it stops after swapping the buttons and leaves the price as it was.
void ChristmasItem::DrawOwnership() {
    const bool owned = m_data.Owned();
    Shown(m_buyButton, !owned);
    Shown(m_gotButton, owned);
    if (owned) return;
    const bool money = m_data.priceType == PT::RMB;
    Shown(m_currencyIcon, !money);
    // A money row shows the price of its store product, not the item's price number; a key row
    // prints that number, such as "120".
    SetText(m_priceLabel,
            money ? Strings::Get("UI_COINBOX_CURRENT_PRICE",
                                 {festival::PriceText(festival::ProductPrice(MoneyProduct()))})
                  : std::to_string(m_data.price));
    // Aligned after the icon is switched and the text set, since both change the width to be lined
    // up.
    if (m_priceLayout) m_priceLayout->Align(true);
}

// The purchase and the price label both ask here, which keeps the shown price and the ordered
// product the same. With a character and a board in one money item, the character's product would
// be taken.
std::string ChristmasItem::MoneyProduct() const {
    if (m_data.priceType != PT::RMB) return {};
    // Three of the sale's catalogue products are empty and Buddy's sells a gift package: each money
    // item is bought with the single-item product that grants it, at that product's price.
    if (m_data.characterType) return festival::CharacterProduct(*m_data.characterType);
    // Reached when the money item has no character, as with northpoleBoard01 and londonBoard01.
    if (m_data.boardType) return festival::BoardProduct(*m_data.boardType);
    return {};
}

// A filled product_ means that an order is open, so the press starts no second one and merely
// redraws the row. This also holds after a page turn has given the row another item.
void ChristmasItem::OnClickBuy() {
    // An item owned meanwhile (a second tap after a grant) sells nothing.
    if (m_data.Owned() || !product_.empty()) return DrawOwnership();
    switch (m_data.priceType) {
        case PT::RMB:
            if (m_data.characterType) return PurchaseCharacter();
            if (m_data.boardType) return PurchaseHoverboard();
            return;
        case PT::Key:
            return BuyWithKeys();
        // Coin items have no purchase path here; a press on one does nothing.
        case PT::Coin:
        case PT::None:
            return;
    }
}

void ChristmasItem::BuyWithKeys() {
    const std::string t = m_data.LogText();
    EventLog::LogStr(EventLogType::ChristmasUI, "cilckBuy", t);
    PlayerInfo& p = PlayerInfo::Instance();
    // With 100 keys and a price of 120 the key popup opens and nothing is deducted. Exactly 120
    // keys are enough and leave 0.
    if (p.amountOfKeys() < m_data.price) {
        // The missing keys are bought; the item itself waits for another press.
        InAppManager::Instance().SetupNativePopup(m_data.price, "", InAppManager::DataType::Key);
        return;
    }
    p.amountOfKeys(p.amountOfKeys() - m_data.price);
    // Character and board are checked separately, so a part already owned is not granted or
    // celebrated again.
    if (const auto c = m_data.characterType; c && !M::OwnsCharacter(*c)) {
        // Collects as many tokens as the character's full Price in one go, which completes it at
        // once.
        p.Collection().CollectToken(*c, Characters::characterData.Get(*c).Price, false, true);
        Select(*c);
        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*c), 0);
    }
    // For the pair this runs after the character's part, so both become the current selection and
    // both unlock animations are asked for.
    if (const auto b = m_data.boardType; b && !M::OwnsBoard(*b)) {
        p.Boards().UnlockHoverboard(*b, false);
        SelectBoard(*b);
        UIScreenController::ShowUnlockAnimationForHoverboard(*b, 0, false, 0);
    }
    // The keys and the items are saved together, at once.
    p.SetDirty();
    // Saved before the success is logged and the row redrawn.
    p.Save();
    EventLog::LogStr(EventLogType::ChristmasUI, "succeedBuy", t);
    DrawOwnership();
}

// Expects an item with a character; OnClickBuy checks that before calling.
void ChristmasItem::PurchaseCharacter() {
    const CT c = *m_data.characterType;
    EventLog::LogStr(EventLogType::ChristmasUI, "cilckBuy", std::string(NameOf(c)));
    const std::string product = MoneyProduct();
    // Leaves before product_ is set, so the row is not blocked and a later press can try again.
    if (product.empty()) {
        eng::Log::warning("ChristmasPopup: no product sells " + std::string(NameOf(c)) +
                          "; nothing is bought");
        return;
    }
    // Set before the order is made, because the callbacks compare against it and could run before
    // the call returns.
    product_ = product;
    eng::Ref<ChristmasItem> self(this);
    const PurchaseOrder order = InAppManager::Instance().BuyExpiredLimitedCharacter(
        product,
        {[self, product, c](const std::string& paid) {
             // Three things must hold: the row still exists, the paid product is the one ordered,
             // and the row is still waiting for it. Clearing product_ next makes a repeated answer
             // fail the third test.
             ChristmasItem* row = self.get();
             // Granted by the delivery of this order; the row only selects and celebrates it.
             if (!row || paid != product || row->product_ != product) return;
             row->product_.clear();
             // Uses the captured character, not m_data, which may describe another item after a
             // page turn.
             Select(c);
             UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(c), 0);
             EventLog::LogStr(EventLogType::ChristmasUI, "succeedBuy", std::string(NameOf(c)));
             row->DrawOwnership();
         },
         [self] {
             // A failed order frees the row for a new press; nothing was granted, so nothing is
             // redrawn.
             if (ChristmasItem* row = self.get()) row->product_.clear();
         }},
        festival::ProductPrice(product));
    // An order that did not open would leave product_ filled and the buy button dead, so it is
    // cleared here.
    if (!order.open()) product_.clear();
}

// Follows the character purchase, except that the success callback has to unlock the board itself.
void ChristmasItem::PurchaseHoverboard() {
    const BT b = *m_data.boardType;
    EventLog::LogStr(EventLogType::ChristmasUI, "cilckBuy", std::string(NameOf(b)));
    const std::string product = MoneyProduct();
    if (product.empty()) {
        eng::Log::warning("ChristmasPopup: no product sells " + std::string(NameOf(b)) +
                          "; nothing is bought");
        return;
    }
    product_ = product;
    eng::Ref<ChristmasItem> self(this);
    const PurchaseOrder order = InAppManager::Instance().BuyHoverboardWithInapp(
        product, festival::ProductPrice(product),
        [self, product](BT paid) {
            // The delivery of this order hands the board over inside its save.
            PlayerInfo::Instance().Boards().UnlockHoverboard(paid, false);
            // The row is looked up after the unlock on purpose: the paid board reaches the player
            // even if the popup has gone. Selection, animation and redraw depend on a row that
            // still waits for this product.
            ChristmasItem* row = self.get();
            if (!row || row->product_ != product) return;
            row->product_.clear();
            SelectBoard(paid);
            UIScreenController::ShowUnlockAnimationForHoverboard(paid, 0, false, 0);
            EventLog::LogStr(EventLogType::ChristmasUI, "succeedBuy", std::string(NameOf(paid)));
            row->DrawOwnership();
        },
        [self] {
            // As with a character, failure just ends the waiting.
            if (ChristmasItem* row = self.get()) row->product_.clear();
        });
    // Frees the row when no order was opened.
    if (!order.open()) product_.clear();
}

// Points a cloned row at the widgets of its own copy; without this it would draw into the row it
// was cloned from. A new widget pointer must be added here and in registerType.
void ChristmasItem::remapReferences(const eng::CloneMap& map) {
    m_nameLabel = map.map(m_nameLabel);
    m_priceLabel = map.map(m_priceLabel);
    m_priceLayout = map.map(m_priceLayout);
    for (eng::Node** n : {&m_bg, &m_buyButton, &m_gotButton, &m_currencyIcon}) *n = map.map(*n);
}

void ChristmasItem::registerType() {
    using I = ChristmasItem;
    // The layout fills these fields by name, so renaming a member must go together with the layout
    // data.
    eng::TypeRegistry::add<I>("ChristmasItem", {ENG_FIELD(I, m_nameLabel), ENG_FIELD(I, m_bg),
                                                ENG_FIELD(I, m_buyButton), ENG_FIELD(I, m_gotButton),
                                                ENG_FIELD(I, m_currencyIcon), ENG_FIELD(I, m_priceLabel),
                                                ENG_FIELD(I, m_priceLayout)});
}

// ---- the popup ------------------------------------------------------------------------------------------

std::vector<ChristmasPackageData> ChristmasPopup::Items() {
    // The order decides the pages: with three rows, the first page holds the two characters and
    // the pair, the second the three boards. AllOwned names the same items by hand, so a change
    // here needs one there.
    return {{6, PT::RMB, CT::elfnimble, std::nullopt},
            {18, PT::RMB, CT::londonCharacter02, std::nullopt},
            {120, PT::Key, CT::holidayCharacter2016, BT::northpoleBoard02},
            {40, PT::Key, std::nullopt, BT::londonBoard03},
            {6, PT::RMB, std::nullopt, BT::northpoleBoard01},
            {12, PT::RMB, std::nullopt, BT::londonBoard01}};
}

// The pair counts with either half, matching Owned; the other items must be owned singly.
bool ChristmasPopup::AllOwned() {
    return M::OwnsCharacter(CT::elfnimble) && M::OwnsCharacter(CT::londonCharacter02) &&
           M::OwnsBoard(BT::londonBoard03) && M::OwnsBoard(BT::londonBoard01) &&
           M::OwnsBoard(BT::northpoleBoard01) &&
           (M::OwnsCharacter(CT::holidayCharacter2016) || M::OwnsBoard(BT::northpoleBoard02));
}

// The tests run before the push, and the shown flag is not written here but in Show. Opening the
// popup by another way therefore also stops it from opening by itself later.
bool ChristmasPopup::CheckShowPopup() {
    if (!OnlineSettings::instance().MultiCharAndBoardButton() ||
        !PlayerInfo::Instance().Availability().isCharacterActive(CT::elfnimble))
        return false;
    if (AllOwned()) return false;
    if (eng::Prefs::getInt(HAS_SHOW_PREFS_KEY, 0) > 0) return false;
    UIScreenController::PushPopup(NAME);
    return true;
}

bool ChristmasPopup::HasClickNextPage() {
    return eng::Prefs::getInt(HAS_CLICK_NEXT_PAGE_KEY, 0) > 0;
}

// Saved at once, so the red mark on the next button stays away after a restart.
void ChristmasPopup::HasClickNextPage(bool v) {
    eng::Prefs::setInt(HAS_CLICK_NEXT_PAGE_KEY, v ? 1 : 0);
    eng::Prefs::save();
}

int ChristmasPopup::PageCount(int items, int rows) {
    // Guards the division when the layout has no rows. The minimum of one page also keeps the
    // upper bound of the clamp in UpdateCurPage from falling below zero. Six items on three rows
    // give 6 / 3 = 2.
    if (rows <= 0) return 1;
    return std::max(1, items / rows);
}

void ChristmasPopup::Init() {
    UIPopUpScreen::Init();
    festival::SetTimerColours(m_timerHelper, eng::Color32{255, 253, 229, 255},
                              eng::Color32{2, 219, 165, 255});
    m_dataList = Items();
}

// Does not reset the page, so the same popup opens again where the player left it. The shown flag
// is written on every showing, before the rows are drawn.
void ChristmasPopup::Show() {
    UIPopUpScreen::Show();
    eng::Prefs::setInt(HAS_SHOW_PREFS_KEY, 1);
    eng::Prefs::save();
    if (m_dataList.empty()) m_dataList = Items();
    UpdateCurPage();
    if (m_timerHelper)
        m_timerHelper->StartTimer(Tovrik::TimeSpan{
            // The countdown takes the time left for elfnimble, the same character whose activity
            // CheckShowPopup tests.
            PlayerInfo::Instance().Availability().CharacterExpirationTimespan(CT::elfnimble)});
}

// The stage is emptied as well as hidden, so the rows' models do not stay behind; Show builds them
// again.
void ChristmasPopup::Hide() {
    UIPopUpScreen::Hide();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
}

// The one place that draws a page; Show and both page buttons come through here.
void ChristmasPopup::UpdateCurPage() {
    // Must come before the rows are filled, as they add their models to this stage; clearing later
    // would remove the new ones.
    if (modelStage) modelStage->Clear();
    Shown(m_nextPageRed, !HasClickNextPage());
    const int n = static_cast<int>(m_itemList.size());
    const int c = static_cast<int>(m_dataList.size());
    const int pages = PageCount(c, n);
    // Lets the next button raise the page without a check: on the last of two pages, 1 becomes 2
    // and is brought back to 1 here.
    m_curPage = std::clamp(m_curPage, 0, pages - 1);
    Shown(m_prePageBtn, m_curPage > 0);
    Shown(m_nextPageBtn, m_curPage < pages - 1);
    for (int i = 0; i < n; ++i) {
        ChristmasItem* row = m_itemList[static_cast<std::size_t>(i)];
        if (!row) continue;
        // Position in the item list: with three rows, row 2 of page 1 shows item 2 + 3 * 1 = 5,
        // the last of six.
        const int at = i + n * m_curPage;
        // Rows past the list on the last page stay empty.
        row->node().activate(at < c);
        if (at < c) row->Init(m_dataList[static_cast<std::size_t>(at)], *this);
    }
}

void ChristmasPopup::OnClickPrePage() {
    // On the first page a press leaves without rebuilding the models.
    if (m_curPage <= 0) return;
    --m_curPage;
    UpdateCurPage();
}

void ChristmasPopup::OnClickNextPage() {
    // Recorded before the redraw, which reads it to hide the red mark.
    HasClickNextPage(true);
    ++m_curPage;
    UpdateCurPage();
}

void ChristmasPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// The rows, stage and buttons are redirected to the clone's own; the dance clips are shared assets
// and need no mapping.
void ChristmasPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    m_timerHelper = map.map(m_timerHelper);
    for (eng::Node** n : {&m_prePageBtn, &m_nextPageBtn, &m_nextPageRed}) *n = map.map(*n);
    for (auto& row : m_itemList) row = map.map(row);
    modelStage = map.map(modelStage);
}

void ChristmasPopup::registerType() {
    using P = ChristmasPopup;
    eng::TypeRegistry::add<P>(
        "ChristmasPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, m_timerHelper), ENG_FIELD(P, m_prePageBtn),
                           ENG_FIELD(P, m_nextPageBtn), ENG_FIELD(P, m_nextPageRed), ENG_FIELD(P, m_itemList),
                           ENG_FIELD(P, modelStage), ENG_FIELD(P, buddyAnim1), ENG_FIELD(P, buddyAnim2),
                           ENG_FIELD(P, buddyAnim3), ENG_FIELD(P, buddyAnim4)});
    // The row type is registered along with the popup, so one call covers both.
    ChristmasItem::registerType();
}
