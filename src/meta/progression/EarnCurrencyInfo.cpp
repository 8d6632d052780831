/*
 * Decides which coin offers are still open, pays them and remembers the claims. The claims are
 * held in one array in memory, in the order of kProfiles, filled from the profile's text on first
 * use and written back as a whole whenever one is set. Trigger handles a press: it asks
 * ShouldShowInGUI, pays, records the claim and then opens the page. Because the array is kept,
 * ResetProfileData has to run when the profile changes, or the old claims stay in force.
 */
#include "meta/progression/EarnCurrencyInfo.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"

namespace EarnCurrencyInfo {
namespace {
// The makers' own pages on each network, as the build ships them.
const std::array<EarnCurrencyProfile, kEarnerCount> kProfiles{{
    {Id::VideoAd, Type::VideoAd, Repeatability::Forever, 100, "EARN_COINS_SPONSORED_VIDEO",
     "EARN_COINS_SPONSORED_VIDEO_DESCRIPTION", "icon_coinPack_1", "",
     ONLINESETTINGS_VIDEOADS_DEFAULTREWARD_KEY},
    {Id::FacebookTovrik, Type::OpenURL, Repeatability::Once, 300, "EARN_COINS_TOVRIK_FACEBOOK",
     "EARN_COINS_TOVRIK_FACENOOK_DESCRIPTION", "icon_coinPack_1", "https://www.facebook.com/TovrikGames", ""},
    {Id::FacebookNorvak, Type::OpenURL, Repeatability::Once, 300, "EARN_COINS_NORVAK_FACEBOOK",
     "EARN_COINS_NORVAK_FACEBOOK_DESCRIPTION", "icon_coinPack_1", "https://www.facebook.com/NorvakStudio",
     ""},
    {Id::TwitterTovrik, Type::OpenURL, Repeatability::Once, 300, "EARN_COINS_TOVRIK_TWITTER",
     "EARN_COINS_TOVRIK_TWITTER_DESCRIPTION", "icon_coinPack_1", "https://twitter.com/TovrikGames", ""},
    {Id::TwitterNorvak, Type::OpenURL, Repeatability::Once, 300, "EARN_COINS_NORVAK_TWITTER",
     "EARN_COINS_NORVAK_TWITTER_DESCRIPTION", "icon_coinPack_1", "https://twitter.com/NorvakStudio", ""},
    {Id::YoutubeTovrik, Type::OpenURL, Repeatability::Once, 300, "EARN_COINS_TOVRIK_YOUTUBE",
     "EARN_COINS_TOVRIK_YOUTUBE_DESCRIPTION", "icon_coinPack_1", "https://www.youtube.com/@TovrikGames", ""},
    {Id::YoutubeNorvak, Type::OpenURL, Repeatability::Once, 300, "EARN_COINS_NORVAK_YOUTUBE",
     "EARN_COINS_NORVAK_YOUTUBE_DESCRIPTION", "icon_coinPack_1", "https://www.youtube.com/@NorvakStudio", ""},
}};

// Two levels of absence: an empty outer optional means the profile has not been read yet, an empty
// inner one that the earner is unclaimed. An inner empty string is a claim.
std::optional<std::array<std::optional<std::string>, kEarnerCount>>& Records() {
    static std::optional<std::array<std::optional<std::string>, kEarnerCount>> records;
    return records;
}

// The index is a position in kProfiles, not an Id value: the video ad is at 0 although its Id is
// 8.
bool Valid(int i) {
    return i >= 0 && i < kEarnerCount;
}
}  // namespace

const std::array<EarnCurrencyProfile, kEarnerCount>& profiles() {
    return kProfiles;
}

// "FacebookTovrik=1.2;" splits into "FacebookTovrik", "1.2" and an empty part, which gives index 1
// the record "1.2".
void InitProfileDataArrayIfNeeded() {
    auto& records = Records();
    if (records) return;
    // Made before the text is looked at, so an empty text also counts as read and callers may
    // dereference Records() after this call.
    records.emplace();
    const std::string& text = PlayerInfo::Instance().earnCurrenyData();
    if (text.empty()) return;
    std::vector<std::string_view> parts;
    std::string_view s = text;
    std::size_t start = 0;
    // Runs one past the end so that the end closes the last part as a separator would.
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == DATA_PROFILE_SUB_SPLIT[0] || s[i] == DATA_PROFILE_MAIN_SPLIT[0]) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    // Steps by one part, not two, so a malformed entry cannot shift the pairing of those after it.
    // The bound keeps parts[i + 1] valid, and if a name occurs twice the later record wins.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto id = EnumFromName<Id>(parts[i]);
        // A part that begins with a digit, as a version does, is never taken for a name. The 'x'
        // stands in for an empty part, which has no first character to read.
        if (!id || std::isdigit(static_cast<unsigned char>(parts[i].empty() ? 'x' : parts[i][0]))) continue;
        // Searched by id because the table is not in Id order. Review and AdColony are valid names
        // without a table entry, so their records are dropped.
        for (int k = 0; k < kEarnerCount; ++k)
            if (kProfiles[static_cast<std::size_t>(k)].id == *id)
                (*records)[static_cast<std::size_t>(k)] = std::string(parts[i + 1]);
    }
}

// The online setting wins only as a positive integer. For the video ad "250" gives 250, while a
// missing setting, "abc", "0" or "-5" gives the default 100; only the unreadable text is logged as
// an error.
int EarnCurrencyProfile::GetAmountOfCoins() const {
    if (overrideAmountOfCoinsOnlineSettingKey.empty()) return defaultAmountOfCoins;
    std::string value;
    if (!OnlineSettings::instance().TryGetValue(overrideAmountOfCoinsOnlineSettingKey, value))
        return defaultAmountOfCoins;
    const std::optional<int32_t> amount = Globals::TryParseInt(value);
    if (!amount) {
        eng::Log::error("EarnCurrencyProfile ERROR: Unable to parse int from onlinesetting " +
                        std::string(overrideAmountOfCoinsOnlineSettingKey) + ": " + value);
        return defaultAmountOfCoins;
    }
    return *amount > 0 ? *amount : defaultAmountOfCoins;
}

// Nothing is returned both for an index out of range and for an unclaimed earner; a caller that
// must tell them apart checks the index itself.
std::optional<std::string> GetProfileData(int i) {
    InitProfileDataArrayIfNeeded();
    return Valid(i) ? (*Records())[static_cast<std::size_t>(i)] : std::nullopt;
}

bool ShouldShowInGUI(int i) {
    if (!Valid(i)) return false;
    const auto& p = kProfiles[static_cast<std::size_t>(i)];
    if (p.repeatability == Repeatability::Forever) return true;
    // A claim made while the bundle version read empty is recorded as the empty text: it is a claim all
    // the same, and only an earner without a record is unclaimed.
    const auto record = GetProfileData(i);
    if (!record) return true;
    // A Once earner with a record stays hidden for good. A OncePerVersion earner recorded under
    // "1.2" is hidden while the bundle is "1.2" and shows again under "1.3".
    return p.repeatability == Repeatability::OncePerVersion &&
           *record != Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// Gives 7 for a profile without claims and 1 once the six pages are claimed, as the video ad is a
// Forever earner.
int GetNumberOfVisibleEarners() {
    int n = 0;
    for (int i = 0; i < kEarnerCount; ++i) n += ShouldShowInGUI(i) ? 1 : 0;
    return n;
}

// The text is rebuilt from the whole array, so the stored claims must be loaded first or they
// would be overwritten. The data must hold neither ";" nor "=", which would split it on the next
// read. Empty data is written as "FacebookTovrik=;" and reads back as a claim.
void SetAndSaveProfileData(int i, const std::string& data) {
    if (!Valid(i)) return;
    InitProfileDataArrayIfNeeded();
    (*Records())[static_cast<std::size_t>(i)] = data;
    std::string text;
    for (int k = 0; k < kEarnerCount; ++k)
        if (const auto& r = (*Records())[static_cast<std::size_t>(k)])
            text.append(NameOf(kProfiles[static_cast<std::size_t>(k)].id))
                .append(DATA_PROFILE_SUB_SPLIT)
                .append(*r)
                .append(DATA_PROFILE_MAIN_SPLIT);
    PlayerInfo::Instance().earnCurrenyData(text);
    eng::Log::info("EarnCurrenyInfo: Saving profile data: " + text);
}

// An index out of range is refused like a claimed earner, since ShouldShowInGUI is false for both.
// A press on the video ad passes the check but neither pays coins nor records a claim here.
void Trigger(int i) {
    if (!ShouldShowInGUI(i)) {
        eng::Log::error("An already trigerred coin earner button has been pressed!");
        return;
    }
    const auto& p = kProfiles[static_cast<std::size_t>(i)];
    {
        // The coins and the claim that hides the earner reach the file in the same write.
        const PlayerInfo::SaveBatch oneWrite;
        PlayerInfo& profile = PlayerInfo::Instance();
        if (p.type == Type::OpenURL) {
            const int coins = p.GetAmountOfCoins();
            if (coins > 0) profile.amountOfCoins(profile.amountOfCoins() + coins);
        } else if (p.type != Type::VideoAd) {
            eng::Log::error("Unhandled earner type: " + std::to_string(static_cast<int>(p.type)));
        }
        // A Forever earner gets no record, as ShouldShowInGUI would not look at it.
        if (p.repeatability != Repeatability::Forever)
            SetAndSaveProfileData(i, Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
        profile.SaveIfDirty();
    }
    // The pages are product settings; an earner without one opens nothing.
    if (p.type == Type::OpenURL && !p.url.empty()) eng::Application::openURL(std::string(p.url));
}

// Empties only the copy in memory. The profile's text stays, and the next query or claim reads it
// again.
void ResetProfileData() {
    Records().reset();
}

}  // namespace EarnCurrencyInfo
