#include "online/account/profile/PlayerInfoView.h"
#include "online/account/profile/ProfileWidgets.h"

#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/lottery/TreasureItem.h"
#include "events/lottery/TreasureMgr.h"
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
#include "ui/front/FrontScreenModel.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
void setLayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) setLayerInTree(*c, layer);
}
// Greys the pictures on a badge (its button keeps its own colour).
void tintTree(eng::Node& n, const eng::Color& colour) {
    for (const auto& c : n.children()) {
        std::vector<ui::Sprite*> sprites;
        c->findAllInTree(sprites, true);
        for (ui::Sprite* s : sprites) s->color = colour;
    }
}
// Stage units per unit of the popup anchor's scale: the character's and the board's.
// The character stands in the space under its name and count, clear of the trophy row above.
constexpr float kCharacterStageScale = 0.12f;
constexpr float kBoardStageScale = 0.22f;
constexpr eng::Color kGrey{0.45f, 0.45f, 0.45f, 1.0f};
// A widget of the card: under MainView, or on the my-info page in one of its three containers.
eng::Node* cardNode(const eng::Node& r, std::string_view name) {
    for (std::string_view at : {"MainView/", "MainView/UserInfo/", "MainView/Rank/", "MainView/Using/"}) {
        std::string path(at);
        path += name;
        if (eng::Node* n = r.findChild(path)) return n;
    }
    return nullptr;
}
template <typename T>
T* cardPart(const eng::Node& r, std::string_view name) {
    eng::Node* n = cardNode(r, name);
    return n ? n->get<T>() : nullptr;
}
}  // namespace

void PlayerInfoView::Init() {
    UIPopUpScreen::Init();
    BindCard(*this);
}

void PlayerInfoCard::BindCard(eng::Script& host) {
    host_ = &host;
    eng::Node& r = host.node();
    m_mainView = r.findChild("MainView");
    m_waitView = r.findChild("WaitView");
    m_waitLabel = profileui::Part<ui::Label>(r, "WaitView/Waiting");
    if (m_waitLabel) m_waitText = m_waitLabel->text;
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
    for (int i = 0; i < TreasureSlots; ++i) {
        const std::string slot = "Treasures/Slot" + std::to_string(i);
        m_treasureList[static_cast<std::size_t>(i)] = cardPart<ui::Label>(r, slot + "/Level");
        m_treasureItems[static_cast<std::size_t>(i)] = cardPart<TreasureItem>(r, slot);
    }
    m_idLabel = cardPart<ui::Label>(r, "IdLabel");
    m_copyCollider = cardPart<ui::Widget>(r, "CopyButton");
    m_shareBtn = cardNode(r, "ShareButton");
    stage_ = r.get<UIModelStage>();
}

void PlayerInfoCard::ShowMainView(bool show) {
    if (m_mainView) m_mainView->activate(show);
    if (m_waitView) m_waitView->activate(!show);
    if (!show && m_waitLabel) m_waitLabel->text = m_waitText;
}

void PlayerInfoCard::ShowWaitFailed() {
    if (m_waitLabel) m_waitLabel->text = Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT");
}

bool PlayerInfoCard::mainViewShown() const {
    return m_mainView && m_mainView->isActiveSelf();
}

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
    if (rank >= 1 && rank <= 4) return Strings::Get("TOPRUN_RANK_" + std::to_string(rank) + "_MEDAL");
    return Strings::Get(std::string_view("UI_LAYOUT_PROFILE_NONE"));
}

std::string PlayerInfoCard::PvpIconName(int level) {
    return level < 1 ? std::string() : "PVP_dwxtb_2_00" + std::to_string(level);
}

void PlayerInfoCard::SetTrophy(ui::Sprite* icon, eng::Node* none, int rank) {
    const std::string name = GetTopRunTrophyIcon(rank);
    if (icon) {
        icon->spriteName = name;
        icon->node().activate(!name.empty());
    }
    if (none) none->activate(name.empty());
}

void PlayerInfoCard::SetPvpIcon(ui::Sprite* icon, int level) {
    if (!icon) return;
    icon->spriteName = PvpIconName(level);
    icon->node().activate(!icon->spriteName.empty());
    // Pixel-perfect at a width of 36: the rank icons are square.
    icon->setSize(36, 36);
}

void PlayerInfoCard::SetCounts(int characters, int boards, int treasures) {
    profileui::SetText(
        m_hasCharactersLabel,
        Strings::Get("PLAYER_INFO_CHARACTERS_OWNED",
                     {std::to_string(characters), std::to_string(Characters::characterData.size())}));
    profileui::SetText(m_hasRovuriredizLabel,
                       Strings::Get("PLAYER_INFO_BOARDS_OWNED",
                                    {std::to_string(boards), std::to_string(Rovurirediz::boardData.size())}));
    // Against every treasure there is: one row of the chest table each.
    profileui::SetText(m_hasTreasuresLabel,
                       Strings::Get("PLAYER_INFO_TREASURES_OWNED",
                                    {std::to_string(treasures),
                                     std::to_string(TreasureMgr::Instance().ChestProbs().size())}));
}

void PlayerInfoCard::SetNames(Characters::CharacterType character, Rovurirediz::BoardType board) {
    profileui::SetText(m_characterNameLabel, TextOrKey(Characters::characterData.Get(character).name));
    profileui::SetText(m_hoverboardNameLabel, TextOrKey(Rovurirediz::boardData.Get(board).name));
}

void PlayerInfoCard::ApplyVip(bool superVip, bool ownNonVip) {
    // The super-VIP marking shows in every edition of this build.
    if (superVip) {
        if (m_nameLabel) m_nameLabel->color = profileui::SuperVipRed;
        if (vipSprite) {
            vipSprite->node().activate(true);
            vipSprite->spriteName = "cjhy_003";
        }
    } else if (ownNonVip) {
        if (m_nameLabel) m_nameLabel->color = eng::Color::white();
        if (vipSprite) vipSprite->spriteName = "cjhy_003_001";
    } else {
        if (m_nameLabel) m_nameLabel->color = eng::Color::white();
        if (vipSprite) vipSprite->node().activate(false);
    }
}

void PlayerInfoCard::ApplyBadges(bool revive, bool doubleCoin, bool tenTimes) {
    const auto look = [](eng::Node* badge, bool owned) {
        if (!badge) return;
        badge->activate(true);
        tintTree(*badge, owned ? eng::Color::white() : kGrey);
    };
    look(m_reviveBtn, revive);
    look(m_doubleCoinBtn, doubleCoin);
    if (m_tenTimesScoreBtn) {
        if (Globals::hasSIM && OnlineSettings::instance().IsFacebookCharacterOn())
            look(m_tenTimesScoreBtn, tenTimes);
        else
            m_tenTimesScoreBtn->activate(false);
    }
}

void PlayerInfoCard::SetTreasures(const std::array<int, TreasureSlots>& values,
                                  const std::function<void(int treasureId)>& clickAction) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (ui::Label* l = m_treasureList[i])
            l->text = v > 0 ? "Lv." + std::to_string(v % TreasureMgr::TREASURELEVSTEP) : std::string();
        if (TreasureItem* cell = m_treasureItems[i]) {
            cell->InitData(v, static_cast<bool>(clickAction), -1, false);
            cell->ShowNameLable(false);
            cell->clickAction = clickAction;
        }
    }
}

int PlayerInfoCard::modelCount() const {
    return stage_ ? stage_->modelCount() : 0;
}

void PlayerInfoCard::ClearModels() {
    if (host_) host_->stopRoutines("DelayPositioning");
    if (stage_) stage_->Clear();
    m_characterModel = nullptr;
    m_hoverboardModel = nullptr;
}

void PlayerInfoCard::HideModels() {
    for (eng::Node* m : {m_characterModel.get(), m_hoverboardModel.get()})
        if (m) m->activate(false);
    if (stage_) stage_->SetShown(false);
}

void PlayerInfoCard::ShowModels(Characters::CharacterType character, int outfit, Rovurirediz::BoardType board,
                                bool otherPlayer, int boardTheme) {
    ClearModels();
    if (!stage_ || !stage_->stage) return;
    eng::Node& s = *stage_->stage;
    stage_->SetShown(true);
    if (m_characterAnchor) {
        eng::Node* model = nullptr;
        if (UIModelController* models = UIModelController::Instance())
            model = models->CreateModel(character, outfit,
                                        UIModelController::ModelScreen::LimitedCharacterPopup, true);
        if (!model)
            model = FrontScreenModel::BuildMenuAvatar(
                s,
                {Characters::characterData.Get(character).modelName, outfit, Rovurirediz::BoardType::normal},
                nullptr);
        if (model) {
            model->setParent(&s, false);
            setLayerInTree(*model, s.layer());
            if (CharacterModel* cm = model->findInTree<CharacterModel>(true)) {
                cm->HideAllPowerups();
                cm->StartIdleAnimations(UIModelController::ModelScreen::TutorialPopup);
            }
            if (character == Characters::CharacterType::londonCharacter01 && outfit == 1)
                if (CharacterRig* rig = model->findInTree<CharacterRig>(true))
                    if (eng::Node* prop = rig->AttachPoint(7))
                        for (const auto& c : prop->children()) c->activate(false);
            model->activate(false);
            m_characterModel = model;
            host_->startRoutine(DelayPositioning(model, m_characterAnchor, CharacterScale, CharacterRotation,
                                                 kCharacterStageScale),
                                "DelayPositioning");
        }
    }
    if (m_hoverboardAnchor) {
        HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
        std::string name(Rovurirediz::boardData.Get(board).boardModelName);
        // A board this build ships no model for is shown with the plain board's.
        if (factory && !factory->Setup(name)) name = "Hoverboard";
        if (eng::Node* preview =
                factory ? factory->GetHoverboardModelPreview(name, board, otherPlayer, boardTheme)
                        : nullptr) {
            preview->setParent(&s, false);
            setLayerInTree(*preview, s.layer());
            preview->activate(false);
            m_hoverboardModel = preview;
            host_->startRoutine(
                DelayPositioning(preview, m_hoverboardAnchor, BoardScale, BoardRotation, kBoardStageScale),
                "DelayPositioning");
        }
    }
}

eng::Routine PlayerInfoCard::DelayPositioning(eng::Ref<eng::Node> model, eng::Node* anchor, eng::Vec3 scale,
                                              eng::Vec3 rotation, float stageScale) {
    // The layout settles over the first frames of a show: the model is placed once it has.
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    eng::Node* m = model.get();
    const ui::Widget* guide = anchor ? anchor->get<ui::Widget>() : nullptr;
    if (!m || !stage_ || !guide) co_return;
    // The scales are those of the shared popup anchor, whose units are larger than the stage's.
    stage_->Place(*m, *guide, {0, 0, 0}, rotation, scale * stageScale);
}

bool PlayerInfoCard::FillOwnCard(bool showModels) {
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string avatar = MyAvatarManager::Instance().CurrentAvatar();
    m_playerInfoData = PlayerInfoManager::Instance().GetData(Corvala::_userid());
    if (!m_playerInfoData) return false;
    const PlayerInfoData& d = *m_playerInfoData;
    ShowMainView(true);
    if (m_avaterItem) m_avaterItem->InitData(avatar, p.Boards().UsingAvatarFrame(), AvatarFrameType::Normal);
    profileui::SetText(m_nameLabel, p.playerNickName());
    profileui::SetText(m_levelLabel, std::to_string(p.Missions().missionCompletedSum()));
    profileui::SetText(m_idLabel, p.corvalaUserId());
    profileui::SetText(m_highScoreMonthRankLabel,
                       Strings::Get("PLAYER_INFO_RANK_NOW", {std::to_string(d.highScoreMonthRank)}));
    profileui::SetText(m_highScoreMaxRankLabel,
                       Strings::Get("PLAYER_INFO_RANK_BEST", {std::to_string(d.highScoreMaxRank)}));
    SetTrophy(m_topRunWeekTrophyIcon, m_topRunNoWeekTrophy, d.topRunWeekTrophy);
    SetTrophy(m_topRunMaxTrophyIcon, m_topRunNoMaxTrophy, d.topRunMaxTrophy);
    SetPvpIcon(m_pvpSeasonGradeIcon, d.realPvpLevel);
    SetPvpIcon(m_pvpMaxGradeIcon, d.realPvpMaxLevel);

    int characters = 0;
    for (const auto c : Characters::characterOrder) characters += p.Collection().IsCollectionComplete(c);
    int boards = 0;
    for (const auto b : Rovurirediz::boardOrder) boards += p.Boards().isHoverboardUnlocked(b);
    const auto character = p.Collection().currentCharacter();
    const auto board = p.Boards().currentHoverboard();
    SetCounts(characters, boards, TreasureMgr::Instance().GetTreasureNum(TreasureType::All));
    SetNames(character, board);
    if (showModels) ShowModels(character, p.Collection().currentThemeIndex(), board, false, 0);
    // The worn list names cells of the collection; the cell holds the treasure's id-level key.
    const auto& worn = p.Treasures().treasureWear();
    std::array<int, TreasureSlots> treasures{};
    for (std::size_t i = 0; i < treasures.size() && i < worn.size(); ++i)
        treasures[i] = worn[i] >= 0 ? TreasureMgr::GetTreasureID(worn[i]) : 0;
    SetTreasures(treasures, ownTreasureClick_);
    ApplyOwnPrivilege();
    return true;
}

void PlayerInfoCard::ApplyOwnPrivilege() {
    PlayerInfo& p = PlayerInfo::Instance();
    const int vip = p.DailyRecords().SuperVIP();
    // The own marking follows the card's switch (and the operator's rule); without it neither shows.
    const bool shown = VIPManager::CanShowSuperVip();
    ApplyVip(vip == 1 && shown, vip <= 0 && shown);
    ApplyBadges(ReviveRelayManager::Instance().HasBoughtReviveRelay(), p.Powerups().hasDoubleCoins(),
                TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore());
}

bool PlayerInfoCard::copyEnabled() const {
    return !m_copyCollider || m_copyCollider->collider;
}

void PlayerInfoCard::CopyMyId() {
    if (!copyEnabled()) return;
    Corvala::ClipBoardSet(PlayerInfo::Instance().corvalaUserId());
    UIScreenController::QueueSlideIn(SlideInType::Unlock, "clipboard");
    if (m_copyCollider) m_copyCollider->collider = false;
    if (host_) host_->invoke("ResetCopyMyIdColliderEnable", CopyLockSeconds);
}

void PlayerInfoCard::ResetCopyMyIdColliderEnable() {
    if (m_copyCollider) m_copyCollider->collider = true;
}
