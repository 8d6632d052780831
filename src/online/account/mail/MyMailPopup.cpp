/*
 * Fills the mail box list from MailManager and turns taps into store calls. MyMailPopup rebuilds
 * its reused rows on showing, on a store list change and on a successful claim, handing each row a
 * copy of one mail. Each row passes state changes back to the store by mail id, while expanding
 * goes through the popup, which keeps at most one row open. Init must have run before the first
 * UpdateList, because it records the position the list scrolls home to. The entry button reads the
 * count of new mails from the same store, and the notice entry decides on awake whether it stays
 * visible.
 */
#include "online/account/mail/MyMailPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/NoticeManager.h"
#include "online/account/mail/MailDetailPopup.h"
#include "online/account/mail/MailManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// For components, switches the whole node they sit on, so other components of that node go with
// them. An eng::Node* argument takes the plain overload above, since a non-template match wins
// over an equally good template.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
// The server's times are wall-clock times of UTC+8: a mail's day is counted there, today's in UTC.
constexpr int64_t kServerZoneSeconds = 8 * 3600;
constexpr int64_t kDaySeconds = 86400;
}  // namespace

// ---- one row --------------------------------------------------------------------------------------

void MailItem::awake() {
    // The row's own tap, wired here: rows are copies of the template and reach their own component.
    if (auto* button = node().get<ui::Button>())
        taps_.add(button->clicked.subscribeScoped([this](ui::Button&) { OnClickItem(); }));
    // Every part of the row is optional: a missing node or one without a Button simply leaves that
    // tap unwired.
    if (auto* get = m_getButton ? m_getButton->get<ui::Button>() : nullptr)
        taps_.add(get->clicked.subscribeScoped([this](ui::Button&) { OnClickGet(); }));
    // The arrow expands the row in the box, and collapses it again.
    if (auto* arrow = m_arrowSprite ? m_arrowSprite->node().get<ui::Button>() : nullptr)
        taps_.add(arrow->clicked.subscribeScoped([this](ui::Button&) { OnClickArrow(); }));
    // The first animation's end shows or hides the expanded part.
    if (!m_tweeens.empty() && m_tweeens.front())
        taps_.add(m_tweeens.front()->finished.subscribeScoped([this](ui::Tweener&) { OnAnimationEnd(); }));
}

// A cloned row starts with the template's pointers, and each is replaced here by its counterpart
// in the copy. A pointer left out would make the copy drive the template's widgets. A new pointer
// field therefore needs a line here as well as in registerType; plain values such as the colours
// need none.
void MailItem::remapReferences(const eng::CloneMap& map) {
    m_popup = map.map(m_popup);
    for (auto* p : {&m_iconBgSprite, &m_bagckgroundSprite, &m_bottomSprite, &m_arrowSprite, &m_avatarSprite})
        *p = map.map(*p);
    for (auto* p : {&m_titleLabel, &m_timeLabel, &m_nameLabel, &m_contentLabel}) *p = map.map(*p);
    for (auto* p : {&m_container, &m_getButton, &m_redPoint, &m_headContainer, &m_friendGiftIcon})
        *p = map.map(*p);
    m_avatarTexture = map.map(m_avatarTexture);
    for (auto*& t : m_tweeens) t = map.map(t);
    for (MailStateData& state : m_stateDatas) state.icon = map.map(state.icon);
}

// Both arguments are in seconds. A mail sent at 17:00 UTC on day 100 falls on day 101 once the 8
// hours are added, so it reads as today throughout UTC days 100 and 101, as one day ago on day 102
// and as 2 days ago on day 103. The comparison with <= also covers a sent day ahead of today's,
// which would otherwise give a negative count.
std::string MailItem::DaysAgoText(int64_t startTime, int64_t now) {
    const int64_t today = now / kDaySeconds;
    const int64_t sent = (startTime + kServerZoneSeconds) / kDaySeconds;
    if (today <= sent) return Strings::Get(std::string_view("DAILY_CHALLENGE_TODAY_1"));
    const int64_t days = today - sent;
    return Strings::Get(std::string_view(days == 1 ? "MAIL_ONE_DAY_AGO" : "MAIL_DAYS_AGO"),
                        {std::to_string(days)});
}

// Only the height beyond the base of 58 adds to the closed 170, scaled because the label's own
// units are. A height of 100 at scale 0.5 gives 170 + 42 * 0.5 = 191; 58 or less leaves the row at
// 170. The fraction is cut off, not rounded.
int MailItem::OpenHeight(float contentHeight, float contentScaleX) {
    if (contentHeight <= kContentBaseHeight) return kClosedHeight;
    return kClosedHeight + static_cast<int>((contentHeight - kContentBaseHeight) * contentScaleX);
}

// Without state entries the row takes no data at all: m_hasData stays as it was, and on a new row
// the item and claim taps then do nothing. The data is copied because the caller's pointer lasts
// only for one rebuild.
void MailItem::RefreshData(const MailData& data) {
    if (m_stateDatas.empty()) return;
    m_data = data;
    m_hasData = true;
    const bool gift = data.IsFriendGift();
    show(m_iconBgSprite, !gift);
    show(m_headContainer, gift);
    // The index is the number of the MailState, so the order of m_stateDatas in the layout
    // matters. One icon at most is on; a state beyond the list's end shows none.
    for (std::size_t i = 0; i < m_stateDatas.size(); ++i)
        show(m_stateDatas[i].icon, static_cast<int>(i) == static_cast<int>(data.state));
    show(m_redPoint, data.state == MailState::New);
    if (m_titleLabel) m_titleLabel->text = gift ? data.friendName : data.title;
    // The clock gives milliseconds, while startTime and DaysAgoText count in seconds.
    if (m_timeLabel) m_timeLabel->text = DaysAgoText(data.startTime, eng::WallClock::nowUtcMs() / 1000);
    if (m_contentLabel) m_contentLabel->text = data.content;
    show(m_friendGiftIcon, gift);
    // friendHead is either a sprite name or a web address. An empty one falls back to a fixed
    // sprite.
    if (m_avatarSprite) m_avatarSprite->spriteName = data.friendHead.empty() ? "slick" : data.friendHead;
    if (m_avatarTexture) {
        // Rows are reused for other mails, so the previous friend's picture has to go first;
        // otherwise the test below would take it for this mail's.
        m_avatarTexture->texture.reset();
        // rfind with position 0 tests only the start of the text, so "https" addresses match too.
        if (gift && data.friendHead.rfind("http", 0) == 0) {
            AsyncImageDownload* loader = AsyncImageDownload::Instance
                                             ? AsyncImageDownload::Instance
                                             : &AsyncImageDownload::CreateSingleton();
            loader->SetAsyncImage(data.friendHead + "96", m_avatarTexture);
        }
        // The picture replaces the sprite only if a texture is already set when the loader call
        // returns. Until then the sprite stands in, and exactly one of the two is shown.
        const bool picture = m_avatarTexture->texture != nullptr;
        show(m_avatarSprite, !picture);
        show(m_avatarTexture, picture);
    }
}

// Expands or collapses the row and moves its mail's state along. Opening turns New or MarkRead
// into Reading; collapsing, or init when the row is enabled, turns Reading into MarkRead. Other
// states stay as they are. The label's height is read here, so RefreshData must have set the text
// before.
void MailItem::SetItemOpen(bool open, bool init) {
    m_isOpen = open;
    m_isInit = init;
    const float contentHeight = m_contentLabel ? static_cast<float>(m_contentLabel->height) : 0.0f;
    const float contentScale = m_contentLabel ? m_contentLabel->node().xform().localScale().x : 1.0f;
    // The target height is set before the animations play, because it depends on the text of the
    // mail the row holds now. Only a first tween that is a TweenSize gets it.
    if (open && !m_tweeens.empty())
        if (auto* size = dynamic_cast<ui::TweenSize*>(m_tweeens.front()))
            size->to.y = static_cast<float>(OpenHeight(contentHeight, contentScale));
    for (ui::Tweener* t : m_tweeens)
        if (t) t->play(open);
    if (m_hasData) {
        MailState state = m_data.state;
        if (init || !open) {
            if (state == MailState::Reading) state = MailState::MarkRead;
        } else if (state == MailState::New || state == MailState::MarkRead) {
            // Logged only for New, so expanding a mail that was already read does not count as
            // another reading.
            if (state == MailState::New) EventLog::LogStr(EventLogType::Mail, "ClickButton", "ReadMail");
            state = MailState::Reading;
        }
        // The store is told only about a real change. When collapsing, the look is refreshed at
        // once; when opening, that waits for OnAnimationEnd.
        if (state != m_data.state) {
            m_data.state = state;
            MailManager::Instance().ChangeState(m_data.id, state);
            if (!open) RefreshData(m_data);
        }
    }
    // Without animations the row ends where they would have.
    if (m_tweeens.empty()) OnAnimationEnd();
}

// Runs at the end of either direction, so the expanded part appears once the row has grown and
// disappears only after it has shrunk. The refresh then shows the state that SetItemOpen set on
// opening.
void MailItem::OnAnimationEnd() {
    show(m_container, m_isOpen);
    if (m_isOpen && m_hasData) RefreshData(m_data);
}

// The state is asked from the store, not taken from the row's copy, which may be older. A friend
// gift is received only on the tap that finds it New, so a second tap just opens the detail.
void MailItem::OnClickItem() {
    if (!m_hasData) return;
    MailManager& store = MailManager::Instance();
    const bool wasNew = store.GetMailState(m_data.id) == MailState::New;
    if (wasNew) {
        store.ChangeState(m_data.id, MailState::MarkRead);
        if (m_data.IsFriendGift() && !m_data.friendId.empty()) {
            PlayerInfoSocial& social = PlayerInfo::Instance().Social();
            social.ReceiveFriendGiftMail(m_data.friendId);
            // Read after ReceiveFriendGiftMail, so the mail keeps the count as it stands once this
            // gift is received.
            store.SetFriendMailDay(m_data.id, social.GetReceiveFriendGiftCount(m_data.friendId));
        }
    }
    MailDetailPopup::Open(m_data, wasNew);
}

// Goes through the popup instead of calling SetItemOpen directly, so that another expanded row is
// collapsed first.
void MailItem::OnClickArrow() {
    if (!m_popup) return;
    m_popup->CurrentOpen(m_popup->CurrentOpen() == this ? nullptr : this);
}

// Only sends the request. The outcome arrives through the store's claim events, which the popup
// follows while it is shown.
void MailItem::OnClickGet() {
    if (!m_hasData) return;
    EventLog::LogStr(EventLogType::Mail, "ClickButton", "GetMailReward");
    MailManager::Instance().RequestGetAward(m_data.id);
}

// ---- the list -------------------------------------------------------------------------------------

void MyMailPopup::Init() {
    UIPopUpScreen::Init();
    if (m_mailItem) m_mailItem->node().activate(false);
    if (m_scrollView) scrollHome_ = m_scrollView->node().xform().localPosition();
}

// The first fill comes before the subscription, so a list change raised during it cannot start a
// second rebuild inside the first.
void MyMailPopup::Show() {
    UIPopUpScreen::Show();
    HideDeletePopup(true);
    UpdateList();
    listChange_ = MailManager::OnMailListChange().subscribeScoped([this] { UpdateList(); });
    // Claim banners of the rows; the detail popup has its own while it is in front (this one is hidden).
    claimed_ = MailManager::OnMailGetAwardSuccess().subscribeScoped(
        [this](const std::string& id) { OnMailGetAwardSuccess(id); });
    claimFailed_ = MailManager::OnMailGetAwardFail().subscribeScoped([this] { OnMailGetAwardFail(); });
}

void MyMailPopup::Hide() {
    UIPopUpScreen::Hide();
    listChange_.reset();
    claimed_.reset();
    claimFailed_.reset();
    // The flag is static and outlives this showing. Left set, the next visit from the entry would
    // keep the old scroll position.
    FromMailDetail = false;
}

// The old row is collapsed before the new one expands, and null just collapses. Asking for the row
// that is already open changes nothing.
void MyMailPopup::CurrentOpen(MailItem* item) {
    if (item == m_currentOpen) return;
    if (m_currentOpen) m_currentOpen->SetItemOpen(false, false);
    m_currentOpen = item;
    if (m_currentOpen) m_currentOpen->SetItemOpen(true, false);
}

void MyMailPopup::UpdateList() {
    if (!m_mailItem || !m_scrollTable) return;
    // Record pointers, valid through this rebuild only: each row keeps its own copy of its mail.
    MailManager::Instance().SortedMails(m_mailDataList);
    show(m_emptyTips, m_mailDataList.empty());
    // Covers both directions: with 5 rows and 3 mails, rows 3 and 4 are hidden; with 2 rows and 5
    // mails, rows 2 to 4 are cloned first.
    const std::size_t n = std::max(m_mailList.size(), m_mailDataList.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= m_mailList.size()) {
            eng::Node& made = world().clone(m_mailItem->node(), &m_scrollTable->node(), false);
            // Zero padding keeps the names in index order when sorted as text: "0010" follows
            // "0009", whereas "10" would come before "9".
            char name[24];
            std::snprintf(name, sizeof name, "%04zu", i);
            made.setName(name);
            m_mailList.push_back(made.get<MailItem>());
        }
        MailItem* row = m_mailList[i];
        // A clone without a MailItem still holds its slot as null, so row i keeps matching mail i.
        if (!row) continue;
        row->node().activate(i < m_mailDataList.size());
        if (i < m_mailDataList.size()) row->RefreshData(*m_mailDataList[i]);
    }
    // Rows match mails by position, so after a rebuild the expanded row may stand for another
    // mail. None is left expanded.
    CurrentOpen(nullptr);
    m_scrollTable->reposition();
    if (m_scrollView) {
        // Leftover scroll movement would carry the list away from the position set next.
        m_scrollView->stopMoving();
        // Back from a detail the player stays where the list was; from the entry it starts at the top.
        if (!FromMailDetail)
            m_scrollView->moveRelative(scrollHome_ - m_scrollView->node().xform().localPosition());
        else
            m_scrollView->moveRelative(m_scrollView->constrainOffset());
    }
}

// The argument says hide, not show: true puts the confirmation away.
void MyMailPopup::HideDeletePopup(bool hide) {
    show(m_deleteTipsPopup, !hide);
}

// The confirmation opens whenever the box holds a mail, even if none of them qualifies for
// deletion.
void MyMailPopup::OnClickDelete() {
    EventLog::LogStr(EventLogType::Mail, "ClickButton", "ClickDeleteMail");
    if (!MailManager::Instance().MailDatas().empty()) HideDeletePopup(false);
}

// The rows are not rebuilt here; that is left to the store's list change.
void MyMailPopup::OnSureDelete() {
    EventLog::LogStr(EventLogType::Mail, "Mail", "MailDeleteSuccess", "");
    MailManager::Instance().RemoveAllMail();
    HideDeletePopup(true);
}

void MyMailPopup::OnCancelDelete() {
    HideDeletePopup(true);
}

// Rebuilds the whole list whichever mail was claimed, because a claim can change the order as well
// as one row.
void MyMailPopup::OnMailGetAwardSuccess(const std::string&) {
    UpdateList();
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("GET_REWARD_SUCCES")));
}

void MyMailPopup::OnMailGetAwardFail() {
    UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("MAIL_CLAIM_FAILED"), {"\n"}));
}

// ---- the entry buttons ----------------------------------------------------------------------------

std::string MyMailButton::CountText(int n) {
    // The colours stay here: a bracket ends an entry of the tables.
    return "[2284AF]" + Strings::Get(std::string_view(n == 1 ? "MAIL_ONE_NEW_MESSAGE" : "MAIL_NEW_MESSAGES"),
                                     {"[ff0000]" + std::to_string(n) + "[-]"});
}

void MyMailButton::onEnable() {
    Refresh();
}

// The text is set even for a count of 0, when the label is hidden. The table is laid out after the
// label is switched, so that it arranges what is now visible.
void MyMailButton::Refresh() {
    const int n = MailManager::Instance().GetNewMailCount();
    if (m_mailTips) {
        m_mailTips->node().activate(n > 0);
        m_mailTips->text = CountText(n);
    }
    if (m_showTable) m_showTable->reposition();
    show(m_redPoint, n > 0);
}

void MyMailButton::OnClick() {
    UIScreenController::PushPopup("MyMailPopup");
}

// The answer is taken once, on awake: this script does not ask again later, so a node switched off
// here stays off as far as it is concerned.
void GameNotice::awake() {
    if (NoticeInformation::isPushNotice())
        PlayerInfo::Instance().SaveIfDirty();
    else
        node().activate(false);
}

// The current popup is closed before the notice is queued.
void GameNotice::Click() {
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("Publicpopup");
}

// ---- registration ---------------------------------------------------------------------------------

void MailItem::registerType() {
    // The pointer fields listed here are the same ones that remapReferences maps, so the two lists
    // have to change together.
    eng::TypeRegistry::add<MailItem>("MailItem", {ENG_FIELD(MailItem, m_popup),
                                                  ENG_FIELD(MailItem, m_iconBgSprite),
                                                  ENG_FIELD(MailItem, m_bagckgroundSprite),
                                                  ENG_FIELD(MailItem, m_bottomSprite),
                                                  ENG_FIELD(MailItem, m_arrowSprite),
                                                  ENG_FIELD(MailItem, m_titleLabel),
                                                  ENG_FIELD(MailItem, m_timeLabel),
                                                  ENG_FIELD(MailItem, m_container),
                                                  ENG_FIELD(MailItem, m_nameLabel),
                                                  ENG_FIELD(MailItem, m_contentLabel),
                                                  ENG_FIELD(MailItem, m_getButton),
                                                  ENG_FIELD(MailItem, m_redPoint),
                                                  ENG_FIELD(MailItem, m_tweeens),
                                                  ENG_FIELD(MailItem, m_stateDatas),
                                                  ENG_FIELD(MailItem, m_contentColor),
                                                  ENG_FIELD(MailItem, m_itemsColor),
                                                  ENG_FIELD(MailItem, m_headContainer),
                                                  ENG_FIELD(MailItem, m_avatarSprite),
                                                  ENG_FIELD(MailItem, m_avatarTexture),
                                                  ENG_FIELD(MailItem, m_friendGiftIcon)});
}

void MyMailPopup::registerType() {
    // Rows, the open row and the scroll home are left out, since Init and UpdateList fill them at
    // run time.
    eng::TypeRegistry::add<MyMailPopup>(
        "MyMailPopup", {UISCREEN_FIELDS(MyMailPopup), ENG_FIELD(MyMailPopup, m_mailItem),
                        ENG_FIELD(MyMailPopup, m_scrollView), ENG_FIELD(MyMailPopup, m_scrollTable),
                        ENG_FIELD(MyMailPopup, m_deleteTipsPopup), ENG_FIELD(MyMailPopup, m_emptyTips)});
}

void MyMailButton::registerType() {
    eng::TypeRegistry::add<MyMailButton>(
        "MyMailButton", {ENG_FIELD(MyMailButton, m_showTable), ENG_FIELD(MyMailButton, m_mailTips),
                         ENG_FIELD(MyMailButton, m_redPoint)});
}

void GameNotice::registerType() {
    eng::TypeRegistry::add<GameNotice>("GameNotice", {});
}

namespace mailtypes {
// One call registers all types of the mail box, including the detail popup that its rows open.
void registerTypes() {
    MailItem::registerType();
    MyMailPopup::registerType();
    MyMailButton::registerType();
    GameNotice::registerType();
    MailDetailPopup::registerType();
}
}  // namespace mailtypes
