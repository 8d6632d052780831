// The small social actions of the friend rows: poke, brag notes, feed posts and achievement progress.
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsManager.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"

// Records a poke in the missions, the friend's saved status and the analytics, and turns scores
// into Facebook feed dialogs and analytics events. A poke passes from Poke to SetPokeFirstTime,
// which stamps the status and marks the social data dirty so that a later Save has something to
// write. A brag runs from BragFacebook through BeatenFriends, which picks and orders the names, to
// BragCaption, which words them. Both feed dialogs need an open Facebook session with no
// permission request running.
void SocialManager::Poke(Friend& friendRef) {
    MissionsManager::Instance().PlayerDidThis(MissionTarget::PokeFriend, 1);
    pokeFriend(friendRef.userid);
    SetPokeFirstTime(friendRef);
    Flurry::LogEvent("Social friend poked");
}

void SocialManager::SetPokeFirstTime(Friend& friendRef) {
    // A status made here is also held by the status table, so the time written through this
    // pointer is what Save stores.
    if (!friendRef.status) friendRef.status = GetOrCreateStatus(friendRef.userid);
    // Overwritten on each call, so it holds the latest poke and not the first one.
    friendRef.status->lastPokeTime = Tovrik::CDateTime::UtcNow();
    // Changing a status does not mark the data by itself; without this flag Load would reread the
    // file over the new time.
    _dirty = true;
}

void SocialManager::BragNotify(int32_t /*oldScore*/, const std::vector<std::shared_ptr<Friend>>* friends) {
    if (!friends) return;
    std::string ids, relations;
    for (const auto& f : *friends) {
        // Skips null entries, friends with no relation bits and the user id "0", so both lists
        // stay the same length.
        if (!f || f->relation() == 0 || f->userid == "0") continue;
        if (!ids.empty()) {
            ids += ';';
            relations += ';';
        }
        ids += f->userid;
        relations += std::to_string(f->relation());
    }
    // One value carries both lists, ids first: friends 12 and 34 with relations 1 and 2 give
    // "12;34;1;2". The reader has to split it at the middle.
    if (!ids.empty())
        Flurry::LogEventWithSeveralParameters("Social bragged", "ids;relations", ids + ";" + relations);
}

void SocialManager::AnnounceToFriends(int32_t relationsMask) {
    if (!_friends) return;
    std::string ids, relations;
    for (const auto& f : *_friends) {
        const int32_t shared = f->relation() & relationsMask;
        if (shared == 0) continue;
        if (!ids.empty()) {
            ids += ';';
            relations += ';';
        }
        ids += f->userid;
        relations += std::to_string(shared);
    }
}

// Keeps the friends with a Facebook profile whose score is strictly below bestScore, highest
// first; a null list gives an empty result. With a best of 500, scores 300, 450 and 500 come back
// as 450, 300.
std::vector<std::shared_ptr<Friend>> SocialManager::BeatenFriends(
    const std::vector<std::shared_ptr<Friend>>* friends, int32_t bestScore) {
    std::vector<std::shared_ptr<Friend>> beaten;
    if (!friends) return beaten;
    for (const auto& f : *friends)
        if (f && f->fbProfile && f->score < bestScore) beaten.push_back(f);
    // Stable, so friends with equal scores keep the order of the incoming list.
    std::stable_sort(beaten.begin(), beaten.end(),
                     [](const std::shared_ptr<Friend>& a, const std::shared_ptr<Friend>& b) {
                         return a->score > b->score;
                     });
    return beaten;
}

std::string SocialManager::BragCaption(int32_t bestScore, const std::vector<std::string>& names) {
    const std::string best = std::to_string(bestScore);
    const std::string device = GetDeviceTypeString();
    if (names.empty())
        return "I just scored " + best + " points dodging trains in Velmor Glidders on my " + device +
               ". Check it out!";
    std::string caption =
        "I just scored " + best + " points in Velmor Glidders on my " + device + " and beat " + names[0];
    // A single name needs no branch, as the sentence is already complete after names[0].
    if (names.size() == 2) {
        caption += " and " + names[1];
    } else if (names.size() == 3) {
        caption += ", " + names[1] + " and " + names[2];
    } else if (names.size() >= 4) {
        // Two names are spelled out and the rest counted: five names give "A, B and 3 others".
        // From four names on the count is at least 2, so the plural fits.
        caption += ", " + names[1] + " and " + std::to_string(names.size() - 2) + " others";
    }
    return caption;
}

void SocialManager::BragFacebook(const std::vector<std::shared_ptr<Friend>>* friends) {
    // A pending permission request also stops the dialog, and it logs the same message as a
    // missing session.
    if (!FacebookSession::HasOpenInstance() || _facebookPermissionRequestInProgress) {
        eng::Log::error("Not logged in to facebook");
        return;
    }
    const int32_t best = PlayerInfo::Instance().highestScore();
    std::vector<std::string> names;
    // A null or unbeaten friend list leaves names empty, which selects the caption without rivals.
    // BeatenFriends has already dropped friends without a profile, so its order is the caption's
    // order.
    for (const auto& f : BeatenFriends(friends, best))
        names.push_back(f->fbProfile ? f->fbProfile->fullName : std::string());
    FacebookFeedDialog({{"link", std::string(GAME_PAGE_URL)},
                        {"name", "New Velmor Glidders High Score"},
                        {"picture", std::string(GAME_ICON_URL)},
                        {"caption", BragCaption(best, names)},
                        {"description", "Download Velmor Glidders now"}},
                       &SocialManager::OnBragResult);
}

void SocialManager::RecommendAppFacebook() {
    if (!FacebookSession::HasOpenInstance() || _facebookPermissionRequestInProgress) {
        eng::Log::error("Not logged in to facebook");
        return;
    }
    // The access_token field is sent even when no token is held, then with an empty value.
    FacebookFeedDialog({{"link", std::string(GAME_PAGE_URL)},
                        {"name", "Velmor Glidders"},
                        {"picture", std::string(GAME_ICON_URL)},
                        {"caption", Strings::Get(std::string_view("FACEBOOK_RECOMMEND_CAPTION"))},
                        {"access_token", access_token.value_or(std::string())}},
                       &SocialManager::OnRecommendResult);
}

void SocialManager::ReportAchievement(const std::string& /*achievementId*/, float percentCompleted) {
    if (percentCompleted < 0.0f || percentCompleted > 100.0f) {
        char text[32];
        // to_chars writes no terminating zero, so the text is bounded by the returned end pointer.
        const auto end = std::to_chars(text, text + sizeof text, percentCompleted).ptr;
        eng::Log::error("SocialManager.ReportAchievement: percentCompleted has invalid value: " +
                        std::string(text, end) + " (must be >= 0  and <= 100)");
    }
}
