/*
 * Brings the game up and answers its pause, resume and quit. The start initialises the profile
 * first, then the services and managers, and hangs on the user-id event the requests that need a
 * known player; named steps record how far it got. Settings are refreshed through one time-gated
 * method, which Corvala can call as well. Going away schedules reminders, logs the player's totals
 * and writes the saves, in that order, and coming back withdraws the reminders. Daily usage
 * reports work from the last play date kept in the profile.
 */
#include "app/housekeeping/HouseKeeper.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "data/device/DeviceInfo.h"
#include "data/device/DeviceUtility.h"
#include "data/notifications/LocalNotificationsManager.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "debug/menu/DebugMenu.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Events.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/ConfigData.h"
#include "events/holiday/CorvalaActivity.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "events/holiday/RedEnvelopesPage.h"
#include "events/holiday/RedPacketManager.h"
#include "events/lottery/LotteryMgr.h"
#include "events/lottery/TreasureMgr.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/NewLoginAward.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModelTexturesManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/DailyWord.h"
#include "meta/progression/Statistics.h"
#include "online/account/NoticeManager.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/mail/MailManager.h"
#include "online/account/mail/UserMailManager.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/platform/HCDNResourcer.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "online/transport/AssetBundleManager.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/AliPayCodeManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PayNetwordController.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/PopupManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/StoreOfferPopups.h"
#include "shop/vip/MembershipPurchases.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/GameLanguage.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

using Tovrik::DateTime;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {

// Reads 0 while no engine is current, so the refresh gate can be evaluated without one.
double realtimeSinceStartup() {
    return eng::Engine::hasCurrent() ? eng::Engine::current().time().realtime : 0.0;
}

// Keeps empty parts and returns at least one: "1.2.3" gives three parts, "a," gives "a" and an
// empty one, and an empty text gives one empty part. For the last part the length is worked out
// from npos and runs past the end, which substr cuts to what is there.
std::vector<std::string> splitAt(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// The whole text must be a decimal number that fits an int: "60" gives 60, while " 60", "+60",
// "60x" and an overflowing number give nullopt.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A failed lookup becomes nullopt, so callers can tell a setting that is missing from one whose
// text does not parse.
std::optional<std::string> onlineSetting(std::string_view key) {
    std::string value;
    if (!OnlineSettings::instance().TryGetValue(key, value)) return std::nullopt;
    return value;
}

// Noon of the date of now, which may already have passed; callers have to compare it with the
// present time themselves.
DateTime noonToday(DateTime now) {
    return now.Date().AddSeconds(12 * 3600);
}

// Owned characters: those of the catalogue order whose token collection is complete.
int ownedCharacters(PlayerInfo& p) {
    int owned = 0;
    for (auto c : Characters::characterOrder)
        if (p.Collection().IsCollectionComplete(c)) ++owned;
    return owned;
}

// Effect skills paid in full. The profile's array may be longer than the price table; a slot without a
// price is never a bought skill.
int ownedEffectSkills(PlayerInfo& p) {
    const auto& prices = EffectSkillManager::kEffectSkillPrices;
    int owned = 0;
    for (std::size_t i = 0; i < p._collectedEffectsSkills.size() && i < prices.size(); ++i)
        if (p.Collection().HasCollectEffectsSkills(static_cast<int>(i))) ++owned;
    return owned;
}

// The names the player reads: the catalogue record's text ("[ID]" where the language has none for it),
// or the type's name for a type the catalogue does not list.
std::string boardName(Rovurirediz::BoardType b) {
    const auto record = Rovurirediz::Find(b);
    return record ? Strings::Get(record->name) : std::string(NameOf(b));
}

std::string characterName(Characters::CharacterType c) {
    const auto record = Characters::Find(c);
    return record ? Strings::Get(record->name) : std::string(NameOf(c));
}

// An online value naming an enum member, by its name or by its number as an enum parse reads both,
// with the white space around it dropped.
template <typename E>
std::optional<E> enumFromSetting(std::string_view text) {
    std::string_view t = text;
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    // The name is tried before a leading plus is dropped, so the plus is forgiven for numbers
    // only. from_chars does not take one, hence the step below.
    if (auto byName = EnumFromName<E>(t)) return byName;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    using U = std::underlying_type_t<E>;
    // Checked in the wider type before the cast, so a number too large for the enum is refused and
    // does not wrap round to another member. A number in range that matches no member still comes
    // back as a value, which is why the name lookups have a fallback for types the catalogue does
    // not list.
    if (v < std::numeric_limits<U>::min() || v > std::numeric_limits<U>::max()) return std::nullopt;
    return static_cast<E>(static_cast<U>(v));
}

// A user-id handler that removes itself on its first call, so a later id does not repeat its request.
void subscribeOnce(eng::Event<>& event, std::function<void()> handler) {
    // The handler needs its own connection, but subscribe returns that only after the lambda
    // exists. The shared value closes the circle: the lambda holds a copy of the pointer, and the
    // assignment fills in the connection behind it. The event is held by reference and so must
    // outlive the subscription.
    auto self = std::make_shared<eng::Connection>(0);
    *self = event.subscribe([&event, self, handler = std::move(handler)] {
        event.unsubscribe(*self);
        handler();
    });
}

}  // namespace

// Besides registering the component, this hands two of the class's methods to Corvala and the
// front screen, which can then start a refresh or the session's report without holding a
// HouseKeeper.
void HouseKeeper::registerType() {
    eng::TypeRegistry::add<HouseKeeper>("HouseKeeper", {});
    DebugMenu::registerType();
    Corvala::refreshOnlineSettingsAndInapps = &RefreshOnlineSettingsAndInappsIfNeeded;
    // The menu's first frame opens the session's report.
    FrontScreen::startGameReport = &HouseKeeper::StartGameDlog;
}

// A controller set in notifications_ takes the place of the platform's. Scheduling and cancelling
// both come through here, so the two work on the same controller.
ILocalNotificationController& HouseKeeper::notifications() {
    return notifications_ ? *notifications_ : LocalNotificationsManager::NotificationController();
}

// Adds to the record of the start. Conditional stages call it inside their branch, so a missing
// name means that the branch did not run.
void HouseKeeper::step(std::string name) {
    steps_.push_back(std::move(name));
}

void HouseKeeper::ResetForTests() {
    // With minus infinity as the last download, the sum in the refresh gate is minus infinity too,
    // so the next refresh is not held back by time.
    _onlineSettingsLastDownloadTime = -std::numeric_limits<double>::infinity();
    steps_.clear();
    notifications_ = nullptr;
    RedEnvelopes::RedEnvelopesPage::OnShow().unsubscribe(redEnvelopeShow_);
    RedEnvelopes::RedEnvelopesPage::OnSave().unsubscribe(redEnvelopeSave_);
    SocialManager::FriendsConsolidated().unsubscribe(friendsConsolidated_);
    InviteNewPlayerNetworkInfo::Instance().StopWaitingForDownload();
    // Zeroed after the unsubscribes, which need the old connections. A later awake unsubscribes
    // these values again before it subscribes.
    redEnvelopeShow_ = redEnvelopeSave_ = friendsConsolidated_ = 0;
}

// With no version stored the key reads as an empty text, so a first start counts as a new version
// too. This only compares: the stored version is not updated here, and awake reads it again for
// the minor-version check.
bool HouseKeeper::IsNewVersion() {
    return eng::Prefs::getString("lastSeenBundleVersionKey", "") != DeviceUtility::GetBundleVersion();
}

void HouseKeeper::awake() {
    steps_.clear();
    eng::Log::info("HouseKeeper - start");
    // The profile comes first because the flag migration, the day check, the award count and the
    // handlers further down read or change it.
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Init();
    step("PlayerInfo.Init");
    Corvala::Init();
    step("Corvala.Init");
    ConfigData::Instance().Init();
    step("ConfigData.Init");
    EventLog::fillPropsId();
    step("EventLog.fillPropsId");

    // Moves an old preference flag into the profile. Deleting the key and saving at once keeps a
    // later start from entering here again; a stored 0 moves nothing and stays where it is.
    if (eng::Prefs::hasKey("TutorialCompleted") && eng::Prefs::getInt("TutorialCompleted", 0) > 0) {
        eng::Prefs::deleteKey("TutorialCompleted");
        eng::Prefs::save();
        profile.Set<ProfileKey::TutorialCompleted>(true);
        profile.HasShowRunningTips(true);
        step("legacy tutorial flag");
    }
    if (!profile.HasLoginToday()) {
        profile.RefleshLoginDate();
        // The gift-pack close counter starts again each day.
        profile.Container<ProfileKey::SpecialCancelCount>().Value(0);
        step("new day");
    }
    eng::Application::setTargetFrameRate(60);
    // Pause and quit are handled by this component, so its node has to survive scene changes.
    world().keepAcrossScenes(node());
    GameLanguage::Apply();
    SocialSystemManager::Instance().GetActivityF();
    if (IsNewVersion()) {
        if (DeviceInfo::Instance().isHighres()) Globals::isClearShaderCache = false;
        const std::string id = DeviceUtility::GetDeviceUniqueIdentifier();
        // An empty identifier is not stored, so the profile keeps the one it had.
        if (!id.empty()) profile.deviceId(DeviceUtility::GetDeviceUniqueIdentifier());
        step("new version");
    }
    RefreshOnlineSettingsAndInappsIfNeeded();
    step("RefreshOnlineSettingsAndInappsIfNeeded");
    TGEventsManagerController::instance().Initialize();

    // The native-utilities plugin and the billing receiver exist only on the phone; a Kindle device
    // buys through the Amazon store instead and gets no billing receiver.
    if (!DeviceInfo::isKindleDevice()) {
        eng::Node& billing = world().create(ANDROID_IN_APP_BILLING_GAMEOBJECT_NAME);
        world().keepAcrossScenes(billing);
        billing.add<RRInappBillingCallback>();
    }
    // Sound comes on later, from the SDK's sound callback and the audio loop.
    eng::AudioListener::setVolume(0.0f);

    SocialManager::Init();
    GenericNetworkManager::Init();
    AddGetUserIdEvents();
    step("AddGetUserIdEvents");
    InAppManager::Init();
    MembershipPurchases::Listen();
    ThirdPaymentManager::init();
    StoreDataManager::init();
    BonusPointSource::GrantSavedClaims();
    BuyButtonIngame::SettleSavedFreeBoxes();
    TheUniquePayManager::init();
    ChallengeManager::Instance().Init();
    // The old connection is dropped before a new one is made, so a second awake leaves one handler
    // and not two. The red-envelope handlers further down follow the same pattern.
    SocialManager::FriendsConsolidated().unsubscribe(friendsConsolidated_);
    friendsConsolidated_ = SocialManager::AddFriendsConsolidatedHandler(&HouseKeeper::OnFriendsConsolidated);
    CustomizationDataManager::Init();
    PopupManager::Init();
    InAppManager::Init();
    PayNetwordController::Init();
    Layers::Init();
    step("managers");
    // Reminders scheduled when the game was last left are withdrawn, since the player is back.
    CancellAllLocalNotifications();
    step("CancelAllNotifications");
    profile.Powerups().ConvertHeadstartsToMegaHeadstarts();
    step("ConvertHeadstartsToMegaHeadstarts");

    // The presence of the key is what counts, not its value, so the defaults are applied once for
    // a preference store.
    if (!eng::Prefs::hasKey(KEY_FIRST_TIME_RUN)) {
        eng::Prefs::setString(KEY_FIRST_TIME_RUN, "true");
        profile.Prompts().shouldShowCollectPopup(false);
        step("first-run defaults");
    }
    FixUnlockCherryBoardIfNeeded();
    AwardsManager::Instance().InitTrophies();
    SyncAwardStats();
    ServerTimeManager::instance().Init();
    Tournament::Instance().Init();

    // What is hung on this event waits for a user id. A subscribeOnce request is made for the
    // first id only, while a plain subscription runs again each time the event is raised.
    eng::Event<>& userId = Corvala::getUserIdHandler();
    subscribeOnce(userId, [] { NoticeOnlineSetting::instance().PostUserLoginInfo(); });
    subscribeOnce(userId, [] { InviteNewPlayerNetworkInfo::Instance().DownloadFromService(); });
    userId.subscribe([] { LuckyRollManager::Instance().GetDrawActFreeStatus(); });
    userId.subscribe([] { RealPVPNetworkManager::Instance().GetAllRealPvpInfo(); });
    userId.subscribe([] { HolidayMissionManager::Instance().Init(); });
    AliPayCodeManager::instance().Init();
    ShopDiscountManager::instance().Init();
    RedPacketManager::instance().Init();

    // A minor-version change resets the activity items; a version text without a second part
    // counts as an unchanged minor version.
    const std::string lastSeen = eng::Prefs::getString("lastSeenBundleVersionKey", "");
    if (!lastSeen.empty()) {
        const auto now = splitAt(DeviceUtility::GetBundleVersion(), '.');
        const auto last = splitAt(lastSeen, '.');
        // Only the second part is compared: going from 3.4.1 to 3.4.9 keeps the items, and going
        // from 3.4.1 to 3.5.0 sets them to 0. With no stored version, as on a first start, the
        // outer test skips the comparison.
        if (now.size() >= 2 && last.size() >= 2 && now[1] != last[1]) {
            profile.Set<ProfileKey::curActivityItemNum>(0);
            step("activity items reset");
        }
    }
    // The list is the player's own: a first start that does not know its player yet sends it once
    // the login names him (the request waits for the id as for the credential).
    SocialManager::StartCoroutineSocialSystemGetFriendList(false, {}, true);
    userId.subscribe([] { FrontUIActCenterManager::instance().DownloadFromService(); });

    RedEnvelopes::RedEnvelopesPage::OnShow().unsubscribe(redEnvelopeShow_);
    redEnvelopeShow_ = RedEnvelopes::RedEnvelopesPage::OnShow().subscribe(&HouseKeeper::OnShow);
    RedEnvelopes::RedEnvelopesPage::OnSave().unsubscribe(redEnvelopeSave_);
    redEnvelopeSave_ = RedEnvelopes::RedEnvelopesPage::OnSave().subscribe(&HouseKeeper::OnSave);
    PVPManager::Instance().DlogRankInfo();
    VelmorAdManager::instance().VideoADInit();
    step("online services");
    eng::Log::info("HouseKeeper - End");
}

void HouseKeeper::onEnable() {
    CharacterModelTexturesManager::Instance().Init();
    // Companions of the start-up, each made once (a later enabling finds them there):
    // F1 brings up the developer menu while the debug gate is on.
    if (!node().get<DebugMenuGate>()) node().add<DebugMenuGate>();
    DailyWord::Init();
    // The characters' looks come from asset bundles from here on (the runner's model among them);
    // shipped bundles unpack on first use and newer ones download between runs.
    try {
        // The result is not used; the call is there to bring the manager up now. If that throws,
        // the error is logged and the rest of the enabling still runs.
        AssetBundleManager::Instance();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("HouseKeeper: asset bundles are not available: ") + e.what());
    }
    // The publisher SDK's activity replies (list, popup list, award state).
    CorvalaActivity::Connect();
}

// Collects the requests that are pointless without a player id, so that they start when the login
// delivers one. Some conditions are tested here, at registration, and others inside the requests
// themselves.
void HouseKeeper::AddGetUserIdEvents() {
    eng::Event<>& userId = Corvala::getUserIdHandler();
    subscribeOnce(userId, [] { DataMigrateNetworkManager::Instance().CheckBindingPhone(); });
    subscribeOnce(userId, [] { MonthCardManager::Instance().CheckMonthCardAtGameStart(); });
    VIPManager::Instance().AddEventWhenGameStarts();
    userId.subscribe([] { BindWeChatNetworkManager::Instance().ReadUserInfo(); });
    PlayerInfo& profile = PlayerInfo::Instance();
    // Decided now, not when the id arrives: once the handler is subscribed, a later change of the
    // date, the mission count or the setting does not take it back. Below two completed missions
    // the online setting is not asked at all.
    if (!profile.GetPerDay(profile.Get<ProfileKey::LastTimeReadBasicDataDate>())) {
        if (profile.Missions().missionCompletedSum() < 2 || OnlineSettings::instance().ReadBasicData())
            userId.subscribe([] { DataMigrateNetworkManager::Instance().ReadBasicData(); });
    }
    userId.subscribe([] {
        // The crash-report service is configured with the channel, version and user id; its
        // application id is a build setting. Nothing secret is in these values.
        eng::Log::info("HouseKeeper: crash reports for channel " + Corvala::ChannelId() + ", version " +
                       DeviceUtility::GetBundleVersion() + ", user " + Corvala::_userid() + ", delay 0");
    });
    userId.subscribe([] { UserMailManager::Instance().OnCheck(); });
    userId.subscribe([] { WelfareNetworkMgr::Instance().OnStart(); });
    userId.subscribe([] { LuckyRollManager::Instance().CheckUpdateFromeServer(); });
    userId.subscribe([] { MailManager::Instance().CheckMailFromServer(); });
    userId.subscribe([] { NoticeManager::Instance().CheckNoticeUpdate(); });
    subscribeOnce(userId, [] { NewLoginAward::Instance().GetLoginAwardInfo(); });
    subscribeOnce(userId, [] { ActivityDataManager::instance().Init(); });
    // The inviter is asked for now when the invite switch is already on, else after the next download.
    if (InviteNewPlayerNetworkInfo::Instance().NeedGetInviteUserid()) {
        if (OnlineSettings::instance().InviteNewPlayer())
            InviteNewPlayerNetworkInfo::Instance().GetInviteUserId();
        else
            InviteNewPlayerNetworkInfo::Instance().GetInviteUserIdAfterDownload();
    }
    if (Corvala::Version_GOOGLE()) userId.subscribe(&Corvala::GetGooglePrice);
}

// Turns the setting into a number of seconds. Text that is missing, unreadable or below 10 gives
// MIN_REFRESH_INTERVAL; a small value is replaced by that default, not raised to 10. " 1,200 "
// gives 1200, while "5" and "abc" give the default.
float HouseKeeper::RefreshInterval(const std::optional<std::string>& settingText) {
    if (!settingText) return MIN_REFRESH_INTERVAL;
    // A number of the settings reads as a float parse reads it: blanks around it, a leading plus
    // sign and thousands separators in its whole part are allowed.
    std::string_view text = *settingText;
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string s;
    // Commas are dropped only after a first kept character and before the first point or exponent:
    // "1,200.5" becomes 1200.5, while "1.2,5" keeps its comma and then fails the parse.
    bool wholePart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && i == 0) continue;
        if (c == '.' || c == 'e' || c == 'E') wholePart = false;
        if (c == ',' && wholePart && !s.empty()) continue;
        s += c;
    }
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must use up the whole text, so "60s" is refused. from_chars also reads "inf" and
    // "nan", and a NaN would slip past the comparison with 10 and then keep the refresh gate shut,
    // as no time is greater than it.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 10.0f)
        return MIN_REFRESH_INTERVAL;
    return v;
}

// Can be called at any moment: the time gate and the user-id check make most early or repeated
// calls return at once. A call that gets through starts a download unless one is running, and
// loads the lottery and resource data without waiting for it.
void HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded() {
    const double interval = RefreshInterval(onlineSetting(REFRESH_INTERVAL_KEY));
    const double now = realtimeSinceStartup();
    // The time has to be strictly later: with an interval of 600 and a last download at 100,
    // second 700 still returns and second 701 goes on.
    if (!(now > interval + _onlineSettingsLastDownloadTime)) return;
    // The time is not stored here, so the first call after the user id arrives refreshes.
    if (Corvala::ChannelId() == "test" || Corvala::_userid().empty()) return;
    // Stored before the download is requested, so one that fails also waits out the interval
    // before the next attempt.
    _onlineSettingsLastDownloadTime = now;
    OnlineSettings& settings = OnlineSettings::instance();
    // The download notification keeps its subscribers, so each refresh that gets here adds one more
    // of each handler; both are idempotent, a later call finding nothing left to do.
    if (!settings.isDownloading()) {
        // Added ahead of DownloadNow, so that even a download which finishes immediately finds its
        // handler.
        settings.AddOnFinishedDownloadingOnlineSettingsHandler(
            [] { ParentsModelManager::Instance().ResetIfNecessary(); });
        settings.DownloadNow();
    }
    // Outside the condition on purpose: when a download is already running, this handler joins it
    // and is called when that one ends.
    settings.AddOnFinishedDownloadingOnlineSettingsHandler(
        [] { HolidayShareManager::Instance().InitDragonBoatData(); });
    LotteryMgr::Instance().LoadData();
    HCDNResourcer::instance().Init();
}

void HouseKeeper::FixUnlockCherryBoardIfNeeded() {
    // The key is written before the condition is tested, so the check is made once whatever its
    // outcome.
    if (eng::Prefs::hasKey("FixUnlockCherryBoardIfNeeded")) return;
    eng::Prefs::setInt("FixUnlockCherryBoardIfNeeded", 1);
    PlayerInfo& profile = PlayerInfo::Instance();
    // The weekly-hunt state: the start date, then one collected count per period.
    const auto parts = splitAt(profile.Get<ProfileKey::SpecialChallengeData>(), ',');
    // Part 0 is the start date, so part 4 is the count of the fourth period: "date,10,20,30,60"
    // qualifies. A shorter text or an unreadable count compares as not equal and leaves the board
    // locked.
    if (parts.size() >= 5 && parseInt(parts[4]) == 60 &&
        !profile.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry))
        profile.Boards().UnlockHoverboard(Rovurirediz::BoardType::cherry, false);
}

// Brings the stored count of owned characters into line with the collection, which is the source
// of truth here. An equal count returns early, so a start without a difference does not mark the
// profile dirty.
void HouseKeeper::SyncAwardStats() {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (!profile._stats) profile._stats = std::make_unique<Statistics>();
    const int owned = ownedCharacters(profile);
    if (profile._stats->Get(Stat::OwnCharacters) == owned) return;
    profile._stats->Set(Stat::OwnCharacters, owned);
    profile.SetDirty();
}

// Pays the login bonus once for a profile: the coins and the flag that bars a second payment are
// set together and go out in the same save below. The handler can therefore run at each
// consolidation. Its argument is not used.
void HouseKeeper::OnFriendsConsolidated(bool) {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (SocialManager::loginState == SocialManager::FacebookState::LoggedIn &&
        !profile.Get<ProfileKey::PayBonusFacebook>()) {
        profile.amountOfCoins(profile.amountOfCoins() + 5000);
        profile.Set<ProfileKey::PayBonusFacebook>(true);
        UIScreenController::QueueFacebookPayoutPopup();
    }
    profile.SaveIfDirty();
    SocialManager::instance().SaveIfDirty();
}

void HouseKeeper::OnShow(bool isShow) {
    // While the page shows, the screens behind it take no input of any source. The toolkit keeps no
    // current event camera: the screens' own UI camera (the screen controller's) stands in, and its
    // one switch covers every input source. The page's own camera keeps taking input.
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens || !screens->nguiCamera) return;
    // Hiding the page turns the events on whatever they were before; the earlier state is not
    // remembered.
    screens->nguiCamera->eventsEnabled = !isShow;
}

void HouseKeeper::OnSave(const std::string& cdk) {
    Corvala::ClipBoardSet(cdk);
    RedEnvelopes::RedEnvelopesManager::ShowTips(Strings::Get(std::string_view("CLIPBOARD_COPIED")));
}

// ---- pause, resume and quit -------------------------------------------------------------------------

namespace {
// The process may not come back from a pause, and does not from a quit: what the player has is written.
void SaveProgress() {
    PlayerInfo::Instance().SaveIfDirty();
    // Asked first, so that saving does not itself bring the social manager into being.
    if (SocialManager::HasInstance()) SocialManager::instance().SaveIfDirty();
    // Values a feature kept in the preference store without writing it (a run's counts) reach the disk.
    eng::Prefs::save();
}
}  // namespace

// On the way out the save comes last, so that it includes whatever scheduling and reporting
// changed in the profile or the preferences. The way back shares none of those steps.
void HouseKeeper::onApplicationPause(bool pause) {
    if (pause) {
        ScheduleLocalNotificationsIfNecessarry();
        EventLog::LogStr(EventLogType::GlobalInfo, "1", "", CreateDlogUserInfo());
        SaveProgress();
        return;
    }
    // A reminder set at the pause would otherwise reach a player who is already in the game.
    CancellAllLocalNotifications();
    if (DailyWord* daily = DailyWord::Instance()) daily->DownloadDaily();
    if (MyAvatarManager::HasInstance() && !MyAvatarManager::Instance().HasUploadAvatar())
        MyAvatarManager::Instance().UploadAvatar();
    CollectGoldBoxManager::Instance().IsNeedRefresh = true;
}

// Takes the same steps in the same order as a pause, with the save at the end because nothing can
// be written afterwards.
void HouseKeeper::onApplicationQuit() {
    ScheduleLocalNotificationsIfNecessarry();
    EventLog::LogStr(EventLogType::GlobalInfo, "1", "", CreateDlogUserInfo());
    SaveProgress();
}

// The start is reported with "0" where pause and quit send "1"; the player's totals have the same
// form in both, so they can be compared.
void HouseKeeper::StartGameDlog() {
    EventLog::LogStr(EventLogType::GlobalInfo, "0", "", CreateDlogUserInfo());
}

std::string HouseKeeper::CreateDlogUserInfo() {
    PlayerInfo& p = PlayerInfo::Instance();
    // The counts are worked out afresh at each call. Boards are counted along boardOrder, so an
    // unlocked board missing from that list is not in the total.
    int boards = 0;
    for (auto b : Rovurirediz::boardOrder)
        if (p.Boards().isHoverboardUnlocked(b)) ++boards;
    // ordered_json keeps the members in insertion order, which is the order analytics reads.
    nlohmann::ordered_json j;
    j["coin"] = p.amountOfCoins();
    j["key"] = p.amountOfKeys();
    j["treasureKey"] = p.Get<ProfileKey::TreasureKey>();
    j["character"] = ownedCharacters(p);
    j["hoverboard"] = boards;
    j["treasure"] = TreasureMgr::Instance().GetTreasureNum(TreasureType::All);
    j["effectSkill"] = ownedEffectSkills(p);
    j["level"] = p.Missions().missionCompletedSum();
    return j.dump();
}

// Reminders are on unless the setting clearly says otherwise: a missing value and one that does
// not parse both give true, the second with a warning, and only a readable false turns them off.
bool HouseKeeper::DailyWordReminderOn(const std::optional<std::string>& settingText) {
    if (!settingText) return true;
    if (const std::optional<bool> on = Globals::TryParseBool(*settingText)) return *on;
    eng::Log::warning("Unable to convert '" + *settingText + "'.");
    eng::Log::warning("Reading from online failed ");
    return true;
}

// Chooses when to remind of the daily word, or gives nullopt when its time is up or no day is in
// the row. Noon is the usual hour. When the expiry, moved on by half an hour, falls between 12:00
// and 13:00, the reminder goes to 13:00. The current time is a parameter, so the result depends on
// the arguments alone.
std::optional<DateTime> HouseKeeper::DailyWordReminderTime(DateTime now, double timeLeft, int days,
                                                           bool mostRecentIsToday) {
    if (!(timeLeft > 0) || days < 1) return std::nullopt;
    const DateTime noon = noonToday(now);
    // Seconds, negative once noon has passed: 10800 at 09:00 and -10800 at 15:00. The signs in the
    // tests below rest on this.
    const double untilNoon =
        static_cast<double>(noon.Ticks() - now.Ticks()) / Tovrik::TimeSpan::TicksPerSecond;
    // The half hour moves the window: an expiry from 11:30 up to 12:30 counts as the twelve
    // o'clock hour. At 09:00 with 10000 seconds left, 11:46:40 becomes 12:16:40, and the hour is
    // 12.
    const DateTime expiry = now.AddSeconds(static_cast<std::int64_t>(timeLeft) + 30 * 60);
    const bool hourIs12 = expiry.Hour() == 12;
    const DateTime nextDay = noon.AddSeconds(86400);
    if (!hourIs12) {
        // At 09:00 with 54000 seconds left, the expiry falls outside the twelve o'clock hour and
        // the time left exceeds the 10800 to noon. A player whose latest word is today's then gets
        // noon tomorrow, and one whose latest is older gets noon today. At 15:00 the second player
        // gets nothing, since noon is gone.
        if (mostRecentIsToday && timeLeft < untilNoon) return noon;
        if (mostRecentIsToday && timeLeft > untilNoon) return nextDay;
        if (!mostRecentIsToday && timeLeft > untilNoon && untilNoon > 0) return noon;
        return std::nullopt;
    }
    // With today's word done, 09:00 gives 13:00 today and 15:00 gives 13:00 tomorrow. Exactly noon
    // counts as past and also gives tomorrow.
    if (mostRecentIsToday) return untilNoon > 0 ? noon.AddSeconds(3600) : nextDay.AddSeconds(3600);
    // Without today's word, this holds only between noon and 13:00: at 12:20 untilNoon is -1200,
    // and adding 3600 leaves 2400, so the reminder is 13:00 today. At 09:00 or 15:00 there is
    // none.
    if (untilNoon < 0 && untilNoon + 3600 > 0) return noon.AddSeconds(3600);
    return std::nullopt;
}

// Sets up to three reminders, each decided on its own: the running event, the daily word and the
// call to return. Times are handed on without checking whether they have passed, because
// ScheduleNotification does that for all three.
void HouseKeeper::ScheduleLocalNotificationsIfNecessarry() {
    const bool dailyWordOn = DailyWordReminderOn(onlineSetting("enable_local_notifications"));
    const DateTime now = ProfileClock::NowLocal();
    const std::string title = Strings::Get(StringID::LOCAL_NOTIFICATION_TITLE);
    // The event's reminder is for noon today, so leaving the game in the afternoon sets none. An
    // event the player has already tried needs no reminder.
    if (TGEventsManagerController::instance().CallIsAnyEventActive()) {
        const auto message = GetLocalNotificationEvent();
        if (!TGEventsManagerController::instance().HasTheCurrentEventBeenTried())
            ScheduleNotification(noonToday(now), title, message.value_or(""));
    }
    if (dailyWordOn) {
        // The expiry is stored in UTC, so the time left is measured against the UTC clock.
        const PlayerInfoMissions& missions = PlayerInfo::Instance().Missions();
        const auto timeLeft = static_cast<double>(missions.dailyWordTimeLeftSeconds());
        bool mostRecentIsToday = false;
        // The call also fills mostRecentIsToday, so it has to come before DailyWordReminderTime
        // reads that flag.
        const int days = missions.GetDailyWordDaysInARow(mostRecentIsToday);
        if (auto when = DailyWordReminderTime(now, timeLeft, days, mostRecentIsToday))
            ScheduleNotification(*when, title, GetLocalNotificationMessage());
    }
    const PlayerInfo& p = PlayerInfo::Instance();
    // The call to return is set only while the feature is on, its popup cannot be shown yet and no
    // receive id above 0 is stored.
    if (OnlineSettings::instance().IsWelfareOn_HuiLiu() && !WelfarePopup::CanShow_HuiLiu() &&
        p.Get<ProfileKey::Welfare_HuiLiu_ReceiveID>().Value() <= 0) {
        // Counted from the last login, not from now. The hours are widened to 64 bits before the
        // multiplication; 48 hours, for instance, make 172800 seconds.
        const DateTime when = p.Get<ProfileKey::Welfare_HuiLiu_LastLoginTime>().Value().AddSeconds(
            static_cast<std::int64_t>(WelfarePopup::HuiLiuPopupTotalHours) * 3600);
        ScheduleNotification(when, title, Strings::Get(StringID::LOCAL_NOTIFICATION_MESSAGE_RETURN));
    }
}

void HouseKeeper::ScheduleNotification(DateTime time, const std::string& title, const std::string& message) {
    // A reminder whose time has passed is dropped, not moved to the next day.
    if (!(time > ProfileClock::NowLocal())) return;
    notifications().ScheduleLocalNotification(time, title, message, "cpush.wav");
}

// Joins the event's own title to the common sentence with nothing between them, so any spacing
// must come from the texts. An event type without a case gives nullopt. An unreadable board does
// too, while an unreadable character falls back to the common sentence alone.
std::optional<std::string> HouseKeeper::GetLocalNotificationEvent() {
    const std::string common = Strings::Get(StringID::EVENTS_POPUP_DESCRIPTION_TITLE_EVENT);
    const std::string element = TGEventsManagerController::UnlockedElementNameForCurrentEvent();
    switch (TGEventsManagerController::ActiveEventType()) {
        case TGEventType::SpecialPowerBoard:
        case TGEventType::ExpiredLimitedBoard: {
            // The element comes from the online settings as text, so it may be a member's name or
            // its number.
            auto board = enumFromSetting<Rovurirediz::BoardType>(element);
            if (!board) {
                eng::Log::warning("Wrong Online Setting for Special Power Board");
                return std::nullopt;
            }
            const std::string n = boardName(*board);
            // Here the common sentence is fetched again with the board's name as its argument; the
            // other cases use the one fetched at the top without any.
            return Strings::Get(StringID::EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD_EVENT, {n}) +
                   Strings::Get(StringID::EVENTS_POPUP_DESCRIPTION_TITLE_EVENT, {n});
        }
        case TGEventType::ExpiredLimitedCharacter:
        case TGEventType::CharacterDay: {
            auto character = enumFromSetting<Characters::CharacterType>(element);
            if (!character) {
                eng::Log::warning("Wrong Online Setting for Special Power Board");
                return common;
            }
            return Strings::Get(StringID::EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR_EVENT,
                                {characterName(*character)}) +
                   common;
        }
        case TGEventType::BiggerJackpot:
            return Strings::Get(StringID::EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT_EVENT) + common;
        case TGEventType::MysteryPowerup:
            return Strings::Get(StringID::MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE_EVENT) + common;
        case TGEventType::CharacterName:
            return Strings::Get(StringID::EVENTS_POPUP_DESCRIPTION_TITLE_CHARACTER_NAME_EVENT) + common;
        default:
            return std::nullopt;
    }
}

std::string HouseKeeper::GetLocalNotificationMessage() {
    // The reward is looked up by the stored number of days in a row, so the message follows the
    // player's progress at the moment of scheduling.
    const auto reward = DailyWord::GetRewardForDay(PlayerInfo::Instance().Get<ProfileKey::DailyWordInRow>());
    switch (reward.type) {
        case DailyWord::DailyWordRewardType::MysteryBox:
            return Strings::Get(StringID::LOCAL_NOTIFICATION_MESSAGE_SMB);
        case DailyWord::DailyWordRewardType::Coins:
            return Strings::Get(StringID::LOCAL_NOTIFICATION_MESSAGE_COINS, {std::to_string(reward.coins)});
        default:
            return Strings::Get(StringID::LOCAL_NOTIFICATION_MESSAGE_COINS, {"0"});
    }
}

void HouseKeeper::CancellAllLocalNotifications() {
    notifications().CancelAllNotifications();
}

// ---- daily usage reports ----------------------------------------------------------------------------

bool HouseKeeper::didUserReturnOnTheSameDay() {
    PlayerInfo& p = PlayerInfo::Instance();
    // With no date stored, today's is written and the answer is true, so the first call on a new
    // profile sends no report.
    if (p.lastPlayDate().empty()) {
        p.lastPlayDate(ProfileClock::GeneralDateTime(ProfileClock::NowLocal()));
        return true;
    }
    auto last = ProfileClock::ParseDateTime(p.lastPlayDate());
    return last && last->DayOfYear() == ProfileClock::NowLocal().DayOfYear();
}

// Returns whole days, 0 for the same day, and -1 where no count can be given: no stored date, an
// unreadable one, one later than now, or one from before last year. The caller acts on 1 and
// above, so 0 and -1 both leave the date and the event alone.
int HouseKeeper::getNumberOfDaysSinceLastPlay() {
    PlayerInfo& p = PlayerInfo::Instance();
    const DateTime now = ProfileClock::NowLocal();
    if (p.lastPlayDate().empty()) {
        p.lastPlayDate(ProfileClock::GeneralDateTime(now));
        return -1;
    }
    auto last = ProfileClock::ParseDateTime(p.lastPlayDate());
    if (!last) return -1;
    if (now.Year() < last->Year()) return -1;
    if (now.Year() == last->Year())
        return now.DayOfYear() < last->DayOfYear() ? -1 : now.DayOfYear() - last->DayOfYear();
    // Over a new year the day numbers are joined by adding 365: from day 360 to day 3 is 3 - 360 +
    // 365 = 8. The result is capped at 365.
    if (now.Year() == last->Year() + 1) return std::min(now.DayOfYear() - last->DayOfYear() + 365, 365);
    return -1;
}

void HouseKeeper::PostFlurryEventsOnceADay() {
    if (didUserReturnOnTheSameDay()) return;
    RegisterDailyCoinsAmount();
    const int n = getNumberOfDaysSinceLastPlay();
    // The date moves on only when at least one day has passed, and it is that new date which makes
    // the next call on the same day return at the top.
    if (n >= 1) {
        PlayerInfo::Instance().lastPlayDate(ProfileClock::GeneralDateTime(ProfileClock::NowLocal()));
        Flurry::LogEventWithAParameter("Days passed since last play", "Result", std::to_string(n));
    }
}

void HouseKeeper::RegisterDailyCoinsAmount() {
    const int c = PlayerInfo::Instance().amountOfCoins();
    std::string value;
    // The step grows with the amount, so each band has at most ten ranges: 4200 coins report "4000
    // - 5000", 45000 report "40000 - 50000" and 1600000 report "1500000 - 2000000". The bounds
    // also keep the total within the ten steps RoundUpToTargetValue tries.
    if (c <= 10000)
        value = RoundUpToTargetValue(c, 1000);
    else if (c <= 100000)
        value = RoundUpToTargetValue(c, 10000);
    else if (c <= 1000000)
        value = RoundUpToTargetValue(c, 100000);
    else if (c <= 3000000)
        value = RoundUpToTargetValue(c, 500000);
    else
        value = "3000000+";
    Flurry::LogEventWithAParameter("Daily report of coins", "Amount", value);
}

// Takes the first of ten ranges whose upper end reaches the total, so an upper end belongs to its
// own range: with a factor of 1000, 5000 gives "4000 - 5000" and 5001 gives "5000 - 6000". Zero
// and negative totals give "0 - 1000", and a total above ten factors gives an empty text.
std::string HouseKeeper::RoundUpToTargetValue(int total, int factor) {
    for (long long k = 1; k <= 10; ++k) {
        // k is a long long, so both products are worked out in 64 bits and a large factor does not
        // overflow an int.
        const long long low = (k - 1) * factor, high = k * factor;
        if (high >= total) return std::to_string(low) + " - " + std::to_string(high);
    }
    return "";
}

void HouseKeeper::UnlockFlamingoBoard() {
    // Asks before unlocking, so a board the player already has is left untouched.
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    if (!boards.isHoverboardUnlocked(Rovurirediz::BoardType::flamingo))
        boards.UnlockHoverboard(Rovurirediz::BoardType::flamingo, false);
}

void HouseKeeper::CreateAndroidFlurryGameObject() {
    // Needs a current engine: unlike realtimeSinceStartup, it does not ask hasCurrent first.
    eng::World& world = eng::Engine::current().world();
    world.keepAcrossScenes(world.create(ANDROID_FLURRY_GAMEOBJECT_NAME));
}
