/*
 * Runs a daily limited offer of one character and one board, each on its own popup tab. ShowIfNeed
 * settles the day's items, stores their names in the profile, copies the packages that price them
 * and queues the first tab that may show. Buy starts the ledger order; GiveAward, run on its
 * delivery, unlocks the item with its themes and blocks that offer until a later day. The picks,
 * the packages and hasTwoPackageInLimitedPackage are class-wide, so ShowIfNeed has to set them
 * before a tab's Show reads them. A tab keeps one model at a time, dropped when it loses focus or
 * hides.
 */
#include "shop/offers/MoneyGiftSingapore.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/festival/LimitedOfferManagers.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/KRandom.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreenManager.h"
#include "ui/wardrobe/UICharacterThemeShifter.h"
#include "ui/wardrobe/UIHoverboardThemeShifter.h"
#include "ui/wardrobe/UIModelController.h"

using CM = CustomizationDataManager;
using MC = MoneyGiftSingaporeCharacter;
using MB = MoneyGiftSingaporeBoard;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using Key = ProfileKey;
using festival::PlaceCode;
using festival::PriceText;
using festival::SetText;
using festival::Shown;

namespace {
PlayerInfo& Profile() {
    return PlayerInfo::Instance();
}
template <Key K>
Tovrik::DateTime Stored() {
    return Profile().Container<K>().Value();
}
// Does not ask for a save itself; ShowIfNeed and GiveAward call SaveIfDirty after their last
// change, so one call covers the whole step.
template <Key K>
void Store(Tovrik::DateTime t) {
    Profile().Container<K>().Value(t);
}
// A purchase block is lifted on a later calendar day than the purchase.
bool Lifted(Tovrik::DateTime lastBuy) {
    // The day count is optional. No count, or a count of 0, keeps the block; a count of 1 or more
    // lifts it.
    const auto days = DateTimeFunc::SubDateAndGetDaysAsResult(ProfileClock::NowLocal(), lastBuy);
    return days && *days > 0;
}
// Points into the manager's list, so the result is good only while that entry stays. ShowIfNeed
// copies the entry at once, and the CanShow methods only test for null. Of several entries with
// the same type the first one counts.
const CustomizationDataStruct* FirstOfType(int type) {
    for (const CustomizationDataStruct& d : CM::data())
        if (d.packageType == type) return &d;
    return nullptr;
}
}  // namespace

// Puts back the class-wide state only. The picks, draw times and purchase times stored in the
// profile stay as they are.
void moneygift::ResetForTests() {
    MC::character_ = {};
    MB::board_ = {};
    MC::data_.reset();
    MB::data_.reset();
    CM::hasTwoPackageInLimitedPackage = false;
}

// ---- the shared tab ------------------------------------------------------------------------------------

std::string MoneyGiftSingaporeTab::CountdownText(Tovrik::DateTime now) {
    // Date() drops the time of day, so one day more is the coming midnight. At 21:30:15 there are
    // 8985 seconds left, which the divisions below turn into 02:29:45.
    const Tovrik::DateTime midnight = now.Date() + Tovrik::TimeSpan::FromDays(1);
    const long long left = static_cast<long long>((midnight - now).TotalSeconds());
    char buf[32];
    // The hours of the day's remainder: at midnight itself a whole day is left, shown as 00:00:00.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", left / 3600 % 24, left / 60 % 60, left % 60);
    return Strings::Get(std::string_view("MONEY_GIFT_TIME_LEFT"), {"\n", buf});
}

// clickTitle chooses the wording: 3 puts the price into the text, 2 takes a fixed text, and every
// other value falls through to the default one.
std::string MoneyGiftSingaporeTab::BuyLabelText(const CustomizationDataStruct& d) {
    if (d.clickTitle == 3)
        return Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE_3"), {PriceText(d.price)});
    if (d.clickTitle == 2) return Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE_2"));
    return Strings::Get(std::string_view("CUSTOMIZE_NEW_POPUP_PRICE"));
}

// The text is worked out anew from the clock on each update, so no counter has to be kept in step.
// A tab that is not active in the tree skips the work.
void MoneyGiftSingaporeTab::update() {
    if (TagLabel && node().isActiveInTree()) TagLabel->text = CountdownText(ProfileClock::NowLocal());
}

// Both tabs forward to the character tab's static method, which finds out from the topmost popup
// which of them was clicked.
void MoneyGiftSingaporeTab::OnTabClick() {
    MC::OnTabClickProcess();
}

void MoneyGiftSingaporeTab::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// Expects the package copied by ShowIfNeed. Without one there is no price, so the method stops
// before it logs a click or creates an order.
void MoneyGiftSingaporeTab::Buy(std::string_view productId, std::string_view titleId,
                                const std::optional<CustomizationDataStruct>& d) {
    const std::string title = Strings::Get(titleId);
    if (!d) {
        eng::Log::warning(std::string(title) + ": no package prices the offer; nothing is bought");
        return;
    }
    // Both events are logged before the order starts, so a click whose order then fails is counted
    // as well.
    EventLog::LogStr(EventLogType::ClickButton, "BuyGiftPackage", PriceText(d->price));
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), EventLog::GetProduct(std::string(productId)));
    // The order's delivery grants the offer (GiveAward); this tab only starts it.
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(std::string(productId), title, d->price, false, nullptr,
                                          std::string(titleId));
    // A failed order leaves the id empty, which also clears the id of an earlier try.
    orderId_ = order.state == PurchaseOrder::State::Failed ? std::string() : order.id;
}

// The handler captures this, so the connection must end before the tab does. Both Hide methods
// reset it, and the board tab's onDestroy does so too.
void MoneyGiftSingaporeTab::WatchResume() {
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { HidePopupIfNeeded(); });
}

// Can be called repeatedly: after the first call model_ is empty and only the stage is cleared
// again. That matters because a tab may lose focus, which drops the model, and then hide, which
// drops it once more.
void MoneyGiftSingaporeTab::DropModel() {
    if (eng::Node* m = model_.get()) m->world().destroyNow(*m);
    model_ = {};
    if (modelStage) modelStage->Clear();
}

// In a cloned tab the copied pointers still name the source's widgets; the map swaps them for the
// clone's own. The character and board tabs call this first and then map the fields they add.
void MoneyGiftSingaporeTab::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    tag = map.map(tag);
    for (ui::Label** l : {&BtnLabel, &TagLabel, &_nameLabel, &_themeLimitedLabel}) *l = map.map(*l);
    _modelAnchor = map.map(_modelAnchor);
    modelStage = map.map(modelStage);
}

// Fields the layout sets on the shared part of a tab.
#define TAB_FIELD(T, f) \
    ::eng::field<T>(#f, static_cast<decltype(MoneyGiftSingaporeTab::f) T::*>(&MoneyGiftSingaporeTab::f))
// Both tabs register these seven shared fields under the same names. The same seven are mapped in
// remapReferences, so a new shared widget needs an entry in both places.
#define TAB_FIELDS(T)                                                                            \
    TAB_FIELD(T, tag), TAB_FIELD(T, BtnLabel), TAB_FIELD(T, TagLabel), TAB_FIELD(T, _nameLabel), \
        TAB_FIELD(T, _themeLimitedLabel), TAB_FIELD(T, _modelAnchor), TAB_FIELD(T, modelStage)

// ---- the offer -------------------------------------------------------------------------------------------

const std::array<std::string, 2>& MC::ScreenList() {
    // The order must match GetEnableList, because both are read with the same index: 0 is the
    // board, 1 the character. It also decides which tab is queued when both are on.
    static const std::array<std::string, 2> list{std::string(MB::NAME), std::string(MC::NAME)};
    return list;
}

// Keeps the previous name until a day has passed since pickTime, then draws a new one and moves
// the caller's pickTime to now. Without candidates the answer is empty and pickTime stays. A name
// kept within the day is not checked against the candidates, so an item bought today remains the
// day's pick; GetEnableList then keeps its tab off.
std::string MC::Pick(const std::string& previous, const std::vector<std::string>& candidates,
                     Tovrik::DateTime& pickTime, Tovrik::DateTime now) {
    if (candidates.empty()) return {};
    const auto days = DateTimeFunc::SubDateAndGetDaysAsResult(now, pickTime);
    if (!days || *days < 1) return previous;
    pickTime = now;
    // The index relies on Range leaving out its upper bound: with three candidates, Range(0, 3)
    // has to give 0, 1 or 2.
    const int at = Tovrik::Common::Utility::KRandom::Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(at)];
}

// Package type 18 carries the character offer and type 19 the board offer; ShowIfNeed copies the
// packages by the same two numbers.
bool MC::CanShowCharacter() {
    return FirstOfType(18) != nullptr;
}
bool MC::CanShowHoverBoard() {
    return FirstOfType(19) != nullptr;
}

// A tab is on when its package exists, its last purchase lies on an earlier day and its list of
// items not yet bought has entries. Besides answering, the method can clear
// hasTwoPackageInLimitedPackage; setting it is left to ShowIfNeed.
std::array<bool, 2> MC::GetEnableList() {
    bool board = CanShowHoverBoard() && Lifted(Stored<Key::Singapore_Limit_LastBuyBoardTime>()) &&
                 !CM::Singapore_LimitBoardList_NotBuy().empty();
    bool character = CanShowCharacter() && Lifted(Stored<Key::Singapore_Limit_LastBuyCharacterTime>()) &&
                     !CM::Singapore_LimitCharacterList_NotBuy().empty();
    // The list may still hold other boards, but the tab sells the day's pick. Once the player owns
    // that one the tab goes off, and with it the pair.
    if (Profile().Boards().isHoverboardUnlocked(MB::board_)) {
        board = false;
        CM::hasTwoPackageInLimitedPackage = false;
    }
    if (Profile().Collection().IsCollectionComplete(character_)) {
        character = false;
        CM::hasTwoPackageInLimitedPackage = false;
    }
    return {board, character};
}

// The steps depend on their order: the draw sets character_ and board_, GetEnableList tests
// exactly those two, and the pair flag has to be set before a tab is queued, because Show uses it
// to decide on the tag.
void MC::ShowIfNeed() {
    PlayerInfo& p = Profile();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    // The profile stores picks by name, so the candidates are turned into names for the draw and
    // the result is turned back into enum values further down.
    std::vector<std::string> characters, boards;
    for (CT c : CM::Singapore_LimitCharacterList_NotBuy()) characters.emplace_back(NameOf(c));
    for (BT b : CM::Singapore_LimitBoardList_NotBuy()) boards.emplace_back(NameOf(b));
    Tovrik::DateTime characterTime = Stored<Key::Singapore_Limit_Character_LastRndTime>();
    Tovrik::DateTime boardTime = Stored<Key::Singapore_Limit_Board_LastRndTime>();
    const std::string character =
        Pick(p.Get<Key::Singapore_Limit_LastRndCharacter>().Value(), characters, characterTime, now);
    const std::string board =
        Pick(p.Get<Key::Singapore_Limit_LastRndBoard>().Value(), boards, boardTime, now);
    // Pick moves the local time only when it draws, so the stored time is written only on the
    // day's first draw.
    if (characterTime != Stored<Key::Singapore_Limit_Character_LastRndTime>())
        Store<Key::Singapore_Limit_Character_LastRndTime>(characterTime);
    if (boardTime != Stored<Key::Singapore_Limit_Board_LastRndTime>())
        Store<Key::Singapore_Limit_Board_LastRndTime>(boardTime);
    // The name is written on every call, also an empty one when no candidates are left.
    p.Container<Key::Singapore_Limit_LastRndCharacter>().Value(character);
    p.Container<Key::Singapore_Limit_LastRndBoard>().Value(board);
    // An empty or unknown stored name keeps the item in memory as it was.
    if (const auto c = EnumFromName<CT>(character)) character_ = *c;
    if (const auto b = EnumFromName<BT>(board)) MB::board_ = *b;
    if (p.Collection().IsCollectionComplete(character_)) CM::hasTwoPackageInLimitedPackage = false;
    if (p.Boards().isHoverboardUnlocked(MB::board_)) CM::hasTwoPackageInLimitedPackage = false;
    // These are copies, so the tabs need not hold pointers into the manager's list. When no
    // package of the type is found the earlier copy stays, and the CanShow methods keep the tab
    // off.
    if (const auto* d = FirstOfType(19)) MB::data_ = *d;
    if (const auto* d = FirstOfType(18)) data_ = *d;
    const std::array<bool, 2> on = GetEnableList();
    if (on[0] && on[1]) CM::hasTwoPackageInLimitedPackage = true;
    // Queues one tab at most. With both on that is the board, and the player reaches the character
    // through the tab button.
    for (std::size_t i = 0; i < on.size(); ++i)
        if (on[i]) {
            UIScreenController::QueuePopup(ScreenList()[i]);
            break;
        }
    p.SaveIfDirty();
}

// Swaps the topmost tab for the other one, if that one is on. With both on and the board on top,
// index 0 is skipped and index 1 closes the board and queues the character. The top name is read
// once, before anything closes. If the other tab is off, nothing happens.
void MC::OnTabClickProcess() {
    const std::string top = UIScreenController::getTopPup();
    const std::array<bool, 2> on = GetEnableList();
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (!on[i] || ScreenList()[i] == top) continue;
        UIScreenController::ClosePopup();
        UIScreenController::QueuePopup(ScreenList()[i]);
    }
}

namespace {
// The item a delivery pays: the day's stored pick (what the tab showed, also after a restart, when the
// in-memory offer is not set up yet), when it names a candidate of the offer; else the offer in memory.
template <typename T, typename List>
std::optional<T> PaidItem(const std::string& stored, T inMemory, const List& candidates,
                          std::optional<T> (*byName)(std::string_view)) {
    // Both sources have to pass this check, so an item outside the offer's list is not granted. If
    // neither passes, the empty answer makes GiveAward return before it unlocks anything or stores
    // a purchase time.
    const auto contains = [&](T v) {
        return std::find(candidates.begin(), candidates.end(), v) != candidates.end();
    };
    if (const auto named = byName(stored); named && contains(*named)) return named;
    if (contains(inMemory)) return inMemory;
    return std::nullopt;
}
}  // namespace

void MC::GiveAward() {
    // Once one of the two offers is paid there is no pair left to switch between, so a tab shown
    // after this hides its tag.
    CM::hasTwoPackageInLimitedPackage = false;
    PlayerInfo& p = Profile();
    // Checked against the full list, not the _NotBuy list the draw uses, so the paid character
    // still counts if it has dropped out of the latter.
    const auto paid = PaidItem<CT>(p.Get<Key::Singapore_Limit_LastRndCharacter>().Value(), character_,
                                   CM::Singapore_LimitCharacterList(), &CM::CharacterByName);
    if (!paid) {
        eng::Log::warning("MoneyGiftSingapore_Character: the paid offer names no character of the offer");
        return;
    }
    character_ = *paid;
    const auto row = Characters::Find(character_);
    p.Collection().CollectToken(character_, row ? row->Price : 0, false, false);
    // Outfit 0 is the plain one, so the character's own outfits count from 1: three themes unlock
    // outfits 1, 2 and 3.
    if (const auto themes = CharacterThemes::characterCustomThemes.TryGet(character_))
        for (int i = 1; i <= static_cast<int>(themes->size()); ++i)
            p.Collection().UnlockTheme(character_, i, false);
    // Starts the block that Lifted tests. It is stored before the save, so the unlocked character
    // and the block go out together.
    Store<Key::Singapore_Limit_LastBuyCharacterTime>(ProfileClock::NowLocal());
    p.SaveIfDirty();
    // The delivery can arrive while another popup is on top; the name check keeps that one from
    // being closed instead.
    if (UIScreenController::getTopPup() == NAME) UIScreenController::ClosePopup();
}

// Every showing starts in the plain outfit, with index, model and selector all set to 0. The
// listener and subscriptions made here are undone in Hide.
void MC::Show() {
    UIScreen::Show();
    Shown(tag, CM::hasTwoPackageInLimitedPackage);
    theamIndex_ = 0;
    const auto row = Characters::Find(character_);
    // A character without a catalogue row is shown under its enum name, so the label does not go
    // empty.
    SetText(_nameLabel, row ? Strings::Get(row->name) : std::string(NameOf(character_)));
    SetText(_themeLimitedLabel, Strings::Get(std::string_view("MONEY_GIFT_CHARACTER_ALL_UNLOCKED")));
    if (_themeLimitedLabel) Shown(&_themeLimitedLabel->node(), true);
    if (data_) SetText(BtnLabel, BuyLabelText(*data_));
    ShowCharacter(theamIndex_);
    if (UICharacterThemeShifter* shifter = _characterThemeShifter) {
        // The selector shows only for a character with outfits of its own.
        const auto* themes = CharacterThemes::TryGetCustomThemesForChar(character_);
        const bool any = themes && !themes->empty();
        shifter->InitValues(character_, 0);
        Shown(&shifter->node(), any);
        if (any) {
            shifter->MakeCustomThemesAvailable(*themes);
            shifter->UpdateUIForCharacter(character_, 0);
        }
        // The listener is registered under this tab's pointer, and Hide removes it by the same
        // pointer.
        shifter->AddOnChangeThemeListener(this, [this](int i) { ThemeButtonClicked(i); });
    }
    selected_ =
        CharacterScreenManager::OnCharacterSelected().subscribeScoped([this] { UpdateSelectedCharacter(); });
    WatchResume();
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(),
                     EventLog::GetProduct(std::string(InAppData::inAppTierLimitTimeCharacter)));
}

// Works on what the model controller shows at the moment, not on character_. The choice is stored
// only when both the character and that outfit are owned; otherwise a warning is logged and the
// last selection stays.
void MC::UpdateSelectedCharacter() {
    UIModelController* models = UIModelController::Instance();
    if (!models) return;
    const CT c = models->currentlyShownModel;
    const int outfit = models->currentlyShownThemeIndex();
    PlayerInfoCollection& collection = Profile().Collection();
    if (!collection.IsCollectionComplete(c) || !collection.IsThemeUnlockedForCharacter(c, outfit)) {
        eng::Log::warning("Trying to select a character or theme we don't currently own.");
        return;
    }
    collection.SetLastSelectedTheme(c, outfit);
    if (_characterThemeShifter) _characterThemeShifter->UpdateUIForCharacter(c, outfit);
}

void MC::LooseFocus() {
    UIScreen::LooseFocus();
    DropModel();
}

void MC::GainFocus() {
    UIScreen::GainFocus();
    // Back on top the character stands in its plain outfit again; the selector's outfit stays.
    ShowCharacter(0);
}

void MC::HidePopupIfNeeded() {
    if (!LimitedCharacterPopupManager::IsCharacterAvailable())
        UIScreenController::CloseActivePopups("LimitedCharacterPopup");
}

// The old model goes first, so two never stand on the stage together. If ShowRider answers null,
// model_ stays empty and the next drop has nothing to destroy. The rider gets the player's current
// board, not the offered one.
void MC::ShowCharacter(int outfit) {
    DropModel();
    shownOutfit_ = outfit;
    if (eng::Node* made =
            festival::ShowRider(*this, modelStage, _modelAnchor ? &_modelAnchor->node() : nullptr, character_,
                                outfit, Profile().Boards().currentHoverboard(), {10, 165, 0}, 14))
        model_ = eng::Ref<eng::Node>(*made);
}

// A click on the outfit already chosen returns early, which spares destroying and rebuilding the
// same model.
void MC::ThemeButtonClicked(int index) {
    if (index == theamIndex_) return;
    theamIndex_ = index;
    ShowCharacter(theamIndex_);
    if (_characterThemeShifter) _characterThemeShifter->UpdateUIForCharacter(character_, index);
}

// The listener and both subscriptions call back into this tab, so they end here together with the
// model.
void MC::Hide() {
    UIScreen::Hide();
    if (_characterThemeShifter) _characterThemeShifter->RemoveOnChangeThemeListener(this);
    selected_.reset();
    resumed_.reset();
    DropModel();
}

void MC::remapReferences(const eng::CloneMap& map) {
    MoneyGiftSingaporeTab::remapReferences(map);
    _characterThemeShifter = map.map(_characterThemeShifter);
}

void MC::OnBuyClick() {
    Buy(InAppData::inAppTierLimitTimeCharacter, TITLE, data_);
}

void MC::registerType() {
    using T = MC;
    eng::TypeRegistry::add<T>("MoneyGiftSingaporeCharacter",
                              {UISCREEN_FIELDS(T), TAB_FIELDS(T), ENG_FIELD(T, _characterThemeShifter)});
}

// ---- the board tab ---------------------------------------------------------------------------------------

void MB::GiveAward() {
    CM::hasTwoPackageInLimitedPackage = false;
    PlayerInfo& p = Profile();
    const auto paid = PaidItem<BT>(p.Get<Key::Singapore_Limit_LastRndBoard>().Value(), board_,
                                   CM::Singapore_LimitBoardList(), &CM::BoardByName);
    if (!paid) {
        eng::Log::warning("MoneyGiftSingapore_Board: the paid offer names no board of the offer");
        return;
    }
    board_ = *paid;
    p.Boards().UnlockHoverboard(board_, false);
    // Board themes count from 0, unlike a character's outfits: a board with two themes gets 0 and
    // 1.
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board_))
        for (int t = 0; t < static_cast<int>(themes->size()); ++t)
            p.Boards().hoverboardCustomizationData().SetThemeAcquired(
                board_, HoverboardThemes::GetThemeIdentifier(board_, t), t, false);
    // The board has its own purchase time, so buying it leaves the character offer unblocked, and
    // the other way round.
    Store<Key::Singapore_Limit_LastBuyBoardTime>(ProfileClock::NowLocal());
    p.SaveIfDirty();
    if (UIScreenController::getTopPup() == NAME) UIScreenController::ClosePopup();
}

// The unlock handler captures nothing of the tab and only marks the board screen for a refresh. It
// has to work while the tab is hidden, so onDestroy ends it and Hide does not.
void MB::Init() {
    MoneyGiftSingaporeTab::Init();
    if (_hoverboardThemeShifter)
        _hoverboardThemeShifter->Init(HoverboardManager::ScreenContext::LimitedBoardPopup);
    // Subscribed once for the tab's life: showing it again adds no second handler.
    unlocked_ = Profile().Boards().OnBoardUnlocked.subscribeScoped(
        [](BT) { BoardScreenManager::Instance().forceRefreshOnBoardScreen = true; });
}

// Runs at the end of ShowHoverboardInMenu, so the labels follow the theme whose model was just put
// up. A board without a description hides the power icon and its caption.
void MB::UpdateUIElements() {
    const auto row = Rovurirediz::Find(board_);
    SetText(_nameLabel, row ? Strings::Get(row->name) : std::string(NameOf(board_)));
    const std::string description = row && !row->description.empty() ? Strings::Get(row->description) : "";
    SetText(_descriptionLabel, description);
    SetText(_staticPowerupLabel, Strings::Get(std::string_view("BOARD_SCREEN_SPECIAL_POWER")));
    if (_powerIcon) Shown(&_powerIcon->node(), !description.empty());
    if (_staticPowerupLabel) Shown(&_staticPowerupLabel->node(), !description.empty());
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board_);
    // themeIndex_ is the selector's index, where 0 is the plain board. With two themes, index 2
    // reads element 1, while 0 and 3 give no theme and the board's own name is shown.
    const HoverboardThemes::HoverboardTheme* theme =
        themes && themeIndex_ >= 1 && themeIndex_ <= static_cast<int>(themes->size())
            ? &(*themes)[static_cast<std::size_t>(themeIndex_ - 1)]
            : nullptr;
    // A custom theme names itself in place of the board.
    Shown(_themePower, theme != nullptr);
    if (_nameLabel) Shown(&_nameLabel->node(), theme == nullptr);
    if (theme) SetText(_themePowerLabel, Strings::Get(theme->title));
    UpdateThemeShifter();
    SetText(_themeLimitedLabel, Strings::Get(std::string_view("MONEY_GIFT_BOARD_ALL_UNLOCKED")));
    if (_themeLimitedLabel) Shown(&_themeLimitedLabel->node(), true);
}

void MB::UpdateThemeShifter() {
    if (!_hoverboardThemeShifter) return;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board_);
    if (themes && !themes->empty()) {
        Shown(&_hoverboardThemeShifter->node(), true);
        _hoverboardThemeShifter->MakeCustomThemesAvailable(*themes);
    } else {
        _hoverboardThemeShifter->DisableThemeShifter();
    }
}

// Tries the theme's preview first and falls back to the plain board. The fallback also covers a
// missing factory, catalogue row, stage or guide widget, and a factory that gives no model.
void MB::ShowHoverboardInMenu() {
    DropModel();
    eng::Node* guide = _modelAnchor ? &_modelAnchor->node() : nullptr;
    eng::Node* made = nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    const auto row = Rovurirediz::Find(board_);
    if (themeIndex_ >= 1 && factory && row && modelStage && modelStage->stage && guide &&
        guide->get<ui::Widget>()) {
        // The theme as it would look, owned or not.
        std::string model(row->boardModelName);
        // When the factory cannot set up the board's own model, the preview is built on the one
        // named "Hoverboard".
        if (!factory->Setup(model)) model = "Hoverboard";
        made = factory->GetHoverboardModelPreviewForScrachActivity(model, board_, themeIndex_ - 1);
        // at the size the plain board stands at (the stage's board scale)
        if (made)
            modelStage->Stand(*made, *guide->get<ui::Widget>(), {0, 0, 0}, {17.5f, 124, -52.6f},
                              eng::Vec3{7, 7, 7} * 0.45f);
    }
    if (!made) made = festival::ShowBoard(modelStage, guide, board_, {17.5f, 124, -52.6f}, 7);
    if (made) model_ = eng::Ref<eng::Node>(*made);
    UpdateUIElements();
}

namespace {
// The theme of a selector index: index n >= 1 is custom theme n - 1; for the plain board (0) the lookup
// of index -1 answers the first hero-board theme, taken here without the lookup's complaint.
HoverboardThemes::ThemeIdentifier SelectorTheme(BT board, int index) {
    return index >= 1 ? HoverboardThemes::GetThemeIdentifier(board, index - 1)
                      : HoverboardThemes::ThemeIdentifier::heroboardTheme01;
}
}  // namespace

namespace {
// The board under the active character shows that power, its signature animation allowed.
void PowerUnderRider(BT board, Hoverboard::BoardAbility power) {
    UIModelController* models = UIModelController::Instance();
    if (CharacterModel* rider = models ? models->GetActiveCharacterModel() : nullptr)
        festival::RideBoard(rider->node(), board, power);
}
}  // namespace

// A repeated click on a theme that is not owned changes nothing, as it is already being tried on.
// An owned theme or the plain board goes through again, so the display follows the current active
// state.
void MB::ThemeButtonClicked(int index) {
    const bool owned =
        Profile().Boards().hoverboardCustomizationData().IsThemeOwned(board_, SelectorTheme(board_, index));
    if (index >= 1 && !owned && index == themeIndex_) return;
    themeIndex_ = index;
    UpdateDisplayedModelWithTheme(board_, index);
    ShowHoverboardInMenu();
}

// The selector's index is one above the theme's: index 2 means theme 1. A chosen theme that is not
// owned is displayed as a trial, an owned one only while it is active.
void MB::UpdateDisplayedModelWithTheme(BT boardType, int themeIndex) {
    const HoverboardCustomizationData& custom = Profile().Boards().hoverboardCustomizationData();
    const auto active = [&](int t) {
        return custom.IsThemeActive(boardType, HoverboardThemes::GetThemeIdentifier(boardType, t));
    };
    const int chosen = themeIndex - 1;
    const bool owned = custom.IsThemeOwned(boardType, SelectorTheme(boardType, themeIndex));
    HoverboardManager& boards = HoverboardManager::Instance();
    if (chosen >= 0) boards.DisplayCustomSet(chosen, !owned || active(chosen));
    // The set not chosen goes back to its real active state, which ends an earlier trial. For the
    // plain board chosen is -1, so both sets are put back.
    for (int t : {0, 1})
        if (t != chosen) boards.DisplayCustomSet(t, active(t));
    if (owned) return;
    // The theme not owned is tried on under the character, too.
    UIModelController* models = UIModelController::Instance();
    CharacterModel* rider = models ? models->GetActiveCharacterModel() : nullptr;
    eng::Node* boardObject = rider ? rider->GetHoverboardGameObject() : nullptr;
    eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    // The trial on the character needs its board object, its animation and the factory; if one is
    // missing, only the sets above have changed.
    if (!boardObject || !animation || !factory) return;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(boardType);
    const Hoverboard::BoardAbility power = themes && chosen >= 0 && chosen < static_cast<int>(themes->size())
                                               ? (*themes)[static_cast<std::size_t>(chosen)].power
                                               : Hoverboard::BoardAbility::None;
    factory->ChangeHoverboard(boardType, *boardObject, *animation, true, false, power);
}

// themeIndex_ has to be 0 before ShowHoverboardInMenu reads it, so that each showing opens with
// the plain board.
void MB::Show() {
    UIScreen::Show();
    Shown(tag, CM::hasTwoPackageInLimitedPackage);
    themeIndex_ = 0;
    if (_hoverboardThemeShifter) {
        clicked_ = _hoverboardThemeShifter->OnClickedTheme().subscribeScoped(
            [this](int i) { ThemeButtonClicked(i); });
        _hoverboardThemeShifter->ResetThemeSelection();
    }
    // The model is rebuilt before the power is applied to the board under the active character.
    // The handler captures this and ends in Hide.
    themeState_ = HoverboardManager::OnThemeActiveStateChanged().subscribeScoped(
        [this](Hoverboard::BoardAbility power) {
            // A theme switched on or off elsewhere: the board again, with that theme's power.
            ShowHoverboardInMenu();
            PowerUnderRider(board_, power);
        });
    if (data_) SetText(BtnLabel, BuyLabelText(*data_));
    WatchResume();
    ShowHoverboardInMenu();
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(),
                     EventLog::GetProduct(std::string(InAppData::inAppTierLimitTimeHoverBoard)));
}

// Ends what Show and WatchResume subscribed. The unlock subscription stays, because Init made it
// for the tab's whole life.
void MB::Hide() {
    UIScreen::Hide();
    clicked_.reset();
    themeState_.reset();
    resumed_.reset();
    DropModel();
}

void MB::LooseFocus() {
    UIScreen::LooseFocus();
    DropModel();
}

// themeIndex_ survives the loss of focus, so the board comes back with the theme chosen before,
// where the character tab returns to the plain outfit.
void MB::GainFocus() {
    UIScreen::GainFocus();
    ShowHoverboardInMenu();
}

void MB::HidePopupIfNeeded() {
    if (!LimitedBoardPopupManager::IsBoardAvailable())
        UIScreenController::CloseActivePopups("LimitedBoardPopup");
}

void MB::OnBuyClick() {
    Buy(InAppData::inAppTierLimitTimeHoverBoard, TITLE, data_);
}

// Covers a tab destroyed without a Hide: the resume, click and theme handlers hold its pointer and
// must not outlive it.
void MB::onDestroy() {
    resumed_.reset();
    unlocked_.reset();
    clicked_.reset();
    themeState_.reset();
}

void MB::remapReferences(const eng::CloneMap& map) {
    MoneyGiftSingaporeTab::remapReferences(map);
    _descriptionLabel = map.map(_descriptionLabel);
    _staticPowerupLabel = map.map(_staticPowerupLabel);
    _powerIcon = map.map(_powerIcon);
    _hoverboardThemeShifter = map.map(_hoverboardThemeShifter);
    _themePower = map.map(_themePower);
    _themePowerLabel = map.map(_themePowerLabel);
}

// The six widgets registered here beyond the shared ones are the six that remapReferences maps,
// and the two lists have to stay in step.
void MB::registerType() {
    using T = MB;
    eng::TypeRegistry::add<T>(
        "MoneyGiftSingaporeBoard",
        {UISCREEN_FIELDS(T), TAB_FIELDS(T), ENG_FIELD(T, _descriptionLabel),
         ENG_FIELD(T, _staticPowerupLabel), ENG_FIELD(T, _powerIcon), ENG_FIELD(T, _hoverboardThemeShifter),
         ENG_FIELD(T, _themePower), ENG_FIELD(T, _themePowerLabel)});
}
