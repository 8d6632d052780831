#pragma once
// The rows of the weekly tournament's lists: the entry a list builder makes (`TopRunCell`), the
// player row, the band header and the empty row of a band without players. The ranking screen and the
// game-over list make one row object per container of their recycling list and fill it again each time
// the container shows another entry, so every fill sets every widget it touches. A fill reads the
// entry's player and never writes into the tournament's own records.
//
// Bands: 1 diamond (colours "00"), 2 gold ("10"), 3 silver ("20"), 4 bronze ("30"), 5 to 10 the "40"
// colours and no medal.
#include <memory>
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "online/leaderboards/Tournament.h"

namespace eng {
class Texture2D;
}  // namespace eng

namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui

enum class TopRunCellType {
    HEADER = 0,
    HEADER_NO_WIDGET = 1,
    PLAYER = 2,
    EMPTY_CELL = 3,
    STATE_NORMAL = 4,
    STATE_RESULTS = 5,
    STATE_OFFLINE = 6,
    FACEBOOK_BUTTON = 7
};

struct TopRunCell {
    TopRunCellType cellType = TopRunCellType::HEADER;
    int rank = -1;
    int bestScore = -1;
    std::shared_ptr<TopRun::Internal::Player> player;
    bool useDarkColour = false;
    bool isLocalUser = false;
    bool noPadding = false;
    std::string name;
    // Prepared portraits; the builders leave them empty and the rows ask for their own.
    std::shared_ptr<const eng::Texture2D> characterTexture2D, hoverboardTexture2D;
    bool isNeedRT2Character = false, isNeedRT2Hoverboard = false;
    bool operator==(const TopRunCell&) const = default;
};

class FacebookLoginButtonOnline;
class RankHeader;
class ResizeWidgetOnLoginFB_TopRun;
class TopRunEmptyCell;
class TopRunPlayerCell;
class TopRunNormalStateHelper;
class TopRunOfflineStateHelper;

// A container's row component, so a reused row needs no lookup; only the field of the row's kind is set.
struct TopRunCellReferences {
    RankHeader* rankHeaderScript = nullptr;
    TopRunEmptyCell* topRunEmptyCellScript = nullptr;
    FacebookLoginButtonOnline* facebookLoginButtonScript = nullptr;
    ResizeWidgetOnLoginFB_TopRun* resizeWidgetOnLoginFBScript = nullptr;
    TopRunPlayerCell* topRunPlayerCellScript = nullptr;
    TopRunNormalStateHelper* topRunNormalStateScript = nullptr;
    TopRunOfflineStateHelper* topRunOfflineStateScript = nullptr;
};

class TopRunPlayerCell : public eng::Script {
    ENG_MESSAGES(TopRunPlayerCell, M("OnClick", &TopRunPlayerCell::OnClick))
  public:
    ui::Picture* _picture = nullptr;
    ui::Label* _name = nullptr;
    ui::Sprite* _medal = nullptr;
    ui::Sprite* _flag = nullptr;
    ui::Sprite* _shadow = nullptr;
    ui::Label* _score = nullptr;
    ui::Sprite* _oppo = nullptr;
    ui::Sprite* _background = nullptr;
    ui::Sprite* _competitorIcon = nullptr;
    ui::Sprite* spriteProfile = nullptr;
    ui::Picture* textureProfile = nullptr;
    ui::Sprite* spritePVPFrame = nullptr;
    ui::Sprite* vipSprite = nullptr;
    ui::Sprite* RankTex = nullptr;
    // Shown in `_picture` for a player without a social picture.
    std::shared_ptr<const eng::Texture2D> dummyImage;
    // The player's character and board portraits; only the ranking screen's rows ask for them (a
    // template may lack them).
    eng::Node* characterAnchor = nullptr;
    eng::Node* hoverboardAnchor = nullptr;
    ui::Picture* characterUITexture = nullptr;
    ui::Picture* hoverboardUITexture = nullptr;

    // Fills the row; the own row is found by the player's key. The prepared portraits, their flags and
    // isLocalUser are not read: the row asks for its own portraits.
    void InitCell(const std::shared_ptr<const eng::Texture2D>& rtChar,
                  const std::shared_ptr<const eng::Texture2D>& rtHoverboard, bool isNeedRT2Character,
                  bool isNeedRT2Hoverboard, TopRun::Internal::Player& player, bool useDarkColour,
                  int rank, bool isLocalUser);
    void SetOldMedalForRank(int rank);
    void SetBackgroundColour(bool useDark, int rank);
    void SetMeItem();
    // The portraits of the player's character and board (step of InitCell).
    void ShowPortraits();
    void OnClick();
    // The medal sprite of a placing, none for placings outside 1 to 4.
    static const char* MedalSprite(int rank);
    static eng::Color32 BackgroundColour(bool useDark, int rank);

    const TopRun::Internal::Player& currentPlayer() const { return m_currentPlayer; }
    bool isOwnRow() const { return _ownRow; }
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    TopRun::Internal::Player m_currentPlayer;
    bool _ownRow = false;
    // Where the medal's span starts in this row, read from the template's medal on its first placing.
};

class RankHeader : public eng::Script {
  public:
    ui::Label* _title = nullptr;
    ui::Label* _best = nullptr;
    ui::Label* _rankMedal = nullptr;
    ui::Label* labelMedalAmount = nullptr;
    ui::Sprite* _background = nullptr;
    eng::Node* goMedal = nullptr;

    void InitHeader(int rank, int bestScore);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class TopRunEmptyCell : public eng::Script {
  public:
    ui::Sprite* background = nullptr;
    void InitCell(int rank);
    void InitOldCell(int rank) { InitCell(rank); }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
