/*
 * Fills the account managers, the player profile and a few globals with sample data so that the
 * account screens have something to show without a server. Most of the seeding functions take a
 * reply from SampleReplies, with times worked out from the current clock where the sample needs
 * them, and hand it to the manager that takes in such replies. PrepareProfile and FinishProfile
 * work on the profile cards and store the same sample profile under two different ids. What is
 * seeded stays in singletons and static fields after each call returns.
 */
#include "app/previews/AccountPreview.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/previews/Previews.h"
#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/platform/WallClock.h"
#include "events/activities/SpecificActivity.h"
#include "framework/text/DateTime.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "online/account/NoticeManager.h"
#include "online/account/mail/MailDetailPopup.h"
#include "online/account/mail/MailManager.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"

namespace accountpreview {

namespace {

constexpr const char* kSampleNoticePicture = "http://127.0.0.1/pictures/notice-1";

// A notice download's reply (open for all time), taken in by a phone with a SIM card (notices show
// only there).
void DeliverNotices(const char* reply) {
    // The reply is passed on by address and lives only until this function returns, so the
    // callback has to take what it needs during the call.
    const auto notices = SampleReplies::Get("Notice", reply);
    Globals::hasSIM = true;
    NoticeManager::Instance().OnRequestNoticeCallback(0, 0, &notices);
}

// The notices' picture, in the picture cache.
void CacheNoticePicture() {
    previews::CacheSamplePicture(std::filesystem::path("Textures") / "Halvex_logo.png", kSampleNoticePicture);
}

// A sample server profile for the profile cards: a fresh profile has no server to ask.
PlayerInfoData SampleProfile() {
    // Fields not named here keep the defaults of PlayerInfoData. The figures are chosen to agree:
    // the month's rank 37 is behind the best rank 12, and PVP level 3 is below the highest level
    // 5.
    PlayerInfoData d;
    d.level = 24, d.maxScore = 186420, d.highScoreMonthRank = 37, d.highScoreMaxRank = 12;
    d.topRunWeekTrophy = 2, d.topRunMaxTrophy = 1, d.realPvpLevel = 3, d.realPvpMaxLevel = 5;
    d.hasCharacters = 9, d.hasRovurirediz = 6, d.hasTreasures = 3;
    // The profile holds the character and the board as plain int32 numbers, hence the casts from
    // the enums.
    d.currentCharacter = static_cast<int32_t>(Characters::CharacterType::spike);
    d.currentHoverboard = static_cast<int32_t>(Rovurirediz::BoardType::normal);
    d.wearTreasure = std::vector<std::string>{"10003", "", "20001"};
    d.SuperVIP = 1, d.Revive = 1;
    return d;
}

}  // namespace

void SeedMail() {
    // Milliseconds become whole seconds, the unit of the offsets below, where a day is 86400. With
    // now at 1000000000, yesterday is 999913600 and sixDaysAgo is 999481600.
    const int64_t now = eng::WallClock::nowUtcMs() / 1000;
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    // The manager's own success constant marks the reply as a good one, so the sample follows any
    // change of that code.
    reply.contentCode = MailManager::kSuccessCode;
    reply.jsonData = SampleReplies::Get("Mail", "mailList",
                                        {{"today", now},
                                         {"yesterday", now - 86400},
                                         {"threeDaysAgo", now - 3 * 86400},
                                         {"sixDaysAgo", now - 6 * 86400}});
    MailManager::Instance().OnRequestMailDataCallback(reply);
    // Has to follow the callback above, as it changes a mail of the list just taken in.
    MailManager::Instance().ChangeState("s4", MailState::MarkRead);
    // The picture is cached under the head address with 96 appended, so the sample covers that one
    // variant of the address.
    previews::CacheSamplePicture(std::filesystem::path("Textures") / "Halvex_logo.png",
                                 std::string(previews::kSampleHeadUrl) + "96");
    // The popup reads its mail from static fields. If the list has no mail "s1" the pointer is
    // null and both fields stay as they were, so HasMail is raised only together with real
    // content.
    if (const MailData* first = MailManager::Instance().GetMailData("s1")) {
        MailDetailPopup::MailData = *first;
        MailDetailPopup::HasMail = true;
    }
}

// The flag chooses between two sample replies; nothing is sorted here, so the order of the notices
// is the one written in the sample.
void SeedNotices(bool pictureFirst) {
    DeliverNotices(pictureFirst ? "newsPictureFirst" : "news");
    NoticeManager::Instance().CheckNotice();
    CacheNoticePicture();
}

void SeedShopNotices() {
    DeliverNotices("shop");
    CacheNoticePicture();
}

namespace {
// The online settings a sample holds, its texts in the chosen language as the settings server sends them.
void SetSettingsFrom(const SampleReplies::Json& sample) {
    // A sample that is not a JSON object leaves the current settings untouched.
    if (!sample.is_object()) return;
    std::map<std::string, std::string> settings;
    // Settings are text only: an entry whose value is a number, a flag or a nested object is
    // dropped, not converted.
    for (const auto& [key, value] : sample.items())
        if (value.is_string()) settings[key] = value.get<std::string>();
    OnlineSettings::SetForTests(settings);
}
}  // namespace

void SeedPublicNotice() {
    // Packs a date into one decimal number that sorts by time: 5 March 2024 gives 20240000 + 300 +
    // 5 = 20240305.
    auto yyyymmdd = [](const Tovrik::DateTime& d) { return d.Year() * 10000 + d.Month() * 100 + d.Day(); };
    const Tovrik::DateTime today = ProfileClock::NowLocal();
    // The seven days are added to the date before it is packed, so month ends roll over: from
    // 20240128 the end is 20240204, where adding 7 to the packed number would give 20240135, which
    // is no date. Both ends go in as text.
    const auto sample =
        SampleReplies::Get("Notice", "publicNotice",
                           {{"start", std::to_string(yyyymmdd(today))},
                            {"end", std::to_string(yyyymmdd(today + Tovrik::TimeSpan::FromDays(7)))}});
    SetSettingsFrom(sample);
}

void SeedUpdateApp() {
    SetSettingsFrom(SampleReplies::Get("Notice", "updateApp"));
}

void SeedActivities() {
    const int64_t now = eng::WallClock::nowUtcMs() / 1000;
    // The window runs from a day before now to a week after it, so the activity is under way
    // whenever the preview is opened.
    SpecificActivity::Instance().LoadData(SampleReplies::Get(
        "Activity", "scoreActivity", {{"now", now}, {"start", now - 86400}, {"end", now + 7 * 86400}}));
    // The first item is shown as finished. The list is checked first because indexing an empty one
    // is undefined.
    if (!SpecificActivity::Instance().listActivityItems.empty())
        SpecificActivity::Instance().listActivityItems[0].hasFinished = true;
}

// Other names return before anything is changed, so this may be called for any screen.
void PrepareProfile(const std::string& name) {
    if (name != "PlayerInfoPopup" && name != "MyInfoPopup" && name != "MyAccountPopup" &&
        name != "MyAvatarPopup" && name != "MyInfoScreen")
        return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    profile.corvalaUserId("20251230");
    // The owned frames are a bit mask: bits 0 and 2 are set, which is the value 5.
    profile.Boards().OwnedAvatarFrame(0b0101);
    profile.Boards().UsingAvatarFrame(3);
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    // The id must match the one in the rank record below, which ties the popup's record to this
    // stored profile.
    PlayerInfoManager::Instance().Store("10086", SampleProfile());
    PlayerInfoPopup::m_rankData =
        PlayerInfoPopup::PlayerRecord{"10086", "nimble", SampleReplies::Pick("跑酷达人", "Parkour Pro"), 1};
}

// Stores the sample under the player's own id, asked for at the time of the call, while
// PrepareProfile stores it under a fixed one. Only these two names need it; the others fall
// through without effect.
void FinishProfile(const std::string& name) {
    if (name == "MyInfoPopup" || name == "MyInfoScreen")
        PlayerInfoManager::Instance().Store(Corvala::_userid(), SampleProfile());
}

}  // namespace accountpreview
