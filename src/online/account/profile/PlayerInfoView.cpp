/*
 * Binds the widgets of a player card by name, writes profile values into them and stands the
 * player's character and board models over the card. BindCard must run before the rest, because it
 * stores the widget pointers, the host and the model stage that the other methods read.
 * FillOwnCard is the path for the local player: it takes the server record and the local profile,
 * then passes the values to the Set and Apply methods and to ShowModels. Model placement finishes
 * later, in a routine on the host that ClearModels can stop. Grey badge atlases are cached in the
 * card and reused between refreshes.
 */
#include "online/account/profile/PlayerInfoView.h"
#include "framework/scene/HTransformUtil.h"
#include "online/account/profile/ProfileWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/TreasureItem.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TextOrKey.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// The atlas whose sprites take the generic grey.
constexpr std::string_view kGenericAtlas = "GenericAtlas";
// Matches the bare name or a path that ends in it: "UI/GenericAtlas" matches, "MyGenericAtlas"
// does not, because the slash is part of the suffix. The sprite must have an atlas, which
// ApplyBadges checks before calling.
bool inGenericAtlas(const ui::Sprite& s) {
    const std::string& name = s.atlas->name();
    return name == kGenericAtlas || name.ends_with("/" + std::string(kGenericAtlas));
}
// Stage units per unit of the popup anchor's scale: the character's and the board's.
// The character stands in the space under its name and count, clear of the trophy row above.
constexpr float kCharacterStageScale = 0.12f;
// Multiplied with the card's base scales, these give the character 20 x 0.12 = 2.4 and the board
// 18 x 0.22 = 3.96.
constexpr float kBoardStageScale = 0.22f;
// The real-time PVP rank icons stand this wide.
constexpr int kPvpIconWidth = 36;
// A widget of the card: under MainView, or on the my-info page in one of its three containers.
eng::Node* cardNode(const eng::Node& r, std::string_view name) {
    // The first path that exists wins, so a widget directly under MainView hides one of the same
    // name in a container. The name may itself be a path: "Treasures/Slot0" is tried as
    // "MainView/Treasures/Slot0", then "MainView/UserInfo/Treasures/Slot0" and so on.
    for (std::string_view at : {"MainView/", "MainView/UserInfo/", "MainView/Rank/", "MainView/Using/"}) {
        std::string path(at);
        path += name;
        if (eng::Node* n = r.findChild(path)) return n;
    }
    return nullptr;
}
// Null stands both for a missing node and for a node without a T, so callers need a single check.
template <typename T>
T* cardPart(const eng::Node& r, std::string_view name) {
    eng::Node* n = cardNode(r, name);
    return n ? n->get<T>() : nullptr;
}
}  // namespace

// The badge pointers read below are set by BindCard, so the binding has to come first. The object
// is host and card at once, hence it binds to itself.
void PlayerInfoView::Init() {
    UIPopUpScreen::Init();
    BindCard(*this);
    // The item badges call the popup's own handlers.
    const std::pair<eng::Node*, const char*> badges[] = {{m_reviveBtn, "ClickReviveHandler"},
                                                         {m_doubleCoinBtn, "ClickDoubleCoinHandler"},
                                                         {m_tenTimesScoreBtn, "ClickTenTimesScoreHandler"}};
    // Handlers are found by name on the host script, so a rename in PlayerInfoPopup's message list
    // has to be repeated here. Assigning the list replaces earlier delegates, so a second Init
    // does not make one tap fire twice.
    for (const auto& [badge, handler] : badges)
        if (ui::Button* b = badge ? badge->get<ui::Button>() : nullptr)
            b->clickDelegates = {eng::Delegate{eng::Ref<eng::Script>(this), handler}};
}

// Keeps the host as a plain pointer for later routines and delayed calls. A widget the layout
// lacks is stored as null, and the methods that fill the card test for that.
void PlayerInfoCard::BindCard(eng::Script& host) {
    host_ = &host;
    eng::Node& r = host.node();
    m_mainView = r.findChild("MainView");
    m_waitView = r.findChild("WaitView");
    m_avaterItem = cardPart<AvatarItem>(r, "Avatar");
    m_nameLabel = cardPart<ui::Label>(r, "NameLabel");
    m_levelLabel = cardPart<ui::Label>(r, "LevelLabel");
    m_maxScoreLabel = cardPart<ui::Label>(r, "MaxScoreLabel");
    m_highScoreMonthRankLabel = cardPart<ui::Label>(r, "MonthRankLabel");
    m_highScoreMaxRankLabel = cardPart<ui::Label>(r, "MaxRankLabel");
    m_characterNameLabel = cardPart<ui::Label>(r, "CharacterName");
    m_hasCharactersLabel = cardPart<ui::Label>(r, "CharacterCount");
    m_hoverboardNameLabel = cardPart<ui::Label>(r, "BoardName");
    m_hasRovuriredizLabel = cardPart<ui::Label>(r, "BoardCount");
    m_hasTreasuresLabel = cardPart<ui::Label>(r, "TreasureCount");
    m_topRunWeekTrophyIcon = cardPart<ui::Sprite>(r, "WeekTrophy");
    m_topRunMaxTrophyIcon = cardPart<ui::Sprite>(r, "MaxTrophy");
    m_topRunNoWeekTrophy = cardNode(r, "NoWeekTrophy");
    m_topRunNoMaxTrophy = cardNode(r, "NoMaxTrophy");
    m_pvpSeasonGradeIcon = cardPart<ui::Sprite>(r, "PvpSeason");
    m_pvpMaxGradeIcon = cardPart<ui::Sprite>(r, "PvpMax");
    vipSprite = cardPart<ui::Sprite>(r, "Vip");
    m_reviveBtn = cardNode(r, "ReviveBadge");
    m_doubleCoinBtn = cardNode(r, "DoubleCoinBadge");
    m_tenTimesScoreBtn = cardNode(r, "TenTimesBadge");
    m_characterAnchor = cardNode(r, "CharacterAnchor");
    m_hoverboardAnchor = cardNode(r, "BoardAnchor");
    // The anchors' widgets have two uses: they are the click areas, and DelayPositioning reads the
    // same widgets as guides for placing the models.
    _btnCharacter = m_characterAnchor ? m_characterAnchor->get<ui::Widget>() : nullptr;
    _btnHoverboard = m_hoverboardAnchor ? m_hoverboardAnchor->get<ui::Widget>() : nullptr;
    // Looks for Slot0 to Slot3. A missing slot is stored as null instead of being left out, so
    // index i in the list stays slot i when SetTreasures fills the cells.
    for (int i = 0; i < TreasureSlots; ++i) {
        eng::Node* slot = cardNode(r, "Treasures/Slot" + std::to_string(i));
        TreasureItem* item = slot ? slot->get<TreasureItem>() : nullptr;
        m_treasureList[static_cast<std::size_t>(i)] = item;
        if (!item) continue;
        // The cell's widgets and its tap, wired here: the card stands at different depths in its layouts.
        item->m_iconSprite = profileui::Part<ui::Sprite>(*slot, "Icon");
        item->m_nameLable = profileui::Part<ui::Label>(*slot, "Name");
        if (ui::Button* b = slot->get<ui::Button>())
            b->clickDelegates = {eng::Delegate{eng::Ref<eng::Script>(item), "OnClick"}};
    }
    m_idLabel = cardPart<ui::Label>(r, "IdLabel");
    m_copyCollider = cardPart<ui::Widget>(r, "CopyButton");
    m_shareBtn = cardNode(r, "ShareButton");
    // The stage is taken from the host's own node, not from below MainView. Without one the card
    // still fills, but ShowModels builds nothing and modelCount gives 0.
    stage_ = r.get<UIModelStage>();
}

// The two views are switched together, so one replaces the other. A layout with just one of them
// still works.
void PlayerInfoCard::ShowMainView(bool show) {
    if (m_mainView) m_mainView->activate(show);
    if (m_waitView) m_waitView->activate(!show);
}

bool PlayerInfoCard::mainViewShown() const {
    return m_mainView && m_mainView->isActiveSelf();
}

// The empty result for other ranks is a signal as well as a name: SetTrophy reads it as "no
// trophy".
std::string PlayerInfoCard::GetTopRunTrophyIcon(int rank) {
    switch (rank) {
        case 1:
            return "icon_diamond_medal";
        case 2:
            return "icon_gold_medal";
        case 3:
            return "icon_silver_medal";
        case 4:
            return "icon_bronze_medal";
        default:
            return {};
    }
}

std::string PlayerInfoCard::GetTopRunTrophyTitle(int rank) {
    static constexpr std::string_view kTitles[] = {"TOPRUN_RANK_1_MEDAL", "TOPRUN_RANK_2_MEDAL",
                                                   "TOPRUN_RANK_3_MEDAL", "TOPRUN_RANK_4_MEDAL"};
    // The range check guards the array access: rank 4 reads index 3, while 0 and 5 go on to the
    // fallback text.
    if (rank >= 1 && rank <= 4) return Strings::Get(kTitles[rank - 1]);
    return Strings::Get(std::string_view("UI_LAYOUT_PROFILE_NONE"));
}

// The level is appended without padding: 3 gives "PVP_dwxtb_2_003" and 10 gives
// "PVP_dwxtb_2_0010".
std::string PlayerInfoCard::PvpIconName(int level) {
    return level < 1 ? std::string() : "PVP_dwxtb_2_00" + std::to_string(level);
}

// Icon and placeholder are driven by the same name, so they cannot disagree: rank 2 sets
// "icon_gold_medal" and hides the placeholder, rank 0 clears the icon and shows it.
void PlayerInfoCard::SetTrophy(ui::Sprite* icon, eng::Node* none, int rank) {
    const std::string name = GetTopRunTrophyIcon(rank);
    if (icon) icon->spriteName = name;
    if (none) none->activate(name.empty());
}

void PlayerInfoCard::SetPvpIcon(ui::Sprite* icon, int level) {
    if (!icon) return;
    icon->spriteName = PvpIconName(level);
    // The sprite's own proportions at a width of 36 (an empty icon keeps its height).
    icon->makePixelPerfect();
    // Read after the sprite name is set, so that the proportions belong to the new icon.
    const eng::Vec2 natural = icon->naturalSize();
    // A natural size of 72 x 60 gives 36 * 60 / 72 = 30. The test for a positive width also
    // prevents a division by zero.
    const int height =
        natural.x > 0 ? static_cast<int>(std::lround(kPvpIconWidth * natural.y / natural.x)) : icon->height;
    icon->setSize(kPvpIconWidth, height);
}

// Each label gets two arguments, the owned count and then the total. The totals for characters and
// boards are the sizes of the catalogue tables; the total for treasures comes from the caller.
void PlayerInfoCard::SetCounts(int characters, int boards, int treasures, int treasureKinds) {
    profileui::SetText(
        m_hasCharactersLabel,
        Strings::Get("PLAYER_INFO_CHARACTERS_OWNED",
                     {std::to_string(characters), std::to_string(Characters::characterData.size())}));
    profileui::SetText(m_hasRovuriredizLabel,
                       Strings::Get("PLAYER_INFO_BOARDS_OWNED",
                                    {std::to_string(boards), std::to_string(Rovurirediz::boardData.size())}));
    profileui::SetText(m_hasTreasuresLabel,
                       Strings::Get("PLAYER_INFO_TREASURES_OWNED",
                                    {std::to_string(treasures), std::to_string(treasureKinds)}));
}

// The tables are read here without a check, so it is for the caller to pass types that they hold.
void PlayerInfoCard::SetNames(Characters::CharacterType character, Rovurirediz::BoardType board) {
    profileui::SetText(m_characterNameLabel, TextOrKey(Characters::characterData.Get(character).name));
    profileui::SetText(m_hoverboardNameLabel, TextOrKey(Rovurirediz::boardData.Get(board).name));
}

void PlayerInfoCard::ApplyVip(bool superVip, bool ownNonVip) {
    // Nothing of the marking shows where the super VIP is not offered.
    const bool offered = VIPManager::CanShowSuperVip();
    // superVip is tested first and wins if both flags are set. When the marking is not offered,
    // neither flag counts and the last branch applies.
    if (superVip && offered) {
        if (m_nameLabel) m_nameLabel->color = profileui::SuperVipRed;
        if (vipSprite) {
            vipSprite->node().activate(true);
            vipSprite->spriteName = "cjhy_003";
        }
    } else if (ownNonVip && offered) {
        if (m_nameLabel) m_nameLabel->color = eng::Color(VIPManager::SUPERVIP_DEFAULT_COLOUR);
        if (vipSprite) vipSprite->spriteName = "cjhy_003_001";
    } else {
        // The colour is written back, not just left alone, because the label may still be red from
        // an earlier fill.
        if (m_nameLabel) m_nameLabel->color = eng::Color(VIPManager::SUPERVIP_DEFAULT_COLOUR);
        if (vipSprite) vipSprite->node().activate(false);
    }
}

// Swaps the sprite's atlas for a grey copy, or back when material is null. The sprite may already
// draw from a copy, so the original is looked up first; otherwise a second call would copy the
// copy. Example: a sprite on atlas A with material M gets copy A1. The next call finds A1, maps it
// back to A, finds the pair A and M in the cache and sets A1 again.
void PlayerInfoCard::SetGray(ui::Sprite& sprite, const std::shared_ptr<const eng::Material>& material) {
    const auto it = std::find_if(grayAtlases_.begin(), grayAtlases_.end(), [&](const GrayAtlas& g) {
        return g.gray == sprite.atlas || g.original == sprite.atlas;
    });
    const std::shared_ptr<ui::Atlas> original = it == grayAtlases_.end() ? sprite.atlas : it->original;
    // Reached for owned badges and for layouts without a grey material. A sprite that has no atlas
    // is left as it is.
    if (!material || !original) {
        if (original) sprite.atlas = original;
        return;
    }
    // The cache is keyed by atlas and material together, since one atlas may be greyed with either
    // of the two materials.
    for (const GrayAtlas& g : grayAtlases_)
        if (g.original == original && g.gray->spriteMaterial() == material) {
            sprite.atlas = g.gray;
            return;
        }
    // The material goes on a copy because other sprites may share the original atlas and must keep
    // their look. The cache takes its own reference before the last line moves the local one into
    // the sprite.
    auto gray = std::make_shared<ui::Atlas>(*original);
    gray->setSpriteMaterial(material);
    grayAtlases_.push_back({original, gray});
    sprite.atlas = std::move(gray);
}

void PlayerInfoCard::ApplyBadges(bool revive, bool doubleCoin, bool tenTimes) {
    // Greys the pictures on a badge (its button keeps its own look); owned badges take no override.
    const auto look = [this](eng::Node* badge, bool owned, bool byAtlas) {
        if (!badge) return;
        badge->activate(true);
        // The search starts at the badge's children, so a sprite on the badge node itself is not
        // touched.
        for (const auto& c : badge->children()) {
            std::vector<ui::Sprite*> sprites;
            c->findAllInTree(sprites, true);
            for (ui::Sprite* s : sprites) {
                if (owned) {
                    SetGray(*s, nullptr);
                    continue;
                }
                // The generic material is used just where byAtlas is set, which is the ten-times
                // badge; the other two take the menu material whatever their atlas. The atlas is
                // tested first because inGenericAtlas dereferences it.
                const bool generic = byAtlas && s->atlas && inGenericAtlas(*s);
                SetGray(*s, generic ? m_genericGrayMaterial : m_menuGrayMaterial);
            }
        }
    };
    look(m_reviveBtn, revive, false);
    look(m_doubleCoinBtn, doubleCoin, false);
    if (m_tenTimesScoreBtn) {
        // Both the SIM and the online setting are required. If either is missing the badge is
        // hidden, whether or not the item is owned.
        if (Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn())
            look(m_tenTimesScoreBtn, tenTimes, true);
        else
            m_tenTimesScoreBtn->activate(false);
    }
}

void PlayerInfoCard::SetTreasures(const std::array<int, TreasureSlots>& values, bool clickable) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        TreasureItem* item = m_treasureList[i];
        if (!item) continue;
        item->InitData(values[i], true, -1, false);
        // Called after InitData so that the name ends up hidden whatever the fill did with it.
        item->ShowNameLable(false);
        // Both branches assign the action, so a cell that is filled again does not keep the tap of
        // its previous fill.
        if (clickable)
            item->OnClickAction = [host = eng::Ref<eng::Script>(host_), this](int id) {
                // The card belongs to its host: while the host lives, so does the card.
                if (host) OnClickTreasure(id);
            };
        else
            item->OnClickAction = nullptr;
    }
}

// The whole slot value is the table key. The 0 of an empty slot becomes "0" and is looked up like
// any other; a key the table lacks opens nothing and logs nothing.
void PlayerInfoCard::OnClickTreasure(int treasureId) {
    const std::string key = std::to_string(treasureId);
    if (!TreasureMgr::Instance().GetTreasureConfig(key)) return;
    TreasureInfoPopup::ShowTreasureInfo(treasureId);
    EventLog::LogStr(EventLogType::PlayerInfo, "ClickPlayerInfoTreasure", key);
}

void PlayerInfoCard::OpenCharacterPopup(Characters::CharacterType character) {
    // The show type is set before the push, so it is already in place when the popup opens. The
    // screen is fetched from the cache after the push, and it receives its character last.
    LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::PlayerInfo);
    UIScreenController::PushPopup("LimitedCharacterPopup");
    auto* popup =
        dynamic_cast<LimitedCharacterPopup*>(UIScreenController::GetScreenFromCache("LimitedCharacterPopup"));
    // The cast also gives null for a screen of another type; the tap is then not logged.
    if (!popup) return;
    popup->ShowCharacter(character);
    EventLog::LogStr(EventLogType::PlayerInfo, "ClickPlayerInfoCharacter", std::string(NameOf(character)));
}

// Follows the same order as OpenCharacterPopup: show type, push, fetch, fill, log.
void PlayerInfoCard::OpenBoardPopup(Rovurirediz::BoardType board) {
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::PlayerInfo);
    UIScreenController::PushPopup("LimitedBoardPopup");
    auto* popup =
        dynamic_cast<LimitedBoardPopup*>(UIScreenController::GetScreenFromCache("LimitedBoardPopup"));
    if (!popup) return;
    popup->ShowHoverboard(board, nullptr, true);
    EventLog::LogStr(EventLogType::PlayerInfo, "ClickPlayerInfoBoard", std::string(NameOf(board)));
}

int PlayerInfoCard::modelCount() const {
    return stage_ ? stage_->modelCount() : 0;
}

// Stops waiting placements before the models go. The character's and the board's routines share
// one name, so this single call covers both.
void PlayerInfoCard::ClearModels() {
    if (host_) host_->stopRoutines("DelayPositioning");
    if (stage_) stage_->Clear();
    m_characterModel = nullptr;
    m_hoverboardModel = nullptr;
}

// Unlike ClearModels, this keeps the models and the references to them.
void PlayerInfoCard::HideModels() {
    for (eng::Node* m : {m_characterModel.get(), m_hoverboardModel.get()})
        if (m) m->activate(false);
    if (stage_) stage_->SetShown(false);
}

void PlayerInfoCard::ShowModels(Characters::CharacterType character, int outfit, Rovurirediz::BoardType board,
                                bool otherPlayer, int boardTheme) {
    // Clearing comes before the stage check, so the old references are dropped even when no new
    // models can be built.
    ClearModels();
    if (!stage_ || !stage_->stage) return;
    eng::Node& s = *stage_->stage;
    stage_->SetShown(true);
    // Character and board are independent: a missing anchor, controller or model for one does not
    // keep the other from showing.
    if (m_characterAnchor) {
        eng::Node* model = nullptr;
        if (UIModelController* models = UIModelController::Instance())
            model = models->CreateModel(character, outfit,
                                        UIModelController::ModelScreen::LimitedCharacterPopup, true);
        if (model) {
            // The parent is the stage node, not the card's anchor. The anchor serves later, in
            // PlaceModel, as the guide for the position.
            PlaceModelUnderAnchor(*model, s, s.layer());
            if (CharacterModel* cm = model->findInTree<CharacterModel>(true)) {
                cm->HideAllPowerups();
                cm->StartIdleAnimations(UIModelController::ModelScreen::TutorialPopup);
            }
            // Applies to this character in outfit 1 alone. The children of attach point 7 are
            // switched off, while the attach point itself stays active.
            if (character == Characters::CharacterType::londonCharacter01 && outfit == 1)
                if (CharacterRig* rig = model->findInTree<CharacterRig>(true))
                    if (eng::Node* prop = rig->AttachPoint(7))
                        for (const auto& c : prop->children()) c->activate(false);
            m_characterModel = model;
            PlaceModel(*model, *m_characterAnchor, {0, 0, 0}, CharacterScale * kCharacterStageScale,
                       CharacterRotation);
        }
    }
    if (m_hoverboardAnchor) {
        HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
        const std::string name(Rovurirediz::boardData.Get(board).boardModelName);
        if (eng::Node* preview =
                factory ? factory->GetHoverboardModelPreview(name, board, otherPlayer, boardTheme)
                        : nullptr) {
            // Moving the preview under the stage lets the next ClearModels remove it together with
            // the character.
            PlaceModelUnderAnchor(*preview, s, s.layer());
            m_hoverboardModel = preview;
            PlaceModel(*preview, *m_hoverboardAnchor, {0, 0, 0}, BoardScale * kBoardStageScale,
                       BoardRotation);
        }
    }
}

// The local transform is reset after the parent changes, so the values count relative to the new
// parent. This is a neutral start; the visible position, rotation and scale come from
// DelayPositioning.
eng::Node& PlayerInfoCard::PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer) {
    HTransformUtil::SetLayerRecursively(model, layer);
    model.setParent(&anchor, false);
    model.xform().setLocalPosition({0, 0, 0});
    model.xform().setLocalRotation(eng::Quat::euler({0, 0, 0}));
    model.xform().setLocalScale({1, 1, 1});
    return model;
}

void PlayerInfoCard::PlaceModel(eng::Node& modelToPosition, eng::Node& modelPlace, eng::Vec3 offset,
                                eng::Vec3 scale, eng::Vec3 rotation) {
    // Hidden until it stands over its anchor.
    modelToPosition.activate(false);
    // Needs a bound host. The routine's name must stay the one ClearModels stops, or a placement
    // from an old refresh could outlive it.
    host_->startRoutine(DelayPositioning(&modelPlace, &modelToPosition, offset, scale, rotation),
                        "DelayPositioning");
}

// The nodes are held as references, not plain pointers, because either may be destroyed while the
// routine waits.
eng::Routine PlayerInfoCard::DelayPositioning(eng::Ref<eng::Node> modelPlace,
                                              eng::Ref<eng::Node> modelToPosition, eng::Vec3 offset,
                                              eng::Vec3 scale, eng::Vec3 rotation) {
    // The layout settles over the first frames of a show: the model is placed once it has.
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    eng::Node* m = modelToPosition.get();
    const eng::Node* anchor = modelPlace.get();
    const ui::Widget* guide = anchor ? anchor->get<ui::Widget>() : nullptr;
    // Leaving here keeps the model hidden, as PlaceModel switched it off.
    if (!m || !stage_ || !guide) co_return;
    // Place takes rotation before scale, the reverse of this routine's parameters. Both are Vec3,
    // so a swap would compile unnoticed.
    stage_->Place(*m, *guide, offset, rotation, scale);
}

bool PlayerInfoCard::FillOwnCard(bool showModels) {
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string avatar = MyAvatarManager::Instance().CurrentAvatar();
    m_playerInfoData = PlayerInfoManager::Instance().GetData(Corvala::_userid());
    // Returns before a view or label changes, so the wait view is not replaced by a half-filled
    // card. The caller can try again once the record is there.
    if (!m_playerInfoData) return false;
    const PlayerInfoData& d = *m_playerInfoData;
    ShowMainView(true);
    if (m_avaterItem) m_avaterItem->InitData(avatar, p.Boards().UsingAvatarFrame(), AvatarFrameType::Normal);
    profileui::SetText(m_nameLabel, p.playerNickName());
    profileui::SetText(m_levelLabel, std::to_string(p.Missions().missionCompletedSum()));
    profileui::SetText(m_idLabel, p.corvalaUserId());
    // Ranks, trophies and PVP levels come from the server record; name, level, counts and worn
    // items come from the local profile.
    profileui::SetText(m_highScoreMonthRankLabel,
                       Strings::Get("PLAYER_INFO_RANK_NOW", {std::to_string(d.highScoreMonthRank)}));
    profileui::SetText(m_highScoreMaxRankLabel,
                       Strings::Get("PLAYER_INFO_RANK_BEST", {std::to_string(d.highScoreMaxRank)}));
    SetTrophy(m_topRunWeekTrophyIcon, m_topRunNoWeekTrophy, d.topRunWeekTrophy);
    SetTrophy(m_topRunMaxTrophyIcon, m_topRunNoMaxTrophy, d.topRunMaxTrophy);
    SetPvpIcon(m_pvpSeasonGradeIcon, d.realPvpLevel);
    SetPvpIcon(m_pvpMaxGradeIcon, d.realPvpMaxLevel);

    int characters = 0;
    // The bool counts as 1 or 0, so the sum is the number of complete characters; the boards are
    // counted the same way.
    for (const auto c : Characters::characterOrder) characters += p.Collection().IsCollectionComplete(c);
    int boards = 0;
    for (const auto b : Rovurirediz::boardOrder) boards += p.Boards().isHoverboardUnlocked(b);
    const auto character = p.Collection().currentCharacter();
    const auto board = p.Boards().currentHoverboard();
    // The worn slots hold cells of the treasure grid: each shows the treasure in its cell.
    const auto& worn = p.Treasures().treasureWear();
    // Starts as zeros, so slots beyond the worn list stay empty. With worn cells {5, -1} the
    // result is the treasure of cell 5 followed by three zeros.
    std::array<int, TreasureSlots> treasures{};
    for (std::size_t i = 0; i < treasures.size() && i < worn.size(); ++i)
        treasures[i] = worn[i] >= 0 ? TreasureMgr::GetTreasureID(worn[i]) : 0;
    const TreasureMgr& treasureTable = TreasureMgr::Instance();
    SetCounts(characters, boards, treasureTable.GetTreasureNum(TreasureType::All),
              static_cast<int>(treasureTable.ChestProbs().size()));
    SetNames(character, board);
    if (showModels) ShowModels(character, p.Collection().currentThemeIndex(), board, false, 0);
    SetTreasures(treasures, true);
    ApplyOwnPrivilege();
    return true;
}

void PlayerInfoCard::ApplyOwnPrivilege() {
    PlayerInfo& p = PlayerInfo::Instance();
    const int vip = p.DailyRecords().SuperVIP();
    // A value of 1 gives the super-VIP marking and 0 or below the own non-VIP one. From 2 upward
    // both flags are false, so the name has the default colour and the badge is hidden.
    ApplyVip(vip == 1, vip <= 0);
    ApplyBadges(ReviveRelayManager::Instance().HasBoughtReviveRelay(), p.Powerups().hasDoubleCoins(),
                TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore());
}

// The collider flag is itself the lock, with no separate timer state. A layout without a copy
// control counts as enabled.
bool PlayerInfoCard::copyEnabled() const {
    return !m_copyCollider || m_copyCollider->collider;
}

void PlayerInfoCard::CopyMyId() {
    if (!copyEnabled()) return;
    Corvala::ClipBoardSet(PlayerInfo::Instance().corvalaUserId());
    UIScreenController::QueueSlideIn(SlideInType::Unlock, "clipboard");
    if (m_copyCollider) m_copyCollider->collider = false;
    // The host must answer to this message name and pass it to ResetCopyMyIdColliderEnable;
    // otherwise the control stays off after the first copy.
    if (host_) host_->invoke("ResetCopyMyIdColliderEnable", CopyLockSeconds);
}

void PlayerInfoCard::ResetCopyMyIdColliderEnable() {
    if (m_copyCollider) m_copyCollider->collider = true;
}
