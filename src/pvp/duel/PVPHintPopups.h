#pragma once
// The small pieces on the way into the duel: the arrow that bounces over the duel button once ever
// ("HasShowPvpButtonArrow"), the two popups shown instead of the duel to a player not yet allowed in
// (one counts the runs still missing), the season rule text and the first-visit rule popup that names
// the ladder's tiers and leads on to the entry screen.
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Scroller;
}  // namespace ui

class PVPButtonHelper : public eng::Script {
  public:
    static constexpr const char* HAS_SHOW_ARROW_KEY = "HasShowPvpButtonArrow";
    eng::Node* m_arrow = nullptr;

    static bool hasShowArrow();
    static void hasShowArrow(bool shown);
    void onEnable() override;
    void onDisable() override;
    static void registerType();

  private:
    eng::Routine ShowArrow();
};

class PVPEnterHintPopup : public UIPopUpScreen {
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelDescription = nullptr;
    ui::Label* labelButton = nullptr;
    void Show() override;
    static void registerType();
};

class TryPvpTipPopup : public UIPopUpScreen {
    ENG_MESSAGES(TryPvpTipPopup, M("OnClickOK", &TryPvpTipPopup::OnClickOK))
  public:
    ui::Label* labelContent = nullptr;
    void Show() override;
    void OnClickOK();
    // The runs still missing before the duel opens.
    static int MissingRuns();
    static void registerType();
};

class PVPRulePopup : public UIPopUpScreen {
  public:
    ui::Label* RuleLabel = nullptr;
    ui::Scroller* scrollView_ = nullptr;
    void Show() override;
    static void registerType();
};

// "PVPRulePopup3": the ladder's tier names, then on to the entry screen.
class PVPRulePopup2 : public UIPopUpScreen {
    ENG_MESSAGES(PVPRulePopup2, M("OnClickSure", &PVPRulePopup2::OnClickSure))
  public:
    std::vector<ui::Label*> m_names;
    void start() override;
    void OnClickSure();
    static void registerType();
};

namespace duelscreens {
// Registers every type of the duel's screens.
void registerTypes();
}  // namespace duelscreens
