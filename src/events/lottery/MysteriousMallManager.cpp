/*
 * Holds the mall's goods lists, picks the three goods on show and handles the server calls for the
 * two physical goods. The constructor fills the lists once; GetFinalDataList then restores the
 * remembered keys or draws a bundle, a character and a board by weight, and stores their keys for
 * next time. The goods it hands out are pointers into those lists, so they last as long as the
 * manager. A physical order runs in two steps: ArmOrder notes kind and price, and an accepted
 * SubmitContactInfo settles them. Answers reach the cells through OnGetRemain and OnCommitResult.
 */
#include "events/lottery/MysteriousMallManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"

namespace {

using NetworkResult = GenericNetworkManager::NetworkResult;

using GT = MysteriousMallData::GoodsType;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using ET = EffectSkillManager::EffectsType;

// The one holder behind Instance, IsAlive and ResetForTests. Looking at it directly tells whether
// a manager exists without creating one, which late server replies and teardown code rely on.
std::unique_ptr<MysteriousMallManager>& Slot() {
    static std::unique_ptr<MysteriousMallManager> m;
    return m;
}

// Compares without regard to case, because the setters below write "True" and "False" with a
// capital. The lambda takes an unsigned char since std::tolower is undefined for negative values.
bool ReadFlag(const char* key) {
    std::string v = eng::Prefs::getString(key, "false");
    std::transform(v.begin(), v.end(), v.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return v == "true";
}

// Logs a name that is not in the enum and returns none, so one unknown name drops a single good
// and the rest of the list is still built.
template <class E>
std::optional<E> Name(std::string_view n) {
    auto v = EnumFromName<E>(n);
    if (!v) eng::Log::error("MysteriousMallManager: no catalogue entry " + std::string(n));
    return v;
}

// A character or a board of the goods table by its catalogue name; none (logged) for a name this build's
// catalogue lacks.
std::optional<MysteriousMallData> CatalogueGoods(GT type, const char* name, int points, int weight,
                                                 float discount = 0.0f, const char* desc = "") {
    MysteriousMallData d;
    // Any type other than Character is looked up as a board, so pass only Character or Hoverboard
    // here.
    if (type == GT::Character) {
        const auto c = Name<CT>(name);
        if (!c) return std::nullopt;
        d.CharacterType = *c;
    } else {
        const auto b = Name<BT>(name);
        if (!b) return std::nullopt;
        d.BoardType = *b;
    }
    // The bare name is also the key that GetFinalDataList stores and GetOldData compares, so
    // renaming a good makes a remembered list fail to restore.
    d.GoodsKey = name;
    d.Type = type;
    d.RequirePoints = points;
    d.Probability = weight;
    d.Discount = discount;
    d.Desc = desc;
    return d;
}

}  // namespace

int MysteriousMallData::DiscountPrice() const {
    return static_cast<int>(static_cast<float>(RequirePoints) * Discount);
}

MysteriousMallManager& MysteriousMallManager::Instance() {
    auto& m = Slot();
    if (!m) m.reset(new MysteriousMallManager());  // private constructor: one instance only
    return *m;
}

bool MysteriousMallManager::IsAlive() {
    return Slot() != nullptr;
}

void MysteriousMallManager::ResetForTests() {
    Slot().reset();
}

// Seeded once per process and kept apart from the manager, so ResetForTests does not restart the
// sequence.
std::mt19937& MysteriousMallManager::Random() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

MysteriousMallManager::MysteriousMallManager() {
    struct Bundle {
        const char *character, *board;
        int price, weight;
        const char* desc;
    };
    // Weights are relative, not percentages. With all rows in the catalogue they add up to 12 ×
    // 420 + 10 × 500 = 10040, so a 600-coin row comes up about 4.2% of the time and a 700-coin row
    // about 5%. Adding a row lowers the chance of the others.
    const Bundle bundles[] = {
        {"sanfranciscoCharacter01", "sanfranciscoBoard01", 600, 420, "MYSTERY_MALL_DESC_SAN_FRANCISCO"},
        {"moscowCharacter01", "moscowBoard01", 600, 420, "MYSTERY_MALL_DESC_MOSCOW"},
        {"nick", "flamingo", 600, 420, "MYSTERY_MALL_DESC_MIAMI"},
        {"tony", "liberty", 600, 420, "MYSTERY_MALL_DESC_NEW_YORK"},
        {"roberto", "soccer", 600, 420, "MYSTERY_MALL_DESC_ROME"},
        {"mexicoCharacter01", "mexicoBoard01", 600, 420, "MYSTERY_MALL_DESC_MEXICO"},
        {"vancouverCharacter01", "vancouverBoard01", 600, 420, "MYSTERY_MALL_DESC_VANCOUVER"},
        {"miyoko", "kitty", 600, 420, "MYSTERY_MALL_DESC_TOKYO"},
        {"cairoCharacter01", "cairoBoard01", 600, 420, "MYSTERY_MALL_DESC_CAIRO"},
        {"halloweenCharacter01", "halloweenBoard01", 600, 420, "MYSTERY_MALL_DESC_NEW_ORLEANS"},
        {"bangkokCharacter01", "bangkokBoard01", 600, 420, "MYSTERY_MALL_DESC_BANGKOK"},
        {"lasVegasCharacter01", "lasVegasBoard01", 600, 420, "MYSTERY_MALL_DESC_LAS_VEGAS"},
        {"zombieboy", "charmBoard", 700, 500, "MYSTERY_MALL_DESC_SCORE_X5"},
        {"monkeyking", "cloudBoard", 700, 500, "MYSTERY_MALL_DESC_SCORE_X5"},
        {"naZha", "fireBoard", 700, 500, "MYSTERY_MALL_DESC_SCORE_X5"},
        {"londonCharacter01", "bouncer", 700, 500, "MYSTERY_MALL_DESC_SUPER_JUMP"},
        {"transylvaniaCharacter01", "hotrod", 700, 500, "MYSTERY_MALL_DESC_SUPER_SPEED"},
        {"veniceCharacter01", "teleboard", 700, 500, "MYSTERY_MALL_DESC_TELEPORT"},
        {"mumbaiCharacter01", "divizedBoard", 700, 500, "MYSTERY_MALL_DESC_FAST_GLIDE"},
        {"cairoCharacter01", "lowrider", 700, 500, "MYSTERY_MALL_DESC_LOW_RIDE"},
        {"moscowCharacter01", "speedboard", 700, 500, "MYSTERY_MALL_DESC_FAST_GLIDE"},
        {"peruCharacter01", "gliderboard", 700, 500, "MYSTERY_MALL_DESC_AIR_GLIDE"},
    };
    for (const Bundle& b : bundles) {
        const auto c = Name<CT>(b.character);
        const auto board = Name<BT>(b.board);
        // A bundle needs both halves: when either name is unknown the whole row is left out.
        if (!c || !board) continue;
        MysteriousMallData d;
        // The key joins both names, as one character may appear in two bundles with different
        // boards. It must hold no comma, which is the separator of the stored list.
        d.GoodsKey = std::string(b.character) + "And" + b.board;
        d.Type = GT::CharacterAndHoverboard;
        d.CharacterType = *c;
        d.BoardType = *board;
        d.RequirePoints = b.price;
        d.Probability = b.weight;
        // The factor is the part that is paid: 600 coins become 180 and 700 become 210.
        d.Discount = 0.3f;
        d.Desc = b.desc;
        first_.push_back(std::move(d));
    }
    // These goods carry a factor of 1.0, so they cost their full 299 coins and the cell shows them
    // without a struck list price.
    for (const char* n : {"naZha", "nationalDayCharacter01", "lionMan", "wuchang", "Pirates",
                          "olympicCharacter01", "moonDayGirl", "pandamm", "dragonCharacter01", "lvbu"}) {
        if (auto d = CatalogueGoods(GT::Character, n, 299, 500, 1.0f, "MYSTERY_MALL_DESC_CHINA_ONLY"))
            second_.push_back(std::move(*d));
    }
    const char* boards[] = {"lionBoard",  "DragonBoard",  "fireBoard", "cloudBoard",
                            "charmBoard", "divizedBoard", "horseBoard"};
    for (const char* n : boards) {
        if (auto d = CatalogueGoods(GT::Hoverboard, n, 250, 715, 1.0f, "MYSTERY_MALL_DESC_CHINA_BOARD"))
            third_.push_back(std::move(*d));
    }
    for (const char* n :
         {"nationalDayCharacter01", "lionMan", "zombieboy", "naZha", "facebookRewardCharacter01", "wuchang",
          "Pirates", "olympicCharacter01", "moonDayGirl", "pandamm", "dragonCharacter01", "lvbu"}) {
        if (auto d = CatalogueGoods(GT::Character, n, 299, 435)) all_.push_back(std::move(*d));
    }
    // The same board names as in the third list, but with their own weight of 435 and no text
    // line.
    for (const char* n : boards) {
        if (auto d = CatalogueGoods(GT::Hoverboard, n, 250, 435)) all_.push_back(std::move(*d));
    }
    const std::tuple<const char*, ET, int, const char*> effects[] = {
        {"iceAndFire", ET::iceAndFire, 999, "icon_effectskill1_popup"},
        {"ghost", ET::ghost, 999, "Icon_Fire"},
        {"yanHuo", ET::yanHuo, 999, "Icon_Fireworks_003"},
        {"wing", ET::wing, 1100, "Icon_Wings_68"}};
    for (const auto& [key, type, price, icon] : effects) {
        MysteriousMallData d;
        d.GoodsKey = key;
        d.Type = GT::EffectSkill;
        d.EffectsType = type;
        d.RequirePoints = price;
        d.Probability = 435;
        d.Icon = icon;
        all_.push_back(std::move(d));
    }
    MysteriousMallData huafei;
    huafei.GoodsKey = "HuaFei";
    huafei.Type = GT::HuaFei;
    huafei.RequirePoints = 1;
    huafei.Probability = 5;
    huafei.Icon = "3yuan";
    all_.push_back(huafei);
    MysteriousMallData toy;
    toy.GoodsKey = "XiaoYaZai";
    toy.Type = GT::XiaoYaZai;
    toy.RequirePoints = 20;
    toy.Probability = 1;
    toy.Icon = "toy_xiaoyazai";
    all_.push_back(toy);
    freeTime_ = eng::Prefs::getInt("MysteriousMallFreeTime", 0);
    // The back key over the mall runs the popup's close handler, when it has set one, and nothing else.
    BackBtnBehaviourAndroid::FeatureBackActions()["MysteriousMallPopup"] = [] {
        if (!IsAlive()) return;
        // The handler is copied before it is called: it closes the popup, whose destruction clears
        // onClickBackButton, and a std::function must not be emptied while it runs.
        if (const auto back = Instance().onClickBackButton) back();
    };
}

// Writes the preference and the copy together. The getter reads only the copy, which is loaded
// once in the constructor, so changing the preference elsewhere would go unnoticed.
void MysteriousMallManager::FreeTime(int v) {
    eng::Prefs::setInt("MysteriousMallFreeTime", v);
    freeTime_ = v;
}

std::string MysteriousMallManager::CurrentGoodsIDList() {
    return eng::Prefs::getString("CurrentGoodsIDList", "");
}
void MysteriousMallManager::CurrentGoodsIDList(const std::string& v) {
    eng::Prefs::setString("CurrentGoodsIDList", v);
}
bool MysteriousMallManager::HasBoughtCoin() {
    return ReadFlag("HasBoughtCoin");
}
void MysteriousMallManager::HasBoughtCoin(bool v) {
    eng::Prefs::setString("HasBoughtCoin", v ? "True" : "False");
}
bool MysteriousMallManager::HasBoughtKey() {
    return ReadFlag("HasBoughtKey");
}
void MysteriousMallManager::HasBoughtKey(bool v) {
    eng::Prefs::setString("HasBoughtKey", v ? "True" : "False");
}

// ---- the rotation -------------------------------------------------------------------------------------

const MysteriousMallData* MysteriousMallManager::GetOldData(
    const std::vector<std::string>& oldKey, const std::vector<MysteriousMallData>& list) const {
    // Tries every stored key against the given list, so the position of a key does not matter.
    // This works because bundle, character and board keys differ, and the first key that is found
    // decides.
    for (const std::string& key : oldKey)
        for (const auto& d : list)
            if (d.GoodsKey == key) return &d;
    return nullptr;
}

// Returns the goods in the order bundle, character, board, which is also the order of the cells. A
// list that yields nothing is skipped, so the result can be shorter than three and later goods
// move forward.
std::vector<const MysteriousMallData*> MysteriousMallManager::GetFinalDataList(bool bForceRefresh) {
    std::vector<std::string> parts;
    const std::string stored = CurrentGoodsIDList();
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = stored.find(',', start);
        parts.push_back(stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Restoring is all or nothing: three parts are needed and each list must recognise one of
    // them. If a single key is no longer in its list, all three goods are drawn again.
    if (parts.size() == 3 && !bForceRefresh) {
        const auto* a = GetOldData(parts, first_);
        const auto* b = GetOldData(parts, second_);
        const auto* c = GetOldData(parts, third_);
        if (a && b && c) return {a, b, c};
    }
    // The bundle has to be drawn first, because the two other draws leave out what it contains.
    // After "naZhaAndfireBoard", for example, nine of the ten characters and six of the seven
    // boards stay in the draw.
    const auto* bundle = GetNewData(first_, nullptr);
    const auto* character = GetNewData(second_, bundle);
    const auto* board = GetNewData(third_, bundle);
    std::vector<const MysteriousMallData*> out;
    std::string keys;
    for (const auto* d : {bundle, character, board}) {
        if (!d) continue;
        if (!keys.empty()) keys += ",";
        keys += d->GoodsKey;
        out.push_back(d);
    }
    // Stored on every draw, so the next unforced call shows the same goods and does not roll
    // again.
    CurrentGoodsIDList(keys);
    return out;
}

const MysteriousMallData* MysteriousMallManager::GetNewData(const std::vector<MysteriousMallData>& list,
                                                            const MysteriousMallData* firstData) {
    std::vector<std::pair<const MysteriousMallData*, int>> setting;
    for (const auto& d : list) {
        // Only single characters and boards are tested against the bundle, so drawing from the
        // bundle list itself filters nothing.
        if (firstData && d.Type == GT::Character && d.CharacterType == firstData->CharacterType) continue;
        if (firstData && d.Type == GT::Hoverboard && d.BoardType == firstData->BoardType) continue;
        setting.emplace_back(&d, d.Probability);
    }
    const auto picked = GetRandDataList(std::move(setting), 1);
    return picked.empty() ? nullptr : picked.front();
}

// Takes the candidates by value, because each pick is removed from them. Asking for more goods
// than there are simply ends early with all of them.
std::vector<const MysteriousMallData*> MysteriousMallManager::GetRandDataList(
    std::vector<std::pair<const MysteriousMallData*, int>> setting, int num) {
    std::vector<const MysteriousMallData*> out;
    for (int i = 0; i < num && !setting.empty(); ++i) {
        const MysteriousMallData* d = GetRandData(setting);
        std::erase_if(setting, [d](const auto& e) { return e.first == d; });
        out.push_back(d);
        // Affects later draws only, as the weights of this draw were copied beforehand. A picked
        // bundle of weight 420 drops to 1, which makes it nearly vanish from the next rolls and
        // lets the others come up sooner.
        if (IsDebug) ModifyProbability(d);
    }
    return out;
}

// Draws a number below the sum of the weights and walks the list until the running sum passes it.
// With weights 420 and 500 the number lies in 0 to 919: 419 still gives the first good, 420
// already the second.
const MysteriousMallData* MysteriousMallManager::GetRandData(
    const std::vector<std::pair<const MysteriousMallData*, int>>& setting) {
    if (setting.empty()) return nullptr;
    long long total = 0;
    // Negative weights count as zero here and in the walk below. Both places must clamp alike, or
    // the walk could end before reaching the drawn number.
    for (const auto& [d, w] : setting) total += std::max(0, w);
    if (total <= 0) return setting.back().first;
    const long long r = std::uniform_int_distribution<long long>(0, total - 1)(Random());
    long long sum = 0;
    for (const auto& [d, w] : setting) {
        sum += std::max(0, w);
        if (r < sum) return d;
    }
    return setting.back().first;
}

// Finds the entry by address, so the pointer must come from one of the three rotation lists. A
// pointer to a good of the full list matches nothing and changes nothing.
void MysteriousMallManager::ModifyProbability(const MysteriousMallData* data) {
    for (auto* list : {&first_, &second_, &third_})
        for (auto& d : *list)
            if (&d == data) d.Probability = 1;
}

// ---- the server -----------------------------------------------------------------------------------------

void MysteriousMallManager::GetRemainFromServer(int nSortID) {
    const std::string user = Corvala::_userid(), t = Corvala::ChannelId(), sort = std::to_string(nSortID),
                      version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    GenericNetworkManager::NetworkRequest r;
    r.url = kRemainPath;
    r.wwwform = {{"userid", user}, {"t", t}, {"sortId", sort}, {"version", version}};
    r.checksumArray = {user, t, sort, version};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(r), [](const NetworkResult& nr) {
        // A reply may arrive after the manager was reset. Calling Instance() then would build a
        // new one just to receive it.
        if (!Slot()) return;
        Instance().OnRemainReply(nr.resultCode, nr.contentCode, nr.jsonData);
    });
}

// Every failure is reported as no stock and not owned, so a waiting cell always gets an answer and
// stays disabled, never offering a good whose stock is unknown.
void MysteriousMallManager::OnRemainReply(int resultCode, int contentCode,
                                          const std::optional<nlohmann::ordered_json>& reply) {
    if (resultCode != 0 || contentCode != 200 || !reply) {
        CDebugLog::instance().CDELog("OnGetRemainFromServer");
        OnGetRemain.invoke(0, false);
        return;
    }
    try {
        const auto* data = MyJsonData::GetDictionary(*reply, "data");
        if (!data) throw std::runtime_error("no data");
        // Reads a number through its text form, so 5 and "5" are both accepted. A missing key
        // counts as 0.
        auto number = [&](std::string_view key) {
            const auto* v = MyJsonData::Find(*data, key);
            if (!v) return 0;
            const std::string text = MyJsonData::TextForm(*v);
            std::size_t used = 0;
            const int n = std::stoi(text, &used);
            // std::stoi stops at the first character it cannot use, so "12abc" would pass as 12
            // without this check. Text with no leading number, or one too large for an int, makes
            // stoi throw, which the handler below catches too.
            if (used != text.size()) throw std::runtime_error("not a number");
            return n;
        };
        const int num = number("num");
        const bool has = number("mynum") > 0;
        OnGetRemain.invoke(num, has);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
        OnGetRemain.invoke(0, false);
    }
}

// Only one order is held at a time, and a second call replaces the first. Nothing is charged here.
void MysteriousMallManager::ArmOrder(MysteriousMallData::GoodsType type, int price) {
    order_ = std::make_pair(type, price);
}

void MysteriousMallManager::SettleOrder() {
    if (!order_) return;
    const auto [type, price] = *order_;
    // Cleared before the charge, so a second accepted answer finds no order and returns at the
    // top.
    order_.reset();
    if (type == GT::XiaoYaZai)
        HasBoughtXiaoYaZai = true;
    else
        HasBoughtHuaFei = true;
    PlayerInfo& p = PlayerInfo::Instance();
    // The balance can have shrunk since the order was armed, so it is held at zero: a price of 20
    // against 15 remaining coins leaves 0, not -5.
    p.amountOfZeveCoins(std::max(0, p.amountOfZeveCoins() - price));
    p.SaveIfDirty();
}

// Uses SortID as it stands at the moment of the call, so it has to be set before the contact form
// is sent. A return of true means only that the request went out; whether the server took the
// order is known when the callbacks run.
bool MysteriousMallManager::SubmitContactInfo(const std::string&, const std::string& phone,
                                              const std::string&, std::function<void()> onSuccess,
                                              std::function<void()> onFailed) {
    // A phone number is personal data: only over TLS, and the reply (which may echo it) is not logged.
    if (Globals::BASE_URL().rfind("https://", 0) != 0) {
        eng::Log::warning("MysteriousMallManager: contact details are sent over HTTPS only; not sent");
        if (onFailed) onFailed();
        OnCommitResult.invoke(false);
        return false;
    }
    const std::string user = Corvala::_userid(), t = Corvala::ChannelId(), sort = std::to_string(SortID),
                      version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    GenericNetworkManager::NetworkRequest r;
    r.url = kOrderPath;
    r.wwwform = {{"userid", user}, {"t", t}, {"sortId", sort}, {"version", version}, {"tel", phone}};
    r.checksumArray = {phone, user, t, version, sort};
    r.printResult = false;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(r), [ok = std::move(onSuccess), failed = std::move(onFailed)](const NetworkResult& nr) {
            // With the manager gone, neither callback runs and nothing is charged.
            if (!Slot()) return;
            if (nr.succeeded()) {
                // Settled before anyone is told, because listeners redraw the balance and the
                // button straight away and must see the price already taken.
                Instance().SettleOrder();
                Instance().OnCommitResult.invoke(true);
                if (ok) ok();
            } else {
                if (failed) failed();
                Instance().OnCommitResult.invoke(false);
            }
        });
    return true;
}
