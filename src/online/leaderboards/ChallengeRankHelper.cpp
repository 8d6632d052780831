/*
 * Paints one row of a ranking list from a player record. Both InitFriend overloads flatten their
 * record into a Fill, and initData writes the widgets from it. They set _isLocalUser before
 * calling initData, which reads it for the VIP mark; RefreshNameLabel reads it again when the
 * nickname changes. Inside initData the order matters: general texts and colours come first, and
 * the challenge branch then overrides some of them. The challenge overload also keeps its record,
 * because OnClick takes the tapped player's data from it.
 */
#include "online/leaderboards/ChallengeRankHelper.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/AvatarFrameManager.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/duel/PVPManager.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipPopups.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/RTManager.h"

namespace {

// Switches the widget's whole node, and ignores an unlinked widget.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}

// Switches only the widget and leaves its node as it is. The medal placement in initData therefore
// has to test both states.
template <typename W>
void enable(W* w, bool on) {
    if (w) w->setEnabled(on);
}

void setColor(ui::Label* l, eng::Color c) {
    if (l) l->color = c;
}

// Last week's top-run medal of the local player: shown while last week's reward is not waiting.
int OwnMedal() {
    const Tournament& t = Tournament::Instance();
    // 6 stands for no medal. A rank of 3 gives 3 once the reward is collected, but 6 while it
    // still waits.
    return t.rankOfLastWeek >= 1 && t.rankOfLastWeek <= 5 && !t.HasReward() ? t.rankOfLastWeek : 6;
}

// Only 1 to 4 have a sprite. For anything else, including the 5 and 6 that OwnMedal can return,
// the null result tells initData to draw no medal.
const char* MedalSprite(int topRank) {
    switch (topRank) {
        case 1:
            return "icon_diamond_medal_big";
        case 2:
            return "icon_gold_medal";
        case 3:
            return "icon_silver_medal";
        case 4:
            return "icon_bronze_medal";
        default:
            return nullptr;
    }
}

}  // namespace

ChallengeRankHelper::RankLook ChallengeRankHelper::RankText(int rank) {
    if (rank == 0) return {Strings::Get(std::string_view("CHALLENGE_NORANK")), 80};
    const std::string digits = std::to_string(rank);
    if (rank >= 1 && rank <= 9) return {"  " + digits, 40};
    // Allows 20 units of width per character, so 57 gets 40 and 123 gets 60. A single digit,
    // padded with two blanks above, gets the same 40 as two digits.
    return {digits, 20 * static_cast<int>(digits.size())};
}

bool ChallengeRankHelper::CanShowOldRank() {
    // The comparison is strict: the end moment itself already counts as past.
    return ProfileClock::NowLocal() < oldRankEndTime();
}

bool ChallengeRankHelper::SetReward(ui::Sprite* sprite, int usingFrame) {
    if (!sprite) return false;
    const std::string name = AvatarFrameManager::instance().GetFrameSpriteName(usingFrame);
    // The node follows the lookup both ways, so a reused sprite hidden for one player comes back
    // for the next one who has a frame.
    sprite->node().activate(!name.empty());
    if (name.empty()) return false;
    sprite->spriteName = name;
    return true;
}

void ChallengeRankHelper::awake() {
    // The row can be told of a new nickname at any time after awake, so the handler tests its
    // reference before using it. The connection is kept in nickNameChanged_ until onDestroy resets
    // it.
    nickNameChanged_ = NickNamePopup::changedNickNameRefreshUI().subscribeScoped(
        [self = eng::Ref<ChallengeRankHelper>(this)] {
            if (self) self->RefreshNameLabel();
        });
}

void ChallengeRankHelper::onDestroy() {
    ClearRTData();
    nickNameChanged_.reset();
}

void ChallengeRankHelper::onDisable() {
    ClearRTData();
}

void ChallengeRankHelper::ClearRTData() {
    stopRoutines("SaveCameraViewToCharacter");
    stopRoutines("SaveCameraViewToHoverboard");
}

// Hides the oppo sprite each time the row is enabled; initData does not touch it.
void ChallengeRankHelper::onEnable() {
    show(oppo, false);
}

void ChallengeRankHelper::InitFriend(std::shared_ptr<const Chall::Interface::IChallengePlayer> kPlayer) {
    // A null record leaves the row exactly as it was, _initialized included.
    if (!kPlayer) return;
    m_challengePlayer = std::move(kPlayer);
    // Refers to the record now owned by the member; kPlayer has been moved from and must not be
    // read below.
    const Chall::Interface::IChallengePlayer& p = *m_challengePlayer;
    PlayerInfo& profile = PlayerInfo::Instance();
    Fill f;
    f.characterType = p.characterType();
    f.hoverboardType = p.hoverboardType();
    f.strName = p.Name();
    f.iRank = p.Rank();
    f.iScore = p.Score();
    f.isChallenge = true;
    _isLocalUser = p.UserId() == profile.corvalaUserId();
    if (_isLocalUser) {
        // initData shows the stored nickname for a player who has changed it. If that nickname is
        // empty here, it is refilled from the record first, or the row would have a blank name.
        if (profile.hadChangeNickName() && profile.playerNickName().empty()) profile.playerNickName(p.Name());
        // The local player's medal, VIP state, frame and avatar come from the local profile
        // instead of the ranking record.
        f.topRank = OwnMedal();
        f.superVIP = profile.DailyRecords().SuperVIP();
        f.usingFrame = profile.Boards().UsingAvatarFrame();
        f.strProfile = MyAvatarManager::Instance().CurrentAvatar();
        f.isSelfData = true;
    } else {
        f.topRank = p.topRank();
        f.superVIP = p.SuperVIP();
        f.usingFrame = p.UsingFrame();
        f.strProfile = p.Profile();
    }
    initData(f);
    show(_pictureBackground, true);
    if (friendName) {
        // Only x is replaced; y and z keep their current values.
        eng::Vec3 pos = friendName->node().xform().localPosition();
        pos.x = kNameLocalX;
        friendName->node().xform().setLocalPosition(pos);
    }
}

void ChallengeRankHelper::InitFriend(const Chall::Interface::IGreatWallPlayer& p, bool useSpringColor) {
    Fill f;
    // Here the local player is recognised by the platform's user id, while the challenge overload
    // compares with the profile's corvalaUserId.
    _isLocalUser = p.UserId() == Corvala::_userid();
    f.topRank = _isLocalUser ? OwnMedal() : 6;
    f.usingFrame = _isLocalUser ? PlayerInfo::Instance().Boards().UsingAvatarFrame() : p.UsingFrame();
    f.isSelfData = _isLocalUser;
    f.superVIP = p.SuperVIP();
    f.characterType = p.characterType();
    f.hoverboardType = p.hoverboardType();
    f.strName = p.Name();
    f.strProfile = p.Profile();
    f.iRank = p.Rank();
    f.iScore = p.Score();
    // isChallenge stays false, so initData skips the portraits, the medal, the VIP mark and the
    // RankText look. The record is not kept either, so this overload gives OnClick no player to
    // show.
    f.useSpring = useSpringColor;
    initData(f);
}

void ChallengeRankHelper::initData(const Fill& f) {
    const Rovurirediz::BoardType board = HoverboardManager::ConvertType(f.hoverboardType);
    enable(award, false);
    const RankLook look = RankText(f.iRank);
    // Plain digits for every kind of row; the challenge branch below replaces them with the
    // RankText look.
    if (friendRank) friendRank->text = std::to_string(f.iRank);
    if (friendName) friendName->text = f.strName;
    if (friendScore)
        friendScore->text = Strings::Get(std::string_view("CHALLENGE_SCORE"), {std::to_string(f.iScore)});
    RefreshProfile(f.strProfile);
    // Rows alternate by rank: rank 3 gets the odd colour, rank 4 the even one, whose alpha is 0.
    if (Background)
        Background->color = f.iRank % 2 != 0 ? eng::Color(f.useSpring ? springOddColor : oddPlayerColor)
                                             : eng::Color(doublePlayerColor);
    PlayerInfo& profile = PlayerInfo::Instance();
    // Must follow the general name and background above, since it overwrites both for the player's
    // own row.
    if (f.isSelfData) {
        if (friendName)
            friendName->text =
                profile.hadChangeNickName() ? profile.playerNickName() : Strings::Get(std::string_view("ME"));
        if (Background) Background->color = eng::Color(meBgColor);
        for (ui::Label* l : {friendRank, friendScore, friendScoreLbl, friendName})
            setColor(l, eng::Color(meColor));
    } else {
        const eng::Color text = f.useSpring ? eng::Color(springTextColor) : eng::Color(lblColor);
        for (ui::Label* l : {friendRank, friendScore, friendName}) setColor(l, text);
        // The score caption keeps the normal label colour even in the spring look.
        setColor(friendScoreLbl, eng::Color(lblColor));
    }
    // The portraits overhang the row: the list measures the row without them.
    for (ui::Picture* portrait : {characterTexture, hoverboardTexture})
        if (portrait) portrait->excludeFromBounds = true;
    if (greatWall) greatWall->node().activate(false);
    if (f.isChallenge) {
        if (RTManager* portraits = RTManager::Instance())
            portraits->ShowPortraits(f.characterType, board, characterTexture, hoverboardTexture);
        if (friendRank) {
            friendRank->overflow = ui::Overflow::ResizeHeight;
            friendRank->text = look.text;
            friendRank->width = look.width;
        }
        if (const char* medal = MedalSprite(f.topRank); medal && topRankModel) {
            topRankModel->spriteName = medal;
            topRankModel->node().activate(true);
            topRankModel->setEnabled(true);
        }
        if (vipSprite) {
            // The mark needs a superVIP value of exactly 1, from the record or, on the player's
            // own row, from the profile. CanShowSuperVip can still veto either.
            const bool vip = (f.superVIP == 1 || (profile.DailyRecords().SuperVIP() == 1 && _isLocalUser)) &&
                             VIPManager::CanShowSuperVip();
            if (vip) {
                // Has to run after the colour pass above, which would otherwise repaint the name.
                setColor(friendName, eng::Color(VIPManager::SUPERVIP_RED_COLOUR));
                vipSprite->spriteName = "cjhy_003";
            }
            vipSprite->node().activate(vip);
            vipSprite->setEnabled(vip);
            // A row whose crown is the super VIP badge (the league's lists): the badge shows the row's
            // player and opens the membership's popup when tapped.
            if (SuperVIPBtn* badge = vipSprite->node().get<SuperVIPBtn>()) {
                // Undoes the line above for a player without the mark, so the badge's sprite is
                // enabled in both cases.
                vipSprite->setEnabled(true);
                badge->Show(f.superVIP, _isLocalUser);
            }
        }
        // The medal stands beside the crown while it shows, else in the crown's place.
        if (topRankModel && topRankModel->node().isActiveSelf() && topRankModel->enabled()) {
            // Reads the states just set, so the VIP block must come first.
            const bool crown = vipSprite && vipSprite->node().isActiveSelf() && vipSprite->enabled();
            // Both side offsets move by 19 (5 to 24, 23 to 42), so the medal shifts without
            // changing its width.
            topRankModel->leftAnchor.absolute = crown ? 24 : 5;
            topRankModel->rightAnchor.absolute = crown ? 42 : 23;
            topRankModel->bottomAnchor.absolute = -5;
            topRankModel->topAnchor.absolute = 6;
            topRankModel->updateAnchors();
        }
    } else if (friendScore) {
        // Rows outside the challenge replace the CHALLENGE_SCORE text written earlier with their
        // own wording.
        friendScore->text = Strings::Get(std::string_view("ACTIVITY_SCORE"), {std::to_string(f.iScore)});
    }
    // The old rank frame is touched only while it may be drawn: otherwise it keeps what it holds.
    if (_pictureRewardBackground && Globals::hasSIM && OnlineSettings::instance().IsPvpOn() &&
        CanShowOldRank()) {
        const std::string frame = PVPManager::GetPVPFrameSpriteName(f.usingFrame);
        // An empty frame name disables the sprite instead of leaving the former player's frame
        // visible.
        _pictureRewardBackground->spriteName = frame;
        _pictureRewardBackground->setEnabled(!frame.empty());
    }
    if (rewardTex) SetReward(rewardTex, f.usingFrame);
    _initialized = true;
}

void ChallengeRankHelper::RefreshProfile(const std::string& strProfile) {
    // The profile string is either a picture address or a built-in avatar id. Empty, "0" and
    // addresses all put the default avatar on the sprite, which stands in while no picture is
    // there.
    const bool address = MyAvatarManager::IsPictureAddress(strProfile);
    if (spriteProfile)
        spriteProfile->spriteName = strProfile.empty() || strProfile == "0" || address
                                        ? std::string(MyAvatarManager::DefaultAvatar)
                                        : AvatarItem::AvatarSpriteName(strProfile);
    if (!textureProfile) return;
    // Drops the former player's picture first. Otherwise a reused row would find it in the check
    // below and show it for the new player.
    textureProfile->texture.reset();
    // Other players' pictures come only from well-formed http(s) addresses, through the picture service.
    if (address && AvatarItem::IsWellFormedPictureAddress(strProfile)) {
        AsyncImageDownload* images = AsyncImageDownload::Instance;
        if (!images) images = &AsyncImageDownload::CreateSingleton();
        images->SetAsyncImage(strProfile + "96", textureProfile);
    }
    // Tested straight after the request: if the texture is not set by then, the sprite is shown
    // and the picture hidden.
    const bool picture = textureProfile->texture != nullptr;
    show(spriteProfile, !picture);
    show(textureProfile, picture);
}

void ChallengeRankHelper::RefreshNameLabel() {
    // The event reaches each subscribed row, but only the local player's row may take the new
    // name.
    if (_isLocalUser && friendName) friendName->text = PlayerInfo::Instance().playerNickName();
}

void ChallengeRankHelper::OnClick() {
    // Needs a kept challenge record with a positive rank; an unranked player opens no popup.
    if (m_challengePlayer && m_challengePlayer->Rank() > 0) {
        PlayerInfoPopup::PlayerRecord r;
        r.UserId = m_challengePlayer->UserId();
        r.Profile = m_challengePlayer->Profile();
        r.Name = m_challengePlayer->Name();
        r.UsingFrame = m_challengePlayer->UsingFrame();
        PlayerInfoPopup::ShowInfoData(r, false, AvatarFrameType::Normal);
    }
    // Set on every tap, even when the branch above opened nothing.
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Rank;
}

// Passes each widget link through the clone map, in one loop per widget type. A new link field has
// to be added here as well as in registerType.
void ChallengeRankHelper::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&friendRank, &friendName, &friendScore, &friendScoreLbl}) *p = map.map(*p);
    for (auto* p : {&spriteProfile, &_pictureBackground, &_pictureRewardBackground, &Background, &award,
                    &oppo, &topRankModel, &vipSprite, &greatWall, &rewardTex})
        *p = map.map(*p);
    for (auto* p : {&textureProfile, &characterTexture, &hoverboardTexture}) *p = map.map(*p);
}

void ChallengeRankHelper::registerType() {
    using H = ChallengeRankHelper;
    eng::TypeRegistry::add<H>(
        "ChallengeRankHelper",
        {ENG_FIELD(H, friendRank), ENG_FIELD(H, friendName), ENG_FIELD(H, friendScore),
         ENG_FIELD(H, friendScoreLbl), ENG_FIELD(H, spriteProfile), ENG_FIELD(H, _pictureBackground),
         ENG_FIELD(H, _pictureRewardBackground), ENG_FIELD(H, Background), ENG_FIELD(H, award),
         ENG_FIELD(H, oppo), ENG_FIELD(H, topRankModel), ENG_FIELD(H, vipSprite), ENG_FIELD(H, greatWall),
         ENG_FIELD(H, rewardTex), ENG_FIELD(H, textureProfile), ENG_FIELD(H, characterTexture),
         ENG_FIELD(H, hoverboardTexture)});
}
