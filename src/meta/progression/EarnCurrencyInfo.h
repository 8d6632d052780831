#pragma once
// The coin earners: offers that pay coins once for visiting one of the makers' pages, and the sponsored
// video, with how often each may be claimed. Claims are kept in the profile as "Name=bundleVersion;"
// entries. No screen lists the earners yet; these are the operations such a screen calls.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/EnumNames.h"

namespace EarnCurrencyInfo {

enum class Id {
    FacebookTovrik = 0,
    FacebookNorvak = 1,
    TwitterTovrik = 2,
    TwitterNorvak = 3,
    YoutubeTovrik = 4,
    YoutubeNorvak = 5,
    Review = 6,
    AdColony = 7,
    VideoAd = 8
};
enum class Type { OpenURL = 0, VideoAd = 1 };
enum class Repeatability { Once = 0, OncePerVersion = 1, Forever = 2 };

inline constexpr int VIDEO_AD_DEFAULT_REWARD = 100;
inline constexpr const char* ONLINESETTINGS_VIDEOADS_DEFAULTREWARD_KEY = "videoads_defaultreward";
// The claim record's separators: between entries, and between an earner's name and its record.
inline constexpr std::string_view DATA_PROFILE_MAIN_SPLIT = ";";
inline constexpr std::string_view DATA_PROFILE_SUB_SPLIT = "=";
inline constexpr std::array<std::string_view, 2> DATA_PROFILE_ALL_SPLITS{DATA_PROFILE_SUB_SPLIT,
                                                                         DATA_PROFILE_MAIN_SPLIT};

struct EarnCurrencyProfile {
    Id id;
    Type type;
    Repeatability repeatability;
    int defaultAmountOfCoins;
    std::string_view title;
    std::string_view desc;
    std::string_view iconName;
    std::string_view url;
    std::string_view overrideAmountOfCoinsOnlineSettingKey;
    int GetAmountOfCoins() const;
};

inline constexpr int kEarnerCount = 7;
const std::array<EarnCurrencyProfile, kEarnerCount>& profiles();

// True for a Forever earner, for one without a claim record, and for a OncePerVersion one claimed in
// another bundle version. An empty record (claimed while the bundle version read empty) is a claim.
bool ShouldShowInGUI(int profileIndex);
int GetNumberOfVisibleEarners();
std::optional<std::string> GetProfileData(int profileIndex);
void Trigger(int profileIndex);
void SetAndSaveProfileData(int profileIndex, const std::string& data);
// Reads the claim records from the profile's text, once: each earner named there gets the record after
// its name; the others stay unclaimed.
void InitProfileDataArrayIfNeeded();
// Reads the claims from the profile again (a new profile; tests).
void ResetProfileData();

}  // namespace EarnCurrencyInfo

template <>
struct Tovrik::Common::EnumNames<EarnCurrencyInfo::Id> {
    using E = EarnCurrencyInfo::Id;
    static constexpr std::array<std::pair<E, std::string_view>, 9> entries{{
        {E::FacebookTovrik, "FacebookTovrik"},
        {E::FacebookNorvak, "FacebookNorvak"},
        {E::TwitterTovrik, "TwitterTovrik"},
        {E::TwitterNorvak, "TwitterNorvak"},
        {E::YoutubeTovrik, "YoutubeTovrik"},
        {E::YoutubeNorvak, "YoutubeNorvak"},
        {E::Review, "Review"},
        {E::AdColony, "AdColony"},
        {E::VideoAd, "VideoAd"},
    }};
};
