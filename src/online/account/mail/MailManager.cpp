/*
 * Turns server replies into the mail list and pairs each mail with a state held separately by id,
 * so a fresh fetch cannot undo what the player has read or deleted. A fetch runs through Send,
 * OnRequestMailDataCallback and ReadMail, then CleanOutData trims the saved tables to the ids just
 * listed. A claim runs from RequestGetAward to its reply, where GetMailItems grants the rewards
 * and marks the mail Delete. Deleting hides a record by its state and leaves it in the list until
 * the next fetch. State changes go through ChangeState, which saves before it notifies.
 */
#include "online/account/mail/MailManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"

namespace {
using Json = MyJsonData::Json;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

// The position of a name is the numeric value of its MailState, for both writing and parsing.
// Reordering either side alone would change the meaning of saved states.
constexpr std::string_view kStateNames[] = {"New", "Reading", "MarkRead", "Overdue", "Delete"};

// A value the server sends as text or number, read as a 32-bit integer; throws when it is none.
int32_t RequireInt(const Json& value, std::string_view what) {
    // Going through the text form lets 5 and "5" read alike.
    const std::string text = MyJsonData::TextForm(value);
    if (const auto n = Globals::TryParseInt(text)) return *n;
    // The quoted value is cut to 40 characters, so a long reply value cannot flood the log.
    throw std::invalid_argument(std::string(what) + " is not an integer: " + text.substr(0, 40));
}

// The text of a key, or the fallback when the key is missing; throws for a null, which has no text.
std::string TextOr(const Json& dict, std::string_view key, std::string fallback = {}) {
    // A missing key and a null differ here: the first gives the fallback, the second throws, which
    // in ReadMail ends the take-in of the whole list.
    const Json* v = MyJsonData::Find(dict, key);
    if (!v) return fallback;
    if (v->is_null()) throw std::invalid_argument(std::string(key) + " is null");
    return MyJsonData::TextForm(*v);
}
}  // namespace

std::string_view ToString(MailState state) {
    const auto i = static_cast<std::size_t>(state);
    // A value past the table is written as "New", the same state an unknown mail has.
    return i < std::size(kStateNames) ? kStateNames[i] : std::string_view("New");
}

// Names are tried first, then a number in range: "MarkRead" and "2" give the same state, while "5"
// or "abc" gives none.
std::optional<MailState> ParseMailState(std::string_view text) {
    for (std::size_t i = 0; i < std::size(kStateNames); ++i)
        if (text == kStateNames[i]) return static_cast<MailState>(i);
    if (const auto n = Globals::TryParseInt(text);
        n && *n >= 0 && *n < static_cast<int>(std::size(kStateNames)))
        return static_cast<MailState>(*n);
    return std::nullopt;
}

MailManager::MailManager(Key) {
    // m_instance is still empty while this runs, so LoadData must not call Instance, which would
    // start building a second store.
    LoadData();
}

MailManager& MailManager::Instance() {
    if (!m_instance) m_instance = std::make_unique<MailManager>(Key{});
    return *m_instance;
}

void MailManager::ResetForTests() {
    m_instance.reset();
    OPEN_MAIL = true;
    for (auto* e : {&onMailListChange_, &onMailStateChange_, &onLoadMailComplete_, &onMailGetAwardFail_})
        e->clear();
    // Cleared apart from the loop above because its event carries a mail id and so has another
    // type.
    onMailGetAwardSuccess_.clear();
}

bool MailManager::Succeeded(const GenericNetworkManager::NetworkResult& nr) {
    // Both codes must agree: a resultCode of 0 with a contentCode of 500 still counts as a
    // failure.
    return nr.resultCode == 0 && nr.contentCode == kSuccessCode;
}

void MailManager::Send(const char* url, net::FormFields fields, GenericNetworkManager::APICallback cb) {
    GenericNetworkManager::NetworkRequest request;
    request.url = url;
    request.wwwform = std::move(fields);
    // The checksum covers the user id alone; the other form fields are not put into it.
    request.checksumArray = {Corvala::_userid()};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), std::move(cb));
}

// ---- the list -----------------------------------------------------------------------------------

void MailManager::RequestMailData(int page) {
    if (!OPEN_MAIL || !Globals::hasSIM) return;
    Send(MAIL_LIST_URL,
         {{"userId", Corvala::_userid()},
          {"t", Corvala::ChannelId()},
          {"version", DeviceUtility::GetBundleVersion()},
          {"language", "2"},
          {"page", std::to_string(page)}},
         [](const GenericNetworkManager::NetworkResult& nr) { Instance().OnRequestMailDataCallback(nr); });
}

std::optional<ItemData> MailManager::ParseAwardData(const Json* awards) {
    // Content that is not an object gives no rewards at all, so HaveItems is false for the mail.
    // An empty object still gives an ItemData, and the mail counts as rewarded.
    if (!awards || !awards->is_object()) return std::nullopt;
    ItemData items;
    for (const auto& [name, value] : awards->items()) {
        const std::string text = MyJsonData::TextForm(value);
        // An empty amount counts as 0, but text such as "abc" throws and stops the list there.
        items.AddData(name, text.empty() ? 0 : RequireInt(value, "award amount"));
    }
    return items;
}

std::optional<MailData> MailManager::ReadMail(const Json& element) {
    MailData mail;
    mail.id = TextOr(element, "id");
    // Without an id there is no key for the list or the states, so the element is dropped.
    if (mail.id.empty()) return std::nullopt;
    const std::string pay = TextOr(element, "totalPay");
    if (!pay.empty()) {
        // "totalPay" is an inclusive range. With "10-50" a player who paid 10 or 50 gets the mail
        // and one who paid 9 or 51 does not. A text without two integer parts filters nobody.
        const auto parts = Globals::Split(pay, '-');
        if (parts.size() >= 2) {
            const auto min = Globals::TryParseInt(parts[0]);
            const auto max = Globals::TryParseInt(parts[1]);
            const int paid = PlayerInfo::Instance().Purchases().TotalPay();
            if (min && max && (paid < *min || paid > *max)) return std::nullopt;
        }
    }
    // A rewarded mail with no "award" key is dropped too, since the fallback below is "0".
    const Json* awards = MyJsonData::Find(element, "awardContent");
    const bool rewarded = awards && !MyJsonData::TextForm(*awards).empty();
    // The server marks a mail whose rewards are not to be handed out with "award" "0".
    if (rewarded && TextOr(element, "award", "0") == "0") return std::nullopt;
    mail.title = TextOr(element, "title");
    mail.content = TextOr(element, "content");
    for (auto [key, field] : {std::pair{"startTime", &mail.startTime}, std::pair{"endTime", &mail.endTime}})
        if (const Json* v = MyJsonData::Find(element, key)) *field = RequireInt(*v, key);
    // Unlike the times, a "type" that is not a JSON integer does not throw; the record keeps its
    // default type.
    if (const Json* v = MyJsonData::Find(element, "type"); v && v->is_number_integer())
        mail.type = static_cast<int>(v->get<int64_t>());
    if (mail.IsFriendGift() && !mail.title.empty()) {
        // A friend-gift title packs three parts, split at the first two bars: "7|h2|Ann|Lee" gives
        // id "7", head "h2" and name "Ann|Lee". With fewer than two bars the friend fields stay
        // unset.
        const std::size_t a = mail.title.find('|');
        const std::size_t b = a == std::string::npos ? a : mail.title.find('|', a + 1);
        if (b != std::string::npos) {
            mail.friendId = mail.title.substr(0, a);
            mail.friendHead = mail.title.substr(a + 1, b - a - 1);
            mail.friendName = mail.title.substr(b + 1);
        }
    }
    if (rewarded) mail.items = ParseAwardData(awards);
    if (const Json* v = MyJsonData::Find(element, "SkipModel")) {
        // An integer outside the known range leaves the default skipModel, while a value that is
        // no integer throws.
        const int32_t model = RequireInt(*v, "SkipModel");
        if (model >= 0 && model <= static_cast<int>(mailFuntion::Web))
            mail.skipModel = static_cast<mailFuntion>(model);
    }
    mail.extraInfo = TextOr(element, "extraInfo");
    mail.buttonDisp = TextOr(element, "buttonDisp");
    return mail;
}

void MailManager::OnRequestMailDataCallback(const GenericNetworkManager::NetworkResult& nr) {
    if (!Succeeded(nr) || !nr.jsonData) return;
    // Each accepted reply replaces the list, whatever page was asked for; pages are not joined.
    m_mailDatas.clear();
    const Json* data = MyJsonData::GetDictionary(*nr.jsonData, "data");
    if (!data) return;
    if (const Json* list = MyJsonData::GetList(*data, "list")) {
        // A mail that cannot be read ends the take-in there: the mails before it stay listed, and the
        // saved states are not cleaned out by a list that may lack the rest.
        try {
            for (const Json& element : *list) {
                if (!element.is_object()) continue;
                std::optional<MailData> mail = ReadMail(element);
                if (!mail) continue;
                // Copied first, because the record is moved into the table on the next line and
                // its id is needed after that. An id listed twice keeps its first place with the
                // later content.
                const std::string id = mail->id;
                m_mailDatas.put(id, std::move(*mail));
                if (GetMailState(id) == MailState::New) m_hasNewMailTips = true;
            }
        } catch (const std::exception& e) {
            CDebugLog::instance().CDLogException(e);
            return;
        }
        // The count rises only for friend gifts, in reply order, so the 51st and later ones go
        // while other mails are untouched.
        int friendGifts = 0;
        m_mailDatas.removeIf([&](const auto& row) {
            return row.second.IsFriendGift() && ++friendGifts > kMaxFriendGiftMails;
        });
    }
    // Runs after the cap and before the event, so the saved tables match the final list when
    // subscribers read it.
    CleanOutData();
    onLoadMailComplete_();
}

void MailManager::CleanOutData() {
    OrderedTable<MailState> states;
    // Rebuilding from the list forgets ids the server no longer sends, which keeps the saved text
    // from growing. A mail without a stored state is now written as New.
    for (const auto& [id, mail] : m_mailDatas) states.put(id, GetMailState(id));
    m_mailState = std::move(states);
    SaveMailStateData();
    // The counts are saved again only when at least one row was removed.
    if (m_friendGiftMailDay.removeIf([this](const auto& row) { return !m_mailDatas.find(row.first); }) > 0)
        SaveFriendGiftMailData();
}

// ---- reading and states ---------------------------------------------------------------------------

void MailManager::SortedMails(std::vector<const MailData*>& out) {
    out.clear();
    for (auto& [id, mail] : m_mailDatas) {
        // The record's own state is just a copy for display; the state table is what decides, so
        // it is refreshed before the filter and the sort read it.
        mail.state = GetMailState(id);
        if (mail.state != MailState::Delete) out.push_back(&mail);
    }
    // Rewards lift a mail to rank 0 beside New, even when it was read. A rewarded MarkRead mail
    // started at 100, a New one at 200 and a Reading one at 300 come out as New, rewarded,
    // Reading. The stable sort keeps the server's order for equal start times.
    const auto rank = [](const MailData* m) { return m->items ? 0 : static_cast<int>(m->state); };
    std::stable_sort(out.begin(), out.end(), [&](const MailData* a, const MailData* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a->startTime > b->startTime;
    });
}

std::vector<MailData> MailManager::MailDatas() {
    std::vector<const MailData*> sorted;
    SortedMails(sorted);
    std::vector<MailData> out;
    out.reserve(sorted.size());
    // Copies, so the caller may keep them across a later fetch.
    for (const MailData* m : sorted) out.push_back(*m);
    return out;
}

const MailData* MailManager::GetMailData(std::string_view mailId) const {
    // The pointer leads into the table's rows and must not be kept across a fetch; it is null for
    // an unlisted id.
    return m_mailDatas.find(mailId);
}

MailState MailManager::GetMailState(std::string_view mailId) const {
    const MailState* s = m_mailState.find(mailId);
    return s ? *s : MailState::New;
}

void MailManager::ChangeState(const std::string& mailId, MailState state) {
    // The order matters: the table, then the profile text, then the write, so a subscriber that
    // asks again already gets the new state.
    m_mailState.put(mailId, state);
    SaveMailStateData();
    PlayerInfo::Instance().SaveIfDirty();
    onMailStateChange_();
}

int MailManager::GetNewMailCount() const {
    int n = 0;
    for (const auto& [id, mail] : m_mailDatas)
        if (GetMailState(id) == MailState::New) ++n;
    return n;
}

// ---- claims ---------------------------------------------------------------------------------------

void MailManager::FailClaim() {
    onMailGetAwardFail_();
}

void MailManager::RequestGetAward(const std::string& mailId) {
    if (m_lockGetAward) return;
    const MailData* mail = GetMailData(mailId);
    const bool rewarded = HaveItems(mail) && GetMailState(mailId) != MailState::Delete;
    // Rewards the profile cannot take are not claimed: the server would take the claim and they would be
    // lost.
    if (const auto why = rewarded ? mail->items->Validate() : std::nullopt) {
        eng::Log::error("MailManager: the rewards of mail " + mailId + " cannot be granted: " + *why);
        // This happens before the lock is taken, so another claim may follow at once.
        return FailClaim();
    }
    // Set to none for an unrewarded mail, so rewards of an earlier claim can never be paid for
    // this one.
    claimSnapshot_ = rewarded ? mail->items : std::nullopt;
    // The lock, id and ticket are in place before Send, so a reply is recognised however early it
    // comes.
    m_lockGetAward = true;
    m_getAwardMailId = mailId;
    // If claim 1 is finished and claim 2 is in flight, a second reply to claim 1 still carries
    // ticket 1 and is ignored.
    const uint64_t ticket = ++claimTicket_;
    Send(MAIL_CLAIM_URL,
         {{"userId", Corvala::_userid()},
          {"id", mailId},
          {"t", Corvala::ChannelId()},
          {"language", "2"},
          {"version", DeviceUtility::GetBundleVersion()}},
         [ticket](const GenericNetworkManager::NetworkResult& nr) {
             Instance().OnRequestGetAwardCallback(nr, ticket);
         });
}

void MailManager::OnRequestGetAwardCallback(const GenericNetworkManager::NetworkResult& nr, uint64_t ticket) {
    // Only the reply of the claim in flight counts; a repeated or stray one pays nothing.
    if (!m_lockGetAward || ticket != claimTicket_) return;
    const std::string mailId = m_getAwardMailId;
    try {
        if (Succeeded(nr) && GetMailItems(mailId))
            onMailGetAwardSuccess_(mailId);
        else
            FailClaim();
    } catch (const std::exception& e) {
        // An exception from the grant or from a subscriber is logged here so that the clean-up
        // below still runs; otherwise the lock would stay set and block later claims.
        CDebugLog::instance().CDLogException(e);
    }
    // Cleared only after the grant, because GetMailItems knows the claimed mail by the lock, id
    // and copy. Subscribers of both result events therefore still see the claim in flight, and a
    // new RequestGetAward made from one is ignored.
    claimSnapshot_.reset();
    m_lockGetAward = false;
    m_getAwardMailId.clear();
}

bool MailManager::GetMailItems(const std::string& mailId) {
    // The Delete mark is what stops a second payment, so it is checked before either source of
    // rewards.
    if (GetMailState(mailId) == MailState::Delete) return false;
    const bool claiming = m_lockGetAward && m_getAwardMailId == mailId && claimSnapshot_;
    const MailData* mail = GetMailData(mailId);
    if (!claiming && !HaveItems(mail)) return false;
    // Taken by value, so the grant does not depend on the record or the snapshot staying
    // unchanged.
    const ItemData items = claiming ? *claimSnapshot_ : *mail->items;
    // The prize and the mark reach the disk in one write: a stop before it leaves the mail to claim
    // again, a stop after it finds the mail claimed and paid. A treasure that finds the grid filled
    // since the claim was checked waits in the treasure overflow area, in the same write.
    PlayerInfo::SaveBatch oneWrite;
    items.Get();
    // RemoveMail does nothing for an unlisted id, so the other branch has to set the mark itself;
    // it sends no delete request.
    if (m_mailDatas.find(mailId))
        RemoveMail(mailId);
    else
        ChangeState(mailId, MailState::Delete);  // a later fetch no longer lists it: marked all the same
    return true;
}

// ---- deleting -------------------------------------------------------------------------------------

void MailManager::RemoveMail(const std::string& mailId) {
    if (!m_mailDatas.find(mailId)) return;
    // The mark comes first, so list subscribers that fetch the mails again no longer get this one.
    ChangeState(mailId, MailState::Delete);
    onMailListChange_();
    RequestRemoveMail(mailId);
}

void MailManager::RemoveAllMail() {
    // The ids are gathered before any state changes, so subscribers called by ChangeState do not
    // run in the middle of the walk over the list.
    std::vector<std::string> ids;
    for (const auto& [id, mail] : m_mailDatas)
        if (!mail.items && GetMailState(id) != MailState::New) ids.push_back(id);
    if (ids.empty()) return;
    std::string joined;
    for (const std::string& id : ids) {
        ChangeState(id, MailState::Delete);
        // Ids "a", "b" and "c" become "a#b#c", sent as one request.
        joined += (joined.empty() ? "" : "#") + id;
    }
    RequestRemoveMail(joined);
    onMailListChange_();
}

void MailManager::RequestRemoveMail(const std::string& mailIdList) {
    Send(MAIL_REMOVE_URL,
         {{"userId", Corvala::_userid()},
          {"idList", mailIdList},
          {"t", Corvala::ChannelId()},
          {"language", "2"},
          {"version", DeviceUtility::GetBundleVersion()}},
         &MailManager::OnRequestRemoveMailCallback);
}

// ---- friend-gift counts ---------------------------------------------------------------------------

void MailManager::SetFriendMailDay(const std::string& mailId, int day) {
    m_friendGiftMailDay.put(mailId, day);
    SaveFriendGiftMailData();
    PlayerInfo::Instance().SaveIfDirty();
}

int MailManager::GetFriendMailDay(std::string_view mailId) const {
    const int32_t* day = m_friendGiftMailDay.find(mailId);
    return day ? *day : 0;
}

// ---- saved state ----------------------------------------------------------------------------------

void MailManager::LoadData() {
    PlayerInfo& profile = PlayerInfo::Instance();
    m_mailState.clear();
    if (const std::string& text = profile.Events().MailStateData(); !text.empty())
        if (const auto doc = MyJsonData::Parse(text))
            for (const auto& [id, value] : doc->items()) {
                // A value that names no state is passed over: the mail counts as New.
                auto state = ParseMailState(MyJsonData::TextForm(value));
                if (!state) continue;
                // Reading does not outlast a restart: it loads as MarkRead, which the list sorts
                // one rank lower.
                m_mailState.put(id, *state == MailState::Reading ? MailState::MarkRead : *state);
            }
    m_friendGiftMailDay.clear();
    if (const std::string& text = profile.Social().FriendGiftMailData(); !text.empty())
        if (const auto doc = MyJsonData::Parse(text))
            for (const auto& [id, value] : doc->items())
                if (const auto n = Globals::TryParseInt(MyJsonData::TextForm(value)))
                    m_friendGiftMailDay.put(id, *n);
}

void MailManager::SaveMailStateData() {
    Json doc = Json::object();
    for (const auto& [id, state] : m_mailState) doc[id] = ToString(state);
    // With the replace handler, bytes that are not valid UTF-8 in an id are substituted; the
    // default handler would throw and the save would fail. This only hands the text to the
    // profile, and ChangeState then asks for the write.
    PlayerInfo::Instance().Events().MailStateData(doc.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void MailManager::SaveFriendGiftMailData() {
    Json doc = Json::object();
    for (const auto& [id, day] : m_friendGiftMailDay) doc[id] = day;
    PlayerInfo::Instance().Social().FriendGiftMailData(
        doc.dump(-1, ' ', false, Json::error_handler_t::replace));
}
