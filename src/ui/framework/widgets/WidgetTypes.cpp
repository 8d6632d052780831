/*
 * Puts the registration functions of the widget kit's parts behind a single call, so that a caller
 * needs to know only registerTypes(). Each part keeps its own list of types and fields next to its
 * code.
 */
#include "ui/framework/widgets/WidgetTypes.h"

#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/CoinBoxSizer.h"
#include "ui/framework/widgets/GameButtons.h"
#include "ui/framework/widgets/KUIScrollView.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/LoopScrollView.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/framework/widgets/ScreenFit.h"
#include "ui/framework/widgets/ScrollGrid.h"
#include "ui/framework/widgets/ScrollUtilities.h"
#include "ui/framework/widgets/ScrollView.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/TextWidgets.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/framework/widgets/WidgetAnimations.h"
#include "ui/framework/widgets/WrapContent.h"

namespace uiwidgets {
// A component added to a part that is already called here needs only an entry in that part's own
// function, as in registerAnimationTypes(). A new part needs its header and a call here as well.
void registerTypes() {
    UI::Generic::Layout::Layout::registerTypes();
    registerScalingTypes();
    registerScreenFitTypes();
    registerButtonTypes();
    UIButtonGame::registerTypes();
    UI::Generic::registerTimerTypes();
    ScrollView::registerTypes();
    KUIScrollView::registerType();
    LoopScrollView_QM::registerTypes();
    UIWrapContent::registerType();
    ScrollGrid::registerTypes();
    registerScrollUtilityTypes();
    registerTextTypes();
    registerAnimationTypes();
    registerSmallWidgetTypes();
    registerCoinBoxTypes();
}
}  // namespace uiwidgets
