#pragma once
// "RealPVPSinglePropScreen", the home of the ranked three-player prop race: the season's name and
// dates, the player's name, rank badge, stars and points, the top rank's season reward, a 3D model of
// the player's runner (with the player's own switched-on effect skills) on the current board, the
// start and friend-room buttons, the rules, scoring and season-reward panels, the rank list and the
// way back. The model exists only while this screen is on top with no popup: every popup or screen
// that covers it removes it, and the last popup closing brings it back.
//
// Ownership: the screen controller owns the node; the model lives on the screen's model stage, which
// owns it; the season-reward rows are clones of the first row under their table.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Panel;
class Scroller;
class Sprite;
class Table;
}  // namespace ui
class PvpIntegralLevelDetail;
class RealPVPRewardItem;
class RealPvpRankConfig;
class UIModelStage;
enum class PVPFightType;

// The player's own name plate in the lobby: his name and, where the super VIP may be shown, the badge
// of a member or the one that offers the membership, which opens the super-VIP popup.
class RealPvpPlayerInfo : public eng::Script {
    ENG_MESSAGES(RealPvpPlayerInfo, M("OnClick", &RealPvpPlayerInfo::OnClick))
  public:
    ui::Label* labelNickName = nullptr;
    ui::Sprite* spriteVip_ON = nullptr;
    ui::Sprite* spriteVip_OFF = nullptr;
    eng::Node* buttonVIP = nullptr;
    ui::Table* table = nullptr;
    eng::Color c_VIPOFF = eng::Color::white();
    // The member's name look of the layout: fill, outline and the gradient's two ends.
    eng::Color c_VIPON = eng::Color::white();
    eng::Color c_VIPON_Outline = eng::Color::black();
    eng::Color c_VIPON_G_Top = eng::Color::white();
    eng::Color c_VIPON_G_Buttom = eng::Color::white();
    // Run after the badge opened the super-VIP popup.
    std::function<void()> callBack;

    void ShowInfo();
    void UpdateVIP(bool isVIP);
    void OnClick();
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Connection onSuperVip_ = 0;
};

class RealPVPSinglePropRules : public eng::Script {
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelDesc = nullptr;
    ui::Widget* boxCollider = nullptr;
    ui::Scroller* scrollView = nullptr;

    void Show();
    void Hide();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class SeaonRankReward : public eng::Script {
  public:
    ui::Label* labelRankName = nullptr;
    ui::Table* table = nullptr;
    std::vector<RealPVPRewardItem*> ritems;

    void SetData(const RealPvpRankConfig& config);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class RealPVPSingleRewardHelp : public eng::Script {
  public:
    eng::Node* tableRankReward = nullptr;
    std::vector<SeaonRankReward*> sRanks;
    ui::Label* labelOldRank = nullptr;
    ui::Label* labelUnDropInfo = nullptr;
    float testH = 36.5f;

    void onEnable() override;
    void InitItem();
    void UpdateInfo();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool initItems = false;
};

class RealPVPSinglePropPopup : public UIScreen {
    ENG_MESSAGES(RealPVPSinglePropPopup, M("OnRankStart", &RealPVPSinglePropPopup::OnRankStart),
                 M("OnClickBtnRoom", &RealPVPSinglePropPopup::OnClickBtnRoom),
                 M("OnRules", &RealPVPSinglePropPopup::OnRules),
                 M("OnScore", &RealPVPSinglePropPopup::OnScore),
                 M("OnSeaonReward", &RealPVPSinglePropPopup::OnSeaonReward),
                 M("OnResetEffect", &RealPVPSinglePropPopup::OnResetEffect),
                 M("OnPlayerList", &RealPVPSinglePropPopup::OnPlayerList),
                 M("OnRealPvpRank", &RealPVPSinglePropPopup::OnRealPvpRank),
                 M("OnButtonBack", &RealPVPSinglePropPopup::OnButtonBack),
                 M("CloseRules", &RealPVPSinglePropPopup::CloseRules),
                 M("CloseScoreRule", &RealPVPSinglePropPopup::CloseScoreRule),
                 M("CloseRewardRule", &RealPVPSinglePropPopup::CloseRewardRule))
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelTime = nullptr;
    ui::Label* labelName = nullptr;
    RealPvpPlayerInfo* playerInfo = nullptr;
    PvpIntegralLevelDetail* levelDetail = nullptr;
    RealPVPRewardItem* reawdItem = nullptr;
    RealPVPSinglePropRules* objRule = nullptr;
    eng::Node* objScoreRule = nullptr;
    RealPVPSingleRewardHelp* objRewardRule = nullptr;
    eng::Node* rankStarEffect = nullptr;
    eng::Node* _btnRoom = nullptr;
    eng::Node* tranPlayer = nullptr;
    ui::Panel* panelCurrent = nullptr;
    UIModelStage* modelStage = nullptr;

    static constexpr const char* kName = "RealPVPSinglePropScreen";

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void Show() override;
    void Hide() override;
    void UpdateUserInfo();

    void OnRankStart();
    void OnButtonFight(PVPFightType type);
    void OnClickBtnRoom();
    void OnRules();
    void OnScore();
    void OnSeaonReward();
    void OnResetEffect() { _ShowPlayer(); }
    void OnPlayerList();
    void OnRealPvpRank();
    void OnButtonBack();
    void CloseRules();
    void CloseScoreRule();
    void CloseRewardRule();

    // How many PVP modes the player can reach now: the trophy duel, the ranked race, friend rooms.
    static int AvailableModes();
    // The effect skills the own model shows: the player's own switched-on ones.
    static std::vector<int> OwnEffectList();

    void _ShowPlayer();
    void HidePlayerOrRankIcon();
    void DelPlayer(bool isDel);
    void ResetView();
    void AutoSyncer(const std::string& screenName);
    void OnPopupClosed(const std::string& popupName);
    eng::Node* player() const { return _Player.get(); }
    bool creatingPlayer() const { return createPlayer_ != 0; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine CreatePlayer();
    void SetPanelOpen(eng::Node* panel, bool on);

    eng::Ref<eng::Node> _Player;
    eng::RoutineId createPlayer_ = 0;
    bool isOpenRule = false, isOpenScoreRule = false, isOpenRewardRule = false;
    eng::Connection onScreen_ = 0, onPopup_ = 0;
};
