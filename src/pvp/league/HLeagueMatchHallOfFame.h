#pragma once
// The hub's hall of fame: the final's ranking, the best three standing on the podium as 3D characters
// in their ranking poses over their name plates, and below them the top of the ranking or the players around
// the local player. Loaded through the league manager (match key 3) when the tab becomes visible, at most
// once every 5 seconds; the lists of the last good load are kept and shown at once on later visits.
//
// Ownership: the hub's layout owns the widgets; the rows are children of the grid, made from the
// template row; the panel keeps shared copies of the ranking's entries. The podium models stand on the
// hub's model stage, which owns them; a place keeps a weak reference and the panel destroys them when
// it hides.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "online/leaderboards/ChallengeRecords.h"

namespace ui {
class Grid;
class Label;
class Picture;
class Sprite;
class Table;
}  // namespace ui
class SuperVIPBtn;
class UIModelStage;

// One podium place: the name plate with its super VIP badge, or the empty look.
class HHallOfFameHeader : public eng::Script {
  public:
    ui::Label* _txtPlayerName = nullptr;
    eng::Node* _conShadow = nullptr;
    SuperVIPBtn* _btnVip = nullptr;
    // The widget of the layout where the place's model stands.
    eng::Node* _trsPlayer3D = nullptr;
    eng::Node* trsPlayer3D() const { return _trsPlayer3D; }
    // The model shown on this place, or none.
    eng::Ref<eng::Node> player3D;
    // A super VIP's name shows in red (while super VIP marks may be shown), any other in green.
    static constexpr const char* kVipColour = "[cb1924]";
    static constexpr const char* kOtherColour = "[35b04a]";

    void Show(const std::string& name, int superVip, bool isPlayer);
    void Hide();
    bool shown() const { return shown_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool shown_ = false;
};

// One row of the hall of fame's list: rank (or "未入榜"), the player's picture, name with the super VIP
// badge, and small pictures of the player's character and board. The own row reads "我" on its own
// background; the others alternate their backgrounds by rank.
class HHallOfFameItem : public eng::Script {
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
    ui::Table* _conName = nullptr;

    // Binds the row to entry `index` of the list and fills it; an index past the list leaves it.
    void FillItem(const Chall::Interface::PlayerList& datas, std::size_t index);
    const std::shared_ptr<const Chall::Interface::IChallengePlayer>& currentData() const { return current_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void _Fill();
    std::shared_ptr<const Chall::Interface::IChallengePlayer> current_;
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
    int rowCount() const;
    // Whole rows the list moves up so the own row (at ownIndex, -1 when absent) shows among `visible`
    // rows: none while it is among the first visible - 1, at most as far as the list's last row.
    static int CentreMove(int ownIndex, int count, int visible);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Fill(const Chall::Interface::PlayerList& list);
    // The podium model of a ranking entry on its place: the character in outfit 0 on the entry's board,
    // in the pose of its rank.
    void _ShowModel(HHallOfFameHeader& place, const Chall::Interface::IChallengePlayer& player);
    void _DestroyModel(HHallOfFameHeader& place);
    void _CentreOnPlayer(const Chall::Interface::PlayerList& list);
    Chall::Interface::PlayerList _listTop;
    std::optional<Chall::Interface::PlayerList> _listArroundMe;
    std::shared_ptr<const Chall::Interface::IChallengePlayer> _me;
    std::optional<eng::Vec3> gridHome_;
};
