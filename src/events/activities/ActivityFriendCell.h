#pragma once
// One row of the activity friends: the friend's name and either the ask button or, while the friend
// waits for an answer, the send and decline buttons. A tap starts the request for this row's friend
// (the manager's current friend) and subscribes the row to the reply's class-wide event; the first
// raise of that event after the tap runs the row's handler once, which then leaves the event. A failed
// request raises nothing: its handler waits for the next raise, or goes with the row.
//
// Ownership: the widget fields are links into the row's layout; the subscriptions are the row's and
// end with it. Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "online/friends/GSocialSystem.h"
#include "online/leaderboards/RowConnection.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class ActivityFriendCell : public eng::Script {
    ENG_MESSAGES(ActivityFriendCell, M("OnAskBtn", &ActivityFriendCell::OnAskBtn),
                 M("OnSendBtn", &ActivityFriendCell::OnSendBtn),
                 M("OnCancelBtn", &ActivityFriendCell::OnCancelBtn))
  public:
    eng::Color wItemColor{0, 0, 0, 0};                                   // odd rows
    eng::Color pItemColor{246 / 255.0f, 223 / 255.0f, 186 / 255.0f, 1};  // even rows
    eng::Color nameColor{147 / 255.0f, 107 / 255.0f, 67 / 255.0f, 1};
    eng::Color lightColor{147 / 255.0f, 107 / 255.0f, 67 / 255.0f, 1};  // the ask sprite, asking possible
    eng::Color greyColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};  // the ask sprite, not possible
    ui::Sprite* bg = nullptr;
    ui::Label* name = nullptr;
    ui::Label* labelAskButton = nullptr;
    eng::Node* handleBtns = nullptr;  // the send and decline buttons
    eng::Node* sendBtn = nullptr;
    eng::Node* cancelBtn = nullptr;
    eng::Node* askBtn = nullptr;  // with its touch area
    ui::Sprite* askSprite = nullptr;
    ui::Sprite* askOverlay = nullptr;
    GActivity act;
    int num = 0;

    // Shows the friend of row n: the answer buttons while the friend waits (handleState 1), else the
    // ask button, live while the friend has not been asked (askState 0).
    void LoadActivityFriendInfo(const GActivity& freeGiftInfo, int n);
    void OnAskBtn();
    void OnSendBtn();
    void OnCancelBtn();
    // An ask was taken (or had been made before), or a decline went through: nothing left to do here.
    void AskGiftSuccess();
    // A gift was sent: the row goes back to the ask button.
    void HandleRequestSuccess();
    void GoToNormalState();
    void GoToNotAvailableState();

    bool waitsForAsk() const { return asked_.connected(); }
    bool waitsForAnswer() const { return declined_.connected() || sent_.connected(); }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void SetAskButton(bool available);
    std::string FriendName() const;
    // A row made from the template starts without the template's subscriptions.
    RowConnection asked_, declined_, sent_;
};
