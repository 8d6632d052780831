#pragma once
// "BoardScreen": the listed hoverboards as a horizontal carousel, the centred one ridden by the player's
// character, with its name, power and limited-offer texts, the theme row, the board action button with
// its sticker, the event ribbon, a countdown and a discount badge.
//
// The class-level part is shared by every instance and kept for the process: the board-list predicate
// (also read by the action button) and the request flags other screens set before they open the screen
// by name. The carousel keeps four parallel lists (boards, models, overlays, index markers); position i
// of each is the same board. The markers stand in a grid whose centring list snaps the dragged panel to
// one of them and reads taps: the carousel's frame is laid out in list units and scaled to the screen
// when it shows. Without a scroll panel the carousel eases to the centred marker by itself and a tap
// maps to the marker under it.
//
// Ownership: the layout's widgets, the models and the overlays are nodes under the screen (the models
// and overlays are made and destroyed by the carousel rebuild); main thread only.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/ScopedConnections.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/RovurirediZelectButton.h"

namespace eng {
class Node;
class Template;
}  // namespace eng
namespace ui {
class Label;
class Panel;
class Sprite;
class Widget;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}
class BoardActionButtonView;
class CenterOnChild;
class HoverboardOverlayHelper;
class OverlayIndex;
class UIHoverboardThemeShifter;
class UIModelController;
class UIModelStage;
enum class TGEventType;

class BoardScreen : public UIScreen {
    ENG_MESSAGES(BoardScreen, M("OnPreviousClick", &BoardScreen::OnPreviousClick),
                 M("OnNextClick", &BoardScreen::OnNextClick),
                 M("OnCarouselClick", &BoardScreen::OnCarouselClick))
  public:
    using BoardType = Rovurirediz::BoardType;
    using BoardAbility = HoverboardManager::BoardAbility;
    using StickerType = RovurirediZelectButton::StickerType;

    // One listed board's model: its resting rotation, the preview root under the 3D anchor and the
    // model that spins (the root's first child).
    struct BoardState {
        eng::Quat defaultRotation;
        eng::Ref<eng::Node> boardRoot;
        eng::Ref<eng::Node> boardTransform;
    };

    // Scale of a board 1.5 cells or more from the centre, and of the centred board.
    static constexpr float DEFAULT_SCALE_FACTOR = 7.0f;
    static constexpr float FOCUSED_SCALE_FACTOR = 10.0f;

    // ---- the board list -------------------------------------------------------------------------
    static bool CanShowBoardType(BoardType board);
    static bool CanShowInBoardList(BoardType board) { return CanShowBoardType(board); }
    static bool NotPresent(BoardType board);
    static bool IsAdBoard(BoardType board);
    static bool IsCollectBoard(const Rovurirediz::Board& boardData);
    // Tests and clears the board-offer popup's changed-offer flag.
    static bool NeedToAddBoardOfAd();
    // The listed boards in the catalogue's board order.
    static std::vector<std::pair<BoardType, Rovurirediz::Board>> BuildBoardList();
    // The next carousel refresh centres on the board and clears the request.
    static void LocateBoard(BoardType board);
    // The running board event's board when eventType is the type the screen adopted; else none.
    std::optional<BoardType> GetEventBoardType(TGEventType eventType) const;

    // ---- request flags (class-level, kept for the process) ------------------------------------------
    // Set by the holiday notice for the holiday board: every refresh rebuilds while it is set.
    static inline bool forceCenterOnHolidayEvent = false;
    // Set by the scratch-card board award: the next refresh rebuilds, its unique-board centring aims at
    // the board named by the preference ScratchnoawardNameKey, and it clears the request.
    static inline bool forceCenterOnGuaJiang = false;
    // Set when the purchase confirmation sends the player here for the advertised board: the unique-board
    // centring aims at that board; cleared when the screen hides.
    static inline bool forceCenterOnGameOverBoard = false;
    // Set by every set-up of the board offer popup; the screen does not read it.
    static inline bool forceCneterOnTGevntADBoard = false;
    // A rebuild puts the boards back in their previous rotations (nothing here sets it).
    static inline bool forceNotToChange = false;
    // True until the end of the first carousel refresh after start-up.
    static inline bool firstTimeToCenterOnBoard = true;
    // A pending request (LocateBoard) to centre on m_locateBoardType; the refresh honouring it clears it.
    static inline bool m_isLocateBoard = false;
    static inline BoardType m_locateBoardType = BoardType::normal;
    // Boards never listed; nothing fills it.
    static inline std::vector<BoardType> notPresentSet;
    // Preference holding the board name a scratch-card award asks the screen to centre on.
    static inline const char* ScratchnoawardNameKey = "ScratchnoawardName";
    // Back to the start-up values (tests).
    static void ResetRequestFlags();

    // ---- carousel numbers ------------------------------------------------------------------------
    // The distance of position i from the centre in units of 1.5 cells.
    static float DistanceFromCenter(float xCenter, int i, float cellWidth);
    // The smooth step from the focused scale (t = 0) to the default scale (t >= 1).
    static float ScaleForDistance(float t);
    // The list position nearest to a scroll offset (the anchor's local x), clamped to the list.
    static int NearestIndex(float scrollX, float cellWidth, int count);
    // The list position under a tap at x (carousel space, 0 at the centre) while the carousel stands at
    // scrollX; none outside the list.
    static std::optional<int> IndexAtPosition(float x, float scrollX, float cellWidth, int count);
    // The discount badge's text: "3天05:12:09", or "05:00:00" below a day.
    static std::string DiscountText(long long totalSeconds);

    // ---- layout references ---------------------------------------------------------------------
    ui::Label* nameLabel = nullptr;
    ui::Label* staticPowerupLabel = nullptr;
    ui::Label* descriptionLabel = nullptr;
    ui::Sprite* powerIcon = nullptr;
    ui::Label* themeLimitedLabel = nullptr;
    eng::Node* eventRibbon = nullptr;
    std::vector<ui::Label*> ribbonLabels;
    // The board action button: the layout's, or made at set-up from its template under its anchor.
    BoardActionButtonView* _selectButton = nullptr;
    std::shared_ptr<const eng::Template> selectButtonPrefab;
    eng::Node* selectButtonAnchor = nullptr;
    UIHoverboardThemeShifter* _hoverboardThemeShifter = nullptr;
    eng::Node* themePower = nullptr;
    ui::Label* themePowerLabel = nullptr;
    ui::Label* staticLabel = nullptr;
    eng::Node* CombineAbility = nullptr;
    ui::Label* abilityLabel1 = nullptr;
    ui::Label* abilityLabel2 = nullptr;
    // The countdown is made from its template under its parent at set-up.
    eng::Node* TimerParent = nullptr;
    eng::Node* TimerPrefab = nullptr;
    UI::Generic::TimerHelper* timerHelper = nullptr;
    eng::Node* DiscountObj = nullptr;
    ui::Label* discountTimeLeft = nullptr;
    ui::Label* discountTimetitle = nullptr;
    // The screen's coin box, when it has one: switched off and on again at each Show so that it lays
    // itself out and reads the balances afresh.
    eng::Node* goCoinbox = nullptr;
    eng::Node* scrollAnchor = nullptr;
    eng::Node* overlayParent = nullptr;
    eng::Node* scrollGrid = nullptr;
    // The clipping scroll panel the player drags; it holds the grid, whose centring list snaps it to
    // one marker. Without one the carousel eases to the centred marker by itself.
    ui::Panel* scrollPanel = nullptr;
    // Template of one overlay (carries a HoverboardOverlayHelper and a "Name" label).
    eng::Node* scroll2dElements = nullptr;
    float _cellWidth = 260;
    // Played when a tap selects a board.
    std::string selectSound = "Sounds/UI/ScoreTick";
    // Where the 3D boards are drawn; without one they stay under the anchor, undrawn.
    UIModelStage* modelStage = nullptr;
    // Where the player's character rides the shown board, the turn of its anchor (the controller turns
    // the avatar itself) and its size on the stage.
    ui::Widget* characterGuide = nullptr;
    eng::Vec3 riderRotation{0, 0, 0};
    float riderScale = 30;
    // Stage units per unit of a board's scale (the board models are about one unit across).
    float stageModelScale = 15;

    // ---- screen operations -----------------------------------------------------------------------
    void Init() override;
    void Show() override;
    void Hide() override;
    void RefreshEventBoardAndUI();
    void ShowHoverboardInMenu(bool willUpdateAnimation, bool willAllowSignatureAnimation,
                              BoardAbility ability);
    void OnThemeActiveStateChanged(BoardAbility ability);
    void UpdateUIElements();
    void UpdateNamesAndButtons();
    // The power caption of a board: the combination character's for the Qin board, else the plain one.
    static std::string PowerCaption(BoardType b);
    void ClickedHoverboardTheme(int index);
    void UpdateDisplayedModelWithTheme(BoardType board, int themeIndex);
    void SelectCurrentlyShownBoard();
    void ResetThemeSelection();
    void ShowTimer(bool show, long long secondsLeft);
    void ShowDiscount(bool show);
    void SetupThemes();
    void ActivateEventRibbon(bool active);
    void ActivateEventRibbon();
    void ActivateEventRibbon(const std::string& line1, const std::string& line2, const std::string& line3);
    void ActivateEventRibbonForAdBoard();
    void SetRibbonText(const std::string& line1, const std::string& line2, const std::string& line3);

    // ---- the carousel ----------------------------------------------------------------------------
    void InitBoards();
    void RefreshBoards();
    void ForceOnCenterNow(BoardType board);
    void CenterOnUniqueBoard();
    void ScaleScrollModels(float xCenter);
    void ToggleScrollElements(bool enable);
    // The Paris board's particles stay off in the carousel.
    static void HideEffectParisBoard01(eng::Node& board);
    // A tap at a screen position: the centring list brings the board under it to the centre; a tap on
    // the centred, owned board makes it the player's board and plays the select sound.
    void ScrollClicked(eng::Vec2 position);
    void ShowHoverboardInScrollList();
    // The arrows bring the neighbouring board to the centre; a tap on the carousel reads the last touch.
    void OnPreviousClick();
    void OnNextClick();
    void OnCarouselClick();
    // The centred list position (none while the list is empty).
    std::optional<int> centredIndex() const { return _centred; }
    float scrollX() const { return _scrollX; }
    CenterOnChild* centerer() const { return _centerer; }

    const std::vector<std::pair<BoardType, Rovurirediz::Board>>& boardList() const { return _boardList; }
    const std::vector<BoardState>& scrollBoards() const { return _scrollBoards; }
    const std::vector<HoverboardOverlayHelper*>& boardHelpers() const { return _boardHelpers; }
    const std::vector<OverlayIndex*>& boardIndices() const { return _boardIndices; }
    // Times the carousel was built (tests: a refresh without trigger must not rebuild).
    int buildCount() const { return _buildCount; }
    StickerType sticker() const { return _sticker; }

    void update() override;
    // A screen destroyed while shown gives the controller its own character anchor back.
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    template <typename T>
    T* ElementToCenterOn(const std::vector<T*>& elements, BoardType board) const;
    void CentreOn(int index, bool instantly);
    // Scales the carousel's frame (the scroll panel's parent) from list units to the screen.
    void FitListToScreen();
    // A screen position in the grid's parent's units (x only); none without a grid or a UI root.
    std::optional<float> CarouselX(eng::Vec2 position) const;
    // The anchor and the markers stand at the scroll offset.
    void ApplyScroll();
    // Reads the scroll offset from the scroll panel and moves the 3D anchor with it.
    void FollowPanel();
    // The node on the stage, at the character guide, that stands in for the controller's character
    // anchor while the screen is shown (made on first use; none without a stage or a guide).
    eng::Node* RiderAnchor();
    // Lends the rider anchor to the controller as its character anchor, or gives the controller's own
    // back.
    void LendRiderAnchor(UIModelController& models, bool lend);
    // The player's character on the boards model screen, standing on this screen's rider anchor.
    void ShowRiderOnBoardsScreen();
    void Rebuild();
    void ClearCarousel();

    std::vector<std::pair<BoardType, Rovurirediz::Board>> _boardList;
    std::vector<BoardState> _scrollBoards;
    std::vector<HoverboardOverlayHelper*> _boardHelpers;
    std::vector<OverlayIndex*> _boardIndices;
    std::vector<eng::Quat> _previousBoardQuaternions;
    bool _hasInited = false;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    bool _hasSetupScroll = false;
    bool _refreshingThemeInScrollList = false;
    bool _popupActive = false;
    bool _inappOverlayActive = false;
    int _cachedActiveEventType = 0;
    int _currentActiveEventType = 0;
    float _scrollX = 0;
    float _targetScrollX = 0;
    std::optional<int> _centred;
    CenterOnChild* _centerer = nullptr;
    int _buildCount = 0;
    StickerType _sticker = StickerType::None;
    eng::Ref<eng::Node> _riderAnchor;
    eng::Ref<eng::Node> _lentAnchor;
    // The shown board, large: made from the factory for the shown board, on the stage; destroyed with
    // the stage or when another board is shown.
    bool _hasLentAnchor = false;
    ScopedConnections _shownConnections;
    ScopedConnections _themeClicks;
};
