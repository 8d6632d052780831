/*
 * Shows one rank-list entry in a row of sprites, textures and labels, and opens the player's info
 * when the row is clicked. SetData stores the entry, picks the portrait, then fills the badge,
 * texts, background and VIP mark; later steps overwrite colours and texts set by earlier ones, so
 * their order matters. A row can be given another entry at any time, which is why picture
 * downloads check the stored user id when they finish. OnClick works from the same stored entry.
 */
#include "pvp/realtime/RealPvpRankItem.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/platform/Corvala.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPvpUtil.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/RTManager.h"

namespace {

template <typename W>
void showPart(W* w, bool on) {
    // A part that is not set is skipped, so a row may lack some of its parts.
    if (w) w->node().activate(on);
}

void setText(ui::Label* l, const std::string& text, eng::Color c) {
    if (!l) return;
    l->text = text;
    l->color = c;
}

// The rank badges of the race atlas: the prefix and the big rank.
constexpr const char* kBadgePrefix = "PVP_dwxtb_00";

}  // namespace

void RealPvpRankItem::SetData(const RealPvpListPlayerConfig& entry, int index, bool /*isSelf*/) {
    node().activate(true);
    m_challengePlayer = entry;
    hasEntry_ = true;
    // The empty test keeps an entry without an id from matching an own id that is empty too.
    own_ = !entry._userid.empty() && entry._userid == Corvala::_userid();
    PlayerInfo& p = PlayerInfo::Instance();

    if (own_) {
        SetSelfHead();
    } else {
        // The character portrait is shown first and stays until a picture has really arrived, so a
        // refused address or a failed download still leaves a head on the row.
        showPart(textureHead, false);
        if (spriteHead) {
            spriteHead->node().activate(true);
            spriteHead->spriteName = AvatarItem::AvatarSpriteName(
                std::string(NameOf(static_cast<Characters::CharacterType>(entry._role))));
        }
        // A list entry's address comes from another player: fetched only when it is a well-formed
        // http(s) address, as every avatar address is.
        const std::string& url = entry._wHead;
        if (textureHead && MyAvatarManager::IsPictureAddress(url) &&
            AvatarItem::IsWellFormedPictureAddress(url)) {
            AsyncImageDownload* images = AsyncImageDownload::Instance;
            if (!images) images = &AsyncImageDownload::CreateSingleton();
            const eng::Ref<RealPvpRankItem> self(this);
            // The id is copied into the callback because m_challengePlayer may hold another entry
            // by then; comparing the two is what drops a late picture.
            const std::string uid = entry._userid;
            images->SetAsyncImage(url + "96", textureHead, [self, uid] {
                RealPvpRankItem* row = self.get();
                // The row may show another entry by the time the picture comes.
                if (!row || row->m_challengePlayer._userid != uid || !row->textureHead ||
                    !row->textureHead->texture)
                    return;
                showPart(row->spriteHead, false);
                showPart(row->textureHead, true);
            });
        }
    }

    const int level = RealPvpUtil::GetRankLv(entry._score);
    if (spriteDwk) spriteDwk->spriteName = RealPVPManager::GetFrameTexture(level);
    if (spriteRank) {
        spriteRank->spriteName = std::string(kBadgePrefix) + std::to_string(level);
        spriteRank->makePixelPerfect();
        spriteRank->node().xform().setLocalScale({0.25f, 0.25f, 1});
    }
    const RealPvpDataControl& season = RealPVPManager::Instance().DataControl();
    const eng::Color textColour = own_ ? eng::Color::white() : oColor;
    setText(labelNickname, entry._nickName, textColour);
    // The score packs several values as decimal digits. For 312345678 the second argument is
    // 12345678 / 10000000 = 1, and the score label below shows 2345678 / 10000 = 234.
    setText(labelRankName,
            season.RankName(season.GetConfig(level), (entry._score % 100000000) / 10000000, true),
            textColour);
    setText(labelScore, std::to_string((entry._score % 10000000) / 10000), textColour);
    setText(labelIndex, std::to_string(entry._rank), textColour);
    // Without an RTManager the character and board textures stay as they were.
    if (RTManager* portraits = RTManager::Instance())
        portraits->ShowPortraits(static_cast<Characters::CharacterType>(entry._role),
                                 static_cast<Rovurirediz::BoardType>(entry._skids), textureRole,
                                 textureSkids);

    if (own_) {
        if (spriteBackground) spriteBackground->color = eng::Color(oColor.r, oColor.g, oColor.b, 1.0f);
        // Replaces the place number written above, so it has to come after that setText.
        if (entry.isSpecial && labelIndex) labelIndex->text = Strings::Get(std::string_view(kNotListed));
    } else {
        if (spriteBackground)
            spriteBackground->color =
                eng::Color(bgColor.r, bgColor.g, bgColor.b, index % 2 == 0 ? 1.0f : 0.0f);
        showPart(labelIndex, true);
    }

    const bool canShow = VIPManager::CanShowSuperVip();
    if (spriteVIP) spriteVIP->setEnabled(canShow);
    // The own row also counts as VIP by the local daily record, so it need not wait for a list
    // that carries the new state.
    const bool vip = entry._vip == 1 || (own_ && p.DailyRecords().SuperVIP() == 1);
    if (vip && canShow) {
        // Overrides the colour setText gave the name, so it must follow it.
        if (labelNickname) labelNickname->color = VIPManager::SUPERVIP_RED_COLOUR;
        if (spriteVIP) {
            spriteVIP->spriteName = "cjhy_003";
            spriteVIP->node().activate(true);
        }
    } else if (own_) {
        // The own row keeps its VIP sprite active without VIP, only with another picture, while
        // other players' rows hide it. The sprite's enabled flag set above is separate from this
        // activation.
        if (spriteVIP) {
            spriteVIP->spriteName = "cjhy_003_001";
            spriteVIP->node().activate(true);
        }
    } else {
        showPart(spriteVIP, false);
    }
}

// Tries three sources in turn: the WeChat picture already held, a download from the avatar
// address, and the sprite of the current character. Each path switches one head on and the other
// off, since the row may have shown the other kind before.
void RealPvpRankItem::SetSelfHead() {
    MyAvatarManager& mine = MyAvatarManager::Instance();
    const std::string avatar = mine.CurrentAvatar();
    if (mine.IsWeChatAvatar() && textureHead) {
        if (auto held = BindWeChatManager::Instance().MyWeChatProfile()) {
            textureHead->texture = std::move(held);
            showPart(spriteHead, false);
            showPart(textureHead, true);
            return;
        }
    }
    // Reached by a WeChat avatar only when no picture was held.
    if (mine.IsWeChatAvatar() && textureHead && AvatarItem::IsWellFormedPictureAddress(avatar)) {
        AsyncImageDownload* images = AsyncImageDownload::Instance;
        if (!images) images = &AsyncImageDownload::CreateSingleton();
        images->SetAsyncImage(avatar + "96", textureHead);
        // No callback is given here, so the texture is shown at once instead of after the download
        // as in SetData.
        showPart(spriteHead, false);
        showPart(textureHead, true);
        return;
    }
    showPart(textureHead, false);
    if (!spriteHead) return;
    spriteHead->node().activate(true);
    spriteHead->spriteName = AvatarItem::AvatarSpriteName(
        std::string(NameOf(PlayerInfo::Instance().Collection().currentCharacter())));
}

void RealPvpRankItem::Hide() {
    node().activate(false);
}

void RealPvpRankItem::OnClick() {
    // A row never filled, or one whose entry has no place (rank 0), opens nothing.
    if (hasEntry_ && m_challengePlayer._rank > 0) {
        PlayerInfoPopup::PlayerRecord record{m_challengePlayer._userid, m_challengePlayer._wHead,
                                             m_challengePlayer._nickName, m_challengePlayer.UsingFrame};
        if (!PlayerInfoPopup::LimitShowPlayerInfo()) openPlayerInfo = true;
        PlayerInfoPopup::ShowInfoData(record, false, AvatarFrameType::RealPVP);
    }
    // Set on every click, also when no popup was opened above.
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Rank;
}

// Each part pointer is replaced by what the clone map gives for it. A new part field needs a line
// here, or a cloned row would keep pointing at the part of its source.
void RealPvpRankItem::remapReferences(const eng::CloneMap& map) {
    labelIndex = map.map(labelIndex);
    spriteBackground = map.map(spriteBackground);
    spriteDwk = map.map(spriteDwk);
    spriteHead = map.map(spriteHead);
    textureHead = map.map(textureHead);
    spriteVIP = map.map(spriteVIP);
    spriteRank = map.map(spriteRank);
    labelNickname = map.map(labelNickname);
    labelRankName = map.map(labelRankName);
    labelScore = map.map(labelScore);
    textureRole = map.map(textureRole);
    textureSkids = map.map(textureSkids);
}

void RealPvpRankItem::registerTypes() {
    using R = RealPvpRankItem;
    // Lists the colours and part references only; the entry, hasEntry_ and own_ are run-time state
    // that SetData fills. A part added here belongs in remapReferences as well.
    eng::TypeRegistry::add<R>(
        "RealPvpRankItem",
        {ENG_FIELD(R, bgColor), ENG_FIELD(R, nColor), ENG_FIELD(R, oColor), ENG_FIELD(R, labelIndex),
         ENG_FIELD(R, spriteBackground), ENG_FIELD(R, spriteDwk), ENG_FIELD(R, spriteHead),
         ENG_FIELD(R, textureHead), ENG_FIELD(R, spriteVIP), ENG_FIELD(R, spriteRank),
         ENG_FIELD(R, labelNickname), ENG_FIELD(R, labelRankName), ENG_FIELD(R, labelScore),
         ENG_FIELD(R, textureRole), ENG_FIELD(R, textureSkids)});
}
