#pragma once
// Personal reward mail: a parcel of rewards the game server holds for one player, collected without a
// screen. At every user-id event the manager reads the player's mails, takes the first one addressed to
// this user id that was never granted here (something that is no mail ahead of it ends the reading),
// checks every key of it, confirms it to the server by its id, and only on the server's yes adds the
// contents to the profile and logs what it had to leave out.
//
// Exactly once: one check runs at a time (an event during a check runs one more check after it), and
// the id of a granted mail is recorded in the profile together with what it grants, in one save, so
// neither a second event, a late reply nor a restart grants a mail again, and a stop loses neither. Balances
// never drop below zero; a board or character name the catalogue lacks ends its list there.
//
// Ownership: one manager (Instance) for the process; replies look it up again. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "online/social/client/GenericNetworkManager.h"

class UserMailManager {
  public:
    static constexpr const char* Other_DoubleCoin = "DoubleCoin";
    static constexpr const char* Other_SuperRevive = "SuperRevive";
    static constexpr const char* Other_IceAndFire = "IceAndFire";
    static constexpr const char* READ_URL = "/game/readUserMail";
    static constexpr const char* CONFIRM_URL = "/game/updateUserMail";
    // The ids of the mails granted, "#"-joined, newest last: the profile value of this name, and the
    // preference of this name where earlier versions kept them (still read, never written).
    static constexpr const char* GRANTED_IDS_KEY = "UserMailGrantedIds";
    // How many granted ids are remembered (the oldest go first).
    static constexpr std::size_t kGrantedIdsKept = 200;

    // What one mail grants, read and checked whole before the mail is confirmed.
    struct Parcel {
        std::string id;
        int32_t coins = 0;
        int32_t keys = 0;
        int32_t hoverboards = 0;
        int32_t scoreboosters = 0;
        int32_t headstarts = 0;
        std::optional<int32_t> grade;
        bool doubleCoin = false;
        bool superRevive = false;
        bool iceAndFire = false;
        std::vector<Rovurirediz::BoardType> boards;
        std::vector<Characters::CharacterType> roles;
        // One error line per key or list end left out, logged when the parcel is granted.
        std::vector<std::string> skipped;
    };

    static UserMailManager& Instance();
    static void ResetForTests();

    // Starts a check; during one, another follows when it ends.
    void OnCheck();
    bool Checking() const { return checking_; }
    // The mail to take from a read reply for this user: none when the reply failed, holds no list, or
    // holds no mail for the user that was not granted before.
    static std::optional<MyJsonData::Json> PickMail(const GenericNetworkManager::NetworkResult& nr,
                                                    std::string_view userId,
                                                    const std::vector<std::string>& granted);
    // Reads a mail's keys; none when it has no id text.
    static std::optional<Parcel> ReadParcel(const MyJsonData::Json& mail);
    // Logs what the parcel left out, adds it to the profile (balances kept at 0 or above) and writes
    // the profile.
    static void UpdateData(const Parcel& parcel);
    static std::vector<std::string> GrantedIds();

  private:
    void OnCheckCallback(const GenericNetworkManager::NetworkResult& nr, uint64_t check);
    void VerifyUpdate(Parcel parcel, uint64_t check);
    void OnVerifyCallback(const GenericNetworkManager::NetworkResult& nr, uint64_t check);
    void EndCheck();
    static void MarkGranted(const std::string& id);

    bool checking_ = false;
    bool again_ = false;
    // Numbers the checks: a reply that is not of the check running does nothing.
    uint64_t check_ = 0;
    std::optional<Parcel> confirming_;
    static inline std::unique_ptr<UserMailManager> instance_;
};
