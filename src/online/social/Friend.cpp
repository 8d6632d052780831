/*
 * Works out a friend's name, picture, id and uncollected games from whichever profiles are
 * attached, and tells subscribers when the friend changes. The lookups share one order, Facebook
 * before Game Center, and stop at the first profile present even if its field is empty. The
 * cash-in count is read and repaired in the shared status object, so other holders of that object
 * see the repair.
 */
#include "online/social/Friend.h"

#include "engine/core/Log.h"

// The index is the rank itself: 0 gives an empty text, 4 gives "IV", and 20 is the last valid
// index.
const std::array<std::string_view, 21> Friend::romanRanks = {
    "",   "I",   "II",   "III", "IV", "V",   "VI",   "VII",   "VIII", "IX", "X",
    "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX",  "XX"};

std::string_view Friend::medalSpriteString(Medal medal) {
    switch (medal) {
        case Medal::bronze:
            return "icon_medal_bronze";
        case Medal::silver:
            return "icon_medal_silver";
        case Medal::gold:
            return "icon_medal_gold";
        case Medal::none:
            break;
    }
    return "";
}

std::optional<std::string> Friend::name() const {
    if (fbProfile) return fbProfile->name;
    if (gcProfile) return gcProfile->alias;
    if (offlineProfile) return offlineProfile->name;
    eng::Log::error("Friend not initialized");
    return std::nullopt;
}

void Friend::name(std::string value) {
    if (fbProfile) return;
    if (!offlineProfile) offlineProfile = std::make_shared<OfflineProfile>();
    offlineProfile->name = std::move(value);
}

std::shared_ptr<eng::Texture2D> Friend::image() const {
    if (fbProfile) return fbProfile->image;
    if (gcProfile) return gcProfile->image;
    return nullptr;
}

int32_t Friend::relation() const {
    int32_t r = 0;
    if (fbProfile) r |= RELATION_FACEBOOK_MASK;
    if (gcProfile) r |= RELATION_GAMECENTER_MASK;
    // The masks are separate bits, so a friend with both profiles gives 3 and one with neither
    // gives 0.
    return r;
}

std::optional<std::string> Friend::id() const {
    if (fbProfile) return fbProfile->id;
    if (gcProfile) return gcProfile->id;
    return std::nullopt;
}

int32_t Friend::gamesToCashIn() {
    // Friends of the cached leaderboard carry no status and are never cashed in.
    if (!status) return 0;
    // With 12 games played and 9 cashed in, 3 are left to collect.
    if (games >= status->gamesCashedIn) return games - status->gamesCashedIn;
    eng::Log::warning("CashedIn more runs that games run. " + std::to_string(games) +
                      " <-GAMES,gamesToCashIn-> " + std::to_string(status->gamesCashedIn));
    // If the count fell to 5 with 9 cashed in, 9 becomes 5, so the next game played counts as 1
    // again.
    status->gamesCashedIn = games;
    return 0;
}

uint64_t Friend::AddUpdatedHandler(UpdatedHandler handler) {
    // Real ids start at 1, so 0 tells the caller that nothing was registered.
    if (!handler) return 0;
    const uint64_t id = nextHandlerId_++;
    _updatedHandler.emplace_back(id, std::move(handler));
    return id;
}

void Friend::RemoveUpdatedHandler(uint64_t id) {
    for (auto it = _updatedHandler.begin(); it != _updatedHandler.end(); ++it) {
        if (it->first != id) continue;
        _updatedHandler.erase(it);
        return;
    }
}

void Friend::InvokeUpdatedHandler() {
    // A copy: a row may unsubscribe (or be destroyed) while it is told.
    const auto handlers = _updatedHandler;
    // A handler removed during this round is still called if its turn had not come; one added
    // waits for the next round.
    for (const auto& [id, handler] : handlers) handler();
}
