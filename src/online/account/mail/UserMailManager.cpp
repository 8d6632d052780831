/*
 * Fetches the mails addressed to the current user and grants the rewards of one per check. OnCheck
 * asks for the list, the first mail not yet granted is read into a Parcel, and only after the
 * server confirms its id are the rewards written to the profile. One check runs at a time, and its
 * number lets the callbacks drop answers that belong to another. The list of granted ids,
 * consulted both when picking and again before granting, keeps a mail from being paid twice. Every
 * accepted answer that does not lead to the next request must reach EndCheck, or later checks
 * would only queue.
 */
#include "online/account/mail/UserMailManager.h"

#include <algorithm>
#include <exception>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "shop/iap/ReviveRelayManager.h"

namespace {
using Json = MyJsonData::Json;

// A reward value counts only as a non-empty JSON text.
const std::string* TextValue(const Json& mail, std::string_view key) {
    // The result points into the mail's own JSON and lasts no longer than that object. The text
    // "5" counts, the number 5 gives null.
    const Json* v = MyJsonData::Find(mail, key);
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty()) return nullptr;
    return &v->get_ref<const std::string&>();
}

// The sum kept within 0 and the 32-bit range: a server's negative amount lowers, never below zero.
int32_t Added(int32_t balance, int32_t amount) {
    // Added in 64 bits, because the 32-bit sum could overflow before the clamp. A balance of 30
    // with -50 gives 0, and INT32_MAX plus 1 stays INT32_MAX.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, INT32_MAX));
}
}  // namespace

// Callbacks look the manager up here instead of holding a pointer, so an answer arriving after a
// reset meets the new object and not a destroyed one.
UserMailManager& UserMailManager::Instance() {
    if (!instance_) instance_ = std::make_unique<UserMailManager>();
    return *instance_;
}

void UserMailManager::ResetForTests() {
    instance_.reset();
}

// Joins the ids kept on the device with those in the profile, in that order, dropping empty pieces
// and repeats. "a#b" and "b##c" give a, b, c.
std::vector<std::string> UserMailManager::GrantedIds() {
    std::vector<std::string> ids;
    const auto take = [&ids](const std::string& text) {
        for (std::string_view id : Globals::Split(text, '#'))
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
    };
    take(eng::Prefs::getString(GRANTED_IDS_KEY));
    take(PlayerInfo::Instance().Get<ProfileKey::UserMailGrantedIds>());
    return ids;
}

// Expects an id that is not in the list yet; the caller checks this. Past the limit the front goes
// first: with room for 3, a, b, c, d becomes b, c, d. Ids from the device entry are still read
// from there even when cut here.
void UserMailManager::MarkGranted(const std::string& id) {
    std::vector<std::string> ids = GrantedIds();
    ids.push_back(id);
    if (ids.size() > kGrantedIdsKept) ids.erase(ids.begin(), ids.end() - kGrantedIdsKept);
    std::string joined;
    for (const std::string& i : ids) joined += (joined.empty() ? "" : "#") + i;
    // Saved with the grant that follows, in the same write.
    PlayerInfo::Instance().Set<ProfileKey::UserMailGrantedIds>(joined);
}

// Calls made during a running check collapse into one: three of them lead to a single follow-up
// from EndCheck.
void UserMailManager::OnCheck() {
    if (checking_) {
        again_ = true;
        return;
    }
    checking_ = true;
    // The number and checking_ are set before the request goes out, so even an answer delivered
    // during the call is recognised.
    const uint64_t check = ++check_;
    GenericNetworkManager::NetworkRequest request;
    request.url = READ_URL;
    request.checksumArray = {Corvala::_userid()};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [check](const GenericNetworkManager::NetworkResult& nr) { Instance().OnCheckCallback(nr, check); });
}

// checking_ must be cleared before OnCheck, which would otherwise only set again_ once more.
// again_ is cleared first too, so one request for a repeat gives one repeat.
void UserMailManager::EndCheck() {
    checking_ = false;
    confirming_.reset();
    if (again_) {
        again_ = false;
        OnCheck();
    }
}

// Returns a copy of the first mail that is for this user and not yet granted. With another user's
// mail, a granted "7" and then "9", it takes "9". Any error code or a missing list gives nothing.
std::optional<Json> UserMailManager::PickMail(const GenericNetworkManager::NetworkResult& nr,
                                              std::string_view userId,
                                              const std::vector<std::string>& granted) {
    if (nr.resultCode != 0 || nr.contentCode != 0 || !nr.jsonData) return std::nullopt;
    const Json* list = MyJsonData::GetList(*nr.jsonData, "data");
    if (!list) return std::nullopt;
    for (const Json& mail : *list) {
        // Something that is no mail ahead of the match ends the reading: nothing is taken.
        if (!mail.is_object()) return std::nullopt;
        const Json* to = MyJsonData::Find(mail, "userId");
        if (!to || !to->is_string() || to->get_ref<const std::string&>() != userId) continue;
        const std::string* id = TextValue(mail, "id");
        if (id && std::find(granted.begin(), granted.end(), *id) != granted.end()) continue;
        return mail;
    }
    return std::nullopt;
}

// Only the id is required. An unreadable reward is noted and left out, while the rest of the mail
// still counts.
std::optional<UserMailManager::Parcel> UserMailManager::ReadParcel(const Json& mail) {
    const std::string* id = TextValue(mail, "id");
    if (!id) return std::nullopt;
    Parcel p;
    p.id = *id;
    // Logged when the mail is granted, not before the server has confirmed it.
    const auto skip = [&](std::string why) { p.skipped.push_back("UserMailManager: " + std::move(why)); };
    const std::pair<const char*, int32_t*> amounts[] = {{"coinsNum", &p.coins},
                                                        {"keysNum", &p.keys},
                                                        {"skidsNum", &p.hoverboards},
                                                        {"sbsterNum", &p.scoreboosters},
                                                        {"hstartNum", &p.headstarts}};
    for (const auto& [key, field] : amounts)
        if (const std::string* text = TextValue(mail, key)) {
            // Negative numbers parse as well and later lower the balance. A text that fails to
            // parse leaves the field at its default.
            if (const auto n = Globals::TryParseInt(*text))
                *field = *n;
            else
                skip(std::string(key) + " is not an integer");
        }
    // Kept apart from the amounts because absence matters: a grade of "0" is still passed on to
    // the missions, a missing one is not.
    if (const std::string* text = TextValue(mail, "grade")) {
        if (const auto n = Globals::TryParseInt(*text))
            p.grade = *n;
        else
            skip("grade is not an integer");
    }
    // Each list element: a non-empty text, else passed over. take() answers false for a name that
    // ends the list (the elements before it stay).
    const auto each = [&](const char* key, auto take) {
        const Json* list = MyJsonData::GetList(mail, key);
        if (!list) return;
        for (const Json& e : *list)
            if (e.is_string() && !e.get_ref<const std::string&>().empty() &&
                !take(e.get_ref<const std::string&>()))
                return;
    };
    // Answers true even for an unknown name, so the remaining goods are still read; such a name
    // leaves no note.
    each("otherGoods", [&](const std::string& g) {
        if (g == Other_DoubleCoin) p.doubleCoin = true;
        if (g == Other_SuperRevive) p.superRevive = true;
        if (g == Other_IceAndFire) p.iceAndFire = true;
        return true;
    });
    // A name must be both a known enum value and in the catalogue. If the second of three names is
    // unknown, the first is kept and the third is never looked at.
    each("skids", [&](const std::string& name) {
        const auto board = EnumFromName<Rovurirediz::BoardType>(name);
        if (board && Rovurirediz::Find(*board)) {
            p.boards.push_back(*board);
            return true;
        }
        // Cut to 40 characters, so that a long text from the server cannot flood the log.
        skip("no board " + name.substr(0, 40));
        return false;
    });
    each("roles", [&](const std::string& name) {
        const auto role = EnumFromName<Characters::CharacterType>(name);
        if (role && Characters::Find(*role)) {
            p.roles.push_back(*role);
            return true;
        }
        skip("no character " + name.substr(0, 40));
        return false;
    });
    return p;
}

void UserMailManager::OnCheckCallback(const GenericNetworkManager::NetworkResult& nr, uint64_t check) {
    if (!checking_ || check != check_) return;
    std::optional<Parcel> parcel;
    // An exception while reading leaves parcel empty, and the check then ends normally instead of
    // staying open.
    try {
        if (const auto mail = PickMail(nr, Corvala::_userid(), GrantedIds())) parcel = ReadParcel(*mail);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("UserMailManager: ") + e.what());
    }
    if (!parcel) return EndCheck();
    VerifyUpdate(std::move(*parcel), check);
}

// The id is copied into the request before the parcel is moved away, and confirming_ is filled
// before the call because OnVerifyCallback takes the parcel from there.
void UserMailManager::VerifyUpdate(Parcel parcel, uint64_t check) {
    GenericNetworkManager::NetworkRequest request;
    request.url = CONFIRM_URL;
    request.wwwform = {{"id", parcel.id}};
    request.checksumArray = {Corvala::_userid(), parcel.id};
    request.printResult = true;
    confirming_ = std::move(parcel);
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [check](const GenericNetworkManager::NetworkResult& nr) { Instance().OnVerifyCallback(nr, check); });
}

// Taking the parcel out of confirming_ first means a repeated answer for the same check stops at
// the guard. A failed confirmation neither marks nor grants, so a later check can pick the mail
// again.
void UserMailManager::OnVerifyCallback(const GenericNetworkManager::NetworkResult& nr, uint64_t check) {
    if (!checking_ || check != check_ || !confirming_) return;
    const Parcel parcel = std::move(*confirming_);
    confirming_.reset();
    const std::vector<std::string> granted = GrantedIds();
    if (nr.resultCode == 0 && nr.contentCode == 0 &&
        std::find(granted.begin(), granted.end(), parcel.id) == granted.end()) {
        // The mark and the grant go to the profile in one write: a stop keeps both or neither.
        PlayerInfo::SaveBatch batch;
        MarkGranted(parcel.id);
        UpdateData(parcel);
    }
    // The batch's scope has closed by now, so a follow-up check started here already sees this id
    // as granted.
    EndCheck();
}

// Runs inside the caller's SaveBatch, which ties these changes to the granted mark. Calling it
// elsewhere would lose that link.
void UserMailManager::UpdateData(const Parcel& parcel) {
    for (const std::string& why : parcel.skipped) eng::Log::error(why);
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(Added(p.amountOfCoins(), parcel.coins));
    p.amountOfKeys(Added(p.amountOfKeys(), parcel.keys));
    const std::pair<PowerupType, int32_t> powerups[] = {{PowerupType::hoverboard, parcel.hoverboards},
                                                        {PowerupType::scorebooster, parcel.scoreboosters},
                                                        {PowerupType::headstart2000, parcel.headstarts}};
    for (const auto& [type, amount] : powerups) {
        const int32_t have = p.Powerups().GetUpgradeAmount(type);
        // The power-ups take a difference, not a new total, so the clamped sum is turned back into
        // one: having 2 with -5 gives a change of -2.
        const int32_t change = Added(have, amount) - have;
        if (change != 0) p.Powerups().IncreaseUpgradeAmount(type, change);
    }
    if (parcel.grade) p.Missions().missionCompletedSum(*parcel.grade);
    if (parcel.doubleCoin) p.Powerups().SetHasDoubleCoinWithoutSave(true);
    if (parcel.superRevive) ReviveRelayManager::Instance().HasBoughtReviveRelay(true);
    if (parcel.iceAndFire)
        EffectSkillManager::BoughtEffectSkill1(0, EffectSkillManager::EffecsSkillData[0].price);
    for (Rovurirediz::BoardType b : parcel.boards) p.Boards().UnlockHoverboard(b, true);
    // A character is given by crediting its full Price in tokens at once.
    for (Characters::CharacterType c : parcel.roles)
        if (const auto model = Characters::Find(c))
            p.Collection().CollectToken(c, model->Price, false, false);
    p.SaveIfDirty();
}
