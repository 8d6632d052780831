#pragma once
// The friend requests popup ("RequestsPopup"): one row per pending request with accept and reject, and
// accept-all within the free places of the friend list (100 at most), offering as many as fit when
// more are waiting. When no request is left the popup closes and the friend list is fetched again.
//
// Each single answer hears its own request's outcome, so overlapping answers never take each other's
// rows; a row answers once (a second tap while its answer is under way sends nothing) and a failed
// answer leaves the row ready for another try. The free places never count below zero.
//
// Ownership: the screen controller owns the popup, the table owns the rows; the fields are links
// into the layout. Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "online/friends/GSocialSystem.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Scroller;
class Sprite;
}  // namespace ui
class RequestsPopup;
class UIButtonOverlayOff;

class RequestInfoCell : public eng::Script {
    ENG_MESSAGES(RequestInfoCell, M("OnAcceptBtn", &RequestInfoCell::OnAcceptBtn),
                 M("OnRejectBtn", &RequestInfoCell::OnRejectBtn), M("OnClick", &RequestInfoCell::OnClick))
  public:
    ui::Label* name = nullptr;
    ui::Sprite* head = nullptr;
    ui::Sprite* topRunRank = nullptr;
    ui::Label* addType = nullptr;
    ui::Label* score = nullptr;
    ui::Sprite* spritePVPFrame = nullptr;
    ui::Sprite* rewardTex = nullptr;
    eng::Node* acceptBtn = nullptr;
    eng::Node* rejectBtn = nullptr;

    // The request shown.
    IGFellow _requestInfo;
    std::string requestId;
    // 2 before any answer, 1 after accept, 0 after reject.
    int hasAccept = 2;
    eng::Ref<RequestsPopup> owner;

    void LoadRequestInfo(const IGFellow& request, int index);
    void OnAcceptBtn();
    void OnRejectBtn();
    void OnClick();
    // The request was answered: off the pending list, the row hidden, the popup closed after the last.
    void Answered(bool accepted);
    bool waiting() const { return waiting_; }
    // The source label's text id for an add type (empty for none).
    static const char* SourceTextId(int addType);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Send(int accept);
    bool waiting_ = false;
};

class RequestsPopup : public UIPopUpScreen {
    ENG_MESSAGES(RequestsPopup, M("OnAllAcceptBtn", &RequestsPopup::OnAllAcceptBtn),
                 M("GotoAddMore", &RequestsPopup::GotoAddMore),
                 M("CloseAddAllPopup", &RequestsPopup::CloseAddAllPopup))
  public:
    static constexpr float kCloseDelay = 0.6f;
    // The table rises this much above the clip's centre for every second row.
    static constexpr int kHalfRowStep = 34;
    static constexpr float kTableX = -140.0f;
    int friendLimit = 100;
    static inline int requestCount = 0;

    ui::Label* title = nullptr;
    RequestInfoCell* _requestInfoCell = nullptr;
    ui::Scroller* _scrollView = nullptr;
    ui::Panel* _scrollPanel = nullptr;
    ui::Grid* _table = nullptr;
    UIButtonOverlayOff* acceptAllBtn = nullptr;
    eng::Node* addAllPopup = nullptr;
    ui::Label* overFriendsTip = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;
    void LoadRequests();
    void OnAllAcceptBtn();
    void GotoAddMore();
    void CloseAddAllPopup();
    void SendToSever();
    void LoadFList();
    // Free places of the friend list (below zero past the limit).
    int FreePlaces() const;
    // The ids of the first `count` pending requests joined by ",".
    static std::string FirstIds(int count);
    // Rows in the table, answered ones included.
    int rowCount() const;
    RequestInfoCell* RowOf(const std::string& id) const;
    bool acceptAllInFlight() const { return acceptAll_.connected(); }
    // The accept-all reply: one result per id.
    void OnAcceptAllReply(const MyJsonData::Json& results);
    // The rows laid out again, the table at the clip's centre raised by half a step per row.
    void Reposition();
    // The last pending request was answered.
    void ToClosePopup();
    static void registerType();

  private:
    void ToAccept(int count);
    void SetAcceptAllLook(bool usable);
    eng::ScopedConnection listChange_, acceptAll_;
};
