/*
 * Runs the challenge's popups: the announcement, the waiting prize, the rank rise, and the entry
 * and confirmation of a winner's contact. The last two form a loop: the entry checks and stores
 * the contact, closes and queues the confirmation, which either sends it or returns to the entry.
 * The contact lives in the challenge manager or the scratch card manager, and two static flags,
 * fromPhoneScratch and fromScratch, carry that choice from one popup to the other. They must be
 * handed over together with the popup change, or the confirmation shows and sends the other
 * store's contact.
 */
#include "online/leaderboards/ChallengePopups.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextField.h"
#include "events/activities/ActivityDataManager.h"
#include "events/lottery/LotteryManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "framework/text/StringUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/leaderboards/ChallengeManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {

using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;

// A null label is skipped, so a layout may leave one out.
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

std::string Text(const char* id) {
    return Strings::Get(std::string_view(id));
}

std::string Text(const char* id, const std::string& arg) {
    return Strings::Get(std::string_view(id), {arg});
}

// The entry field shows the hint in place of what it holds (until the player types again).
void ShowHint(ui::TextField* field, const char* id) {
    if (field && field->label) field->label->text = Text(id);
}

}  // namespace

// ---- announcement ------------------------------------------------------------------------------------

void RealprizePopup::ShowIfNeeded() {
    // A high-score activity does not bring up this popup; only the ranking challenge does, and not
    // while the front screen shows its challenge tip.
    if (ChallengeManager::Instance().ActivityState == State::ChanllengeActivity &&
        !FrontScreen::isChallengeTipShowing)
        UIScreenController::QueuePopup("RealprizePopup");
}

void RealprizePopup::Show() {
    UIPopUpScreen::Show();
    if (!mainTitle || !mainContentLable) return;
    const ChallengeManager& m = ChallengeManager::Instance();
    // With no connection or no activity, the stored announcement may be a placeholder or an old
    // one, so fixed texts are shown instead and the picture is left as it is.
    if (!ChallengeManager::IsNetworkConnected || m.ActivityState == State::None) {
        mainTitle->text = Text("REALPRIZE_ACTIVITY_TITLE");
        mainContentLable->text = Text("REALPRIZE_ACTIVITY_CONTENT");
        return;
    }
    mainTitle->text = m.ChallengeAnnouncement().Title();
    mainContentLable->text = m.ChallengeAnnouncement().Content();
    // The picture is loaded separately from the announcement and may not be there yet; the texts
    // are then shown without it.
    if (m.PopupImage && texture) {
        texture->texture = m.PopupImage;
        texture->node().activate(true);
    }
}

void RealprizePopup::GoToChallengePrizeScreen() {
    UIScreenController::CloseTopPopup();
}

// ---- prize waiting -----------------------------------------------------------------------------------

void ChallengePrizePopup::Show() {
    UIPopUpScreen::Show();
    if (!mainTile || !mainContentLable) return;
    mainTile->text = Text("CHALLENGEPRIZE_POPUP_TITLE");
    mainContentLable->text = Text("CHALLENGEPRIZE_TEXT_LABEL");
}

void ChallengePrizePopup::GoTOPrizeScreen() {
    // Checked again at the tap, as the reward may have been collected since the popup was queued.
    // The name check makes sure that CloseTopPopup() below closes this popup and not another one
    // lying over it.
    if (!ChallengeManager::HasReward() || UIScreenController::GetCurrentPopupName() != "ChallengePrize_popup")
        return;
    UIScreenController::CloseTopPopup();
    UIScreenController::PushScreen("RealRankUI");
}

// ---- rank rise ---------------------------------------------------------------------------------------

void RankRaisePopup::Init() {
    UIPopUpScreen::Init();
    setText(_title, Text("RANKRAISE_POPUP_TITLE"));
    setText(_buttonText, Text("RANKRAISE_POPUP_BUTTON"));
}

void RankRaisePopup::Show() {
    UIPopUpScreen::Show();
    // Taken as a non-const reference because showing the popup also uses up the rise.
    Chall::Interface::IChallengeLeaderboard& board = ChallengeManager::Instance().ChallengeLeaderboard();
    setText(_newRank, std::to_string(board.Me().Rank()));
    // The number goes in between a colour start and a colour end, so the text needs its three
    // arguments in this order.
    setText(_rankRaise, Strings::Get(std::string_view("RANKRAISE_TITLE"),
                                     {RANKCOLOR, std::to_string(board.CurrentRise()), ENDCOLOR}));
    setText(_score, std::to_string(PlayerInfo::Instance().highestScore()));
    // Cleared after the text was made, so the same climb is not announced twice.
    // BragCelebrationHandler reads the same number: from here until a new rise is recorded it
    // compares scores instead of taking the entry after the player's own.
    board.CurrentRise(0);
}

void RankRaisePopup::OnClick() {
    UIScreenController::CloseTopPopup();
}

// ---- contact entry -----------------------------------------------------------------------------------

std::string PhoneNumberPopup::Trim(const std::string& text) {
    return Tovrik::Common::StringUtility::Trim(text);
}

// Accepts exactly 11 ASCII digits once the ends are trimmed. " 01234567890 " passes; "012-3456789"
// also has 11 characters but fails at the dash, and a ten-digit number fails on length.
bool PhoneNumberPopup::CheckPhoneNum(const std::string& phoneNum) {
    const std::string t = Trim(phoneNum);
    if (t.size() != 11) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

void PhoneNumberPopup::Show() {
    UIPopUpScreen::Show();
    setText(title, Text("CHALLENGE_INPUT_INFORMATION_TITLE"));
    setText(tips, Text("CHALLENGE_INPUT_INFORMATION_TIPS"));
    setText(errorTipsPanelTitle, Text("CHALLENGE_ERROR_PANEL_TATLE"));
    // These are the same hint texts that OnClick() puts back when an entry is refused, so change
    // them in both places.
    if (phoneNumber) phoneNumber->defaultText = Text("CHALLENGE_INPUT_TIPS_PHONENUM");
    if (name) name->defaultText = Text("CHALLENGE_INPUT_TIPS_NAME");
    if (address) address->defaultText = Text("CHALLENGE_INPUT_TIPS_ADDRESS");
}

void PhoneNumberPopup::OnClick() {
    // A field missing from the layout reads as empty text and fails the check below, so the
    // contact cannot go on without its three parts.
    const std::string phone = phoneNumber ? Trim(phoneNumber->value()) : std::string();
    const std::string nameText = name ? name->value() : std::string();
    const std::string addressText = address ? address->value() : std::string();
    // One bad part refuses the whole entry: nothing is stored, the three hints come back and the
    // error panel stays up until its button hides it.
    if (!CheckPhoneNum(phone) || nameText.empty() || addressText.empty()) {
        ShowHint(phoneNumber, "CHALLENGE_INPUT_TIPS_PHONENUM");
        ShowHint(name, "CHALLENGE_INPUT_TIPS_NAME");
        ShowHint(address, "CHALLENGE_INPUT_TIPS_ADDRESS");
        if (errorTipsPanel) errorTipsPanel->activate(true);
        return;
    }
    if (fromPhoneScratch && UIScreenController::GetTopScreenName() != "ChallengeScreen") {
        // The scratch card's claim: the contact is kept by the scratch card while its activity runs.
        fromPhoneScratch = false;
        ChallengeCheckPopup::fromScratch = true;
        if (ScratchActivityManager& scratch = ScratchActivityManager::Instance();
            scratch.IsScratchActivityActive()) {
            scratch.phoneNumForSubmit = phone;
            scratch.addressForSubmit = Trim(addressText);
            scratch.nameForSubmit = Trim(nameText);
        }
    } else {
        ChallengeManager& m = ChallengeManager::Instance();
        m.phoneNumForSubmit = phone;
        m.nameForSubmit = Trim(nameText);
        m.addressForSubmit = Trim(addressText);
    }
    // The popup closes itself while it is still the top one, and only then queues its successor.
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup("ChalleCheckPopup");
}

void PhoneNumberPopup::OnErrorTipsBtn() {
    if (errorTipsPanel) errorTipsPanel->activate(false);
}

// ---- contact confirmation ----------------------------------------------------------------------------

void ChallengeCheckPopup::Show() {
    UIPopUpScreen::Show();
    ChallengeManager& m = ChallengeManager::Instance();
    // Subscribes once however often Show() runs: a non-zero backKey_ means the subscription still
    // stands. The handler tests its Ref before the call, so a popup that has gone is not called.
    if (backKey_ == 0)
        backKey_ = m.challengeCheckPopupBackBtn.subscribe([self = eng::Ref<ChallengeCheckPopup>(this)] {
            if (self) self->OnCloseBtn();
        });
    auto& queue = LotteryManager::Instance().award;
    if (!queue.empty()) {
        // The oldest waiting award kind is taken off the queue and held by this popup. holdsAward_
        // records that, so closing can give it back. With an empty queue awardType keeps its
        // earlier value and nothing is owed back.
        awardType = queue.front();
        queue.pop_front();
        holdsAward_ = true;
    }
    setText(title, Text("CHALLENGE_CHECK_INFORMATION"));
    const ScratchActivityManager& scratch = ScratchActivityManager::Instance();
    // The three texts must come from the same store that OnSureBtn() will send from, so each tests
    // the same flag.
    setText(phoneNumber, Text("CHALLENGE_CHECK_INFORMATION_PHONENUM",
                              fromScratch ? scratch.phoneNumForSubmit : m.phoneNumForSubmit));
    setText(name,
            Text("CHALLENGE_CHECK_INFORMATION_NAME", fromScratch ? scratch.nameForSubmit : m.nameForSubmit));
    setText(address, Text("CHALLENGE_CHECK_INFORMATION_ADDRESS",
                          fromScratch ? scratch.addressForSubmit : m.addressForSubmit));
}

void ChallengeCheckPopup::OnSureBtn() {
    ChallengeManager& m = ChallengeManager::Instance();
    if (fromScratch) {
        // Cleared so that the next confirmation uses the challenge's contact unless the entry
        // popup sets the flag again.
        fromScratch = false;
        const ScratchActivityManager& scratch = ScratchActivityManager::Instance();
        // The scratch card's call takes phone, address, name, while SendPhoneNumber() below takes
        // phone, name, address. All are strings, so a swap would compile unnoticed.
        if (scratch.IsScratchActivityActive())
            ActivityDataManager::instance().GetScratchActivityAward(
                eng::Prefs::getInt(ScratchPrefs::kAwardId, 0), scratch.phoneNumForSubmit,
                scratch.addressForSubmit, scratch.nameForSubmit);
    } else {
        NoticeOnlineSetting::instance().SendPhoneNumber(m.phoneNumForSubmit, m.nameForSubmit,
                                                        m.addressForSubmit, std::to_string(awardType));
    }
    // The award kind is used up by confirming, so a later close must not put it back in the queue.
    holdsAward_ = false;
    if (backKey_ != 0) m.challengeCheckPopupBackBtn.unsubscribe(std::exchange(backKey_, 0));
    UIScreenController::CloseTopPopup();
}

void ChallengeCheckPopup::OnCloseBtn() {
    ChallengeManager& m = ChallengeManager::Instance();
    // The back key also arrives here, through the very event being left, so this removes a
    // subscriber while that event is being raised. The exchange sets the field to zero first, so
    // the same connection is not given up twice and the next Show() subscribes afresh.
    if (backKey_ != 0) m.challengeCheckPopupBackBtn.unsubscribe(std::exchange(backKey_, 0));
    // Back to editing a scratch card's contact: the entry keeps it for the scratch card again, so the
    // corrected contact is the one shown and sent.
    if (std::exchange(fromScratch, false)) PhoneNumberPopup::fromPhoneScratch = true;
    // The award kind goes back exactly once, so the queue never holds it twice.
    if (holdsAward_) LotteryManager::Instance().award.push_back(awardType);
    // Dropped after the return, so a second close without a new Show() adds nothing to the queue.
    holdsAward_ = false;
    UIScreenController::CloseTopPopup();
    UIScreenController::QueuePopup("PhoneNumberPopup");
}

// ---- registration ------------------------------------------------------------------------------------

void RealprizePopup::registerType() {
    using P = RealprizePopup;
    eng::TypeRegistry::add<P>("RealprizePopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, mainTitle),
                                                 ENG_FIELD(P, mainContentLable), ENG_FIELD(P, texture)});
}

void ChallengePrizePopup::registerType() {
    using P = ChallengePrizePopup;
    eng::TypeRegistry::add<P>("ChallengePrizePopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, mainTile), ENG_FIELD(P, mainContentLable),
                               ENG_FIELD(P, _okButtonLabel), ENG_FIELD(P, _okButton)});
}

void RankRaisePopup::registerType() {
    using P = RankRaisePopup;
    eng::TypeRegistry::add<P>("RankRaisePopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, _title), ENG_FIELD(P, _score),
                               ENG_FIELD(P, _buttonText), ENG_FIELD(P, _newRank), ENG_FIELD(P, _rankRaise)});
}

void PhoneNumberPopup::registerType() {
    using P = PhoneNumberPopup;
    eng::TypeRegistry::add<P>("PhoneNumberPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, title), ENG_FIELD(P, tips),
                               ENG_FIELD(P, phoneNumber), ENG_FIELD(P, name), ENG_FIELD(P, address),
                               ENG_FIELD(P, errorTipsPanel), ENG_FIELD(P, errorTipsPanelTitle)});
}

void ChallengeCheckPopup::registerType() {
    using P = ChallengeCheckPopup;
    eng::TypeRegistry::add<P>("ChallengeCheckPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, phoneNumber), ENG_FIELD(P, name),
                               ENG_FIELD(P, address), ENG_FIELD(P, title)});
}

namespace challengepopups {
// Has to run before these popups are needed by name, as it enters the five types and the back key
// action.
void registerTypes() {
    RealprizePopup::registerType();
    ChallengePrizePopup::registerType();
    RankRaisePopup::registerType();
    PhoneNumberPopup::registerType();
    ChallengeCheckPopup::registerType();
    // The phone's back key on the confirmation goes back to editing.
    BackBtnBehaviourAndroid::FeatureBackActions()["ChalleCheckPopup"] = [] {
        ChallengeManager::Instance().challengeCheckPopupBackBtn.invoke();
    };
}
}  // namespace challengepopups
