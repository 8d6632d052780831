#pragma once
// After a ranked race: "RealPVPResultData", the points breakdown with the star change and the rank
// animation, and "RealPVPResultEntry", the placings with a model and a row per racer, the place
// rewards, the run-again and back buttons, add friend and the daily-limited feedback. The rewards and
// statistics of a race are granted once per settlement, however often its screens are shown: each
// grant is marked (and the mark saved) before it is given.
//
// RealPvpControl applies a race's stars and points to the rank state one step at a time, animating
// each on the rank detail widget; what is left when it is disabled is applied at once, in the same
// order (stars first, then points), so the rank ends the same whether the animation was watched.
//
// Ownership: the screen controller owns the nodes; the widget fields are links into them; the models
// belong to the screens' model stage.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "pvp/home/RealPVPPlayerInfo.h"
#include "pvp/net/race/NetTypes.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Picture;
class Sprite;
class Table;
}  // namespace ui
class AGeneralItem;
class HHorizontalGrid;
class PvpIntegralLevelDetail;
class UIModelStage;
class RankBox;
class HUIShare;

class RealPvpControl : public eng::Script {
  public:
    PvpIntegralLevelDetail* detail = nullptr;
    ui::Label* labelRankTip = nullptr;
    eng::Node* objAddStar = nullptr;
    eng::Node* objAddStar2 = nullptr;
    eng::Node* delStar = nullptr;
    // A star earned by points flies from the points bar (tranScoreStar) to its place as a copy of
    // objScoreStar; a gained star keeps a copy of objScoreStarLight as its glow.
    eng::Node* tranScoreStar = nullptr;
    eng::Node* objScoreStar = nullptr;
    eng::Node* objScoreStarLight = nullptr;
    float testT = 1.0f;

    // The race's change: `rankStar` replaces any rest of stars, `score` adds to the points left.
    void UpdateRank(int rankStar, int score);
    int addStar() const { return addStar_; }
    int addScore() const { return addScore_; }
    bool animating() const { return running_ > 0; }
    const std::string& rankTip() const { return tip_; }
    // Shows the tip line with the text (hidden while empty).
    void RankTip(const std::string& text);
    // A copy of the effect `prfabs` played where `t` stands (under t's parent, at its local position
    // and angles, at unit scale); the copy destroys itself a second after it starts.
    void AddStar(const eng::Node& prfabs, const eng::Node& t);
    // The lost star fades out at star slot `index`.
    void DelStar(int index);
    // Applies what is left now, stars then points (the screen goes or the animation is skipped).
    void ApplyRest();
    void onEnable() override;
    void onDisable() override;
    static void registerType();

  private:
    eng::Routine Animate();
    // The gained star's effect on a star slot, or the counter's at its own place.
    void PlayOnSlot(int slot);
    void PlayOnCounter();
    // The star slot's node, or the counter's from the sixth star on.
    eng::Node* StarPlace(int slot) const;
    void Glow(int slot);
    // A star copy left half-way by an earlier showing goes; the glows stay.
    void ClearFlights();
    std::vector<eng::Ref<eng::Node>> flying_;
    int addStar_ = 0;
    int addScore_ = 0;
    int inFlight_ = 0;
    std::string tip_;
    int running_ = 0;
};

class RealPVPResultDataScreen : public UIScreen {
    ENG_MESSAGES(RealPVPResultDataScreen, M("InResultEntry", &RealPVPResultDataScreen::InResultEntry),
                 M("GotoShareScreenShot", &RealPVPResultDataScreen::GotoShareScreenShot))
  public:
    PvpIntegralLevelDetail* levelDetail = nullptr;
    RealPvpControl* pvpControl = nullptr;
    ui::Label* labelPvpIndex = nullptr;
    ui::Label* labelScoreAddDesc1 = nullptr;
    ui::Label* labelScoreAddDesc2 = nullptr;
    ui::Label* labelTotal = nullptr;
    ui::Label* labelUnDropTip = nullptr;
    eng::Node* objUnDropTup = nullptr;
    eng::Node* buttonClose = nullptr;
    eng::Node* _btnShare = nullptr;
    HUIShare* _uiShare = nullptr;
    // The player's card the share picture carries.
    eng::Node* _uiPlayer = nullptr;
    // The buttons' row, laid out again once the share button's visibility is known.
    HHorizontalGrid* _horizontalGrid = nullptr;
    // The breakdown's lines and values, laid out again once they are written.
    ui::Table* tableScore = nullptr;

    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return false; }
    void InResultEntry();
    // A picture of the screen with the player's card, to share; the buttons come back when it ends.
    void GotoShareScreenShot();
    // The breakdown and star change of the local racer's place (none when it is not in the list).
    struct Breakdown {
        std::string lines, values;
        int total = 0;
        int starChange = 0;
        bool protectedRank = false;
    };
    static Breakdown Compute(int place, bool finished, bool victory);
    static void registerType();

  private:
    eng::Routine PvpResult();
    eng::RoutineId result_ = 0;
};

// A row's place reward: its icon and amount. A coin reward may take a larger coin picture (`showLv`
// 1: the coin pack at 26 x 26, 2: double coins at 24 x 24; otherwise the item's own icon at 17 x 17).
class RealPVPResultEntryRankAward : public eng::Script {
  public:
    ui::Sprite* spriteRewardIcon = nullptr;
    ui::Label* labelRewardNum = nullptr;
    int showLv = 0;

    // Hidden without an item or without its icon sprite.
    void SetData(const AGeneralItem* item);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// The name over one result model, raised to the model's height: its layout place is kept on the first
// showing and its height follows the model of each showing.
class RealPVPResultRoleInfo : public eng::Script {
  public:
    ui::Label* labelName = nullptr;
    ui::Label* labelTime = nullptr;  // not written

    // Shows the name; `size` is the model's size (GetObjectSize), the run time is not shown.
    void SetData(const std::string& name, float runTime, eng::Vec3 size);
    void Hide();
    eng::Vec3 homePosition() const { return _homePosition; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Not yet captured while its z is below -999.
    eng::Vec3 _homePosition{-1000, -1000, -1000};
};

class RealPVPResultEntryPlayerInfo : public RealPVPPlayerInfo {
    ENG_MESSAGES(RealPVPResultEntryPlayerInfo,
                 M("OnClickBtnAdd", &RealPVPResultEntryPlayerInfo::OnClickBtnAdd),
                 M("CheckPlayerInfo", &RealPVPResultEntryPlayerInfo::CheckPlayerInfo))
  public:
    ui::Label* labelTime = nullptr;
    ui::Label* labelPlace = nullptr;
    ui::Sprite* _imgBackground = nullptr;
    eng::Node* _btnAdd = nullptr;
    RealPVPResultEntryRankAward* _Reward = nullptr;
    ui::Label* _labelIntegral = nullptr;
    RankBox* _rankBox = nullptr;
    // The rank's frame around the head: the character's face, or the player's own photo.
    ui::Sprite* _spriteDwk = nullptr;
    ui::Sprite* spriteHead = nullptr;
    ui::Picture* textureHead = nullptr;
    // The row's background: the player's own, and the others' alternating by row.
    eng::Color _clrPlayer = eng::Color32{70, 110, 190, 255};
    eng::Color _clrOddNormal = eng::Color32{38, 52, 88, 255};
    eng::Color _clrEvenNormal = eng::Color32{46, 62, 102, 255};

    struct Row {
        std::string nickName, userID;
        float runTime = -1.0f;
        bool isSelf = false;
        // The racer is a super VIP (the own row follows the profile instead).
        bool isVIP = false;
        int index = 0, rankIndex = 0, rank = 1;
        const AGeneralItem* item = nullptr;
        // A league race's row: its racer's match key (stage × 10 + round) and the points instead of a
        // reward.
        bool isLeaguePVP = false;
        int integral = 0, matchkey = 0;
        Characters::CharacterType characterType{};
    };
    void SetData(const Row& row);
    // The points text of a league row at place `index` (0 first): the stage's points of the place
    // outside the final; in the final the placing name after its last round, else through or out.
    // Empty without the stage's row.
    static std::string LeaguePointsText(int matchkey, int index);
    void Hide();
    void OnClickBtnAdd();
    // The racer's profile, for a racer with a user id who is no robot.
    void CheckPlayerInfo();
    // "m:ss:hh" of a run time (hundredths cut); the not-finished text for a negative one.
    static std::string TimeText(float seconds);
    const Row& data() const { return row_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    Row row_;
};

class RealPVPResultEntryScreen : public UIScreen {
    ENG_MESSAGES(RealPVPResultEntryScreen, M("OnButtonFight", &RealPVPResultEntryScreen::OnButtonFight),
                 M("OnClickVIP", &RealPVPResultEntryScreen::OnClickVIP),
                 M("SendReapPvpBack", &RealPVPResultEntryScreen::SendReapPvpBack),
                 M("OnButtonSubmit", &RealPVPResultEntryScreen::OnButtonSubmit),
                 M("GotoShareScreenShot", &RealPVPResultEntryScreen::GotoShareScreenShot))
  public:
    static constexpr const char* Name = "RealPVPResultEntry";
    static constexpr const char* kFeedbackKey = "PVP_FEED_BACK_DATA";
    static constexpr int kFeedbackPerDay = 3;

    std::vector<RealPVPResultEntryPlayerInfo*> playersInfo;
    std::vector<RealPVPResultRoleInfo*> rolesInfo;
    std::vector<eng::Node*> rolesAnchor;
    eng::Node* _btnRunAgain = nullptr;
    ui::Label* _txtRunAgain = nullptr;
    eng::Node* _txtReward = nullptr;
    eng::Node* tranNewHeight = nullptr;
    eng::Node* _submit = nullptr;
    UIModelStage* modelStage = nullptr;
    eng::Node* _btnShare = nullptr;
    HUIShare* _uiShare = nullptr;
    eng::Node* _uiPlayer = nullptr;
    // A league final's seconds left until the screen returns by itself.
    ui::Label* _labelLeagueFinalWaitTime = nullptr;
    static constexpr int kFinalBackSeconds = 10;
    int backCountdownTime = kFinalBackSeconds;

    void Init() override;
    void onEnable() override;
    void onDisable() override;
    void ScreenData(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return false; }
    void UpdateUI();
    // The back key closes the feedback popup, else the share panel, before it leaves the screen.
    bool IsShowFeedback() const;
    void HodeFeedback();
    bool IsShowShare() const;
    void HideShare();
    void OnButtonFight();
    void SendReapPvpBack();
    // The own row's super-VIP badge: the membership's popup, where the super VIP may be shown.
    void OnClickVIP();
    // Opens the feedback popup (refused with a tip after the day's last one); the models go while it
    // shows, since they would stand over it.
    void OnButtonSubmit();
    // A picture of the placings with the player's card, to share; the top-right buttons stay out of it.
    void GotoShareScreenShot();
    // The models back, once the feedback popup is gone.
    void ShowRole();
    // The models while the placings are on top; any screen or popup over them takes them away.
    void AutoSyncer(const std::string& screenName);
    // At most three feedbacks a local day ("yyyyMMdd" followed by the count).
    static bool AllowOpen(const std::string& today);
    static void RefreshCount(const std::string& today);
    static std::string Today();
    NetDirectorTypes::tLeagueType screenType() const { return leagueType_; }
    std::size_t modelCount() const;
    // The model of the i-th place shown, or null.
    eng::Node* model(std::size_t i) const { return i < models_.size() ? models_[i].get() : nullptr; }
    static void registerType();

    // The height of a model: the greatest top of its rig's meshes (or of its enabled meshes), as the
    // y of the result.
    static eng::Vec3 GetObjectSize(const eng::Node& model);

  private:
    void HideModels();
    // The place's pose on the model (the winner's result idle, the others' rank poses) and its effect
    // skills: always the own ones, another racer's when he has any switched on.
    static void PlayPlace(eng::Node& model, int index, bool own, const std::vector<int>& effects);
    eng::Routine BackCountdown();
    eng::RoutineId countdown_ = 0;
    eng::ScopedConnection onScreen_;
    std::size_t shownPlaces_ = 0;
    NetDirectorTypes::tLeagueType leagueType_ = NetDirectorTypes::tLeagueType::None;
    std::vector<eng::Ref<eng::Node>> models_;
};
