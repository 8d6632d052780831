#pragma once
// What the player info popup, the own info popup and the my-info page share: the card's widgets (found
// by name in the layout when the card is first bound), the waiting and main views, and the view rules:
// trophy icons and titles, real-time PVP rank icons, the super-VIP marking, the greyed item badges, the
// worn treasures, and the 3D character and board stood on the host's model stage over their anchors.
// The own card adds the id with its copy control and the fill from the local profile.
//
// Ownership: the card is part of the script that hosts it (a popup or a page) and runs its routines and
// delayed calls on it. The models are children of the host's model stage (UIModelStage) and belong to
// it: each refresh destroys the models of the one before, so the count of models stays the same however
// often the card shows. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Material;
}  // namespace eng
namespace ui {
class Atlas;
class Label;
class Sprite;
class Widget;
}  // namespace ui
class AvatarItem;
class TreasureItem;
class UIModelStage;

struct PlayerInfoData;

class PlayerInfoCard {
  public:
    static constexpr int TreasureSlots = 4;
    static constexpr float CopyLockSeconds = 3.0f;
    static constexpr eng::Vec3 CharacterScale{20, 20, 20}, CharacterRotation{8, -170, 4};
    static constexpr eng::Vec3 BoardScale{18, 18, 18}, BoardRotation{58, -148, 4};

    PlayerInfoCard() = default;
    PlayerInfoCard(const PlayerInfoCard&) = delete;
    PlayerInfoCard& operator=(const PlayerInfoCard&) = delete;
    virtual ~PlayerInfoCard() = default;

    // Finds the card's widgets below the host's node; the host runs the card's routines.
    void BindCard(eng::Script& host);
    // The main view, or the wait view in its place.
    void ShowMainView(bool show);
    bool mainViewShown() const;

    // "icon_diamond_medal", "icon_gold_medal", "icon_silver_medal", "icon_bronze_medal" for 1 to 4; empty
    // for any other rank.
    static std::string GetTopRunTrophyIcon(int rank);
    // The localised medal title for 1 to 4, "无" for any other rank.
    static std::string GetTopRunTrophyTitle(int rank);
    // "PVP_dwxtb_2_00" followed by the level, empty below 1.
    static std::string PvpIconName(int level);

    // The models on the stage now (tests: constant over many opens).
    int modelCount() const;
    eng::Node* characterModel() const { return m_characterModel.get(); }
    eng::Node* hoverboardModel() const { return m_hoverboardModel.get(); }

    // Fills the card of the local player from the profile and the server's record of the player; false
    // (the wait view stays) while that record has not arrived. The models are built only when
    // showModels is set.
    bool FillOwnCard(bool showModels);
    // Copies the own id at most once per CopyLockSeconds: the copy control is off until the host's
    // "ResetCopyMyIdColliderEnable" runs.
    void CopyMyId();
    void ResetCopyMyIdColliderEnable();
    bool copyEnabled() const;

    // A worn treasure was tapped: its detail popup when the treasure table knows the id-level key.
    void OnClickTreasure(int treasureId);
    // The character's and the board's detail popups, opened for this card.
    static void OpenCharacterPopup(Characters::CharacterType character);
    static void OpenBoardPopup(Rovurirediz::BoardType board);

  protected:
    // Widgets; each may be missing from a layout and is then skipped.
    eng::Node* m_mainView = nullptr;
    eng::Node* m_waitView = nullptr;
    AvatarItem* m_avaterItem = nullptr;
    ui::Label *m_nameLabel = nullptr, *m_levelLabel = nullptr, *m_maxScoreLabel = nullptr;
    ui::Label *m_highScoreMonthRankLabel = nullptr, *m_highScoreMaxRankLabel = nullptr;
    ui::Label *m_characterNameLabel = nullptr, *m_hasCharactersLabel = nullptr;
    ui::Label *m_hoverboardNameLabel = nullptr, *m_hasRovuriredizLabel = nullptr,
              *m_hasTreasuresLabel = nullptr;
    ui::Sprite *m_topRunWeekTrophyIcon = nullptr, *m_topRunMaxTrophyIcon = nullptr;
    ui::Sprite *m_pvpSeasonGradeIcon = nullptr, *m_pvpMaxGradeIcon = nullptr, *vipSprite = nullptr;
    eng::Node *m_topRunNoWeekTrophy = nullptr, *m_topRunNoMaxTrophy = nullptr;
    eng::Node *m_reviveBtn = nullptr, *m_doubleCoinBtn = nullptr, *m_tenTimesScoreBtn = nullptr;
    eng::Node *m_characterAnchor = nullptr, *m_hoverboardAnchor = nullptr;
    // The click areas over the character and the board (their anchors' widgets).
    ui::Widget *_btnCharacter = nullptr, *_btnHoverboard = nullptr;
    std::array<TreasureItem*, TreasureSlots> m_treasureList{};
    // Each worn treasure's level ("Lv." and the level) under its cell; the card writes it itself.
    // The grey materials of a badge whose item is not owned: for sprites of the generic atlas and for
    // all others (set by the host's layout; without one a badge is not greyed).
    std::shared_ptr<const eng::Material> m_menuGrayMaterial, m_genericGrayMaterial;
    UIModelStage* stage_ = nullptr;
    ui::Label* m_idLabel = nullptr;
    ui::Widget* m_copyCollider = nullptr;
    eng::Node* m_shareBtn = nullptr;
    PlayerInfoData* m_playerInfoData = nullptr;

    void SetTrophy(ui::Sprite* icon, eng::Node* none, int rank);
    void SetPvpIcon(ui::Sprite* icon, int level);
    // The owned counts against the characters, the boards and the treasure kinds there are.
    void SetCounts(int characters, int boards, int treasures, int treasureKinds);
    void SetNames(Characters::CharacterType character, Rovurirediz::BoardType board);
    // The VIP rule: superVip marks the name red and shows the badge; ownNonVip shows the own "not yet" badge.
    void ApplyVip(bool superVip, bool ownNonVip);
    // The badge rule: each badge shown, greyed when its item is not owned; ten-times only with a SIM card.
    void ApplyBadges(bool revive, bool doubleCoin, bool tenTimes);
    // Treasure id x 10000 + level per slot, 0 for an empty one; the cells' taps go to OnClickTreasure
    // unless clickable is false.
    void SetTreasures(const std::array<int, TreasureSlots>& values, bool clickable);
    // The own privileges: the super-VIP marking and the three item badges, from the local profile.
    void ApplyOwnPrivilege();
    // Destroys the models of the last refresh and stands new ones over the anchors after two frames.
    void ShowModels(Characters::CharacterType character, int outfit, Rovurirediz::BoardType board,
                    bool otherPlayer, int boardTheme);
    void HideModels();
    void ClearModels();

  private:
    // The sprite draws from the grey copy of its atlas, or from the atlas itself again.
    void SetGray(ui::Sprite& sprite, const std::shared_ptr<const eng::Material>& material);
    // The model, its whole tree on the layer, as a child of the anchor at its origin, unturned and at
    // scale 1.
    static eng::Node& PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer);
    // Hides the model and stands it over the widget of modelPlace (the card's anchor) two frames later.
    void PlaceModel(eng::Node& modelToPosition, eng::Node& modelPlace, eng::Vec3 offset, eng::Vec3 scale,
                    eng::Vec3 rotation);
    eng::Routine DelayPositioning(eng::Ref<eng::Node> modelPlace, eng::Ref<eng::Node> modelToPosition,
                                  eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation);
    eng::Ref<eng::Node> m_characterModel, m_hoverboardModel;
    eng::Script* host_ = nullptr;
    // The grey copies made of the badges' atlases, each with the atlas it copies.
    struct GrayAtlas {
        std::shared_ptr<ui::Atlas> original, gray;
    };
    std::vector<GrayAtlas> grayAtlases_;
};

// The card's fields a host's layout sets, for the host's registration.
#define PLAYER_INFO_CARD_FIELD(T, member) \
    ::eng::field<T>(#member, static_cast<decltype(T::member) T::*>(&T::member))
#define PLAYER_INFO_CARD_FIELDS(T) \
    PLAYER_INFO_CARD_FIELD(T, m_menuGrayMaterial), PLAYER_INFO_CARD_FIELD(T, m_genericGrayMaterial)

class PlayerInfoView : public UIPopUpScreen, public PlayerInfoCard {
  public:
    void Init() override;
};
