/*
 * Builds the notice pages with their dots and moves between them. The sweep, a swipe and a dot
 * each choose a new m_index and pass it to ChangeIndex, which starts the slide, moves the page
 * marker and restarts the wait. The update method then advances both the slide and the wait. One
 * index serves the page list and the dot list, so both are filled in notice order. Pages report
 * swipes through the callback given to Init, while dots look for the panel among their parents.
 */
#include "shop/store/ShopNoticePanel.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Picture.h"
#include "online/transport/AsyncImageDownload.h"

// ---- a page -------------------------------------------------------------------------------------------

void ShopNoticeItemComponent::Init(const NoticeDetials& notice, std::function<void(bool)> dragCallback) {
    m_noticeDetail = notice;
    hasNotice = true;
    m_dragCallback = std::move(dragCallback);
    // The picture stays hidden behind the loading mark until the download callback swaps the two.
    if (m_texture) m_texture->node().activate(false);
    if (m_loading) m_loading->activate(true);
    // Without a downloader or a picture the page keeps its loading mark, but a tap still works
    // because the notice is already stored.
    if (!AsyncImageDownload::Instance || !m_texture) return;
    // The download may finish after a rebuild has destroyed this page. The reference then gives
    // null and the callback stops, where a captured this would dangle.
    eng::Ref<ShopNoticeItemComponent> self(*this);
    AsyncImageDownload::Instance->SetAsyncImage(notice.picture, m_texture, [self] {
        ShopNoticeItemComponent* page = self.get();
        if (!page) return;
        if (page->m_texture) page->m_texture->node().activate(true);
        if (page->m_loading) page->m_loading->activate(false);
    });
}

void ShopNoticeItemComponent::OnClick() {
    // A press that moved into a swipe sends no click: the event system cancels it past its threshold.
    if (!hasNotice) return;
    NoticeManager::Instance().JumpTarget(&m_noticeDetail);
}

void ShopNoticeItemComponent::onClick() {
    OnClick();
}

void ShopNoticeItemComponent::PressHandler(bool) {
    // Pressed or released alike.
    m_isTouching = false;
    // Clearing both flags lets the first movement of the next press be judged afresh.
    m_isDragging = false;
}

void ShopNoticeItemComponent::DragHandler(eng::Vec2 delta) {
    // Only the first movement of a press is judged: a slow start is no swipe however far it goes.
    if (m_isTouching) return;
    m_isTouching = true;
    // Only sideways movement counts, and exactly 0.5 is not enough. A first delta of x -3 calls
    // back with true, which the panel takes as the next page; +3 gives false, the page before.
    if (delta.x > 0.5f || delta.x < -0.5f) {
        m_isDragging = true;
        if (m_dragCallback) m_dragCallback(delta.x < -0.5f);
    }
}

void ShopNoticeItemComponent::remapReferences(const eng::CloneMap& map) {
    m_texture = map.map(m_texture);
    m_loading = map.map(m_loading);
}

void ShopNoticeDot::onClick() {
    // A dot holds no link to its panel, so it climbs to the nearest parent that has one and hands
    // over its own node to be looked up. With no panel above it the tap does nothing.
    for (eng::Node* n = node().parent(); n; n = n->parent())
        if (ShopNoticePanel* panel = n->get<ShopNoticePanel>()) return panel->ClickPageBtnHandler(node());
}

// ---- the panel ----------------------------------------------------------------------------------------

void ShopNoticePanel::start() {
    // If the pages were already built before start, they are kept instead of being replaced by the
    // manager's list.
    if (!built_) Refresh();
}

void ShopNoticePanel::Refresh() {
    Build(NoticeManager::Instance().GetShopNoticeList());
}

void ShopNoticePanel::Build(const std::vector<NoticeDetials>& notices) {
    built_ = true;
    // Only nodes recorded in the two lists are destroyed, so other children of the grids stay. The
    // lists are cleared right after, as their links no longer point at anything.
    for (ShopNoticeItemComponent* page : m_itemList)
        if (page) world().destroyNow(page->node());
    for (eng::Node* dot : m_pageBtnList)
        if (dot) world().destroyNow(*dot);
    m_itemList.clear();
    m_pageBtnList.clear();
    // An empty template name gives no template, and the loop then makes no pages or no dots.
    const auto page = pageTemplate.empty() ? nullptr : eng::Resources::loadTemplate(pageTemplate);
    const auto dot = dotTemplate.empty() ? nullptr : eng::Resources::loadTemplate(dotTemplate);
    for (const NoticeDetials& n : notices) {
        if (page && m_itemGrid) {
            eng::Node& p = world().clone(*page, &m_itemGrid->node());
            if (ShopNoticeItemComponent* item = p.get<ShopNoticeItemComponent>()) {
                // The callback holds the bare panel pointer, so a page must not outlive its panel.
                item->Init(n, [this](bool left) { ItemDragHandler(left); });
                m_itemList.push_back(item);
            }
            m_itemGrid->reposition();
        }
        if (dot && m_pageBtnGrid) {
            eng::Node& d = world().clone(*dot, &m_pageBtnGrid->node());
            d.activate(true);
            m_pageBtnList.push_back(&d);
            // The dots are laid out before Build ends, because ChangeIndex reads a dot's position
            // to place the marker.
            m_pageBtnGrid->reposition();
        }
    }
    if (m_pagePanel) m_pagePanel->activate(m_itemList.size() >= 2);
    m_index = 0;
    m_autoLeft = true;
    ChangeIndex();
}

void ShopNoticePanel::ChangeIndex() {
    const int pages = static_cast<int>(m_itemList.size());
    if (m_itemGrid) {
        const eng::Vec3 at = m_itemGrid->node().xform().localPosition();
        if (m_index >= 0 && m_index < pages) {
            // The slide starts from where the grid stands now, so a change in the middle of a
            // slide goes on without a jump.
            tweenFrom_ = at.x;
            // Pages lie side by side, so the grid moves left by whole cells: with a cell width of
            // 600, page 2 puts it at -1200.
            tweenTo_ = -(m_itemGrid->cellWidth * static_cast<float>(m_index));
            tweenTime_ = 0;
            tweening_ = true;
        } else {
            // An index outside the pages, or an empty list, falls back to 0 and the grid snaps
            // there without a slide.
            m_index = 0;
            tweening_ = false;
            tweenTo_ = 0;
            m_itemGrid->node().xform().setLocalPosition({0, at.y, at.z});
        }
    } else if (m_index < 0 || m_index >= pages) {
        m_index = 0;
    }
    // The dots are checked on their own, since there may be fewer of them than pages. By now the
    // index can't be negative.
    if (m_pagePoint && m_index < static_cast<int>(m_pageBtnList.size()) && m_pageBtnList[m_index])
        m_pagePoint->xform().setPosition(
            m_pageBtnList[static_cast<std::size_t>(m_index)]->xform().position());
    // Switched off first, because StartAuto returns early with fewer than two pages and would
    // leave an old wait running.
    autoRunning_ = false;
    StartAuto();
}

void ShopNoticePanel::StartAuto() {
    if (m_itemList.size() < 2) return;
    autoRunning_ = true;
    autoWaited_ = 0;
}

void ShopNoticePanel::AutoChangeCR() {
    const int pages = static_cast<int>(m_itemList.size());
    // Each end is shown once per sweep. With three pages, page 2 turns the direction and goes to
    // 1, and page 0 turns it again and also goes to 1. This needs at least two pages, which
    // StartAuto ensures.
    if (m_autoLeft) {
        if (m_index + 1 < pages) {
            ++m_index;
        } else {
            m_autoLeft = false;
            --m_index;
        }
    } else if (m_index > 0) {
        --m_index;
    } else {
        m_autoLeft = true;
        m_index = 1;
    }
    ChangeIndex();
}

void ShopNoticePanel::ItemDragHandler(bool left) {
    const int pages = static_cast<int>(m_itemList.size());
    if (pages < 2) return;
    const int next = left ? m_index + 1 : m_index - 1;
    // A swipe past either end changes nothing and doesn't restart the wait. A valid one leaves
    // m_autoLeft alone, so the sweep goes on in its old direction.
    if (next < 0 || next >= pages) return;
    m_index = next;
    ChangeIndex();
}

void ShopNoticePanel::ClickPageBtnHandler(eng::Node& dot) {
    const auto it = std::find(m_pageBtnList.begin(), m_pageBtnList.end(), &dot);
    if (it == m_pageBtnList.end()) return;
    // The dot's place in the list is the page index. Tapping the current page's dot returns below
    // without restarting the wait.
    const int i = static_cast<int>(it - m_pageBtnList.begin());
    if (i == m_index) return;
    m_index = i;
    ChangeIndex();
}

void ShopNoticePanel::onEnable() {
    // The first showing follows creation, which already started the sweep.
    if (m_firstShow) {
        m_firstShow = false;
        return;
    }
    // Showing the panel again starts a full wait instead of resuming the old one.
    autoRunning_ = false;
    StartAuto();
}

void ShopNoticePanel::onDisable() {
    // Only the wait is stopped; a slide cut short stays marked and goes on at the next update.
    autoRunning_ = false;
}

void ShopNoticePanel::update() {
    // Real seconds: the shop can stand over a paused run whose clock is stopped.
    const float dt = eng::Time::unscaledDelta();
    if (tweening_ && m_itemGrid) {
        tweenTime_ += dt;
        // Capped at 1, so a long frame ends exactly on the target. From 0 to -600, after 0.25 of
        // the 0.5 seconds, x is -300.
        const float t = std::min(1.0f, tweenTime_ / kTweenSeconds);
        eng::Vec3 p = m_itemGrid->node().xform().localPosition();
        p.x = tweenFrom_ + (tweenTo_ - tweenFrom_) * t;
        m_itemGrid->node().xform().setLocalPosition(p);
        tweening_ = t < 1.0f;
    }
    // Tested after the slide, so a slide still finishes when no automatic change is waiting.
    if (!autoRunning_) return;
    autoWaited_ += dt;
    // ChangeIndex sets the wait back to 0 on the way, so time beyond the limit isn't carried over.
    // The wait includes the slide: a page rests about 3.5 of its 4 seconds.
    if (autoWaited_ >= kPageSeconds) AutoChangeCR();
}

void ShopNoticePanel::remapReferences(const eng::CloneMap& map) {
    m_itemGrid = map.map(m_itemGrid);
    m_pagePanel = map.map(m_pagePanel);
    m_pageBtnGrid = map.map(m_pageBtnGrid);
    m_pagePoint = map.map(m_pagePoint);
}

void ShopNoticePanel::registerTypes() {
    using P = ShopNoticePanel;
    // Only layout links and template names are registered; the pages, dots and index come from
    // Build at run time.
    eng::TypeRegistry::add<P>("ShopNoticePanel", {ENG_FIELD(P, m_itemGrid), ENG_FIELD(P, pageTemplate),
                                                  ENG_FIELD(P, m_pagePanel), ENG_FIELD(P, m_pageBtnGrid),
                                                  ENG_FIELD(P, dotTemplate), ENG_FIELD(P, m_pagePoint)});
    eng::TypeRegistry::add<ShopNoticeDot>("ShopNoticeDot", {});
    using I = ShopNoticeItemComponent;
    eng::TypeRegistry::add<I>("ShopNoticeItemComponent", {ENG_FIELD(I, m_texture), ENG_FIELD(I, m_loading)});
}
