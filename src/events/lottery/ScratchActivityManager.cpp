/*
 * Keeps the scratch event's server data and per-event flags, and draws the award of a scratch.
 * LoadData takes in a server reply, wipes the stored flags when the event id changes and rebuilds
 * the goods list; it does not run the registered callbacks, which wait for DoGetDataAction. The
 * generator works from the player's profile: GenerateAward refreshes the pools of characters and
 * boards, sets the weights from them and then rolls, in that order, since the roll trusts the
 * weights to match the pools. Pools, weights and the random source are statics that outlive a
 * single draw.
 */
#include "events/lottery/ScratchActivityManager.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"

namespace {

using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using T = ScratchGenerateAwardType;

// Held by pointer so that ResetForTests can drop the manager and the next Instance call builds a
// new one. A reference kept across a reset is left dangling.
std::unique_ptr<ScratchActivityManager>& Slot() {
    static std::unique_ptr<ScratchActivityManager> m;
    return m;
}

// Read in both directions by the two lookups below, so a new award type needs a row here to keep
// its name.
constexpr std::pair<T, std::string_view> kNames[] = {
    {T::None, "None"},
    {T::Coins2W, "Coins2W"},
    {T::CharacterTheme0, "CharacterTheme0"},
    {T::CharacterTheme1, "CharacterTheme1"},
    {T::HoverboardAbility0, "HoverboardAbility0"},
    {T::HoverboardAbility1, "HoverboardAbility1"},
    {T::TheFirstRealAward, "TheFirstRealAward"},
    {T::TheSecondRealAward, "TheSecondRealAward"},
};

// Names that match no enumerator are dropped, so the result can be shorter than the list given.
template <class E>
std::vector<E> Known(std::initializer_list<std::string_view> names) {
    std::vector<E> out;
    for (auto n : names)
        if (auto v = EnumFromName<E>(n)) out.push_back(*v);
    return out;
}

std::vector<CT> InitialCharacters() {
    return Known<CT>({"spike", "fresh", "nimble", "slick", "monkeyking", "lucy", "tag", "ninja", "zovuz",
                      "frank", "king", "zoz", "tousle", "zudid", "vuradiz"});
}

std::vector<BT> InitialBoards() {
    return Known<BT>({"snowboard", "skullfire", "starboard", "greatWhiteWakeboard", "rome", "treehugger",
                      "theoriginal", "surfboard", "miami", "monster"});
}

// A missing key gives 0. A number is converted directly, dropping any fraction, and any other kind
// of value is left to GetInt.
int Int(const MyJsonData::Json& o, std::string_view key) {
    const auto* v = MyJsonData::Find(o, key);
    return v && v->is_number() ? v->get<int>() : v ? MyJsonData::GetInt(o, key) : 0;
}

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}

}  // namespace

// A type without a row also reads as "None", so turning that name back into a type gives T::None,
// not the type it came from.
std::string_view ScratchAwardTypeName(ScratchGenerateAwardType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return n;
    return "None";
}

// An unknown name gives nullopt, which keeps it apart from the valid name "None".
std::optional<ScratchGenerateAwardType> ScratchAwardTypeFromName(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

// ---- the manager ---------------------------------------------------------------------------------------

ScratchActivityManager& ScratchActivityManager::Instance() {
    auto& m = Slot();
    if (!m) {
        m = std::make_unique<ScratchActivityManager>();
        // The back key over the card runs the popup's close handlers (the rule panel first, else the
        // popup); with none registered it does nothing.
        BackBtnBehaviourAndroid::FeatureBackActions()["ScratchPopup"] = [] {
            // The manager is looked up at each press, not captured, so the action still works
            // after a reset. The handlers run from a copy because one of them may change the list
            // while it is being walked.
            const auto handlers = Instance().onCloseRuleButton;
            for (const auto& handler : handlers)
                if (handler) handler();
        };
    }
    return *m;
}

// The weights and the random source are left alone: UpdateWeight rewrites every weight before the
// next draw. Stored preferences are not cleared either.
void ScratchActivityManager::ResetForTests() {
    Slot().reset();
    ScratchAwardGenerator::ResetForTests();
}

// Gives 0 while no event has been stored, so a first event with a nonzero id counts as a new one
// in LoadData.
int ScratchActivityManager::LastId() {
    return eng::Prefs::getInt(ScratchPrefs::kActivityId, 0);
}

void ScratchActivityManager::LastId(int v) {
    eng::Prefs::setInt(ScratchPrefs::kActivityId, v);
}

std::string ScratchActivityManager::scratchTexture() {
    return OnlineSettings::instance().GetValue(SCRATCH_SHARE_PICTURE, "");
}

std::string ScratchActivityManager::scratchShareContent() {
    return OnlineSettings::instance().GetValue(SCRATCH_SHARE_CONTENT, "");
}

// Looks at the front entry alone; a scratch event further down the list is not found.
bool ScratchActivityManager::HasActivityData() const {
    const auto& list = SpecificActivity::listActivitySystem;
    return !list.empty() && list.front().sortId == kSortId;
}

// The emptiness test inside HasActivityData has to come first, since it guards the front() call.
bool ScratchActivityManager::IsScratchActivityActive() const {
    return HasActivityData() &&
           SpecificActivity::Instance().IsNewActivityActive(SpecificActivity::listActivitySystem.front());
}

void ScratchActivityManager::LoadData(const MyJsonData::Json& jsonData) {
    if (!jsonData.is_object()) return;
    if (const std::string texture = scratchTexture(); !texture.empty())
        ActivityDataManager::instance().LoadShareAssets(texture, "FromScratchPopup");
    // A new event starts with clean flags. The id is stored in the same step, so later loads of
    // the same event keep what the player has done since. With no scratch event at the front of
    // the list, the reset waits for a later load.
    if (HasActivityData() && SpecificActivity::listActivitySystem.front().gameId != LastId()) {
        LastId(SpecificActivity::listActivitySystem.front().gameId);
        PlayerInfoPrizes::IsScratchAward(false);
        PlayerInfoPrizes::hasScratchShareResult(false);
        PlayerInfoPrizes::HasGetScratchAward(false);
        PlayerInfoPrizes::HasScratchAward(false);
        eng::Prefs::deleteKey(ScratchPrefs::kHasScratch);
        eng::Prefs::deleteKey(ScratchPrefs::kAwardType);
    }
    // Without the key the flag keeps its earlier value; with it, 1 alone means true.
    if (MyJsonData::Find(jsonData, "scrape"))
        isGetScratchAwardSever = MyJsonData::GetInt(jsonData, "scrape") == 1;
    // A reply without goods leaves the previous list in place; an empty goods object empties it.
    if (const auto* goods = MyJsonData::GetDictionary(jsonData, "goods")) {
        listScratchObject.clear();
        // Missing ids are skipped, so a position in the list is not the id minus 3000: without
        // 3001, the good 3002 sits at index 1.
        for (int id = 3000; id <= 3005; ++id) {
            const auto* g = MyJsonData::Find(*goods, std::to_string(id));
            if (!g) continue;
            ScratchActivity a;
            a.id = id;
            // An entry that is not an object is still listed, with its id and the default fields.
            if (g->is_object()) {
                if (const auto* p = MyJsonData::Find(*g, "goodsProb"); p && p->is_number())
                    a.goodsProb = static_cast<float>(p->get<double>());
                else if (p)
                    a.goodsProb = static_cast<float>(MyJsonData::GetDouble(*g, "goodsProb"));
                a.totalAmount = Int(*g, "goodsNum");
                a.remainingAmount = Int(*g, "limitNum");
                a.goodsName = MyJsonData::GetString(*g, "exchangeNum");
            }
            // A weight that is not a number above 0 never wins.
            if (!(a.goodsProb > 0.0f) || a.goodsProb > 1.0e6f) a.goodsProb = 0.0f;
            listScratchObject.push_back(std::move(a));
        }
    }
}

void ScratchActivityManager::DoGetDataAction() {
    if (getData_.empty()) return;
    // A callback may unregister itself (the popup's draw does): run a copy.
    const auto callbacks = getData_;
    // A callback removed during this pass still runs in it if its turn had not come, and one added
    // during it waits for the next pass.
    for (const auto& [handle, cb] : callbacks)
        if (cb) cb();
}

// The handle is the only way to remove the callback later, as std::function objects cannot be
// compared. Handles count upwards and are not handed out again.
int ScratchActivityManager::AddGetDataCallBack(std::function<void()> cb) {
    const int handle = nextHandle_++;
    getData_.emplace_back(handle, std::move(cb));
    return handle;
}

// An unknown or already removed handle is ignored.
void ScratchActivityManager::RemoveGetDataCallBack(int handle) {
    const auto it =
        std::find_if(getData_.begin(), getData_.end(), [handle](const auto& e) { return e.first == handle; });
    if (it != getData_.end()) getData_.erase(it);
}

// ---- the generator ---------------------------------------------------------------------------------------

std::mt19937& ScratchAwardGenerator::Random() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// The order is fixed: UpdateWeight addresses entries by index and copies each WEIGHTS row by
// position. It differs from the order in kNames.
std::array<ScratchAwardGenerator::ScratchAwardEntry, 8>& ScratchAwardGenerator::entries() {
    static std::array<ScratchAwardEntry, 8> e{{{T::None, 0.1f},
                                               {T::Coins2W, 0.1f},
                                               {T::CharacterTheme1, 0.3f},
                                               {T::CharacterTheme0, 0.2f},
                                               {T::HoverboardAbility1, 0.05f},
                                               {T::HoverboardAbility0, 0.15f},
                                               {T::TheFirstRealAward, 0.0f},
                                               {T::TheSecondRealAward, 0.0f}}};
    return e;
}

std::vector<CT>& ScratchAwardGenerator::listNotUnlockedCharacters() {
    static std::vector<CT> l = InitialCharacters();
    return l;
}
std::vector<CT>& ScratchAwardGenerator::listUnlockedCharacters() {
    static std::vector<CT> l;
    return l;
}
std::vector<BT>& ScratchAwardGenerator::listNotUnlockedRovurirediz() {
    static std::vector<BT> l = InitialBoards();
    return l;
}
std::vector<BT>& ScratchAwardGenerator::listUnlockedRovurirediz() {
    static std::vector<BT> l;
    return l;
}

void ScratchAwardGenerator::ResetForTests() {
    listNotUnlockedCharacters() = InitialCharacters();
    listUnlockedCharacters().clear();
    listNotUnlockedRovurirediz() = InitialBoards();
    listUnlockedRovurirediz().clear();
}

// Character themes count from 1. A character without custom themes counts as finished, because
// there is nothing left to win for it.
bool ScratchAwardGenerator::CheckIfAllTheThemesUnlocked(CT c) {
    const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c);
    if (!themes) return true;
    for (int i = 1; i <= static_cast<int>(themes->size()); ++i)
        if (!profile().Collection().IsThemeUnlockedForCharacter(c, i)) return false;
    return true;
}

// Board themes count from 0 and are looked up by identifier, unlike the character themes above.
bool ScratchAwardGenerator::CheckIfAllTheAbilitiesUnlocked(BT b) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
    if (!themes) return true;
    auto& data = profile().Boards().hoverboardCustomizationData();
    for (int t = 0; t < static_cast<int>(themes->size()); ++t)
        if (!data.IsThemeOwned(b, HoverboardThemes::GetThemeIdentifier(b, t))) return false;
    return true;
}

// The two pools behave differently. The locked one only shrinks, so a character once removed stays
// out until ResetForTests; the unlocked one is rebuilt on each call from the whole character
// order, not just from the starting names.
void ScratchAwardGenerator::UpdateCharacters() {
    auto& p = profile();
    std::erase_if(listNotUnlockedCharacters(), [&](CT c) {
        return p.Collection().IsCollectionComplete(c) || CheckIfAllTheThemesUnlocked(c);
    });
    listUnlockedCharacters().clear();
    for (CT c : Characters::characterOrder)
        if (p.Collection().IsCollectionComplete(c) && !CheckIfAllTheThemesUnlocked(c))
            listUnlockedCharacters().push_back(c);
}

// Same scheme as for characters: a board stays drawable while it has an unowned theme, and being
// unlocked moves it to the other pool.
void ScratchAwardGenerator::UpdateRovurirediz() {
    auto& p = profile();
    std::erase_if(listNotUnlockedRovurirediz(), [&](BT b) {
        return p.Boards().isHoverboardUnlocked(b) || CheckIfAllTheAbilitiesUnlocked(b);
    });
    listUnlockedRovurirediz().clear();
    for (BT b : Rovurirediz::boardOrder)
        if (p.Boards().isHoverboardUnlocked(b) && !CheckIfAllTheAbilitiesUnlocked(b))
            listUnlockedRovurirediz().push_back(b);
}

void ScratchAwardGenerator::UpdateWeight(float first, float second) {
    UpdateCharacters();
    UpdateRovurirediz();
    const bool chars = !listUnlockedCharacters().empty() || !listNotUnlockedCharacters().empty();
    const bool boards = !listUnlockedRovurirediz().empty() || !listNotUnlockedRovurirediz().empty();
    // Row 0 serves when both kinds can be won, 1 for boards alone, 2 for characters alone and 3
    // for neither.
    const int set = !chars && !boards ? 3 : !boards ? 2 : chars ? 0 : 1;
    auto& e = entries();
    for (std::size_t i = 0; i < e.size(); ++i) e[i].weight = WEIGHTS[static_cast<std::size_t>(set)][i];
    // An empty pool must have weight 0, or MakeRoll would pick from an empty list. The lost weight
    // is not shared out by hand; the sum shrinks, so the other entries gain in proportion.
    if (listUnlockedCharacters().empty()) e[2].weight = 0;
    if (listNotUnlockedCharacters().empty()) e[3].weight = 0;
    if (listUnlockedRovurirediz().empty()) e[4].weight = 0;
    if (listNotUnlockedRovurirediz().empty()) e[5].weight = 0;
    // Negative values and NaN become 0.
    first = first > 0 ? first : 0.0f;
    second = second > 0 ? second : 0.0f;
    // The real awards take their share from the "None" entry first. With 0.1 there, 0.04 and 0.03
    // leave 0.03; with 0.08 and 0.05 it stops at 0 and the total grows, which MakeRoll allows for
    // by drawing against the actual sum.
    e[0].weight = std::max(0.0f, e[0].weight - (first + second));
    e[6].weight = first;
    e[7].weight = second;
}

ScratchGenerateAward ScratchAwardGenerator::MakeRoll() {
    auto& e = entries();
    float sum = 0;
    for (const auto& entry : e) sum += entry.weight;
    ScratchGenerateAward out;
    if (!(sum > 0)) return out;
    // Draws in (0, sum]: a draw of exactly 0 would pick the first entry even at weight 0, so zero
    // weights are skipped and never drawn.
    float target = sum * std::uniform_real_distribution<float>(0.0f, 1.0f)(Random());
    std::size_t pick = e.size();
    float total = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (!(e[i].weight > 0)) continue;
        total += e[i].weight;
        // Remembering the last positive entry covers rounding: should the target end up just above
        // the running total, that entry wins. With weights 0.2, 0 and 0.3, a target of 0.1 picks
        // the first and 0.4 the third.
        pick = i;
        if (target <= total) break;
    }
    if (pick == e.size()) return out;
    out.type = e[pick].type;
    auto uniform = [](std::size_t n) {
        // Needs n of at least 1, as n - 1 would wrap around at 0. The zero weights of empty pools
        // ensure that.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(Random());
    };
    if (out.type == T::HoverboardAbility0 || out.type == T::HoverboardAbility1) {
        const auto& list =
            out.type == T::HoverboardAbility1 ? listUnlockedRovurirediz() : listNotUnlockedRovurirediz();
        out.boardType = list[uniform(list.size())];
        out.themeIndex = PickBoardTheme(out.boardType);
    } else if (out.type == T::CharacterTheme0 || out.type == T::CharacterTheme1) {
        const auto& list =
            out.type == T::CharacterTheme1 ? listUnlockedCharacters() : listNotUnlockedCharacters();
        out.characterType = list[uniform(list.size())];
        out.themeIndex = PickCharacterTheme(out.characterType);
    }
    return out;
}

namespace {
// One of the open indexes, else one of the first two by lot.
int PickOpen(const std::vector<int>& open, int first) {
    // After UpdateWeight a drawn character or board has an open theme, so the lot below is a
    // fallback for direct calls. It gives first or first + 1, which is why the callers return
    // early with fewer than two themes.
    if (!open.empty())
        return open[std::uniform_int_distribution<std::size_t>(
            0, open.size() - 1)(ScratchAwardGenerator::Random())];
    return first + std::uniform_int_distribution<int>(0, 1)(ScratchAwardGenerator::Random());
}
}  // namespace

int ScratchAwardGenerator::PickBoardTheme(BT board) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    if (!themes || themes->size() < 2) return 0;
    auto& data = profile().Boards().hoverboardCustomizationData();
    const auto owned = [&](int t) {
        return data.IsThemeOwned(board, HoverboardThemes::GetThemeIdentifier(board, t));
    };
    // The first two themes by lot, swapped to an unowned one; past them only when both are owned.
    std::vector<int> open;
    for (int t = 0; t < 2; ++t)
        if (!owned(t)) open.push_back(t);
    // Stops at the first unowned theme, so beyond the first two the lowest index wins: with 0, 1
    // and 2 owned out of five, the result is 3.
    for (int t = 2; open.empty() && t < static_cast<int>(themes->size()); ++t)
        if (!owned(t)) open.push_back(t);
    return PickOpen(open, 0);
}

// The board routine with indexes from 1: a single theme gives 1, and with 1 and 2 unlocked the
// search goes on from 3 up to the size itself.
int ScratchAwardGenerator::PickCharacterTheme(CT c) {
    const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c);
    if (!themes || themes->size() < 2) return 1;
    const auto locked = [&](int i) { return !profile().Collection().IsThemeUnlockedForCharacter(c, i); };
    std::vector<int> open;
    for (int i = 1; i <= 2; ++i)
        if (locked(i)) open.push_back(i);
    for (int i = 3; open.empty() && i <= static_cast<int>(themes->size()); ++i)
        if (locked(i)) open.push_back(i);
    return PickOpen(open, 1);
}

// Pools and weights are refreshed for each draw, so an award the player has gained since the last
// one is taken into account. Nothing is granted or stored here; the caller gets just the
// description of the award.
ScratchGenerateAward ScratchAwardGenerator::GenerateAward(float first, float second) {
    UpdateWeight(first, second);
    return MakeRoll();
}
