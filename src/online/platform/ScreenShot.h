#pragma once
// What every picture share has in common: the last whole-screen capture, the current share picture,
// the flag of a celebration share in progress and the event that asks the share card to compose
// itself; and the routines that capture, wait for the card and send the picture through the facade
// behind its progress dialog.
//
// Class-wide state, main thread only. A routine runs on an object the caller chooses (caller.
// startRoutine(ScreenShot::WeiXinShare(kind))), which owns its lifetime; the routines read the
// picture when they call the facade, so two at once send the same one.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "online/platform/PrintScreen.h"

namespace eng {
class Texture2D;
class World;
}  // namespace eng

class ScreenShot {
  public:
    using PrintScreenType = PrintScreen::PrintScreenType;

    // The current share picture as PNG bytes; replaced by every card capture.
    static inline std::string bytes;
    // A celebration share is in progress: the celebration popup does not advance on a tap meanwhile.
    static inline bool isBrag = false;
    // The last whole-screen capture (RGB24, the screen's size), made on first use and kept.
    static inline std::shared_ptr<eng::Texture2D> tex;
    // Asks the card to compose and capture itself; the argument names a PrintScreenType.
    static eng::Event<const std::string&>& ChangeTextureAction();

    // Reads the whole screen as it is drawn now into tex (made, or remade at a new screen size).
    static void CaptureScreen(eng::World& world);
    // Creates or truncates the file and writes the bytes in one write; false (logged) when it fails.
    static bool WritePicture(const std::string& path, const std::string& png);

    static eng::Routine TakeDelayedScreenShot(std::string sMsg, PrintScreenType printScreenType);
    static eng::Routine WeiXinShare(PrintScreenType printScreenType);
    static eng::Routine QQShare(std::string sMsg, PrintScreenType printScreenType);
    static eng::Routine WeiBoShare(std::string sMsg);
    static eng::Routine WeiXinShareByUrl(PrintScreenType printScreenType);
    // The screen as it is now becomes the share picture at once (tex and bytes), and the celebration's
    // share popup shows it.
    static void ScreenPrintHighScore();

    static void ResetForTests();
};
