/*
 * Fills the rows of the tournament lists: player rows, band headers and empty rows. The three
 * kinds take their colours from one band table looked up by rank, and each has a fallback for a
 * rank outside it. A player row is filled in layers: general texts and colours first, then the
 * changes for the local player's own row, then the portraits and the VIP badge, so later steps
 * override earlier ones. Row objects are used again for other entries, which is why a fill hides
 * or clears what the last one may have left.
 */
#include "online/leaderboards/TopRunRows.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/leaderboards/TopRunScreen.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialProfiles.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/duel/PVPManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/wardrobe/RTManager.h"

namespace {

using GC = GlobalColors;


template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}

void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

// Takes the widget base class, so labels and sprites share it.
void setColour(ui::Widget* w, eng::Color32 c) {
    if (w) w->color = eng::Color(c);
}

// The colours of a band: header background, title, title shadow, dark and light row.
struct BandColours {
    // The table in BandOf fills these by position, so their order must match its rows.
    eng::Color32 background, title, shadow, dark, light;
};

// Ranks 1 to 4 have a band each and 5 to 10 share the last one: rank 3 gives entry 2 and rank 7
// gives entry 4. Rank 0 or 11 gives null, which callers must check. The pointer stays valid
// because the table is static.
const BandColours* BandOf(int rank) {
    static constexpr BandColours kBands[] = {
        {GC::TOPRUN_RANK_HEADER_00_BACKGROUND_COLOUR, GC::TOPRUN_RANK_HEADER_00_TITLE_COLOUR,
         GC::TOPRUN_RANK_HEADER_00_TITLE_SHADOW_COLOUR, GC::TOPRUN_PLAYER_BACKGOURD_00_DARK_COLOUR,
         GC::TOPRUN_PLAYER_BACKGOURD_00_LIGHT_COLOUR},
        {GC::TOPRUN_RANK_HEADER_10_BACKGROUND_COLOUR, GC::TOPRUN_RANK_HEADER_10_TITLE_COLOUR,
         GC::TOPRUN_RANK_HEADER_10_TITLE_SHADOW_COLOUR, GC::TOPRUN_PLAYER_BACKGOURD_10_DARK_COLOUR,
         GC::TOPRUN_PLAYER_BACKGOURD_10_LIGHT_COLOUR},
        {GC::TOPRUN_RANK_HEADER_20_BACKGROUND_COLOUR, GC::TOPRUN_RANK_HEADER_20_TITLE_COLOUR,
         GC::TOPRUN_RANK_HEADER_20_TITLE_SHADOW_COLOUR, GC::TOPRUN_PLAYER_BACKGOURD_20_DARK_COLOUR,
         GC::TOPRUN_PLAYER_BACKGOURD_20_LIGHT_COLOUR},
        {GC::TOPRUN_RANK_HEADER_30_BACKGROUND_COLOUR, GC::TOPRUN_RANK_HEADER_30_TITLE_COLOUR,
         GC::TOPRUN_RANK_HEADER_30_TITLE_SHADOW_COLOUR, GC::TOPRUN_PLAYER_BACKGOURD_30_DARK_COLOUR,
         GC::TOPRUN_PLAYER_BACKGOURD_30_LIGHT_COLOUR},
        {GC::TOPRUN_RANK_HEADER_40_BACKGROUND_COLOUR, GC::TOPRUN_RANK_HEADER_40_TITLE_COLOUR,
         GC::TOPRUN_RANK_HEADER_40_TITLE_SHADOW_COLOUR, GC::TOPRUN_PLAYER_BACKGOURD_40_DARK_COLOUR,
         GC::TOPRUN_PLAYER_BACKGOURD_40_LIGHT_COLOUR}};
    if (rank < 1 || rank > 10) return nullptr;
    return &kBands[rank <= 4 ? rank - 1 : 4];
}

}  // namespace

// ---- TopRunPlayerCell ----

const char* TopRunPlayerCell::MedalSprite(int rank) {
    switch (rank) {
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

eng::Color32 TopRunPlayerCell::BackgroundColour(bool useDark, int rank) {
    const BandColours* b = BandOf(rank);
    // Without a band the dark shade is returned whatever useDark says.
    if (!b) return GC::TOPRUN_PLAYER_BACKGOURD_40_DARK_COLOUR;
    return useDark ? b->dark : b->light;
}

// Writes the converted board type into the caller's player, so the reference must be to a record
// that may change. The rank given here picks only the band colour; the medal comes from last
// week's placing.
void TopRunPlayerCell::InitCell(const std::shared_ptr<const eng::Texture2D>& /*rtChar*/,
                                const std::shared_ptr<const eng::Texture2D>& /*rtHoverboard*/,
                                bool /*isNeedRT2Character*/, bool /*isNeedRT2Hoverboard*/,
                                TopRun::Internal::Player& player, bool useDarkColour, int rank,
                                bool /*isLocalUser*/) {
    // The converted board goes back into the record the row was given and into the tournament's own
    // record of the player, then the row keeps a copy.
    player.hoverboardType = HoverboardManager::ConvertType(player.hoverboardType);
    Tournament::Instance().SetHoverboardType(player.publicKey, player.hoverboardType);
    // From here on the row works from its own copy, which OnClick reads later, after the caller's
    // reference may be gone.
    m_currentPlayer = player;
    setText(_name, m_currentPlayer.name);
    // Hidden first because SetOldMedalForRank only ever turns the medal on; otherwise a reused row
    // would keep the last player's medal.
    show(_medal, false);
    show(_flag, false);
    show(_shadow, false);
    // The check for an empty id keeps a player with an empty key from being taken for the local
    // one while no user id is known.
    _ownRow = !Corvala::_userid().empty() && m_currentPlayer.publicKey == Corvala::_userid();

    AsyncImageDownload* images = nullptr;
    auto requestPicture = [&](const std::string& address) {
        // Without a picture widget or a well-formed address nothing is requested, and the download
        // singleton is not created.
        if (!textureProfile || !AvatarItem::IsWellFormedPictureAddress(address)) return;
        images = AsyncImageDownload::Instance ? AsyncImageDownload::Instance
                                              : &AsyncImageDownload::CreateSingleton();
        images->SetAsyncImage(address + "96", textureProfile);
    };
    // Drops the last player's picture. The test further down also relies on this: a texture found
    // there can only come from this fill.
    if (textureProfile) textureProfile->texture.reset();
    if (_ownRow) {
        const std::string& avatar = MyAvatarManager::Instance().CurrentAvatar();
        // The avatar string is either a picture address or the name of an avatar, and only one of
        // the two widgets is shown for it.
        if (MyAvatarManager::IsPictureAddress(avatar)) {
            requestPicture(avatar);
            show(spriteProfile, false);
            show(textureProfile, true);
        } else {
            if (spriteProfile) spriteProfile->spriteName = AvatarItem::AvatarSpriteName(avatar);
            show(spriteProfile, true);
            show(textureProfile, false);
        }
        show(_picture, false);
        show(_competitorIcon, false);
    } else {
        const std::string& role = m_currentPlayer.roleName;
        const bool address = MyAvatarManager::IsPictureAddress(role);
        // A player without a role name gets the social or dummy picture and the competitor icon in
        // place of an avatar.
        if (role.empty()) {
            show(spriteProfile, false);
            show(_picture, true);
            show(_competitorIcon, true);
        } else {
            // For an address the default avatar stands in, so the row is not blank while the
            // picture is on its way.
            if (spriteProfile)
                spriteProfile->spriteName = address ? std::string(MyAvatarManager::DefaultAvatar)
                                                    : AvatarItem::AvatarSpriteName(role);
            show(spriteProfile, true);
            show(_picture, false);
            show(_competitorIcon, false);
        }
        if (address) requestPicture(role);
        // Tested after the request: if the texture is already there it replaces the avatar sprite
        // at once, otherwise the default avatar stays visible.
        const bool picture = textureProfile && textureProfile->texture;
        if (!role.empty()) show(spriteProfile, !picture);
        show(textureProfile, picture);
    }
    if (Globals::hasSIM && OnlineSettings::instance().IsPvpOn() && ChallengeRankHelper::CanShowOldRank() &&
        spritePVPFrame) {
        const std::string frame = PVPManager::GetPVPFrameSpriteName(m_currentPlayer.TrophyRank);
        spritePVPFrame->spriteName = frame;
        // An empty frame name means there is no frame to draw, so the sprite is hidden.
        show(spritePVPFrame, !frame.empty());
    }
    ChallengeRankHelper::SetReward(RankTex, m_currentPlayer.UsingFrame);
    // Puts the normal text colours back, since the row may last have held the local player in
    // white or a VIP name in red.
    setColour(_name, GC::TOPRUN_NORMAL_PLAYER_TEXT_COLOUR);
    setColour(_score, GC::TOPRUN_NORMAL_PLAYER_TEXT_COLOUR);
    std::shared_ptr<const eng::Texture2D> social;
    if (m_currentPlayer.facebookProfile) social = m_currentPlayer.facebookProfile->image;
    if (!_ownRow) {
        // Other players' placings come from their own record, the local player's from the
        // tournament.
        SetOldMedalForRank(m_currentPlayer.rankOfLastWeek);
    } else {
        const Tournament& t = Tournament::Instance();
        // The own medal waits until last week's reward has been collected. Placing 5 passes this
        // test but has no medal sprite, so the row still shows none.
        if (t.rankOfLastWeek >= 1 && t.rankOfLastWeek <= 5 && !t.HasReward())
            SetOldMedalForRank(t.rankOfLastWeek);
    }
    if (_picture) _picture->texture = social ? social : dummyImage;
    setText(_score, std::to_string(m_currentPlayer.score));
    if (_name) _name->overflow = ui::Overflow::ResizeFreely;
    SetBackgroundColour(useDarkColour, rank);
    // Must follow the name, score and band colour steps, because it replaces what they set on the
    // own row.
    if (_ownRow) SetMeItem();
    ShowPortraits();
    if (vipSprite) {
        // The player's record decides, and on the own row the local profile can also grant the
        // badge. Either way VIPManager must allow it to be shown.
        const bool vip = (m_currentPlayer.superVIP == 1 ||
                          (_ownRow && PlayerInfo::Instance().DailyRecords().SuperVIP() == 1)) &&
                         VIPManager::CanShowSuperVip();
        if (vip) {
            // Comes after SetMeItem, so a VIP name ends up red on the own row too.
            setColour(_name, VIPManager::SUPERVIP_RED_COLOUR);
            vipSprite->spriteName = "cjhy_003";
        }
        show(vipSprite, vip);
        // The medal stands right of the badge while the badge shows, on its anchors' offsets from the
        // template's medal spot.
        if (_medal && _medal->node().isActiveInTree() && _medal->enabled()) {
            // Reads the state that the show call just above has set, so it cannot move before it.
            // Both side offsets shift by 16 (2 to 18 and 20 to 36), which keeps the medal's width.
            // Both cases are written out so that a reused row moves back when the badge goes.
            const bool badge = vipSprite->node().isActiveInTree() && vipSprite->enabled();
            _medal->leftAnchor.absolute = badge ? 18 : 2;
            _medal->rightAnchor.absolute = badge ? 36 : 20;
            _medal->bottomAnchor.absolute = -15;
            _medal->topAnchor.absolute = 9;
            _medal->updateAnchors();
        }
    }
}

void TopRunPlayerCell::ShowPortraits() {
    // Only once the ranking screen has been loaded: its visit brings the portraits in.
    if (!dynamic_cast<TopRunOnlineScreen*>(UIScreenController::GetScreenFromCache("TopRunUI"))) return;
    // A reused row drops the last player's portraits; each shows when its picture comes.
    for (ui::Picture* p : {characterUITexture, hoverboardUITexture})
        if (p) {
            // Cleared and hidden before the new request below, so a portrait delivered during that
            // call is not wiped again.
            p->texture.reset();
            show(p, false);
        }
    // Without a portrait manager both pictures simply stay hidden.
    if (RTManager* portraits = RTManager::Instance())
        portraits->ShowPortraits(m_currentPlayer.characterType, m_currentPlayer.hoverboardType,
                                 characterUITexture, hoverboardUITexture);
}

void TopRunPlayerCell::SetOldMedalForRank(int rank) {
    const char* sprite = MedalSprite(rank);
    // A placing without a medal leaves the sprite as it was, which during a fill means hidden.
    if (!sprite || !_medal) return;
    _medal->spriteName = sprite;
    show(_medal, true);
}

void TopRunPlayerCell::SetBackgroundColour(bool useDark, int rank) {
    // Only logs; BackgroundColour supplies the fallback colour itself.
    if (!BandOf(rank)) eng::Log::info("TopRunPlayerCell: rank our of range - used default!");
    setColour(_background, BackgroundColour(useDark, rank));
}

// The look of the local player's row, laid over a normal fill. The band colour gives way to the
// own-row colour whatever the rank.
void TopRunPlayerCell::SetMeItem() {
    PlayerInfo& p = PlayerInfo::Instance();
    // A nickname changed on this device wins over the name in the tournament's record; otherwise
    // the record's name stays.
    if (p.hadChangeNickName()) setText(_name, p.playerNickName());
    setColour(_name, p.DailyRecords().SuperVIP() == 1 ? VIPManager::SUPERVIP_RED_COLOUR : GC::COLOR_WHITE);
    setColour(_score, GC::COLOR_WHITE);
    setColour(_background, Globals::ME_ITEM_BACKGROUND_COLOR);
}

void TopRunPlayerCell::OnClick() {
    // Built from the row's own copy, so the popup shows the player this row was last filled with.
    PlayerInfoPopup::PlayerRecord r;
    r.UserId = m_currentPlayer.publicKey;
    r.Profile = m_currentPlayer.roleName;
    r.Name = m_currentPlayer.name;
    r.UsingFrame = m_currentPlayer.UsingFrame;
    PlayerInfoPopup::ShowInfoData(r, false, AvatarFrameType::Normal);
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Rank;
}

void TopRunPlayerCell::onEnable() {
    // InitCell never touches this sprite, so hiding it when the row is enabled is enough.
    show(_oppo, false);
}

// Pointers are grouped by type, one loop for each. dummyImage is left out because it is a shared
// texture, not an object within the copied row.
void TopRunPlayerCell::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&_picture, &textureProfile, &characterUITexture, &hoverboardUITexture}) *p = map.map(*p);
    characterAnchor = map.map(characterAnchor);
    hoverboardAnchor = map.map(hoverboardAnchor);
    for (auto* p : {&_name, &_score}) *p = map.map(*p);
    for (auto* p : {&_medal, &_flag, &_shadow, &_oppo, &_background, &_competitorIcon, &spriteProfile,
                    &spritePVPFrame, &vipSprite, &RankTex})
        *p = map.map(*p);
}

void TopRunPlayerCell::registerType() {
    using C = TopRunPlayerCell;
    eng::TypeRegistry::add<C>(
        "TopRunPlayerCell",
        {ENG_FIELD(C, _picture), ENG_FIELD(C, _name), ENG_FIELD(C, _medal), ENG_FIELD(C, _flag),
         ENG_FIELD(C, _shadow), ENG_FIELD(C, _score), ENG_FIELD(C, _oppo), ENG_FIELD(C, _background),
         ENG_FIELD(C, _competitorIcon), ENG_FIELD(C, spriteProfile), ENG_FIELD(C, textureProfile),
         ENG_FIELD(C, spritePVPFrame), ENG_FIELD(C, vipSprite), ENG_FIELD(C, RankTex),
         ENG_FIELD(C, dummyImage), ENG_FIELD(C, characterAnchor), ENG_FIELD(C, hoverboardAnchor),
         ENG_FIELD(C, characterUITexture), ENG_FIELD(C, hoverboardUITexture)});
}

// ---- RankHeader ----

void RankHeader::InitHeader(int rank, int bestScore) {
    // Switched on first because ranks 5 to 10 switch it off below, and the same header may next
    // show a medal band.
    if (_title) _title->node().activate(true);
    const BandColours* b = BandOf(rank);
    if (!b) {
        eng::Log::warning("Rank not found. Using default.");
        // No band means no title, and the colours of the previous fill stay.
        setText(_title, "");
        setText(_rankMedal, "");
        setText(_best, "");
    } else {
        if (rank <= 4) {
            // The view refers to a temporary string that lives until the end of this statement,
            // long enough for the lookup; it must not be kept in a variable.
            setText(_title, Strings::Get(std::string_view("TOPRUN_RANK_" + std::to_string(rank) + "_MEDAL")));
        } else {
            setText(_title, Strings::Get(std::string_view("TOPRUN_RANK_TITLE"), {std::to_string(rank)}));
            // Ranks 5 to 10 get their title text, but the label is switched off, so only the best
            // score shows.
            if (_title) _title->node().activate(false);
        }
        setColour(_background, b->background);
        setColour(_title, b->title);
        setColour(_best, b->title);
        if (_title) _title->effectColor = eng::Color(b->shadow);
    }
    // A score below 1, such as the -1 a TopRunCell starts with, leaves the label blank. A score of
    // 5100 gives the translated word, a space and "5100".
    setText(_best, bestScore < 1 ? std::string()
                                 : Strings::Get(std::string_view("TOPRUN_RANK_BEST")) + " " +
                                       std::to_string(bestScore));
    if (_best) _best->node().activate(true);
    if (_rankMedal) _rankMedal->node().activate(false);
}

// The four labels share a loop; the sprite and the node have other types and are mapped one by
// one.
void RankHeader::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&_title, &_best, &_rankMedal, &labelMedalAmount}) *p = map.map(*p);
    _background = map.map(_background);
    goMedal = map.map(goMedal);
}

void RankHeader::registerType() {
    using H = RankHeader;
    eng::TypeRegistry::add<H>(
        "RankHeader", {ENG_FIELD(H, _title), ENG_FIELD(H, _best), ENG_FIELD(H, _rankMedal),
                       ENG_FIELD(H, labelMedalAmount), ENG_FIELD(H, _background), ENG_FIELD(H, goMedal)});
}

// ---- TopRunEmptyCell ----

void TopRunEmptyCell::InitCell(int rank) {
    if (!BandOf(rank)) eng::Log::info("TopRunEmptyCell: rank not found - using default colour!");
    // Empty rows use the dark shade of their band, and the dark fallback when the rank has none.
    setColour(background, TopRunPlayerCell::BackgroundColour(true, rank));
}

void TopRunEmptyCell::remapReferences(const eng::CloneMap& map) {
    background = map.map(background);
}

void TopRunEmptyCell::registerType() {
    // The background is the row's only reference, so it is all that has to be registered and
    // remapped.
    eng::TypeRegistry::add<TopRunEmptyCell>("TopRunEmptyCell", {ENG_FIELD(TopRunEmptyCell, background)});
}
