#pragma once
// The function-help overlay of a guide: it dims the screen, shows a tip and, given a target button,
// lays a live copy of that button above the dimming with a hand pointing at it. A tap on the copy (or,
// without a target, on the background) closes the overlay and runs the guide's callback.
//
// Ownership: one overlay for the app run, made from the template "Prefabs/UI/FunctionHelp" on first
// use and kept by the world; the copy of the target belongs to the overlay and goes with each close.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

class FunctionHelp : public eng::Script {
    ENG_MESSAGES(FunctionHelp, M("OnClick", &FunctionHelp::OnClick))
  public:
    static constexpr const char* TEMPLATE = "Prefabs/UI/FunctionHelp";
    ui::Sprite* _spriteBG = nullptr;
    ui::Widget* _boxCollBG = nullptr;
    ui::Button* _buttonBG = nullptr;
    eng::Node* _tranShou = nullptr;
    ui::Label* _labelTips = nullptr;

    // The overlay, made on first use; null when the template is missing.
    static FunctionHelp* Instance();
    // The overlay if it was made; never makes it.
    static FunctionHelp* Existing();
    void start() override;
    void onDestroy() override;
    // Opens the overlay under root with the tip (its label off when the tip is empty), pointing at the
    // target's widget when there is one.
    void Show(eng::Node& root, ui::Widget* target, const std::string& tips, std::function<void()> callBack);
    void Hide();
    // Closes the overlay and runs the callback, which stays stored.
    void OnClick();
    eng::Node* clone() const { return cloneObj.get(); }
    static void registerType();

  private:
    void DestroyClone();
    ui::Widget* _boxTarget = nullptr;
    std::function<void()> _callBack;
    eng::Ref<eng::Node> cloneObj;
    eng::ScopedConnection cloneClick_;
};
