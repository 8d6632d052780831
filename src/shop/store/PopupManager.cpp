/*
 * Asks the server for the popup schedule once the user id is known and answers the screens'
 * questions from it. The component lives on a node kept across scenes; waking subscribes to the
 * user id event, the event starts the request routine, and the reply is parsed into the static
 * PopupList. The queries combine that list with the player's purchases, collection and missions,
 * so before a reply arrives they see an empty list and give their fallback answers. Family mode
 * turns off the queries made here for a particular screen.
 */
#include "shop/store/PopupManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/net/WebTransfer.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"

namespace {
using T = PopupManager::PopType;
using Json = MyJsonData::Json;

bool Family() {
    return ParentsModelManager::Instance().IsOn();
}

const PopupManager::PopupActivity* First(T type) {
    for (const auto& e : PopupManager::PopupList)
        if (e.popType == type) return &e;
    return nullptr;
}

// A kind can have several entries. Frequency, month card type and the new-popup flag are taken
// from the first one, while the click title and the close button come from the last, so a later
// entry overrides only those two.
const PopupManager::PopupActivity* Last(T type) {
    const PopupManager::PopupActivity* last = nullptr;
    for (const auto& e : PopupManager::PopupList)
        if (e.popType == type) last = &e;
    return last;
}

// Looks through all entries of the kind, so a second entry with the wanted place counts even when
// the first one has another.
bool AnyAt(T type, int place) {
    return std::any_of(PopupManager::PopupList.begin(), PopupManager::PopupList.end(),
                       [&](const auto& e) { return e.popType == type && e.popPlace == place; });
}

// The fallback decides what an unscheduled kind does: 3 for double coins, effects and the month
// card, 0 for the two ads.
int32_t FrequencyOr(T type, int32_t none) {
    const auto* e = First(type);
    return e ? e->frequency : none;
}

// Empty pieces are kept: "1##3" gives "1", "" and "3", and an empty text gives one empty piece.
// The views point into the caller's text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

int32_t ParseNumber(std::string_view piece) {
    std::string_view t = piece;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is dropped first: " +5 " reads as 5.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole piece must be one number that fits 32 bits; an empty piece, "3x" or "3000000000"
    // throws, which ends the load in ReadReply.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
        throw std::invalid_argument("Input string was not in a correct format: " + std::string(piece));
    return v;
}

template <typename E>
std::vector<E> ParseNames(const Json& entry, std::string_view key) {
    std::vector<E> out;
    const std::string text = MyJsonData::GetString(entry, key);
    for (std::string_view piece : Split(text, '#')) {
        const std::optional<E> v = EnumFromName<E>(piece, true);
        if (!v) throw std::invalid_argument("Requested value '" + std::string(piece) + "' was not found.");
        out.push_back(*v);
    }
    return out;
}
}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------------------

void PopupManager::Init() {
    if (_instance) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("PopupManager");
    world.keepAcrossScenes(node);
    node.add<PopupManager>();
}

PopupManager& PopupManager::instance() {
    if (!_instance) Init();
    return *_instance.get();
}

void PopupManager::awake() {
    // A second component removes its own node and leaves before subscribing, so only the first one
    // sends a request.
    if (_instance && _instance.get() != this) {
        world().destroy(node());
        return;
    }
    _instance = eng::Ref<PopupManager>(*this);
    userId_ = Corvala::getUserIdHandler().subscribe([this] { askData(); });
}

void PopupManager::onDestroy() {
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userId_, 0));
    // A duplicate being destroyed must not clear the reference to the instance in use.
    if (_instance.get() == this) _instance.reset();
}

void PopupManager::askData() {
    // Unsubscribing inside the handler makes it fire once for this component, and zeroing the
    // handle keeps onDestroy from releasing the same one again.
    Corvala::getUserIdHandler().unsubscribe(std::exchange(userId_, 0));
    startRoutine(OnRequestPopupData(eng::Ref<PopupManager>(*this)), "OnRequestPopupData");
}

void PopupManager::ResetForTests() {
    if (PopupManager* m = _instance.get()) eng::World::current().destroyNow(m->node());
    _instance.reset();
    PopupList.clear();
    requestDone_ = false;
}

// ---- the request --------------------------------------------------------------------------------------

eng::Routine PopupManager::OnRequestPopupData(eng::Ref<PopupManager> self) {
    // Goes true again when the attempt is over, whether it succeeded, failed or timed out, so it
    // says nothing of whether the list is filled.
    requestDone_ = false;
    const std::string address = Globals::BASE_URL() + std::string(POPUPACTIVITY_URL);
    const net::FormFields form{{"t", Corvala::ChannelId()},
                               {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()},
                               {"userid", Corvala::_userid()},
                               {"operator", PlayerInfo::Instance().Purchases().lastPayType()}};
    net::TransferOptions options;
    options.maxBodyBytes = 256u * 1024u;
    // kMaxPolls counts seconds here. The transfer's own limit is five seconds longer, so the loop
    // below gives up first.
    options.timeoutMs = (kMaxPolls + 5) * 1000;
    std::unique_ptr<net::WebTransfer> request = net::WebTransfer::postForm(address, form, options);
    // Real seconds: frame time runs ahead of the network in headless play.
    const double started = net::NetClock::nowSeconds();
    while (!request->isDone()) {
        if (net::NetClock::secondsSince(started) >= kMaxPolls) {
            // Read on in whatever state the request is: an unfinished one has no JSON object, so the
            // schedule stays empty and the reply is logged as unreadable.
            eng::Log::info("Get OnRequestPopupData data timeout");
            break;
        }
        co_yield eng::NextFrame{};
    }
    // A transport error leaves PopupList as it was.
    if (!request->error().empty()) {
        eng::Log::error("www error OnRequestPopupData Award: " + request->error());
        requestDone_ = true;
        co_return;
    }
    CDebugLog::instance().CDELog(" OnRequestPopupData data:" + request->text());
    ReadReply(request->text());
    requestDone_ = true;
    (void)self;
}

// Exceptions from parsing end here, so the routine still reaches its done flag. A text that is not
// a JSON object throws before the clear and keeps the earlier list; a non-zero code leaves the
// list empty; a bad element stops the load but keeps the elements added before it.
void PopupManager::ReadReply(std::string_view text) {
    try {
        const std::optional<Json> reply = MyJsonData::Parse(text);
        if (!reply) throw std::invalid_argument("the reply is not a JSON object");
        const int32_t code = MyJsonData::GetInt(*reply, "code");
        PopupList.clear();
        if (code != 0) return;
        const Json* list = MyJsonData::GetList(*reply, "data");
        if (!list) throw std::invalid_argument("the reply holds no data list");
        LoadData(*list);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Get OnRequestPopupData exception: ") + e.what());
    }
}

void PopupManager::LoadData(const Json& list) {
    for (const Json& element : list) {
        if (!element.is_object()) throw std::invalid_argument("a schedule entry is not an object");
        // One working entry serves all numbers of the element and is copied for each, so what an
        // earlier number filled in is carried along: with "1#2" the second entry still holds the
        // characters read for the first.
        PopupActivity working;
        working.title = MyJsonData::GetString(element, "title");
        working.popPlace = MyJsonData::GetInt(element, "popPlace");
        working.frequency = MyJsonData::GetInt(element, "frequency");
        working.useCoins = MyJsonData::GetInt(element, "useCoins");
        working.buttonType = MyJsonData::GetInt(element, "buttonType");
        working.clickTitle = MyJsonData::GetInt(element, "clickTitle");
        working.newPopup = MyJsonData::GetInt(element, "newPopup") == 1;
        // Every number is read before any is added, so a bad element adds nothing.
        std::vector<int32_t> numbers;
        const std::string typeText = MyJsonData::GetString(element, "type");
        for (std::string_view piece : Split(typeText, '#')) numbers.push_back(ParseNumber(piece));
        std::vector<PopupActivity> made;
        for (int32_t n : numbers) {
            working.type = n;
            // Numbers the game does not know are passed over: no entry of a kind the screens cannot show.
            if (n < 0 || n > 10) continue;
            // The server counts kinds from 0 and the enum value is one higher, so 0 becomes value
            // 1 and 10 becomes value 11.
            working.popType = static_cast<PopType>(n + 1);
            if (n == 1) {
                working.characters = Characters::MakeCharacterList(
                    ParseNames<Characters::CharacterType>(element, "CharacterType"));
                Characters::listCurrentVersionReturnCharacters(working.characters);
                // The catalogue shares the list it adopts, so that list loses the collected ones too.
                Characters::RemoveCollectedReturnCharacters();
            } else if (n == 2) {
                working.rovurirediz = ParseNames<Rovurirediz::BoardType>(element, "BoardType");
                Rovurirediz::game_over_ad_board_list(working.rovurirediz);
            } else if (n == 3) {
                working.MonthCardType = MyJsonData::GetInt(element, "giftType");
                MonthCardManager::Instance().setCurrentData(working.MonthCardType);
            }
            made.push_back(working);
        }
        PopupList.insert(PopupList.end(), made.begin(), made.end());
    }
}

// ---- queries ------------------------------------------------------------------------------------------

int32_t PopupManager::MonthCardType() {
    const auto* e = First(T::MonthCard);
    return e ? e->MonthCardType : 1;
}
int32_t PopupManager::showDoubleCoinsTimes() {
    return FrequencyOr(T::DoubleCoin, 3);
}
int32_t PopupManager::showEffectsTimes() {
    return FrequencyOr(T::Effects, 3);
}
int32_t PopupManager::showMonthCardTimes() {
    return FrequencyOr(T::MonthCard, 3);
}
int32_t PopupManager::showCharacterAdTimes() {
    return FrequencyOr(T::Characters, 0);
}
int32_t PopupManager::showHoverboardAdTimes() {
    return FrequencyOr(T::Rovurirediz, 0);
}
// The three frequency tests each ask whether one of the kinds has their number, so they can hold
// together: double coins at 1, effects at 2 and no month card entry make all three true. With an
// empty schedule only the every-time test holds, as the three fallbacks are 3.
bool PopupManager::showFirstPayPopupOnceADay() {
    return showDoubleCoinsTimes() == 1 || showEffectsTimes() == 1 || showMonthCardTimes() == 1;
}
bool PopupManager::showFirstPayPopupOnceAStart() {
    return showDoubleCoinsTimes() == 2 || showEffectsTimes() == 2 || showMonthCardTimes() == 2;
}
bool PopupManager::showFirstPayPopupOnceEveryTime() {
    return showDoubleCoinsTimes() == 3 || showEffectsTimes() == 3 || showMonthCardTimes() == 3;
}

bool PopupManager::AnyDoubleCoins() {
    return First(T::DoubleCoin) && !PlayerInfo::Instance().Powerups().hasDoubleCoins();
}
bool PopupManager::DoubleCoinsPopupInGameOver() {
    return !Family() && AnyDoubleCoins();
}
// Place 1 stands for the front UI in these tests and 2 for the game-over screen; the double coins'
// game-over query ignores the place.
bool PopupManager::DoubleCoinsPopupInFrontUI() {
    return !Family() && AnyDoubleCoins() && AnyAt(T::DoubleCoin, 1);
}
// The mission threshold applies only while NewEndingPopup is on: 4 completed missions then answer
// no and 5 can answer yes, and with it off the count is ignored.
bool PopupManager::AnyMonthCard() {
    return First(T::MonthCard) && !MonthCardManager::Instance().HasBoughtVip() &&
           (!OnlineSettings::instance().NewEndingPopup() ||
            PlayerInfo::Instance().Missions().missionCompletedSum() >= 5);
}
bool PopupManager::monthCardPopupInGameOver() {
    return !Family() && AnyMonthCard();
}
bool PopupManager::AnyReviveRelay() {
    return First(T::ReviveRelay) && !ReviveRelayManager::Instance().HasBoughtReviveRelay() &&
           (!OnlineSettings::instance().NewEndingPopup() ||
            PlayerInfo::Instance().Missions().missionCompletedSum() >= 10);
}
bool PopupManager::ReviveRelayPopupInGameOver() {
    return !Family() && AnyReviveRelay();
}
bool PopupManager::AnyTenTimesScore() {
    return First(T::TenTimesScore) && !TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore();
}
bool PopupManager::TenTimesScorePopupInGameOver() {
    return !Family() && AnyTenTimesScore();
}
bool PopupManager::LimitTimeGift_Board_CharacterInGameOver() {
    return !Family() && First(T::LimitTimeGift_Board_Character) &&
           CustomizationDataManager::ShouldShowCustomizeNewPopup_Super() != 0 &&
           CustomizationDataManager::AnyCCH();
}

// Needs a scheduled entry and at least one listed board the player has not unlocked; an empty
// board list therefore answers no.
bool PopupManager::AnyHoverboardAd() {
    if (!First(T::Rovurirediz)) return false;
    const auto& boards = Rovurirediz::game_over_ad_board_list();
    return std::any_of(boards.begin(), boards.end(), [](Rovurirediz::BoardType b) {
        return !PlayerInfo::Instance().Boards().isHoverboardUnlocked(b);
    });
}
// Unlike the front UI's variant, this one asks for a non-zero SIM card type and does not look at
// the entry's place.
bool PopupManager::ShowHoverboardAd() {
    return !Family() && Corvala::getSimCardType() != 0 && AnyHoverboardAd() &&
           !Rovurirediz::game_over_ad_board_list().empty();
}
bool PopupManager::ShowHoverboardAdInFrontUI() {
    return !Family() && AnyHoverboardAd() && !Rovurirediz::game_over_ad_board_list().empty() &&
           AnyAt(T::Rovurirediz, 1);
}

// The offered character is kept by name. It counts only if the name maps to a known character,
// that character is in the current return list and its collection is still incomplete.
bool PopupManager::AnyCharacterAd() {
    const std::string& name = CharactersAdManager::lastRandomCharacterName();
    if (name.empty() || !First(T::Characters)) return false;
    const std::optional<Characters::CharacterType> c = EnumFromName<Characters::CharacterType>(name, true);
    if (!c) return false;
    const auto& list = Characters::listCurrentVersionReturnCharacters();
    return std::find(list.begin(), list.end(), *c) != list.end() &&
           !PlayerInfo::Instance().Collection().IsCollectionComplete(*c);
}
bool PopupManager::ShowCharacterAdInGameOverUI() {
    // AnyCharacterAd already holds the offer character to an incomplete collection.
    return !Family() && AnyCharacterAd() && !Characters::listCurrentVersionReturnCharacters().empty() &&
           AnyAt(T::Characters, 2);
}
bool PopupManager::ShowCharacterAdInFrontUI() {
    return !Family() && AnyCharacterAd() && !Characters::listCurrentVersionReturnCharacters().empty() &&
           AnyAt(T::Characters, 1);
}

int32_t PopupManager::GetClickTitle(PopType type) {
    const auto* e = Last(type);
    return e ? e->clickTitle : 1;
}
bool PopupManager::IsNewPopup(PopType type) {
    const auto* e = First(type);
    return e && e->newPopup;
}
std::string PopupManager::GetCloseButtonType(PopType type) {
    const auto* e = Last(type);
    return e && e->buttonType == 2 ? "button_close_big" : "button_close_bigX";
}

bool PopupManager::AnyFirstPayInGameOver() {
    return DoubleCoinsPopupInGameOver() || monthCardPopupInGameOver() || EffectsPopupInGameOver() ||
           ReviveRelayPopupInGameOver() || TenTimesScorePopupInGameOver();
}

// The pointer goes into PopupList and dangles once the list is cleared or grown, so it must not be
// kept across a reply.
const PopupManager::PopupActivity* PopupManager::FirstOfKind(PopType type) {
    return First(type);
}

std::vector<PopupManager::PopupActivity> PopupManager::data() {
    // Gives a copy of the schedule, or an empty list when the SIM card type is 0; PopupList itself
    // is left alone.
    return Corvala::getSimCardType() != 0 ? PopupList : std::vector<PopupActivity>{};
}
