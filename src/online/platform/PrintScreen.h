#pragma once
// The share card: a widget layout of its own (logo, second logo, background, the last screen capture,
// a QR code, a player panel, an activity layout) drawn by its own camera into an off-screen picture
// when a share asks for one. The picture becomes the current share picture (ScreenShot::bytes) and
// the share-picture file.
//
// One card stands in the scene ("Prefabs/UI/PrintScreen"), made on first use by Instance(); its
// widget root is offScreen, so the card never shows on the screen. Every capture makes its render
// target and picture, renders once, reads back and lets both go before it ends; nothing runs per frame.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng
namespace ui {
class Label;
class Picture;
class Root;
class Sprite;
}  // namespace ui

class PrintScreen : public eng::Script {
  public:
    // The kind of card; its name travels through the card event and into analytics.
    enum class PrintScreenType : int32_t {
        FromCelebration = 0,        // logo, second logo, background, the screen capture, QR code
        FromPopup = 1,              // the activity layout with the dragon-boat picture
        FromScratchPopup = 2,       // the scratch-card picture alone
        FromHolidaySharePopup = 3,  // the activity layout with the holiday picture
        FromNewRecord = 4,          // the celebration card with the player panel, new record
        FromNewCharacter = 5,       // ... new character
        FromNewTheme = 6,           // ... new outfit
        FromNewHoverBoard = 7,      // ... new board
        FromNewBoardTheme = 8,      // ... new board theme
    };
    static std::string_view ToString(PrintScreenType type);
    // The kind named exactly (letter case counts).
    static std::optional<PrintScreenType> Parse(std::string_view name);

    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/PrintScreen";

    // Layout references.
    eng::Camera* camera = nullptr;
    ui::Root* root = nullptr;
    ui::Picture* qrCode = nullptr;
    eng::Node* logoIcon = nullptr;
    eng::Node* logo2 = nullptr;
    eng::Node* bg = nullptr;
    ui::Picture* UITex = nullptr;
    eng::Node* activityLayout = nullptr;
    ui::Picture* holidayShareUITex = nullptr;
    ui::Picture* ScratchTexture = nullptr;
    ui::Sprite* avator = nullptr;
    ui::Label* playerName = nullptr;
    ui::Label* title = nullptr;
    ui::Sprite* backgroundSprite = nullptr;
    eng::Node* m_playerPanel = nullptr;
    ui::Sprite* m_playerIcon = nullptr;
    ui::Picture* m_playerTex = nullptr;
    ui::Label* m_playerName = nullptr;
    ui::Label* m_desc = nullptr;
    // The logo's PNG bytes, made on the first request and kept.
    std::string bufffers;
    PrintScreenType PrintType = PrintScreenType::FromCelebration;

    // The registered card; otherwise the layout's card made now, or (without a running engine or
    // layout) a bare card whose operations change nothing.
    static PrintScreen& Instance();
    static bool HasInstance() { return instance.get() != nullptr; }

    // Records the kind, switches the camera and arranges the layout for it.
    void SetPrintScreenState(bool enable, PrintScreenType printScreenType);
    // The card event's handler: fills the layout for the named kind and starts the capture.
    void ChangeTexture(const std::string& printScreenType);
    // Renders the card, keeps its PNG bytes in ScreenShot::bytes and writes the share-picture file.
    eng::Routine PrintScreenFromCamera(PrintScreenType printScreenType);
    // The logo as PNG bytes (empty without a logo); encoded once per card.
    const std::string& GetIconByte();

    // The rows of a screen of that height a card of the kind keeps (the top ones).
    static int KeptRows(PrintScreenType type, int screenHeight);
    // The capture kind a received name composes (Algorithms of ChangeTexture).
    static PrintScreenType CaptureKindFor(std::string_view name);
    // The achievement sentence's count of a player-panel kind.
    static int PanelCount(PrintScreenType type);
    // The nickname the card shows: the profile's once it was changed, else the localised "ME".
    static std::string ShownNickname();
    // Captures finished since start-up (tests and the benchmark count render passes with it).
    static inline int capturesDone = 0;

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void registerType();
    static void ResetForTests();

  private:
    void LogoOn();
    void CelebrationPartsOff();
    void FillPlayerPanel();
    void RequestQrCode();

    eng::ScopedConnection changeTexture_;
    // Weak: a card destroyed with its world is gone without a word.
    static inline eng::Ref<PrintScreen> instance;
};
