#pragma once
// The shared message box outside the popup queue: one dialog, loaded from "Prefabs/UI/HModalPopup" on
// first use, hung under any node of the current screen and filled with a title, a text and one or two
// buttons. While it shows it owns the back key: the screens' back-key components ignore the key and
// the dialog answers it with its last button (OK, or "no"). Other UIs that handle the key themselves
// register with PushOtherEscapeUI; while any is registered the back-key components stay quiet too.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"

namespace ui {
class Anchor;
}

class HUIModal : public eng::Script {
  public:
    using Action = std::function<void()>;

    struct HModalPopup {
        eng::Node* panel = nullptr;
        ui::Label* title = nullptr;
        ui::Label* content = nullptr;
        std::vector<eng::Node*> btns;
        std::vector<ui::Label*> txtBtnNames;
        bool isEscEnable = true;
        // The click handlers attached to the buttons, one per button; empty while the panel is unused.
        std::vector<std::function<void()>> listeners;
        std::vector<eng::Connection> connections;
        ENG_RECORD(HModalPopup, ENG_FIELD(HModalPopup, panel), ENG_FIELD(HModalPopup, title),
                   ENG_FIELD(HModalPopup, content), ENG_FIELD(HModalPopup, btns),
                   ENG_FIELD(HModalPopup, txtBtnNames), ENG_FIELD(HModalPopup, isEscEnable))
    };

    HModalPopup _okPanel, _okContentPanel, _yesNoPanel, _yesNoContentPanel;
    // The dialog's screen anchor, taken from its own object at set-up; placed again at every show.
    ui::Anchor* _anchor = nullptr;

    // The dialog, loaded on first use; null when its layout is missing.
    static HUIModal* instance();
    static bool exists();

    void Show(eng::Node& root, const std::string& title, const std::string& content, Action onOK,
              const std::string& btnOKName, bool autoClose = true, bool isEscEnable = true);
    void Show(eng::Node& root, const std::string& content, Action onOK, const std::string& btnOKName,
              bool autoClose = true, bool isEscEnable = true);
    void Show(eng::Node& root, const std::string& title, const std::string& content, Action onYes,
              Action onNo, const std::string& btnYesName, const std::string& btnNoName, bool autoClose = true,
              bool isEscEnable = true);
    void Show(eng::Node& root, const std::string& content, Action onYes, Action onNo,
              const std::string& btnYesName, const std::string& btnNoName, bool autoClose = true,
              bool isEscEnable = true);
    void ClearModal();

    static bool IsShown();
    static void PushOtherEscapeUI(const std::string& id);
    static void PopOtherEscapeUI(const std::string& id);
    static bool ExistOtherEscapeUI();
    static void ResetForTests();

    void update() override;
    void onDestroy() override;
    static void registerType();

  private:
    void _DoShow(eng::Node& root, HModalPopup& panel, const std::string& title, const std::string& content,
                 std::vector<Action> actions, std::vector<std::string> names, bool autoClose,
                 bool isEscEnable);
    void clearPanel(HModalPopup& panel, bool hide);
    std::array<HModalPopup*, 4> panels() {
        return {&_okPanel, &_okContentPanel, &_yesNoPanel, &_yesNoContentPanel};
    }
};
