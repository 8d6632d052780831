#pragma once
// The shop's notice carousel: the server's shop pictures, one page at a time. The pages change by
// themselves every 4 seconds in a back-and-forth sweep (0, 1, 2, 1, 0, ...); a swipe moves one page
// (no wrapping) and a page dot jumps to its page; every change waits a full 4 seconds again. A tap on
// a page carries out the notice's link (the notice manager's jump).
//
// Ownership: the pages and dots are children of the two grids and are rebuilt by Refresh; the panel
// holds non-owning links to them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Events.h"
#include "online/account/NoticeManager.h"

namespace ui {
class Grid;
class Picture;
}  // namespace ui

class ShopNoticeItemComponent : public eng::Script, public ui::EventHandler {
    ENG_MESSAGES(ShopNoticeItemComponent, M("OnClick", &ShopNoticeItemComponent::OnClick))
  public:
    ui::Picture* m_texture = nullptr;
    eng::Node* m_loading = nullptr;
    // The notice shown (a copy: the manager's list is rebuilt when it reloads); none for a template page.
    bool hasNotice = false;
    NoticeDetials m_noticeDetail;
    std::function<void(bool)> m_dragCallback;
    bool m_isTouching = false;
    bool m_isDragging = false;

    void Init(const NoticeDetials& notice, std::function<void(bool)> dragCallback);
    void OnClick();
    void PressHandler(bool isPress);
    void DragHandler(eng::Vec2 delta);
    void onPress(bool pressed) override { PressHandler(pressed); }
    void onDrag(eng::Vec2 delta) override { DragHandler(delta); }
    void onClick() override;
    void remapReferences(const eng::CloneMap& map) override;
};

// A page dot: a tap jumps to its page.
class ShopNoticeDot : public eng::Script, public ui::EventHandler {
  public:
    void onClick() override;
};

class ShopNoticePanel : public eng::Script {
  public:
    static constexpr float kPageSeconds = 4.0f;
    static constexpr float kTweenSeconds = 0.5f;

    ui::Grid* m_itemGrid = nullptr;
    std::string pageTemplate;
    eng::Node* m_pagePanel = nullptr;
    ui::Grid* m_pageBtnGrid = nullptr;
    std::string dotTemplate;
    eng::Node* m_pagePoint = nullptr;

    std::vector<ShopNoticeItemComponent*> m_itemList;
    std::vector<eng::Node*> m_pageBtnList;
    int m_index = 0;
    bool m_autoLeft = true;
    bool m_firstShow = true;

    void Refresh();
    // Builds the pages from the given notices (Refresh passes the manager's shop list).
    void Build(const std::vector<NoticeDetials>& notices);
    void ChangeIndex();
    void ItemDragHandler(bool left);
    void ClickPageBtnHandler(eng::Node& dot);
    // Whether the automatic change is waiting, and how long it has waited.
    bool autoChangeRunning() const { return autoRunning_; }
    float autoWaited() const { return autoWaited_; }
    // The x the page grid moves to (or stands at).
    float gridTargetX() const { return tweenTo_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  private:
    // The automatic change, a step of the frame: after 4 seconds on a page, the next page of the sweep.
    void AutoChangeCR();
    void StartAuto();

    bool autoRunning_ = false;
    float autoWaited_ = 0;
    bool tweening_ = false;
    float tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0;
    bool built_ = false;
};
