#pragma once
// The welfare hub's new-login tab: the activity's text, the time left, and one item per login day,
// the coming days first and the days taken at the end. A day item shows the day's first two awards
// and claims them: the cloud backup is uploaded first and the claim is made only once it succeeded.
//
// Ownership: components of the panel template "Prefabs/DynamicLoad/Welfare/NewLogin", owned by the
// scene; the day items are clones of the panel's hidden template. Main thread only.
#include <string>
#include <vector>

#include "events/welfare/NewLoginAward.h"
#include "events/welfare/WelfarePopup.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class NewLoginItemHelper : public eng::Script {
  public:
    ui::Sprite* productIcon1 = nullptr;
    ui::Sprite* productIcon2 = nullptr;
    ui::Label* productLabel1 = nullptr;
    ui::Label* productLabel2 = nullptr;
    ui::Label* DayLabel = nullptr;
    int Day = 0;
    std::vector<NewLoginAward::LoginAward> data;

    void Init(int index);
    void SetButtonState();
    void OnClickGet();
    void CallBack(bool success);
    static void SetSpriteName(ui::Sprite* sprite, int type);
    // Whether a backup upload for a claim is on its way (a second click waits for it).
    static inline bool claimInFlight = false;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    WelfareButton* Button() const;
};

class WelfareNewLoginPanel : public WelfarePanelBase {
  public:
    bool hasInit = false;
    void onEnable() override;
    void update() override;
    void Refresh();
    void NewLogin_SetTime();
    void NewLogin_Init();
    void ReFleshNewLogin();
    static bool CanShow_NewLoginAct() { return NewLoginAward::Instance().IsInActivity(); }
    // The countdown text of a time left.
    static std::string LeftText(Tovrik::TimeSpan left);
    // The day items in list order (tests and the layout check read them).
    std::vector<NewLoginItemHelper*> Items() const;
    static void registerType();

  private:
    std::string lastText_;
    int seenState_ = -1;
};

namespace welfare {
void registerNewLoginTypes();
}  // namespace welfare
