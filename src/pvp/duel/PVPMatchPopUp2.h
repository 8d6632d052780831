#pragma once
// "PVPMatchPopUp2", the duel's matching popup. While open it asks the game server for an opponent by
// repeating the match request (0.1 s, then 2 s, then 5 s between requests) for about ten seconds,
// counting the seconds down on its label, with the local player on the left (panel and 3D model). A
// paired reply shows the opponent on the right, plays "matching", counts 3-2-1 and starts the duel run;
// any other reply queues the restore-data banner and closes; a cancel or the time limit close
// silently. Every close goes through Hide, which stops the routines, unhooks the match event and
// removes the models, so opening again starts a fresh search.
//
// Ownership: the screen controller owns the node; the widget fields are links into it; the models
// belong to the popup's model stage. The popup closes only itself: a cancel reply or the match routine
// that comes after the popup has gone, or while another popup is on top, leaves the others alone.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui
class TreasureItem;
class UIModelStage;

// The widgets of one player panel of the popup.
class PVPMatchRoleInfo : public eng::Script {
  public:
    eng::Node* HeadObj = nullptr;
    eng::Node* CupObj = nullptr;
    ui::Sprite* IconSprite = nullptr;
    ui::Picture* IconTexture = nullptr;
    ui::Label* NameLabel = nullptr;
    ui::Label* CupNumLabel = nullptr;
    ui::Sprite* CupSprite = nullptr;
    eng::Node* CupTrans = nullptr;
    ui::Sprite* FrameTex = nullptr;
    static void registerType();
};

class PVPMatchPopUp2 : public UIPopUpScreen {
    ENG_MESSAGES(PVPMatchPopUp2, M("OnClickCancel", &PVPMatchPopUp2::OnClickCancel))
  public:
    static constexpr const char* Name = "PVPMatchPopUp2";
    static constexpr float MaxTime = 10.0f;
    static constexpr float TheScale = 26.0f;
    // The text id of the time label once both sides are matched.
    static constexpr const char* MatchedText = "PVP_MATCH_ENTERING";
    static constexpr eng::Color32 SuperVipRed{203, 25, 36, 255};

    eng::Node* LeftRoleAnchor = nullptr;
    eng::Node* RightRoleAnchor = nullptr;
    ui::Label* TimeLabel = nullptr;
    eng::Node* MatchingRollObj = nullptr;
    eng::Node* SuccessObj = nullptr;
    PVPMatchRoleInfo* LeftRoleInfo = nullptr;
    PVPMatchRoleInfo* RightRoleInfo = nullptr;
    eng::Node* ShadowObj = nullptr;
    ui::Label* PlayerCountLabel = nullptr;
    ui::Label* CountDownLabel = nullptr;
    ui::Label* CountDownStartLabel = nullptr;
    ui::Sprite* LeftRankTex = nullptr;
    ui::Label* LeftRankLabel = nullptr;
    ui::Sprite* LeftVIPSprite = nullptr;
    ui::Sprite* RightRankTex = nullptr;
    ui::Label* RightRankLabel = nullptr;
    ui::Sprite* RightVIPSprite = nullptr;
    eng::Node* m_rightObjects = nullptr;
    std::vector<TreasureItem*> m_leftTreasure, m_rightTreasure;
    eng::Node* m_cancelBtn = nullptr;
    UIModelStage* modelStage = nullptr;

    void onDestroy() override;
    void Init() override;
    void Show() override;
    void Hide() override;

    void ResetMatch();
    void OnNetWorkCallback(int code);
    void OnClickCancel();
    // Closes this popup once, also while another popup stands over it; nothing (false) when it is no
    // longer queued.
    bool Exit();
    static void StartPvp();
    void OnTweenComplete() {}

    // The matched state: the sound, the decoration, the 3-2-1, "即将进入对战", the opponent's side, no
    // cancel. The match routine shows it on a paired reply and then starts the run 3.5 s later.
    void ShowMatched();
    void InitUI_Left();
    void InitUI_Right(bool success);
    // The opponent's character and board from their names (case ignored); an unknown name is logged
    // and gives the first character with theme 0, or the first board.
    static Characters::CharacterType ParseRole(const std::string& role, int& theme);
    static Rovurirediz::BoardType ParseBoard(const std::string& board);
    static void SetPos(eng::Node* cupTrans, ui::Label* cupLabel, ui::Sprite* cupSprite);

    bool showing() const { return showing_; }
    bool canceling() const { return m_canceling; }
    eng::Node* leftModel() const { return leftRoleObj_.get(); }
    eng::Node* rightModel() const { return rightRoleObj_.get(); }
    static void registerType();

  private:
    eng::Routine MatchTask();
    eng::Routine TimeTask();
    eng::Routine CountDownTask();
    eng::Routine DelayCreateLeftCharacterTask(Characters::CharacterType myChr);
    eng::Node* ShowModel(eng::Node* anchor, Characters::CharacterType character, Rovurirediz::BoardType board,
                         eng::Vec3 rot, int theme, bool isSeftPlayer);
    void Unhook();

    eng::Ref<eng::Node> leftRoleObj_, rightRoleObj_;
    eng::RoutineId matchTask_ = 0, timeTask_ = 0, countDownTask_ = 0;
    bool m_canceling = false;
    bool showing_ = false;
    int search_ = 0;  // counts the showings: a cancel reply acts only for its own search
    std::optional<int> netCode_;
    eng::Connection matchHook_ = 0;
};
