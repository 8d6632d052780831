/*
 * Sells one hoverboard through a popup. ShowIfNeeded queues it, Show chooses the board and fills
 * one of two layouts, OnClickBuyButton starts a purchase, and the answer comes back through
 * OnPurchaseSuccess or OnPurchaseFailure. The chosen board, the cursor and the set-up flags are
 * statics, so they outlive a popup instance and are shared with the static queries. The cursor is
 * an index into Candidates, a list rebuilt on each call that shrinks as boards are bought, which
 * is why the purchase paths move the cursor back. LoadCursor has to run before the cursor is
 * stepped or saved.
 */
#include "shop/offers/TGEventsPopupAd.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CharactersAdPopup.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/store/PopupManager.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/UIModelController.h"

using P = TGEventsPopupAd;
using BT = Rovurirediz::BoardType;
using festival::SetText;
using festival::Shown;

namespace {
// Reads the top screen and popup at the moment of the call, so the code logged depends on when it
// is asked for.
std::string PlaceCode() {
    return EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                            UIScreenController::getTopPup());
}
// An empty id gives an empty string without a lookup. Callers test the result for emptiness to
// decide whether there is a text at all.
std::string TextOf(std::string_view id) {
    return id.empty() ? std::string() : Strings::Get(id);
}
std::string Population(const Rovurirediz::Board& b) {
    // The widening comes before the multiplication so that the product cannot overflow an int:
    // 50,000 a day over 100,000 days is 5,000,000,000. With 1,200 a day and 30 days the line shows
    // 36000.
    const long long n = static_cast<long long>(b.usePopulation) * Globals::DaysPassed();
    return Strings::Get(std::string_view("HOW_MANY_PEOPLE_USE"), {std::to_string(n)});
}
std::string ClickTitleText(int clickTitle, int replacePrice) {
    // Only title 3 carries the price in its text; SetOldPopup relies on that when it hides the
    // triangle.
    if (clickTitle == 3)
        return Strings::Get(std::string_view("POPUP_MANAGER_CLICK_3"), {std::to_string(replacePrice)});
    if (clickTitle == 2) return Strings::Get(std::string_view("POPUP_MANAGER_CLICK_2"));
    return Strings::Get(std::string_view("POPUP_MANAGER_CLICK_1"));
}
void SizeClose(ui::Sprite* close) {
    if (!close) return;
    const std::string sprite = PopupManager::GetCloseButtonType(PopupPopType::Rovurirediz);
    close->spriteName = sprite;
    // The side follows the sprite: 40 for the big button, 30 for any other name, including an
    // empty one.
    const float side = sprite == "button_close_big" ? 40.0f : 30.0f;
    close->setSize(side, side);
}
}  // namespace

// Built afresh from the profile on each call. Once a board is unlocked, those after it move down
// one place, so an index kept from an earlier call may name another board.
std::vector<BT> P::Candidates() {
    std::vector<BT> out;
    const PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    for (BT b : Rovurirediz::game_over_ad_board_list())
        if (!boards.isHoverboardUnlocked(b)) out.push_back(b);
    return out;
}

void P::LoadCursor() {
    // Later calls return here, so a change made directly in the profile after the first load does
    // not reach uiAdHoverIndex.
    if (cursorLoaded) return;
    cursorLoaded = true;
    uiAdHoverIndex = PlayerInfo::Instance().Boards().gameOverHoverboardAdIndex();
}

void P::SaveCursor() {
    // Writes the static as it stands. Without an earlier LoadCursor this would replace the saved
    // position with the initial -1.
    PlayerInfo::Instance().Boards().gameOverHoverboardAdIndex(uiAdHoverIndex);
}

BT P::mCurrentType() {
    // BoardType::normal stands for "not chosen", so the first reader makes the choice and later
    // ones get the same board. If getFTHoverboard itself returns normal, the choice is tried again
    // on the next call.
    if (CurrentType == BT::normal) CurrentType = getFTHoverboard();
    return CurrentType;
}

BT P::getFTHoverboard() {
    const std::vector<BT> c = Candidates();
    // With no offer left, the board the player currently uses stands in, so callers still get a
    // board to look up.
    if (c.empty()) return PlayerInfo::Instance().Boards().currentHoverboard();
    const int saved = PlayerInfo::Instance().Boards().gameOverHoverboardAdIndex();
    // The saved index is checked against the present list, which may have shrunk since it was
    // stored. With 3 candidates, 0 to 2 are accepted, while -1 or 3 falls through to the first
    // board.
    if (saved != -1 && saved >= 0 && saved < static_cast<int>(c.size()))
        return c[static_cast<std::size_t>(saved)];
    // Only the profile is set to 0 here; uiAdHoverIndex keeps its value if it was already loaded.
    PlayerInfo::Instance().Set<PlayerInfo::Key::GameOverHoverboardAdIndex>(0);
    return c.front();
}

// Computes the next position without storing it. For 4 boards, -1 gives 0, 2 gives 3, and 3 wraps
// to 0.
int P::GetUiAdHoverIndex(int num) {
    const int next = uiAdHoverIndex + 1;
    return next >= num ? 0 : next;
}

// Despite the name, the choice is a round robin: step the cursor, save it, return the board there.
// With 3 candidates and the cursor at 2, the step wraps to 0 and the first board is returned.
P::BoardType P::GetRandomBoardType() {
    LoadCursor();
    const std::vector<BT> c = Candidates();
    const int count = static_cast<int>(c.size());
    if (count > 0) uiAdHoverIndex = GetUiAdHoverIndex(count);
    // Handles what the step leaves out of range. A cursor of -2 steps to -1 and is raised to 0;
    // with no candidates the upper bound becomes 0 instead of -1, keeping the clamp bounds in
    // order.
    uiAdHoverIndex = std::clamp(uiAdHoverIndex, 0, std::max(0, count - 1));
    SaveCursor();
    return c.empty() ? BT::normal : c[static_cast<std::size_t>(uiAdHoverIndex)];
}

// A look without a step: neither the cursor nor the profile position changes.
std::optional<BT> P::GetBoardTypeShowInBoardScreen() {
    LoadCursor();
    const std::vector<BT> c = Candidates();
    if (c.empty()) return BT::normal;
    const int count = static_cast<int>(c.size());
    // In the two special cases the cursor's own board is wanted; otherwise it is the one the next
    // filled showing would reach. With 3 candidates and the cursor at 1, that is index 1 or index
    // 2.
    int at = PopupManager::ShowHoverboardAdInFrontUI() || BoardScreen::forceCenterOnGameOverBoard
                 ? uiAdHoverIndex
                 : uiAdHoverIndex + 1;
    if (at >= count) at = 0;
    // The clamp covers a cursor still at -1, which would otherwise become a huge index through the
    // cast.
    return c[static_cast<std::size_t>(std::clamp(at, 0, count - 1))];
}

void P::BuyBoardSuccessInScreen() {
    LoadCursor();
    const int count = static_cast<int>(Candidates().size());
    // Moves back one so that the next step lands on the board that slid into the freed place. The
    // lower bound is -1, from which a step gives 0. With the cursor at 2 and two boards left the
    // result is 1, and the next step wraps to 0; with none left both bounds are -1.
    uiAdHoverIndex = std::clamp(uiAdHoverIndex - 1, -1, count - 1);
    SaveCursor();
}

// Stricter than an empty Candidates: the second list must be owned too, and Candidates does not
// look at it. An empty list counts as fully owned.
bool P::HasUnLockAllAdBoards() {
    const PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    const auto owned = [&](BT b) { return boards.isHoverboardUnlocked(b); };
    const auto& second = Rovurirediz::game_over_ad_board_list_2;
    return std::all_of(Rovurirediz::game_over_ad_board_list().begin(),
                       Rovurirediz::game_over_ad_board_list().end(), owned) &&
           std::all_of(second.begin(), second.end(), owned);
}

void P::ShowIfNeeded() {
    if (!PopupManager::AnyHoverboardAd() || FrontScreen::isChallengeTipShowing) return;
    UIScreenController::QueuePopup(std::string(NAME));
    PlayerInfo& player = PlayerInfo::Instance();
    // The day is marked when the popup is queued, not when it appears, and saved at once so that
    // the mark survives a restart.
    player.DailyRecords().HasShownBoardAdPopupToday(true);
    player.SaveIfDirty();
}

std::string P::ProductOf(BT b) {
    const auto row = Rovurirediz::Find(b);
    if (!row) return {};
    // The two tables run in parallel: the price at position i belongs to the prefix at position i.
    // If a price occurs twice, the first match wins.
    for (std::size_t i = 0; i < InAppData::HoverboardReplacePrice.size(); ++i)
        if (InAppData::HoverboardReplacePrice[i] == row->replacePrice)
            return std::string(InAppData::inScreenHoverboardPrefix[i]);
    return {};
}

void P::Init() {
    UIPopUpScreen::Init();
    SetText(mTitle, Strings::Get(std::string_view("HOVERBOARD_AD_MTITLE")));
    SetText(mType, Strings::Get(std::string_view("ME_FOOTER_BOARDS")));
    LoadCursor();
}

// Order matters here: the board is settled first, then the layout is filled, which sets boardId,
// and only then is the exposure logged.
void P::Show() {
    UIPopUpScreen::Show();
    purchaseStarted_ = false;
    // A showing without a set-up keeps the content of the previous one.
    if (!shouldCallShow && !fromSecondConfirm) return;
    // Logged only; the showing goes on. GetRandomBoardType then yields normal, and mCurrentType
    // below replaces it with the player's current board.
    if (Candidates().empty())
        eng::Log::error("Player has unlocked all the ad Hoverboard , You should not see this.");
    // Coming back from a confirmation takes the board recorded there and leaves the cursor alone,
    // so the player sees the same offer again. The flag serves one showing and is cleared here.
    if (fromSecondConfirm) {
        CurrentType = SecondConfirmManager::instance().boardName;
        fromSecondConfirm = false;
    } else {
        CurrentType = GetRandomBoardType();
    }
    BoardScreen::forceCneterOnTGevntADBoard = true;
    hasChangedCurrentType = true;
    const bool fresh = PopupManager::IsNewPopup(PopupPopType::Rovurirediz);
    // Exactly one of the two layouts is active; the other is switched off because an earlier
    // showing may have used it.
    Shown(newPrefab, fresh);
    Shown(oldPrefab, !fresh);
    if (fresh) {
        if (_newCloseButton) Shown(&_newCloseButton->node(), true);
        SizeClose(_newCloseButton);
    } else {
        SizeClose(closeIcon);
    }
    // Goes through mCurrentType so that a normal CurrentType is resolved before the fill methods
    // run, since they read CurrentType directly for the product and the model. A board without a
    // row leaves the texts and boardId as they were.
    if (const auto row = Rovurirediz::Find(mCurrentType())) {
        if (fresh)
            SetNewPopup(*row);
        else
            SetOldPopup(*row);
    }
    // From here on, showing the popup again keeps this content until shouldCallShow or
    // fromSecondConfirm is set.
    shouldCallShow = false;
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(), boardId);
}

// Both payment branches set positions and visibility in full, because the same widgets may last
// have been laid out for the other one. The steps after the branches override some of their
// results and have to stay behind them.
void P::SetOldPopup(const Rovurirediz::Board& b) {
    SetText(mHoverboardName, TextOf(b.name));
    if (OnlineSettings::instance().ShowCoinsToBuyHoverboardAd()) {
        Shown(triangle, false);
        SetText(mHoverboardTips, TextOf(b.description));
        // A mismatch is reported, but the coin price is still shown.
        if (b.unlockType != Rovurirediz::UnlockType::coins)
            eng::Log::error(
                "The hoverboards for game over ad should either has expiration time or unlockType is coins.");
        SetText(mPriceLabel, std::to_string(b.price));
        if (mPriceLabel) Shown(&mPriceLabel->node(), true);
        if (mButtonLabel) {
            Shown(&mButtonLabel->node(), false);
            mButtonLabel->node().xform().setLocalPosition({0, 6, 0});
        }
        // Centres icon and price as one row with a gap of 5, taking the icon to be placed by its
        // middle and the price by its left edge. With an icon of 30 and a price of 80 at scale
        // 0.5, the row is 75 wide: the icon goes to 15 - 37.5 = -22.5 and the price to 15 - 22.5 +
        // 5 = -2.5, so the row runs from -37.5 to 37.5.
        if (mGoldIcon && mPriceLabel) {
            const float w = static_cast<float>(mGoldIcon->width), p = static_cast<float>(mPriceLabel->width),
                        s = mPriceLabel->node().xform().localScale().x;
            eng::Vec3 icon = mGoldIcon->node().xform().localPosition();
            icon.x = w / 2 - (p * s + w + 5) / 2;
            mGoldIcon->node().xform().setLocalPosition(icon);
            eng::Vec3 price = mPriceLabel->node().xform().localPosition();
            price.x = w / 2 + icon.x + 5;
            mPriceLabel->node().xform().setLocalPosition(price);
        }
        if (mGoldIcon) Shown(&mGoldIcon->node(), true);
    } else {
        Shown(triangle, true);
        if (mPriceLabel) Shown(&mPriceLabel->node(), false);
        if (mButtonLabel) {
            Shown(&mButtonLabel->node(), true);
            mButtonLabel->node().xform().setLocalPosition({0, 0, 0});
        }
        SetText(mHoverboardTips, TextOf(b.hasOnlineTimeLimit ? b.limitedDescription : b.description));
        // Undoes the sideways shift that the coin layout gave the price.
        if (mPriceLabel) {
            eng::Vec3 price = mPriceLabel->node().xform().localPosition();
            price.x = 0;
            mPriceLabel->node().xform().setLocalPosition(price);
        }
        if (mGoldIcon) Shown(&mGoldIcon->node(), false);
    }
    // A board's own popup text wins over the tip chosen in either branch, so this has to follow
    // both.
    if (const std::string tips = TextOf(b.returnBoardPopupDescription); !tips.empty())
        SetText(mHoverboardTips, tips);
    // This layout uses the scale of 7, while SetNewPopup uses the one of 8, contrary to what the
    // constant names suggest.
    AddSpecialPowerBoardEvent3dElements(_topSplatSprite, NEW_SPECIAL_POWER_BOARD_SCALE);
    if (labelTitleLine3) {
        const bool gameOver = UIScreenController::GetTopScreenName() == "GameoverUI";
        if (gameOver) SetText(labelTitleLine3, Population(b));
        Shown(&labelTitleLine3->node(), gameOver);
    }
    // Only a replace price of exactly 15 gets the special label and analytics id; any other price,
    // higher ones included, is logged as limited.
    if (b.replacePrice == 15) {
        SetText(labelTriangle0, Strings::Get(std::string_view("HOVERBOARD_AD_TRIANGLE_LABEL2")));
        boardId = std::string(EventLog::specialBoard);
    } else {
        SetText(labelTriangle0, Strings::Get(std::string_view("HOVERBOARD_AD_TRIANGLE_LABEL0")));
        boardId = std::string(EventLog::limitedBoard);
    }
    SetText(labelTriangle1, Strings::Get(std::string_view("HOVERBOARD_AD_TRIANGLE_LABEL1"),
                                         {std::to_string(b.replacePrice)}));
    // Every click title labels the button; an unknown one reads as the plain buy.
    const int clickTitle = PopupManager::GetClickTitle(PopupPopType::Rovurirediz);
    SetText(mButtonLabel, ClickTitleText(clickTitle, b.replacePrice));
    // Title 3 already states the price on the button, so the triangle is hidden again even though
    // the money branch has just shown it.
    if (clickTitle == 3) Shown(triangle, false);
}

void P::SetNewPopup(const Rovurirediz::Board& b) {
    SetText(_newNameTitle, TextOf(b.name));
    SetText(_newNumberLabel, Population(b));
    SetText(_newDescLabel, TextOf(b.returnBoardPopupDescription));
    SetText(_newBuyLabel,
            ClickTitleText(PopupManager::GetClickTitle(PopupPopType::Rovurirediz), b.replacePrice));
    const std::string product = ProductOf(CurrentType);
    const auto it =
        product.empty() ? InAppData::inPurchaseData.end() : InAppData::inPurchaseData.find(product);
    // Without a matching product the tip and boardId keep their earlier values.
    if (it != InAppData::inPurchaseData.end()) {
        SetText(_tipContent, festival::TipWithPrice(it->second.desc, it->second.price));
        // The price decides the id here, and the bound is exclusive: a price of exactly 10 is
        // still logged as limited.
        boardId = std::string(it->second.price > 10 ? EventLog::specialBoard : EventLog::limitedBoard);
    }
    AddSpecialPowerBoardEvent3dElements(container5Bg, SPECIAL_POWER_BOARD_SCALE);
}

// Builds at most one model per showing: an existing one makes this return early, and Hide clears
// it for the next. Only the x part of the scale is used, so the model is scaled evenly.
void P::AddSpecialPowerBoardEvent3dElements(ui::Widget* host, eng::Vec3 scale) {
    const auto row = Rovurirediz::Find(CurrentType);
    if (!row || TextOf(row->name).empty() || _specialPowerBoard) return;
    eng::Node* made = festival::ShowBoard(modelStage, host ? &host->node() : nullptr, CurrentType,
                                          SPECIAL_POWER_BOARD_ROTATION, scale.x, false);
    if (!made) {
        eng::Log::warning("Can not instantiate special power board from Online Settings");
        return;
    }
    _specialPowerBoard = eng::Ref<eng::Node>(*made);
    startRoutine(DelayPositioning(_specialPowerBoard, eng::Ref<ui::Widget>(*host), scale), "DelayPositioning");
}

// The parameters are taken by value so that the coroutine keeps its own copies across the wait;
// references to the caller's temporaries would dangle.
eng::Routine P::DelayPositioning(eng::Ref<eng::Node> model, eng::Ref<ui::Widget> host, eng::Vec3 scale) {
    // The layout settles within the frame; the board takes its place over its host at the frame's end.
    co_yield eng::EndOfFrame{};
    eng::Node* m = model.get();
    ui::Widget* h = host.get();
    // Model or host may be gone by the time the routine resumes, for instance when Hide ran in the
    // same frame.
    if (!m || !h) co_return;
    festival::PlaceBoard(modelStage, *m, *h, SPECIAL_POWER_BOARD_POSITION_OFFSET, SPECIAL_POWER_BOARD_ROTATION,
                         scale.x);
}

eng::Vec3 P::VerifySettingOnline(std::string_view key, eng::Vec3 defaultVal) {
    return CharactersAdPopup::VerifySettingOnline(key, defaultVal);
}

void P::Hide() {
    UIPopUpScreen::Hide();
    if (eng::Node* m = _specialPowerBoard.get()) m->world().destroyNow(*m);
    // Emptying the reference lets the next fill create a model again.
    _specialPowerBoard = {};
    if (modelStage) modelStage->Clear();
}

bool P::BuyWithCoins() {
    // The callbacks hold a Ref instead of a bare this, because the answer may come after the popup
    // is destroyed; they then do nothing.
    eng::Ref<P> self(this);
    return PurchaseHandler::Instance().PurchaseHoverboardType(
        mCurrentType(),
        [self](bool theme, int index) {
            if (P* p = self.get()) p->OnPurchaseSuccess(theme, index);
        },
        [self] {
            if (P* p = self.get()) p->OnPurchaseFailure();
        });
}

void P::OnClickBuyButton() {
    EventLog::LogStr(EventLogType::clickBoardBackButton, "clickBoardBackButton", "1");
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), boardId);
    if (OnlineSettings::instance().ShowCoinsToBuyHoverboardAd()) {
        // Raised before the call, so that an answer arriving during it can lower the flag without
        // being overwritten afterwards.
        purchaseStarted_ = true;
        // in family mode a shortfall answers nothing: the purchase is over as it began
        if (!BuyWithCoins()) purchaseStarted_ = false;
        return;
    }
    const BT board = mCurrentType();
    const std::string appid = ProductOf(board);
    eng::Ref<P> self(this);
    const auto success = [self](bool theme, int index) {
        if (P* p = self.get()) p->OnPurchaseSuccess(theme, index);
    };
    const auto failure = [self] {
        if (P* p = self.get()) p->OnPurchaseFailure();
    };
    // The flag also keeps a failure from being handled twice. If the failure callback runs inside
    // the start call, it lowers the flag, and the check at the end then skips its own
    // OnPurchaseFailure.
    purchaseStarted_ = true;
    const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    const int last = PlayerInfo::Instance().Purchases().thirdLastPayType();
    // The confirmation route needs gameover to be 1 and either openAll or an earlier payment type.
    // With openAll 0 and last 0, the purchase starts directly below.
    if (third && third->gameover == 1 && (third->openAll == 1 || last != 0)) {
        // No product to confirm: a board whose price matches none is not offered a confirmation.
        if (appid.empty()) {
            eng::Log::warning("EventsPopupAd: no product sells " + std::string(NameOf(board)) +
                              " at its replace price");
            purchaseStarted_ = false;
            return;
        }
        SecondConfirmManager& confirm = SecondConfirmManager::instance();
        // Clearing comes first so that nothing from an earlier confirmation mixes with the fields
        // set next.
        confirm.clearProfile();
        confirm.appid = appid;
        confirm.confirmType = SecondConfirmType::package;
        confirm.mSuccessCallBack = success;
        confirm.mFailureAction = failure;
        // Show reads this back when fromSecondConfirm is set, which is how the same board returns
        // after a failure.
        confirm.boardName = board;
        const auto it = InAppData::inPurchaseData.find(appid);
        const auto row = Rovurirediz::Find(board);
        if (it != InAppData::inPurchaseData.end())
            confirm.setProfile(it->second.lastPopup, row ? TextOf(row->name) : "", it->second.price, appid,
                               it->second.desc);
        // Last types 1 and 3 with confirmType 2 skip the question and start the purchase at once,
        // asking for the confirmation only if that fails. Any other combination queues the
        // confirmation popup. This popup closes either way.
        if ((last == 1 || last == 3) && third->confirmType == 2) {
            Globals::SetThirdPayType();
            confirm.shouldShowSecondConfirmIfFail = true;
            PurchaseHandler::Instance().StartPurchaseHoverboardWithInapp(board, success, failure);
        } else {
            UIScreenController::QueuePopup(std::string(UIScreens::SECONDECONFIRM_POPUP), true);
        }
        UIScreenController::ClosePopup(&node());
        return;
    }
    // A purchase that could not start (no product sells the board) ends as a failure: the next showing
    // keeps the board.
    if (PurchaseHandler::Instance().StartPurchaseHoverboardWithInapp(board, success, failure).state ==
            PurchaseOrder::State::Failed &&
        purchaseStarted_)
        OnPurchaseFailure();
}

void P::activePurchase() {
    const auto row = Rovurirediz::Find(mCurrentType());
    // Does nothing when the board has no row or the coins fall short; having exactly the price is
    // enough.
    if (!row || PlayerInfo::Instance().amountOfCoins() < row->price) return;
    BuyWithCoins();
}

void P::OnPurchaseSuccess(bool, int) {
    purchaseStarted_ = false;
    EventLog::LogStr(EventLogType::clickBoardBackButton, "clickBoardBackButton", "1");
    const BT bought = mCurrentType();
    // With a model controller present the selection goes through it; otherwise the profile is set
    // directly. The current board is read back afterwards for the log and the unlock animation.
    if (UIModelController* models = UIModelController::Instance())
        models->SelectCurrentlyShownBoard(bought);
    else
        PlayerInfo::Instance().Boards().currentHoverboard(bought);
    const BT current = PlayerInfo::Instance().Boards().currentHoverboard();
    EventLog::LogStr(EventLogType::BuyHoverboard, "BuyHoverboard", std::string(NameOf(current)));
    // The popup closes (where it waits behind another, it leaves the queue).
    const std::vector<std::string> open = UIScreenController::popupQueueNames();
    if (std::find(open.begin(), open.end(), NAME) != open.end()) UIScreenController::ClosePopup(&node());
    UIScreenController::ShowUnlockAnimationForHoverboard(current, 0, false, 0);
    LoadCursor();
    // The bought board drops out of Candidates, so the cursor steps back to avoid skipping one.
    // With A, B, C and the cursor at 1, buying B leaves A, C and the cursor at 0; the next step
    // gives 1, which is C. A value below -1 is caught by the clamp in GetRandomBoardType.
    --uiAdHoverIndex;
    SaveCursor();
}

void P::OnPurchaseFailure() {
    purchaseStarted_ = false;
    // Once a showing has been filled, the next one is made to refill without stepping the cursor.
    // If a set-up is still due, Show chooses a board anyway and the flag is not needed.
    if (!shouldCallShow) fromSecondConfirm = true;
}

void P::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// Resets the statics only. The position saved in the profile stays and is read again by the next
// LoadCursor.
void P::ResetForTests() {
    CurrentType = BT::normal;
    shouldCallShow = true;
    fromSecondConfirm = false;
    uiAdHoverIndex = -1;
    cursorLoaded = false;
    hasChangedCurrentType = false;
}

// Points a clone's fields at its own copies of the widgets. A new widget field has to be added
// both here and in registerType, or a clone would go on using the widget of its source.
void P::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (eng::Node** n : {&oldPrefab, &newPrefab, &triangle}) *n = map.map(*n);
    for (ui::Label** l : {&mTitle, &mType, &mHoverboardName, &mHoverboardTips, &mButtonLabel, &mPriceLabel,
                          &labelTitleLine3, &labelTriangle0, &labelTriangle1, &_newNameTitle, &_newDescLabel,
                          &_newNumberLabel, &_newBuyLabel, &_tipContent})
        *l = map.map(*l);
    for (ui::Widget** w : {&_topSplatSprite, &mGoldIcon, &container5Bg}) *w = map.map(*w);
    closeIcon = map.map(closeIcon);
    _newCloseButton = map.map(_newCloseButton);
    modelStage = map.map(modelStage);
}

void P::registerType() {
    // The type name registered here differs from NAME, "EventsPopupAd", under which the popup is
    // queued; the two are not interchangeable.
    eng::TypeRegistry::add<P>("TGEventsPopupAd", {UISCREEN_FIELDS(P),
                                                  ENG_FIELD(P, oldPrefab),
                                                  ENG_FIELD(P, newPrefab),
                                                  ENG_FIELD(P, triangle),
                                                  ENG_FIELD(P, mTitle),
                                                  ENG_FIELD(P, mType),
                                                  ENG_FIELD(P, mHoverboardName),
                                                  ENG_FIELD(P, mHoverboardTips),
                                                  ENG_FIELD(P, mButtonLabel),
                                                  ENG_FIELD(P, mPriceLabel),
                                                  ENG_FIELD(P, labelTitleLine3),
                                                  ENG_FIELD(P, labelTriangle0),
                                                  ENG_FIELD(P, labelTriangle1),
                                                  ENG_FIELD(P, _topSplatSprite),
                                                  ENG_FIELD(P, mGoldIcon),
                                                  ENG_FIELD(P, container5Bg),
                                                  ENG_FIELD(P, closeIcon),
                                                  ENG_FIELD(P, _newCloseButton),
                                                  ENG_FIELD(P, _newNameTitle),
                                                  ENG_FIELD(P, _newDescLabel),
                                                  ENG_FIELD(P, _newNumberLabel),
                                                  ENG_FIELD(P, _newBuyLabel),
                                                  ENG_FIELD(P, _tipContent),
                                                  ENG_FIELD(P, modelStage)});
}
