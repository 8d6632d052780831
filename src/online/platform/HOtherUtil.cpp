/*
 * Copies the name and queues the tip, then pauses so that the tip can be read before WeChat opens;
 * the caller must keep the routine running through the pause.
 */
#include "online/platform/HOtherUtil.h"

#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

eng::Routine HOtherUtil::GoToFellow() {
    Corvala::ClipBoardSet(OFFICIAL_ACCOUNT);
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view(COPIED_TIP)));
    co_yield eng::RealSeconds{2.0f};
    Corvala::GoToWeChat();
}
