/*
 * Turns the downloaded offer packages into triggers and decides which popups get queued on the
 * front, game-over and other screens. Init restores the show records and then builds the trigger
 * lists, in that order, because the conditions read the records as they are made. Each list hook
 * checks its triggers, sorts those that pass by weight, puts their actions in a waiting place and
 * saves the records. Front actions go to the front screen's own queue, while the game-over and
 * per-screen lists are emptied one action per call by OnGameOverUIShow2 and
 * ShowPopupInScreenIfNeed. The show actions look their package up again when they run, as time may
 * have passed since the queueing.
 */
#include "shop/giftpacks/rules/GiftManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/math/Rng.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/giftpacks/popups/QuicktobuyPopup.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/MoneyGiftSingapore.h"
#include "shop/offers/NewYearPopup.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/DiamondVipPopups.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIP.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipPopups.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/UICimeliaIcon.h"

using M = CustomizationDataManager;

namespace {

constexpr int kSimUnicom = 2;

void queue(const char* popup) {
    UIScreenController::QueuePopup(popup);
}

GiftShowAction action(std::string id, std::function<void()> run) {
    return {std::move(id), std::move(run)};
}

// Both tables as the builder made them (the game-over table differs for the revive relay and has no
// birthday packages).
std::map<int, GiftShowAction> buildTable(bool front) {
    // The id of an action is its identity: two types with the same id count as the same action and
    // can't both wait in one place. Normal gifts put their type into the id, so types 0 and 1 can
    // wait side by side, while 34 to 38 share one id and one showing.
    std::map<int, GiftShowAction> t;
    for (int type : {0,  1,  2,  3,  4,  5,  11, 12, 13, 29, 30, 31, 40, 41, 43, 44,
                     45, 46, 48, 49, 50, 51, 53, 54, 55, 56, 57, 58, 59, 60, 63})
        t[type] = action("GiftManager.ShowNormalGiftPopup:" + std::to_string(type),
                         [type] { GiftManager::ShowNormalGiftPopup(type); });
    const GiftShowAction limited = action("CustomizeGiftNewPopup.ShowCustomizeNewPopUpIfNeeded",
                                          [] { CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded(); });
    t[14] = t[33] = limited;
    t[15] = action("CustomizeGiftNewPopup.ShowCustomizeNewPopUpIfNeeded_AllChrs",
                   [] { CustomizeGiftNewPopup::ShowCustomizeNewPopUpIfNeeded_AllChrs(); });
    t[16] = action("GiftManager.Show_SpecialHoverboard", [] { GiftManager::Show_SpecialHoverboard(); });
    t[17] = action("GiftManager.Show_ChineseCharacter", [] { GiftManager::Show_ChineseCharacter(); });
    const GiftShowAction singapore =
        action("MoneyGiftSingaporeCharacter.ShowIfNeed", [] { MoneyGiftSingaporeCharacter::ShowIfNeed(); });
    t[18] = t[19] = singapore;
    t[20] = action("DiamondVipPopup.ShowPopup", [] { DiamondVipPopup::ShowPopup(); });
    t[32] = action("DiamondVipPopup.ShowPopup2", [] { DiamondVipPopup::ShowPopup2(); });
    t[21] = action("GiftManager.ShowDoubleCoin", [] { GiftManager::ShowDoubleCoin(); });
    t[22] = front ? action("GiftManager.ShowSuperRevive", [] { GiftManager::ShowSuperRevive(); })
                  : action("GiftManager.ShowSmallSuperRevive", [] { GiftManager::ShowSmallSuperRevive(); });
    t[27] = action("GiftManager.ShowVipCardGold", [] { GiftManager::ShowVipCardGold(); });
    t[28] = action("GiftManager.ShowVipCardWhiteGold", [] { GiftManager::ShowVipCardWhiteGold(); });
    t[42] = action("GiftManager.ShowVipCardDiamondCT", [] { GiftManager::ShowVipCardDiamondCT(); });
    t[52] = action("GiftManager.ShowVipCardSuperGoldCU", [] { GiftManager::ShowVipCardSuperGoldCU(); });
    t[61] = action("GiftManager.ShowSuperVipCard", [] { GiftManager::ShowSuperVipCard(); });
    const GiftShowAction special =
        action("GiftManager.Show_SpecialGift", [] { GiftManager::Show_SpecialGift(); });
    for (int type : {34, 35, 36, 37, 38}) t[type] = special;
    t[39] = action("GiftManager.ShowTenTimesScore", [] { GiftManager::ShowTenTimesScore(); });
    t[62] = action("CustomizationDataManager.ShowHoverboardTryPopup", [] { M::ShowHoverboardTryPopup(); });
    t[64] = action("CustomizationDataManager.ShowColorBoardPopup", [] { M::ShowColorBoardPopup(); });
    t[65] = action("CustomizationDataManager.ShowMultiCharAndBoardPopup",
                   [] { M::ShowMultiCharAndBoardPopup(); });
    if (front)
        for (int type : {1001, 1002, 1003})
            t[type] = action("GiftManager.ShowNewYearPopup:" + std::to_string(type),
                             [type] { GiftManager::ShowNewYearPopup(type); });
    return t;
}

// Function objects can't be compared with each other, so only the ids are.
bool sameAction(const GiftShowAction& a, const GiftShowAction& b) {
    return a.id == b.id;
}

bool vipFilter(const CustomizationDataStruct& d) {
    VIPManager& vip = VIPManager::Instance();
    switch (d.packageType) {
        case 20:
        case 32:
            return OnlineSettings::instance().IsVipOn() && !vip.Diamond().HasBought() &&
                   !vip.NewDiamond().HasBought() && !vip.NewDiamond2().HasBought();
        case 27:
            // On channel CU the gold card also needs the matching SIM type; on other channels the
            // SIM isn't asked about.
            return (Corvala::CurrentChannel() != Corvala::Channel::CHANNEL_CU ||
                    Corvala::getSimCardType() == kSimUnicom) &&
                   !vip.Gold().HasBought();
        case 42:
            return OnlineSettings::instance().ShowVipDiamondCT() && VIPManager::CansShowVipDiamondCTPopup();
        case 52:
            return OnlineSettings::instance().ShowSuperGoldCU() && vip.CanShowSuperGoldPopup();
        case 61:
            return vip.CanShowSuperVipPopup();
        default:
            return true;
    }
}

// The floating icon of the screen controller, when it has one.
eng::Node* floatingIcon() {
    UIScreenController* c = UIScreenController::Instance();
    return c ? c->floatingPackage : nullptr;
}

// Hands the package to the typed sales popup and queues it, and records it on the front screen's button.
void showSales(int packageType, bool owned, PopupType type) {
    // The package is null when none of this type can be shown now. The popup is then still queued,
    // with its data emptied so that it can't show the package of an earlier offer; only the button
    // on the front screen is left as it was.
    const CustomizationDataStruct* d = GiftManager::FirstPackageOfType(packageType);
    if (owned) return;
    // A copy, since the pointer leads into the service's list. Data and type are class-wide on
    // FirstPayPopup, so a second call before the popup shows replaces both.
    FirstPayPopup::data_ = d ? std::optional<CustomizationDataStruct>(*d) : std::nullopt;
    FirstPayPopup::setPopupType(type);
    queue("FirstPayPopup");
    if (FrontScreen* front = FrontScreen::front_)
        if (PackageGiftButtonHelper* helper = front->GetBtnHelper_DoubleCoinAndSoOn(); helper && d)
            front->SetHelper(helper, *d);
}

}  // namespace

// ---- triggers -------------------------------------------------------------------------------------------

GiftTrigger::GiftTrigger(GiftPackageRef data, GiftConditionPtr cond, GiftShowAction callback, float weight,
                         bool isLess)
    : data_(std::move(data)), callback_(std::move(callback)), weight_(weight) {
    // Taken before the move. The tree object stays where it is when its owner changes, so this
    // pointer holds for as long as cond_ does.
    tree_ = cond.get();
    if (PlayerInfo::Instance().Purchases().HasBought()) {
        cond_ = std::move(cond);
    } else {
        std::vector<GiftConditionPtr> children;
        // Uses the member data_, since the parameter has been moved from by now. The close count
        // comes first in the And, so when it fails the frequency and screen conditions aren't
        // asked. It tests for a purchase again on each Check, which covers a player who buys after
        // the triggers were built.
        children.push_back(std::make_unique<GiftCond_GiftCloseCount>(data_, isLess));
        children.push_back(std::move(cond));
        cond_ = std::make_unique<GiftCond_And>(data_, std::move(children));
    }
}

// The draw comes before the conditions, so a random number is used up even when the screen or
// frequency then says no. A trigger without a package, such as the welfare one, skips both the
// package test and the draw.
bool GiftTrigger::Check() {
    if (data_) {
        if (!M::CanShowPopupNew(*data_)) return false;
        if (!RollPop()) return false;
    }
    return cond_ && cond_->Check();
}

bool GiftTrigger::RollPop() {
    const float r = GiftManager::Draw();
    if (!data_) return true;
    // The count belongs to the top condition, which Update raises once per queueing. With popOne
    // 0.5 and popTwo 0.2, a draw of 0.4 passes while the count is 0 and fails after the first
    // queueing.
    const bool first = !cond_ || cond_->count() == 0;
    return r <= (first ? data_->popOne : data_->popTwo);
}

void GiftTrigger::DoFront() {
    if (!callback_) return;
    // An action that still waits is neither added again nor counted, so showing the front screen
    // repeatedly doesn't use up the frequency limit.
    if (GiftManager::HasPending(callback_)) return;
    if (FrontScreen* front = FrontScreen::front_) front->PushEnqueue({callback_.id, callback_.run});
    if (cond_) cond_->Update();
}

void GiftTrigger::DoGameOver() {
    if (!callback_) return;
    auto& list = GiftManager::gameOverCallback_;
    if (std::any_of(list.begin(), list.end(),
                    [&](const GiftShowAction& a) { return sameAction(a, callback_); }))
        return;
    list.push_back(callback_);
    // Counted at queueing, not when the popup appears: an action that waits in the list has
    // already spent one of its showings.
    if (cond_) cond_->Update();
}

void GiftTrigger::DoScreenShow() {
    const std::string top = UIScreenController::GetTopScreenName();
    if (top.empty()) return;
    // The list belongs to the screen that is on top now, and the action runs only when
    // ShowPopupInScreenIfNeed finds that same name on top again. The same action may wait under
    // several screen names at once.
    auto& list = GiftManager::screenCallBack[top];
    if (!callback_) return;
    if (std::any_of(list.begin(), list.end(),
                    [&](const GiftShowAction& a) { return sameAction(a, callback_); }))
        return;
    list.push_back(callback_);
    if (cond_) cond_->Update();
}

void GiftTrigger::SelfShow() const {
    if (callback_) callback_.run();
}

// ---- tables ---------------------------------------------------------------------------------------------

std::map<int, GiftShowAction>& GiftManager::frontCallbackDict() {
    // Built on first use and handed out by reference, so entries can be replaced. Triggers hold
    // their own copy of the action: a change here reaches only triggers made afterwards, while
    // OnPvpShow reads the game-over table afresh on each call.
    static std::map<int, GiftShowAction> t = buildTable(true);
    return t;
}

std::map<int, GiftShowAction>& GiftManager::gameoverCallbackDict() {
    static std::map<int, GiftShowAction> t = buildTable(false);
    return t;
}

const std::map<int, std::string>& GiftManager::parseToScreen() {
    // Maps the codes in a package's popScreen and floatArea to screen names. Codes 51 and 52 are
    // also looked up by CreateUI with at(), which throws if they are taken out.
    static const std::map<int, std::string> t{{1, "FrontUI"},
                                              {2, "GameoverUI"},
                                              {3, "PauseUI"},
                                              {4, "PVPEntry"},
                                              {5, "UpgradesUI_shop"},
                                              {6, "IngameUI"},
                                              {8, "RealPVPSinglePropScreen"},
                                              {51, "UpgradesUI_shop_Permanent"},
                                              {52, "CoinsUI_shop"}};
    return t;
}

bool GiftManager::InUISet(int packageType) {
    // The New Year types have a front action but are kept out of the ordinary package list here.
    if (packageType >= 1001 && packageType <= 1003) return false;
    return frontCallbackDict().count(packageType) || gameoverCallbackDict().count(packageType);
}

// ---- show records ---------------------------------------------------------------------------------------

std::string GiftManager::GetShowTimeKey(const Package& data) {
    // Area 2 and type 21 give "2,21". Packages that agree in both share one show time and one day
    // count. The key is stored in the profile, so another format would orphan the saved records.
    return std::to_string(data.popArea) + "," + std::to_string(data.packageType);
}

std::string GiftManager::TimeText(Tovrik::DateTime t) {
    char buf[32];
    // Whole seconds only, in the fixed form that ParseTime tries first; the two have to change
    // together.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

std::optional<Tovrik::DateTime> GiftManager::ParseTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // sscanf needs a terminated string, which a view doesn't promise, and the cut at 64 characters
    // bounds the copy.
    const std::string copy(text.substr(0, 64));
    // The trailing %c catches leftovers: a text that ends after the seconds gives 6 fields, one
    // more character gives 7 and sends the text on to the general parser.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6) {
        if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
        return Tovrik::DateTime::TryFromParts(y, mo, d, h, mi, s);
    }
    // The profile's general form, which earlier builds wrote.
    return ProfileClock::ParseDateTime(text);
}

int32_t GiftManager::ReadCount(const std::string& key, const std::string& text) {
    int32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // The whole text must be a number: "3" gives 3, while "3x", an empty text and a value beyond
    // 32 bits give 0. The key serves the warning only.
    if (ec != std::errc{} || ptr != end) {
        eng::Log::warning("gift show count of " + key + " is no number; read as 0");
        return 0;
    }
    return n;
}

bool GiftManager::RestoreTable(std::string_view text, Table& table) {
    // An empty record is a profile with nothing saved yet and counts as success. Entries are
    // merged in: a key that the text lacks keeps the value it has in the table.
    if (text.empty()) return true;
    if (text.size() > kMaxRecordBytes) return false;
    // Parsing is told not to throw, so a broken text comes back as discarded and the table stays
    // untouched.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // The table holds texts: a member of any other kind has no entry to set.
    for (const auto& [k, v] : j.items())
        if (v.is_string()) table[k] = v.get<std::string>();
    return true;
}

void GiftManager::SaveShowTime() {
    const auto text = [](const Table& t) {
        // Starting from an explicit object makes an empty table save as {}, which RestoreTable
        // accepts; a default value would be written as null and be refused.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& [k, v] : t) j[k] = v;
        return j.dump();
    };
    PlayerInfo& p = PlayerInfo::Instance();
    p.Container<PlayerInfo::Key::GiftSys_ShowTime_count>().Value(text(showTimeCountHashTable_));
    p.Container<PlayerInfo::Key::GiftSys_ShowTime>().Value(text(showTimeHashTable_));
}

bool GiftManager::HasPending(const GiftShowAction& action) {
    // An empty action or a missing front screen counts as nothing waiting.
    if (!action) return false;
    const FrontScreen* front = FrontScreen::front_;
    return front && front->HasPending(action.id);
}

float GiftManager::Draw() {
    // The random hook, when set, replaces the global generator, which makes the draws of RollPop
    // repeatable.
    if (random) return random();
    return eng::Rng::global().value();
}

// ---- start-up -------------------------------------------------------------------------------------------

void GiftManager::Init() {
    ++initCalls;
    PlayerInfo& p = PlayerInfo::Instance();
    // Without a server date nothing is counted; a date setting that is no date fails the whole start-up
    // (the package download reports it).
    std::string serverText;
    if (OnlineSettings::instance().TryGetValue("share_systime", serverText)) {
        const std::optional<Tovrik::DateTime> server = ProfileClock::ParseDateTime(serverText);
        if (!server)
            throw std::runtime_error("the server date \"" + serverText.substr(0, 64) + "\" is no date");
        auto& last = p.Container<PlayerInfo::Key::LastLoginDay>();
        // Counts days with a login, not days passed: coming back after three days away raises the
        // count by 1, and a second start on the same server day leaves it alone. The special
        // package and GiftCond_LoginDay both go by this count.
        if (giftrules::NewDayBegun(last.Value(), *server)) {
            last.Value(*server);
            auto& count = p.Container<PlayerInfo::Key::LoginDayCount>();
            count.Value(count.Value() + 1);
        }
    }
    // Has to come before the triggers are built, since CreateFreq copies the last show time out of
    // the table. A record that can't be read doesn't stop the start-up; its table stays as it was.
    RestoreTable(p.Get<PlayerInfo::Key::GiftSys_ShowTime>().Value(), showTimeHashTable_);
    RestoreTable(p.Get<PlayerInfo::Key::GiftSys_ShowTime_count>().Value(), showTimeCountHashTable_);

    // Appended, never replaced: a further build adds a second set beside the first (an action already
    // waiting in a place is not queued there again).
    for (GiftTriggerPtr& t : CreateTriggerList(true)) frontUITriggerList_.push_back(std::move(t));
    // Both lists hold the same trigger objects, so an offer queued by the game-over hook also
    // counts against its limits in the screen hook. The front list has triggers of its own;
    // between those and these, only the show tables are shared.
    for (const GiftTriggerPtr& t : CreateTriggerList(false)) {
        gameOverUITriggerList_.push_back(t);
        screenUITriggerlist.push_back(t);
    }
}

std::vector<GiftTriggerPtr> GiftManager::CreateTriggerList(bool isFront) {
    std::vector<GiftTriggerPtr> list;
    bool singaporeSeen = false;
    const auto packages = M::CustomizeNewPopupList_PackageFilter_New(&vipFilter);
    for (const Package& d : packages) {
        if (!InUISet(d.packageType)) continue;
        if (d.packageType == 18 || d.packageType == 19) {
            // Types 18 and 19 run the same action, so only one of them gets a trigger.
            if (singaporeSeen) continue;
            singaporeSeen = true;
        }
        if (!M::isActivityInTime(d)) continue;
        if (GiftTriggerPtr t = CreateGiftTrigger(d, isFront, true)) list.push_back(std::move(t));
    }
    // The welfare popup has no package, so this trigger carries null data. Trigger and conditions
    // all accept that: the package test and draw are skipped, and the close count passes for an
    // ordinary offer without data. Its weight of 0 sorts it ahead of offers with a positive
    // weight.
    if (isFront && WelfarePopup::GiftRuleDue()) {
        std::vector<GiftConditionPtr> children;
        children.push_back(std::make_unique<GiftCond_Freq_OneTimeOneStart>(nullptr));
        children.push_back(std::make_unique<GiftCond_Screen>(nullptr, "FrontUI"));
        auto tree = std::make_unique<GiftCond_And>(nullptr, std::move(children));
        list.push_back(std::make_shared<GiftTrigger>(
            nullptr, std::move(tree),
            action("WelfarePopup",
                   [] {
                       // Both fields are class-wide and are set when the action runs, not when the
                       // trigger is built, so the popup gets the welfare type that is first at
                       // that moment.
                       WelfarePopup::NeedShowType = WelfareNetworkMgr::Instance().FirstWelfareType();
                       WelfarePopup::IsFromGiftSystem = true;
                       queue("WelfarePopup");
                   }),
            0.0f, true));
    }
    // Special packages are for players who never bought. Passing false for isLess makes their
    // close count work the other way round: they start once the player has turned down enough
    // gifts.
    if (M::hasSpecialPackage() && !PlayerInfo::Instance().Purchases().HasBought())
        for (const Package& d : M::specialData())
            if (M::isActivityInTime(d))
                if (GiftTriggerPtr t = CreateGiftTrigger(d, isFront, false)) list.push_back(std::move(t));
    return list;
}

GiftTriggerPtr GiftManager::CreateGiftTrigger(const Package& data, bool isFront, bool isLess) {
    const auto& table = isFront ? frontCallbackDict() : gameoverCallbackDict();
    const auto found = table.find(data.packageType);
    if (found == table.end()) {
        eng::Log::error("gift trigger: package type " + std::to_string(data.packageType) +
                        " has no show action");
        return nullptr;
    }
    // A copy for special packages too: the service refills its lists on every download, and a trigger
    // lives on beside them for the rest of the run.
    auto ref = std::make_shared<const Package>(data);
    std::vector<GiftConditionPtr> children;
    // Frequency is asked first, then the screen, then the login day. All conditions share the one
    // copy of the package, which lives until the last of them is gone.
    children.push_back(CreateFreq(ref));
    children.push_back(CreateUI(ref));
    if (data.IsSpecial()) children.push_back(Create_LoginDay(ref));
    auto tree = std::make_unique<GiftCond_And>(ref, std::move(children));
    return std::make_shared<GiftTrigger>(ref, std::move(tree), found->second, static_cast<float>(data.weight),
                                         isLess);
}

GiftConditionPtr GiftManager::CreateFreq(const GiftPackageRef& data) {
    const std::string key = GetShowTimeKey(*data);
    // Runs only for the per-day kinds, 1 and 4. A missing or unreadable time becomes the earliest
    // date, so NewDayBegun sees a new day and the offer is open.
    const auto lastShown = [&] {
        const auto it = showTimeHashTable_.find(key);
        if (it == showTimeHashTable_.end()) return Tovrik::DateTime::MinValue();
        if (auto t = ParseTime(it->second)) return *t;
        eng::Log::error("gift show time of " + key + " is no date; counted as never shown");
        return Tovrik::DateTime::MinValue();
    };
    switch (data->frequency) {
        case 1:
            return std::make_unique<GiftCond_Freq_OneTimeOneDay>(data, lastShown(), key);
        case 2:
            return std::make_unique<GiftCond_Freq_OneTimeOneStart>(data);
        case 3:
            return std::make_unique<GiftCond_AlwaysTrue>(data);
        case 4:
            return std::make_unique<GiftCond_Freq_XTimesOneDay>(data, lastShown(), key);
        case 5:
            return std::make_unique<GiftCond_Freq_XTimesOneStart>(data);
        // An unknown frequency gives an offer that is never queued, rather than one without a
        // limit.
        default:
            return std::make_unique<GiftCond_AlwaysFalse>(data);
    }
}

GiftConditionPtr GiftManager::CreateUI(const GiftPackageRef& data) {
    if (!data->popScreen || data->popScreen->empty()) return std::make_unique<GiftCond_AlwaysFalse>(data);
    std::vector<GiftConditionPtr> screens;
    const auto& table = parseToScreen();
    for (int code : *data->popScreen) {
        const auto it = table.find(code);
        // The first unknown code ends the reading: {1, 7, 2} gives only "FrontUI". If the first
        // code is unknown the Or has no children and the offer never passes.
        if (it == table.end()) break;
        screens.push_back(std::make_unique<GiftCond_Screen>(data, it->second));
        // The shop is shown under several screen names, so code 5 stands for all three of its
        // entries.
        if (code == 5) {
            screens.push_back(std::make_unique<GiftCond_Screen>(data, table.at(51)));
            screens.push_back(std::make_unique<GiftCond_Screen>(data, table.at(52)));
        }
    }
    return std::make_unique<GiftCond_Or>(data, std::move(screens));
}

GiftConditionPtr GiftManager::Create_LoginDay(const GiftPackageRef& data) {
    return std::make_unique<GiftCond_LoginDay>(data, data->popDay);
}

// ---- hooks ----------------------------------------------------------------------------------------------

template <typename Queue>
void GiftManager::RunListHook(std::vector<GiftTriggerPtr>& list, Queue queueStep) {
    // The floating icon is handled before the early return, so it can appear even while the
    // parents' mode keeps offers from being queued.
    CheckFloatingPackage();
    if (ParentsModelManager::Instance().IsOn()) return;
    std::vector<GiftTrigger*> passing;
    passing.reserve(list.size());
    // All checks finish before the first queueing. Queueing changes shared state such as the day
    // count of a key, so in a single loop an early offer could close a later one in the same pass.
    // The plain pointers hold because the list keeps its triggers meanwhile.
    for (const GiftTriggerPtr& t : list)
        if (t->Check()) passing.push_back(t.get());
    // The lowest weight goes first and equal weights keep the list order: weights 5, 1, 5 come out
    // as 1, the first 5, the second 5.
    std::stable_sort(passing.begin(), passing.end(),
                     [](const GiftTrigger* a, const GiftTrigger* b) { return a->weight_ < b->weight_; });
    for (GiftTrigger* t : passing) queueStep(*t);
    // Saves the new show times and counts along with any day counts that the checks put back to
    // "0".
    SaveShowTime();
}

void GiftManager::OnFrontUIShow() {
    RunListHook(frontUITriggerList_, [](GiftTrigger& t) { t.DoFront(); });
}

void GiftManager::OnGameOverUIShow() {
    RunListHook(gameOverUITriggerList_, [](GiftTrigger& t) { t.DoGameOver(); });
}

void GiftManager::OnScreenUIShow() {
    RunListHook(screenUITriggerlist, [](GiftTrigger& t) { t.DoScreenShow(); });
}

void GiftManager::OnGameOverUIShow2() {
    if (gameOverCallback_.empty()) return;
    // Taken out of the list before it runs, so the action may change the list, and the same id can
    // be queued again from inside it. One call runs one action; the others wait for the next call.
    GiftShowAction first = std::move(gameOverCallback_.front());
    gameOverCallback_.erase(gameOverCallback_.begin());
    if (first) first.run();
}

void GiftManager::ShowPopupInScreenIfNeed() {
    const std::string top = UIScreenController::GetTopScreenName();
    if (top.empty()) return;
    const auto it = screenCallBack.find(top);
    // Looked up with find, so that asking about a screen without offers adds no empty list for it.
    if (it == screenCallBack.end() || it->second.empty()) return;
    GiftShowAction first = std::move(it->second.front());
    it->second.erase(it->second.begin());
    if (first) first.run();
}

GiftTrigger* GiftManager::ShowFloatingPackage() {
    const std::string top = UIScreenController::GetTopScreenName();
    const auto& screens = parseToScreen();
    // The first match in list order wins; weight plays no part here. The result belongs to the
    // trigger list, so callers use it at once and don't keep it.
    for (const GiftTriggerPtr& t : screenUITriggerlist) {
        if (!t->data_) continue;
        const Package& d = *t->data_;
        const auto screen = screens.find(d.floatArea);
        if (screen == screens.end() || d.floatPackage != 1 || !M::CanShowPopupNew(d)) continue;
        switch (d.packageType) {
            case 14:
            case 33:
                // The continue statements in this switch go on to the next trigger, while break
                // only leaves the switch and lets the package reach the area test.
                if (!M::AnyCCH()) continue;
                break;
            case 42:
                if (!VIPManager::CansShowVipDiamondCTPopup()) continue;
                break;
            case 52:
                if (!VIPManager::Instance().CanShowSuperGoldPopup()) continue;
                break;
            case 61:
                if (!VIPManager::Instance().CanShowSuperVipPopup()) continue;
                break;
            default:
                break;
        }
        if (d.floatArea == 6) continue;
        bool matches = false;
        // Area 5 is compared with the name of the last shop screen instead of the table's entry,
        // so it follows the shop page in use. With no top screen at all, only area 1 can match,
        // and only after the tutorial.
        if (d.floatArea == 5)
            matches = !top.empty() && top == UIScreens::shopMenu_lastScreen;
        else if (!top.empty())
            matches = top == screen->second;
        else
            matches = d.floatArea == 1 && PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>();
        if (matches) return t.get();
    }
    return nullptr;
}

void GiftManager::CheckFloatingPackage() {
    const GiftTrigger* t = ShowFloatingPackage();
    if (!t || !t->data_) return;
    // The icon's data is a copy and is set before the icon is activated. This method only ever
    // turns the icon on; reflashFloatingPackage turns it off when no package matches any more.
    UICimeliaIcon::data = *t->data_;
    if (eng::Node* icon = floatingIcon()) icon->activate(true);
}

void GiftManager::reflashFloatingPackage() {
    if (ShowFloatingPackage()) return;
    eng::Node* icon = floatingIcon();
    if (icon && icon->isActiveSelf()) icon->activate(false);
}

void GiftManager::OnTryPopupGameOverAction() {
    // The reset comes before the hook, so the hook finds the service already reset.
    M::ResetAll();
    if (TryPopupAction) TryPopupAction();
}

void GiftManager::OnPvpShow() {
    const Game* game = Game::Instance();
    OnPvpShow(game && game->PvpIsFinish);
}

void GiftManager::OnPvpShow(bool duelFinished) {
    if (!duelFinished) return;
    const auto& table = gameoverCallbackDict();
    bool tenTimes = false, doubleCoins = false;
    int firstType = -1;
    bool anyPvp = false;
    for (const Package& d : M::data()) {
        if (d.popPvp != 1) continue;
        if (!anyPvp) {
            anyPvp = true;
            // Remembers the first duel package whatever its type, as the fallback when neither
            // sales offer is open. It stays -1 when there is none, and -1 has no action in the
            // table, so nothing is shown.
            firstType = d.packageType;
        }
        if (!table.count(d.packageType)) continue;
        if (d.packageType == 39 && !TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore())
            tenTimes = true;
        if (d.packageType == 21 && !PlayerInfo::Instance().Powerups().hasDoubleCoins()) doubleCoins = true;
    }
    int chosen = -1;
    if (tenTimes && doubleCoins) {
        // With both offers open they take turns. From 0 and 0 the test 0 < 0 fails, so double
        // coins (21) go first; then 0 < 1 picks ten times score (39); at 1 and 1 it is double
        // coins again. The counters move only when both are open.
        if (nShowTenTimesScore < nShowDoubleCoin) {
            ++nShowTenTimesScore;
            chosen = 39;
        } else {
            ++nShowDoubleCoin;
            chosen = 21;
        }
    } else if (doubleCoins) {
        chosen = 21;
    } else if (tenTimes) {
        chosen = 39;
    } else {
        chosen = firstType;
    }
    const auto it = table.find(chosen);
    if (it != table.end() && it->second) it->second.run();
}

// ---- show actions ---------------------------------------------------------------------------------------

const GiftManager::Package* GiftManager::FirstPackageOfType(int type) {
    // The pointer leads into the service's list, which a download refills, so callers copy the
    // package straight away and don't store the pointer.
    for (const Package& d : M::data())
        if (d.packageType == type && M::CanShowPopupNew(d)) return &d;
    return nullptr;
}

void GiftManager::ShowNormalGiftPopup(int type) {
    // Looked up again because the action may have waited since it was queued; if the package can't
    // be shown any more, nothing appears.
    const Package* d = FirstPackageOfType(type);
    if (!d) return;
    CustomizeGiftNewPopup::data = *d;
    queue("CustomizeGiftNewPopup");
}

void GiftManager::ShowNewYearPopup(int type) {
    const Package* d = M::GetGiftData(type);
    NewYearPopup::m_data = d ? std::optional<Package>(*d) : std::nullopt;
    queue("NewYearPopup");
}

void GiftManager::Show_SpecialGift() {
    const Package* special =
        M::GetSpecialByDay(PlayerInfo::Instance().Get<PlayerInfo::Key::LoginDayCount>().Value());
    // The day's package is looked up when the action runs, so a trigger that waited over a change
    // of the login-day count shows the package of the new day, or nothing.
    if (!special) return;
    SpecialGiftPopup::data = *special;
    queue("SpecialGiftPopup");
}

void GiftManager::Show_SpecialHoverboard() {
    const auto list = M::CustomizeNewPopupList_PackageFilter_New([](const Package&) { return true; });
    // A package with frequency 0 doesn't count: its trigger could never pass, so it doesn't open
    // the popup here either.
    if (std::none_of(list.begin(), list.end(),
                     [](const Package& d) { return d.packageType == 16 && d.frequency != 0; }))
        return;
    FrontScreen::FromPackageBtn(true);
    M::showSpecialHoverboardAndChineseCharacterPopup_2(true, false);
}

void GiftManager::Show_ChineseCharacter() {
    const auto list = M::CustomizeNewPopupList_PackageFilter_New([](const Package&) { return true; });
    if (std::none_of(list.begin(), list.end(),
                     [](const Package& d) { return d.packageType == 17 && d.frequency != 0; }))
        return;
    FrontScreen::FromPackageBtn(true);
    M::showSpecialHoverboardAndChineseCharacterPopup_2(false, true);
}

void GiftManager::ShowSuperVipCard() {
    // Tested again at show time, since the card's state may have changed while the action waited.
    if (!VIPManager::Instance().CanShowSuperVipPopup()) return;
    // The offer shows in a normal run: its line goes to the info log.
    eng::Log::info("ShowSuperVipCard 2.0");
    SuperVipPopup::ShowPopup();
}

void GiftManager::ShowDoubleCoin() {
    showSales(21, PlayerInfo::Instance().Powerups().hasDoubleCoins(), PopupType::DoubleCoinPopup);
}

void GiftManager::ShowTenTimesScore() {
    showSales(39, TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(),
              PopupType::TenTimesScorePopup);
}

void GiftManager::ShowSuperRevive() {
    showSales(22, ReviveRelayManager::Instance().HasBoughtReviveRelay(), PopupType::ReviveRelayPopup);
}

void GiftManager::ShowVipCardGold() {
    showSales(27, VIPManager::Instance().Gold().HasBought(), PopupType::VipCard_Gold);
}

void GiftManager::ShowVipCardWhiteGold() {
    showSales(28, MonthCardManager::Instance().HasBoughtVip(), PopupType::VipCard_WhiteGold);
}

void GiftManager::ShowVipCardDiamondCT() {
    if (VIPManager::CansShowVipDiamondCTPopup()) queue("SuperGoldVipPopup");
}

void GiftManager::ShowVipCardSuperGoldCU() {
    if (VIPManager::Instance().CanShowSuperGoldPopup()) queue("SuperGoldVipPopup");
}

void GiftManager::ShowSmallSuperRevive() {
    const Package* d = FirstPackageOfType(22);
    // The ownership test comes before the popup's class-wide data is touched, so a player who
    // already has the relay leaves it as it was. QuicktobuyPopup has its own data and type,
    // separate from those that showSales sets on FirstPayPopup.
    if (ReviveRelayManager::Instance().HasBoughtReviveRelay()) return;
    QuicktobuyPopup::data_ = d ? std::optional<Package>(*d) : std::nullopt;
    QuicktobuyPopup::setPopupType(PopupType::ReviveRelayPopup);
    queue("QuicktobuyPopup");
}

void GiftManager::ResetForTests() {
    frontUITriggerList_.clear();
    gameOverUITriggerList_.clear();
    screenUITriggerlist.clear();
    showTimeHashTable_.clear();
    showTimeCountHashTable_.clear();
    gameOverCallback_.clear();
    screenCallBack.clear();
    nShowDoubleCoin = nShowTenTimesScore = 0;
    TryPopupAction = nullptr;
    random = nullptr;
    initCalls = 0;
    // Assigned through the references, so entries that were replaced in the tables return to their
    // built form. The triggers are cleared as well, because they hold copies of the old actions.
    frontCallbackDict() = buildTable(true);
    gameoverCallbackDict() = buildTable(false);
}
