#pragma once
// The store of the player's server mails. It fetches the list once the SDK reports the user id, keeps
// every mail's reading state on the device (saved by name in the profile's "MailStateData"), claims a
// mail's rewards from the server and grants them, asks the server to delete mails, and remembers for
// each friend-gift mail how many gift mails that friend had sent when it was first opened.
//
// Claims: one at a time. The rewards granted are a copy taken when the claim is sent, so a list
// fetched again before the reply neither loses nor doubles them; the mail is marked Delete in the
// profile write that holds the rewards, and a reply that is not the one awaited grants nothing.
//
// Ownership: exactly one store (Instance), living until the process ends or ResetForTests. Replies
// come back through the signed client and look the store up again. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "online/account/mail/MailData.h"
#include "online/social/client/GenericNetworkManager.h"

class MailManager {
  public:
    // The mail feature's master switch.
    static inline bool OPEN_MAIL = true;
    // At most this many friend-gift mails of one reply are kept (the first ones in reply order).
    static constexpr int kMaxFriendGiftMails = 50;
    // The success code of the three mail requests.
    static constexpr int kSuccessCode = 200;

    static constexpr const char* MAIL_LIST_URL = "/game/getMsgList";
    static constexpr const char* MAIL_CLAIM_URL = "/game/updateMsg";
    static constexpr const char* MAIL_REMOVE_URL = "/game/removeUserMsg";

    // Raised when mails were deleted.
    static eng::Event<>& OnMailListChange() { return onMailListChange_; }
    // Raised after a claim was granted, with the mail id.
    static eng::Event<const std::string&>& OnMailGetAwardSuccess() { return onMailGetAwardSuccess_; }
    // Raised when a claim was refused, failed or could not be sent.
    static eng::Event<>& OnMailGetAwardFail() { return onMailGetAwardFail_; }
    // Raised after every stored state change.
    static eng::Event<>& OnMailStateChange() { return onMailStateChange_; }
    // Raised after a fetched list was taken in.
    static eng::Event<>& OnLoadMailComplete() { return onLoadMailComplete_; }

    // Only Instance makes the store.
    class Key {
        friend class MailManager;
        Key() = default;
    };
    explicit MailManager(Key);

    // Makes the store on first use and loads the saved states from the profile.
    static MailManager& Instance();
    // Drops the store (the next Instance loads the profile again), the hint and the events' subscribers.
    static void ResetForTests();

    void CheckMailFromServer() { RequestMailData(1); }
    // Sends the list request; nothing without the mail switch and a SIM card.
    void RequestMailData(int page);
    // Takes in a reply of the list request (also the way --open shows sample mails). A failed request
    // changes nothing; a mail that cannot be read is logged and ends the take-in, the mails before it
    // listed, with no clean-out of the saved states and no OnLoadMailComplete.
    void OnRequestMailDataCallback(const GenericNetworkManager::NetworkResult& nr);

    // The mails to show, not Delete: rewarded and New first, then Reading, MarkRead, Overdue; newest
    // first within a rank. Each record's state is refreshed from the stored one.
    std::vector<MailData> MailDatas();
    // The same order as record pointers into the store, valid until the next fetch (no copies).
    void SortedMails(std::vector<const MailData*>& out);
    const MailData* GetMailData(std::string_view mailId) const;
    MailState GetMailState(std::string_view mailId) const;
    // Stores the state (any id), saves the table into the profile and writes it, then raises
    // OnMailStateChange.
    void ChangeState(const std::string& mailId, MailState state);
    // Mails of the last fetch whose stored state is New, rewarded ones included.
    int GetNewMailCount() const;
    // A fetch brought a New mail and the front screen has not announced it yet; not saved.
    bool HasNewMailTips() const { return m_hasNewMailTips; }
    void HasNewMailTips(bool value) { m_hasNewMailTips = value; }
    static bool HaveItems(const MailData* data) { return data && data->items.has_value(); }

    // Claims a mail's rewards. Ignored while a claim is in flight; rewards the profile cannot take fail
    // at once without a request. Any other claim is sent, and an unknown, deleted or unrewarded mail
    // fails on the reply.
    void RequestGetAward(const std::string& mailId);
    bool ClaimInFlight() const { return m_lockGetAward; }
    // Grants a mail's rewards: the claim's own copy when the mail is the one being claimed, else the
    // record's; then deletes the mail (RemoveMail), its Delete mark in the same profile write, so it
    // pays once. False for an unknown, unrewarded or deleted mail.
    bool GetMailItems(const std::string& mailId);
    const std::string& ClaimingMailId() const { return m_getAwardMailId; }

    // Deletes one mail of the list (marked Delete, OnMailListChange, a delete request).
    void RemoveMail(const std::string& mailId);
    // Deletes every read mail without rewards with one request; New and rewarded mails stay.
    void RemoveAllMail();
    // Sends the delete request for ids joined by "#"; its reply is not read.
    void RequestRemoveMail(const std::string& mailIdList);

    // The friend's gift-mail count recorded when a friend-gift mail was first opened; 0 when none.
    void SetFriendMailDay(const std::string& mailId, int day);
    int GetFriendMailDay(std::string_view mailId) const;

  private:
    // Insertion-ordered table by mail id: the profile texts and the list keep the server's order.
    template <typename V>
    class OrderedTable {
      public:
        V* find(std::string_view key) {
            auto it = index_.find(key);
            return it == index_.end() ? nullptr : &rows_[it->second].second;
        }
        const V* find(std::string_view key) const {
            auto it = index_.find(key);
            return it == index_.end() ? nullptr : &rows_[it->second].second;
        }
        // Adds at the end, or replaces in place.
        void put(const std::string& key, V value) {
            if (V* v = find(key)) {
                *v = std::move(value);
                return;
            }
            index_.emplace(key, rows_.size());
            rows_.emplace_back(key, std::move(value));
        }
        template <typename Pred>
        std::size_t removeIf(Pred pred) {
            std::vector<std::pair<std::string, V>> kept;
            for (auto& row : rows_)
                if (!pred(row)) kept.push_back(std::move(row));
            const std::size_t removed = rows_.size() - kept.size();
            rows_.clear();
            index_.clear();
            for (auto& row : kept) put(row.first, std::move(row.second));
            return removed;
        }
        void clear() {
            rows_.clear();
            index_.clear();
        }
        auto begin() { return rows_.begin(); }
        auto end() { return rows_.end(); }
        auto begin() const { return rows_.begin(); }
        auto end() const { return rows_.end(); }
        std::size_t size() const { return rows_.size(); }

      private:
        std::vector<std::pair<std::string, V>> rows_;
        // Looked up by views: the display list's sort asks for every mail's state without a copy.
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
        };
        std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
    };

    static void Send(const char* url, net::FormFields fields, GenericNetworkManager::APICallback cb);
    static bool Succeeded(const GenericNetworkManager::NetworkResult& nr);
    // One element of the reply's list: the record, or none when a filter drops it. Throws when a value
    // cannot be read.
    static std::optional<MailData> ReadMail(const MyJsonData::Json& element);
    static std::optional<ItemData> ParseAwardData(const MyJsonData::Json* awards);
    void OnRequestGetAwardCallback(const GenericNetworkManager::NetworkResult& nr, uint64_t ticket);
    // The delete reply is not read: the local Delete stands, and a mail listed again stays hidden.
    static void OnRequestRemoveMailCallback(const GenericNetworkManager::NetworkResult&) {}
    void FailClaim();
    void CleanOutData();
    void LoadData();
    void SaveMailStateData();
    void SaveFriendGiftMailData();

    OrderedTable<MailData> m_mailDatas;
    OrderedTable<MailState> m_mailState;
    OrderedTable<int32_t> m_friendGiftMailDay;
    bool m_hasNewMailTips = false;
    bool m_lockGetAward = false;
    std::string m_getAwardMailId;
    // The rewards of the claim in flight, copied when it was sent.
    std::optional<ItemData> claimSnapshot_;
    // Numbers the claims: only the reply of the one in flight is acted on.
    uint64_t claimTicket_ = 0;

    static inline std::unique_ptr<MailManager> m_instance;
    static inline eng::Event<> onMailListChange_;
    static inline eng::Event<const std::string&> onMailGetAwardSuccess_;
    static inline eng::Event<> onMailGetAwardFail_;
    static inline eng::Event<> onMailStateChange_;
    static inline eng::Event<> onLoadMailComplete_;
};
