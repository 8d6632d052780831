#include "shop/store/TableElementAlwaysVisible.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "shop/store/UpgradeScreen.h"

int TableElementAlwaysVisible::From() const {
    return _largestTweenHeight ? static_cast<int>(std::lround(_largestTweenHeight->from.y)) : 0;
}

int TableElementAlwaysVisible::To() const {
    return _largestTweenHeight ? static_cast<int>(std::lround(_largestTweenHeight->to.y)) : 0;
}

float TableElementAlwaysVisible::CurrentHeight() const {
    if (!_largestTweenHeight) return 0;
    const auto* w = _largestTweenHeight->node().get<ui::Widget>();
    return w ? static_cast<float>(w->height) : 0;
}

bool TableElementAlwaysVisible::IsExpanded() const {
    return _largestTweenHeight && CurrentHeight() != static_cast<float>(From());
}

bool TableElementAlwaysVisible::WillExpand() const {
    return _largestTweenHeight && CurrentHeight() == static_cast<float>(From());
}

float TableElementAlwaysVisible::RowYInPanel() const {
    float y = 0;
    for (const eng::Node* n = &node(); n && (!_scrollPanel || n != &_scrollPanel->node()); n = n->parent())
        y += n->xform().localPosition().y;
    return y;
}

void TableElementAlwaysVisible::ToggleButtonScale() {
    if (!_scrollPanel || !_largestTweenHeight) return;
    const bool w = WillExpand();
    // The row's y is its folded centre whether it is open or not (the table keeps its top in place), so
    // an opening row's centre moves down by half the growth and a closing row's comes back to its y.
    const float half = static_cast<float>(Growth() / 2);
    const float centre = w ? RowYInPanel() - half : RowYInPanel();
    const float target = static_cast<float>(w ? To() : From());
    const float panelY = _scrollPanel->node().xform().localPosition().y;
    // The window's top line and height, as the clip region stood at rest.
    const float clipHeight = _scrollPanel->clipRegion.w;
    const float topOfTable = _scrollPanelStartY + _scrollPanel->clipRegion.y + clipHeight * 0.5f;
    const float bottomOfTable = topOfTable - clipHeight;
    const float bottomOnScreen = panelY + centre - target * 0.5f;
    if (bottomOnScreen < bottomOfTable) TheElementIsOnBottom(bottomOnScreen, bottomOfTable);
    const float topOnScreen = panelY + centre + target * 0.5f;
    if ((hasAnotherElementOpenOnTop() && topOnScreen + static_cast<float>(Growth()) > topOfTable) ||
        topOnScreen > topOfTable)
        TheElementIsOnTop(topOnScreen, topOfTable);
    // The row that opens is the one the list keeps open (the others close as it opens).
    if (w && _parrent) _parrent->IndexExpanded(_index);
}

bool TableElementAlwaysVisible::AreAllClosed() const {
    return !_parrent || !_parrent->IsLastElementOpen();
}

bool TableElementAlwaysVisible::hasAnotherElementOpenOnTop() const {
    if (!_parrent) return false;
    const int open = _parrent->IndexExpanded();
    return open != -1 && open < _index;
}

bool TableElementAlwaysVisible::hasAnotherElementOpenOnBottom() const {
    if (!_parrent) return false;
    const int open = _parrent->IndexExpanded();
    return open != -1 && open > _index;
}

void TableElementAlwaysVisible::TheElementIsOnBottom(float bottomPointOnScreen, float bottomPointOfTable) {
    const float distance = bottomPointOfTable - bottomPointOnScreen;
    if (!AreAllClosed()) {
        if (hasAnotherElementOpenOnBottom()) {
            if (WillExpand()) MovePanelBy(distance);
        } else if (hasAnotherElementOpenOnTop()) {
            // The row above closes as this one opens: the list moves up by that much less.
            if (WillExpand()) MovePanelBy(distance - static_cast<float>(Growth()));
        } else {
            MovePanelBy(distance);
        }
        return;
    }
    // All closed: the table first lays the opened row out, then the list follows it.
    if (WillExpand()) startRoutine(MovePanelAfterFrames(distance, kFramesBeforeFollow));
}

void TableElementAlwaysVisible::TheElementIsOnTop(float topPointOnScreen, float topPointOfTable) {
    float amount = -kTopMargin - (topPointOnScreen - topPointOfTable);
    // A closing row never scrolls the list at the top.
    if (!WillExpand()) return;
    if (hasAnotherElementOpenOnTop()) amount -= static_cast<float>(Growth());
    MovePanelBy(amount);
}

void TableElementAlwaysVisible::MovePanelBy(float noOfPixels) {
    if (!_scrollPanel) return;
    eng::Xform& x = _scrollPanel->node().xform();
    eng::Vec3 at = x.localPosition();
    at.y += noOfPixels;
    x.setLocalPosition(at);
    const eng::Vec2 clip = _scrollPanel->clipOffset();
    _scrollPanel->setClipOffset({clip.x, clip.y - noOfPixels});
}

eng::Routine TableElementAlwaysVisible::MovePanelAfterFrames(float noOfPixels, int frames) {
    for (int counter = 0; counter < frames; ++counter) co_yield eng::NextFrame{};
    MovePanelBy(noOfPixels);
}

void TableElementAlwaysVisible::start() {
    if (!_scrollPanel && node().parent()) _scrollPanel = node().parent()->findInParents<ui::Panel>(true);
}

void TableElementAlwaysVisible::onDestroy() {
    _parrent = nullptr;
}

void TableElementAlwaysVisible::remapReferences(const eng::CloneMap& map) {
    _scrollPanel = map.map(_scrollPanel);
    _largestTweenHeight = map.map(_largestTweenHeight);
}

void TableElementAlwaysVisible::registerType() {
    using T = TableElementAlwaysVisible;
    eng::TypeRegistry::add<T>("TableElementAlwaysVisible",
                              {ENG_FIELD(T, _scrollPanel), ENG_FIELD(T, _largestTweenHeight)});
}
