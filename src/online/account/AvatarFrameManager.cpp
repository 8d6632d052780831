/*
 * Keeps the ownership of avatar frames as bits of one integer in the profile and grants the two
 * collector frames by itself. Creating the manager subscribes to the unlock events for those of
 * the two not yet owned and counts once straight away. Each later unlock counts again, and
 * reaching CollectorCount ends that subscription and grants the frame. Every grant goes through
 * RewardAvatarFrame, which writes the mask, saves the profile and logs.
 */
#include "online/account/AvatarFrameManager.h"

#include <cstdint>
#include <memory>
#include <string>

#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"

namespace {
std::unique_ptr<AvatarFrameManager>& slot() {
    static std::unique_ptr<AvatarFrameManager> s;
    return s;
}
}  // namespace

AvatarFrameManager& AvatarFrameManager::instance() {
    if (!slot()) {
        slot() = std::make_unique<AvatarFrameManager>();
        // Runs once the slot is filled, so code reached from Init() that asks for instance() finds
        // this manager instead of building a second one.
        slot()->Init();
    }
    return *slot();
}

void AvatarFrameManager::ResetForTests() {
    slot().reset();
}

void AvatarFrameManager::Init() {
    PlayerInfo& p = PlayerInfo::Instance();
    // The player may own enough already: checked once now, then on every unlock until reached.
    if (!IsOwned(AvatarFrameId::Own_50_Characters)) {
        // The subscription is made before the count because a successful count resets it. The
        // other way round, a player who already owns 50 would get the frame and stay subscribed.
        characters_ = p.Collection().OnCharacterUnlocked.subscribeScoped(
            [this](Characters::CharacterType) { OnCharacterUnlocked(); });
        OnCharacterUnlocked();
    }
    if (!IsOwned(AvatarFrameId::Own_50_Rovurirediz)) {
        boards_ =
            p.Boards().OnBoardUnlocked.subscribeScoped([this](Rovurirediz::BoardType) { OnBoardUnlocked(); });
        OnBoardUnlocked();
    }
}

// Counts the whole catalogue afresh instead of adding one, so a repeated event cannot inflate the
// number. A count of 49 returns and 50 goes on.
void AvatarFrameManager::OnCharacterUnlocked() {
    int owned = 0;
    for (const auto c : Characters::characterOrder)
        owned += PlayerInfo::Instance().Collection().IsCollectionComplete(c);
    if (owned < CollectorCount) return;
    characters_.reset();
    RewardAvatarFrame(AvatarFrameId::Own_50_Characters);
}

void AvatarFrameManager::OnBoardUnlocked() {
    int owned = 0;
    for (const auto b : Rovurirediz::boardOrder)
        owned += PlayerInfo::Instance().Boards().isHoverboardUnlocked(b);
    if (owned < CollectorCount) return;
    boards_.reset();
    RewardAvatarFrame(AvatarFrameId::Own_50_Rovurirediz);
}

const std::map<int, AvatarFrameData>& AvatarFrameManager::FrameList() const {
    // Built once and kept for the rest of the program, so the pointers GetFrameData() hands out
    // stay valid.
    static const std::map<int, AvatarFrameData> frames = [] {
        std::map<int, AvatarFrameData> m;
        // Each integer from the first id to the last gets a record, so the frame ids must stay
        // contiguous between these two ends.
        for (int id = static_cast<int>(AvatarFrameId::NewYear_2019);
             id <= static_cast<int>(AvatarFrameId::Own_50_Rovurirediz); ++id) {
            const std::string n = std::to_string(id);
            m[id] = {id, "AVATAR_FRAME_" + n + "_TITLE", "AVATAR_FRAME_" + n + "_DESC", "AvatarFrame_" + n};
        }
        return m;
    }();
    return frames;
}

const AvatarFrameData* AvatarFrameManager::GetFrameData(int id) const {
    const auto it = FrameList().find(id);
    return it == FrameList().end() ? nullptr : &it->second;
}

std::string AvatarFrameManager::GetFrameSpriteName(int id) const {
    const AvatarFrameData* d = GetFrameData(id);
    return d ? d->spriteName : std::string();
}

int AvatarFrameManager::OwnershipBit(int id) {
    // Widening to 64 bits keeps id - 1 from overflowing for the smallest int. A remainder may be
    // negative, so 32 is added and the modulo taken again: id 0 gives -1 and then 31.
    return static_cast<int>(((static_cast<int64_t>(id) - 1) % 32 + 32) % 32);
}

bool AvatarFrameManager::IsAvatarFrameOwned(int id) const {
    return IsOwned(static_cast<AvatarFrameId>(id));
}

bool AvatarFrameManager::IsDefined(AvatarFrameId id) {
    const int v = static_cast<int>(id);
    return v >= static_cast<int>(AvatarFrameId::NewYear_2019) &&
           v <= static_cast<int>(AvatarFrameId::Own_50_Rovurirediz);
}

bool AvatarFrameManager::IsOwned(AvatarFrameId id) const {
    // Read as unsigned so that shifting down from bit 31 does not drag the sign along.
    const unsigned mask = static_cast<unsigned>(PlayerInfo::Instance().Boards().OwnedAvatarFrame());
    return ((mask >> OwnershipBit(static_cast<int>(id))) & 1u) != 0;
}

void AvatarFrameManager::RewardAvatarFrame(AvatarFrameId id) {
    if (IsOwned(id)) return;
    PlayerInfo& p = PlayerInfo::Instance();
    // Adds the one bit and keeps the others: a mask of 1 with frame 3 (bit 2) becomes 5. It must
    // be stored before SaveIfDirty() for the save to contain it.
    const unsigned mask =
        static_cast<unsigned>(p.Boards().OwnedAvatarFrame()) | (1u << OwnershipBit(static_cast<int>(id)));
    p.Boards().OwnedAvatarFrame(static_cast<int>(mask));
    p.SaveIfDirty();
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrameUnlock", std::to_string(static_cast<int>(id)));
}
