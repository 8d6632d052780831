#pragma once
// The hub's hall of fame: the final's ranking, the best three standing on the podium as 3D characters
// in their ranking poses under their name plates (raised to the top of each model), and below them the
// top of the ranking or the players around the local player. Loaded through the league manager (match
// key 3) when the tab becomes visible, at most once every 5 seconds; the lists of the last good load are
// kept and shown at once on later visits. A list longer than the panel shows gets only as many rows as
// fit, recycled along the list as it scrolls (UIWrapContent).
//
// Ownership: the hub's layout owns the widgets; the rows are children of the grid, made from the
// template row, and the recycling container is the panel's, on the grid; the panel and the container's
// handler keep shared copies of the ranking's entries. The podium models stand on the
// hub's model stage, which owns them; a place keeps a weak reference and the panel destroys them when
// it hides.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "online/leaderboards/ChallengeRecords.h"
#include "ui/framework/widgets/ScrollUtilities.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Picture;
class Scroller;
class Sprite;
class Table;
}  // namespace ui
class SuperVIPBtn;
class UIWrapContent;
class UIModelStage;

// One podium place: the name plate with its super VIP badge, raised to the top of the place's model,
// or the empty look with the plate at home.
class HHallOfFameHeader : public eng::Script {
  public:
    // The name's colour for a super VIP (while super VIP marks may be shown), and for anyone else.
    eng::Color _clrRank1{eng::Color32{203, 25, 36, 255}};
    eng::Color _clrRankOther{eng::Color32{53, 176, 74, 255}};
    ui::Label* _txtPlayerName = nullptr;
    eng::Node* _conShadow = nullptr;
    SuperVIPBtn* _btnVip = nullptr;
    // Lays out the badge and the name in a row, which the place keeps centred on the plate.
    ui::Table* _conName = nullptr;
    // The name plate block, raised to the model's height; its resting local position is taken the first
    // time it moves (z below -999 until then).
    eng::Node* _trsHeader = nullptr;
    eng::Vec3 _homePosition{-1000, -1000, -1000};
    // How high the plate may stand, and how far it rises per unit of the model's height.
    static constexpr float kHighestPlate = 134.0f;
    static constexpr float kPlatePerModelUnit = 128.0f / 9.8f;
    // The widget of the layout where the place's model stands.
    eng::Node* _trsPlayer3D = nullptr;
    eng::Node* trsPlayer3D() const { return _trsPlayer3D; }
    // The model shown on this place, or none.
    eng::Ref<eng::Node> player3D;
    // The rank is not used; height is the top of the place's model in its own units.
    void Show(const std::string& name, int superVip, int rank, bool isPlayer, float height);
    void Hide();
    bool shown() const { return shown_; }
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void RememberHome();
    void CentreName();
    bool shown_ = false;
};

// One row of the hall of fame's list: rank (or "未入榜"), the player's picture, name with the super VIP
// badge, and small pictures of the player's character and board. The own row reads "我" on its own
// background; the others alternate their backgrounds by rank.
class HHallOfFameItem : public HScrollViewItem<std::shared_ptr<Chall::Interface::IChallengePlayer>> {
  public:
    static constexpr eng::Color32 _bgColor1{138, 171, 196, 255};
    static constexpr eng::Color32 _bgColor2{234, 234, 234, 255};
    static constexpr eng::Color32 _bgColorMe{18, 68, 101, 255};
    static constexpr eng::Color32 _txtColorVip{187, 0, 13, 255};
    static constexpr eng::Color32 _txtColorMe{255, 255, 255, 255};
    static constexpr eng::Color32 _txtColorOther{10, 41, 83, 255};

    ui::Label* _txtName = nullptr;
    ui::Picture* _imgRemotePhoto = nullptr;
    ui::Sprite* _imgLocalPhoto = nullptr;
    SuperVIPBtn* _btnVip = nullptr;
    ui::Picture* _imgCharacter = nullptr;
    ui::Picture* _imgHoverboard = nullptr;
    ui::Sprite* _imgBG = nullptr;
    ui::Label* _txtRank = nullptr;
    ui::Label* _txtNoRank = nullptr;
    // Lays out the name and its badge right after it.
    ui::Table* _conName = nullptr;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    // Fills the row from the bound entry; an index past the list leaves it as it was.
    void _Fill() override;
};

class HLeagueMatchHallOfFame : public eng::Script {
    ENG_MESSAGES(HLeagueMatchHallOfFame, M("OnClickBtnTop30", &HLeagueMatchHallOfFame::OnClickBtnTop30),
                 M("OnClickBtnAroundMe", &HLeagueMatchHallOfFame::OnClickBtnAroundMe))
  public:
    std::vector<HHallOfFameHeader*> _headers;
    eng::Node* _conDesk = nullptr;
    eng::Node* _conDeskShadow = nullptr;
    eng::Node* _btnTop30 = nullptr;
    eng::Node* _btnAroundMe = nullptr;
    ui::Label* _txtTitle = nullptr;
    ui::Label* _txtContent = nullptr;
    ui::Grid* _uiGrid = nullptr;
    HHallOfFameItem* _prefab = nullptr;
    // The rows' recycling container: present only while a list too long for the panel is shown; made
    // and destroyed by the panel.
    UIWrapContent* _uiWrapContent = nullptr;
    // The list's scroll view and clipping panel, found from the grid's parent when not set.
    ui::Scroller* _scrollView = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    // The hub's stage of the podium models, and their scale.
    UIModelStage* modelStage = nullptr;
    float _roleScale = 18.0f;
    int64_t _nextRequestTime = 0;

    void onEnable() override;
    void onDisable() override;
    void OnClickBtnTop30() { _UpdateContent(true); }
    void OnClickBtnAroundMe() { _UpdateContent(false); }
    // Podium, buttons and list by the own rank (see the table in the .cpp).
    void _UpdateContent(bool isTop30);
    void _Hide();
    // The rows made for the list (a long list has only as many as the panel shows).
    int rowCount() const;
    // Whole rows the list moves up so the own row (at ownIndex, -1 when absent) shows among `visible`
    // rows: none while it is among the first visible - 1, at most as far as the list's last row.
    static int CentreMove(int ownIndex, int count, int visible);
    // The top of a model in its own units: the largest y of the top corners of the rig's body, head and
    // outfit meshes when the rig's body has a mesh, else of every enabled mesh renderer under it; 0 at
    // least.
    static float ModelTop(const eng::Node& model);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void _ClearScrollView();
    // Builds the list's rows from a copy of the list, a frame after clearing the old ones; centre: bring
    // the own row into view.
    eng::Routine _DoCreateScrollView(Chall::Interface::PlayerList list, bool centre);
    // The podium model of a ranking entry on its place, two frames on (the layout settles over the first
    // frames of a show): the character alone in outfit 0, in the pose of its rank, then its name plate
    // over its head.
    eng::Routine _ShowModel(eng::Ref<HHallOfFameHeader> place,
                            std::shared_ptr<const Chall::Interface::IChallengePlayer> player);
    void _DestroyModel(HHallOfFameHeader& place);
    Chall::Interface::PlayerList _listTop;
    std::optional<Chall::Interface::PlayerList> _listArroundMe;
    std::shared_ptr<const Chall::Interface::IChallengePlayer> _me;
    eng::RoutineId building_ = 0;
    // The podium routines still waiting to place their models, by place; a place waiting starts none more.
    std::vector<eng::RoutineId> podium_;
    // Where the scroll view stood before any list was built.
    std::optional<eng::Vec3> listHome_;
};
