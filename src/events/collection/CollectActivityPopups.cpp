/*
 * Drives three popups that share state through the static members of CollectActivityManager and,
 * for the phone number, through PlayerInfo. The ranking popup rebuilds its whole content on each
 * Show, from the leaderboard or as an offline panel that waits for a network event and then shows
 * again. Its prize button leads to the phone entry, which stores a checked number in the profile;
 * the confirmation reads it back from there and sends either an exchange or a claim. Moving on
 * closes the current popup first and then queues the next by name. Each Show registers a back-key
 * action that looks up the popup's handler slot when the key is pressed, so a handler can be
 * swapped while the popup is open.
 */
#include "events/collection/CollectActivityPopups.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/ActivityPageKit.h"
#include "events/collection/CollectModel.h"
#include "events/collection/RorizActivityManager.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScrollUtilities.h"

namespace {

using activitypage::Find;
using activitypage::FirstEntry;
using activitypage::SetText;
using M = CollectActivityManager;

// Passes four numbers in the order start month, start day, end month, end day. A run from 3 May to
// 12 June gives "5", "3", "6", "12"; the year is not passed on.
std::string DatesText(const SpecificActivitySystem& a) {
    return Strings::Get(
        "ACTIVITY_SYSTEM_TIME",
        {std::to_string(a.activityStartTime.Month()), std::to_string(a.activityStartTime.Day()),
         std::to_string(a.activityEndTime.Month()), std::to_string(a.activityEndTime.Day())});
}

// The player's own name, used both in the ranking list and in the separate own row, so the two
// agree. Until the nickname has been changed, the localized "ME" text takes its place.
std::string OwnName() {
    PlayerInfo& p = PlayerInfo::Instance();
    return p.hadChangeNickName() ? p.playerNickName() : Strings::Get("ME");
}

// Works from the fixed home positions and not from where the nodes stand now, so calling it again
// for the same row does not add up shifts; the own row goes through here on every Show. For count
// "120" the shift is 24, which puts the sign at 119 - 24 = 95 and the card at 101 - 24 = 77.
// Either node may be null.
void Place(eng::Node* x, eng::Node* card, float homeX, float homeCardX, const std::string& count) {
    const float shift = CollectActivityHelper::CountShift(count);
    if (x) {
        eng::Vec3 p = x->xform().localPosition();
        x->xform().setLocalPosition({homeX - shift, p.y, p.z});
    }
    if (card) {
        eng::Vec3 p = card->xform().localPosition();
        card->xform().setLocalPosition({homeCardX - shift, p.y, p.z});
    }
}

void SetLabelColor(eng::Node& row, const char* path, eng::Color c) {
    if (auto* l = Find<ui::Label>(row, path)) l->color = c;
}

// Keeps a reference to the slot, not its content, so a handler assigned after this call still
// takes effect. The slot must therefore outlive the entry in the action table, which the manager's
// static slots do.
void BackSlotAction(const char* name, std::function<void()>& slot) {
    BackBtnBehaviourAndroid::FeatureBackActions()[name] = [&slot] {
        if (slot) {
            // The handler may clear its own slot while it runs, as the OnCloseBtn methods do.
            // Running a copy keeps the function object and its captures alive until the call
            // returns.
            std::function<void()> act = slot;
            act();
        } else {
            // An empty slot means that nothing special is open, and the key just closes the top
            // popup.
            UIScreenController::CloseTopPopup();
        }
    };
}

}  // namespace

// Needs both the loaded flag and a non-empty asset name; otherwise the card is left as it is.
void CollectActivityHelper::ShowPopupIcon(eng::Node* card) {
    if (!card || !CollectActivityAssets::CollectPopupIconLoaded ||
        CollectActivityAssets::CollectPopupIcon.empty())
        return;
    auto* icon = Find<ui::Picture>(*card, "Icon");
    if (!icon) return;
    // Loaded once per picture and then reused, as the own row's card comes here on each Show. If
    // the load yields nothing, the icon stays inactive and the default card remains visible.
    if (!icon->texture) icon->texture = eng::Texture2D::load(CollectActivityAssets::CollectPopupIcon);
    icon->node().activate(icon->texture != nullptr);
}

// ---- rows ----

float CollectActivityHelper::CountShift(std::string_view countText) {
    // "7" gives 0, "42" gives 12 and "120" gives 24. The size is unsigned, so raising it to at
    // least 1 keeps an empty text from wrapping round to a huge shift.
    return 12.0f * static_cast<float>(std::max<std::size_t>(countText.size(), 1) - 1);
}

// Takes time as an age in seconds that was right at the moment than, and adds the seconds passed
// since. With time 3500, now 200 and than 100 the age is 3600, which reads as 1 hour. Divisions
// round down, so 90000 seconds is 1 day. Ages under a minute, negative ones included, fall through
// to the last line and read as 1 minute.
std::string CollectActivityHelper::FriendsWhenGetPrize(int time, int now, int than) {
    // Widened before the addition, so that large values do not overflow int.
    const long long age = static_cast<long long>(time) + now - than;
    const long long days = age / 86400, hours = age / 3600, mins = age / 60;
    if (days >= 1) return std::to_string(days) + Strings::Get("COLLECT_ACTIVITY_GOT_BRFORE_DAYS");
    if (hours >= 1) return std::to_string(hours) + Strings::Get("COLLECT_ACTIVITY_GOT_BRFORE_HOURS");
    if (mins >= 1) return std::to_string(mins) + Strings::Get("COLLECT_ACTIVITY_GOT_BRFORE_MINS");
    return "1" + Strings::Get("COLLECT_ACTIVITY_GOT_BRFORE_MINS");
}

// Uses whole seconds since startup as now, so thanTime has to be taken from the same clock.
std::string CollectActivityHelper::FriendsWhenGetPrize(int time) {
    return FriendsWhenGetPrize(time, static_cast<int>(eng::Time::realtimeSinceStartup()), M::thanTime);
}

void CollectActivityHelper::InitFriend(eng::Node& row,
                                       const ActivityAll::Internal::CollectActivityPlayer& player,
                                       int index) {
    // An empty id never counts as the own one; without that test, a profile with no id yet would
    // match every record that lacks an id.
    const bool mine = !player.UserId.empty() && player.UserId == PlayerInfo::Instance().corvalaUserId();
    const std::string count = std::to_string(player.Num);
    auto set = [&](const char* path, const std::string& text) {
        if (auto* l = Find<ui::Label>(row, path)) {
            l->supportEncoding = false;
            l->text = text;
        }
    };
    set("Name", mine ? OwnName() : player.Name);
    set("Count", count);
    set("Got", FriendsWhenGetPrize(player.Time));
    if (auto* back = row.get<ui::Sprite>()) {
        // The parity is that of the index passed in, which FillGrid takes from the player array
        // and not from the place on screen. The own colour is set second, so it wins on odd rows
        // too.
        if (index % 2 == 1) back->color = localPlayerColor;
        if (mine) back->color = Globals::ME_ITEM_BACKGROUND_COLOR;
    }
    if (mine)
        for (const char* l : {"Count", "Name", "Got", "X"}) SetLabelColor(row, l, meColor);
    if (eng::Node* card = row.findChild("Card")) {
        card->activate(true);
        ShowPopupIcon(card);
    }
    Place(row.findChild("X"), row.findChild("Card"), kHomeX, kHomeCardX, count);
}

// Ratios up to and including 0.7 follow a line: 0.5 gives 250 - 635 = -385, and 0.7 gives -285.
// Anything wider gets the fixed -300.
float CollectModelDistance(float ratio) {
    return ratio > 0.7f ? -300.0f : 500.0f * ratio - 635.0f;
}

// ---- the activity popup ----

void CollectActivityPopup::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    // The nodes are looked up once by path and kept as raw pointers. The methods below test them
    // for null before use, so a layout that lacks a part only loses that part.
    mainTitle = Find<ui::Label>(root, "Title");
    collectTimeTile = Find<ui::Label>(root, "Dates");
    ruleButtonText = Find<ui::Label>(root, "RuleButton/Label");
    prizeButtonText = Find<ui::Label>(root, "PrizeButton/Label");
    prizeButtonNoPrizeText = Find<ui::Label>(root, "PrizeButtonNoPrize/Label");
    getPrizeButton = root.findChild("PrizeButton");
    getPrizeButtonNoPrize = root.findChild("PrizeButtonNoPrize");
    _rulePanel = root.findChild("RulePanel");
    _ruleTitle = Find<ui::Label>(root, "RulePanel/Title");
    _ruleText = Find<ui::Label>(root, "RulePanel/Text");
    _grid = Find<ui::Grid>(root, "List/Grid");
    _collectActivityRank = root.findChild("RankRow");
    _offlineState = root.findChild("Offline");
    offlineText = Find<ui::Label>(root, "Offline/Text");
    tryAgainText = Find<ui::Label>(root, "Offline/TryText");
    connectionLabel = Find<ui::Label>(root, "Offline/Connection");
    spinner = root.findChild("Offline/Spinner");
    overlay = root.findChild("Offline/Overlay");
    collectActivityRankMe = root.findChild("MeRow");
    meName = Find<ui::Label>(root, "MeRow/Name");
    meGot = Find<ui::Label>(root, "MeRow/Got");
    meCount = Find<ui::Label>(root, "MeRow/Count");
    meX = root.findChild("MeRow/X");
    meCard = root.findChild("MeRow/Card");
    notEnoughFragmentsTipPanel = root.findChild("NotEnough");
    notEnoughPanelTitle = Find<ui::Label>(root, "NotEnough/Title");
    notEnoughPanelTips = Find<ui::Label>(root, "NotEnough/Tips");
    modelIcon = root.findChild("Model");
    modelBackground = root.findChild("Model/Background");
    whole = root.findChild("Model/Whole");
    for (int k = 0; k < 4; ++k)
        pieces[static_cast<std::size_t>(k)] = root.findChild(("Model/Piece" + std::to_string(k)).c_str());
}

// Runs when the popup opens and again from DoShow once the ranking arrives, so it sets every part
// afresh instead of relying on the state left by the last run.
void CollectActivityPopup::Show() {
    UIPopUpScreen::Show();
    // Goes through the close handler rather than just hiding the panel, because the back-key slot
    // must be emptied with it; otherwise the key would still try to close the rules.
    if (_rulePanel && _rulePanel->isActiveSelf()) OnClickCloseRulePlane();
    if (notEnoughFragmentsTipPanel) notEnoughFragmentsTipPanel->activate(false);
    BackSlotAction(kScreenName, M::collectActivityPopupBackBtn);
    const auto& players = M::CollectActivityLeaderboard().CollectActivityPlayers;
    // Either condition is enough: players already loaded are shown even without a network, and
    // with a network an empty ranking shows as an empty list, not as the offline panel.
    if (!players.empty() || M::IsNetworkConnected) {
        FillGrid();
        if (_offlineState) _offlineState->activate(false);
        if (collectActivityRankMe) collectActivityRankMe->activate(true);
    } else {
        // One wait per popup, however often it is shown while offline.
        if (!waiting_) {
            waiting_ = true;
            doShow_ =
                ActivityDataManager::instance().collectActivityConnectNetworkEventHandler.subscribeScoped(
                    [this] { DoShow(); });
        }
        if (collectActivityRankMe) collectActivityRankMe->activate(false);
        ClearGrid();
        if (_offlineState) _offlineState->activate(true);
        SetOfflineState(CollectActivityOfflineStateHelper::OfflineState::TryAgain);
    }
    const SpecificActivitySystem* first = FirstEntry();
    SetText(mainTitle, first ? first->activityTitle : std::string());
    SetText(collectTimeTile, first ? DatesText(*first) : std::string());
    const std::string rule = Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_RULE_BUTTON_LABEL");
    SetText(ruleButtonText, rule);
    SetText(_ruleTitle, rule);
    const std::string prize = Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_GET_PRIZE");
    SetText(prizeButtonText, prize);
    SetText(prizeButtonNoPrizeText, prize);
    SetText(_ruleText, first ? first->content : std::string());
    SetText(meName, OwnName());
    SetText(meGot, Strings::Get("COLLECT_ACTIVITY_ME_GOT"));
    // Adds what is left to claim and what collectActivityHadSubmit holds, in long long to avoid
    // overflow. With 0 left and 3 submitted the row reads 3, yet the button below is the one for
    // no prize, since prizeDue looks only at the amount left.
    const std::string count =
        std::to_string(static_cast<long long>(M::AmountOfTotalPrize()) + M::collectActivityHadSubmit);
    SetText(meCount, count);
    const bool prizeDue = M::AmountOfTotalPrize() >= 1;
    if (getPrizeButton) getPrizeButton->activate(prizeDue);
    if (getPrizeButtonNoPrize) getPrizeButtonNoPrize->activate(!prizeDue);
    // Hide and the not-enough panel both switch the model off, so it has to be switched on again
    // here before the pieces are set.
    if (modelIcon) modelIcon->activate(true);
    ShowModelPieces();
    CollectActivityHelper::ShowPopupIcon(meCard);
    Place(meX, meCard, CollectActivityHelper::kHomeX, CollectActivityHelper::kHomeCardX, count);
}

void CollectActivityPopup::Hide() {
    // Removes the action entry as well as the handler, since the handler captures this popup and
    // must not be called for it once it is hidden.
    BackBtnBehaviourAndroid::FeatureBackActions().erase(kScreenName);
    M::collectActivityPopupBackBtn = nullptr;
    UIPopUpScreen::Hide();
    if (modelIcon) modelIcon->activate(false);
}

// Both the connection and the flag are reset before Show. If the ranking is still empty and the
// network gone, Show can then subscribe again; with waiting_ left true it would skip that and no
// later event would reach the popup.
void CollectActivityPopup::DoShow() {
    doShow_.reset();
    waiting_ = false;
    Show();
}

void CollectActivityPopup::ClearGrid() {
    if (_grid) ClearListRows(_grid->node());
}

int CollectActivityPopup::RowCount() const {
    return _grid ? ActiveListRows(_grid->node()) : 0;
}

// Clears first, so a missing grid child template still leaves no old rows behind. Rows are clones
// of the RankRow node, so that node must stay intact as their model.
void CollectActivityPopup::FillGrid() {
    ClearGrid();
    if (!_grid || !_collectActivityRank) return;
    const auto& players = M::CollectActivityLeaderboard().CollectActivityPlayers;
    int made = 0;
    // Walks the array from its end, so the last player becomes the first row. Three players give
    // index 2 as "000", 1 as "001" and 0 as "002". Testing before the decrement ends the loop
    // after index 0 and makes an empty list produce no rows, without the unsigned index wrapping
    // inside the body.
    for (std::size_t i = players.size(); i-- > 0;) {
        eng::Node& row = world().clone(*_collectActivityRank, &_grid->node(), false);
        char name[16];
        std::snprintf(name, sizeof name, "%03d", made++);
        row.setName(name);
        // A clone may come out inactive like its model, so each row is switched on explicitly.
        row.activate(true);
        CollectActivityHelper::InitFriend(row, players[i], static_cast<int>(i));
    }
    // Laid out once, after all rows exist.
    _grid->reposition();
}

// The result tells the caller whether to hide its default art. On an early false the picture is
// left untouched. The texture is loaded only once per picture, but the part and colour are set on
// every call, because a piece may change from missing to held between two calls.
bool CollectActivityPopup::WearFullPicture(eng::Node& host, const char* path, eng::Rect uv,
                                           eng::Color color) {
    const std::string& full = CollectActivityAssets::CollectAssetPic;
    auto* picture = Find<ui::Picture>(host, path);
    if (!picture || !CollectActivityAssets::CollectAssetPicLoaded || full.empty()) return false;
    if (!picture->texture) picture->texture = eng::Texture2D::load(full);
    picture->uvRect = uv;
    picture->color = color;
    picture->node().activate(picture->texture != nullptr);
    return picture->texture != nullptr;
}

// Also the way back from ShowModelWhole: it restores the background and the four pieces and hides
// the whole picture.
void CollectActivityPopup::ShowModelPieces() {
    if (modelBackground) modelBackground->activate(true);
    if (whole) whole->activate(false);
    const std::array<bool, 4> held = M::ModelUIShowCtrl();
    // The full picture cut in four: the upper left, upper right, lower left and lower right quarter.
    static constexpr std::array<eng::Rect, 4> kQuarters{
        eng::Rect{0.0f, 0.5f, 0.5f, 0.5f}, eng::Rect{0.5f, 0.5f, 0.5f, 0.5f},
        eng::Rect{0.0f, 0.0f, 0.5f, 0.5f}, eng::Rect{0.5f, 0.0f, 0.5f, 0.5f}};
    // The index k ties together the piece node, its held flag and its quarter, so the three arrays
    // must keep the same order.
    for (std::size_t k = 0; k < 4; ++k) {
        if (!pieces[k]) continue;
        pieces[k]->activate(true);
        // A piece held on the server is lit, a missing one dark.
        const bool wearsPicture =
            WearFullPicture(*pieces[k], "Picture", kQuarters[k], held[k] ? kPieceLight : kPieceDark);
        // The default icon and the picture exclude each other. The colours below are set in both
        // cases, so the icon is right if it is shown while the picture is not yet there.
        if (eng::Node* icon = pieces[k]->findChild("Icon")) icon->activate(!wearsPicture);
        if (auto* back = Find<ui::Sprite>(*pieces[k], "Back"))
            back->color =
                held[k] ? eng::Color(1.0f, 0.85f, 0.4f, 1.0f) : eng::Color(0.25f, 0.27f, 0.33f, 1.0f);
        if (auto* icon = Find<ui::Sprite>(*pieces[k], "Icon"))
            icon->color = held[k] ? eng::Color::white() : eng::Color(0.45f, 0.45f, 0.5f, 1.0f);
        // The letter marks a piece that is still missing.
        if (eng::Node* letter = pieces[k]->findChild("Letter")) letter->activate(!held[k]);
    }
}

// Shows the full picture, or the node's own "Picture" as long as the full one is not loaded, and
// hides the single pieces.
void CollectActivityPopup::ShowModelWhole() {
    if (modelBackground) modelBackground->activate(false);
    if (whole) {
        whole->activate(true);
        const bool wearsPicture = WearFullPicture(*whole, "Full", eng::Rect{0, 0, 1, 1}, eng::Color::white());
        if (eng::Node* own = whole->findChild("Picture")) own->activate(!wearsPicture);
    }
    for (eng::Node* p : pieces)
        if (p) p->activate(false);
}

void CollectActivityPopup::OnClickRuleButton() {
    if (_rulePanel) _rulePanel->activate(true);
    ShowModelWhole();
    // While the rules are open, the back key closes only them. No new registration is needed,
    // because the registered action reads this slot at each press.
    M::collectActivityPopupBackBtn = [this] { OnClickCloseRulePlane(); };
}

void CollectActivityPopup::OnClickCloseRulePlane() {
    if (_rulePanel) _rulePanel->activate(false);
    ShowModelPieces();
    // With the slot empty again, the next back key closes the popup itself.
    M::collectActivityPopupBackBtn = nullptr;
}

// The tests run in order: without a network only a tip is shown, with a prize due the phone entry
// follows, and otherwise the panel tells how many more are needed.
void CollectActivityPopup::OnClickGetPrizeButton() {
    if (!M::IsNetworkConnected) {
        M::GoToPublicTipsPopupToCollectAcitivityPopup(Strings::Get("VIRAVEV_GIFT_TIP2"));
        return;
    }
    if (M::AmountOfTotalPrize() > 0) {
        UIScreenController::CloseTopPopup();
        UIScreenController::QueuePopup(CollectActivityPutPhoneNumPopup::kScreenName);
        return;
    }
    SetText(notEnoughPanelTitle, Strings::Get("COLLECT_ACTIVITY_NOENOUGH_TITLE"));
    SetText(notEnoughPanelTips,
            Strings::Get("COLLECT_ACTIVITY_NOENOUGH_TIPS", {std::to_string(M::AmountOfNeedToGetPrize()),
                                                            CollectActivityAssets::CollectActivityTitle}));
    if (notEnoughFragmentsTipPanel) notEnoughFragmentsTipPanel->activate(true);
    if (modelIcon) modelIcon->activate(false);
}

// Undoes OnClickGetPrizeButton's last case, which hid the model while the panel was up.
void CollectActivityPopup::OnClickCloseNotEnoughFragmentsTipPanel() {
    if (notEnoughFragmentsTipPanel) notEnoughFragmentsTipPanel->activate(false);
    if (modelIcon) modelIcon->activate(true);
    ShowModelPieces();
}

void CollectActivityPopup::OnClickClose() {
    UIScreenController::CloseTopPopup();
}

// Switches the panel between the try-again prompt with its overlay and the loading state with its
// spinner; the two sets are never shown together. Only x of the text moves, to 20 or 70.
void CollectActivityPopup::SetOfflineState(CollectActivityOfflineStateHelper::OfflineState state) {
    using S = CollectActivityOfflineStateHelper::OfflineState;
    const bool tryAgain = state == S::TryAgain;
    if (offlineText) {
        eng::Vec3 p = offlineText->node().xform().localPosition();
        offlineText->node().xform().setLocalPosition({tryAgain ? 20.0f : 70.0f, p.y, p.z});
    }
    SetText(offlineText, Strings::Get("COLLECT_ACTIVITY_RANK_OFFLINE"));
    if (overlay) overlay->activate(tryAgain);
    if (tryAgainText) tryAgainText->node().activate(tryAgain);
    SetText(tryAgainText, Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
    if (spinner) spinner->activate(!tryAgain);
    SetText(connectionLabel,
            Strings::Get(tryAgain ? "TOPRUN_OFFLINE_BUTTON_TEXT" : "TOPRUN_OFFLINE_BUTTON_TEXT_LOADING"));
}

// Requests the ranking again for the chosen source and shows the loading state meanwhile. No
// answer is handled here: the event subscribed in Show brings the list, and the timer below brings
// back the prompt.
void CollectActivityPopup::OnClickOffline() {
    using F = CollectActivityOfflineStateHelper::FormWhichActivity;
    SetOfflineState(CollectActivityOfflineStateHelper::OfflineState::Loading);
    switch (formWhichActivity) {
        case F::fromTopRun:
            SocialManager::instance().GetTopRunRank();
            break;
        case F::fromGreatWall:
            ActivityDataManager::instance().GetGreatWallRank(false);
            break;
        case F::fromCollectActivity:
            ActivityDataManager::instance().GetCollectActivityRank();
            break;
        case F::fromOther:
            break;
    }
    // Stops the timer of an earlier tap, so the wait starts over. After taps at 0 and 3 seconds
    // the prompt returns at 8; without this line the first timer would bring it back at 5.
    stopRoutines("OfflineLoading");
    startRoutine(
        [](CollectActivityPopup* self) -> eng::Routine {
            // The popup comes in as a parameter, which the coroutine frame copies. A capture would
            // live in the temporary lambda, which is gone by the time the routine resumes here.
            co_yield eng::RealSeconds{CollectActivityOfflineStateHelper::loadingTime};
            self->SetOfflineState(CollectActivityOfflineStateHelper::OfflineState::TryAgain);
        }(this),
        "OfflineLoading");
}

// ---- the phone entry ----

std::string CollectActivityPutPhoneNumPopup::Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // Only the ends are trimmed: " 12 34 " becomes "12 34". Text of nothing but spaces becomes
    // empty, which the callers treat as no input.
    return std::string(s);
}

// Accepts only the characters 0 to 9, so inner spaces, dashes or a leading plus make the number
// fail even when the length is eleven.
bool CollectActivityPutPhoneNumPopup::CheckPhoneNum(std::string_view phoneNum) {
    const std::string t = Trimmed(phoneNum);
    return t.size() == 11 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CollectActivityPutPhoneNumPopup::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    _title = Find<ui::Label>(root, "Title");
    _desc = Find<ui::Label>(root, "Desc");
    _tips = Find<ui::Label>(root, "Tips");
    _phoneNumText = Find<ui::Label>(root, "Input/Text");
    inputSaved = Find<ui::TextField>(root, "Input");
    inputTips = Find<ui::Label>(root, "Hint");
    _errorTips = root.findChild("ErrorTips");
    errorText = Find<ui::Label>(root, "ErrorTips/Text");
    if (inputSaved)
        changed_ = inputSaved->changed.subscribeScoped([this](const std::string& t) { OnInputSubmit(t); });
}

// A number stored earlier doubles as the hint, which shows the player what OnSureBtn will use if
// the field stays blank.
void CollectActivityPutPhoneNumPopup::ShowHint() {
    const std::string& stored = PlayerInfo::Instance().playerPhoneNum();
    SetText(inputTips, stored.empty() ? Strings::Get("INPUT_PHONENUMBER") : stored);
    if (inputTips) inputTips->node().activate(true);
}

void CollectActivityPutPhoneNumPopup::Show() {
    UIPopUpScreen::Show();
    if (_errorTips) _errorTips->activate(false);
    SetText(_title, Strings::Get("COLLECT_ACTIVITY_CONGRATULATIONS_TITLE"));
    SetText(_tips, Strings::Get("COLLECT_ACTIVITY_CONGRATULATIONS_TIPS"));
    // While the other activity is active the amount is always 1, since one exchange concerns a
    // single card; otherwise it is the full amount due.
    SetText(_desc, Strings::Get("AMONT_OF_PRIZE") + (RorizActivityManager::Instance().IsActivityActive()
                                                         ? std::string("1")
                                                         : std::to_string(M::AmountOfTotalPrize())));
    SetText(errorText, Strings::Get("COLLECT_ACTIVITY_PHONE_ERROR"));
    // The field starts blank on every opening. ShowHint is called below in any case, so the hint
    // does not depend on whether clearing the field raises its changed event.
    if (inputSaved) inputSaved->setValue("");
    SetText(_phoneNumText, "");
    ShowHint();
    M::collectActivityPutPhoneNumPopupBackBtn = [this] { OnCloseBtn(); };
    BackSlotAction(kScreenName, M::collectActivityPutPhoneNumPopupBackBtn);
}

bool CollectActivityPutPhoneNumPopup::ErrorShown() const {
    return _errorTips && _errorTips->isActiveSelf();
}

// Blank input is fine if the profile already holds a number, which is then kept; blank input
// without one, or a number that fails the check, shows the error and keeps the popup open.
void CollectActivityPutPhoneNumPopup::OnSureBtn() {
    const std::string typed = inputSaved ? inputSaved->value() : std::string();
    PlayerInfo& profile = PlayerInfo::Instance();
    if (Trimmed(typed).empty()) {
        if (profile.playerPhoneNum().empty()) {
            if (_errorTips) _errorTips->activate(true);
            return;
        }
    } else {
        if (!CheckPhoneNum(typed)) {
            if (_errorTips) _errorTips->activate(true);
            return;
        }
        // Stored trimmed and saved before leaving, because the confirmation popup takes the number
        // from the profile and not from this one.
        profile.playerPhoneNum(Trimmed(typed));
        profile.SaveIfDirty();
    }
    M::collectActivityPutPhoneNumPopupBackBtn = nullptr;
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup(CollectActivityCheckPhoneNumPopup::kScreenName);
}

// Also runs as the slot's own handler from the back key, and relies on BackSlotAction calling a
// copy when it clears the slot.
void CollectActivityPutPhoneNumPopup::OnCloseBtn() {
    M::collectActivityPutPhoneNumPopupBackBtn = nullptr;
    UIScreenController::CloseTopPopup();
}

// Text made only of spaces counts as empty here, just as in OnSureBtn, so the hint is visible
// exactly when the stored number would be used.
void CollectActivityPutPhoneNumPopup::OnInputSubmit(const std::string& text) {
    if (Trimmed(text).empty())
        ShowHint();
    else if (inputTips)
        inputTips->node().activate(false);
}

// Wipes the rejected input, so the player starts again from the hint.
void CollectActivityPutPhoneNumPopup::OnErrorTipsSureBtn() {
    ShowHint();
    if (_errorTips) _errorTips->activate(false);
    if (inputSaved) inputSaved->setValue("");
    SetText(_phoneNumText, "");
}

// ---- the confirmation ----

bool CollectActivityCheckPhoneNumPopup::CheckChinaMobileOrChinaTelecom(std::string_view phoneNum) {
    // The last line reads the fifth character, so shorter input is refused before that.
    if (phoneNum.size() < 5) return false;
    static constexpr std::string_view kAccepted[] = {
        "133", "134", "135", "136", "137", "138", "139", "147", "150", "151", "152", "153", "157",
        "158", "159", "177", "178", "180", "181", "182", "183", "184", "187", "188", "189"};
    const std::string_view head = phoneNum.substr(0, 3);
    if (std::find(std::begin(kAccepted), std::end(kAccepted), head) != std::end(kAccepted)) return true;
    // The fourth character plays no part: "17095" passes by its final 5, while "17059" fails by
    // its final 9.
    return head == "170" && (phoneNum[4] == '0' || phoneNum[4] == '5');
}

void CollectActivityCheckPhoneNumPopup::Init() {
    UIScreen::Init();
    title = Find<ui::Label>(node(), "Title");
    phoneNum = Find<ui::Label>(node(), "Number");
}

void CollectActivityCheckPhoneNumPopup::Show() {
    UIPopUpScreen::Show();
    // Armed on each Show and spent by the first press of the sure button, so one opening sends at
    // most one request.
    chickCtrl = true;
    M::collectActivityCheckPhoneNumPopupBackBtn = [this] { OnCloseBtn(); };
    BackSlotAction(kScreenName, M::collectActivityCheckPhoneNumPopupBackBtn);
    SetText(title, Strings::Get("COLLECT_ACTIVITY_SUBMIT_PHONENUM_MAKESURE"));
    SetText(phoneNum, PlayerInfo::Instance().playerPhoneNum());
}

void CollectActivityCheckPhoneNumPopup::OnSureBtn() {
    if (!chickCtrl) return;
    chickCtrl = false;
    const std::string number = PlayerInfo::Instance().playerPhoneNum();
    RorizActivityManager& roriz = RorizActivityManager::Instance();
    // The exchange takes precedence and skips the carrier check. The popup closes at once in this
    // case, even if no card is found at indexRoriz, which is only logged.
    if (roriz.IsActivityActive()) {
        if (const RorizCard* card = roriz.CardAt(indexRoriz))
            ActivityDataManager::instance().StartCoroutineExchangeGoods(card->id, number);
        else
            eng::Log::error("CollectActivityCheckPhoneNumPopup: no debris card " +
                            std::to_string(indexRoriz));
        M::collectActivityCheckPhoneNumPopupBackBtn = nullptr;
        UIScreenController::CloseTopPopup();
        return;
    }
    // Cleared before the check and the request, so from here on the back key just closes the popup
    // and no longer leads back to the phone entry.
    M::collectActivityCheckPhoneNumPopupBackBtn = nullptr;
    // Only prize type "1" depends on the carrier. A refused number is not sent, and the tips popup
    // takes over.
    if (M::collectActivityType == "1" && !CheckChinaMobileOrChinaTelecom(number)) {
        M::GoToPublicTipsPopupToPutPhoneNumPopup(Strings::Get("CARRIEROPERATOR_ERROR_TIPS"));
        return;
    }
    // The claim's answer closes this popup and shows its tips.
    ActivityDataManager::instance().StartCoroutineCollectActivitySubmitPhoneNum(number);
}

// Returns to the phone entry instead of ending the claim, so the player can correct the number.
void CollectActivityCheckPhoneNumPopup::OnCloseBtn() {
    M::collectActivityCheckPhoneNumPopupBackBtn = nullptr;
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup(CollectActivityPutPhoneNumPopup::kScreenName);
}

// ---- registration ----

void CollectActivityPopup::registerTypes() {
    // This one call registers all three popups and both model types under the names given; the
    // popup names match their kScreenName, by which they are queued.
    eng::TypeRegistry::add<CollectActivityPopup>("CollectActivityPopup",
                                                 {UISCREEN_FIELDS(CollectActivityPopup)});
    eng::TypeRegistry::add<CollectActivityPutPhoneNumPopup>(
        "CollectActivityPutPhoneNumPopup", {UISCREEN_FIELDS(CollectActivityPutPhoneNumPopup)});
    eng::TypeRegistry::add<CollectActivityCheckPhoneNumPopup>(
        "CollectActivityCheckPhoneNumPopup", {UISCREEN_FIELDS(CollectActivityCheckPhoneNumPopup)});
    CollectModel::registerType();
    CollectModelFull::registerType();
}
