/*
 * Takes the news notices from the server's reply, or from the profile's stored copy, to the popup
 * and the shop. The digest answer picks the route in OnReadMD5KeySuccess, and both routes run the
 * same two readers: ParseNoticeDetials fills m_detials, then PareseNoticeList builds the schedule
 * from it, so that order matters. CheckNotice copies what may pop up now into m_showDetials, and
 * CloseNotice takes entries off its front. A jump to a product keeps a purchase subscription, the
 * product id and the order id until OnPurhcaseSuccess clears them. The holiday notice at the end
 * shares none of this state and works from settings and platform dates alone.
 */
#include "online/account/NoticeManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "events/activities/ActivityMD5Manager.h"
#include "events/lottery/TreasureScreens.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {

std::string BundleVersion() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// The whole text has to be a number: " +12 " gives 12, while "12a", an empty text or a value
// beyond 64 bits gives none. The plus is skipped by hand because std::from_chars does not accept
// one.
std::optional<int64_t> ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int64_t v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v);
    if (text.empty() || ec != std::errc{} || end != last) return std::nullopt;
    return v;
}

// Reads a run of digits at pos; false when none.
bool Digits(std::string_view s, std::size_t& pos, int& out, std::size_t maxLen) {
    const std::size_t start = pos;
    out = 0;
    // maxLen keeps the sum small enough for an int and leaves pos on the first unread character.
    // With maxLen 2, "123" gives 12 and stops at the 3, so a caller that expects a separator there
    // fails.
    while (pos < s.size() && pos - start < maxLen && s[pos] >= '0' && s[pos] <= '9')
        out = out * 10 + (s[pos++] - '0');
    return pos > start;
}

// A product offer whose package can no longer be offered.
bool IsBoughtOffer(const NoticeDetials& d) {
    // HasBuyProductId is asked for product jumps only; for other targets productId may hold a
    // character name or group keys.
    return d.jumpTarge == NoticeJumpTarget::ProductId && NoticeManager::HasBuyProductId(d.productId);
}

void LogNotice(const char* detail, const std::string& value) {
    EventLog::LogStr(EventLogType::Notice, detail, value);
}

}  // namespace

// The table is indexed by the enum's number, so its order has to follow the enum: 3 gives
// "UI_ItemShop". A number outside it, which a server value cast without a check can be, comes back
// as digits, 20 as "20".
std::string NoticeJumpTargetName(NoticeJumpTarget target) {
    static constexpr const char* names[] = {"None",         "ProductId",          "UI_LuckyRoll",
                                            "UI_ItemShop",  "UI_SkillShop",       "UI_TreasureShop",
                                            "UI_PVP",       "UI_TreasureLottery", "UI_Character",
                                            "UI_REAL_PVP",  "UI_JOIN_QQGROUP",    "UI_LEAGUE_MATCH",
                                            "WechatPublic", "UI_ACTIVITY",        "UI_BIRTHDAY"};
    const auto i = static_cast<int32_t>(target);
    return i >= 0 && i < static_cast<int32_t>(std::size(names)) ? names[i] : std::to_string(i);
}

NoticeManager& NoticeManager::Instance() {
    // The outer static makes Init run exactly once, on first use, before anyone gets the
    // reference. Init must not call Instance() itself, since re-entering the initialisation of a
    // static is undefined.
    static NoticeManager* m = [] {
        static NoticeManager instance;
        instance.Init();
        return &instance;
    }();
    return *m;
}

eng::Event<>& NoticeManager::OnChangeNoticeDetials() {
    static eng::Event<> e;
    return e;
}

// Clears memory only. The profile's notice list and popup record stay, so a following LoadData
// behaves as after a real restart.
void NoticeManager::ResetForTests() {
    NoticeManager& m = Instance();
    m.m_datas.reset();
    m.m_detials.clear();
    m.m_showDetials.clear();
    m.m_shopNoticeList.clear();
    m.m_popupDate = Tovrik::DateTime::MinValue();
    m.m_popupTimes = 0;
    m.m_hasPopupByStart = m.m_hasCheckNotice = m.m_lockNotice = false;
    m.m_productIdData.clear();
    m.m_productOrderId.clear();
    m.purchase_.reset();
    m.Init();
}

void NoticeManager::Init() {
    // The handler captures this and lives as long as digest_ holds the connection; running Init
    // again replaces it instead of adding a second one.
    digest_ = ActivityMD5Manager::OnReadMD5KeySuccess().subscribeScoped(
        [this](ActivityMD5Type type, bool isSame) { OnReadMD5KeySuccess(type, isSame); });
}

void NoticeManager::CheckNoticeUpdate() {
    if (!Globals::hasSIM) return;
    ActivityMD5Manager::Instance().CheckHasUpdate(ActivityMD5Type::readNewsMd5);
}

void NoticeManager::OnReadMD5KeySuccess(ActivityMD5Type type, bool isSame) {
    // The event serves other digests too, and reacting to those would reload the notices for no
    // reason.
    if (type != ActivityMD5Type::readNewsMd5) return;
    // An equal digest is not enough: the request sends the app version, so a list stored under
    // another version has to be fetched again.
    if (isSame && PlayerInfo::Instance().Events().NoticeVersion() == BundleVersion())
        LoadData();
    else
        RequestNotice();
}

void NoticeManager::RequestNotice() {
    const std::string user = Corvala::_userid();
    const std::string channel = Corvala::ChannelId();
    const std::string version = BundleVersion();
    const std::string payType = PlayerInfo::Instance().Purchases().lastPayType();
    GenericNetworkManager::NetworkRequest request;
    request.url = kNewsPath;
    request.wwwform = {{"userId", user}, {"t", channel}, {"version", version}, {"payType", payType}};
    request.checksumArray = {user, channel, version, payType};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& r) {
            // The reply is passed as a pointer into r, null when there is no JSON, and may be used
            // only during this call. What has to last is parsed or dumped before the callback
            // returns.
            Instance().OnRequestNoticeCallback(r.resultCode, r.contentCode,
                                               r.jsonData ? &*r.jsonData : nullptr);
        });
}

void NoticeManager::OnRequestNoticeCallback(int32_t resultCode, int32_t contentCode,
                                            const MyJsonData::Json* reply) {
    try {
        // The notices in memory and in the profile stay as they are when the request fails.
        if (resultCode != 0 || !reply) {
            // the next digest check downloads again
            ActivityMD5Manager::Instance().SetMD5Key(ActivityMD5Type::readNewsMd5, "");
            return;
        }
        if (contentCode != 0) return;
        PlayerInfoEvents& stored = PlayerInfo::Instance().Events();
        if (const MyJsonData::Json* data = MyJsonData::GetDictionary(*reply, "data")) {
            // Must come before PareseNoticeList, which copies its list of ids from m_detials.
            ParseNoticeDetials(data);
            PareseNoticeList(data);
            stored.NoticeVersion(BundleVersion());
            // The whole data object is stored, not the filtered notices. LoadData therefore
            // applies the totalPay ranges again, against what the player has paid by then.
            stored.NoticeList(data->dump());
        } else {
            // The version is recorded even without data, so an unchanged digest next time leads to
            // LoadData, which skips the empty list, and not to another download.
            stored.NoticeVersion(BundleVersion());
            stored.NoticeList("");
            stored.NoticePopupData("");
        }
        PlayerInfo::Instance().SaveIfDirty();
    } catch (const std::exception& e) {
        CDebugLog::instance().CDELog(std::string("OnRequestNoticeCallback Error Msg = ") + e.what());
    }
}

void NoticeManager::ParseNoticeDetials(const MyJsonData::Json* data) {
    // Cleared before the checks, so null data or a missing "news" list leaves no notices. Pointers
    // handed out by Find or GetShopNotice are invalid from here on.
    m_detials.clear();
    if (!data) return;
    const MyJsonData::Json* news = MyJsonData::GetList(*data, "news");
    if (!news) return;
    const int64_t paid = PlayerInfo::Instance().Purchases().TotalPay();
    try {
        AddNoticeDetials(*news, paid);
    } catch (const std::exception& e) {
        // The notices read before the fault stay.
        CDebugLog::instance().CDELog(std::string("ParseNoticeDetials Error Msg = ") + e.what());
        eng::Log::warning(std::string("ParseNoticeDetials Error Msg = ") + e.what());
    }
}

void NoticeManager::AddNoticeDetials(const MyJsonData::Json& news, int64_t paid) {
    for (const MyJsonData::Json& entry : news) {
        if (!entry.is_object()) continue;
        // totalPay is a "low-high" range with both ends included: for "0-100" a player who paid
        // 100 gets the notice and one who paid 101 does not. Without a dash there is no limit.
        const std::string range = MyJsonData::GetString(entry, "totalPay");
        if (const std::size_t dash = range.find('-'); !range.empty() && dash != std::string::npos) {
            const std::string_view text(range);
            const std::string_view lowText = text.substr(0, dash);
            std::string_view highText = text.substr(dash + 1);
            // Text after a second dash is ignored, so "0-100-5" still has 100 as its upper bound.
            if (const std::size_t more = highText.find('-'); more != std::string_view::npos)
                highText = highText.substr(0, more);
            const auto low = ParseInteger(lowText), high = ParseInteger(highText);
            // Both bounds must read as numbers before the range can exclude anyone; "-100" has an
            // empty lower bound and so lets everyone through.
            if (low && high && (paid < *low || paid > *high)) continue;
        }
        NoticeDetials d;
        d.id = MyJsonData::GetString(entry, "TypeId");
        // The server's numbers are cast unchecked. A jump type or target without an enum member
        // matches no case in JumpTarget, and the jump does nothing.
        d.type = static_cast<NoticeType>(MyJsonData::GetInt(entry, "Type"));
        d.jumpType = static_cast<NoticeJumpType>(MyJsonData::GetInt(entry, "SkipType"));
        d.jumpTarge = static_cast<NoticeJumpTarget>(MyJsonData::GetInt(entry, "SkipModel"));
        d.picture = MyJsonData::GetString(entry, "Picture");
        d.url = MyJsonData::GetString(entry, "SkipUrl");
        d.productId = MyJsonData::GetString(entry, "ProductId");
        d.title = MyJsonData::GetString(entry, "Title");
        d.content = MyJsonData::GetString(entry, "Msg");
        d.buttonText = MyJsonData::GetString(entry, "BtnText");
        d.ext = MyJsonData::GetString(entry, "Ext");
        // Ids have to be unique because Find returns the first match and the popup list refers to
        // notices by id. The throw ends the whole read, so entries after the duplicate are dropped
        // as well.
        if (Find(d.id)) throw std::runtime_error("the notice id " + d.id + " comes twice");
        m_detials.push_back(std::move(d));
    }
}

void NoticeManager::PareseNoticeList(const MyJsonData::Json* data) {
    // Reset first and assigned only at the end from a finished local, so a bad date leaves no
    // schedule at all and never a half-filled one. CheckNotice then reports nothing to show.
    m_datas.reset();
    if (!data) return;
    try {
        NoticeData d;
        // Every notice that passed the totalPay filter is listed, in server order; shop pictures
        // and bought offers are sorted out later, in CheckNotice.
        for (const NoticeDetials& n : m_detials) d.showList.push_back(n.id);
        const auto start = ParseServerDate(MyJsonData::GetString(*data, "StartDate"));
        const auto end = ParseServerDate(MyJsonData::GetString(*data, "EndDate"));
        if (!start || !end) throw std::runtime_error("StartDate or EndDate is no date");
        d.startTime = *start;
        d.endTime = *end;
        d.popupFreq = static_cast<NoticeFrequency>(MyJsonData::GetInt(*data, "frequency"));
        d.popupTimes = MyJsonData::GetInt(*data, "frequency_num");
        m_datas = std::move(d);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDELog(std::string("PareseNoticeList Error Msg = ") + e.what());
        eng::Log::warning(std::string("PareseNoticeList Error Msg = ") + e.what());
    }
}

std::optional<Tovrik::DateTime> NoticeManager::ParseServerDate(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Four digits followed by "-" or "/" commit the text to the server form: a fault after that
    // gives none and does not fall back to the profile's form. Other texts go to ProfileClock.
    if (Digits(text, pos, year, 4) && pos == 4 && pos < text.size() &&
        (text[pos] == '-' || text[pos] == '/')) {
        // The second separator has to equal the first, so "2024-03/05" is refused. Month and day
        // may have one digit, as in "2024-3-5".
        const char sep = text[pos++];
        bool ok = Digits(text, pos, month, 2) && pos < text.size() && text[pos++] == sep &&
                  Digits(text, pos, day, 2);
        // The time is optional, but an hour needs its minutes: "2024-03-05 10:30" reads as
        // 10:30:00, while "2024-03-05 10" gives none.
        if (ok && pos < text.size()) {
            ok = (text[pos] == ' ' || text[pos] == 'T') && (++pos, Digits(text, pos, hour, 2)) &&
                 pos < text.size() && text[pos++] == ':' && Digits(text, pos, minute, 2);
            if (ok && pos < text.size()) ok = text[pos++] == ':' && Digits(text, pos, second, 2);
        }
        // The test on pos refuses trailing text. The time is range-checked here; month and day are
        // passed on to TryFromParts, whose result may be empty.
        if (ok && pos == text.size() && hour < 24 && minute < 60 && second < 60)
            return Tovrik::DateTime::TryFromParts(year, month, day, hour, minute, second);
        return std::nullopt;
    }
    return ProfileClock::ParseDateTime(text);
}

std::string NoticeManager::PopupRecordText(Tovrik::DateTime date, int32_t times) {
    // ReadPopupRecord splits at the first comma, so the date's text must not contain one.
    return ProfileClock::GeneralDateTime(date) + "," + std::to_string(times);
}

bool NoticeManager::ReadPopupRecord(std::string_view text, Tovrik::DateTime& date, int32_t& times) {
    // An empty text means that no popup has been recorded yet; it counts as read and causes no
    // warning.
    if (text.empty()) return true;
    const std::size_t comma = text.find(',');
    // Without a comma, substr takes the whole text as the date and the count stays untouched. The
    // two halves are read independently, so a bad date still lets a good count through, though the
    // result is false.
    const std::string_view datePart = text.substr(0, comma);
    bool ok = true;
    if (!datePart.empty()) {
        if (const auto d = ParseServerDate(datePart))
            date = *d;
        else
            ok = false;
    }
    if (comma != std::string_view::npos && comma + 1 < text.size()) {
        const auto n = ParseInteger(text.substr(comma + 1));
        // The range is checked before narrowing, so a huge stored number is reported and not
        // wrapped into a wrong count.
        if (n && *n >= INT32_MIN && *n <= INT32_MAX)
            times = static_cast<int32_t>(*n);
        else
            ok = false;
    }
    return ok;
}

void NoticeManager::LoadData() {
    const PlayerInfoEvents& stored = PlayerInfo::Instance().Events();
    if (!stored.NoticeList().empty()) {
        const std::optional<MyJsonData::Json> data = MyJsonData::Parse(stored.NoticeList());
        // Stored text that does not parse is passed on as null, which makes both readers clear
        // their results.
        ParseNoticeDetials(data ? &*data : nullptr);
        PareseNoticeList(data ? &*data : nullptr);
    }
    if (!ReadPopupRecord(stored.NoticePopupData(), m_popupDate, m_popupTimes))
        eng::Log::warning("NoticeManager: the stored popup record does not read; it starts again");
    // Days are told apart by their day of the year alone.
    if (m_popupDate != Tovrik::DateTime::MinValue() &&
        m_popupDate.DayOfYear() != ProfileClock::NowLocal().DayOfYear())
        m_popupTimes = 0;
}

bool NoticeManager::IsInTime(const std::string& key) const {
    if (key != "0" || !m_datas) return false;
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    return m_datas->startTime <= now && now <= m_datas->endTime;
}

bool NoticeManager::CheckPopupFrequency(const NoticeData* data) {
    // CheckNotice sets this flag when it counts a popup, which keeps later checks in the same app
    // start from opening another sequence.
    if (!data || m_hasPopupByStart) return false;
    // Any frequency other than TimesPerDay, unknown numbers included, is limited only by the
    // once-per-start flag above.
    if (data->popupFreq != NoticeFrequency::TimesPerDay) return true;
    // On another day the count starts again at zero and is saved at once. The date itself moves on
    // only when CheckNotice counts a popup.
    if (m_popupDate.DayOfYear() != ProfileClock::NowLocal().DayOfYear()) {
        m_popupTimes = 0;
        SaveData();
    }
    // With popupTimes 2, the counts 0 and 1 pass and 2 is refused; with 0 nothing pops up.
    return m_popupTimes < data->popupTimes;
}

const NoticeDetials* NoticeManager::Find(const std::string& id) const {
    // The result points into m_detials and lasts only until the notices are parsed again.
    for (const NoticeDetials& d : m_detials)
        if (d.id == id) return &d;
    return nullptr;
}

bool NoticeManager::CheckNotice() {
    // Leaves before m_hasCheckNotice is set, so a check made before a schedule is loaded does not
    // use up the first check of this start.
    if (!Globals::hasSIM || !m_datas) return false;
    // The list is rebuilt on each call. Once a popup has been counted, CheckPopupFrequency
    // refuses, so calling this again empties the list and returns false.
    m_showDetials.clear();
    if (IsInTime("0") && CheckPopupFrequency(&*m_datas) && !m_datas->showList.empty()) {
        for (const std::string& id : m_datas->showList) {
            const NoticeDetials* d = Find(id);
            // Shop pictures are left to GetShopNotice and GetShopNoticeList. The notices are
            // copied, so parsing a new set does not disturb those on screen.
            if (d && d->type != NoticeType::ShopPicture && !IsBoughtOffer(*d)) m_showDetials.push_back(*d);
        }
    }
    // One sequence counts once, however many notices it holds, and is saved here, before the popup
    // is shown, so quitting halfway still uses up one of the day's times.
    if (!m_hasCheckNotice && !m_showDetials.empty()) {
        m_hasPopupByStart = true;
        m_popupDate = ProfileClock::NowLocal();
        ++m_popupTimes;
        SaveData();
    }
    m_hasCheckNotice = true;
    return !m_showDetials.empty();
}

const NoticeDetials* NoticeManager::ShowNoticeDetials() const {
    // The pointer refers to the list's first entry and must not be kept across CloseNotice or
    // CheckNotice.
    return m_showDetials.empty() ? nullptr : &m_showDetials.front();
}

void NoticeManager::SaveData() {
    PlayerInfo::Instance().Events().NoticePopupData(PopupRecordText(m_popupDate, m_popupTimes));
    PlayerInfo::Instance().SaveIfDirty();
}

void NoticeManager::CloseNotice() {
    if (m_showDetials.empty()) return;
    SaveData();
    // Erased before the event is raised, so a listener that asks ShowNoticeDetials gets the next
    // notice, or null after the last.
    m_showDetials.erase(m_showDetials.begin());
    OnChangeNoticeDetials().invoke();
}

void NoticeManager::CloseNoticeUnlessShop(const NoticeDetials& notice) {
    // Shop pictures are never in m_showDetials, so closing for one would remove an unrelated
    // notice from the front of the popup list.
    if (notice.type != NoticeType::ShopPicture) CloseNotice();
}

bool NoticeManager::HasBuyProductId(const std::string& productId) {
    const CustomizationDataStruct* package = CustomizationDataManager::GetDataByProductId(productId);
    constexpr int kSuperGoldVipCard = 52;
    // True means more than bought: an unknown product, the excepted package type, and a package
    // that cannot be bought or shown now all count. The null test has to stay first because the
    // later tests dereference package.
    return !package || package->packageType == kSuperGoldVipCard ||
           !CustomizationDataManager::canBuyCustomization(*package) ||
           !CustomizationDataManager::CanShowPopupNew(*package) ||
           CustomizationDataManager::ShouldShowCustomizeNewPopup(*package) < 1;
}

void NoticeManager::JumpTarget(const NoticeDetials* notice) {
    if (!notice) return;
    switch (notice->jumpType) {
        case NoticeJumpType::GameBlock:
            // productId goes along as the jump's argument; its meaning depends on the target.
            JumpTarget(*notice, notice->productId);
            break;
        case NoticeJumpType::OutGameUrl:
            // the opener lets only web addresses out
            if (!notice->url.empty() && !eng::Application::openURL(notice->url))
                eng::Log::warning("NoticeManager: the notice's address is no web address; not opened");
            break;
        case NoticeJumpType::None:
            CloseNoticeUnlessShop(*notice);
            break;
    }
}

void NoticeManager::JumpTarget(const NoticeDetials& notice, const std::string& productId) {
    // Forgets the product of an earlier jump. If that order is delivered later, OnPurhcaseSuccess
    // still raises its event but neither logs nor closes a popup.
    m_productIdData.clear();
    // The notice is copied: closing it removes the list entry it may live in.
    const NoticeDetials n = notice;
    const OnlineSettings& settings = OnlineSettings::instance();
    switch (n.jumpTarge) {
        case NoticeJumpTarget::ProductId: {
            LogNotice("NoticeClickProductId", productId);
            const CustomizationDataStruct* package = CustomizationDataManager::GetDataByProductId(productId);
            if (productId.empty() || !package || HasBuyProductId(productId)) {
                // productId may refer into the list entry that this call erases, so it must not be
                // read afterwards.
                CloseNoticeUnlessShop(n);
                break;
            }
            m_productIdData = productId;
            // Bought through the ledger like any gift package: its delivery grants it once; the
            // notice hears of its own order only.
            purchase_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& order) {
                // The test for an empty id keeps an order without an id from matching while no
                // order id of ours is known.
                if (!m_productOrderId.empty() && order.id == m_productOrderId) OnPurhcaseSuccess();
            });
            m_productOrderId = CustomizationDataManager::BuyPackage(*package, kPopupName).id;
            // An empty id means that no order was started, so the subscription and the remembered
            // product are undone.
            if (m_productOrderId.empty()) {
                purchase_.reset();
                m_productIdData.clear();
            }
            break;
        }
        case NoticeJumpTarget::UI_LuckyRoll:
            if (LuckyRollManager::Instance().info.HasLuckyRoll()) {
                // Set before the popup is queued so that it finds the kind to show. The notice is
                // closed below even when there is no lucky roll.
                WelfarePopup::NeedShowType = WelfarePopup::WelfareType::Lottery;
                UIScreenController::QueuePopup("WelfarePopup");
            }
            CloseNoticeUnlessShop(n);
            break;
        case NoticeJumpTarget::UI_ItemShop:
            // Closes the popup on screen without CloseNotice, so m_showDetials is not advanced and
            // no change event is raised.
            UIScreenController::ClosePopup();
            UIScreenController::PushScreen("UpgradesUI_shop");
            break;
        case NoticeJumpTarget::UI_SkillShop:
            UIScreenController::ClosePopup();
            UIScreenController::PushScreen("UpgradesUI_shop_Permanent");
            break;
        case NoticeJumpTarget::UI_TreasureShop:
            UIScreenController::ClosePopup();
            UIScreenController::PushScreen("CoinsUI_shop");
            break;
        case NoticeJumpTarget::UI_PVP:
            UIScreenController::ClosePopup();
            if (PVPManager::Instance().IsPvpOpen()) UIScreenController::PushScreen("PVPEntry");
            break;
        case NoticeJumpTarget::UI_TreasureLottery:
            // Two completed missions are needed; with fewer, the click only closes the notice.
            if (PlayerInfo::Instance().Missions().missionCompletedSum() > 1) {
                UIScreenController::ClosePopup();
                UIScreenController::PushScreen("TreasureScreen");
                TreasureLotteryPop::Open();
            }
            CloseNoticeUnlessShop(n);
            break;
        case NoticeJumpTarget::UI_Character: {
            const auto character = EnumFromName<Characters::CharacterType>(productId);
            // An unknown name leaves before ClosePopup, so the notice stays on screen.
            if (!character) {
                eng::Log::error("NoticeManager: no character is called \"" + productId + "\"");
                break;
            }
            UIScreenController::ClosePopup();
            CharacterScreen::LocateCharacter(*character);
            UIScreenController::PushScreen("CharacterScreen");
            break;
        }
        case NoticeJumpTarget::UI_REAL_PVP: {
            RealPVPManager& pvp = RealPVPManager::Instance();
            // Three ways on: a closed mode only closes the popup, data already at hand enters at
            // once, and otherwise the information is fetched first.
            if (!pvp.IsRealPvpOpen()) {
                UIScreenController::ClosePopup();
                break;
            }
            if (pvp.HasData()) {
                UIScreenController::ClosePopup();
                pvp.InPvpGame();
                break;
            }
            // The notice stays until the season's information arrives; then the popup on screen closes.
            RealPVPNetworkManager::Instance().GetAllRealPvpInfo([] {
                UIScreenController::ClosePopup();
                RealPVPManager::Instance().InPvpGame();
            });
            break;
        }
        case NoticeJumpTarget::UI_JOIN_QQGROUP: {
            UIScreenController::ClosePopup();
            if (productId.empty()) break;
            std::vector<std::string> parts;
            std::size_t from = 0;
            // Splits at each "|" and keeps empty parts; the text after the last bar is added below
            // the loop. "a|b|c" gives three parts and joins, "a|b" gives two and does nothing, and
            // parts beyond the third are ignored.
            for (std::size_t bar; (bar = productId.find('|', from)) != std::string::npos; from = bar + 1)
                parts.push_back(productId.substr(from, bar - from));
            parts.push_back(productId.substr(from));
            if (parts.size() >= 3) Corvala::JoinQQGroup(parts[0], parts[1], parts[2]);
            break;
        }
        case NoticeJumpTarget::UI_LEAGUE_MATCH:
            UIScreenController::ClosePopup();
            if (settings.IsLeagueMatchOpen()) LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
            break;
        case NoticeJumpTarget::WechatPublic:
            UIScreenController::ClosePopup();
            // Copied before WeChat is opened, so the text is ready to paste there.
            Corvala::ClipBoardSet(n.ext);
            Corvala::GoToWeChat();
            break;
        case NoticeJumpTarget::UI_ACTIVITY:
            UIScreenController::ClosePopup();
            UIScreenController::PushScreen("ChallengesScreen");
            break;
        case NoticeJumpTarget::UI_BIRTHDAY:
            UIScreenController::ClosePopup();
            if (settings.MultiCharAndBoardButton() &&
                PlayerInfo::Instance().Availability().isBoardActive(Rovurirediz::BoardType::jinliBoard))
                UIScreenController::PushPopup(std::string(UIScreens::BIRTHDAY_POPUP));
            break;
        // Unlike the jump type None, which closes the notice, a game jump without a target leaves
        // it open.
        case NoticeJumpTarget::None:
            break;
    }
}

void NoticeManager::OnPurhcaseSuccess() {
    // Dropped first, so a further delivery cannot run this a second time for the same purchase.
    purchase_.reset();
    if (!m_productIdData.empty()) {
        LogNotice("NoticeBuyProductId", m_productIdData);
        UIScreenController::ClosePopup();
        CustomizeGiftNewPopup::isFromGameOverScreen_ = false;
        // The ledger's delivery of the order has granted the package already.
        if (const CustomizationDataStruct* package =
                CustomizationDataManager::GetDataByProductId(m_productIdData))
            CustomizationDataManager::RefreshGiftData(*package);
    }
    m_productIdData.clear();
    m_productOrderId.clear();
    // Raised after the ids are cleared, so a listener that starts another purchase does not have
    // its new ids wiped here.
    OnPurhcaseSucceed.invoke();
}

const NoticeDetials* NoticeManager::GetShopNotice() const {
    if (!Globals::hasSIM) return nullptr;
    for (const NoticeDetials& d : m_detials)
        if (d.type == NoticeType::ShopPicture && !IsBoughtOffer(d)) return &d;
    return nullptr;
}

const std::vector<NoticeDetials>& NoticeManager::GetShopNoticeList() {
    // The list is a member rebuilt on each call, so a reference kept from an earlier call changes
    // its contents.
    m_shopNoticeList.clear();
    if (!Globals::hasSIM) return m_shopNoticeList;
    for (const NoticeDetials& d : m_detials) {
        if (d.type == NoticeType::ShopPicture && !IsBoughtOffer(d)) m_shopNoticeList.push_back(d);
    }
    const auto key = [](const NoticeDetials& d) { return ParseInteger(d.id).value_or(0); };
    // Sorted by number, not by text, so "10" comes after "9"; equal keys keep the server's order.
    // The cut to three follows the sort: ids "9", "x", "4", "2" leave "x", "2", "4".
    std::stable_sort(m_shopNoticeList.begin(), m_shopNoticeList.end(),
                     [&](const NoticeDetials& a, const NoticeDetials& b) { return key(a) < key(b); });
    while (m_shopNoticeList.size() > 3) m_shopNoticeList.pop_back();
    return m_shopNoticeList;
}

// ---- the holiday push notice ----

std::optional<Tovrik::DateTime> NoticeInformation::ParseDay(int64_t digits) {
    // Guarantees eight digits, so the year has four and the parts below fit an int. A number such
    // as 20240230 passes here and is left to TryFromParts.
    if (digits < 10000101 || digits > 99991231) {
        eng::Log::warning("NoticeInformation: " + std::to_string(digits) + " is no yyyyMMdd day");
        return std::nullopt;
    }
    // 20240315 splits into 20240315 / 10000 = 2024, 202403 % 100 = 3 and 20240315 % 100 = 15.
    const auto day =
        Tovrik::DateTime::TryFromParts(static_cast<int>(digits / 10000), static_cast<int>(digits / 100 % 100),
                                       static_cast<int>(digits % 100));
    if (!day) eng::Log::warning("NoticeInformation: " + std::to_string(digits) + " is no yyyyMMdd day");
    return day;
}

namespace {
// Today lies from the start to a day after the end.
bool InPushWindow(Tovrik::DateTime start, Tovrik::DateTime end) {
    // Both dates are midnights, so the added day keeps the last day open: from 10 March to 12
    // March the window runs until 13 March 00:00, that instant included.
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    return start <= now && now <= end + Tovrik::TimeSpan::FromDays(1);
}
}  // namespace

bool NoticeInformation::isPushNotice() {
    const OnlineSettings& s = OnlineSettings::instance();
    // The default reads as 10 October 1010, a real day. Without settings the window is therefore
    // long past, and nothing is logged as a bad date.
    const auto start = ParseDay(s.GetValue("notice_start_time", 10101010));
    const auto end = ParseDay(s.GetValue("notice_end_time", 10101010));
    return start && end && InPushWindow(*start, *end);
}

bool NoticeInformation::isPushNoticeFromHB() {
    return InPushWindow(Corvala::notice_startTime, Corvala::notice_endTime);
}

bool NoticeInformation::isPushNoticeFromHBShop() {
    return InPushWindow(Corvala::notice_startTimeShop, Corvala::notice_endTimeShop);
}

bool NoticeInformation::isAnyAward() {
    // Tested first, so outside the window the "holiday" setting is not read and an unknown name is
    // not logged.
    if (!isPushNotice()) return false;
    const NoticeType type = currentType();
    return type == NoticeType::character || type == NoticeType::hoverboard;
}

NoticeInformation::NoticeType NoticeInformation::currentType() {
    // A recognised kind is kept, so a later change of the setting goes unnoticed until
    // ResetForTests. While the result is none, each call reads the setting again.
    if (_currentType == NoticeType::none) {
        const std::string v = OnlineSettings::instance().GetValue("holiday", std::string("none"));
        _currentType = v == "character"    ? NoticeType::character
                       : v == "hoverboard" ? NoticeType::hoverboard
                       : v == "coin"       ? NoticeType::coin
                       : v == "shopNotice" ? NoticeType::shopNotice
                                           : NoticeType::none;
        // Tells an unknown name from a plain "none", which is also the default and needs no
        // warning.
        if (_currentType == NoticeType::none && v != "none")
            eng::Log::warning("NoticeInformation: the holiday \"" + v + "\" is no notice kind");
    }
    return _currentType;
}
